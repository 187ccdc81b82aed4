/*
 * Runs a stage's rules, document and record actions against a database without opening a window. A
 * test fills a stage_screen, the rig hands it to the browse controller to save, show or delete,
 * and the test then reads the table, the log and the collected notices. The stages share this code
 * but each has its own table, so several tests repeat the same steps per stage or check that one
 * stage's sheets leave another's alone. Screens start as a complete sheet from sheet_of, and a
 * test changes just the part it is about.
 */
#include "garment/garment_fixture.h"

#include "garment/sheet/finalise.h"
#include "garment/sheet/sheet_page.h"
#include "garment/sheet/sheet_sql.h"
#include "garment/stage/stage_sheet.h"
#include "platform/text/text_input.h"
#include "support/recorded_prompts.h"

using namespace garment;

namespace {

// A stage window without widgets: the screen is a stage_screen.
class stage_screen_view : public garment::screen_view<stage_screen> {
public:
    stage_screen screen;
    // The last control the rules asked to focus; for a line it is the grid's name, a colon and the
    // line's index from 0.
    QString focused;

    stage_screen gather() const override { return screen; }
    void show(const stage_screen& s) override { screen = s; }
    void clear() override {
        screen = {};
        screen.serial = QStringLiteral("0");
    }
    // Unlike clear(), this keeps the header, so the date and worker of the sheet before stay for
    // the new one; just the lines and the number go.
    void begin_new() override {
        screen.lines.clear();
        screen.serial = QStringLiteral("0");
    }
    QString shown_serial() const override { return screen.serial; }
    void show_serial(const QString& serial) override { screen.serial = serial; }
    void focus(const QString& control) override { focused = control; }
};

// Members are initialised in the order they are declared: content is built from view, doc from
// content, and ctl from doc and the prompts of said. Moving a member above one it is built from
// would hand over an object not yet constructed.
struct stage_rig {
    stage_screen_view view;
    test_support::recorded_prompts said;
    screen_content<stage_screen> content;
    sheet_document doc;
    browse::browse_controller ctl;
    stage_rig(db::connection& conn, const stage& st, int company)
        : content(stage_rules(st), view), doc(conn, st.kind, content),
          ctl(doc, browse::record_navigator(conn, sheet_order(st.kind, company)), said.prompts()) {
        ctl.open(ctl.navigator().last());
    }
    // The screen is filled after append(), so what append() leaves on it cannot replace the test's
    // values. Serial "0" stands for a sheet without a number; after a successful save
    // view.screen.serial holds the number given.
    bool save_new(const stage_screen& s) {
        ctl.append();
        view.screen = s;
        view.screen.serial = QStringLiteral("0");
        return ctl.save();
    }
};

// A complete sheet of worker C1: lines of {product, quantity, rate}.
stage_screen sheet_of(std::initializer_list<std::tuple<const char*, const char*, const char*>> lines,
                      const QString& date = QStringLiteral("1402/03/01")) {
    stage_screen s;
    s.date = date;
    s.person = QStringLiteral("C1");
    s.person_text = s.person_name = QStringLiteral("برشکار1 خانواده");
    s.cargah = QStringLiteral("کارگاه 1");
    s.type = QStringLiteral("نوع 1");
    s.machine = QStringLiteral("ماشين 1");
    // Dyeing stores this as 1251: the grouping is dropped and the fraction rounded.
    s.kilo = QStringLiteral("1,250.6");
    s.serial_boresh = QStringLiteral("12");
    s.attach = QStringLiteral("  ملاحظه  ");
    // The cells follow the stage_cells order: name, quantity, fee, code, size, colour. The name is
    // built from the code whether or not such a product exists, so a line of X9 looks complete and
    // passes the save.
    for (const auto& [part, quantity, fee] : lines)
        s.lines.push_back({QStringLiteral("نام ") + QString::fromLatin1(part), QString::fromLatin1(quantity),
                           QString::fromLatin1(fee), QString::fromLatin1(part), QStringLiteral("L"), QStringLiteral("آبي")});
    return s;
}

// Stages are reached by their place in stages(): 0 is washing and 1 dyeing, and tests below also
// use 2 for oto and 4 for packing. Reordering that list changes what these tests run on.
class stage_sheet_test : public garment_db_test {
protected:
    const stage& washing() { return stages()[0]; }
    const stage& dyeing() { return stages()[1]; }
    // Gives each row of the company as its cells joined by "|", in serial and then radif order.
    // NULL becomes an empty cell, text loses its outer blanks, and any other value goes through
    // decimal and plain_text, so 0 and NULL stay distinguishable in the expected strings.
    QStringList stored(const stage& st, const QString& columns) {
        QStringList out;
        for (const QVariantList& r : conn()
                                         .query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + st.table +
                                                    QStringLiteral(" WHERE company = ? ORDER BY serial, radif"),
                                                {company})
                                         .rows()) {
            QStringList cells;
            for (const QVariant& v : r)
                cells << (v.isNull()                         ? QString()
                          : v.typeId() == QMetaType::QString ? v.toString().trimmed()
                                                             : db::plain_text(db::decimal::from_variant(v)));
            out << cells.join(u'|');
        }
        return out;
    }
};

