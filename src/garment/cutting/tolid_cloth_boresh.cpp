/*
 * Lays out the cutting window and ties its boxes and grids to cutting_screen; the SQL for reading,
 * saving and searching sheets stays in the headless functions. The constructor creates the
 * widgets, then describes which field each one shows, then starts the window with its result list,
 * and that order matters because the description takes the widget pointers. The drop-downs keep
 * pointers into the lists structure, which read_lists connects to their sources. While the fabric
 * grid is edited, its money cells are kept equal to metres times rate. The search, the sum and the
 * printed rows use the connection and company of the base window.
 */
#include "garment/cutting/tolid_cloth_boresh.h"

#include "garment/cutting/cutting_tables.h"
#include "garment/sheet/sheet_widgets.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/typed_fit.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/whole.h"
#include "platform/db/decimal_text.h"
#include "startup/login_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace garment {

namespace {


// Two columns, name then code, the order in which the lists' rows must come. The two person
// captions look alike but use different characters for the letter kaf, so they do not compare
// equal.
const QStringList part_captions{QStringLiteral("نام كالا"), QStringLiteral("كد كالا")};
const QStringList person_captions{QStringLiteral("نام پرسنل"), QStringLiteral("کد پرسنل")};
const QStringList payroll_captions{QStringLiteral("نام پرسنل"), QStringLiteral("كد پرسنل")};

}  // namespace

// The window's lists: the short code lists read at its load, the parts,
// fabrics and cutters at their first use.
struct tolid_cloth_boresh::lists {
    // These keep the rows as read; the narrowable lists below hold what is offered from them, so
    // narrowing a list does not lose the full set.
    long_list part_rows, material_rows, person_rows;
    narrowable_list parts{{}, 0};
    narrowable_list persons{{}, 0};
    narrowable_list payroll{{}, 0};  // the search tab's cutters, the main window's list as it opens
};

// The lists are made in the initialiser because build_grids takes the addresses of their members.
// They sit behind a unique_ptr, so those addresses stay the same for the window's life.
tolid_cloth_boresh::tolid_cloth_boresh(db::connection* conn, browse::prompts ask, QWidget* parent)
    : screen_window(cutting_kind(), conn, std::move(ask), parent), lists_(std::make_unique<lists>()),
      content_(cutting_rules(), *this) {
    // Both must run before describe_screen, which copies the widget pointers: a box created later
    // would be described by a pointer that is not yet set.
    build_header();
    build_grids();
    using S = cutting_screen;
    // The date and the cutters of the sheet shown before stay on New.
    describe_screen({{mdate, &S::date, kept_by_new},
                     {mserial_boresh, &S::serial_boresh},
                     {part_list, &S::part_text, gathered_only},
                     {part_list, &S::part_name, shown_only},
                     {mpart, &S::part_name, hidden},
                     {mpart_code, &S::part_code, hidden},
                     {mquantity, &S::quantity},
                     {mcargah, &S::cargah},
                     {mbatel, &S::batel},
                     {SSDBGrid_size, &S::sizes},
                     {ssdbgrid_cloth, &S::cloth},
                     {SSDBGrid_boreshcar, &S::cutters, kept_by_new}},
                    mserial_boresh);
    // A record to show that names no sheet falls back to the last one.
    set_up_with_list({{QStringLiteral("quantity"), QStringLiteral("تعداد"), 1100},
                      {QStringLiteral("cargah"), QStringLiteral("نام کارگاه"), 1800},
                      {QStringLiteral("serial_boresh"), QStringLiteral("برنامه توليد"), 1200},
                      {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 3000},
                      {QStringLiteral("date"), QStringLiteral("تاريخ"), 1200},
                      {QStringLiteral("serial"), QStringLiteral("سريال"), 900}},
                     content_, {{QStringLiteral("sum_quantity"), &sum_quantity, {}}},
                     qint64(startup::to_show().boresh_to_show));
}

// Defined here, where lists is a complete type: unique_ptr needs the full type to delete it.
tolid_cloth_boresh::~tolid_cloth_boresh() = default;

