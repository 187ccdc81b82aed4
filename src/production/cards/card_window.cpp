/*
 * Carries one production card between the widgets and the card document, while a browse controller
 * moves from record to record. gather reads the screen into a card_screen and show writes one
 * back; the document, the pickers and the line preview all meet in that structure. Document and
 * controller are made before the widgets, because the record buttons are built on the controller,
 * and settings and pickers are read before the first card opens. The list of cards is read in the
 * background on a connection of its own. While code fills the line grid, filling_ keeps
 * line_changed from taking those cells for the user's typing.
 */
#include "production/cards/card_window.h"

#include "base_data/list_routines.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/ui/whole.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/figure_box.h"
#include "platform/ui/grid/typed_fit.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/pictures/pictures.h"
#include "platform/ui/report/background_work.h"
#include "platform/ui/report/own_connection_work.h"
#include "production/cards/card_texts.h"
#include "platform/db/decimal_text.h"
#include "production/formulas/formula_record.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace production {

namespace {

// Asked for at each use and not kept in the window. Work that runs beside the window gets the
// value copied in, so the login state is read on the window's side only.
int company() { return startup::login_state().active_company; }

// The limit counts characters, not the size of a number. With `digits` set, the number key
// handling is installed on the box as well.
QLineEdit* text_box(QWidget* parent, const char* name, int limit, bool digits = false) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(limit);
    if (digits)
        ui::install_number_keys(box);
    return box;
}

