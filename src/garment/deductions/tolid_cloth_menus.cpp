#include "garment/deductions/tolid_cloth_menus.h"

#include "garment/deductions/deductions_tables.h"
#include "garment/sheet/sheet_sql.h"
#include "garment/sheet/sheet_widgets.h"
#include "garment/sheet/worker_box.h"
#include "platform/text/persian_date.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/db/decimal_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace garment {

tolid_cloth_menus::tolid_cloth_menus(db::connection* conn, browse::prompts ask, QWidget* parent)
    : screen_window(deductions_kind(), conn, std::move(ask), parent), content_(deductions_rules(), *this) {
    build_header();
    set_up_with_list({{QStringLiteral("money"), QStringLiteral("مبلغ"), 1500},
                      {QStringLiteral("menus"), QStringLiteral("نوع"), 2000},
                      {QStringLiteral("person_name"), QStringLiteral("نام شخص"), 2500},
                      {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
                      {QStringLiteral("serial"), QStringLiteral("سريال"), 800}},
                     content_, {{QStringLiteral("sum_amount"), &sum_amount, {}}}, std::nullopt);
}

tolid_cloth_menus::~tolid_cloth_menus() = default;

void tolid_cloth_menus::build_header() {
    QGridLayout* h = header();
    QWidget* frame = mserial->parentWidget();
    place(h, frame, {{"تاريخ ", mdate = date_box(frame, "mdate"), 0, 2}});
    const worker_box worker = add_worker_box(
        frame, "list_person", [this]() -> db::connection& { return conn(); }, [this](const QString& t) { notice(t); },
        true);
    list_person = worker.box;
    mperson = worker.code;
    mperson_name = worker.name;
    // The type is filled from the list, yet any text passes: the save checks
    // only that there is one, and that it fits its column.
    place(h, frame,
          {{"نام شخص", list_person, 1, 0, 3},
           {"نوع ", mmenus = typed_box(frame, "mmenus"), 2, 0},
           {"مبلغ", mmoney = amount_box(frame, "mmoney", 11), 2, 2},
           {nullptr, madding = check_box(frame, "madding", QStringLiteral("اضافات")), 2, 3}});
    const remark_boxes remarks = add_remarks(h, frame, 3, deductions_columns::attach().size);
    MATTACH = remarks.attach;
    mbatel = remarks.batel;
    body()->addStretch(1);
}

void tolid_cloth_menus::build_filters() {
    QGridLayout* f = filters();
    QWidget* tab = search_tab();
    add_date_filter(1);
    place(f, tab,
          {{"نوع", mmenus1 = pick_box(tab, "mmenus1"), 2, 0, 3},
           {"ملاحظات", mattach1 = text_box(tab, "mattach1", 50), 3, 0, 3},
           {"نام شخص",
            list_person1 = add_worker_box(
                               tab, "list_person1", [this]() -> db::connection& { return conn(); },
                               [this](const QString& t) { notice(t); }, false)
                               .box,
            4, 0, 3}});
    add_void_filters(5);
    using F = deductions_filters;
    searched_ = {{mmenus1, &F::menus}};
    clear_filters();
}

void tolid_cloth_menus::read_lists() {
    // The types are read once, at the load.
    const QStringList types = list_texts(conn(), deductions_list, company());
    fill_pick_box(mmenus, types);
    fill_pick_box(mmenus1, types);
    // The worker boxes read the cached person list as they open.
}

// --- the screen_view side ---------------------------------------------------

deductions_screen tolid_cloth_menus::gather() const {
    deductions_screen s;
    s.serial = mserial->text();
    s.date = mdate->date_text();
    s.person_text = list_person->currentText();
    s.person = mperson->text();
    s.person_name = mperson_name->text();
    s.menus = mmenus->currentText();
    s.money = mmoney->text();
    s.adding = madding->isChecked();
    s.attach = MATTACH->text();
    s.batel = mbatel->isChecked();
    return s;
}

void tolid_cloth_menus::show(const deductions_screen& s) {
    show_number(s.serial);
    show_final_picture(document().final_flag());
    mdate->set_date_text(s.date);
    mbatel->setChecked(s.batel);
    mmoney->setText(s.money);
    MATTACH->setText(s.attach);
    mmenus->setEditText(s.menus);
    madding->setChecked(s.adding);
    mperson->setText(s.person);
    mperson_name->setText(s.person_name);
    list_person->set_value(s.person_name);
    set_inputs_enabled(true);
}

void tolid_cloth_menus::set_inputs_enabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{mdate, list_person, mmenus, mmoney, madding, MATTACH, mbatel})
        w->setEnabled(on);
}

void tolid_cloth_menus::empty_sheet() {
    show_number(QStringLiteral("0"));
    show_final_picture(false);
    empty_boxes({mperson, mperson_name, mmoney, MATTACH, list_person, mmenus, madding, mbatel});
}

void tolid_cloth_menus::clear() {
    empty_sheet();
    mdate->set_date_text(calendar::empty_date);
    set_inputs_enabled(false);
}

void tolid_cloth_menus::begin_new() {
    // The date of the sheet shown stays; the rest is emptied.
    empty_sheet();
    set_inputs_enabled(true);
    mdate->setFocus();
}

// --- the search tab ------------------------------------------------------------

db::row_set tolid_cloth_menus::search_rows() {
    return search_deductions(conn(), searched(searched_), company());
}

void tolid_cloth_menus::show_sums(const db::row_set& rows) {
    sum_amount->setText(db::formatted_text(found_deductions_total(rows), QStringLiteral("###,###")));
}

void tolid_cloth_menus::clear_filters() { clear_searched(searched_); }

}  // namespace garment
