/*
 * Tests cutting sheets from the screen to the database: numbering, save checks, fabric money,
 * deletion, final sheets, clashes between workstations and the search. A test takes the fixture's
 * filled sheet, changes the fields it is about, saves it through a cutting_rig and compares the
 * screen, the prompts, the log and the tables. A sheet is a row of tolid_cloth_boresh, with its
 * sizes, fabrics and cutters in three more tables under the same serial. Deleting a sheet moves
 * the later ones down by one, so a number on the screen can come to mean another sheet.
 */
#include "garment/garment_fixture.h"
#include "garment/cutting_rig.h"

#include "platform/text/text_input.h"

using namespace garment;

namespace {

class cutting_sheet_test : public garment_db_test {
protected:
    // Sheets 1 to n, each with its number as the batch and n size lines.
    void put_sheets(cutting_rig& rig, int n) {
        for (int i = 1; i <= n; ++i) {
            // The day is padded to two digits, so sheet 3 is dated 1402/01/03; n has to stay
            // within the days of a month.
            cutting_screen s = sheet(QStringLiteral("1402/01/%1").arg(i, 2, 10, QChar(u'0')));
            // The batch is ten times the sheet's number. It stays with the sheet when the serials
            // move, so batch 40 under serial 3 reveals the former sheet 4.
            s.serial_boresh = QString::number(i * 10);
            // A failure here leaves this helper but not the test that called it; the message tells
            // which sheet was not saved.
            ASSERT_TRUE(rig.save_new(s)) << i;
        }
    }
};

TEST_F(cutting_sheet_test, a_new_sheet_takes_the_next_number_and_a_second_save_renumbers_its_lines) {
    cutting_rig rig(conn(), company);
    put_sheets(rig, 7);
    // This sheet keeps the fixture's own batch, 12, which the last check of the test looks for in
    // every fabric line.
    cutting_screen s = sheet();
    ASSERT_TRUE(rig.save_new(s));
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("8"));
    EXPECT_EQ(rig.said.short_notices.last(), browse::saved_notice);
    EXPECT_EQ(log_rows().last(), QStringLiteral("درج| فرم ثبت اطلاعات واحد برشکاري سريال 8"));