ui::date_box* date_box(QWidget* parent, const char* name) {
    auto* box = new ui::date_box(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QCheckBox* check_box(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& tip) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

// Rows of a query as picker rows, in the order of `columns`.
std::vector<QStringList> picker_rows(const db::row_set& r, const QStringList& columns) {
    // The order of `columns` matters, because a card_picker finds its shown text and its code by
    // position. The machine list, for example, takes its code from column 2, which is `serial`
    // only because that name is given third.
    return main_window::list_texts(r, columns);
}

// The text a line cell shows for an amount.
QString line_cell(const QString& value) { return db::plain_text(db::read_decimal(value)); }

// The ways into a line cell while the card can be edited. set_fields_enabled switches between this
// set and NoEditTriggers, so the grid can still be read and scrolled when the card is locked.
const QAbstractItemView::EditTriggers line_edit_triggers =
    QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
    QAbstractItemView::SelectedClicked;

// The positions follow the columns given to SSDBGrid1 in build_lines, and show_lines fills its
// rows in the same order. A column added or moved in one place has to move in all three. c_adding
// holds "1" for a line of the user's own and "0" for a formula line.
enum line_cell_index { c_part, c_part_name, c_stock, c_stock_name, c_quantity, c_fee, c_amount, c_adding };

}  // namespace

// --- the pickers --------------------------------------------------------

card_picker::card_picker(const QString& name, const QStringList& captions, int shown_column, int code_column,
                         QWidget* parent)
    : ui::data_combo(name, captions, shown_column, parent), code_column_(code_column) {
    // activated comes from a choice the user makes, not from code changing the box. So code_
    // follows a picked row here, and set_entry sets it when a card is shown. Text that is merely
    // typed leaves the earlier code in place.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int row) { code_ = cell(row, code_column_); });
}

// Code and text are set side by side, and the code is stored as given, without being searched for
// in the rows. The caller has to pass a pair that belongs together.
void card_picker::set_entry(const QString& code, const QString& text) {
    code_ = code.trimmed();
    set_value(text);
}

bool card_picker::row_shown(int row) const {
    // A list not yet made hides no row.
    const auto* rows = dynamic_cast<const QTableView*>(QComboBox::view());
    // The qualified QComboBox::view() asks Qt for the list as it is, without making one. A null
    // result means there is no table view yet, and then each row counts as shown.
    return !rows || !rows->isRowHidden(row);
}

// Hides the rows whose shown column `keep` refuses. An empty function lifts the narrowing and
// shows them all again, which is how hidePopup and a blank F9 use it.
void card_picker::show_rows(const std::function<bool(const QString&)>& keep) {
    // Every row stands in a list not yet made; narrowing makes it.
    auto* rows = dynamic_cast<QTableView*>(keep ? view() : QComboBox::view());
    if (!rows)
        return;
    // `keep` is tested before it is called, since calling an empty std::function throws. With an
    // empty one the expression is false for each row, so each row is unhidden.
    for (int r = 0; r < row_count(); ++r)
        rows->setRowHidden(r, keep && !keep(cell(r, modelColumn())));
}

void card_picker::keyPressEvent(QKeyEvent* event) {
    // F9 narrows the list to the names that match the typed text, but only in a picker where
    // set_narrowing was switched on; in this window that is the product list. In the others the
    // key goes on to the base class.
    if (narrowing_ && event->key() == Qt::Key_F9) {
        // The statement form of the filter is not needed: the rows are in memory.
        static const std::unique_ptr<db::dialect> any = db::make_dialect(db::backend::sqlite);
        const text_input::text_filter filter = text_input::like_filter(*any, QStringLiteral("name"), currentText());
        // Blank text gives a filter without words, which is taken as a wish to see the whole list
        // again.
        if (filter.words.isEmpty())
            show_rows({});
        else
            show_rows([&filter](const QString& name) { return filter.matches(name); });
        return;
    }
    ui::data_combo::keyPressEvent(event);
}

void card_picker::hidePopup() {
    // The list closes first and gets its hidden rows back afterwards, so they do not reappear
    // under the user's eyes. A narrowing lasts for one opening of the list.
    ui::data_combo::hidePopup();
    show_rows({});
}

void card_picker::focusOutEvent(QFocusEvent* event) {
    // A picker left blank leaves the card without that entry.
    if (currentText().trimmed().isEmpty() && isEnabled())
        set_entry({}, {});
    // Leaving the box would take a typed text that names a row as that row
    // chosen; a text counts as chosen only when it was picked from the list.
    QLineEdit* line = lineEdit();
    // blockSignals returns the state it replaces, and that state is put back below, so a line edit
    // already blocked by a caller stays blocked. A box that is not editable has no line edit,
    // hence the null test.
    const bool blocked = line && line->blockSignals(true);
    ui::data_combo::focusOutEvent(event);
    if (line)
        line->blockSignals(blocked);
}

// --- the window -----------------------------------------------------------

tolid_generate::tolid_generate(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    // The document comes first because the controller is given a reference to it, and both come
    // before build, where the record buttons are tied to the controller. The document receives the
    // window as its card_view base.
    doc_ = std::make_unique<card_document>(this->conn(), static_cast<card_view&>(*this));
    controller_ = std::make_unique<browse::browse_controller>(
        *doc_, browse::record_navigator(this->conn(), card_order(company())), ask_);
    setObjectName(QStringLiteral("tolid_generate"));
    setWindowTitle(card_texts::caption);
    setLayoutDirection(Qt::RightToLeft);
    build();
    // One failure ends the whole block: if the settings cannot be read, no picker is filled and no
    // card is opened. The pickers come before open, so the lists are in place when the first card
    // is shown.
    browse::run_reported(ask_, [this] {
        doc_->read_settings();
        mcontrol_red->setText(doc_->settings().title_red);
        mcontrol_green->setText(doc_->settings().title_green);
        bind_pickers();
        controller_->open(doc_->start_key(qint64(startup::to_show().tolid_to_show)));
    });
    // The first screen is one card; the list of every card comes in beside it.
    start_list();
    SSTab1->setCurrentIndex(0);
    record.apply_rights();
}

tolid_generate::~tolid_generate() = default;

// The connection given to the constructor if there was one, otherwise the shared one, looked up at
// each call.
db::connection& tolid_generate::conn() const { return conn_ ? *conn_ : db::shared(); }

void tolid_generate::build() {
    auto* top = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);

    auto* entry = new QWidget(SSTab1);
    auto* entry_layout = new QVBoxLayout(entry);
    auto* record_row = new QHBoxLayout;
    record.build(entry, record_row, *controller_);
    final = button(entry, "final", QStringLiteral("قطعي نمو دن"));
    final->setText(QStringLiteral("قطعي"));
    m_exit = button(entry, "m_exit", QStringLiteral("خروج"));
    m_exit->setText(QStringLiteral("خروج"));
    record_row->addWidget(final);
    record_row->addStretch(1);
    record_row->addWidget(m_exit);
    entry_layout->addLayout(record_row);
    // build_header appends its grid to the layout of `entry`, so the place of this call puts the
    // header between the button row and the material lines.
    build_header(entry);

    // This makes SSDBGrid1 but does not place it; the next line does, with stretch 1, so the lines
    // take the height left over when the window grows.
    build_lines(entry);
    entry_layout->addWidget(SSDBGrid1, 1);
    SSTab1->addTab(entry, QStringLiteral(" ورود اطلاعات"));

    auto* list = new QWidget(SSTab1);
    auto* list_layout = new QVBoxLayout(list);
    SSDBGrid4 = new ui::item_grid(list);
    SSDBGrid4->setObjectName(QStringLiteral("SSDBGrid4"));
    // start_list copies the fields of card_list into cells by position, so the order here has to
    // stay that of the query's columns.
    SSDBGrid4->set_columns({{QStringLiteral("lot_number"), QStringLiteral("سري ساخت")},
                            {QStringLiteral("center_name"), QStringLiteral("مركز توليد")},
                            {QStringLiteral("stock_name"), QStringLiteral("انبار محصول")},
                            {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2400},
                            {QStringLiteral("part"), QStringLiteral("كد محصول")},
                            {QStringLiteral("date"), QStringLiteral("تاريخ")},
                            {QStringLiteral("pert"), QStringLiteral("پرت"), 800},
                            {QStringLiteral("quantity"), QStringLiteral("ميزان توليد")},
                            {QStringLiteral("tolid"), QStringLiteral("برگه"), 800},
                            {QStringLiteral("serial"), QStringLiteral("سريال"), 800}});
    SSDBGrid4->set_allow_add(false);
    SSDBGrid4->set_allow_delete(false);
    SSDBGrid4->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SSDBGrid4->setSelectionBehavior(QAbstractItemView::SelectRows);
    SSDBGrid4->setSelectionMode(QAbstractItemView::SingleSelection);
    // The window's object name is part of the key for the grid's layout, so the constructor sets
    // that name before it calls build. The number tells this grid from the material lines, which
    // use 1.
    ui::use_grid_layout_file(*SSDBGrid4, objectName(), 4);
    list_layout->addWidget(SSDBGrid4);
    SSTab1->addTab(list, QStringLiteral(" ليست اطلاعات"));

    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) {
        pages_.tab_changed(
            index, SSTab1, SSDBGrid4, *controller_, [this] { return doc_->shown_key(); }, [this] { refresh_list(); },
            ask_);
    });
    // A row of -1 means the grid has no current cell, and nothing is reported. Otherwise the
    // position counts from 1: row 0 of 25 is reported as 1 of 25.
    connect(SSDBGrid4, &ui::item_grid::currentCellChanged, this, [this](int row) {
        if (row >= 0)
            browse::report_record_position(row + 1, SSDBGrid4->rowCount());
    });
    connect(final, &QPushButton::clicked, this, [] {
        if (startup::is_registered(QStringLiteral("TOLID_final")))
            startup::show_form(QStringLiteral("TOLID_final"));
    });
    connect(m_exit, &QPushButton::clicked, this, [this] { ui::close_form(this); });

    resize(900, 640);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const int zoom = startup::login_state().zoom_percent;
        // The maximum matters on a narrow screen. With 1000 available, a width of 900 and a zoom
        // of 20 the sum is 50 - 90 = -40, and the window starts at 0 so that its edge stays in
        // reach.
        move(std::max(0, (screen->availableGeometry().width() - width()) / 2 - width() * zoom / 200), 0);
    }
}

