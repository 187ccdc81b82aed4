/*
 * Drives the product book window with clicks and typed text over a small set of formulas and stage
 * times, then checks its grids, totals, notices and prints. A test sets filters, runs calc() and
 * compares lines() and matrix(), which reduce the material lines and the stage-time matrix to
 * short strings. Notice boxes and errors are recorded by hooks that are in place for as long as
 * the form lives. The print tests build on the same data and form, open a preview for a layout and
 * read the printed controls by name.
 */
#include "production/window_fixture.h"

#include "main_window/grid_tools.h"
#include "main_window/print/print_dispatch.h"
#include "platform/db/dialect.h"
#include "platform/text/text_input.h"
#include "platform/report/layout_file.h"
#include "production/formulas/product_book.h"
#include "production/formulas/product_book_print.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/report_setup.h"
#include "support/cancelled_calculation.h"
#include "support/preview_texts.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>

using namespace production;

namespace {

// Formula 1 of P1 (M1 2 x 5, M2 1 x 2.5), formula 2 of P2 (M1 3 x 0),
// formula 3 of P3 with no line; stage times of P1 at positions 2 and 5 and
// of P2 at 0, 19 and 20.
class product_book_test : public production_window_test {
protected:
    // The order counts: the hooks stand before the form exists, so a notice raised while it is
    // built is recorded and cannot block, and the formulas are stored before the form is made,
    // since its lists are checked before any calculation.
    void SetUp() override {
        production_window_test::SetUp();
        // A notice box never waits for a click here: its text is recorded.
        old_runner_ = startup::set_modal_runner([this](QWidget* w) {
            // The runner returns without running the dialog. A msg_box leaves its text in boxes;
            // any other dialog is passed over unrecorded.
            if (auto* box = dynamic_cast<startup::msg_box*>(w))
                boxes << box->label->text();
        });
        startup::set_notice_hook([this](const QString& text) { errors << text; });
        formula_screen f;
        f.part_code = QStringLiteral("P1");
        f.materials = {line("M1", "2", "5"), line("M2", "1", "2.5")};
        write_formula(conn(), product_formula(), f, 1, company);
        f.part_code = QStringLiteral("P2");
        f.materials = {line("M1", "3", "0")};
        write_formula(conn(), product_formula(), f, 2, company);
        // P3 gets a formula without materials: it counts in the product list but adds no line to
        // the grid.
        f.part_code = QStringLiteral("P3");
        f.materials = {};
        write_formula(conn(), product_formula(), f, 3, company);
        // Positions count from 0 and matrix columns from 1, so position 2 lands in column 3 and
        // position 19 in column 20.
        time("P1", 2, "1.25");
        time("P1", 5, "2");
        time("P2", 0, "0.5");
        time("P2", 19, "3");
        time("P2", 20, "7");  // no column beyond the twentieth stage
        form.reset(make_product_book(&conn()));
        form->show();
        form->activateWindow();
        // Typing and focus changes reach the boxes reliably only in an active window, so no test
        // starts before that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // The form goes first, while the hooks that refer to this object still catch what it may
    // report; only then are they taken out and the former runner put back.
    void TearDown() override {
        form.reset();
        startup::set_notice_hook({});
        startup::set_modal_runner(old_runner_);
        production_window_test::TearDown();
    }
    void time(const char* part, int radif, const char* period) {
        conn().exec(QStringLiteral("INSERT INTO tolid_product_period (part, company, radif, name, period, mavad) "
                                   "VALUES (?, ?, ?, '', ?, 0)"),
                    {QString::fromLatin1(part), company, radif,
                     db::decimal::from_text(QString::fromLatin1(period)).to_variant()});
    }
    // The listed lines as serial|part|mavad|quantity|fee|amount.
    QStringList lines() const {
        QStringList out;
        ui::item_grid* g = form->grid(0);
        for (int r = 0; r < g->data_row_count(); ++r) {
            QStringList cells;
            // Cells are looked up by field name, so the expected strings don't depend on the order
            // of the grid's columns.
            for (const char* f : {"serial", "part", "mavad", "quantity", "fee", "amount"})
                cells << plain(g->cell(r, g->column_of(QString::fromLatin1(f))));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Reduces a number to its plain text and leaves anything else trimmed. An empty cell stays
    // empty, which is why a line without fee and amount reads "2|P2|M1|3||".
    static QString plain(const QString& cell) {
        const auto d = db::decimal::parse(cell);
        return d ? db::plain_text(*d) : cell.trimmed();
    }
    // The matrix rows as part|non-zero "column=time" pairs|sum.
    QStringList matrix() const {
        QStringList out;
        // Reads the result set and not a grid, as the second grid is hidden.
        const db::row_set& m = form->result(1);
        for (const QVariantList& r : m.rows()) {
            QStringList cells{r.value(m.column_index(QStringLiteral("part"))).toString()};
            for (int k = 1; k <= product_book_stages; ++k) {
                const db::decimal t =
                    db::decimal::from_variant(r.value(m.column_index(QStringLiteral("period%1").arg(k))));
                // Stages without time are left out, so a row of twenty columns shortens to
                // "P1|3=1.25|6=2|3.25".
                if (db::plain_text(t) != QLatin1String("0"))
                    cells << QStringLiteral("%1=%2").arg(k).arg(db::plain_text(t));
            }
            cells << db::plain_text(db::decimal::from_variant(r.value(m.column_index(QStringLiteral("sum_period")))));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    void calc() { QTest::mouseClick(form->m_calc, Qt::LeftButton); }

    // The cast is unchecked: the name must be that of a check box.
    QCheckBox* check(const char* name) const {
        return static_cast<QCheckBox*>(form->filter(QString::fromLatin1(name)));
    }
    // Clicks a check box on its square, where the user does.
    static void click(QCheckBox* box) {
        // The style needs the box's state and text to work out where the square lies. A plain
        // mouseClick aims at the middle of the widget, which in a wide box may miss both square
        // and caption.
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, square.center());
    }

    std::unique_ptr<ui::report_form> form;
    QStringList boxes;  // the notice boxes' texts
    // The runner that was set before the test; TearDown hands it back.
    startup::modal_runner old_runner_;
};

TEST_F(product_book_test, lists_every_material_line_with_totals_and_puts_each_stage_in_its_column) {
    EXPECT_EQ(form->windowTitle(), product_book_caption);
    EXPECT_FALSE(form->grid(1)->isVisible());
    // The lists are filled before any calculation: three products, P3 included, and the two
    // materials M1 and M2.
    EXPECT_EQ(form->list(QStringLiteral("part_list"))->count(), 3);
    EXPECT_EQ(form->list(QStringLiteral("part_mavad_list"))->count(), 2);
    calc();
    // A zero fee or amount shows empty.
    EXPECT_EQ(lines(), (QStringList{"1|P1|M1|2|5|10", "1|P1|M2|1|2.5|2.5", "2|P2|M1|3||"}));
    EXPECT_EQ(form->grid(0)->cell(0, form->grid(0)->column_of(QStringLiteral("mavad_name"))), QStringLiteral("نام M1"));
    // The totals cover all three lines: 2 + 1 + 3 = 6 for the quantity and 10 + 2.5 + 0 = 12.5 for
    // the amount.
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), QStringLiteral("6.0"));
    EXPECT_EQ(form->total_label(QStringLiteral("sum_AMOUNT"))->text(), QStringLiteral("12.5"));
    // P1 adds up to 1.25 + 2 = 3.25. P2 gives 0.5 + 3 = 3.5: the 7 at position 20 is missing from
    // the sum as well as from the columns. P3 has no times and so no row.
    EXPECT_EQ(matrix(), (QStringList{"P1|3=1.25|6=2|3.25", "P2|1=0.5|20=3|3.5"}));
    // The work table was the calculation's own connection's, not the form's.
    EXPECT_FALSE(conn().sql().temp_table_exists(conn(), product_book_table));
}

TEST_F(product_book_test, a_cancelled_calculation_leaves_both_grids_and_the_connection_as_they_were) {
    calc();
    const QStringList shown = lines();
    const QStringList timings = matrix();
    // With this bound a finished run would list only formula 2, so the unchanged three lines prove
    // that the cancelled run delivered nothing.
    form->box(QStringLiteral("mserial1"))->setText(QStringLiteral("2"));
    const test_support::cancelled_calculation run = test_support::calculate_and_cancel(*form);
    EXPECT_TRUE(run.cancelled);
    EXPECT_FALSE(run.calculated);
    EXPECT_EQ(lines(), shown);
    EXPECT_EQ(matrix(), timings);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('\n')).toStdString();
    // The form's own connection must still answer queries after the cancelling.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT count(*) FROM tolid_product")).toInt(), 3);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // The bound is still in its box, and the same calculation now runs to its end.
    calc();
    EXPECT_EQ(lines(), QStringList{QStringLiteral("2|P2|M1|3||")});
}

TEST_F(product_book_test, filters_restrict_the_lines_but_never_the_matrix) {
    struct filter_case {
        const char* name;
        std::function<void()> set;
        QStringList expected;
    };
    // Each case's function only sets boxes; it runs after form->clear(), and the expected lines
    // are those left by that filter alone.
    const std::vector<filter_case> cases{
        {"serial range", [&] { form->box(QStringLiteral("mserial1"))->setText(QStringLiteral("2")); },
         {"2|P2|M1|3||"}},
        // 1.6 counts as 2: the line of quantity 1 drops.
        {"quantity rounded", [&] { form->box(QStringLiteral("mquantity1"))->setText(QStringLiteral("1.6")); },
         {"1|P1|M1|2|5|10", "2|P2|M1|3||"}},
        {"fee inclusive",
         [&] {
             // Both bounds belong to the range: the fee of 5 equals the upper one and stays, while
             // 2.5 and the zero fee fall below 3.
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
        // Without this the bounds of the case before would still apply and narrow the next one.
        form->clear();
        c.set();
        calc();
        EXPECT_EQ(lines(), c.expected);
        // The two matrix rows stay even when no material line is found.
        EXPECT_EQ(matrix().size(), 2);
    }
    // The last case found nothing, and a calculation without lines sets the total to 0. Clearing,
    // by contrast, leaves the totals standing.
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), QStringLiteral("0"));
}

TEST_F(product_book_test, the_layout_boxes_exclude_each_other_and_clear_empties_the_list) {
    auto* matris = static_cast<QCheckBox*>(form->filter(QStringLiteral("matris")));
    auto* period = static_cast<QCheckBox*>(form->filter(QStringLiteral("period")));
    // This box exists but is hidden, so a user cannot tick it.
    EXPECT_FALSE(form->filter(QStringLiteral("EXPENSE"))->isVisible());
    click(period);
    EXPECT_TRUE(period->isChecked());
    click(matris);
    EXPECT_TRUE(matris->isChecked());
    // Ticking one box takes the tick off the other.
    EXPECT_FALSE(period->isChecked());
    calc();
    ASSERT_EQ(form->grid(0)->data_row_count(), 3);
    // m_undo is the button that clears the form; the list goes with it.
    QTest::mouseClick(form->m_undo, Qt::LeftButton);
    EXPECT_EQ(form->grid(0)->data_row_count(), 0);
}

TEST_F(product_book_test, a_bound_that_is_no_number_is_refused_with_the_notice_and_changes_nothing) {
    calc();
    ASSERT_EQ(form->grid(0)->data_row_count(), 3);
    // One lower and one upper bound, each from a different pair of boxes.
    for (const char* name : {"mquantity1", "mfee2"}) {
        SCOPED_TRACE(name);
        boxes.clear();
        // Clearing removes the bad text of the round before, which would be refused again, but it
        // also empties the list. The calculation after it brings back the three lines that the
        // refusal must leave alone.
        form->clear();
        calc();
        // The calculation's bar may have been shown: its closing hands the
        // window's activation back before the user types again.
        QTest::qWait(50);
        QLineEdit* bound = form->box(QString::fromLatin1(name));
        bound->setFocus();
        QTest::keyClicks(bound, QStringLiteral("1.2.3"));
        // The box lets the text be typed as it is; it is judged only when the calculation starts.
        ASSERT_EQ(bound->text(), QStringLiteral("1.2.3"));
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        EXPECT_EQ(boxes, QStringList{text_input::invalid_entry_text});
        EXPECT_TRUE(errors.isEmpty());
        // The last list stays, and the box keeps the focus for mending.
        EXPECT_EQ(form->grid(0)->data_row_count(), 3);
        // Focus may return only after further events are handled, so the check waits up to a
        // second.
        EXPECT_TRUE(QTest::qWaitFor([bound] { return bound->hasFocus(); }, 1000));
    }
}

// The number boxes take five figures; the quantity and fee boxes six plain
// figures while typed and the grouped whole number (seven places) once left,
// and a grouped bound still selects.
TEST_F(product_book_test, the_bound_boxes_keep_their_lengths_and_show_the_fee_grouped_once_left) {
    QLineEdit* serial = form->box(QStringLiteral("mserial1"));
    QLineEdit* fee = form->box(QStringLiteral("mfee1"));
    EXPECT_EQ(serial->maxLength(), 5);
    serial->setFocus();
    QTest::keyClicks(serial, QStringLiteral("1234567"));
    EXPECT_EQ(serial->text(), QStringLiteral("12345"));
    // The bound must go again: with 12345 as the lowest serial the calculation below would find no
    // line.
    serial->clear();

    fee->setFocus();
    // The limit of six holds while the box has the focus. "123,456" takes seven places, so the
    // grouped text needs the room that the box gives once it is left.
    EXPECT_EQ(fee->maxLength(), 6);
    QTest::keyClicks(fee, QStringLiteral("12345678"));
    EXPECT_EQ(fee->text(), QStringLiteral("123456"));
    // Moving the focus to another box is what triggers the grouping; coming back removes the comma
    // so that plain figures are edited.
    serial->setFocus();
    EXPECT_EQ(fee->text(), QStringLiteral("123,456"));
    fee->setFocus();
    EXPECT_EQ(fee->text(), QStringLiteral("123456"));

    // Set while the box has the focus, so leaving it treats 2.6 like typed text and rounds it to
    // 3.
    fee->setText(QStringLiteral("2.6"));
    serial->setFocus();
    EXPECT_EQ(fee->text(), QStringLiteral("3"));
    calc();
    const ui::item_grid* lines = form->grid(0);
    const int c = lines->column_of(QStringLiteral("fee"));
    // With an empty grid the loop below would check nothing and still pass.
    ASSERT_GT(lines->data_row_count(), 0);
    EXPECT_LT(lines->data_row_count(), 3);  // of the three lines, the cheaper ones are left out
    for (int r = 0; r < lines->data_row_count(); ++r)
        EXPECT_GE(db::decimal::parse(lines->cell(r, c).remove(QLatin1Char(',')))->rounded(0), db::decimal(qint64(3)));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(product_book_test, clear_empties_the_boxes_and_the_list_and_keeps_the_last_totals) {
    // A lowest fee of 3 leaves only the line of 2 x 5, hence the totals 10.0 and 2.0 that must
    // outlive the clearing.
    form->box(QStringLiteral("mfee1"))->setText(QStringLiteral("3"));
    calc();
    ASSERT_EQ(form->total_label(QStringLiteral("sum_AMOUNT"))->text(), QStringLiteral("10.0"));
    QTest::mouseClick(form->m_undo, Qt::LeftButton);
    EXPECT_EQ(form->grid(0)->data_row_count(), 0);
    EXPECT_TRUE(form->box(QStringLiteral("mfee1"))->text().isEmpty());
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), QStringLiteral("2.0"));
    EXPECT_EQ(form->total_label(QStringLiteral("sum_AMOUNT"))->text(), QStringLiteral("10.0"));
}

TEST_F(product_book_test, the_first_ticked_box_of_expense_tamam_and_period_picks_the_layout) {
    namespace print = main_window::print;
    const QString name = form->objectName();
    struct pick {
        QStringList ticked;
        int rows;
        QString layout;  // empty: nothing prints
    };
    // These combinations cannot all be reached in the window, where the boxes exclude each other,
    // so they are fed in through a hand-made state. EXPENSE goes before tamam and tamam before
    // period; matris alone changes nothing, and without rows no layout is chosen.
    const std::vector<pick> picks{
        {{}, 3, product_book_list_layout},
        {{"matris"}, 3, product_book_list_layout},
        {{"period"}, 3, product_book_period_layout},
        {{"tamam", "period"}, 3, QStringLiteral("tolid_product_book2_rep")},
        {{"EXPENSE", "tamam", "period"}, 3, QStringLiteral("tolid_product_book1_rep")},
        {{"period"}, 0, {}},
    };
    for (const pick& p : picks) {
        SCOPED_TRACE(p.ticked.join(QLatin1Char(',')).toStdString() + " rows " + std::to_string(p.rows));
        print::window_state state;
        // Only ssdbgrid1 reports rows. A choice that looked at another grid would see 0 and print
        // nothing.
        state.grid_rows = [&p](const QString& grid) {
            return grid.compare(QLatin1String("ssdbgrid1"), Qt::CaseInsensitive) == 0 ? p.rows : 0;
        };
        state.tab = [] { return -1; };
        state.ticked = [&p](const QString& box) { return p.ticked.contains(box, Qt::CaseInsensitive); };
        EXPECT_EQ(print::choose_layouts(name, state), p.layout.isEmpty() ? QStringList{} : QStringList{p.layout});
    }

    // The window: the boxes exclude each other, so the last one ticked counts.
    EXPECT_TRUE(print::choose_layouts(name, print::state_of(*form)).isEmpty());
    calc();
    EXPECT_EQ(print::choose_layouts(name, print::state_of(*form)), QStringList{product_book_list_layout});
    click(check("period"));
    EXPECT_EQ(print::choose_layouts(name, print::state_of(*form)), QStringList{product_book_period_layout});
    click(check("matris"));
    EXPECT_FALSE(check("period")->isChecked());
    EXPECT_EQ(print::choose_layouts(name, print::state_of(*form)), QStringList{product_book_list_layout});
    // The hidden box cannot be clicked, so it is ticked in code; the exclusion still takes the
    // tick off matris.
    check("EXPENSE")->setChecked(true);
    EXPECT_FALSE(check("matris")->isChecked());
    EXPECT_EQ(print::choose_layouts(name, print::state_of(*form)), QStringList{QStringLiteral("tolid_product_book1_rep")});
    check("period")->setChecked(true);
    EXPECT_FALSE(check("EXPENSE")->isChecked());
    EXPECT_EQ(print::choose_layouts(name, print::state_of(*form)), QStringList{product_book_period_layout});
}

// The prints read through the shared connection into the test's print folder.
class product_book_print_test : public product_book_test {
protected:
    // Printing is set up on top of the finished form and, in TearDown, stopped before the form
    // goes.
    void SetUp() override {
        product_book_test::SetUp();
        register_product_book_print();
        start_printing();
    }
    void TearDown() override {
        stop_printing();
        product_book_test::TearDown();
    }
    // Adds one stage name. The position counts from 0 and is stored with three digits, so 0
    // becomes "000"; its caption appears in label1.
    void stage(int radif, const QString& name) {
        conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain, number) VALUES (57, ?, ?, ?, '')"),
                    {company, QStringLiteral("%1").arg(radif, 3, 10, QLatin1Char('0')), name});
    }
    // The matrix needs a wide page: the company sets A3 landscape for it.
    void wide_page() {
        conn().exec(QStringLiteral("INSERT INTO printer_driver (company, report_name, printer_no_form, "
                                   "printer_no_paper, printer_topmargin, printer_bottommargin, printer_leftmargin, "
                                   "printer_rightmargin, printer_height, printer_width, print_date_time) "
                                   "VALUES (?, 'tolid_product_period_rep', 2, 8, 150, 150, 150, 150, 0, 0, 0)"),
                    {company});
    }
    // Prints a layout as the print button does and returns its preview.
    report::preview_window* print(const QString& layout) {
        // show_layout returns true even when the list is empty and no preview opens, so callers
        // must test the returned pointer for null.
        EXPECT_TRUE(main_window::print::show_layout(layout, *form));
        return test_support::open_preview();
    }
    static QStringList printed(const report::rendered_document& doc, const QString& control) {
        return test_support::printed(doc, control);
    }
    // A zero may be printed as nothing, so empty text counts as 0 when printed values are compared
    // with labels.
    static QString value(const QString& text) { return plain(text.isEmpty() ? QStringLiteral("0") : text); }
};