// Money is the quantity rounded to whole pieces, times the fee as typed, then rounded: 2.5 becomes
// 3 pieces, 3 x 100.4 = 301.2, stored as 301. Quantity is stored to two places and the fee as a
// whole number, so money need not equal the product of the stored figures: 2.345 and 10.5 are
// stored as 2.35 and 11, yet give 2 x 10.5 = 21.
TEST(stage_money, a_line_is_stored_by_the_money_rule_and_refused_past_twelve_digits) {
    struct case_ {
        const char *quantity, *fee;
        const char *stored_quantity, *stored_fee, *money;  // null: refused
    };
    // The limit lies between two neighbours here: 999999 x 1000000 = 999,999,000,000 has twelve
    // digits and is stored, while 1000000 x 1000000 has thirteen and is refused, typed with
    // grouping or without.
    const case_ cases[] = {
        {"2.5", "100.4", "2.5", "100", "301"},  // 3 x 100.4, not 2.5 x 100
        {"1.2", "50", "1.2", "50", "50"},
        {"2.345", "10.5", "2.35", "11", "21"},  // halves away from zero
        {"3", "0", "3", "0", "0"},
        {"999999", "1000000", "999999", "1000000", "999999000000"},
        {"1000000", "1000000", nullptr, nullptr, nullptr},
        {"1,000,000", "1,000,000", nullptr, nullptr, nullptr},
        // Below twelve digits as typed, but one whole piece times the rate is not.
        {"0.5", "1500000000000", nullptr, nullptr, nullptr},
    };
    for (const case_& c : cases) {
        const std::optional<line_money> m = money_of(QString::fromLatin1(c.quantity), QString::fromLatin1(c.fee));
        // A refused case has no stored figures to compare, and the null pointers must not reach
        // fromLatin1 as if they were expected text.
        if (!c.money) {
            EXPECT_FALSE(m) << c.quantity << " x " << c.fee;
            continue;
        }
        ASSERT_TRUE(m) << c.quantity << " x " << c.fee;
        EXPECT_EQ(db::plain_text(m->quantity), QString::fromLatin1(c.stored_quantity)) << c.quantity;
        EXPECT_EQ(db::plain_text(m->fee), QString::fromLatin1(c.stored_fee)) << c.fee;
        EXPECT_EQ(db::plain_text(m->money), QString::fromLatin1(c.money)) << c.quantity << " x " << c.fee;
    }
}

