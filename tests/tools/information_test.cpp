/*
 * Runs the information form and the maintenance functions behind it against a live database
 * connection, then checks the rows, files and notices they leave. One fixture prepares the tables,
 * the global login state and a handler that answers yes/no questions; the tests build the form on
 * top of that, so whatever it reads has to be in place first. Controls are reached directly as
 * members and clicked or typed into. Dialogs are recorded in `shown` as the kind of dialog, a bar
 * and the text, so a test clears that list when it wants to count only the next action.
 */
#include "tools_fixture.h"

#include "startup/installation.h"
#include "startup/login/login_tables.h"
#include "tools/backup.h"
#include "tools/information.h"
#include "startup/forms/file_dialogs.h"
#include "tools/information_texts.h"
#include "tools/maintenance.h"
#include "platform/db/decimal.h"
#include "platform/text/persian_date.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace tools;

namespace {

// Fixture of the form's tests: the logged-in user is serial 4 in company 2, fiscal year 1403.
// Expected values further down, such as the company code and the rows that change, follow from
// these numbers.
class tools_information : public tools_test {
protected:
    // The order matters: the base set-up runs before its connection and folder are used, and the
    // tables are created before the rows go into carbar.
    void SetUp() override {
        tools_test::SetUp();
        schema::catalogue cat;
        startup::declare_startup_tables(cat);
        startup::declare_login_tables(cat);
        schema::ensure_schema(conn(), cat);
        startup::installation_folder() = folder();
        // This is a reference to state shared by the whole program, so what is written here is
        // what the form sees, and what the form changes is read back through login_state().
        auto& s = startup::login_state_mut();
        s.active_company = 2;
        s.active_company_name = QStringLiteral("دوم");
        s.user_serial = 4;
        s.active_user_name = QStringLiteral("مدير");
        s.fiscal_year = QStringLiteral("1403");
        s.server_name = QStringLiteral("local");
        s.login_time_out = 30;
        s.zoom_percent = 0;
        // User 4 has two rows that differ only in radif, and user 5 has one with zoom 25. That
        // lets a test tell "all rows of this user" from "one row" and from "everybody".
        conn().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, zarib_resize) VALUES "
                                   "(4, 2, 'a', '11111', 0, 0), (4, 2, 'a', '11111', 1, 0), (5, 2, 'b', '22222', 0, 25)"));
        yes();
    }
    // Makes every later msg_yesno accept itself. Other dialogs fail the cast and are left alone. A
    // test that has switched to declining calls this again to go back.
    void yes() {
        answer = [](QWidget* w) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(w))
                q->m_ok->click();
        };
    }
    // Writes the code into the settings file of the test folder. The QSettings object is destroyed
    // on return, which flushes the value to disk, so a form created afterwards can read it.
    void set_service_code(const QString& code) {
        QSettings ini(startup::settings_file(folder()), QSettings::IniFormat);
        ini.setValue(QStringLiteral("maintenance/service_code"), code);
    }
};

TEST_F(tools_information, opening_shows_the_login_and_closing_keeps_the_zoom) {
    // The stored day counts from 1 while the list counts from 0: the stored 3 selects the third
    // entry, and index 6 chosen below is stored as 7.
    conn().exec(QStringLiteral("INSERT INTO main_setup (first_day_year) VALUES (3)"));
    {
        information w;
        EXPECT_EQ(w.mdatabase->text(), QStringLiteral(" ACCOUNT1403"));
        EXPECT_EQ(w.mcompany_code->text(), QStringLiteral("2"));
        EXPECT_EQ(w.mversion->text(), QStringLiteral("2312"));
        EXPECT_EQ(w.mweek->currentText(), QStringLiteral("دو شنبه"));
        EXPECT_EQ(w.mzarib_resize->currentText(), QStringLiteral("0"));  // not in the list, shown as it is
        EXPECT_EQ(w.SSTab1->currentIndex(), 0);
        w.save_week();  // left unchanged: stored unchanged
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT first_day_year FROM main_setup")).toInt(), 3);
        w.mweek->setCurrentIndex(6);
        w.save_week();
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT first_day_year FROM main_setup")).toInt(), 7);
        // Looked up by its text, so the test doesn't depend on where 50 stands in the list.
        w.mzarib_resize->setCurrentIndex(w.mzarib_resize->findText(QStringLiteral("50")));
        w.ansaraf->click();
    }
    // Closing writes the zoom to both rows of user 4 and leaves user 5 at 25; the login state in
    // memory has to follow as well.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM carbar WHERE serial = 4 AND zarib_resize = 50")).toInt(), 2);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT zarib_resize FROM carbar WHERE serial = 5")).toInt(), 25);
    EXPECT_EQ(startup::login_state().zoom_percent, 50);
}

