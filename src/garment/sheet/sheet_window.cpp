/*
 * Runs the common window of a garment sheet: a tab to enter it, one to search, one with the found
 * list and one with its picture. The constructor builds the tabs; attach then creates the document
 * and the browse controller, and must come before open or any walking. Found rows stay in the list
 * grid, and while there are some, the walking buttons and the return to the sheet tab follow them
 * instead of the table. Loading goes through the controller, and the sheet number box tells the
 * picture tab when the sheet changes. Some work, such as placing the totals, waits for the first
 * activation.
 */
#include "garment/sheet/sheet_window.h"
#include "platform/ui/entry_check.h"

#include "garment/sheet/narrowing.h"
#include "garment/sheet/sheet_lines.h"
#include "garment/sheet/sheet_sql.h"
#include "garment/sheet/sheet_widgets.h"
#include "platform/db/connection.h"
#include "platform/ui/activation.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/key_filter.h"
#include "platform/db/decimal_text.h"
#include "startup/forms/main_form.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace garment {

namespace {
const QString sheet_tab_caption = QStringLiteral("ورود اطلاعات");
const QString search_tab_caption = QStringLiteral("جستجو");
const QString list_tab_caption = QStringLiteral("ليست اطلاعات");
const QString picture_tab_caption = QStringLiteral("تصوير ");
const QString number_label = QStringLiteral("سريال");
const QString exit_tip = QStringLiteral("خروج");
const QString final_tip = QStringLiteral("قطعي نمو دن");
const QString calc_tip = QStringLiteral("محاسبه");
const QString undo_tip = QStringLiteral("پاك كن");
const QStringList part_captions{QStringLiteral("نام كالا"), QStringLiteral("كد كالا")};

// Auto-default is switched off so that Enter in a dialog does not press the button.
QPushButton* tool_button(QWidget* parent, const char* name, const QString& tip) {
    auto* b = new QPushButton(tip, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}
}  // namespace

// Only the frame of the window exists after this. The controller is still null until attach, which
// is why several methods test it before use.
sheet_window::sheet_window(const sheet_kind& kind, db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), kind_(kind), conn_(conn), ask_(std::move(ask)) {
    setObjectName(kind_.form);
    setWindowTitle(kind_.caption);
    setLayoutDirection(Qt::RightToLeft);
    build();
}

sheet_window::~sheet_window() = default;

// Without a connection of its own the window works on the shared one. The choice is made at each
// call, so callers ask again instead of storing the result.
db::connection& sheet_window::conn() const { return conn_ ? *conn_ : db::shared(); }
int sheet_window::company() const { return startup::login_state().active_company; }

void sheet_window::notice(const QString& text) const {
    if (ask_.notice)
        ask_.notice(text);
}

// False before attach as well, so events that arrive early do not take the window for one with an
// unsaved sheet.
bool sheet_window::new_sheet() const { return controller_ && controller_->mode() == browse::browse_mode::new_entry; }

// Gives 0 when no sheet is loaded, and callers take 0 as nothing to reread.
qint64 sheet_window::current_sheet() const {
    return controller_ && controller_->mode() != browse::browse_mode::empty ? controller_->loaded_key().toLongLong() : 0;
}

QWidget* sheet_window::sheet_tab() const { return SSTab1->widget(sheet_page); }
QWidget* sheet_window::search_tab() const { return SSTab1->widget(search_page); }

// The tabs have to be added in the order of sheet_page, search_page, list_page and picture_page,
// since the class addresses them by those indices.
void sheet_window::build() {
    auto* top = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);

