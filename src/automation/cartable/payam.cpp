/*
 * Builds and runs the cartable window: four tabs of item lists and five tabs with areas of their
 * own. A list shows its first rows at once from the window's connection, and background work reads
 * the rest and appends it in parts. For the answered and sent lists the records are kept beside
 * the grid, and row i of the grid is record i. The current tab and item are published to a shared
 * object that the opened forms read, and answers given there come back through its callback and
 * mark the row.
 */
#include "automation/cartable/payam.h"

#include "automation/cartable/message_view.h"
#include "automation/cartable/payam_texts.h"
#include "automation/cartable/personal/notebook_tab.h"
#include "automation/cartable/personal/own_documents_tab.h"
#include "automation/cartable/personal/phone_book_tab.h"
#include "automation/cartable/personal/settings_tab.h"
#include "automation/cartable/requests/request_tab.h"
#include "platform/db/aside_work.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/free_memory.h"
#include "platform/text/text_input.h"
#include "platform/ui/activation.h"
#include "platform/ui/busy.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/entry_check.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/background_work.h"
#include "platform/pictures/pictures.h"
#include "startup/login_state.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace cartable {

namespace {

// The rows of a list's first part (a screen and more), read at once.
constexpr int first_part_rows = 200;
// The rows a background reading (a list's or a search's) hands the window
// at a time: small enough that adding them never holds the window up.
constexpr int search_part_rows = 1000;

// A long list of a former search goes on another thread: freeing its
// records one by one would hold the window up.
void drop_aside(payam::lookback_records& former) {
    // Both branches leave `former` empty and ready for the next search. Up to 9999 records are
    // freed right here; from 10000 on they are handed away.
    if (former.size() < 10000) {
        former.take();
        return;
    }
    db::free_beside(former.take());
}

// The rows an answered or sent list shows for its records.
std::vector<QStringList> lookback_rows(const std::vector<lookback_record>& records, lookback list) {
    // Keeps the order of the records, which the window relies on when it finds a record by its
    // grid row.
    std::vector<QStringList> rows;
    rows.reserve(records.size());
    for (const lookback_record& r : records)
        rows.push_back(lookback_cells(r, list));
    return rows;
}

// The records as the window keeps them.
std::vector<db::packed_row> packed_records(const std::vector<lookback_record>& records) {
    std::vector<db::packed_row> packed;
    packed.reserve(records.size());
    for (const lookback_record& r : records)
        packed.push_back(packed_lookback(r));
    return packed;
}

// What a background reading hands the window: the rows `read` gives one at
// a time (it is handed the taker of each), gathered search_part_rows at a
// time; each part made into a window step by `step` here on the reading
// thread and handed over by `give`. Ends as soon as the work is stopped.
template <class Row, class Read, class Step>
void hand_over_in_parts(const ui::background_work::step_sink& give, Read read, Step step) {
    // A private type to break out of `read`, which offers no way to stop. Being local, it can't be
    // mistaken for a database error, and those pass through to the work's end handler.
    struct stopped {};
    auto part = std::make_shared<std::vector<Row>>();
    // The full part now belongs to the step, so gathering goes on in a new vector. The result is
    // what `give` answers: false means the work was stopped.
    const auto hand_over = [&] {
        auto full = std::move(part);
        part = std::make_shared<std::vector<Row>>();
        part->reserve(search_part_rows);
        return give(step(std::move(full)));
    };
    part->reserve(search_part_rows);
    try {
        // With 2500 rows two parts of 1000 are handed over in here and the last 500 after the
        // reading. With exactly 2000 the final part is empty and is not sent.
        read([&](Row&& row) {
            part->push_back(std::move(row));
            if (static_cast<int>(part->size()) == search_part_rows && !hand_over())
                throw stopped{};
        });
    } catch (const stopped&) {
        return;
    }
    if (!part->empty())
        hand_over();
}

// The cells an answered row draws in red.
constexpr int red_columns[] = {pending_no, pending_date, pending_olaviat, pending_faras, pending_aghdam, pending_mozoh};

// The order must match the pending_ column numbers, as cells are read and written by them.
std::vector<ui::grid_column> pending_grid_columns() {
    std::vector<ui::grid_column> c = {
        {QStringLiteral("serial"), {}, 0},
        {QStringLiteral("no"), QStringLiteral("نوع پيام"), 1400},
        {QStringLiteral("date"), QStringLiteral("تاريخ ارسال"), 2400},
        {QStringLiteral("olaviat"), QStringLiteral("الويت"), 800},
        {QStringLiteral("faras"), QStringLiteral("نام فرستنده"), 1500},
        {QStringLiteral("aghdam"), QStringLiteral("متن اقدام"), 3000},
        {QStringLiteral("mozoh"), QStringLiteral("موضوع"), 2500},
        {QStringLiteral("run"), run_caption, 1000},
        {QStringLiteral("radif"), {}, 0},
        {QStringLiteral("sanad"), {}, 0},
        {QStringLiteral("pasokh"), {}, 0},
        {QStringLiteral("status"), {}, 0},
        {QStringLiteral("pasokh2"), {}, 0},
    };
    // A column without a caption only carries data: serial, sanad, pasokh and the like are hidden
    // from the user, but stay in the row for pending_item to read back.
    for (ui::grid_column& col : c)
        col.hidden = col.caption.isEmpty();
    c[pending_run].button = ui::cell_button::whole;
    return c;
}

// The order must match the cells made for a record and the lookback_sound number. The count of
// columns is also given to the packer in `search`, so a column added here has to be filled there
// too.
std::vector<ui::grid_column> lookback_grid_columns(lookback list) {
    return {
        {QStringLiteral("olaviat"), QStringLiteral("الويت"), 800},
        list == lookback::answered ? ui::grid_column{QStringLiteral("faras"), QStringLiteral("نام فرستنده"), 1500}
                                   : ui::grid_column{QStringLiteral("girandeh"), QStringLiteral("نام گيرنده"), 1500},
        {QStringLiteral("mozoh"), QStringLiteral("موضوع"), 2500},
        {QStringLiteral("aghdam"), QStringLiteral("اقدام"), 2500},
        {QStringLiteral("no"), QStringLiteral("نوع پيام"), 1400},
        {QStringLiteral("date"), QStringLiteral("تاريخ ارسال"), 2400},
        {QStringLiteral("pasokh"), QStringLiteral("پاسخ"), 2500},
        {QStringLiteral("return_date"), QStringLiteral("تاريخ پاسخ"), 2400},
        {QStringLiteral("sound"), QStringLiteral("صوت پاسخ"), 900, 0, false, nullptr, true},
        {QStringLiteral("person_pasokh"),
         list == lookback::answered ? QStringLiteral("نام پاسح دهنده") : QStringLiteral("نام پاسخ دهنده"), 1500},
    };
}

ui::item_grid* make_grid(QWidget* parent, const QString& name, std::vector<ui::grid_column> columns) {
    auto* grid = new ui::item_grid(parent);
    grid->setObjectName(name);
    grid->set_columns(std::move(columns));
    grid->set_view_only();
    grid->set_reports_position(true);
    return grid;
}

// The first entry is empty and preselected, so a search without a choice passes an empty kind.
QComboBox* kind_filter(QWidget* parent, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setToolTip(QStringLiteral("نوع پيام"));
    // Chosen from the list only: the box takes no typing.
    box->setEditable(false);
    box->addItem(QString());
    box->addItems(filter_kind_names());
    box->setCurrentIndex(0);
    return box;
}

}  // namespace

