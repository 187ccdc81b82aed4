/*
 * Collects a month and its proposed cost changes in seven grids, turns them into one
 * estimate_input and starts the estimate with it. The entry tab is built before the list tab,
 * whose MDATE1 and MDATE2 supply the range of cards the run writes. Choosing a month fills the
 * date pairs of both tabs, after which the two can differ. calculate() goes through the update
 * right, open cell edits, the month and the change rows in that order, and the run starts only
 * when all of them pass. The optional columns of the list are driven by check boxes that are tied
 * to their column groups by index.
 */
#include "production/costing/windows/estimate_window.h"

#include "base_data/list_routines.h"
#include "platform/db/connection.h"
#include "platform/text/text_input.h"
#include "platform/ui/activation.h"
#include "production/costing/windows/costing_run.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/typed_fit.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/zoom.h"
#include "production/costing/costing_texts.h"
#include "production/formulas/fee_change.h"
#include "production/formulas/form_parts.h"
#include "production/daily/programme_record.h"
#include "production/reporting/card_filters.h"
#include "startup/forms/main_form.h"
#include "startup/login_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace production {

namespace {

// The row function keeps its own copy of the choices, so the list stays as it was when the column
// was made and a later change of the caller's list does not reach it. Each choice becomes a row of
// one cell under the single caption.
std::shared_ptr<ui::drop_down> choice_list(const QStringList& choices, const QString& caption) {
    auto d = std::make_shared<ui::drop_down>();
    d->captions = {caption};
    d->rows = [choices] {
        std::vector<QStringList> rows;
        for (const QString& c : choices)
            rows.push_back({c});
        return rows;
    };
    return d;
}

// A number cell: grouping left out; a cell that holds no number counts as 0.
db::decimal number_of(const QString& text) {
    // For example " 1,250 " is trimmed, loses its comma and is parsed as 1250. Text that does not
    // parse falls back to the default decimal, so the caller cannot tell an empty cell from a
    // typed 0.
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    return db::decimal::parse(t).value_or(db::decimal());
}

// Reads the first column only and drops blank codes. The dropping matters because an empty product
// list means every product: a blank code left in would make the list non-empty and narrow the
// change to a product without a code.
QStringList codes_of(const ui::item_grid* grid) {
    QStringList codes;
    for (const QStringList& r : grid->data_rows())
        if (!r.value(0).trimmed().isEmpty())
            codes << r.value(0).trimmed();
    return codes;
}

// Rows of a change grid: code (or stage name), option and number at their columns.
std::vector<costing::line_change> changes_of(const ui::item_grid* grid, int code, int option, int number) {
    // Unlike codes_of(), this keeps rows with a blank code; estimate_problem() passes over such
    // rows of the material and stage grids. The grid's row order is kept too, since the changes
    // are applied one after another in that order.
    std::vector<costing::line_change> rows;
    for (const QStringList& r : grid->data_rows())
        rows.push_back({r.value(code).trimmed(), costing::option_of(r.value(option)), number_of(r.value(number))});
    return rows;
}

const QString option_caption = QStringLiteral("افزايش / كاهش");

}  // namespace

estimate_window::estimate_window(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    // The object name also goes into the grid layout files set up in build_entry(), so it has to
    // be set before build().
    setObjectName(QStringLiteral("tolid_calc_virtual"));
    setWindowTitle(QStringLiteral("محاسبه قيمت تمام شده برآوردي & توليد"));
    setLayoutDirection(Qt::RightToLeft);
    // Both reads come before build(), because the stage drop-down copies stages_ while its column
    // is made; names read later would not appear in it. The constructor's own parameter hides
    // conn(), hence the explicit this.
    browse::run_reported(ask_, [this] {
        const int company = startup::login_state().active_company;
        for (const QVariantList& r : base_data::file_list_group(this->conn(), 57, company).rows())
            stages_ << r.value(0).toString().trimmed();
        // Read once as the window opens; each run is given a copy of these values.
        settings_ = read_production_settings(this->conn(), company);
    });
    build();
    resize(900, 620);
    ui::place_form(this, startup::login_state().zoom_percent);
    apply_rights();
    // The rights are taken again on each activation, so a change of the login state shows on the
    // button when the user comes back. The inner tabs get the application's current palette at the
    // same time.
    ui::on_activation(this, [this] {
        apply_rights();
        SSTab2->setStyleSheet(QString());
        SSTab2->setPalette(QApplication::palette());
    });
}

