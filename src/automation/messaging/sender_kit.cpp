/*
 * Holds what the messaging windows share: small widget makers, a log tab filtered by date and
 * user, and a base window with three tabs and a recipient grid. The base constructor fixes the
 * grid's column numbers by kind, and recipients() and append_recipients() use that layout to
 * translate between grid rows and recipients. Recipients come in from the hand-over, a list file
 * or editing in the grid, and go out to a list file or to the derived window's send. A derived
 * window such as fax_form fills the settings and reports pages itself, then calls place() and
 * fill_from_handover().
 */
#include "automation/messaging/sender_kit.h"

#include "automation/messaging/sender_tables.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/busy.h"
#include "platform/ui/date_box.h"
#include "platform/ui/entry_check.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/login_state.h"
#include "tools/dialogs/pickers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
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
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace automation {

// A length of zero or less leaves Qt's own limit in force. The name is read as Latin-1, so it
// should stay plain ASCII.
QLineEdit* sender_box(const char* name, int length, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    if (length > 0)
        b->setMaxLength(length);
    return b;
}

QPushButton* sender_button(const char* name, const QString& text, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    return b;
}

// Puts the caller's columns first and the common log columns after them, then lays the tab out in
// the page. The page must not have a layout yet, since Qt does not replace an existing one. The
// page owns the tab; the returned pointer is only for access.
send_log_tab* send_log_tab::fill(QWidget* page, db::connection& conn, QString table, std::vector<column> own,
                                 QString layout_name, browse::prompts ask) {
    own.insert(own.end(), {{QStringLiteral("attach"), QStringLiteral("توضيح")},
                           {QStringLiteral("serial"), QStringLiteral("serial")},
                           {QStringLiteral("name"), QStringLiteral("نام كاربر")},
                           {QStringLiteral("datetime"), QStringLiteral("تاريخ / ساعت")}});
    auto* tab = new send_log_tab(conn, std::move(table), std::move(own), std::move(layout_name), std::move(ask), page);
    (new QVBoxLayout(page))->addWidget(tab);
    return tab;
}

send_log_tab::send_log_tab(db::connection& conn, QString table, std::vector<column> columns, QString layout_name,
                           browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), table_(std::move(table)), columns_(std::move(columns)), ask_(std::move(ask)) {
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("از تاريخ"), this));
    mdate1 = new ui::date_box(this);
    mdate1->setObjectName(QStringLiteral("mdate1"));
    top->addWidget(mdate1);
    top->addWidget(new QLabel(QStringLiteral("تا"), this));
    mdate2 = new ui::date_box(this);
    mdate2->setObjectName(QStringLiteral("mdate2"));
    top->addWidget(mdate2);
    top->addWidget(new QLabel(QStringLiteral("نام كاربر"), this));
    list_carbar = new QComboBox(this);
    list_carbar->setObjectName(QStringLiteral("list_carbar"));
    list_carbar->setEditable(true);
    // Typed text must not become an item of its own: list_log() uses the box's index as an index
    // into users_, and an extra item would break that match.
    list_carbar->setInsertPolicy(QComboBox::NoInsert);
    list_carbar->setMinimumWidth(180);
    top->addWidget(list_carbar);
    m_calc1 = sender_button("m_calc1", QStringLiteral("محاسبه"), QStringLiteral("محاسبه"), this);
    m_delete = sender_button("m_delete", QStringLiteral("حذف اطلاعات"), QStringLiteral("حذف اطلاعات"), this);
    top->addWidget(m_calc1);
    top->addWidget(m_delete);
    top->addStretch();
    SSDBGrid2 = new ui::item_grid(this);
    SSDBGrid2->setObjectName(QStringLiteral("SSDBGrid2"));
    std::vector<ui::grid_column> grid_columns;
    for (const column& c : columns_)
        grid_columns.push_back({c.field, c.caption, 2000});
    SSDBGrid2->set_columns(std::move(grid_columns));
    SSDBGrid2->set_view_only();
    SSDBGrid2->set_reports_position(true);
    // The number 2 keeps this grid's layout apart from that of SSDBGrid1, which uses 1 under the
    // same window name.
    ui::use_grid_layout_file(*SSDBGrid2, layout_name, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(SSDBGrid2, 1);

    const auto& s = startup::login_state();
    mdate1->set_date_text(s.login_date);
    mdate2->set_date_text(s.login_date);
    // Read once, when the tab is built. Item i of the box stands for users_[i], so the box must be
    // neither sorted nor filled in another order.
    users_ = users::activity_log_users(conn_, s.active_company);
    for (const users::activity_user& u : users_)
        list_carbar->addItem(u.name);
    // Adding the first item to an empty box selects it, so the choice is taken back here. The tab
    // then starts with no user named.
    list_carbar->setCurrentIndex(-1);
    list_carbar->setEditText(QString());
    // In an editable box the typing happens in its line edit, so both are watched for the loss of
    // focus.
    list_carbar->installEventFilter(this);
    if (list_carbar->lineEdit())
        list_carbar->lineEdit()->installEventFilter(this);

    // list_log() lets exceptions out, so the click wraps it; clear_log() does its own wrapping.
    connect(m_calc1, &QPushButton::clicked, this, [this] { browse::run_reported(ask_, [this] { list_log(); }); });
    connect(m_delete, &QPushButton::clicked, this, [this] { clear_log(); });
}

