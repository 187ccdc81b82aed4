/*
 * Builds and runs a tabbed system window: read-only connection and folder details, two choices
 * saved to the database, and maintenance tools behind a service code. The constructor creates the
 * widgets in build() and then loads their values in fill(), so build() has to come first. Buttons
 * lead to methods that ask for confirmation where the work is far-reaching, then mostly hand a
 * callable to run_tool(), which supplies the shared connection, the hourglass and the error
 * report. A success notice follows only when run_tool() returns true. The weekday is saved when
 * its box loses focus, the zoom when the window closes.
 */
#include "tools/information.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/busy.h"
#include "platform/ui/escape_close.h"
#include "platform/pictures/pictures.h"
#include "platform/ui/report/own_connection_work.h"
#include "schema/entry_points.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/file_dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login_state.h"
#include "tools/backup.h"
#include "tools/information_texts.h"
#include "tools/maintenance.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace tools {

namespace {

// The settings object is made anew on each call, so no value is cached here. The part of the key
// before the slash is the ini group: "maintenance/service_code" is service_code under
// [maintenance]. A missing key gives an empty string, which callers treat as "not configured".
QString installation_setting(const QString& key) {
    QSettings ini(startup::settings_file(startup::installation_folder()), QSettings::IniFormat);
    return ini.value(key).toString().trimmed();
}

// Read-only rather than disabled, so the text can still be selected and copied. The box shows the
// value passed at creation and does not follow later changes of the login state.
QLineEdit* shown_box(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

// With auto-default off, Qt does not let Enter pick the button when the widgets sit in a dialog;
// Enter in the service code box has a handler of its own.
QPushButton* tool_button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// This name is used both to look for an existing help database and as the target of the restore,
// so the two steps stay in agreement.
const QString help_database = QStringLiteral("help_account");
const QString help_data_file = QStringLiteral("help_account_data.mdf");
// Sets a question's paragraphs apart from the closing "are you sure" line.
const QString breaks = QStringLiteral("\r\r");

// Runs a tool over the shared connection under the hourglass; its error goes
// to the error report. True when it ran through.
bool run_tool(const std::function<void(db::connection&)>& tool) {
    // Without a shared connection the tool is not run and no message appears; the caller sees the
    // same false as after an error.
    if (!db::has_shared())
        return false;
    ui::begin_busy();
    try {
        tool(db::shared());
    } catch (const db::db_exception& e) {
        // The hourglass is taken down before the error is reported, so the report does not appear
        // under a busy cursor. Each begin_busy() needs its end_busy() on this path as well as on
        // the normal one.
        ui::end_busy();
        startup::report_error(e);
        return false;
    }
    ui::end_busy();
    return true;
}

}  // namespace

QString service_code_setting() { return installation_setting(QStringLiteral("maintenance/service_code")); }
QString remote_support_setting() { return installation_setting(QStringLiteral("maintenance/remote_support_url")); }

information::information(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("information"));
    setWindowTitle(information_caption);
    setLayoutDirection(Qt::RightToLeft);
    build();
    fill();
    ui::install_escape_close(this);
}

information::~information() = default;

