/*
 * Runs the rights engine against a window and a test database and checks which items, menus,
 * toolbar controls and login flags a user ends up with. The fixture builds the named objects,
 * grant() writes one carbar row for a right, and apply_user_rights turns the rows of one company
 * and serial into states that switched_states() and flags() read back. The tests cover withdrawal,
 * letter case, repeated rows, a change of company through the login's hook, and a call without a
 * window. Login state, hook and rights root live outside the fixture, so it resets them around
 * each test.
 */
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_session.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "support/test_db.h"
#include "users/rights_engine.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// The named items of the main window that the rights engine switches, as the
// main window names them.
const char* const production_items[] = {
    "menu_tolid_tolid",  "menu_tolid_program", "menu_tolid_tamam",       "menu_tolid_tamam_virtual",
    "menu_tolid_unfinal", "menu_tolid_carbar", "menu_tolid_setup",       "menu_tolid_base",
    "menu_tolid_report", "menu_tolid_report_modir",
};
const char* const partner_items[] = {
    "menu_file_real", "menu_file_unreal", "menu_file_collection", "menu_file_amal", "menu_file_setup", "menu_file_base",
};
const char* const secretary_items[] = {
    "menu_monshi_tel",   "menu_monshi_rozaneh_in",   "menu_monshi_rozaneh_out", "menu_monshi_hozor",
    "menu_monshi_gharar", "menu_monshi_rozaneh_book", "menu_monshi_caller_id",
};
// The two names with mixed capitals must stay so: they are found by exact object name, while the
// rights that switch them are granted below in lower case.
const char* const tools_items[] = {
    "menu_amkan_companys",       "menu_amkan_company_collection", "menu_amkan_centers",
    "menu_amkan_center_collection", "menu_amkan_center_amal",     "MENU_amkan_CENTER_SETUP",
    "menu_amkan_projeh",         "menu_amkan_projeh_collection",  "menu_amkan_projeh_amal",
    "MENU_amkan_PROJEH_SETUP",   "menu_amkan_carbar",             "menu_amkan_control_carbar",
    "menu_amkan_company_change", "menu_amkan_new_daftar",         "menu_amkan_new_year",
    "menu_amkan_backup",         "menu_amkan_tittle_report",
};
// Object names, not identifiers: the right menu_amkan_message_carbar switches MESSAGE_CARBAR. The
// report_export control is absent because it is a widget and item() finds only actions.
const char* const toolbar_actions[] = {"filter", "designer", "printer", "MESSAGE_CARBAR"};

// The sixteen identifiers in the order in which flags() lists their fields. A new flag has to go
// into both, or the tests will not see it.
const char* const flag_rights[] = {
    "menu_stock_updateable",  "menu_stock_deleteable", "menu_tolid_updateable", "menu_tolid_control_red",
    "menu_tolid_control_green", "menu_file_updateable", "menu_file_deleteable", "menu_monshi_updateable", "menu_amkan_updateable",
    "menu_amkan_replication", "menu_amkan_certificate", "menu_amkan_dashbord",  "menu_amkan_sms",
    "menu_amkan_email",       "menu_amkan_fax",        "menu_amkan_royat",
};

// Returns copies, so a result kept from one run can be compared with the state after the next.
std::vector<bool> flags() {
    const auto& s = startup::login_state();
    return {s.right_stock_updateable,  s.right_stock_deleteable,  s.right_tolid_updateable,
            s.right_tolid_control_red, s.right_tolid_control_green, s.right_file_updateable,
            s.right_file_deleteable,   s.right_monshi_updateable, s.right_amkan_updateable,   s.right_amkan_replication,
            s.right_amkan_certificate, s.right_amkan_dashbord,     s.right_amkan_sms,
            s.right_amkan_email,       s.right_amkan_fax,          s.right_amkan_royat};
}