// Three cases spoil two things at once, and the notice shows which check comes first: the date
// before the worker, the worker before the lines, and a line's product before its amount. The
// others spoil one thing on an otherwise complete sheet of three lines.
TEST_F(stage_sheet_test, the_checks_refuse_in_their_order_and_write_nothing) {
    using namespace stage_notice;
    // spoil damages a sound sheet in place. notice and focus are what the refusal has to show and
    // where it has to lead; "ssdbgrid2:1" is the second line of the grid.
    struct case_ {
        std::function<void(stage_screen&)> spoil;
        QString notice, focus;
    };
    const stage& oto = stages()[2];
    const case_ cases[] = {
        {[](stage_screen& s) {
             s.date = calendar::empty_date;
             s.person_text.clear();
         },
         no_date, QStringLiteral("mdate")},
        {[](stage_screen& s) {
             s.person_text = QStringLiteral("  ");
             s.lines.clear();
         },
         oto.no_worker_notice, QStringLiteral("list_person")},
        // A name typed without choosing names no worker's code.
        {[](stage_screen& s) { s.person.clear(); }, oto.no_worker_notice, QStringLiteral("list_person")},
        {[](stage_screen& s) { s.lines.clear(); }, no_lines, line_grid},
        // The second of three lines stops the save; the first is sound.
        {[](stage_screen& s) { s.lines[1][stage_cells::quantity] = QStringLiteral("0"); }, no_quantity,
         QStringLiteral("ssdbgrid2:1")},
        {[](stage_screen& s) { s.lines[1][stage_cells::quantity].clear(); }, no_quantity, QStringLiteral("ssdbgrid2:1")},
        {[](stage_screen& s) {
             // This line also breaks the twelve-digit rule, so the case fails if the amount is
             // checked before the product.
             s.lines[2][stage_cells::part_name] = QStringLiteral(" ");
             s.lines[2][stage_cells::quantity] = QStringLiteral("1000000");
             s.lines[2][stage_cells::fee] = QStringLiteral("1000000");
         },
         no_product, QStringLiteral("ssdbgrid2:2")},
        // A name without its product's code is no product either.
        {[](stage_screen& s) { s.lines[0][stage_cells::part].clear(); }, no_product, QStringLiteral("ssdbgrid2:0")},
        {[](stage_screen& s) {
             // 1000000 x 1000000 has thirteen digits. The two lines before are sound, so the check
             // has to reach the third.
             s.lines[2][stage_cells::quantity] = QStringLiteral("1000000");
             s.lines[2][stage_cells::fee] = QStringLiteral("1000000");
         },
         too_many_digits, QStringLiteral("ssdbgrid2:2")},
        {[](stage_screen& s) { s.lines[2][stage_cells::color] = QString(21, u'x'); }, text_input::invalid_entry_text,
         QStringLiteral("ssdbgrid2:2")},
        {[](stage_screen& s) { s.cargah = QString(21, u'x'); }, text_input::invalid_entry_text, QStringLiteral("mcargah")},
    };
    stage_rig rig(conn(), oto, company);
    for (const case_& c : cases) {
        stage_screen s = sheet_of({{"P1", "2", "10"}, {"P2", "3", "10"}, {"P3", "4", "10"}});
        c.spoil(s);
        // Notices and focus pile up in the shared rig, so both are emptied before each save;
        // otherwise a case could pass on what the one before left.
        rig.said.clear();
        rig.view.focused.clear();
        EXPECT_FALSE(rig.save_new(s)) << c.notice.toStdString();
        EXPECT_EQ(rig.said.notices, QStringList{c.notice});
        EXPECT_EQ(rig.view.focused, c.focus) << c.notice.toStdString();
        // Leaves the refused new sheet, so the next case's append() starts from browsing again.
        rig.ctl.cancel();
    }
    // Counted once after the loop: all cases share the table, so zero here covers each refusal.
    // The second table holds the log, which a refused save must not touch either.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_cloth_oto")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), 0);
}

