/*
 * Builds the window in which routing sheets are entered, searched and printed, leaving the sheet's
 * SQL to the functions of routing_sheet. The constructor makes the header and the grid, then
 * describes which widget holds which routing_screen member, then sets up the list tab. During line
 * entry a changed machine type fetches its rate, and the balanced count is worked out from the
 * line's time and the multiplier box. The totals under the grid are refreshed when a sheet is
 * shown, emptied or given its number, not at each edit, and are placed by hand under their
 * columns.
 */
#include "garment/routing/tolid_cloth_dokht_riz.h"

#include "base_data/list_routines.h"
#include "garment/routing/routing_tables.h"
#include "garment/sheet/narrowing.h"
#include "garment/sheet/sheet_sql.h"
#include "garment/sheet/sheet_widgets.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/typed_fit.h"
#include "platform/ui/key_filter.h"
#include "platform/db/decimal_text.h"
#include "startup/forms/show_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace garment {

namespace {


const QString found_sum_pattern = QStringLiteral("###,###.0##");

}  // namespace

// The window's lists: the machines read at its load, the parts at their
// first use.
struct tolid_cloth_dokht_riz::lists {
    long_list parts;
    narrowable_list machines{{}, 0};    // the texts of list 88, sorted
    narrowable_list operations{{}, 0};  // the picker's, read at each opening
};

// The order matters: describe_screen is given widget pointers by value, so build_header and
// build_grid must have made those widgets first.
tolid_cloth_dokht_riz::tolid_cloth_dokht_riz(db::connection* conn, browse::prompts ask, QWidget* parent)
    : screen_window(routing_kind(), conn, std::move(ask), parent), lists_(std::make_unique<lists>()),
      content_(routing_rules(), *this) {
    build_header();
    build_grid();
    using S = routing_screen;
    // The date box keeps its date and is never locked; the grid stays open.
    constexpr unsigned kept_date = hidden | kept_by_clear | kept_by_new;
    // The product box appears twice on purpose: gathering takes whatever text is in it, while
    // showing fills it with the stored part name. The name and code proper travel through mpart
    // and mpart_code.
    describe_screen({{mdate, &S::date, kept_date},
                     {part_list, &S::part_text, gathered_only},
                     {part_list, &S::part_name, shown_only},
                     {mpart, &S::part_name, hidden},
                     {mpart_code, &S::part_code, hidden},
                     {mbatel, &S::batel},
                     {SSDBGrid2, &S::lines, hidden}},
                    part_list);
    // The column names are those search_routing returns, amount included. The total labels are
    // passed as addresses of their pointers, and show_sums later writes to those labels.
    set_up_with_list({{QStringLiteral("amount"), QStringLiteral("مبلغ"), 1400},
                      {QStringLiteral("second"), QStringLiteral("زمان"), 1000},
                      {QStringLiteral("line2"), QStringLiteral("خط بالانس"), 1000},
                      {QStringLiteral("money"), QStringLiteral("في"), 1000},
                      {QStringLiteral("machine"), QStringLiteral("نوع ماشين"), 1500},
                      {QStringLiteral("dokht"), QStringLiteral("نوع دوخت"), 2500},
                      {QStringLiteral("radif"), QStringLiteral("رديف"), 700},
                      {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2500},
                      {QStringLiteral("serial"), QStringLiteral("سريال"), 900}},
                     content_,
                     {{QStringLiteral("sum_money1"), &sum_money1, {}},
                      {QStringLiteral("sum_time1"), &sum_time1, {}},
                      {QStringLiteral("sum_khat1"), &sum_khat1, {}}},
                     std::nullopt);
}

// Defined here because lists is complete only in this file, and unique_ptr needs the complete type
// to delete it.
tolid_cloth_dokht_riz::~tolid_cloth_dokht_riz() = default;