// Creates the four tabs and the bottom row, then makes the connections. The widget pointers have
// no initial value in the class, so nothing may use them before the part of this method that sets
// them.
void information::build() {
    const auto& s = startup::login_state();
    auto* all = new QVBoxLayout(this);
    Label8 = new QLabel(information_banner, this);
    Label8->setObjectName(QStringLiteral("Label8"));
    QFont bold = Label8->font();
    bold.setBold(true);
    Label8->setFont(bold);
    Label8->setAlignment(Qt::AlignCenter);
    all->addWidget(Label8);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    all->addWidget(SSTab1);

    auto* user = new QWidget(SSTab1);
    auto* uf = new QFormLayout(user);
    mserver = shown_box(user, "mserver", s.server_name);
    mtimeout = shown_box(user, "mtimeout", QString::number(s.login_time_out));
    mcarbar = shown_box(user, "mcarbar", s.active_user_name);
    mcompany = shown_box(user, "mcompany", s.active_company_name);
    mcompany_code = shown_box(user, "mcompany_code", QString::number(s.active_company));
    mdatabase = shown_box(user, "mdatabase", QStringLiteral(" ACCOUNT") + s.fiscal_year);
    mversion = shown_box(user, "mversion", version_number);
    mweek = new QComboBox(user);
    mweek->setObjectName(QStringLiteral("mweek"));
    mweek->setEditable(false);  // typing is ignored
    mweek->addItems(weekdays);
    // Lets eventFilter() see the box lose focus, which is when the chosen weekday is saved.
    // Setting the index in fill() therefore writes nothing by itself.
    mweek->installEventFilter(this);
    SSDBCommand1 = tool_button(user, "SSDBCommand1", tab_user);
    uf->addRow(label_server, mserver);
    uf->addRow(label_timeout, mtimeout);
    uf->addRow(label_user, mcarbar);
    uf->addRow(label_company, mcompany);
    uf->addRow(label_company_code, mcompany_code);
    uf->addRow(label_database, mdatabase);
    uf->addRow(label_version, mversion);
    uf->addRow(label_week, mweek);
    uf->addRow(SSDBCommand1);
    SSTab1->addTab(user, tab_user);

    auto* folders = new QWidget(SSTab1);
    auto* ff = new QFormLayout(folders);
    mlayout_report = shown_box(folders, "mlayout_report", s.layout_report_folder);
    mlayout_print = shown_box(folders, "mlayout_print", s.layout_print_folder);
    mbackup_place = shown_box(folders, "mbackup_place", s.user_backup_place);
    mexport_place = shown_box(folders, "mexport_place", s.export_place_folder);
    mzarib_resize = new QComboBox(folders);
    mzarib_resize->setObjectName(QStringLiteral("mzarib_resize"));
    mzarib_resize->setToolTip(zoom_tip);
    mzarib_resize->setEditable(false);
    mzarib_resize->addItems({QStringLiteral("12"), QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("75")});
    const QString zoom = QString::number(s.zoom_percent);
    // The lookup is repeated after the possible append, so the index below is valid in both cases:
    // 50 is found at index 2, while 0 is appended and found at index 4.
    if (mzarib_resize->findText(zoom) < 0)
        mzarib_resize->addItem(zoom);  // a zoom outside the list (0) shows as it is
    mzarib_resize->setCurrentIndex(mzarib_resize->findText(zoom));
    mtoday = shown_box(folders, "mtoday", s.login_date);
    SSDBCommand11 = tool_button(folders, "SSDBCommand11", QString());
    SSDBCommand11->setToolTip(delete_layouts_tip);
    SSDBCommand11->setIcon(ui::meaning_icon("delete"));
    ff->addRow(QStringLiteral("Layout Report"), mlayout_report);
    ff->addRow(QStringLiteral("Layout Print"), mlayout_print);
    ff->addRow(QStringLiteral("Backup Place"), mbackup_place);
    ff->addRow(QStringLiteral("Export Place"), mexport_place);
    ff->addRow(label_zoom, mzarib_resize);
    ff->addRow(label_today, mtoday);
    ff->addRow(SSDBCommand11);
    SSTab1->addTab(folders, tab_folders);

    auto* company = new QWidget(SSTab1);
    auto* cg = new QGridLayout(company);
    SSDBCommand2 = tool_button(company, "SSDBCommand2", caption_service);
    mservice_code = new QLineEdit(company);
    mservice_code->setObjectName(QStringLiteral("mservice_code"));
    mservice_code->setEchoMode(QLineEdit::Password);
    // Stays hidden until SSDBCommand2 is clicked, and is hidden again once the right code has been
    // entered.
    mservice_code->hide();
    SSDBCommand5 = tool_button(company, "SSDBCommand5", caption_help_db);
    SSDBCommand10 = tool_button(company, "SSDBCommand10", caption_remote);
    SSDBCommand12 = tool_button(company, "SSDBCommand12", caption_upgrade);
    SSDBCommand9 = tool_button(company, "SSDBCommand9", caption_views);
    SSDBCommand6 = tool_button(company, "SSDBCommand6", caption_to_persian);
    SSDBCommand7 = tool_button(company, "SSDBCommand7", caption_to_arabic);
    SSDBCommand13 = tool_button(company, "SSDBCommand13", caption_tabs);
    SSDBCommand8 = tool_button(company, "SSDBCommand8", caption_probe);
    build_rowguid = tool_button(company, "build_rowguid", caption_build_guid);
    delete_rowguid = tool_button(company, "delete_rowguid", caption_delete_guid);
    sale_move = tool_button(company, "sale_move", caption_sale_move);
    SSCommand1 = tool_button(company, "SSCommand1", caption_send);
    text_sql = new QPlainTextEdit(company);
    text_sql->setObjectName(QStringLiteral("text_sql"));
    text_sql->setLayoutDirection(Qt::LeftToRight);
    // Counts cells in a two-column grid. The first line takes row 0 and leaves the counter at 1,
    // so the first button of the loop lands at row 1, column 1, and the next at row 2, column 0.
    // The eleventh has counter 11 and goes to row 6, column 1. The counter then stands at 12,
    // which puts text_sql on row 8 across both columns and SSCommand1 on row 9. Another button in
    // the list moves these down by itself.
    int row = 0;
    cg->addWidget(SSDBCommand2, row, 0);
    cg->addWidget(mservice_code, row++, 1);
    for (QPushButton* b : {SSDBCommand5, SSDBCommand10, SSDBCommand12, SSDBCommand9, SSDBCommand6, SSDBCommand7,
                           SSDBCommand13, SSDBCommand8, build_rowguid, delete_rowguid, sale_move}) {
        cg->addWidget(b, row / 2 + 1, row % 2);
        ++row;
    }
    cg->addWidget(text_sql, row / 2 + 2, 0, 1, 2);
    cg->addWidget(SSCommand1, row / 2 + 3, 0);
    SSTab1->addTab(company, tab_company);

    auto* contact = new QLabel(SSTab1);
    contact->setObjectName(QStringLiteral("contact"));
    contact->setAlignment(Qt::AlignCenter);
    const QString picture = QDir(startup::installation_folder()).filePath(QStringLiteral("contact.png"));
    // Without the picture the tab is still added, with an empty label.
    if (QFile::exists(picture))
        contact->setPixmap(QPixmap(picture));
    SSTab1->addTab(contact, tab_contact);

    ansaraf = tool_button(this, "ansaraf", QStringLiteral("انصراف"));
    ansaraf->setIcon(ui::meaning_icon("cancel"));
    farsi_saz = new QLineEdit(this);
    farsi_saz->setObjectName(QStringLiteral("farsi_saz"));
    farsi_saz->setMaxLength(3);
    farsi_saz->setFixedWidth(40);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ansaraf);
    bottom->addStretch();
    bottom->addWidget(farsi_saz);
    all->addLayout(bottom);
    // Has to come after the tool widgets are created, since it goes through their pointers. It
    // puts the window in its starting state, with the tools hidden.
    show_tools(false);

    connect(ansaraf, &QPushButton::clicked, this, [this] { ui::close_form(this); });
    connect(SSDBCommand1, &QPushButton::clicked, this, [] { startup::show_form(QStringLiteral("information_riz")); });
    connect(SSDBCommand11, &QPushButton::clicked, this, [this] { delete_grid_layouts(); });
    // Opens the code box empty and ready for typing; the check itself waits for Enter in that box.
    connect(SSDBCommand2, &QPushButton::clicked, this, [this] {
        mservice_code->clear();
        mservice_code->show();
        mservice_code->setFocus();
    });
    connect(mservice_code, &QLineEdit::returnPressed, this, [this] { check_service_code(); });
    connect(SSDBCommand5, &QPushButton::clicked, this, [this] { install_help_database(); });
    connect(SSDBCommand10, &QPushButton::clicked, this, [] {
        const QString address = remote_support_setting();
        if (!address.isEmpty())
            QDesktopServices::openUrl(QUrl(address));  // the browser fetches it; nothing is run here
    });
    connect(SSDBCommand12, &QPushButton::clicked, this, [this] { upgrade_database(); });
    connect(SSDBCommand9, &QPushButton::clicked, this, [] {
        if (startup::ask_yesno(sure))
            startup::show_notice(no_views_here);
    });
    connect(SSDBCommand6, &QPushButton::clicked, this, [this] { letters(6); });
    connect(SSDBCommand7, &QPushButton::clicked, this, [this] { letters(7); });
    connect(SSDBCommand13, &QPushButton::clicked, this, [this] { letters(13); });
    connect(SSDBCommand8, &QPushButton::clicked, this, [this] { start_keyboard_probe(); });
    // textEdited is sent for typing but not for clear() or setText(), so emptying the box in
    // start_keyboard_probe() does not end the probe. An emptied box is passed over too, and the
    // probe keeps waiting.
    connect(farsi_saz, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (!probing_ || typed.isEmpty())
            return;
        // Switched off before the verdict is worked out, so one start gives at most one notice. A
        // letter that is neither of the two also ends the probe, without a notice.
        probing_ = false;
        if (const std::optional<QString> notice = keyboard_probe_notice(typed))
            startup::show_notice(*notice);
    });
    connect(build_rowguid, &QPushButton::clicked, this, [this] { row_guids(true); });
    connect(delete_rowguid, &QPushButton::clicked, this, [this] { row_guids(false); });
    connect(sale_move, &QPushButton::clicked, this, [this] { move_sales(); });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { run_statement(); });
    resize(720, 520);
}

