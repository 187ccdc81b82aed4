/*
 * Edits the program's users: their data on the first page, their rights and report rights as tick
 * lists on the other two. Navigation and saving run through controller_, which works on this form
 * through the methods in the last section. swap() and take_loaded() both end in show_user(), which
 * fills the fields and ticks. For a save, chk_sanad() copies the screen into saving_, and
 * chk_inside(), write(), log() and saved() work from that copy, so what is written is what was
 * checked. held_, loaded_name_ and stored_password_ describe the user on the screen between those
 * steps.
 */
#include "users/forms/carbar.h"

#include "platform/db/connection.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/key_filter.h"
#include "platform/pictures/pictures.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/file_dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login_state.h"
#include "users/forms/carbar_texts.h"
#include "users/forms/report_rights_catalogue.h"
#include "users/rights_catalogue.h"
#include "platform/text/text_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace users_forms {

namespace {

// The password box never shows a stored password, not even masked: this
// stands in for it until a new one is typed.
const QString password_placeholder = QStringLiteral("########");
// QPlainTextEdit has no maximum length of its own, so the textChanged handler in build() enforces
// this one.
constexpr int attach_limit = 500;

// The rights grids whose catalogue holds base-data rows, drawn in blue.
bool paints_base_data(const QString& grid) {
    // Only switches the colouring on for a grid; inside it, tick_grid::build() still decides row
    // by row from the label's prefix.
    static const QStringList grids = {QStringLiteral("SSDBGrid_kharid"), QStringLiteral("SSDBGrid_sale"),
                                      QStringLiteral("SSDBGrid_amval"),  QStringLiteral("SSDBGrid_file"),
                                      QStringLiteral("SSDBGrid_auto"),   QStringLiteral("SSDBGrid_tolid"),
                                      QStringLiteral("SSDBGrid_stock"),  QStringLiteral("SSDBGrid_person")};
    return grids.contains(grid);
}

browse::record_order users_order() {
    // All users of all companies, by number: the number is unique over the
    // whole table.
    browse::record_order order;
    order.table = QStringLiteral("carbar");
    order.key = QStringLiteral("serial");
    return order;
}

QLabel* caption_label(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    return l;
}

}  // namespace

// --- refreshing_combo / tick_grid --------------------------------------------

void refreshing_combo::showPopup() {
    // The hook runs before the list opens, so it can refill the model and the user sees fresh
    // rows. A box without a hook opens as usual.
    if (before_popup)
        before_popup();
    QComboBox::showPopup();
}

