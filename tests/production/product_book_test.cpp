/*
 * Checks the product book: which material lines it lists under which filters, what it totals and
 * how the stage times are spread over one column per stage. SetUp stores formulas and times before
 * it creates and shows the form, and calc() presses the button that runs the report. After that
 * lines() reads the first grid as displayed, while matrix() reads the second result from the form,
 * because its grid is hidden. Both return short strings, so a test compares a whole result at
 * once.
 */
#include "window_fixture.h"

#include "platform/db/dialect.h"
#include "production/product_book.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace production;

namespace {

// Formula 1 of P1 (M1 2 x 5, M2 1 x 2.5), formula 2 of P2 (M1 3 x 0),
// formula 3 of P3 with no line; stage times of P1 at positions 2 and 5 and
// of P2 at 0, 19 and 20.
class product_book_test : public production_window_test {
protected:
    void SetUp() override {
        production_window_test::SetUp();
        formula_screen f;
        f.part_code = QStringLiteral("P1");
        f.materials = {line("M1", "2", "5"), line("M2", "1", "2.5")};
        write_formula(conn(), product_formula(), f, 1, company);
        f.part_code = QStringLiteral("P2");
        f.materials = {line("M1", "3", "0")};
        write_formula(conn(), product_formula(), f, 2, company);
        f.part_code = QStringLiteral("P3");
        f.materials = {};
        write_formula(conn(), product_formula(), f, 3, company);
        time("P1", 2, "1.25");
        time("P1", 5, "2");
        time("P2", 0, "0.5");
        time("P2", 19, "3");
        time("P2", 20, "7");  // no column beyond the twentieth stage
        form.reset(make_product_book(&conn()));
        form->show();
        form->activateWindow();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test clicks
        // on a window that never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The name stays empty, as the book places a time by its radif alone. radif counts from 0 and
    // the columns from 1, so radif 2 goes to period3 and radif 19 to period20.
    void time(const char* part, int radif, const char* period) {
        conn().exec(QStringLiteral("INSERT INTO tolid_product_period (part, company, radif, name, period, mavad) "
                                   "VALUES (?, ?, ?, '', ?, 0)"),
                    {QString::fromLatin1(part), company, radif,
                     db::decimal::from_text(QString::fromLatin1(period)).to_variant()});
    }
    // The listed lines as serial|part|mavad|quantity|fee|amount.
    QStringList lines() const {
        QStringList out;
        // Columns are looked up by field name, so their order on the screen does not matter to the
        // expectations.
        ui::item_grid* g = form->grid(0);
        for (int r = 0; r < g->data_row_count(); ++r) {
            QStringList cells;
            for (const char* f : {"serial", "part", "mavad", "quantity", "fee", "amount"})
                cells << plain(g->cell(r, g->column_of(QString::fromLatin1(f))));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Numbers are brought to one plain form, whatever decimals the grid shows. Text that is no
    // number, such as a part code, is only trimmed.
    static QString plain(const QString& cell) {
        const auto d = db::decimal::parse(cell);
        return d ? plain_text(*d) : cell.trimmed();
    }
    // The matrix rows as part|non-zero "column=time" pairs|sum.
    QStringList matrix() const {
        QStringList out;
        const db::row_set& m = form->result(1);
        for (const QVariantList& r : m.rows()) {
            QStringList cells{r.value(m.column_index(QStringLiteral("part"))).toString()};
            for (int k = 1; k <= product_book_stages; ++k) {
                const db::decimal t =
                    db::decimal::from_variant(r.value(m.column_index(QStringLiteral("period%1").arg(k))));
                if (plain_text(t) != QLatin1String("0"))
                    cells << QStringLiteral("%1=%2").arg(k).arg(plain_text(t));
            }
            cells << plain_text(db::decimal::from_variant(r.value(m.column_index(QStringLiteral("sum_period")))));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    void calc() { QTest::mouseClick(form->m_calc, Qt::LeftButton); }

    std::unique_ptr<ui::report_form> form;
};

TEST_F(product_book_test, lists_every_material_line_with_totals_and_puts_each_stage_in_its_column) {
    EXPECT_EQ(form->windowTitle(), product_book_caption);
    EXPECT_FALSE(form->grid(1)->isVisible());
    // The lists offer what the formulas use, not all parts: three products, though P3 has no line,
    // and the two materials M1 and M2.
    EXPECT_EQ(form->list(QStringLiteral("part_list"))->count(), 3);
    EXPECT_EQ(form->list(QStringLiteral("part_mavad_list"))->count(), 2);
    calc();
    // A zero fee or amount shows empty.
    EXPECT_EQ(lines(), (QStringList{"1|P1|M1|2|5|10", "1|P1|M2|1|2.5|2.5", "2|P2|M1|3||"}));
    EXPECT_EQ(form->grid(0)->cell(0, form->grid(0)->column_of(QStringLiteral("mavad_name"))), QStringLiteral("نام M1"));
    // The totals cover the three listed lines: 2 + 1 + 3 = 6 and 10 + 2.5 + 0 = 12.5.
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), QStringLiteral("6.0"));
    EXPECT_EQ(form->total_label(QStringLiteral("sum_AMOUNT"))->text(), QStringLiteral("12.5"));
    // P1 adds up to 1.25 + 2 = 3.25 and P2 to 0.5 + 3 = 3.5, so the 7 at radif 20 is left out of
    // the sum as well as the columns. P3 has no times and gets no row.
    EXPECT_EQ(matrix(), (QStringList{"P1|3=1.25|6=2|3.25", "P2|1=0.5|20=3|3.5"}));
    EXPECT_TRUE(conn().sql().temp_table_exists(conn(), product_book_table));
}

TEST_F(product_book_test, filters_restrict_the_lines_but_never_the_matrix) {
    struct filter_case {
        const char* name;
        // Run inside the loop, after clear(), so that each case starts without the filters of the
        // one before.
        std::function<void()> set;
        QStringList expected;
    };
    // A box ending in 1 is the lower bound and one ending in 2 the upper; a bound left empty does
    // not restrict. With fees from 3 to 5 the line at exactly 5 stays, while those at 2.5 and 0
    // drop.
    const std::vector<filter_case> cases{
        {"serial range", [&] { form->box(QStringLiteral("mserial1"))->setText(QStringLiteral("2")); },
         {"2|P2|M1|3||"}},
        // 1.6 counts as 2: the line of quantity 1 drops.
        {"quantity rounded", [&] { form->box(QStringLiteral("mquantity1"))->setText(QStringLiteral("1.6")); },
         {"1|P1|M1|2|5|10", "2|P2|M1|3||"}},
        {"fee inclusive",
         [&] {
             form->box(QStringLiteral("mfee1"))->setText(QStringLiteral("3"));
             form->box(QStringLiteral("mfee2"))->setText(QStringLiteral("5"));
         },
         {"1|P1|M1|2|5|10"}},
        {"material", [&] { form->list(QStringLiteral("part_mavad_list"))->setCurrentIndex(1); },
         {"1|P1|M2|1|2.5|2.5"}},
        {"nothing found", [&] { form->box(QStringLiteral("mserial1"))->setText(QStringLiteral("9")); }, {}},
    };
    for (const filter_case& c : cases) {
        SCOPED_TRACE(c.name);
        form->clear();
        c.set();
        calc();
        EXPECT_EQ(lines(), c.expected);
        // P1 and P2 stay in the matrix in every case, even in the last one, where no line is
        // listed.
        EXPECT_EQ(matrix().size(), 2);
    }
    // The last case found nothing, so the total is 0, shown without the decimal that 6.0 has.
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), QStringLiteral("0"));
}

TEST_F(product_book_test, the_layout_boxes_exclude_each_other_and_clear_empties_the_list) {
    // The casts are not checked at run time, so both filters must remain check boxes.
    auto* matris = static_cast<QCheckBox*>(form->filter(QStringLiteral("matris")));
    auto* period = static_cast<QCheckBox*>(form->filter(QStringLiteral("period")));
    EXPECT_FALSE(form->filter(QStringLiteral("EXPENSE"))->isVisible());
    // period is ticked first, so the click on matris has to untick it as well as tick its own box.
    QTest::mouseClick(period, Qt::LeftButton);
    QTest::mouseClick(matris, Qt::LeftButton);
    EXPECT_TRUE(matris->isChecked());
    EXPECT_FALSE(period->isChecked());
    calc();
    // Three lines are required first, so that the empty grid below can only come from the click on
    // m_undo.
    ASSERT_EQ(form->grid(0)->data_row_count(), 3);
    QTest::mouseClick(form->m_undo, Qt::LeftButton);
    EXPECT_EQ(form->grid(0)->data_row_count(), 0);
}

}  // namespace