// Places the window and loads the stored weekday. It relies on the size set at the end of build().
void information::fill() {
    const auto& s = startup::login_state();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // Centres the window, then shifts it left by half its width times the zoom, and never past
        // 0. For a window 720 wide on an area 1920 wide at zoom 25: 600 - 720 * 25 / 200 = 510.
        // Vertically a seventh of the free height stays above it: 520 high on 1080 gives 80.
        move(std::max(0, (r.width() - width()) / 2 - width() * s.zoom_percent / 200),
             std::max(0, (r.height() - height()) / 7));
    }
    if (!db::has_shared())
        return;
    try {
        // The stored day counts from 1 and the box from 0: day 1 selects the first entry of
        // weekdays, day 7 the last. A number outside 1 to 7 leaves nothing selected.
        mweek->setCurrentIndex(first_day_of_year(db::shared()) - 1);
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
    SSTab1->setCurrentIndex(0);
}

// Shows or hides the widgets behind the service code as one group. The help, remote support and
// upgrade buttons are not in the list and stay visible. A new tool that belongs behind the code
// must be added here.
void information::show_tools(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{SSDBCommand9, SSDBCommand6, SSDBCommand7, SSDBCommand13,
                                                      SSDBCommand8, build_rowguid, delete_rowguid, sale_move,
                                                      SSCommand1, text_sql})
        w->setVisible(on);
    // run_statement() tests this flag as well, so it must change together with the visibility.
    tools_shown_ = on;
}

