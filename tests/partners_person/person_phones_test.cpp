/*
 * Exercises the phone part of a person card: importing tel.txt into the grid, removing one number
 * from the company's partners, the Enter key in two grids, and the drop-down lists of their
 * columns. Most tests start from shown_card(), which stores a single phone, 111, for person 00007
 * before opening the form. An import changes the grid alone, whereas a removal changes the table
 * alone, so the tests check the grid and file_person_tel separately.
 */
#include "person_card_fixture.h"

#include "partners/person/person_phones.h"
#include "platform/text/code_page.h"

#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>

using namespace partners;
using namespace partners_testing;

namespace {

class partners_person_phones : public partners_person_card {
protected:
    // A failed ASSERT leaves this helper but not the calling test. The file is closed when it goes
    // out of scope, so the card can read the full content afterwards.
    void write_list(const QByteArray& bytes) {
        QFile file(QDir(folder()).filePath(QStringLiteral("tel.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The phone is inserted before the card opens, so it is already in the grid and serves as the
    // row that refused imports must leave in place.
    std::unique_ptr<FILE_unreal> shown_card() {
        add_person(QStringLiteral("00007"));
        conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) "
                                   "VALUES ('00007', '111', 'دفتر', 1, 0)"));
        return open();
    }
    // Sends the event directly and synchronously: the box's focus-out handling has finished when
    // this returns, without needing real window focus.
    static void leave(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
    }
};

TEST_F(partners_person_phones, the_phone_list_file_becomes_the_grids_rows) {
    struct list_case {
        const char* what;
        QByteArray bytes;
        std::vector<QStringList> rows;
    };
    const QByteArray office = text_code_page::encode(QStringLiteral("دفتر"));
    const QByteArray plant = text_code_page::encode(QStringLiteral("كارخانه"));
    // CRLF counts as one line end and a lone CR as one too, so "111\r\r333" has an empty row in
    // the middle. A line without a tab gets an empty place, and an unfinished last line still
    // counts.
    const list_case cases[] = {
        {"crlf", "111\t" + office + "\r\n222\r\n333\t" + plant + "\r\n",
         {{QStringLiteral("111"), QStringLiteral("دفتر")}, {QStringLiteral("222"), QString()},
          {QStringLiteral("333"), QStringLiteral("كارخانه")}}},
        {"cr, no last end", "111\r\r333\t" + office,
         {{QStringLiteral("111"), QString()}, {QString(), QString()}, {QStringLiteral("333"), QStringLiteral("دفتر")}}},
        {"empty", "", {}},
    };
    for (const list_case& c : cases) {
        SCOPED_TRACE(c.what);
        write_list(c.bytes);
        // Read straight from the folder first, without a card, so that a parsing error shows up
        // apart from the question and the grid handling below.
        const phone_list list = read_phone_list(folder());
        EXPECT_EQ(list.refusal, QString());
        EXPECT_EQ(list.rows, c.rows);
    }

    auto f = shown_card();
    write_list("111\t" + office + "\r\n222\r\n333\t" + plant + "\r\n");
    f->input_text->click();
    EXPECT_EQ(said.questions, QStringList{phone_import_question});
    EXPECT_EQ(f->ssdbgrid2->data_rows(), cases[0].rows);
    EXPECT_EQ(f->ssdbgrid2->currentRow(), 0);
    // Nothing is stored until the card is saved.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person_tel")), 1);
}

TEST_F(partners_person_phones, a_missing_oversized_or_declined_list_leaves_the_grid) {
    struct refusal_case {
        const char* what;
        std::optional<QByteArray> bytes;  // none: no file
        bool answer;
        QString notice;
    };
    // The messages name the line counted from 1: 21 nines in the second line report 2, and a place
    // of 41 letters in the first reports 1. The UTF-16 bytes need the explicit length 6, since
    // they contain zeros that would otherwise end the array early.
    const refusal_case cases[] = {
        {"missing", std::nullopt, true, phone_list_missing},
        {"declined", QByteArray("999"), false, QString()},
        {"long number", QByteArray("1\r\n") + QByteArray(21, '9') + "\r\n", true,
         phone_line_too_long + QStringLiteral("2") + phone_line_too_long_end},
        {"long place", QByteArray("1\t") + QByteArray(41, 'p'), true,
         phone_line_too_long + QStringLiteral("1") + phone_line_too_long_end},
        {"large", QByteArray(phone_list_limit + 1, '1'), true, phone_list_too_large},
        {"utf-8", QByteArray("111\t") + QStringLiteral("دفتر").toUtf8(), true, phone_list_not_ansi},
        {"utf-8 mark", QByteArray("\xEF\xBB\xBF") + "111", true, phone_list_not_ansi},
        {"utf-16", QByteArray("\xFF\xFE" "1\0" "1\0", 6), true, phone_list_not_ansi},
    };
    auto f = shown_card();
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.what);
        said.clear();
        said.answer = c.answer;
        // Cases share one folder, so the previous list must go first; otherwise "missing" would
        // find an old file.
        QFile::remove(QDir(folder()).filePath(QStringLiteral("tel.txt")));
        if (c.bytes)
            write_list(*c.bytes);
        f->input_text->click();
        EXPECT_EQ(said.notices, c.notice.isEmpty() ? QStringList{} : QStringList{c.notice});
        // The same card runs through each case, so a single import that slipped through would show
        // here and in the cases after it.
        EXPECT_EQ(f->ssdbgrid2->data_rows(), (std::vector<QStringList>{{QStringLiteral("111"), QStringLiteral("دفتر")}}));
    }
}

