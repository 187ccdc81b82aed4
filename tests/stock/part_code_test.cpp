/*
 * Checks the part code that is proposed from a class code, a group code and a running number,
 * joined by the company's separator. A build looks up the two codes in list_group, finds the
 * largest code among the company's parts of the same class and group, and adds one to its last
 * piece. It stores nothing, so the number moves on only when a part is saved. The last test
 * follows the same path through the form's buttons.
 */
#include "stock_fixture.h"

#include "stock/part_code.h"

using namespace stock;

namespace {

class part_code_test : public stock_db_test {
protected:
    // The column names mislead: code takes the number of the list, 15 for classes and 16 for
    // groups, radif takes the entry's own code and explain its name.
    void put_entry(int list, const QString& name, const QString& code) {
        conn().exec(QStringLiteral("INSERT INTO list_group (code, radif, explain, number, company) VALUES (?, ?, ?, '', ?)"),
                    {list, code, name, company});
    }
    void put_coded_part(const QString& code, const QString& tabag, const QString& band) {
        conn().exec(QStringLiteral("INSERT INTO stock_part (number, name, unit, tabag, band, company) "
                                   "VALUES (?, ?, 'u', ?, ?, ?)"),
                    {code, QStringLiteral("n") + code, tabag, band, company});
    }
    // The counter is the width to which the running number is padded with zeros; 0 turns counting
    // off.
    void settings(int tabag, int band, int counter, const QString& separator) {
        conn().exec(QStringLiteral("INSERT INTO stock_setup (company, tabag, band, counter, separator) VALUES (?, ?, ?, ?, ?)"),
                    {company, tabag, band, counter, separator});
    }
    std::optional<QString> build(const QString& tabag, const QString& band) {
        return build_part_code(conn(), read_code_settings(conn(), company), {tabag, band, {}, {}}, company);
    }
};

// The largest number counts, not the latest: after 017 and 009 the next is 018. The 050 belongs to
// wood and is passed over. The spaces around " sheet " do not hinder the lookup.
TEST_F(part_code_test, a_class_and_group_code_counts_its_own_parts_only) {
    settings(2, 3, 3, QStringLiteral("_"));
    put_entry(15, QStringLiteral("metal"), QStringLiteral("01"));
    put_entry(15, QStringLiteral("wood"), QStringLiteral("02"));
    put_entry(16, QStringLiteral("sheet"), QStringLiteral("003"));
    EXPECT_EQ(build(QStringLiteral("metal"), QStringLiteral(" sheet ")), QStringLiteral("01_003_001"));
    put_coded_part(QStringLiteral("01_003_017"), QStringLiteral("metal"), QStringLiteral("sheet"));
    put_coded_part(QStringLiteral("01_003_009"), QStringLiteral("metal"), QStringLiteral("sheet"));
    put_coded_part(QStringLiteral("02_003_050"), QStringLiteral("wood"), QStringLiteral("sheet"));
    EXPECT_EQ(build(QStringLiteral("metal"), QStringLiteral("sheet")), QStringLiteral("01_003_018"));
    put_coded_part(QStringLiteral("01_003_018"), QStringLiteral("metal"), QStringLiteral("sheet"));
    EXPECT_EQ(build(QStringLiteral("metal"), QStringLiteral("sheet")), QStringLiteral("01_003_019"));
    // Another company's parts count apart.
    put_coded_part(QStringLiteral("01_003_500"), QStringLiteral("metal"), QStringLiteral("sheet"));
    conn().exec(QStringLiteral("UPDATE stock_part SET company = ? WHERE number = '01_003_500'"), {company + 1});
    EXPECT_EQ(build(QStringLiteral("metal"), QStringLiteral("sheet")), QStringLiteral("01_003_019"));
}

// A segment whose code is empty or all zeros drops out together with its separator, so the prefix
// is "003-" and not "00-003-" or "-003-".
TEST_F(part_code_test, the_separator_and_empty_or_zero_segment_codes_shape_the_prefix) {
    settings(2, 3, 3, QStringLiteral("-"));
    put_entry(15, QStringLiteral("metal"), QStringLiteral("01"));
    put_entry(15, QStringLiteral("none"), QStringLiteral("00"));
    put_entry(15, QStringLiteral("blank"), QString());
    put_entry(16, QStringLiteral("sheet"), QStringLiteral("003"));
    EXPECT_EQ(build(QStringLiteral("metal"), QStringLiteral("sheet")), QStringLiteral("01-003-001"));
    EXPECT_EQ(build(QStringLiteral("none"), QStringLiteral("sheet")), QStringLiteral("003-001"));
    EXPECT_EQ(build(QStringLiteral("blank"), QStringLiteral("sheet")), QStringLiteral("003-001"));
    // A cleared class counts the parts with an empty class.
    put_coded_part(QStringLiteral("003-004"), QString(), QStringLiteral("sheet"));
    EXPECT_EQ(build(QString(), QStringLiteral("sheet")), QStringLiteral("003-005"));
}

// Codes are compared as text, where 01_003_999 comes after 01_003_1000 because 9 sorts after 1.
// The second build therefore starts from 999 again and proposes 1000 once more.
TEST_F(part_code_test, a_running_number_past_its_width_is_not_cut_and_stays_largest_in_text_order) {
    settings(2, 3, 3, QStringLiteral("_"));
    put_entry(15, QStringLiteral("metal"), QStringLiteral("01"));
    put_entry(16, QStringLiteral("sheet"), QStringLiteral("003"));
    put_coded_part(QStringLiteral("01_003_999"), QStringLiteral("metal"), QStringLiteral("sheet"));
    EXPECT_EQ(build(QStringLiteral("metal"), QStringLiteral("sheet")), QStringLiteral("01_003_1000"));
    put_coded_part(QStringLiteral("01_003_1000"), QStringLiteral("metal"), QStringLiteral("sheet"));
    EXPECT_EQ(build(QStringLiteral("metal"), QStringLiteral("sheet")), QStringLiteral("01_003_1000"));
}

// With counter 0 the parts already stored make no difference, and the 1 is not padded. The empty
// group adds no segment.
TEST_F(part_code_test, counter_0_gives_1_at_every_build) {
    settings(2, 3, 0, QStringLiteral("_"));
    put_entry(15, QStringLiteral("metal"), QStringLiteral("01"));
    EXPECT_EQ(build(QStringLiteral("metal"), QString()), QStringLiteral("01_1"));
    put_coded_part(QStringLiteral("01_1"), QStringLiteral("metal"), QString());
    EXPECT_EQ(build(QStringLiteral("metal"), QString()), QStringLiteral("01_1"));
}

TEST_F(part_code_test, without_segments_the_largest_code_of_the_company_counts) {
    settings(0, 0, 4, QStringLiteral("_"));
    EXPECT_EQ(build({}, {}), QStringLiteral("0001"));
    for (int i = 1; i <= 9; ++i)
        put_part(QStringLiteral("000%1").arg(i), QStringLiteral("p%1").arg(i));
    EXPECT_EQ(build({}, {}), QStringLiteral("0010"));
    // In text order A100 comes after 0009 and becomes the largest code. It has no leading digits,
    // so it counts as 0 and the next number is 0001.
    put_part(QStringLiteral("A100"), QStringLiteral("a"));
    EXPECT_EQ(build({}, {}), QStringLiteral("0001"));
}

// With no row in stock_setup there are no segments and no padding, so the first proposal is a bare
// 1.
TEST_F(part_code_test, a_company_without_settings_takes_the_defaults) {
    const code_settings s = read_code_settings(conn(), company);
    EXPECT_FALSE(s.segmented());
    EXPECT_EQ(s.separator, QStringLiteral("_"));
    EXPECT_EQ(build({}, {}), QStringLiteral("1"));
}

// Reading stops at the first character that is no digit: 1x5 counts as 1 and gives 002, x15 counts
// as 0 and gives 001. Twenty nines exceed a 64-bit integer, so the result is empty instead of a
// wrapped number.
TEST_F(part_code_test, the_running_number_reads_leading_digits_and_refuses_what_it_cannot_count) {
    EXPECT_EQ(next_running_number(QStringLiteral("017"), 3), QStringLiteral("018"));
    EXPECT_EQ(next_running_number(QStringLiteral("1x5"), 3), QStringLiteral("002"));
    EXPECT_EQ(next_running_number(QStringLiteral("x15"), 3), QStringLiteral("001"));
    EXPECT_EQ(next_running_number(QString(), 0), QStringLiteral("1"));
    EXPECT_EQ(next_running_number(QStringLiteral("99999999999999999999"), 20), std::nullopt);
}

}  // namespace