// Runs on Enter in the code box. The setting arrives trimmed but the typed text is compared as it
// stands, so a space typed at the end makes it differ.
void information::check_service_code() {
    const QString code = service_code_setting();
    // Without a code in the settings the tools are never shown.
    if (!code.isEmpty() && mservice_code->text() == code) {
        show_tools(true);
        mservice_code->hide();
    }
    // Emptied after a match and after a mismatch alike, so the typed code does not stay in the
    // widget. After a mismatch the box remains open for another try.
    mservice_code->clear();
}

void information::save_week() {
    const int at = mweek->currentIndex();
    // Turns the box's index back into the stored day, the reverse of fill(): index 6 is saved as
    // 7. With nothing selected the index is -1 and day 1 is saved.
    run_tool([at](db::connection& c) { set_first_day_of_year(c, at >= 0 ? at + 1 : 1); });
}

void information::save_zoom_on_close() {
    if (closing_saved_)
        return;
    // Set before the write, so a second close event does not save again, even when the first
    // attempt failed.
    closing_saved_ = true;
    const int zoom = mzarib_resize->currentText().toInt();
    // The zoom is stored under the logged-in user's serial. The login state takes the new value
    // only after the database has accepted it, so the session and the stored setting do not drift
    // apart.
    if (run_tool([zoom](db::connection& c) { save_zoom(c, startup::login_state().user_serial, zoom); }))
        startup::login_state_mut().zoom_percent = zoom;
}

// Two separate questions must both be answered yes before files are deleted: the first explains
// what is lost, the second warns that other users may share the folder. The folder is the one
// shown in mlayout_report, and a result of 0 brings the "no files" notice.
void information::delete_grid_layouts() {
    if (!startup::ask_yesno_big(layouts_question_1 + breaks + layouts_question_2 + QStringLiteral("\r\r\r") + sure))
        return;
    if (!startup::ask_yesno(layouts_question_3 + breaks + sure))
        return;
    startup::show_notice(delete_files_of(mlayout_report->text()) > 0 ? layouts_deleted : layouts_none);
}

