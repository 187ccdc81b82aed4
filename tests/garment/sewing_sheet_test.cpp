/*
 * Checks how sewing and repair sheets are saved, priced, compared with the pieces cut, renumbered,
 * locked and searched, without opening a window. Tests put cutting and routing rows straight into
 * the tables, save sheets through a sewing_rig and read the stored rows back as text. Sewing
 * sheets go to tolid_cloth_dokht and repair sheets to tolid_cloth_tamir, one row per line of the
 * sheet. Several tests run the same steps for both kinds, since the two share their rules except
 * for price, operation text and batch check.
 */
#include "garment/garment_fixture.h"
#include "garment/sewing_rig.h"

#include "garment/sheet/finalise.h"
#include "garment/sheet/sheet_sql.h"
#include "platform/text/text_input.h"

using namespace garment;

namespace {

class sewing_sheet_test : public garment_db_test {
protected:
    void SetUp() override {
        garment_db_test::SetUp();
        // Name and family together make "دوزنده خانواده", the worker text that sewing_sheet_of()
        // types and that a stored sheet must show again.
        conn().exec(QStringLiteral("INSERT INTO person_person (company, name, family, person, active) VALUES (?, ?, ?, ?, 1)"),
                    {company, QStringLiteral("دوزنده"), QStringLiteral("خانواده"), QStringLiteral("W1")});
    }
    // A cutting sheet of batch `batch` with its size lines of `part`.
    void put_cut(qint64 serial, qint64 batch, const QString& part, std::initializer_list<int> sizes, int batel = 0) {
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh (serial, company, serial_boresh, part, batel) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {serial, company, batch, part, batel});
        // The pieces cut are the sum of these rows: sizes {30, 20} make 50 pieces of the batch.
        for (int q : sizes)
            conn().exec(QStringLiteral("INSERT INTO tolid_cloth_boresh_size (serial, company, quantity, serial_boresh) "
                                       "VALUES (?, ?, ?, ?)"),
                        {serial, company, q, batch});
    }
    // Adds a routing line for one operation. A sewing line's rate is rate times line2, so "2" and
    // "1.25" give 2.5. The operation text has the same form as the one sewing_sheet_of() types,
    // and the defaults make a valid line of P1 on routing sheet 1.
    void put_routing(qint64 radif, const QString& rate, const QString& line2, int batel = 0, qint64 serial = 1,
                     const QString& part = QStringLiteral("P1")) {
        conn().exec(QStringLiteral("INSERT INTO tolid_cloth_dokht_riz (serial, company, part, radif, dokht, money, line2, "
                                   "second, batel) VALUES (?, ?, ?, ?, ?, ?, ?, 30, ?)"),
                    {serial, company, part, radif, QStringLiteral("عمليات %1").arg(radif), rate, line2, batel});
    }
    // Gives one text per stored row with the cells joined by bars. Cells pass through a decimal,
    // so it suits columns holding numbers. riz sorts as text, which puts 10 before 2.
    QStringList stored(const QString& columns, const QString& table = QStringLiteral("tolid_cloth_dokht")) {
        QStringList out;
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table +
                              QStringLiteral(" ORDER BY serial, riz"))
                 .rows()) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << db::plain_text(db::decimal::from_variant(v));
            out << cells.join(u'|');
        }
        return out;
    }
};

// The refusal for a new sheet up to its last part; a case adds the number of pieces over, such as
// "1".
const QString over_new = sewing_notice::over_cut_new + sewing_notice::excess;

// 100 pieces of P1 cut in batch 12 over two sizes and two cutting sheets (one
// void, counted all the same); 60 already sewn for operation 3 on sheet 1.
class cut_batch_test : public sewing_sheet_test {
protected:
    // The cuts and routings go in before the rig saves sheet 1, because that save is itself
    // checked against them. What was said so far is then cleared, so the tests see their own
    // notices alone.
    void SetUp() override {
        sewing_sheet_test::SetUp();
        put_cut(1, 12, QStringLiteral("P1"), {30, 20});
        put_cut(2, 12, QStringLiteral("P1"), {50}, 1);
        put_cut(3, 12, QStringLiteral("P2"), {500});  // another product's pieces
        put_routing(3, QStringLiteral("2"), QStringLiteral("1.25"));
        put_routing(4, QStringLiteral("2"), QStringLiteral("1"));
        made.emplace(conn(), company);
        ASSERT_TRUE(rig().save_new(sewing_sheet_of({{3, QStringLiteral("60")}})));
        rig().said.clear();
    }
    sewing_rig& rig() { return *made; }
    // Empty until SetUp, since a rig needs the open connection and reads the last sheet as soon as
    // it is built.
    std::optional<sewing_rig> made;
};