// Makes a small help database in a temporary folder, backs it up, gives the backup the file name
// used for installing, and lets the form install it from there. Reading the one row back through a
// new connection proves that the content arrived, not just a file.
TEST_F(tools_information, the_help_database_installs_from_its_file_for_the_owner_only) {
    // One help database a server: the shared test server is not the place.
    if (settings().kind != db::backend::sqlite)
        GTEST_SKIP();
    // The help file: a one-piece backup of a help database.
    QTemporaryDir source;
    ASSERT_TRUE(source.isValid());
    {
        // Only the data folder differs from the normal settings, which keeps the source database
        // away from the place where the installed one will appear.
        db::connection_settings elsewhere = settings();
        elsewhere.data_folder = source.path();
        db::connection help(elsewhere, QStringLiteral("help_source"));
        help.open_database(QStringLiteral("help_source"));
        help.exec_direct(QStringLiteral("CREATE TABLE help_text (form_name varchar(50))"));
        help.exec(QStringLiteral("INSERT INTO help_text (form_name) VALUES ('BACKUP_system')"));
        backup_target t;
        t.folder = source.path();
        t.name = QStringLiteral("help");
        t.compress = false;
        write_backup(help, t);
    }
    // QFile::rename fails when the source is missing, so this also checks that the backup was
    // written as help.bak. The block above has ended by now, and the source connection with it.
    ASSERT_TRUE(QFile::rename(QDir(source.path()).filePath(QStringLiteral("help.bak")),
                              QDir(source.path()).filePath(QStringLiteral("help_account_data.mdf"))));
    // The hook stands in for the folder dialog and captures the temporary folder by reference, so
    // the former hook is put back before that folder goes out of scope.
    const auto before = startup::set_folder_dialog_hook([&](QWidget*, const QString&, const QString&) { return source.path(); });
    information w;
    w.install_help_database();
    startup::set_folder_dialog_hook(before);
    const QString file = db::connection(settings()).database_file(QStringLiteral("help_account"));
    ASSERT_TRUE(QFile::exists(file));
    // On Unix, Qt reports the current user's rights in the User flags besides the Owner flags.
    // They are masked out, and what remains must be owner read and write, with no group or other
    // bits.
    EXPECT_EQ(QFile::permissions(file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    db::connection help(settings(), QStringLiteral("installed"));
    help.open_database(QStringLiteral("help_account"), false);
    EXPECT_EQ(help.scalar(QStringLiteral("SELECT form_name FROM help_text")).toString(), QStringLiteral("BACKUP_system"));
}

TEST_F(tools_information, the_tools_show_only_after_the_service_code_of_the_settings) {
    // In the first case setting and typed text are equal because both are empty, and the tools
    // still stay hidden: a match alone is not enough, a code has to be set. Each case gets a new
    // form, so an earlier success can't carry over.
    for (const auto& [setting, typed, shown] : std::vector<std::tuple<QString, QString, bool>>{
             {QString(), QString(), false},
             {QStringLiteral("7391"), QStringLiteral("1111"), false},
             {QStringLiteral("7391"), QStringLiteral("7391"), true}}) {
        set_service_code(setting);
        information w;
        w.show();
        // isHidden() tells the widget's own state, not whether it can be seen at the moment, so a
        // control on a tab page that isn't current doesn't count as hidden.
        EXPECT_TRUE(w.text_sql->isHidden());
        w.SSDBCommand2->click();
        EXPECT_FALSE(w.mservice_code->isHidden());
        w.mservice_code->setText(typed);
        w.check_service_code();
        EXPECT_EQ(w.tools_shown(), shown) << typed.toStdString();
        EXPECT_EQ(!w.SSDBCommand6->isHidden(), shown);
        EXPECT_FALSE(w.SSDBCommand12->isHidden());  // the upgrade is always there
        w.close();
    }
}

// Tool 6 turns Arabic kaf and yeh into the Persian letters, 7 turns them back and 13 removes tabs.
// The notes table is made here, outside the declared schema, so the tools must find tables and
// text columns by themselves.
TEST_F(tools_information, the_letter_and_tab_tools_rewrite_every_text_of_every_company) {
    conn().exec_direct(QStringLiteral("CREATE TABLE notes (company int, body text, code varchar(20))"));
    const QString arabic = QStringLiteral("كتاب علي");
    const QString persian = QStringLiteral("کتاب علی");
    // 5000 Arabic yehs, a tab and "end" make 5004 characters. The equal size after conversion
    // shows that a long text is not cut and that each letter is replaced by exactly one.
    const QString long_text = QString(5000, QChar(0x064A)) + QStringLiteral("\tend");
    conn().exec(QStringLiteral("INSERT INTO notes (company, body, code) VALUES (1, ?, ?), (2, ?, 'x')"),
                {arabic, QStringLiteral("a\tb"), long_text});
    conn().exec(QStringLiteral("INSERT INTO carbar_control (serial, company, farsi_saz) VALUES (4, 2, 'دارد'), (5, 1, 'دارد')"));
    information w;

    w.letters(6);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT body FROM notes WHERE company = 1")).toString(), persian);
    const QString converted = conn().scalar(QStringLiteral("SELECT body FROM notes WHERE company = 2")).toString();
    EXPECT_EQ(converted.size(), long_text.size());
    EXPECT_EQ(converted.left(3), QString(3, QChar(0x06CC)));
    // Converting to Persian also clears farsi_saz for company 2, the active one, though the texts
    // change in every company; the row of company 1 keeps its value.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT farsi_saz FROM carbar_control WHERE company = 2")).toString(), QString());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT farsi_saz FROM carbar_control WHERE company = 1")).toString(),
              QStringLiteral("دارد"));
    EXPECT_EQ(shown.last(), QStringLiteral("wait|") + letters_done.trimmed());

    w.letters(7);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT body FROM notes WHERE company = 1")).toString(), arabic);
    w.letters(13);
    // The tab is dropped, not replaced by a space: "a\tb" becomes "ab".
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT code FROM notes WHERE company = 1")).toString(), QStringLiteral("ab"));
    EXPECT_FALSE(conn().scalar(QStringLiteral("SELECT body FROM notes WHERE company = 2")).toString().contains(QLatin1Char('\t')));

    // Declined: nothing changes.
    answer = [](QWidget* w) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(w))
            q->m_cancel->click();
    };
    // Tool 7 has left the text in Arabic letters, so a conversion that ran in spite of the refusal
    // would show here.
    w.letters(6);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT body FROM notes WHERE company = 1")).toString(), arabic);
}