// Each box is created and assigned inside the list given to place, so the member is set by the
// time the call is made. The frame is taken from mserial, which must therefore exist already.
void tolid_cloth_boresh::build_header() {
    QGridLayout* h = header();
    QWidget* frame = mserial->parentWidget();
    add_date_box();
    place(h, frame, {{"برنامه توليد", mserial_boresh = number_box(frame, "mserial_boresh", 5), 0, 4}});
    add_product_box(1);
    place(h, frame, {{"تعداد", mquantity = text_box(frame, "mquantity", 11), 1, 4}});
    add_workshop_box(2, 0, 3);
    add_void_box(2, 5);
    // Whole pieces of a numeric(15,2) column: its largest, grouped, is never
    // cut, and a longer count is refused with the notice.
    ui::take_column_figures(mquantity, QStringLiteral("tolid_cloth_boresh"), QStringLiteral("quantity"),
                            [this](const QString& t) { notice(t); });
    ui::install_number_keys(mquantity);
    // Sends the box's focus events through eventFilter below, which switches between the plain and
    // the grouped figure.
    mquantity->installEventFilter(this);
}

void tolid_cloth_boresh::build_grids() {
    QWidget* tab = sheet_tab();
    // The same size that check_cutting_sheet tests against, so the length given to the cells and
    // the save's limit change together.
    const int code_size = cutting_columns::code().size;
    // Builds the drop-down for a name cell whose code sits in another column of the same row. The
    // list is passed by address and asked again through it, so it must outlive the grid.
    auto picked = [this](narrowable_list* list, QStringList captions, const QString& code_field) {
        auto d = std::make_shared<ui::drop_down>();
        d->captions = std::move(captions);
        // Asks for the rows at each call instead of copying them now; the lists are still empty at
        // this point, and narrowing changes what they offer.
        d->rows = [list] { return list->offered(); };
        // Column 1 of the list, the code, is written to the named grid column. Saving relies on
        // this: the writer stores the code and not the visible name.
        d->fills = {{1, code_field}};
        d->positioning = ui::list_position::prefix;
        // A name that is no entry empties the code and keeps the cell open.
        d->unknown = ui::drop_down::unknown_entry::emptied;
        return d;
    };

    auto* grids = new QHBoxLayout;
    SSDBGrid_size = new ui::item_grid(tab);
    SSDBGrid_size->setObjectName(QStringLiteral("SSDBGrid_size"));
    // The columns stand in the order of size_cells, because rows pass to the check and the writer
    // by position. The same holds for the two grids below with cloth_cells and cutter_cells.
    SSDBGrid_size->set_columns({{QStringLiteral("size"), QStringLiteral("سايز"), 1200, code_size, false,
                                 value_list(&shared_lists().sizes)},
                                {QStringLiteral("quantity"), QStringLiteral("تعداد"), 1000, 15, true}});
    ssdbgrid_cloth = new ui::item_grid(tab);
    ssdbgrid_cloth->setObjectName(QStringLiteral("ssdbgrid_cloth"));
    ssdbgrid_cloth->set_columns(
        {{QStringLiteral("part_name"), QStringLiteral("پارچه"), 2500, 100, false,
          picked(&lists_->parts, part_captions, QStringLiteral("part"))},
         {QStringLiteral("color"), QStringLiteral("رنگ"), 1200, code_size, false, value_list(&shared_lists().colours)},
         {QStringLiteral("meter"), QStringLiteral("متراژ"), 1000, 15, true},
         {QStringLiteral("fee"), QStringLiteral("في"), 1200, 18, true},
         {QStringLiteral("money"), QStringLiteral("مبلغ"), 1400, 18, true},
         {QStringLiteral("part"), QStringLiteral("کد پارچه"), 1200, code_size, false, nullptr, false, true}});
    ssdbgrid_cloth->set_reports_position(true);
    SSDBGrid_boreshcar = new ui::item_grid(tab);
    SSDBGrid_boreshcar->setObjectName(QStringLiteral("SSDBGrid_boreshcar"));
    SSDBGrid_boreshcar->set_columns(
        {{QStringLiteral("person_name"), QStringLiteral("نام برشکار"), 2500, 100, false,
          picked(&lists_->persons, person_captions, QStringLiteral("person"))},
         {QStringLiteral("samat"), QStringLiteral("سمت"), 1500, code_size},
         {QStringLiteral("fee"), QStringLiteral("في"), 1000, 18, true},
         {QStringLiteral("person"), QStringLiteral("کد برشکار"), 1200, code_size, false, nullptr, false, true}});
    // The quantities, metres, rates and amounts are checked against their
    // columns and never cut: each takes its column's largest value, grouped.
    ui::set_stored_table(*SSDBGrid_size, QStringLiteral("tolid_cloth_boresh_size"));
    ui::set_stored_table(*ssdbgrid_cloth, QStringLiteral("tolid_cloth_boresh_cloth"));
    ui::set_stored_table(*SSDBGrid_boreshcar, QStringLiteral("tolid_cloth_boresh_person"));
    // Shared by the three grids, so that Enter acts as Tab and notices go through this window in
    // each of them.
    for (ui::item_grid* g : {SSDBGrid_size, ssdbgrid_cloth, SSDBGrid_boreshcar}) {
        g->set_enter_rule(ui::enter_rule::as_tab);
        g->set_notice([this](const QString& t) { notice(t); });
    }
    // Only column 0, the name, has a list to narrow; the null answer says that the other columns
    // have none.
    install_f9_narrowing(ssdbgrid_cloth, [this](int column) { return column == 0 ? &lists_->parts : nullptr; });
    install_f9_narrowing(SSDBGrid_boreshcar, [this](int column) { return column == 0 ? &lists_->persons : nullptr; });

    // The money follows the metres and the rate as soon as the row changes.
    connect(ssdbgrid_cloth, &ui::item_grid::currentCellChanged, this, [this](int row, int, int previous, int) {
        // The row being left comes first, as its figures may just have changed, then the row
        // entered. Either can be -1 when there is no current cell, which set_money ignores.
        set_money(previous);
        set_money(row);
    });
    // set_money writes only the money cell, and a change of that column is not acted on here, so
    // the handler does not set itself off again.
    ssdbgrid_cloth->set_cell_changed([this](int row, int column) {
        if (column == cloth_cells::meter || column == cloth_cells::fee)
            set_money(row);
    });
    // Covers leaving the grid from the row last edited, when no move to another row would bring
    // its money up to date.
    ui::when_focus_leaves(this, {ssdbgrid_cloth}, [this] { recompute_money(); });

    // Sizes stand above cutters in one column, beside the fabric lines; the stretches 3 and 2 give
    // the fabric grid three fifths of the width.
    auto* left = new QVBoxLayout;
    left->addWidget(SSDBGrid_size);
    left->addWidget(SSDBGrid_boreshcar);
    grids->addWidget(ssdbgrid_cloth, 3);
    grids->addLayout(left, 2);
    body()->addLayout(grids, 1);
}