estimate_window::~estimate_window() = default;

// A null connection given to the constructor means the shared one, looked up at each call instead
// of being kept.
db::connection& estimate_window::conn() const { return conn_ ? *conn_ : db::shared(); }

void estimate_window::build() {
    auto* top = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);
    SSTab1->addTab(build_entry(), QStringLiteral(" ورود اطلاعات"));

    // The comparison list: the card filter panel, the list and its totals;
    // its production dates are the range the run writes.
    list_form = new ui::report_form(production_reports::estimate_list_declaration(), conn_, SSTab1);
    list_tab = list_form;
    // The two boxes belong to the report form and are only looked up here by name. Until this
    // point MDATE1 and MDATE2 are not set, so nothing that runs during build_entry() may call
    // choose_month(), reset_list() or input().
    MDATE1 = list_form->date(QStringLiteral("MDATE1"));
    MDATE2 = list_form->date(QStringLiteral("MDATE2"));
    sum_percent = new QLabel(QStringLiteral("0"), list_form);
    sum_percent->setObjectName(QStringLiteral("sum_percent"));
    list_form->layout()->addWidget(sum_percent);
    // The entry tab has its own m_calc and m_undo: the list's are m_calc1
    // and m_undo1, with the tips the design gives them.
    m_calc1 = list_form->m_calc;
    m_calc1->setObjectName(QStringLiteral("m_calc1"));
    m_calc1->setToolTip(QStringLiteral("محاسبه"));
    m_undo1 = list_form->m_undo;
    m_undo1->setObjectName(QStringLiteral("m_undo1"));
    m_undo1->setToolTip(QStringLiteral("برگه توليد"));
    // Connected after the kit's own clear, so it runs once the panel is empty.
    connect(m_undo1, &QPushButton::clicked, this, [this] { reset_list(); });
    if (auto* box = qobject_cast<QBoxLayout*>(list_form->layout()))
        box->insertWidget(2, build_column_boxes());
    // Runs even when the form's layout is not a box layout and no check boxes were made: the
    // optional columns are then still hidden.
    hide_optional_columns();
    // Qt calls the slots of a signal in the order they were connected, so a handler the list form
    // connected in its constructor runs before this one and the totals are read after it. If
    // either total label is missing, the percentage keeps its old text.
    connect(list_form->m_calc, &QPushButton::clicked, this, [this] {
        const QLabel* actual = list_form->total_label(QStringLiteral("sum_tamam"));
        const QLabel* estimate = list_form->total_label(QStringLiteral("sum_tamam_virtual"));
        if (actual && estimate)
            sum_percent->setText(production_reports::estimate_percent_text(actual->text(), estimate->text()));
    });
    SSTab1->addTab(list_tab, QStringLiteral(" ليست اطلاعات"));
}