TEST_F(cut_batch_test, a_line_passes_up_to_the_pieces_cut_and_the_excess_is_told) {
    struct case_ {
        std::initializer_list<std::pair<int, QString>> lines;
        QString refusal;  // empty: saved
    };
    // 100 cut less 60 sewn leaves 40 for operation 3. So 41 is 1 over, 25 + 20 = 45 is 5 over and
    // 40.5 is 0.5 over. Operation 4 is counted apart and has the full 100 to itself. The case that
    // saves stands last, because it uses up what the others are measured against.
    const case_ cases[] = {
        {{{3, QStringLiteral("41")}}, over_new + QStringLiteral("1")},
        // The screen's lines of one operation are added together.
        {{{3, QStringLiteral("25")}, {4, QStringLiteral("10")}, {3, QStringLiteral("20")}}, over_new + QStringLiteral("5")},
        // The quantity is compared as typed.
        {{{3, QStringLiteral("40.5")}}, over_new + QStringLiteral("0.5")},
        {{{3, QStringLiteral("40")}, {4, QStringLiteral("100")}}, {}},
    };
    for (const case_& c : cases) {
        // Read before the attempt, so a refused sheet that still wrote some of its lines would
        // show.
        const QStringList before = stored(QStringLiteral("serial, riz, quantity"));
        rig().said.clear();
        const bool saved = rig().save_new(sewing_sheet_of(c.lines));
        EXPECT_EQ(saved, c.refusal.isEmpty()) << c.refusal.toStdString();
        if (!saved) {
            EXPECT_EQ(rig().said.notices, QStringList{c.refusal});
            EXPECT_EQ(stored(QStringLiteral("serial, riz, quantity")), before);
        }
    }
    EXPECT_EQ(stored(QStringLiteral("serial, riz, quantity")),
              (QStringList{QStringLiteral("1|3|60"), QStringLiteral("2|3|40"), QStringLiteral("2|4|100")}));

    // Saved again unchanged, the sheet's own 40 are not counted twice; one
    // more piece is refused with the changed sheet's text.
    ASSERT_TRUE(rig().ctl.save());
    // The controller is still on sheet 2. With the 60 of sheet 1 this makes 101 against 100, one
    // over.
    rig().view.screen.lines[0][line_cells::quantity] = QStringLiteral("41");
    EXPECT_FALSE(rig().ctl.save());
    EXPECT_EQ(rig().said.notices.last(), sewing_notice::over_cut_changed + sewing_notice::excess + QStringLiteral("1"));
}

TEST_F(cut_batch_test, without_a_batch_nothing_is_compared_and_another_products_batch_has_no_pieces) {
    // An empty batch and "0" both mean that the sheet has no batch, so even 1000 pieces pass.
    EXPECT_TRUE(rig().save_new(sewing_sheet_of({{3, QStringLiteral("1000")}}, QString())));
    EXPECT_TRUE(rig().save_new(sewing_sheet_of({{3, QStringLiteral("1000")}}, QStringLiteral("0"))));
    sewing_screen other = sewing_sheet_of({{3, QStringLiteral("1")}});
    // Just the code changes while the product text still names P1. The pieces are looked up by
    // code: P3 has none in batch 12, so a single piece is already 1 over.
    other.part_code = QStringLiteral("P3");
    EXPECT_FALSE(rig().save_new(other));
    EXPECT_EQ(rig().said.notices.last(), over_new + QStringLiteral("1"));
}

TEST_F(sewing_sheet_test, a_sewing_line_is_priced_from_its_routing_line_money_rounded_half_to_even) {
    put_routing(3, QStringLiteral("2"), QStringLiteral("1.25"));
    // A void line of the same number on an earlier sheet gives way to the valid one.
    put_routing(3, QStringLiteral("9"), QStringLiteral("9"), 1, 0);
    sewing_rig rig(conn(), company);
    sewing_screen s = sewing_sheet_of({{3, QStringLiteral("1")}, {3, QStringLiteral("3")}, {7, QStringLiteral("2.5")}},
                                      QString());
    s.lines[2][line_cells::dokht] = QStringLiteral("دستي");  // no routing line 7: rate and money 0
    s.lines[0][line_cells::fee] = QStringLiteral("999");     // the typed rate is not the sewing rate
    ASSERT_TRUE(rig.save_new(s));
    // The rate is 2 × 1.25 = 2.5. One piece costs 2.5, stored as 2, and three cost 7.5, stored as
    // 8, so a half goes to the even neighbour. The quantity follows another rule: 2.5 pieces are
    // stored as 3. The empty batch is stored as 0.
    EXPECT_EQ(stored(QStringLiteral("riz, quantity, fee, money, second, serial_boresh")),
              (QStringList{QStringLiteral("3|1|2.5|2|30|0"), QStringLiteral("3|3|2.5|8|30|0"),
                           QStringLiteral("7|3|0|0|30|0")}));
    EXPECT_EQ(log_rows().last(), QStringLiteral("درج| فرم ثبت اطلاعات واحد دوخت به سريال 1"));
}