// The material lines: those the save copies from the formula stand as they
// are; below them the user adds lines of his own (a part and a store picked
// from their lists, a quantity and a fee), which the card keeps.
void tolid_generate::build_lines(QWidget* page) {
    // Held by shared_ptr because the grid's column goes on using the drop-down after this function
    // has returned.
    auto parts = std::make_shared<ui::drop_down>();
    parts->captions = {QStringLiteral("كد كالا"), QStringLiteral("نام كالا")};
    // A function, not a fixed list: the parts come from current_list whenever the grid asks for
    // the rows, with the code in column 0 and the name in column 1.
    parts->rows = [this] {
        return main_window::list_texts(main_window::current_list(conn(), QStringLiteral("list_part")),
                           {QStringLiteral("number"), QStringLiteral("name")});
    };
    // Picking a part also writes column 1 of the picked row, the name, into the line's part_name
    // cell. The stores do the same with stock_name.
    parts->fills = {{1, QStringLiteral("part_name")}};
    auto stores = std::make_shared<ui::drop_down>();
    stores->captions = {QStringLiteral("كد انبار"), QStringLiteral("نام انبار")};
    stores->rows = [this] {
        return main_window::list_texts(main_window::current_list(conn(), QStringLiteral("list_stock")),
                           {QStringLiteral("serial"), QStringLiteral("name")});
    };
    stores->fills = {{1, QStringLiteral("stock_name")}};
    // Code and name both in view, the name as wide as the line's name column.
    parts->widen_to_fills = true;
    stores->widen_to_fills = true;

    SSDBGrid1 = new ui::item_grid(page);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    SSDBGrid1->set_columns({
        {QStringLiteral("part"), QStringLiteral("كد كالا"), 1200, 20, false, parts},
        {QStringLiteral("part_name"), QStringLiteral("نام كالا"), 2600, 0, false, {}, false, true},
        {QStringLiteral("stock"), QStringLiteral("كد انبار"), 800, 5, false, stores},
        {QStringLiteral("stock_name"), QStringLiteral("نام انبار"), 1800, 0, false, {}, false, true},
        {QStringLiteral("quantity"), QStringLiteral("مقدار"), 1200, 18, true},
        {QStringLiteral("fee"), QStringLiteral("في"), 1200, 15, true},
        {QStringLiteral("amount"), QStringLiteral("مبلغ"), 1400, 0, false, {}, false, true},
        {QStringLiteral("adding"), QStringLiteral("adding"), 400, 0, false, {}, true},
    });
    // Quantities and fees are checked against their columns and never cut:
    // the fee cell takes 9,999,999,999,999.99.
    ui::set_stored_table(*SSDBGrid1, QStringLiteral("tolid_generate_mavad"));
    SSDBGrid1->set_enter_rule(ui::enter_rule::as_tab);
    SSDBGrid1->set_notice([this](const QString& t) {
        // The prompts may come without a notice handler, and calling an empty std::function
        // throws, so each use in this window tests it first.
        if (ask_.notice)
            ask_.notice(t);
    });
    SSDBGrid1->set_cell_changed([this](int row, int column) { line_changed(row, column); });
    // Only the lines added on the card can be deleted: the formula's come
    // back with every save.
    SSDBGrid1->set_delete_question([this](const std::vector<int>& rows) {
        // One formula line in the selection refuses the whole deletion: with rows 2 (added) and 0
        // (formula) selected, neither goes. Rows at or past data_row_count hold no data and are
        // not looked at.
        for (int r : rows)
            if (r < SSDBGrid1->data_row_count() && SSDBGrid1->cell(r, c_adding) != QLatin1String("1"))
                return false;
        return true;
    });
    ui::use_grid_layout_file(*SSDBGrid1, objectName(), 1);
}