// The column order is fixed: build() addresses the tick as column 0 and the label as column 1, and
// supplies its cells in this order.
tick_grid::tick_grid(const QString& name, const QString& list_caption, QWidget* parent) : ui::item_grid(parent) {
    setObjectName(name);
    set_columns({{QStringLiteral("tick"), tick_column_caption, 600},
                 {QStringLiteral("label"), list_caption, 6000},
                 {QStringLiteral("identifier"), hidden_column_caption, 1200, 0, false, nullptr, true}});
    set_view_only();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

// Stores the rows and defers the cells until the grid is first shown, which spares making them for
// tabs nobody opens. Until then the ticks live in ticks_, and all of them start cleared.
void tick_grid::fill(const std::vector<std::pair<QString, QString>>& rows, bool paint_base_data) {
    rows_ = rows;
    ticks_.assign(rows_.size(), false);
    paint_base_data_ = paint_base_data;
    built_ = false;
    clear_rows();
    if (isVisible())
        build();
}

void tick_grid::use_layout_file(const QString& form_name, int grid_number) {
    layout_form_ = form_name;
    layout_number_ = grid_number;
    // An unbuilt grid only remembers the name and number; build() applies them once there are
    // cells.
    if (built_)
        ui::use_grid_layout_file(*this, layout_form_, layout_number_);
}

// Turns the stored rows into cells and moves the ticks from ticks_ into the check boxes. It runs
// once after each fill(), either at once when the grid is visible or from showEvent().
void tick_grid::build() {
    built_ = true;
    // Only the first twelve characters of the prefix are compared, here and in the row loop, so
    // both sides have to be cut to the same length.
    const QString base_data = users::base_data_label_prefix.left(12);
    std::vector<QStringList> cells;
    cells.reserve(rows_.size());
    for (const auto& [label, identifier] : rows_)
        cells.push_back({QString(), label, identifier});
    setUpdatesEnabled(false);
    set_rows(cells);
    for (int r = 0; r < row_count(); ++r) {
        const QString label = cell(r, 1);
        QTableWidgetItem* tick = item(r, 0);
        // The tick can be switched by the user, but its cell never opens a text editor.
        tick->setFlags((tick->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        tick->setCheckState(ticks_[std::size_t(r)] ? Qt::Checked : Qt::Unchecked);
        if (paint_base_data_ && label.trimmed().left(12) == base_data)
            for (int c = 0; c < columnCount(); ++c)
                item(r, c)->setForeground(QColor(0, 0, 255));
    }
    // From here on the check boxes are the only record of the ticks. ticked() and set_ticked()
    // must therefore look at built_ before choosing where to read or write.
    ticks_.clear();
    resizeColumnToContents(0);
    // As the form's other grids: the design first, then the user's layout over it.
    if (layout_number_ > 0)
        ui::use_grid_layout_file(*this, layout_form_, layout_number_);
    setUpdatesEnabled(true);
}

void tick_grid::showEvent(QShowEvent* event) {
    // The cells must exist before the base class handles the show, and a grid shown again keeps
    // the ticks it has.
    if (!built_)
        build();
    ui::item_grid::showEvent(event);
}

// Answers the same count before and after the cells are made, so callers need not know whether a
// tab has been opened.
int tick_grid::row_count() const { return built_ ? data_row_count() : static_cast<int>(rows_.size()); }
bool tick_grid::ticked(int row) const {
    // An unbuilt grid checks the row through at(), which throws when it is out of range; a built
    // one reads the cell directly and needs a row below row_count().
    return built_ ? item(row, 0)->checkState() == Qt::Checked : ticks_.at(std::size_t(row));
}
void tick_grid::set_ticked(int row, bool on) {
    if (built_)
        item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    else
        ticks_.at(std::size_t(row)) = on;
}
// Read from rows_, which build() leaves in place, so labels and identifiers are available in both
// states.
QString tick_grid::label(int row) const { return rows_.at(std::size_t(row)).first; }
QString tick_grid::identifier(int row) const { return rows_.at(std::size_t(row)).second; }

void tick_grid::set_all(bool on) {
    setUpdatesEnabled(false);
    for (int r = 0; r < row_count(); ++r)
        set_ticked(r, on);
    // Going to the first cell needs real cells, hence the test of built_ and of the row count.
    // Repainting stays off until all ticks are set.
    if (built_ && row_count() > 0)
        setCurrentCell(0, 0);
    setUpdatesEnabled(true);
}

// --- the form ----------------------------------------------------------------

carbar::carbar(db::connection* conn, QWidget* parent)
    : QDialog(parent),
      conn_(conn),
      controller_(*this, browse::record_navigator(conn ? *conn : db::shared(), users_order())) {
    // open_form() passes this name on as the key of the grids' layout files.
    setObjectName(QStringLiteral("carbar"));
    setWindowTitle(carbar_caption);
    setLayoutDirection(Qt::RightToLeft);
    // Closing only hides the dialog; whoever created it, or its parent, has to destroy it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The order matters: build() makes the tab widgets, fill_grids() puts the tick grids into
    // them, and open_form() loads a user, whose ticks need those grids.
    build();
    fill_grids();
    ui::install_escape_close(this);
    open_form();
}

carbar::~carbar() = default;

db::connection& carbar::conn() const { return conn_ ? *conn_ : db::shared(); }

// Builds the three pages and then connects the signals, once all the widgets they refer to exist.
// In the entry grid a caption is placed at row and its field at row++, so the pair shares a line
// and the next pair moves down.
void carbar::build() {
    auto* top = new QVBoxLayout(this);
    sstab1 = new QTabWidget(this);
    sstab1->setObjectName(QStringLiteral("sstab1"));
    top->addWidget(sstab1);

    // First page: the user's fields and the record buttons.
    auto* entry = new QWidget(sstab1);
    auto* grid = new QGridLayout(entry);
    int row = 0;
    mserial = new QLineEdit(entry);
    mserial->setObjectName(QStringLiteral("mserial"));
    mserial->setReadOnly(true);
    mserial->setAlignment(Qt::AlignCenter);
    grid->addWidget(caption_label(serial_label, entry), row, 0);
    grid->addWidget(mserial, row++, 1);

    mname = new refreshing_combo(entry);
    mname->setObjectName(QStringLiteral("mname"));
    mname->setEditable(true);
    mname->setInsertPolicy(QComboBox::NoInsert);
    mname->lineEdit()->setMaxLength(50);
    {
        // Name, company and number, in the order in which refresh_user_list() appends them. The
        // name comes first because a combo box shows column 0 in its edit field by default.
        auto* model = new QStandardItemModel(0, 3, mname);
        model->setHorizontalHeaderLabels({user_name_column, user_company_column, user_code_column});
        mname->setModel(model);
        auto* view = new QTableView(mname);
        view->verticalHeader()->hide();
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        mname->setView(view);
        view->setMinimumWidth(400);
    }
    grid->addWidget(caption_label(name_label, entry), row, 0);
    grid->addWidget(mname, row++, 1);

    Mpass_word = new QLineEdit(entry);
    Mpass_word->setObjectName(QStringLiteral("Mpass_word"));
    Mpass_word->setEchoMode(QLineEdit::Password);
    Mpass_word->setMaxLength(20);
    Mpass_word->setAlignment(Qt::AlignRight);
    // Works beside the event filter installed next, which only changes this box's alignment and
    // lets its key presses through.
    ui::install_number_keys(Mpass_word);
    Mpass_word->installEventFilter(this);
    grid->addWidget(caption_label(pass_word_label, entry), row, 0);
    grid->addWidget(Mpass_word, row++, 1);

    list_company = new refreshing_combo(entry);
    list_company->setObjectName(QStringLiteral("list_company"));
    list_company->setEditable(true);
    list_company->setInsertPolicy(QComboBox::NoInsert);
    {
        auto* model = new QStandardItemModel(0, 2, list_company);
        model->setHorizontalHeaderLabels({company_name_column, company_code_column});
        list_company->setModel(model);
        auto* view = new QTableView(list_company);
        view->verticalHeader()->hide();
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        list_company->setView(view);
    }
    list_company->installEventFilter(this);
    // The editor is watched along with the box, so that leaving the company field is noticed
    // whichever of the two reports the focus loss.
    list_company->lineEdit()->installEventFilter(this);
    // The two hidden boxes hold the accepted company: mcompany its name, against which
    // check_company_box() compares the typed text, and mserial_company its number, which is what
    // current_save() stores.
    mcompany = new QLineEdit(entry);
    mcompany->setObjectName(QStringLiteral("mcompany"));
    mcompany->hide();
    mserial_company = new QLineEdit(entry);
    mserial_company->setObjectName(QStringLiteral("mserial_company"));
    mserial_company->hide();
    grid->addWidget(caption_label(company_label, entry), row, 0);
    grid->addWidget(list_company, row++, 1);

    mcomputer_name = new QLineEdit(entry);
    mcomputer_name->setObjectName(QStringLiteral("mcomputer_name"));
    mcomputer_name->setMaxLength(20);
    mcomputer_name->setAlignment(Qt::AlignRight);
    mcomputer_name->installEventFilter(this);
    grid->addWidget(caption_label(computer_name_label, entry), row, 0);
    grid->addWidget(mcomputer_name, row++, 1);

    mzarib_resize = new QComboBox(entry);
    mzarib_resize->setObjectName(QStringLiteral("mzarib_resize"));
    mzarib_resize->addItems({QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("25"), QStringLiteral("50"),
                             QStringLiteral("75")});
    mzarib_resize->installEventFilter(this);
    grid->addWidget(caption_label(zoom_label, entry), row, 0);
    grid->addWidget(mzarib_resize, row++, 1);

    mactive = new QCheckBox(active_label, entry);
    mactive->setObjectName(QStringLiteral("mactive"));
    mmessage = new QCheckBox(message_label, entry);
    mmessage->setObjectName(QStringLiteral("mmessage"));
    mmessage->setEnabled(false);
    grid->addWidget(mactive, row, 0);
    grid->addWidget(mmessage, row++, 1);

    mbackup_place = new QLineEdit(entry);
    mbackup_place->setObjectName(QStringLiteral("mbackup_place"));
    mbackup_place->setMaxLength(250);
    mbackup_place->setToolTip(backup_place_tip);
    mfind21 = new QPushButton(find_tip, entry);
    mfind21->setObjectName(QStringLiteral("mfind21"));
    mfind21->setToolTip(find_tip);
    grid->addWidget(caption_label(backup_place_label, entry), row, 0);
    auto* place_row = new QHBoxLayout;
    place_row->addWidget(mbackup_place);
    place_row->addWidget(mfind21);
    grid->addLayout(place_row, row++, 1);

    mattach = new QPlainTextEdit(entry);
    mattach->setObjectName(QStringLiteral("mattach"));
    grid->addWidget(mattach, row++, 0, 1, 2);

    SSCommand1 = new QPushButton(grant_all_caption, entry);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setToolTip(grant_all_caption);
    help = new QPushButton(entry);
    help->setObjectName(QStringLiteral("help"));
    help->setToolTip(help_tip);
    help->setText(QStringLiteral("?"));
    auto* tools = new QHBoxLayout;
    tools->addWidget(SSCommand1);
    tools->addStretch();
    tools->addWidget(help);
    grid->addLayout(tools, row++, 0, 1, 2);

    auto* record_row = new QHBoxLayout;
    buttons_ = browse::record_buttons::make(entry, record_row);
    grid->addLayout(record_row, row++, 0, 1, 2);
    // These members point to the same buttons as buttons_ does; the form uses them to reach a
    // single button, as saved() does with m_append.
    m_first = buttons_.m_first;
    m_pre = buttons_.m_pre;
    m_next = buttons_.m_next;
    m_last = buttons_.m_last;
    m_append = buttons_.m_append;
    m_update = buttons_.m_update;
    m_cancel = buttons_.m_cancel;
    m_delete = buttons_.m_delete;
    sstab1->addTab(entry, page_entry_caption);

    // Second page: the rights grids.
    auto* rights_page = new QWidget(sstab1);
    auto* rights_layout = new QVBoxLayout(rights_page);
    SSTab2 = new QTabWidget(rights_page);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    rights_layout->addWidget(SSTab2);
    auto* rights_tools = new QHBoxLayout;
    SSoleDBCommand2 = new QPushButton(rights_page);
    SSoleDBCommand2->setObjectName(QStringLiteral("SSoleDBCommand2"));
    SSoleDBCommand2->setToolTip(tick_tab_tip);
    SSoleDBCommand2->setIcon(ui::meaning_icon("tick all"));
    SSoleDBCommand1 = new QPushButton(rights_page);
    SSoleDBCommand1->setObjectName(QStringLiteral("SSoleDBCommand1"));
    SSoleDBCommand1->setToolTip(clear_tab_tip);
    SSoleDBCommand1->setIcon(ui::meaning_icon("clear"));
    rights_tools->addWidget(SSoleDBCommand2);
    rights_tools->addWidget(SSoleDBCommand1);
    rights_tools->addStretch();
    rights_layout->addLayout(rights_tools);
    sstab1->addTab(rights_page, page_rights_caption);

    // Third page: the report-rights grids.
    auto* reports_page = new QWidget(sstab1);
    auto* reports_layout = new QVBoxLayout(reports_page);
    SSTab3 = new QTabWidget(reports_page);
    SSTab3->setObjectName(QStringLiteral("SSTab3"));
    reports_layout->addWidget(SSTab3);
    auto* report_tools = new QHBoxLayout;
    SSDBCommand2 = new QPushButton(reports_page);
    SSDBCommand2->setObjectName(QStringLiteral("SSDBCommand2"));
    SSDBCommand2->setToolTip(tick_reports_tip);
    SSDBCommand2->setIcon(ui::meaning_icon("tick all"));
    SSDBCommand1 = new QPushButton(reports_page);
    SSDBCommand1->setObjectName(QStringLiteral("SSDBCommand1"));
    SSDBCommand1->setToolTip(clear_reports_tip);
    SSDBCommand1->setIcon(ui::meaning_icon("clear"));
    report_tools->addWidget(SSDBCommand2);
    report_tools->addWidget(SSDBCommand1);
    report_tools->addStretch();
    reports_layout->addLayout(report_tools);
    sstab1->addTab(reports_page, page_reports_caption);

    // Wiring.
    buttons_.connect_to(controller_);
    QObject::connect(SSoleDBCommand2, &QPushButton::clicked, this, [this] { tick_rights_tab(true); });
    QObject::connect(SSoleDBCommand1, &QPushButton::clicked, this, [this] { tick_rights_tab(false); });
    QObject::connect(SSDBCommand2, &QPushButton::clicked, this, [this] { tick_reports_tab(true); });
    QObject::connect(SSDBCommand1, &QPushButton::clicked, this, [this] { tick_reports_tab(false); });
    QObject::connect(SSCommand1, &QPushButton::clicked, this, [this] { grant_all(); });
    mname->before_popup = [this] { refresh_user_list(); };
    // Qt emits activated only for a choice made by the user, so refilling the list or setting its
    // index in code does not load a record.
    QObject::connect(mname, qOverload<int>(&QComboBox::activated), this, [this](int r) { choose_user(r); });
    list_company->before_popup = [this] { refresh_company_list(); };
    QObject::connect(list_company, qOverload<int>(&QComboBox::activated), this,
                     [this](int r) { choose_company(r); });
    QObject::connect(mattach, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = mattach->toPlainText();
        // setPlainText emits textChanged again, but the text is then within the limit and the
        // second call does nothing. A pasted text of 530 characters is cut to its first 500.
        if (text.size() > attach_limit)
            mattach->setPlainText(text.left(attach_limit));
    });
    QObject::connect(mfind21, &QPushButton::clicked, this, [this] {
        const QString chosen = startup::browse_folder(this, startup::last_folder(), folder_prompt);
        // An empty answer changes neither the box nor the remembered folder. A chosen folder
        // becomes the starting point of the next browse.
        if (!chosen.isEmpty()) {
            mbackup_place->setText(chosen);
            startup::last_folder() = chosen;
        }
    });
    QObject::connect(help, &QPushButton::clicked, this, [] { startup::open_help(carbar_caption, help_key); });

    resize(760, 620);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Near the middle once show_form has enlarged it for the zoom.
        const int zoom = startup::login_state().zoom_percent;
        const QRect s = screen->availableGeometry();
        // Half of the growth to come is subtracted from the centred position. On 1920 by 1080 with
        // a zoom of 50, x is 580 - 190 = 390 and y is 230 - 155 = 75. The lower bound of 0 keeps
        // the top left corner on the screen when the enlarged dialog would not fit.
        move(std::max(0, (s.width() - width()) / 2 - width() * zoom / 200),
             std::max(0, (s.height() - height()) / 2 - height() * zoom / 200));
    }
}

// Makes one grid per catalogue area. The position in rights_grids or report_grids equals the tab
// index, and the tick sheets are walked in the same order, so a grid has to enter the tab widget
// and the vector together. The tab widgets own the grids; the vectors only point to them.
void carbar::fill_grids() {
    for (const auto& area : users::rights_areas()) {
        auto* g = new tick_grid(area.grid, rights_column_caption, SSTab2);
        std::vector<std::pair<QString, QString>> rows;
        for (const auto& r : area.rows)
            rows.emplace_back(r.label, r.identifier);
        g->fill(rows, paints_base_data(area.grid));
        SSTab2->addTab(g, area.caption);
        rights_grids.push_back(g);
    }
    for (const auto& area : report_areas()) {
        auto* g = new tick_grid(area.grid, reports_column_caption, SSTab3);
        std::vector<std::pair<QString, QString>> rows;
        // Report areas supply labels only, so their identifiers stay empty and a report row is
        // known by its position.
        for (const auto& label : area.labels)
            rows.emplace_back(label, QString());
        g->fill(rows, false);
        SSTab3->addTab(g, area.caption);
        report_grids.push_back(g);
    }
    // The dashboard tab holds no report.
    SSTab3->addTab(new QWidget(SSTab3), dashboard_report_caption());
}

void carbar::open_form() {
    // The tick grids' layout files, numbered in tab order; each is read when
    // its grid is first shown.
    int number = 0;
    // The numbering runs on from the rights grids to the report grids: after ten rights grids the
    // first report grid would get 11. Inserting or moving an area therefore shifts which layout
    // file the later grids use.
    for (const auto* grids : {&rights_grids, &report_grids})
        for (tick_grid* g : *grids)
            g->use_layout_file(objectName(), ++number);
    try {
        refresh_user_list();
        // The list read just before decides how to open: an empty table opens without a record,
        // otherwise the logged-in user is shown. A failed read is reported and the dialog still
        // appears.
        if (users_.empty())
            controller_.open(std::nullopt);
        else
            controller_.open(QVariant(startup::login_state().user_serial));
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
    sstab1->setCurrentIndex(0);
}

// --- ticks -------------------------------------------------------------------

tick_sheet carbar::ticks() const {
    tick_sheet t;
    for (auto* g : rights_grids) {
        std::vector<bool> v(g->row_count());
        for (int r = 0; r < g->row_count(); ++r)
            v[r] = g->ticked(r);
        t.rights.push_back(std::move(v));
    }
    for (auto* g : report_grids) {
        std::vector<bool> v(g->row_count());
        for (int r = 0; r < g->row_count(); ++r)
            v[r] = g->ticked(r);
        t.reports.push_back(std::move(v));
    }
    return t;
}

// Writes a sheet back into the grids. The loops stop at the shorter count of grids, but the rows
// are not compared: each inner vector must have at least as many entries as its grid has rows, as
// those from ticks() do.
void carbar::set_ticks(const tick_sheet& t) {
    for (size_t a = 0; a < rights_grids.size() && a < t.rights.size(); ++a) {
        rights_grids[a]->setUpdatesEnabled(false);
        for (int r = 0; r < rights_grids[a]->row_count(); ++r)
            rights_grids[a]->set_ticked(r, t.rights[a][r]);
        rights_grids[a]->setUpdatesEnabled(true);
    }
    for (size_t a = 0; a < report_grids.size() && a < t.reports.size(); ++a) {
        report_grids[a]->setUpdatesEnabled(false);
        for (int r = 0; r < report_grids[a]->row_count(); ++r)
            report_grids[a]->set_ticked(r, t.reports[a][r]);
        report_grids[a]->setUpdatesEnabled(true);
    }
}

void carbar::tick_rights_tab(bool on) {
    const int tab = SSTab2->currentIndex();
    // The test covers an index of -1, which a tab widget without pages returns.
    if (tab >= 0 && tab < static_cast<int>(rights_grids.size()))
        rights_grids[tab]->set_all(on);
}

void carbar::tick_reports_tab(bool on) {
    // The last tab (the dashboard) holds no grid.
    const int tab = SSTab3->currentIndex();
    if (tab >= 0 && tab < static_cast<int>(report_grids.size()))
        report_grids[tab]->set_all(on);
}

void carbar::grant_all() {
    // Works on a copy of the ticks and puts the result back in one go. Only the grids change; the
    // database learns of it when the user is saved.
    tick_sheet t = ticks();
    grant_everything(t);
    set_ticks(t);
}

// Clears all ticks and brings both tab rows back to their first page, so each user is shown from
// the same starting point.
void carbar::clear_all_ticks() {
    set_ticks(tick_sheet::blank());
    SSTab2->setCurrentIndex(0);
    SSTab3->setCurrentIndex(0);
}

// --- picker and company box ---------------------------------------------------

void carbar::refresh_user_list() {
    // Read before anything is changed, so a failing query leaves the old list and users_ in step.
    // The rows are appended in the order of users_, which lets choose_user() take the row number
    // as an index.
    users_ = read_user_list(conn());
    const QString typed = mname->currentText();
    // Remembered because choosing a row overwrites the edit field before choose_user() is called,
    // and during a new entry that method has to put the typed name back.
    typed_before_popup_ = typed;
    picker_filling_ = true;
    auto* model = static_cast<QStandardItemModel*>(mname->model());
    model->removeRows(0, model->rowCount());
    for (const auto& u : users_)
        model->appendRow({new QStandardItem(u.name), new QStandardItem(u.company_name),
                          new QStandardItem(QString::number(u.serial))});
    // A combo box selects the first row when rows enter an empty list, which would put that name
    // into the field. The selection is removed first and the typed text restored after it, since
    // clearing the index also empties the text.
    mname->setCurrentIndex(-1);
    mname->setEditText(typed);
    picker_filling_ = false;
}

void carbar::choose_user(int row) {
    if (picker_filling_)
        return;
    if (controller_.mode() == browse::browse_mode::new_entry) {
        // While a new user is entered the box takes a new name: a chosen row
        // does not replace what was typed.
        mname->setEditText(typed_before_popup_);
        return;
    }
    // The row is checked against users_ and not the model, because users_ is what gets indexed.
    if (row < 0 || row >= static_cast<int>(users_.size()))
        return;
    try {
        // The controller is asked to change the record instead of filling the fields here, so that
        // its own idea of the current record follows the screen.
        controller_.show(QVariant(users_[row].serial));
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
}

void carbar::refresh_company_list() {
    try {
        // On failure the method returns with the drop-down rows as they were, so the list can
        // still be opened.
        companies_ = read_companies(conn());
    } catch (const db::db_exception& e) {
        startup::report_error(e);
        return;
    }
    if (companies_.empty())
        return;
    mcompany->setText(companies_.front().second);
    const QString typed = list_company->currentText();
    auto* model = static_cast<QStandardItemModel*>(list_company->model());
    model->removeRows(0, model->rowCount());
    for (const auto& [number, name] : companies_)
        model->appendRow({new QStandardItem(name), new QStandardItem(QString::number(number))});
    // As in the user list, the automatic selection is undone and the typed text put back.
    list_company->setCurrentIndex(-1);
    list_company->setEditText(typed);
}

void carbar::choose_company(int row) {
    if (row < 0 || row >= static_cast<int>(companies_.size()))
        return;
    // Both hidden boxes are set together; the name makes check_company_box() accept the text, and
    // the number is what a save stores.
    mcompany->setText(companies_[row].second);
    mserial_company->setText(QString::number(companies_[row].first));
}

// Accepts the text only if it is empty or equals the name in mcompany, ignoring blanks at the
// ends. Typing a different company without picking it from the list therefore brings the notice
// and returns the focus to the box.
bool carbar::check_company_box() {
    const QString text = list_company->currentText().trimmed();
    if (!text.isEmpty() && text != mcompany->text().trimmed()) {
        startup::show_msg_box(text_input::invalid_entry_text);
        list_company->setFocus();
        return false;
    }
    if (text.isEmpty()) {
        mcompany->clear();
        // Number 0 stands for no company, and current_save() takes it over as it is.
        mserial_company->setText(QStringLiteral("0"));
        return true;
    }
    const int row = list_company->currentIndex();
    // The number is refreshed only when the selected row carries the accepted name; an index left
    // over from another company must not supply its number.
    if (row >= 0 && row < static_cast<int>(companies_.size()) && companies_[row].second == text) {
        mcompany->setText(companies_[row].second);
        mserial_company->setText(QString::number(companies_[row].first));
    }
    return true;
}

// Handles three separate matters: keys in the zoom list, the alignment of two text boxes and the
// check on leaving the company box. Only the zoom keys are swallowed; the other events go on to
// the base class.
bool carbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mzarib_resize && (event->type() == QEvent::KeyPress)) {
        // Only a value of the list may be chosen.
        auto* key = static_cast<QKeyEvent*>(event);
        // A key that would type a character has a text and is dropped. The arrow keys have none,
        // so they still move through the list.
        if (!key->text().isEmpty())
            return true;
    }
    if (watched == Mpass_word || watched == mcomputer_name) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusIn)
            box->setAlignment(Qt::AlignLeft);
        else if (event->type() == QEvent::FocusOut)
            box->setAlignment(Qt::AlignRight);
    }
    if ((watched == list_company || watched == list_company->lineEdit()) && event->type() == QEvent::FocusOut) {
        auto* focus = static_cast<QFocusEvent*>(event);
        const QWidget* to = QApplication::focusWidget();
        // The focus passing between the box and its own editor is not leaving the field, and
        // neither is the opening of the drop-down, which the popup reason excludes.
        const bool inside = to == list_company || to == list_company->lineEdit();
        if (focus->reason() != Qt::PopupFocusReason && !inside && !checking_company_) {
            // check_company_box() may show a notice and set the focus, and both can cause further
            // focus losses. The flag keeps those from starting the check again inside itself.
            checking_company_ = true;
            check_company_box();
            checking_company_ = false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- the record buttons' side ---------------------------------------------------

void carbar::show_password_placeholder(bool stored) {
    // The placeholder appears only while the box is empty and is never part of text(), so the hash
    // signs cannot be saved as a password. An empty box thus means that the password stays as it
    // is.
    Mpass_word->clear();
    Mpass_word->setPlaceholderText(stored ? password_placeholder : QString());
}

QString carbar::effective_password() const {
    // The stored password belongs to the record the screen shows, whatever
    // the save turns it into: a user saved again as new after another
    // workstation deleted him keeps it. A new entry holds none.
    const QString typed = Mpass_word->text().trimmed();
    // Blanks alone count as nothing typed: two spaces trim to an empty text and the stored
    // password is used.
    if (!typed.isEmpty())
        return typed;
    return stored_password_;
}

// empty_file() locks these fields when there is no record to edit, and begin_new() opens them
// again.
void carbar::set_fields_enabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{mactive, mmessage, mcomputer_name, mserial, mname, Mpass_word,
                                                      mattach, list_company})
        w->setEnabled(on);
}