QWidget* estimate_window::build_entry() {
    auto* entry = new QWidget(SSTab1);
    auto* el = new QVBoxLayout(entry);

    auto* month = new QHBoxLayout;
    el->addLayout(month);
    mah = new QComboBox(entry);
    mah->setObjectName(QStringLiteral("mah"));
    mah->addItems(month_names());
    // No month is chosen at first. The empty text is what calculate() refuses, so the user has to
    // pick a month before the first run.
    mah->setCurrentIndex(-1);
    mdate11 = new ui::date_box(entry);
    mdate11->setObjectName(QStringLiteral("mdate11"));
    mdate12 = new ui::date_box(entry);
    mdate12->setObjectName(QStringLiteral("mdate12"));
    for (ui::date_box* d : {mdate11, mdate12})
        refuse_typed_keys(d);
    SSCommand8 = new QPushButton(QStringLiteral("تا"), entry);
    SSCommand8->setObjectName(QStringLiteral("SSCommand8"));
    month->addWidget(new QLabel(QStringLiteral("ماه عمل"), entry));
    month->addWidget(mah);
    month->addWidget(new QLabel(QStringLiteral("از تاريخ"), entry));
    month->addWidget(mdate11);
    month->addWidget(SSCommand8);
    month->addWidget(mdate12);
    m_calc = picture_button(QStringLiteral("m_calc"), 6, entry, QStringLiteral("محاسبه"));
    m_undo = picture_button(QStringLiteral("m_undo"), 7, entry, QStringLiteral("پاك كن"));
    month->addWidget(m_calc);
    month->addWidget(m_undo);
    month->addStretch();
    // The activated signal comes from a choice by the user and not from setCurrentIndex(), so
    // preparing the box never writes dates.
    connect(mah, &QComboBox::activated, this, [this] { choose_month(); });
    // Makes the range a single day by repeating the first date. The list tab's dates are not
    // touched.
    connect(SSCommand8, &QPushButton::clicked, this, [this] { mdate12->set_date_text(mdate11->date_text()); });
    connect(m_calc, &QPushButton::clicked, this, [this] { calculate(); });
    connect(m_undo, &QPushButton::clicked, this, [this] { clear_changes(); });

    SSTab2 = new QTabWidget(entry);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    el->addWidget(SSTab2);
    // Returns only the page's layout; the grids added later find the page itself through
    // parentWidget().
    const auto tab = [this](const QString& caption) {
        auto* w = new QWidget(SSTab2);
        SSTab2->addTab(w, caption);
        return new QHBoxLayout(w);
    };
    // The suffix is copied into the returned function because the grids keep that function after
    // build_entry() has ended. The prompt is looked up when a notice comes, and without one the
    // text is dropped.
    const auto notice = [this](const QString& suffix) {
        return [this, suffix](const QString& text) {
            if (ask_.notice)
                ask_.notice(text + suffix);
        };
    };

    const auto full_options = choice_list({fee_lower, fee_raise, fee_set}, option_caption);
    // Quantities and stage times change by a percentage, so they can be lowered or raised but not
    // set to a figure; the expense and fee grids also offer the third option.
    const auto percent_options = choice_list({fee_lower, fee_raise}, option_caption);
    // The part cells read the shared lists when one first opens or checks a
    // typed code, not at the window's opening.
    const auto offered = [this](part_offer part_offers::*list) {
        // The member pointer selects the materials or the products of the same shared lists. Each
        // call asks for the lists again; if that read fails, parts_ still holds the last good
        // ones, and the result is empty only when none was ever read.
        return [this, list]() -> ui::row_list {
            browse::run_reported(ask_, [this] { parts_ = offered_part_lists(conn()); });
            return parts_ ? ((*parts_).*list).codes_and_names() : ui::row_list();
        };
    };
    const part_drop_downs materials =
        make_part_drop_downs(offered(&part_offers::materials), QStringLiteral("part"), QStringLiteral("part_name"));
    const part_drop_downs products =
        make_part_drop_downs(offered(&part_offers::products), QStringLiteral("part"), QStringLiteral("part_name"));
    const auto product_grid = [&](QBoxLayout* l, const char* name) {
        ui::item_grid* g = framed_grid(l->parentWidget(), l, name, QStringLiteral("ليست محصولات"));
        g->set_columns({{QStringLiteral("part"), QStringLiteral("كد محصول"), 1500, 20, false, products.code},
                        {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 3000, 0, false, products.name}});
        g->set_notice(notice(QString()));
        return g;
    };
    // input() reads these columns by position: 0 is the code, 2 the option and 3 the number. A
    // column added or moved here needs the same change there.
    const auto material_columns = [&](const QString& number_caption, std::shared_ptr<ui::drop_down> options) {
        return std::vector<ui::grid_column>{
            {QStringLiteral("part"), QStringLiteral("كد مواد اوليه"), 1500, 20, false, materials.code},
            {QStringLiteral("part_name"), QStringLiteral("نام مواد اوليه"), 3000, 0, false, materials.name},
            {QStringLiteral("add"), option_caption, 1300, 0, false, std::move(options)},
            {QStringLiteral("quantity"), number_caption, 1500}};
    };

    QHBoxLayout* expenses = tab(QStringLiteral("هزينه ها"));
    SSDBGrid1 = framed_grid(expenses->parentWidget(), expenses, "SSDBGrid1",
                        QStringLiteral("امكان كاهش و افزايش هزينه ها"));
    SSDBGrid1->set_columns({{QStringLiteral("name"), QStringLiteral("نام"), 3500, 0, false, {}, false, true},
                            {QStringLiteral("add"), option_caption, 1300, 0, false, full_options},
                            {QStringLiteral("quantity"), QStringLiteral("مبلغ"), 2000}});
    // The six rows always stand: none is added or removed.
    SSDBGrid1->set_allow_add(false);
    // input() matches the rows to expense_order() by position, so a row added or removed would put
    // an amount on another cost element.
    SSDBGrid1->set_allow_delete(false);
    SSDBGrid1->set_notice(notice(QString()));

    QHBoxLayout* fees = tab(QStringLiteral("في مواد اوليه "));
    SSDBGrid2 = framed_grid(fees->parentWidget(), fees, "SSDBGrid2",
                        QStringLiteral("امكان كاهش و افزايش في مواد اوليه در ساختار محصول"));
    SSDBGrid2->set_columns(material_columns(QStringLiteral("مبلغ"), full_options));
    SSDBGrid2->set_notice(notice(QString()));
    SSDBGrid6 = product_grid(fees, "SSDBGrid6");
    // Replaces the notice that product_grid() has just installed, so texts from this grid end in "
    // 1 ".
    SSDBGrid6->set_notice(notice(QStringLiteral(" 1 ")));

    QHBoxLayout* quantities = tab(QStringLiteral("مقدار مواد اوليه "));
    SSDBGRID3 = framed_grid(quantities->parentWidget(), quantities, "SSDBGRID3",
                        QStringLiteral("امكان كاهش و افزايش مقدار مواد اوليه در ساختار محصول"));
    SSDBGRID3->set_columns(material_columns(QStringLiteral("در صد"), percent_options));
    SSDBGRID3->set_notice(notice(QString()));
    SSDBGrid7 = product_grid(quantities, "SSDBGrid7");

    QHBoxLayout* stages = tab(QStringLiteral("زمان مراحل "));
    SSDBGrid4 = framed_grid(stages->parentWidget(), stages, "SSDBGrid4",
                        QStringLiteral("امكان افزايش و كاهش زمان مراحل توليد"));
    // A stage has one name column instead of a code and a name, so the option stands at 1 and the
    // number at 2, one place earlier than in the material grids.
    SSDBGrid4->set_columns({{QStringLiteral("name"), QStringLiteral("مرحله توليد"), 3000, 0, false,
                             choice_list(stages_, QStringLiteral("مرحله توليد"))},
                            {QStringLiteral("add"), option_caption, 1300, 0, false, percent_options},
                            {QStringLiteral("quantity"), QStringLiteral("در صد"), 1500}});
    SSDBGrid4->set_notice(notice(QString()));
    // Deleting stage rows is confirmed through the window's own prompts; with no ask prompt the
    // answer is no.
    SSDBGrid4->set_delete_question([this](const std::vector<int>&) {
        return ask_.ask && ask_.ask(texts::calc_question);
    });
    SSDBGrid8 = product_grid(stages, "SSDBGrid8");

    // The change figures are held to the columns they change, checked as a
    // cell is left and never cut: an expense amount to an element total of
    // the settings, a fee to the formulas' what-if fee, and a percentage of
    // a quantity or a stage time to the places of a card's percentage, as
    // its "###.##" shows it.
    const QString figure = QStringLiteral("quantity");
    ui::set_stored_table(*SSDBGrid1, QStringLiteral("tolid_setup"), {{figure, QStringLiteral("mavad")}});
    ui::set_stored_table(*SSDBGrid2, QStringLiteral("tolid_product_mavad"), {{figure, QStringLiteral("fee_virtual")}});
    for (ui::item_grid* g : {SSDBGRID3, SSDBGrid4})
        ui::set_stored_table(*g, QStringLiteral("tolid_generate"), {{figure, QStringLiteral("darsad")}});
    for (ui::item_grid* g : {SSDBGrid1, SSDBGrid2, SSDBGRID3, SSDBGrid6})
        g->set_enter_rule(ui::enter_rule::as_tab);
    for (ui::item_grid* g : {SSDBGrid1, SSDBGrid2, SSDBGRID3, SSDBGrid4, SSDBGrid6, SSDBGrid7, SSDBGrid8})
        g->set_reports_position(true);
    // The number and the window's object name together identify a grid's layout. The numbers
    // follow the grid names, 1 to 4 and then 6 to 8, with 5 left out; a change in the order of
    // these lists would give a grid the saved layout of another.
    int n = 1;
    for (ui::item_grid* g : {SSDBGrid1, SSDBGrid2, SSDBGRID3, SSDBGrid4})
        ui::use_grid_layout_file(*g, objectName(), n++);
    n = 6;
    for (ui::item_grid* g : {SSDBGrid6, SSDBGrid7, SSDBGrid8})
        ui::use_grid_layout_file(*g, objectName(), n++);
    // Comes last because it needs all seven grids with their columns in place. It also gives the
    // expense grid its first six rows.
    clear_changes();
    return entry;
}

