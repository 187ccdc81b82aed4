/*
 * Checks the two files made from a card's phone grid: the phone book input_fax.txt, written by the
 * win_fax button, and the XML list that the fax sender loads. Each test fills the grid through
 * phones() or leaves it empty, runs the export and reads the file back. The phone book also looks
 * at the stored phones of the partners and puts its merged rows back into the grid.
 */
#include "automation/messaging/sender_kit.h"
#include "partners/person/person_phone_files.h"
#include "person_card_fixture.h"
#include "platform/text/code_page.h"

#include <QFile>

namespace partners_testing {

namespace {

class partners_phone_files : public partners_person_card {
protected:
    // Replaces the grid's rows without touching the database, so a number counts as held by a
    // partner only after stored_phone.
    void phones(person_card& f, const std::vector<std::pair<QString, QString>>& rows) {
        std::vector<QStringList> cells;
        for (const auto& [number, place] : rows)
            cells.push_back({number, place});
        f.ssdbgrid2->set_rows(cells);
    }
    void stored_phone(const QString& serial, const QString& tel, int radif) {
        conn().exec("INSERT INTO file_person_tel (serial, mahal, tel, radif, company) VALUES (?, 'x', ?, ?, 1)",
                    {serial, tel, radif});
    }
    // The word "missing" keeps an absent file apart from an empty one, which the empty-book test
    // depends on.
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    }
};

TEST_F(partners_phone_files, the_phone_book_merges_repeated_rows_and_leaves_out_numbers_two_partners_hold) {
    add_person("00001");
    add_person("00002");
    stored_phone("00001", "021-222", 1);
    stored_phone("00002", "021-222", 1);
    auto f = open();
    // The first two rows are equal once trimmed and become one. 021-222 is stored for both 00001
    // and 00002, so it drops out of the file and the grid alike, leaving one row of three.
    phones(*f, {{"021-111", "office"}, {" 021-111 ", "office "}, {"021-222", "store"}});
    f->win_fax->click();
    EXPECT_EQ(f->ssdbgrid2->data_rows(), (std::vector<QStringList>{{"021-111", "office"}}));
    EXPECT_EQ(read(folder() + "/input_fax.txt"), QByteArray("office,021-111\r\n"));
    ASSERT_EQ(said.notices.size(), 1);
    EXPECT_TRUE(said.notices[0].startsWith(automation::file_word)) << said.notices[0].toStdString();
    EXPECT_TRUE(said.notices[0].endsWith(QStringLiteral("input_fax.txt") + created_word));
}

TEST_F(partners_phone_files, the_phone_book_is_in_the_persian_code_page_and_an_empty_grid_writes_an_empty_book) {
    // A phone_line holds the number first, but the text puts the place first, and the last line
    // ends in CRLF as well.
    const std::vector<phone_line> lines{{"88", QStringLiteral("دفتر مرکزي")}, {"99", QStringLiteral("انبار")}};
    const QByteArray text = phone_book_text(lines);
    EXPECT_EQ(text_code_page::decode(text), QStringLiteral("دفتر مرکزي,88\r\nانبار,99\r\n"));
    // One byte a letter: not UTF-8.
    EXPECT_EQ(text.size(), QStringLiteral("دفتر مرکزي,88\r\nانبار,99\r\n").size());

    auto f = open();
    QFile old(folder() + "/input_fax.txt");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Old content makes the check meaningful: an empty grid must truncate the file, not skip the
    // write.
    old.write("old");
    old.close();
    f->win_fax->click();
    EXPECT_EQ(read(folder() + "/input_fax.txt"), QByteArray());
}

TEST_F(partners_phone_files, the_fax_list_file_holds_each_number_once_and_the_fax_sender_opens_it) {
    auto f = open();
    // The number alone decides what is a repeat here, so 021-111 goes in once although its two
    // places differ, and three rows give two entries.
    phones(*f, {{"021-111", "office"}, {"021-111", "store"}, {"021-333", ""}});
    EXPECT_EQ(write_fax_list(conn(), *f->ssdbgrid2, QString(), 9, 5), automation::no_export_folder_notice);

    const QString exports = folder() + "/out";
    const QString notice = write_fax_list(conn(), *f->ssdbgrid2, exports, 9, 5);
    const QString name = messaging::list_file_name(messaging::list_kind::fax, calendar::server_date(conn()), 9, 5);
    EXPECT_TRUE(name.endsWith("_9_5.xml"));
    EXPECT_EQ(notice, automation::file_word + QDir::toNativeSeparators(exports + "/" + name) +
                          automation::saved_word);
    const auto rows = messaging::load_list_file(exports + "/" + name, messaging::list_kind::fax);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].address, QStringLiteral("021-111"));
    EXPECT_EQ(rows[0].name, QString());
    EXPECT_EQ(rows[1].address, QStringLiteral("021-333"));

    // Again within the minute: the file is written anew.
    phones(*f, {{"021-444", "office"}});
    // The same date, 9 and 5 give the same file name. One row afterwards shows that the write
    // replaces the old list instead of adding to it.
    write_fax_list(conn(), *f->ssdbgrid2, exports, 9, 5);
    const auto again = messaging::load_list_file(exports + "/" + name, messaging::list_kind::fax);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].address, QStringLiteral("021-444"));
}

TEST_F(partners_phone_files, a_book_that_cannot_be_written_keeps_the_grid) {
    auto f = open();
    // A successful write would merge these equal rows into one, so a count of 2 proves that the
    // grid is changed only after the file is written.
    phones(*f, {{"021-111", "office"}, {"021-111", "office"}});
    EXPECT_EQ(write_phone_book(conn(), 1, *f->ssdbgrid2, folder() + "/no/such/folder"), automation::save_failed_notice);
    EXPECT_EQ(f->ssdbgrid2->data_row_count(), 2);
}

}  // namespace

}  // namespace partners_testing