TEST_F(sewing_sheet_test, a_repair_line_takes_its_typed_rate_at_its_columns_places) {
    // This line would give a rate of 2.5. It is here to show that a repair sheet does not take its
    // price from the routing.
    put_routing(3, QStringLiteral("2"), QStringLiteral("1.25"));
    sewing_rig rig(conn(), company, sewing_unit::repair);
    sewing_screen s = sewing_sheet_of({{3, QStringLiteral("2.5")}, {5, QStringLiteral("0.4")}}, QStringLiteral("12"));
    s.lines[0][line_cells::fee] = QStringLiteral("1000.4");
    s.lines[1][line_cells::fee] = QStringLiteral("10");
    s.lines[1][line_cells::dokht].clear();  // a repair line needs no operation text, and no batch check
    ASSERT_TRUE(rig.save_new(s));
    // Money is worked out from the rounded quantity: 2.5 becomes 3 and 3 × 1000.4 = 3001.2 is
    // stored as 3001, whereas 2.5 would have given 2501. Likewise 0.4 becomes 0 pieces and costs
    // 0. The second column is 0 although the screen line holds 30.
    EXPECT_EQ(stored(QStringLiteral("riz, quantity, fee, money, second"), QStringLiteral("tolid_cloth_tamir")),
              (QStringList{QStringLiteral("3|3|1000.4|3001|0"), QStringLiteral("5|0|10|0|0")}));
    EXPECT_EQ(log_rows().last(), QStringLiteral("درج| فرم ثبت اطلاعات واحد تعميرات به سريال 1"));
    // A repair sheet must leave the sewing table alone; both kinds number their sheets from 1, so
    // a mix-up would not show in the serial.
    EXPECT_TRUE(stored(QStringLiteral("serial"), QStringLiteral("tolid_cloth_dokht")).isEmpty());
}

TEST_F(sewing_sheet_test, a_repair_line_without_an_operation_stores_the_empty_text) {
    sewing_rig rig(conn(), company, sewing_unit::repair);
    sewing_screen s = sewing_sheet_of({{3, QStringLiteral("2")}}, QStringLiteral("12"));
    // One blank in the number cell counts as no operation number, and the line is still saved and
    // priced at 2 × 10 = 20.
    s.lines[0][line_cells::radif] = QStringLiteral(" ");
    s.lines[0][line_cells::dokht].clear();
    s.lines[0][line_cells::fee] = QStringLiteral("10");
    ASSERT_TRUE(rig.save_new(s));
    EXPECT_EQ(stored(QStringLiteral("quantity, money"), QStringLiteral("tolid_cloth_tamir")), QStringList{QStringLiteral("2|20")});
    // Read directly as text, because stored() would turn the cell into a decimal.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT riz FROM tolid_cloth_tamir")).toString(), QString());
}

