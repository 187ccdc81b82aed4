// The first start of a new installation, as the README tells it, a year
// change from the main window it reaches, and a new company's first work
// through the program's own windows.
#include "administration/company_card.h"
#include "base_data/base_launcher.h"
#include "base_data/centers/center_card.h"
#include "platform/ui/activation.h"
#include "platform/ui/cell_width.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/report_form.h"
#include "production/cards/card_lock_window.h"
#include "production/cards/card_window.h"
#include "production/cards/store_maker_window.h"
#include "production/costing/windows/calc_window.h"
#include "production/costing/windows/center_list_window.h"
#include "production/settings/tolid_finding.h"
#include "production/settings/tolid_setup.h"
#include "production_reports/hub/report_hub.h"
#include "platform/report/preview_window.h"
#include "platform/db/decimal.h"
#include "production/formulas/formula_window.h"
#include "stock/stock_part.h"
#include "stock/stock_stock.h"
#include "support/grid_typing.h"
#include "tools/report_titles.h"
#include "administration/switch_forms.h"
#include "app/start.h"
#include "main_window/lookup_lists.h"
#include "main_window/main_tolid.h"
#include "main_window/print/help_window.h"
#include "main_window/menu_table.h"
#include "partners/legal/legal_card.h"
#include "platform/db/connection.h"
#include "schema/entry_points.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/pictures.h"
#include "startup/forms/show_form.h"
#include "startup/login/login_controller.h"
#include "startup/login/login_session.h"
#include "startup/login/pass_word.h"
#include "startup/login_state.h"
#include "startup/table_status.h"
#include "support/test_db.h"
#include "users/forms/carbar.h"
#include "users/forms/carbar_logic.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

namespace {

class app_first_start : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        settings_ = test_support::base_settings(QDir(home_.path()).filePath(QStringLiteral("data")));
        year_ = settings_.kind == db::backend::sqlite ? 1403 : test_support::reserved_years(2);
        // The installation settings a newcomer writes for his back end.
        {
            QSettings ini(QDir(home_.path()).filePath(QStringLiteral("tolid.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("database/backend"),
                         settings_.kind == db::backend::sqlite ? QStringLiteral("sqlite") : QStringLiteral("postgres"));
            ini.setValue(QStringLiteral("database/data_folder"), QStringLiteral("data"));
            ini.setValue(QStringLiteral("database/host"), settings_.host);
            ini.setValue(QStringLiteral("database/port"), settings_.port);
            ini.setValue(QStringLiteral("database/user"), settings_.user);
            ini.setValue(QStringLiteral("database/password"), settings_.password);
            ini.setValue(QStringLiteral("database/timeout"), 20);
        }
        QFile server(QDir(home_.path()).filePath(QStringLiteral("SERVER.txt")));
        ASSERT_TRUE(server.open(QIODevice::WriteOnly));
        server.write(QStringLiteral("local\n%1;%2\n20\n").arg(year_).arg(year_ + 1).toUtf8());
        server.close();
        old_ender_ = startup::set_process_ender([this](int status) { ended_ = status; });
        main_window::set_random_draw([] { return 0.0; });
        // The help database the help windows make is this test's own: on a
        // server, tests running at once would share the program's one.
        old_help_ = std::exchange(main_window::print::help_database_name(),
                                  QStringLiteral("help_t_%1").arg(QRandomGenerator::global()->generate(), 0, 16));
    }
    void TearDown() override {
        for (QWidget* form : startup::loaded_forms())
            if (form)
                startup::unload_form(form);
        window_.reset();
        startup::set_modal_runner(old_runner_);
        startup::set_process_ender(old_ender_);
        main_window::set_random_draw({});
        if (db::has_shared())
            db::shared().close();
        db::install_shared(nullptr);
        startup::reset_login_state();
        db::connection admin(settings_);
        for (const QString& name : {db::year_database_name(year_), db::year_database_name(year_ + 1),
                                    main_window::print::help_database_name()})
            try {
                admin.drop_database(name);
            } catch (...) {
            }
        main_window::print::help_database_name() = old_help_;
    }

    // The users form as the README tells it: a name, a password of digits
    // longer than four characters, a company and at least one right.
    void fill_first_user(users_forms::carbar& f) {
        f.m_append->click();
        f.mname->setEditText(QStringLiteral("مدير"));
        f.Mpass_word->setText(password_);
        f.refresh_company_list();
        f.choose_company(0);
        f.list_company->setEditText(f.mcompany->text());
        f.SSCommand1->click();  // every right
        f.m_update->click();
    }

    // The README's steps from the first start to the main window: the
    // company card, the users form, then the login with the saved password.
    void reach_main_window() {
        old_runner_ = startup::set_modal_runner([this](QWidget* w) {
            forms_ << w->objectName();
            if (auto* card = dynamic_cast<administration::company*>(w)) {
                card->m_append->click();
                card->Mname->setText(QStringLiteral("توليدي نمونه"));
                card->m_update->click();
            } else if (auto* users = dynamic_cast<users_forms::carbar*>(w)) {
                fill_first_user(*users);
            } else if (auto* box = dynamic_cast<startup::msg_box*>(w)) {
                notices_ << box->label->text();
            } else if (auto* question = dynamic_cast<startup::msg_yesno*>(w); question && answer_yes_) {
                questions_ << question->label->text();
                question->m_ok->click();
            } else if (dialog_) {
                dialog_(w);
            } else if (auto* year = dynamic_cast<administration::new_daftar*>(w)) {
                year->mnew_year->setCurrentIndex(year->mnew_year->findText(QString::number(year_ + 1)));
                year->fill_companies_of_year();
                year->list_company->setCurrentIndex(0);
                year->mpassword->setText(password_);
                year->ok->click();
            }
        });

        // The login: the first OK connects, the second opens the company card
        // and then the users form, the third logs in with the saved password.
        bool login_seen = false;
        QTimer::singleShot(0, [&] {
            auto* login = dynamic_cast<startup::pass_word*>(QApplication::activeModalWidget());
            ASSERT_NE(login, nullptr);
            login_seen = true;
            login->m_ok->click();
            EXPECT_TRUE(login->password->isEnabled());
            login->password->setText(QStringLiteral("0"));
            login->m_ok->click();
            ASSERT_FALSE(forms_.isEmpty());
            EXPECT_EQ(forms_.front(), QStringLiteral("company"));
            EXPECT_GT(forms_.indexOf(QStringLiteral("carbar")), 0);
            login->password->setText(password_);
            login->m_ok->click();
            if (login->isVisible())
                login->reject();  // a failed step: end the login, the checks below say why
        });
        ASSERT_EQ(app::start_program(home_.path(), window_), 0) << notices_.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(login_seen);
        EXPECT_EQ(ended_, -1);
        ASSERT_NE(window_, nullptr);
        EXPECT_TRUE(window_->isVisible());
    }

    // Opens every registered window, child and modal, through the program's
    // form opener inside the main window: `look` sees each one shown, a
    // modal one while it runs; returns how many opened.
    int look_at_every_registered_window(const std::function<void(const QString& form, QWidget* shown)>& look) {
        dialog_ = [&look](QWidget* w) {
            w->show();
            QApplication::processEvents();
            look(w->objectName(), w);
            w->hide();
        };
        int opened = 0;
        for (const startup::form_kind kind : {startup::form_kind::child, startup::form_kind::modal})
            for (const QString& form : startup::registered_forms(kind)) {
                startup::show_form(form);
                QWidget* shown = startup::loaded_form(form);
                if (!shown)
                    continue;  // refused to open (a notice, a missing right), or a modal form already gone
                ++opened;
                QApplication::processEvents();
                if (kind == startup::form_kind::child)
                    look(form, shown);
                startup::unload_form(shown);
                QApplication::processEvents();
            }
        dialog_ = [](QWidget*) {};  // `look` is the caller's
        return opened;
    }

    // The questions of the work after the login are answered yes; the other
    // modal dialogs are handed to dialog_.
    bool answer_yes_ = false;
    std::function<void(QWidget*)> dialog_;
    QStringList questions_;

    template <class W>
    static W* opened(const char* form) {
        startup::show_form(QString::fromLatin1(form));
        auto* w = startup::loaded_form_as<W>(QString::fromLatin1(form));
        EXPECT_NE(w, nullptr) << form;
        return w;
    }
    qint64 count(const QString& sql) { return db::shared().scalar(sql).toLongLong(); }
    // A day of the fiscal year, "mm/dd".
    QString day(const char* month_day) const { return QString::number(year_) + QLatin1Char('/') + QLatin1String(month_day); }

    QTemporaryDir home_;
    db::connection_settings settings_;
    int year_ = 0;
    int ended_ = -1;
    const QString password_ = QStringLiteral("12345");
    QStringList notices_;
    QStringList forms_;
    std::unique_ptr<main_window::main_tolid> window_;
    startup::modal_runner old_runner_;
    startup::process_ender old_ender_;
    QString old_help_;
};

TEST_F(app_first_start, the_readme_steps_reach_the_main_window_and_a_year_change_shows_its_year) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    EXPECT_EQ(window_->active_year->text(), QString::number(year_));
    EXPECT_EQ(startup::login_state().active_user_name, QStringLiteral("مدير"));
    EXPECT_EQ(db::shared().database_name(), db::year_database_name(year_));
    EXPECT_EQ(db::shared().scalar(QStringLiteral("SELECT pass_word FROM carbar WHERE serial = 1")).toString(), password_);