// Leaves `available` and `show` unset, so forms go through startup's own functions.
opening_ui standard_opening_ui() {
    opening_ui u;
    u.ask = browse::prompts::standard();
    u.message_view = &show_message_view;
    return u;
}

// The four background works are made before load, because load fills lists through them. A null
// `conn` is allowed and stands for the shared connection.
payam::payam(db::connection* conn, opening_ui ui, QWidget* parent)
    : QWidget(parent), conn_(conn), ui_(std::move(ui)) {
    // Without a view, opening a message would end in the notice that it is not available.
    if (!ui_.message_view)
        ui_.message_view = &show_message_view;
    setObjectName(QStringLiteral("payam"));
    setLayoutDirection(Qt::RightToLeft);
    // Closing deletes the object, which is why code that runs later, or after something modal,
    // holds the window through a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    // A failure of a received list closes the window, whose own lists they
    // are; a failed search only tells it.
    const auto background = [this](bool closes) {
        auto work = std::make_unique<ui::background_work>();
        // Called with a null failure when the reading ended without an error. Otherwise the
        // exception is rethrown here to get back its type and its error details.
        work->on_end = [this, closes](bool, std::exception_ptr failure) {
            if (!failure)
                return;
            try {
                std::rethrow_exception(failure);
            } catch (const db::db_exception& e) {
                if (closes)
                    fail(e);
                else
                    ui_.ask.error(e.error());
            }
        };
        return work;
    };
    for (auto& work : fill_work_)
        work = background(true);
    for (auto& work : search_work_)
        work = background(false);
    build();
    // The callback captures this window, so the destructor has to end the registration again.
    current().opened([this](qint64 serial, const QString& answer) { write_answer(serial, answer); });
    // Every activation hides the answers' voice column, as the lists have
    // none, and empties the current tab's caption.
    ui::on_activation(this, [this] {
        SSDBGrid5->setColumnHidden(lookback_sound, true);
        SSDBGrid3->setColumnHidden(lookback_sound, true);
        SSTab1->setTabText(SSTab1->currentIndex(), QString());
        notebook->activated();
    });
    load();
}

