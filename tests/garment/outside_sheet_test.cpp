/*
 * Checks the outside piecework sheet without its window: what a save stores, what it refuses, how
 * lines come back, what the search finds, and how locking reaches the table. sheet_of builds a
 * screen in memory and the rig saves it under the sheet's kind and rules. Results are then read
 * from the tolid_cloth_mozd rows, from the log, from the rig's notices, or from the screen of a
 * second rig on the same connection.
 */
#include "garment/garment_fixture.h"
#include "garment/sheet_rig.h"

#include "garment/outside/outside_sheet.h"
#include "garment/sheet/finalise.h"
#include "garment/sheet/sheet_sql.h"
#include "platform/db/decimal_text.h"

#include <array>

using namespace garment;

namespace {

using outside_rig = sheet_rig<outside_screen>;

// A sheet of lines {product, quantity, fee}, each in size L and colour "آبي".
outside_screen sheet_of(std::initializer_list<std::array<const char*, 3>> lines) {
    // Builds each product name from its code, "P1" becoming the name the fixture gives that
    // product. An empty code therefore still leaves a name that is not blank, which the refusal
    // cases below make use of.
    outside_screen s;
    s.date = QStringLiteral("1402/05/01");
    s.no_amal = QStringLiteral("دوخت يقه");
    s.girandeh = QStringLiteral("پيمانكار 1");
    s.cargah = QStringLiteral("کارگاه 1");
    s.serial_boresh = QStringLiteral("12");
    for (const auto& [part, quantity, fee] : lines)
        s.lines.push_back({QStringLiteral("نام ") + QString::fromLatin1(part), QString::fromLatin1(quantity),
                           QString::fromLatin1(fee), QString::fromLatin1(part), QStringLiteral("L"), QStringLiteral("آبي")});
    return s;
}

class outside_sheet_test : public garment_db_test {
protected:
    // Each call makes a new rig over the same database, so a second rig shows what was stored and
    // not what the first one still holds.
    outside_rig rig() { return outside_rig(conn(), company, outside_kind(), outside_rules()); }
    // Gives one "a|b|c" string per stored line, by sheet and then by line number. The columns text
    // goes into the SQL as it is, so it can name several columns separated by commas.
    QStringList stored(const QString& columns) {
        QStringList out;
        for (const QVariantList& r : conn().query(QStringLiteral("SELECT ") + columns +
                                                  QStringLiteral(" FROM tolid_cloth_mozd ORDER BY serial, radif"))
                                         .rows()) {
            QStringList cells;
            // Text loses its padding, and other values pass through decimal, so that a quantity
            // reads "2.5" whatever number of places the column carries.
            for (const QVariant& v : r)
                cells << (v.typeId() == QMetaType::QString ? v.toString().trimmed()
                                                           : db::plain_text(db::decimal::from_variant(v)));
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_F(outside_sheet_test, a_line_stores_its_quantity_its_whole_fee_and_the_money_of_whole_pieces) {
    outside_rig r = rig();
    ASSERT_TRUE(r.save_new(sheet_of({{"P1", "2.5", "1000"}, {"P2", "10", "12.4"}, {"P3", "1", "999999999999"}})))
        << r.said.notices.join(u'\n').toStdString();
    EXPECT_EQ(stored(QStringLiteral("quantity, fee, money, radif")),
              (QStringList{QStringLiteral("2.5|1000|3000|1"), QStringLiteral("10|12|124|2"),
                           QStringLiteral("1|999999999999|999999999999|3")}));
    // Three lines saved, one log row: the log counts saves of a sheet, not lines.
    EXPECT_EQ(log_rows(), QStringList{QStringLiteral("درج| فرم ثبت اطلاعات كارمزدي دوخت سريال 1")});

    // One unit more than twelve digits is refused on its line.
    r.said.clear();
    EXPECT_FALSE(r.save_new(sheet_of({{"P1", "1", "1"}, {"P1", "1", "1000000000000"}})));
    EXPECT_EQ(r.said.notices, QStringList{outside_notice::too_many_digits});
    // The check is called directly here because the notice alone does not tell which line failed.
    // The bad line is the second, so its index is 1.
    const std::optional<browse::refusal> refused = check_outside_sheet(sheet_of({{"P1", "1", "1"}, {"P1", "1", "1000000000000"}}));
    // Must be an ASSERT: the next statement reads through the optional, which is not allowed when
    // it is empty.
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused_line(refused->focus), 1);
}

TEST_F(outside_sheet_test, the_save_refuses_in_order_and_writes_nothing) {
    using namespace outside_notice;
    // Lacks the recipient as well, so getting the operation's notice proves which of the two is
    // checked first. A single space counts as no operation.
    outside_screen without_operation = sheet_of({{"P1", "1", "1"}});
    without_operation.no_amal = QStringLiteral(" ");
    without_operation.girandeh.clear();
    outside_screen without_recipient = sheet_of({{"P1", "1", "1"}});
    without_recipient.girandeh.clear();
    outside_screen without_product = sheet_of({{"P1", "1", "1"}, {"P2", "1", "1"}});
    without_product.lines[1][product_cells::part_name].clear();
    outside_screen typed_name = sheet_of({{"P1", "1", "1"}});
    typed_name.lines[0][product_cells::part].clear();  // a name that picked no product
    outside_screen long_recipient = sheet_of({{"P1", "1", "1"}});
    // One letter more than the 20 the notice allows.
    long_recipient.girandeh = QString(21, u'ر');
    const struct {
        const char* name;
        outside_screen s;
        QString said;
    } cases[] = {{"no operation nor recipient", without_operation, no_operation},
                 {"no recipient", without_recipient, no_recipient},
                 {"no lines", sheet_of({}), no_lines},
                 {"no quantity nor product", sheet_of({{"", "0", "5"}}), no_quantity},
                 {"no product", without_product, no_product},
                 {"a name without its code", typed_name, no_product},
                 {"recipient past its column",
                  long_recipient,
                  QStringLiteral("گيرنده : مقدار وارد شده از اندازه مجاز بيشتر است ..... حداكثر 20 كاراكتر ")}};
    for (const auto& c : cases) {
        // A new rig for each case keeps one case's notices out of the next comparison. Comparing
        // with a list of one also shows that a refused save stops at its first notice.
        outside_rig r = rig();
        EXPECT_FALSE(r.save_new(c.s)) << c.name;
        EXPECT_EQ(r.said.notices, QStringList{c.said}) << c.name;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_mozd")), 0);
}

TEST_F(outside_sheet_test, lines_come_back_in_their_saved_order_and_a_free_operation_as_typed) {
    outside_rig r = rig();
    // The codes are not in alphabetical order, so a read sorted by product instead of by line
    // number would fail.
    outside_screen s = sheet_of({{"P3", "1", "5"}, {"P1", "2", "5"}, {"P2", "3", "5"}});
    s.no_amal = QStringLiteral("عمل تايپ شده");
    // A blank batch number is stored as 0 and comes back as "0".
    s.serial_boresh.clear();
    ASSERT_TRUE(r.save_new(s));
    outside_rig again = rig();
    const auto codes = [](const outside_screen& shown) {
        QStringList out;
        for (const QStringList& l : shown.lines)
            out << l[product_cells::part];
        return out;
    };
    // The new rig already shows the stored sheet, with no move to it first.
    EXPECT_EQ(codes(again.view.screen), (QStringList{QStringLiteral("P3"), QStringLiteral("P1"), QStringLiteral("P2")}));
    EXPECT_EQ(again.view.screen.lines[0][product_cells::part_name], QStringLiteral("نام P3"));
    EXPECT_EQ(again.view.screen.no_amal, QStringLiteral("عمل تايپ شده"));
    EXPECT_EQ(again.view.screen.serial_boresh, QStringLiteral("0"));

    // A line moved before a re-save takes its new place.
    std::swap(again.view.screen.lines[0], again.view.screen.lines[2]);
    ASSERT_TRUE(again.ctl.save());
    EXPECT_EQ(stored(QStringLiteral("part, radif, serial_boresh")),
              (QStringList{QStringLiteral("P2|1|0"), QStringLiteral("P1|2|0"), QStringLiteral("P3|3|0")}));
    EXPECT_EQ(log_rows().last(), QStringLiteral("بروزآوري| فرم ثبت اطلاعات كارمزدي دوخت سريال 1"));
}

TEST_F(outside_sheet_test, the_search_takes_its_filters_and_leaves_out_lines_of_no_product) {
    outside_rig r = rig();
    // With the second sheet below, the lines with a known product make 2 x 100 + 1 x 50 + 4 x 10 =
    // 290 in money and 2 + 1 + 4 = 7 in quantity. The line of X9 would have raised these to 291
    // and 8.
    ASSERT_TRUE(r.save_new(sheet_of({{"P1", "2", "100"}, {"P2", "1", "50"}})));
    outside_screen other = sheet_of({{"P1", "4", "10"}, {"X9", "1", "1"}});
    other.girandeh = QStringLiteral("پيمانكار 2");
    other.serial_boresh = QStringLiteral("13");
    other.batel = true;
    other.lines[0][product_cells::color] = QStringLiteral("قرمز");
    ASSERT_TRUE(r.save_new(other));

    // Shows each line found as "serial:part". The lists are compared in order, so the order of the
    // search result is tested as well.
    const auto found = [&](const outside_filters& f) {
        QStringList out;
        const db::row_set rows = search_outside(conn(), f, company);
        for (const QVariantList& row : rows.rows())
            out << row[rows.column_index(QStringLiteral("serial"))].toString() + u':' +
                       row[rows.column_index(QStringLiteral("part"))].toString().trimmed();
        return out;
    };
    const db::row_set all = search_outside(conn(), {}, company);
    EXPECT_EQ(all.record_count(), 3);  // the line of X9 has no product
    const list_sums sums = sums_of(all);
    EXPECT_EQ(db::plain_text(sums.money), QStringLiteral("290"));
    EXPECT_EQ(db::plain_text(sums.quantity), QStringLiteral("7"));

    // The filters start empty and are filled in by index below, so a case added in the middle
    // shifts the indexes after it.
    struct {
        const char* name;
        outside_filters f;
        QStringList lines;
    } cases[] = {{"recipient", {}, {QStringLiteral("2:P1")}}, {"batch", {}, {QStringLiteral("2:P1")}},
                 {"batch 0 is none", {}, {QStringLiteral("1:P1"), QStringLiteral("1:P2"), QStringLiteral("2:P1")}},
                 {"product", {}, {QStringLiteral("1:P1"), QStringLiteral("2:P1")}},
                 {"colour", {}, {QStringLiteral("2:P1")}}, {"valid only", {}, {QStringLiteral("1:P1"), QStringLiteral("1:P2")}},
                 {"numbers and dates", {}, {QStringLiteral("2:P1")}}, {"both void boxes", {}, {}}};
    cases[0].f.girandeh = QStringLiteral("پيمانكار 2");
    cases[1].f.serial_boresh = QStringLiteral("13");
    cases[2].f.serial_boresh = QStringLiteral("0");
    cases[3].f.part = QStringLiteral("P1");
    cases[4].f.color = QStringLiteral("قرمز");
    cases[5].f.only_valid = true;
    // Equal lower and upper bounds still find the sheet, so both the serial and the date limits
    // are inclusive.
    cases[6].f.serial_from = cases[6].f.serial_to = QStringLiteral("2");
    cases[6].f.date_from = QStringLiteral("1402/05/01");
    cases[6].f.date_to = QStringLiteral("1402/05/01");
    // Void and valid exclude each other, so asking for both finds nothing.
    cases[7].f.only_void = cases[7].f.only_valid = true;
    for (const auto& c : cases)
        EXPECT_EQ(found(c.f), c.lines) << c.name;
}

TEST_F(outside_sheet_test, finalising_and_unfinalising_reach_the_outside_sheets) {
    outside_rig r = rig();
    ASSERT_TRUE(r.save_new(sheet_of({{"P1", "1", "1"}})));
    finalise_sheets(conn(), *finalise_kind_of(QStringLiteral("tolid_cloth_mozd_final")), QStringLiteral("1402/01/01"),
                    QStringLiteral("1402/12/29"), company);
    // The rig still holds the sheet as it was before the lock, so the refusal must come from the
    // flag in the database.
    EXPECT_FALSE(r.ctl.save());
    EXPECT_EQ(r.said.notices, QStringList{final_save_notice});
    // The unit is looked up by its table. Were none listed for it, nothing would be unlocked and
    // the count below would be 1.
    for (const unfinalise_unit& u : unfinalise_units())
        if (u.table == QStringLiteral("tolid_cloth_mozd"))
            unfinalise_sheets(conn(), u, QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29"), company);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_mozd WHERE final = 1")), 0);
}

}  // namespace