// Reads the log for the active company, the two dates and, if one is chosen, the user, then
// replaces the grid's rows.
void send_log_tab::list_log() {
    ui::busy_spell busy;
    std::optional<int> user;
    const int current = list_carbar->currentIndex();
    // The text is tested as well as the index because erasing the name can leave the old index
    // behind. With entry 3 chosen and then erased, the index may still be 3, but the empty text
    // means no user is passed on.
    if (!list_carbar->currentText().trimmed().isEmpty() && current >= 0 && current < static_cast<int>(users_.size()))
        user = users_[static_cast<std::size_t>(current)].serial;
    QStringList fields;
    // Fields are asked for in column order, so cell i of each row read lands under column i.
    for (const column& c : columns_)
        fields << c.field;
    const db::row_set found = read_send_log(conn_, table_, fields, startup::login_state().active_company,
                                            mdate1->date_text(), mdate2->date_text(), user);
    std::vector<QStringList> rows;
    rows.reserve(static_cast<std::size_t>(found.record_count()));
    for (const QVariantList& r : found.rows()) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << v.toString();
        rows.push_back(std::move(cells));
    }
    // By now the tab sits in its window, so the window's own name picks the layout; a tab without
    // a parent passes an empty name.
    ui::use_grid_layout_file(*SSDBGrid2, parentWidget() ? window()->objectName() : QString(), 2);
    SSDBGrid2->set_rows(rows);
}

// Clears by table and active company only: the dates and the user box do not narrow what is
// deleted. The list is read again in the same reported run, so the closing notice appears only if
// both steps succeed.
void send_log_tab::clear_log() {
    if (!ask_.ask(clear_question))
        return;
    const bool ok = browse::run_reported(ask_, [this] {
        clear_send_log(conn_, table_, startup::login_state().active_company);
        list_log();
    });
    if (ok)
        ask_.short_notice(cleared_notice);
}

// Checks the typed user name against users_. When the accepted text belongs to another entry than
// the current one, that entry is selected, so that list_log() filters by the name the user sees.
bool send_log_tab::check_user_box() {
    const users::user_box_result r = users::check_user_box(list_carbar->currentText(), users_, list_carbar->currentIndex());
    if (r.accepted) {
        if (r.entry >= 0 && r.entry != list_carbar->currentIndex())
            list_carbar->setCurrentIndex(r.entry);
        return true;
    }
    // The notice can take the focus while it is open, which would queue another check of the same
    // text. The flag keeps eventFilter() quiet until it is closed, and the focus then goes back to
    // the box for a correction.
    refusing_ = true;
    ask_.notice(text_input::invalid_entry_text);
    refusing_ = false;
    list_carbar->setFocus(Qt::OtherFocusReason);
    return false;
}

// Only watches the events; they go on to their widgets as usual.
bool send_log_tab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !refusing_ &&
        (watched == list_carbar || watched == list_carbar->lineEdit()) &&
        ui::leaves_for_another_control(static_cast<QFocusEvent*>(event))) {
        QPointer<send_log_tab> self(this);
        // The check waits until the focus change is complete. By then hasFocus() tells whether the
        // user came back to the box, and a notice no longer opens in the middle of the focus
        // event.
        QTimer::singleShot(0, this, [self] {
            if (self && !self->list_carbar->hasFocus())
                self->check_user_box();
        });
    }
    return QWidget::eventFilter(watched, event);
}