TEST_F(tools_information, row_guids_are_added_once_and_removed_on_the_server_only) {
    conn().exec_direct(QStringLiteral("CREATE TABLE plain_rows (a int)"));
    conn().exec(QStringLiteral("INSERT INTO plain_rows (a) VALUES (1), (2)"));
    information w;
    // On SQLite the request ends in a message and the table gets no rowguid column; the rest of
    // the test is for the server.
    if (conn().kind() == db::backend::sqlite) {
        w.row_guids(true);
        EXPECT_EQ(shown.last(), QStringLiteral("msg_box|"));
        EXPECT_FALSE(conn().sql().columns_of(conn(), QStringLiteral("plain_rows")).contains(QStringLiteral("rowguid")));
        return;
    }
    const QStringList first = build_row_guids(db::shared());
    EXPECT_TRUE(first.contains(QStringLiteral("plain_rows")));
    // The function returns the tables it changed, so an empty second list means that tables which
    // already have the column are skipped.
    EXPECT_TRUE(build_row_guids(db::shared()).isEmpty());
    // Rows that existed before the column was added each get a value of their own.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(DISTINCT rowguid) FROM plain_rows")).toInt(), 2);
    EXPECT_EQ(delete_row_guids(db::shared()), first);
    EXPECT_FALSE(conn().sql().columns_of(conn(), QStringLiteral("plain_rows")).contains(QStringLiteral("rowguid")));
    EXPECT_EQ(build_row_guids(db::shared()), first);
}

