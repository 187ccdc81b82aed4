/*
 * Shows the action log in a read-only grid, filtered by a date range and optionally by one user.
 * The constructor builds the window, sets both dates to the login date and fills the user box;
 * search() then takes the criteria from the widgets, reads the rows on a separate connection and
 * hands them to the grid. The user box is checked after the focus has left it, through eventFilter
 * and a zero-delay timer. users_ and the rows of the box share one order, so an index into one is
 * an index into the other.
 */
#include "users/carbar_control.h"

#include "platform/db/aside_work.h"
#include "platform/db/connection.h"
#include "platform/db/packed_row.h"
#include "platform/ui/busy.h"
#include "platform/ui/date_box.h"
#include "platform/ui/entry_check.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/db/db_error.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/login_state.h"
#include "platform/text/text_input.h"
#include "schema/catalogue.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace users {

namespace {

// Grid columns whose texts are trimmed as the rows are loaded: farsi_saz,
// attach and amal.
constexpr int trimmed_columns = 3;

// Trimming goes by position, so it depends on farsi_saz, attach and amal staying the first three
// entries of activity_log_columns().
QString cell_text(const QVariant& value, int column) {
    const QString text = value.toString();
    return column < trimmed_columns ? text.trimmed() : text;
}

}  // namespace