    // The sheet: the record buttons, the number and the unit's header, its grids.
    auto* entry = new QWidget(SSTab1);
    auto* entry_layout = new QVBoxLayout(entry);
    record_row_ = new QHBoxLayout;
    entry_layout->addLayout(record_row_);
    auto* frame = new QGroupBox(entry);
    frame->setObjectName(QStringLiteral("Frame1"));
    header_ = new QGridLayout(frame);
    header_->addWidget(new QLabel(number_label, frame), 0, 0);
    auto* number_row = new QHBoxLayout;
    mserial = new QLineEdit(frame);
    mserial->setObjectName(QStringLiteral("mserial"));
    // The shown number can't be typed over. Another sheet is asked for in mserial_find, which a
    // double click on this box opens in the same row.
    mserial->setReadOnly(true);
    mserial->setMaxLength(20);
    mserial->installEventFilter(this);
    number_row->addWidget(mserial);
    mserial_find = new QLineEdit(frame);
    mserial_find->setObjectName(QStringLiteral("mserial_find"));
    mserial_find->setMaxLength(10);
    mserial_find->hide();
    ui::install_number_keys(mserial_find);
    mserial_find->installEventFilter(this);
    number_row->addWidget(mserial_find);
    header_->addLayout(number_row, 0, 1);
    entry_layout->addWidget(frame);
    body_ = new QVBoxLayout;
    entry_layout->addLayout(body_, 1);
    SSTab1->addTab(entry, sheet_tab_caption);

    auto* find_page = new QWidget(SSTab1);
    auto* find_layout = new QVBoxLayout(find_page);
    filters_ = new QGridLayout;
    find_layout->addLayout(filters_);
    filters_->addWidget(new QLabel(QStringLiteral("از سريال"), find_page), 0, 0);
    // The loop walks the addresses of the two members, so each new box lands in its member and the
    // address also decides its name.
    for (QLineEdit** b : {&mserial1, &mserial2}) {
        *b = new QLineEdit(find_page);
        (*b)->setObjectName(b == &mserial1 ? QStringLiteral("mserial1") : QStringLiteral("mserial2"));
        (*b)->setMaxLength(20);
        ui::install_number_keys(*b);
        (*b)->installEventFilter(this);
        (*b)->setAlignment(Qt::AlignRight);
    }
    SSCommand11 = new QPushButton(QStringLiteral("تا"), find_page);
    SSCommand11->setObjectName(QStringLiteral("SSCommand11"));
    filters_->addWidget(mserial1, 0, 1);
    filters_->addWidget(SSCommand11, 0, 2);
    filters_->addWidget(mserial2, 0, 3);
    connect(SSCommand11, &QPushButton::clicked, this, [this] { mserial2->setText(mserial1->text()); });
    auto* find_buttons = new QHBoxLayout;
    m_calc = tool_button(find_page, "m_calc", calc_tip);
    m_calc->setIcon(startup::data_form().ImageList1.picture(6));
    m_undo = tool_button(find_page, "m_undo", undo_tip);
    m_undo->setIcon(startup::data_form().ImageList1.picture(7));
    find_buttons->addWidget(m_calc);
    find_buttons->addWidget(m_undo);
    find_buttons->addStretch(1);
    find_layout->addLayout(find_buttons);
    find_layout->addStretch(1);
    SSTab1->addTab(find_page, search_tab_caption);

