/*
 * Drives the report hub form against the fixture's database and checks its report tree, its rights
 * check and its favourites. A click goes through node_clicked, which asks for the user's right
 * before it opens a form; the outcome shows in the count of opened test forms and in the messages
 * the fixture records in shown. User 7 of company 1 is the one signed in, so rights and favourites
 * stored for others must have no effect. Tests that change stored favourites behind the hub's back
 * unload it and open it again, because a new opening reads them.
 */
#include "production_reports/fixture.h"

#include "production_reports/hub/report_hub.h"
#include "production_reports/hub/report_hub_logic.h"
#include "users/forms/carbar_logic.h"
#include "users/label_rights.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace production_reports;

namespace {

// A stand-in report form, counting its openings.
int opened = 0;

// Opens a new hub for a test and holds the helpers that find tree nodes and pick out notices.
class hub_test : public production_reports_test {
protected:
    // The base SetUp runs first, since the hub needs the database and login state. The test form
    // for "tolid_book" is registered before any click can ask for it. A fatal failure here keeps
    // the test body from running, so the tests use hub without checking it again.
    void SetUp() override {
        production_reports_test::SetUp();
        opened = 0;
        startup::register_form(QStringLiteral("tolid_book"), startup::form_kind::child, [] {
            ++opened;
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("tolid_book"));
            return w;
        });
        startup::show_form(QStringLiteral("tolid_report"));
        hub = startup::loaded_form_as<tolid_report>(QStringLiteral("tolid_report"));
        ASSERT_NE(hub, nullptr);
    }