// A new number is one more than the highest of the same table and company. Washing therefore
// starts at 1 in spite of the other company's 7, and dyeing goes on from its own 9 to 10.
TEST_F(stage_sheet_test, a_new_sheet_stores_its_lines_by_the_money_rule_numbered_per_stage_and_company) {
    // Another company's and another stage's sheets do not count.
    conn().exec(QStringLiteral("INSERT INTO tolid_cloth_wash (serial, company, date) VALUES (7, ?, '1402/01/01')"),
                {company + 1});
    // Just three columns are given; the expected "9|0|0|0|" below shows that the remaining numbers
    // read as 0 and the type as empty for such a row.
    conn().exec(QStringLiteral("INSERT INTO tolid_cloth_color (serial, company, date) VALUES (9, ?, '1402/01/01')"),
                {company});
    stage_rig rig(conn(), washing(), company);
    ASSERT_TRUE(rig.save_new(sheet_of({{"P1", "2.5", "100.4"}, {"P2", "1,200", "50"}})));
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("1"));
    // The header is repeated on each line's row and radif counts the lines from 1. The second
    // line's money is 1200 x 50 = 60000, its quantity stored without the grouping it was typed
    // with.
    EXPECT_EQ(stored(washing(), QStringLiteral("serial, radif, part, quantity, fee, money, person, cargah, no_wash, "
                                              "no_machine, attach, batel, final, serial_boresh, size, color")),
              (QStringList{QStringLiteral("1|1|P1|2.5|100|301|C1|کارگاه 1|نوع 1|ماشين 1|ملاحظه|0|0|12|L|آبي"),
                           QStringLiteral("1|2|P2|1200|50|60000|C1|کارگاه 1|نوع 1|ماشين 1|ملاحظه|0|0|12|L|آبي")}));
    EXPECT_EQ(log_rows(), QStringList{QStringLiteral("درج| فرم ثبت اطلاعات واحد شستشو شماره سريال 1")});
    EXPECT_EQ(rig.said.short_notices, QStringList{browse::saved_notice});

    // Dyeing: its dye amount whole, no batch stored as 0, the washing text in its log.
    stage_rig dye(conn(), dyeing(), company);
    stage_screen s = sheet_of({{"P1", "1", "1"}});
    // The batch is emptied to see it stored as 0, and the sheet made void to see batel as 1,
    // beside a row where both are 0.
    s.serial_boresh.clear();
    s.batel = true;
    ASSERT_TRUE(dye.save_new(s));
    EXPECT_EQ(stored(dyeing(), QStringLiteral("serial, kilo, serial_boresh, batel, no_color")),
              (QStringList{QStringLiteral("9|0|0|0|"), QStringLiteral("10|1251|0|1|نوع 1")}));
    EXPECT_EQ(log_rows().last(), QStringLiteral("درج| فرم ثبت اطلاعات واحد شستشو شماره سريال 10"));
    // Packing's text ends in a blank: the number still follows one more.
    stage_rig box(conn(), stages()[4], company);
    // Packing has its own table, still empty here, so its first sheet is number 1 although washing
    // and dyeing have stored theirs.
    ASSERT_TRUE(box.save_new(sheet_of({{"P1", "1", "1"}})));
    EXPECT_EQ(log_rows().last(), QStringLiteral("درج| فرم ثبت اطلاعات واحد بسته بندي به سريال  1"));
}