    auto* list = new QWidget(SSTab1);
    auto* list_layout = new QVBoxLayout(list);
    SSDBGrid1 = new ui::item_grid(list);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    SSDBGrid1->set_view_only();
    list_layout->addWidget(SSDBGrid1, 1);
    // Room for the labels kept under the grid's columns.
    list_layout->addSpacing(26);
    // The labels go into no layout: place_sums sets their positions by hand. They are kept by
    // name, so that a unit can have its own set of totals.
    for (const QString& name : kind_.sum_labels) {
        auto* label = new QLabel(list);
        label->setObjectName(name);
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignCenter);
        sums_[name] = label;
    }
    // Both the grid and its viewport are watched, because a change of size or the end of a mouse
    // drag may reach either; eventFilter then places the totals again.
    SSDBGrid1->installEventFilter(this);
    SSDBGrid1->viewport()->installEventFilter(this);
    // A resized column or a scrolled grid moves the columns away from the labels below them, so
    // both call for a new placing.
    connect(SSDBGrid1->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { place_sums(); });
    connect(SSDBGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { place_sums(); });
    // Positions are reported from 1, so row 0 of 5 is reported as 1 of 5. The tests skip the row
    // of -1 that Qt gives when no cell is current, and an empty grid.
    connect(SSDBGrid1, &ui::item_grid::currentCellChanged, this, [this](int row, int, int, int) {
        const int n = SSDBGrid1->data_row_count();
        if (n > 0 && row >= 0 && row < n)
            browse::report_record_position(row + 1, n);
    });
    SSTab1->addTab(list, list_tab_caption);

    // The scanned page of the sheet: stored under the number shown, never
    // on a final sheet.
    picture_tab = new sheet_picture_tab(
        kind_, [this]() -> db::connection& { return conn(); }, ask_,
        [this] {
            // The state is put together each time the picture tab asks, so it reflects the number,
            // the final mark and the rights of that moment. Before attach there is no controller,
            // and an empty stamp stands in.
            return sheet_picture_tab::sheet_state{mserial->text().trimmed().toLongLong(), final_flag(),
                                                  startup::login_state().right_tolid_updateable,
                                                  controller_ ? controller_->stamp() : db::record_stamp{}};
        },
        SSTab1);
    // Storing a page changes the sheet's record, so the controller takes over the new stamp and
    // both go on from the same one.
    picture_tab->restamp = [this](const db::record_stamp& stamp) { controller_->restamp(stamp); };
    // With no sheet loaded current_sheet gives 0 and nothing is read.
    picture_tab->reread = [this] {
        if (const qint64 shown = current_sheet())
            controller_->show(shown);
    };
    SSTab1->addTab(picture_tab, picture_tab_caption);
    // The view of the picture tab belongs to the sheet on screen.
    connect(mserial, &QLineEdit::textChanged, this, [this] { picture_tab->sheet_changed(); });

    // Connected only after the last tab is added: QTabWidget already emits currentChanged when it
    // gets its first tab, and tab_changed uses the list grid and the picture tab.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) { tab_changed(index); });
    connect(m_calc, &QPushButton::clicked, this, [this] { search(); });
    connect(m_undo, &QPushButton::clicked, this, [this] { clear_search(); });
    ui::install_escape_close(this);
    // The frame's activation: opened inside the main window, switched to,
    // or the main window back in front.
    ui::on_activation(this, [this] { activated_step(); });
    ui::on_deactivation(this, [this] { on_deactivated(); });

    resize(900, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // At the top, centred for the width the zoom will give it.
        const int zoom = startup::login_state().zoom_percent;
        // The zoom counts as a percentage added to the width, half of it on each side. On a screen
        // 1920 wide, a 900 wide window with a zoom of 20 goes to 510 - 90 = 420, the same as
        // centring the final 1080. A window wider than the screen stays at 0 so that its left edge
        // can be reached.
        move(std::max(0, (screen->availableGeometry().width() - width()) / 2 - width() * zoom / 200), 0);
    }
}

// The order is fixed: the controller works on the document, and the record buttons need the
// controller.
void sheet_window::attach(sheet_content& content) {
    doc_ = std::make_unique<sheet_document>(conn(), kind_, content);
    doc_->set_entries_check([this] { return ui::entries_pass(*this); });
    controller_ = std::make_unique<browse::browse_controller>(
        *doc_, browse::record_navigator(conn(), sheet_order(kind_, company())), ask_);
    wire_record_buttons();
}

// Pairs each label name with the member pointer that take_sums will fill. Only the fee gets a
// starting text, as show_money_sums never writes to it.
std::vector<sheet_window::sum_place> sheet_window::money_sums(QLabel*& amount, QLabel*& fee, QLabel*& quantity) {
    return {{QStringLiteral("sum_amount"), &amount, {}},
            {QStringLiteral("sum_fee"), &fee, QStringLiteral("0")},
            {QStringLiteral("sum_quantity"), &quantity, {}}};
}

// The references in the list point at the caller's members, so each pointer is set in place. An
// empty design text leaves the label as it was made.
void sheet_window::take_sums(const std::vector<sum_place>& sums) {
    for (const sum_place& s : sums) {
        *s.label = sum_label(s.name);
        if (!s.design_text.isEmpty())
            (*s.label)->setText(s.design_text);
    }
}

void sheet_window::show_money_sums(const db::decimal& money, const db::decimal& quantity) {
    sum_label(QStringLiteral("sum_amount"))->setText(db::formatted_text(money, QStringLiteral("###,###")));
    sum_label(QStringLiteral("sum_quantity"))->setText(db::formatted_text(quantity, QStringLiteral("###,###")));
}