TEST_F(sewing_sheet_test, the_save_checks_refuse_in_their_order_and_write_nothing) {
    // Operation 3 has a rate of 1,000,000, which passes by itself and grows too long once
    // multiplied by a large quantity. Operation 9 has a rate that is too long before any quantity
    // is applied.
    put_routing(3, QStringLiteral("1000000"), QStringLiteral("1"));
    put_routing(9, QStringLiteral("99999999"), QStringLiteral("99999999"));
    using namespace sewing_notice;
    struct case_ {
        sewing_unit unit;
        std::function<void(sewing_screen&)> spoil;
        QString notice;
    };
    // The first four cases break two rules at once, and the notice must be that of the earlier
    // rule: date, then worker code, then worker text, then product, then lines. Swapping two
    // checks in the save would therefore fail here. The later cases break one rule of a line, a
    // text length or an amount.
    const case_ cases[] = {
        {sewing_unit::sewing, [](sewing_screen& s) { s.date = calendar::empty_date; s.person.clear(); }, no_date},
        {sewing_unit::sewing, [](sewing_screen& s) { s.person.clear(); s.part_text.clear(); }, no_worker},
        {sewing_unit::sewing, [](sewing_screen& s) { s.person_text.clear(); s.part_text.clear(); }, bad_worker},
        {sewing_unit::sewing, [](sewing_screen& s) { s.part_text.clear(); s.lines.clear(); }, no_product},
        {sewing_unit::repair, [](sewing_screen& s) { s.lines.clear(); }, no_lines},
        {sewing_unit::sewing, [](sewing_screen& s) { s.lines[0][line_cells::quantity] = QStringLiteral("0"); }, no_quantity},
        {sewing_unit::sewing, [](sewing_screen& s) { s.lines[0][line_cells::size] = QString(21, u'x'); },
         text_input::invalid_entry_text},
        {sewing_unit::repair, [](sewing_screen& s) { s.attach = QString(1001, u'x'); }, text_input::invalid_entry_text},
        {sewing_unit::sewing, [](sewing_screen& s) { s.lines[0][line_cells::dokht] = QStringLiteral("  "); }, no_operation},
        // Rate 1,000,000 × 1,000,000 pieces: thirteen digits, on both sheets.
        {sewing_unit::sewing, [](sewing_screen& s) { s.lines[0][line_cells::quantity] = QStringLiteral("1000000"); },
         too_many_digits},
        // No piece written, but a rate past its column.
        {sewing_unit::sewing,
         [](sewing_screen& s) {
             s.lines[0][line_cells::radif] = QStringLiteral("9");
             // 0.4 is above zero as typed, so it passes the quantity check, yet it rounds to 0
             // pieces and costs nothing. What is refused is the rate alone.
             s.lines[0][line_cells::quantity] = QStringLiteral("0.4");
         },
         too_many_digits},
        {sewing_unit::repair,
         [](sewing_screen& s) {
             s.lines[0][line_cells::quantity] = QStringLiteral("1000000");
             // A repair line uses the typed rate, so both factors have to be set on the screen to
             // reach 1,000,000 × 1,000,000.
             s.lines[0][line_cells::fee] = QStringLiteral("1000000");
         },
         too_many_digits},
    };
    for (const case_& c : cases) {
        // A new rig for each case starts with no notices, so the list below must hold exactly one.
        // The sheet has no batch, which keeps the cut check from answering first.
        sewing_rig rig(conn(), company, c.unit);
        sewing_screen s = sewing_sheet_of({{3, QStringLiteral("1")}}, QString());
        c.spoil(s);
        EXPECT_FALSE(rig.save_new(s)) << c.notice.toStdString();
        EXPECT_EQ(rig.said.notices, QStringList{c.notice});
        // The refusal has to come from the checks; a statement failing in the database would be
        // recorded as an error.
        EXPECT_TRUE(rig.said.errors.isEmpty());
    }
    EXPECT_TRUE(stored(QStringLiteral("serial")).isEmpty());
    EXPECT_TRUE(stored(QStringLiteral("serial"), QStringLiteral("tolid_cloth_tamir")).isEmpty());
    // No log row either: a refused save leaves no trace of an insert.
    EXPECT_TRUE(log_rows().isEmpty());
}

TEST_F(sewing_sheet_test, a_stored_sheet_shows_its_lines_in_text_order_with_their_operation_texts) {
    for (int r : {2, 10, 3})
        put_routing(r, QStringLiteral("1"), QStringLiteral("1"));
    sewing_rig rig(conn(), company);
    sewing_screen s = sewing_sheet_of({{2, QStringLiteral("1")}, {10, QStringLiteral("2")}, {3, QStringLiteral("3")}},
                                      QString());
    ASSERT_TRUE(rig.save_new(s));
    conn().exec(QStringLiteral("DELETE FROM tolid_cloth_dokht_riz WHERE radif = 3"));
    const std::optional<sewing_screen> shown = read_sewing_sheet(conn(), sewing_unit::sewing, 1, company);
    ASSERT_TRUE(shown);
    QStringList lines;
    for (const QStringList& l : shown->lines)
        lines << l.value(line_cells::radif) + u'|' + l.value(line_cells::dokht) + u'|' + l.value(line_cells::quantity);
    // As text "10" sorts before "2", whatever order the lines were typed in.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("10|عمليات 10|2"), QStringLiteral("2|عمليات 2|1"), QStringLiteral("3||3")}));
    EXPECT_EQ(shown->person_name, QStringLiteral("دوزنده خانواده"));
    EXPECT_EQ(shown->part_name, QStringLiteral("نام P1"));

    QStringList printed;
    // The print query has to agree with the screen on both points: the text order and an empty
    // operation where the routing line is gone.
    for (const QVariantList& r : printed_sewing(conn(), 1, company).rows())
        printed << r[0].toString() + u'|' + r[1].toString();
    EXPECT_EQ(printed, (QStringList{QStringLiteral("10|عمليات 10"), QStringLiteral("2|عمليات 2"), QStringLiteral("3|")}));
}

