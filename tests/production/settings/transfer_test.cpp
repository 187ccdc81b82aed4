/*
 * Drives the transfer of card, daily sheet and formula sets from end to end: rows are put into one
 * company, written as XML files, read back and appended to a second company in the same database.
 * The function tests go from list_export and write_export to read_import, check_import and
 * write_import, and edit the rows in memory between reading and checking to provoke a refusal. The
 * window tests go through the same steps with button clicks and read the outcome from the grid,
 * the notices and the questions. The steps of a test share one connection and one temporary
 * folder, so a later export replaces the earlier set.
 */
#include "production/window_fixture.h"

#include "platform/db/decimal.h"
#include "production/settings/transfer_files.h"
#include "production/settings/transfer_windows.h"
#include "platform/db/db_error.h"
#include "schema/catalogue.h"
#include "support/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

using namespace production;
namespace t = production::transfer;

namespace {

constexpr int other = 4;  // the company the sets go to

}  // namespace

// Two companies with the same codes; the cards and sheets of company 3 go to
// company 4.
class transfer_test : public production_window_test {
protected:
    void SetUp() override {
        production_window_test::SetUp();
        // `tables` is the catalogue that the tests hand to list_export and write_import. The
        // global one outlives a single test, so it is emptied before the same tables are declared
        // in it; otherwise declarations from an earlier test would still be there.
        production::declare_production_tables(tables);
        schema::global_catalogue().clear();
        production::declare_production_tables(schema::global_catalogue());
        // The parts are added for company 4 because check_import looks codes up in the company
        // that receives the set. The sending company's cards can name P1 and M1 without a part
        // being added for it here.
        for (const char* p : {"M1", "M2", "P1", "P2"})
            put_part(QString::fromLatin1(p), QStringLiteral("نام"), other);
        // These are the codes that put_card and put_sheet_rows write, so a set that no test has
        // edited passes every lookup in the receiving company. Removing one of them makes
        // unrelated import tests fail with a refusal.
        for (int c : {company, other}) {
            if (c == other)
                conn().exec(QStringLiteral("INSERT INTO stock_stock (serial, name, company) VALUES ('001', 'a', ?)"), {c});
            conn().exec(QStringLiteral("INSERT INTO stock_stock (serial, name, company) VALUES ('002', 'b', ?)"), {c});
            conn().exec(QStringLiteral("INSERT INTO center (company, center_code, center_name) VALUES (?, 'C1', 'c')"), {c});
            conn().exec(QStringLiteral("INSERT INTO projeh (company, projeh_code, projeh_name) VALUES (?, 'PR1', 'p')"), {c});
            conn().exec(QStringLiteral("INSERT INTO gharar_sanad (company, number) VALUES (?, 'G1')"), {c});
            conn().exec(QStringLiteral("INSERT INTO tolid_machine (company, serial, name) VALUES (?, 2, 'm')"), {c});
            conn().exec(QStringLiteral("INSERT INTO tolid_expense (company, serial, name) VALUES (?, 5, 'e')"), {c});
            // The programme's serial is 9 and its factory number is '77'. Sheets carry 77, so a
            // lookup by serial and a lookup by factory give different answers, and the programme
            // test below can tell which one is used.
            conn().exec(QStringLiteral("INSERT INTO tolid_program (company, serial, part, factory) VALUES (?, 9, 'P1', '77')"),
                        {c});
        }
    }

    // A card with a material line and an expense line of its own.
    void put_card(qint64 serial, int final, int in_company = company) {
        // One number serves as serial and tolid, and final_final is 1 whatever `final` is, so the
        // renumbering and the reset of both flags show after an import. The rest covers values
        // that XML or SQL could alter: a date of blanks, Null text, a Null standard, and a
        // description with a leading blank, apostrophes, a line break and a tab. The amount is
        // built from text as a decimal, so its 15 digits do not pass through a floating-point
        // number here.
        conn().exec(QStringLiteral(
                        "INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, stock, stock_pert, "
                        "center, projeh, machine, gharar, expire_date, lot_number, description, final, final_final, "
                        "darsad, amount, standard) VALUES (?, ?, ?, '1403/02/01', 'P1', 250, '001', '0', 'C1', '', 2, "
                        "'G1', '  /  /    ', NULL, ?, ?, 1, 12.5, ?, NULL)"),
                    {serial, serial, in_company,
                     QStringLiteral(" كارت 'ويژه'\nخط دوم\t") + QString::number(serial), final,
                     db::decimal::from_text(u"123456789012.345").to_variant()});
        // The lines belong to the card through serial and company, so an import has to move them
        // by the same step as their card. The amount is 1.125 x 300.5 = 338.0625, kept as 338.06.
        conn().exec(QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part, stock, quantity, fee, amount, "
                                   "radif, date) VALUES (?, ?, 'M1', '002', 1.125, 300.5, 338.06, 1, '1403/02/01')"),
                    {serial, in_company});
        conn().exec(QStringLiteral("INSERT INTO tolid_generate_expense (serial, company, moein, taf, amount, expense) "
                                   "VALUES (?, ?, '1101', '', 7000, 5)"),
                    {serial, in_company});
    }
    void put_sheet_rows(qint64 serial, int rows, int in_company = company) {
        // The rows of a sheet share one serial and differ by radif. The date is '1403/03/0'
        // followed by the row number, so `rows` has to stay below 10: row 3 gives 1403/03/03,
        // while row 10 would give the eleven characters 1403/03/010.
        for (int r = 1; r <= rows; ++r)
            conn().exec(QStringLiteral("INSERT INTO tolid_daily_gelvar (serial, date, company, tolid, machine, shift, part, "
                                       "program, quantity1, radif, doreh, attach) VALUES (?, '1403/03/0' || ?, ?, 4, 2, 1, "
                                       "'P1', 77, 10.25, ?, 'D', ?)"),
                        {serial, QString::number(r), in_company, r, QStringLiteral("شرح 'يك'\n") + QString::number(r)});
    }

    // Every column of a table's rows of a company in stored order, as texts,
    // leaving out the columns the transfer changes.
    std::vector<QStringList> rows_of(const QString& table, int in_company, const QStringList& skip) {
        // The columns come from the live table and not from a list kept here, so a column added to
        // the schema is compared as well unless the caller names it in `skip`. The query selects
        // them in this order, which lets one index address both the name and the value.
        const QStringList columns = conn().sql().columns_of(conn(), table);
        QStringList selected;
        for (const QString& c : columns)
            selected << db::identifier(c);
        std::vector<QStringList> out;
        // Callers compare the rows of two companies position by position, so the nth serial on one
        // side has to be the copy of the nth on the other. This holds as long as a transfer keeps
        // the order of the numbers and no extra rows are left on either side.
        const db::row_set r = conn().query(QStringLiteral("SELECT ") + selected.join(u',') + QStringLiteral(" FROM ") +
                                               table + QStringLiteral(" WHERE company = ? ORDER BY serial"),
                                           {in_company});
        const schema::table* declared = tables.find(table);
        for (const QVariantList& row : r.rows()) {
            QStringList texts;
            for (qsizetype i = 0; i < columns.size(); ++i) {
                if (skip.contains(columns[i]))
                    continue;
                // A column that the catalogue does not declare leaves `c` null. The tests on `c`
                // below then send its value to the plain toString branch.
                const schema::column* c = declared->find(columns[i]);
                const QVariant& v = row[i];
                // A Null text arrives as the empty text (which a char column
                // of the server pads with blanks); other Nulls stay Null.
                const bool empty_char = c && c->type.kind == db::type_kind::char_ && v.toString().trimmed().isEmpty();
                // The order of the cases matters. Null or blank text becomes the empty string
                // first; another Null becomes "<null>", which cannot be mistaken for zero or for
                // empty text; a number is printed at its column's scale, so 12.5 and 12.50 agree
                // in a column with two decimals; anything else is compared as it is.
                texts << ((v.isNull() && c && c->type.is_text()) || empty_char ? QString()
                          : v.isNull()                          ? QStringLiteral("<null>")
                          : c && c->type.is_numeric() ? db::decimal::from_variant(v).to_string(c->type.effective_scale())
                                                      : v.toString());
            }
            out.push_back(texts);
        }
        return out;
    }
    QStringList serials(const QString& table, int in_company) {
        QStringList out;
        // The ordering uses radif, so this works only for tables with that column, such as the
        // line tables and the daily sheets. A serial appears once for each of its rows, so the
        // result shows the size of each sheet as well as its number.
        for (const QVariantList& row : conn().query(QStringLiteral("SELECT serial FROM ") + table +
                                                        QStringLiteral(" WHERE company = ? ORDER BY serial, radif"),
                                                    {in_company})
                                           .rows())
            out << row[0].toString();
        return out;
    }
    std::vector<db::xml_rowset> through_files(const t::set_spec& set, const QString& from, const QString& to) {
        // The export side is fixed to `company`; null bounds leave the range open. The result has
        // one rowset for each file, in the order of the set: for cards 0 is the headers, 1 the
        // materials and 2 the expenses, and the product set adds the stage times as 3. The tests
        // index by these positions.
        const auto listing = t::list_export(conn(), tables, set, company, from, to);
        t::write_export(set, listing, dir.path());
        return t::read_import(set, dir.path());
    }

    schema::catalogue tables;
    // Each test gets its own fixture object, so it starts with an empty folder, and QTemporaryDir
    // removes the folder with its files afterwards.
    QTemporaryDir dir;
};

