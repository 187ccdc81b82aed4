/*
 * Tests how accessories sheets are priced, checked, saved, searched and finalised against a
 * database, with no window. accessories_rig joins a plain-data view, recorded prompts, the sheet
 * content, the document and the browse controller, so a save runs from a filled screen through the
 * controller into tolid_cloth_malzom. A test fills a screen with sheet_of, stores it with
 * save_new, then compares the recorded notices, the log and the rows read back by stored. The
 * expected serials count from 1, so each test relies on the table being empty at its start.
 */
#include "garment/garment_fixture.h"

#include "garment/accessories/accessories_sheet.h"
#include "garment/sheet/finalise.h"
#include "garment/sheet/screen_content.h"
#include "platform/db/decimal_text.h"
#include "support/recorded_prompts.h"

#include <array>

using namespace garment;

namespace {

// An accessories window without widgets.
class accessories_view : public garment::screen_view<accessories_screen> {
public:
    // Takes the place of the widgets: tests write the user's entries straight into it, and gather
    // hands a copy to the save.
    accessories_screen screen;
    accessories_screen gather() const override { return screen; }
    void show(const accessories_screen& s) override {
        screen = s;
        // Must follow the copy, which brings in the flag of the incoming screen; a sheet being
        // shown is not a new one.
        screen.new_sheet = false;
    }
    void clear() override {
        screen = {};
        screen.serial = QStringLiteral("0");
    }
    void begin_new() override {
        screen = {};
        screen.serial = QStringLiteral("0");
        // clear and begin_new both leave an empty screen with serial 0; this flag is what sets a
        // new sheet apart.
        screen.new_sheet = true;
    }
    QString shown_serial() const override { return screen.serial; }
    // Changes the number without touching the other fields, and ends the new state, as a numbered
    // sheet is a stored one.
    void show_serial(const QString& serial) override {
        screen.serial = serial;
        screen.new_sheet = false;
    }
};

// The order of the members matters: they are built from top to bottom, content from view, doc from
// content, and ctl from doc and said.
struct accessories_rig {
    accessories_view view;
    test_support::recorded_prompts said;
    garment::screen_content<accessories_screen> content;
    sheet_document doc;
    browse::browse_controller ctl;
    accessories_rig(db::connection& conn, int company)
        : content(accessories_rules(), view), doc(conn, accessories_kind(), content),
          ctl(doc, browse::record_navigator(conn, sheet_order(accessories_kind(), company)), said.prompts()) {
        // A rig made after earlier saves starts on the last sheet; on an empty table there is none
        // to show.
        ctl.open(ctl.navigator().last());
    }
    // append comes first because it makes the view begin a new sheet, which empties the screen.
    // Assigning s afterwards overwrites the serial and the new flag too, so both are put back to
    // what begin_new had set.
    bool save_new(const accessories_screen& s) {
        ctl.append();
        view.screen = s;
        view.screen.serial = QStringLiteral("0");
        view.screen.new_sheet = true;
        return ctl.save();
    }
};

// A sheet of product P1 with lines {item, quantity, fee}.
accessories_screen sheet_of(std::initializer_list<std::array<const char*, 3>> lines,
                            const QString& date = QStringLiteral("1402/03/10")) {
    accessories_screen s;
    s.date = date;
    // Text and name are set alike, as if the product had been picked from its list. Clearing
    // part_text alone is enough to make a sheet without a product.
    s.part_text = s.part_name = QStringLiteral("نام P1");
    s.part_code = QStringLiteral("P1");
    s.serial_boresh = QStringLiteral("12");
    s.cargah = QStringLiteral("کارگاه 1");
    s.color = QStringLiteral("آبي");
    s.size = QStringLiteral("L");
    // The cells are stored as name, quantity, fee and code, while the braces give the item first;
    // the item's code also makes up its name.
    for (const auto& [item, quantity, fee] : lines)
        s.lines.push_back({QStringLiteral("نام ") + QString::fromLatin1(item), QString::fromLatin1(quantity),
                           QString::fromLatin1(fee), QString::fromLatin1(item)});
    return s;
}

class accessories_sheet_test : public garment_db_test {
protected:
    // Gives each stored row as one text, its cells joined by bars. The column list goes into the
    // SELECT as it stands.
    QStringList stored(const QString& columns) {
        QStringList out;
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM tolid_cloth_malzom ORDER BY serial, malzom"))
                 .rows()) {
            QStringList cells;
            // Text cells lose their padding and the others are written as plain decimals, so a
            // quantity kept with two places reads 2.5 and not 2.50.
            for (const QVariant& v : r)
                cells << (v.typeId() == QMetaType::QString ? v.toString().trimmed()
                                                           : db::plain_text(db::decimal::from_variant(v)));
            out << cells.join(u'|');
        }
        // Sorting as text overrides the order of the query, so expected lists must be in text
        // order: "1|5|5" stands before "2.5|1000|3001" although it was entered second.
        out.sort();
        return out;
    }
};