// The disconnect below reaches only connections whose receiver is the button itself. The walk
// wired by record_.build has to use the button as its receiver; otherwise both would stay and one
// click would walk twice.
void sheet_window::wire_record_buttons() {
    record_.build(sheet_tab(), record_row_, *controller_);
    const browse::record_buttons& b = record_.buttons;
    m_first = b.m_first;
    m_pre = b.m_pre;
    m_next = b.m_next;
    m_last = b.m_last;
    m_append = b.m_append;
    m_update = b.m_update;
    m_cancel = b.m_cancel;
    m_delete = b.m_delete;
    m_cancel->setToolTip(QStringLiteral("انصراف"));
    // The four walking buttons follow the last search result while it has
    // rows: they are taken off the table-only walk the record buttons give.
    for (QPushButton* walk : {m_first, m_pre, m_next, m_last})
        QObject::disconnect(walk, &QPushButton::clicked, walk, nullptr);
    connect(m_first, &QPushButton::clicked, this, [this] { first(); });
    connect(m_pre, &QPushButton::clicked, this, [this] { previous(); });
    connect(m_next, &QPushButton::clicked, this, [this] { next(); });
    connect(m_last, &QPushButton::clicked, this, [this] { last(); });

    m_exit = tool_button(sheet_tab(), "m_exit", exit_tip);
    m_exit->setIcon(startup::data_form().MAIN_IMAGELIST.picture(19));
    // The word final is an ordinary member name here: C++ gives it a special meaning only in class
    // heads and after member function declarators.
    final = tool_button(sheet_tab(), "final", final_tip);
    // Gives the button a defined picture and property before any sheet is loaded.
    show_final_picture(false);
    record_row_->addWidget(final);
    record_row_->addWidget(m_exit);
    record_row_->addStretch(1);
    connect(m_exit, &QPushButton::clicked, this, [this] { production::close_window(this); });
    connect(final, &QPushButton::clicked, this, [this] {
        // The shown sheet's lock is read again only when it is next loaded.
        startup::show_form(kind_.final_form);
    });
}

// A start of 0, or one the navigator does not find, falls back to the last sheet, so a stale
// number still opens the window on something. The rights are applied after the load, when the
// buttons can be judged for the sheet shown.
void sheet_window::open(std::optional<qint64> start) {
    browse::run_reported(ask_, [&] {
        const browse::record_navigator& nav = controller_->navigator();
        std::optional<QVariant> key;
        if (start && *start != 0 && nav.exists(*start))
            key = *start;
        else
            key = nav.last();
        controller_->open(key);
    });
    SSTab1->setCurrentIndex(sheet_page);
    record_.apply_rights();
}

// The columns are also kept in list_columns_, because search later matches the fields of its
// result with them. The saved layout is applied last, to the columns it describes.
void sheet_window::set_list_columns(std::vector<ui::grid_column> columns) {
    list_columns_ = std::move(columns);
    SSDBGrid1->set_columns(list_columns_);
    SSDBGrid1->set_view_only();
    ui::use_grid_layout_file(*SSDBGrid1, kind_.layout_name(), 1);
}

// The visible picker may hold half-typed text, so the accepted name and code live in two hidden
// boxes. They change only when a row is activated or the text is emptied.
void sheet_window::add_product_box(int row) {
    QWidget* frame = mserial->parentWidget();
    header_->addWidget(new QLabel(QStringLiteral("محصول"), frame), row, 0);
    part_list = new ui::data_combo(QStringLiteral("part_list"), part_captions, 0, frame);
    part_list->set_positioning(ui::list_position::prefix);
    part_list->notice = [this](const QString& t) { notice(t); };
    header_->addWidget(part_list, row, 1, 1, 3);
    for (QLineEdit** b : {&mpart, &mpart_code}) {
        *b = new QLineEdit(frame);
        (*b)->setObjectName(b == &mpart ? QStringLiteral("mpart") : QStringLiteral("mpart_code"));
        (*b)->setMaxLength(b == &mpart ? 100 : 20);
        (*b)->hide();
    }
    // Cell 0 is the name and cell 1 the code, in the order of the rows offered_products makes.
    connect(part_list, qOverload<int>(&QComboBox::activated), this, [this](int r) {
        mpart->setText(part_list->cell(r, 0));
        mpart_code->setText(part_list->cell(r, 1));
    });
    // Both boxes are cleared together, so that no code stays behind without its name.
    connect(part_list, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (text.trimmed().isEmpty()) {
            mpart->clear();
            mpart_code->clear();
        }
    });
}

