/*
 * Runs the window that takes the final mark off a range of sheets, and the functions under it,
 * against a real table of cutting sheets. A test first writes sheets and marks some of them final,
 * then calls the proposal or clearing function directly or drives the window by combo box, button
 * and keys. Results are read back from the table and the production log, so a wrong filter on
 * unit, company or date shows up as a changed mark or log row. Sheets have to be in place before
 * the window opens or a unit is picked, since its boxes are filled from the table.
 */
#include "garment/garment_fixture.h"
#include "production/window_fixture.h"

#include "garment/cutting/cutting_sheet.h"
#include "garment/sheet/unfinalise_window.h"
#include "platform/ui/date_box.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace garment;

namespace {

class unfinalise_test : public production_window_test {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the masters are written through its
        // connection and for its company.
        production_window_test::SetUp();
        put_garment_masters(conn(), company);
    }
    // Cutting sheets 1.. dated as given, the first `final` of them final.
    void put_cutting(std::initializer_list<const char*> dates, int finals, int in_company) {
        // Serials start again at 1 on each call, so two companies can hold sheets with the same
        // numbers.
        qint64 serial = 1;
        for (const char* d : dates)
            write_cutting_sheet(conn(), complete_sheet(QString::fromLatin1(d)), serial++, in_company);
        // Serials count up from 1, so the limit doubles as a count: 3 marks sheets 1, 2 and 3, and
        // 0 marks none.
        conn().exec(QStringLiteral("UPDATE tolid_cloth_boresh SET final = 1 WHERE company = ? AND serial <= ?"),
                    {in_company, finals});
    }
    // One entry per sheet in serial order. DISTINCT folds the rows of a sheet into one; a sheet
    // whose rows disagreed would appear twice and make the list too long, so a half-cleared sheet
    // fails the comparison.
    QStringList finals(int in_company) {
        QStringList out;
        for (const QVariantList& r : conn()
                                         .query(QStringLiteral("SELECT DISTINCT serial, final FROM tolid_cloth_boresh "
                                                               "WHERE company = ? ORDER BY serial"),
                                                {in_company})
                                         .rows())
            out << r[1].toString();
        return out;
    }
    // The window is given the address of the connection, so it must be destroyed before the
    // fixture is. Holding it in a local of the test body ensures that.
    std::unique_ptr<tolid_cloth_unfinal> open() { return shown(std::make_unique<tolid_cloth_unfinal>(&conn(), prompts())); }
    static void pick(tolid_cloth_unfinal& w, const QString& unit) {
        const int i = w.Combo1->findText(unit);
        // A failed assertion here leaves only this helper, and the calling test runs on with the
        // unit unchanged.
        ASSERT_GE(i, 0) << unit.toStdString();
        w.Combo1->setCurrentIndex(i);
    }
};

TEST_F(unfinalise_test, the_proposal_is_the_last_final_day_or_else_all_sheets_of_the_unit) {
    const QString empty = QStringLiteral("    /  /  ");
    // No sheet at all: two empty dates.
    finalise_range r = unfinalise_proposal(conn(), QStringLiteral("tolid_cloth_boresh"), company);
    EXPECT_EQ(r.last_serial + r.last_date + r.from + r.to, QStringLiteral("0") + empty + empty + empty);

    put_cutting({"1390/01/05", "1390/02/01", "1390/02/15", "1390/03/01"}, 0, company);
    r = unfinalise_proposal(conn(), QStringLiteral("tolid_cloth_boresh"), company);
    // With no final sheet the last serial and date stay blank, while the range runs from the
    // earliest sheet to the latest.
    EXPECT_EQ(r.last_serial + r.last_date, QStringLiteral("0") + empty);
    EXPECT_EQ(r.from + u'-' + r.to, QStringLiteral("1390/01/05-1390/03/01"));

    conn().exec(QStringLiteral("UPDATE tolid_cloth_boresh SET final = 1 WHERE serial <= 3"));
    r = unfinalise_proposal(conn(), QStringLiteral("tolid_cloth_boresh"), company);
    EXPECT_EQ(r.last_serial, QStringLiteral("3"));
    // Sheet 3 is the last final one, so its day fills both ends; the later sheet 4 is not final
    // and does not stretch the range.
    EXPECT_EQ(r.last_date + u'-' + r.from + u'-' + r.to, QStringLiteral("1390/02/15-1390/02/15-1390/02/15"));
}