// Runs after a cell of the grid changes. It writes cells itself, so filling_ is raised around
// those writes and a nested call returns at once. Any edit marks the row as the user's own, which
// is what gather and the deletion rule go by.
void tolid_generate::line_changed(int row, int column) {
    if (filling_)
        return;
    filling_ = true;
    SSDBGrid1->set_cell(row, c_adding, QStringLiteral("1"));
    // Only a new quantity or fee works out the amount again; choosing another part or store leaves
    // it. A quantity of 2.5 at a fee of 1000.333 gives 2500.8325, stored as 2500.83.
    if (column == c_quantity || column == c_fee)
        SSDBGrid1->set_cell(row, c_amount,
                            db::plain_text((db::read_decimal(SSDBGrid1->cell(row, c_quantity)) *
                                        db::read_decimal(SSDBGrid1->cell(row, c_fee)))
                                           .rounded(2)));
    filling_ = false;
}

void tolid_generate::build_header(QWidget* page) {
    auto* grid = new QGridLayout;
    // The page must already have a QVBoxLayout, as build gives it; with any other layout the cast
    // returns null and the call on it fails.
    qobject_cast<QVBoxLayout*>(page->layout())->addLayout(grid);
    int row = 0;
    auto add = [&](const QString& label, QWidget* w, int column = 0) {
        grid->addWidget(new QLabel(label, page), row, column * 2);
        grid->addWidget(w, row, column * 2 + 1);
        if (column == 1)
            ++row;
    };

    // Hidden and in no layout, but still needed: show_head writes the card's serial here and
    // gather reads it back, so the serial travels with the card on the screen.
    mserial = text_box(page, "mserial", 5);
    mserial->hide();
    mtolid = text_box(page, "mtolid", 5, true);
    // The double click that opens the find box is caught in eventFilter, since a line edit has no
    // signal for it.
    mtolid->installEventFilter(this);
    mfind_sanad = text_box(page, "mfind_sanad", 5, true);
    mfind_sanad->hide();
    // A line edit also finishes editing when it loses the focus, which can happen while the window
    // is being destroyed. The test keeps leave_find_box from running on a window that is half
    // gone.
    connect(mfind_sanad, &QLineEdit::editingFinished, this, [this] {
        if (ui::whole<tolid_generate>(this))
            leave_find_box();
    });
    MDATE = date_box(page, "MDATE");
    auto* number_row = new QHBoxLayout;
    number_row->addWidget(mtolid);
    number_row->addWidget(mfind_sanad);
    // Both boxes share one cell of the grid, so the find box appears beside the card number
    // without moving the rest of the header.
    auto* number_box = new QWidget(page);
    number_box->setLayout(number_row);
    number_row->setContentsMargins(0, 0, 0, 0);
    add(QStringLiteral("برگه توليد"), number_box, 0);
    add(QStringLiteral("تاريخ توليد"), MDATE, 1);

    part_list = new card_picker(QStringLiteral("part_list"), {QStringLiteral("كد كالا"), QStringLiteral("نام كالا")}, 1, 0, page);
    part_list->set_narrowing(true);
    SSCommand5 = button(page, "SSCommand5", QStringLiteral("اطلاعات محصول"));
    SSCommand5->setText(QStringLiteral("..."));
    connect(SSCommand5, &QPushButton::clicked, this, [this] { open_product(); });
    auto* product_row = new QHBoxLayout;
    product_row->setContentsMargins(0, 0, 0, 0);
    product_row->addWidget(part_list, 1);
    product_row->addWidget(SSCommand5);
    auto* product_box = new QWidget(page);
    product_box->setLayout(product_row);
    mquantity = text_box(page, "mquantity", 6, true);
    add(QStringLiteral("نام محصول"), product_box, 0);
    add(QStringLiteral("ميزان توليد"), mquantity, 1);

    const QStringList store_captions{QStringLiteral("كد انبار"), QStringLiteral("نام انبار")};
    stock_list = new card_picker(QStringLiteral("stock_list"), store_captions, 1, 0, page);
    mpert = text_box(page, "mpert", 5, true);
    add(QStringLiteral("انبار محصول"), stock_list, 0);
    add(QStringLiteral("پرت توليد"), mpert, 1);

    stock_pert_list = new card_picker(QStringLiteral("stock_pert_list"), store_captions, 1, 0, page);
    center_list = new card_picker(QStringLiteral("center_list"), {QStringLiteral("مركز"), QStringLiteral("نام")}, 1, 0, page);
    add(QStringLiteral("انبار پرت توليد"), stock_pert_list, 0);
    add(QStringLiteral("مركز توليد"), center_list, 1);

    projeh_list = new card_picker(QStringLiteral("projeh_list"), {QStringLiteral("پروژه"), QStringLiteral("نام")}, 1, 0, page);
    // The name in column 1 is shown, but the code is column 2, the machine's serial, and not the
    // number the list starts with.
    machine_list = new card_picker(QStringLiteral("machine_list"),
                                   {QStringLiteral("سريال"), QStringLiteral("نام ماشين"), QStringLiteral("serial")}, 1, 2,
                                   page);
    add(QStringLiteral("پروژه"), projeh_list, 0);
    add(QStringLiteral("نام دستگاه"), machine_list, 1);
    auto* project_note = new QLabel(
        QStringLiteral("در صورت نياز به محاسبه قيمت تمام شده بتفكيك پروژه بهنگام ورود اطلاعات بايد پروژه مشخص گردد"), page);
    // The note takes as many lines as the card's width leaves it.
    project_note->setWordWrap(true);
    grid->addWidget(project_note, row++, 0, 1, 4);

    // Here the shown column and the code column are the same one, 3, so the number is both text
    // and code. That is why gather reads the text and show_head passes the same value twice.
    gharar_list = new card_picker(QStringLiteral("gharar_list"),
                                  {QStringLiteral("موضوع"), QStringLiteral("نام طرف قرارداد"), QStringLiteral("تاريخ"),
                                   QStringLiteral("شماره قرارداد")},
                                  3, 3, page);
    mexpire_date = date_box(page, "mexpire_date");
    add(QStringLiteral(" قرارداد"), gharar_list, 0);
    add(QStringLiteral("تاريخ اعتبار"), mexpire_date, 1);

    mlot_number = text_box(page, "mlot_number", 10);
    mprogram = text_box(page, "mprogram", 5, true);
    for (QLineEdit* typed : {mquantity, mpert, mprogram, mlot_number})
        ui::align_figures(typed);
    add(QStringLiteral("سري ساخت"), mlot_number, 0);
    add(QStringLiteral("برنامه توليد"), mprogram, 1);

    mdescription = text_box(page, "mdescription", 100);
    mbatel = check_box(page, "mbatel", QStringLiteral("باطل شده"));
    add(QStringLiteral("توضيحات "), mdescription, 0);
    // The description is pair 0 and leaves the row open. The mark goes into column 3 without a
    // label and moves the row on by hand.
    grid->addWidget(mbatel, row++, 3);

    auto* wip = new QGroupBox(QStringLiteral(" در جريان ساخت "), page);
    auto* wip_row = new QHBoxLayout(wip);
    mdarsad = text_box(wip, "mdarsad", 3);
    // A percentage of two places: 33.33 is longer than three characters.
    ui::take_column_figures(mdarsad, QStringLiteral("tolid_generate"), QStringLiteral("darsad"), [this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    });
    Check1 = check_box(wip, "Check1", QStringLiteral("اول دوره"));
    Check2 = check_box(wip, "Check2", QStringLiteral("پايان دوره"));
    wip_row->addWidget(new QLabel(QStringLiteral("در صد"), wip));
    wip_row->addWidget(mdarsad);
    wip_row->addWidget(Check1);
    wip_row->addWidget(Check2);
    // At most one end of the period.
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) { if (on) Check2->setChecked(false); });
    // Ticking one box unticks the other, whose toggled(false) does nothing, so the two handlers do
    // not call each other in circles. Both may be off, which means neither end of the period.
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) { if (on) Check1->setChecked(false); });
    grid->addWidget(wip, row, 0, 1, 2);

    auto* marks = new QHBoxLayout;
    mcontrol_red = check_box(page, "mcontrol_red", card_texts::review_mark_default);
    mcontrol_green = check_box(page, "mcontrol_green", card_texts::review_mark_default);
    marks->addWidget(mcontrol_red);
    marks->addWidget(mcontrol_green);
    grid->addLayout(marks, row++, 2, 1, 2);
    // Only the user's click writes a mark, never a card being shown.
    for (QCheckBox* mark : {mcontrol_red, mcontrol_green})
        connect(mark, &QCheckBox::clicked, this, [this, mark](bool on) {
            // When the document does not take the mark, the box goes back to its former state.
            // setChecked raises toggled but not clicked, so putting it back does not start a
            // second write.
            if (!doc_->review_mark_changed(*controller_, mark == mcontrol_red, on, ask_))
                mark->setChecked(!on);
        });

    mstandard = text_box(page, "mstandard", 20);
    mstandard->setReadOnly(true);
    mtamam = text_box(page, "mtamam", 20);
    mtamam->setReadOnly(true);
    add(QStringLiteral("قيمت تمام شده استاندارد"), mstandard, 0);
    add(QStringLiteral("قيمت تمام شده واقعي"), mtamam, 1);

    mattach = new QPlainTextEdit(page);
    mattach->setObjectName(QStringLiteral("mattach"));
    mattach->setMaximumHeight(60);
    grid->addWidget(mattach, row++, 0, 1, 4);

    // Never shown to the user, yet part of the card: show_head puts the stage into its edit text
    // and gather reads it from there. Without the box the stage would be lost between showing a
    // card and saving it.
    doreh_list = new QComboBox(page);
    doreh_list->setObjectName(QStringLiteral("doreh_list"));
    doreh_list->setEditable(true);
    doreh_list->hide();

    for (card_picker* p : {part_list, stock_list, stock_pert_list, center_list, projeh_list, machine_list, gharar_list})
        p->notice = [this](const QString& t) {
            if (ask_.notice)
                ask_.notice(t);
        };
    // The lines follow the product and the quantity on screen.
    // The quantity box gives up its focus also as the card is destroyed:
    // the lines are shown again only while the card is whole.
    connect(part_list, qOverload<int>(&QComboBox::activated), this, [this] {
        if (ui::whole<tolid_generate>(this))
            preview_lines();
    });
    connect(mquantity, &QLineEdit::editingFinished, this, [this] {
        if (ui::whole<tolid_generate>(this))
            preview_lines();
    });
}