    // A second year with the same company and user; the year change shows
    // it in the main window's year box.
    {
        db::connection next(db::shared().settings(), QStringLiteral("next_year"));
        next.open_year(year_ + 1);
        next.exec_direct(QStringLiteral("CREATE TABLE company (serial int, name varchar(50))"));
        next.exec_direct(QStringLiteral(
            "CREATE TABLE carbar (serial int, company smallint, name varchar(50), pass_word varchar(20), active smallint)"));
        next.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, ?)"), {QStringLiteral("توليدي نمونه")});
        next.exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, active) VALUES (1, 1, ?, ?, 0)"),
                  {QStringLiteral("مدير"), password_});
    }
    startup::show_form(QStringLiteral("new_daftar"));
    EXPECT_EQ(db::shared().database_name(), db::year_database_name(year_ + 1));
    EXPECT_EQ(startup::login_state().fiscal_year, QString::number(year_ + 1));
    EXPECT_EQ(window_->active_year->text(), QString::number(year_ + 1));
}

// The lists the windows read are the new year's as soon as the year change
// from the main window has returned, although they are read beside it: the
// old year's rows are never offered again.
TEST_F(app_first_start, a_list_read_right_after_a_year_change_is_the_new_years) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    db::shared().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit, active) "
                                     "VALUES (1, 'OLD1', ?, ?, 1)"),
                      {QStringLiteral("كالاي سال قبل"), QStringLiteral("عدد")});
    main_window::forget_cached_lists();
    startup::load_lookup_lists(db::shared());
    const auto numbers = [] {
        QStringList listed;
        for (const QStringList& row : main_window::list_texts(main_window::cached_list(QStringLiteral("list_part")),
                                                              {QStringLiteral("number")}))
            listed << row.value(0);
        return listed;
    };
    ASSERT_EQ(numbers(), QStringList{QStringLiteral("OLD1")});
    {
        db::connection next(db::shared().settings(), QStringLiteral("next_year"));
        next.open_year(year_ + 1);
        schema::run_schema_setup(next);
        next.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, ?)"), {QStringLiteral("توليدي نمونه")});
        next.exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, active) VALUES (1, 1, ?, ?, 0)"),
                  {QStringLiteral("مدير"), password_});
        next.exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit, active) VALUES "
                                 "(1, 'NEW1', ?, ?, 1), (1, 'NEW2', ?, ?, 1)"),
                  {QStringLiteral("كالاي الف"), QStringLiteral("عدد"), QStringLiteral("كالاي ب"), QStringLiteral("عدد")});
    }
    startup::show_form(QStringLiteral("new_daftar"));
    ASSERT_EQ(db::shared().database_name(), db::year_database_name(year_ + 1));
    EXPECT_EQ(window_->active_year->text(), QString::number(year_ + 1));
    QStringList listed = numbers();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("NEW1"), QStringLiteral("NEW2")}));
}

