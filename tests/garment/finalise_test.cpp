/*
 * Checks how a span of cutting sheets is locked against a test database. proposed_range works out
 * the dates to offer from the stored final flags, finalise_sheets sets those flags and writes one
 * log row, and a save of a locked sheet is then refused. Sheets go in through the cutting_rig's
 * own save, while the final and batel flags are forced with SQL where a test needs a given
 * starting state.
 */
#include "garment/garment_fixture.h"
#include "garment/cutting_rig.h"

#include "garment/sheet/finalise.h"

using namespace garment;

namespace {

class finalise_test : public garment_db_test {
protected:
    // Dereferences the lookup unchecked, so the literal has to be a known form name; an unknown
    // one gives null, as the last test shows.
    const finalise_kind& cutting() { return *finalise_kind_of(QStringLiteral("tolid_cloth_boresh_final")); }
    void put(cutting_rig& rig, std::initializer_list<const char*> dates) {
        // A failed ASSERT returns from put alone, and the calling test goes on with fewer sheets.
        for (const char* d : dates)
            ASSERT_TRUE(rig.save_new(sheet(QString::fromLatin1(d))));
    }
    finalise_range range() { return proposed_range(conn(), cutting().table, company); }
};

TEST_F(finalise_test, the_range_runs_from_the_last_final_date_to_the_last_open_one) {
    const QString empty = QStringLiteral("    /  /  ");
    // No sheet at all.
    finalise_range r = range();
    EXPECT_EQ(r.last_serial, QStringLiteral("0"));
    EXPECT_EQ(r.last_date + r.from + r.to, empty + empty + empty);

    cutting_rig rig(conn(), company);
    // The dates are out of order on purpose of the check: serials 1, 2 and 3 get 01/05, 01/20 and
    // 01/10, so the upper end must be the largest date and not that of the last serial.
    put(rig, {"1402/01/05", "1402/01/20", "1402/01/10"});
    r = range();
    EXPECT_EQ(r.last_serial, QStringLiteral("0"));
    EXPECT_EQ(r.last_date, empty);
    EXPECT_EQ(r.from, QStringLiteral("1402/01/05"));
    EXPECT_EQ(r.to, QStringLiteral("1402/01/20"));

    // Sheets up to 01/10 final: the largest final number and the last final date, two maxima.
    conn().exec(QStringLiteral("UPDATE tolid_cloth_boresh SET final = 1 WHERE date <= '1402/01/10'"));
    // Serials 1 and 3 are final now. The range starts again on the last final date, 01/10, and
    // ends on 01/20, the date of serial 2, still open.
    r = range();
    EXPECT_EQ(r.last_serial, QStringLiteral("3"));
    EXPECT_EQ(r.last_date, QStringLiteral("1402/01/10"));
    EXPECT_EQ(r.from, QStringLiteral("1402/01/10"));
    EXPECT_EQ(r.to, QStringLiteral("1402/01/20"));

    // All final: both ends on the last final date.
    conn().exec(QStringLiteral("UPDATE tolid_cloth_boresh SET final = 1"));
    r = range();
    EXPECT_EQ(r.from, QStringLiteral("1402/01/20"));
    EXPECT_EQ(r.to, QStringLiteral("1402/01/20"));
}

TEST_F(finalise_test, finalising_the_proposed_range_locks_every_sheet_in_it_with_one_log_row) {
    cutting_rig rig(conn(), company);
    put(rig, {"1402/01/05", "1402/01/12", "1402/01/20", "1402/01/21"});
    // Serial 2 is made void, and the lock is expected to take it like the others.
    conn().exec(QStringLiteral("UPDATE tolid_cloth_boresh SET batel = 1 WHERE serial = 2"));
    finalise_sheets(conn(), cutting(), QStringLiteral("1402/01/05"), QStringLiteral("1402/01/20"), company);
    // Both ends belong to the range: 01/05 and 01/20 are locked, and 01/21 stays open.
    EXPECT_EQ(column(QStringLiteral("SELECT final FROM tolid_cloth_boresh ORDER BY serial")),
              (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(log_rows().last(),
              QStringLiteral("قطعي نمودن|برگه هاي توليد اطلاعات واحد برش از تاريخ 1402/01/05 تا تاريخ 1402/01/20"));

    // A later save of one of them is refused.
    rig.ctl.first();
    rig.said.clear();
    EXPECT_FALSE(rig.ctl.save());
    EXPECT_EQ(rig.said.notices, QStringList{final_save_notice});

    // A range that matches nothing (to before from) changes nothing and still logs.
    const int logged = int(log_rows().size());
    finalise_sheets(conn(), cutting(), QStringLiteral("1402/01/21"), QStringLiteral("1402/01/01"), company);
    // The one open sheet is dated 01/21, which meets the lower bound but not the upper one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_boresh WHERE final = 0")), 1);
    EXPECT_EQ(int(log_rows().size()), logged + 1);
}

TEST_F(finalise_test, the_four_units_dialogs_are_rows_of_one_kit) {
    for (const char* form : {"tolid_cloth_boresh_final", "tolid_cloth_dokht_final", "tolid_cloth_tamir_final",
                             "tolid_cloth_dokht_riz_final"})
        ASSERT_NE(finalise_kind_of(QString::fromLatin1(form)), nullptr) << form;
    EXPECT_EQ(finalise_kind_of(QStringLiteral("tolid_cloth_dokht_final"))->log_text,
              QStringLiteral("برگه هاي توليد اطلاعات واحد دوخت از تاريخ "));
    EXPECT_EQ(finalise_kind_of(QStringLiteral("tolid_final")), nullptr);
}

}  // namespace