// The reader asks for the connection and the company when it runs, not when it is set, so a later
// read uses the values of that time. The flag name is copied into it because the reference may end
// with this call.
void sheet_window::offer_products(long_list& list, std::initializer_list<ui::data_combo*> boxes, const QString& active) {
    list.read_with([this, active] { return offered_products(conn(), company(), active); });
    list.offer_in(boxes);
}

// Unlike products, which come from the main window's cached list, each read here is a query.
void sheet_window::offer_batches(long_list& list, std::initializer_list<ui::data_combo*> boxes) {
    list.read_with([this] { return offered_batches(conn(), company()); });
    list.offer_in(boxes);
}

// There are no hidden boxes as on the sheet tab: shared_filters takes the code from the picker
// itself.
void sheet_window::add_product_filter(int row) {
    QWidget* tab = search_tab();
    filters_->addWidget(new QLabel(QStringLiteral("محصول"), tab), row, 0);
    part_list1 = new ui::data_combo(QStringLiteral("part_list1"), part_captions, 0, tab);
    part_list1->notice = [this](const QString& t) { notice(t); };
    part_list1->set_positioning(ui::list_position::prefix);
    filters_->addWidget(part_list1, row, 1, 1, 3);
}

// One table serves both reading and clearing, so a filter added here is covered by both. It is
// built at each call because the boxes are made by separate add functions, and a unit calls just
// those it needs.
ui::filter_table<sheet_filters> sheet_window::shared_filters() const {
    using F = sheet_filters;
    using ui::box_value;
    return {{mserial1, &F::serial_from},   {mserial2, &F::serial_to},
            {mdate1, &F::date_from},       {mdate2, &F::date_to},
            {part_list1, &F::part, box_value::code}, {mcargah1, &F::cargah},
            {mattach1, &F::attach},        {list_person1, &F::person, box_value::code},
            {mcolor1, &F::color},          {msize1, &F::size}};
}

// The two void boxes are ticks and not texts, so they are read beside the table, and a unit
// without them gets false.
void sheet_window::read_shared(sheet_filters& f) const {
    shared_filters().fill(f);
    f.only_void = mbatel1 && mbatel1->isChecked();
    f.only_valid = mbatel2 && mbatel2->isChecked();
}

// A void box marked as kept in add_void_filters holds its tick when the other filters are cleared.
void sheet_window::clear_shared() {
    shared_filters().clear();
    if (!void_kept_)
        empty_box(mbatel1);
    if (!valid_kept_)
        empty_box(mbatel2);
}

void sheet_window::add_date_box() {
    place(header_, mserial->parentWidget(), {{"تاريخ ", mdate = date_box(mserial->parentWidget(), "mdate"), 0, 2}});
}

void sheet_window::add_workshop_box(int row, int column, int span) {
    QWidget* frame = mserial->parentWidget();
    place(header_, frame, {{"نام کارگاه", mcargah = pick_box(frame, "mcargah"), row, column, span}});
}

void sheet_window::add_batch_box(int row, int column, bool only_chosen) {
    // The namespace is spelled out because the member function of the same name hides the free
    // one.
    const batch_boxes batch = garment::add_batch_box(
        header_, mserial->parentWidget(), row, column, [this](const QString& t) { notice(t); }, only_chosen);
    mserial_boresh = batch.box;
    m_serial_boresh = batch.accepted;
}

// Batch 0 stands for no batch, so it shows as blank. The accepted box is set last and from the
// picker's own text, because a change of that text may clear it on the way and both have to agree
// in the end.
void sheet_window::show_batch(const QString& batch) {
    mserial_boresh->set_value(batch == QStringLiteral("0") ? QString() : batch);
    m_serial_boresh->setText(mserial_boresh->currentText());
}

void sheet_window::add_void_box(int row, int column) {
    mbatel = check_box(mserial->parentWidget(), "mbatel", QStringLiteral("باطل"));
    header_->addWidget(mbatel, row, column);
}

