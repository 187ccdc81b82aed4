#include "production/production_fixture.h"

#include "production/formulas/formula_texts.h"

using namespace production;

namespace {

struct formula_rig {
    screen_view view;
    test_support::recorded_prompts said;
    formula_document doc;
    browse::browse_controller ctl;
    formula_rig(db::connection& conn, const formula_kind& kind, int company)
        : doc(conn, kind, view), ctl(doc, browse::record_navigator(conn, formula_order(kind, company)), said.prompts()) {
        ctl.open(std::nullopt);
    }
    // New, the screen, save.
    bool save_new(const formula_screen& f) {
        ctl.append();
        view.screen = f;
        return ctl.save();
    }
};

formula_screen product(const char* code, std::vector<material_line> lines) {
    formula_screen f;
    f.part_code = QString::fromLatin1(code);
    f.part_name = QStringLiteral("نام ") + f.part_code;
    f.materials = std::move(lines);
    return f;
}

class formula_test : public production_db_test {};

TEST(formula_amounts, boxes_and_cells_are_read_whole) {
    struct row {
        const char* typed;
        const char* plain;
    } rows[] = {{"1,500", "1500"}, {"3.5x", "3.5"}, {"x", "0"}, {"", "0"}, {" 12 ", "12"},
                {"۱۲٫۵", "12.5"},   {"1,000,000.25", "1000000.25"}, {"-4", "-4"}, {"0.1234567891", "0.1234567891"}};
    for (const row& r : rows)
        EXPECT_EQ(db::plain_text(db::read_decimal(QString::fromUtf8(r.typed))), QString::fromLatin1(r.plain)) << r.typed;
}

// The test of a shown figure against a value says what comparing it with
// db::plain_text() says, for every kind of value (places, sign, zero, a value
// wider than a machine word) and for texts a line may hold.
TEST(formula_amounts, a_text_is_told_plain_as_plain_text_tells_it) {
    const char* values[] = {"0",      "0.000",       "2.000000", "12.50", "-3",   "0.001", "-0.5", "0.000100",
                            "-0.0001", "1000000.25", "100",      "-100",  "9223372036854775807",
                            "123456789012345678901234.5", "0.12345678901234567890"};
    const char* texts[] = {"0", "2", "12.5", "-3", "0.001", "-0.5", "0.0001", "-0.0001", "1000000.25", "100", "-100",
                           "2.0", "12.50", "", "-0", "9223372036854775807", "123456789012345678901234.5",
                           "0.1234567890123456789", "0.12345678901234567890"};
    for (const char* v : values) {
        const db::decimal value = db::decimal::from_text(QString::fromLatin1(v));
        for (const char* t : texts) {
            const QString text = QString::fromLatin1(t);
            EXPECT_EQ(db::is_plain_text(text, value), text == db::plain_text(value)) << v << " / " << t;
        }
        EXPECT_TRUE(db::is_plain_text(db::plain_text(value), value)) << v;
    }
}

TEST(formula_amounts, patterns_group_and_keep_their_decimals) {
    struct row {
        const char* value;
        const char* pattern;
        const char* shown;
    } rows[] = {{"1160", "###,##0.0#", "1,160.0"},     {"1234567.125", "###,##0.0#", "1,234,567.13"},
                {"0", "###,###", ""},                  {"160", "###,###,###", "160"},
                {"0", "###,##0.0#", "0.0"},            {"1000.5", "###,###,##0.######", "1,000.5"},
                {"-2.5", "###,##0.0#", "-2.5"},
                // A figure that rounds to zero under places of "#" only shows nothing; a
                // fraction keeps its leading zero.
                {"-0.004", "#.##", ""},                {"-0.005", "#.##", "-0.01"},
                {"999.995", "###,##0.00", "1,000.00"}, {"1234567", "#,##0", "1,234,567"},
                {"0", "0.00", "0.00"},
                {"-9223372036854775808.55", "###,##0.0#", "-9,223,372,036,854,775,808.55"},
                {"123456789012345678901234.5", "###,###", "123,456,789,012,345,678,901,235"}};
    for (const row& r : rows)
        EXPECT_EQ(db::formatted_text(db::read_decimal(QString::fromLatin1(r.value)), QString::fromLatin1(r.pattern)),
                  QString::fromLatin1(r.shown))
            << r.value << " " << r.pattern;
}

TEST(formula_amounts, rounding_to_even_takes_a_tie_to_the_even_place) {
    struct row {
        const char* value;
        int scale;
        const char* rounded;
    } rows[] = {{"2.345", 2, "2.34"},   {"2.355", 2, "2.36"}, {"-2.345", 2, "-2.34"}, {"1.5", 0, "2"},
                {"-0.5", 0, "0"},       {"2.3451", 2, "2.35"}, {"7", 3, "7.000"},
                {"0.00000000000000000025", 19, "0.0000000000000000002"},
                // Past 19 places, and below none, a half goes away from zero.
                {"0.000000000000000000005", 20, "0.00000000000000000001"}, {"2.5", -1, "3"},
                {"9223372036854775806.5", 0, "9223372036854775806"}, {"-92233720368547758087.5", 0, "-92233720368547758088"}};
    for (const row& r : rows)
        EXPECT_EQ(db::rounded_to_even(db::read_decimal(QString::fromLatin1(r.value)), r.scale).to_string(),
                  QString::fromLatin1(r.rounded))
            << r.value << " to " << r.scale;
}

TEST(formula_amounts, a_line_amount_is_rounded_and_capped_by_kind) {
    EXPECT_EQ(db::plain_text(line_amount(product_formula(), QStringLiteral("2.5"), QStringLiteral("1,000"))), QStringLiteral("2500"));
    EXPECT_EQ(db::plain_text(line_amount(product_formula(), QStringLiteral("0.333333"), QStringLiteral("10"))), QStringLiteral("3.33"));
    EXPECT_EQ(db::plain_text(line_amount(product_formula(), QStringLiteral("1000000"), QStringLiteral("999999.99"))),
              QStringLiteral("999999990000"));
    EXPECT_TRUE(line_amount(product_formula(), QStringLiteral("1000000"), QStringLiteral("1000000")).is_zero());
    EXPECT_TRUE(line_amount(quality_formula(), QStringLiteral("1000"), QStringLiteral("1000000")).is_zero());
    EXPECT_EQ(db::plain_text(line_amount(quality_formula(), QStringLiteral("999"), QStringLiteral("1000000"))), QStringLiteral("999000000"));
}

TEST_F(formula_test, a_new_formula_stores_its_totals_lines_and_log_row) {
    formula_rig rig(conn(), product_formula(), company);
    formula_screen f = product("P1", {line("M1", "2", "300"), line("M2", "4", "100")});
    f.elements = {QStringLiteral("100"), QStringLiteral("50"), QString(), QString(), QStringLiteral("10")};
    f.attach = QStringLiteral("  یادداشت ");
    ASSERT_TRUE(rig.save_new(f));

    db::row_set head = conn().query(QStringLiteral("SELECT serial, expense, mavad, tamam, attach, final, part "
                                                   "FROM tolid_product WHERE company = ?"),
                                    {company});
    ASSERT_EQ(head.record_count(), 1);
    EXPECT_EQ(head.field(0).toInt(), 1);
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(head.field(1))), QStringLiteral("160"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(head.field(2))), QStringLiteral("1000"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(head.field(3))), QStringLiteral("1160"));
    EXPECT_EQ(head.field(4).toString(), QStringLiteral("یادداشت"));
    EXPECT_EQ(head.field(5).toInt(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product_mavad WHERE company = ? AND serial = 1"), {company}), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT amal FROM tolid_carbar_control WHERE company = ?"), {company}), browse::amal_insert);
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM tolid_carbar_control WHERE company = ?"), {company}),
              QStringLiteral("تعريف محصول شماره محصول 1"));
    EXPECT_EQ(rig.said.short_notices, QStringList{QStringLiteral(" ذخيره شد ")});
    // The screen shows the stored formula again, with its totals.
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("1"));
    EXPECT_EQ(rig.view.totals.sum_tamam, QStringLiteral("1,160.0"));
}

