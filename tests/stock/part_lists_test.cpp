/*
 * Checks the rules of the part lists first on plain vectors of lines and then through the
 * database. The pure functions pad codes and return a notice for repeated names or codes, an empty
 * notice meaning that the list is accepted. The database tests save a list, look at its rows in
 * list_group and load it again, since the loaded order differs from the saved one. Settings are
 * read per company, and the first read creates the missing row.
 */
#include "stock_fixture.h"

#include "stock/part_lists.h"
#include "stock/part_texts.h"

using namespace stock;

namespace {

// Each pair is name first, then code. The text is decoded as UTF-8.
std::vector<list_line> lines(std::initializer_list<std::pair<const char*, const char*>> rows) {
    std::vector<list_line> out;
    for (const auto& [name, code] : rows)
        out.push_back({QString::fromUtf8(name), QString::fromUtf8(code)});
    return out;
}

TEST(stock_part_lists, leading_zeros_fill_to_the_width_and_never_cut) {
    auto l = lines({{"a", "1"}, {"b", " 45 "}, {"c", "123"}, {"d", "1234"}, {"e", ""}});
    // Each code is trimmed before it is filled, so " 45 " becomes "045" rather than keeping its
    // blanks.
    fill_leading_zeros(l, 3);
    EXPECT_EQ(l, lines({{"a", "001"}, {"b", "045"}, {"c", "123"}, {"d", "1234"}, {"e", "000"}}));
    auto unlimited = lines({{"a", " 7 "}});
    // Width 0 adds no zeros, but the code is still trimmed.
    fill_leading_zeros(unlimited, 0);
    EXPECT_EQ(unlimited[0].code, QStringLiteral("7"));
}

TEST(stock_part_lists, segment_repeats_are_refused_code_first) {
    struct row {
        std::vector<list_line> lines;
        QString notice;
    } cases[] = {
        {lines({{"a", "01"}, {"b", "1"}}), QString()},                     // different texts
        {lines({{"a", ""}, {"b", ""}, {"", "5"}}), QString()},              // empties repeat nothing
        {lines({{"a", "01"}, {"b", " 01"}}), class_code_repeat_notice},     // trimmed first
        {lines({{"a", "01"}, {"a", "02"}}), class_name_repeat_notice},
        {lines({{"a", "01"}, {"a", "01"}}), class_code_repeat_notice},      // both: the code's
    };
    for (auto& r : cases)
        EXPECT_EQ(segment_repeat_notice(r.lines), r.notice);
}

// In the first case row one repeats both ways: its code 1 stands in row two and its name kg in row
// three. The name is reported although the repeated code is nearer, because a row's name is
// compared with all the others before its code.
TEST(stock_part_lists, unit_repeats_scan_names_before_codes_for_each_row) {
    const QString b = QStringLiteral("\r\r");
    // The first row's name recurs below; its code recurs above that row.
    EXPECT_EQ(unit_repeat_notice(lines({{"kg", "1"}, {"m", "1"}, {"kg", "2"}})),
              unit_name_repeat_first + b + unit_repeat_last + b + QStringLiteral("kg"));
    EXPECT_EQ(unit_repeat_notice(lines({{"kg", "7"}, {"m", "7"}})),
              unit_code_repeat_first + b + unit_repeat_last + b + QStringLiteral("7"));
    EXPECT_EQ(unit_repeat_notice(lines({{"kg", ""}, {"m", ""}})), QString());
    // The preset has to pass the same check, or a list filled from it could not be saved.
    EXPECT_EQ(unit_repeat_notice(preset_units()), QString());
}

class stock_part_lists_db_test : public stock_db_test {};

TEST_F(stock_part_lists_db_test, a_company_without_settings_gets_its_default_row) {
    const store_settings s = read_store_settings(conn(), company);
    EXPECT_EQ(s.tabag + s.band + s.band1 + s.band2 + s.part_adam, 0);
    EXPECT_EQ(s.separator, QStringLiteral("_"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_setup WHERE company = ?"), {company}), 1);
    // A second read must find the row made by the first instead of adding another.
    read_store_settings(conn(), company);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_setup")), 1);
}

TEST_F(stock_part_lists_db_test, the_preset_units_are_stored_by_position_and_read_back_by_name) {
    const base_data::list_design* units = find_part_list(QStringLiteral("list_unit_part"));
    ASSERT_NE(units, nullptr);
    auto l = preset_units();
    l.insert(l.begin() + 1, list_line{QStringLiteral(" "), QStringLiteral("99")});  // dropped, keeps its position
    save_part_list(conn(), *units, company, l);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM list_group WHERE code = 19")), 60);
    // The blank line sits at index 1 and pushes code 1612 from index 1 to 2. It is not stored, yet
    // its position stays used, so 1612 gets radif 2.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT radif FROM list_group WHERE code = 19 AND number = '1612'")).toString(),
              QStringLiteral("2"));
    const auto back = load_part_list(conn(), *units, company);
    ASSERT_EQ(back.size(), 60u);
    // Loading sorts by name, so the result cannot be compared line by line with the saved order.
    EXPECT_TRUE(std::is_sorted(back.begin(), back.end(),
                               [](const list_line& a, const list_line& b) { return a.name < b.name; }));
}

TEST_F(stock_part_lists_db_test, segment_entries_keep_their_code_and_read_back_in_code_text_order) {
    const base_data::list_design* classes = find_part_list(QStringLiteral("list_tabag_part"));
    // The entry without a name is dropped although it has a code. The other two come back as "10"
    // before "9", because codes are compared as text.
    save_part_list(conn(), *classes, company, lines({{"ten", "10"}, {"nine", "9"}, {"", "3"}}));
    EXPECT_EQ(load_part_list(conn(), *classes, company), lines({{"ten", "10"}, {"nine", "9"}}));
}

}  // namespace