TEST_F(sewing_sheet_test, deleting_renumbers_the_later_sheets_and_logs_the_number) {
    for (sewing_unit unit : {sewing_unit::sewing, sewing_unit::repair}) {
        sewing_rig rig(conn(), company, unit);
        // Sheet i holds two lines of operation i, with quantities i and 7. After the renumbering
        // the operation number still tells which sheet a row came from.
        for (int i = 1; i <= 5; ++i)
            ASSERT_TRUE(rig.save_new(sewing_sheet_of({{i, QString::number(i)}, {i, QStringLiteral("7")}}, QString())));
        rig.ctl.show(3);
        rig.said.clear();
        ASSERT_TRUE(rig.ctl.remove());
        // Old sheets 4 and 5 become 3 and 4, and both lines of a sheet move together. Sheets 1 and
        // 2 stay as they were.
        EXPECT_EQ(stored(QStringLiteral("serial, riz, quantity"), sewing_table(unit)),
                  (QStringList{QStringLiteral("1|1|1"), QStringLiteral("1|1|7"), QStringLiteral("2|2|2"),
                               QStringLiteral("2|2|7"), QStringLiteral("3|4|4"), QStringLiteral("3|4|7"),
                               QStringLiteral("4|5|5"), QStringLiteral("4|5|7")}));
        EXPECT_EQ(rig.view.screen.serial, QStringLiteral("3"));
        // Number 3 now belongs to the former sheet 4, so the window must show operation 4 under
        // the number just deleted.
        EXPECT_EQ(rig.view.screen.lines.front().value(line_cells::radif), QStringLiteral("4"));
        EXPECT_EQ(log_rows().last(), QStringLiteral("حذف|") + sewing_kind(unit).log_text + QStringLiteral(" 3"));
        EXPECT_EQ(rig.said.short_notices, QStringList{browse::deleted_notice});
        // Deleting the only sheet clears the window without a notice.
        conn().exec(QStringLiteral("DELETE FROM ") + sewing_table(unit) + QStringLiteral(" WHERE serial > 1"));
        // The statement above removed the sheet on the screen behind the controller's back, so it
        // has to move to the one that is left before deleting.
        rig.ctl.first();
        rig.said.clear();
        ASSERT_TRUE(rig.ctl.remove());
        // With no sheet left there is nothing to show next, so the controller goes to its empty
        // mode.
        EXPECT_EQ(rig.ctl.mode(), browse::browse_mode::empty);
        EXPECT_TRUE(rig.said.short_notices.isEmpty());
    }
}

TEST_F(sewing_sheet_test, a_sheet_finalised_by_its_units_dialog_is_neither_saved_nor_deleted) {
    put_routing(3, QStringLiteral("1"), QStringLiteral("1"));
    put_routing(4, QStringLiteral("1"), QStringLiteral("1"));
    for (sewing_unit unit : {sewing_unit::sewing, sewing_unit::repair}) {
        sewing_rig rig(conn(), company, unit);
        // Two sheets on either side of the finalising range, which ends at 1402/02/30: the first
        // falls inside and the second after it.
        for (const char* date : {"1402/02/01", "1402/03/01"}) {
            sewing_screen s = sewing_sheet_of({{3, QStringLiteral("1")}, {4, QStringLiteral("2")}}, QString());
            s.date = QString::fromLatin1(date);
            ASSERT_TRUE(rig.save_new(s));
        }
        // The lookup gives null for a form name it does not know, so it is checked before kind is
        // used.
        const finalise_kind* kind = finalise_kind_of(sewing_kind(unit).final_form);
        ASSERT_NE(kind, nullptr);
        // The dialog's kind must point at the table where this unit stores its sheets, or
        // finalising would lock rows of the other unit.
        EXPECT_EQ(kind->table, sewing_table(unit));
        finalise_sheets(conn(), *kind, QStringLiteral("1402/01/01"), QStringLiteral("1402/02/30"), company);
        // Both rows of sheet 1 are locked, sheet 2's are not.
        EXPECT_EQ(stored(QStringLiteral("serial, final"), sewing_table(unit)),
                  (QStringList{QStringLiteral("1|1"), QStringLiteral("1|1"), QStringLiteral("2|0"), QStringLiteral("2|0")}));
        // Shown again after the finalising, since the controller was last on sheet 2. Saving and
        // deleting are then refused with a notice of their own, in that order.
        rig.ctl.show(1);
        rig.said.clear();
        EXPECT_FALSE(rig.ctl.save());
        EXPECT_FALSE(rig.ctl.remove());
        EXPECT_EQ(rig.said.notices, (QStringList{final_save_notice, final_delete_notice}));
        rig.ctl.show(2);
        // The lock belongs to a sheet and not to the table: sheet 2 can still be saved.
        EXPECT_TRUE(rig.ctl.save());
    }
}