// Works in the frame that already holds mserial, so the serial box has to exist before this runs.
void tolid_cloth_dokht_riz::build_header() {
    QGridLayout* h = header();
    QWidget* frame = mserial->parentWidget();
    add_date_box();
    add_void_box(0, 5);
    add_product_box(1);

    // Copying another sheet's lines: the number typed into a box that shows
    // on the button and goes when it is left.
    SSCommand3 = new QPushButton(QStringLiteral("کپي ريز فرآيند"), frame);
    SSCommand3->setObjectName(QStringLiteral("SSCommand3"));
    // Keeps Enter pressed in another field of a dialog from triggering the copy button.
    SSCommand3->setAutoDefault(false);
    h->addWidget(SSCommand3, 1, 4);
    Text1 = number_box(frame, "Text1", 10);
    Text1->setToolTip(QStringLiteral("لطفا شماره سريال مورد نظرتان را وارد نماييد"));
    // Sends the box's focus-out to eventFilter, which is what starts the copy; there is no
    // separate confirm step.
    Text1->installEventFilter(this);
    Text1->hide();
    h->addWidget(Text1, 1, 5);

    connect(SSCommand3, &QPushButton::clicked, this, [this] {
        // The box keeps the number typed last time.
        Text1->show();
        // The box has to hold the focus, since losing it is the signal to copy.
        Text1->setFocus();
    });
}