void information::install_help_database() {
    if (!db::has_shared())
        return;
    // A copy of the shared connection's settings serves both the probe and the restore, which work
    // on connections of their own.
    const db::connection_settings settings = db::shared().settings();
    try {
        // The probe connection is a temporary and ends with this condition, before the restore
        // begins. An existing help database ends the method, so it is not restored over.
        if (db::connection(settings, QStringLiteral("help_probe")).database_exists(help_database)) {
            startup::show_notice(help_installed);
            return;
        }
    } catch (const db::db_exception& e) {
        startup::report_error(e);
        return;
    }
    // An empty choice leaves the remembered folder as it was, and the work goes on with that one.
    // Only when it is blank too does the method stop.
    const QString chosen = startup::browse_folder(this, startup::last_folder(), caption_help_db);
    if (!chosen.isEmpty())
        startup::last_folder() = chosen;
    const QString folder = startup::last_folder().trimmed();
    if (folder.isEmpty())
        return;
    // The help data file is a one-piece backup of the help database.
    const QString file = QDir(folder).filePath(help_data_file);
    if (!QFile::exists(file)) {
        startup::show_notice(help_file_missing);
        return;
    }
    // Beside the window, behind the bar and its cancel: a cancel or a
    // failure leaves no help database, so a later install starts afresh.
    try {
        // Written by the restore and read by the progress bar. The callback holds this counter and
        // the other locals by reference, so run_with_progress() must not return while the restore
        // is still using them.
        std::atomic<int> permille{0};
        ui::run_with_progress(this, caption_help_db, permille, [&](const std::atomic<bool>& cancelled) {
            restore_backup({file}, settings, help_database, backup_progress{&permille, &cancelled});
        });
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
}

void information::upgrade_database() {
    if (!startup::ask_yesno(QStringLiteral("\r") + sure_other))
        return;
    if (run_tool([](db::connection& c) { schema::run_schema_setup(c); }))
        startup::show_notice(upgrade_done);
}

void information::letters(int which) {
    if (!startup::ask_yesno(letters_question + breaks + sure))
        return;
    // 6 and 7 match the button names; every other number, 13 included, means dropping tabs.
    const letter_change change = which == 6   ? letter_change::to_persian
                                 : which == 7 ? letter_change::to_arabic
                                              : letter_change::drop_tabs;
    if (run_tool([change](db::connection& c) { change_letters(c, change); }))
        startup::show_notice(letters_done);
}

void information::row_guids(bool build) {
    // Building shows the longer question, which explains the tables concerned; deleting shows just
    // the confirmation.
    if (!startup::ask_yesno(build ? guid_question + breaks + sure_other : QStringLiteral("\r") + sure_other))
        return;
    if (!db::has_shared())
        return;
    // Asked before run_tool(), so a database that cannot take row guids gets its own message
    // instead of an error report.
    if (!row_guids_possible(db::shared())) {
        startup::show_msg_box(no_guids_here);
        return;
    }
    if (run_tool([build](db::connection& c) { build ? build_row_guids(c) : delete_row_guids(c); }))
        startup::show_notice(build ? guid_built : guid_deleted);
}

// The Arabic kaf is looked for first, so a text holding both letters counts as installed.
std::optional<QString> keyboard_probe_notice(const QString& typed) {
    if (typed.contains(QChar(0x0643)))
        return probe_installed;
    if (typed.contains(QChar(0x06A9)))
        return probe_not_installed;
    return std::nullopt;
}

void information::start_keyboard_probe() {
    // A program cannot switch the workstation's keyboard layout and press
    // its keys for itself here: the user presses the ";" key with the
    // Persian layout, and that key's letter tells which driver types it.
    probing_ = true;
    farsi_saz->clear();
    farsi_saz->setFocus();
}

// Only the active company's sale returns are passed on. The question says that the move cannot be
// undone.
void information::move_sales() {
    if (!startup::ask_yesno(sale_move_question + breaks + sure))
        return;
    const int company = startup::login_state().active_company;
    // Each invoice's number is shown and waits for OK before it is converted.
    if (run_tool([company](db::connection& c) {
            move_sale_returns(c, company, [](qint64 invoice) { startup::show_msg_box(QString::number(invoice)); });
        }))
        startup::show_notice(sale_move_done);
}

void information::run_statement() {
    // Only shown after the service code: the service engineer's own statement.
    const QString statement = text_sql->toPlainText().trimmed();
    // The flag is tested here too, not just the button's visibility, because the method is public
    // and can be called directly.
    if (!tools_shown_ || statement.isEmpty())
        return;
    // The statement goes out without a question and without a success notice; a database error
    // shows through run_tool(). Capturing by reference works because run_tool() finishes the call
    // before it returns.
    run_tool([&statement](db::connection& c) { c.exec_direct(statement); });
}

void information::closeEvent(QCloseEvent* event) {
    // The zoom is read from its box while the window is still whole, before the base class handles
    // the event.
    save_zoom_on_close();
    QWidget::closeEvent(event);
}

// Only watches: the event is passed on to the base class, so the box still handles its own loss of
// focus.
bool information::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mweek && event->type() == QEvent::FocusOut)
        save_week();
    return QWidget::eventFilter(watched, event);
}

}  // namespace tools