TEST_F(transfer_test, range_bounds_take_the_leading_number) {
    // A comma ends the number while a point belongs to it, so "12,5" gives 12 but "12.5" stays
    // whole. Text that does not begin with a digit still gives a bound, namely 0.
    const struct {
        const char* box;
        const char* bound;
    } cases[] = {{"12,5", "12"}, {"12.5", "12.5"}, {" 7 ", "7"}, {"abc", "0"}, {"3a9", "3"}};
    for (const auto& c : cases)
        EXPECT_EQ(t::range_bound(QString::fromLatin1(c.box)), QString::fromLatin1(c.bound)) << c.box;
    // A box with nothing but blanks gives no bound at all, which differs from the 0 that "abc"
    // gives.
    EXPECT_FALSE(t::range_bound(QStringLiteral("  ")));
}

TEST_F(transfer_test, final_cards_go_to_another_company_renumbered_with_their_lines) {
    // Card 5 is not final, so the exported set has a gap between 3 and 6. Card 40, put into the
    // receiving company next, decides where the new numbers begin.
    for (qint64 s : {3, 5, 6})
        put_card(s, s == 5 ? 0 : 1);
    put_card(40, 1, other);
    const auto files = through_files(t::card_set(), QStringLiteral("3"), QStringLiteral("6"));
    ASSERT_EQ(files[0].rows.size(), 2u);  // card 5 is not final
    EXPECT_EQ(files[1].rows.size(), 2u);
    EXPECT_FALSE(t::check_import(conn(), t::card_set(), other, files));
    t::write_import(conn(), tables, t::card_set(), other, files);

    // The set moves as a block. The highest number in company 4 is 40 and the lowest in the set is
    // 3, so 40 + 1 - 3 = 38 is added: 3 becomes 41 and 6 becomes 44. The gap stays, and the
    // material lines carry the new numbers of their cards.
    EXPECT_EQ(serials(QStringLiteral("tolid_generate_mavad"), other),
              (QStringList{QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("44")}));
    const db::row_set cards = conn().query(QStringLiteral(
        "SELECT serial, tolid, final, final_final FROM tolid_generate WHERE company = ? AND serial > 40 ORDER BY serial"),
        {other});
    ASSERT_EQ(cards.record_count(), 2);
    // The values are serial, tolid, final and final_final. tolid follows the new serial, and both
    // flags arrive as 0 although the exported cards had 1, so a copy does not come in as a final
    // card.
    EXPECT_EQ(cards.rows()[0], (QVariantList{41, 41, 0, 0}));
    EXPECT_EQ(cards.rows()[1], (QVariantList{44, 44, 0, 0}));

    // Everything else arrives as it was: Nulls, blank-only dates, Persian
    // text with its apostrophes and line breaks, exact amounts.
    conn().exec(QStringLiteral("DELETE FROM tolid_generate WHERE company = ? AND serial = 5"), {company});
    conn().exec(QStringLiteral("DELETE FROM tolid_generate_mavad WHERE company = ? AND serial = 5"), {company});
    conn().exec(QStringLiteral("DELETE FROM tolid_generate_expense WHERE company = ? AND serial = 5"), {company});
    // Card 5 was not exported and card 40 did not come from the set. With both gone, each company
    // holds just the two transferred cards and the tables can be compared whole.
    for (const char* table : {"tolid_generate", "tolid_generate_mavad", "tolid_generate_expense"})
        conn().exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table) +
                        QStringLiteral(" WHERE company = ? AND serial = 40"),
                    {other});
    // The import rewrites the numbers, the company and the two flags, so these cannot match.
    // lot_number is left out as well, because its Null changes on the way and is checked by itself
    // below.
    const QStringList changed{QStringLiteral("serial"), QStringLiteral("tolid"), QStringLiteral("company"),
                              QStringLiteral("final"), QStringLiteral("final_final"), QStringLiteral("lot_number")};
    for (const char* table : {"tolid_generate", "tolid_generate_mavad", "tolid_generate_expense"})
        EXPECT_EQ(rows_of(QString::fromLatin1(table), other, changed), rows_of(QString::fromLatin1(table), company, changed))
            << table;
    // A Null text arrives as the empty text.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT lot_number FROM tolid_generate WHERE company = ? AND serial = 41"),
                            {other}),
              QVariant(QStringLiteral("")));
    // standard was also Null in the source, but unlike lot_number it has to stay Null and not turn
    // into a value.
    EXPECT_TRUE(conn().scalar(QStringLiteral("SELECT standard FROM tolid_generate WHERE company = ? AND serial = 41"),
                              {other})
                    .isNull());

    // The same set again: a second copy under the next numbers.
    t::write_import(conn(), tables, t::card_set(), other, files);
    // The highest number is now 44, so the second copy moves by 44 + 1 - 3 = 42: card 3 becomes 45
    // and card 6 becomes 48. The four material lines are two from each import, as the line of card
    // 40 was deleted above.
    EXPECT_EQ(serials(QStringLiteral("tolid_generate_mavad"), other).size(), 4);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT MAX(serial) FROM tolid_generate WHERE company = ?"), {other}).toInt(), 48);
}