void tolid_generate::bind_pickers() {
    // The rows of products, centres, machines and contracts are read here and handed over as they
    // are. What is added to those tables later does not reach the pickers of an open window,
    // unlike the stores and projects below.
    part_list->fill(picker_rows(card_products(conn(), company()), {QStringLiteral("number"), QStringLiteral("name")}));
    center_list->fill(picker_rows(production_centers(conn(), company()),
                                  {QStringLiteral("center_code"), QStringLiteral("center_name")}));
    machine_list->fill(picker_rows(card_machines(conn(), company()),
                                   {QStringLiteral("number"), QStringLiteral("name"), QStringLiteral("serial")}));
    gharar_list->fill(picker_rows(card_contracts(conn(), company()),
                                  {QStringLiteral("mozoh"), QStringLiteral("person_name"), QStringLiteral("date"),
                                   QStringLiteral("number")}));
    // Stores and projects come from the cached lists, read again when their
    // table has changed since.
    auto stores = [this] {
        return main_window::list_texts(main_window::current_list(conn(), QStringLiteral("list_stock")),
                           {QStringLiteral("serial"), QStringLiteral("name")});
    };
    stock_list->set_source(stores);
    stock_pert_list->set_source(stores);
    projeh_list->set_source([this] {
        return main_window::list_texts(main_window::current_list(conn(), QStringLiteral("list_projeh")),
                           {QStringLiteral("projeh_code"), QStringLiteral("projeh_name")});
    });
    for (card_picker* p : {stock_list, stock_pert_list, projeh_list})
        p->refill();
    // The production stages: lookup list 57.
    for (const QVariantList& r : base_data::file_list_group(conn(), 57, company()).rows())
        doreh_list->addItem(r.value(0).toString().trimmed());
}