TEST_F(tools_information, deleting_the_grid_layouts_takes_the_files_of_the_folder_only) {
    QDir(folder()).mkpath(QStringLiteral("grid/keep"));
    const QString grid = QDir(folder()).filePath(QStringLiteral("grid"));
    // Each QFile closes at the end of its pass, so both files are on disk and released before the
    // button deletes them.
    for (const char* f : {"a.grd", "b.grd"}) {
        QFile file(QDir(grid).filePath(QString::fromLatin1(f)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    startup::login_state_mut().layout_report_folder = grid;
    information w;
    w.SSDBCommand11->click();
    EXPECT_EQ(QDir(grid).entryList(QDir::Files).size(), 0);
    EXPECT_TRUE(QDir(grid).exists(QStringLiteral("keep")));
    EXPECT_EQ(shown.last(), QStringLiteral("wait|") + layouts_deleted.trimmed());
    // The subfolder is still there, but with no files left the second click gives the other
    // notice.
    w.SSDBCommand11->click();
    EXPECT_EQ(shown.last(), QStringLiteral("wait|") + layouts_none.trimmed());
}

TEST_F(tools_information, its_button_opens_the_own_settings_and_the_year_box_opens_it) {
    int opened = 0;
    startup::register_form(QStringLiteral("information_riz"), startup::form_kind::modal, [&opened] {
        ++opened;
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("information_riz"));
        return w;
    });
    EXPECT_EQ(startup::kind_of(QStringLiteral("information")), startup::form_kind::child);
    information w;
    w.SSDBCommand1->click();
    EXPECT_EQ(opened, 1);
}

TEST_F(tools_information, its_cancel_closes_the_whole_child_window) {
    startup::show_form(QStringLiteral("information"));
    auto* w = startup::loaded_form_as<information>(QStringLiteral("information"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(area->subWindowList().size(), 1);
    w->ansaraf->click();
    QCoreApplication::processEvents();
    // deleteLater() requests made outside a running event loop are not handled by processEvents(),
    // so they are delivered explicitly. The frame may then be gone or still listed; the loop below
    // only fails if one is visible.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QMdiSubWindow* sub : area->subWindowList())
        EXPECT_FALSE(sub->isVisible()) << "an empty frame is left";
}

// In the rows below no_sanad 1 marks invoices and 7 the returns made from them. Numbering goes on
// after the highest serial of company 2 among kinds 5 and 7: that is 20, not 17, so the new
// returns are 21 and 22. Serial 99 belongs to company 3 and has no influence.
TEST_F(tools_information, the_sales_conversion_gives_each_returned_invoice_a_return_after_the_last_one) {
    schema::catalogue cat;
    declare_maintenance_tables(cat);
    schema::ensure_schema(conn(), cat);
    // Company 2: invoices 10 and 12 carry returned amounts; 11 none, 13 is
    // void; returns up to 20 stand. Company 3 is left alone.
    conn().exec(QStringLiteral(
        "INSERT INTO sale_book (serial, no_sanad, company, final, batel, by_pass, by_pass_amount, by_pass_amount_f, "
        "by_pass_takhfif, by_pass_date, hasab, hasab_return, sum_amount, sum_amount_f, sum_takhfif, in_out) VALUES "
        "(10, 1, 2, 1, 0, 1, 50, 5, 2, '1403/02/02', 'H1', 'R1', 500, 40, 3, 'x'), "
        "(11, 1, 2, 1, 0, 0, 0, 0, 0, '1403/02/03', 'H1', 'R1', 10, 0, 0, 'x'), "
        "(12, 1, 2, 1, 0, 1, 30, 0, 0, '1403/02/04', 'H2', 'R2', 90, 0, 0, 'x'), "
        "(13, 1, 2, 1, 1, 1, 9, 0, 0, '1403/02/05', 'H1', 'R1', 9, 0, 0, 'x'), "
        "(20, 5, 2, 1, 0, 0, 0, 0, 0, '1403/01/01', '', '', 0, 0, 0, ''), "
        "(17, 7, 2, 1, 0, 0, 0, 0, 0, '1403/01/01', '', '', 0, 0, 0, ''), "
        "(10, 1, 3, 1, 0, 1, 40, 0, 0, '1403/02/02', 'H1', 'R1', 5, 0, 0, 'x'), "
        "(99, 7, 3, 1, 0, 0, 0, 0, 0, '1403/01/01', '', '', 0, 0, 0, '')"));
    // Invoice 10 has quantities 5, -2 and -1: the two negative lines go to return 21 and the 5
    // stays. Invoice 12 has only -4, which goes to return 22.
    conn().exec(QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, company, quantity) VALUES "
                               "(10, 1, 2, 5), (10, 1, 2, -2), (10, 1, 2, -1), (12, 1, 2, -4), (10, 1, 3, -7)"));
    conn().exec(QStringLiteral("INSERT INTO sale_sanad_add_menus (factor, no_sanad, company) VALUES "
                               "(10, 1, 2), (10, 1, 2), (10, 1, 3)"));
    set_service_code(QStringLiteral("7391"));
    information w;
    // Takes everything after FROM, so a condition can be written together with its table name.
    const auto count = [this](const char* where) {
        return conn().scalar(QString::fromLatin1("SELECT count(*) FROM ") + QString::fromLatin1(where)).toInt();
    };

    // Declined: nothing changes.
    answer = [](QWidget* d) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(d))
            q->m_cancel->click();
    };
    w.sale_move->click();
    // Counted over both companies: serial 17 of company 2 and 99 of company 3, the returns that
    // stood from the start.
    EXPECT_EQ(count("sale_book WHERE no_sanad = 7"), 2);
    EXPECT_TRUE(shown.last().startsWith(QStringLiteral("msg_yesno|") + sale_move_question.trimmed()));
    EXPECT_TRUE(shown.last().endsWith(sure.trimmed()));

    yes();
    shown.clear();
    w.sale_move->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // One message each for invoices 10 and 12. Invoice 11 has no by_pass and 13 is void, so
    // neither is converted.
    EXPECT_EQ(shown.count(QStringLiteral("msg_box|")), 2);  // each invoice's number, waiting for OK
    EXPECT_EQ(shown.last(), QStringLiteral("wait|") + sale_move_done.trimmed());

    // The condition serial > 17 leaves out the return that was already there, and the order puts
    // the one made from invoice 10 first.
    const db::row_set made = conn().query(QStringLiteral(
        "SELECT serial, final, hasab, sum_amount, sum_amount_f, sum_takhfif, in_out, by_pass_amount, by_pass_date "
        "FROM sale_book WHERE company = 2 AND no_sanad = 7 AND serial > 17 ORDER BY serial"));
    ASSERT_EQ(made.record_count(), 2);
    // Numbers go through db::decimal to be compared in one text form whatever type the backend
    // delivers. Text that isn't a number, such as 1403/02/02, is only trimmed.
    const auto row = [&made](int r) {
        QStringList cells;
        for (const QVariant& v : made.rows()[static_cast<std::size_t>(r)]) {
            const std::optional<db::decimal> n = db::decimal::parse(v.toString());
            cells << (n ? n->to_string() : v.toString().trimmed());
        }
        return cells;
    };
    // The copy keeps the invoice's date of return; its returned amounts are
    // cleared before it is copied.
    EXPECT_EQ(row(0), (QStringList{"21", "0", "R1", "0", "0", "0", "برگشت از فروش", "0", "1403/02/02"}));
    EXPECT_EQ(row(1), (QStringList{"22", "0", "R2", "0", "0", "0", "برگشت از فروش", "0", "1403/02/04"}));
    EXPECT_EQ(count("sale_book WHERE company = 2 AND no_sanad = 1 AND by_pass_amount <> 0"), 1);  // the void one
    // The date of return now stands on the return only; the invoice itself is set back to the
    // empty date.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT by_pass_date FROM sale_book WHERE company = 2 AND serial = 10 "
                                           "AND no_sanad = 1")).toString(),
              calendar::empty_date);
    // The lines below 0 move to the return, the menus are copied to it;
    // the other company keeps everything.
    const std::pair<const char*, int> rows[] = {
        {"sale_book_radif WHERE company = 2 AND no_sanad = 7 AND serial = 21", 2},
        {"sale_book_radif WHERE company = 2 AND no_sanad = 1 AND serial = 10", 1},
        {"sale_book_radif WHERE company = 2 AND no_sanad = 7 AND serial = 22", 1},
        {"sale_sanad_add_menus WHERE company = 2 AND no_sanad = 7 AND factor = 21", 2},
        {"sale_sanad_add_menus WHERE company = 2 AND no_sanad = 1 AND factor = 10", 2},
        {"sale_book WHERE company = 3 AND by_pass_amount = 40", 1},
        {"sale_book_radif WHERE company = 3 AND no_sanad = 1", 1},
    };
    for (const auto& [where, n] : rows)
        EXPECT_EQ(count(where), n) << where;

    // Nothing left to convert: only the closing notice.
    shown.clear();
    // The result is the number of invoices converted. Since the first run cleared the returned
    // amounts, repeating it makes no second set of returns.
    EXPECT_EQ(move_sale_returns(conn(), 2), 0);
    w.sale_move->click();
    EXPECT_EQ(shown.count(QStringLiteral("msg_box|")), 0);
    EXPECT_EQ(shown.last(), QStringLiteral("wait|") + sale_move_done.trimmed());
}

