/*
 * Saves daily production sheets through their record and controller, without a window, and checks
 * what reaches the database and what the screen shows afterwards. A test builds its lines with
 * daily_row, wraps them in the filled header of daily and hands the screen to a sheet_rig, which
 * keeps the notices, errors and focus for the test to read. The rigs share the fixture's
 * connection and company, so rows stored by one save are still there for the next within a test.
 * The last test skips the sheet and reads the lists of programmes, machines and values directly.
 */
#include "production/production_fixture.h"

#include "production/daily/daily_sheet_record.h"
#include "production/formulas/formula_texts.h"
#include "production/sheet_rig.h"

using namespace production;

namespace {

// One grid row of the eighteen columns, from "column=value" pairs.
QStringList daily_row(std::initializer_list<std::pair<const char*, const char*>> cells) {
    QStringList row;
    // The row gets an empty cell for each column first, because the loop below writes by index and
    // cannot extend it.
    for (int i = 0; i < int(daily_sheet().lines.size()); ++i)
        row << QString();
    // Cells are placed by column name, so pairs may come in any order and a test names only what
    // it needs. The index is used unchecked, so a name has to be a column of the sheet. Values are
    // read as UTF-8 because they may be Persian.
    for (const auto& [field, value] : cells)
        row[daily_sheet().column_of(QString::fromLatin1(field))] = QString::fromUtf8(value);
    return row;
}

// The header is complete enough to be saved, so a test that expects a refusal has to spoil one
// part of it. Plant 3, machine 2 and shift 1 differ on purpose of comparison: two swapped columns
// would show.
sheet_screen daily(std::vector<QStringList> lines) {
    sheet_screen s;
    s.header[QStringLiteral("date")] = QStringLiteral("1402/07/05");
    s.header[QStringLiteral("tolid")] = QStringLiteral("3");
    s.header[QStringLiteral("machine")] = QStringLiteral("2");
    // The machine is given twice, as its number and as the text of its combo; a blank combo alone
    // is enough for a refusal, even with machine 2 set.
    s.header[QStringLiteral("machine_list")] = QStringLiteral("2");
    s.header[QStringLiteral("shift")] = QStringLiteral("1");
    s.header[QStringLiteral("attach")] = QStringLiteral(" شب ");
    s.lines = std::move(lines);
    return s;
}

class daily_sheet_test : public production_db_test {
protected:
    // The header of daily names machine 2, whose name and number the screen looks up here. Each
    // machine carries its serial in both texts, so a wrong match is visible.
    void SetUp() override {
        production_db_test::SetUp();
        for (int m : {1, 2})
            conn().exec(QStringLiteral("INSERT INTO tolid_machine (serial, company, name, number) VALUES (?, ?, ?, ?)"),
                        {m, company, QStringLiteral("ماشين %1").arg(m), QStringLiteral("N%1").arg(m)});
    }
};

TEST_F(daily_sheet_test, a_sheet_of_production_waste_and_stoppage_is_stored_and_shown_with_blank_zeros) {
    sheet_rig rig(conn(), daily_sheet(), company);
    // Typed forms are used on purpose: thousands separators, blanks around texts and a line
    // without a code. They should come back as 1234, 1500.5 and trimmed texts.
    ASSERT_TRUE(rig.save_new(daily({
        daily_row({{"part", "P1"}, {"program", "1,234"}, {"doreh", " كشش "}, {"palet1", "R-1"}, {"quantity1", "1,500.5"},
                   {"time1", "45"}, {"palet_first", "R-0"}, {"quantity_first", "7"}}),
        daily_row({{"quantity1", "9"}}),  // no code: not stored, its position kept
        daily_row({{"part", "P2"}, {"palet2", "R-2"}, {"quantity2", "12"}, {"time2", "5"}}),
        daily_row({{"part", "P1"}, {"tavagof", "برق"}, {"time3", "30"}}),
    })));
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("1"));
    db::row_set r = conn().query(QStringLiteral("SELECT radif, program, quantity1, time1, quantity2, time3, tavagof, doreh, "
                                                "tolid, machine, shift, attach, quantity_first FROM tolid_daily_gelvar "
                                                "WHERE company = ? ORDER BY radif"),
                                 {company});
    // Four lines were given and three are stored, since the one without a code is dropped.
    ASSERT_EQ(r.record_count(), 3);
    // Numbers go through decimal to plain text, so the comparison does not depend on the type in
    // which the database driver returns them.
    auto at = [&](int row, int col) { return db::plain_text(db::decimal::from_variant(r.rows()[row][col])); };
    // radif is the line's position in the grid counted from 0. The dropped line held position 1,
    // so the stored ones are 0, 2 and 3 and are not closed up.
    EXPECT_EQ(at(0, 0), QStringLiteral("0"));
    EXPECT_EQ(at(1, 0), QStringLiteral("2"));
    EXPECT_EQ(at(2, 0), QStringLiteral("3"));
    EXPECT_EQ(at(0, 1), QStringLiteral("1234"));
    EXPECT_EQ(at(0, 2), QStringLiteral("1500.5"));
    EXPECT_EQ(at(0, 3), QStringLiteral("45"));
    EXPECT_EQ(at(1, 4), QStringLiteral("12"));
    EXPECT_EQ(at(2, 5), QStringLiteral("30"));
    EXPECT_EQ(r.rows()[2][6].toString(), QStringLiteral("برق"));
    EXPECT_EQ(r.rows()[0][7].toString(), QStringLiteral("كشش"));
    // Plant 3, machine 2 and shift 1 joined give "321". They are read from the second stored row,
    // which shows that the header is written on later rows too.
    EXPECT_EQ(at(1, 8) + at(1, 9) + at(1, 10), QStringLiteral("321"));
    EXPECT_EQ(r.rows()[1][11].toString(), QStringLiteral("شب"));
    EXPECT_EQ(at(0, 12), QStringLiteral("7"));
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM tolid_carbar_control")), QStringLiteral("تعريف اطلاعات روزانه توليد 1"));