TEST_F(transfer_test, cards_into_an_empty_company_keep_their_numbers) {
    for (qint64 s : {1, 2, 3})
        put_card(s, 1);
    // Numbering in an empty company starts at 1. This set also starts at 1, so the step is 0 + 1 -
    // 1 = 0 and the numbers stay. A set starting at 5 would move down to 1, as
    // import_pairs_columns_by_name_and_fills_nulls_by_type shows.
    t::write_import(conn(), tables, t::card_set(), other, through_files(t::card_set(), QString(), QString()));
    EXPECT_EQ(serials(QStringLiteral("tolid_generate_mavad"), other),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST_F(transfer_test, card_codes_are_checked_before_anything_is_written) {
    put_card(1, 1);
    put_card(2, 1);
    put_card(3, 1);
    const auto listed = through_files(t::card_set(), QString(), QString());
    // What counts as "no code" depends on the column. In the card file a blank part, stock 0, a
    // Null center and machine 0 pass, and so does expense 0 in the expense file, but stock 0 on a
    // material line is refused. Codes are reported without outer blanks, so " X9 " is named X9.
    // The last case points a material line at card 4, while the set holds cards 1 to 3.
    const struct {
        int file;
        const char* column;
        QVariant value;
        const char* refusal;  // empty: passes
    } cases[] = {
        {0, "part", QStringLiteral(" X9 "), " كد كالا تعريف نشده است .... انتقال امكان پذير نميباشد X9"},
        {0, "part", QStringLiteral("  "), ""},
        {0, "stock", QStringLiteral("009"), " كد انبار تعريف نشده است .... انتقال امكان پذير نميباشد 009"},
        {0, "stock", QStringLiteral("0"), ""},
        {0, "stock_pert", QStringLiteral("008"), " كد انبار پرت تعريف نشده است .... انتقال امكان پذير نميباشد 008"},
        {0, "center", QStringLiteral("C7"), " كد مركز تعريف نشده است .... انتقال امكان پذير نميباشد C7"},
        {0, "center", QVariant(), ""},
        {0, "projeh", QStringLiteral("PR7"), " كد پروژه تعريف نشده است .... انتقال امكان پذير نميباشد PR7"},
        {0, "gharar", QStringLiteral("G7 "), " كد قرارداد تعريف نشده است .... انتقال امكان پذير نميباشد G7"},
        {0, "machine", qlonglong(8), " كد ماشين تعريف نشده است .... انتقال امكان پذير نميباشد 8"},
        {0, "machine", qlonglong(0), ""},
        {1, "part", QStringLiteral("M9"), " كد مواد اوليه تعريف نشده است .... انتقال امكان پذير نميباشد M9"},
        {1, "stock", QStringLiteral("0"), " كد انبار تعريف نشده است .... انتقال امكان پذير نميباشد 0"},
        {2, "expense", qlonglong(6), " كد هزينه توليد تعريف نشده است .... انتقال امكان پذير نميباشد 6"},
        {2, "expense", qlonglong(0), ""},
        {1, "serial", qlonglong(4), " سطرهاي فايل به سندي اشاره دارند كه در فايل اسناد نيست .... انتقال امكان پذير نميباشد 4"},
    };
    for (const auto& c : cases) {
        // Each case alters a fresh copy of the exported set. Edits made in place would pile up,
        // and the first bad code would be reported again for the later cases.
        auto files = listed;
        // The last card fails: checks stop there, with nothing written.
        files[static_cast<size_t>(c.file)].rows.back()[files[static_cast<size_t>(c.file)].column_index(
            QString::fromLatin1(c.column))] = c.value;
        const auto refusal = t::check_import(conn(), t::card_set(), other, files);
        // For a value that passes, the optional itself has to be empty. Comparing through value_or
        // would also accept a refusal with an empty text.
        if (*c.refusal)
            EXPECT_EQ(refusal.value_or(QString()), QString::fromUtf8(c.refusal)) << c.column;
        else
            EXPECT_FALSE(refusal) << c.column << ": " << refusal->toStdString();
    }
}

// A value the active table cannot keep is refused before anything is
// written, naming its column and the limit, in the same words on both back
// ends (and not in the database's or the number type's own).
TEST_F(transfer_test, a_value_too_long_or_too_large_for_its_column_is_refused_by_name_and_limit) {
    put_card(1, 1);
    const auto listed = through_files(t::card_set(), QString(), QString());
    // The text cases stand on both sides of the limit: 101 characters are refused and 100 pass.
    // The letter takes two bytes in UTF-8, so the limit is counted in characters and not in bytes.
    // period_quantity has room for 14 digits before the point; the value has 17 and is refused,
    // although it would fit a 64-bit integer.
    const struct {
        const char* column;
        QVariant value;
        QString refusal;
    } cases[] = {
        {"description", QString(101, u'ب'),
         QStringLiteral(" مقدار ستون description از اندازه مجاز بيشتر است ..... حداكثر 100 كاراكتر ")},
        {"description", QString(100, u'ب'), QString()},
        {"period_quantity", db::decimal::from_text(u"12345678901234567").to_variant(),
         QStringLiteral(" مقدار 12345678901234567 در ستون period_quantity از اندازه مجاز بيشتر است ..... حداكثر "
                        "99,999,999,999,999.999999 ")},
    };
    for (const auto& c : cases) {
        auto files = listed;
        files[0].rows[0][files[0].column_index(QString::fromLatin1(c.column))] = c.value;
        EXPECT_EQ(t::check_import(conn(), t::card_set(), other, files).value_or(QString()), c.refusal) << c.column;
    }

    // A 40-digit quantity in the file is told as the reading stops.
    const QString path = t::file_in_folder(dir.path(), QStringLiteral("tolid.xml"));
    // The oversized number goes into the text of the exported file, because this refusal is
    // expected from read_import, before there is a rowset that check_import could look at.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray document = file.readAll();
    file.close();
    // A replacement that finds nothing changes nothing and reports nothing. Asserting the
    // attribute first makes a change in how the file is written show up here, and not as a missing
    // exception further down.
    ASSERT_TRUE(document.contains("quantity='250'"));
    document.replace("quantity='250'", "quantity='1234567890123456789012345678901234567890'");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(document);
    file.close();
    try {
        t::read_import(t::card_set(), dir.path());
        ADD_FAILURE() << "the file was read";
    } catch (const db::xml_rowset_error& e) {
        // The limit told at this stage is 2^63 - 1, the largest signed 64-bit integer, and the
        // name of the file is added at the end of the message.
        EXPECT_EQ(e.text(), QStringLiteral(" مقدار 1234567890123456789012345678901234567890 در ستون quantity از اندازه "
                                           "مجاز بيشتر است ..... حداكثر 9223372036854775807  فايل : tolid.xml"))
            << e.text().toStdString();
    }
    // write_import is not called in this test, so an empty table shows that neither checking nor
    // reading stores anything.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tolid_generate WHERE company = ?"), {other}), 0);
}

TEST_F(transfer_test, daily_sheets_are_renumbered_by_their_first_number) {
    put_sheet_rows(12, 3);
    put_sheet_rows(14, 2);
    put_sheet_rows(30, 1, other);
    const auto files = through_files(t::daily_set(), QString(), QString());
    EXPECT_FALSE(t::check_import(conn(), t::daily_set(), other, files));
    t::write_import(conn(), tables, t::daily_set(), other, files);
    // The highest sheet in company 4 is 30 and the lowest in the set is 12, so 30 + 1 - 12 = 19 is
    // added: the three rows of 12 become 31 and the two rows of 14 become 33. Rows of one sheet
    // stay together, and the absent sheet 13 leaves 32 unused.
    EXPECT_EQ(serials(QStringLiteral("tolid_daily_gelvar"), other),
              (QStringList{"30", "31", "31", "31", "33", "33"}));
    conn().exec(QStringLiteral("DELETE FROM tolid_daily_gelvar WHERE company = ? AND serial = 30"), {other});
    // Daily sheets have no final flags to reset, so the number and the company are the only
    // columns allowed to differ.
    const QStringList changed{QStringLiteral("serial"), QStringLiteral("company")};
    EXPECT_EQ(rows_of(QStringLiteral("tolid_daily_gelvar"), other, changed),
              rows_of(QStringLiteral("tolid_daily_gelvar"), company, changed));
}

TEST_F(transfer_test, daily_sheet_programme_is_its_factory_order_number) {
    put_sheet_rows(1, 1);
    const auto listed = through_files(t::daily_set(), QString(), QString());
    // 9 is the programme's serial and is refused, while the unedited 77 is its factory number. A
    // programme or machine of 0 and an empty part mean that none is given, and they pass.
    const struct {
        const char* column;
        QVariant value;
        const char* refusal;
    } cases[] = {
        {"program", qlonglong(9), " كد برنامه كارخانه تعريف نشده است .... انتقال امكان پذير نميباشد 9"},
        {"program", qlonglong(0), ""},
        {"machine", qlonglong(3), " كد ماشين تعريف نشده است .... انتقال امكان پذير نميباشد 3"},
        {"machine", qlonglong(0), ""},
        {"part", QStringLiteral(""), ""},
        {"part", QStringLiteral("Q1"), " كد كالا تعريف نشده است .... انتقال امكان پذير نميباشد Q1"},
    };
    for (const auto& c : cases) {
        auto files = listed;
        files[0].rows[0][files[0].column_index(QString::fromLatin1(c.column))] = c.value;
        const auto refusal = t::check_import(conn(), t::daily_set(), other, files);
        // QString treats a null and an empty string as equal, so the empty text in the table
        // matches a check that returned no refusal.
        EXPECT_EQ(refusal.value_or(QString()), QString::fromUtf8(c.refusal)) << c.column;
    }
}

TEST_F(transfer_test, import_pairs_columns_by_name_and_fills_nulls_by_type) {
    // This rowset is built by hand, so the values of a row must follow the order of `columns`.
    // zzz_unknown has no counterpart in the table and must not disturb the import, PART has to
    // find part despite its case, and company is not in the file at all: the argument supplies it.
    db::xml_rowset file;
    file.columns = {{QStringLiteral("zzz_unknown"), db::types::int_()},
                    {QStringLiteral("PART"), db::types::varchar(20)},
                    {QStringLiteral("serial"), db::types::int_()},
                    {QStringLiteral("quantity1"), db::types::numeric(15, 2)},
                    {QStringLiteral("palet1"), db::types::varchar(20)}};
    file.rows = {{qlonglong(1), QStringLiteral("P1"), qlonglong(5), QVariant(), QVariant()}};
    t::write_import(conn(), tables, t::daily_set(), other, {file});
    const db::row_set r = conn().query(QStringLiteral(
        "SELECT serial, part, quantity1, palet1, tavagof, date, company FROM tolid_daily_gelvar WHERE company = ?"),
        {other});
    ASSERT_EQ(r.record_count(), 1);
    // The file says 5, but the company is empty, so the step is 0 + 1 - 5 = -4 and the row is
    // stored as 1.
    EXPECT_EQ(r.field(0).toInt(), 1);
    EXPECT_EQ(r.text(QStringLiteral("part")), QStringLiteral("P1"));
    EXPECT_EQ(db::decimal::from_variant(r.field(2)), 0);  // NOT NULL: the default
    EXPECT_FALSE(r.field(2).isNull());
    // palet1 was Null in the file too, but as a text column it is filled with the empty text where
    // the number above was filled with 0.
    EXPECT_EQ(r.field(3), QVariant(QStringLiteral("")));
    EXPECT_EQ(r.text(QStringLiteral("date")), QStringLiteral("    /  /  "));  // not in the file: the default
}

TEST_F(transfer_test, a_failed_import_writes_nothing) {
    put_card(1, 1);
    put_card(2, 1);
    auto files = through_files(t::card_set(), QString(), QString());
    // check_import is left out here, so the 30-character code reaches write_import itself. It sits
    // on the last material line, which leaves both cards and the first material line valid.
    files[1].rows.back()[files[1].column_index(QStringLiteral("part"))] = QString(30, u'x');  // longer than the column
    EXPECT_THROW(t::write_import(conn(), tables, t::card_set(), other, files), db::db_exception);
    // The valid rows must not stay behind either: the import is one unit across the files of the
    // set, and a failure in one file takes back what was written from the others.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tolid_generate WHERE company = ?"), {other}), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tolid_generate_mavad WHERE company = ?"), {other}), 0);
}

TEST_F(transfer_test, set_files_are_found_without_regard_to_case) {
    put_card(1, 1);
    through_files(t::card_set(), QString(), QString());
    ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("tolid.xml")), dir.filePath(QStringLiteral("TOLID.XML"))));
    // missing_file returns no value when the set is complete. Once one file is gone, it returns
    // the notice that belongs to the set.
    EXPECT_FALSE(t::missing_file(t::card_set(), dir.path()));
    EXPECT_EQ(t::read_import(t::card_set(), dir.path())[0].rows.size(), 1u);
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("tolid_expense.xml"))));
    EXPECT_EQ(t::missing_file(t::card_set(), dir.path()), t::card_set().missing_text);
    // The next export writes the set again and leaves no second header file.
    t::write_export(t::card_set(), t::list_export(conn(), tables, t::card_set(), company, {}, {}), dir.path());
    // Before this export two files were left, TOLID.XML and tolid_mavad.xml. Three files
    // afterwards mean that the new header file took the place of TOLID.XML; with both spellings
    // kept side by side there would be four.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