// Sets the same mbatel as add_void_box, so a window should use one or the other: a second call
// would move the pointer to its own box. The remark box is returned for the caller to keep.
QLineEdit* sheet_window::add_remark_boxes(int row, int size, bool named_label) {
    const remark_boxes remarks = add_remarks(header_, mserial->parentWidget(), row, size, named_label);
    mbatel = remarks.batel;
    return remarks.attach;
}

// Must run after the add functions that make the boxes, since a box that is still null is passed
// over. Calling it again refreshes the lists and puts every box it fills back on its blank entry.
void sheet_window::read_code_lists() {
    db::connection& c = conn();
    const int co = company();
    lists_.workshops = list_texts(c, workshop_list, co);
    lists_.colours = list_texts(c, colour_list, co);
    lists_.sizes = list_texts(c, size_list, co);
    // The workshops fill two boxes, one on the sheet and one among the filters, from the same
    // list, so both offer the same entries.
    for (auto [box, entries] : {std::pair{mcargah, &lists_.workshops}, std::pair{mcargah1, &lists_.workshops},
                                std::pair{mcolor1, &lists_.colours}, std::pair{msize1, &lists_.sizes}})
        if (box)
            fill_pick_box(box, *entries);
}

void sheet_window::add_date_filter(int row) {
    const date_range_boxes dates = add_date_range(filters_, search_tab(), row);
    mdate1 = dates.from;
    mdate2 = dates.to;
    SSCommand10 = dates.copy;
}

// The two flags are remembered for clear_shared, which runs much later.
void sheet_window::add_void_filters(int row, bool void_kept, bool valid_kept) {
    void_kept_ = void_kept;
    valid_kept_ = valid_kept;
    QWidget* tab = search_tab();
    mbatel1 = check_box(tab, "mbatel1", QStringLiteral("فقط باطل شده"));
    mbatel2 = check_box(tab, "mbatel2", QStringLiteral("فقط باطل نشده"));
    filters_->addWidget(mbatel1, row, 1);
    filters_->addWidget(mbatel2, row, 3);
}

// The same three settings product_line_grid makes, for a line grid that is built another way.
void sheet_window::line_grid_keys(ui::item_grid* grid) {
    grid->set_enter_rule(ui::enter_rule::as_tab);
    grid->set_reports_position(true);
    grid->set_notice([this](const QString& t) { notice(t); });
}

void sheet_window::place_line_grid(ui::item_grid* grid) {
    ui::use_grid_layout_file(*grid, kind_.form, 2);
    body_->addWidget(grid, 1);
}

// The tab comes forward first, so the control is visible when it gets the focus. A name that
// matches no widget just leaves the sheet tab in front.
void sheet_window::focus_on_sheet(const QString& control) {
    SSTab1->setCurrentIndex(sheet_page);
    if (QWidget* w = findChild<QWidget*>(control))
        w->setFocus();
}

// A negative result of refused_line means the name belongs to a control and not to a line of the
// grid. For a line the column is kept, or 0 is used when no cell is current and currentColumn
// gives -1.
void sheet_window::focus_on_refusal(const QString& control, ui::item_grid& lines) {
    const int line = refused_line(control);
    if (line < 0) {
        focus_on_sheet(control);
        return;
    }
    SSTab1->setCurrentIndex(sheet_page);
    lines.setCurrentCell(line, std::max(0, lines.currentColumn()));
}

// A number that differs from the one shown also fires textChanged, by which the picture tab learns
// of the new sheet. Setting the same number again fires nothing.
void sheet_window::show_number(const QString& serial) { mserial->setText(serial); }

QString sheet_window::shown_number() const { return mserial->text(); }

// After a save the focus waits on the append button, ready for the next sheet.
void sheet_window::show_saved_number(const QString& serial) {
    show_number(serial);
    m_append->setFocus();
}

// The state is also kept as a property of the button, where it can be read without comparing
// pictures.
void sheet_window::show_final_picture(bool final_sheet) {
    final->setIcon(startup::data_form().ImageList1.picture(final_sheet ? 2 : 3));
    final->setProperty("final_sheet", final_sheet);
}

// --- walking ---------------------------------------------------------------