// Reads the user and shows it in one step. The result tells the controller whether the record
// still exists.
bool carbar::swap(const QVariant& key) {
    const std::optional<stored_user> user = read_user(conn(), key.toInt());
    show_user(user);
    return user.has_value();
}

std::vector<db::sent_statement> carbar::stamp_reads(const QVariant& key) const { return user_stamp_reads(key.toInt()); }

// Only names the statements to be read, as stamp_reads() does; nothing is queried here.
std::vector<db::sent_statement> carbar::loading_reads(const QVariant& key) const { return user_reads(key.toInt()); }

// The counterpart of swap() for rows that have already been read: user_of() assembles the user
// from them, and the display goes through the same show_user().
bool carbar::take_loaded(const QVariant&, std::span<const db::row_set> rows) {
    const std::optional<stored_user> user = user_of(rows);
    show_user(user);
    return user.has_value();
}

void carbar::show_user(const std::optional<stored_user>& user) {
    // The old ticks go first, so a user who was not found does not appear with the rights of the
    // one before. In that case the other fields are left as they are.
    clear_all_ticks();
    if (!user)
        return;
    const user_values& v = user->values;
    // The whole record is kept, including values without a field on this form such as background.
    // current_save() starts from it, so saving does not reset them.
    held_ = v;
    loaded_name_ = v.name;
    stored_password_ = v.pass_word;
    mserial->setText(QString::number(v.serial));
    mname->setEditText(v.name);
    show_password_placeholder(true);
    mattach->setPlainText(v.attach);
    // The flags are stored as integers: any value other than 0 shows as ticked, and current_save()
    // writes back 0 or 1.
    mactive->setChecked(v.active != 0);
    mmessage->setChecked(v.message != 0);
    const int zoom = mzarib_resize->findText(QString::number(v.zarib_resize));
    if (zoom >= 0)
        mzarib_resize->setCurrentIndex(zoom);
    mcomputer_name->setText(v.computer_name);
    // Kept as stored: folder names on this platform are case-sensitive.
    mbackup_place->setText(v.backup_place);
    mserial_company->setText(QString::number(v.company));
    // The record holds only the company's number, so the name is looked up. It goes into mcompany
    // as well as the visible box, because check_company_box() refuses a text that differs between
    // the two.
    if (auto name = company_name(conn(), v.company)) {
        mcompany->setText(*name);
        list_company->setEditText(*name);
    }
    // Starts from a blank sheet and adds what the user has, so a right missing from the record
    // ends up unticked.
    tick_sheet t = tick_sheet::blank();
    tick_rights(t, user->rights);
    tick_reports(t, user->reports);
    set_ticks(t);
}

