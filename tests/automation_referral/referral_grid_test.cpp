/*
 * Drives the re-referral grid through real key and mouse events and checks what its cells, notices
 * and handed-over rows hold. Each test loads recipient and action lists or builds an empty set,
 * gives them to a grid, types or clicks, and reads the result. The picker dialog is answered by a
 * modal runner that the fixture installs, so a click on the picker button returns at once.
 * Expected names depend on the members, units and kinds inserted in SetUp.
 */
#include "automation/referral/recipient_picker.h"
#include "automation/referral/referral_grid.h"
#include "automation/referral/referral_texts.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/grid/item_grid.h"
#include "referral_fixture.h"
#include "support/grid_typing.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <QTableView>

namespace {

using namespace automation::referral;

// A window holding a re-referral grid and its button, as an item view does.
class referral_host : public QWidget {
public:
    // The grid is created first because the kit is built around it, and the picker button comes
    // from the kit. The notice callback captures this and stores each text in the host, so no
    // message box has to be answered.
    explicit referral_host(std::shared_ptr<const referral_lists> lists, bool widen = true) {
        grid = new ui::item_grid(this);
        grid->setObjectName(QStringLiteral("SSDBGrid1"));
        kit = new referral_grid(grid, std::move(lists), widen);
        grid->set_notice([this](const QString& t) { notices << t; });
        L_carbar = kit->make_picker_button(this);
        auto* l = new QHBoxLayout(this);
        l->addWidget(grid);
        l->addWidget(L_carbar);
        resize(700, 300);
    }
    ui::item_grid* grid;
    referral_grid* kit;
    QPushButton* L_carbar;
    // Notices in the order the grid raised them; tests clear it between steps.
    QStringList notices;
};

class referral_grid_test : public referral_db_test {
protected:
    // User B belongs to unit u1. Three members share that unit and outsider is in u2; letters_only
    // also has a kind row, for incoming letters alone.
    void SetUp() override {
        referral_db_test::SetUp();
        automation::referral::register_referral_forms();
        unit_of(QStringLiteral("B"), QStringLiteral("u1"));
        member(QStringLiteral("ali"), QStringLiteral("u1"), 0, 1, QStringLiteral("sub"));
        member(QStringLiteral("reza"), QStringLiteral("u1"));
        member(QStringLiteral("letters_only"), QStringLiteral("u1"));
        member(QStringLiteral("outsider"), QStringLiteral("u2"));
        allowed(QStringLiteral("letters_only"), kind_title::incoming_letter);
        list_entry("list_desc", 5, QStringLiteral("پيگيري"));
        list_entry("list_desc", 5, QStringLiteral("اقدام"));
        // Stands in for the user of the picker: it fills the picker's grid with hand_back_, one
        // name per row, and clicks Command1. The list is read when the picker opens, so a test may
        // change it between clicks. Other modal windows are left unanswered.
        old_runner_ = startup::set_modal_runner([this](QWidget* w) {
            if (auto* picker = dynamic_cast<dabir_auto_list_arja*>(w)) {
                ++pickers_;
                std::vector<QStringList> rows;
                for (const QString& n : hand_back_)
                    rows.push_back({n});
                picker->SSDBGrid2->set_rows(rows);
                QTest::mouseClick(picker->Command1, Qt::LeftButton);
            }
        });
    }
    // The previous runner is put back first, as the installed one captures this fixture and would
    // dangle after the test.
    void TearDown() override {
        startup::set_modal_runner(old_runner_);
        referral_db_test::TearDown();
    }
    // With false the descriptions stay empty; the file description test passes true to have them
    // loaded.
    std::shared_ptr<const referral_lists> workflow_lists() {
        return load_referral_lists(conn(), {kind_title::workflow_item, false});
    }
    startup::modal_runner old_runner_;
    QStringList hand_back_;
    int pickers_ = 0;
};

// For a workflow item outsider drops out by unit and letters_only by kind, while ali and reza, who
// have no kind rows at all, stay in. The two actions were inserted in the opposite order to the
// one expected.
TEST_F(referral_grid_test, the_lists_follow_the_unit_and_kind_rules_and_the_actions_are_sorted) {
    const auto lists = workflow_lists();
    QStringList names;
    for (const recipient& r : lists->recipients)
        names << r.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("ali"), QStringLiteral("reza")}));
    EXPECT_EQ(lists->actions, (QStringList{QStringLiteral("اقدام"), QStringLiteral("پيگيري")}));
    EXPECT_TRUE(lists->descriptions.isEmpty());
}