// Builds the parts common to the SMS, mail and fax windows; the kind selects the captions, the
// grid columns and their numbers. The settings and reports pages are left without a layout, so
// that the derived window can set its own.
sender_window::sender_window(db::connection* conn, messaging::list_kind kind, const QString& name,
                             const QString& caption, browse::prompts ask, QWidget* parent)
    : QWidget(parent), ask_(std::move(ask)), conn_(conn), kind_(kind) {
    setObjectName(name);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    // The window deletes itself once closed, so it must be created with new, and a plain pointer
    // to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    settings_page = new QWidget(SSTab1);
    send_page = new QWidget(SSTab1);
    reports_page = new QWidget(SSTab1);
    SSTab1->addTab(settings_page, QStringLiteral("تنظيمات"));
    const char* send_caption = kind == messaging::list_kind::sms    ? "ارسال اس ام اس"
                               : kind == messaging::list_kind::mail ? "ارسال ايميل"
                                                                    : "ارسال فکس";
    SSTab1->addTab(send_page, QString::fromUtf8(send_caption));
    SSTab1->addTab(reports_page, QStringLiteral("گزارشات"));

    auto* v = new QVBoxLayout(send_page);
    const char* list_caption = kind == messaging::list_kind::sms
                                   ? "فقط شرکتهايي که داراي شماره موبايل هستند ليست شده است"
                               : kind == messaging::list_kind::mail ? "فقط شرکتهايي که داراي آدرس ايميل هستند ليست شده است"
                                                                    : "فقط شرکتهايي که داراي شماره فکس هستند ليست شده است";
    v->addWidget(new QLabel(QString::fromUtf8(list_caption), send_page));
    SSDBGrid1 = new ui::item_grid(send_page);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    std::vector<ui::grid_column> columns;
    if (kind == messaging::list_kind::sms) {
        columns = {{QStringLiteral("subject"), QStringLiteral("متن ارسالي"), 3000, 200},
                   {QStringLiteral("tel"), QStringLiteral("شماره موبايل"), 1500, 200},
                   {QStringLiteral("person_name"), QStringLiteral("نام"), 2500, 200},
                   {QStringLiteral("radif"), QStringLiteral("رديف"), 600, 0, false, nullptr, false, true}};
        // SMS rows begin with the message text, which moves the other columns by one. The other
        // kinds keep the members' initial values, which have to fit the order address 0, name 1,
        // number 2, with text_col_ negative for "no text column". Any change to the columns must
        // be matched here and in append_recipients().
        text_col_ = 0;
        address_col_ = 1;
        name_col_ = 2;
        number_col_ = 3;
    } else {
        const bool mail = kind == messaging::list_kind::mail;
        columns = {{mail ? QStringLiteral("email") : QStringLiteral("fax"),
                    mail ? QStringLiteral("آدرس ايميل") : QStringLiteral("شماره فکس"), 2500, 200},
                   {QStringLiteral("person_name"), QStringLiteral("نام"), 2500, 200},
                   {QStringLiteral("radif"), QStringLiteral("رديف"), 600, 0, false, nullptr, false, true}};
    }
    SSDBGrid1->set_columns(std::move(columns));
    SSDBGrid1->set_enter_rule(ui::enter_rule::as_tab);
    SSDBGrid1->set_reports_position(true);
    ui::use_grid_layout_file(*SSDBGrid1, name, 1);
    v->addWidget(SSDBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    const char* send_tip = kind == messaging::list_kind::sms    ? "ارسال اس ام اس"
                           : kind == messaging::list_kind::mail ? "ارسال ايميل"
                                                                : "ارسال فکس";
    m_calc = sender_button("m_calc", QString::fromUtf8(send_tip), QString::fromUtf8(send_tip), send_page);
    update = sender_button("update", QStringLiteral("XML"), QStringLiteral("ذخيره بصورت XML"), send_page);
    find = sender_button("find", QStringLiteral("انتخاب فايل"), QStringLiteral("انتخاب فايل"), send_page);
    // Stays hidden; load_list() records in it the path of the list it was given.
    mfile_file = new QLineEdit(send_page);
    mfile_file->setObjectName(QStringLiteral("mfile_file"));
    mfile_file->hide();
    for (QPushButton* b : {m_calc, update, find})
        buttons->addWidget(b);
    buttons->addStretch();
    send_buttons = new QVBoxLayout;
    send_buttons->addLayout(buttons);
    v->addLayout(send_buttons);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(SSTab1);
    resize(900, 560);
    connect(update, &QPushButton::clicked, this, [this] { save_list(); });
    connect(find, &QPushButton::clicked, this, [this] { load_list_from_picker(); });
    ui::install_escape_close(this);
}

// A null conn_ means the shared connection, which is looked up at each call rather than kept.
db::connection& sender_window::conn() const {
    return conn_ ? *conn_ : db::shared();
}

// Centres the window across the screen at the top edge. The width must be final before this is
// called.
void sender_window::place() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int zoom = startup::login_state().zoom_percent;
        // The zoom counts as extra width in percent, and half of that extra is taken off the left
        // position. For a width of 900 on a screen of 1920, zoom 0 gives 510; zoom 20 gives 510 -
        // 90 = 420, which centres a window of 1080.
        move((screen->availableGeometry().width() - width()) / 2 - width() * zoom / 200, 0);
    }
}

