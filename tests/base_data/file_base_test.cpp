/*
 * Checks the tree of base lists: what it shows, and when a click on a leaf opens that leaf's list
 * window. A click is made by calling node_clicked directly, and its outcome is read from the
 * recorded notices and the loaded forms. Rights are rows in carbar, which a test must insert
 * before the click that depends on them.
 */
#include "base_data_fixture.h"

#include "base_data/file_base.h"
#include "users/label_rights.h"

#include <QTreeWidget>

using namespace base_data;

namespace {

class base_data_file_base : public base_data_db_test {
protected:
    void SetUp() override {
        base_data_db_test::SetUp();
        // Set after the base SetUp, which resets the login state. Rights granted to serial 4 in
        // company 1 are then the ones that count.
        startup::login_state_mut().user_serial = 4;
    }
    // Inserts one right. The identifier and the label go into separate columns, and the tests vary
    // them along with the user and the company.
    void grant(int company, int serial, const QString& identifier, const QString& label) {
        conn().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, attach, menu_ability, "
                                   "name_ability) VALUES (?, ?, 'u', 'p', 1, '', ?, ?)"),
                    {serial, company, identifier, label});
    }
    file_base* open_tree() {
        startup::show_form(QStringLiteral("file_base"));
        return startup::loaded_form_as<file_base>(QStringLiteral("file_base"));
    }
    // Leaves are numbered from 1 as their rights are, so leaf 9 is child 8 of the root and entry 8
    // of partner_base_lists().
    QTreeWidgetItem* leaf(file_base* tree, int n) { return tree->TreeView1->topLevelItem(0)->child(n - 1); }
};

TEST_F(base_data_file_base, the_tree_holds_the_thirteen_lists_under_its_root) {
    file_base* tree = open_tree();
    ASSERT_NE(tree, nullptr);
    QTreeWidgetItem* root = tree->TreeView1->topLevelItem(0);
    EXPECT_EQ(root->text(0), file_base_root);
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 13);
    for (int i = 0; i < 13; ++i) {
        const base_list_leaf& l = partner_base_lists()[static_cast<std::size_t>(i)];
        EXPECT_EQ(root->child(i)->text(0), l.text);
        // Ties position to right: entry 0 must carry menu_file1 and entry 12 menu_file13.
        // Reordering the lists without their rights would fail here.
        EXPECT_EQ(l.right, QStringLiteral("menu_file") + QString::number(i + 1));
        ASSERT_NE(find_list_window(l.form), nullptr) << l.form.toStdString();
        EXPECT_EQ(find_list_window(l.form)->code, l.code);
    }
}

// Three rows come close to the right without giving it: another identifier for this user, the
// correct one for user 5, and the correct one in company 2. Identifier, user and company must
// therefore match together.
TEST_F(base_data_file_base, a_leaf_without_its_right_shows_the_notice_and_opens_nothing) {
    grant(1, 4, QStringLiteral("menu_file_base"), QStringLiteral("something else"));
    // The right of leaf 9 for another user and in another company.
    const QString city_label = QStringLiteral("اطلاعات پايه - ") + partner_base_lists()[8].text;
    grant(1, 5, QStringLiteral("menu_file9"), city_label);
    grant(2, 4, QStringLiteral("menu_file9"), city_label);
    file_base* tree = open_tree();
    tree->node_clicked(leaf(tree, 9));
    EXPECT_EQ(notices, QStringList{users::no_form_access_text});
    EXPECT_EQ(startup::loaded_form(QStringLiteral("list_city_file")), nullptr);
    // The clicked leaf and its root are bold even though the list was refused.
    EXPECT_TRUE(leaf(tree, 9)->font(0).bold());
    EXPECT_TRUE(tree->TreeView1->topLevelItem(0)->font(0).bold());

    // The root opens nothing and says nothing.
    notices.clear();
    tree->node_clicked(tree->TreeView1->topLevelItem(0));
    EXPECT_TRUE(notices.isEmpty());
}

// The stored label differs from the leaf's text by one letter form, U+0643 in place of U+06A9, and
// must still be taken as equal.
TEST_F(base_data_file_base, a_right_stored_with_the_other_kaf_opens_the_list) {
    // Leaf 3 is written with the Persian kaf; the right's label has the Arabic one.
    QString label = QStringLiteral("اطلاعات پايه - ") + partner_base_lists()[2].text;
    // Without this letter in the text the replacement would change nothing and the test would
    // prove nothing.
    ASSERT_TRUE(label.contains(QChar(0x06A9)));
    label.replace(QChar(0x06A9), QChar(0x0643));
    grant(1, 4, QStringLiteral("menu_file3"), label);
    file_base* tree = open_tree();
    tree->node_clicked(leaf(tree, 3));
    EXPECT_TRUE(notices.isEmpty());
    QWidget* editor = startup::loaded_form(QStringLiteral("list_mahal_file"));
    ASSERT_NE(editor, nullptr);
    // A second click brings the same window to the front.
    tree->node_clicked(leaf(tree, 3));
    EXPECT_EQ(startup::loaded_form(QStringLiteral("list_mahal_file")), editor);
    // The tree and the one list window; a second copy of the list would make three.
    EXPECT_EQ(area->subWindowList().size(), 2);
}

}  // namespace