// The next export of the cards into a folder that fills on its way (here a
// limit on the size of a file written) keeps the earlier set byte for byte,
// leaves no file of its own and says that the disk is full; with room, it
// replaces the set.
TEST_F(transfer_test, an_export_into_a_full_folder_keeps_the_earlier_set_byte_for_byte) {
    put_card(1, 1);
    through_files(t::card_set(), QString(), QString());
    const QDir folder(dir.path());
    const auto files = [&] {
        std::map<QString, QByteArray> out;
        // Hidden files are listed as well, so a temporary file left under a hidden name would show
        // up as a difference from the earlier set.
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
            QFile f(folder.filePath(name));
            // EXPECT_TRUE is needed here, because a failing ASSERT_TRUE returns without a value
            // and so does not compile in a lambda that returns a map.
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            out[name] = f.readAll();
        }
        return out;
    };
    const std::map<QString, QByteArray> earlier = files();
    ASSERT_EQ(earlier.size(), 3u);
    qint64 largest = 0;
    for (const auto& [name, bytes] : earlier)
        largest = std::max(largest, qint64(bytes.size()));
    for (qint64 serial = 2; serial <= 60; ++serial)
        put_card(serial, 1);
    // The listing is made before the limit applies, so write_export is the only transfer step that
    // runs under it. The same listing is written again later, which shows that the folder alone
    // made the first attempt fail.
    const auto listing = t::list_export(conn(), tables, t::card_set(), company, {}, {});
    QString told;
    {
        // The limit is one byte above the largest file of the one-card set. A set of that size
        // would still fit, but the header file with 60 cards does not. The limit ends with this
        // block, so the comparisons and the second export run without it.
        test_support::file_size_limit full(rlim_t(largest + 1));
        try {
            t::write_export(t::card_set(), listing, dir.path());
            ADD_FAILURE() << "written";
        } catch (const db::xml_rowset_error& e) {
            told = e.text();
        }
    }
    // Writing past the process's file size limit fails with EFBIG. The notice has to name
    // tolid.xml, the file the user knows, and not a file used on the way.
    EXPECT_EQ(told, db::file_write_notice(folder.filePath(QStringLiteral("tolid.xml")), EFBIG));
    EXPECT_TRUE(files() == earlier);
    t::write_export(t::card_set(), listing, dir.path());
    EXPECT_EQ(t::read_import(t::card_set(), dir.path())[0].rows.size(), 60u);
    EXPECT_EQ(files().size(), 3u);
}

