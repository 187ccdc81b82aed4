#include "tools_fixture.h"

#include "startup/installation.h"
#include "startup/login/login_tables.h"
#include "tools/information.h"
#include "tools/information_texts.h"
#include "tools/maintenance.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>

using namespace tools;

namespace {

class tools_information : public tools_test {
protected:
    void SetUp() override {
        tools_test::SetUp();
        schema::catalogue cat;
        startup::declare_startup_tables(cat);
        startup::declare_login_tables(cat);
        schema::ensure_schema(conn(), cat);
        startup::installation_folder() = folder();
        auto& s = startup::login_state_mut();
        s.active_company = 2;
        s.active_company_name = QStringLiteral("دوم");
        s.user_serial = 4;
        s.active_user_name = QStringLiteral("مدير");
        s.fiscal_year = QStringLiteral("1403");
        s.server_name = QStringLiteral("local");
        s.login_time_out = 30;
        s.zoom_percent = 0;
        conn().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, zarib_resize) VALUES "
                                   "(4, 2, 'a', '11111', 0, 0), (4, 2, 'a', '11111', 1, 0), (5, 2, 'b', '22222', 0, 25)"));
        yes();
    }
    void yes() {
        answer = [](QWidget* w) {
            if (auto* q = dynamic_cast<startup::msg_yesno*>(w))
                q->m_ok->click();
        };
    }
    void set_service_code(const QString& code) {
        QSettings ini(startup::settings_file(folder()), QSettings::IniFormat);
        ini.setValue(QStringLiteral("maintenance/service_code"), code);
    }
};

TEST_F(tools_information, opening_shows_the_login_and_closing_keeps_the_zoom) {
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
        w.mzarib_resize->setCurrentIndex(w.mzarib_resize->findText(QStringLiteral("50")));
        w.ansaraf->click();
    }
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM carbar WHERE serial = 4 AND zarib_resize = 50")).toInt(), 2);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT zarib_resize FROM carbar WHERE serial = 5")).toInt(), 25);
    EXPECT_EQ(startup::login_state().zoom_percent, 50);
}

TEST_F(tools_information, the_tools_show_only_after_the_service_code_of_the_settings) {
    for (const auto& [setting, typed, shown] : std::vector<std::tuple<QString, QString, bool>>{
             {QString(), QString(), false},
             {QStringLiteral("7391"), QStringLiteral("1111"), false},
             {QStringLiteral("7391"), QStringLiteral("7391"), true}}) {
        set_service_code(setting);
        information w;
        w.show();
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

TEST_F(tools_information, the_letter_and_tab_tools_rewrite_every_text_of_every_company) {
    conn().exec_direct(QStringLiteral("CREATE TABLE notes (company int, body text, code varchar(20))"));
    const QString arabic = QStringLiteral("كتاب علي");
    const QString persian = QStringLiteral("کتاب علی");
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
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT farsi_saz FROM carbar_control WHERE company = 2")).toString(), QString());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT farsi_saz FROM carbar_control WHERE company = 1")).toString(),
              QStringLiteral("دارد"));
    EXPECT_EQ(shown.last(), QStringLiteral("wait|") + letters_done.trimmed());

    w.letters(7);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT body FROM notes WHERE company = 1")).toString(), arabic);
    w.letters(13);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT code FROM notes WHERE company = 1")).toString(), QStringLiteral("ab"));
    EXPECT_FALSE(conn().scalar(QStringLiteral("SELECT body FROM notes WHERE company = 2")).toString().contains(QLatin1Char('\t')));

    // Declined: nothing changes.
    answer = [](QWidget* w) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(w))
            q->m_cancel->click();
    };
    w.letters(6);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT body FROM notes WHERE company = 1")).toString(), arabic);
}

TEST_F(tools_information, row_guids_are_added_once_and_removed_on_the_server_only) {
    conn().exec_direct(QStringLiteral("CREATE TABLE plain_rows (a int)"));
    conn().exec(QStringLiteral("INSERT INTO plain_rows (a) VALUES (1), (2)"));
    information w;
    if (conn().kind() == db::backend::sqlite) {
        w.row_guids(true);
        EXPECT_EQ(shown.last(), QStringLiteral("msg_box|"));
        EXPECT_FALSE(conn().sql().columns_of(conn(), QStringLiteral("plain_rows")).contains(QStringLiteral("rowguid")));
        return;
    }
    const QStringList first = build_row_guids(db::shared());
    EXPECT_TRUE(first.contains(QStringLiteral("plain_rows")));
    EXPECT_TRUE(build_row_guids(db::shared()).isEmpty());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(DISTINCT rowguid) FROM plain_rows")).toInt(), 2);
    EXPECT_EQ(delete_row_guids(db::shared()), first);
    EXPECT_FALSE(conn().sql().columns_of(conn(), QStringLiteral("plain_rows")).contains(QStringLiteral("rowguid")));
    EXPECT_EQ(build_row_guids(db::shared()), first);
}

TEST_F(tools_information, deleting_the_grid_layouts_takes_the_files_of_the_folder_only) {
    QDir(folder()).mkpath(QStringLiteral("grid/keep"));
    const QString grid = QDir(folder()).filePath(QStringLiteral("grid"));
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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QMdiSubWindow* sub : area->subWindowList())
        EXPECT_FALSE(sub->isVisible()) << "an empty frame is left";
}

}  // namespace
