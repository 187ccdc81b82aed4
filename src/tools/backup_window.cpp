/*
 * Builds the backup dialog and runs its three jobs: writing a backup, keeping the reminder hour
 * and emptying the save histories. The constructor creates the widgets, connects them and ends
 * with fill(), which proposes a folder and a name from the login state and the database.
 * run_backup() turns the entries into a backup_target, shrinks the database, writes the pieces
 * behind a progress bar and then logs the action. The jobs share the program's database
 * connection, and database errors are caught inside each job, so a button's handler does not pass
 * them on to Qt's event loop.
 */
#include "tools/backup_window.h"

#include "platform/db/db_error.h"
#include "platform/db/private_files.h"
#include "platform/ui/busy.h"
#include "platform/ui/report/own_connection_work.h"
#include "platform/ui/escape_close.h"
#include "platform/pictures/pictures.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login/login_session.h"
#include "startup/login/server_file.h"
#include "startup/login_state.h"
#include "platform/text/persian_date.h"
#include "startup/table_helpers.h"
#include "tools/backup_texts.h"
#include "tools/maintenance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTime>
#include <QVBoxLayout>

namespace tools {

// Built once on the first call and returned by reference afterwards. clean_histories() joins these
// names straight into its DELETE statements, so the list must hold nothing but fixed table names.
const QStringList& save_history_tables() {
    static const QStringList tables = {
        QStringLiteral("hasab_sanad_save"),  QStringLiteral("nagad_sanad_save"),  QStringLiteral("stock_sanad_save"),
        QStringLiteral("anbar_sanad_save"),  QStringLiteral("kharid_sanad_save"), QStringLiteral("forosh_sanad_save"),
        QStringLiteral("amval_sanad_save"),  QStringLiteral("pas_sanad_save"),    QStringLiteral("file_sanad_save")};
    return tables;
}

namespace {

// Makes a list that starts on its first entry, so callers put the "nothing chosen" entry first.
// The parent widget owns the box.
QComboBox* choice_list(QWidget* parent, const char* name, const QString& tip, const QStringList& entries) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(tip);
    box->setEditable(false);  // only a list entry can be picked
    box->addItems(entries);
    box->setCurrentIndex(0);
    return box;
}

// Both ends are included: numbers(1, 3) gives "1", "2", "3". A `from` above `to` gives an empty
// list.
QStringList numbers(int from, int to) {
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << QString::number(i);
    return list;
}

}  // namespace