    // Searches all levels for the exact caption and gives the first hit, or null when the tree has
    // none. Two tests rely on that null to show that a report is offered outside the tree.
    QTreeWidgetItem* report_node(const QString& caption) {
        const auto found = hub->TreeView1->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Keeps the recorded messages that begin with "wait|" and cuts off those five characters, so
    // "wait|abc" gives "abc". Messages of other kinds are left out; tests that expect silence look
    // at shown itself.
    QStringList notices() const {
        QStringList n;
        for (const QString& s : shown)
            if (s.startsWith(QStringLiteral("wait|")))
                n << s.mid(5);
        return n;
    }

    // Belongs to the opening made last. A test that unloads the hub must fetch this pointer again
    // before using it.
    tolid_report* hub = nullptr;
};

const QString book = QStringLiteral("دفتر توليد");

TEST_F(hub_test, the_tree_holds_fifteen_folders_and_every_report_in_the_list) {
    EXPECT_EQ(hub->objectName(), QStringLiteral("tolid_report"));
    EXPECT_EQ(hub->windowTitle(), hub_caption);
    ASSERT_EQ(hub->TreeView1->topLevelItemCount(), 15);
    EXPECT_EQ(hub->TreeView1->topLevelItem(0)->text(0), QStringLiteral("دفاتر"));
    EXPECT_EQ(hub->TreeView1->topLevelItem(0)->childCount(), 9);
    EXPECT_EQ(hub->TreeView1->topLevelItem(14)->text(0), QStringLiteral("تسهيم"));
    // The list holds the tree's reports first, then the absorption rate at index size, then six
    // daily reports from size + 1: seven more than hub_reports().
    EXPECT_EQ(hub->list_report->count(), static_cast<int>(hub_reports().size()) + 7);
    // Column 1 of the list's model carries the folder of the report in column 0.
    EXPECT_EQ(hub->list_report->model()->index(0, 1).data().toString(), QStringLiteral("دفاتر"));
    ASSERT_EQ(hub->TreeView2->topLevelItemCount(), 1);
    EXPECT_EQ(hub->TreeView2->topLevelItem(0)->text(0), favourites_root);
    EXPECT_EQ(hub->TreeView2->topLevelItem(0)->childCount(), 0);
}

TEST_F(hub_test, without_the_right_the_notice_and_nothing_opens_with_it_the_form_opens) {
    hub->node_clicked(report_node(book));
    EXPECT_EQ(notices(), QStringList{users::no_form_access_text.trimmed()});
    EXPECT_EQ(opened, 0);
    // The marks on node and folder are there although the click was refused, so they do not depend
    // on the right.
    EXPECT_TRUE(report_node(book)->font(0).bold());
    EXPECT_EQ(report_node(book)->parent()->foreground(0).color(), QColor(Qt::blue));

    grant(7, book);
    hub->node_clicked(report_node(book));
    EXPECT_EQ(opened, 1);
    // Still the one notice from the refused click; the allowed click added none.
    EXPECT_EQ(notices().size(), 1);
}

TEST_F(hub_test, the_right_is_matched_with_the_kaf_letters_removed_and_only_for_its_area_and_user) {
    // The last three cases each differ from a matching right in one thing: the area, the user or
    // the company. A check that ignored one of them would open the form there.
    struct {
        int user;
        int company;
        QString stored;
        QString area;
        QString clicked;
        bool opens;
    } cases[] = {
        // The tree writes "كنترل" with the Arabic kaf; the stored right with the Persian one.
        {7, 1, QStringLiteral("کنترل حد توليد ماشينهاي توليد"), QStringLiteral("tolid"),
         QStringLiteral("كنترل حد توليد ماشينهاي توليد"), true},
        {7, 1, book, QStringLiteral("stock"), book, false},
        {8, 1, book, QStringLiteral("tolid"), book, false},
        {7, 2, book, QStringLiteral("tolid"), book, false},
    };
    startup::register_form(QStringLiteral("tolid_machine_limit"), startup::form_kind::child, [] {
        ++opened;
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("tolid_machine_limit"));
        return w;
    });
    for (const auto& c : cases) {
        // Rights and forms of the case before are cleared first. Otherwise an old right could let
        // a refused case through, and a form still open would not need building, so the counter
        // would stay at 0.
        conn().exec(QStringLiteral("DELETE FROM carbar_report"));
        for (QWidget* f : startup::loaded_forms())
            if (f != hub)
                startup::unload_form(f);
        settle();
        opened = 0;
        grant(c.user, c.stored, c.company, c.area);
        hub->node_clicked(report_node(c.clicked));
        EXPECT_EQ(opened == 1, c.opens) << c.stored.toStdString() << " " << c.area.toStdString();
    }
}