// The month and the dates stay as they are. The expense labels have to go back in expense_order(),
// because input() tells the elements apart by row position alone.
void estimate_window::clear_changes() {
    for (ui::item_grid* g : {SSDBGrid1, SSDBGrid2, SSDBGRID3, SSDBGrid4, SSDBGrid6, SSDBGrid7, SSDBGrid8})
        g->clear_rows();
    for (const costing::expense_row_label& r : costing::expense_order())
        SSDBGrid1->append_row({r.name, QString(), QString()});
}

void estimate_window::month_into(ui::date_box* first, ui::date_box* last) const {
    // Always the fiscal year itself, whatever month the fiscal year starts in.
    const costing::date_range r =
        costing::month_range(mah->currentText(), QString(), startup::login_state().fiscal_year.toInt());
    // An empty first day means there is no range for the month text; both boxes then keep what
    // they hold instead of being blanked.
    if (!r.first.isEmpty()) {
        first->set_date_text(r.first);
        last->set_date_text(r.last);
    }
}

void estimate_window::choose_month() {
    month_into(mdate11, mdate12);
    // The list tab takes the text of the entry boxes, so after a choice both pairs are equal. A
    // later edit of the list dates moves the range written without moving the month whose cards
    // are estimated.
    MDATE1->set_date_text(mdate11->date_text());
    MDATE2->set_date_text(mdate12->date_text());
}