// A stand-in for the main window: its menus, items and toolbar controls by
// name, all enabled and visible to begin with, and the users' rows.
class users_rights_engine_test : public test_support::db_test {
protected:
    void SetUp() override {
        // Must come first, as conn() below is supplied by the base class.
        db_test::SetUp();
        schema::catalogue c;
        // The tables have to be declared in the catalogue before ensure_schema gets it, or grant()
        // would have no carbar table to insert into.
        startup::declare_login_tables(c);
        schema::ensure_schema(conn(), c);
        // The login state is reached through free functions and outlasts a fixture, so flags set
        // by an earlier test must be cleared.
        startup::reset_login_state();

        menu_tolid = add_menu("menu_tolid");
        for (const char* name : production_items)
            add_item(menu_tolid, name);
        // A parent item: the production planning submenu.
        daily = new QMenu(QStringLiteral("برنامه ريزي و كنترل توليد"), menu_tolid);
        // The name goes on the QMenu, not on the action that stands for it in the parent menu, so
        // item() does not find it and the tests go through daily->menuAction().
        daily->setObjectName(QStringLiteral("menu_tolid_daily"));
        add_item(daily, "menu_tolid_daily_gelvar");
        menu_tolid->addMenu(daily);
        exit_item = add_item(menu_tolid, "menu_exit");
        // Lets a test prove that the exit item still works, not only that it looks enabled.
        QObject::connect(exit_item, &QAction::triggered, [this] { ++exits; });
        menu_file = add_menu("menu_file");
        for (const char* name : partner_items)
            add_item(menu_file, name);
        menu_monshi = add_menu("menu_monshi");
        for (const char* name : secretary_items)
            add_item(menu_monshi, name);
        menu_amkan = add_menu("menu_amkan");
        for (const char* name : tools_items)
            add_item(menu_amkan, name);

        toolbar = window.addToolBar(QStringLiteral("main"));
        for (const char* name : toolbar_actions)
            toolbar->addAction(QString::fromLatin1(name))->setObjectName(QString::fromLatin1(name));
        report_export = new QComboBox(toolbar);
        report_export->setObjectName(QStringLiteral("report_export"));
        // addWidget wraps the box in an action of its own that has no name here, so the tests read
        // the state from the box itself.
        toolbar->addWidget(report_export);
        // A toolbar action that no right controls; it shows that the engine leaves other controls
        // alone.
        sum = toolbar->addAction(QStringLiteral("sum"));
        sum->setObjectName(QStringLiteral("sum"));
    }
    void TearDown() override {
        // The window is a member and is destroyed after TearDown, so a root left set would refer
        // to a window that is gone.
        users::set_rights_root(nullptr);
        // An empty function takes the hook's place, so a later test or login does not run the
        // engine by surprise.
        startup::set_apply_user_rights({});
        db_test::TearDown();
    }

    // Only the QMenu gets the name. Its visibility and enabled state are read from menuAction(),
    // which is what the menu bar shows.
    QMenu* add_menu(const char* name) {
        QMenu* m = window.menuBar()->addMenu(QString::fromLatin1(name));
        m->setObjectName(QString::fromLatin1(name));
        return m;
    }
    QAction* add_item(QMenu* menu, const char* name) {
        QAction* a = menu->addAction(QString::fromLatin1(name));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    }
    // Searches the whole tree below the window by exact name and gives nullptr when nothing
    // matches. Callers use the result directly, so a name must be one that SetUp created.
    QAction* item(const char* name) { return window.findChild<QAction*>(QString::fromLatin1(name)); }

