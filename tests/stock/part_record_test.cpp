/*
 * Follows a stock part from the texts of the editor's boxes to its rows in the database. Box texts
 * are turned into numbers and checked, first alone and then against the stored parts, before a
 * record is written with its places, similar parts and indicators. Writing and erasing happen
 * inside a transaction that the caller opens and commits. The last group asks whether other tables
 * still use a part and expects the first use in a fixed table order as a ready notice. Many tests
 * add a row of company + 1 to show that a query stays within its own company.
 */
#include "stock_fixture.h"

#include "platform/db/transaction.h"
#include "stock/part_texts.h"
#include "stock/part_usage.h"

using namespace stock;

namespace {

// Grouping commas are dropped and Persian digits are read like Latin ones, so "۲,۰۰۰" gives 2000.
// Blank, null and non-numeric texts all give 0 rather than an error.
TEST(stock_box_values, grouped_and_persian_texts_are_stored_as_plain_numbers) {
    struct row {
        QString text;
        double value;
    } const cases[] = {
        {QStringLiteral("1,500,000"), 1500000},
        {QStringLiteral("  "), 0},
        {QString(), 0},
        {QStringLiteral("12.5"), 12.5},
        {QStringLiteral("۲,۰۰۰"), 2000},
        {QStringLiteral("abc"), 0},
    };
    for (const row& r : cases)
        EXPECT_DOUBLE_EQ(box_number(r.text), r.value) << r.text.toStdString();
}

// A # shows a digit only where there is one, a 0 shows it regardless. So 0 is empty in "###,###"
// but "0.0" in "###,##0.0#", and 1234.5 keeps one decimal there because the last # has nothing to
// show. Without decimals in the format the value is rounded: 1234.5 gives "1235".
TEST(stock_box_values, formats_of_the_boxes) {
    struct row {
        double value;
        const char* format;
        const char* shown;
    } const cases[] = {
        {1500000, "###,###", "1,500,000"}, {0, "###,###", ""},          {1234.5, "###,##0.0#", "1,234.5"},
        {0, "###,##0.0#", "0.0"},          {1234.5, "######", "1235"},  {12.5, "####.##", "12.5"},
        {1234.56, "###,###.##", "1,234.56"}, {7, "##", "7"},
        // Halves of the decimal written go away from zero, as every figure.
        {2.675, "##.##", "2.68"}, {-2.675, "##.##", "-2.68"}, {1.005, "#.##", "1.01"},
        {123456789012.34, "###,###.##", "123,456,789,012.34"},
    };
    // 2.675 is held in binary as slightly less, so rounding the stored value would give 2.67. The
    // expected 2.68 comes from rounding the decimal as it is written; 1.005 to 1.01 is the same
    // case.
    for (const row& r : cases)
        EXPECT_EQ(format_number(r.value, QString::fromLatin1(r.format)), QString::fromLatin1(r.shown))
            << r.value << " " << r.format;
}

TEST(stock_part_checks, boxes_are_checked_in_order_with_their_notices) {
    // 99999.99 is accepted as a factor while 100000 is refused below. The second factor may be
    // left empty.
    const part_screen good{QStringLiteral("001"), QStringLiteral("x"), QStringLiteral("u"), QStringLiteral("99999.99"),
                           QString()};
    EXPECT_FALSE(check_boxes(good));
    // The first screen fails on code, name, unit and factor at once, yet only the code is
    // reported, which fixes the order of the checks. The fourth has both factors too large and
    // names the first. Its "100,000" also shows that grouped text is compared as a number.
    struct row {
        part_screen screen;
        QString notice;
        QString focus;
    } const cases[] = {
        {{QStringLiteral("  "), QString(), QString(), QStringLiteral("100000"), QString()}, no_code_notice,
         QStringLiteral("mnumber")},
        {{QStringLiteral("1"), QStringLiteral(" "), QString(), QString(), QString()}, no_name_notice,
         QStringLiteral("mname")},
        {{QStringLiteral("1"), QStringLiteral("n"), QStringLiteral(" "), QString(), QString()}, no_unit_notice,
         QStringLiteral("munit")},
        {{QStringLiteral("1"), QStringLiteral("n"), QStringLiteral("u"), QStringLiteral("100,000"),
          QStringLiteral("100000")},
         zarib_notice, QStringLiteral("mzarib1")},
        {{QStringLiteral("1"), QStringLiteral("n"), QStringLiteral("u"), QStringLiteral("5"), QStringLiteral("100000")},
         zarib_notice, QStringLiteral("mzarib2")},
    };
    // An empty result means that nothing was refused, so it is asserted before its fields are
    // read.
    for (const row& r : cases) {
        const auto refusal = check_boxes(r.screen);
        ASSERT_TRUE(refusal) << r.focus.toStdString();
        EXPECT_EQ(refusal->notice, r.notice);
        EXPECT_EQ(refusal->focus, r.focus);
    }
}

class stock_part_db_test : public stock_db_test {
protected:
    // Fills just the code, the name and the unit; the other fields keep the defaults of
    // part_record.
    part_record record(const QString& code, const QString& name) {
        part_record r;
        r.number = code;
        r.name = name;
        r.unit = QStringLiteral("عدد");
        return r;
    }
    // `loaded` is the code under which the part was read, which may differ from the one in the
    // record when the part is recoded; a new part leaves it empty. write_part does not commit, so
    // the transaction is opened and committed here.
    void save(const part_record& r, const part_children& c, bool is_new, const QString& loaded = {}) {
        db::transaction t(conn(), db::transaction::write_lock, 1);
        write_part(conn(), r, c, is_new, loaded, company, startup::login_state().login_date);
        t.commit();
    }
    std::vector<QString> codes_read(const part_condition& cond, const QVariant& order) {
        std::vector<QString> out;
        for (const auto& row : stock_list_part(conn(), cond, order, 1, company).rows())
            out.push_back(row[stock_list_part(conn(), cond, order, 1, company).column_index(QStringLiteral("number"))]
                              .toString());
        return out;
    }
    QString first_code(const part_condition& cond, const QVariant& order) {
        const db::row_set r = stock_list_part(conn(), cond, order, 1, company);
        return r.record_count() ? r.text(QStringLiteral("number")) : QStringLiteral("<none>");
    }
};

TEST_F(stock_part_db_test, uniqueness_is_tested_only_where_code_or_name_changed) {
    put_part(QStringLiteral("001"), QStringLiteral("bolt"));
    put_part(QStringLiteral("002"), QStringLiteral("nut"));
    put_part(QStringLiteral("009"), QStringLiteral("elsewhere"), company + 1);
    // Gives only a code and a name to compare, with a unit so that the screen is otherwise filled
    // in.
    auto screen = [](const char* code, const char* name) {
        return part_screen{QString::fromLatin1(code), QString::fromLatin1(name), QStringLiteral("u"), {}, {}};
    };
    // A new part with a taken code, then a taken name.
    EXPECT_EQ(check_unique(conn(), screen(" 001 ", "x"), true, {}, {}, company)->notice, code_taken_notice);
    // The code 003 is free, so the check goes on to the name and puts the focus on its box.
    EXPECT_EQ(check_unique(conn(), screen("003", "nut"), true, {}, {}, company)->focus, QStringLiteral("mname"));
    // Another company's part takes nothing here.
    EXPECT_FALSE(check_unique(conn(), screen("009", "elsewhere"), true, {}, {}, company));
    // A stored part keeping its own code and name is not its own duplicate.
    EXPECT_FALSE(check_unique(conn(), screen("001", "bolt"), false, QStringLiteral("001"), QStringLiteral("bolt"), company));
    // Part 001 is being changed to code 002. Its name is unchanged and raises no objection, but
    // the new code belongs to another part.
    EXPECT_EQ(check_unique(conn(), screen("002", "bolt"), false, QStringLiteral("001"), QStringLiteral("bolt"), company)
                  ->notice,
              code_taken_notice);
}

// The record and its children are given untidy on purpose, and the stored rows show what
// write_part trims, drops or fills in.
TEST_F(stock_part_db_test, a_new_part_gets_its_defaults_children_and_stamp) {
    part_record r = record(QStringLiteral(" P1 "), QStringLiteral("\tplate\r"));
    r.date = QStringLiteral("1399/01/01");  // a new part takes the login date whatever the box says
    r.price = box_whole(QStringLiteral("1,500,000"));
    part_children c;
    // A place without a store is kept and gets store 0. The blank similar part and the indicator
    // without a name are dropped, so one row of each kind remains.
    c.places = {{QString(), QStringLiteral("E"), QStringLiteral("R"), QStringLiteral("S"), QStringLiteral("1")}};
    c.similar = {QStringLiteral("P9"), QStringLiteral(" ")};
    c.indicators = {{QStringLiteral("color"), QStringLiteral(" red ")}, {QStringLiteral(""), QStringLiteral("x")}};
    save(r, c, true);

    // The part is found under "P1", so the blanks around the code were removed before storing; the
    // tab and the carriage return around the name go the same way.
    const db::row_set p = stock_list_part(conn(), {part_condition::equal, QStringLiteral("P1")}, 0, 0, company);
    ASSERT_EQ(p.record_count(), 1);
    EXPECT_EQ(p.text(QStringLiteral("name")), QStringLiteral("plate"));
    EXPECT_EQ(p.text(QStringLiteral("date")), QStringLiteral("1402/05/06"));
    EXPECT_EQ(p.text(QStringLiteral("name1")), QString());
    EXPECT_EQ(p.field(QStringLiteral("price")).toLongLong(), 1500000);
    // The record sets none of these seven flags; a new part has them all switched on.
    for (const char* f : {"active", "active_product", "active_stock", "active_amval", "active_kharid", "active_sale",
                          "active_mavad"})
        EXPECT_EQ(p.field(QString::fromLatin1(f)).toInt(), 1) << f;
    const part_children back = children_of(conn(), QStringLiteral("P1"), company);
    ASSERT_EQ(back.places.size(), 1u);
    EXPECT_EQ(back.places[0].stock, QStringLiteral("0"));  // a place without a store
    EXPECT_EQ(back.similar, std::vector<QString>{QStringLiteral("P9")});
    ASSERT_EQ(back.indicators.size(), 1u);
    EXPECT_EQ(back.indicators[0].description, QStringLiteral("red"));
    // Saving a part also leaves one row for stock_part and this company in tables_status.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tables_status WHERE table_name = ? AND company = ?"),
                    {QStringLiteral("stock_part"), company}),
              1);
}