TEST_F(product_book_print_test, the_list_prints_the_grid_rows_numbered_and_its_report_total_equals_the_grid_totals) {
    calc();
    ASSERT_EQ(main_window::print::choose_layouts(form->objectName(), main_window::print::state_of(*form)),
              QStringList{product_book_list_layout});
    report::preview_window* p = print(product_book_list_layout);
    ASSERT_NE(p, nullptr);
    const report::rendered_document& doc = p->document();
    EXPECT_EQ(printed(doc, QStringLiteral("radif")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(printed(doc, QStringLiteral("serial")), (QStringList{"1", "1", "2"}));
    EXPECT_EQ(printed(doc, QStringLiteral("mavad")), (QStringList{"M1", "M2", "M1"}));
    EXPECT_EQ(printed(doc, QStringLiteral("mavad_name")).value(1), QStringLiteral("نام M2"));
    EXPECT_EQ(printed(doc, QStringLiteral("fee")).value(1), QStringLiteral("2.5"));
    // The list has no date range.
    EXPECT_TRUE(printed(doc, QStringLiteral("MDATE1")).isEmpty());
    EXPECT_EQ(printed(doc, QStringLiteral("daftar")), QStringList{QStringLiteral(" سال مالي 1403")});
    const QStringList quantity = printed(doc, QStringLiteral("sum_quantity_report"));
    const QStringList amount = printed(doc, QStringLiteral("sum_amount_report"));
    // The report totals must appear exactly once, however many lines are printed; the check also
    // guards the indexing below.
    ASSERT_EQ(quantity.size(), 1);
    ASSERT_EQ(amount.size(), 1);
    // Compared as plain numbers, because a label shows "6.0" where the print may write the same
    // total in another form.
    EXPECT_EQ(value(quantity[0]), value(form->total_label(QStringLiteral("sum_quantity"))->text()));
    EXPECT_EQ(value(amount[0]), value(form->total_label(QStringLiteral("sum_AMOUNT"))->text()));
    EXPECT_EQ(value(amount[0]), QStringLiteral("12.5"));
    EXPECT_TRUE(errors.isEmpty());
    // Printing also leaves the layout as a file in the print folder.
    EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder + QStringLiteral("/tolid_product_book_rep.rpx")));
}