    // Saved again with three fabric lines: the same number, its rows replaced.
    rig.view.screen.cloth = {sheet().cloth[0], sheet().cloth[0], sheet().cloth[0]};
    // A different part in the middle line shows that the line numbers follow the order on the
    // screen: M1, M2, M1.
    rig.view.screen.cloth[1][cloth_cells::part] = QStringLiteral("M2");
    ASSERT_TRUE(rig.ctl.save());
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("8"));
    EXPECT_EQ(log_rows().last(), QStringLiteral("بروزآوري| فرم ثبت اطلاعات واحد برشکاري سريال 8"));
    // Exactly 1, 2, 3 means that the line of the first save was removed; had it been kept, there
    // would be four rows.
    EXPECT_EQ(column(QStringLiteral("SELECT radif FROM tolid_cloth_boresh_cloth WHERE serial = 8 ORDER BY radif")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(column(QStringLiteral("SELECT part FROM tolid_cloth_boresh_cloth WHERE serial = 8 ORDER BY radif")),
              (QStringList{QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M1")}));
    // The second save must not add another header row under the same serial.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_boresh WHERE serial = 8")), 1);
    // Every line carries the batch number.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_boresh_cloth WHERE serial = 8 AND serial_boresh = 12")), 3);
}

// The cases stand in the order of the checks. Several break later rules too: the one without
// fabric also has no sizes and no cutters. The single notice expected therefore shows which check
// ran first.
TEST_F(cutting_sheet_test, the_save_checks_refuse_in_their_order_and_write_nothing) {
    struct row {
        const char* name;
        // Damages a complete sheet just before it is saved, so that what the case does not touch
        // stays valid.
        std::function<void(cutting_screen&)> spoil;
        QString notice;
        QString focus;
    };
    // Declared before the cases because the first one's lambda refers to it. A date holding only
    // blanks and slashes counts as no date.
    const QString empty_date = QStringLiteral("    /  /  ");
    const std::vector<row> rows = {
        {"no date, nothing else", [&](cutting_screen& s) { s = {}; s.date = empty_date; }, cutting_notice::no_date,
         QStringLiteral("mdate")},
        {"no quantity", [](cutting_screen& s) { s.quantity.clear(); s.cloth.clear(); }, cutting_notice::no_quantity,
         QStringLiteral("mquantity")},
        {"no fabric, no size, no cutter",
         [](cutting_screen& s) {
             s.cloth.clear();
             s.sizes.clear();
             s.cutters.clear();
         },
         cutting_notice::no_fabric, QStringLiteral("ssdbgrid_cloth")},
        {"no size", [](cutting_screen& s) { s.sizes.clear(); s.cutters.clear(); }, cutting_notice::no_size,
         QStringLiteral("SSDBGrid_size")},
        {"no cutter", [](cutting_screen& s) { s.cutters.clear(); s.part_text = QStringLiteral(" "); },
         cutting_notice::no_cutter, QStringLiteral("SSDBGrid_boreshcar")},
        {"no product", [](cutting_screen& s) { s.part_text = QStringLiteral("  "); }, cutting_notice::no_product,
         QStringLiteral("part_list")},
        {"metres times rate past twelve digits",
         [](cutting_screen& s) { s.cloth[0][cloth_cells::fee] = QStringLiteral("100000000000"); },
         cutting_notice::too_many_digits, QStringLiteral("ssdbgrid_cloth")},
        {"metres past their column",
         [](cutting_screen& s) {
             // With a rate of 1 the money is only 12,345,678, far below the twelve-digit limit, so
             // the refusal can only come from the width of the metres' column.
             s.cloth[0][cloth_cells::meter] = QStringLiteral("12345678");
             s.cloth[0][cloth_cells::fee] = QStringLiteral("1");
         },
         text_input::invalid_entry_text, QStringLiteral("ssdbgrid_cloth")},
        {"a size past its column", [](cutting_screen& s) { s.sizes[0][size_cells::size] = QString(21, u'x'); },
         text_input::invalid_entry_text, QStringLiteral("SSDBGrid_size")},
    };
    // One rig serves all the cases, so each one clears the prompts first and cancels its unsaved
    // sheet at the end, before the next append.
    cutting_rig rig(conn(), company);
    for (const row& r : rows) {
        rig.said.clear();
        rig.ctl.append();
        // Filled in after append, which sets up a screen of its own and would wipe out earlier
        // entries.
        rig.view.screen = sheet();
        r.spoil(rig.view.screen);
        EXPECT_FALSE(rig.ctl.save()) << r.name;
        EXPECT_EQ(rig.said.notices, QStringList{r.notice}) << r.name;
        // The save also sends the focus to the control at fault, so the user lands where the entry
        // must be corrected.
        EXPECT_EQ(rig.view.focused, r.focus) << r.name;
        rig.ctl.cancel();
    }
    // The refused saves must leave no partial sheet, neither a header nor lines, and nothing in
    // tolid_carbar_control.
    for (const char* t : {"tolid_cloth_boresh", "tolid_cloth_boresh_size", "tolid_cloth_boresh_cloth",
                          "tolid_cloth_boresh_person", "tolid_carbar_control"})
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(t)), 0) << t;
}

TEST_F(cutting_sheet_test, fabric_money_is_metres_times_rate_and_the_metres_keep_two_decimals) {
    // 12.5 x 80000 is 1000000, an empty rate counts as 0, and commas in the metres are accepted:
    // 1,200.25 x 3 is 3600.75. Unlike the money of an accessories line, the result is not rounded
    // to a whole number.
    EXPECT_EQ(fabric_money_text({{}, {}, QStringLiteral("12.5"), QStringLiteral("80000")}), QStringLiteral("1000000"));
    EXPECT_EQ(fabric_money_text({{}, {}, QStringLiteral("12.5"), QString()}), QStringLiteral("0"));
    EXPECT_EQ(fabric_money_text({{}, {}, QStringLiteral("1,200.25"), QStringLiteral("3")}), QStringLiteral("3600.75"));

    cutting_rig rig(conn(), company);
    cutting_screen s = sheet();
    // Both values are rounded on saving, but to different places: 12.567 metres to 12.57, and the
    // quantity 1,200.6 to the whole number 1201.
    s.cloth[0][cloth_cells::meter] = QStringLiteral("12.567");
    s.quantity = QStringLiteral("1,200.6");
    s.serial_boresh.clear();
    ASSERT_TRUE(rig.save_new(s));
    // Compared as decimals and not as text, so trailing zeros from the database make no
    // difference.
    EXPECT_EQ(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT meter FROM tolid_cloth_boresh_cloth"))),
              db::decimal::from_text(u"12.57"));
    EXPECT_EQ(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT quantity FROM tolid_cloth_boresh"))),
              db::decimal(1201));
    // An empty batch box stores 0, in every line too.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_boresh_size WHERE serial_boresh = 0")), 1);

    // Shown again: the quantity grouped, the cells as stored.
    rig.ctl.first();
    // first has read the sheet back from the database, so these are the stored values and no
    // longer the entries typed above.
    EXPECT_EQ(rig.view.screen.quantity, QStringLiteral("1,201"));
    EXPECT_EQ(rig.view.screen.cloth[0][cloth_cells::meter], QStringLiteral("12.57"));
    EXPECT_EQ(rig.view.screen.cloth[0][cloth_cells::part_name], QStringLiteral("نام M1"));
    EXPECT_EQ(rig.view.screen.cutters[0][cutter_cells::person_name], QStringLiteral("برشکار1 خانواده"));
    EXPECT_EQ(rig.view.screen.part_name, QStringLiteral("نام P1"));
}

// Names are looked up when a sheet is read, while codes are stored with it. A missing part or
// person must therefore empty the name without dropping the line or its code.
TEST_F(cutting_sheet_test, a_line_whose_part_or_person_is_gone_shows_no_name_and_keeps_its_code) {
    cutting_rig rig(conn(), company);
    ASSERT_TRUE(rig.save_new(sheet()));
    // Removed behind the rig's back after the save; the screen changes only when first reads the
    // sheet again.
    conn().exec(QStringLiteral("DELETE FROM stock_part WHERE number IN ('M1', 'P1')"));
    conn().exec(QStringLiteral("DELETE FROM person_person WHERE person = 'C1'"));
    rig.ctl.first();
    EXPECT_EQ(rig.view.screen.cloth[0][cloth_cells::part_name], QString());
    EXPECT_EQ(rig.view.screen.cloth[0][cloth_cells::part], QStringLiteral("M1"));
    EXPECT_EQ(rig.view.screen.cutters[0][cutter_cells::person_name], QString());
    EXPECT_EQ(rig.view.screen.cutters[0][cutter_cells::person], QStringLiteral("C1"));
    EXPECT_EQ(rig.view.screen.part_name, QString());
    EXPECT_EQ(rig.view.screen.part_code, QStringLiteral("P1"));
}

// Five sheets with batches 10 to 50 are stored and the third is deleted. The former 4 and 5 must
// become 3 and 4 in the header and line tables alike, or lines would end up under another sheet.
TEST_F(cutting_sheet_test, deleting_renumbers_the_later_sheets_in_all_four_tables_and_moves_their_pages) {
    cutting_rig rig(conn(), company);
    put_sheets(rig, 5);
    // Each page's content is the original number of its sheet, so a page can still be traced after
    // its sanad has changed.
    for (int s = 1; s <= 5; ++s)
        conn().exec(QStringLiteral("INSERT INTO pictures (sanad, no_sanad, radif, company, picture) VALUES (?, 42, 0, ?, ?)"),
                    {s, company, QByteArray::number(s)});
    rig.ctl.show(3);
    rig.said.clear();
    // The removal goes through only after the delete question, which the recorded prompts answer
    // with yes here.
    ASSERT_TRUE(rig.ctl.remove());
    EXPECT_EQ(rig.said.questions, QStringList{browse::delete_question});
    for (const char* t : {"tolid_cloth_boresh", "tolid_cloth_boresh_size", "tolid_cloth_boresh_cloth",
                          "tolid_cloth_boresh_person"})
        EXPECT_EQ(column(QStringLiteral("SELECT serial FROM ") + QString::fromLatin1(t) + QStringLiteral(" ORDER BY serial")),
                  (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}))
            << t;
    // The former sheet 4 (batch 40) is sheet 3 now, and on the screen.
    EXPECT_EQ(column(QStringLiteral("SELECT serial_boresh FROM tolid_cloth_boresh_person ORDER BY serial")),
              (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("40"), QStringLiteral("50")}));
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("3"));
    EXPECT_EQ(rig.view.screen.serial_boresh, QStringLiteral("40"));
    EXPECT_EQ(rig.said.short_notices, QStringList{browse::deleted_notice});
    // The log text of a deletion has two spaces before the number, where those of the saves have
    // one.
    EXPECT_EQ(log_rows().last(), QStringLiteral("حذف| فرم ثبت اطلاعات واحد برشکاري سريال  3"));
    // Each page stays with its sheet; the deleted sheet's page is gone.
    EXPECT_EQ(column(QStringLiteral("SELECT picture FROM pictures ORDER BY sanad")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5")}));
    // Read with the contents above: page 4 now belongs to sheet 3 and page 5 to sheet 4.
    EXPECT_EQ(column(QStringLiteral("SELECT sanad FROM pictures ORDER BY sanad")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));

    // Deleting the last sheet shows the one now last; the only one, an empty screen without a notice.
    rig.ctl.show(4);
    // Sheet 4 has no successor to take its number, so the controller falls back to sheet 3.
    ASSERT_TRUE(rig.ctl.remove());
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("3"));
    // Leaves only sheet 1, without going through the controller; first then moves the screen to it
    // before the last removal.
    conn().exec(QStringLiteral("DELETE FROM tolid_cloth_boresh WHERE serial > 1"));
    rig.ctl.first();
    rig.said.clear();
    ASSERT_TRUE(rig.ctl.remove());
    // With no sheet left to show, the controller goes into its empty mode.
    EXPECT_EQ(rig.ctl.mode(), browse::browse_mode::empty);
    EXPECT_TRUE(rig.said.short_notices.isEmpty());
}