void carbar::empty_file() {
    mserial->setText(QStringLiteral("0"));
    loaded_name_.clear();
    stored_password_.clear();
    mname->setEditText(QString());
    mattach->clear();
    mcomputer_name->clear();
    Mpass_word->setPlaceholderText(QString());
    Mpass_word->setText(QStringLiteral("0"));
    mactive->setChecked(false);
    mmessage->setChecked(false);
    const int background = held_.background;
    const int background_set = held_.background_set;
    // Resets the held record to its defaults except for the two background values, which are
    // carried over. A new user begun after this still receives them from begin_new().
    held_ = user_values{};
    held_.background = background;
    held_.background_set = background_set;
    set_fields_enabled(false);
}

// Prepares the form for a user who has no number yet. Nothing is written here; the record comes
// into being when the save calls write().
void carbar::begin_new() {
    clear_all_ticks();
    loaded_name_.clear();
    // Without this, effective_password() would fall back on the previous user's password when none
    // was typed for the new one.
    stored_password_.clear();
    mserial->setText(QStringLiteral("0"));
    mname->setEditText(QString());
    show_password_placeholder(false);
    mattach->clear();
    mcomputer_name->clear();
    mactive->setChecked(false);
    mmessage->setChecked(true);
    // A new user keeps the zoom and background values of the user shown before.
    const int background = held_.background;
    const int background_set = held_.background_set;
    held_ = user_values{};
    held_.background = background;
    held_.background_set = background_set;
    list_company->setEditText(QString());
    mcompany->clear();
    // Suggests a folder named backup_place below the installation folder; the user can type or
    // browse for another.
    mbackup_place->setText(QDir(startup::installation_folder()).filePath(QStringLiteral("backup_place")));
    set_fields_enabled(true);
    sstab1->setCurrentIndex(0);
    // A control takes the focus only if it is enabled and its page is in front, so enabling the
    // fields and going to the first page have to come before.
    mname->setFocus();
}

