/*
 * Checks how the stage time window shows, rounds and saves the time and material of each stage of
 * a product, and how the times add up into the product's formula. The current row of the first
 * grid picks the product; the second grid has one row per stage, with name, time and material in
 * columns 0 to 2, and Command1 saves them. The tests put rows into tolid_product_period with
 * stored() before they open the window, then type into cells and read the database back with
 * rows_of() and formula_period().
 */
#include "production/window_fixture.h"

#include "production/formulas/stage_time_window.h"
#include "production/formulas/stage_times.h"
#include "startup/forms/show_form.h"

#include <QPushButton>

using namespace production;

namespace {

// Three stages; P1 and P2 have formulas (P1 with materials of 12.5), P3 none.
class stage_time_window_test : public production_window_test {
protected:
    // P1's materials come to 2 x 5 + 1 x 2.5 = 12.5, the figure expected in mavad_s. The same
    // screen is reused for P2, so its materials are emptied first and its total is 0. The formulas
    // get the serials 1 and 2, and the last test counts on P2 having 2.
    void SetUp() override {
        production_window_test::SetUp();
        stage("000", "برش");
        stage("001", "جوش");
        stage("002", "رنگ");
        formula_screen f;
        f.part_code = QStringLiteral("P1");
        f.materials = {line("M1", "2", "5"), line("M2", "1", "2.5")};
        write_formula(conn(), product_formula(), f, 1, company);
        f.part_code = QStringLiteral("P2");
        f.materials = {};
        write_formula(conn(), product_formula(), f, 2, company);
    }
    // A stage is a row of list_group under code 57. Its radif is text here, such as "002", while
    // tolid_product_period takes an integer, such as 2.
    void stage(const char* radif, const char* name) {
        conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain, number) VALUES (57, ?, ?, ?, '')"),
                    {company, QString::fromLatin1(radif), QString::fromUtf8(name)});
    }
    // Writes past the window, so a test can store what a save would not leave behind, such as a
    // row under a stage name that no longer exists.
    void stored(const char* part, int radif, const char* name, const char* period, const char* mavad) {
        conn().exec(QStringLiteral("INSERT INTO tolid_product_period (part, company, radif, name, period, mavad) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {QString::fromLatin1(part), company, radif, QString::fromUtf8(name),
                     db::decimal::from_text(QString::fromLatin1(period)).to_variant(),
                     db::decimal::from_text(QString::fromLatin1(mavad)).to_variant()});
    }
    std::unique_ptr<tolid_product_period> open() {
        return shown(std::make_unique<tolid_product_period>(&conn(), prompts()));
    }
    // The stored rows of a product: radif|name|period|mavad, numbers plain.
    QStringList rows_of(const char* part) {
        QStringList out;
        // The order by radif lets a test compare the whole list at once.
        for (const QVariantList& r :
             conn().query(QStringLiteral("SELECT radif, name, period, mavad FROM tolid_product_period "
                                         "WHERE part = ? AND company = ? ORDER BY radif"),
                          {QString::fromLatin1(part), company})
                 .rows())
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(r[0].toString(), r[1].toString(), db::plain_text(db::decimal::from_variant(r[2])),
                            db::plain_text(db::decimal::from_variant(r[3])));
        return out;
    }
    // The part alone is enough to find the row, since SetUp writes at most one formula per
    // product.
    QString formula_period(const char* part) {
        return db::plain_text(db::decimal::from_variant(
            conn().scalar(QStringLiteral("SELECT period FROM tolid_product WHERE part = ?"), {QString::fromLatin1(part)})));
    }
};