// The button empties the box and waits for one key. Arabic kaf means that the driver is installed,
// Persian kaf that it is not, and any verdict or none ends the probe.
TEST_F(tools_information, the_keyboard_probe_tells_the_driver_by_the_letter_of_the_semicolon_key) {
    struct case_ {
        QString typed;
        QString notice;  // empty: nothing shown
    };
    const std::vector<case_> cases{{QStringLiteral("ك"), probe_installed},
                                   {QStringLiteral("ک"), probe_not_installed},
                                   {QStringLiteral(";"), QString()}};
    // The ";" key as the workstation's layout types it.
    const auto press = [](QWidget* box, const QString& text) {
        // The event carries the key and the text separately: the key is always the semicolon, the
        // text is what a layout would make of it. sendEvent delivers at once, so the form's state
        // can be checked right after.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Semicolon, Qt::NoModifier, text);
        QCoreApplication::sendEvent(box, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Semicolon, Qt::NoModifier, text);
        QCoreApplication::sendEvent(box, &up);
    };
    set_service_code(QStringLiteral("7391"));
    information w;
    w.show();
    for (const case_& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Leftover text, so that the check after the click proves the button clears the box.
        w.farsi_saz->setText(QStringLiteral("xy"));
        shown.clear();
        w.SSDBCommand8->click();
        EXPECT_EQ(w.farsi_saz->text(), QString());
        EXPECT_TRUE(w.probing());
        press(w.farsi_saz, c.typed);
        EXPECT_FALSE(w.probing());
        if (c.notice.isEmpty())
            EXPECT_TRUE(shown.isEmpty());
        else
            EXPECT_EQ(shown, QStringList{QStringLiteral("wait|") + c.notice.trimmed()});
        // Typing on after the verdict asks nothing more.
        press(w.farsi_saz, QStringLiteral("ك"));
        // The extra key is Arabic kaf, which would add a notice if the probe were still running.
        EXPECT_EQ(shown.size(), c.notice.isEmpty() ? 0 : 1);
    }
}

}  // namespace