backup_system::backup_system(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BACKUP_system"));
    setWindowTitle(backup_caption);
    setLayoutDirection(Qt::RightToLeft);

    auto* all = new QVBoxLayout(this);
    auto* heading = new QLabel(backup_heading, this);
    heading->setAlignment(Qt::AlignCenter);
    all->addWidget(heading);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(50);
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(50);
    // The blank entry stands for an undivided backup: it reads as 0, which run_backup() raises to
    // one piece.
    mnumber = choice_list(this, "mnumber", backup_pieces_tip, QStringList{QString()} + numbers(1, 10));
    with_compress = new QCheckBox(backup_compress_caption, this);
    with_compress->setObjectName(QStringLiteral("with_compress"));
    with_compress->setChecked(true);
    // Midnight is the last entry, "0", after 1 to 23; the blank entry comes first, so an hour is
    // not preselected until fill() finds a saved one. The entries carry no leading zero, and
    // fill() looks the saved text up in the same form.
    mclock = choice_list(this, "mclock", backup_clock_tip, QStringList{QString()} + numbers(1, 23) + QStringList{QStringLiteral("0")});
    // The hour is saved when the box loses the focus, and QComboBox has no signal for that, so the
    // dialog watches its events.
    mclock->installEventFilter(this);

    auto* form = new QFormLayout;
    form->addRow(backup_folder_label, Text1);
    form->addRow(backup_name_label, Text2);
    auto* pieces_text = new QLabel(backup_pieces_text, this);
    pieces_text->setWordWrap(true);
    form->addRow(mnumber, pieces_text);
    form->addRow(with_compress);
    auto* clock_text = new QLabel(backup_clock_text, this);
    clock_text->setWordWrap(true);
    form->addRow(mclock, clock_text);
    all->addLayout(form);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    all->addWidget(Label1);
    Label5 = new QLabel(backup_reminder, this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->hide();
    all->addWidget(Label5);

    help = new QPushButton(QStringLiteral("?"), this);
    help->setObjectName(QStringLiteral("help"));
    help->setToolTip(backup_help_tip);
    MDELETE = new QPushButton(this);
    MDELETE->setObjectName(QStringLiteral("MDELETE"));
    MDELETE->setToolTip(backup_clean_tip);
    MDELETE->setIcon(ui::meaning_icon("delete"));
    Command1 = new QPushButton(QStringLiteral("تاييد"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(ui::meaning_icon("ok"));
    Command2 = new QPushButton(QStringLiteral("انصراف"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setIcon(ui::meaning_icon("cancel"));
    // Push buttons in a QDialog are auto-default, so without this Enter in a text box could press
    // one of them and start a backup or the clean-up.
    for (QPushButton* b : {help, MDELETE, Command1, Command2})
        b->setAutoDefault(false);
    auto* row = new QHBoxLayout;
    row->addWidget(Command1);
    row->addWidget(Command2);
    row->addStretch();
    row->addWidget(MDELETE);
    row->addWidget(help);
    all->addLayout(row);

    connect(Command1, &QPushButton::clicked, this, [this] { run_backup(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(MDELETE, &QPushButton::clicked, this, [this] { clean_histories(); });
    connect(help, &QPushButton::clicked, this,
            [] { startup::open_help(backup_caption, QStringLiteral("BACKUP_system")); });
    ui::install_escape_close(this);
    resize(560, 380);
    // Comes last because fill() writes into the widgets made above and reads the size just set to
    // place the window.
    fill();
}

void backup_system::fill() {
    const auto& s = startup::login_state();
    // When the server file cannot be read, the timeout keeps the value the member starts with, 100
    // seconds.
    if (auto servers = startup::read_server_file(startup::installation_folder()))
        timeout_seconds_ = servers->timeout_seconds;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // Centres the window as if it were zoom_percent larger. With a screen width of 1920, a
        // window of 560 and a zoom of 20, the left edge is 680 - 56 = 624, which is where a window
        // of 672 would be centred. The lower bound of 0 keeps the title bar and left edge
        // reachable when the enlarged window exceeds the screen.
        move(std::max(0, (r.width() - width()) / 2 - width() * s.zoom_percent / 200),
             std::max(0, (r.height() - height()) / 2 - height() * s.zoom_percent / 200));
    }
    Label1->setText(backup_year_first + s.fiscal_year + backup_year_last);
    // The user's own backup folder wins; a blank one falls back to back_place under the
    // installation folder.
    Text1->setText(!s.user_backup_place.trimmed().isEmpty()
                       ? s.user_backup_place
                       : QDir(startup::installation_folder()).filePath(QStringLiteral("back_place")));
    // The proposed folder is made when it is missing, so that a first
    // backup there does not fail; backups hold the year's data and
    // passwords, so it is the owner's only.
    if (!Text1->text().trimmed().isEmpty() && !QFileInfo(Text1->text().trimmed()).exists())
        db::make_private_folder(Text1->text().trimmed());
    // Without a database connection the dialog still opens with its folder, but the hour and the
    // file name stay empty.
    if (!db::has_shared())
        return;
    try {
        db::connection& conn = db::shared();
        const QString hour = conn.scalar(QStringLiteral("SELECT clock_backup FROM main_setup")).toString().trimmed();
        const int at = mclock->findText(hour);
        // An hour that is not in the list gives -1 and leaves the blank entry selected.
        if (at >= 0)
            mclock->setCurrentIndex(at);
        const QTime now = QTime::currentTime();
        bool is_number = false;
        const int saved = hour.toInt(&is_number);
        // The reminder shows during the first minute of the saved hour: with 14 saved, at 14:00
        // but not at 14:01. is_number is needed because a blank setting also converts to 0 and
        // would pass for midnight.
        if (is_number && now.hour() == saved && now.minute() == 0)
            Label5->show();
        Text2->setText(default_backup_name(startup::instance_name(), s.fiscal_year, calendar::server_date(conn), now));
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
}

// Returns false for a missing entry, a refused question, a cancel or a database error; the two
// missing entries also put the focus on the box to fill.
bool backup_system::run_backup() {
    const QString folder = Text1->text().trimmed();
    const QString name = Text2->text().trimmed();
    if (folder.isEmpty()) {
        startup::show_notice(backup_no_folder);
        Text1->setFocus();
        return false;
    }
    if (name.isEmpty()) {
        startup::show_notice(backup_no_name);
        Text2->setFocus();
        return false;
    }
    // The time question is asked only after a yes to the folder question; nothing has been changed
    // yet when either is refused.
    if (!startup::ask_yesno(backup_folder_question) || !startup::ask_yesno(backup_time_question))
        return false;
    backup_target target;
    target.folder = folder;
    target.name = name;
    // A blank choice converts to 0 and becomes 1, while "7" stays 7, so the backup is not asked
    // for zero pieces.
    target.pieces = std::max(1, mnumber->currentText().toInt());
    target.compress = with_compress->isChecked();
    target.timeout_seconds = timeout_seconds_;
    try {
        db::connection& conn = db::shared();
        // The shrink and the copy of a large year run beside the window,
        // behind the bar and its cancel; a cancel leaves the earlier backup
        // of this name as it was.
        if (!ui::run_with_progress(this, backup_working, conn, [](db::connection& own) { shrink_database(own); }))
            return false;
        const backup_source from = backup_source_of(conn);
        std::atomic<int> permille{0};
        // A cancel pressed as the last piece went in place comes too late:
        // the backup is written, and so it is logged and told.
        bool written = false;
        // The work uses from, target, permille and written by reference, so this relies on the
        // call returning only once the work has ended. permille carries the progress out to the
        // bar, and cancelled carries the user's wish in. The call's own result is left aside:
        // written turns true after write_backup() has returned, which is what decides below.
        ui::run_with_progress(this, backup_working, permille, [&](const std::atomic<bool>& cancelled) {
            write_backup(from, target, backup_progress{&permille, &cancelled});
            written = true;
        });
        if (!written)
            return false;
        startup::write_action_row(conn, backup_amal, backup_log_first + folder + backup_log_name + name);
    } catch (const db::db_exception& e) {
        const db::db_error& err = e.error();
        // The user reads what happened in Persian; the tool's or the
        // system's own words go to the error log.
        startup::show_msg_box_big(backup_failed + QStringLiteral("\r\n") + startup::log_error(err));
        return false;
    }
    startup::show_notice(backup_done);
    return true;
}

// Stores the chosen hour in the database and in the login state. The blank entry converts to 0 and
// is stored as "0", so the list opens on its "0" entry next time.
void backup_system::save_clock() {
    QString text = mclock->currentText().trimmed();
    if (text.toInt() == 0)
        text = QStringLiteral("0");
    try {
        set_main_setup(db::shared(), QStringLiteral("clock_backup"), text);
        // Follows the database write, so a write that raises an error leaves the hour in memory as
        // it was.
        startup::login_state_mut().backup_hour = text.toInt();
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
}

void backup_system::clean_histories() {
    const QString breaks = QStringLiteral("\r\r");
    if (!startup::ask_yesno(clean_question_1 + breaks + clean_question_2 + breaks + clean_question_3))
        return;
    // The busy state has to be ended on both ways out. It ends before the error or the closing
    // notice is shown, so the message does not appear under it.
    ui::begin_busy();
    try {
        db::connection& conn = db::shared();
        // The histories belong to the family's other programs: a year
        // database without one of them has nothing to empty there.
        for (const QString& table : save_history_tables())
            if (conn.sql().table_exists(conn, table))
                conn.exec(QStringLiteral("DELETE FROM ") + table);
        // Shrinks after the deletes, so that the rows just removed are already gone. It runs on
        // the shared connection under the busy state, without the progress bar and cancel that
        // run_backup() offers.
        shrink_database(conn);
    } catch (const db::db_exception& e) {
        ui::end_busy();
        startup::report_error(e);
        return;
    }
    ui::end_busy();
    startup::show_notice(clean_done);
}

// Saves on leaving the hour box, even when the hour was not changed. The event is passed on
// afterwards, because the box needs it for its own focus handling.
bool backup_system::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mclock && event->type() == QEvent::FocusOut)
        save_clock();
    return QDialog::eventFilter(watched, event);
}

}  // namespace tools