TEST_F(hub_test, a_folder_checks_nothing_and_a_report_of_no_form_opens_nothing) {
    hub->node_clicked(hub->TreeView1->topLevelItem(0));
    EXPECT_TRUE(shown.isEmpty());
    const QString tree = QStringLiteral("ساختار درختي محصولات");
    hub->node_clicked(report_node(tree));
    // The right is asked for even though this report has no form. Once it is granted, the click
    // passes the check and ends without a message.
    EXPECT_EQ(notices(), QStringList{users::no_form_access_text.trimmed()});
    grant(7, tree);
    shown.clear();
    hub->node_clicked(report_node(tree));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(hub_test, favourites_are_added_saved_once_each_and_read_back_in_order) {
    grant(7, book);
    // An index into list_report, where 0 is the production book.
    const int second = 3;  // "دفتر توليد بريز مواد اوليه"
    hub->add_favourite(second);
    hub->add_favourite(0);
    // Adding the same report again must neither double it nor move it: 3, 0, 3 is saved as 3, 0.
    hub->add_favourite(second);
    QTest::mouseClick(hub->m_update, Qt::LeftButton);
    EXPECT_EQ(notices(), QStringList{hub_saved_notice.trimmed()});
    const QStringList expected{QStringLiteral("دفتر توليد بريز مواد اوليه"), book};
    EXPECT_EQ(read_favourites(conn(), 1, 7), expected);
    // Favourites are kept per user, so user 8 sees none of those saved by user 7.
    EXPECT_TRUE(read_favourites(conn(), 1, 8).isEmpty());

    // A fresh opening shows them; a favourite is clicked as its report.
    startup::unload_form(hub);
    settle();
    startup::show_form(QStringLiteral("tolid_report"));
    hub = startup::loaded_form_as<tolid_report>(QStringLiteral("tolid_report"));
    EXPECT_EQ(hub->favourite_captions(), expected);
    // Child 1 is the production book, added second, and its right was granted above.
    hub->node_clicked(hub->TreeView2->topLevelItem(0)->child(1));
    EXPECT_EQ(opened, 1);
}

TEST_F(hub_test, the_six_daily_reports_are_offered_as_favourites_and_open_with_their_right) {
    // Not in the tree: the daily production hub lists them there.
    EXPECT_EQ(report_node(QStringLiteral("ضايعات توليد")), nullptr);
    QStringList offered;
    // Skips the absorption rate, which sits at index size.
    const int first_daily = static_cast<int>(hub_reports().size()) + 1;
    for (int i = first_daily; i < hub->list_report->count(); ++i) {
        offered << hub->list_report->model()->index(i, 0).data().toString();
        EXPECT_EQ(hub->list_report->model()->index(i, 1).data().toString(), daily_folder);
    }
    EXPECT_EQ(offered, (QStringList{"توليد محصولات", "توقفات بتفكيك ماشين", "هزينه توقفات بتفكيك ماشين",
                                    "توقفات بتفكيك برنامه و ماشين", "ضايعات توليد", "ضايعات توليد بتفكيك برنامه"}));

    startup::register_form(QStringLiteral("tolid_gelvar_zayeh"), startup::form_kind::child, [] {
        ++opened;
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("tolid_gelvar_zayeh"));
        return w;
    });
    // The caption is fifth among the six, so this is first_daily + 4.
    const int waste = first_daily + static_cast<int>(offered.indexOf(QStringLiteral("ضايعات توليد")));
    hub->list_report->setCurrentIndex(waste);
    // QComboBox emits activated for a user's choice, not for setCurrentIndex, so the test emits it
    // to have the favourite added.
    hub->list_report->activated(waste);
    QTreeWidgetItem* favourite = hub->TreeView2->topLevelItem(0)->child(0);
    ASSERT_NE(favourite, nullptr);
    EXPECT_EQ(favourite->text(0), QStringLiteral("ضايعات توليد"));
    // The mouse on the favourite: without the right the notice, with it the report.
    hub->SSTab1->setCurrentIndex(1);
    QTest::mouseClick(hub->TreeView2->viewport(), Qt::LeftButton, {}, hub->TreeView2->visualItemRect(favourite).center());
    EXPECT_EQ(notices(), QStringList{users::no_form_access_text.trimmed()});
    EXPECT_EQ(opened, 0);
    grant(7, QStringLiteral("ضايعات توليد"));
    hub->node_clicked(favourite);
    EXPECT_EQ(opened, 1);
    EXPECT_NE(startup::loaded_form(QStringLiteral("tolid_gelvar_zayeh")), nullptr);
}