QWidget* estimate_window::build_column_boxes() {
    auto* row = new QWidget(list_form);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    // A box's index in column_boxes is also its group's index in estimate_column_groups(). Each
    // slot keeps that index by value, so the boxes must be added in group order and none left out.
    const std::vector<production_reports::column_group>& groups = production_reports::estimate_column_groups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        auto* box = new QCheckBox(groups[i].caption, row);
        box->setObjectName(groups[i].box);
        l->addWidget(box);
        column_boxes.push_back(box);
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { show_column_group(i, on); });
    }
    l->addStretch();
    return row;
}

// At most one group is shown at a time. If box 0 is on and box 2 gets checked, unchecking box 0
// sends toggled(false), which enters this method again and hides the columns of group 0; then the
// loop below shows those of group 2. Hiding first also keeps a column visible that belongs to both
// groups. Boxes already off send no signal, so the nesting ends there.
void estimate_window::show_column_group(std::size_t group, bool on) {
    ui::item_grid* g = list_form->grid();
    if (on)
        for (std::size_t i = 0; i < column_boxes.size(); ++i)
            if (i != group)
                column_boxes[i]->setChecked(false);  // hides that box's columns
    for (const auto& [field, twips] : production_reports::estimate_column_groups()[group].columns) {
        const int c = g->column_of(field);
        if (c < 0)
            continue;
        // The width is set again at each showing, so a width the user dragged lasts only until the
        // group is next switched on.
        g->setColumnHidden(c, !on);
        if (on)
            g->setColumnWidth(c, ui::twips_to_pixels(twips));
    }
}

