/*
 * Builds and runs one Qt window for production formulas, shaped by a design record that names the
 * formula kind and the optional controls. The window is the view of a formula_document, which a
 * browse_controller drives: records come in through display, clear and begin_new, and go out
 * through gather. An edit in the materials grid passes through material_changed to grid_left,
 * which works the totals out again from the controls as they stand. The product picker takes its
 * shared part list at first use and then matches typed or chosen text to a code. While filling_ is
 * true, changes come from code and material_changed ignores them. Controls that a design or kind
 * leaves out stay null, so shared code tests them before use.
 */
#include "production/formulas/formula_window.h"

#include "platform/ui/activation.h"
#include "base_data/list_routines.h"
#include "platform/text/text_input.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/grid/typed_fit.h"
#include "platform/ui/report/own_connection_work.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/typed_entry.h"
#include "production/formulas/fee_suggestion.h"
#include "production/formulas/formula_texts.h"
#include "production/formulas/part_cells.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "users/label_rights.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QListView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace production {

namespace {

const QString default_mark_caption = QStringLiteral("كنترل شد");

// Materials grid columns, in the grid's order.
enum material_column { c_part, c_part_name, c_stock_name, c_quantity, c_stock_code, c_fee, c_amount };

// Read afresh on each call and not kept, so a query made later uses the company that is active at
// that moment.
int company() { return startup::login_state().active_company; }

// T is deduced from the argument, so the caller keeps the concrete widget type and can create,
// name and assign in one expression.
template <class T>
T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// A max_length of 0 leaves QLineEdit's own limit in place; passing 0 on to setMaxLength would let
// nothing be typed.
QLineEdit* box(QWidget* parent, const char* name, bool read_only = false, int max_length = 0) {
    auto* b = named(new QLineEdit(parent), QString::fromLatin1(name));
    b->setReadOnly(read_only);
    if (max_length > 0)
        b->setMaxLength(max_length);
    return b;
}

// The head's product picker. Its list, every active product, comes in when
// the user first opens it or types into it (before_use), not when the
// window opens: at a large company's size filling it would hold the window.
class product_box : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Runs before each popup, not just the first, so the function set here must bear repeated
    // calls; take_products does, by returning at once when the list is held. It may also be left
    // empty.
    std::function<void()> before_use;
    void showPopup() override {
        if (before_use)
            before_use();
        // The rows must be in the model by now, because the base class sizes and places the popup
        // from the rows it finds.
        QComboBox::showPopup();
    }
};

}  // namespace

// The part lists the grids' cells and the picker offer, shared with every
// other window over the same reading of the cached part list: those the
// cells opened last, and those the picker holds (none before its first use).
struct formula_lists {
    // Shared ownership lets the picker go on showing an older offer while the cells already use a
    // newer one. refresh_part_lists compares the pointer itself to learn whether the offer was
    // replaced.
    std::shared_ptr<const part_offers> cells, picker;
    pick_list stores;
};

// The design is a function-local static, built at the first call and alive until the program ends,
// so the returned reference outlives the windows made from it. The same holds for the two designs
// below.
const formula_window_design& product_window() {
    static const formula_window_design d{QStringLiteral("tolid_product"), QStringLiteral("تعريف محصول & توليد"),
                                         &product_formula(), true, true, true, true,
                                         &startup::to_show().product_to_show};
    return d;
}

// The null last field means that no other form can ask this window for a particular record, so it
// opens on the last one.
const formula_window_design& quality_window() {
    static const formula_window_design d{QStringLiteral("tolid_product_kayf"), QStringLiteral("تعريف محصول كيفي & توليد"),
                                         &quality_formula(), true, false, false, false, nullptr};
    return d;
}

// With the four flags false, build makes no store, final, copy or fee controls for this window.
const formula_window_design& stage_window() {
    static const formula_window_design d{QStringLiteral("tolid_product_doreh"),
                                         QStringLiteral("تعريف فرمول محصول نيمه ساخته & توليد"), &stage_formula(),
                                         false, false, false, false, &startup::to_show().product_doreh_to_show};
    return d;
}

// The parameter conn hides the member function of that name, which is why the body writes
// this->conn() wherever it needs the connection itself and not the pointer, which may be null.
formula_window::formula_window(const formula_window_design& design, db::connection* conn, browse::prompts ask,
                               QWidget* parent)
    : QWidget(parent), design_(design), conn_(conn), ask_(std::move(ask)), lists_(std::make_unique<formula_lists>()) {
    setObjectName(design.form);
    setWindowTitle(design.caption);
    setLayoutDirection(Qt::RightToLeft);
    // The document comes before the controller, which is given a reference to it, and both come
    // before build, which hands the controller to the record buttons.
    document_ = std::make_unique<formula_document>(this->conn(), *design.kind, static_cast<formula_view&>(*this));
    controller_ = std::make_unique<browse::browse_controller>(
        *document_, browse::record_navigator(this->conn(), formula_order(*design.kind, company())), ask_);
    // A formula of tens of thousands of lines is read beside the window,
    // which goes on drawing itself; what the user types meanwhile waits.
    controller_->set_beside_reader(
        [this](const std::function<void(db::connection&)>& read) { ui::run_aside(this->conn(), read); });
    // The widgets must exist before fill_lists and refresh_list write into them, and before the
    // rights are applied at the end.
    build();
    try {
        // An error here also skips refresh_list. It is reported and the window still opens, with
        // whatever lists were filled by then.
        fill_lists();
        refresh_list();
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
    }
    ui::on_activation(this, [this] { browse::run_reported(ask_, [this] { refresh_part_lists(); }); });
    record.apply_rights();
}

// The first record is read once the window is shown, so that the window
// stands on the screen while a long formula comes in.
void formula_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (opened_)
        return;
    // Set before the read starts: the window goes on handling events while a long formula comes
    // in, and a further show event must not begin a second opening. Showing the window again later
    // keeps the record it stood on.
    opened_ = true;
    open_first_record();
}