TEST_F(hub_test, a_user_given_every_report_right_opens_the_absorption_rate_from_the_favourites) {
    startup::register_form(QStringLiteral("tolid_zarib"), startup::form_kind::child, [] {
        ++opened;
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("tolid_zarib"));
        return w;
    });
    // Not in the tree, offered among the favourites.
    EXPECT_EQ(report_node(absorption_rate_caption), nullptr);
    // The entry directly after the reports of the tree.
    const int entry = static_cast<int>(hub_reports().size());
    ASSERT_EQ(hub->list_report->model()->index(entry, 0).data().toString(), absorption_rate_caption);
    EXPECT_EQ(hub->list_report->model()->index(entry, 1).data().toString(), QStringLiteral("مراحل توليد"));
    hub->list_report->setCurrentIndex(entry);
    hub->list_report->activated(entry);
    QTreeWidgetItem* favourite = hub->TreeView2->topLevelItem(0)->child(0);
    ASSERT_NE(favourite, nullptr);
    hub->node_clicked(favourite);
    EXPECT_EQ(notices(), QStringList{users::no_form_access_text.trimmed()});
    EXPECT_EQ(opened, 0);

    // Every report the users form offers, as its "all rights" button ticks them.
    users_forms::tick_sheet ticks = users_forms::tick_sheet::blank();
    users_forms::grant_everything(ticks);
    // Grants each right under the label and area word the users form gives it. The favourite then
    // opens only if the hub asks for the same pair, which ties the two modules' texts together.
    for (const users_forms::report_right& r : users_forms::chosen_reports(ticks))
        grant(7, r.label, 1, r.area_word);
    hub->node_clicked(favourite);
    EXPECT_EQ(opened, 1);
    EXPECT_NE(startup::loaded_form(QStringLiteral("tolid_zarib")), nullptr);
    // The count stays at the one notice of the first click.
    EXPECT_EQ(notices().size(), 1);
}

TEST_F(hub_test, an_empty_list_stores_nothing_and_a_stale_favourite_does_nothing) {
    // This caption belongs to no report. It is still read back and shown, but clicking it gives
    // neither a form nor a notice, and the same goes for the root.
    save_favourites(conn(), 1, 7, {QStringLiteral("گزارشي كه نيست")});
    startup::unload_form(hub);
    settle();
    startup::show_form(QStringLiteral("tolid_report"));
    hub = startup::loaded_form_as<tolid_report>(QStringLiteral("tolid_report"));
    ASSERT_EQ(hub->favourite_captions().size(), 1);
    hub->node_clicked(hub->TreeView2->topLevelItem(0)->child(0));
    hub->node_clicked(hub->TreeView2->topLevelItem(0));
    EXPECT_TRUE(shown.isEmpty());

    // Saving replaces what was stored: the empty list removes the caption saved above.
    save_favourites(conn(), 1, 7, {});
    EXPECT_TRUE(read_favourites(conn(), 1, 7).isEmpty());
}

TEST_F(hub_test, deleting_asks_first_and_no_keeps_the_favourites) {
    save_favourites(conn(), 1, 7, {book});
    // The second user's row shows that deleting is limited to the signed-in user.
    save_favourites(conn(), 1, 8, {book});
    startup::unload_form(hub);
    settle();
    startup::show_form(QStringLiteral("tolid_report"));
    hub = startup::loaded_form_as<tolid_report>(QStringLiteral("tolid_report"));

    QTest::mouseClick(hub->m_delete, Qt::LeftButton);  // not answered: no
    EXPECT_EQ(read_favourites(conn(), 1, 7), QStringList{book});
    EXPECT_EQ(hub->favourite_captions(), QStringList{book});

    // Presses the confirming button when the form handed in is the yes/no question and leaves any
    // other form alone.
    answer = [](QWidget* form) {
        if (auto* q = dynamic_cast<startup::msg_yesno*>(form))
            q->m_ok->click();
    };
    QTest::mouseClick(hub->m_delete, Qt::LeftButton);
    EXPECT_TRUE(read_favourites(conn(), 1, 7).isEmpty());
    EXPECT_EQ(read_favourites(conn(), 1, 8), QStringList{book});
    EXPECT_TRUE(hub->favourite_captions().isEmpty());
    EXPECT_EQ(notices().last(), hub_deleted_notice.trimmed());
}

TEST_F(hub_test, a_second_opening_brings_the_open_hub_to_the_front) {
    startup::show_form(QStringLiteral("tolid_report"));
    // The same pointer comes back, so the second call built no new hub.
    EXPECT_EQ(startup::loaded_form(QStringLiteral("tolid_report")), hub);
}

}  // namespace