// --- the windows ------------------------------------------------------------------

TEST_F(transfer_test, export_window_lists_a_range_and_writes_the_set) {
    put_card(3, 1);
    put_card(5, 0);
    put_card(6, 1);
    // The path is only composed here and no step of the test creates the folder, yet the set is
    // found in it at the end.
    startup::login_state_mut().export_place_folder = dir.filePath(QStringLiteral("export_place/Default"));
    auto w = shown(std::make_unique<transfer_export_window>(card_export_spec(), &conn(), prompts()));
    // The boxes open with the lowest and the highest final card, 3 and 6. The grid stays empty
    // until m_calc is clicked, and saving before that gives a notice and no file.
    EXPECT_EQ(w->from_box->text(), QStringLiteral("3"));
    EXPECT_EQ(w->to_box->text(), QStringLiteral("6"));
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 0);
    QTest::mouseClick(w->update, Qt::LeftButton);
    EXPECT_EQ(short_notices, QStringList{t::texts::nothing_to_write});

    w->to_box->clear();
    w->from_box->clear();
    w->from_box->setFocus();
    // Real key presses are used because the box filters what is typed: the 5 is taken and the x is
    // dropped. Clicking SSCommand1 then copies the lower bound into the upper box, which makes the
    // range 5 to 5.
    QTest::keyClicks(w->from_box, QStringLiteral("5x"));
    EXPECT_EQ(w->from_box->text(), QStringLiteral("5"));
    QTest::mouseClick(w->SSCommand1, Qt::LeftButton);
    EXPECT_EQ(w->to_box->text(), QStringLiteral("5"));
    QTest::mouseClick(w->m_calc, Qt::LeftButton);
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 0);  // card 5 is not final

    w->from_box->setText(QStringLiteral("1"));
    w->to_box->setText(QStringLiteral("9"));
    QTest::mouseClick(w->m_calc, Qt::LeftButton);
    // The range 1 to 9 covers cards 3, 5 and 6, and the two final ones are listed, so row 1 is
    // card 6.
    ASSERT_EQ(w->SSDBGrid1->data_row_count(), 2);
    EXPECT_EQ(w->SSDBGrid1->cell(1, w->SSDBGrid1->column_of(QStringLiteral("tolid"))), QStringLiteral("6"));
    // With the question answered by no, nothing may be written. clear() then empties the recorded
    // questions and notices, so the counts after the second click belong to that click alone.
    answer = false;
    QTest::mouseClick(w->update, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(startup::login_state().export_place_folder + QStringLiteral("/tolid.xml")));
    answer = true;
    clear();
    QTest::mouseClick(w->update, Qt::LeftButton);
    EXPECT_EQ(questions, QStringList{t::texts::overwrite_question});
    ASSERT_EQ(short_notices.size(), 1);
    EXPECT_TRUE(short_notices[0].startsWith(QStringLiteral(" فايل ")));
    // The folder as it is, the files as they are named.
    EXPECT_EQ(short_notices[0], QStringLiteral(" فايل ") +
                                    QDir::toNativeSeparators(QDir(startup::login_state().export_place_folder)
                                                                 .filePath(QStringLiteral("tolid.xml , tolid_mavad.xml , tolid_expense.xml "))) +
                                    QStringLiteral(" ذخيره شد "));
    for (const char* f : {"tolid.xml", "tolid_mavad.xml", "tolid_expense.xml"})
        EXPECT_TRUE(QFile::exists(startup::login_state().export_place_folder + QLatin1Char('/') + QString::fromLatin1(f)));
}

TEST_F(transfer_test, import_window_lists_checks_and_appends_a_set) {
    put_sheet_rows(12, 2);
    through_files(t::daily_set(), QString(), QString());
    // The window is not given a company as a parameter. It appends to the active company of the
    // login state, so this has to be set before the import.
    startup::login_state_mut().active_company = other;
    auto w = shown(std::make_unique<transfer_import_window>(daily_import_spec(), &conn(), prompts()));
    QTest::mouseClick(w->m_calc, Qt::LeftButton);
    EXPECT_EQ(notices, QStringList{t::texts::no_path});
    QTest::mouseClick(w->update, Qt::LeftButton);
    EXPECT_EQ(notices.back(), t::texts::nothing_listed);

    const QString folder = dir.path();
    // The folder picker is a static function shared by the windows of this class. The program's
    // own one is kept here and put back at the end, because the replacement would otherwise go on
    // answering in later tests.
    const auto program_picker = transfer_import_window::folder_picker();
    // The first folder picked does not exist, which gives the same notice as a folder without the
    // set's files. The second one holds the exported set.
    transfer_import_window::folder_picker() = [folder] { return std::optional<QString>(folder + QStringLiteral("/none")); };
    QTest::mouseClick(w->mfind, Qt::LeftButton);
    QTest::mouseClick(w->m_calc, Qt::LeftButton);
    EXPECT_EQ(notices.back(), t::daily_set().missing_text);
    transfer_import_window::folder_picker() = [folder] { return std::optional<QString>(folder); };
    QTest::mouseClick(w->mfind, Qt::LeftButton);
    EXPECT_EQ(w->file_path->text(), folder);
    QTest::mouseClick(w->m_calc, Qt::LeftButton);
    ASSERT_EQ(w->SSDBGrid1->data_row_count(), 2);
    EXPECT_EQ(w->SSDBGrid1->cell(0, w->SSDBGrid1->column_of(QStringLiteral("program"))), QStringLiteral("77"));

    answer = false;
    QTest::mouseClick(w->update, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tolid_daily_gelvar WHERE company = ?"), {other}), 0);
    answer = true;
    QTest::mouseClick(w->update, Qt::LeftButton);
    EXPECT_EQ(questions.back(), t::texts::append_question);
    EXPECT_EQ(short_notices, QStringList{t::texts::imported});
    // Sheet 12 goes into a company without sheets, so the step is 0 + 1 - 12 = -11 and both of its
    // rows get number 1.
    EXPECT_EQ(serials(QStringLiteral("tolid_daily_gelvar"), other), (QStringList{"1", "1"}));

    // A broken file is named after the notice and the listing is emptied.
    QFile broken(dir.filePath(QStringLiteral("tolid_gelvar.xml")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("<!DOCTYPE x [<!ENTITY a 'b'>]><xml/>");
    broken.close();
    QTest::mouseClick(w->m_calc, Qt::LeftButton);
    // The reader refuses a document that defines an entity, and the window adds the file name at
    // the end. The grid is emptied as well, so the rows of the earlier listing cannot be appended
    // after a failed one.
    EXPECT_TRUE(notices.back().startsWith(QStringLiteral(" فايل XML تعريف DTD يا موجوديت دارد")));
    EXPECT_TRUE(notices.back().endsWith(QStringLiteral(" فايل : tolid_gelvar.xml")));
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 0);

    // Without the update right nothing can be appended.
    startup::login_state_mut().right_tolid_updateable = false;
    // A second window is opened after the right has been withdrawn; its update button has to be
    // disabled from the start.
    auto again = shown(std::make_unique<transfer_import_window>(daily_import_spec(), &conn(), prompts()));
    EXPECT_FALSE(again->update->isEnabled());
    transfer_import_window::folder_picker() = program_picker;
}

// A large set lists in one step, with a bar whose cancel button the window
// answers while it reads and lists: a cancelled listing lists nothing.
TEST_F(transfer_test, import_window_lists_a_large_file_and_answers_a_cancel) {
    db::xml_rowset set;
    set.columns = {{QStringLiteral("serial"), db::types::int_()},
                   {QStringLiteral("date"), db::types::varchar(10)},
                   {QStringLiteral("part"), db::types::varchar(20)},
                   {QStringLiteral("program"), db::types::int_()}};
    // The row count also marks the listing phase below, where the maximum of the bar equals it.
    // Reading counts kilobytes, and the file would need about 1 KB for each row, some 30 MB, for
    // the two to be confused; four short values in a row stay far below that.
    constexpr int rows = 30000;
    set.rows.reserve(rows);
    for (int r = 1; r <= rows; ++r)
        set.rows.push_back({r, QStringLiteral("1403/03/01"), QStringLiteral("P1"), 77});
    db::write_xml_rowset_file(dir.filePath(QStringLiteral("tolid_gelvar.xml")), set);
    startup::login_state_mut().active_company = other;
    auto w = shown(std::make_unique<transfer_import_window>(daily_import_spec(), &conn(), prompts()));
    w->file_path->setText(dir.path());

    // A full listing comes first, so the grid holds 30000 rows when the cancelled runs begin. The
    // zero rows expected there mean that the old listing was cleared, too.
    QTest::mouseClick(w->m_calc, Qt::LeftButton);
    ASSERT_EQ(w->SSDBGrid1->data_row_count(), rows);
    EXPECT_EQ(w->SSDBGrid1->cell(rows - 1, w->SSDBGrid1->column_of(QStringLiteral("serial"))),
              QString::number(rows));

    // The first pass cancels as soon as a bar exists, while the file may still be read. The second
    // waits until the bar counts rows, so both phases are shown to give up.
    for (const bool while_listing : {false, true}) {
        // The cancel comes from the event loop while the window works: the
        // window must be answering for it to arrive at all. A zero timer
        // runs at each of the window's answers, however quick the listing.
        bool cancelled = false;
        QTimer watcher;
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* bar = w->findChild<QProgressDialog*>(QStringLiteral("print_progress"));
            // Reading counts kilobytes of the file, listing counts its rows.
            if (!bar || cancelled || (while_listing && bar->maximum() != rows)) return;
            bar->cancel();
            cancelled = true;
        });
        watcher.start();
        const qsizetype notices_before = notices.size();
        // The click returns only after the window has finished working, so the timer can fire only
        // when the window itself processes events. If it did not, `cancelled` would stay false and
        // the check below would fail.
        QTest::mouseClick(w->m_calc, Qt::LeftButton);
        watcher.stop();
        EXPECT_TRUE(cancelled) << while_listing;
        EXPECT_EQ(w->SSDBGrid1->data_row_count(), 0) << while_listing;
        EXPECT_EQ(notices.size(), notices_before);  // a cancel is no fault
        QTest::mouseClick(w->update, Qt::LeftButton);
        EXPECT_EQ(notices.back(), t::texts::nothing_listed);
    }
}