// May be called again: the worker and its end handler are made once and reused, while each call
// starts a new read.
void tolid_generate::start_list() {
    if (!listing_) {
        listing_ = std::make_unique<ui::background_work>();
        listing_->on_end = [this](bool, std::exception_ptr failure) {
            // Taken down when the run ends, with or without an error, so the grid stops waiting
            // for rows. After a failure the grid keeps the rows it had.
            SSDBGrid4->set_rows_to_come({});
            if (!failure)
                return;
            try {
                // The exception is thrown again only to sort it by type: a database error goes to
                // the user, and anything else ends here without a message.
                std::rethrow_exception(failure);
            } catch (const db::db_exception& e) {
                if (ask_.error)
                    ask_.error(e.error());
            } catch (...) {
            }
        };
    }
    // Set before the work starts, because the end handler removes it. Set afterwards, it could
    // stay behind for a run that is already over.
    SSDBGrid4->set_rows_to_come([this] { wait_for_list(); });
    // Read here because the work below runs beside the window and must not touch its widgets. The
    // column count and the company go in as copies for the same reason.
    const int columns = SSDBGrid4->columnCount();
    listing_->start(conn(), [this, columns, company = company()](db::connection& own,
                                                                  const ui::background_work::step_sink& give) {
        // The cells are made here: the window only takes the rows in.
        const db::row_set r = card_list(own, company);
        // Shared between the work and the step handed to `give`, so the rows live until the window
        // has taken them, whichever side finishes first.
        auto rows = std::make_shared<std::vector<db::packed_row>>();
        rows->reserve(std::size_t(r.record_count()));
        QStringList cells;
        for (const QVariantList& row : r.rows()) {
            cells.clear();
            // Text is trimmed; a value of another type goes through the decimal type, so numbers
            // look the same here as in the material lines.
            for (const QVariant& v : row)
                cells << (v.typeId() == QMetaType::QString ? v.toString().trimmed()
                                                           : db::plain_text(db::decimal::from_variant(v)));
            rows->emplace_back(cells, columns);
        }
        // The only step that touches the grid is passed to the window and not run here. All rows
        // go over at once, so a read that fails halfway hands over none.
        give([this, rows] { SSDBGrid4->set_packed_rows(*rows); });
    });
}

