/*
 * Saves, shows, changes, deletes and renumbers daily and monthly programmes against a test
 * database, with no window involved. Helper functions build a screen as the user would have typed
 * it. A sheet_rig, made from a connection and a sheet description, runs the save, browse and
 * delete steps on it and records the notices, questions and errors. The tests then compare the
 * rig's screen and messages with what SQL reads back from the tables. Rigs in one test share the
 * database, so programmes saved earlier decide the numbers that later ones get.
 */
#include "production/production_fixture.h"

#include "production/formulas/formula_texts.h"
#include "production/formulas/part_cells.h"
#include "production/daily/programme_record.h"
#include "production/sheet_rig.h"

#include <atomic>
#include <set>
#include <thread>

using namespace production;

namespace {

// Fills the whole header with values that pass the save checks, so a test only has to vary its
// lines or overwrite one header entry. The default orderer "10" is one of the partners that
// SetUp() stores.
sheet_screen programme(std::vector<QStringList> lines, const QString& person = QStringLiteral("10")) {
    sheet_screen s;
    s.header[QStringLiteral("date")] = QStringLiteral("1402/01/15");
    s.header[QStringLiteral("date_expire")] = QStringLiteral("1402/06/31");
    s.header[QStringLiteral("person")] = person;
    // With an empty contract number a save goes through, so tests that are not about contracts
    // need no put_contract().
    s.header[QStringLiteral("gharar")] = QString();
    s.header[QStringLiteral("factory")] = QStringLiteral("1234");
    // The blanks around the text are deliberate: the first test expects the stored value without
    // them.
    s.header[QStringLiteral("attach")] = QStringLiteral("  سفارش ويژه ");
    s.lines = std::move(lines);
    return s;
}

// The month is the one header value a monthly sheet is given here. It is passed on as typed,
// blanks included, so that the save has to clean or refuse it.
sheet_screen monthly(const QString& month, std::vector<QStringList> lines) {
    sheet_screen s;
    s.header[QStringLiteral("month")] = month;
    s.lines = std::move(lines);
    return s;
}

// Cells are in grid order: part code, part name, quantity. The name stays empty because a save
// finds the part by its code, and the quantity stays text so that inputs such as "1,500" or "x7"
// reach the number parsing unchanged.
QStringList row(const char* part, const char* quantity) {
    return {QString::fromLatin1(part), QString(), QString::fromUtf8(quantity)};
}

// Adds to the production database two partners of different kinds and a formula for each of P1, P2
// and P3. Part M1 gets none here, which lets a test save a part without a formula.
class programme_test : public production_db_test {
protected:
    void SetUp() override {
        production_db_test::SetUp();
        put_partner(QStringLiteral("10"), QStringLiteral("رضايي"), QStringLiteral("علي"), 1);
        put_partner(QStringLiteral("11"), QStringLiteral("شركت نور"), QString(), 2);
        for (const char* p : {"P1", "P2", "P3"})
            conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part) VALUES (1, ?, ?)"),
                        {company, QString::fromLatin1(p)});
    }
    // The kind goes into no_person, which the screen later shows beside the orderer's name: 1 for
    // partner 10 and 2 for partner 11.
    void put_partner(const QString& serial, const QString& family, const QString& name, int kind) {
        conn().exec(QStringLiteral("INSERT INTO file_person (company, serial, family, name, laghab, no_person) "
                                   "VALUES (?, ?, ?, ?, '', ?)"),
                    {company, serial, family, name, kind});
    }
    // A final value of "1" marks a contract as final and "0" as a draft. The rows share serial 1,
    // so tests tell contracts apart by number.
    void put_contract(const char* number, const char* final, const QString& person = QStringLiteral("11")) {
        conn().exec(QStringLiteral("INSERT INTO gharar_sanad (serial, number, date, person, mozoh, final, company) "
                                   "VALUES (1, ?, '1401/12/01', ?, 'موضوع', ?, ?)"),
                    {QString::fromLatin1(number), person, QString::fromLatin1(final), company});
    }
    // Programmes 1 .. n of one line each, product P<n>'s quantity n.
    void put_programmes(sheet_rig& rig, int n) {
        // The quantity repeats the number the programme was born with, so it still identifies the
        // programme after a deletion has shifted the numbers. A failed ASSERT_TRUE leaves this
        // helper but not the calling test.
        for (int i = 1; i <= n; ++i)
            ASSERT_TRUE(rig.save_new(programme({row("P1", QByteArray::number(i).constData())})));
    }
    // Reads the first column of the result as decimals and writes them as plain text, so the scale
    // of a database column does not matter to a comparison. It suits numeric columns; the order is
    // that of the query, so callers that compare several rows sort in their SQL.
    QStringList column(const QString& sql, const QVariantList& values = {}) {
        QStringList out;
        for (const QVariantList& r : conn().query(sql, values).rows())
            out << db::plain_text(db::decimal::from_variant(r[0]));
        return out;
    }
    // Joins action and text with a bar, so that one string comparison checks both.
    QStringList log_rows() {
        QStringList out;
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT amal, attach FROM tolid_carbar_control WHERE company = ?"), {company}).rows())
            out << r[0].toString() + QStringLiteral("|") + r[1].toString();
        return out;
    }
};