payam::~payam() {
    current().closed();
}

// Resolved on each call, so a window built without a connection uses whatever is shared at that
// moment.
db::connection& payam::conn() const {
    return conn_ ? *conn_ : db::shared();
}

// The grids are made before the pages, which place them in their layouts. Signals are connected
// after the tabs are added: the first addTab changes the current tab, and tab_changed would then
// run while the notebook tab isn't made yet.
void payam::build() {
    mtablo = new QLineEdit(this);
    mtablo->setObjectName(QStringLiteral("mtablo"));
    mtablo->setReadOnly(true);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    SSDBGrid10 = make_grid(this, QStringLiteral("SSDBGrid10"), pending_grid_columns());
    SSDBGrid11 = make_grid(this, QStringLiteral("SSDBGrid11"), pending_grid_columns());
    SSDBGrid5 = make_grid(this, QStringLiteral("SSDBGrid5"), lookback_grid_columns(lookback::answered));
    SSDBGrid3 = make_grid(this, QStringLiteral("SSDBGrid3"), lookback_grid_columns(lookback::sent));

    // One builder for the answered and the sent page. It works on local widgets and stores them in
    // that page's own members at the end; the click handlers keep `list` by value to know which
    // page they serve.
    auto lookback_page = [this](lookback list) {
        const bool answered = list == lookback::answered;
        auto* page = new QWidget(SSTab1);
        auto* filters = new QHBoxLayout;
        auto* who = new ui::data_combo(answered ? QStringLiteral("list_carbar") : QStringLiteral("list_carbar1"),
                                       {QStringLiteral("name")}, 0, page);
        who->setEditable(true);
        who->setMinimumWidth(160);
        who->notice = [this](const QString& t) { ui_.ask.notice(t); };
        QComboBox* kinds = kind_filter(page, answered ? QStringLiteral("no_payam") : QStringLiteral("no_payam1"));
        auto* from = new ui::date_box(page);
        auto* to = new ui::date_box(page);
        auto* copy = new QPushButton(QStringLiteral("تا"), page);
        auto* calc = new QPushButton(page);
        calc->setToolTip(search_tooltip);
        calc->setText(search_tooltip);
        auto* document = new QPushButton(document_tooltip, page);
        document->setToolTip(document_tooltip);
        from->setObjectName(answered ? QStringLiteral("mdate1") : QStringLiteral("mdate3"));
        to->setObjectName(answered ? QStringLiteral("mdate2") : QStringLiteral("mdate4"));
        copy->setObjectName(answered ? QStringLiteral("m_to1") : QStringLiteral("m_to2"));
        calc->setObjectName(answered ? QStringLiteral("m_calc1") : QStringLiteral("m_calc2"));
        document->setObjectName(answered ? QStringLiteral("msanad") : QStringLiteral("msanad1"));
        filters->addWidget(new QLabel(answered ? QStringLiteral("نام فرستنده") : QStringLiteral("نام گيرنده"), page));
        filters->addWidget(who);
        filters->addWidget(kinds);
        filters->addWidget(new QLabel(QStringLiteral("از تاريخ"), page));
        filters->addWidget(from);
        filters->addWidget(copy);
        filters->addWidget(to);
        filters->addWidget(calc);
        filters->addWidget(document);
        QPushButton* recall_button = nullptr;
        if (!answered) {
            recall_button = new QPushButton(QStringLiteral("حذف"), page);
            recall_button->setObjectName(QStringLiteral("m_delete"));
            recall_button->setToolTip(recall_tooltip);
            filters->addWidget(recall_button);
        }
        filters->addStretch();
        auto* layout = new QVBoxLayout(page);
        layout->addLayout(filters);
        layout->addWidget(answered ? SSDBGrid5 : SSDBGrid3, 1);
        if (answered) {
            list_carbar = who, no_payam = kinds, mdate1 = from, mdate2 = to, m_to1 = copy, m_calc1 = calc;
            msanad = document;
        } else {
            // Stored before the event filter is installed below, because eventFilter reads
            // list_carbar1.
            list_carbar1 = who, no_payam1 = kinds, mdate3 = from, mdate4 = to, m_to2 = copy, m_calc2 = calc;
            msanad1 = document, m_delete = recall_button;
            // The recipient filter names an unknown text but lets the focus go.
            who->set_check_on_leave(false);
            // An editable box has its focus in the inner line edit, so both are watched.
            who->installEventFilter(this);
            if (who->lineEdit())
                who->lineEdit()->installEventFilter(this);
        }
        QObject::connect(copy, &QPushButton::clicked, this, [from, to] { to->set_date_text(from->date_text()); });
        // `search` lets database errors through, and an exception must not escape a Qt slot, so it
        // is caught and reported here.
        QObject::connect(calc, &QPushButton::clicked, this, [this, list] {
            try {
                search(list);
            } catch (const db::db_exception& e) {
                ui_.ask.error(e.error());
            }
        });
        QObject::connect(document, &QPushButton::clicked, this, [this, list] { show_document(list); });
        if (recall_button)
            QObject::connect(recall_button, &QPushButton::clicked, this, [this] { recall(); });
        return page;
    };
    auto list_page = [this](ui::item_grid* grid) {
        auto* page = new QWidget(SSTab1);
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(grid);
        return page;
    };

    // The order of these calls is fixed: the tab index is cast to cartable_tab and back throughout
    // the class, so received, answered, sent and substitute must stay first, in this order.
    SSTab1->addTab(list_page(SSDBGrid10), QString());
    SSTab1->addTab(lookback_page(lookback::answered), QString());
    SSTab1->addTab(lookback_page(lookback::sent), QString());
    SSTab1->addTab(list_page(SSDBGrid11), QString());
    request_sheets = new requests::request_tab(conn_, requests::request_prompts::standard(), SSTab1);
    SSTab1->addTab(request_sheets, QString());
    phone_book = new personal::phone_book_tab(conn_, ui_.ask, SSTab1);
    SSTab1->addTab(phone_book, QString());
    notebook = new personal::notebook_tab(conn_, ui_.ask, SSTab1);
    SSTab1->addTab(notebook, QString());
    own_documents = new personal::own_documents_tab(conn_, ui_.ask, SSTab1);
    SSTab1->addTab(own_documents, QString());
    settings = new personal::settings_tab(conn_, ui_.ask, SSTab1);
    SSTab1->addTab(settings, QString());
    const QStringList& tips = tab_tooltips();
    // Nine is the number of tabs added above. Both lists of texts and pictures are indexed
    // directly and need at least as many entries.
    for (int tab = 0; tab < 9; ++tab) {
        SSTab1->setTabToolTip(tab, tips[tab]);
        SSTab1->setTabIcon(tab, ui::meaning_icon(tab_pictures()[tab]));
    }
    SSTab1->setToolTip(tips[0]);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mtablo);
    layout->addWidget(SSTab1, 1);
    resize(980, 560);

    for (auto [grid, tab] : {std::pair{SSDBGrid10, cartable_tab::received}, std::pair{SSDBGrid11, cartable_tab::substitute}}) {
        // A click in another column than `run` does nothing here; it may still move the current
        // cell, which publishes.
        grid->set_button_click([this, grid, tab](int row, int column) {
            if (column == pending_run)
                open_row(grid, tab, row);
        });
    }
    for (ui::item_grid* grid : {SSDBGrid10, SSDBGrid11, SSDBGrid5, SSDBGrid3})
        QObject::connect(grid, &ui::item_grid::currentCellChanged, this, [this](int, int, int, int) { publish(); });
    QObject::connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { tab_changed(tab); });
    QObject::connect(SSTab1, &QTabWidget::tabBarDoubleClicked, this, [this](int) { reload_current_tab(); });
    ui::install_escape_close(this);
}