void tolid_generate::wait_for_list() {
    if (listing_)
        listing_->wait_done();
}

// Starts a new read and returns only after it has ended, so the tab code that calls this can go
// straight on to find the shown card in the rows.
void tolid_generate::refresh_list() {
    start_list();
    wait_for_list();
}

bool tolid_generate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mtolid && event->type() == QEvent::MouseButtonDblClick) {
        open_find_box();
        // Returning true uses the double click up, so the line edit does not also select the text
        // under the mouse.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void tolid_generate::set_fields_enabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{mtolid, mdescription, mquantity, mprogram, mdarsad, doreh_list,
                                                      mpert, MDATE, mattach, part_list, stock_list, stock_pert_list,
                                                      center_list, projeh_list, machine_list, gharar_list})
        w->setEnabled(on);
    // The grid itself stays enabled and loses only its adding and editing, so a locked card's
    // lines can still be scrolled through.
    SSDBGrid1->set_allow_add(on);
    SSDBGrid1->setEditTriggers(on ? line_edit_triggers : QAbstractItemView::NoEditTriggers);
    const auto& s = startup::login_state();
    // A review mark needs both an editable card and the user's own right to that mark; neither is
    // enough alone.
    mcontrol_red->setEnabled(on && s.right_tolid_control_red);
    mcontrol_green->setEnabled(on && s.right_tolid_control_green);
}

// --- the card on the screen --------------------------------------------------

card_screen tolid_generate::gather() const {
    card_screen c;
    c.serial = mserial->text();
    c.tolid = mtolid->text();
    c.date = MDATE->date_text();
    // Code and name are read separately: the code is the last one picked or set, the name is
    // whatever the box shows now. After free typing the two need not belong together.
    c.part_code = part_list->code();
    c.part_name = part_list->currentText();
    c.quantity = mquantity->text();
    c.pert = mpert->text();
    c.stock_code = stock_list->code();
    c.stock_name = stock_list->currentText();
    c.stock_pert_code = stock_pert_list->code();
    c.stock_pert_name = stock_pert_list->currentText();
    c.center_code = center_list->code();
    c.center_name = center_list->currentText();
    c.projeh_code = projeh_list->code();
    c.projeh_name = projeh_list->currentText();
    c.machine_code = machine_list->code();
    c.machine_name = machine_list->currentText();
    c.gharar = gharar_list->currentText();
    c.expire_date = mexpire_date->date_text();
    c.lot_number = mlot_number->text();
    c.program = mprogram->text();
    c.description = mdescription->text();
    // Longer text is cut to its first 500 characters without a message, since the multi-line box
    // has no length limit of its own.
    c.attach = mattach->toPlainText().left(500);
    c.darsad = mdarsad->text();
    c.doreh = doreh_list->currentText();
    c.period_start = Check1->isChecked();
    c.period_end = Check2->isChecked();
    c.batel = mbatel->isChecked();
    c.control_red = mcontrol_red->isChecked();
    c.control_green = mcontrol_green->isChecked();
    c.standard = mstandard->text();
    c.tamam = mtamam->text();
    // Closes a cell still being edited, so its text is in the grid before the rows are read.
    // Without this, a save straight after typing would miss the last value.
    SSDBGrid1->finish_editing();
    for (const QStringList& r : SSDBGrid1->data_rows())
        c.lines.push_back({r.value(c_part), r.value(c_part_name), r.value(c_stock), r.value(c_stock_name),
                           r.value(c_quantity), r.value(c_fee), r.value(c_amount), r.value(c_adding) == QLatin1String("1")});
    return c;
}

void tolid_generate::show(const card_screen& c) {
    show_head(c);
    show_lines(c.lines);
}

void tolid_generate::show_head(const card_screen& c) {
    mserial->setText(c.serial);
    mtolid->setText(c.tolid);
    MDATE->set_date_text(c.date);
    mprogram->setText(c.program);
    mtamam->setText(c.tamam);
    mstandard->setText(c.standard);
    mcontrol_green->setChecked(c.control_green);
    mcontrol_red->setChecked(c.control_red);
    // Setting text from code raises no editingFinished, so showing a card does not start
    // preview_lines and the card's stored lines are not replaced by freshly worked out ones.
    mquantity->setText(c.quantity);
    mdarsad->setText(c.darsad);
    doreh_list->setEditText(c.doreh);
    mpert->setText(c.pert);
    mattach->setPlainText(c.attach);
    mdescription->setText(c.description);
    part_list->set_entry(c.part_code, c.part_name);
    stock_list->set_entry(c.stock_code, c.stock_name);
    stock_pert_list->set_entry(c.stock_pert_code, c.stock_pert_name);
    center_list->set_entry(c.center_code, c.center_name);
    projeh_list->set_entry(c.projeh_code, c.projeh_name);
    machine_list->set_entry(c.machine_code, c.machine_name);
    gharar_list->set_entry(c.gharar, c.gharar);
    mexpire_date->set_date_text(c.expire_date);
    mlot_number->setText(c.lot_number);
    mbatel->setChecked(c.batel);
    Check1->setChecked(c.period_start);
    // Set after Check1 on purpose or not, the order has an effect: if a card carried both marks,
    // ticking Check2 would untick Check1, and the end of the period would be the one shown.
    Check2->setChecked(c.period_end);
    final->setIcon(ui::meaning_icon(c.final ? "finalised" : "not finalised"));
}