// Follows four typed lines through a save. The second has a quantity but no part code and is
// dropped, " P3 " is stored as "P3", "1,500" as 1500, and "x7", which is no number, as 0.
TEST_F(programme_test, a_new_programme_stores_its_header_on_every_line_and_is_logged) {
    sheet_rig rig(conn(), program_sheet(), company);
    sheet_screen s = programme({row("P1", "12.5"), QStringList{QString(), QString(), QStringLiteral("9")},
                                row("P2", "1,500"), row(" P3 ", "x7")});
    ASSERT_TRUE(rig.save_new(s));
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("1"));
    db::row_set r = conn().query(QStringLiteral("SELECT serial, date, date_expire, person, gharar, factory, attach, part, "
                                                "quantity, radif FROM tolid_program WHERE company = ? ORDER BY radif"),
                                 {company});
    ASSERT_EQ(r.record_count(), 3);
    const QStringList parts{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")};
    const QStringList quantities{QStringLiteral("12.5"), QStringLiteral("1500"), QStringLiteral("0")};
    // A stored line keeps its position on the screen, counted from 0. Dropping the second line
    // therefore leaves a gap at 1 and does not move the later lines up.
    const QList<int> radif{0, 2, 3};
    for (int i = 0; i < 3; ++i) {
        const QVariantList& v = r.rows()[i];
        EXPECT_EQ(v[0].toInt(), 1);
        EXPECT_EQ(v[1].toString(), QStringLiteral("1402/01/15"));
        EXPECT_EQ(v[2].toString(), QStringLiteral("1402/06/31"));
        EXPECT_EQ(v[3].toString(), QStringLiteral("10"));
        EXPECT_EQ(v[5].toString(), QStringLiteral("1234"));
        EXPECT_EQ(v[6].toString(), QStringLiteral("سفارش ويژه"));
        EXPECT_EQ(v[7].toString(), parts[i]);
        // Going through decimal and plain text makes 12.5 equal to 12.500, whatever scale the
        // column has.
        EXPECT_EQ(db::plain_text(db::decimal::from_variant(v[8])), quantities[i]);
        EXPECT_EQ(v[9].toInt(), radif[i]);
    }
    // The whole log is compared, so this also proves that a programme of three lines makes one
    // entry, not three.
    EXPECT_EQ(log_rows(), QStringList{QStringLiteral("درج|تعريف برنامه توليد 1")});
    EXPECT_EQ(rig.said.short_notices, QStringList{QStringLiteral(" ذخيره شد ")});

    // The next one takes the largest number plus one.
    ASSERT_TRUE(rig.save_new(programme({row("P1", "1")})));
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("2"));
}