// The final mark is set by SQL and the sheet is then read again, so here the screen already knows
// it is final. The next test covers a mark set while the sheet is on the screen.
TEST_F(cutting_sheet_test, a_final_sheet_is_neither_deleted_nor_saved) {
    cutting_rig rig(conn(), company);
    put_sheets(rig, 2);
    conn().exec(QStringLiteral("UPDATE tolid_cloth_boresh SET final = 1 WHERE serial = 1"));
    rig.ctl.first();
    rig.said.clear();
    EXPECT_FALSE(rig.ctl.remove());
    EXPECT_EQ(rig.said.notices, QStringList{final_delete_notice});
    // The refusal comes before the delete question, so the user is not asked to confirm something
    // that cannot be done.
    EXPECT_TRUE(rig.said.questions.isEmpty());
    // Refused before any other check, even with the fields empty.
    rig.view.screen.date = QStringLiteral("    /  /  ");
    EXPECT_FALSE(rig.ctl.save());
    EXPECT_EQ(rig.said.notices.last(), final_save_notice);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_boresh")), 2);
}

// Both halves change the database through a second connection while the rig still shows what it
// read before. The save must compare with the stored state and not trust the screen.
TEST_F(cutting_sheet_test, a_sheet_finalised_or_renumbered_meanwhile_is_not_overwritten) {
    cutting_rig rig(conn(), company);
    put_sheets(rig, 4);
    auto other = second_connection();

    // Finalised on another workstation while shown: refused, the lock kept.
    rig.ctl.show(2);
    other->exec(QStringLiteral("UPDATE tolid_cloth_boresh SET final = 1 WHERE serial = 2"));
    rig.said.clear();
    // An edit to be lost: the stored quantity must stay at the fixture's 100, as checked below.
    rig.view.screen.quantity = QStringLiteral("7");
    EXPECT_FALSE(rig.ctl.save());
    EXPECT_EQ(rig.said.notices, QStringList{final_save_notice});
    EXPECT_EQ(count(QStringLiteral("SELECT final FROM tolid_cloth_boresh WHERE serial = 2")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT quantity FROM tolid_cloth_boresh WHERE serial = 2")), 100);
    // A removal checks the stored mark as well, though the screen was read before the sheet became
    // final.
    EXPECT_FALSE(rig.ctl.remove());
    EXPECT_EQ(rig.said.notices.last(), final_delete_notice);

    // Sheet 3 shown; another workstation deletes sheet 1, so 3 now holds the
    // former 4: refused as changed, never offered as a new sheet.
    rig.ctl.show(3);
    // The remaining batches 20, 30 and 40 move to serials 1, 2 and 3. The screen still shows batch
    // 30 under serial 3, and saving it there would overwrite the sheet with batch 40.
    erase_sheet(*other, cutting_kind(), 1, company);
    rig.said.clear();
    // No to the offer to read again: the user's entry, batch 33, stays on the screen and the table
    // is left as it was.
    rig.said.answer = false;
    rig.view.screen.serial_boresh = QStringLiteral("33");
    EXPECT_FALSE(rig.ctl.save());
    EXPECT_EQ(rig.said.questions, QStringList{browse::two_lines(browse::changed_save_notice, browse::reread_question)});
    EXPECT_EQ(rig.view.screen.serial_boresh, QStringLiteral("33"));
    EXPECT_EQ(column(QStringLiteral("SELECT serial_boresh FROM tolid_cloth_boresh ORDER BY serial")),
              (QStringList{QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40")}));
    // Yes: the sheet now under 3 is shown, and saving it again passes.
    rig.said.answer = true;
    // Returns false even after yes, because the sheet is only read again and nothing is saved. The
    // entry 33 gives way to the stored 40, and the user has to save once more.
    EXPECT_FALSE(rig.ctl.save());
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("3"));
    EXPECT_EQ(rig.view.screen.serial_boresh, QStringLiteral("40"));
    rig.view.screen.quantity = QStringLiteral("8");
    ASSERT_TRUE(rig.ctl.save());
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("3"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_boresh")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT quantity FROM tolid_cloth_boresh WHERE serial = 3")), 8);
}

// Two threads save eight new sheets each, every thread with its own connection and rig, so nothing
// but the database keeps their numbers apart.
TEST_F(cutting_sheet_test, two_workstations_saving_new_sheets_at_once_take_distinct_numbers) {
    constexpr int per_station = 8;
    // Atomic because both threads count into it; the result is checked in the test's own thread
    // after both have ended.
    std::atomic<int> failures{0};
    auto station = [&](int which) {
        auto c = second_connection();
        cutting_rig rig(*c, company);
        for (int i = 0; i < per_station; ++i) {
            cutting_screen s = sheet();
            // The batches run from 100 to 107 for one station and from 200 to 207 for the other,
            // so each of the sixteen sheets can be recognised.
            s.serial_boresh = QString::number(which * 100 + i);
            if (!rig.save_new(s))
                ++failures;
        }
        // Errors shown to the user count as failures too, even where the save succeeded in the
        // end.
        failures += int(rig.said.errors.size());
    };
    std::thread a(station, 1), b(station, 2);
    // Both threads use failures and station by reference, so they must end before these go out of
    // scope.
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    // Sixteen distinct numbers with 16 as the highest mean that the serials run from 1 to 16,
    // without a duplicate or a gap.
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT serial) FROM tolid_cloth_boresh")), 2 * per_station);
    EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM tolid_cloth_boresh")), 2 * per_station);
    // Every sheet's lines under its own number.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_boresh H JOIN tolid_cloth_boresh_size Z "
                                   "ON Z.serial = H.serial AND Z.serial_boresh = H.serial_boresh")),
              2 * per_station);
}