TEST_F(referral_grid_test, a_typed_recipient_outside_the_list_is_refused_and_an_empty_one_passes) {
    referral_host host(workflow_lists());
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // The blanks around the name are trimmed before it is matched and stored.
    test_support::type_cell(host.grid, 0, 0, QStringLiteral("  reza "));
    EXPECT_EQ(host.grid->cell(0, 0), QStringLiteral("reza"));
    test_support::type_cell(host.grid, 0, 0, QStringLiteral("outsider"));
    // A short turn of the event loop, so that the notice and the return of focus can take place
    // before the checks.
    QTest::qWait(20);
    EXPECT_EQ(host.notices, QStringList{text_input::invalid_entry_text});
    EXPECT_EQ(host.grid->cell(0, 0), QStringLiteral("reza"));
    // The cell keeps the focus, its editor the refused text to mend.
    auto* editor = qobject_cast<QComboBox*>(host.grid->cell_editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->currentText(), QStringLiteral("outsider"));
    // Escape abandons the refused text; otherwise the open editor would still hold it when the
    // next value is typed.
    host.grid->cell_editor() ? void(QTest::keyClick(host.grid->cell_editor(), Qt::Key_Escape)) : void();
    host.notices.clear();
    test_support::type_cell(host.grid, 0, 0, QString());
    QTest::qWait(20);
    EXPECT_TRUE(host.notices.isEmpty());
    EXPECT_EQ(host.grid->cell(0, 0), QString());
    // The action is free text; the priority takes only its two values.
    test_support::type_cell(host.grid, 0, 2, QStringLiteral("anything"));
    EXPECT_EQ(host.grid->cell(0, 2), QStringLiteral("anything"));
    test_support::type_cell(host.grid, 0, 1, QStringLiteral("فوري"));
    EXPECT_EQ(host.grid->cell(0, 1), QStringLiteral("فوري"));
    // Row 0 now has an action and a priority but no recipient, so the refusal names it, counted
    // from 1.
    EXPECT_EQ(host.kit->missing_recipient_refusal(),
              row_error_start + QStringLiteral("1\r") + recipient_required);
}

// The name typed is a real member of the user's unit, yet it is refused: the list handed to the
// grid decides, not the database. The refused text must not leave a row behind either.
TEST_F(referral_grid_test, with_an_empty_list_every_recipient_is_refused) {
    auto none = std::make_shared<referral_lists>();
    referral_host host(none);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    test_support::type_cell(host.grid, 0, 0, QStringLiteral("ali"));
    QTest::qWait(20);
    EXPECT_EQ(host.notices, QStringList{text_input::invalid_entry_text});
    EXPECT_EQ(host.grid->data_row_count(), 0);
}

// Of the four names handed back, outsider and letters_only are filtered out. A name already in the
// grid is appended again, so two clicks give 1 + 2 * 2 = 5 rows.
TEST_F(referral_grid_test, the_picker_button_appends_the_eligible_names_for_information) {
    referral_host host(workflow_lists());
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    test_support::type_cell(host.grid, 0, 0, QStringLiteral("ali"));
    hand_back_ = {QStringLiteral("reza"), QStringLiteral("outsider"), QStringLiteral("letters_only"),
                  QStringLiteral("ali")};
    QTest::mouseClick(host.L_carbar, Qt::LeftButton);
    QTest::mouseClick(host.L_carbar, Qt::LeftButton);
    EXPECT_EQ(pickers_, 2);
    std::vector<QStringList> expected{{QStringLiteral("ali"), QString(), QString()}};
    // Each click adds reza and then ali, in the order handed back, with an empty priority and the
    // for_information action.
    for (int twice = 0; twice < 2; ++twice) {
        expected.push_back({QStringLiteral("reza"), QString(), for_information});
        expected.push_back({QStringLiteral("ali"), QString(), for_information});
    }
    EXPECT_EQ(host.grid->data_rows(), expected);
    const auto sent = host.kit->rows();
    ASSERT_EQ(sent.size(), 5u);
    // The first row was typed with a name alone. Its blank priority and action are filled in by
    // rows(), while the grid's own cells stay empty as compared above.
    EXPECT_EQ(sent[0].olaviat, normal_priority);
    EXPECT_EQ(sent[0].aghdam, for_information);
    EXPECT_TRUE(host.kit->missing_recipient_refusal().isEmpty());
    // A picker that hands back nothing changes nothing.
    hand_back_.clear();
    QTest::mouseClick(host.L_carbar, Qt::LeftButton);
    EXPECT_EQ(host.grid->data_row_count(), 5);
}