TEST_F(formula_test, typed_grouping_is_read_whole_in_cost_boxes_and_cells) {
    formula_rig rig(conn(), product_formula(), company);
    formula_screen f = product("P1", {line("M1", "1", "1,500")});
    f.elements = {QStringLiteral("1,500"), QString(), QString(), QString(), QString()};
    ASSERT_TRUE(rig.save_new(f));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT amal FROM tolid_product")))), QStringLiteral("1500"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT fee FROM tolid_product_mavad")))), QStringLiteral("1500"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT tamam FROM tolid_product")))), QStringLiteral("3000"));
}

TEST_F(formula_test, only_stored_lines_count_and_keep_their_grid_positions) {
    formula_rig rig(conn(), product_formula(), company);
    material_line orphan = line("M2", "1", "999");
    orphan.part.clear();  // an amount without a code is no line
    formula_screen f = product("P1", {line("M1", "1.1234567", "10.555"), orphan, line("M3", "1", "5")});
    f.waste = {{QStringLiteral("W1"), {}, QStringLiteral("0.5")}, {{}, {}, {}}, {QStringLiteral("M1"), {}, QStringLiteral("2")}};
    ASSERT_TRUE(rig.save_new(f));
    db::row_set lines = conn().query(QStringLiteral("SELECT radif, quantity, fee FROM tolid_product_mavad ORDER BY radif"));
    ASSERT_EQ(lines.record_count(), 2);
    EXPECT_EQ(lines.rows()[0][0].toInt(), 0);
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(lines.rows()[0][1])), QStringLiteral("1.123457"));
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(lines.rows()[0][2])), QStringLiteral("10.56"));
    EXPECT_EQ(lines.rows()[1][0].toInt(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product_pert WHERE radif IN (0, 2)")), 2);
    // 1.1234567 × 10.555 = 11.86 on the screen's line; 5 for the third line.
    EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT mavad FROM tolid_product")))), QStringLiteral("16.86"));
}

TEST_F(formula_test, each_refusal_shows_its_notice_and_writes_nothing) {
    formula_rig rig(conn(), product_formula(), company);
    ASSERT_TRUE(rig.save_new(product("P1", {line("M1", "1", "1")})));
    const qint64 logs = count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control"));

    material_line unknown = line("M1", "1", "1");
    unknown.part = QStringLiteral("XX");
    unknown.part_name = QStringLiteral("نام M1");
    material_line no_store = line("M1", "1", "1");
    no_store.stock_name.clear();
    material_line no_quantity = line("M1", "0", "1");
    struct row {
        formula_screen screen;
        QString notice;
        int line;
    } rows[] = {
        {product("P1", {line("M1", "1", "1")}), texts::product_defined + QStringLiteral("1"), -1},
        {product("", {line("M1", "1", "1")}), texts::no_product, -1},
        {product("P2", {material_line{}, unknown}), QStringLiteral("خطا در خط 2\r") + texts::bad_part, 1},
        {product("P2", {no_store}), QStringLiteral("خطا در خط 1\r") + texts::no_store, 0},
        {product("P2", {line("M1", "1", "1"), material_line{}, no_quantity}), QStringLiteral("خطا در خط 3\r") + texts::no_quantity, 2},
        {product("P2", {}), texts::no_material, -1},
    };
    rows[1].screen.part_name.clear();
    rows[5].screen.waste = {{QStringLiteral("W1"), {}, QStringLiteral("1")}};
    for (row& r : rows) {
        rig.said.notices.clear();
        rig.view.focused_line = -1;
        EXPECT_FALSE(rig.save_new(r.screen)) << r.notice.toStdString();
        EXPECT_EQ(rig.said.notices, QStringList{r.notice});
        EXPECT_EQ(rig.view.focused_line, r.line) << r.notice.toStdString();
        rig.ctl.cancel();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control")), logs);
}

TEST_F(formula_test, a_final_formula_can_be_neither_saved_nor_deleted) {
    formula_rig rig(conn(), product_formula(), company);
    ASSERT_TRUE(rig.save_new(product("P1", {line("M1", "1", "1")})));
    // Locked on another workstation after this screen loaded it.
    finalise_formulas(conn(), company, QStringLiteral("u9"));
    EXPECT_EQ(text(QStringLiteral("SELECT person_ok FROM tolid_product")), QStringLiteral("u9"));
    EXPECT_FALSE(rig.ctl.save());
    EXPECT_EQ(rig.said.notices.back(), texts::formula_final);
    rig.said.answer = true;
    EXPECT_FALSE(rig.ctl.remove());
    EXPECT_EQ(rig.said.notices.back(), texts::formula_final_delete);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product")), 1);

    // The lock inside the transaction catches a lock set after the first check.
    EXPECT_TRUE(check_formula_inside(conn(), product_formula(), rig.view.screen, 1, false, company).has_value());
    unfinalise_formulas(conn(), company);
    // Unlocked again, but no longer as this screen read it (the lock left
    // its signer): refused once, then saved over the formula read again.
    rig.said.clear();
    EXPECT_FALSE(rig.ctl.save());
    EXPECT_EQ(rig.said.questions,
              QStringList{browse::two_lines(browse::changed_save_notice, browse::reread_question)});
    EXPECT_TRUE(rig.ctl.save());
}

TEST_F(formula_test, unfinalising_keeps_definitive_locks_and_both_log) {
    formula_rig rig(conn(), product_formula(), company);
    ASSERT_TRUE(rig.save_new(product("P1", {line("M1", "1", "1")})));
    ASSERT_TRUE(rig.save_new(product("P2", {line("M1", "1", "1")})));
    finalise_formulas(conn(), company, QStringLiteral("u7"));
    conn().exec(QStringLiteral("UPDATE tolid_product SET final_final = 1 WHERE serial = 2"));
    unfinalise_formulas(conn(), company);
    EXPECT_EQ(count(QStringLiteral("SELECT final FROM tolid_product WHERE serial = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT final FROM tolid_product WHERE serial = 2")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control WHERE amal = ? AND attach = ?"),
                    {texts::finalise_log_word, texts::finalise_log_text}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control WHERE amal = ? AND attach = ?"),
                    {texts::unfinalise_log_word, texts::unfinalise_log_text}),
              1);
}

TEST_F(formula_test, deleting_formula_3_of_5_renumbers_every_table) {
    formula_rig rig(conn(), product_formula(), company);
    for (const char* p : {"P1", "P2", "P3", "P4", "P5"}) {
        formula_screen f = product(p, {line("M1", "1", "1")});
        f.waste = {{QStringLiteral("W1"), {}, QStringLiteral("1")}};
        ASSERT_TRUE(rig.save_new(f));
    }
    for (int s = 1; s <= 5; ++s)
        conn().exec(QStringLiteral("INSERT INTO tolid_product_expense (serial, company, radif) VALUES (?, ?, 0)"), {s, company});
    rig.ctl.show(3);
    rig.said.short_notices.clear();
    ASSERT_TRUE(rig.ctl.remove());
    EXPECT_EQ(rig.said.questions.back(), browse::delete_question);
    for (const char* t : {"tolid_product", "tolid_product_mavad", "tolid_product_pert", "tolid_product_expense"})
        EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM ") + QString::fromLatin1(t)) * 10 +
                      count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(t)),
                  44)
            << t;
    EXPECT_EQ(text(QStringLiteral("SELECT part FROM tolid_product WHERE serial = 3")), QStringLiteral("P4"));
    EXPECT_EQ(text(QStringLiteral("SELECT part FROM tolid_product WHERE serial = 4")), QStringLiteral("P5"));
    EXPECT_EQ(rig.view.screen.part_code, QStringLiteral("P4"));
    EXPECT_EQ(text(QStringLiteral("SELECT attach FROM tolid_carbar_control WHERE amal = ?"), {browse::amal_delete}),
              QStringLiteral(" تعريف محصول شماره محصول 3"));
    EXPECT_TRUE(rig.said.short_notices.isEmpty());

    rig.ctl.last();
    ASSERT_TRUE(rig.ctl.remove());
    EXPECT_EQ(rig.view.screen.serial, QStringLiteral("3"));
}