// The number box is the source of the key. Text that is not a number, including an empty box,
// gives 0, the same value begin_new() sets.
QVariant carbar::shown_key() const { return QVariant(mserial->text().trimmed().toInt()); }

user_save carbar::current_save() const {
    user_save s;
    // Copied first and then overlaid with the fields, so values that the form does not show keep
    // what was loaded.
    s.values = held_;
    user_values& v = s.values;
    v.serial = mserial->text().trimmed().toInt();
    v.name = mname->currentText().trimmed();
    v.pass_word = effective_password();
    // Taken from the hidden box and not from the visible text, so the company is saved by its
    // number.
    v.company = mserial_company->text().trimmed().toInt();
    v.attach = mattach->toPlainText().trimmed();
    v.active = mactive->isChecked() ? 1 : 0;
    v.message = mmessage->isChecked() ? 1 : 0;
    v.zarib_resize = mzarib_resize->currentText().toInt();
    v.computer_name = mcomputer_name->text().trimmed();
    v.backup_place = mbackup_place->text().trimmed();
    const tick_sheet t = ticks();
    s.rights = chosen_rights(t);
    s.reports = chosen_reports(t);
    return s;
}

// Runs the checks made before the transaction and fills saving_ for the steps after it. A returned
// refusal stops the save; no value means that it may go on. A new user has no number yet, so the
// checks get 0.
std::optional<browse::refusal> carbar::chk_sanad(const browse::prompts& ask, bool is_new) {
    const int serial = is_new ? 0 : shown_key().toInt();
    if (!is_new) {
        if (auto notice = activity_notice(conn(), serial)) {
            // A user with recorded activity keeps the name the logs carry.
            ask.notice(*notice);
            // A no ends the save with a refusal that carries no text. A yes puts the loaded name
            // back into the box, and this has to happen before current_save() so that the restored
            // name is the one checked and written.
            if (!ask.ask(browse::two_lines(rename_question_first, rename_question_last)))
                return browse::refusal{};
            mname->setEditText(loaded_name_);
        }
    }
    // What the transaction checks and writes, beside the window.
    saving_ = current_save();
    // Kept beside the trimmed name in saving_, because the name check here and its repetition in
    // chk_inside() both work on the text exactly as typed.
    saving_typed_name_ = mname->currentText();
    const user_save& s = saving_;
    const QString& password = s.values.pass_word;
    // Only a new user's password goes through this length check; an existing user can be saved
    // with the password already stored.
    if (is_new)
        if (auto r = check_new_password_length(password))
            return r;
    const int company = s.values.company;
    if (auto r = check_name_unique(conn(), company, saving_typed_name_, serial))
        return r;
    entry_check e;
    e.name = s.values.name;
    e.password = password;
    e.company_text = list_company->currentText();
    e.company = company;
    e.serial = serial;
    e.is_new = is_new;
    // One ticked right is enough to set this. Ticks on the report page do not count.
    e.any_right = !s.rights.empty();
    return check_entry(conn(), e);
}