// Fills the whole window once, at the end of the constructor. The date filters start as the login
// date on both ends, so a first search covers that single day.
void payam::load() {
    const startup::login_state_values& state = startup::login_state();
    for (ui::date_box* box : {mdate1, mdate2, mdate3, mdate4})
        box->set_date_text(state.login_date);
    setWindowTitle(payam_caption(state.active_user_name));
    // Centred for the width the zoom will give it, at the top of the area.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move((screen->availableGeometry().width() - width()) / 2 - width() * state.zoom_percent / 100 / 2, 0);
    try {
        // Runs before fill_received so that an item it adds can appear in the first reading.
        add_notebook_reminder(conn(), state.active_company, state.active_user_name, state.login_date,
                              calendar::server_date_time(conn()));
        std::vector<QStringList> names;
        for (const QString& name : member_names(conn(), state.active_company))
            names.push_back({name});
        list_carbar->fill(names);
        list_carbar1->fill(names);
        // Filling may leave an entry selected; both person filters are to start empty.
        for (ui::data_combo* box : {list_carbar, list_carbar1}) {
            box->setCurrentIndex(-1);
            box->setEditText(QString());
        }
        // The board is a single-line field, so line breaks are taken out.
        mtablo->setText(notice_board(conn(), state.active_company).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
        request_sheets->load();
        settings->load();
        phone_book->load();
        own_documents->load();
        fill_received();
        fill_substitute();
    } catch (const db::db_exception& e) {
        // Nothing after the failed step runs: the window is about to close, so neither layouts nor
        // a current item are needed.
        fail(e);
        return;
    }
    // The last number tells the grids' layouts apart and matches the number in each grid's name;
    // together with the window's object name it identifies the layout.
    ui::use_grid_layout_file(*SSDBGrid10, objectName(), 10);
    ui::use_grid_layout_file(*SSDBGrid11, objectName(), 11);
    ui::use_grid_layout_file(*SSDBGrid5, objectName(), 5);
    ui::use_grid_layout_file(*SSDBGrid3, objectName(), 3);
    ui::use_grid_layout_file(*phone_book->SSDBGrid2, objectName(), 2);
    ui::use_grid_layout_file(*own_documents->SSDBGrid4, objectName(), 4);
    publish();
}

void payam::fail(const db::db_exception& error) {
    loaded_ = false;
    ui_.ask.error(error.error());
    // The close is put off to the event loop because this can run inside the constructor, through
    // load, or in a background work's end handler, and closing deletes the window. The QPointer
    // covers a window that is gone by then.
    QPointer<payam> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            ui::close_form(self);
    });
}