TEST_F(stock_part_db_test, a_save_keeps_the_columns_the_editor_does_not_edit) {
    put_part(QStringLiteral("A"), QStringLiteral("old"));
    // Written straight to the table, with values that differ from one another so that a lost or
    // swapped column shows. f_quantity gets a real 0, which must also come back as 0.
    conn().exec(QStringLiteral("UPDATE stock_part SET quantity = 1234.5, f_quantity = 0, last_kharid = 700, "
                               "max_sale = 900, moein3 = 'M3', taf6 = 'T6', nagash = 'N', structure = 'S' "
                               "WHERE number = 'A'"));
    // Starts from the stored row, as an editor does, and changes three fields. A record built from
    // nothing would not carry the rest.
    part_record r = record_of(stock_list_part(conn(), {part_condition::equal, QStringLiteral("A")}, 0, 0, company));
    r.name = QStringLiteral("new");
    r.price = box_whole(QStringLiteral("1,500,000"));
    r.min_inv = box_whole(QStringLiteral("2,000"));
    save(r, {}, false, QStringLiteral("A"));
    const db::row_set p = stock_list_part(conn(), {part_condition::equal, QStringLiteral("A")}, 0, 0, company);
    ASSERT_EQ(p.record_count(), 1);
    EXPECT_EQ(p.text(QStringLiteral("name")), QStringLiteral("new"));
    EXPECT_EQ(p.field(QStringLiteral("price")).toLongLong(), 1500000);
    EXPECT_EQ(p.field(QStringLiteral("min_inv")).toLongLong(), 2000);
    // From here on come the columns set directly above; a save that filled them with defaults
    // would fail these checks.
    EXPECT_DOUBLE_EQ(p.field(QStringLiteral("quantity")).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(p.field(QStringLiteral("f_quantity")).toDouble(), 0);
    EXPECT_EQ(p.field(QStringLiteral("last_kharid")).toLongLong(), 700);
    EXPECT_EQ(p.field(QStringLiteral("max_sale")).toLongLong(), 900);
    for (const auto& [col, value] : {std::pair{"moein3", "M3"}, {"taf6", "T6"}, {"nagash", "N"}, {"structure", "S"}})
        EXPECT_EQ(p.text(QString::fromLatin1(col)), QString::fromLatin1(value)) << col;
}

TEST_F(stock_part_db_test, a_recoded_part_takes_its_children_and_pictures_along) {
    put_part(QStringLiteral("OLD"), QStringLiteral("p"));
    // Two pages with the same number text but different no_sanad: the page of kind 40 belongs to
    // the part, the one of kind 17 does not.
    conn().exec(QStringLiteral("INSERT INTO pictures (no_sanad, number, radif, company) VALUES (40, 'OLD', 1, ?)"),
                {company});
    conn().exec(QStringLiteral("INSERT INTO pictures (no_sanad, number, radif, company) VALUES (17, 'OLD', 1, ?)"),
                {company});
    part_children c;
    c.similar = {QStringLiteral("S")};
    // The first save keeps the code and only stores the similar part under OLD, so that the second
    // has a child row to carry over.
    save(record(QStringLiteral("OLD"), QStringLiteral("p")), c, false, QStringLiteral("OLD"));
    // The children are read under the old code and passed in with the new record. `loaded` is
    // still OLD, which tells write_part which rows to replace.
    save(record(QStringLiteral("NEW"), QStringLiteral("p")), children_of(conn(), QStringLiteral("OLD"), company), false,
         QStringLiteral("OLD"));
    // The part was renamed, not added: one row remains for the company.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_part WHERE company = ?"), {company}), 1);
    EXPECT_EQ(children_of(conn(), QStringLiteral("NEW"), company).similar, std::vector<QString>{QStringLiteral("S")});
    EXPECT_TRUE(children_of(conn(), QStringLiteral("OLD"), company).similar.empty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad = 40 AND number = 'NEW'")), 1);
    // Pages of other kinds that happen to carry the same text are not the part's.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad = 17 AND number = 'OLD'")), 1);
}

TEST_F(stock_part_db_test, erasing_removes_the_part_with_all_its_side_rows_of_its_company_only) {
    // The same code exists in two companies, so erasing by code alone would take both.
    put_part(QStringLiteral("X"), QStringLiteral("x"));
    put_part(QStringLiteral("X"), QStringLiteral("x"), company + 1);
    part_children c;
    c.places = {{QStringLiteral("01"), {}, {}, {}, {}}};
    c.similar = {QStringLiteral("Y")};
    c.indicators = {{QStringLiteral("i"), QStringLiteral("d")}};
    // put_part has already made the part's row, so this is a save of an existing part and serves
    // to add the side rows.
    save(record(QStringLiteral("X"), QStringLiteral("x")), c, false, QStringLiteral("X"));
    conn().exec(QStringLiteral("INSERT INTO pictures (no_sanad, number, radif, company) VALUES (40, 'X', 1, ?)"),
                {company});
    {
        db::transaction t(conn(), db::transaction::write_lock, 1);
        erase_part(conn(), QStringLiteral("X"), company);
        t.commit();
    }
    // Only this part has side rows, so each whole table must be empty afterwards and no condition
    // is needed.
    for (const char* t : {"stock_part_place", "stock_part_similar", "stock_part_shakhes"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(t)), 0) << t;
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM stock_part")), 1);  // the other company's
}

TEST_F(stock_part_db_test, the_record_source_keeps_the_orders_of_its_contract) {
    // Inserted out of order, so a sorted answer can come only from the query and not from the
    // order of insertion.
    for (const char* c : {"010", "001", "002", "B", "a"})
        put_part(QString::fromLatin1(c), QString::fromLatin1(c));
    // "000" would be the smallest code if the other company's parts were not left out; the
    // smallest is expected to be "001".
    put_part(QStringLiteral("000"), QStringLiteral("other company"), company + 1);
    using k = part_condition;
    // A null order sorts upwards and 1 downwards, so the first row is the nearest neighbour on
    // either side: after 001 comes 002, and before 010 comes 002 rather than 001. Nothing lies
    // before 001, so that search is empty.
    EXPECT_EQ(first_code({k::greater, QStringLiteral("001")}, QVariant()), QStringLiteral("002"));
    EXPECT_EQ(first_code({k::smaller, QStringLiteral("010")}, 1), QStringLiteral("002"));
    EXPECT_EQ(first_code({k::smaller, QStringLiteral("001")}, 1), QStringLiteral("<none>"));
    EXPECT_EQ(first_code({k::smallest, {}}, QVariant()), QStringLiteral("001"));
    // Binary order on both back ends: capitals before small letters.
    EXPECT_EQ(first_code({k::largest, {}}, QVariant()), QStringLiteral("a"));
    // In binary order capital B comes before small a, so "a" is the neighbour after "B".
    EXPECT_EQ(first_code({k::greater, QStringLiteral("B")}, QVariant()), QStringLiteral("a"));
    EXPECT_EQ(stock_list_part(conn(), {k::all, {}}, 0, 0, company).record_count(), 5);
}

// --- the usage check --------------------------------------------------------

class stock_usage_test : public stock_db_test {};

TEST_F(stock_usage_test, an_unused_part_is_free) {
    put_part(QStringLiteral("P"), QStringLiteral("p"));
    // A use by another company does not keep the part from being free.
    conn().exec(QStringLiteral("INSERT INTO sale_price (part, serial, company) VALUES ('P', 1, ?)"), {company + 1});
    EXPECT_FALSE(part_in_use(conn(), QStringLiteral("P"), company));
}

// Some notices quote a number from the row that uses the part, others one from its parent. A sale
// line with serial 5 leads to the sale_book row with serial 5 and quotes its factor F-77, while a
// request line quotes its own serial 12. Quoted texts are trimmed, as " L9 " shows, and the last
// two cases quote no number at all.
TEST_F(stock_usage_test, each_use_is_named_with_the_number_it_quotes) {
    struct row {
        QString setup;  // with ? for the company
        QString notice;
    };
    // Two carriage returns separate the parts of a notice.
    const QString br = QStringLiteral("\r\r");
    const row cases[] = {
        {QStringLiteral("INSERT INTO sale_book_radif (part, serial, no_sanad, company) VALUES ('P', 5, 1, ?);"
                        "INSERT INTO sale_book (serial, no_sanad, factor, company) VALUES (5, 1, 'F-77', ?)"),
         use_sale_book_radif_0 + br + use_sale_book_radif_1 + QStringLiteral("F-77")},
        {QStringLiteral("INSERT INTO kharid_request_radif (part, serial, company) VALUES ('P', 12, ?)"),
         use_kharid_request_radif_0 + QStringLiteral("12")},
        {QStringLiteral("INSERT INTO stock_book_radif (part, serial, no_sanad, company) VALUES ('P', 8, 2, ?)"),
         use_stock_book_radif_1 + br + use_stock_book_radif_2 + QStringLiteral("8")},
        {QStringLiteral("INSERT INTO amval_sanad (part, label, company) VALUES ('P', ' L9 ', ?)"),
         use_amval_sanad_0 + br + use_amval_sanad_1 + QStringLiteral("L9")},
        {QStringLiteral("INSERT INTO gharar_sanad_part (part, serial, company) VALUES ('P', 4, ?);"
                        "INSERT INTO gharar_sanad (serial, number, company) VALUES (4, 'G-1', ?)"),
         use_gharar_sanad_part_0 + br + use_gharar_sanad_part_1 + QStringLiteral("G-1")},
        // Named only as another part's similar part.
        {QStringLiteral("INSERT INTO stock_part_similar (part, part_similar, company) VALUES ('Q', 'P', ?)"),
         use_stock_part_similar_0 + br + use_stock_part_similar_1 + QStringLiteral("Q")},
        {QStringLiteral("INSERT INTO sale_mavad (part, part_mavad, company) VALUES ('Z', 'P', ?)"),
         use_sale_mavad_0 + br + use_sale_mavad_1 + QStringLiteral("Z")},
        {QStringLiteral("INSERT INTO tolid_cloth_boresh (part, serial, company) VALUES ('P', 1, ?)"),
         use_tolid_cloth_boresh_cloth_0},
        {QStringLiteral("INSERT INTO tolid_machine_radif (part, company) VALUES ('P', ?)"), use_tolid_machine_radif_0},
    };
    for (const row& r : cases) {
        // Each case runs in its own transaction and is rolled back. Rows left by an earlier case
        // could otherwise answer first, since only one use is reported.
        db::transaction t(conn());
        // A setup may hold two statements. They are run one by one, and each has a single
        // placeholder, which takes the company.
        for (const QString& s : r.setup.split(QLatin1Char(';')))
            conn().exec(s, {company});
        // A free part gives an empty optional; "<free>" makes that readable when a comparison
        // fails.
        EXPECT_EQ(part_in_use(conn(), QStringLiteral("P"), company).value_or(QStringLiteral("<free>")), r.notice)
            << r.setup.toStdString();
        t.rollback();
    }
}

TEST_F(stock_usage_test, the_earliest_table_of_the_order_decides) {
    // The table that comes later in the order is filled first, so the answer cannot depend on
    // which row was inserted first.
    conn().exec(QStringLiteral("INSERT INTO tolid_generate (part, tolid, company) VALUES ('P', 3, ?)"), {company});
    conn().exec(QStringLiteral("INSERT INTO tolid_cloth_dokht (part, serial, company) VALUES ('P', 1, ?)"), {company});
    EXPECT_EQ(part_in_use(conn(), QStringLiteral("P"), company), use_tolid_cloth_dokht_0);
}

TEST_F(stock_usage_test, a_budget_row_of_another_kind_does_not_count_and_the_contracts_follow) {
    // A bojeh_stock row with no_sanad 4 does not count as a use. It stays in place while the next
    // row is added, so the check must pass over it and go on to stock_gardan.
    conn().exec(QStringLiteral("INSERT INTO bojeh_stock (part, no_sanad, company) VALUES ('P', 4, ?)"), {company});
    EXPECT_FALSE(part_in_use(conn(), QStringLiteral("P"), company));
    conn().exec(QStringLiteral("INSERT INTO stock_gardan (part, company) VALUES ('P', ?)"), {company});
    EXPECT_EQ(part_in_use(conn(), QStringLiteral("P"), company), use_stock_gardan_0);
}

}  // namespace