TEST_F(sewing_sheet_test, the_search_lists_the_matching_lines_of_known_workers_and_products) {
    // Sheet 2 below names batch 12, so pieces must have been cut for its one line to be saved.
    put_cut(1, 12, QStringLiteral("P1"), {10});
    sewing_rig rig(conn(), company);
    sewing_screen a = sewing_sheet_of({{3, QStringLiteral("2")}, {4, QStringLiteral("5")}}, QString());
    a.attach = QStringLiteral("یک 50% دو");
    ASSERT_TRUE(rig.save_new(a));
    sewing_screen b = sewing_sheet_of({{3, QStringLiteral("1")}}, QStringLiteral("12"));
    b.batel = true;
    ASSERT_TRUE(rig.save_new(b));
    sewing_screen gone = sewing_sheet_of({{3, QStringLiteral("9")}}, QString());
    gone.person = QStringLiteral("W9");  // no such worker: not listed
    ASSERT_TRUE(rig.save_new(gone));
    // Gives a found line as serial:quantity, taking the serial from the last column of the result
    // and the quantity from the third. "1:5" is the line of 5 pieces on sheet 1.
    const auto serials = [&](const sewing_filters& f) {
        QStringList out;
        for (const QVariantList& r : search_sewing_sheets(conn(), sewing_unit::sewing, f, company).rows())
            out << r.back().toString() + u':' + db::plain_text(db::decimal::from_variant(r[2]));
        return out;
    };
    struct case_ {
        sewing_filters f;
        QStringList found;
    };
    sewing_filters all, riz, attach, batch, zero_batch, both, valid, person;
    riz.riz = QStringLiteral("3");
    attach.attach = QStringLiteral("50%");
    batch.serial_boresh = QStringLiteral("12");
    // Batch "0" does not narrow the search: sheet 2 of batch 12 is found along with the sheets
    // without a batch.
    zero_batch.serial_boresh = QStringLiteral("0");
    // No sheet is both void and valid, so the two marks together find nothing and do not cancel
    // out.
    both.only_void = both.only_valid = true;
    valid.only_valid = true;
    // Sheet 3 exists under this code, yet asking for it by name still finds nothing, because the
    // worker is not in person_person.
    person.person = QStringLiteral("W9");
    const case_ cases[] = {
        {all, {QStringLiteral("1:2"), QStringLiteral("1:5"), QStringLiteral("2:1")}},
        {riz, {QStringLiteral("1:2"), QStringLiteral("2:1")}},
        {attach, {QStringLiteral("1:2"), QStringLiteral("1:5")}},
        {batch, {QStringLiteral("2:1")}},
        {zero_batch, {QStringLiteral("1:2"), QStringLiteral("1:5"), QStringLiteral("2:1")}},
        {both, {}},
        {valid, {QStringLiteral("1:2"), QStringLiteral("1:5")}},
        {person, {}},
    };
    for (const case_& c : cases) {
        QStringList found = serials(c.f);
        // Sorted here, so the test does not depend on the order in which the search returns its
        // rows.
        found.sort();
        EXPECT_EQ(found, c.found);
    }
    // 2 + 5 + 1 = 8: the void sheet 2 is counted, while the 9 pieces of the unknown worker are
    // left out just as they are from the list.
    const list_sums sums = sums_of(search_sewing_sheets(conn(), sewing_unit::sewing, all, company));
    EXPECT_EQ(sums.quantity.to_string(0), QStringLiteral("8"));
}

}  // namespace