// Every child window the menus open lies wholly inside the main window's
// area, whatever size and place its own load gives it.
TEST_F(app_first_start, every_child_window_of_the_menus_lies_inside_the_area) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    QMdiArea* area = startup::mdi_area();
    ASSERT_NE(area, nullptr);
    int opened = 0;
    for (const main_window::menu_entry& e : main_window::menu_entries()) {
        const QString form = QString::fromLatin1(e.form ? e.form : "");
        if (form.isEmpty() || startup::kind_of(form) != startup::form_kind::child)
            continue;
        startup::show_form(form);
        QWidget* shown = startup::loaded_form(form);
        if (!shown)
            continue;  // refused to open (a notice, a missing right)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(shown->parentWidget())) {
            ++opened;
            const QRect room(QPoint(0, 0), area->viewport()->size());
            EXPECT_TRUE(room.contains(sub->geometry()))
                << form.toStdString() << " at " << sub->x() << "," << sub->y() << " size " << sub->width() << "x"
                << sub->height() << " in " << room.width() << "x" << room.height();
        }
        startup::unload_form(shown);
    }
    EXPECT_GT(opened, 0);
}

// Every registered child window opens through show_form inside the main
// window and its activation runs there: the frame's one rule reaches it.
// The windows listed here hang nothing on the rule (they do nothing when
// they become active); any other window whose activation is left out fails.
TEST_F(app_first_start, every_registered_child_window_opened_inside_the_main_window_is_activated) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    dialog_ = [](QWidget*) {};
    const QStringList nothing_at_activation{
        QStringLiteral("carbar_control"), QStringLiteral("center_amal"), QStringLiteral("center_setup"),
        QStringLiteral("designer_report"), QStringLiteral("email_form"), QStringLiteral("fax_form"),
        QStringLiteral("file_amal"), QStringLiteral("file_base"), QStringLiteral("file_person_export"),
        QStringLiteral("file_person_import"), QStringLiteral("file_setup"), QStringLiteral("help_system_new"),
        QStringLiteral("information"), QStringLiteral("messager"), QStringLiteral("monshi_tel"),
        QStringLiteral("printer_driver"),
        QStringLiteral("projeh_amal"), QStringLiteral("projeh_setup"), QStringLiteral("replication_form"),
        QStringLiteral("sms_form"), QStringLiteral("tittle_report"), QStringLiteral("tolid_barg_export"),
        QStringLiteral("tolid_base"), QStringLiteral("tolid_center_list"), QStringLiteral("tolid_center_list1"),
        QStringLiteral("tolid_cloth_person"), QStringLiteral("tolid_cloth_setup"),
        QStringLiteral("tolid_cloth_unfinal"), QStringLiteral("tolid_gelvar_export"),
        QStringLiteral("tolid_generate_view"), QStringLiteral("tolid_product_doreh_export"),
        QStringLiteral("tolid_product_export"), QStringLiteral("tolid_product_fee"),
        QStringLiteral("tolid_product_kayf_export"), QStringLiteral("tolid_product_unfinal"),
        QStringLiteral("tolid_report"), QStringLiteral("tolid_report_gelvar"), QStringLiteral("tolid_report_kimbal"),
        QStringLiteral("wait_auto")};
    QMdiArea* area = startup::mdi_area();
    ASSERT_NE(area, nullptr);
    int opened = 0;
    QStringList missing;
    for (const QString& form : startup::registered_forms(startup::form_kind::child)) {
        startup::show_form(form);
        QWidget* shown = startup::loaded_form(form);
        if (!shown)
            continue;  // refused to open (a notice, a missing right)
        auto* sub = qobject_cast<QMdiSubWindow*>(shown->parentWidget());
        EXPECT_NE(sub, nullptr) << form.toStdString() << " is not inside the main window";
        if (sub) {
            ++opened;
            EXPECT_EQ(area->activeSubWindow(), sub) << form.toStdString();
        }
        if (!nothing_at_activation.contains(form) && ui::activation_count(shown) == 0)
            missing << form;
        startup::unload_form(shown);
        QApplication::processEvents();
    }
    EXPECT_TRUE(missing.isEmpty()) << "not activated: " << missing.join(u' ').toStdString();
    EXPECT_GT(opened, 100);
}

// The active child window in front: the area's active one, on top of the
// others, holding the focus.
void expect_in_front(QMdiArea* area, const QString& form) {
    QApplication::processEvents();
    QWidget* shown = startup::loaded_form(form);
    ASSERT_NE(shown, nullptr) << form.toStdString();
    auto* sub = qobject_cast<QMdiSubWindow*>(shown->parentWidget());
    ASSERT_NE(sub, nullptr) << form.toStdString();
    EXPECT_EQ(area->activeSubWindow(), sub) << form.toStdString();
    EXPECT_EQ(area->subWindowList(QMdiArea::StackingOrder).last(), sub) << form.toStdString();
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && sub->isAncestorOf(focus))
        << form.toStdString() << " focus on " << (focus ? focus->objectName().toStdString() : "nothing");
}

