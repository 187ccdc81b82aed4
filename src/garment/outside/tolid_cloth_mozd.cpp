#include "garment/outside/tolid_cloth_mozd.h"

#include "garment/outside/outside_tables.h"
#include "garment/sheet/sheet_sql.h"
#include "garment/sheet/narrowing.h"
#include "garment/sheet/sheet_widgets.h"
#include "platform/text/persian_date.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace garment {

// The window's lists: the code lists read at its load, the products (name,
// number) and the batches at their first use.
struct tolid_cloth_mozd::lists {
    QStringList workshops, operations, colours, sizes, recipients;
    long_list products, batches;
};

tolid_cloth_mozd::tolid_cloth_mozd(db::connection* conn, browse::prompts ask, QWidget* parent)
    : screen_window(outside_kind(), conn, std::move(ask), parent), lists_(std::make_unique<lists>()),
      content_(outside_rules(), *this) {
    build_header();
    ssdbgrid2 = product_line_grid(
        sheet_tab(), kind().tables.front().name, [this] { return lists_->products.rows(); }, &lists_->sizes, &lists_->colours,
        [this](const QString& t) { notice(t); }, true);
    place_line_grid(ssdbgrid2);
    // Read, never cleared: a later opening from the tree shows that sheet
    // again while it exists, else the company's last.
    set_up_with_list({{QStringLiteral("money"), QStringLiteral("مبلغ"), 1300},
                      {QStringLiteral("fee"), QStringLiteral("في"), 1000},
                      {QStringLiteral("quantity"), QStringLiteral("تعداد"), 900},
                      {QStringLiteral("size"), QStringLiteral("سايز"), 900},
                      {QStringLiteral("color"), QStringLiteral("رنگ"), 900},
                      {QStringLiteral("serial_boresh"), QStringLiteral("برنامه توليد"), 1000},
                      {QStringLiteral("girandeh"), QStringLiteral("نام گيرنده"), 1500},
                      {QStringLiteral("no_amal"), QStringLiteral("نوع عمل"), 1500},
                      {QStringLiteral("cargah"), QStringLiteral("نام کارگاه"), 1500},
                      {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2200},
                      {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
                      {QStringLiteral("serial"), QStringLiteral("سريال"), 800}},
                     content_, money_sums(sum_amount, sum_fee, sum_quantity), qint64(startup::to_show().mozd_to_show));
}

tolid_cloth_mozd::~tolid_cloth_mozd() = default;

void tolid_cloth_mozd::build_header() {
    QGridLayout* h = header();
    QWidget* frame = mserial->parentWidget();
    place(h, frame, {{"تاريخ ", mdate = date_box(frame, "mdate"), 0, 2}});
    const batch_boxes batch = add_batch_box(h, frame, 0, 4, [this](const QString& t) { notice(t); });
    mserial_boresh = batch.box;
    m_serial_boresh = batch.accepted;
    place(h, frame,
          {{"نوع عمل", mno_amal = typed_box(frame, "mno_amal"), 1, 0},
           {"نام کارگاه", mcargah = pick_box(frame, "mcargah"), 1, 2},
           {"گيرنده", mgirandeh = typed_box(frame, "mgirandeh"), 1, 4}});
    const remark_boxes remarks = add_remarks(h, frame, 2, outside_columns::attach().size);
    MATTACH = remarks.attach;
    mbatel = remarks.batel;
}

void tolid_cloth_mozd::build_filters() {
    QGridLayout* f = filters();
    QWidget* tab = search_tab();
    add_date_filter(1);
    add_product_filter(2);
    place(f, tab,
          {{"گيرنده", mgirandeh1 = typed_box(tab, "mgirandeh1"), 3, 0, 3},
           {"نام کارگاه", mcargah1 = pick_box(tab, "mcargah1"), 4, 0, 3},
           {"نوع عمل", mno_amal1 = typed_box(tab, "mno_amal1"), 5, 0, 3},
           {"ملاحظات", mattach1 = text_box(tab, "mattach1", 50), 6, 0, 3},
           {"برنامه توليد", mserial_boresh1 = batch_filter(tab, [this](const QString& t) { notice(t); }), 7},
           {"سايز", msize1 = pick_box(tab, "msize1"), 8},
           {"رنگ", mcolor1 = pick_box(tab, "mcolor1"), 8, 2}});
    add_void_filters(9);
    using F = outside_filters;
    searched_ = {{mgirandeh1, &F::girandeh}, {mno_amal1, &F::no_amal}, {mserial_boresh1, &F::serial_boresh}};
    clear_filters();
}

void tolid_cloth_mozd::read_lists() {
    db::connection& c = conn();
    const int co = company();
    lists_->workshops = list_texts(c, 83, co);
    lists_->operations = list_texts(c, operations_list, co);
    lists_->colours = list_texts(c, 85, co);
    lists_->sizes = list_texts(c, 90, co);
    lists_->recipients = list_texts(c, recipients_list, co);
    for (auto [box, entries] :
         {std::pair{mcargah, &lists_->workshops}, std::pair{mcargah1, &lists_->workshops},
          std::pair{mno_amal, &lists_->operations}, std::pair{mno_amal1, &lists_->operations},
          std::pair{mcolor1, &lists_->colours}, std::pair{msize1, &lists_->sizes},
          std::pair{mgirandeh, &lists_->recipients}, std::pair{mgirandeh1, &lists_->recipients}})
        fill_pick_box(box, *entries);
    // The parts whose materials flag is set are this sheet's products.
    offer_products(lists_->products, {part_list1}, QStringLiteral("active_mavad"));
    offer_batches(lists_->batches, {mserial_boresh, mserial_boresh1});
}

db::row_set tolid_cloth_mozd::printed_rows() { return printed_outside_lines(conn(), whole(mserial->text()), company()); }

// --- the screen_view side ---------------------------------------------------

outside_screen tolid_cloth_mozd::gather() const {
    ssdbgrid2->finish_editing();
    outside_screen s;
    s.serial = mserial->text();
    s.date = mdate->date_text();
    // The box's text, as the save takes it: only an accepted batch stays there.
    s.serial_boresh = mserial_boresh->currentText();
    s.no_amal = mno_amal->currentText();
    s.cargah = mcargah->currentText();
    s.girandeh = mgirandeh->currentText();
    s.attach = MATTACH->text();
    s.batel = mbatel->isChecked();
    s.lines = ssdbgrid2->data_rows();
    return s;
}

void tolid_cloth_mozd::show(const outside_screen& s) {
    show_number(s.serial);
    show_final_picture(document().final_flag());
    mdate->set_date_text(s.date);
    const QString batch = s.serial_boresh.isEmpty() ? QStringLiteral("0") : s.serial_boresh;
    mserial_boresh->set_value(batch);
    m_serial_boresh->setText(batch);
    mbatel->setChecked(s.batel);
    MATTACH->setText(s.attach);
    show_entry(mcargah, s.cargah);
    show_entry(mno_amal, s.no_amal);
    show_entry(mgirandeh, s.girandeh);
    ssdbgrid2->set_rows(s.lines);
    set_inputs_enabled(true);
}

void tolid_cloth_mozd::set_inputs_enabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{mdate, mserial_boresh, mno_amal, mcargah, mgirandeh, MATTACH,
                                                       mbatel, ssdbgrid2})
        w->setEnabled(on);
}