// The handlers connected here read the multiplier box, which is made further down. Until the grid
// has data rows recompute_line returns before it reaches that box.
void tolid_cloth_dokht_riz::build_grid() {
    QWidget* tab = sheet_tab();
    auto operations = std::make_shared<ui::drop_down>();
    operations->captions = {QStringLiteral("شرح خط دوختي")};
    operations->rows = [this] {
        // Read again at each opening: the saved lines of the sheet shown.
        std::vector<QStringList> r;
        // One single-column row per operation text, in the order sheet_operations gives them.
        for (const QString& o : offered_operations())
            r.push_back({o});
        lists_->operations.set_rows(std::move(r));
        // Returns what the narrowing currently offers, so F9 narrowing acts on the rows just set.
        return lists_->operations.offered();
    };
    // The list only offers: any text is taken.
    operations->rule = ui::entry_rule::free_text;
    operations->positioning = ui::list_position::prefix;
    auto machines = std::make_shared<ui::drop_down>();
    machines->captions = {QStringLiteral("نوع ماشين دوخت")};
    // Unlike the operations, the machine types are not read again here: they are the ones
    // read_lists stored.
    machines->rows = [this] { return lists_->machines.offered(); };
    machines->positioning = ui::list_position::prefix;

    SSDBGrid2 = new ui::item_grid(tab);
    SSDBGrid2->setObjectName(QStringLiteral("SSDBGrid2"));
    // The columns stand in routing_cells order. Cells are addressed by that enum, and whole grid
    // rows go to sums_of, so moving a column here without the enum would mix up the values.
    SSDBGrid2->set_columns({{QStringLiteral("radif"), QStringLiteral("رديف"), 700, 18, true},
                            {QStringLiteral("dokht"), QStringLiteral("شرح خط دوختي"), 3000,
                             routing_columns::dokht().size, false, operations},
                            {QStringLiteral("machine"), QStringLiteral("نوع ماشين دوخت"), 1600,
                             routing_columns::machine().size, false, machines},
                            {QStringLiteral("line1"), QStringLiteral("خط عادي"), 900, 18, true},
                            {QStringLiteral("line2"), QStringLiteral("خط بالانس"), 900, 12, true},
                            {QStringLiteral("second"), QStringLiteral("زمان"), 900, 12, true},
                            {QStringLiteral("money"), QStringLiteral("في"), 1000, 12, true},
                            {QStringLiteral("attach"), QStringLiteral("توضيحات"), 2500, routing_columns::attach().size}});
    // The line's numbers and figures are checked against their columns and
    // never cut: each takes its column's largest value, grouped.
    ui::set_stored_table(*SSDBGrid2, kind().tables.front().name);
    line_grid_keys(SSDBGrid2);
    // Only the operation and machine columns have a list to narrow; the others answer with
    // nullptr.
    install_f9_narrowing(SSDBGrid2, [this](int column) {
        return column == routing_cells::dokht     ? &lists_->operations
               : column == routing_cells::machine ? &lists_->machines
                                                  : nullptr;
    });
    ui::use_grid_layout_file(*SSDBGrid2, kind().form, 2);
    // Both the row left and the row entered are worked out again. That is how a changed multiplier
    // reaches a line, since the multiplier box has no handler of its own. A previous row of -1 is
    // turned away by recompute_line.
    connect(SSDBGrid2, &ui::item_grid::currentCellChanged, this, [this](int row, int, int previous, int) {
        recompute_line(previous);
        recompute_line(row);
    });
    SSDBGrid2->set_cell_changed([this](int row, int column) {
        // Only a changed machine type fetches a rate, so a rate typed by hand stays until the type
        // is changed again.
        if (column == routing_cells::machine)
            take_machine_rate(row);
        recompute_line(row);
    });
    body()->addWidget(SSDBGrid2, 1);

    // Under the grid: the totals kept under their columns, the multiplier
    // and the list of sewing lines.
    auto* under = new QHBoxLayout;
    // These two labels are put in no layout; place_line_sums positions them, so they can follow
    // the grid's columns.
    sum_khat = new QLabel(tab);
    sum_khat->setObjectName(QStringLiteral("sum_khat"));
    sum_time = new QLabel(tab);
    sum_time->setObjectName(QStringLiteral("sum_time"));
    for (QLabel* l : {sum_khat, sum_time}) {
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
    }
    under->addSpacing(26);
    under->addWidget(new QLabel(QStringLiteral("ضريب"), tab));
    second = number_box(tab, "second", 2);
    // The multiplier starts at 30, so a time of 45 gives a balanced count of 1.5.
    second->setText(QStringLiteral("30"));
    second->setMaximumWidth(60);
    under->addWidget(second);
    SSCommand1 = new QPushButton(tab);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setToolTip(QStringLiteral("تعريف خطوط دوختي"));
    SSCommand1->setText(SSCommand1->toolTip());
    SSCommand1->setAutoDefault(false);
    under->addWidget(SSCommand1);
    under->addStretch(1);
    body()->addLayout(under);
    connect(SSCommand1, &QPushButton::clicked, this, [] { startup::show_form(QStringLiteral("list_dokht"), 1); });
    // Both the grid and its viewport are watched, because the mouse release and size changes may
    // arrive at either. Column resizing and horizontal scrolling come through the two signals
    // below instead.
    SSDBGrid2->installEventFilter(this);
    SSDBGrid2->viewport()->installEventFilter(this);
    connect(SSDBGrid2->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { place_line_sums(); });
    connect(SSDBGrid2->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { place_line_sums(); });
}

// The filter boxes are made inside the placement list and assigned to their members there.
void tolid_cloth_dokht_riz::build_filters() {
    QGridLayout* f = filters();
    QWidget* tab = search_tab();
    add_product_filter(1);
    place(f, tab,
          {{"نوع خط دوختي", mdokht1 = typed_box(tab, "mdokht1", routing_columns::dokht().size), 2, 0, 3},
           {"نوع ماشين", mmachine1 = typed_box(tab, "mmachine1", routing_columns::machine().size), 3, 0, 3},
           {"خط عادي", mline1 = number_box(tab, "mline1", 15), 4},
           {"خط بالانس", mline2 = number_box(tab, "mline2", 15), 5},
           {"زمان", msecond1 = number_box(tab, "msecond1", 15), 6},
           {"في", mmoney1 = number_box(tab, "mmoney1", 15), 7}});
    // Neither check box is cleared.
    add_void_filters(8, true, true);
    using F = routing_filters;
    // Has to follow the placement above, where these pointers get their values. Each box is tied
    // to the routing_filters text that search_routing tests for being empty.
    own_filters({{mdokht1, &F::dokht},   {mmachine1, &F::machine}, {mline1, &F::line1},
                 {mline2, &F::line2},    {msecond1, &F::second},   {mmoney1, &F::money}});
}