// --- the formula sets -------------------------------------------------------------

class formula_transfer_test : public transfer_test {
protected:
    void SetUp() override {
        transfer_test::SetUp();
        // F1 to F10 are defined in both companies: the receiving one needs them for the code
        // check, and the sending one for the part names shown in its export window.
        for (int i = 1; i <= 10; ++i)
            for (int c : {company, other})
                put_part(QStringLiteral("F%1").arg(i), QStringLiteral("فرمول %1").arg(i), c);
    }
    // A definition with one material, expense, waste and stage-time line.
    void put_formula(const QString& header, qint64 serial, const QString& part, int in_company,
                     const QString& stage = QString()) {
        // Semi-finished tables carry _doreh at the end of the name, so their line tables are not
        // the header name plus a suffix: tolid_product_doreh goes with tolid_product_mavad_doreh,
        // while tolid_product_kayf goes with tolid_product_kayf_mavad.
        const bool semi = header.endsWith(QLatin1String("_doreh"));
        const QString mavad = semi ? QStringLiteral("tolid_product_mavad_doreh")
                                   : header + QStringLiteral("_mavad");
        const QString expense = semi ? QStringLiteral("tolid_product_expense_doreh")
                                     : header + QStringLiteral("_expense");
        // Only the semi-finished header has a doreh column, so the statement and its values have
        // to switch together: five values with the stage and four without it. For the other
        // headers `stage` is ignored.
        conn().exec(QStringLiteral("INSERT INTO ") + header +
                        (semi ? QStringLiteral(" (serial, company, part, stock, attach, amal, doreh) VALUES (?, ?, ?, '001', ?, 12.345678, ?)")
                              : QStringLiteral(" (serial, company, part, stock, attach, amal) VALUES (?, ?, ?, '001', ?, 12.345678)")),
                    semi ? QVariantList{serial, in_company, part, QStringLiteral("شرح '") + part + QStringLiteral("'\n"), stage}
                         : QVariantList{serial, in_company, part, QStringLiteral("شرح '") + part + QStringLiteral("'\n")});
        conn().exec(QStringLiteral("INSERT INTO ") + mavad +
                        QStringLiteral(" (serial, company, part, stock, quantity, fee, amount, radif) VALUES (?, ?, 'M1', '002', 0.5, 10.25, 5.13, 1)"),
                    {serial, in_company});
        conn().exec(QStringLiteral("INSERT INTO ") + expense +
                        QStringLiteral(" (serial, company, moein, amount, expense, radif) VALUES (?, ?, '11', 900, 5, 1)"),
                    {serial, in_company});
        // The waste line exists for tolid_product alone, and the quality tables
        // (tolid_product_kayf) get no stage times.
        if (header == QLatin1String("tolid_product"))
            conn().exec(QStringLiteral("INSERT INTO tolid_product_pert (serial, company, part, quantity, radif) VALUES (?, ?, 'W1', 1.5, 1)"),
                        {serial, in_company});
        // Stage times are tied to the part and the company and carry no serial. Two definitions of
        // one part, such as two stages of F1, therefore put two rows under the same part, and a
        // replacement has to find them by part.
        if (header != QLatin1String("tolid_product_kayf"))
            conn().exec(QStringLiteral("INSERT INTO ") + (semi ? QStringLiteral("tolid_product_period_doreh") : QStringLiteral("tolid_product_period")) +
                            QStringLiteral(" (part, company, radif, name, period) VALUES (?, ?, 1, 'برش', 2.5)"),
                        {part, in_company});
    }
    QStringList column_of(const QString& table, const QString& column, int in_company) {
        QStringList out;
        for (const QVariantList& r : conn().query(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table +
                                                      QStringLiteral(" WHERE company = ? ORDER BY serial"),
                                                  {in_company})
                                         .rows())
            out << r[0].toString().trimmed();
        return out;
    }
};