    // A user's rights are spread over rows, one identifier in each, with the user's own columns
    // repeated. Granting the same identifier twice therefore leaves two rows, which one test
    // relies on.
    void grant(int company, int serial, const QString& identifier) {
        conn().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, attach, menu_ability) "
                                   "VALUES (?, ?, ?, ?, 1, '', ?)"),
                    {serial, company, QStringLiteral("كاربر %1").arg(serial), QStringLiteral("pass%1").arg(serial),
                     identifier});
    }

    // Every item, menu and control the engine switches, with its state.
    std::vector<std::pair<QString, bool>> switched_states() {
        // The order is fixed, so two results can be compared with ==. The 40 listed items, the
        // submenu, three menus, four toolbar actions and the combo box make 49 entries, the same
        // as the 41 menu items, 3 menus and 5 toolbar targets counted in the catalogue test.
        std::vector<std::pair<QString, bool>> states;
        // Taking the list by reference to auto keeps it an array, so one lambda can loop over
        // lists of different lengths.
        auto add_items = [&](const auto& names) {
            for (const char* name : names)
                states.emplace_back(QString::fromLatin1(name), item(name)->isEnabled());
        };
        add_items(production_items);
        add_items(partner_items);
        add_items(secretary_items);
        add_items(tools_items);
        states.emplace_back(QStringLiteral("menu_tolid_daily"), daily->menuAction()->isEnabled());
        // These three menus are hidden rather than disabled. An action's visibility is its own
        // property and can be read although the window is not shown, unlike that of a widget.
        for (QMenu* m : {menu_file, menu_monshi, menu_amkan})
            states.emplace_back(m->objectName(), m->menuAction()->isVisible());
        add_items(toolbar_actions);
        states.emplace_back(QStringLiteral("report_export"), report_export->isEnabled());
        return states;
    }

    // Objects that must stay usable whatever the user holds. The item inside the submenu stays
    // enabled even when the submenu itself is disabled, since the engine switches only the
    // submenu's action.
    void expect_untouched_usable() {
        EXPECT_TRUE(menu_tolid->menuAction()->isVisible());
        EXPECT_TRUE(menu_tolid->menuAction()->isEnabled());
        EXPECT_TRUE(exit_item->isEnabled());
        EXPECT_TRUE(exit_item->isVisible());
        EXPECT_TRUE(sum->isEnabled());
        EXPECT_TRUE(item("menu_tolid_daily_gelvar")->isEnabled());
    }

    // Owns the menus, actions and toolbar that the pointers below refer to, so none of them is
    // deleted by hand.
    QMainWindow window;
    QMenu* menu_tolid = nullptr;
    QMenu* daily = nullptr;
    QMenu* menu_file = nullptr;
    QMenu* menu_monshi = nullptr;
    QMenu* menu_amkan = nullptr;
    QAction* exit_item = nullptr;
    QToolBar* toolbar = nullptr;
    QComboBox* report_export = nullptr;
    QAction* sum = nullptr;
    int exits = 0;
};

TEST_F(users_rights_engine_test, a_user_with_only_another_areas_right_gets_nothing_here_but_the_exit_still_works) {
    // This right has a grid row but switches nothing in the window, so the user counts as having
    // rows yet gains nothing here.
    grant(1, 7, QStringLiteral("menu_hasab_tabag"));
    // Whatever an earlier user held is withdrawn.
    auto& s = startup::login_state_mut();
    // Set beforehand so that the false values below prove a withdrawal and not merely a state that
    // was off from the start.
    s.right_tolid_updateable = s.right_amkan_royat = s.right_stock_deleteable = true;

    users::apply_user_rights(conn(), 1, 7, &window);

    // SetUp leaves these objects enabled and visible, so each false here was brought about by the
    // engine.
    for (const auto& [name, on] : switched_states())
        EXPECT_FALSE(on) << name.toStdString();
    for (bool f : flags())
        EXPECT_FALSE(f);
    expect_untouched_usable();
    exit_item->trigger();
    EXPECT_EQ(exits, 1);
}