void tolid_cloth_dokht_riz::read_lists() {
    db::connection& c = conn();
    const int co = company();
    offer_products(lists_->parts, {part_list, part_list1});
    // At the load the search offers the texts of sheet 1.
    mdokht1->clear();
    // The empty first item lets the user choose no operation, which leaves that filter out.
    // Clearing first keeps a second run from listing everything twice.
    mdokht1->addItem(QString());
    mdokht1->addItems(sheet_operations(c, 1, co));
    QStringList machines;
    for (const QVariantList& r : base_data::file_list_group(c, 88, co).rows())
        machines << r.value(0).toString().trimmed();
    // One sorted list serves both the grid's machine column and the search tab's machine box
    // below.
    machines.sort();
    std::vector<QStringList> rows;
    for (const QString& m : machines)
        rows.push_back({m});
    lists_->machines.set_rows(std::move(rows));
    mmachine1->clear();
    mmachine1->addItem(QString());
    mmachine1->addItems(machines);
}

// Goes by the number in the serial box and reads stored rows, so operations typed but not yet
// saved are not offered.
QStringList tolid_cloth_dokht_riz::offered_operations() const {
    // A new sheet is numbered 0 until it is saved: it offers nothing.
    return sheet_operations(conn(), whole(mserial->text()), company());
}

// --- line entry ------------------------------------------------------------

void tolid_cloth_dokht_riz::recompute_line(int row) {
    // Turns away -1, which the grid gives when there is no current cell, and any row past the
    // data.
    if (row < 0 || row >= SSDBGrid2->data_row_count())
        return;
    const std::optional<QString> count =
        balanced_line(SSDBGrid2->cell(row, routing_cells::second), second->text());
    // A count typed by hand is replaced as soon as time and multiplier are both non-zero. With
    // either at zero there is no result and the typed count stays. The cell is written only when
    // its text differs, so an unchanged line is not touched.
    if (count && SSDBGrid2->cell(row, routing_cells::line2) != *count)
        SSDBGrid2->set_cell(row, routing_cells::line2, *count);
}

void tolid_cloth_dokht_riz::take_machine_rate(int row) {
    if (row < 0 || row >= SSDBGrid2->data_row_count())
        return;
    // A database error is reported through the window's prompts instead of leaving the grid's
    // handler.
    browse::run_reported(prompts(), [&] {
        // The list is read again: a rate changed meanwhile is the one taken.
        if (const std::optional<QString> rate = machine_rate(conn(), SSDBGrid2->cell(row, routing_cells::machine), company()))
            SSDBGrid2->set_cell(row, routing_cells::money, *rate);
    });
}

// Hiding the box comes first: eventFilter copies only while it is visible, so a further focus-out,
// for instance when a message opens, does not copy the lines twice.
void tolid_cloth_dokht_riz::copy_lines() {
    Text1->hide();
    const qint64 from = whole(Text1->text());
    // An empty box or a 0 means no sheet was chosen, so leaving it just closes it.
    if (from == 0)
        return;
    browse::run_reported(prompts(), [&] {
        // The lines go after those already in the grid and replace none. The totals below are not
        // refreshed here.
        for (const QStringList& l : copied_lines(conn(), from, company()))
            SSDBGrid2->append_row(l);
    });
}