TEST_F(formula_transfer_test, product_formulas_travel_with_their_lines) {
    put_formula(QStringLiteral("tolid_product"), 1, QStringLiteral("F1"), company);
    put_formula(QStringLiteral("tolid_product"), 2, QStringLiteral("F2"), company);
    const auto files = through_files(t::product_set(), QString(), QString());
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[3].rows.size(), 2u);  // the stage times of F1 and F2
    EXPECT_FALSE(t::check_import(conn(), t::product_set(), other, files));
    t::write_import(conn(), tables, t::product_set(), other, files);
    // The set starts at 1 and company 4 has no formulas yet, so the serials stay and company is
    // the only column that differs.
    const QStringList changed{QStringLiteral("company")};
    for (const char* table : {"tolid_product", "tolid_product_mavad", "tolid_product_expense"})
        EXPECT_EQ(rows_of(QString::fromLatin1(table), other, changed), rows_of(QString::fromLatin1(table), company, changed))
            << table;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tolid_product_period WHERE company = ?"), {other}), 2);
    // The waste lines are not among the four files of the set, so they stay behind in company 3.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tolid_product_pert WHERE company = ?"), {other}), 0);

    auto unknown = files;
    unknown[0].rows[1][unknown[0].column_index(QStringLiteral("part"))] = QStringLiteral("ZZ");
    EXPECT_EQ(t::check_import(conn(), t::product_set(), other, unknown).value_or(QString()),
              QStringLiteral(" كد محصول تعريف نشده است .... انتقال امكان پذير نميباشد ZZ"));
}

TEST_F(formula_transfer_test, replacement_removes_the_old_definition_and_closes_the_gap) {
    for (int i = 1; i <= 10; ++i)
        put_formula(QStringLiteral("tolid_product"), i, QStringLiteral("F%1").arg(i), other);
    put_formula(QStringLiteral("tolid_product"), 7, QStringLiteral("F4"), company);
    const auto files = through_files(t::product_set(), QString(), QString());

    // Without replacement the formula is appended although F4 is already defined: 7 becomes 10 + 1
    // = 11, and F4 is there twice.
    t::write_import(conn(), tables, t::product_set(), other, files, /*replace=*/false);
    EXPECT_EQ(column_of(QStringLiteral("tolid_product"), QStringLiteral("part"), other).size(), 11);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tolid_product WHERE company = ? AND part = 'F4'"), {other}), 2);
    conn().exec(QStringLiteral("DELETE FROM tolid_product WHERE company = ? AND serial = 11"), {other});
    // The appended copy is taken out again so that the replacing import starts from ten formulas.
    // The waste table needs no cleaning, because the set brought no waste line with it.
    for (const char* table : {"tolid_product_mavad", "tolid_product_expense"})
        conn().exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table) + QStringLiteral(" WHERE company = ? AND serial = 11"), {other});
    conn().exec(QStringLiteral("DELETE FROM tolid_product_period WHERE company = ? AND part = 'F4'"), {other});
    put_formula(QStringLiteral("tolid_product_kayf"), 1, QStringLiteral("F4"), other);  // another set's table stays

    t::write_import(conn(), tables, t::product_set(), other, files, /*replace=*/true);
    // The old F4 at serial 4 is removed, 5 to 10 move down to 4 to 9, and the new F4 comes in as
    // 10. The numbers stay without a gap, and F4 moves to the end.
    EXPECT_EQ(column_of(QStringLiteral("tolid_product"), QStringLiteral("part"), other),
              (QStringList{"F1", "F2", "F3", "F5", "F6", "F7", "F8", "F9", "F10", "F4"}));
    EXPECT_EQ(column_of(QStringLiteral("tolid_product"), QStringLiteral("serial"), other),
              (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // The line tables must follow the same shift as their headers. The waste table ends at 9: the
    // line of the old F4 was removed and the set has none to add, whereas materials and expenses
    // are back at 10.
    for (const char* table : {"tolid_product_mavad", "tolid_product_expense", "tolid_product_pert"})
        EXPECT_EQ(column_of(QString::fromLatin1(table), QStringLiteral("serial"), other),
                  (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}).mid(0, QString::fromLatin1(table).endsWith(QLatin1String("pert")) ? 9 : 10))
            << table;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tolid_product_period WHERE company = ? AND part = 'F4'"), {other}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tolid_product_kayf WHERE company = ?"), {other}), 1);
}

TEST_F(formula_transfer_test, semi_finished_replacement_matches_part_and_stage) {
    put_formula(QStringLiteral("tolid_product_doreh"), 1, QStringLiteral("F1"), other, QStringLiteral("1"));
    put_formula(QStringLiteral("tolid_product_doreh"), 2, QStringLiteral("F1"), other, QStringLiteral("2"));
    put_formula(QStringLiteral("tolid_product_doreh"), 3, QStringLiteral("F1"), other, QStringLiteral("3"));
    // The stage is given as "2 " with a trailing blank and still has to match the stored stage 2.
    // A formula is replaced here only if both part and stage agree, so stages 1 and 3 of F1 stay.
    put_formula(QStringLiteral("tolid_product_doreh"), 5, QStringLiteral("F1"), company, QStringLiteral("2 "));
    t::write_import(conn(), tables, t::semi_finished_set(), other,
                    through_files(t::semi_finished_set(), QString(), QString()), true);
    // Stage 2 is removed, stage 3 moves from serial 3 to 2, and the new stage 2 is appended as 3.
    EXPECT_EQ(column_of(QStringLiteral("tolid_product_doreh"), QStringLiteral("doreh"), other),
              (QStringList{"1", "3", "2"}));
    EXPECT_EQ(column_of(QStringLiteral("tolid_product_mavad_doreh"), QStringLiteral("serial"), other),
              (QStringList{"1", "2", "3"}));
    // The stage times of the part were replaced by the set's.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tolid_product_period_doreh WHERE company = ?"), {other}), 1);
}

