/*
 * Exercises the deductions sheet without its window: a rig drives the controller on a test
 * database, and the outcome is read back from the table, the log and the search. sheet_of builds a
 * screen that passes the check, and a test then spoils or changes single fields of it. Saves go
 * through save_new for a new sheet, or ctl.save for the sheet on the screen. Tests that need a
 * state the rig cannot produce, such as a vanished worker or a finalised sheet, change the
 * database directly between two steps.
 */
#include "garment/garment_fixture.h"
#include "garment/sheet_rig.h"

#include "garment/deductions/deductions_sheet.h"
#include "garment/settings/workers.h"
#include "garment/sheet/finalise.h"
#include "platform/db/decimal_text.h"

using namespace garment;

namespace {

using deductions_rig = sheet_rig<deductions_screen>;

// A complete sheet of worker C1 ("برشکار1 خانواده").
deductions_screen sheet_of(const QString& money, bool adding = false, const QString& menus = QStringLiteral("مساعده"),
                           const QString& date = QStringLiteral("1402/04/01")) {
    // The worker's code and box text are set together because the check looks at both: a code with
    // an empty text is refused as a bad worker. The remark and the void mark keep their defaults.
    deductions_screen s;
    s.date = date;
    s.person = QStringLiteral("C1");
    s.person_name = s.person_text = QStringLiteral("برشکار1 خانواده");
    s.menus = menus;
    s.money = money;
    s.adding = adding;
    return s;
}

class deductions_sheet_test : public garment_db_test {
protected:
    // Each call makes a new rig on the same connection and company, so a later rig sees what an
    // earlier one stored.
    deductions_rig rig() { return deductions_rig(conn(), company, deductions_kind(), deductions_rules()); }
    // One line a sheet in serial order, its columns joined by a bar, as in
    // "1|12345|مساعده|0|C1|0|0". The amount passes through the decimal type, and texts are trimmed
    // so that padding cannot upset a comparison.
    QStringList stored() {
        QStringList out;
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT serial, money, menus, adding, person, batel, final FROM tolid_cloth_menus "
                                         "ORDER BY serial"))
                 .rows())
            out << QStringList{r[0].toString(), db::plain_text(db::decimal::from_variant(r[1])),
                               r[2].toString().trimmed(), r[3].toString(), r[4].toString().trimmed(), r[5].toString(),
                               r[6].toString()}
                       .join(u'|');
        return out;
    }
};