// Rows are written past the save code to create states that a save would not leave: lines out of
// order, a part missing from the part master, blanks around the text and an unknown orderer.
TEST_F(programme_test, a_programme_is_shown_in_line_order_with_its_orderer) {
    // The radif values 5, 1, 3 are inserted in that order, so a display that followed insertion
    // order would put P2 first. Programme 2 names orderer 99, who is not among the stored
    // partners.
    conn().exec(QStringLiteral("INSERT INTO tolid_program (serial, company, date, person, attach, part, quantity, radif, "
                               "gharar, factory, date_expire) VALUES "
                               "(1, ?, '1402/02/02', '11', ' x ', 'P2', 3.25, 5, 'G1', '77', '    /  /  '), "
                               "(1, ?, '1402/02/02', '11', ' x ', 'P1', 1500, 1, 'G1', '77', '    /  /  '), "
                               "(1, ?, '1402/02/02', '11', ' x ', 'GONE', 1, 3, 'G1', '77', '    /  /  '), "
                               "(2, ?, '1402/02/03', '99', '', 'P1', 1, 0, '', '', '    /  /  ')"),
               {company, company, company, company});
    sheet_rig rig(conn(), program_sheet(), company);
    rig.ctl.show(1);
    const sheet_screen& s = rig.view.screen;
    EXPECT_EQ(s.serial, QStringLiteral("1"));
    EXPECT_EQ(s.value(QStringLiteral("attach")), QStringLiteral("x"));
    EXPECT_EQ(s.value(QStringLiteral("gharar")), QStringLiteral("G1"));
    // The blank date mask comes back exactly as stored, while the attach text above loses its
    // blanks.
    EXPECT_EQ(s.value(QStringLiteral("date_expire")), QStringLiteral("    /  /  "));
    EXPECT_EQ(s.value(QStringLiteral("person")), QStringLiteral("11"));
    EXPECT_EQ(s.value(QStringLiteral("person_name")), QStringLiteral("شركت نور"));
    EXPECT_EQ(s.value(QStringLiteral("no_person")), QStringLiteral("2"));
    // The line whose part is gone is not read; the others by radif, plain.
    ASSERT_EQ(s.lines.size(), 2u);
    // The name cell is not stored with the programme. It is filled in while reading, which is why
    // a line whose part is gone cannot be shown.
    EXPECT_EQ(s.lines[0], (QStringList{QStringLiteral("P1"), QStringLiteral("نام P1"), QStringLiteral("1500")}));
    EXPECT_EQ(s.lines[1], (QStringList{QStringLiteral("P2"), QStringLiteral("نام P2"), QStringLiteral("3.25")}));

    // An orderer that is no partner of the company: empty name, kind "0".
    rig.ctl.show(2);
    // The stored code 99 is not shown either, so the screen does not offer a number without a
    // partner behind it.
    EXPECT_EQ(rig.view.screen.value(QStringLiteral("person")), QString());
    EXPECT_EQ(rig.view.screen.value(QStringLiteral("person_name")), QString());
    EXPECT_EQ(rig.view.screen.value(QStringLiteral("no_person")), QStringLiteral("0"));
    // ... and it is missing from the list tab.
    db::row_set list = program_list(conn(), company);
    // Programme 1 has three stored rows but takes one row in the list.
    ASSERT_EQ(list.record_count(), 1);
    EXPECT_EQ(list.field(QStringLiteral("serial")).toInt(), 1);
    EXPECT_EQ(list.field(QStringLiteral("person_name")).toString(), QStringLiteral("شركت نور"));
}

// Runs one save per case. The case with three lines shows how lines are counted: NOPE is the third
// line, the notice says 3, and the focused line is 2 because the grid counts from 0.
TEST_F(programme_test, each_refusal_has_its_notice_and_saves_nothing) {
    put_contract("C-final", "1");
    put_contract("C-draft", "0");
    // One save attempt and its expected outcome. A line of -1 means that no grid line is pointed
    // at, and an empty focus that no field is.
    struct row_case {
        const char* gharar;
        std::vector<QStringList> lines;
        QString notice;  // empty: saved
        QString focus;
        int line;
    } cases[] = {
        {"C-none", {row("P1", "1")}, contract_unknown, QStringLiteral("mgharar"), -1},
        {"", {row("P1", "1"), row("P2", "1"), row("NOPE", "1")},
         QStringLiteral("خطا در خط 3\r كالا بطور صحيح وارد نشده است . "), QStringLiteral("SSDBGRID1"), 2},
        {"", {QStringList{QStringLiteral("  "), QString(), QStringLiteral("4")}}, texts::no_material, {}, -1},
        {"", {}, texts::no_material, {}, -1},
        // A contract that is not final passes, as does a part without a formula.
        {"C-draft", {row("M1", "1")}, {}, {}, -1},
    };
    for (const row_case& c : cases) {
        // A new rig for every case starts with no messages and no focus, so the exact comparisons
        // below see this case alone. The database carries over, which is why the row count is
        // taken again before each save.
        sheet_rig rig(conn(), program_sheet(), company);
        sheet_screen s = programme(c.lines);
        s.header[QStringLiteral("gharar")] = QString::fromLatin1(c.gharar);
        const qint64 before = count(QStringLiteral("SELECT count(*) FROM tolid_program"));
        const bool saved = rig.save_new(s);
        EXPECT_EQ(saved, c.notice.isEmpty()) << c.gharar;
        if (c.notice.isEmpty())
            continue;
        EXPECT_EQ(rig.said.notices, QStringList{c.notice}) << c.gharar;
        EXPECT_EQ(rig.view.focused, c.focus);
        EXPECT_EQ(rig.view.focused_line, c.line);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_program")), before);
        // After a refusal the entry is still open as a new one, so the user can correct it and
        // save again.
        EXPECT_EQ(rig.ctl.mode(), browse::browse_mode::new_entry);
    }
}