// A save of a stored sheet has to leave exactly the lines on the screen, including when there are
// fewer than before, and a delete has to close the gap in the numbers. Sheets that are not
// concerned keep their rows.
TEST_F(stage_sheet_test, saving_a_stored_sheet_again_replaces_its_rows_and_deleting_renumbers_the_later_ones) {
    stage_rig rig(conn(), washing(), company);
    // Each sheet gets its own day, 03/01 to 03/05, so a sheet can still be recognised by its date
    // after its number has changed.
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(rig.save_new(sheet_of({{"P1", "1", "1"}, {"P2", "2", "1"}, {"P3", "3", "1"}},
                                          QStringLiteral("1402/03/0%1").arg(i))));
    // The page belongs to sheet 4, which becomes 3 after the delete further down; the page is then
    // looked for under the new number.
    ASSERT_TRUE(store_sheet_page(conn(), washing().kind, 4, QByteArray("page4"), company).stored);
    rig.ctl.show(4);
    // Sheet 4 goes from three lines to two and its second quantity from 2 to 7, so both a leftover
    // row and an unchanged one would show.
    rig.view.screen.lines.pop_back();
    rig.view.screen.lines[1][stage_cells::quantity] = QStringLiteral("7");
    ASSERT_TRUE(rig.ctl.save());
    // Sheets 1 to 3 take 3 x 3 = 9 rows, so mid(9) starts at sheet 4. Sheet 5 after it still has
    // its three rows.
    EXPECT_EQ(stored(washing(), QStringLiteral("serial, radif, quantity")).mid(9),
              (QStringList{QStringLiteral("4|1|1"), QStringLiteral("4|2|7"), QStringLiteral("5|1|1"),
                           QStringLiteral("5|2|2"), QStringLiteral("5|3|3")}));
    EXPECT_EQ(log_rows().last(), QStringLiteral("بروزآوري| فرم ثبت اطلاعات واحد شستشو شماره سريال 4"));

    rig.ctl.show(3);
    rig.said.clear();
    // With 3 gone, 4 becomes 3 and 5 becomes 4, each keeping its date: 3 is now the sheet of 03/04
    // and 4 that of 03/05.
    ASSERT_TRUE(rig.ctl.remove());
    EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT serial || '|' || date FROM tolid_cloth_wash ORDER BY 1")),
              (QStringList{QStringLiteral("1|1402/03/01"), QStringLiteral("2|1402/03/02"), QStringLiteral("3|1402/03/04"),
                           QStringLiteral("4|1402/03/05")}));
    // The new sheet 3 is shown, its page moved with it.
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("3"));
    EXPECT_EQ(rig.view.screen.date, QStringLiteral("1402/03/04"));
    EXPECT_EQ(rig.said.short_notices, QStringList{browse::deleted_notice});
    EXPECT_EQ(read_sheet_page(conn(), washing().kind, 3, company), QByteArray("page4"));
    // The log names the number the deleted sheet had, even though another sheet bears it by now.
    EXPECT_EQ(log_rows().last(), QStringLiteral("حذف| فرم ثبت اطلاعات واحد شستشو شماره سريال 3"));
}