void tolid_cloth_mozd::empty_sheet() {
    show_number(QStringLiteral("0"));
    show_final_picture(false);
    empty_boxes({MATTACH, mno_amal, mcargah, mgirandeh, mbatel, ssdbgrid2});
}

void tolid_cloth_mozd::clear() {
    empty_sheet();
    mserial_boresh->set_value(QString());
    m_serial_boresh->clear();
    mdate->set_date_text(calendar::empty_date);
    set_inputs_enabled(false);
}

void tolid_cloth_mozd::begin_new() {
    // The date of the sheet shown stays; a new sheet has no batch yet.
    empty_sheet();
    mserial_boresh->set_value(QStringLiteral("0"));
    m_serial_boresh->setText(QStringLiteral("0"));
    set_inputs_enabled(true);
    mdate->setFocus();
}

void tolid_cloth_mozd::focus(const QString& control) { focus_on_refusal(control, *ssdbgrid2); }

// --- the search tab ------------------------------------------------------------

db::row_set tolid_cloth_mozd::search_rows() {
    return search_outside(conn(), searched(searched_), company());
}

void tolid_cloth_mozd::show_sums(const db::row_set& rows) {
    const list_sums t = sums_of(rows);
    show_money_sums(t.money, t.quantity);
}

void tolid_cloth_mozd::clear_filters() { clear_searched(searched_); }

void show_mozd_sheet(qint64 serial) {
    startup::to_show().mozd_to_show = double(serial);
    startup::show_form(QStringLiteral("tolid_cloth_mozd"));
}

}  // namespace garment