TEST_F(stage_time_window_test, typed_times_are_saved_rounded_and_totalled_into_the_formula) {
    stored("P1", 2, "رنگ", "9", "9");  // replaced by the save
    stored("P2", 0, "برش", "4", "1");  // another product's rows stay
    auto w = open();
    ASSERT_EQ(w->SSDBGrid1->data_row_count(), 2);  // P3 has no formula
    EXPECT_EQ(w->SSDBGrid1->cell(0, 0), QStringLiteral("P1"));
    EXPECT_EQ(w->SSDBGrid1->cell(0, 1), QStringLiteral("نام P1"));
    ASSERT_EQ(w->SSDBGrid2->data_row_count(), 3);
    EXPECT_EQ(w->SSDBGrid2->cell(1, 0), QStringLiteral("جوش"));
    EXPECT_EQ(w->SSDBGrid2->cell(2, 1), QStringLiteral("9"));
    EXPECT_EQ(w->mavad_s->text(), QStringLiteral("12.5"));

    // The save keeps two decimals and rounds a half up: 1.236 becomes 1.24 and 0.555 becomes 0.56.
    type_cell(w->SSDBGrid2, 0, 1, QStringLiteral("1.236"));
    type_cell(w->SSDBGrid2, 0, 2, QStringLiteral("0.555"));
    type_cell(w->SSDBGrid2, 1, 1, QString());  // material without a time: dropped
    type_cell(w->SSDBGrid2, 1, 2, QStringLiteral("3"));
    type_cell(w->SSDBGrid2, 2, 1, QStringLiteral("2"));
    type_cell(w->SSDBGrid2, 2, 2, QStringLiteral("x"));  // not a number: 0
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(short_notices, QStringList{browse::saved_notice});
    EXPECT_EQ(rows_of("P1"), (QStringList{QStringLiteral("0|برش|1.24|0.56"), QStringLiteral("2|رنگ|2|0")}));
    // Only the two rows kept count: 1.24 + 2 = 3.24.
    EXPECT_EQ(formula_period("P1"), QStringLiteral("3.24"));
    EXPECT_EQ(rows_of("P2"), QStringList{QStringLiteral("0|برش|4|1")});

    // Moving to P2 shows its stages; back on P1 the saved figures and totals.
    w->SSDBGrid1->setCurrentCell(1, 0);
    // Changing the current cell of the first grid is enough to load the other product's stages and
    // totals; no button is pressed.
    EXPECT_EQ(w->SSDBGrid2->cell(0, 1), QStringLiteral("4"));
    EXPECT_EQ(w->SSDBGrid2->cell(2, 1), QString());
    // A whole time total is shown with one decimal, 4 as 4.0, while 1.24 + 2 shows as 3.24.
    EXPECT_EQ(w->sum_period->text(), QStringLiteral("4.0"));
    EXPECT_EQ(w->mavad_s->text(), QStringLiteral("0"));
    w->SSDBGrid1->setCurrentCell(0, 0);
    EXPECT_EQ(w->SSDBGrid2->cell(0, 1), QStringLiteral("1.24"));
    // The 3 typed here without a time was never stored, so the cell is empty once the product is
    // loaded again.
    EXPECT_EQ(w->SSDBGrid2->cell(1, 2), QString());
    EXPECT_EQ(w->sum_period->text(), QStringLiteral("3.24"));
    EXPECT_EQ(w->sum_mavad->text(), QStringLiteral("0.56"));

    // All cells emptied: the rows go and the formula's time is 0.
    for (int s = 0; s < 3; ++s)
        type_cell(w->SSDBGrid2, s, 1, QString());
    // Only the time column was emptied. The material 0.56 of the first stage goes as well, because
    // a row without a time is not kept.
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_TRUE(rows_of("P1").isEmpty());
    EXPECT_EQ(formula_period("P1"), QStringLiteral("0"));
}