void payam::fill_received() {
    const startup::login_state_values& state = startup::login_state();
    fill_list(SSDBGrid10, pending_reader(state.active_company, state.active_user_name, shown_in::received));
}

// False when the user stands in for nobody; the list is then left as it was. Database errors pass
// to the caller, as in fill_received.
bool payam::fill_substitute() {
    const startup::login_state_values& state = startup::login_state();
    const std::optional<QString> member = substituted_member(conn(), state.active_company, state.active_user_name);
    if (!member)
        return false;
    substituted_ = *member;
    fill_list(SSDBGrid11, pending_reader(state.active_company, substituted_, shown_in::other_lists));
    return true;
}

void payam::fill_list(ui::item_grid* grid, pending_reader reader) {
    // The first screen at once; the rest on a connection of its own, by one
    // statement whose rows are packed there as they come and handed over
    // part by part in order while the window answers, so that the window
    // thread only moves them in. A new fill of the same list or the close
    // stops it.
    const int list = grid == SSDBGrid10 ? received_list : substitute_list;
    ui::background_work& work = *fill_work_[list];
    // Stopped before the rows are replaced, or a part of the former reading could be appended to
    // the new list.
    work.stop();
    grid->set_packed_rows(reader.next(conn(), first_part_rows));
    // A list that fits in the first 200 rows needs no second connection.
    if (reader.done())
        return;
    // The reader is copied with the position it has reached, so read_rest goes on after the first
    // part: of 450 rows, 200 are shown at once and 250 follow as one part.
    work.start(conn(), [grid, reader](db::connection& own, const ui::background_work::step_sink& give) mutable {
        hand_over_in_parts<db::packed_row>(
            give, [&](const std::function<void(db::packed_row&&)>& take) { reader.read_rest(own, take); },
            [grid](std::shared_ptr<std::vector<db::packed_row>> rows) {
                // The outer function runs on the reading thread and only wraps the rows; the
                // returned one runs on the window's thread, where the grid may be touched.
                return [grid, rows] { grid->append_packed_rows(std::move(*rows)); };
            });
    });
}