// Repeats the decisive checks inside the transaction, on its connection and not on conn(). It
// reads saving_ instead of the widgets, so later changes on the screen cannot slip in.
std::optional<browse::refusal> carbar::chk_inside(db::connection& c, const QVariant& key, bool) {
    // The save may have turned into a new one since the checks above (the
    // record was deleted elsewhere): an empty password would let anyone in.
    const QString& password = saving_.values.pass_word;
    if (password.isEmpty())
        return browse::refusal{no_password_notice, QStringLiteral("Mpass_word")};
    // Another workstation may have saved the same name or password since the
    // checks above; under the lock it cannot any more.
    const int company = saving_.values.company;
    if (auto r = check_name_unique(c, company, saving_typed_name_, key.toInt()))
        return r;
    // The user's own number goes along with the password, as it does with the name above, so the
    // check can tell this user from the others.
    if (password_taken(c, company, password, key.toInt()))
        return browse::refusal{password_taken_notice, QStringLiteral("Mpass_word")};
    return std::nullopt;
}

// A delete does not pass through chk_sanad(), so the name that log() reads from saving_ is set
// here. The result is a notice if activity is recorded for the user, and otherwise empty.
std::optional<QString> carbar::chk_exist() {
    // What the delete's log names.
    saving_.values.name = mname->currentText().trimmed();
    return activity_notice(conn(), shown_key().toInt());
}