TEST_F(unfinalise_test, confirming_clears_the_final_mark_of_the_range_of_one_unit_and_company_with_one_log_row) {
    put_cutting({"1390/01/05", "1390/02/01", "1390/02/15", "1390/03/01"}, 4, company);
    // The second company repeats serials and dates that fall inside the range cleared below, so
    // its marks survive only if the company is respected.
    put_cutting({"1390/01/05", "1390/02/01"}, 2, company + 1);
    auto w = open();
    pick(*w, QStringLiteral("اطلاعات واحد برشكاري"));
    EXPECT_EQ(w->Label2->text(), QStringLiteral("اطلاعات واحد برشكاري از تاريخ "));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("4"));
    EXPECT_EQ(w->text3->date_text() + u'-' + w->text4->date_text(), QStringLiteral("1390/03/01-1390/03/01"));

    // Declining changes nothing and shows nothing.
    w->text3->set_date_text(QStringLiteral("1390/02/01"));
    answer = false;
    EXPECT_FALSE(w->run());
    EXPECT_EQ(finals(company), (QStringList{"1", "1", "1", "1"}));
    EXPECT_TRUE(short_notices.isEmpty());

    answer = true;
    // Counted just before the click, so the difference is what this one confirmation logs.
    const qsizetype logged = production_log_rows(conn(), company).size();
    QTest::mouseClick(w->ok, Qt::LeftButton);
    EXPECT_EQ(questions.last(), unfinalise_question);
    EXPECT_EQ(short_notices.last(), unfinalised_notice);
    // Both ends are inclusive: sheet 2 lies on the from date and sheet 4 on the to date, while
    // sheet 1 of 1390/01/05 falls before the range.
    EXPECT_EQ(finals(company), (QStringList{"1", "0", "0", "0"}));
    EXPECT_EQ(finals(company + 1), (QStringList{"1", "1"}));
    const QStringList log = production_log_rows(conn(), company);
    ASSERT_EQ(log.size(), logged + 1);
    EXPECT_EQ(log.last(), QStringLiteral("غير قطعي نمودن|اطلاعات واحد برشكاري از تاريخ 1390/02/01 تا تاريخ 1390/03/01"));
    // The window stays open with its boxes as they were.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->text3->date_text(), QStringLiteral("1390/02/01"));

    // An empty from date reaches back to the first sheet.
    conn().exec(QStringLiteral("UPDATE tolid_cloth_boresh SET final = 1"));
    // The to date is still 1390/03/01 from the run above, so all four sheets are in range.
    w->text3->set_date_text(QString());
    ASSERT_TRUE(w->run());
    EXPECT_EQ(finals(company), (QStringList{"0", "0", "0", "0"}));
}

TEST_F(unfinalise_test, the_sewing_unit_logs_its_text_and_dates_and_other_units_keep_their_state) {
    put_cutting({"1390/01/05"}, 1, company);
    // The pointer is used after the loop, so unfinalise_units() has to return storage that
    // outlasts it.
    const unfinalise_unit* sewing = nullptr;
    for (const unfinalise_unit& u : unfinalise_units())
        if (u.table == QStringLiteral("tolid_cloth_dokht"))
            sewing = &u;
    ASSERT_NE(sewing, nullptr);
    EXPECT_EQ(sewing->text, QStringLiteral("اطلاعات واحد دوخت"));
    unfinalise_sheets(conn(), *sewing, QStringLiteral("1390/01/01"), QStringLiteral("1390/02/15"), company);
    EXPECT_EQ(production_log_rows(conn(), company).last(),
              QStringLiteral("غير قطعي نمودن|اطلاعات واحد دوخت از تاريخ 1390/01/01 تا تاريخ 1390/02/15"));
    // The cutting sheet of 1390/01/05 is within the dates just cleared, so it keeps its mark only
    // because the sewing unit works on another table.
    EXPECT_EQ(finals(company), QStringList{"1"});

    // A from date after the to date changes nothing, yet logs.
    const qsizetype logged = production_log_rows(conn(), company).size();
    unfinalise_sheets(conn(), unfinalise_units()[1], QStringLiteral("1390/03/01"), QStringLiteral("1390/01/01"),
                      company);
    EXPECT_EQ(finals(company), QStringList{"1"});
    EXPECT_EQ(production_log_rows(conn(), company).size(), logged + 1);
}

TEST_F(unfinalise_test, the_window_opens_on_the_first_unit_with_ok_focused_and_the_to_date_out_of_reach) {
    put_cutting({"1390/01/05", "1390/02/15"}, 2, company);
    auto w = open();
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("اطلاعات واحد طراحي"));
    EXPECT_FALSE(w->Combo1->isEditable());
    EXPECT_NE(w->Combo1->findText(QStringLiteral("اطلاعات واحد رنگ")), -1);
    // Only cutting sheets were written, so the first unit has no final serial to show.
    EXPECT_EQ(w->Text1->text(), QStringLiteral("0"));
    EXPECT_EQ(QApplication::focusWidget(), w->ok);

    // Picking a unit with the keyboard refills the boxes.
    w->Combo1->setFocus();
    const int cutting = w->Combo1->findText(QStringLiteral("اطلاعات واحد برشكاري"));
    // Stepping by key sends the change through the combo box's own handling. Were the unit not
    // found, the index of -1 would skip the loop and the box checks below would fail.
    while (w->Combo1->currentIndex() < cutting)
        QTest::keyClick(w->Combo1, Qt::Key_Down);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("2"));
    EXPECT_EQ(w->text4->date_text(), QStringLiteral("1390/02/15"));

    // Typing into the to date changes nothing; clicking it moves on.
    QTest::keyClicks(w->text4, QStringLiteral("13990101"));
    EXPECT_EQ(w->text4->date_text(), QStringLiteral("1390/02/15"));
    QTest::mouseClick(w->text4, Qt::LeftButton);
    // Runs the event loop briefly, so that a focus change queued by the click can take effect
    // before the check.
    QTest::qWait(20);
    EXPECT_NE(QApplication::focusWidget(), w->text4);
    // A Tab from the from date passes over the to date to ok.
    w->text3->setFocus();
    QTest::keyClick(w->text3, Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), w->ok);

    // Esc closes it.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

}  // namespace