// True while either pending list is still being read, so its row count may yet grow.
bool payam::filling() const {
    return fill_work_[received_list]->running() || fill_work_[substitute_list]->running();
}

bool payam::searching() const {
    return search_work_[0]->running() || search_work_[1]->running();
}

// Double-clicking a tab reads just the received and substitute lists again; the answered and sent
// ones change through their search buttons or a recall.
void payam::reload_current_tab() {
    const int tab = SSTab1->currentIndex();
    if (tab != static_cast<int>(cartable_tab::received) && tab != static_cast<int>(cartable_tab::substitute))
        return;
    try {
        if (tab == static_cast<int>(cartable_tab::received))
            fill_received();
        else
            fill_substitute();
    } catch (const db::db_exception& e) {
        fail(e);
        return;
    }
    publish();
}

// Throws on a database error in the first part; later errors reach the end handler of the work,
// which reports them and leaves the window open.
void payam::search(lookback list) {
    const startup::login_state_values& state = startup::login_state();
    const bool answered = list == lookback::answered;
    lookback_filter filter;
    filter.from = (answered ? mdate1 : mdate3)->date_text();
    filter.to = (answered ? mdate2 : mdate4)->date_text();
    filter.other = (answered ? list_carbar : list_carbar1)->currentText();
    filter.kind = (answered ? no_payam : no_payam1)->currentText();
    ui::background_work& work = *search_work_[answered ? 0 : 1];
    // Must come before the kept records are replaced: a late part of the former search would
    // otherwise be mixed into the new result.
    work.stop();
    // The first screen now; the rest on a connection of its own, handed
    // over part by part in order while the window answers. A new search or
    // the close stops it.
    lookback_reader reader(state.active_company, state.active_user_name, list, filter);
    // Read before the grid and the records are touched, so if it fails the rows already shown stay
    // together with their records.
    std::vector<lookback_record> first = reader.next(conn(), first_part_rows);
    (answered ? SSDBGrid5 : SSDBGrid3)->set_rows(lookback_rows(first, list));
    lookback_records& kept = answered ? answered_ : sent_;
    // Grid and records are exchanged together and published afterwards, since the current item is
    // looked up in the records by the grid's row.
    drop_aside(kept);
    kept.append(packed_records(first));
    publish();
    if (reader.done())
        return;
    const qsizetype columns = static_cast<qsizetype>(lookback_grid_columns(list).size());
    // Made at the first search that needs it and kept for later ones; each of the two lists has
    // its own.
    std::unique_ptr<db::aside_session>& session = search_session_[answered ? 0 : 1];
    if (!session)
        session = std::make_unique<db::aside_session>();
    // The column count is worked out beforehand, and the reader goes along as a copy, so the
    // reading itself touches no widget. `this` is used only in the steps that the window runs.
    work.start(*session, conn(), [this, list, reader, columns](db::connection& own, const ui::background_work::step_sink& give) mutable {
        // Each row packed here as it comes, into its record and its list
        // row, so that the window thread only moves them in and the row's
        // texts go at once.
        using packed_line = std::pair<db::packed_row, db::packed_row>;  // the record, its row
        lookback_packer packer(list, columns);
        hand_over_in_parts<packed_line>(
            give,
            [&](const std::function<void(packed_line&&)>& take) {
                reader.read_rest(own, [&](const db::row_view& row) {
                    packed_line line;
                    packer.pack(row, line.first, line.second);
                    take(std::move(line));
                });
            },
            [this, list](std::shared_ptr<std::vector<packed_line>> part) {
                // The pairs are split into two vectors while still on the reading thread, which
                // leaves two bulk moves for the window.
                auto records = std::make_shared<std::vector<db::packed_row>>();
                auto rows = std::make_shared<std::vector<db::packed_row>>();
                records->reserve(part->size());
                rows->reserve(part->size());
                for (packed_line& line : *part) {
                    records->push_back(std::move(line.first));
                    rows->push_back(std::move(line.second));
                }
                // Records go in before rows, so a grid row never exists without its record, even
                // if the grid signals a change while appending.
                return [this, list, records, rows] {
                    (list == lookback::answered ? answered_ : sent_).append(std::move(*records));
                    (list == lookback::answered ? SSDBGrid5 : SSDBGrid3)->append_packed_rows(std::move(*rows));
                };
            });
    });
}