// Saving a programme that is already stored keeps its number and exchanges all its lines, so three
// lines can become one.
TEST_F(programme_test, a_changed_programme_replaces_its_lines_under_its_number) {
    sheet_rig rig(conn(), program_sheet(), company);
    ASSERT_TRUE(rig.save_new(programme({row("P1", "1"), row("P2", "2"), row("P3", "3")})));
    // save_new() left the programme on screen as a stored one, so editing the screen and calling
    // save() makes this an update, not a second programme.
    rig.view.screen.lines = {row("P3", "30")};
    rig.view.screen.header[QStringLiteral("factory")] = QStringLiteral("99");
    ASSERT_TRUE(rig.ctl.save());
    // The result has to be the single value 30. Had the old lines stayed, 1, 2 and 3 would be in
    // the list as well.
    EXPECT_EQ(column(QStringLiteral("SELECT quantity FROM tolid_program WHERE serial = 1")), QStringList{QStringLiteral("30")});
    EXPECT_EQ(text(QStringLiteral("SELECT factory FROM tolid_program")), QStringLiteral("99"));
    EXPECT_EQ(log_rows().last(), QStringLiteral("بروزآوري|تعريف برنامه توليد 1"));
    // No question is asked because nobody else touched the programme between showing and saving
    // it.
    EXPECT_TRUE(rig.said.questions.isEmpty());
}

// Numbers stay without gaps: after 2 of 1 to 4 is deleted, 3 becomes 2 and 4 becomes 3. The
// quantities, which do not change, show which programme moved where.
TEST_F(programme_test, deleting_renumbers_the_later_programmes_and_shows_the_one_now_there) {
    sheet_rig rig(conn(), program_sheet(), company);
    put_programmes(rig, 4);
    rig.ctl.show(2);
    ASSERT_TRUE(rig.ctl.remove());
    EXPECT_EQ(rig.said.questions.last(), QStringLiteral(" سند بطور كامل حذف ميگردد ..... ادامه "));
    EXPECT_EQ(column(QStringLiteral("SELECT serial FROM tolid_program ORDER BY serial")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The former programme 3 (quantity 3) is the new programme 2, on screen.
    EXPECT_EQ(column(QStringLiteral("SELECT quantity FROM tolid_program WHERE serial = 2")), QStringList{QStringLiteral("3")});
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("2"));
    EXPECT_EQ(rig.view.screen.lines[0][2], QStringLiteral("3"));
    // The entry names the number the programme had when it was deleted, although another programme
    // holds that number now. Unlike the text for an insert, this one starts with a blank.
    EXPECT_EQ(log_rows().last(), QStringLiteral("حذف| تعريف برنامه توليد 2"));

    // The last one: the new last is shown; the only one: the empty screen.
    rig.ctl.last();
    ASSERT_TRUE(rig.ctl.remove());
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("2"));
    // Two programmes are left here. The first removal moves the other one down to number 1 and
    // shows it; the second leaves nothing to show and the controller goes to its empty mode.
    rig.ctl.first();
    ASSERT_TRUE(rig.ctl.remove());
    ASSERT_TRUE(rig.ctl.remove());
    EXPECT_EQ(rig.ctl.mode(), browse::browse_mode::empty);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_program")), 0);

    // Answering no deletes nothing.
    put_programmes(rig, 1);
    rig.said.answer = false;
    EXPECT_FALSE(rig.ctl.remove());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_program")), 1);
}