// A number left by another form wins if such a record exists; otherwise the last record is opened.
// With 12 requested and present, start is 12; with 0 requested, or 12 no longer there, start comes
// from nav.last().
void formula_window::open_first_record() {
    browse::run_reported(ask_, [this] {
        std::optional<QVariant> start;
        browse::record_navigator nav(conn(), formula_order(*design_.kind, company()));
        // A null pointer and a stored 0 both mean that nothing was requested.
        const int wanted = design_.record_to_show ? int(*design_.record_to_show) : 0;
        if (wanted != 0 && nav.exists(wanted))
            start = QVariant(wanted);
        else
            start = nav.last();
        controller_->open(start);
    });
    // The mode is known only after the controller has opened something, so this must follow the
    // call above. In an empty window the materials total is blanked; otherwise the text is set to
    // itself.
    SUM_AMOUNT->setText(controller_->mode() == browse::browse_mode::empty ? QString() : SUM_AMOUNT->text());
    record.apply_rights();
}

formula_window::~formula_window() = default;

// A window given no connection of its own works on the shared one. The choice is made at each
// call.
db::connection& formula_window::conn() const { return conn_ ? *conn_ : db::shared(); }

// Called once, from the constructor. The variable row runs down the entry tab's grid layout, so
// the order of the blocks below is their order on the screen, and moving a block moves its
// controls.
void formula_window::build() {
    auto* outer = new QVBoxLayout(this);
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    outer->addWidget(SSTab1);
    auto* entry = new QWidget(SSTab1);
    SSTab1->addTab(entry, QStringLiteral(" ورود اطلاعات"));
    auto* g = new QGridLayout(entry);
    int row = 0;

    // Head line.
    mserial = box(entry, "mserial", true, 5);
    mpart_code = box(entry, "mpart_code", true);
    auto* products = named(new product_box(entry), QStringLiteral("part_list"));
    products->before_use = [this] { take_products(); };
    part_list = products;
    part_list->setEditable(true);
    // With any inserting policy, Enter on a typed text would add it to the model, and the picker's
    // indexes would no longer match the rows of the product list.
    part_list->setInsertPolicy(QComboBox::NoInsert);
    // show_products casts the model back to QStringListModel without a check and replaces the
    // names in one call, so the model's type must not change here alone.
    part_list->setModel(new QStringListModel(part_list));
    g->addWidget(new QLabel(QStringLiteral("كد سريال محصول"), entry), row, 0);
    g->addWidget(mserial, row, 1);
    g->addWidget(new QLabel(QStringLiteral("نام محصول"), entry), row, 2);
    SSCommand5 = named(new QPushButton(QStringLiteral("..."), entry), QStringLiteral("SSCommand5"));
    SSCommand5->setToolTip(QStringLiteral("تعريف کالا"));
    connect(SSCommand5, &QPushButton::clicked, this, [this] { open_definition(QStringLiteral("stock_part")); });
    auto* product_row = new QHBoxLayout;
    product_row->addWidget(part_list, 1);
    product_row->addWidget(SSCommand5);
    g->addLayout(product_row, row, 3);
    g->addWidget(new QLabel(QStringLiteral("کد محصول"), entry), row, 4);
    g->addWidget(mpart_code, row, 5);
    mfind_sanad = box(entry, "mfind_sanad", false, 5);
    mfind_part = box(entry, "mfind_part", false, 50);
    // The search boxes stay hidden until a double click on the box above them. row is 0 here, so
    // they take layout row 1, under the number in column 1 and under the code in column 5; the two
    // increments below step over that row to 2.
    for (QLineEdit* f : {mfind_sanad, mfind_part}) {
        f->hide();
        g->addWidget(f, row + 1, f == mfind_sanad ? 1 : 5);
    }
    ui::install_number_keys(mfind_sanad);
    ++row;
    ++row;
    if (design_.kind->staged) {
        doreh_list = named(new QComboBox(entry), QStringLiteral("doreh_list"));
        // setEditText works on an editable box alone, and display and clear_part_picks rely on it
        // to show or remove a stage text whether or not the list holds it.
        doreh_list->setEditable(true);
        g->addWidget(new QLabel(QStringLiteral("مرحله توليد"), entry), row, 0);
        g->addWidget(doreh_list, row, 1);
    }
    if (design_.kind->review_marks) {
        // These captions stand until fill_lists finds the company's own in the settings, and
        // remain if it finds none.
        mcontrol_red = named(new QCheckBox(default_mark_caption, entry), QStringLiteral("mcontrol_red"));
        mcontrol_green = named(new QCheckBox(default_mark_caption, entry), QStringLiteral("mcontrol_green"));
        g->addWidget(mcontrol_red, row, 2);
        g->addWidget(mcontrol_green, row, 3);
        // The signal is clicked and not toggled, so setChecked called from display, clear or
        // mark_clicked does not come back here as if the user had marked the formula.
        connect(mcontrol_red, &QCheckBox::clicked, this, [this](bool c) { mark_clicked(true, c); });
        connect(mcontrol_green, &QCheckBox::clicked, this, [this](bool c) { mark_clicked(false, c); });
    }
    ++row;

    // Materials grid.
    SSDBGRID1 = named(new ui::item_grid(entry), QStringLiteral("SSDBGRID1"));
    // The cells read the shared lists as their list opens or a typed code
    // is checked; what they hand on is the shared rows, never a copy.
    const auto materials = [this]() -> ui::row_list {
        // If the read fails, the error is reported and the offer read before goes on serving;
        // before any successful read the cells get an empty list.
        browse::run_reported(ask_, [this] { lists_->cells = offered_part_lists(conn()); });
        return lists_->cells ? lists_->cells->materials.codes_and_names() : ui::row_list();
    };
    const part_drop_downs material_lists =
        make_part_drop_downs(materials, QStringLiteral("part"), QStringLiteral("part_name"));
    const auto stores = make_code_name_drop_down(
        [this] {
            // As with the parts, a failed read is reported and the stores read earlier are
            // returned.
            browse::run_reported(ask_, [this] {
                lists_->stores = cached_pick_list(conn(), QStringLiteral("list_stock"), QStringLiteral("serial"),
                                                  QStringLiteral("name"));
            });
            return lists_->stores;
        },
        {QStringLiteral("كد"), QStringLiteral("نام انبار")}, 1, QStringLiteral("stock_code"));
    // The order must match material_column, whose values index the cells when they are read and
    // set. display also hands over its texts by position in this order, so a new column has to be
    // added in all these places.
    SSDBGRID1->set_columns({{QStringLiteral("part"), QStringLiteral("كد مواد اوليه"), 1500, 20, false, material_lists.code},
                            {QStringLiteral("part_name"), QStringLiteral("نام مواد اوليه"), 3000, 0, false,
                             material_lists.name},
                            {QStringLiteral("stock_name"), QStringLiteral("انبار مواد اوليه"), 2000, 0, false, stores},
                            {QStringLiteral("quantity"), QStringLiteral("ميزان"), 1200},
                            {QStringLiteral("stock_code"), QStringLiteral("stock_code"), 800, 0, false, {}, true},
                            {QStringLiteral("fee"), QStringLiteral("في"), 1200},
                            {QStringLiteral("amount"), QStringLiteral("مبلغ"), 1500}});
    ui::set_stored_table(*SSDBGRID1, design_.kind->lines, {{QStringLiteral("stock_code"), QStringLiteral("stock")}});
    SSDBGRID1->set_enter_rule(ui::enter_rule::as_tab);
    SSDBGRID1->set_reports_position(true);
    g->addWidget(SSDBGRID1, row++, 0, 1, 6);
    if (design_.store_button) {
        SSCommand1 = named(new QPushButton(QStringLiteral("..."), entry), QStringLiteral("SSCommand1"));
        SSCommand1->setToolTip(QStringLiteral("تعريف انبار"));
        connect(SSCommand1, &QPushButton::clicked, this, [this] { open_definition(QStringLiteral("stock_stock")); });
        g->addWidget(SSCommand1, row++, 0);
    }
    // A cell written by code can report a change just as a typed one does, which is why the
    // writers below raise filling_ around their set_cell calls.
    connect(SSDBGRID1, &ui::item_grid::cellChanged, this, &formula_window::material_changed);

    // Inner tabs: notes, cost elements, waste.
    SSTab3 = named(new QTabWidget(entry), QStringLiteral("SSTab3"));
    g->addWidget(SSTab3, row++, 0, 1, 6);
    auto* notes = new QWidget(SSTab3);
    auto* nl = new QVBoxLayout(notes);
    mattach = box(notes, "mattach", false, 500);
    nl->addWidget(mattach);
    SSTab3->addTab(notes, QStringLiteral("ملاحظات"));
    auto* costs = new QWidget(SSTab3);
    auto* cl = new QGridLayout(costs);
    // Each entry pairs the address of a member pointer with its object name and caption, and the
    // loop creates the box through that address. The counter r is both the layout row and the
    // index into element_columns, so the order here must follow that array, and on_screen and
    // display must list the boxes in the same order.
    const std::pair<QLineEdit**, std::pair<const char*, QString>> cost_boxes[] = {
        {&mamal_s, {"mamal_s", QStringLiteral("هزينه عملياتي")}},
        {&msarbar_s, {"msarbar_s", QStringLiteral("هزينه سربار")}},
        {&mastah_s, {"mastah_s", QStringLiteral("هزينه استهلاک")}},
        {&msayar_s, {"msayar_s", QStringLiteral("هزينه ساير")}},
        {&mmali_s, {"mmali_s", QStringLiteral("هزينه مالي و اداري")}}};
    int r = 0;
    for (const auto& [member, spec] : cost_boxes) {
        *member = box(costs, spec.first);
        // Each element is a numeric(20,6) column of the head: the box takes
        // its largest value with all six places.
        ui::take_column_figures(*member, design_.kind->head, QString::fromLatin1(element_columns[r]),
                                [this](const QString& text) {
                                    if (ask_.notice)
                                        ask_.notice(text);
                                });
        if (design_.kind->lockable)
            ui::install_number_keys(*member);
        cl->addWidget(new QLabel(spec.second, costs), r, 0);
        cl->addWidget(*member, r++, 1);
    }
    SSTab3->addTab(costs, QStringLiteral("هزينه هاي استاندارد"));
    // A kind without a waste table gets no waste tab, and SSDBGrid8 stays null for the rest of the
    // window's life.
    if (!design_.kind->waste.isEmpty()) {
        SSDBGrid8 = named(new ui::item_grid(SSTab3), QStringLiteral("SSDBGrid8"));
        const part_drop_downs waste_lists =
            make_part_drop_downs(materials, QStringLiteral("part"), QStringLiteral("part_name"));
        // on_screen reads the first three columns by position, and display fills the fourth with
        // an empty text.
        SSDBGrid8->set_columns({{QStringLiteral("part"), QStringLiteral("كد مواد"), 1500, 20, false, waste_lists.code},
                                {QStringLiteral("part_name"), QStringLiteral("نام مواد"), 3000, 0, false, waste_lists.name},
                                {QStringLiteral("quantity"), QStringLiteral("ميزان"), 1200},
                                {QStringLiteral("stock_code"), QStringLiteral("stock_code"), 800, 0, false, {}, true}});
        ui::set_stored_table(*SSDBGrid8, design_.kind->waste, {{QStringLiteral("stock_code"), QStringLiteral("stock")}});
        SSTab3->addTab(SSDBGrid8, QStringLiteral("ضايعات استاندارد"));
    }

    // Direct expenses: ledger and detail account codes, neither loaded nor
    // stored with the formula.
    const auto accounts = [this](const char* list) {
        // The lambda keeps the bare pointer list and uses it long after build has returned. That
        // holds because the callers pass string literals, which live as long as the program; a
        // temporary string's characters would not.
        return make_code_name_drop_down(
            [this, list] {
                pick_list l;
                browse::run_reported(ask_, [&] {
                    l = cached_pick_list(conn(), QString::fromLatin1(list), QStringLiteral("number"),
                                         QStringLiteral("name"));
                });
                return l;
            },
            {QStringLiteral("كد حساب"), QStringLiteral("نام حساب")}, 0);
    };
    SSDBGrid5 = named(new ui::item_grid(SSTab3), QStringLiteral("SSDBGrid5"));
    SSDBGrid5->set_columns({{QStringLiteral("moein"), QStringLiteral("کد حساب معين"), 1800, 0, false, accounts("list_hasab_moein")},
                            {QStringLiteral("taf"), QStringLiteral("کد حساب تفصيلي"), 1800, 0, false, accounts("list_hasab_taf")}});
    SSDBGrid5->set_enter_rule(ui::enter_rule::as_tab);
    // Writing column 1 may bring the handler back, but then with column 1, which the test ignores,
    // so it cannot go round in a loop.
    SSDBGrid5->set_cell_changed([this](int row, int column) {
        // An emptied ledger account leaves no detail account under it.
        if (column == 0 && SSDBGrid5->cell(row, 0).trimmed().isEmpty())
            SSDBGrid5->set_cell(row, 1, QString());
    });
    SSTab3->addTab(SSDBGrid5, QStringLiteral("هزينه هاي مستقيم "));

    // Totals.
    auto* totals = new QHBoxLayout;
    g->addLayout(totals, row++, 0, 1, 6);
    const std::pair<QLineEdit**, std::pair<const char*, QString>> total_boxes[] = {
        {&SUM_AMOUNT, {"SUM_AMOUNT", texts::materials_total_caption}},
        {&SUM_EXPENSE, {"SUM_EXPENSE", texts::expense_total_caption}},
        {&sum_TAMAM, {"sum_TAMAM", texts::cost_price_caption}},
        {&sum_period, {"sum_period", QStringLiteral("جمع زمان توليد")}}};
    for (const auto& [member, spec] : total_boxes) {
        *member = box(entry, spec.first, true);
        totals->addWidget(new QLabel(spec.second, entry));
        totals->addWidget(*member);
    }

    // Buttons.
    auto* buttons_row = new QHBoxLayout;
    g->addLayout(buttons_row, row++, 0, 1, 6);
    // The buttons act on the controller, so it must already exist; the constructor creates it
    // before calling build.
    record.build(entry, buttons_row, *controller_);
    m_exit = named(new QPushButton(QStringLiteral("خروج"), entry), QStringLiteral("m_exit"));
    m_exit->setToolTip(QStringLiteral("خروج"));
    buttons_row->addWidget(m_exit);
    connect(m_exit, &QPushButton::clicked, this, [this] { close_window(this); });
    if (design_.final_button) {
        final = named(new QPushButton(QStringLiteral("قطعي نمو دن"), entry), QStringLiteral("final"));
        final->setToolTip(QStringLiteral("قطعي نمو دن"));
        final->setCheckable(true);
        buttons_row->addWidget(final);
        connect(final, &QPushButton::clicked, this, [this] {
            // A click has already flipped this checkable button by the time the handler runs. It
            // is set back to the loaded formula's state, so the button shows that state and the
            // click just opens the other form.
            final->setChecked(document_->loaded_final());
            startup::show_form(QStringLiteral("TOLID_product_final"));
        });
    }
    if (design_.copy) {
        m_copy_sanad = named(new QPushButton(QStringLiteral("كپي محصول"), entry), QStringLiteral("m_copy_sanad"));
        m_copy_sanad->setToolTip(QStringLiteral("كپي محصول"));
        copy_sanad = box(entry, "copy_sanad", false, 10);
        ui::install_number_keys(copy_sanad);
        copy_sanad->hide();
        buttons_row->addWidget(m_copy_sanad);
        buttons_row->addWidget(copy_sanad);
        connect(m_copy_sanad, &QPushButton::clicked, this, [this] {
            copy_sanad->clear();
            copy_sanad->show();
            copy_sanad->setFocus();
        });
        // Qt sends editingFinished on Enter and again when the focus leaves the box. The
        // visibility test lets the first through and drops the one that follows the hiding.
        connect(copy_sanad, &QLineEdit::editingFinished, this, [this] {
            if (!copy_sanad->isVisible())
                return;
            // Hidden before the copying starts, since a message box or a focus change during the
            // copy would otherwise send the signal again and copy twice.
            copy_sanad->hide();
            copy_formula(copy_sanad->text());
        });
    }
    if (design_.fee_box) {
        no_ravash = named(new QComboBox(entry), QStringLiteral("no_ravash"));
        no_ravash->addItems(fee_methods());
        no_ravash->setToolTip(QStringLiteral("روش هاي محاسبه في مواد اوليه"));
        SSCommand3 = named(new QPushButton(QStringLiteral("اعمال في"), entry), QStringLiteral("SSCommand3"));
        SSCommand3->setToolTip(QStringLiteral("اعمال في محاسبه شده بر روي محصول"));
        buttons_row->addWidget(no_ravash);
        buttons_row->addWidget(SSCommand3);
        connect(SSCommand3, &QPushButton::clicked, this, &formula_window::suggest_fees_now);
    }

    // List tab.
    SSDBGrid4 = named(new ui::item_grid(SSTab1), QStringLiteral("SSDBGrid4"));
    // refresh_list puts the values of formula_list in by position, so these columns must follow
    // that result's order; for staged kinds the stage stands before the notes.
    std::vector<ui::grid_column> list_columns{{QStringLiteral("serial"), QStringLiteral("كد سريال محصول"), 1200},
                                              {QStringLiteral("part"), QStringLiteral("كد محصول"), 1500},
                                              {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 3000}};
    if (design_.kind->staged)
        list_columns.push_back({QStringLiteral("doreh"), QStringLiteral("مرحله توليد"), 1500});
    list_columns.push_back({QStringLiteral("attach"), QStringLiteral("ملاحظات"), 3000});
    SSDBGrid4->set_columns(list_columns);
    // The list shows stored formulas and is no place to change them: adding, deleting and editing
    // are switched off together.
    SSDBGrid4->set_allow_add(false);
    SSDBGrid4->set_allow_delete(false);
    SSDBGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSTab1->addTab(SSDBGrid4, QStringLiteral(" ليست اطلاعات"));
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) {
        list_page_.tab_changed(index, SSTab1, SSDBGrid4, *controller_, [this] { return document_->shown_key(); },
                               [this] { refresh_list(); }, ask_);
    });

    const auto notice = [this](const QString& text) {
        if (ask_.notice)
            ask_.notice(text);
    };
    // SSDBGrid8 is null for kinds without waste, hence the test inside the loop.
    for (ui::item_grid* grid : {SSDBGRID1, SSDBGrid8, SSDBGrid5})
        if (grid)
            grid->set_notice(notice);
    ui::use_grid_layout_file(*SSDBGRID1, design_.form, 1);
    if (SSDBGrid8)
        ui::use_grid_layout_file(*SSDBGrid8, design_.form, 8);

    // activated comes from a choice by the user, not from setCurrentIndex, so filling the picker
    // never changes the product code.
    connect(part_list, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (!lists_->picker)
            return;
        // The index is used directly as a row of the held offer. This rests on the model being
        // filled from the same offer in the same order, and on narrowing that hides rows and does
        // not remove them.
        const auto& products = lists_->picker->products.list().rows;
        if (index >= 0 && index < int(products.size())) {
            picked_name_ = products[index].second;
            mpart_code->setText(products[index].first);
        }
        show_every_product();
    });
    // An editable combo box is the focus proxy of its line edit, so the key and focus events of
    // typing reach the box itself. The view is watched too, because it receives the keys while the
    // popup is open.
    part_list->installEventFilter(this);
    part_list->view()->installEventFilter(this);
    for (QLineEdit* b : {mserial, mpart_code})
        b->installEventFilter(this);
    connect(mfind_sanad, &QLineEdit::editingFinished, this, [this] {
        if (!mfind_sanad->isVisible())
            return;
        // Hidden first for the same reason as the copy box: the focus leaving it sends the signal
        // once more.
        mfind_sanad->hide();
        find_number(mfind_sanad->text());
    });
    connect(mfind_part, &QLineEdit::editingFinished, this, [this] {
        if (!mfind_part->isVisible())
            return;
        mfind_part->hide();
        find_code(mfind_part->text());
    });
}