TEST_F(product_book_print_test, the_list_prints_in_the_order_the_grid_is_sorted_and_numbers_from_one) {
    calc();
    ui::item_grid* g = form->grid(0);
    // Sorts by amount upwards, giving empty, 2.5 and 10. The order is numeric: as text, 10 would
    // stand before 2.5 and M2 would come last.
    main_window::sort_grid(*g, g->column_of(QStringLiteral("amount")), false);
    report::preview_window* p = print(product_book_list_layout);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(printed(p->document(), QStringLiteral("mavad")), (QStringList{"M1", "M2", "M1"}));
    EXPECT_EQ(printed(p->document(), QStringLiteral("serial")), (QStringList{"2", "1", "1"}));
    // The row numbers are given in print order and don't travel with the sorted lines.
    EXPECT_EQ(printed(p->document(), QStringLiteral("radif")), (QStringList{"1", "2", "3"}));
}

TEST_F(product_book_print_test, the_list_follows_a_filtered_calculation_and_an_empty_list_prints_nothing) {
    // Index 0 is M1, which leaves the lines with quantities 2 and 3, so the printed total is 5.
    form->list(QStringLiteral("part_mavad_list"))->setCurrentIndex(0);
    calc();
    report::preview_window* p = print(product_book_list_layout);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(printed(p->document(), QStringLiteral("mavad")), (QStringList{"M1", "M1"}));
    EXPECT_EQ(value(printed(p->document(), QStringLiteral("sum_quantity_report")).value(0)), QStringLiteral("5"));
    // The first preview is closed here, so that the null results below speak of the empty list and
    // not of a window still open.
    delete p;

    form->box(QStringLiteral("mserial1"))->setText(QStringLiteral("9"));
    calc();
    ASSERT_EQ(form->grid(0)->data_row_count(), 0);
    // The stage-time print is held back too, although the matrix is not touched by the serial
    // filter: both layouts depend on the rows of the material grid.
    for (const QString& layout : {product_book_list_layout, product_book_period_layout}) {
        EXPECT_EQ(print(layout), nullptr);
    }
}

