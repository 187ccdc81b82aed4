/*
 * Builds the accessories window on the shared sheet frame: header boxes, the line grid, the search
 * filters and the list tab. The constructor makes the header and grid, ties boxes to fields of
 * accessories_screen, then hands the list's columns and sum labels to the frame. Reading,
 * searching and summing are left to the accessories sheet functions, which get the screen's values
 * and the company and return rows or totals. The parts and batches lists live in lists_, so boxes
 * that offer the same choices share one list.
 */
#include "garment/accessories/tolid_cloth_malzom.h"
#include "platform/ui/grid/typed_fit.h"

#include "garment/accessories/accessories_tables.h"
#include "garment/sheet/sheet_sql.h"
#include "garment/sheet/narrowing.h"
#include "garment/sheet/sheet_widgets.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/persian_date.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace garment {

namespace {

// Name first, code second. The grid's fills entry counts in the same order, so index 1 there is
// the code.
const QStringList part_captions{QStringLiteral("نام كالا"), QStringLiteral("كد كالا")};

}  // namespace

// The window's lists: the short code lists read at its load, the parts
// (name, number) and the batches at their first use.
struct tolid_cloth_malzom::lists {
    // The parts serve the boxes named in read_lists and also the grid's item column, so products
    // and items come from one list.
    long_list parts, batches;
};