// The part master may have changed in a window this one opened (its
// definition button) or beside it: once the picker holds its list, that
// list is read again, each time the window becomes active, when the part
// table's stamp moved. The picker keeps what it shows. The cells read
// theirs as they open.
void formula_window::refresh_part_lists() {
    // Nothing was taken yet, so there is nothing to renew; the first use will read the current
    // list anyway.
    if (!lists_->picker)
        return;
    std::shared_ptr<const part_offers> now = offered_part_lists(conn());
    // An unchanged part table yields the very same shared object, so comparing pointers is enough
    // and the common case costs no comparison of rows.
    if (now == lists_->picker)
        return;
    // A new offer can hold the same products, for instance when the part table changed in
    // something the picker does not list. Then the model is left alone and an open popup is not
    // disturbed.
    const bool same = now->products.list().rows == lists_->picker->products.list().rows;
    // Taken even when the rows are equal, so that the next activation ends at the pointer
    // comparison and the older offer can be released. It must also precede show_products, which
    // reads the names from it.
    lists_->picker = now;
    if (!same)
        show_products(true);
}

// Fills the picker once. If reading fails, the error is reported and picker stays null, so the
// next key, wheel turn or popup tries again, and a caller must still test picker afterwards.
void formula_window::take_products() {
    if (lists_->picker)
        return;
    browse::run_reported(ask_, [this] {
        lists_->picker = offered_part_lists(conn());
        show_products(false);
    });
}