TEST_F(product_book_print_test, the_stage_time_print_sets_each_stage_name_over_the_column_of_its_position) {
    wide_page();
    // Twenty-one stages: the twenty-first has no column.
    for (int k = 0; k < 21; ++k)
        stage(k, QStringLiteral("مرحله %1").arg(k + 1));
    calc();
    // The tick decides which layout is chosen; print() below is given the layout by name.
    click(check("period"));
    ASSERT_EQ(main_window::print::choose_layouts(form->objectName(), main_window::print::state_of(*form)),
              QStringList{product_book_period_layout});
    report::preview_window* p = print(product_book_period_layout);
    ASSERT_NE(p, nullptr);
    const report::rendered_document& doc = p->document();
    // Samples the first and last columns and the two that hold P1's times.
    for (int k : {1, 3, 6, 20})
        EXPECT_EQ(printed(doc, QStringLiteral("label%1").arg(k)), QStringList{QStringLiteral("مرحله %1").arg(k)}) << k;
    EXPECT_TRUE(printed(doc, QStringLiteral("label21")).isEmpty());
    EXPECT_EQ(printed(doc, QStringLiteral("Label111")), QStringList{product_period_title});
    // P1's stages 2 and 5 stand under the third and the sixth names.
    EXPECT_EQ(printed(doc, QStringLiteral("radif")), (QStringList{"1", "2"}));
    EXPECT_EQ(printed(doc, QStringLiteral("Field251")), (QStringList{"P1", "P2"}));
    EXPECT_EQ(value(printed(doc, QStringLiteral("period3")).value(0)), QStringLiteral("1.25"));
    EXPECT_EQ(value(printed(doc, QStringLiteral("period6")).value(0)), QStringLiteral("2"));
    // Entry 0 of each printed list belongs to P1 and entry 1 to P2, so P2's time at position 19 is
    // the second entry of period20.
    EXPECT_EQ(value(printed(doc, QStringLiteral("period20")).value(1)), QStringLiteral("3"));
    // The row's own sum: 0.5 + 3 = 3.5.
    EXPECT_EQ(value(printed(doc, QStringLiteral("Field364")).value(1)), QStringLiteral("3.5"));
    // The running total of the products' times.
    EXPECT_EQ(value(printed(doc, QStringLiteral("Field365")).value(0)), QStringLiteral("6.75"));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder + QStringLiteral("/tolid_product_period_rep.rpx")));
}

