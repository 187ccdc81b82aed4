/*
 * Builds the entry window for outside piecework sheets on the shared screen_window frame. The
 * constructor makes the header boxes and the line grid, ties each control to a field of
 * outside_screen, and hands the frame the columns and sum labels of its list. Searching and
 * printing pass the current company to the functions of outside_sheet.h. A caller that wants a
 * given sheet goes through show_mozd_sheet, which leaves the number in the startup state for the
 * constructor to read.
 */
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
    // Each of these two fills a pair of boxes, one in the header and its counterpart on the search
    // tab.
    QStringList operations, recipients;
    long_list products, batches;
};

// Order matters here: lists_ exists before the grid's callback can read it, and build_header and
// the grid must have set the control pointers before describe_screen is handed them.
tolid_cloth_mozd::tolid_cloth_mozd(db::connection* conn, browse::prompts ask, QWidget* parent)
    : screen_window(outside_kind(), conn, std::move(ask), parent), lists_(std::make_unique<lists>()),
      content_(outside_rules(), *this) {
    build_header();
    // The products come through a callback, so the grid gets the rows as they stand when it asks,
    // not the empty list of this moment. Sizes and colours are passed as addresses inside
    // shared_lists().
    ssdbgrid2 = product_line_grid(
        sheet_tab(), kind().tables.front().name, [this] { return lists_->products.rows(); }, &shared_lists().sizes,
        &shared_lists().colours,
        [this](const QString& t) { notice(t); }, true);
    place_line_grid(ssdbgrid2);
    using S = outside_screen;
    // The date of the sheet shown stays on New, and a new sheet has batch 0.
    // The batch gathered is the box's text, as the save
    // takes it: only an accepted batch stays there.
    describe_screen({{mdate, &S::date, kept_by_new},
                     {mserial_boresh, &S::serial_boresh, gathered_only | zero_on_new},
                     {m_serial_boresh, {}, hidden | zero_on_new},
                     {mno_amal, &S::no_amal},
                     {mcargah, &S::cargah},
                     {mgirandeh, &S::girandeh},
                     {MATTACH, &S::attach},
                     {mbatel, &S::batel},
                     {ssdbgrid2, &S::lines}},
                    mdate);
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

// Defined here because lists is only complete in this file, and unique_ptr needs the complete type
// to delete it.
tolid_cloth_mozd::~tolid_cloth_mozd() = default;

void tolid_cloth_mozd::build_header() {
    QGridLayout* h = header();
    // The boxes made here go into the widget that already holds mserial, so mserial must exist
    // before this runs.
    QWidget* frame = mserial->parentWidget();
    add_date_box();
    add_batch_box(0, 4);
    place(h, frame, {{"نوع عمل", mno_amal = typed_box(frame, "mno_amal"), 1, 0}});
    add_workshop_box(1, 2);
    place(h, frame, {{"گيرنده", mgirandeh = typed_box(frame, "mgirandeh"), 1, 4}});
    // The size comes from the same column type the save's checks use, so a change to
    // outside_columns::attach() reaches this box as well.
    MATTACH = add_remark_boxes(2, outside_columns::attach().size);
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
    // Only the boxes this class declares are bound here; the workshop, remark, size and colour
    // boxes are created above but belong to the frame.
    own_filters({{mgirandeh1, &F::girandeh}, {mno_amal1, &F::no_amal}, {mserial_boresh1, &F::serial_boresh}});
    clear_filters();
}

void tolid_cloth_mozd::read_lists() {
    db::connection& c = conn();
    const int co = company();
    read_code_lists();
    lists_->operations = list_texts(c, operations_list, co);
    lists_->recipients = list_texts(c, recipients_list, co);
    // The box pointers are read at this point, so the header and the search tab must both be built
    // before the lists are read.
    for (auto [box, entries] :
         {std::pair{mno_amal, &lists_->operations}, std::pair{mno_amal1, &lists_->operations},
          std::pair{mgirandeh, &lists_->recipients}, std::pair{mgirandeh1, &lists_->recipients}})
        fill_pick_box(box, *entries);
    // The parts whose materials flag is set are this sheet's products.
    offer_products(lists_->products, {part_list1}, QStringLiteral("active_mavad"));
    offer_batches(lists_->batches, {mserial_boresh, mserial_boresh1});
}

// The lines are queried again by the number in mserial, so edits on the screen that are not yet
// saved do not reach the print.
db::row_set tolid_cloth_mozd::printed_rows() { return printed_outside_lines(conn(), whole(mserial->text()), company()); }

// --- the screen_view side ---------------------------------------------------

void tolid_cloth_mozd::show(const outside_screen& s) {
    screen_window::show(s);
    // An empty batch is shown as 0, the same value a new sheet starts with. m_serial_boresh is
    // bound to no field in describe_screen, so it gets its text here, and both controls must
    // receive the same batch.
    const QString batch = s.serial_boresh.isEmpty() ? QStringLiteral("0") : s.serial_boresh;
    mserial_boresh->set_value(batch);
    m_serial_boresh->setText(batch);
    fields().set_enabled(true);
}

// The grid is passed along because a refusal can concern a line's quantity or product as well as a
// header box.
void tolid_cloth_mozd::focus(const QString& control) { focus_on_refusal(control, *ssdbgrid2); }

// --- the search tab ------------------------------------------------------------

db::row_set tolid_cloth_mozd::search_rows() {
    return search_outside(conn(), searched(), company());
}

void show_mozd_sheet(qint64 serial) {
    // Set before show_form, since a new window reads it while it is being constructed. The number
    // travels as a double, exact for whole numbers up to 2^53, and the constructor turns it back
    // into a qint64.
    startup::to_show().mozd_to_show = double(serial);
    startup::show_form(QStringLiteral("tolid_cloth_mozd"));
}

}  // namespace garment
