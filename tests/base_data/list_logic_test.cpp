#include "base_data/list_logic.h"
#include "base_data/list_texts.h"
#include "base_data/list_windows.h"

#include <gtest/gtest.h>

using namespace base_data;

namespace {

const list_design& window(const char* form) {
    const list_design* s = find_list_window(QString::fromLatin1(form));
    EXPECT_NE(s, nullptr) << form;
    return *s;
}

TEST(base_data_list_windows, one_row_per_window_with_unique_names) {
    QStringList names;
    for (const list_design& s : list_windows())
        names << s.form;
    EXPECT_EQ(names.size(), 41);
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 41);
    EXPECT_EQ(window("list_city_file").code, 9);
    EXPECT_TRUE(window("list_city_file").numbered());
    EXPECT_EQ(window("list_city_file").code_column->max_length, 7);
    EXPECT_EQ(window("list_ostan_file").code_column->max_length, 2);
    EXPECT_EQ(window("list_shakhes_file").name_column.max_length, 25);
    EXPECT_EQ(window("list_dokht").table, list_table::desc);
    EXPECT_EQ(window("list_cargah").kind, startup::form_kind::modal);
    EXPECT_EQ(window("list_size").duplicates, duplicate_rule::names);
}

TEST(base_data_duplicates, repeats_are_refused_with_the_notice_of_the_list_kind) {
    struct dup_case {
        const char* form;
        std::vector<list_row> rows;
        QString notice;
    };
    const QString a = QStringLiteral("الف");
    const dup_case cases[] = {
        {"list_onvan_file", {{a, {}}, {QStringLiteral("ب"), {}}, {a, {}}}, plain_duplicate_name_text},
        {"list_onvan_file", {{QStringLiteral("Ab"), {}}, {QStringLiteral("ab"), {}}}, {}},  // letter case counts
        {"list_onvan_file", {{a, {}}, {a + QLatin1Char(' '), {}}}, {}},                    // as typed, blanks count
        {"list_onvan_file", {{{}, {}}, {QStringLiteral("  "), {}}, {a, {}}}, {}},            // blank names repeat nothing
        {"list_city_file", {{a, QStringLiteral("1")}, {a, QStringLiteral("2")}}, numbered_duplicate_name_text},
        {"list_city_file", {{a, QStringLiteral("1")}, {QStringLiteral("ب"), QStringLiteral("1")}},
         numbered_duplicate_code_text},
        {"list_city_file", {{a, {}}, {QStringLiteral("ب"), {}}, {QStringLiteral("پ"), {}}}, {}},
        // The first row's repeat is found first: its code comes before the name of row 3.
        {"list_city_file",
         {{a, QStringLiteral("5")}, {QStringLiteral("ب"), QStringLiteral("5")}, {a, QStringLiteral("6")}},
         numbered_duplicate_code_text},
        {"list_cargah", {{a, {}}, {a, {}}}, {}},
        {"list_machine_dokht", {{a, QStringLiteral("1")}, {a, QStringLiteral("1")}}, {}},
        {"list_dokht", {{a, {}}, {a, {}}}, {}},
        {"list_mozoh_nameh", {{a, {}}, {a, {}}}, plain_duplicate_name_text},
    };
    for (const dup_case& c : cases)
        EXPECT_EQ(duplicate_notice(window(c.form), c.rows), c.notice) << c.form;
}

TEST(base_data_entries, blank_rows_are_dropped_but_counted_in_the_radif) {
    const std::vector<list_row> rows{{QStringLiteral(" A "), QStringLiteral(" 1 ")},
                                     {QStringLiteral("  "), QStringLiteral("9")},
                                     {QStringLiteral("B"), QString()}};
    struct radif_case {
        const char* form;
        QString first;
        QString second;
    };
    const radif_case cases[] = {
        {"list_city_file", QStringLiteral("0"), QStringLiteral("2")},
        {"list_tabag_projeh", QStringLiteral("1"), QStringLiteral("3")},
        {"list_tabag_file", QStringLiteral("1"), QStringLiteral("1")},
        {"list_country", QStringLiteral("0"), QStringLiteral("0")},
        {"list_tolid_period", QStringLiteral("000"), QStringLiteral("002")},
    };
    for (const radif_case& c : cases) {
        const std::vector<list_entry> e = entries_to_write(window(c.form), rows);
        ASSERT_EQ(e.size(), 2u) << c.form;
        EXPECT_EQ(e[0].explain, QStringLiteral("A"));
        EXPECT_EQ(e[0].radif, c.first) << c.form;
        EXPECT_EQ(e[1].radif, c.second) << c.form;
    }
    // Only numbered lists write the code.
    EXPECT_EQ(entries_to_write(window("list_city_file"), rows)[0].number, QStringLiteral("1"));
    EXPECT_EQ(entries_to_write(window("list_onvan_file"), rows)[0].number, QString());
    EXPECT_EQ(radif_text(radif_rule::three_digits, 1234), QStringLiteral("1234"));
}

TEST(base_data_fees, a_fee_is_stored_as_its_numeric_value) {
    const std::pair<const char*, const char*> cases[] = {
        {"12.50", "12.5"}, {"0.5", ".5"},   {"1,500", "1500"}, {"15 00", "1500"}, {"-3", "-3"},
        {"abc", "0"},      {"", "0"},       {"1e10", "10000000000"}, {"2.5e-2", ".025"}, {"12abc", "12"},
        {"1.2.3", "1.2"},  {"007", "7"},    {"-0", "0"},        {"3e", "3"},       {"+4.0", "4"},
        {"1,500.75", "1500.75"},
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(normalise_fee(QString::fromLatin1(typed)), QString::fromLatin1(stored)) << typed;
    // Persian digits, as the Persian keyboard types them.
    EXPECT_EQ(normalise_fee(QStringLiteral("۱۲۰۰")), QStringLiteral("1200"));
}

}  // namespace