// Because deletions renumber, a number alone does not identify a programme. Before a save or a
// deletion, what is stored under the number has to match what was shown, otherwise another user's
// programme would be lost.
TEST_F(programme_test, a_programme_changed_under_the_user_is_never_overwritten) {
    sheet_rig rig(conn(), program_sheet(), company);
    put_programmes(rig, 4);
    auto other = second_connection();
    const QString moved = browse::moved_question;

    // Programme 3 on screen; another workstation deletes programme 2, so
    // number 3 now holds the former programme 4.
    rig.ctl.show(3);
    // The deletion runs on a second connection, so the rig learns nothing of it. Numbers 1, 2, 3
    // now hold quantities 1, 3, 4, while the rig still shows the programme with quantity 3 as
    // number 3.
    erase_sheet(*other, program_sheet(), 2, company);
    rig.view.screen.lines = {row("P2", "333")};
    rig.said.answer = false;
    EXPECT_FALSE(rig.ctl.save());
    EXPECT_EQ(rig.said.questions, QStringList{moved});
    EXPECT_EQ(column(QStringLiteral("SELECT quantity FROM tolid_program WHERE serial = 3")), QStringList{QStringLiteral("4")});
    // Nor deleted in its place.
    EXPECT_FALSE(rig.ctl.remove());
    EXPECT_EQ(rig.said.notices.last(), browse::moved_question_first);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_program")), 3);

    // Yes: saved as a new programme under the next number.
    rig.said.answer = true;
    // The edited line with 333 survived both refusals and is now inserted as number 4. The
    // programme it was first read from stays as it was, under number 2 with quantity 3.
    ASSERT_TRUE(rig.ctl.save());
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("4"));
    EXPECT_EQ(column(QStringLiteral("SELECT quantity FROM tolid_program ORDER BY serial")),
              (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("333")}));
    EXPECT_EQ(log_rows().last(), QStringLiteral("درج|تعريف برنامه توليد 4"));

    // Deleted past the largest number: the same question.
    rig.said.clear();
    // Showing programme 4 again takes its present content as the new basis for comparison, so the
    // next question can only come from the deletion that follows.
    rig.ctl.show(4);
    // This time nothing is stored under the shown number. That counts as moved too; the save must
    // not quietly bring the programme back.
    other->exec(QStringLiteral("DELETE FROM tolid_program WHERE serial >= 3"));
    rig.said.answer = false;
    EXPECT_FALSE(rig.ctl.save());
    EXPECT_EQ(rig.said.questions, QStringList{moved});
}

// Two threads save ten programmes each over their own connections. Taking the largest number plus
// one is only correct if both cannot read the same largest number, and this test makes them
// compete for it.
TEST_F(programme_test, two_workstations_saving_at_once_take_distinct_numbers) {
    constexpr int per_station = 10;
    // Atomic because both threads add to it. The threads count their failures here and the main
    // thread checks the sum after joining them.
    std::atomic<int> failures{0};
    auto station = [&](int which) {
        auto c = second_connection();
        sheet_rig rig(*c, program_sheet(), company);
        // Quantities start at 100 for one station and 200 for the other, so a stored row can be
        // traced to its writer.
        for (int i = 0; i < per_station; ++i)
            if (!rig.save_new(programme({row("P1", QByteArray::number(which * 100 + i).constData())})))
                ++failures;
        failures += int(rig.said.errors.size());
    };
    std::thread a(station, 1), b(station, 2);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    // The set drops duplicates, so a size of 20 proves that no number was given twice. With a
    // maximum of 20 as well, there is no gap either.
    std::set<QString> numbers;
    for (const QString& n : column(QStringLiteral("SELECT serial FROM tolid_program")))
        numbers.insert(n);
    EXPECT_EQ(int(numbers.size()), 2 * per_station);
    EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM tolid_program")), 2 * per_station);
}