TEST_F(formula_test, deleting_the_only_formula_leaves_the_empty_screen) {
    formula_rig rig(conn(), product_formula(), company);
    ASSERT_TRUE(rig.save_new(product("P1", {line("M1", "1", "1")})));
    ASSERT_TRUE(rig.ctl.remove());
    EXPECT_EQ(rig.ctl.mode(), browse::browse_mode::empty);
    EXPECT_TRUE(rig.ctl.buttons().append);
    EXPECT_FALSE(rig.ctl.buttons().remove);
}

TEST_F(formula_test, a_product_on_any_card_keeps_its_formula) {
    formula_rig rig(conn(), product_formula(), company);
    ASSERT_TRUE(rig.save_new(product("P1", {line("M1", "1", "1")})));
    conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, part, batel) VALUES (4, 4, ?, 'P1', 1)"), {company});
    // The check uses the product as loaded, not one picked since.
    rig.view.screen.part_code = QStringLiteral("P2");
    EXPECT_FALSE(rig.ctl.remove());
    EXPECT_EQ(rig.said.notices.back(), texts::product_on_cards + QStringLiteral("4"));
    EXPECT_TRUE(rig.said.questions.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product")), 1);
}

TEST_F(formula_test, saving_after_another_workstation_deleted_the_last_formula_asks) {
    formula_rig rig(conn(), product_formula(), company);
    ASSERT_TRUE(rig.save_new(product("P1", {line("M1", "1", "1")})));
    ASSERT_TRUE(rig.save_new(product("P2", {line("M1", "1", "1")})));
    conn().exec(QStringLiteral("DELETE FROM tolid_product WHERE serial = 2"));
    rig.said.answer = false;
    EXPECT_FALSE(rig.ctl.save());
    ASSERT_EQ(rig.said.questions.size(), 1);
    EXPECT_EQ(rig.said.questions[0], browse::moved_question);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product")), 1);

    rig.said.answer = true;
    ASSERT_TRUE(rig.ctl.save());
    EXPECT_EQ(text(QStringLiteral("SELECT part FROM tolid_product WHERE serial = 2")), QStringLiteral("P2"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control WHERE amal = ?"), {browse::amal_insert}), 3);
}

TEST_F(formula_test, saving_a_stored_formula_again_keeps_its_number) {
    formula_rig rig(conn(), product_formula(), company);
    ASSERT_TRUE(rig.save_new(product("P1", {line("M1", "1", "1")})));
    rig.view.screen.materials.push_back(line("M2", "2", "3"));
    ASSERT_TRUE(rig.ctl.save());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_product_mavad")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tolid_carbar_control WHERE amal = ?"), {browse::amal_update}), 1);
}

