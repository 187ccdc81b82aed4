/*
 * Stores one formula, opens it in a formula window and checks, control by control, what the
 * printed product card holds. SetUp registers the card and starts printing, each test opens the
 * window through open() and prints it, and printed() reads the texts of one control from the
 * preview that preview() finds. The second test covers empty remarks and a grid without material
 * lines.
 */
#include "production/window_fixture.h"

#include "main_window/print/print_dispatch.h"
#include "platform/report/preview_window.h"
#include "production/formulas/formula_window.h"
#include "production/formulas/product_card_print.h"
#include "startup/report_setup.h"
#include "support/preview_texts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

using namespace production;

namespace {

// Formula 1 of P1 with three material lines; the print folder of the test.
class product_card_print_test : public production_window_test {
protected:
    // The quantities add up to 2 + 0.5 + 1 = 3.5 and the amounts to 2 x 1000 + 0.5 x 300 + 1 x
    // 50.25 = 2,200.25, the two totals the first test expects on the card.
    void SetUp() override {
        production_window_test::SetUp();
        register_product_card_print();
        start_printing();
        formula_screen f;
        f.part_code = QStringLiteral("P1");
        f.elements = {QStringLiteral("1200"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                      QStringLiteral("0")};
        f.materials = {line("M1", "2", "1000"), line("M2", "0.5", "300"), line("M3", "1", "50.25")};
        write_formula(conn(), product_formula(), f, 1, company);
    }
    void TearDown() override {
        stop_printing();
        production_window_test::TearDown();
    }
    std::unique_ptr<formula_window> open() {
        return shown(std::make_unique<formula_window>(product_window(), &conn(), prompts()));
    }
    static report::preview_window* preview() { return test_support::open_preview(); }
    static QStringList printed(const report::rendered_document& doc, const QString& control) {
        return test_support::printed(doc, control);
    }
};

TEST_F(product_card_print_test, the_card_prints_the_formula_shown_with_numbered_lines_and_totals) {
    auto w = open();
    ASSERT_EQ(w->mserial->text(), QStringLiteral("1"));
    namespace print = main_window::print;
    ASSERT_EQ(print::choose_layouts(w->objectName(), print::state_of(*w)), QStringList{product_card_layout});
    // A line typed since the display does not reach the card.
    type_cell(w->SSDBGRID1, 3, 0, QStringLiteral("M1"));
    // Two spaces stand at each end and the card is expected without them. Unlike the typed grid
    // line, this edit does reach the card.
    w->mattach->setText(QStringLiteral("  يادداشت  "));
    ASSERT_TRUE(print::show_layout(product_card_layout, *w));
    report::preview_window* p = preview();
    ASSERT_NE(p, nullptr);
    const report::rendered_document& doc = p->document();
    EXPECT_EQ(printed(doc, QStringLiteral("radif")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(printed(doc, QStringLiteral("Field311")), (QStringList{"M1", "M2", "M3"}));
    // value() gives an empty string for a missing row, so a list that is too short fails the
    // comparison instead of ending the program.
    EXPECT_EQ(printed(doc, QStringLiteral("FIELD251")).value(1), QStringLiteral("نام M2"));
    EXPECT_EQ(printed(doc, QStringLiteral("Field361")), QStringList{QStringLiteral("3.5")});
    EXPECT_EQ(printed(doc, QStringLiteral("Field366")), QStringList{QStringLiteral("2,200.25")});
    EXPECT_EQ(printed(doc, QStringLiteral("min_out")), QStringList{QStringLiteral("کارت محصول")});
    EXPECT_EQ(printed(doc, QStringLiteral("mserial")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(printed(doc, QStringLiteral("part_list")), QStringList{QStringLiteral("نام P1")});
    // The cost elements and totals as the window shows them.
    EXPECT_EQ(printed(doc, QStringLiteral("mamal_s")), QStringList{w->mamal_s->text()});
    // Compared with the text in the window, so the check needs no cost figures of its own.
    EXPECT_EQ(printed(doc, QStringLiteral("sum_TAMAM")), QStringList{w->sum_TAMAM->text()});
    EXPECT_EQ(printed(doc, QStringLiteral("Mattach")), QStringList{QStringLiteral("يادداشت")});
    EXPECT_EQ(printed(doc, QStringLiteral("daftar")), QStringList{QStringLiteral(" سال مالي 1403")});
    EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder + QStringLiteral("/tolid_product_rep.rpx")));
}

TEST_F(product_card_print_test, empty_remarks_stay_off_the_card_and_an_empty_grid_prints_nothing) {
    startup::current_page_setup().print_date_off = 1;
    auto w = open();
    ASSERT_TRUE(main_window::print::show_layout(product_card_layout, *w));
    ASSERT_NE(preview(), nullptr);
    EXPECT_TRUE(printed(preview()->document(), QStringLiteral("Mattach")).isEmpty());
    EXPECT_EQ(printed(preview()->document(), QStringLiteral("date_time")).value(0), QString());
    // The first preview has to go, or the last check would find it and could not tell that no new
    // one was opened.
    delete preview();

    QTest::mouseClick(w->m_append, Qt::LeftButton);
    EXPECT_TRUE(main_window::print::choose_layouts(w->objectName(), main_window::print::state_of(*w)).isEmpty());
    // Called directly, past choose_layouts, to show that the print function itself opens nothing
    // for an empty grid.
    print_product_card(*w);
    EXPECT_EQ(preview(), nullptr);
}

}  // namespace