// Takes the copy made by chk_sanad(), not the current fields. write_user() expects the opposite
// flag, whether the user already exists, hence the negation.
void carbar::write(db::connection& c, const QVariant& key, bool is_new) { write_user(c, key.toInt(), !is_new, saving_); }

void carbar::erase(db::connection& c, const QVariant& key) { delete_user(c, key.toInt()); }

// The action is ignored: the same entry is made whatever was done, naming the user from saving_.
browse::log_entry carbar::log(browse::save_action) const {
    return browse::log_entry{QStringLiteral("carbar_control"), log_attach_prefix + saving_.values.name};
}

void carbar::saved(const QVariant& key, bool) {
    held_ = saving_.values;
    // The number comes from the key because the copy may predate it: for a new user saving_ holds
    // serial 0, and with a key of 17 the box changes from 0 to 17. Later saves read the number
    // from this box.
    mserial->setText(QString::number(key.toInt()));
    loaded_name_ = saving_.values.name;
    // The saved password becomes the stored one, so the box can be emptied on the next line and a
    // further save without typing keeps it.
    stored_password_ = saving_.values.pass_word;
    show_password_placeholder(true);
    m_append->setFocus();
}

void carbar::focus(const QString& control) {
    // Finds the control by its object name, so the names set in build() must match those used in
    // refusals such as "Mpass_word". An unknown or empty match does nothing, and the first page is
    // brought forward because a control on a hidden page cannot take the focus.
    if (auto* w = findChild<QWidget*>(control)) {
        sstab1->setCurrentIndex(0);
        w->setFocus();
    }
}

}  // namespace users_forms