// The descriptions come from list 9 in sorted order, so the one inserted second is expected first.
// They are suggestions: a text outside the list is stored as typed, unlike a recipient.
TEST_F(referral_grid_test, the_file_descriptions_are_offered_and_any_text_is_taken) {
    list_entry("list_desc", 9, QStringLiteral("نقشه"));
    list_entry("list_desc", 9, QStringLiteral("فاکتور"));
    const auto lists = load_referral_lists(conn(), {kind_title::workflow_item, true});
    EXPECT_EQ(lists->descriptions, (QStringList{QStringLiteral("فاکتور"), QStringLiteral("نقشه")}));
    ui::item_grid files;
    files.set_columns({{QStringLiteral("path"), QStringLiteral("مسير"), 3000},
                       {QStringLiteral("desc"), QStringLiteral("توضيحات"), 2500, 1000, false,
                        description_drop_down(lists, false)}});
    files.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&files));
    test_support::type_cell(&files, 0, 1, QStringLiteral("my own words"));
    EXPECT_EQ(files.cell(0, 1), QStringLiteral("my own words"));
    files.setCurrentCell(0, 1);
    // F2 opens the cell's editor, which is the combo box the column's drop-down supplies; Tab
    // later commits the picked text to the cell.
    QTest::keyClick(&files, Qt::Key_F2);
    auto* box = dynamic_cast<ui::data_combo*>(files.cell_editor());
    ASSERT_NE(box, nullptr);
    test_support::pick(box, QStringLiteral("نقشه"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(files.cell(0, 1), QStringLiteral("نقشه"));
}

// Clicking the header selects the whole row, so Delete removes the row instead of clearing a cell.
// The remaining row moves up, and no notice is raised.
TEST_F(referral_grid_test, rows_are_deleted_without_a_question) {
    referral_host host(workflow_lists());
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    host.kit->append_names({QStringLiteral("ali"), QStringLiteral("reza")});
    test_support::click_row_header(host.grid, 0);
    QTest::keyClick(host.grid, Qt::Key_Delete);
    EXPECT_EQ(host.grid->data_rows(), (std::vector<QStringList>{{QStringLiteral("reza"), QString(), for_information}}));
    EXPECT_TRUE(host.notices.isEmpty());
}

// Runs once with the widened list and once without. Widened, the list has two columns, each as
// wide as the grid's column; otherwise the list column width is 0.
TEST_F(referral_grid_test, the_recipient_list_opens_twice_as_wide_as_its_column_and_follows_typing) {
    for (const bool widen : {true, false}) {
        referral_host host(workflow_lists(), widen);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        host.grid->setFocus();
        host.grid->setCurrentCell(0, 0);
        QTest::keyClick(host.grid, Qt::Key_F2);
        auto* box = dynamic_cast<ui::data_combo*>(host.grid->cell_editor());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->list_column_width(), widen ? host.grid->columnWidth(0) : 0);
        box->showPopup();
        if (widen) {
            auto* list = qobject_cast<QTableView*>(box->view());
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->columnWidth(0), host.grid->columnWidth(0));
            EXPECT_EQ(list->columnWidth(1), host.grid->columnWidth(0));
        }
        // Typing moves the list to the first name starting with the text: with ali at 0 and reza
        // at 1, "re" gives 1. Text without a match, or blanks alone, goes back to row 0.
        box->lineEdit()->setText(QStringLiteral("re"));
        EXPECT_EQ(box->positioned_row(), 1);
        box->lineEdit()->setText(QStringLiteral("zz"));
        EXPECT_EQ(box->positioned_row(), 0);
        box->lineEdit()->setText(QStringLiteral("   "));
        EXPECT_EQ(box->positioned_row(), 0);
        box->hidePopup();
        // Choosing from the list writes the name, never the substitute.
        test_support::pick(box, QStringLiteral("ali"));
        QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
        EXPECT_EQ(host.grid->cell(0, 0), QStringLiteral("ali"));
    }
}

}  // namespace