// The setup calls stand in this constructor's body, where virtual calls already reach this class's
// overrides; made from the base constructor they would not.
tolid_cloth_malzom::tolid_cloth_malzom(db::connection* conn, browse::prompts ask, QWidget* parent)
    : screen_window(accessories_kind(), conn, std::move(ask), parent), lists_(std::make_unique<lists>()),
      content_(accessories_rules(), *this) {
    setObjectName(accessories_kind().form);
    // These two calls come before describe_screen, which names mcolor, msize, mattach and
    // SSDBGrid2: the four are null until built here.
    build_header();
    build_grid();
    using S = accessories_screen;
    // The date of the sheet shown stays on New; the batch box shows what is
    // stored (show).
    describe_screen({{mdate, &S::date, kept_by_new},
                     {part_list, &S::part_text, gathered_only},
                     {part_list, &S::part_name, shown_only},
                     {mpart, &S::part_name, hidden},
                     {mpart_code, &S::part_code, hidden},
                     {mserial_boresh, {}},
                     {m_serial_boresh, &S::serial_boresh, gathered_only | hidden},
                     {mcargah, &S::cargah},
                     {mcolor, &S::color},
                     {msize, &S::size},
                     {mattach, &S::attach},
                     {mbatel, &S::batel},
                     {SSDBGrid2, &S::lines}},
                    mdate);
    // In these rows part_name is the product's name and malzom the item's code. In the line grid
    // part_name and part belong to the item, so the same key means something else there.
    set_up_with_list({{QStringLiteral("money"), QStringLiteral("مبلغ"), 1300},
                      {QStringLiteral("fee"), QStringLiteral("في"), 1000},
                      {QStringLiteral("quantity"), QStringLiteral("تعداد"), 900},
                      {QStringLiteral("size"), QStringLiteral("سايز"), 1000},
                      {QStringLiteral("color"), QStringLiteral("رنگ"), 1000},
                      {QStringLiteral("serial_boresh"), QStringLiteral("برنامه توليد"), 1000},
                      {QStringLiteral("malzom"), QStringLiteral("كالا"), 1200},
                      {QStringLiteral("cargah"), QStringLiteral("نام کارگاه"), 1500},
                      {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2200},
                      {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
                      {QStringLiteral("serial"), QStringLiteral("سريال"), 800}},
                     content_, money_sums(sum_amount, sum_fee, sum_quantity), std::nullopt);
}

// Defaulted here, after lists is defined: the unique_ptr needs the complete type to delete it, and
// the header only declares it.
tolid_cloth_malzom::~tolid_cloth_malzom() = default;

void tolid_cloth_malzom::build_header() {
    QGridLayout* h = header();
    // The frame has already made mserial; its parent becomes the parent of the new boxes too.
    QWidget* frame = mserial->parentWidget();
    add_date_box();
    add_product_box(1);
    add_batch_box(1, 4, false);
    add_workshop_box(2, 0);
    place(h, frame, {{"رنگ", mcolor = pick_box(frame, "mcolor"), 2, 2}, {"سايز", msize = pick_box(frame, "msize"), 2, 4}});
    mattach = add_remark_boxes(3, accessories_columns::attach().size, false);
}

void tolid_cloth_malzom::build_grid() {
    QWidget* tab = sheet_tab();
    auto items = std::make_shared<ui::drop_down>();
    items->captions = part_captions;
    // Asked for at each use, so the grid gets the parts as they stand then. The lambda holds this
    // and must not be called once the window is gone.
    items->rows = [this] { return lists_->parts.rows(); };
    // Picking an item also writes its code into the line's part cell.
    items->fills = {{1, QStringLiteral("part")}};
    items->positioning = ui::list_position::prefix;
    items->unknown = ui::drop_down::unknown_entry::refused;
    SSDBGrid2 = new ui::item_grid(tab);
    SSDBGrid2->setObjectName(QStringLiteral("SSDBGrid2"));
    // Keep the order of accessory_cells: a line is a list of texts read by position, so swapping
    // quantity and fee here would swap their values in the sheet.
    SSDBGrid2->set_columns({{QStringLiteral("part_name"), QStringLiteral("نام كالا"), 3500, 100, false, items},
                            {QStringLiteral("quantity"), QStringLiteral("تعداد"), 1000, 15, true},
                            {QStringLiteral("fee"), QStringLiteral("في"), 1200, 15, true},
                            {QStringLiteral("part"), QStringLiteral("كد كالا"), 1500, accessories_columns::code().size,
                             false, nullptr, false, true}});
    // The quantity and the fee are checked against their columns and never
    // cut: each takes 9,999,999,999,999.99.
    ui::set_stored_table(*SSDBGrid2, QStringLiteral("tolid_cloth_malzom"));
    line_grid_keys(SSDBGrid2);
    place_line_grid(SSDBGrid2);
}

void tolid_cloth_malzom::build_filters() {
    QGridLayout* f = filters();
    QWidget* tab = search_tab();
    const auto say = [this](const QString& t) { notice(t); };
    add_date_filter(1);
    add_product_filter(2);
    place(f, tab,
          {{"نام کارگاه", mcargah1 = pick_box(tab, "mcargah1"), 3, 0, 3},
           {"نام كالا", mmalzom1 = picker(tab, "mmalzom1", part_captions, say), 4, 0, 3},
           {"ملاحظات", mattach1 = text_box(tab, "mattach1", 50), 5, 0, 3},
           {"برنامه توليد", mserial_boresh1 = batch_filter(tab, say), 6},
           {"رنگ", mcolor1 = pick_box(tab, "mcolor1"), 7},
           {"سايز", msize1 = pick_box(tab, "msize1"), 8}});
    add_void_filters(9);
    using F = accessories_filters;
    // The item picker gives the chosen part's code and not the name it shows, since
    // accessories_filters::malzom holds a code.
    own_filters({{mmalzom1, &F::malzom, ui::box_value::code}, {mserial_boresh1, &F::serial_boresh}});
    clear_filters();
}

void tolid_cloth_malzom::read_lists() {
    // Comes first, as the colour and size boxes are then filled from the shared lists.
    read_code_lists();
    fill_pick_box(mcolor, shared_lists().colours);
    fill_pick_box(msize, shared_lists().sizes);

    offer_products(lists_->parts, {part_list, part_list1, mmalzom1});
    offer_batches(lists_->batches, {mserial_boresh, mserial_boresh1});
}

// Reads the database by the number in mserial, so lines typed but not yet saved are left out.
db::row_set tolid_cloth_malzom::printed_rows() {
    return printed_accessories(conn(), whole(mserial->text()), company());
}

// --- the screen_view side ---------------------------------------------------

void tolid_cloth_malzom::show(const accessories_screen& s) {
    // The constructor ties mserial_boresh to no field, so the batch box is set separately, after
    // the base has shown the rest.
    screen_window::show(s);
    show_batch(s.serial_boresh);
}

// --- the search tab ------------------------------------------------------------

db::row_set tolid_cloth_malzom::search_rows() {
    // Kept as well as returned, so found_rows() gives the rows of the latest search; the next
    // search replaces them.
    found_ = search_accessories(conn(), searched(), company());
    return found_;
}

void tolid_cloth_malzom::show_sums(const db::row_set& rows) {
    // Added up from the rows handed in, without a second query, so the totals belong to those
    // rows.
    const accessories_sums t = found_accessories_sums(rows);
    show_money_sums(t.money, t.quantity);
}

}  // namespace garment