// Three sheets are set up: the first with two fabric lines alike, the second void with product P2
// and another colour, the third without a size line. Two matching lines must still give one
// result, and the third sheet appears in no result at all.
TEST_F(cutting_sheet_test, the_search_lists_each_matching_sheet_once_in_number_order) {
    cutting_rig rig(conn(), company);
    cutting_screen a = sheet(QStringLiteral("1402/01/05"));
    a.cloth.push_back(a.cloth[0]);  // two matching fabric lines
    ASSERT_TRUE(rig.save_new(a));
    cutting_screen b = sheet(QStringLiteral("1402/01/09"));
    b.part_code = QStringLiteral("P2");
    b.batel = true;
    b.cloth[0][cloth_cells::color] = QStringLiteral("قرمز");
    ASSERT_TRUE(rig.save_new(b));
    cutting_screen c = sheet(QStringLiteral("1402/01/12"));
    ASSERT_TRUE(rig.save_new(c));
    conn().exec(QStringLiteral("DELETE FROM tolid_cloth_boresh_size WHERE serial = 3"));  // no size line

    // Takes the first column of each row as the serial and keeps the order of the search, so
    // repeated or misplaced sheets fail the comparison.
    const auto found = [&](const cutting_filters& f) {
        QStringList serials;
        for (const QVariantList& r : search_cutting_sheets(conn(), f, company).rows())
            serials << r[0].toString();
        return serials;
    };
    struct row {
        const char* name;
        cutting_filters f;
        QStringList serials;
    };
    cutting_filters colour;
    // The blanks around the colour are ignored; without that, sheet 1 would not be found.
    colour.color = QStringLiteral(" آبي ");
    cutting_filters product;
    product.part = QStringLiteral("P2");
    cutting_filters both_void;
    // A sheet cannot be void and valid at once, so ticking both gives an empty list and not all
    // sheets.
    both_void.only_void = both_void.only_valid = true;
    cutting_filters remarks;
    remarks.attach = QStringLiteral("%");
    cutting_filters dates;
    // Sheet 3, dated 1402/01/12, lies within this range too but stays out for want of a size line.
    dates.date_from = QStringLiteral("1402/01/06");
    dates.date_to = QStringLiteral("1402/01/31");
    cutting_filters cutter;
    cutter.person = QStringLiteral("C1");
    cutting_filters numbers;
    // Both ends are included, so the same number in both boxes finds exactly that sheet.
    numbers.serial_from = numbers.serial_to = QStringLiteral("2");
    cutting_filters huge;
    // Too long for a 64-bit integer: the search must find nothing, neither failing nor leaving the
    // filter out.
    huge.serial_boresh = QStringLiteral("99999999999999999999999");
    for (const row& r : std::vector<row>{{"no filter", {}, {QStringLiteral("1"), QStringLiteral("2")}},
                                         {"colour", colour, {QStringLiteral("1")}},
                                         {"product", product, {QStringLiteral("2")}},
                                         {"both void boxes", both_void, {}},
                                         {"remarks", remarks, {}},
                                         {"dates", dates, {QStringLiteral("2")}},
                                         {"cutter", cutter, {QStringLiteral("1"), QStringLiteral("2")}},
                                         {"numbers", numbers, {QStringLiteral("2")}},
                                         {"a batch past any number", huge, {}}})
        EXPECT_EQ(found(r.f), r.serials) << r.name;
    const db::row_set all = search_cutting_sheets(conn(), {}, company);
    // The second row is sheet 2, so its product name must be that of P2.
    EXPECT_EQ(all.rows()[1][all.column_index(QStringLiteral("part_name"))].toString(), QStringLiteral("نام P2"));
}

}  // namespace