TEST_F(formula_transfer_test, quality_set_has_three_files) {
    for (int i = 1; i <= 5; ++i)
        put_formula(QStringLiteral("tolid_product_kayf"), i, QStringLiteral("F%1").arg(i), other);
    put_formula(QStringLiteral("tolid_product_kayf"), 3, QStringLiteral("F2"), company);
    const auto files = through_files(t::quality_set(), QStringLiteral("3"), QStringLiteral("3"));
    EXPECT_EQ(files.size(), 3u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    t::write_import(conn(), tables, t::quality_set(), other, files, true);
    // The part decides what is replaced, not the number: the set's formula is 3 but holds F2, so
    // the old serial 2 goes, 3 to 5 move down, and the new F2 becomes 5.
    EXPECT_EQ(column_of(QStringLiteral("tolid_product_kayf"), QStringLiteral("part"), other),
              (QStringList{"F1", "F3", "F4", "F5", "F2"}));
    EXPECT_EQ(column_of(QStringLiteral("tolid_product_kayf_expense"), QStringLiteral("serial"), other),
              (QStringList{"1", "2", "3", "4", "5"}));
}

TEST_F(formula_transfer_test, formula_windows_show_part_names_and_the_replacement_box) {
    put_formula(QStringLiteral("tolid_product"), 1, QStringLiteral("F1"), company);
    put_formula(QStringLiteral("tolid_product"), 2, QStringLiteral("XX"), company);  // no such part
    startup::login_state_mut().export_place_folder = dir.path();
    auto out = shown(std::make_unique<transfer_export_window>(product_export_spec(), &conn(), prompts()));
    EXPECT_EQ(out->from_box->objectName(), QStringLiteral("mserial1"));
    QTest::mouseClick(out->m_calc, Qt::LeftButton);
    // The export grid leaves out the formula whose part has no name record, but the file below
    // still gets both rows. The grid is therefore not a full picture of what is written.
    ASSERT_EQ(out->SSDBGrid1->data_row_count(), 1);
    EXPECT_EQ(out->SSDBGrid1->cell(0, 0), QStringLiteral("فرمول 1"));
    QTest::mouseClick(out->update, Qt::LeftButton);
    EXPECT_EQ(t::read_import(t::product_set(), dir.path())[0].rows.size(), 2u);  // the file has both

    startup::login_state_mut().active_company = other;
    auto in = shown(std::make_unique<transfer_import_window>(product_import_spec(), &conn(), prompts()));
    ASSERT_NE(in->repeat, nullptr);
    EXPECT_FALSE(in->repeat->isChecked());
    in->file_path->setText(dir.path());
    QTest::mouseClick(in->m_calc, Qt::LeftButton);
    ASSERT_EQ(in->SSDBGrid1->data_row_count(), 2);
    // The import grid, unlike the export grid, keeps the formula with the unknown part and leaves
    // its name blank. The user sees the code XX, and the update click then refuses it.
    EXPECT_EQ(in->SSDBGrid1->cell(1, 1), QString());
    EXPECT_EQ(in->SSDBGrid1->cell(1, 2), QStringLiteral("XX"));
    QTest::mouseClick(in->update, Qt::LeftButton);
    EXPECT_EQ(notices.back(), QStringLiteral(" كد محصول تعريف نشده است .... انتقال امكان پذير نميباشد XX"));
}

TEST_F(formula_transfer_test, warehouse_formulas_define_only_new_products) {
    // Serial 5 gets F2, which the warehouse file also contains; the others get F101 to F112
    // without F105, which it does not. New products have to continue after 12.
    for (int i = 1; i <= 12; ++i)
        conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part) VALUES (?, ?, ?)"),
                    {i, other, i == 5 ? QStringLiteral("F2") : QStringLiteral("F%1").arg(i + 100)});
    // The warehouse program's file, as it writes it.
    QFile file(dir.filePath(QStringLiteral("Stock_Product.XML")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The rows are not in serial order, one product code has a trailing blank ("F9 "), and stock
    // is empty in one row and absent in another. The file also names company 1, yet its rows are
    // to go to the active company.
    file.write(R"(<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'
 xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>
<s:Schema id='RowsetSchema'><s:ElementType name='row' content='eltOnly'>
<s:AttributeType name='amount' rs:number='1' rs:nullable='true'><s:datatype dt:type='number' rs:dbtype='numeric' dt:maxLength='19' rs:scale='2' rs:precision='18'/></s:AttributeType>
<s:AttributeType name='company' rs:number='2'><s:datatype dt:type='ui1' dt:maxLength='1'/></s:AttributeType>
<s:AttributeType name='fee' rs:number='3' rs:nullable='true'><s:datatype dt:type='number' rs:dbtype='numeric' dt:maxLength='19' rs:scale='2' rs:precision='15'/></s:AttributeType>
<s:AttributeType name='part' rs:number='4'><s:datatype dt:type='string' dt:maxLength='20'/></s:AttributeType>
<s:AttributeType name='product' rs:number='5'><s:datatype dt:type='string' dt:maxLength='20'/></s:AttributeType>
<s:AttributeType name='quantity' rs:number='6'><s:datatype dt:type='number' rs:dbtype='numeric' dt:maxLength='19' rs:scale='6' rs:precision='15'/></s:AttributeType>
<s:AttributeType name='quantity_product' rs:number='7'><s:datatype dt:type='number' rs:dbtype='numeric' dt:maxLength='19' rs:scale='2' rs:precision='15'/></s:AttributeType>
<s:AttributeType name='radif' rs:number='8'><s:datatype dt:type='int' dt:maxLength='4'/></s:AttributeType>
<s:AttributeType name='serial' rs:number='9'><s:datatype dt:type='int' dt:maxLength='4'/></s:AttributeType>
<s:AttributeType name='stock' rs:number='10'><s:datatype dt:type='string' dt:maxLength='5'/></s:AttributeType>
<s:extends type='rs:rowbase'/></s:ElementType></s:Schema>
<rs:data>
<z:row amount='10.5' company='1' fee='21' part='M1' product='F9 ' quantity='0.500000' quantity_product='40' radif='1' serial='9' stock='001'/>
<z:row amount='1' company='1' fee='1' part='M2' product='F1' quantity='2' quantity_product='40' radif='2' serial='3' stock=''/>
<z:row amount='1' company='1' fee='1' part='M1' product='F2' quantity='1' radif='1' serial='5' stock='002'/>
<z:row amount='3' company='1' fee='3' part='M1' product='F1' quantity='1.25' radif='1' serial='3' stock='001'/>
<z:row amount='2' company='1' fee='2' part='M2' product='F9' quantity='7' radif='2' serial='9'/>
<z:row amount='2' company='1' fee='2' part='M2' product='F9' quantity='8' radif='3' serial='9' stock='002'/>
</rs:data></xml>)");
    file.close();

    startup::login_state_mut().active_company = other;
    auto w = shown(std::make_unique<transfer_import_window>(stock_import_spec(), &conn(), prompts()));
    EXPECT_EQ(w->update->objectName(), QStringLiteral("m_save"));
    QTest::mouseClick(w->update, Qt::LeftButton);
    EXPECT_EQ(notices, QStringList{t::texts::no_stock_rows});
    w->file_path->setText(dir.path());
    QTest::mouseClick(w->m_calc, Qt::LeftButton);
    ASSERT_EQ(w->SSDBGrid1->data_row_count(), 6);
    // By serial the six rows are two of F1 (3), one of F2 (5) and three of F9 (9), so the first
    // one shown is a row of F1.
    EXPECT_EQ(w->SSDBGrid1->cell(0, 0), QStringLiteral("3"));  // sorted on serial
    // The answers are used up in the order of the questions: yes to the first and no to the
    // second, so saving stops after both were asked and the 12 products stay as they were.
    answers = {true, false};
    QTest::mouseClick(w->update, Qt::LeftButton);
    EXPECT_EQ(questions, (QStringList{t::texts::stock_new_only_question, t::texts::sure_question}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tolid_product WHERE company = ?"), {other}), 12);
    clear();
    QTest::mouseClick(w->update, Qt::LeftButton);
    // The notice counts material lines and not products: two of F1 and three of F9 make 5. The
    // line of F2 is skipped because that product is already defined.
    EXPECT_EQ(notices, QStringList{QStringLiteral("5") + t::texts::stock_count});
    EXPECT_EQ(short_notices, QStringList{t::texts::stock_imported});
    EXPECT_EQ(column_of(QStringLiteral("tolid_product"), QStringLiteral("part"), other).mid(12),
              (QStringList{"F1", "F9"}));
    const db::row_set lines = conn().query(QStringLiteral(
        "SELECT serial, part, stock, quantity, radif FROM tolid_product_mavad WHERE company = ? ORDER BY serial, radif"),
        {other});
    ASSERT_EQ(lines.record_count(), 5);
    EXPECT_EQ(lines.rows()[0][0].toInt(), 13);
    EXPECT_EQ(lines.rows()[1][2].toString(), QString());
    EXPECT_EQ(db::decimal::from_variant(lines.rows()[2][3]), db::decimal::from_text(u"0.5"));
    EXPECT_EQ(lines.rows()[4][0].toInt(), 14);
    // The whole import leaves a single entry in the log table, not one for each product or line.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tolid_carbar_control WHERE company = ? AND amal = ?"),
                    {other, QStringLiteral("درج")}),
              1);

    // A material the company lacks: refused with the product's code.
    conn().exec(QStringLiteral("DELETE FROM stock_part WHERE company = ? AND number = 'M2'"), {other});
    clear();
    QTest::mouseClick(w->update, Qt::LeftButton);
    // F1 has been defined by the import above, and its M2 line is still refused. The material
    // check therefore covers the listed rows before products that already exist are skipped.
    EXPECT_EQ(notices, QStringList{QStringLiteral(" كد مواد اوليه تعريف نشده است .... انتقال امكان پذير نميباشد F1")});
}