// Adds up the lines it is handed, not the grid, so each caller decides what is totalled: the sheet
// being shown, nothing, or the grid's rows.
void tolid_cloth_dokht_riz::show_line_sums(const std::vector<QStringList>& lines) {
    const routing_sums t = sums_of(lines);
    sum_khat->setText(db::plain_text(t.line2));
    sum_time->setText(db::plain_text(t.second));
    place_line_sums();
}

// Earlier calls of place_line_sums return at once, so this is what first puts the totals in place.
void tolid_cloth_dokht_riz::on_activated() { place_line_sums(); }

void tolid_cloth_dokht_riz::place_line_sums() {
    if (!activated())
        return;
    // Ten twips are 1/144 of an inch, less than one pixel at 96 dots per inch.
    const int gap = ui::twips_to_pixels(10);
    ui::place_under_column(*SSDBGrid2, routing_cells::line2, sum_khat, gap);
    ui::place_under_column(*SSDBGrid2, routing_cells::second, sum_time, gap);
}

// Reads the stored rows under the number shown, not the grid, so unsaved edits do not reach the
// paper.
db::row_set tolid_cloth_dokht_riz::printed_rows() {
    return printed_routing(conn(), whole(mserial->text()), company());
}

// --- the screen_view side ---------------------------------------------------

void tolid_cloth_dokht_riz::show(const routing_screen& s) {
    // The base class fills the widgets; the totals then come from the same screen content.
    screen_window::show(s);
    show_line_sums(s.lines);
}

// Shared by clear, with entering false, and begin_new, with entering true. The flag decides both
// how the fields are cleared and whether they are open afterwards. The number 0 marks a sheet that
// is not saved, for which no operations are offered.
void tolid_cloth_dokht_riz::empty_sheet(bool entering) {
    // The date box keeps its date and is never disabled; the grid stays
    // enabled.
    show_number(QStringLiteral("0"));
    fields().clear(entering);
    show_line_sums({});
    fields().set_enabled(entering);
}

void tolid_cloth_dokht_riz::clear() {
    show_final_picture(false);
    empty_sheet(false);
}

void tolid_cloth_dokht_riz::begin_new() {
    // The final button keeps its picture.
    empty_sheet(true);
    // Comes after empty_sheet(true) has enabled the fields, because a disabled widget does not
    // take the focus.
    part_list->setFocus();
}

void tolid_cloth_dokht_riz::show_serial(const QString& serial) {
    show_number(serial);
    // Only the number is new here, so the totals are taken from the lines already standing in the
    // grid.
    show_line_sums(SSDBGrid2->data_rows());
    // Goes to the first line and keeps the column; currentColumn is -1 when no cell is current,
    // and max turns that into column 0.
    SSDBGrid2->setCurrentCell(0, std::max(0, SSDBGrid2->currentColumn()));
    m_append->setFocus();
}

// --- the search tab ------------------------------------------------------------

db::row_set tolid_cloth_dokht_riz::search_rows() {
    return search_routing(conn(), searched(), company());
}

// Totals the very rows the list received, so the labels agree with it without a second query.
void tolid_cloth_dokht_riz::show_sums(const db::row_set& rows) {
    const routing_found_sums t = found_sums(rows);
    sum_money1->setText(db::formatted_text(t.amount, found_sum_pattern));
    sum_time1->setText(db::formatted_text(t.second, found_sum_pattern));
    sum_khat1->setText(db::formatted_text(t.line2, found_sum_pattern));
}

bool tolid_cloth_dokht_riz::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Text1 && event->type() == QEvent::FocusOut && Text1->isVisible())
        copy_lines();
    // The pointer is tested first because Text1 gets this filter in build_header, before
    // build_grid has made the grid.
    if (SSDBGrid2 && (watched == SSDBGrid2 || watched == SSDBGrid2->viewport()) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::MouseButtonRelease))
        place_line_sums();
    // Neither case above swallows its event: it goes on to the base class, whose answer is
    // returned.
    return sheet_window::eventFilter(watched, event);
}

}  // namespace garment