carbar_control::carbar_control(db::connection* conn, QWidget* parent) : QWidget(parent), conn_(conn) {
    // Set before the grid is made, because the grid's layout file is looked up further down by
    // this object name.
    setObjectName(QStringLiteral("carbar_control"));
    setWindowTitle(carbar_control_caption);
    setLayoutDirection(Qt::RightToLeft);
    // Closing destroys the window, so it has to be created with new and no pointer to it may be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* date_panel = new QHBoxLayout;
    date_panel->addWidget(new QLabel(QStringLiteral("از تاريخ"), this));
    mdate1 = new ui::date_box(this);
    mdate1->setObjectName(QStringLiteral("mdate1"));
    date_panel->addWidget(mdate1);
    SSCommand1 = new QPushButton(QStringLiteral("تا"), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    date_panel->addWidget(SSCommand1);
    mdate2 = new ui::date_box(this);
    mdate2->setObjectName(QStringLiteral("mdate2"));
    date_panel->addWidget(mdate2);
    date_panel->addStretch();

    auto* user_panel = new QHBoxLayout;
    user_panel->addWidget(new QLabel(QStringLiteral("نام كاربر"), this));
    list_carbar = new QComboBox(this);
    list_carbar->setObjectName(QStringLiteral("list_carbar"));
    list_carbar->setEditable(true);
    list_carbar->setInsertPolicy(QComboBox::NoInsert);
    auto* user_list = new QStandardItemModel(0, 2, list_carbar);
    user_list->setHorizontalHeaderLabels({QStringLiteral("سريال"), QStringLiteral("نام كاربر")});
    list_carbar->setModel(user_list);
    auto* user_view = new QTableView(list_carbar);
    list_carbar->setView(user_view);
    // The second column, the name, is what the edit field shows and matches; the number in the
    // first column appears only in the opened list.
    list_carbar->setModelColumn(1);
    user_view->verticalHeader()->hide();
    user_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    user_view->horizontalHeader()->setStretchLastSection(true);
    list_carbar->setMinimumWidth(200);
    user_panel->addWidget(list_carbar);
    m_calc = new QPushButton(QStringLiteral("محاسبه"), this);
    m_calc->setObjectName(QStringLiteral("m_calc"));
    m_calc->setToolTip(QStringLiteral("محاسبه"));
    user_panel->addWidget(m_calc);
    mm_delete = new QPushButton(QStringLiteral("حذف اطلاعات"), this);
    mm_delete->setObjectName(QStringLiteral("mm_delete"));
    mm_delete->setToolTip(QStringLiteral("حذف اطلاعات"));
    user_panel->addWidget(mm_delete);
    user_panel->addStretch();

    SSDBGrid1 = new ui::item_grid(this);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    std::vector<ui::grid_column> columns;
    for (int c = 0; c < activity_log_columns().size(); ++c)
        columns.push_back({activity_log_columns().at(c), activity_log_captions().value(c), 1500});
    SSDBGrid1->set_columns(std::move(columns));
    SSDBGrid1->set_view_only();
    ui::use_grid_layout_file(*SSDBGrid1, objectName(), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(date_panel);
    layout->addLayout(user_panel);
    layout->addWidget(SSDBGrid1, 1);
    resize(900, 500);

    // Top of the screen, centred for the width the zoom will give it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int zoom = startup::login_state().zoom_percent;
        // Half of the zoom's extra width is taken off the centred position. On a 1920 wide screen,
        // with a width of 900 and a zoom of 25, this gives 510 - 112 = 398, which centres the
        // later width of 1125.
        move((screen->availableGeometry().width() - width()) / 2 - width() * zoom / 100 / 2, 0);
    }

    QObject::connect(SSCommand1, &QPushButton::clicked, this, [this] { copy_from_date(); });
    QObject::connect(m_calc, &QPushButton::clicked, this, [this] {
        // A failing read must not leave the event loop through the click.
        try {
            search();
        } catch (const db::db_exception& e) {
            startup::report_error(e);
        }
    });
    // The log is never deleted from here.
    QObject::connect(mm_delete, &QPushButton::clicked, this, [] {});
    // Both the box and its inner editor are watched, since eventFilter accepts a focus loss from
    // either of them.
    list_carbar->installEventFilter(this);
    if (list_carbar->lineEdit())
        list_carbar->lineEdit()->installEventFilter(this);
    ui::install_escape_close(this);

    mdate1->set_date_text(startup::login_state().login_date);
    mdate2->set_date_text(startup::login_state().login_date);
    fill_users();
}

// Resolved at each call, so a window made without a connection asks for the shared one whenever it
// needs it.
db::connection& carbar_control::conn() const {
    return conn_ ? *conn_ : db::shared();
}

// Replaces users_ and the list rows together and in the same order; search() and check_user_box()
// use the box's index directly on users_.
void carbar_control::fill_users() {
    users_ = activity_log_users(conn(), startup::login_state().active_company);
    auto* list = static_cast<QStandardItemModel*>(list_carbar->model());
    list->removeRows(0, list->rowCount());
    for (const activity_user& u : users_)
        list->appendRow({new QStandardItem(QString::number(u.serial)), new QStandardItem(u.name)});
    // The box starts empty: all users.
    list_carbar->setCurrentIndex(-1);
    list_carbar->setEditText(QString());
}

// Copies the start date into the end date, which narrows the search to a single day.
void carbar_control::copy_from_date() {
    mdate2->set_date_text(mdate1->date_text());
}

void carbar_control::search() {
    ui::begin_busy();
    activity_search s{mdate1->date_text(), mdate2->date_text(), std::nullopt};
    const int current = list_carbar->currentIndex();
    // The text is tested as well as the index because an emptied box can still have a current
    // entry; empty text means all users. The upper bound protects the access to users_.
    if (!list_carbar->currentText().trimmed().isEmpty() && current >= 0 &&
        current < static_cast<int>(users_.size()))
        s.user_serial = users_[static_cast<std::size_t>(current)].serial;
    try {
        // A long range is most of the log: it is read, and its cells made,
        // on a connection of its own while the window goes on drawing
        // itself; the grid then takes the rows in one step.
        auto found = std::make_shared<db::row_set>();
        auto rows = std::make_shared<std::vector<db::packed_row>>();
        const qsizetype columns = activity_log_columns().size();
        // The criteria are captured by value, so the work on the other connection reads no widget.
        // The two shared pointers keep the results alive for both sides.
        db::aside_work read(conn(), [found, rows, s, columns](db::connection& own) {
            *found = read_activity_log(own, s);
            rows->reserve(std::size_t(found->record_count()));
            QStringList cells;
            for (const QVariantList& r : found->rows()) {
                cells.clear();
                for (int c = 0; c < static_cast<int>(r.size()); ++c)
                    cells << cell_text(r.value(c), c);
                rows->emplace_back(cells, columns);
            }
        });
        // The rows may be used only after this returns, because until then the work is still
        // filling them.
        read.wait_answering();
        SSDBGrid1->set_packed_rows(*rows);
        // The log's rows as read (untrimmed), for the exports, typed when
        // one asks for them.
        SSDBGrid1->set_source_rows([found] {
            return db::typed_rowset(*found,
                                    schema::declared_types(schema::global_catalogue(), QStringLiteral("carbar_control")));
        });
    } catch (...) {
        // Every path out of search() has to match begin_busy() with one end_busy(); the error then
        // goes on to the caller, which for the button is the handler that reports it.
        ui::end_busy();
        throw;
    }
    ui::end_busy();
}

bool carbar_control::check_user_box() {
    const user_box_result r = users::check_user_box(list_carbar->currentText(), users_, list_carbar->currentIndex());
    if (r.accepted) {
        // The box is moved only when the name belongs to another entry, as when a name was typed
        // instead of picked. Empty text gives -1 and leaves the index alone.
        if (r.entry >= 0 && r.entry != list_carbar->currentIndex())
            list_carbar->setCurrentIndex(r.entry);
        return true;
    }
    // The notice itself takes the focus from the box. With the flag set, eventFilter ignores that
    // loss and does not queue another check and a second notice.
    refusing_ = true;
    startup::show_msg_box(text_input::invalid_entry_text);
    refusing_ = false;
    // The notice took the window's activation; the box takes the focus back.
    window()->activateWindow();
    list_carbar->setFocus(Qt::OtherFocusReason);
    return false;
}

bool carbar_control::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !refusing_ &&
        (watched == list_carbar || watched == list_carbar->lineEdit()) &&
        ui::leaves_for_another_control(static_cast<QFocusEvent*>(event))) {
        // Checked once the focus has settled, never inside the focus change.
        QPointer<carbar_control> self(this);
        // By the time this runs the focus may be back in the box, and then nothing is checked. The
        // window is the timer's context object, so closing it also cancels the call.
        QTimer::singleShot(0, this, [self] {
            if (self && !self->list_carbar->hasFocus())
                self->check_user_box();
        });
    }
    // The event is passed on in every case; the filter only observes the focus change and never
    // holds it back.
    return QWidget::eventFilter(watched, event);
}

}  // namespace users