// The numbers passed along are the rows of the search tab's layout, so a new filter needs a free
// one.
void tolid_cloth_boresh::build_filters() {
    QGridLayout* f = filters();
    QWidget* tab = search_tab();
    add_date_filter(1);
    add_product_filter(2);
    place(f, tab,
          {{"نام کارگاه", mcargah1 = pick_box(tab, "mcargah1"), 3, 0, 3},
           {"نام برشکار", list_person1 = new ui::data_combo(QStringLiteral("list_person1"), payroll_captions, 0, tab), 4, 0, 3},
           {"نوع پارچه", part_mavad_list1 = new ui::data_combo(QStringLiteral("part_mavad_list1"), part_captions, 0, tab), 5, 0, 3}});
    // The rows come from current_persons, unlike the sheet's cutter column, which offers the
    // active persons read in read_lists.
    install_f9_narrowing(list_person1, &lists_->payroll, [this] { return current_persons(conn()); });
    for (ui::data_combo* c : {list_person1, part_mavad_list1}) {
        c->notice = [this](const QString& t) { notice(t); };
        c->set_positioning(ui::list_position::prefix);
    }
    place(f, tab,
          {{"ملاحظات", mattach1 = text_box(tab, "mattach1", 50), 6, 0, 3},
           {"برنامه توليد", mserial_boresh1 = number_box(tab, "mserial_boresh1", 50), 7},
           {"سايز پارچه", msize1 = pick_box(tab, "msize1"), 8},
           {"رنگ پارچه", mcolor1 = pick_box(tab, "mcolor1"), 9}});
    // "only not void" keeps its state.
    add_void_filters(10, false, true);
    using F = cutting_filters;
    // The fabric filter takes the code behind the chosen name, because the search compares it with
    // the part column of the fabric lines.
    own_filters({{mserial_boresh1, &F::serial_boresh}, {part_mavad_list1, &F::fabric, ui::box_value::code}});
    // Comes last, when the boxes exist and have been tied to their filters.
    clear_filters();
}