void estimate_window::hide_optional_columns() {
    for (QCheckBox* box : column_boxes) {
        // With the signal blocked, show_column_group() does not run for each box. The columns are
        // hidden directly below, which also works at the opening, when the boxes are already off
        // and would send nothing.
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    ui::item_grid* g = list_form->grid();
    for (const production_reports::column_group& group : production_reports::estimate_column_groups())
        for (const auto& column : group.columns)
            if (const int c = g->column_of(column.first); c >= 0)
                g->setColumnHidden(c, true);
}

void estimate_window::reset_list() {
    // Uses the month of the entry tab. Without one, the dates stay as the form's own clearing left
    // them.
    month_into(MDATE1, MDATE2);
    hide_optional_columns();
}

// Reads only what the cells already hold; an edit still open is not included, which is why
// calculate() finishes the edits of all grids first.
costing::estimate_input estimate_window::input() const {
    costing::estimate_input in;
    in.month = {mdate11->date_text(), mdate12->date_text()};
    in.list = {MDATE1->date_text(), MDATE2->date_text()};
    const std::vector<QStringList> rows = SSDBGrid1->data_rows();
    // Row i belongs to the element named by expense_order()[i], which need not be element i of the
    // array. The loop stops at the shorter of the two lists, and elements without a row keep the
    // option none.
    for (std::size_t i = 0; i < rows.size() && i < costing::expense_order().size(); ++i)
        in.expenses[static_cast<int>(costing::expense_order()[i].element)] = {
            costing::option_of(rows[i].value(1)), number_of(rows[i].value(2))};
    in.fees = changes_of(SSDBGrid2, 0, 2, 3);
    in.fee_products = codes_of(SSDBGrid6);
    in.quantities = changes_of(SSDBGRID3, 0, 2, 3);
    in.quantity_products = codes_of(SSDBGrid7);
    in.stages = changes_of(SSDBGrid4, 0, 1, 2);
    in.stage_products = codes_of(SSDBGrid8);
    return in;
}

bool estimate_window::calculate() {
    // Asked here as well as on the button, because calculate() is public and the button is only
    // refreshed on activation.
    if (!startup::login_state().right_tolid_updateable)
        return false;
    // Puts the cell being typed in into its grid, so that input() sees it. The first grid that
    // cannot finish its edit ends the run.
    for (ui::item_grid* g : {SSDBGrid1, SSDBGrid2, SSDBGRID3, SSDBGrid4, SSDBGrid6, SSDBGrid7, SSDBGrid8})
        if (!g->finish_editing())
            return false;
    if (mah->currentText().trimmed().isEmpty()) {
        if (ask_.notice)
            ask_.notice(texts::calc_no_month);
        mah->setFocus();
        return false;
    }
    const costing::estimate_input in = input();
    if (const std::optional<QString> problem = costing::estimate_problem(in)) {
        if (ask_.notice)
            ask_.notice(*problem);
        return false;
    }
    // The work holds copies of the company, the input and the settings and uses the connection it
    // is handed, so it touches neither the widgets nor the window's own connection.
    const std::optional<costing::run_result> result =
        run_costing_aside(this, ask_, conn(),
                          [company = startup::login_state().active_company, in, settings = settings_](
                              db::connection& own) { return costing::run_estimate(own, company, in, settings); });
    // No result means there is no status to report, so neither of the short notices below is
    // given.
    if (!result)
        return false;
    if (ask_.short_notice)
        ask_.short_notice(result->status == costing::run_status::done ? texts::calc_done : texts::calc_no_data);
    // False does not mean that nothing was written: a month without final cards still commits the
    // reset of the virtual columns and the changes.
    return result->status == costing::run_status::done;
}

// Only the button that runs the estimate depends on the right; the list tab's buttons stay as they
// are.
void estimate_window::apply_rights() { m_calc->setEnabled(startup::login_state().right_tolid_updateable); }

}  // namespace production
