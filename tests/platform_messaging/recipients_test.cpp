/*
 * Follows recipient lists along two routes: a database table that write_handover fills and
 * take_handover reads and drops, and an XML file saved and loaded again. Both routes give rows
 * sorted by name. The hand-over also tidies addresses, merges repeats and numbers the rows, while
 * a loaded file comes back without numbers.
 */
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/messaging/recipients.h"
#include "support/test_db.h"

#include <QDir>
#include <QFile>

namespace {

using namespace messaging;

class messaging_recipients : public test_support::db_test {};

TEST_F(messaging_recipients, sms_hand_over_lists_partners_with_a_mobile_by_name_and_is_dropped) {
    write_handover(conn(), list_kind::sms,
                   {{"3", QStringLiteral("شرکت ب"), QStringLiteral("0912")},
                    {"1", QStringLiteral("شرکت الف"), QStringLiteral(" 0935 ")},
                    {"2", QStringLiteral("شرکت ج"), QString()}});
    // Three partners go in and two come out: the one without a mobile is left out, and the blanks
    // around 0935 are trimmed.
    const auto rows = take_handover(conn(), list_kind::sms);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (recipient{QStringLiteral("0935"), QStringLiteral("شرکت الف"), QString(), QStringLiteral("1")}));
    EXPECT_EQ(rows[1].name, QStringLiteral("شرکت ب"));
    // The number is the place in the sorted result, not the partner's id: this row went in with id
    // 3.
    EXPECT_EQ(rows[1].number, QStringLiteral("2"));
    EXPECT_FALSE(conn().sql().temp_table_exists(conn(), handover_table(list_kind::sms)));
    // With the table gone, a second take gives an empty list and doesn't throw.
    EXPECT_TRUE(take_handover(conn(), list_kind::sms).empty());
}

TEST_F(messaging_recipients, the_same_partner_twice_is_one_row_and_another_name_is_another) {
    write_handover(conn(), list_kind::mail,
                   {{"1", "a", "x@y.ir"}, {"2", "a", "x@y.ir"}, {"3", "b", "x@y.ir"}});
    // Ids play no part in the comparison: 1 and 2 share name and address and merge, while 3
    // differs by name.
    const auto rows = take_handover(conn(), list_kind::mail);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, QStringLiteral("a"));
    EXPECT_EQ(rows[1].name, QStringLiteral("b"));
}

TEST_F(messaging_recipients, fax_numbers_lose_a_lone_trailing_comma_and_a_bare_comma_is_no_number) {
    write_handover(conn(), list_kind::fax, {{"1", "a", "02188,"}, {"2", "b", ","}, {"3", "c", "02177,12"}});
    const auto rows = take_handover(conn(), list_kind::fax);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].address, QStringLiteral("02188"));
    EXPECT_EQ(rows[1].address, QStringLiteral("02177,12"));
}

TEST_F(messaging_recipients, a_saved_list_loads_back_the_same_rows_and_another_kind_is_refused) {
    const std::vector<recipient> rows{{"0912", QStringLiteral("ب"), QStringLiteral("متن & = ؟"), "1"},
                                      {"0935", QStringLiteral("الف"), QString(), "2"}};
    const QString path = QDir(folder()).filePath(list_file_name(list_kind::sms, "1402/03/15", 9, 5));
    // The date loses its slashes, and 9 and 5 go in without leading zeros.
    EXPECT_TRUE(path.endsWith(QStringLiteral("SMS_file14020315_9_5.xml")));
    save_list_file(path, list_kind::sms, rows);
    const auto back = load_list_file(path, list_kind::sms);
    ASSERT_EQ(back.size(), 2u);
    // Sorted by name, without numbers.
    EXPECT_EQ(back[0], (recipient{"0935", QStringLiteral("الف"), QString(), QString()}));
    EXPECT_EQ(back[1], (recipient{"0912", QStringLiteral("ب"), QStringLiteral("متن & = ؟"), QString()}));

    const QString mail = QDir(folder()).filePath(QStringLiteral("email_file.xml"));
    save_list_file(mail, list_kind::mail, {{"x@y.ir", "a", "", "1"}});
    EXPECT_EQ(load_list_file(mail, list_kind::mail).size(), 1u);
    // This file has just loaded as mail, so the kind alone causes the refusal.
    EXPECT_THROW(load_list_file(mail, list_kind::fax), list_file_error);
    EXPECT_THROW(load_list_file(QString(), list_kind::fax), list_file_error);
    QFile junk(QDir(folder()).filePath(QStringLiteral("junk.xml")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a rowset");
    // Closing writes the buffered text to disk before the loader opens the file.
    junk.close();
    EXPECT_THROW(load_list_file(junk.fileName(), list_kind::mail), list_file_error);
}

}  // namespace