// A window opened from a launcher's tree by the mouse, while a child window
// is maximized, is the active window on top (maximized as the area shows
// windows then), not one opened behind.
TEST_F(app_first_start, a_window_opened_from_a_tree_while_another_is_maximized_comes_to_the_front) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    dialog_ = [](QWidget*) {};
    QMdiArea* area = startup::mdi_area();
    ASSERT_NE(area, nullptr);
    startup::show_form(QStringLiteral("file_base"));
    auto* launcher = startup::loaded_form_as<base_data::base_launcher>(QStringLiteral("file_base"));
    ASSERT_NE(launcher, nullptr);
    auto* launcher_sub = qobject_cast<QMdiSubWindow*>(launcher->parentWidget());
    ASSERT_NE(launcher_sub, nullptr);
    for (bool launcher_maximized : {true, false}) {
        SCOPED_TRACE(launcher_maximized ? "the launcher maximized" : "another window maximized");
        if (launcher_maximized) {
            launcher_sub->showMaximized();
        } else {
            startup::show_form(QStringLiteral("list_samat_file"));
            QWidget* other = startup::loaded_form(QStringLiteral("list_samat_file"));
            ASSERT_NE(other, nullptr);
            qobject_cast<QMdiSubWindow*>(other->parentWidget())->showMaximized();
            startup::show_form(QStringLiteral("file_base"));
        }
        QApplication::processEvents();
        QTreeWidget* tree = launcher->TreeView1;
        QTreeWidgetItem* leaf = launcher->leaf(QStringLiteral("تعريف عنوانهاي شغلي"));
        ASSERT_NE(leaf, nullptr);
        tree->scrollToItem(leaf);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(leaf).center());
        expect_in_front(area, QStringLiteral("list_onvan_file"));
        auto* opened_sub = qobject_cast<QMdiSubWindow*>(startup::loaded_form(QStringLiteral("list_onvan_file"))->parentWidget());
        EXPECT_TRUE(opened_sub && opened_sub->isMaximized());
        startup::unload_form(startup::loaded_form(QStringLiteral("list_onvan_file")));
        QApplication::processEvents();
    }
}

// The help button shows a text on every window of a month's cost price, as
// the program ships it: the toolbar's button for the child windows (and the
// general help with none active), the window's own for the calculation.
TEST_F(app_first_start, the_help_button_shows_a_text_on_every_window_of_the_cost_price) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    QString help_text;
    QString help_key;
    std::function<void(QWidget*)> in_modal;
    dialog_ = [&](QWidget* w) {
        if (auto* help = dynamic_cast<main_window::print::help_system*>(w)) {
            help_text = help->attach->toPlainText();
            help_key = help->name1->text();
        } else if (in_modal) {
            in_modal(w);
        }
    };
    auto* help_button = qobject_cast<QAbstractButton*>(window_->toolbar_control(QStringLiteral("help")));
    ASSERT_NE(help_button, nullptr);
    QMdiArea* area = startup::mdi_area();
    area->closeAllSubWindows();
    QApplication::processEvents();
    help_button->click();
    EXPECT_EQ(help_key, QStringLiteral("main"));
    EXPECT_FALSE(help_text.isEmpty()) << "general help";
    for (const char* form : {"stock_part", "stock_stock", "center", "tolid_base", "tolid_center_list",
                             "tolid_center_list1", "tolid_product", "list_tolid_period", "tolid_product_period",
                             "tolid_finding", "tolid_setup", "tolid_generate", "tolid_report", "tolid_sahim",
                             "tolid_sahim_control", "tolid_scale_expense", "tolid_anheraf_expense", "tolid_zarib",
                             "tittle_report"}) {
        SCOPED_TRACE(form);
        help_text.clear();
        startup::show_form(QString::fromLatin1(form));
        QWidget* shown = startup::loaded_form(QString::fromLatin1(form));
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(area->activeSubWindow() ? area->activeSubWindow()->widget() : nullptr, shown);
        help_button->click();
        EXPECT_EQ(help_key, QString::fromLatin1(form));
        EXPECT_FALSE(help_text.isEmpty());
        startup::unload_form(shown);
        QApplication::processEvents();
    }
    // The finalising and the calculation are modal: their own help buttons.
    in_modal = [&](QWidget* w) {
        if (auto* help = w->findChild<QPushButton*>(QStringLiteral("help")))
            help->click();
    };
    for (const auto& [form, key] : {std::pair{"TOLID_final", "tolid_final"}, std::pair{"tolid_calc", "tolid_calc"}}) {
        SCOPED_TRACE(form);
        help_text.clear();
        help_key.clear();
        startup::show_form(QString::fromLatin1(form));
        EXPECT_EQ(help_key, QString::fromLatin1(key));
        EXPECT_FALSE(help_text.isEmpty());
    }
}

// A grid's column captions, and the texts it holds as it opens (its fixed
// row names), narrower than their columns: each named with its text.
QStringList cut_grid_texts(const QTableView* grid, const QString& name) {
    QStringList wrong;
    const QAbstractItemModel* m = grid->model();
    const QHeaderView* header = grid->horizontalHeader();
    if (!m)
        return wrong;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || grid->columnWidth(c) <= 0)
            continue;
        const QString caption = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (header->isVisibleTo(grid) && !caption.trimmed().isEmpty() &&
            header->sectionSize(c) < header->sectionSizeHint(c))
            wrong << name + QStringLiteral(" caption \"%1\" cut (%2 px of %3)")
                                .arg(caption)
                                .arg(header->sectionSize(c))
                                .arg(header->sectionSizeHint(c));
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString text = m->index(r, c).data(Qt::DisplayRole).toString();
            if (grid->isRowHidden(r) || text.trimmed().isEmpty())
                continue;
            if (grid->columnWidth(c) < ui::cell_width_for(*grid, text))
                wrong << name + QStringLiteral(" row \"%1\" cut").arg(text);
        }
    }
    return wrong;
}

// The boxes of a window lower than the text they hold (a box of several
// lines lower than three of them), and its fixed captions narrower than
// their text, each named with what is wrong.
QStringList cramped_controls(const QWidget* window) {
    QStringList wrong;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || qobject_cast<const QComboBox*>(w->parentWidget()))
            continue;
        const int text_height = w->fontMetrics().height();
        const QString name = window->objectName() + QLatin1Char('/') + w->objectName();
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)) {
            if (w->height() < text_height)
                wrong << name + QStringLiteral(" %1 px high for text of %2").arg(w->height()).arg(text_height);
        } else if (auto* lines = qobject_cast<const QAbstractScrollArea*>(w);
                   lines && (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))) {
            const int three = 3 * w->fontMetrics().lineSpacing();
            if (lines->viewport()->height() < three)
                wrong << name + QStringLiteral(" %1 px high for three lines of %2").arg(lines->viewport()->height()).arg(three);
        } else if (auto* grid = qobject_cast<const QTableView*>(w)) {
            wrong << cut_grid_texts(grid, name);
        } else if (auto* label = qobject_cast<const QLabel*>(w); label && !label->wordWrap() && !label->text().isEmpty() &&
                                                                 label->pixmap().isNull()) {
            // A caption of several lines is as wide as its widest line.
            const QSize text = label->fontMetrics().size(0, label->text());
            if (label->width() < text.width() || label->height() < text.height())
                wrong << name + QStringLiteral(" \"%1\" cut").arg(label->text());
        }
    }
    return wrong;
}