// Monthly lines count their positions from 1, daily ones from 0. The empty second line is dropped
// and its position left out, so the stored positions are 1 and 3.
TEST_F(programme_test, a_monthly_programme_stores_its_month_number_and_positions_from_one) {
    sheet_rig rig(conn(), program_month_sheet(), company);
    ASSERT_TRUE(rig.save_new(monthly(QStringLiteral(" مهر "), {row("P1", "5"), QStringList{}, row("P2", "6")})));
    db::row_set r = conn().query(QStringLiteral("SELECT month, num_month, radif FROM tolid_program_month ORDER BY radif"));
    ASSERT_EQ(r.record_count(), 2);
    // Both sides are compared without outer blanks, so this line does not settle whether the
    // stored text is padded.
    EXPECT_EQ(r.rows()[0][0].toString().trimmed(), QStringLiteral("مهر"));
    EXPECT_EQ(r.rows()[0][1].toInt(), 7);
    EXPECT_EQ(r.rows()[0][2].toInt(), 1);
    EXPECT_EQ(r.rows()[1][2].toInt(), 3);
    EXPECT_EQ(log_rows(), QStringList{QStringLiteral("درج|تعريف برنامه ماهيانه توليد 1")});
    // Two programmes of one month are both kept.
    ASSERT_TRUE(rig.save_new(monthly(QStringLiteral("مهر"), {row("P3", "1")})));
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT serial) FROM tolid_program_month WHERE num_month = 7")), 2);
    rig.ctl.first();
    EXPECT_EQ(rig.view.screen.value(QStringLiteral("month")), QStringLiteral("مهر"));
    ASSERT_TRUE(rig.ctl.remove());
    EXPECT_EQ(log_rows().last(), QStringLiteral("حذف| تعريف برنامه ماهيانه توليد 1"));
    // Deleting programme 1 moved the second one of the same month down to number 1; its part P3
    // proves which one is left.
    EXPECT_EQ(text(QStringLiteral("SELECT part FROM tolid_program_month WHERE serial = 1")), QStringLiteral("P3"));

    // No month, or a text that is no month's name: refused.
    for (const QString& m : {QString(), QStringLiteral("  "), QStringLiteral("مهرماه")}) {
        // Clears the notices of the case before, since the list is compared as a whole.
        rig.said.clear();
        EXPECT_FALSE(rig.save_new(monthly(m, {row("P1", "1")})));
        EXPECT_EQ(rig.said.notices, QStringList{no_month});
    }
}

// Month numbers count from 1, which leaves 0 free to mean that the text is no month's name. Outer
// blanks are ignored, but the spelling has to match the list letter for letter.
TEST(programme_months, names_and_numbers) {
    EXPECT_EQ(month_names().size(), 12);
    EXPECT_EQ(month_number(QStringLiteral("فروردين")), 1);
    EXPECT_EQ(month_number(QStringLiteral(" اسفند")), 12);
    EXPECT_EQ(month_number(QStringLiteral("دی")), 0);  // Persian yeh: not the list's text
}

// C2 is stored before C1, yet C1 is expected first, so the list is sorted by number. The draft C3
// is left out, and the orderer's name is the family name followed by the first name.
TEST_F(programme_test, look_up_lists_offer_final_contracts_and_products) {
    put_contract("C2", "1");
    put_contract("C1", "1", QStringLiteral("10"));
    put_contract("C3", "0");
    db::row_set contracts = contract_list(conn(), company);
    ASSERT_EQ(contracts.record_count(), 2);
    EXPECT_EQ(contracts.field(QStringLiteral("number")).toString(), QStringLiteral("C1"));
    EXPECT_EQ(contracts.field(QStringLiteral("person_name")).toString(), QStringLiteral("رضايي علي"));

    // An inactive product stays in the full list. The mark takes effect in narrowed_products(), as
    // the checks below show.
    conn().exec(QStringLiteral("UPDATE stock_part SET active_product = 0 WHERE number = 'P2'"));
    db::row_set parts = product_parts(conn(), company);
    QStringList codes;
    for (const QVariantList& r : parts.rows())
        codes << r[0].toString();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")}));
    // The two vectors run in parallel: entry i of active_product belongs to row i. A row is marked
    // when both of its flag columns are 1, so P2 gets false.
    pick_list list;
    for (const QVariantList& r : parts.rows()) {
        list.rows.emplace_back(r[0].toString(), r[1].toString().trimmed());
        list.active_product.push_back(r[5].toInt() == 1 && r[6].toInt() == 1);
    }
    // The result holds row indexes into the list, not codes. P3 is row 2, and an empty text
    // selects every marked row, here 0 and 2.
    EXPECT_EQ(narrowed_products(list, QStringLiteral(" P3")), std::vector<int>{2});
    EXPECT_EQ(narrowed_products(list, QString()), (std::vector<int>{0, 2}));
    // A search that matches nothing gives an empty list of rows, which differs from the false
    // result below, where narrowing is not possible at all.
    EXPECT_EQ(narrowed_products(list, QStringLiteral("zz")), std::vector<int>{});
    // A list without the marks is never narrowed.
    list.active_product.clear();
    EXPECT_FALSE(narrowed_products(list, QString()));
}

}  // namespace
