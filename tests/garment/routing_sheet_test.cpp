/*
 * Checks the routing sheet against a real test database, below the window: balancing arithmetic,
 * save and its refusals, rate lookup, deletion with renumbering, copying, searching and stored
 * pages. Tests that need the editing flow go through routing_rig; the others write sheets straight
 * with write_routing_sheet, which takes the serial from the caller, and then call the query under
 * test. Results are read back both through the routing functions and by plain SQL on
 * tolid_cloth_dokht_riz, where a sheet is the set of rows sharing a serial.
 */
#include "garment/garment_fixture.h"
#include "garment/routing_rig.h"

#include "garment/routing/routing_sheet.h"
#include "platform/db/db_error.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"

using namespace garment;

namespace {

class routing_sheet_test : public garment_db_test {
protected:
    // Writes sheets 1 to n, two lines apiece. The remark on the first line holds the number the
    // sheet was written under, so a sheet can still be recognised after a deletion has given it
    // another serial.
    void put_sheets(int n) {
        for (int i = 1; i <= n; ++i) {
            routing_screen s = routing_sheet_of({1, 2});
            s.lines[0][routing_cells::attach] = QStringLiteral("برگه %1").arg(i);
            write_routing_sheet(conn(), s, i, company);
        }
    }
    // Adds one machine entry for the fixture's company. The radif is '1' for each entry, so
    // entries differ by their text alone. The number goes in as raw text, blanks included, which
    // lets a test see how the lookup treats them.
    void put_machine(const QString& text, const QString& number) {
        conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain, number) VALUES (88, ?, '1', ?, ?)"),
                    {company, text, number});
    }
};

TEST(routing_balance, the_balanced_line_is_the_time_over_the_multiplier_to_three_places_half_to_even) {
    struct row {
        const char *second, *multiplier;
        std::optional<QString> count;
    };
    // 45 / 30 is exactly 1.5 and gains no trailing zeros; 40 / 30 = 1.3333… stops at 1.333. An
    // empty optional means "leave the count alone" and is not the same as a count of 0.
    const row rows[] = {
        {"45", "30", QStringLiteral("1.5")},
        {"40", "30", QStringLiteral("1.333")},
        {"0.1", "8", QStringLiteral("0.012")},  // 0.0125: the half goes to the even 2
        {"0.3", "8", QStringLiteral("0.038")},  // 0.0375: and up to the even 8
        {"0", "30", std::nullopt},              // no time: the count stays
        {"", "30", std::nullopt},
        {"45", "0", std::nullopt},  // nothing to divide by
        {"45", "", std::nullopt},
    };
    for (const row& r : rows)
        EXPECT_EQ(balanced_line(QString::fromLatin1(r.second), QString::fromLatin1(r.multiplier)), r.count)
            << r.second << " / " << r.multiplier;
}