std::vector<qint64> sheet_window::listed_serials() const {
    // The serial at index i belongs to grid row i, and list_move_to relies on this when it turns a
    // row back into a sheet.
    std::vector<qint64> serials;
    const int key = SSDBGrid1->column_of(QStringLiteral("serial"));
    const int n = SSDBGrid1->data_row_count();
    serials.reserve(std::size_t(n));
    for (int r = 0; r < n; ++r)
        serials.push_back(SSDBGrid1->cell(r, key).trimmed().toLongLong());
    return serials;
}

// The grid must have at least one row; the four callers test for that. The current row is moved
// first, which also reports the new position, and then the sheet of that row is loaded, so the
// list and the sheet stay in step.
void sheet_window::list_move_to(list_move move) {
    const std::vector<qint64> serials = listed_serials();
    const int row = list_step(serials, std::max(0, SSDBGrid1->currentRow()), mserial->text().trimmed().toLongLong(), move);
    SSDBGrid1->setCurrentCell(row, std::max(0, SSDBGrid1->currentColumn()));
    browse::run_reported(ask_, [&] { controller_->show(serials[std::size_t(row)]); });
    record_.apply_rights();
}

// Found rows take precedence over the table, here and in the three methods below. After a search
// with three results, the buttons stay within those three sheets until clear_search empties the
// grid; then the controller walks the table again.
void sheet_window::first() {
    if (SSDBGrid1->data_row_count() > 0)
        return list_move_to(list_move::first);
    browse::run_reported(ask_, [&] { controller_->first(); });
}

void sheet_window::previous() {
    if (SSDBGrid1->data_row_count() > 0)
        return list_move_to(list_move::previous);
    browse::run_reported(ask_, [&] { controller_->previous(); });
}

void sheet_window::next() {
    if (SSDBGrid1->data_row_count() > 0)
        return list_move_to(list_move::next);
    browse::run_reported(ask_, [&] { controller_->next(); });
}

void sheet_window::last() {
    if (SSDBGrid1->data_row_count() > 0)
        return list_move_to(list_move::last);
    browse::run_reported(ask_, [&] { controller_->last(); });
}

// --- the search and list tabs ---------------------------------------------

void sheet_window::search() {
    // The query runs before the grid is touched, so if it throws, the earlier list and its totals
    // stay on screen.
    browse::run_reported(ask_, [&] {
        const db::row_set rows = search_rows();
        std::vector<QStringList> cells;
        cells.reserve(std::size_t(rows.record_count()));
        std::vector<int> at;
        // The position of each grid column in the result is looked up once, by field name. A
        // column the result lacks gives -1 and later shows as a blank cell, so a unit's grid may
        // declare more columns than its query returns.
        for (const ui::grid_column& c : list_columns_)
            at.push_back(rows.column_index(c.field));
        for (const QVariantList& r : rows.rows()) {
            QStringList row;
            for (int i : at)
                row << (i < 0 ? QString() : r[std::size_t(i)].toString().trimmed());
            cells.push_back(row);
        }
        SSDBGrid1->set_rows(cells);
        show_sums(rows);
        // The saved layout may change the column widths, so the totals are placed only after it.
        ui::use_grid_layout_file(*SSDBGrid1, kind_.layout_name(), 1);
        place_sums();
    });
}

void sheet_window::show_sums(const db::row_set& rows) {
    const list_sums t = sums_of(rows);
    show_money_sums(t.money, t.quantity);
}

// Emptying the grid also hands the walking buttons back to the whole table.
void sheet_window::clear_search() {
    SSDBGrid1->clear_rows();
    ui::use_grid_layout_file(*SSDBGrid1, kind_.layout_name(), 1);
    clear_filters();
}

// Before the first activation the grid has no settled size, so a position worked out then would be
// of no use; activated_step calls this again.
void sheet_window::place_sums() {
    if (!activated_)
        return;
    // The index counts columns as they stand on screen, and logicalIndex turns it into the grid's
    // own column number. A name without a label is skipped.
    for (int i = 0; i < int(kind_.sum_labels.size()); ++i)
        if (QLabel* label = sums_.value(kind_.sum_labels[i]))
            ui::place_under_column(*SSDBGrid1, SSDBGrid1->horizontalHeader()->logicalIndex(i), label, ui::twips_to_pixels(10));
}