// The picker's list from the offer it holds. Filled the first time, it stands
// as a window's picker stood after its opening, on no entry, with the text
// shown; filled again, it stands on the entry of the text shown, if any.
void formula_window::show_products(bool again) {
    // Taken before the model changes, because replacing its strings resets the combo box and the
    // text typed or displayed so far would be lost.
    const QString shown = part_list->currentText();
    // The former value is put back at the end and not simply false, so a call made while another
    // method is filling does not lift that method's guard early.
    const bool was_filling = filling_;
    filling_ = true;
    static_cast<QStringListModel*>(part_list->model())->setStringList(lists_->picker->products.names());
    // If the shown text is now the fourth entry, the picker stands on index 3. If it is gone,
    // findText gives -1, which is also the value used on the first filling.
    const int at = again ? part_list->findText(shown) : -1;
    part_list->setCurrentIndex(at);
    // Index -1 leaves the edit line empty, so the text is written back and a product that is no
    // longer listed stays readable.
    if (at < 0)
        part_list->setEditText(shown);
    filling_ = was_filling;
}

// Fills the lists that do not depend on the record shown, once, from the constructor. The errors
// of its queries are left to the caller to report.
void formula_window::fill_lists() {
    filling_ = true;
    if (doreh_list) {
        doreh_list->clear();
        for (const QVariantList& r : base_data::file_list_group(conn(), 57, company()).rows())
            doreh_list->addItem(r.value(0).toString().trimmed());
        // Adding the first item to an empty combo box selects it; without this the window would
        // start with a stage nobody chose.
        doreh_list->setCurrentIndex(-1);
    }
    filling_ = false;
    if (design_.kind->review_marks) {
        // The marks take the production settings' captions, red to red.
        const db::row_set titles = conn().query(
            QStringLiteral("SELECT title_red, title_green FROM tolid_setup WHERE company = ?"), {company()});
        // A company without a settings row keeps the default captions.
        if (titles.record_count() > 0) {
            mcontrol_red->setText(titles.field(0).toString().trimmed());
            mcontrol_green->setText(titles.field(1).toString().trimmed());
        }
        mcontrol_red->setEnabled(startup::login_state().right_tolid_control_red);
        mcontrol_green->setEnabled(startup::login_state().right_tolid_control_green);
    }
}