// The tab widget `w` lies in, inside `window`; none for a widget on no tab.
const QTabWidget* tabs_around(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* tabs = qobject_cast<const QTabWidget*>(p))
            return tabs;
    return nullptr;
}

// What cramped_controls finds on every page of the window's tabs, tabs on
// a page of other tabs too, each page as the user opens it by its tab.
// With TOLID_TEST_OUTPUT set, the picture of each page is written there.
QStringList cramped_on_every_page(QWidget* window) {
    const QString pictures = qEnvironmentVariable("TOLID_TEST_OUTPUT");
    int picture = 0;
    QStringList wrong;
    auto look = [&] {
        if (!pictures.isEmpty())
            window->grab().save(
                QDir(pictures).filePath(QStringLiteral("%1_%2.png").arg(window->objectName()).arg(picture++)));
        wrong << cramped_controls(window);
    };
    const QList<QTabWidget*> all = window->findChildren<QTabWidget*>();
    std::function<void(const QTabWidget*)> pages_under = [&](const QTabWidget* outer) {
        for (QTabWidget* tabs : all) {
            if (tabs_around(tabs, window) != outer || !tabs->isVisibleTo(window))
                continue;
            const int was = tabs->currentIndex();
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i))
                    continue;
                tabs->setCurrentIndex(i);
                QApplication::processEvents();
                if (i != was)
                    look();
                pages_under(tabs);
            }
            tabs->setCurrentIndex(was);
            QApplication::processEvents();
        }
    };
    look();
    pages_under(nullptr);
    wrong.removeDuplicates();
    return wrong;
}

// The windows of a month's cost price, opened through the main window at
// their opening size, show every box's and every fixed caption's text whole
// on every page.
TEST_F(app_first_start, the_windows_of_the_cost_price_show_their_boxes_and_captions_whole) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    dialog_ = [](QWidget*) {};
    QStringList wrong;
    for (const char* form : {"tolid_setup", "tolid_finding", "tolid_product", "tolid_generate", "tolid_center_list",
                             "tolid_product_period", "tolid_report"}) {
        startup::show_form(QString::fromLatin1(form));
        QWidget* shown = startup::loaded_form(QString::fromLatin1(form));
        if (!shown) {
            ADD_FAILURE() << form << " did not open";
            continue;
        }
        QApplication::processEvents();
        wrong << cramped_on_every_page(shown);
        startup::unload_form(shown);
        QApplication::processEvents();
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
}

// Every registered window, child or modal, opened through the main window
// at its opening size, shows every box's text and every fixed caption
// (labels, grid captions, fixed row names) whole, on each page of its tabs.
TEST_F(app_first_start, every_registered_window_shows_its_boxes_and_captions_whole) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    QStringList wrong;
    const int opened = look_at_every_registered_window(
        [&](const QString&, QWidget* shown) { wrong << cramped_on_every_page(shown); });
    EXPECT_GT(opened, 100);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " cut:\n" << wrong.join(QLatin1Char('\n')).toStdString();
}

// What a user would see as a missing picture in a window: a shown button,
// tab or action with neither a caption nor an icon.
QStringList blank_pictures(const QString& form, const QWidget* window) {
    QStringList blanks;
    const auto place = [&form](const QObject* o) {
        return form + QLatin1Char('/') + QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(':') +
               o->objectName();
    };
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        const auto* tool = qobject_cast<const QToolButton*>(b);
        if (!b->isVisibleTo(window) || qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b) ||
            (tool && tool->arrowType() != Qt::NoArrow) || b->inherits("QTableCornerButton"))
            continue;
        if (b->text().trimmed().isEmpty() && b->icon().isNull())
            blanks << place(b);
    }
    for (const QTabBar* bar : window->findChildren<QTabBar*>())
        for (int i = 0; bar->isVisibleTo(window) && i < bar->count(); ++i)
            if (bar->isTabVisible(i) && bar->tabText(i).trimmed().isEmpty() && bar->tabIcon(i).isNull())
                blanks << place(bar) + QLatin1Char('#') + QString::number(i);
    // A tool bar's actions are pictures; a menu's items are captions.
    for (const QToolBar* bar : window->findChildren<QToolBar*>())
        for (const QAction* a : bar->actions())
            if (a->isVisible() && !a->isSeparator() && a->text().trimmed().isEmpty() && a->icon().isNull())
                blanks << place(a);
    return blanks;
}

// Every picture a user meets is a real icon: the toolbar's buttons are icons
// of the program's theme, and no registered window, child or modal, opened
// through the program's form opener inside the main window shows a button,
// tab or action without its picture, nor asks for a picture no meaning has.
TEST_F(app_first_start, every_registered_window_shows_the_icons_of_its_pictures) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    QStringList blanks;
    const bool themed = QIcon::hasThemeIcon(QStringLiteral("document-save"));
    for (const QToolButton* b : window_->SSPanel1->findChildren<QToolButton*>()) {
        EXPECT_FALSE(b->icon().isNull()) << b->toolTip().toStdString();
        if (themed) {
            EXPECT_FALSE(b->icon().name().isEmpty()) << b->toolTip().toStdString() << " is no theme icon";
        }
    }
    blanks << blank_pictures(QStringLiteral("main_tolid"), window_.get());
    const int opened = look_at_every_registered_window(
        [&blanks](const QString& form, QWidget* shown) { blanks << blank_pictures(form, shown); });
    EXPECT_GT(opened, 100);
    EXPECT_TRUE(blanks.isEmpty()) << "without a picture: " << blanks.join(u' ').toStdString();
    EXPECT_TRUE(startup::unmapped_pictures().isEmpty())
        << "pictures without a meaning: " << startup::unmapped_pictures().join(u' ').toStdString();
}

