/*
 * Builds the entry and search tabs for deductions and additions, and ties each entry box to a
 * field of deductions_screen. Reading, checking and storing are left to content_, which works by
 * deductions_rules. A search runs from the filters through search_rows to the database, and the
 * rows found come back to show_sums for the total under the list.
 */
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

// The header is built first, so its boxes exist and are described before the set-up receives
// content_.
tolid_cloth_menus::tolid_cloth_menus(db::connection* conn, browse::prompts ask, QWidget* parent)
    : screen_window(deductions_kind(), conn, std::move(ask), parent), content_(deductions_rules(), *this) {
    build_header();
    // The column names have to match those selected by search_deductions. sum_amount is passed by
    // address because the label is still null at this point.
    set_up_with_list({{QStringLiteral("money"), QStringLiteral("مبلغ"), 1500},
                      {QStringLiteral("menus"), QStringLiteral("نوع"), 2000},
                      {QStringLiteral("person_name"), QStringLiteral("نام شخص"), 2500},
                      {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
                      {QStringLiteral("serial"), QStringLiteral("سريال"), 800}},
                     content_, {{QStringLiteral("sum_amount"), &sum_amount, {}}}, std::nullopt);
}

tolid_cloth_menus::~tolid_cloth_menus() = default;

// list_person is described twice since its two directions differ: the text gathered from it goes
// to person_text, while person_name is what it shows. The code and the chosen name travel in the
// hidden boxes mperson and mperson_name.
void tolid_cloth_menus::build_header() {
    QGridLayout* h = header();
    QWidget* frame = mserial->parentWidget();
    add_date_box();
    // The connection is passed as a function, so the worker box asks the window for it when needed
    // and not while the header is being built.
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
    // The length is taken from the same column size the save's check uses, so the box and the
    // check change together.
    MATTACH = add_remark_boxes(3, deductions_columns::attach().size);
    body()->addStretch(1);
    using S = deductions_screen;
    // The date of the sheet shown stays on New.
    describe_screen({{mdate, &S::date, kept_by_new},
                     {list_person, &S::person_text, gathered_only},
                     {list_person, &S::person_name, shown_only},
                     {mperson, &S::person, hidden},
                     {mperson_name, &S::person_name, hidden},
                     {mmenus, &S::menus},
                     {mmoney, &S::money},
                     {madding, &S::adding},
                     {MATTACH, &S::attach},
                     {mbatel, &S::batel}},
                    mdate);
}

// The boxes have to be made before own_filters takes their pointers.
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
    // deductions_filters adds only menus; the other filters that search_deductions reads come from
    // sheet_filters.
    own_filters({{mmenus1, &F::menus}});
    // Comes last, so that it runs once all the filter boxes exist.
    clear_filters();
}

void tolid_cloth_menus::read_lists() {
    // The types are read once, at the load.
    const QStringList types = list_texts(conn(), deductions_list, company());
    // Both boxes get the same texts because the search compares the type for equality. A type
    // typed freely into a sheet is not added to the filter's choices.
    fill_pick_box(mmenus, types);
    fill_pick_box(mmenus1, types);
    // The worker boxes read the cached person list as they open.
}

// --- the screen_view side ---------------------------------------------------

void tolid_cloth_menus::show(const deductions_screen& s) {
    // The qualified name reaches the base's version; a plain show(s) would call this override
    // again without end.
    screen_window::show(s);
    // Done after the base has shown the sheet, so the fields end up enabled whatever state it left
    // them in.
    fields().set_enabled(true);
}

// --- the search tab ------------------------------------------------------------

db::row_set tolid_cloth_menus::search_rows() {
    return search_deductions(conn(), searched(), company());
}

// Adds up the rows already found and runs no second query, so the total matches the list: 1200000
// and 300000 show as 1,500,000.
void tolid_cloth_menus::show_sums(const db::row_set& rows) {
    sum_amount->setText(db::formatted_text(found_deductions_total(rows), QStringLiteral("###,###")));
}

}  // namespace garment