void formula_window::refresh_list() {
    // The rows go before the query runs, so if it throws, the list is left empty and does not show
    // old entries as current. The caller reports the error.
    SSDBGrid4->clear_rows();
    const db::row_set rows = formula_list(conn(), *design_.kind, company());
    for (const QVariantList& r : rows.rows()) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << v.toString().trimmed();
        SSDBGrid4->append_row(cells);
    }
}

bool formula_window::eventFilter(QObject* watched, QEvent* event) {
    // The event is not swallowed: the list is put in place first and the key or wheel turn then
    // goes on to the box, which can work on the full list at once.
    if (watched == part_list && (event->type() == QEvent::KeyPress || event->type() == QEvent::Wheel))
        take_products();
    if ((watched == part_list || watched == part_list->view()) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9) {
        // For a key pressed in the box, the lines above have already tried to take the list. F9 is
        // swallowed here, so neither the box nor the popup sees it.
        narrow_products();
        return true;
    }
    // Narrowing lasts for one popup. However the popup closes, with a choice or without, the next
    // one starts from the full list.
    if (watched == part_list->view() && event->type() == QEvent::Hide)
        show_every_product();
    // A new entry has no stored number or code to search from, so there a double click keeps its
    // ordinary effect.
    if (event->type() == QEvent::MouseButtonDblClick && controller_->mode() != browse::browse_mode::new_entry) {
        QLineEdit* find = watched == mserial ? mfind_sanad : watched == mpart_code ? mfind_part : nullptr;
        if (find) {
            find->clear();
            find->show();
            find->setFocus();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && watched == part_list && !part_list->view()->isVisible()) {
        // Only the user leaving the box checks it: not a notice or another
        // window taking the focus, which would ask again and again.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
            product_left();
    }
    return QWidget::eventFilter(watched, event);
}

// --- the formula view ----------------------------------------------------

formula_screen formula_window::gather() const {
    // Closing the editors commits the text still being typed, which can run material_changed and
    // move the totals; only then are the cells read. Without this the last typed cell would be
    // missing from what is saved or priced.
    SSDBGRID1->finish_editing();
    if (SSDBGrid8)
        SSDBGrid8->finish_editing();
    return on_screen();
}

// The controls' texts as they stand; an open cell editor keeps its text (a
// cell's change handler must not close the editor that is committing).
formula_screen formula_window::on_screen() const {
    formula_screen f;
    f.serial = mserial->text();
    f.part_code = mpart_code->text();
    f.part_name = part_list->currentText();
    if (doreh_list)
        f.doreh = doreh_list->currentText();
    f.attach = mattach->text();
    // The order is that of display and of cost_boxes in build; the values are told apart by
    // position alone.
    f.elements = {mamal_s->text(), msarbar_s->text(), mastah_s->text(), msayar_s->text(), mmali_s->text()};
    if (mcontrol_red) {
        f.control_red = mcontrol_red->isChecked();
        f.control_green = mcontrol_green->isChecked();
    }
    for (const QStringList& r : SSDBGRID1->data_rows())
        f.materials.push_back({r.value(c_part), r.value(c_part_name), r.value(c_stock_name), r.value(c_quantity),
                               r.value(c_stock_code), r.value(c_fee), r.value(c_amount)});
    if (SSDBGrid8) {
        // The stage and the waste rows keep their defaults when the kind has no such control, so a
        // reader of the result cannot tell a missing control from an empty one.
        for (const QStringList& r : SSDBGrid8->data_rows())
            f.waste.push_back({r.value(0), r.value(1), r.value(2)});
    }
    return f;
}

QString formula_window::shown_serial() const { return mserial->text(); }

void formula_window::display(const formula_screen& f, const formula_totals_text& totals) {
    // Held through the whole method, so the amounts appear as they were handed over and are not
    // worked out again cell by cell, and the totals come from the argument.
    filling_ = true;
    mserial->setText(f.serial);
    mpart_code->setText(f.part_code);
    // Recorded together with the text, so leaving the picker untouched passes product_left without
    // a check and without reading the product list.
    picked_name_ = f.part_name;
    part_list->setEditText(f.part_name);
    if (doreh_list)
        doreh_list->setEditText(f.doreh);
    mattach->setText(f.attach);
    QLineEdit* const elements[] = {mamal_s, msarbar_s, mastah_s, msayar_s, mmali_s};
    for (int i = 0; i < 5; ++i)
        elements[i]->setText(f.elements[i]);
    if (mcontrol_red) {
        mcontrol_red->setChecked(f.control_red);
        mcontrol_green->setChecked(f.control_green);
    }
    if (final)
        final->setChecked(f.final);
    shown_materials_ = f.materials;
    // A formula of tens of thousands of lines goes in in parts, the window
    // answering between them.
    SSDBGRID1->clear_rows();
    std::vector<QStringList> lines;
    lines.reserve(f.materials.size());
    for (const material_line& l : f.materials)
        lines.push_back({l.part, l.part_name, l.stock_name, l.quantity, l.stock_code, l.fee, l.amount});
    SSDBGRID1->append_rows_in_parts(lines);
    if (SSDBGrid8) {
        SSDBGrid8->clear_rows();
        std::vector<QStringList> waste;
        waste.reserve(f.waste.size());
        for (const waste_line& w : f.waste)
            waste.push_back({w.part, w.part_name, w.quantity, QString()});
        SSDBGrid8->append_rows_in_parts(waste);
    }
    // Undoes the disabling done by clear when there was no record to show.
    for (QWidget* w : std::initializer_list<QWidget*>{mserial, part_list, mattach})
        w->setEnabled(true);
    if (doreh_list)
        doreh_list->setEnabled(true);
    show_totals(totals);
    // Must follow show_totals, which writes this box as well: a kind without a stage times table
    // shows it blank whatever the totals hold.
    if (design_.kind->stage_times.isEmpty())
        sum_period->clear();
    filling_ = false;
}

void formula_window::show_totals(const formula_totals_text& t) {
    SUM_AMOUNT->setText(t.sum_amount);
    SUM_EXPENSE->setText(t.sum_expense);
    sum_TAMAM->setText(t.sum_tamam);
    sum_period->setText(t.sum_period);
}

// The state for no record at all: number and code read 0, and the head's inputs are disabled until
// display or begin_new enables them again. begin_new differs in leaving the inputs open.
void formula_window::clear() {
    filling_ = true;
    mserial->setText(QStringLiteral("0"));
    mpart_code->setText(QStringLiteral("0"));
    clear_part_picks();
    mattach->clear();
    SUM_AMOUNT->clear();
    shown_materials_.clear();
    if (mcontrol_red)
        for (QCheckBox* c : {mcontrol_red, mcontrol_green}) {
            c->setChecked(false);
            // Without a record there is nothing to mark. begin_new enables the boxes again
            // according to the user's rights.
            c->setEnabled(false);
        }
    if (final)
        final->setChecked(false);
    SSDBGRID1->clear_rows();
    if (SSDBGrid8)
        SSDBGrid8->clear_rows();
    SSDBGrid5->clear_rows();
    for (QWidget* w : std::initializer_list<QWidget*>{mserial, part_list, mattach})
        w->setEnabled(false);
    if (doreh_list)
        doreh_list->setEnabled(false);
    filling_ = false;
}

// The remembered name goes with the text. Left behind, typing the old name again would count as
// unchanged in product_left and the code would stay blank.
void formula_window::clear_part_picks() {
    picked_name_.clear();
    part_list->setCurrentIndex(-1);
    part_list->setEditText(QString());
    if (doreh_list) {
        doreh_list->setCurrentIndex(-1);
        doreh_list->setEditText(QString());
    }
}

void formula_window::begin_new() {
    filling_ = true;
    if (final)
        final->setChecked(false);
    // The number is emptied here, not set to 0 as in clear, so the two states also differ in the
    // number box.
    for (QLineEdit* b : {sum_TAMAM, sum_period, mamal_s, msarbar_s, mastah_s, msayar_s, mmali_s, mserial, mattach, mpart_code})
        b->clear();
    SUM_EXPENSE->setText(QStringLiteral("0"));
    SUM_AMOUNT->setText(QStringLiteral("0"));
    shown_materials_.clear();
    clear_part_picks();
    if (doreh_list)
        doreh_list->setEnabled(true);
    SSDBGRID1->clear_rows();
    if (SSDBGrid8)
        SSDBGrid8->clear_rows();
    if (mcontrol_red) {
        mcontrol_red->setChecked(false);
        mcontrol_green->setChecked(false);
        // Each mark has its own right, so a user may be able to set one colour and not the other.
        mcontrol_red->setEnabled(startup::login_state().right_tolid_control_red);
        mcontrol_green->setEnabled(startup::login_state().right_tolid_control_green);
    }
    // The clearing for "nothing to show" disabled the notes with the picker.
    for (QWidget* w : std::initializer_list<QWidget*>{part_list, mattach})
        w->setEnabled(true);
    // Comes after the enabling above, since a disabled widget does not accept the focus.
    part_list->setFocus();
    filling_ = false;
}

// Puts the cursor on the control named by the caller. line is a zero-based grid row and matters
// for the grid alone; a negative line with the grid's name, or an unknown name, changes nothing.
void formula_window::focus(const QString& control, int line) {
    if (control == QLatin1String("SSDBGRID1") && line >= 0) {
        SSDBGRID1->setFocus();
        SSDBGRID1->setCurrentCell(line, c_part);
    } else if (control == QLatin1String("part_list")) {
        part_list->setFocus();
    } else if (doreh_list && control == QLatin1String("doreh_list")) {
        doreh_list->setFocus();
    }
}

// --- cells and boxes ----------------------------------------------------

void formula_window::material_changed(int row, int column) {
    // Skips cells written by code and rows that do not count as data lines yet, such as an entry
    // row still empty.
    if (filling_ || row >= SSDBGRID1->data_row_count())
        return;
    // Raised because writing the amount below changes a cell of the same grid and would call this
    // method again from within itself.
    filling_ = true;
    switch (column) {
    // A new quantity or fee rewrites the amount. An amount typed by hand is not touched here; it
    // goes into the totals as typed and stands until the line's quantity or fee changes.
    case c_quantity:
    case c_fee:
        SSDBGRID1->set_cell(row, c_amount,
                            db::plain_text(line_amount(*design_.kind, SSDBGRID1->cell(row, c_quantity), SSDBGRID1->cell(row, c_fee))));
        break;
    default:
        break;
    }
    filling_ = false;
    // Done after filling_ is lowered and the amount is in its cell, because grid_left reads the
    // totals from the grid. Name and store changes leave the totals as they are.
    if (column == c_quantity || column == c_fee || column == c_amount || column == c_part)
        grid_left();
}

void formula_window::grid_left() {
    // on_screen and not gather, because this runs inside a cell's change handler, where closing
    // the open editor is not allowed. The expense total goes in as displayed, so just the
    // materials total and the cost price are written back.
    const formula_totals_text t = grid_totals(on_screen(), SUM_EXPENSE->text());
    SUM_AMOUNT->setText(t.sum_amount);
    sum_TAMAM->setText(t.sum_tamam);
}

// Hides the popup rows that do not match the typed words. Rows are hidden and not removed: if rows
// 0 and 2 of three are kept, shown becomes true, false, true, and choosing the last still gives
// index 2, the right row of the offer.
void formula_window::narrow_products() {
    if (!lists_->picker)
        return;
    const auto kept = narrowed_products(lists_->picker->products.list(), part_list->currentText(), name_match::each_word);
    // No result means no narrowing, and the rows stay as they were.
    if (!kept)
        return;
    // setRowHidden belongs to QListView, so with another kind of view the narrowing is simply not
    // done.
    auto* rows = qobject_cast<QListView*>(part_list->view());
    if (!rows)
        return;
    // One flag per row lets the loop below set every row, which also brings back rows that an
    // earlier narrowing had hidden.
    std::vector<bool> shown(static_cast<std::size_t>(part_list->count()), false);
    for (int i : *kept)
        if (i >= 0 && i < part_list->count())
            shown[static_cast<std::size_t>(i)] = true;
    for (int i = 0; i < part_list->count(); ++i)
        rows->setRowHidden(i, !shown[static_cast<std::size_t>(i)]);
}

void formula_window::show_every_product() {
    if (auto* rows = qobject_cast<QListView*>(part_list->view()))
        for (int i = 0; i < part_list->count(); ++i)
            rows->setRowHidden(i, false);
}

// Settles what the user typed when leaving the picker. An emptied box means no product and sets
// the code to 0; an unchanged name is accepted; anything else must match a product's name or code.
void formula_window::product_left() {
    const QString text = part_list->currentText().trimmed();
    if (text.isEmpty()) {
        mpart_code->setText(QStringLiteral("0"));
        picked_name_.clear();
        return;
    }
    // Tested before take_products, so passing through the box on a loaded formula does not bring
    // in the whole product list.
    if (text == picked_name_.trimmed())
        return;
    // A product typed by its name (in either letter form) or its code is
    // the product picked, as every drop-down takes it.
    take_products();
    if (lists_->picker) {
        const auto& products = lists_->picker->products.list().rows;
        // Column 1 stands for the name and column 0 for the code in the lambda. With a row holding
        // code 120 and name Bolt, typing 120 finds that row, puts 120 in the code box and replaces
        // the typed text with Bolt.
        const int row = ui::typed_entry_row(int(products.size()), 1, 0, text, [&products](int r, int c) {
            const auto& p = products[std::size_t(r)];
            return (c == 0 ? p.first : p.second).trimmed();
        });
        if (row >= 0) {
            picked_name_ = products[std::size_t(row)].second;
            mpart_code->setText(products[std::size_t(row)].first);
            part_list->setEditText(picked_name_.trimmed());
            return;
        }
    }
    // Reached for a text that matches nothing, and also when the list could not be read, since the
    // text cannot be confirmed then either.
    if (ask_.notice)
        ask_.notice(text_input::invalid_entry_text);
    // Comes after the notice, which may take the focus itself while it is shown.
    part_list->setFocus();
}

void formula_window::open_definition(const QString& form) {
    // The right is looked up in the database at each click, so an error can arise here as well as
    // in the form, and both are reported the same way.
    browse::run_reported(ask_, [&] {
        // Without the right the button does nothing and says nothing.
        if (!users::user_holds_right(conn(), QStringLiteral("menu_stock_base")))
            return;
        // Must be set before the form is shown, so that the form can find the shown product's code
        // when it opens. The store form gets no such request.
        if (form == QLatin1String("stock_part"))
            startup::to_show().part_to_show = mpart_code->text().trimmed();
        startup::show_form(form);
    });
}

void formula_window::mark_clicked(bool red, bool checked) {
    // During entry or editing a mark is just part of the form and is read by on_screen. While
    // browsing, a click acts at once on the stored record.
    if (controller_->mode() != browse::browse_mode::browsing)
        return;
    // Qt has already changed the box when this runs, so a refused or failed change is shown by
    // turning it back. setChecked does not send clicked, so this does not start another attempt.
    if (!document_->review_mark_changed(*controller_, red, checked, ask_))
        (red ? mcontrol_red : mcontrol_green)->setChecked(!checked);
}

void formula_window::suggest_fees_now() {
    // Works on a copy of the lines, taken after the open editor is committed. If nothing is
    // suggested or the query fails, the grid stays as it was.
    std::vector<material_line> lines = gather().materials;
    try {
        if (!suggest_fees(conn(), *design_.kind, no_ravash->currentText(), lines, company()))
            return;
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        return;
    }
    // Keeps material_changed from recalculating after each cell; the suggested amounts stay as
    // given and the totals are worked out once, at the end.
    filling_ = true;
    // Line r of the copy is grid row r, because on_screen collected the data rows in their order.
    // suggest_fees therefore has to keep the number and order of the lines.
    for (int r = 0; r < int(lines.size()); ++r) {
        SSDBGRID1->set_cell(r, c_fee, lines[r].fee);
        SSDBGRID1->set_cell(r, c_amount, lines[r].amount);
    }
    filling_ = false;
    if (!lines.empty())
        SSDBGRID1->setCurrentCell(0, c_part);
    grid_left();
}

void formula_window::copy_formula(const QString& number) {
    // An empty entry and the number already shown are both dropped silently, so a formula is not
    // copied onto itself.
    const QString n = number.trimmed();
    if (n.isEmpty() || n == mserial->text().trimmed())
        return;
    browse::run_reported(ask_, [&] {
        // The notice appears when the document reports that there was nothing to copy; a database
        // error takes the other way, through run_reported.
        if (!document_->copy_from(n.toInt()) && ask_.short_notice)
            ask_.short_notice(texts::no_such_number);
    });
}

void formula_window::find_number(const QString& number) {
    const QString n = number.trimmed();
    if (n.isEmpty() || n == mserial->text().trimmed())
        return;
    browse::run_reported(ask_, [&] {
        // Existence is tested first, so an unknown number gives a short notice and the formula on
        // the screen stays.
        if (browse::record_navigator(conn(), formula_order(*design_.kind, company())).exists(n.toInt()))
            controller_->show(n.toInt());
        else if (ask_.short_notice)
            ask_.short_notice(texts::no_such_number);
    });
}

void formula_window::find_code(const QString& code) {
    const QString c = code.trimmed();
    // Semi-finished formulas are found by number only: a product has one per stage.
    if (design_.kind->staged || c.isEmpty() || c == mpart_code->text().trimmed())
        return;
    browse::run_reported(ask_, [&] {
        // Only kinds without stages get past the test above, and for them doreh_list was never
        // created, so the stage passed is an empty text. A result without a value means that no
        // formula was found for the code.
        if (const auto serial = formula_of_part(conn(), *design_.kind, c, doreh_list ? doreh_list->currentText() : QString(), company()))
            controller_->show(*serial);
        else if (ask_.short_notice)
            ask_.short_notice(texts::no_such_code);
    });
}

}  // namespace production