TEST_F(users_rights_engine_test, a_user_holding_every_target_gets_every_item_menu_control_and_flag) {
    // The 49 identifiers for the objects in switched_states(). With the sixteen flag rights they
    // cover the 65 targets that switch something, leaving out the ten of the none kind.
    const QStringList rights = {
        QStringLiteral("menu_tolid_tolid"), QStringLiteral("menu_tolid_program"), QStringLiteral("menu_tolid_tamam"),
        QStringLiteral("menu_tolid_daily"), QStringLiteral("menu_tolid_tamam_virtual"),
        QStringLiteral("menu_tolid_unfinal"), QStringLiteral("menu_tolid_carbar"), QStringLiteral("menu_tolid_setup"),
        QStringLiteral("menu_tolid_base"), QStringLiteral("menu_tolid_report"), QStringLiteral("menu_tolid_report_modir"),
        QStringLiteral("menu_file"), QStringLiteral("menu_file_real"), QStringLiteral("menu_file_unreal"),
        QStringLiteral("menu_file_collection"), QStringLiteral("menu_file_amal"), QStringLiteral("menu_file_setup"),
        QStringLiteral("menu_file_base"), QStringLiteral("menu_monshi"), QStringLiteral("menu_monshi_tel"),
        QStringLiteral("menu_monshi_rozaneh_in"), QStringLiteral("menu_monshi_rozaneh_out"),
        QStringLiteral("menu_monshi_hozor"), QStringLiteral("menu_monshi_gharar"),
        QStringLiteral("menu_monshi_rozaneh_book"), QStringLiteral("menu_monshi_caller_id"),
        QStringLiteral("menu_amkan"), QStringLiteral("menu_amkan_companys"),
        QStringLiteral("menu_amkan_company_collection"), QStringLiteral("menu_amkan_centers"),
        QStringLiteral("menu_amkan_center_collection"), QStringLiteral("menu_amkan_center_amal"),
        QStringLiteral("menu_amkan_center_setup"), QStringLiteral("menu_amkan_projeh"),
        QStringLiteral("menu_amkan_projeh_collection"), QStringLiteral("menu_amkan_projeh_amal"),
        QStringLiteral("menu_amkan_projeh_setup"), QStringLiteral("menu_amkan_carbar"),
        QStringLiteral("menu_amkan_control_carbar"), QStringLiteral("menu_amkan_company_change"),
        QStringLiteral("menu_amkan_new_daftar"), QStringLiteral("menu_amkan_new_year"),
        QStringLiteral("menu_amkan_backup"), QStringLiteral("menu_amkan_tittle_report"),
        QStringLiteral("menu_amkan_filter"), QStringLiteral("menu_amkan_report_export"),
        QStringLiteral("menu_amkan_designer"), QStringLiteral("menu_amkan_printer"),
        QStringLiteral("menu_amkan_message_carbar"),
    };
    for (const QString& r : rights)
        grant(1, 3, r);
    // Flags have no object in the window, so their rights are kept apart and checked through
    // flags().
    for (const char* r : flag_rights)
        grant(1, 3, QString::fromLatin1(r));
    // Another user's rows are not this user's.
    grant(1, 4, QStringLiteral("menu_hasab"));

    users::apply_user_rights(conn(), 1, 3, &window);
    for (const auto& [name, on] : switched_states())
        EXPECT_TRUE(on) << name.toStdString();
    for (bool f : flags())
        EXPECT_TRUE(f);
    expect_untouched_usable();

    // Run on the same window without a reset in between: the second user must lose all that the
    // first one held, because an apply starts from nothing and does not add to what is there.
    users::apply_user_rights(conn(), 1, 4, &window);
    for (const auto& [name, on] : switched_states())
        EXPECT_FALSE(on) << name.toStdString();
    for (bool f : flags())
        EXPECT_FALSE(f);
}

TEST_F(users_rights_engine_test, an_identifier_grants_in_any_letter_case) {
    int serial = 10;
    for (const QString& stored : {QStringLiteral("menu_file_real"), QStringLiteral("MENU_FILE_REAL"),
                                  QStringLiteral("Menu_File_Real")}) {
        // Each spelling gets a serial of its own, 10 to 12, so a row stored by an earlier round
        // cannot make a later one pass.
        grant(1, serial, stored);
        users::apply_user_rights(conn(), 1, serial, &window);
        EXPECT_TRUE(item("menu_file_real")->isEnabled()) << stored.toStdString();
        // Granted without its menu: the item is usable by other forms' buttons,
        // the menu stays hidden.
        EXPECT_FALSE(menu_file->menuAction()->isVisible()) << stored.toStdString();
        // A neighbouring item stays off, which shows that the identifier is matched whole and not
        // by its menu_file prefix.
        EXPECT_FALSE(item("menu_file_unreal")->isEnabled()) << stored.toStdString();
        ++serial;
    }
}