// The partners' menu opens the legal-person card inside the main window; a
// new company has no partner yet, so the card is empty with only "new" on.
TEST_F(app_first_start, the_partners_menu_opens_the_empty_legal_card_inside_the_area) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    QAction* item = window_->menu_item(QStringLiteral("menu_file_unreal"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* card = startup::loaded_form_as<partners::FILE_unreal>(QStringLiteral("FILE_unreal"));
    ASSERT_NE(card, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(card->parentWidget()), nullptr);
    EXPECT_EQ(card->loaded_serial(), QString());
    for (QPushButton* b : {card->m_first, card->m_pre, card->m_next, card->m_last, card->m_update, card->m_cancel,
                           card->m_delete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(card->m_append->isEnabled(), startup::login_state().right_file_updateable);
    startup::unload_form(card);
}

// A company just made through the company card, as a new user works it
// along the README's "A month's cost price": its parts, stores, centre and
// production centre list, a formula, a card finalised, the card's first
// issue note and product receipt from the production journal, the account
// finding tab by tab, the settings' bases, the monthly calculation from its
// menu, and the allocation report opened from the report tree and printed,
// each in its window.
TEST_F(app_first_start, a_new_company_goes_from_its_parts_to_its_first_months_cost_price_printed) {
    ASSERT_NO_FATAL_FAILURE(reach_main_window());
    notices_.clear();
    answer_yes_ = true;

    auto* part = opened<stock::stock_part>("stock_part");
    ASSERT_NE(part, nullptr);
    for (const auto& [code, name] : {std::pair{"M1", "ورق فولادي"}, std::pair{"P1", "قفسه"}}) {
        part->m_append->click();
        part->mnumber->setText(QString::fromLatin1(code));
        part->mname->setText(QString::fromUtf8(name));
        part->munit->set_value(QStringLiteral("عدد"));
        for (QCheckBox* box : {part->mactive, part->mactive_PRODUCT, part->mACTIVE_MAVAD})
            box->setChecked(true);
        part->m_update->click();
    }
    auto* centre = opened<centers::center_card>("center");
    ASSERT_NE(centre, nullptr);
    centre->m_append->click();
    centre->Mcenter_code->setText(QStringLiteral("101"));
    centre->Mcenter_name->setText(QStringLiteral("مونتاژ"));
    centre->m_update->click();
    auto* centres = opened<production::center_list_window>("tolid_center_list");
    ASSERT_NE(centres, nullptr);
    test_support::type_cell(centres->SSDBGrid1, 0, 0, QStringLiteral("101"));
    centres->ok->click();
    ASSERT_TRUE(notices_.isEmpty()) << notices_.join(u'|').toStdString();

    // The stores are made from the formula window's "..." ("تعريف انبار")
    // while the formula window is open, as the guide says; its store cell
    // then takes the store typed by name, though its list was read before.
    auto* formula = opened<production::formula_window>("tolid_product");
    ASSERT_NE(formula, nullptr);
    QTest::mouseClick(formula->SSCommand1, Qt::LeftButton);
    auto* store = startup::loaded_form_as<stock::stock_stock>(QStringLiteral("stock_stock"));
    ASSERT_NE(store, nullptr);
    for (const auto& [code, name] : {std::pair{"1", "انبار مواد"}, std::pair{"2", "انبار محصول"}}) {
        store->m_append->click();
        store->Mserial->setText(QString::fromLatin1(code));
        store->Mname->setText(QString::fromUtf8(name));
        store->mcalculate->setCurrentIndex(0);
        store->m_update->click();
    }
    ASSERT_TRUE(notices_.isEmpty()) << notices_.join(u'|').toStdString();
    formula->activateWindow();
    formula->m_append->click();
    // The product list is read when it is first opened, as the user opens it to pick.
    formula->part_list->showPopup();
    formula->part_list->hidePopup();
    const int product = formula->part_list->findText(QStringLiteral("قفسه"));
    ASSERT_GE(product, 0);
    formula->part_list->setCurrentIndex(product);
    formula->part_list->activated(product);
    ui::item_grid* lines = formula->SSDBGRID1;
    test_support::type_cell(lines, 0, 0, QStringLiteral("M1"), Qt::Key_Return);
    test_support::type_cell(lines, 0, 2, QStringLiteral("انبار مواد"), Qt::Key_Return);
    test_support::type_cell(lines, 0, 3, QStringLiteral("2"), Qt::Key_Return);
    test_support::type_cell(lines, 0, 5, QStringLiteral("300"), Qt::Key_Return);
    formula->m_update->click();
    ASSERT_TRUE(notices_.isEmpty()) << notices_.join(u'|').toStdString();
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product_mavad")), 1);

    auto* card = opened<production::tolid_generate>("tolid_generate");
    ASSERT_NE(card, nullptr);
    card->m_append->click();
    card->MDATE->set_date_text(day("01/10"));
    QTest::keyClicks(card->mquantity, QStringLiteral("10"));
    test_support::pick(card->part_list, QStringLiteral("قفسه"));
    test_support::pick(card->stock_list, QStringLiteral("انبار محصول"));
    test_support::pick(card->center_list, QStringLiteral("مونتاژ"));
    card->m_update->click();
    ASSERT_TRUE(notices_.isEmpty()) << notices_.join(u'|').toStdString();
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_generate")), 1);

    dialog_ = [this](QWidget* w) {
        if (auto* lock = dynamic_cast<production::card_lock_window*>(w)) {
            lock->text4->set_date_text(day("01/31"));
            lock->ok->click();
        }
    };
    startup::show_form(QStringLiteral("TOLID_final"));
    EXPECT_EQ(count(QStringLiteral("SELECT final FROM tolid_generate")), 1);

    // The journal lists the final card; its two buttons open the makers,
    // whose nature boxes take a typed nature on a company that has none.
    QStringList makers;
    dialog_ = [&](QWidget* w) {
        auto* maker = dynamic_cast<production::store_maker_window*>(w);
        if (!maker)
            return;
        makers << maker->objectName();
        EXPECT_TRUE(maker->min_out->isEditable());
        maker->min_out->setEditText(maker->MIN_OUT_pert ? QStringLiteral("رسيد توليد") : QStringLiteral("مصرف توليد"));
        if (maker->MIN_OUT_pert)
            maker->MIN_OUT_pert->setEditText(QStringLiteral("پرت توليد"));
        maker->ok->click();
    };
    auto* journal = opened<ui::report_form>("tolid_book");
    ASSERT_NE(journal, nullptr);
    journal->date(QStringLiteral("mdate1"))->set_date_text(day("01/01"));
    QTest::mouseClick(journal->m_calc, Qt::LeftButton);
    ASSERT_EQ(journal->grid()->data_row_count(), 1);
    for (const char* button : {"m_haval", "m_resead"}) {
        auto* b = journal->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    EXPECT_EQ(makers, (QStringList{QStringLiteral("tolid_sodor_haval"), QStringLiteral("tolid_sodor_resead")}));
    EXPECT_EQ(notices_, QStringList{QStringLiteral(" قطعي نمودن انجام گرديد ")});

    const db::row_set documents = db::shared().query(
        QStringLiteral("SELECT no_sanad, serial, tolid, in_out, stock FROM stock_book ORDER BY no_sanad DESC"));
    ASSERT_EQ(documents.record_count(), 2);
    EXPECT_EQ(documents.rows()[0][0].toInt(), 2);
    EXPECT_EQ(documents.rows()[0][3].toString(), QStringLiteral("مصرف توليد"));
    EXPECT_EQ(documents.rows()[0][4].toString().trimmed(), QStringLiteral("001"));
    EXPECT_EQ(documents.rows()[1][0].toInt(), 1);
    EXPECT_EQ(documents.rows()[1][3].toString(), QStringLiteral("رسيد توليد"));
    EXPECT_EQ(documents.rows()[1][4].toString().trimmed(), QStringLiteral("002"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(documents.rows()[i][1].toLongLong(), 1);
        EXPECT_EQ(documents.rows()[i][2].toLongLong(), 1);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT stock_haval FROM tolid_generate")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT stock_rasead FROM tolid_generate")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_book_radif")), 2);

    // The README's month's cost price on from there: the accounting
    // program's chart and its final voucher of the month, booked on the
    // production centre, are what this program finds in the year database.
    for (const auto& [number, name] : {std::pair{"81/01", "دستمزد توليد"}, std::pair{"86/01", "مواد مصرفي"}})
        db::shared().exec(QStringLiteral("INSERT INTO hasab_hasab (company, number, name, level_hasab) VALUES (1, ?, ?, 4)"),
                          {QString::fromLatin1(number), QString::fromUtf8(name)});
    startup::update_tables_status(db::shared(), QStringLiteral("hasab_moein"), 1);  // as that program stamps it
    db::shared().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, date, final, company) VALUES (1, ?, '1', 1)"),
                      {day("01/15")});
    for (const auto& [account, debit] : {std::pair{"81", 5000}, std::pair{"86", 6000}})
        db::shared().exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, number3, number4, debit, credit, center, "
                                         "projeh, company) VALUES (1, ?, '01', ?, 0, '101', '', 1)"),
                          {QString::fromLatin1(account), debit});
    notices_.clear();
    dialog_ = {};

    // Account finding, tab by tab: the materials' and the operations'
    // accounts, each stored by its tab's OK.
    QMdiArea* area = startup::mdi_area();
    auto* base = opened<base_data::base_launcher>("tolid_base");
    ASSERT_NE(base, nullptr);
    const auto open_leaf = [](QTreeWidget* tree, QTreeWidgetItem* leaf) {
        ASSERT_NE(leaf, nullptr);
        tree->scrollToItem(leaf);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(leaf).center());
        QApplication::processEvents();
    };
    ASSERT_NO_FATAL_FAILURE(open_leaf(base->TreeView1, base->leaf(QStringLiteral("تشخيص حساب"))));
    auto* finding = startup::loaded_form_as<production::tolid_finding>(QStringLiteral("tolid_finding"));
    ASSERT_NE(finding, nullptr);
    EXPECT_EQ(area->activeSubWindow()->widget(), finding);
    for (const auto& [tab, caption, number, name] :
         {std::tuple{0, "مواد", "86/01", "مواد مصرفي"}, std::tuple{1, "عملياتي", "81/01", "دستمزد توليد"}}) {
        SCOPED_TRACE(number);
        QTest::mouseClick(finding->SSTab1->tabBar(), Qt::LeftButton, {},
                          finding->SSTab1->tabBar()->tabRect(tab).center());
        ASSERT_EQ(finding->SSTab1->currentIndex(), tab);
        ASSERT_EQ(finding->SSTab1->tabText(tab), QString::fromUtf8(caption));
        ui::item_grid* accounts = finding->grids[static_cast<std::size_t>(tab)];
        accounts->setFocus();
        accounts->setCurrentCell(0, 0);
        const QModelIndex first = accounts->model()->index(0, 0);
        accounts->edit(first);
        auto* box = qobject_cast<QComboBox*>(accounts->indexWidget(first));
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(number));
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        EXPECT_EQ(accounts->cell(0, 1), QString::fromUtf8(name));
        QTest::mouseClick(finding->oks[static_cast<std::size_t>(tab)], Qt::LeftButton);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM hasab_finding WHERE no_sanad = 6 AND moein = '86/01'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM hasab_finding WHERE no_sanad = 7 AND moein = '81/01'")), 1);
    ASSERT_TRUE(notices_.isEmpty()) << notices_.join(u'|').toStdString();

    // The settings' bases: operations spread by the quantity made, saved
    // with the OK at the foot.
    window_->menu_item(QStringLiteral("menu_tolid_setup"))->trigger();
    auto* setup = startup::loaded_form_as<production::tolid_setup>(QStringLiteral("tolid_setup"));
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->mah->currentText(), QStringLiteral("فروردين"));
    setup->SSTab1->setCurrentIndex(2);
    const int by_quantity = setup->amal_list->findText(QStringLiteral("مقدار محصول توليد شده"));
    ASSERT_GE(by_quantity, 0);
    setup->amal_list->setCurrentIndex(by_quantity);
    setup->amal_list->activated(by_quantity);
    QTest::mouseClick(setup->Command1, Qt::LeftButton);
    ASSERT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_setup")), 1) << notices_.join(u'|').toStdString();

    // The monthly calculation from its menu: the month, OK, the question
    // answered yes, and the month's cost price in the card.
    QStringList short_notices;
    dialog_ = [&short_notices](QWidget* w) {
        if (auto* box = dynamic_cast<startup::wait*>(w))
            short_notices << box->label->text().trimmed();
        auto* calc = dynamic_cast<production::calc_window*>(w);
        if (!calc)
            return;
        const int farvardin = calc->mah->findText(QStringLiteral("فروردين"));
        ASSERT_GE(farvardin, 0);
        calc->mah->setCurrentIndex(farvardin);
        calc->mah->activated(farvardin);
        QTest::mouseClick(calc->ok, Qt::LeftButton);
    };
    questions_.clear();
    notices_.clear();
    if (QWidget* earlier = startup::loaded_form(QStringLiteral("wait")))
        startup::unload_form(earlier);
    window_->menu_item(QStringLiteral("menu_tolid_tamam_month"))->trigger();
    EXPECT_EQ(questions_, QStringList{QStringLiteral(" آيا مطمئن هستيد ..... ادامه ")});
    if (auto* box = startup::loaded_form_as<startup::wait>(QStringLiteral("wait")); box && short_notices.isEmpty())
        short_notices << box->label->text().trimmed();
    EXPECT_EQ(short_notices, QStringList{QStringLiteral("محاسبه قيمت تمام شده انجام گرديد")});
    EXPECT_TRUE(notices_.isEmpty()) << notices_.join(u'|').toStdString();
    // The month's 6,000 of materials over the formula's 600 a unit of the 10
    // units made, and its 5,000 of operations over those 10 units: 1,100 a
    // unit.
    const db::row_set costed =
        db::shared().query(QStringLiteral("SELECT mavad_r, amal_r, tamam FROM tolid_generate WHERE serial = 1"));
    ASSERT_EQ(costed.record_count(), 1);
    EXPECT_EQ(db::decimal::from_variant(costed.rows()[0][0]).to_string(0), QStringLiteral("600"));
    EXPECT_EQ(db::decimal::from_variant(costed.rows()[0][1]).to_string(0), QStringLiteral("500"));
    EXPECT_EQ(db::decimal::from_variant(costed.rows()[0][2]).to_string(0), QStringLiteral("1100"));
    dialog_ = [](QWidget*) {};

    // The report hub's tree: "تسهيم" → "گزارش تسهيم", its dates, "محاسبه",
    // then the toolbar's print.
    window_->menu_item(QStringLiteral("menu_tolid_report"))->trigger();
    auto* hub = startup::loaded_form_as<production_reports::tolid_report>(QStringLiteral("tolid_report"));
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->SSTab1->tabText(hub->SSTab1->currentIndex()), QStringLiteral("کليه گزارشات"));
    const auto nodes = hub->TreeView1->findItems(QStringLiteral("گزارش تسهيم"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(nodes.isEmpty());
    ASSERT_EQ(nodes.front()->parent()->text(0), QStringLiteral("تسهيم"));
    nodes.front()->parent()->setExpanded(true);
    ASSERT_NO_FATAL_FAILURE(open_leaf(hub->TreeView1, nodes.front()));
    auto* allocation = startup::loaded_form_as<ui::report_form>(QStringLiteral("tolid_sahim"));
    ASSERT_NE(allocation, nullptr);
    EXPECT_EQ(area->activeSubWindow()->widget(), allocation);
    allocation->date(QStringLiteral("mdate1"))->set_date_text(day("01/01"));
    allocation->date(QStringLiteral("mdate2"))->set_date_text(day("01/31"));
    QTest::mouseClick(allocation->m_calc, Qt::LeftButton);
    ASSERT_EQ(allocation->grid()->data_row_count(), 1);
    auto* print = qobject_cast<QAbstractButton*>(window_->toolbar_control(QStringLiteral("printer")));
    ASSERT_NE(print, nullptr);
    // A company without report titles gets their window at the first press:
    // filled with the defaults and saved, then the report prints.
    QTest::mouseClick(print, Qt::LeftButton);
    QApplication::processEvents();
    auto* titles = startup::loaded_form_as<tools::tittle_report>(QStringLiteral("tittle_report"));
    ASSERT_NE(titles, nullptr);
    EXPECT_EQ(area->activeSubWindow()->widget(), titles);
    QTest::mouseClick(titles->Command1, Qt::LeftButton);
    QTest::mouseClick(titles->ok, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_GT(count(QStringLiteral("SELECT count(*) FROM tittle_report WHERE company = 1")), 0)
        << notices_.join(u'|').toStdString();
    // Back to the report through the toolbar's list of open windows.
    window_->list_form->showPopup();
    window_->list_form->hidePopup();
    const int listed = window_->list_form->findData(QStringLiteral("tolid_sahim"));
    ASSERT_GE(listed, 0);
    window_->list_form->setCurrentIndex(listed);
    window_->list_form->activated(listed);
    QApplication::processEvents();
    ASSERT_EQ(area->activeSubWindow()->widget(), allocation);
    QTest::mouseClick(print, Qt::LeftButton);
    QApplication::processEvents();
    report::preview_window* preview = nullptr;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* p = dynamic_cast<report::preview_window*>(sub->widget()))
            preview = p;
    ASSERT_NE(preview, nullptr) << notices_.join(u'|').toStdString();
    QStringList printed;
    for (const report::page_item& item : preview->document().pages.at(0).items)
        if (item.control_name == QLatin1String("part") || item.control_name == QLatin1String("tamam_r"))
            printed << item.text;
    EXPECT_EQ(printed, (QStringList{QStringLiteral("P1"), QStringLiteral("1,100")}));
}

}  // namespace