TEST_F(accessories_sheet_test, a_line_keeps_two_decimals_of_quantity_a_whole_fee_and_whole_money) {
    // The quantity is rounded to a whole number for the money, and the product is rounded again:
    // 2.5 becomes 3, 3 x 1000.4 is 3001.2, and 3001 is kept.
    struct {
        const char *quantity, *fee, *money;
    } const cases[] = {{"2.5", "1000.4", "3001"},    // 3 x 1000.4
                       {"1.49", "10.0005", "10"},    // 1 x 10.001
                       {"0.5", "7", "7"},            // the half goes away from zero: 1 x 7
                       {"999999", "1000000", "999999000000"}};
    for (const auto& c : cases) {
        const accessory_line l = price_accessory({{}, QString::fromLatin1(c.quantity), QString::fromLatin1(c.fee), {}});
        EXPECT_EQ(l.money.to_string(0), QString::fromLatin1(c.money)) << c.quantity << " x " << c.fee;
    }

    accessories_rig rig(conn(), company);
    // The first line is stored with fee 1000 and money 3001, not 3000, so the money is worked out
    // before the fee is rounded.
    ASSERT_TRUE(rig.save_new(sheet_of({{"P2", "2.5", "1000.4"}, {"P2", "1", "5"}})));
    // Two lines of one item stay two rows; no batch is stored as 0 elsewhere.
    EXPECT_EQ(stored(QStringLiteral("quantity, fee, money, malzom, part, person, serial_boresh")),
              (QStringList{QStringLiteral("1|5|5|P2|P1||12"), QStringLiteral("2.5|1000|3001|P2|P1||12")}));
    EXPECT_EQ(log_rows().last(), QStringLiteral("درج| فرم ثبت اطلاعات واحد ملزومات به سريال 1"));

    // Shown again: the items' and the product's names from the parts.
    rig.ctl.first();
    EXPECT_EQ(rig.view.screen.part_name, QStringLiteral("نام P1"));
    ASSERT_EQ(rig.view.screen.lines.size(), 2u);
    EXPECT_EQ(rig.view.screen.lines[0].value(accessory_cells::part_name), QStringLiteral("نام P2"));
}