// Gives one recipient for each data row, in grid order, without dropping any. A row with too few
// cells yields empty strings, since value() does not fail on an index out of range.
std::vector<messaging::recipient> sender_window::recipients() const {
    std::vector<messaging::recipient> out;
    for (const QStringList& r : SSDBGrid1->data_rows())
        out.push_back({r.value(address_col_).trimmed(), r.value(name_col_).trimmed(),
                       text_col_ >= 0 ? r.value(text_col_).trimmed() : QString(), r.value(number_col_)});
    return out;
}

// Sets the old rows followed by the new ones, so three rows plus two make five with the old on
// top. Duplicates are not looked for: loading the same list twice shows its recipients twice. The
// cells must be added in the constructor's column order.
void sender_window::append_recipients(const std::vector<messaging::recipient>& rows) {
    std::vector<QStringList> all = SSDBGrid1->data_rows();
    all.reserve(all.size() + rows.size());
    for (const messaging::recipient& r : rows) {
        QStringList cells;
        if (text_col_ >= 0)
            cells << r.text;
        cells << r.address << r.name << r.number;
        all.push_back(cells);
    }
    SSDBGrid1->set_rows(all);
}

void sender_window::fill_from_handover() {
    browse::run_reported(ask_, [this] { append_recipients(messaging::take_handover(conn(), kind_)); });
}

// Writes the grid to a list file in the export folder. An empty list or a missing folder setting
// is reported before the question, so the user is not asked to confirm something that cannot be
// done.
void sender_window::save_list() {
    SSDBGrid1->finish_editing();
    const std::vector<messaging::recipient> rows = recipients();
    if (rows.empty()) {
        ask_.short_notice(no_rows_notice);
        return;
    }
    const QString folder = startup::login_state().export_place_folder.trimmed();
    if (folder.isEmpty()) {
        ask_.short_notice(no_export_folder_notice);
        return;
    }
    if (!ask_.ask(sure_question))
        return;
    ui::busy_spell busy;
    try {
        // The hour and minute come from this computer's clock, while the date in the file name
        // comes from the database server.
        const QTime now = QTime::currentTime();
        const QString name = messaging::list_file_name(kind_, calendar::server_date(conn()), now.hour(), now.minute());
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(name);
        messaging::save_list_file(path, kind_, rows);
        ask_.short_notice(file_word + QDir::toNativeSeparators(path) + saved_word);
    } catch (const std::exception&) {
        ask_.short_notice(save_failed_notice);
    }
}

// Adds the file's recipients to those already in the grid. The file is loaded completely before
// the grid is touched, so a failed load leaves the rows as they were.
void sender_window::load_list(const QString& path) {
    mfile_file->setText(QDir::toNativeSeparators(path));
    ui::busy_spell busy;
    try {
        append_recipients(messaging::load_list_file(path, kind_));
    } catch (const std::exception&) {
        ask_.short_notice(load_failed_notice);
        return;
    }
    if (SSDBGrid1->data_row_count() > 0)
        SSDBGrid1->setCurrentCell(0, 0);
    ask_.short_notice(moved_notice);
}

// The choice comes back through the shared picker_state(), not through the result of exec().
void sender_window::load_list_from_picker() {
    tools::file_picker picker(tools::picker_kind::xml, this);
    picker.exec();
    // A picker closed without a choice reads the file chosen before again.
    load_list(tools::picker_state().chosen_file);
}

}  // namespace automation