void sheet_window::tab_changed(int index) {
    // The setCurrentIndex below emits the same signal at once, and this flag keeps the inner call
    // from running the steps a second time.
    if (switching_)
        return;
    // A new sheet is finished or cancelled on the sheet tab.
    if (new_sheet() && index != sheet_page) {
        switching_ = true;
        SSTab1->setCurrentIndex(sheet_page);
        switching_ = false;
        return;
    }
    // Coming back from another tab loads the sheet of the current list row, which is how a found
    // sheet is opened. Clicking the sheet tab while it is already shown changes nothing, and with
    // an empty list the loaded sheet stays.
    if (index == sheet_page && shown_page_ != sheet_page && SSDBGrid1->data_row_count() > 0) {
        const int row = std::max(0, SSDBGrid1->currentRow());
        if (row < SSDBGrid1->data_row_count()) {
            const qint64 serial =
                SSDBGrid1->cell(row, SSDBGrid1->column_of(QStringLiteral("serial"))).trimmed().toLongLong();
            browse::run_reported(ask_, [&] { controller_->show(serial); });
            record_.apply_rights();
        }
    }
    if (index == list_page)
        place_sums();
    // Before activation the picture is left unread; activated_step shows it if this tab is then in
    // front.
    if (index == picture_page && activated_)
        browse::run_reported(ask_, [&] { picture_tab->show_stored(); });
    // Set last, because the test above needs the page that was left. The forced return for a new
    // sheet leaves it as it was.
    shown_page_ = index;
}

// A blank entry, or the number already shown, closes the box without any reading.
void sheet_window::find() {
    mserial_find->hide();
    const QString typed = mserial_find->text().trimmed();
    if (typed.isEmpty() || typed == mserial->text().trimmed())
        return;
    // This local hides the function of the same name. It turns false for text that is not entirely
    // an integer or is too large for 64 bits, and such text gets the same notice as a number no
    // sheet has.
    bool whole = false;
    const qint64 wanted = typed.toLongLong(&whole);
    browse::run_reported(ask_, [&] {
        if (whole && controller_->navigator().exists(wanted)) {
            controller_->show(wanted);
            record_.apply_rights();
        } else if (ask_.short_notice) {
            ask_.short_notice(no_such_serial);
        }
    });
}

// The flag must be set before place_sums, which does nothing without it. The rights are applied
// again each time, since they may have changed while the window was in the back. The unit's own
// step comes last and finds the common part done.
void sheet_window::activated_step() {
    activated_ = true;
    record_.apply_rights();
    // Storing a page changes the sheet, as saving does.
    picture_tab->picture_save->setEnabled(startup::login_state().right_tolid_updateable);
    place_sums();
    if (SSTab1->currentIndex() == picture_page)
        browse::run_reported(ask_, [&] { picture_tab->show_stored(); });
    on_activated();
}

bool sheet_window::eventFilter(QObject* watched, QEvent* event) {
    // The double click is used up even when a new sheet keeps the search box closed, so the line
    // edit never selects a word in the number.
    if (watched == mserial && event->type() == QEvent::MouseButtonDblClick) {
        if (!new_sheet()) {
            mserial_find->clear();
            mserial_find->show();
            mserial_find->setFocus();
        }
        return true;
    }
    // Leaving the box starts the search. The visibility test matters because find hides the box
    // first, and a loss of focus caused by that hiding must not run it again.
    if (watched == mserial_find && event->type() == QEvent::FocusOut && mserial_find->isVisible())
        find();
    // The number range reads from the left while it is typed.
    if ((watched == mserial1 || watched == mserial2) &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        static_cast<QLineEdit*>(watched)->setAlignment(event->type() == QEvent::FocusIn ? Qt::AlignLeft : Qt::AlignRight);
    // The grid is tested for null because the filter is already installed on the number box before
    // build creates the grid. A mouse release is included as it ends the dragging of a column.
    if (SSDBGrid1 && (watched == SSDBGrid1 || watched == SSDBGrid1->viewport()) &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::MouseButtonRelease))
        place_sums();
    return QWidget::eventFilter(watched, event);
}

}  // namespace garment