    // Shown again: zero programme and times as empty cells, zero quantities as 0.
    rig.ctl.first();
    const sheet_screen& s = rig.view.screen;
    EXPECT_EQ(s.value(QStringLiteral("machine_name")), QStringLiteral("ماشين 2"));
    EXPECT_EQ(s.value(QStringLiteral("machine_number")), QStringLiteral("N2"));
    EXPECT_EQ(s.value(QStringLiteral("machine_list")), QStringLiteral("2"));
    EXPECT_EQ(s.value(QStringLiteral("tolid")), QStringLiteral("3"));
    // The gap in radif is not shown: the line stored at position 2 comes back as the second line,
    // index 1.
    ASSERT_EQ(s.lines.size(), 3u);
    const QStringList& waste = s.lines[1];
    EXPECT_EQ(waste[0], QStringLiteral("P2"));
    // The part's name was never typed; it is filled in when the sheet is shown.
    EXPECT_EQ(waste[1], QStringLiteral("نام P2"));
    EXPECT_EQ(waste[daily_sheet().column_of(QStringLiteral("program"))], QString());
    EXPECT_EQ(waste[daily_sheet().column_of(QStringLiteral("time1"))], QString());
    EXPECT_EQ(waste[daily_sheet().column_of(QStringLiteral("time2"))], QStringLiteral("5"));
    EXPECT_EQ(waste[daily_sheet().column_of(QStringLiteral("quantity1"))], QStringLiteral("0"));
    EXPECT_EQ(waste[daily_sheet().column_of(QStringLiteral("quantity_end"))], QStringLiteral("0"));
    EXPECT_EQ(s.lines[0][daily_sheet().column_of(QStringLiteral("program"))], QStringLiteral("1234"));

    // Zero header numbers show empty, a machine that is gone empties its boxes.
    conn().exec(QStringLiteral("UPDATE tolid_daily_gelvar SET tolid = 0, machine = 9"));
    // The rows were changed behind the controller, so the sheet has to be read again before the
    // screen can show it. Machine 9 does not exist in the fixture.
    rig.ctl.first();
    EXPECT_EQ(rig.view.screen.value(QStringLiteral("tolid")), QString());
    EXPECT_EQ(rig.view.screen.value(QStringLiteral("machine_name")), QString());
}