TEST_F(deductions_sheet_test, the_first_sheet_is_number_one_its_amount_stored_whole_and_logged) {
    deductions_rig r = rig();
    EXPECT_EQ(r.view.screen.serial, QStringLiteral("0"));  // the empty state
    ASSERT_TRUE(r.save_new(sheet_of(QStringLiteral("12,345")))) << r.said.notices.join(u'\n').toStdString();
    // The amount is stored as a whole number by rounding, not by cutting: 99.5 becomes 100. The
    // grouping comma of the sheet before is dropped, so 12,345 is stored as 12345.
    ASSERT_TRUE(r.save_new(sheet_of(QStringLiteral("99.5"), true, QStringLiteral("دستمزد ثابت"))));
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1|12345|مساعده|0|C1|0|0"),
                                     QStringLiteral("2|100|دستمزد ثابت|1|C1|0|0")}));
    EXPECT_EQ(log_rows(), (QStringList{QStringLiteral("درج| فرم ثبت اطلاعات كسورات به سريال 1"),
                                       QStringLiteral("درج| فرم ثبت اطلاعات كسورات به سريال 2")}));

    // Shown again: the amount grouped, the worker's name from the persons.
    r.ctl.first();
    EXPECT_EQ(r.view.screen.money, QStringLiteral("12,345"));
    EXPECT_EQ(r.view.screen.person_name, QStringLiteral("برشکار1 خانواده"));
    // Sheet 2 is an addition and sheet 1 is not, so a mark carried over from sheet 2 would show
    // here.
    EXPECT_FALSE(r.view.screen.adding);
    // Saving a sheet that is already stored updates its row: the log gains an update entry for
    // serial 1 and the table still holds two sheets.
    r.view.screen.attach = QStringLiteral("اصلاح");
    ASSERT_TRUE(r.ctl.save());
    EXPECT_EQ(log_rows().last(), QStringLiteral("بروزآوري| فرم ثبت اطلاعات كسورات به سريال 1"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_menus")), 2);
}

TEST_F(deductions_sheet_test, the_save_refuses_in_order_and_writes_nothing) {
    using namespace deductions_notice;
    // Date, type and amount are all missing here, yet the date is the one named, which pins it as
    // the first check.
    deductions_screen empty_date = sheet_of({});
    empty_date.date = calendar::empty_date;
    empty_date.menus.clear();
    // A type of blanks counts as missing, and it is named before the amount, which is empty too.
    deductions_screen no_menus = sheet_of({});
    no_menus.menus = QStringLiteral("  ");
    // With neither code nor text the notice is no_worker. The next case keeps the code C1 and
    // empties only the text, which gives bad_worker instead.
    deductions_screen no_person = sheet_of(QStringLiteral("5"));
    no_person.person.clear();
    no_person.person_text.clear();
    deductions_screen emptied_box = sheet_of(QStringLiteral("5"));
    emptied_box.person_text.clear();
    // One character over the limit of 20; the last line of the test shows that exactly 20 pass.
    deductions_screen long_type = sheet_of(QStringLiteral("5"), false, QString(21, u'ن'));
    const struct {
        const char* name;
        deductions_screen s;
        QString said;
        QString focus;
    } cases[] = {{"no date", empty_date, no_date, QStringLiteral("mdate")},
                 {"no type", no_menus, no_type, QStringLiteral("mmenus")},
                 {"empty amount", sheet_of({}), no_amount, QStringLiteral("mmoney")},
                 {"zero amount", sheet_of(QStringLiteral("0")), no_amount, QStringLiteral("mmoney")},
                 {"no worker", no_person, no_worker, QStringLiteral("list_person")},
                 {"worker box emptied", emptied_box, bad_worker, QStringLiteral("list_person")},
                 {"type past its column", long_type,
                  QStringLiteral("نوع : مقدار وارد شده از اندازه مجاز بيشتر است ..... حداكثر 20 كاراكتر "),
                  QStringLiteral("mmenus")}};
    // Each case is checked twice: the plain function gives the notice and the box to focus, then a
    // save through a fresh rig must fail. The count after the loop covers all the cases together.
    for (const auto& c : cases) {
        const std::optional<browse::refusal> r = check_deductions_sheet(c.s);
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->notice, c.said) << c.name;
        EXPECT_EQ(r->focus, c.focus) << c.name;
        deductions_rig rig_ = rig();
        EXPECT_FALSE(rig_.save_new(c.s)) << c.name;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_menus")), 0);
    EXPECT_FALSE(check_deductions_sheet(sheet_of(QStringLiteral("1"), false, QString(20, u'ن'))));
}

TEST_F(deductions_sheet_test, a_removed_worker_leaves_the_box_empty_refuses_the_save_and_drops_out_of_the_list) {
    deductions_rig r = rig();
    ASSERT_TRUE(r.save_new(sheet_of(QStringLiteral("700"))));
    // Only the person goes; the sheet keeps the code C1 in its own row.
    conn().exec(QStringLiteral("DELETE FROM person_person WHERE person = 'C1'"));
    // A new rig shows the stored sheet without being moved to it. The code comes from the sheet
    // but the name from the persons, so the box stays empty and the unchanged sheet can no longer
    // be saved.
    deductions_rig again = rig();
    EXPECT_EQ(again.view.screen.person, QStringLiteral("C1"));
    EXPECT_TRUE(again.view.screen.person_text.isEmpty());
    EXPECT_FALSE(again.ctl.save());
    EXPECT_EQ(again.said.notices, QStringList{deductions_notice::bad_worker});
    // The sheet is still in the table, but the search lists only sheets whose worker is found
    // among the persons.
    EXPECT_EQ(search_deductions(conn(), {}, company).record_count(), 0);
}

TEST_F(deductions_sheet_test, the_search_filters_by_worker_type_remark_and_void_and_totals_both_kinds) {
    deductions_rig r = rig();
    ASSERT_TRUE(r.save_new(sheet_of(QStringLiteral("1000"))));
    ASSERT_TRUE(r.save_new(sheet_of(QStringLiteral("250"), true, QStringLiteral("پاداش"))));
    // The third sheet differs in worker, remark and void mark, so that a filter on one of these
    // can tell it from the first two.
    deductions_screen other = sheet_of(QStringLiteral("40"));
    other.person = QStringLiteral("C2");
    other.person_text = other.person_name = QStringLiteral("برشکار2 خانواده");
    other.attach = QStringLiteral("50% سهم");
    other.batel = true;
    ASSERT_TRUE(r.save_new(other));
    // The same code twice in the persons still lists a sheet once.
    conn().exec(QStringLiteral("INSERT INTO person_person (company, name, family, person, active) VALUES (?, 'x', 'y', 'C2', 1)"),
                {company});

    // Columns are looked up by name, so the helper does not depend on their order in the search
    // result.
    const auto serials = [&](const deductions_filters& f) {
        QStringList out;
        const db::row_set rows = search_deductions(conn(), f, company);
        for (const QVariantList& row : rows.rows())
            out << row[rows.column_index(QStringLiteral("serial"))].toString() + u':' +
                       row[rows.column_index(QStringLiteral("person_name"))].toString().trimmed();
        return out;
    };
    // Empty filters list void sheets too. The total adds deductions and additions alike, 1000 +
    // 250 + 40 = 1290; if the doubled person C2 repeated its sheet, there would be four rows and
    // 1330.
    const db::row_set all = search_deductions(conn(), {}, company);
    EXPECT_EQ(all.record_count(), 3);
    EXPECT_EQ(db::plain_text(found_deductions_total(all)), QStringLiteral("1290"));
    deductions_filters worker;
    worker.person = QStringLiteral("C1");
    EXPECT_EQ(serials(worker), (QStringList{QStringLiteral("1:برشکار1 خانواده"), QStringLiteral("2:برشکار1 خانواده")}));
    deductions_filters type;
    type.menus = QStringLiteral("پاداش");
    EXPECT_EQ(serials(type), QStringList{QStringLiteral("2:برشکار1 خانواده")});
    // Part of the remark is enough: "50%" finds "50% سهم", the only remark among the three sheets.
    deductions_filters remark;
    remark.attach = QStringLiteral("50%");
    EXPECT_EQ(serials(remark).size(), 1);
    // The two marks are both applied rather than cancelling out, and no sheet is void and valid at
    // once, so nothing is found. The total of no rows then formats as an empty text, not as 0.
    deductions_filters both_void;
    both_void.only_void = both_void.only_valid = true;
    EXPECT_TRUE(serials(both_void).isEmpty());
    EXPECT_EQ(db::formatted_text(found_deductions_total(search_deductions(conn(), both_void, company)),
                                         QStringLiteral("###,###")),
              QString());
}

TEST_F(deductions_sheet_test, a_sheet_finalised_meanwhile_keeps_its_lock_and_its_worker_is_kept_in_the_personnel) {
    deductions_rig r = rig();
    ASSERT_TRUE(r.save_new(sheet_of(QStringLiteral("10"))));
    // The sheet's date, 1402/04/01, lies within the range, so it is finalised while the rig still
    // holds the screen from before. The save must therefore go by the stored state, not by what
    // was loaded.
    finalise_sheets(conn(), *finalise_kind_of(QStringLiteral("tolid_cloth_menus_final")), QStringLiteral("1402/01/01"),
                    QStringLiteral("1402/12/29"), company);
    EXPECT_FALSE(r.ctl.save());
    EXPECT_EQ(r.said.notices, QStringList{final_save_notice});
    // The last column is now 1 and the rest is as first saved, so the refused save neither cleared
    // the lock nor touched the amount.
    EXPECT_EQ(stored(), QStringList{QStringLiteral("1|10|مساعده|0|C1|0|1")});

    // The personnel editor cannot drop a worker a deductions sheet names.
    std::vector<QStringList> workers = read_workers(conn(), company);
    // A removal is expressed by leaving the worker out: check_workers gets the list that is to
    // remain and finds C1 missing from it.
    workers.erase(workers.begin());  // C1
    const std::optional<QString> refusal = check_workers(conn(), workers, company);
    ASSERT_TRUE(refusal);
    // The refusal carries the caption of the sheet kind, which tells the user where the worker is
    // still in use.
    EXPECT_TRUE(refusal->contains(deductions_kind().caption)) << refusal->toStdString();
}

}  // namespace
