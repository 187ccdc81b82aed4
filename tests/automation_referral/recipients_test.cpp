/*
 * Checks the data behind the picker: who may receive an item, which units and list entries are
 * offered, and how chart rows are ordered. The recipients_test cases store rows through the
 * fixture and read them back for company 1, often beside rows of company 2 that must not show up.
 * The referral_rules and org_chart cases call plain functions on values built in the test and need
 * no database.
 */
#include "automation/referral/org_chart.h"
#include "automation/referral/recipients.h"
#include "referral_fixture.h"

namespace {

using namespace automation::referral;

// Keeps the order of the list, so the comparisons also check the sorting.
QStringList names_of(const std::vector<recipient>& list) {
    QStringList n;
    for (const recipient& r : list)
        n << r.name;
    return n;
}

class recipients_test : public referral_db_test {};

TEST_F(recipients_test, a_user_with_two_units_is_offered_the_active_members_of_both) {
    unit_of(QStringLiteral("B"), QStringLiteral("مالي"));
    unit_of(QStringLiteral("B"), QStringLiteral("فروش"));
    unit_of(QStringLiteral("C"), QStringLiteral("انبار"));  // another user's unit
    // The last three arguments are the disabled flag, the company and the text that comes back as
    // person_add.
    member(QStringLiteral("zara"), QStringLiteral("مالي"), 0, 1, QStringLiteral("jafar"));
    member(QStringLiteral("amir"), QStringLiteral("فروش"));
    member(QStringLiteral("mina"), QStringLiteral("فروش"), 1);       // disabled
    member(QStringLiteral("kian"), QStringLiteral("انبار"));         // no unit of B's
    member(QStringLiteral("omid"), QStringLiteral("مالي"), 0, 2);   // another company
    // The padded user name must still match the units stored for "B".
    const auto offered = eligible_recipients(conn(), 1, QStringLiteral(" B "));
    // "amir" comes from the second unit and "zara" from the first, so the result is sorted over
    // both units and not unit by unit.
    EXPECT_EQ(names_of(offered), (QStringList{QStringLiteral("amir"), QStringLiteral("zara")}));
    EXPECT_EQ(offered[1].person_add, QStringLiteral("jafar"));
    // Without a unit of one's own, every active member of the company.
    EXPECT_EQ(names_of(eligible_recipients(conn(), 1, QStringLiteral("D"))),
              (QStringList{QStringLiteral("amir"), QStringLiteral("kian"), QStringLiteral("zara")}));
}

// A member without kind rows may receive every kind; one with rows may receive just the kinds they
// name.
TEST_F(recipients_test, the_item_kind_keeps_members_allowed_it_or_without_kinds) {
    member(QStringLiteral("only_letters"), QStringLiteral("u"));
    member(QStringLiteral("no_rows"), QStringLiteral("u"));
    member(QStringLiteral("workflow"), QStringLiteral("u"));
    member(QStringLiteral("elsewhere"), QStringLiteral("u"));
    allowed(QStringLiteral("only_letters"), kind_title::incoming_letter);
    allowed(QStringLiteral("workflow"), kind_title::incoming_letter);
    allowed(QStringLiteral("workflow"), kind_title::workflow_item);
    allowed(QStringLiteral("elsewhere"), kind_title::workflow_item, 2);  // rows of another company do not count
    // "only_letters" has a row, but for another kind, so it drops out. "elsewhere" has no row in
    // company 1 and counts as unrestricted.
    EXPECT_EQ(names_of(eligible_recipients(conn(), 1, QStringLiteral("B"), kind_title::workflow_item)),
              (QStringList{QStringLiteral("elsewhere"), QStringLiteral("no_rows"), QStringLiteral("workflow")}));
    // The workflow title is spelled with keheh; the Arabic kaf is another title.
    EXPECT_EQ(names_of(eligible_recipients(conn(), 1, QStringLiteral("B"), QStringLiteral("مديريت گردش كار"))),
              (QStringList{QStringLiteral("elsewhere"), QStringLiteral("no_rows")}));
    // Without a kind the filter is off, and all four members come back.
    EXPECT_EQ(names_of(eligible_recipients(conn(), 1, QStringLiteral("B"))).size(), 4);
}

TEST_F(recipients_test, the_units_are_the_users_own_or_else_list_27) {
    list_entry("list_group", 27, QStringLiteral("توليد"));
    list_entry("list_group", 27, QStringLiteral("اداري"));
    // A repeated entry of list 27, which must be offered once.
    list_entry("list_group", 27, QStringLiteral("توليد"));
    list_entry("list_group", 26, QStringLiteral("other list"));
    EXPECT_EQ(unit_list(conn(), 1, QStringLiteral("B")), (QStringList{QStringLiteral("اداري"), QStringLiteral("توليد")}));
    unit_of(QStringLiteral("B"), QStringLiteral("z unit"));
    unit_of(QStringLiteral("B"), QStringLiteral("a unit "));
    // B's own units replace list 27 and are not added to it; "a unit " loses its trailing space.
    EXPECT_EQ(unit_list(conn(), 1, QStringLiteral("B")), (QStringList{QStringLiteral("a unit"), QStringLiteral("z unit")}));
}

TEST_F(recipients_test, the_members_of_units_come_once_each_with_the_names_bound) {
    // The apostrophe would end a quoted SQL string early if the name were pasted into the
    // statement.
    member(QStringLiteral("reza"), QStringLiteral("O'Neil unit"));
    member(QStringLiteral("ali"), QStringLiteral("sales"));
    member(QStringLiteral("ali"), QStringLiteral("sales"));
    member(QStringLiteral("off"), QStringLiteral("sales"), 2);
    // " sales" is the same unit as "sales" once trimmed, and the null string is skipped. "ali" has
    // two rows and comes once; "off" is disabled.
    EXPECT_EQ(unit_members(conn(), 1, {QStringLiteral("sales"), QStringLiteral(" sales"), QString(),
                                       QStringLiteral("O'Neil unit")}),
              (QStringList{QStringLiteral("ali"), QStringLiteral("reza")}));
    // With nothing but blank units the result is empty, not the members of every unit.
    EXPECT_TRUE(unit_members(conn(), 1, {QStringLiteral("  ")}).isEmpty());
}

TEST_F(recipients_test, the_action_and_description_lists_are_sorted) {
    list_entry("list_desc", 5, QStringLiteral("پيگيري"));
    list_entry("list_desc", 5, QStringLiteral("اقدام لازم"));
    // Code 9 is a different list in the same table, so this entry must stay out of the actions.
    list_entry("list_desc", 9, QStringLiteral("نقشه"));
    EXPECT_EQ(description_entries(conn(), 1, actions_list_code),
              (QStringList{QStringLiteral("اقدام لازم"), QStringLiteral("پيگيري")}));
    EXPECT_EQ(description_entries(conn(), 1, file_descriptions_list_code), QStringList{QStringLiteral("نقشه")});
    // Both read by one statement, each list as it comes alone.
    const auto both = description_entries(conn(), 1, actions_list_code, file_descriptions_list_code);
    // Compared with the single reads, which were checked above, so the two forms cannot drift
    // apart unnoticed.
    EXPECT_EQ(both.first, description_entries(conn(), 1, actions_list_code));
    EXPECT_EQ(both.second, description_entries(conn(), 1, file_descriptions_list_code));
    EXPECT_TRUE(description_entries(conn(), 2, actions_list_code, file_descriptions_list_code).first.isEmpty());
}

// Walks the picks in their own order, trims them and drops names that are not eligible. A blank
// pick ends the walk, so in the third case "reza" is lost although eligible. A name picked twice
// is kept twice.
TEST(referral_rules, the_picked_names_kept_are_the_eligible_ones_up_to_the_first_blank) {
    const std::vector<recipient> eligible{{QStringLiteral("ali"), {}}, {QStringLiteral("reza"), {}}};
    const struct {
        QStringList picked, kept;
    } cases[] = {
        {{}, {}},
        {{QStringLiteral("reza"), QStringLiteral("nobody"), QStringLiteral(" ali ")},
         {QStringLiteral("reza"), QStringLiteral("ali")}},
        {{QStringLiteral("ali"), QString(), QStringLiteral("reza")}, {QStringLiteral("ali")}},
        {{QStringLiteral("ali"), QStringLiteral("ali")}, {QStringLiteral("ali"), QStringLiteral("ali")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eligible_names(c.picked, eligible), c.kept) << c.picked.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(eligible_names({QStringLiteral("ali")}, {}).isEmpty());
}

TEST(referral_rules, a_blank_priority_and_action_are_sent_as_normal_and_for_information) {
    // The priority is two spaces and the action a null string; both count as blank and get the
    // default text.
    const referral_row r = sent_row(QStringLiteral(" ali "), QStringLiteral("  "), QString());
    EXPECT_EQ(r.arja, QStringLiteral("ali"));
    EXPECT_EQ(r.olaviat, QStringLiteral("عادي"));
    EXPECT_EQ(r.aghdam, QStringLiteral("ارسال جهت اطلاع"));
    const referral_row kept = sent_row(QStringLiteral("ali"), QStringLiteral("فوري"), QStringLiteral("پيگيري"));
    EXPECT_EQ(kept.olaviat, QStringLiteral("فوري"));
    EXPECT_EQ(kept.aghdam, QStringLiteral("پيگيري"));
}

// Writes each placed row as "node<parent", so "b<a" is b under a and "a<" is a top node.
QString placed(const std::vector<chart_row>& rows) {
    QStringList out;
    for (const chart_row& r : placement_order(rows))
        out << r.node + QLatin1Char('<') + r.parent;
    return out.join(QLatin1Char(' '));
}

// A row is placed once its parent has been. In the second case d waits for c and c for b, giving
// b, c, d. When no waiting row can be placed, one goes to the top with its parent blanked: j loses
// "ghost", and then k fits under j. The same step breaks the loop: x goes to the top and y follows
// under it. Repeated nodes and rows without a node are dropped.
TEST(org_chart, rows_are_placed_once_their_parent_is_and_orphans_go_to_the_top) {
    const struct {
        std::vector<chart_row> rows;
        const char* placed;
    } cases[] = {
        {{{"a", ""}, {"b", "a"}, {"c", ""}}, "a< b<a c<"},
        // The child before its parent, and its own child before it.
        {{{"d", "c"}, {"c", "b"}, {"b", ""}}, "b< c<b d<c"},
        // A parent that never comes; its child waits for it.
        {{{"k", "j"}, {"j", "ghost"}, {"top", ""}}, "top< j< k<j"},
        // The same node twice, and a row without a node.
        {{{"a", ""}, {"a", ""}, {"", "a"}, {"b", "a"}}, "a< b<a"},
        // A loop of parents.
        {{{"x", "y"}, {"y", "x"}}, "x< y<x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placed(c.rows).toStdString(), c.placed);
}

TEST_F(recipients_test, the_chart_is_read_in_its_order_for_the_company) {
    chart(QStringLiteral("sales"), QStringLiteral("board"), 2);
    chart(QStringLiteral("board"), QString(), 1);
    // Place 0 would put this row first if the company were not filtered.
    chart(QStringLiteral("other"), QString(), 0, 2);
    const auto rows = read_chart(conn(), 1);
    ASSERT_EQ(rows.size(), 2u);
    // "board" was stored second but has place 1, so the rows follow their place and not the order
    // of insertion.
    EXPECT_EQ(rows[0].node, QStringLiteral("board"));
    EXPECT_EQ(rows[1].parent, QStringLiteral("board"));
}

}  // namespace