TEST_F(partners_person_phones, a_number_is_removed_from_every_partner_after_the_question) {
    auto f = shown_card();
    add_person(QStringLiteral("00008"), 1);
    // Together with the phone from shown_card this makes five rows. The empty number is there to
    // show that blank input does not match it, and 00009 belongs to company 2, which the removal
    // must not reach.
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) VALUES "
                               "('00008', '111', '', 1, 0), ('00008', '222', '', 1, 1), ('00008', '', '', 1, 2), "
                               "('00009', '111', '', 2, 0)"));
    struct remove_case {
        const char* typed;
        bool answer;
        QStringList notices, questions;
        qint64 left;
    };
    // The order matters because removals last: the case that really deletes comes last. " 111 " is
    // trimmed and takes the rows of 00007 and 00008, so 5 becomes 3.
    const remove_case cases[] = {
        {"   ", true, {phone_number_missing}, {}, 5},
        {"111", false, {}, {phone_remove_question + QStringLiteral("111") + phone_remove_question_end}, 5},
        {"555", true, {}, {phone_remove_question + QStringLiteral("555") + phone_remove_question_end}, 5},
        {" 111 ", true, {}, {phone_remove_question + QStringLiteral("111") + phone_remove_question_end}, 3},
    };
    for (const remove_case& c : cases) {
        SCOPED_TRACE(c.typed);
        said.clear();
        said.answer = c.answer;
        // The button only opens the input box; the question and the removal start when the box
        // loses focus, and the box hides itself whatever the outcome.
        f->del->click();
        ASSERT_FALSE(f->Text1->isHidden());
        f->Text1->setText(QString::fromLatin1(c.typed));
        leave(f->Text1);
        EXPECT_TRUE(f->Text1->isHidden());
        EXPECT_EQ(said.notices, c.notices);
        EXPECT_EQ(said.questions, c.questions);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person_tel")), c.left);
    }
    // Another company's phone stays; the removal has its log row; the grid on
    // the screen is left as it was.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person_tel WHERE company = 2")), 1);
    // One log row in total: the agreed removal of 555 matched nothing and left none, and the two
    // phones removed for 111 share one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control WHERE amal = ?"), {QStringLiteral("حذف")}), 1);
    EXPECT_EQ(f->ssdbgrid2->data_row_count(), 1);
}

TEST_F(partners_person_phones, enter_stays_in_the_phones_and_moves_on_in_the_members) {
    auto f = shown_card();
    f->show();
    // Both grids get one full row and start in column 0. After Enter the phone grid is still in
    // column 0 and the other has moved to column 1.
    for (auto [grid, column_after] : {std::pair{f->ssdbgrid2, 0}, std::pair{f->SSDBGrid1, 1}}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        grid->set_rows({QStringList(grid->columnCount(), QStringLiteral("1"))});
        grid->setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(grid->currentColumn(), column_after);
    }
}

TEST_F(partners_person_phones, the_place_list_keeps_its_entries_when_the_list_is_emptied) {
    // The spaces around the entry are deliberate, since the list must offer it trimmed.
    conn().exec(QStringLiteral("INSERT INTO list_group (code, explain, radif, company) VALUES (12, ' دفتر ', '1', 1)"));
    auto f = shown_card();
    const auto& list = f->ssdbgrid2->grid_columns()[1].list;
    ASSERT_TRUE(list);
    EXPECT_EQ(list->rows(), (std::vector<QStringList>{{QStringLiteral("دفتر")}}));
    conn().exec(QStringLiteral("DELETE FROM list_group"));
    // An emptied table must not empty a list that was already filled, so the earlier entry is
    // still offered.
    EXPECT_EQ(list->rows(), (std::vector<QStringList>{{QStringLiteral("دفتر")}}));
    const auto& titles = f->SSDBGrid1->grid_columns()[0].list;
    ASSERT_TRUE(titles);
    EXPECT_EQ(titles->rows(), (std::vector<QStringList>{{QStringLiteral("آقاي")}, {QStringLiteral("خانم")}}));
    // The two titles are suggestions: the free_text rule lets the user type something else.
    EXPECT_EQ(titles->rule, ui::entry_rule::free_text);
}

}  // namespace