TEST_F(routing_sheet_test, a_saved_sheet_keeps_its_balanced_line_with_two_places_and_shows_its_lines_by_number) {
    routing_rig rig(conn(), company);
    // The lines go in as 10, 2, 1 so that reading them back in number order differs both from the
    // order of entry and from an order by text, which would put 10 before 2.
    routing_screen s = routing_sheet_of({10, 2, 1});
    s.date = calendar::empty_date;
    s.lines[0][routing_cells::second] = QStringLiteral("40");
    // The screen holds three places, 1.333, while the column keeps two, so the stored value and
    // the one shown after reading are both 1.33.
    s.lines[0][routing_cells::line2] = *balanced_line(QStringLiteral("40"), QStringLiteral("30"));
    ASSERT_TRUE(rig.save_new(s));
    EXPECT_EQ(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT line2 FROM tolid_cloth_dokht_riz WHERE radif = 10"))),
              db::decimal::from_text(u"1.33"));
    EXPECT_EQ(text(QStringLiteral("SELECT date FROM tolid_cloth_dokht_riz WHERE radif = 10")), calendar::empty_date);
    EXPECT_EQ(log_rows(), QStringList{QStringLiteral("درج|") + routing_log_text + u'1'});

    const std::optional<routing_screen> shown = read_routing_sheet(conn(), 1, company);
    ASSERT_TRUE(shown);
    QStringList order;
    for (const QStringList& l : shown->lines)
        order << l[routing_cells::radif];
    EXPECT_EQ(order, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10")}));
    EXPECT_EQ(shown->lines.back()[routing_cells::line2], QStringLiteral("1.33"));
    EXPECT_EQ(shown->part_name, QStringLiteral("نام P1"));
    EXPECT_EQ(sums_of(shown->lines).second, db::decimal(100));
}

TEST_F(routing_sheet_test, the_save_refuses_in_order_and_writes_nothing) {
    routing_screen no_product = routing_sheet_of({1});
    // Just the shown product text is emptied; the code P1 stays in the screen, and the save is
    // still refused as having no product.
    no_product.part_text.clear();
    routing_screen no_lines = routing_sheet_of({});
    routing_screen no_radif = routing_sheet_of({1, 2, 3});
    no_radif.lines[1][routing_cells::radif].clear();
    no_radif.lines[2][routing_cells::radif].clear();
    routing_screen repeated = routing_sheet_of({4, 7, 4});
    routing_screen too_long = routing_sheet_of({1});
    // Nine digits before the point are one more than the rate column holds, so this case ends in
    // the general invalid entry text and not in a routing notice.
    too_long.lines[0][routing_cells::money] = QStringLiteral("123456789");
    const std::pair<routing_screen, QString> cases[] = {
        {no_product, routing_notice::no_product},
        {no_lines, routing_notice::no_lines},
        {no_radif, QStringLiteral("خطا در خط 2\r") + routing_notice::no_radif},
        {repeated, QStringLiteral("خطا در خط 3\r") + routing_notice::repeated_radif},
        {too_long, text_input::invalid_entry_text},
    };
    for (const auto& [screen, notice] : cases) {
        // A fresh rig for each case keeps the notices of one case out of the next. The row and log
        // counts after the loop therefore cover the five attempts together.
        routing_rig rig(conn(), company);
        EXPECT_FALSE(rig.save_new(screen));
        // last() may not be called on an empty list, so the test stops here if no notice came.
        ASSERT_FALSE(rig.said.notices.isEmpty()) << notice.toStdString();
        EXPECT_EQ(rig.said.notices.last(), notice);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_dokht_riz")), 0);
    EXPECT_TRUE(log_rows().isEmpty());
}

TEST_F(routing_sheet_test, a_machine_type_gives_the_rate_of_its_list_entry) {
    put_machine(QStringLiteral("راسته"), QStringLiteral("1200"));
    put_machine(QStringLiteral("سردوز"), QStringLiteral(" 850 "));
    EXPECT_EQ(machine_rate(conn(), QStringLiteral("راسته"), company), QStringLiteral("1200"));
    // Blanks are dropped on both sides: the leading one in the machine name asked for, and those
    // around the stored " 850 ".
    EXPECT_EQ(machine_rate(conn(), QStringLiteral(" سردوز"), company), QStringLiteral("850"));
    EXPECT_EQ(machine_rate(conn(), QStringLiteral("دكمه"), company), std::nullopt);
    // An entry without a number leaves the line's rate as it was.
    put_machine(QStringLiteral("اورلوک"), QStringLiteral("  "));
    EXPECT_EQ(machine_rate(conn(), QStringLiteral("اورلوک"), company), std::nullopt);
    // Another company's list is not this one's.
    EXPECT_EQ(machine_rate(conn(), QStringLiteral("راسته"), company + 1), std::nullopt);
}

// Deletion closes the gap in the serials: 5 becomes 4 and 6 becomes 5, and a stored page has to
// move along with its sheet.
TEST_F(routing_sheet_test, deleting_sheet_four_of_six_renumbers_the_later_sheets_and_their_pages) {
    put_sheets(6);
    // Pages go to the sheet that will be deleted and to the one that takes its number, so a page
    // left behind under the old number would show.
    for (int serial : {4, 5})
        ASSERT_TRUE(store_sheet_page(conn(), routing_kind(), serial, QByteArray("page") + QByteArray::number(serial), company)
                        .stored);
    routing_rig rig(conn(), company);
    rig.ctl.show(4);
    ASSERT_TRUE(rig.ctl.remove());
    // The view stays on serial 4, which is now the former sheet 5, as its remark tells. The log
    // line names the number the deleted sheet had.
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("4"));
    EXPECT_EQ(rig.view.screen.lines[0][routing_cells::attach], QStringLiteral("برگه 5"));
    EXPECT_EQ(log_rows().last(), QStringLiteral("حذف|") + routing_log_text + u'4');
    EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM tolid_cloth_dokht_riz")), 5);
    // page4 went with its sheet and page5 moved from 5 to 4, which leaves a single picture row.
    EXPECT_EQ(read_sheet_page(conn(), routing_kind(), 4, company), QByteArray("page5"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad = 51")), 1);
}

TEST_F(routing_sheet_test, a_copy_takes_the_lines_of_the_sheet_in_number_order_and_a_missing_sheet_gives_none) {
    routing_screen s = routing_sheet_of({9, 3});
    s.lines[0][routing_cells::attach] = QStringLiteral(" نكته ");
    write_routing_sheet(conn(), s, 3, company);
    const std::vector<QStringList> lines = copied_lines(conn(), 3, company);
    ASSERT_EQ(lines.size(), 2u);
    // Comparing the whole line also fixes the text form of the numbers: a stored 30, 100 and 1
    // come back without added decimal places, and an empty remark stays empty.
    EXPECT_EQ(lines[0], routing_cells_of(QStringLiteral("3"), QStringLiteral("عمليات 3")));
    EXPECT_EQ(lines[1][routing_cells::radif], QStringLiteral("9"));
    // The remark written as " نكته " comes back without its outer blanks.
    EXPECT_EQ(lines[1][routing_cells::attach], QStringLiteral("نكته"));
    EXPECT_TRUE(copied_lines(conn(), 8, company).empty());
    // The operations follow the line numbers, 3 before 9, although 9 was written first. Serial 0,
    // the number of an unsaved sheet, gives an empty list.
    EXPECT_EQ(sheet_operations(conn(), 3, company), (QStringList{QStringLiteral("عمليات 3"), QStringLiteral("عمليات 9")}));
    EXPECT_TRUE(sheet_operations(conn(), 0, company).isEmpty());
}

TEST_F(routing_sheet_test, the_search_lists_matching_lines_of_known_products_with_exact_amounts) {
    routing_screen a = routing_sheet_of({1, 2});
    a.lines[0][routing_cells::second] = QStringLiteral("45");
    a.lines[0][routing_cells::line2] = QStringLiteral("1.5");
    a.lines[0][routing_cells::money] = QStringLiteral("1200.10");
    write_routing_sheet(conn(), a, 1, company);
    routing_screen b = routing_sheet_of({1}, QStringLiteral("P2"));
    b.batel = true;
    write_routing_sheet(conn(), b, 2, company);
    // A product the part table does not know is not listed.
    write_routing_sheet(conn(), routing_sheet_of({1}, QStringLiteral("ZZ")), 3, company);

    // Turns each found row into "serial/line number", relying on the serial being the first column
    // of the result. The comparisons below check the order of the rows as well as which ones are
    // found.
    const auto serials = [&](const routing_filters& f) {
        QStringList out;
        const db::row_set rows = search_routing(conn(), f, company);
        for (const QVariantList& r : rows.rows())
            out << r[0].toString() + u'/' + r[std::size_t(rows.column_index(QStringLiteral("radif")))].toString();
        return out;
    };
    routing_filters all;
    // Without filters, the void sheet 2 is listed among the others; only_void further down narrows
    // the list to it.
    EXPECT_EQ(serials(all), (QStringList{QStringLiteral("1/1"), QStringLiteral("1/2"), QStringLiteral("2/1")}));
    routing_filters by_time;
    by_time.second = QStringLiteral("45");
    EXPECT_EQ(serials(by_time), QStringList{QStringLiteral("1/1")});
    routing_filters by_rate;
    // The rate was written as 1200.10 and is asked for as 1200.1: amounts match by value, not by
    // their text.
    by_rate.money = QStringLiteral("1200.1");
    EXPECT_EQ(serials(by_rate), QStringList{QStringLiteral("1/1")});
    routing_filters only_void;
    only_void.only_void = true;
    EXPECT_EQ(serials(only_void), QStringList{QStringLiteral("2/1")});
    routing_filters by_text;
    by_text.dokht = QStringLiteral("ات 2");
    by_text.part = QStringLiteral("P1");
    EXPECT_EQ(serials(by_text), QStringList{QStringLiteral("1/2")});

    const db::row_set found = search_routing(conn(), by_time, company);
    EXPECT_EQ(found.text(QStringLiteral("part_name")), QStringLiteral("نام P1"));
    const routing_found_sums t = found_sums(search_routing(conn(), all, company));
    // 1.5 × 1200.10 + 1 × 100 + 1 × 100
    EXPECT_EQ(t.amount, db::decimal::from_text(u"2000.15"));
    // 45 + 30 + 30 for the time, and 1.5 + 1 + 1 for the balanced count in the next check; the
    // void sheet counts in both.
    EXPECT_EQ(t.second, db::decimal(105));
    EXPECT_EQ(t.line2, db::decimal::from_text(u"3.5"));
}

TEST_F(routing_sheet_test, a_routing_line_is_found_on_the_smallest_sheet_that_is_not_void) {
    routing_screen void_sheet = routing_sheet_of({5});
    void_sheet.batel = true;
    void_sheet.lines[0][routing_cells::money] = QStringLiteral("1");
    write_routing_sheet(conn(), void_sheet, 1, company);
    routing_screen kept = routing_sheet_of({5});
    kept.lines[0][routing_cells::money] = QStringLiteral("700");
    write_routing_sheet(conn(), kept, 2, company);
    routing_screen later = routing_sheet_of({5});
    later.lines[0][routing_cells::money] = QStringLiteral("900");
    write_routing_sheet(conn(), later, 3, company);

    const std::optional<routing_line> line = find_routing_line(conn(), QStringLiteral("P1"), 5, company);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->serial, 2);
    EXPECT_EQ(line->money, db::decimal(700));
    EXPECT_FALSE(find_routing_line(conn(), QStringLiteral("P2"), 5, company));
}

TEST_F(routing_sheet_test, a_page_stored_twice_leaves_one_row_and_a_final_sheet_takes_none) {
    put_sheets(2);
    ASSERT_TRUE(store_sheet_page(conn(), routing_kind(), 1, QByteArray("first"), company).stored);
    ASSERT_TRUE(store_sheet_page(conn(), routing_kind(), 1, QByteArray("second"), company).stored);
    // Storing again replaces the page, so the second call must leave neither a second row nor the
    // first bytes.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures WHERE no_sanad = 51 AND sanad = 1 AND radif = 0")), 1);
    EXPECT_EQ(read_sheet_page(conn(), routing_kind(), 1, company), QByteArray("second"));
    // Another unit's page under the same number is its own.
    EXPECT_TRUE(read_sheet_page(conn(), cutting_kind(), 1, company).isEmpty());

    // The update marks both lines of sheet 2, as the final flag is kept on the line rows.
    conn().exec(QStringLiteral("UPDATE tolid_cloth_dokht_riz SET final = 1 WHERE serial = 2"));
    const page_outcome refused = store_sheet_page(conn(), routing_kind(), 2, QByteArray("x"), company);
    EXPECT_FALSE(refused.stored);
    EXPECT_EQ(refused.refusal, page_final_notice);
    // No stored sheet: nothing to store it under.
    EXPECT_FALSE(store_sheet_page(conn(), routing_kind(), 0, QByteArray("x"), company).stored);
    EXPECT_FALSE(store_sheet_page(conn(), routing_kind(), 9, QByteArray("x"), company).stored);
    // The one row left is sheet 1's page: none of the three refused calls added anything.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pictures")), 1);
}

TEST_F(routing_sheet_test, a_failed_page_write_keeps_the_earlier_page) {
    put_sheets(1);
    ASSERT_TRUE(store_sheet_page(conn(), routing_kind(), 1, QByteArray("kept"), company).stored);
    // The insert fails after the delete: the column it writes is gone.
    conn().exec_direct(QStringLiteral("ALTER TABLE pictures RENAME COLUMN picture TO picture_away"));
    // The earlier page survives only if the delete is undone together with the failed insert. The
    // column gets its name back before the check, since reading the page needs it.
    EXPECT_THROW(store_sheet_page(conn(), routing_kind(), 1, QByteArray("lost"), company), db::db_exception);
    conn().exec_direct(QStringLiteral("ALTER TABLE pictures RENAME COLUMN picture_away TO picture"));
    EXPECT_EQ(read_sheet_page(conn(), routing_kind(), 1, company), QByteArray("kept"));
}

}  // namespace