// Publishing here makes the item of the newly chosen tab the current one, even though no cell has
// changed.
void payam::tab_changed(int tab) {
    SSTab1->setTabText(tab, QString());
    if (SSTab1->widget(tab) == notebook)
        notebook->shown();
    // value() gives an empty text for an index out of range, such as -1.
    SSTab1->setToolTip(tab_tooltips().value(tab));
    publish();
}

// The pending lists keep no records, so their item is rebuilt from the cells of the row, hidden
// ones included. The answered and sent lists take it from their records. The other tabs have no
// item.
std::optional<current_item> payam::current_of(cartable_tab tab) const {
    switch (tab) {
    case cartable_tab::received:
    case cartable_tab::substitute: {
        const ui::item_grid* grid = tab == cartable_tab::received ? SSDBGrid10 : SSDBGrid11;
        const int row = grid->currentRow();
        // currentRow is -1 when no cell is current.
        if (row < 0 || row >= grid->data_row_count())
            return std::nullopt;
        return pending_item(grid->rows_model()->row_cells(row), tab);
    }
    case cartable_tab::answered:
    case cartable_tab::sent: {
        const ui::item_grid* grid = tab == cartable_tab::answered ? SSDBGrid5 : SSDBGrid3;
        const lookback_records& records = tab == cartable_tab::answered ? answered_ : sent_;
        const int row = grid->currentRow();
        // Tested against the records, not the grid, because it is the records that are indexed.
        if (row < 0 || row >= static_cast<int>(records.size()))
            return std::nullopt;
        return records[static_cast<std::size_t>(row)].item;
    }
    default:
        return std::nullopt;
    }
}

// Tabs without a list publish an empty item, so the item of a tab left behind doesn't linger.
void payam::publish() {
    const auto tab = static_cast<cartable_tab>(SSTab1->currentIndex());
    current().publish(tab, current_of(tab));
}