TEST_F(stage_sheet_test, the_search_lists_lines_of_known_workers_and_products_with_their_totals) {
    stage_rig rig(conn(), washing(), company);
    // Sheets 1 to 3 hold one piece at 1 each. Most cases leave them out by a filter; where sheet 3
    // is let in, it adds 1 to both totals.
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(rig.save_new(sheet_of({{"P3", "1", "1"}})));
    // The two lines come to 10 x 2000 = 20000 and 15 x 1000 = 15000. The search gives a row per
    // line, so serial 4 appears twice when both match.
    ASSERT_TRUE(rig.save_new(sheet_of({{"P1", "10", "2,000"}, {"P2", "15", "1000"}})));
    stage_screen voided = sheet_of({{"P1", "3", "2000"}}, QStringLiteral("1402/04/01"));
    voided.batel = true;
    // The attach filter below finds this text by a piece from its middle, so it matches anywhere
    // in the note.
    voided.attach = QStringLiteral("برگشتي از مشتري");
    ASSERT_TRUE(rig.save_new(voided));
    // A line of an unknown product is not listed.
    ASSERT_TRUE(rig.save_new(sheet_of({{"X9", "5", "1"}})));
    struct case_ {
        std::function<void(stage_filters&)> set;
        QStringList serials;
        QString quantity, money;
    };
    // From sheet 4 on, the quantities are 10 + 15 + 3 = 28 and the money 20000 + 15000 + 6000 =
    // 41000. Without the void sheet 5 that is 25 and 35000. Asking for void and valid together
    // matches nothing, as no sheet is both.
    const case_ cases[] = {
        {[](stage_filters& f) { f.serial_from = QStringLiteral("4"); }, {"4", "4", "5"}, "28", "41000"},
        {[](stage_filters& f) {
             f.serial_from = QStringLiteral("4");
             f.only_valid = true;
         },
         {"4", "4"}, "25", "35000"},
        {[](stage_filters& f) { f.only_void = true; }, {"5"}, "3", "6000"},
        {[](stage_filters& f) { f.only_void = f.only_valid = true; }, {}, "0", "0"},
        {[](stage_filters& f) { f.attach = QStringLiteral("از مش"); }, {"5"}, "3", "6000"},
        {[](stage_filters& f) { f.part = QStringLiteral("P2"); }, {"4"}, "15", "15000"},
        {[](stage_filters& f) { f.date_from = QStringLiteral("1402/03/15"); }, {"5"}, "3", "6000"},
        // The typed number is read whole, its grouping dropped.
        {[](stage_filters& f) { f.serial_from = QStringLiteral("1,200"); }, {}, "0", "0"},
        {[](stage_filters& f) {
             // A range that starts above its end lists nothing; the two ends are not swapped.
             f.serial_from = QStringLiteral("5");
             f.serial_to = QStringLiteral("4");
         },
         {}, "0", "0"},
        {[](stage_filters& f) {
             // The filters narrow together. All but the last match each listed line, so
             // serial_from alone decides: sheet 3 joins 4 and 5, giving 28 + 1 = 29 pieces and
             // 41001.
             f.person = QStringLiteral("C1");
             f.type = QStringLiteral("نوع 1");
             f.machine = QStringLiteral("ماشين 1");
             f.color = QStringLiteral("آبي");
             f.size = QStringLiteral("L");
             f.cargah = QStringLiteral("کارگاه 1");
             f.serial_boresh = QStringLiteral("12");
             f.serial_from = QStringLiteral("3");
         },
         {"3", "4", "4", "5"}, "29", "41001"},
        {[](stage_filters& f) { f.serial_boresh = QStringLiteral("13"); }, {}, "0", "0"},
    };
    for (const case_& c : cases) {
        // A fresh filter per case, so no setting carries over into the next.
        stage_filters f;
        c.set(f);
        const db::row_set rows = search_stage_sheets(conn(), washing(), f, company);
        QStringList serials;
        for (const QVariantList& r : rows.rows())
            serials << r[rows.column_index(QStringLiteral("serial"))].toString();
        EXPECT_EQ(serials, c.serials) << c.money.toStdString();
        // The totals are taken from the rows just found, not from a second query, and come to 0
        // when there are none.
        const list_sums sums = sums_of(rows);
        EXPECT_EQ(db::plain_text(sums.quantity), c.quantity) << c.money.toStdString();
        EXPECT_EQ(db::plain_text(sums.money), c.money);
    }
    // An empty filter starts at sheet 1, whose line is P3. The stage's row is filled from codes,
    // and the search has to supply the names of both the worker and the product.
    const db::row_set rows = search_stage_sheets(conn(), washing(), stage_filters{}, company);
    EXPECT_EQ(rows.rows().front()[rows.column_index(QStringLiteral("person_name"))].toString(),
              QStringLiteral("برشکار1 خانواده"));
    EXPECT_EQ(rows.rows().front()[rows.column_index(QStringLiteral("part_name"))].toString().trimmed(),
              QStringLiteral("نام P3"));
}