#include "stock/stock_part.h"
#include "support/recorded_prompts.h"

#include <QPushButton>

namespace {

TEST_F(part_code_test, the_build_button_puts_the_proposal_in_the_code_box_and_the_next_one_counts_on) {
    settings(2, 3, 3, QStringLiteral("_"));
    put_entry(15, QStringLiteral("metal"), QStringLiteral("01"));
    put_entry(16, QStringLiteral("sheet"), QStringLiteral("003"));
    test_support::recorded_prompts said;
    // This state is global, so a part left there by earlier code is removed before the form is
    // built.
    startup::to_show().part_to_show.clear();
    stock_part f(&conn(), said.prompts());
    EXPECT_FALSE(f.build_button->isEnabled());
    f.m_append->click();
    ASSERT_TRUE(f.build_button->isEnabled());
    f.mtabag->set_value(QStringLiteral("metal"));
    f.mband->set_value(QStringLiteral("sheet"));
    f.build_button->click();
    EXPECT_EQ(f.mnumber->text(), QStringLiteral("01_003_001"));
    f.mname->setText(QStringLiteral("first"));
    f.munit->set_value(QStringLiteral("u"));
    f.m_update->click();
    // Without a saved first part the second build would propose 001 again, so a refused save stops
    // the test here.
    ASSERT_EQ(said.notices, QStringList{});
    f.m_append->click();
    f.mname->setText(QStringLiteral("second"));
    // Class and group are not set again: the prefix 01_003 shows that the new record keeps them
    // from the one before.
    f.build_button->click();
    EXPECT_EQ(f.mnumber->text(), QStringLiteral("01_003_002"));
}

}  // namespace