TEST_F(daily_sheet_test, each_refusal_has_its_notice_and_focus) {
    struct row_case {
        const char* what;
        const char* machine;
        const char* machine_list;
        const char* date;
        std::vector<QStringList> lines;
        QString notice, focus;
    } cases[] = {
        {"machine 0", "0", "0", "1402/01/01", {daily_row({{"part", "P1"}})}, daily_no_machine, QStringLiteral("machine_list")},
        {"no combo", "2", " ", "1402/01/01", {daily_row({{"part", "P1"}})}, daily_no_machine, QStringLiteral("machine_list")},
        {"no date", "2", "2", "    /  /  ", {daily_row({{"part", "P1"}})}, daily_no_date, QStringLiteral("mdate")},
        {"no rows", "2", "2", "1402/01/01", {}, daily_no_rows, QStringLiteral("SSDBGRID1")},
        {"no code", "2", "2", "1402/01/01", {daily_row({{"time3", "4"}})}, texts::no_material, {}},
        {"bad part", "2", "2", "1402/01/01",
         {daily_row({{"part", "P1"}}), daily_row({}), daily_row({{"part", "X9"}})},
         QStringLiteral("خطا در خط 3\r كالا بطور صحيح وارد نشده است . "), QStringLiteral("SSDBGRID1")},
    };
    for (const row_case& c : cases) {
        // Each case has its own rig, so a notice or focus left by an earlier case cannot satisfy a
        // later one.
        sheet_rig rig(conn(), daily_sheet(), company);
        sheet_screen s = daily(c.lines);
        s.header[QStringLiteral("machine")] = QString::fromLatin1(c.machine);
        s.header[QStringLiteral("machine_list")] = QString::fromLatin1(c.machine_list);
        s.header[QStringLiteral("date")] = QString::fromLatin1(c.date);
        EXPECT_FALSE(rig.save_new(s)) << c.what;
        // Comparing the whole list also proves that a refused sheet gives one notice and no second
        // one.
        EXPECT_EQ(rig.said.notices, QStringList{c.notice}) << c.what;
        EXPECT_EQ(rig.view.focused, c.focus) << c.what;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_daily_gelvar")), 0);
}

TEST_F(daily_sheet_test, too_long_a_text_fails_whole_on_either_back_end) {
    sheet_rig rig(conn(), daily_sheet(), company);
    // The first line is valid and the second has 21 characters in palet1. Neither may remain, nor
    // a log row, so the save has to be undone as a whole.
    EXPECT_FALSE(rig.save_new(daily({daily_row({{"part", "P1"}}), daily_row({{"part", "P2"}, {"palet1", "123456789012345678901"}})})));
    EXPECT_EQ(rig.said.errors.size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_daily_gelvar")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), 0);
    // Twenty characters fit.
    rig.view.screen.lines[1][daily_sheet().column_of(QStringLiteral("palet1"))] = QStringLiteral("12345678901234567890");
    // The failed sheet is still on the screen, so correcting the one cell is enough to save it.
    EXPECT_TRUE(rig.ctl.save());
}

TEST_F(daily_sheet_test, deleting_sheet_5_of_8_renumbers_the_later_ones) {
    sheet_rig rig(conn(), daily_sheet(), company);
    // Each sheet carries its own serial as quantity1, which identifies it after renumbering.
    for (int i = 1; i <= 8; ++i)
        ASSERT_TRUE(rig.save_new(daily({daily_row({{"part", "P1"}, {"quantity1", QByteArray::number(i).constData()}})})));
    rig.ctl.show(5);
    ASSERT_TRUE(rig.ctl.remove());
    // Sheets 6, 7 and 8 have become 5, 6 and 7. The screen stays on serial 5, which now holds the
    // former sheet 6 and so shows quantity 6.
    EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM tolid_daily_gelvar")), 7);
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("5"));
    EXPECT_EQ(rig.view.screen.lines[0][daily_sheet().column_of(QStringLiteral("quantity1"))], QStringLiteral("6"));
    // The saves wrote log rows as well, so the deletion's row is picked by its amal. It names the
    // serial the sheet had when it was deleted.
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM tolid_carbar_control WHERE amal = 'حذف'")),
              QStringLiteral(" تعريف اطلاعات روزانه توليد 5"));
}

TEST_F(daily_sheet_test, lists_offer_machines_programmes_and_list_entries) {
    conn().exec(QStringLiteral("INSERT INTO file_person (company, serial, family, name, laghab, no_person) VALUES (?, '10', 'ف', 'ن', 'ل', 1)"),
                {company});
    // Three programmes on two parts make six rows. Person 99 is not in file_person, so programme 3
    // drops out, and the two parts of each other programme fold into one entry, leaving two.
    for (auto [serial, factory, person] : {std::tuple{1, "20", "10"}, std::tuple{2, "10", "10"}, std::tuple{3, "5", "99"}})
        for (const char* part : {"P1", "P2"})
            conn().exec(QStringLiteral("INSERT INTO tolid_program (serial, company, person, factory, part) VALUES (?, ?, ?, ?, ?)"),
                        {serial, company, QString::fromLatin1(person), QString::fromLatin1(factory), QString::fromLatin1(part)});
    db::row_set programmes = daily_programmes(conn(), company);
    ASSERT_EQ(programmes.record_count(), 2);
    // Factory order 10 comes first although it was inserted after 20.
    EXPECT_EQ(programmes.field(QStringLiteral("factory")).toString(), QStringLiteral("10"));
    EXPECT_EQ(programmes.field(QStringLiteral("person_name")).toString(), QStringLiteral("ف ن ل"));
    EXPECT_EQ(daily_machines(conn(), company).record_count(), 2);

    // The radif values are texts inserted out of order. Sorted as numbers they give 1, 2, 10;
    // sorted as texts 10 would come before 2.
    for (auto [code, radif, text] : {std::tuple{57, "2", " دوم "}, std::tuple{57, "10", "دهم"}, std::tuple{57, "1", "اول"},
                                      std::tuple{62, "1", " برق "}})
        conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain) VALUES (?, ?, ?, ?)"),
                    {code, company, QString::fromLatin1(radif), QString::fromUtf8(text)});
    EXPECT_EQ(daily_value_list(conn(), stage_list_code, company),
              (QStringList{QStringLiteral("اول"), QStringLiteral("دوم"), QStringLiteral("دهم")}));
    // The blanks around this entry are kept, whereas the stage entry above loses its own.
    EXPECT_EQ(daily_value_list(conn(), stoppage_list_code, company), QStringList{QStringLiteral(" برق ")});
}

}  // namespace
