/*
 * Builds the journal window `tolid_book`, runs its calculation and registers its seven print
 * layouts. The declaration joins the card filters, the grouping check boxes and the grid; its
 * compute step turns filter values into rows and stores their card numbers in the shared list
 * behind journal_cards(). The store-document buttons open a maker window unless a stock-taking is
 * declared. One static list, journal_groupings(), drives the boxes, the columns they show and the
 * print layouts, so its names must match the grid's fields and the table in journal_print.
 */
#include "production_reports/hub/journal.h"

#include "main_window/grid_tools.h"
#include "platform/db/connection.h"
#include "platform/report/layout_file.h"
#include "platform/ui/browse/browse_controller.h"
#include "production/cards/store_maker_window.h"
#include "production/reporting/card_filters.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "startup/forms/main_form.h"
#include "platform/pictures/pictures.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

namespace production_reports {

namespace {

const QString form_name = QStringLiteral("tolid_book");
const QString plain_layout = QStringLiteral("tolid_book_rep");
// The same pair goes to the filter panel, which names the date boxes, and to card_listing, which
// reads them, so both sides agree on the names.
const date_boxes journal_dates{QStringLiteral("mdate1"), QStringLiteral("mdate2")};

const QString stocktaking_notice =
    QStringLiteral(" اعلام انبار گرداني شده است ..... انتقال اسناد به انبارداري امكان پذير نيست ");

// Read from the login state at each call and not kept, so a change of the active company takes
// effect at the next query.
int company() { return startup::login_state().active_company; }

// The card columns beyond the listing's own, with the names of the centre,
// project and machine (empty without a matching row of the company).
const QString journal_columns = QStringLiteral(
    "c.serial, c.stock, c.stock_pert, c.pert, c.center, c.projeh, c.machine, c.gharar, c.expire_date, c.lot_number, "
    "c.batel, c.description, c.person_save, c.final, "
    "coalesce((SELECT e.center_name FROM center e WHERE e.center_code = c.center AND e.company = c.company), '') "
    "AS center_name, "
    "coalesce((SELECT j.projeh_name FROM projeh j WHERE j.projeh_code = c.projeh AND j.company = c.company), '') "
    "AS projeh_name, "
    "coalesce((SELECT t.name FROM tolid_machine t WHERE t.serial = c.machine AND t.company = c.company), '') "
    "AS machine_name, "
    "coalesce((SELECT t.number FROM tolid_machine t WHERE t.serial = c.machine AND t.company = c.company), '') "
    "AS machine_number");

// The shared list is emptied before the query and filled only after all rows are read, so an
// exception in between leaves an empty list and not the cards of the previous calculation. Empty
// differs from the unset optional, which means that nothing has been calculated yet.
ui::report_results compute(const ui::report_filters& f, db::connection& conn) {
    // A failed calculation leaves the makers nothing to work on.
    journal_cards() = std::vector<qint64>{};
    ui::report_results found = card_listing(f, conn, journal_columns, journal_dates);
    std::vector<qint64> cards;
    // The card number is found by field name, so columns may be added to the listing or reordered
    // without changing this loop. The numbers keep the order of the rows.
    const int tolid = found.front().column_index(QStringLiteral("tolid"));
    for (const QVariantList& r : found.front().rows())
        cards.push_back(r.value(tolid).toLongLong());
    journal_cards() = std::move(cards);
    return found;
}

// While a stock-taking is declared no store document may be made.
bool stocktaking_declared(db::connection& conn) {
    const db::row_set r =
        conn.query(QStringLiteral("SELECT anbar_gardan FROM stock_setup WHERE company = ?"), {company()});
    // A company without a row in stock_setup counts as not stock-taking; the count is tested first
    // so that field(0) is read only when there is a row.
    return r.record_count() > 0 && r.field(0).toInt() == 1;
}

// `maker` is the registered name of the form to open. The stock-taking state is queried at each
// click, so a declaration made while the journal is open still stops the next document.
void open_maker(ui::report_form& form, const QString& maker) {
    if (stocktaking_declared(db::shared())) {
        browse::prompts::standard().notice(stocktaking_notice);
        return;
    }
    startup::show_form(maker);
    // The receipt maker takes the cards in product-store order; the grid
    // shows them so afterwards.
    if (maker == QLatin1String("tolid_sodor_resead") && form.grid()->data_row_count() > 0)
        main_window::sort_grid(*form.grid(), form.grid()->column_of(QStringLiteral("stock")), false);
}

// The cast is unchecked: `name` must be the box name of a grouping, which journal_declaration adds
// as a check filter. The name of another kind of filter would give a pointer of the wrong type.
QCheckBox* check_box(const ui::report_form& form, const QString& name) {
    return static_cast<QCheckBox*>(form.filter(name));
}

// Shows or hides the grid columns of one grouping without touching its check box. The width is set
// only on showing, from the grouping's twips, and the totals are placed last, once every column
// has its new state.
void show_grouping(ui::report_form& form, const journal_grouping& g, bool shown) {
    ui::item_grid* grid = form.grid();
    for (const auto& [field, width] : g.columns) {
        const int c = grid->column_of(field);
        grid->setColumnHidden(c, !shown);
        if (shown)
            grid->setColumnWidth(c, ui::twips_to_pixels(width));
    }
    form.place_totals();
}

// Unticking a box emits toggled only when it was ticked, so the columns are also hidden directly.
// Without that call the first run from make_journal, where the boxes are already unticked, would
// leave the grouping columns in view.
void hide_groupings(ui::report_form& form) {
    for (const journal_grouping& g : journal_groupings()) {
        check_box(form, g.box)->setChecked(false);
        show_grouping(form, g, false);
    }
}

// The printed journal: the plain list, or one with the column of a box.
list_print journal_print(const QString& layout) {
    // Stays null for the plain layout and for a name that no grouping has; both get the plain set
    // of columns.
    const journal_grouping* added = nullptr;
    for (const journal_grouping& g : journal_groupings())
        if (g.layout == layout)
            added = &g;
    // With an added column the ones from the product store rightwards move by 2160 twips. The
    // store column goes from 4852 to 7012, which frees the space from 4850 to 6990 for the added
    // one.
    const int shift = added ? 2160 : 0;
    // Only quantity and waste are summed. The flag is set by field name, so the unit cost `tamam`
    // gets no total wherever it stands.
    const auto col = [](const char* field, const char* caption, int x, int width, bool left,
                        const char* format = "") {
        list_column c = column(field, caption, x, width, format);
        c.left = left;
        c.total = c.field == QLatin1String("quantity") || c.field == QLatin1String("pert");
        return c;
    };
    list_print m;
    m.layout = layout;
    m.print_width = added ? 16440 : 14295;
    m.detail_height = 350;
    m.company_x = added ? 5235 : 4170;
    m.title_x = added ? 6450 : 5370;
    m.date_x = 12270 + shift;
    m.date_caption_x = 13296 + shift;
    m.radif_x = 13760 + shift;
    // The caption of the totals takes the place under the cost column, which has no total of its
    // own: 3332 + 1518 and 3242 + 1608 both end at 4850, just right of the quantity.
    m.total_caption_x = added ? 3242 : 3332;
    m.total_caption_width = added ? 1608 : 1518;
    m.page_x = 11792;
    m.page_y = 180;
    m.title_text = QStringLiteral("گزارش دفتر توليد ");
    // The columns are listed from right to left, so x falls from one to the next and `left` marks
    // only the card number and the date.
    m.columns = {col("tolid", "برگه", 13130 + shift, 616, true),
                 col("date", "تاريخ", 12140 + shift, 976, true),
                 col("part", "كد محصول", 10282 + shift, 1840, false),
                 col("part_name", "نام محصول", 7022 + shift, 3250, false),
                 col("stock_name", "انبار محصول", 4852 + shift, 2160, false, "###,###.##")};
    if (added) {
        struct extra {
            const char* layout;
            const char* field;
            const char* caption;
            bool centred;
            const char* format;
        };
        // Matched by layout name, so the order of the rows is free. A new grouping needs a row
        // here too: without one the page would still widen and shift, but leave a gap where the
        // column belongs. Groupings that show a code and a name in the grid print only the name.
        static const extra extras[] = {
            {"tolid_book1_rep", "center_name", "مركز توليد", false, ""},
            {"tolid_book2_rep", "gharar", "شماره قرارداد", false, "###,###.##"},
            {"tolid_book6_rep", "projeh_name", "پروژه كاري", false, ""},
            {"tolid_book5_rep", "expire_date", "تاريخ اعتبار", true, ""},
            {"tolid_book4_rep", "lot_number", "سري ساخت", true, ""},
            {"tolid_book3_rep", "machine_name", "ماشين توليد", true, ""},
        };
        for (const extra& e : extras)
            if (layout == QLatin1String(e.layout)) {
                // Ends at 4850 + 2140 = 6990, between the cost column, which ends at 3222 + 1620 =
                // 4842, and the shifted store column at 7012.
                list_column c = col(e.field, e.caption, 4850, 2140, false, e.format);
                c.centred = e.centred;
                m.columns.push_back(c);
            }
        m.columns.push_back(col("tamam", "قيمت تمام شده", 3222, 1620, false, "###,###.##"));
        m.columns.push_back(col("quantity", "ميزان توليد", 1682, 1530, false, "###,###.##"));
        m.columns.push_back(col("pert", "پرت توليد", 142, 1530, false, "###,###.##"));
        if (layout == QLatin1String("tolid_book4_rep")) {
            m.page_x = 8552;
            m.page_y = 0;
        }
    } else {
        // Without the added column the cost moves up to the store column: 3312 + 1530 = 4842, ten
        // twips short of 4852. Changing one width here means moving its neighbours as well.
        m.columns.push_back(col("tamam", "قيمت تمام شده", 3312, 1530, false, "###,###.##"));
        m.columns.push_back(col("quantity", "ميزان توليد", 1772, 1530, false, "###,###.##"));
        m.columns.push_back(col("pert", "پرت توليد", 142, 1620, false, "###,###.##"));
    }
    return m;
}

QStringList journal_layouts() {
    QStringList names{plain_layout};
    for (const journal_grouping& g : journal_groupings())
        names << g.layout;
    return names;
}

}  // namespace

// Hands out a reference to the list held by the production module, so an assignment through it is
// seen by every reader of that list.
std::optional<std::vector<qint64>>& journal_cards() { return production::journal_cards(); }

// The list is built once and returned by reference. The toggled handlers keep references to its
// entries and compare their addresses, and journal_print holds a pointer into it, so returning a
// copy would break them. Its order is also the order of the boxes on the form and of the
// registered prints.
const std::vector<journal_grouping>& journal_groupings() {
    static const std::vector<journal_grouping> groupings{
        {QStringLiteral("center"), QStringLiteral("مركز توليد"),
         {{QStringLiteral("center"), 600}, {QStringLiteral("center_name"), 3000}}, QStringLiteral("tolid_book1_rep")},
        {QStringLiteral("gharar"), QStringLiteral("قرارداد"), {{QStringLiteral("gharar"), 2000}},
         QStringLiteral("tolid_book2_rep")},
        {QStringLiteral("machine"), QStringLiteral("دستگاه"),
         {{QStringLiteral("machine_number"), 2000}, {QStringLiteral("machine_name"), 3000}},
         QStringLiteral("tolid_book3_rep")},
        {QStringLiteral("lot_number"), QStringLiteral("سري ساخت"), {{QStringLiteral("lot_number"), 2000}},
         QStringLiteral("tolid_book4_rep")},
        {QStringLiteral("expire_date"), QStringLiteral("تاريخ اعتبار"), {{QStringLiteral("expire_date"), 1000}},
         QStringLiteral("tolid_book5_rep")},
        {QStringLiteral("projeh"), QStringLiteral("پروژه كاري "),
         {{QStringLiteral("projeh"), 600}, {QStringLiteral("projeh_name"), 3000}}, QStringLiteral("tolid_book6_rep")},
    };
    return groupings;
}

// The material journal takes its filters from here too, so a change to this panel changes both
// windows. The cost pair `mtamam1` keeps the length and format that the panel gives it.
std::vector<ui::filter_spec> journal_filters() {
    std::vector<ui::filter_spec> filters = card_filter_panel(
        card_lists::deviation,
        {QStringLiteral("SSCommand5"), QStringLiteral("SSCommand4"), QStringLiteral("SSCommand2"),
         QStringLiteral("SSCommand6"), QStringLiteral("SSCommand3"), QStringLiteral("SSCommand1")},
        journal_dates);
    // The card number, quantity and waste boxes take six figures.
    for (ui::filter_spec& f : filters)
        if (f.kind == ui::filter_kind::number_pair && f.name != QLatin1String("mtamam1")) {
            f.max_length = 6;
            f.reformat = {};
        }
    return filters;
}

ui::report_declaration journal_declaration() {
    ui::report_declaration d;
    d.name = form_name;
    d.caption = QStringLiteral("دفتر توليد & توليد");
    d.filters = journal_filters();
    for (const journal_grouping& g : journal_groupings())
        d.filters.push_back(ui::check_filter(g.box, g.caption));
    d.default_dates = card_dates;
    d.clear_button = true;
    // make_journal looks these buttons up by name to set their icons and uses the result
    // unchecked, so a button renamed here must be renamed there.
    d.buttons = {{QStringLiteral("m_sanad"), QStringLiteral("برگه توليد"), open_current_card},
                 {QStringLiteral("m_haval"), QStringLiteral("صدور حواله انبار"),
                  [](ui::report_form& form) { open_maker(form, QStringLiteral("tolid_sodor_haval")); }},
                 {QStringLiteral("m_resead"), QStringLiteral("صدور رسيد انبار"),
                  [](ui::report_form& form) { open_maker(form, QStringLiteral("tolid_sodor_resead")); }}};
    // Every field named in journal_groupings needs a column here, because show_grouping looks it
    // up by name; `stock` serves open_maker for sorting.
    ui::grid_spec g;
    // Right to left: the card first, the amounts last.
    g.columns = {{QStringLiteral("tolid"), QStringLiteral("برگه"), 800},
                 {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
                 {QStringLiteral("part"), QStringLiteral("کد محصول"), 1500},
                 {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2500},
                 {QStringLiteral("stock_name"), QStringLiteral("انبار محصول"), 1800},
                 {QStringLiteral("projeh"), QStringLiteral("پروژه"), 600},
                 {QStringLiteral("projeh_name"), QStringLiteral("نام پروژه"), 3000},
                 {QStringLiteral("expire_date"), QStringLiteral("تاريخ اعتبار"), 1000},
                 {QStringLiteral("lot_number"), QStringLiteral("سري ساخت"), 2000},
                 {QStringLiteral("machine_number"), QStringLiteral("سريال ماشين"), 2000},
                 {QStringLiteral("machine_name"), QStringLiteral("نام ماشين"), 3000},
                 {QStringLiteral("gharar"), QStringLiteral("شماره قرارداد"), 2000},
                 {QStringLiteral("center"), QStringLiteral("مركز"), 600},
                 {QStringLiteral("center_name"), QStringLiteral("نام مركز"), 3000},
                 {QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 1200},
                 {QStringLiteral("pert"), QStringLiteral("پرت توليد"), 1200},
                 {QStringLiteral("tamam"), QStringLiteral("قيمت تمام شده"), 1500},
                 {QStringLiteral("stock"), QStringLiteral("stock"), 600, true}};
    g.totals = {{QStringLiteral("pert"), QStringLiteral("sum_pert")},
                {QStringLiteral("quantity"), QStringLiteral("sum_quantity")}};
    g.blank_zero = {QStringLiteral("tamam"), QStringLiteral("pert"), QStringLiteral("quantity")};
    g.trimmed = {QStringLiteral("part_name"), QStringLiteral("stock_name"), QStringLiteral("center_name"),
                 QStringLiteral("projeh_name"), QStringLiteral("machine_name"), QStringLiteral("machine_number")};
    d.grids = {g};
    d.compute = compute;
    return d;
}

namespace {

// The six grouping boxes, each with its caption, stand in a column of their
// own beside the first six filters, where the filters leave width to spare:
// one row each under the filters would squeeze every box on a laptop's screen.
void beside_filters(ui::report_form& form) {
    auto* panel = qobject_cast<QGridLayout*>(form.layout()->itemAt(0)->layout());
    if (!panel)
        return;
    // Taken once before the loop, since adding widgets enlarges the grid. With four columns at the
    // start, all captions go to column 4 and all boxes to column 5.
    const int side = panel->columnCount();
    int row = 0;
    for (const journal_grouping& g : journal_groupings()) {
        QCheckBox* box = check_box(form, g.box);
        int at = 0, column = 0, rows = 0, columns = 0;
        // The box's row must be read while the box is still in the grid, because its caption is
        // found in column 0 of that row. removeWidget only takes a widget out of the layout and
        // does not delete it, so it can be added again.
        panel->getItemPosition(panel->indexOf(box), &at, &column, &rows, &columns);
        if (QLayoutItem* caption = panel->itemAtPosition(at, 0); caption && caption->widget()) {
            QWidget* label = caption->widget();
            panel->removeWidget(label);
            panel->addWidget(label, row, side);
        }
        panel->removeWidget(box);
        panel->addWidget(box, row++, side + 1);
    }
}

}  // namespace

ui::report_form* make_journal(db::connection* conn) {
    auto* form = new ui::report_form(journal_declaration(), conn);
    for (const journal_grouping& g : journal_groupings()) {
        QCheckBox* box = check_box(*form, g.box);
        box->setText(g.caption);
        // At most one box is ticked: ticking one unticks the other five.
        QObject::connect(box, &QCheckBox::toggled, form, [form, &g](bool on) {
            // Unticking another box runs its own handler with `on` false, which hides its columns.
            // If `center` is ticked and `machine` gets ticked, the centre columns go first and the
            // machine columns then appear. Without this test the handler of `center` would untick
            // `machine` again.
            if (on)
                for (const journal_grouping& other : journal_groupings())
                    if (&other != &g)
                        check_box(*form, other.box)->setChecked(false);
            show_grouping(*form, g, on);
        });
    }
    hide_groupings(*form);
    beside_filters(*form);
    const std::tuple<QPushButton*, const char*, int> pictures[] = {
        {form->m_calc, "ImageList1", 6},
        {form->m_undo, "ImageList1", 7},
        {form->findChild<QPushButton*>(QStringLiteral("m_resead")), "stock", 1},
        {form->findChild<QPushButton*>(QStringLiteral("m_haval")), "stock", 2}};
    for (const auto& [button, list, index] : pictures)
        button->setIcon(startup::list_icon(QString::fromLatin1(list), index));
    form->findChild<QPushButton*>(QStringLiteral("m_sanad"))->setIcon(ui::meaning_icon("production sheet"));
    // After the kit's own clearing: no grouping column, the list gone.
    QObject::connect(form->m_undo, &QPushButton::clicked, form, [form] {
        // Sets an empty list, not an unset one: after clearing, the makers find zero cards and not
        // a journal that was never calculated.
        hide_groupings(*form);
        journal_cards() = std::vector<qint64>{};
    });
    return form;
}

// The name selects the grouping and also becomes the layout's own name, so an unknown name yields
// the plain columns under that name.
report::layout journal_layout(const QString& layout) { return list_print_layout(journal_print(layout)); }

void register_journal() {
    startup::register_form(form_name, startup::form_kind::child, [] { return make_journal(); });
    for (const QString& layout : journal_layouts()) {
        // `layout` is captured by value because the list of names ends with this loop, while the
        // registered function may be called later.
        register_report_print({layout, form_name, 0, range_header(),
                               {QStringLiteral("quantity"), QStringLiteral("pert"), QStringLiteral("tamam")}, {}},
                              [layout] { return journal_layout(layout); });
    }
}

}  // namespace production_reports