TEST_F(accessories_sheet_test, the_save_refuses_in_order_and_writes_nothing) {
    using namespace accessories_notice;
    // The first two cases break a later rule as well: no_date also lacks a product, and no_product
    // also has no lines. The one notice expected for each shows which check comes first.
    accessories_screen no_date = sheet_of({{"P2", "1", "1"}});
    no_date.date = QStringLiteral("    /  /  ");
    no_date.part_text.clear();
    accessories_screen no_product = sheet_of({});
    no_product.part_text.clear();
    // In the last case 1000000 x 1000000 gives 1,000,000,000,000, thirteen digits. The passing
    // sheet further down has 999999 x 1000000, which is 999,999,000,000 and stays at twelve.
    const struct {
        accessories_screen s;
        QString said;
    } cases[] = {{no_date, accessories_notice::no_date},
                 {no_product, accessories_notice::no_product},
                 {sheet_of({}), no_lines},
                 {sheet_of({{"P2", "0", "5"}}), no_quantity},
                 {sheet_of({{"P2", "1000000", "1000000"}}), too_many_digits}};
    // A new rig for each case starts without notices, so comparing the whole list also proves that
    // the save stops at its first refusal.
    for (const auto& c : cases) {
        accessories_rig rig(conn(), company);
        EXPECT_FALSE(rig.save_new(c.s));
        EXPECT_EQ(rig.said.notices, QStringList{c.said});
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_malzom")), 0);

    // Just under twelve digits passes; empty colour, size and workshop too.
    accessories_screen fits = sheet_of({{"P2", "999999", "1000000"}});
    fits.color.clear();
    fits.size.clear();
    fits.cargah.clear();
    fits.serial_boresh.clear();
    accessories_rig rig(conn(), company);
    EXPECT_TRUE(rig.save_new(fits)) << rig.said.notices.join(u'\n').toStdString();
    // The empty texts come back empty, while the empty batch is stored as the number 0.
    EXPECT_EQ(stored(QStringLiteral("money, color, size, cargah, serial_boresh")),
              QStringList{QStringLiteral("999999000000||||0")});
}

// A line is written as it is rounded: a fee cell at its column's largest
// value, 9,999,999,999,999.99, passes every line check but is stored as a
// whole number one digit too long, so the save refuses it naming the fee
// and the largest whole fee, on both back ends alike; one that rounds
// within the column is saved as that whole number.
TEST_F(accessories_sheet_test, a_fee_or_quantity_that_rounds_past_its_column_is_refused_naming_it) {
    // The middle part shared by the notices. Before it stands the refused value as it was typed,
    // with or without commas; after it, the column's limit with commas.
    const QString tail = QStringLiteral(" از اندازه مجاز بيشتر است ..... حداكثر ");
    // A quantity of 0.01 counts as 0 in the money, and a fee of 0 also makes the money 0, so the
    // twelve-digit check cannot refuse first. The fee 9999999999999.5 rounds away from zero to
    // 10,000,000,000,000, and the quantity 9999999999999.999 reaches the same figure at two
    // decimals.
    const struct {
        const char *quantity, *fee;
        QString said;
    } refused[] = {
        {"0.01", "9,999,999,999,999.99",
         QStringLiteral(" مقدار 9,999,999,999,999.99 در ستون في") + tail + QStringLiteral("9,999,999,999,999 ")},
        {"0.01", "9999999999999.5",
         QStringLiteral(" مقدار 9999999999999.5 در ستون في") + tail + QStringLiteral("9,999,999,999,999 ")},
        {"9999999999999.999", "0",
         QStringLiteral(" مقدار 9999999999999.999 در ستون تعداد") + tail + QStringLiteral("9,999,999,999,999.99 ")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.fee);
        accessories_rig rig(conn(), company);
        EXPECT_FALSE(rig.save_new(sheet_of({{"P2", c.quantity, c.fee}})));
        EXPECT_EQ(rig.said.notices, QStringList{c.said});
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_malzom")), 0);

    accessories_rig rig(conn(), company);
    // A fee ending in .49 rounds down to 9,999,999,999,999 and fits; the quantity already has two
    // decimals and is kept as typed.
    EXPECT_TRUE(rig.save_new(sheet_of({{"P2", "0.01", "9,999,999,999,999.49"}, {"P2", "9999999999999.99", "0"}})))
        << rig.said.notices.join(u'\n').toStdString();
    EXPECT_EQ(stored(QStringLiteral("quantity, fee, money")),
              (QStringList{QStringLiteral("0.01|9999999999999|0"), QStringLiteral("9999999999999.99|0|0")}));
}

TEST_F(accessories_sheet_test, the_search_filters_by_batch_item_and_void_and_sums) {
    accessories_rig rig(conn(), company);
    // Sheet 1 belongs to batch 12, which sheet_of sets, and is valid; sheet 2 below has no batch
    // and is void, so the filters can tell them apart.
    ASSERT_TRUE(rig.save_new(sheet_of({{"P2", "2", "100"}, {"P3", "1", "50"}})));
    accessories_screen unbatched = sheet_of({{"P2", "4", "10"}});
    unbatched.serial_boresh.clear();
    unbatched.batel = true;
    ASSERT_TRUE(rig.save_new(unbatched));

    // Gives each found line as serial:item in the order of the search, so the comparisons check
    // that order too.
    const auto found = [&](const accessories_filters& f) {
        QStringList out;
        const db::row_set r = search_accessories(conn(), f, company);
        for (const QVariantList& row : r.rows())
            out << row[r.column_index(QStringLiteral("serial"))].toString() + u':' +
                       row[r.column_index(QStringLiteral("malzom"))].toString().trimmed();
        return out;
    };
    accessories_filters all;
    EXPECT_EQ(found(all).size(), 3);
    accessories_filters batch;
    batch.serial_boresh = QStringLiteral("12");
    EXPECT_EQ(found(batch), (QStringList{QStringLiteral("1:P2"), QStringLiteral("1:P3")}));
    accessories_filters item;
    // Both conditions must hold: sheet 1 has a line of P2 as well, but it is not void and drops
    // out.
    item.malzom = QStringLiteral("P2");
    item.only_void = true;
    EXPECT_EQ(found(item), QStringList{QStringLiteral("2:P2")});
    const db::row_set rows = search_accessories(conn(), all, company);
    EXPECT_EQ(rows.rows().front()[rows.column_index(QStringLiteral("part_name"))].toString(), QStringLiteral("نام P1"));
    // The sums are taken over the rows found, the void line included: 200 + 50 + 40 = 290 in money
    // and 2 + 1 + 4 = 7 in quantity.
    const accessories_sums sums = found_accessories_sums(rows);
    EXPECT_EQ(db::plain_text(sums.money), QStringLiteral("290"));
    EXPECT_EQ(db::plain_text(sums.quantity), QStringLiteral("7"));
}

TEST_F(accessories_sheet_test, finalising_logs_its_range_and_a_sheet_finalised_meanwhile_refuses_the_save) {
    const finalise_kind* kind = finalise_kind_of(QStringLiteral("tolid_cloth_malzom_final"));
    // A null kind has to end the test here, because the pointer is dereferenced below.
    ASSERT_NE(kind, nullptr);
    for (const char* form : {"tolid_cloth_mozd_final", "tolid_cloth_menus_final"})
        EXPECT_NE(finalise_kind_of(QString::fromLatin1(form)), nullptr) << form;
    accessories_rig rig(conn(), company);
    ASSERT_TRUE(rig.save_new(sheet_of({{"P2", "1", "1"}}, QStringLiteral("1402/03/10"))));
    ASSERT_TRUE(rig.save_new(sheet_of({{"P2", "1", "1"}}, QStringLiteral("1402/03/25"))));
    // The proposed range spans the dates of the two sheets just saved.
    const finalise_range r = proposed_range(conn(), kind->table, company);
    EXPECT_EQ(r.from + u'-' + r.to, QStringLiteral("1402/03/10-1402/03/25"));

    // A to date before the from date changes nothing, yet logs.
    finalise_sheets(conn(), *kind, QStringLiteral("1402/03/25"), QStringLiteral("1402/03/10"), company);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_malzom WHERE final = 1")), 0);
    EXPECT_EQ(log_rows().last(),
              QStringLiteral("قطعي نمودن|برگه هاي توليد اطلاعات ملزومات از تاريخ 1402/03/25 تا تاريخ 1402/03/10"));

    // The window still shows sheet 2 as not final; finalised meanwhile, its save is refused and the mark stays.
    finalise_sheets(conn(), *kind, QStringLiteral("1402/03/10"), QStringLiteral("1402/03/25"), company);
    // Drops the earlier notices, so the list compared below holds the refusal of this save alone.
    rig.said.clear();
    EXPECT_FALSE(rig.ctl.save());
    EXPECT_EQ(rig.said.notices, QStringList{final_save_notice});
    // Both ends of the range are included: one sheet is dated on its first day and the other on
    // its last.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_malzom WHERE final = 1")), 2);
}

}  // namespace
