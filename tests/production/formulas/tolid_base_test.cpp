/*
 * Checks the launcher tree of the production base data: which entries it holds, which window each
 * one opens and which right it needs. SetUp registers a plain widget for each entry that adds its
 * name to opened(), and a modal runner that adds the text of a message box to notices, so a click
 * shows up as an opening or a refusal. Rights are rows of carbar, which both tests write with
 * grant() before they build the tree.
 */
#include "production/window_fixture.h"

#include "production/formulas/tolid_base.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "users/label_rights.h"

#include <QLabel>
#include <QTreeWidget>

using namespace production;

namespace {

// Every entry's window is a stand-in that counts its openings.
class tolid_base_test : public production_window_test {
protected:
    void SetUp() override {
        production_window_test::SetUp();
        startup::init_forms();
        db::install_shared(second_connection());
        // The list is a function static that outlives a test, so the openings of the previous one
        // must be removed here.
        opened().clear();
        // Each lambda holds its own copy of the form name, since it runs after the loop variable
        // is gone.
        for (const base_data::launcher_leaf& l : tolid_base_leaves())
            startup::register_form(l.form, startup::form_kind::child, [form = l.form] {
                opened() << form;
                auto* w = new QWidget;
                w->setObjectName(form);
                return w;
            });
        // No modal form is really run, so a refusal cannot block the test; forms other than a wait
        // box are ignored. The runner captures this fixture, so TearDown must put the old one
        // back.
        old_runner_ = startup::set_modal_runner([this](QWidget* form) {
            if (auto* box = dynamic_cast<startup::wait*>(form))
                notices << box->label->text().trimmed();
        });
        startup::login_state_mut().user_serial = 4;
    }
    void TearDown() override {
        startup::set_modal_runner(old_runner_);
        // The opened widgets stay loaded after a click, so they are unloaded here, while the
        // shared connection is still installed.
        for (QWidget* f : startup::loaded_forms())
            startup::unload_form(f);
        db::install_shared(nullptr);
        production_window_test::TearDown();
    }
    startup::modal_runner old_runner_;
    static QStringList& opened() {
        static QStringList forms;
        return forms;
    }
    void grant(const QString& identifier, const QString& entry, int serial = 4) {
        conn().exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, attach, menu_ability, "
                                   "name_ability) VALUES (?, ?, 'u', 'p', 1, '', ?, ?)"),
                    {serial, company, identifier, QStringLiteral("اطلاعات پايه - ") + entry});
    }
    // A failed ASSERT_NE leaves only this helper: the null node is not clicked, but the calling
    // test goes on.
    void click(tolid_base& w, const QString& entry) {
        QTreeWidgetItem* node = w.leaf(entry);
        ASSERT_NE(node, nullptr) << entry.toStdString();
        w.node_clicked(node);
    }
};

TEST_F(tolid_base_test, the_tree_holds_the_eleven_entries_and_each_opens_its_window_under_its_right) {
    const char* const forms[] = {"tolid_product",        "tolid_product_kayf",  "tolid_machine",
                                 "tolid_finding",        "tolid_product_period", "tolid_program_month",
                                 "tolid_product_doreh",  "list_tolid_tavagof",  "list_tolid_period",
                                 "tolid_center_list",    "tolid_center_list1"};
    for (int i = 0; i < 11; ++i)
        grant(QStringLiteral("menu_tolid%1").arg(i + 1), tolid_base_leaves()[std::size_t(i)].text);
    tolid_base w;
    QTreeWidgetItem* root = w.TreeView1->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("اطلاعات پايه"));
    EXPECT_TRUE(root->isExpanded());
    ASSERT_EQ(root->childCount(), 11);
    for (int i = 0; i < 11; ++i) {
        const QString entry = root->child(i)->text(0);
        w.node_clicked(root->child(i));
        // value() gives an empty string when nothing was opened, so the loop goes on and names the
        // entry that failed.
        EXPECT_EQ(opened().value(i), QString::fromLatin1(forms[i])) << entry.toStdString();
        EXPECT_TRUE(root->child(i)->font(0).bold());
    }
    EXPECT_TRUE(notices.isEmpty());
    // The root opens nothing and says nothing.
    w.node_clicked(root);
    EXPECT_EQ(opened().size(), 11);
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(tolid_base_test, a_right_opens_only_its_own_entry_among_the_production_rights) {
    const QString product = QStringLiteral("تعريف محصول");
    const QString timing = QStringLiteral("ثبت زمان سنجي و مواد بري");
    const QString quality = QStringLiteral("تعريف محصول كيفي");  // Arabic kaf
    // This is the fifth entry, yet a right numbered 6 opens it: the label has to match, not the
    // number.
    grant(QStringLiteral("menu_tolid6"), timing);
    // The store area's right of the same label does not count here.
    grant(QStringLiteral("menu_stock6"), product);
    // Another user's right does not count.
    grant(QStringLiteral("menu_tolid8"), QStringLiteral("تعريف محصول نيمه ساخته"), 5);
    // A label spelled with the Persian kaf still counts.
    QString persian = quality;
    persian.replace(QChar(0x0643), QChar(0x06A9));
    grant(QStringLiteral("menu_tolid2"), persian);

    tolid_base w;
    click(w, timing);
    click(w, product);
    click(w, QStringLiteral("تعريف محصول نيمه ساخته"));
    click(w, quality);
    // Two clicks open a window and two are refused: the first product entry has only a store
    // right, and the semi-finished one only a right of user 5.
    EXPECT_EQ(opened(), (QStringList{QStringLiteral("tolid_product_period"), QStringLiteral("tolid_product_kayf")}));
    EXPECT_EQ(notices, (QStringList{users::no_form_access_text.trimmed(), users::no_form_access_text.trimmed()}));
}

}  // namespace