// Gives the long lists their readers and connects the drop-downs' lists to them. The products and
// the fabrics of the search tab are marked by different columns, active and active_mavad.
void tolid_cloth_boresh::read_lists() {
    read_code_lists();
    offer_products(lists_->part_rows, {part_list, part_list1}, QStringLiteral("active"));
    offer_products(lists_->material_rows, {part_mavad_list1}, QStringLiteral("active_mavad"));
    // The reader runs later than this call, so it captures the window and asks for the connection
    // and company when it is used.
    lists_->person_rows.read_with([this] {
        db::connection& own = conn();
        const db::dialect& d = own.sql();
        // Name first, then code, as the captions and the fill of column 1 expect. The coalesce
        // calls keep a missing family name from turning the whole joined name null. Persons who
        // are no longer active are not offered, but a stored sheet still shows them, since
        // read_cutting_sheet does not test the mark.
        return rows_of(own.query(
            QStringLiteral("SELECT ") +
                d.concat({QStringLiteral("coalesce(name, '')"), QStringLiteral("' '"), QStringLiteral("coalesce(family, '')")}) +
                QStringLiteral(" AS person_name, person FROM person_person WHERE company = ? AND active = 1 ORDER BY ") +
                d.code(QStringLiteral("name")) + QStringLiteral(", ") + d.code(QStringLiteral("family")),
            {company()}));
    });
    // follow takes a function, so the rows are asked for through it and not copied here, before
    // they have been read.
    lists_->parts.follow([this] { return lists_->part_rows.rows(); });
    lists_->persons.follow([this] { return lists_->person_rows.rows(); });
}

// --- the screen_view side ---------------------------------------------------

void tolid_cloth_boresh::set_money(int row) {
    // Callers pass row numbers straight from the grid's signals, so -1 and rows past the data end
    // here.
    if (row < 0 || row >= ssdbgrid_cloth->data_row_count())
        return;
    const QStringList cells = ssdbgrid_cloth->data_rows()[std::size_t(row)];
    const QString money = fabric_money_text(cells);
    // Written only when the text differs, which spares the grid a needless change. A money figure
    // typed by hand does not last: metres 2.5 at a rate of 1200 bring it back to 3000.
    if (cells.value(cloth_cells::money) != money)
        ssdbgrid_cloth->set_cell(row, cloth_cells::money, money);
}

// Does the work of set_money for all rows at once. It loops over a copy of the rows, so writing
// cells does not disturb the loop.
void tolid_cloth_boresh::recompute_money() {
    const std::vector<QStringList> rows = ssdbgrid_cloth->data_rows();
    for (int r = 0; r < int(rows.size()); ++r) {
        const QString money = fabric_money_text(rows[std::size_t(r)]);
        if (rows[std::size_t(r)].value(cloth_cells::money) != money)
            ssdbgrid_cloth->set_cell(r, cloth_cells::money, money);
    }
}

// --- the search tab ------------------------------------------------------------

db::row_set tolid_cloth_boresh::search_rows() {
    return search_cutting_sheets(conn(), searched(), company());
}

// Adds up the pieces of the rows found: 1500 and 2500 show as 4,000. Void sheets count too when
// the filters let them in, as the rows are not tested for it.
void tolid_cloth_boresh::show_sums(const db::row_set& rows) {
    db::decimal total;
    const int q = rows.column_index(QStringLiteral("quantity"));
    for (const QVariantList& r : rows.rows())
        total += db::decimal::from_variant(r[std::size_t(q)]);
    sum_quantity->setText(db::formatted_text(total, QStringLiteral("###,###")));
}

// Goes by the number in the box; a text that is no number converts to 0.
db::row_set tolid_cloth_boresh::printed_rows() {
    return printed_fabric(conn(), mserial->text().trimmed().toLongLong(), company());
}

// On entry the figure loses its grouping and moves left for typing; on leaving it is grouped again
// and moves right: 12500 while typing, 12,500 afterwards.
bool tolid_cloth_boresh::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mquantity && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Read before the text is replaced, and the number passes through read_decimal both ways,
        // so the grouped and the plain form give the same value.
        const db::decimal value = db::read_decimal(mquantity->text());
        const bool in = event->type() == QEvent::FocusIn;
        mquantity->setText(db::formatted_text(value, in ? QStringLiteral("#########") : QStringLiteral("###,###,###")));
        mquantity->setAlignment(in ? Qt::AlignLeft : Qt::AlignRight);
    }
    // The event goes on to the base window in every case, since the box must still handle its own
    // focus change and other watched widgets may depend on it.
    return sheet_window::eventFilter(watched, event);
}

}  // namespace garment