// Works on a copy of the item. The grid is updated afterwards, and only if the opening changed the
// answer.
void payam::open_row(ui::item_grid* grid, cartable_tab tab, int row) {
    if (row < 0 || row >= grid->data_row_count())
        return;
    // Moving the current cell publishes through the signal; the explicit publish below is needed
    // when the row was current already.
    if (grid->currentRow() != row)
        grid->setCurrentCell(row, pending_run);
    current_item item = pending_item(grid->rows_model()->row_cells(row), tab);
    current().publish(tab, item);
    const QString before = item.pasokh;
    // Opening can show modal forms, during which the window may be closed and deleted. The grid
    // belongs to it, so `self` is tested before the grid is used.
    QPointer<payam> self(this);
    open_cartable_item(conn(), tab, item, ui_);
    if (self && item.pasokh != before)
        mark_answered(grid, row, item.pasokh);
}

// The stored answer is what later stops the row from being opened again, as it is read back from
// this hidden cell. An empty answer is stored too, but leaves the colours as they are.
void payam::mark_answered(ui::item_grid* grid, int row, const QString& answer) {
    grid->set_cell(row, pending_pasokh, answer);
    if (!answer.trimmed().isEmpty())
        for (int column : red_columns)
            if (QTableWidgetItem* cell = grid->item(row, column))
                cell->setForeground(QColor(255, 0, 0));
}

// Receives an answer from an opened form, which knows the serial but not the row. A serial found
// in neither list changes nothing.
void payam::write_answer(qint64 serial, const QString& answer) {
    const QString wanted = QString::number(serial);
    // The current rows are tried first: the form was most likely opened from one of them, and this
    // spares going through long lists.
    for (ui::item_grid* grid : {SSDBGrid10, SSDBGrid11}) {
        const int current_row = grid->currentRow();
        if (current_row >= 0 && current_row < grid->data_row_count() &&
            grid->cell(current_row, pending_serial) == wanted) {
            mark_answered(grid, current_row, answer);
            return;
        }
    }
    // The search ends at the first match, with the received list before the substitute list.
    for (ui::item_grid* grid : {SSDBGrid10, SSDBGrid11})
        for (int row = 0; row < grid->data_row_count(); ++row)
            if (grid->cell(row, pending_serial) == wanted) {
                mark_answered(grid, row, answer);
                return;
            }
}

// An empty list returns before anything is published or opened.
void payam::show_document(lookback list) {
    const auto tab = list == lookback::answered ? cartable_tab::answered : cartable_tab::sent;
    const std::optional<current_item> item = current_of(tab);
    const lookback_records& records = list == lookback::answered ? answered_ : sent_;
    if (records.empty())
        return;
    // The first record when none is current, as the bound list has one.
    const current_item shown = item ? *item : records.front().item;
    current().publish(tab, shown);
    show_item_document(conn(), &shown, ui_);
}

void payam::recall() {
    // The first record when none is current.
    std::optional<current_item> copy = current_of(cartable_tab::sent);
    // A copy, not a pointer into sent_: the window goes on answering during the recall, and a part
    // still being read may move the records in memory.
    if (!copy && !sent_.empty())
        copy = sent_.front().item;
    // An empty list passes null, and the recall handles that itself. True means the list has to be
    // read again, which is done with the filters as they stand now.
    if (recall_sent_item(conn(), copy ? &*copy : nullptr, ui_)) {
        try {
            search(lookback::sent);
        } catch (const db::db_exception& e) {
            ui_.ask.error(e.error());
        }
    }
}

bool payam::eventFilter(QObject* watched, QEvent* event) {
    // Reacts only when the focus goes to another control. The check waits for the event loop,
    // because during FocusOut the new focus isn't settled; if the box has it back by then, nothing
    // is said.
    if (event->type() == QEvent::FocusOut && (watched == list_carbar1 || watched == list_carbar1->lineEdit()) &&
        ui::leaves_for_another_control(static_cast<QFocusEvent*>(event))) {
        QPointer<payam> self(this);
        QTimer::singleShot(0, this, [self] {
            if (!self || self->list_carbar1->hasFocus())
                return;
            if (!self->list_carbar1->entry_valid())
                self->ui_.ask.notice(text_input::invalid_entry_text);
        });
    }
    // The event is passed on in any case, so the focus is never held back.
    return QWidget::eventFilter(watched, event);
}

}  // namespace cartable