// The stage-time print writes its layout file for the designer and prints
// with its own layout whatever the file was changed to.
TEST_F(product_book_print_test, the_stage_time_print_keeps_its_own_layout_over_an_edited_file) {
    wide_page();
    calc();
    // The first print is needed because it writes the file that is edited next.
    ASSERT_NE(print(product_book_period_layout), nullptr);
    const QString file =
        report::find_layout_file(startup::login_state().layout_print_folder, product_book_period_layout);
    ASSERT_FALSE(file.isEmpty());
    report::layout edited = report::read_layout_file(file);
    report::control* heading = edited.find_control(QStringLiteral("Field323"));
    ASSERT_NE(heading, nullptr);
    heading->text = QStringLiteral("ويرايش شده");
    report::write_layout_file(edited, file);

    // The second print must show the built-in heading and, as the check after it reads from the
    // file, must not write over the edit.
    report::preview_window* p = print(product_book_period_layout);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(printed(p->document(), QStringLiteral("Field323")), QStringList{QStringLiteral("كد محصول")});
    EXPECT_EQ(report::read_layout_file(file).find_control(QStringLiteral("Field323"))->text, QStringLiteral("ويرايش شده"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(product_book_print_test, the_footer_total_of_times_runs_on_from_page_to_page) {
    // Forty more products of one minute each: the matrix runs over pages.
    wide_page();
    for (int i = 0; i < 40; ++i) {
        const QString part = QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0'));
        // These products get a name and a time but no formula, so they add rows to the matrix and
        // none to the material list.
        put_part(part, QStringLiteral("نام ") + part);
        time(part.toLatin1().constData(), 0, "1");
    }
    calc();
    report::preview_window* p = print(product_book_period_layout);
    ASSERT_NE(p, nullptr);
    const report::rendered_document& doc = p->document();
    // On a single page a total that started anew on each page could not be told from one that runs
    // on.
    ASSERT_GE(doc.pages.size(), 2u);
    QStringList running;
    for (const auto& page : doc.pages)
        for (const auto& item : page.items)
            if (item.control_name == QLatin1String("Field365"))
                running << value(item.text);
    // The footer has to print its total once on every page.
    ASSERT_EQ(running.size(), static_cast<int>(doc.pages.size()));
    EXPECT_LT(running.front().toDouble(), running.back().toDouble());
    // The two first products bring 3.25 + 3.5 = 6.75 and the forty others 40, so the last page
    // ends at 46.75, over 42 rows.
    EXPECT_EQ(running.back(), QStringLiteral("46.75"));
    EXPECT_EQ(printed(doc, QStringLiteral("radif")).size(), 42);
}

TEST_F(product_book_print_test, with_fewer_stages_the_captions_without_a_stage_stay_blank) {
    stage(0, QStringLiteral("برش"));
    stage(1, QStringLiteral("جوش"));
    calc();
    report::preview_window* p = print(product_book_period_layout);
    ASSERT_NE(p, nullptr);
    const report::rendered_document& doc = p->document();
    EXPECT_EQ(printed(doc, QStringLiteral("label1")), QStringList{QStringLiteral("برش")});
    EXPECT_EQ(printed(doc, QStringLiteral("label2")), QStringList{QStringLiteral("جوش")});
    // value(0) gives an empty string both for a caption printed blank and for one that is not
    // printed at all, so either is accepted.
    for (int k : {3, 11, 20})
        EXPECT_EQ(printed(doc, QStringLiteral("label%1").arg(k)).value(0), QString()) << k;
}

}  // namespace