// Ties each stage to its finalise form by table and log text, then makes one of two sheets final
// and checks that just that one is locked against saving, deleting and a new page.
TEST_F(stage_sheet_test, each_stage_finalises_its_own_sheets_and_logs_its_text) {
    // One text for each entry of stages(), in the same order; the loop pairs them by index, so a
    // change to that list needs the same change here.
    const char* texts[] = {"برگه هاي توليد اطلاعات برشكاري از تاريخ ", "برگه هاي توليد اطلاعات واحد رنگ از تاريخ ",
                           "برگه هاي توليد اطلاعات اتو و بخار از تاريخ ",
                           "برگه هاي توليد اطلاعات واحد کنترل کيفيت از تاريخ ",
                           "برگه هاي توليد اطلاعات واحد بسته بندي از تاريخ "};
    for (std::size_t i = 0; i < stages().size(); ++i) {
        const stage& st = stages()[i];
        const finalise_kind* kind = finalise_kind_of(st.kind.final_form);
        ASSERT_NE(kind, nullptr) << st.form.toStdString();
        EXPECT_EQ(kind->table, st.table);
        EXPECT_EQ(kind->log_text, QString::fromUtf8(texts[i]));
        // Each stage has its own table, so the two sheets saved here are numbers 1 and 2 in each
        // round.
        stage_rig rig(conn(), st, company);
        ASSERT_TRUE(rig.save_new(sheet_of({{"P1", "1", "1"}}, QStringLiteral("1402/02/01"))));
        ASSERT_TRUE(rig.save_new(sheet_of({{"P1", "1", "1"}}, QStringLiteral("1402/02/09"))));
        // With nothing final yet, the proposal runs from the earliest to the latest date of the
        // stage's sheets.
        const finalise_range r = proposed_range(conn(), kind->table, company);
        EXPECT_EQ(r.from, QStringLiteral("1402/02/01"));
        EXPECT_EQ(r.to, QStringLiteral("1402/02/09"));
        // The range ends on 02/05, so sheet 1 of 02/01 becomes final and sheet 2 of 02/09 stays
        // open. The end is set short of the proposed one to have a sheet of each sort.
        finalise_sheets(conn(), *kind, QStringLiteral("1402/02/01"), QStringLiteral("1402/02/05"), company);
        EXPECT_EQ(log_rows().last(), QStringLiteral("قطعي نمودن|") + QString::fromUtf8(texts[i]) +
                                         QStringLiteral("1402/02/01 تا تاريخ 1402/02/05"));
        rig.ctl.show(1);
        rig.said.clear();
        // Both actions are refused with a notice of their own, and the order of the two calls is
        // the order expected in the list.
        EXPECT_FALSE(rig.ctl.save());
        EXPECT_FALSE(rig.ctl.remove());
        EXPECT_EQ(rig.said.notices, (QStringList{final_save_notice, final_delete_notice}));
        // Its page is refused too; the open sheet's is not.
        EXPECT_EQ(store_sheet_page(conn(), st.kind, 1, QByteArray("x"), company).refusal, page_final_notice);
        rig.ctl.show(2);
        EXPECT_TRUE(rig.ctl.save());
    }
    EXPECT_EQ(finalise_kind_of(QStringLiteral("tolid_cloth_wash_final"))->caption,
              QStringLiteral("فرم قطعي نمودن برگه هاي توليد & توليد "));
}

// Pages of the stages lie in one table under the sheet's number, so sheet 5 of washing and sheet 5
// of dyeing would collide without the kind's own no_sanad beside it.
TEST_F(stage_sheet_test, the_pages_of_washing_and_dyeing_sheets_of_one_number_stay_apart) {
    // The braced list holds copies of the two stages that last as long as the loop; the rig is
    // gone at the end of each round, before them.
    for (const stage& st : {washing(), dyeing()}) {
        stage_rig rig(conn(), st, company);
        for (int i = 1; i <= 5; ++i)
            ASSERT_TRUE(rig.save_new(sheet_of({{"P1", "1", "1"}})));
        // The page's content is the name of its stage's table, so a page read back from the wrong
        // stage is seen at once.
        ASSERT_TRUE(store_sheet_page(conn(), st.kind, 5, st.table.toUtf8(), company).stored);
    }
    EXPECT_EQ(read_sheet_page(conn(), washing().kind, 5, company), QByteArray("tolid_cloth_wash"));
    EXPECT_EQ(read_sheet_page(conn(), dyeing().kind, 5, company), QByteArray("tolid_cloth_color"));
    EXPECT_EQ(column(QStringLiteral("SELECT no_sanad FROM pictures WHERE sanad = 5 ORDER BY no_sanad")),
              (QStringList{QStringLiteral("45"), QStringLiteral("53")}));
}

}  // namespace