TEST_F(formula_test, a_line_whose_store_is_gone_is_not_shown) {
    formula_rig rig(conn(), product_formula(), company);
    ASSERT_TRUE(rig.save_new(product("P1", {line("M1", "1", "1"), line("M2", "1", "2")})));
    conn().exec(QStringLiteral("UPDATE tolid_product_mavad SET stock = '009' WHERE part = 'M2'"));
    const auto f = read_formula(conn(), product_formula(), 1, company);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->materials.size(), 1u);
    EXPECT_EQ(f->materials[0].part_name, QStringLiteral("نام M1"));
}

TEST_F(formula_test, the_other_kinds_refuse_a_repeated_product_naming_its_number) {
    formula_rig quality(conn(), quality_formula(), company);
    ASSERT_TRUE(quality.save_new(product("P1", {line("M1", "1", "1")})));
    EXPECT_FALSE(quality.save_new(product("P1", {line("M1", "1", "1")})));
    EXPECT_EQ(quality.said.notices.back(), texts::product_defined + QStringLiteral("1"));
    quality.ctl.cancel();

    formula_rig stage(conn(), stage_formula(), company);
    formula_screen first = product("P1", {line("M1", "1", "1")});
    first.doreh = QStringLiteral("برش");
    ASSERT_TRUE(stage.save_new(first));
    formula_screen other_stage = first;
    other_stage.doreh = QStringLiteral("دوخت");
    ASSERT_TRUE(stage.save_new(other_stage));
    EXPECT_FALSE(stage.save_new(first));
    EXPECT_EQ(stage.said.notices.back(), texts::stage_product_defined + QStringLiteral("1"));
    stage.ctl.cancel();
    formula_screen no_stage = first;
    no_stage.doreh.clear();
    no_stage.part_code = QStringLiteral("P2");
    EXPECT_FALSE(stage.save_new(no_stage));
    EXPECT_EQ(stage.said.notices.back(), texts::no_stage);
    EXPECT_EQ(text(QStringLiteral("SELECT doreh FROM tolid_product_doreh WHERE serial = 2")), QStringLiteral("دوخت"));
}