TEST_F(stage_time_window_test, stored_rows_show_by_stage_name) {
    stored("P1", 0, "برش", "1.5", "2");
    stored("P1", 1, "قديمي", "7", "7");  // its stage was renamed: neither shown nor counted
    stored("P1", 2, "رنگ", "2", "0.25");
    auto w = open();
    EXPECT_EQ(w->SSDBGrid2->cell(0, 1), QStringLiteral("1.5"));
    EXPECT_EQ(w->SSDBGrid2->cell(0, 2), QStringLiteral("2"));
    EXPECT_EQ(w->SSDBGrid2->cell(1, 1), QString());
    EXPECT_EQ(w->SSDBGrid2->cell(2, 2), QStringLiteral("0.25"));
    // The sums are 1.5 + 2 and 2 + 0.25; with the row of the old name they would be 10.5 and 9.25.
    EXPECT_EQ(w->sum_period->text(), QStringLiteral("3.5"));
    EXPECT_EQ(w->sum_mavad->text(), QStringLiteral("2.25"));
    // The next save drops the row of the old name.
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(rows_of("P1"), (QStringList{QStringLiteral("0|برش|1.5|2"), QStringLiteral("2|رنگ|2|0.25")}));

    // Two stages of one name both show the stored time, counted twice.
    stage("003", "برش");
    // Reads the database directly, so the new stage counts without opening the window again. The
    // fourth cell takes the time stored for the first, and the sum becomes 1.5 + 2 + 1.5 = 5.
    const shown_stage_times twice = read_stage_times(conn(), QStringLiteral("P1"), production_stages(conn(), company), company);
    ASSERT_EQ(twice.cells.size(), 4u);
    EXPECT_EQ(twice.cells[3].time, QStringLiteral("1.5"));
    EXPECT_EQ(db::plain_text(twice.sum_period), QStringLiteral("5"));
}

TEST_F(stage_time_window_test, without_products_the_save_does_nothing_and_without_the_right_it_is_off) {
    conn().exec(QStringLiteral("DELETE FROM tolid_product"));
    {
        // The block destroys this window before the right is withdrawn below, so the next one is
        // opened under the changed right.
        auto w = open();
        EXPECT_EQ(w->SSDBGrid1->data_row_count(), 0);
        EXPECT_EQ(w->sum_period->text(), QStringLiteral("0.0"));
        // The stage grid takes typing even with no product listed; the click on Command1 must then
        // store no row and raise neither a notice nor an error.
        type_cell(w->SSDBGrid2, 0, 1, QStringLiteral("5"));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QTest::mouseClick(w->m_product, Qt::LeftButton);
        EXPECT_TRUE(short_notices.isEmpty());
        EXPECT_TRUE(errors.isEmpty());
        EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM tolid_product_period")).toInt(), 0);
    }
    startup::login_state_mut().right_tolid_updateable = false;
    auto w = open();
    EXPECT_FALSE(w->Command1->isEnabled());
    startup::login_state_mut().right_tolid_updateable = true;
    w->clearFocus();
    // The window looks at the right again when the user comes back to it, so the button is enabled
    // without opening the window anew.
    main_area().switch_away_and_back(w.get());
    EXPECT_TRUE(w->Command1->isEnabled());
}

TEST_F(stage_time_window_test, the_product_button_opens_the_formula_of_the_selected_product) {
    startup::init_forms();
    // A static needs no capture, so the registered lambda never refers to a local that is gone. It
    // also keeps its value between runs, hence the reset to 0.
    static int opened;
    opened = 0;
    startup::register_form(QStringLiteral("tolid_product"), startup::form_kind::modal, [] {
        ++opened;
        auto* f = new QWidget;
        f->setObjectName(QStringLiteral("tolid_product"));
        return f;
    });
    // The runner does nothing, so the click returns at once instead of waiting for a modal form.
    // The old runner is put back at the end, as the setting outlives the window.
    const auto old = startup::set_modal_runner([](QWidget*) {});
    auto w = open();
    w->SSDBGrid1->setCurrentCell(1, 0);
    QTest::mouseClick(w->m_product, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    // Row 1 is P2; what is handed over is the serial of its formula, 2, not the row or the part
    // code.
    EXPECT_EQ(startup::to_show().product_to_show, 2);
    startup::set_modal_runner(old);
}

}  // namespace