void tolid_generate::clear() {
    card_screen empty;
    empty.date = empty.expire_date = calendar::empty_date;
    // The cost boxes keep what they show.
    empty.tamam = mtamam->text();
    empty.standard = mstandard->text();
    show(empty);
    set_fields_enabled(false);
    // mbatel is not in the list set_fields_enabled goes through, so it has to be switched off
    // separately.
    mbatel->setEnabled(false);
}

// Starts a card with the fields open. The standard cost stays on the screen, while the actual cost
// is blanked, unlike in clear, which keeps both.
void tolid_generate::begin_new() {
    card_screen empty;
    empty.date = empty.expire_date = calendar::empty_date;
    empty.standard = mstandard->text();
    show(empty);
    set_fields_enabled(true);
    // The entry page has to be in front before the quantity box takes the focus, because a box on
    // a hidden page cannot receive typing.
    SSTab1->setCurrentIndex(0);
    mquantity->setFocus();
}

void tolid_generate::focus(const QString& control) { browse::focus_on_entry_page(this, SSTab1, control); }

void tolid_generate::show_lines(const std::vector<card_line>& lines) {
    // Without the flag, filling the grid could pass through line_changed, which would mark the
    // formula's lines as the user's own and work out their amounts again.
    filling_ = true;
    SSDBGrid1->clear_rows();
    // A long card goes in in parts, the window answering between them; what
    // the user types meanwhile waits for the whole card, as it waits for the
    // save's write.
    std::vector<QStringList> rows;
    rows.reserve(lines.size());
    for (const card_line& l : lines)
        rows.push_back({l.part, l.part_name, l.stock_code, l.stock_name, line_cell(l.quantity), line_cell(l.fee),
                        line_cell(l.amount), l.added ? QStringLiteral("1") : QStringLiteral("0")});
    // The callback gets one part at a time: `first` is the grid row of the part's first line, and
    // the lines run from `from` up to, but not including, `to`. With first 40, from 40 and i 43,
    // the line stands in row 43.
    SSDBGrid1->append_rows_in_parts(rows, [&](int first, std::size_t from, std::size_t to) {
        // A formula line is shown, never typed into.
        for (std::size_t i = from; i < to; ++i) {
            if (lines[i].added)
                continue;
            SSDBGrid1->set_row_read_only(first + static_cast<int>(i - from), true);
        }
    });
    filling_ = false;
}

// Works the formula's lines out again for the product and quantity on the screen and shows them
// without saving. With no card on the screen it does nothing.
void tolid_generate::preview_lines() {
    if (controller_->mode() == browse::browse_mode::empty)
        return;
    browse::run_reported(ask_, [this] {
        card_screen c = gather();
        // A formula may have tens of thousands of lines: they are read and
        // worked out beside the window, which goes on drawing itself.
        std::vector<card_line> lines;
        // Part, quantity and company go in as copies, so the work reads no widget. `lines` goes in
        // by reference and is used right below, which relies on run_aside returning only when the
        // work is done.
        ui::run_aside(conn(), [&lines, part = c.part_code, quantity = c.quantity, company = company()](db::connection& own) {
            lines = formula_card_lines(own, part, quantity, company);
        });
        // Of the lines on the screen only the user's own are kept, placed after the new formula
        // lines. A card with 3 formula lines and 1 added, changed to a product with 5, then shows
        // 6.
        for (const card_line& l : c.lines)
            if (l.added)
                lines.push_back(l);
        show_lines(lines);
    });
}

void tolid_generate::open_find_box() {
    // During a new entry the find box stays closed, so a search cannot move away from a card that
    // is still being typed.
    if (controller_->mode() == browse::browse_mode::new_entry)
        return;
    mfind_sanad->clear();
    mfind_sanad->show();
    mfind_sanad->setFocus();
}

void tolid_generate::leave_find_box() {
    // Hiding the box below takes its focus, which can raise editingFinished and lead here again.
    // The second call finds the box hidden and returns, so one entry gives one search.
    if (mfind_sanad->isHidden())
        return;
    const QString typed = mfind_sanad->text();
    mfind_sanad->hide();
    doc_->find(*controller_, typed, ask_);
}

void tolid_generate::open_product() {
    const QString code = part_list->code();
    // Both an empty code and "0" count as no product, and then no form is opened.
    if (code.isEmpty() || code == QLatin1String("0"))
        return;
    browse::run_reported(ask_, [&] {
        const auto serial = formula_of_part(conn(), product_formula(), code, {}, company());
        // The serial has to be in the shared record before the form is shown, since that is how it
        // is handed over. A product without a formula passes 0, and the form still opens.
        startup::to_show().product_to_show = serial.value_or(0);
        startup::show_form(QStringLiteral("tolid_product"));
    });
}

}  // namespace production