TEST_F(formula_test, the_other_kinds_store_expense_and_tamam_and_renumber_on_delete) {
    for (const formula_kind* kind : {&quality_formula(), &stage_formula()}) {
        formula_rig rig(conn(), *kind, company);
        for (const char* p : {"P1", "P2", "P3", "P4"}) {
            formula_screen f = product(p, {line("M1", "2", "10")});
            f.doreh = QStringLiteral("برش");
            f.elements = {QStringLiteral("12"), QString(), QStringLiteral("3.5"), QStringLiteral("x"), QStringLiteral("0")};
            ASSERT_TRUE(rig.save_new(f));
        }
        const QString head = kind->head;
        EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT expense FROM ") + head + QStringLiteral(" WHERE serial = 1")))),
                  QStringLiteral("15.5"));
        EXPECT_EQ(db::plain_text(db::decimal::from_variant(conn().scalar(QStringLiteral("SELECT tamam FROM ") + head + QStringLiteral(" WHERE serial = 1")))),
                  QStringLiteral("35.5"));
        for (int s = 1; s <= 4; ++s)
            conn().exec(QStringLiteral("INSERT INTO ") + kind->expense + QStringLiteral(" (serial, company, radif) VALUES (?, ?, 0)"), {s, company});
        rig.ctl.show(2);
        ASSERT_TRUE(rig.ctl.remove());
        for (const QString& t : {kind->head, kind->lines, kind->expense})
            EXPECT_EQ(count(QStringLiteral("SELECT max(serial) FROM ") + t) * 10 + count(QStringLiteral("SELECT count(*) FROM ") + t), 33)
                << t.toStdString();
        EXPECT_EQ(text(QStringLiteral("SELECT part FROM ") + head + QStringLiteral(" WHERE serial = 2")), QStringLiteral("P3"));
        EXPECT_EQ(rig.view.screen.part_code, QStringLiteral("P3"));
        EXPECT_EQ(text(QStringLiteral("SELECT attach FROM tolid_carbar_control WHERE amal = ?"), {browse::amal_delete}),
                  QStringLiteral(" ") + kind->log_text + QStringLiteral("2"));
        conn().exec(QStringLiteral("DELETE FROM tolid_carbar_control"));
    }
}

}  // namespace