TEST_F(users_rights_engine_test, identifiers_without_a_target_and_repeated_rows_change_nothing_more) {
    // Eight rows, of which only menu_tolid_program has an object to switch. The others have no
    // effect, among them the null identifier, and the repeats must not toggle anything back.
    for (const QString& r : {QStringLiteral("menu_tolid1"), QStringLiteral("MENU_TOLID_PRODUCT"),
                             QStringLiteral("menu_stock_part"), QStringLiteral("menu_anbar_setup"),
                             QStringLiteral("menu_anbar_setup"), QStringLiteral("menu_tolid_program"),
                             QStringLiteral("menu_tolid_program"), QString()})
        grant(1, 5, r);
    users::apply_user_rights(conn(), 1, 5, &window);
    const auto first = switched_states();
    const auto first_flags = flags();
    // A second run on unchanged rows must give the same result, so applying rights is repeatable.
    users::apply_user_rights(conn(), 1, 5, &window);
    EXPECT_EQ(switched_states(), first);
    EXPECT_EQ(flags(), first_flags);
    // Compares both ways at once: the one granted item must be on and the other 48 entries off.
    for (const auto& [name, on] : first)
        EXPECT_EQ(on, name == QStringLiteral("menu_tolid_program")) << name.toStdString();
    for (bool f : first_flags)
        EXPECT_FALSE(f);
}

// Through the login's hook, as the login and the company change call it.
TEST_F(users_rights_engine_test, rights_follow_a_change_of_the_active_company) {
    // The same serial has rows in two companies, so a lookup by serial alone would mix the rights
    // of both.
    grant(1, 2, QStringLiteral("menu_tolid_program"));
    grant(1, 2, QStringLiteral("menu_amkan"));
    grant(1, 2, QStringLiteral("menu_amkan_sms"));
    grant(2, 2, QStringLiteral("menu_tolid_report"));
    // The hook is called with a connection only, so the engine has to take the window from
    // set_rights_root and the user and company from the login state. All of these must be set
    // before the first call.
    users::register_rights_engine();
    users::set_rights_root(&window);
    startup::login_state_mut().user_serial = 2;

    startup::login_state_mut().active_company = 1;
    startup::apply_user_rights(conn());
    EXPECT_TRUE(item("menu_tolid_program")->isEnabled());
    EXPECT_TRUE(menu_amkan->menuAction()->isVisible());
    EXPECT_TRUE(startup::login_state().right_amkan_sms);
    EXPECT_FALSE(item("menu_tolid_report")->isEnabled());

    // Only the company changes and the serial stays at 2. The state must be updated before the
    // hook runs, since the hook reads it then.
    startup::login_state_mut().active_company = 2;
    startup::apply_user_rights(conn());
    EXPECT_FALSE(item("menu_tolid_program")->isEnabled());
    EXPECT_FALSE(menu_amkan->menuAction()->isVisible());
    EXPECT_FALSE(startup::login_state().right_amkan_sms);
    EXPECT_TRUE(item("menu_tolid_report")->isEnabled());

    // Going back shows that withdrawing rights for the second company left the first one's rows in
    // place.
    startup::login_state_mut().active_company = 1;
    startup::apply_user_rights(conn());
    EXPECT_TRUE(item("menu_tolid_program")->isEnabled());
    EXPECT_FALSE(item("menu_tolid_report")->isEnabled());
}

TEST_F(users_rights_engine_test, without_a_window_only_the_flags_change) {
    grant(1, 8, QStringLiteral("menu_tolid_updateable"));
    users::apply_user_rights(conn(), 1, 8, nullptr);
    EXPECT_TRUE(startup::login_state().right_tolid_updateable);
    // The user has no right to this item, yet it keeps its initial enabled state: with no window
    // the engine has nothing to withdraw from.
    EXPECT_TRUE(item("menu_tolid_program")->isEnabled());
}

}  // namespace
