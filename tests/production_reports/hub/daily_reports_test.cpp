/*
 * Tests the six daily production reports and the hub form that opens them. SetUp fills machines,
 * parts, programmes and sheet lines with a few rows that must be left out. The report tests open a
 * form by name, set the dates and press its button through calculate(), then compare the grid, the
 * totals and the printed pages with figures worked out by hand. The hub tests build on the same
 * data and check the tree, the rights behind its leaves and what a click opens. Many expected
 * figures share the same rows, so a changed line moves several tests at once.
 */
#include "production_reports/fixture.h"

#include "main_window/lookup_lists.h"
#include "main_window/print/print_dispatch.h"
#include "platform/db/decimal.h"
#include "platform/report/layout_file.h"
#include "platform/report/pdf_output.h"
#include "platform/report/preview_window.h"
#include "platform/text/persian_date.h"
#include "platform/ui/date_box.h"
#include "platform/ui/report/report_form.h"
#include "production/costing/production_tables.h"
#include "production_reports/hub/daily_hub.h"
#include "production_reports/hub/daily_reports.h"
#include "users/label_rights.h"

#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

using namespace production_reports;

namespace {

// A number as the two back ends may write it ("500.50", "500.5"): without
// trailing zeros of its fraction.
QString plain(QString text) {
    // The pattern asks for a decimal point, so "500" keeps its zeros while "500.50" becomes
    // "500.5" and "10.00" becomes "10". Names and empty cells pass through unchanged.
    static const QRegularExpression fraction(QStringLiteral("^-?\\d+\\.\\d*$"));
    if (fraction.match(text).hasMatch()) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// Takes in sheets 1 to 3 and leaves out sheet 4 of 1403/02/01.
const QString in_range_from = QStringLiteral("1403/01/01");
const QString in_range_to = QStringLiteral("1403/01/31");

// Two machines and two products of company 1, look-alikes of company 2,
// programmes with matching, summed and unreadable factory orders, and the
// sheet lines of production, waste and stoppage around January.
class daily_reports_test : public production_reports_test {
protected:
    void SetUp() override {
        production_reports_test::SetUp();
        add_production_tables();
        // The last number is what one minute of stoppage costs: 90 minutes on this machine give
        // 90000 in the money report.
        machine(1, 1, QStringLiteral("اكسترودر"), 1000);
        machine(2, 1, QStringLiteral("بانچر"), 250);
        // Has the same serial as the first machine, so a join on the serial alone would double
        // that machine's rows.
        machine(1, 2, QStringLiteral("ديگر"), 5);
        part(QStringLiteral("C1"), QStringLiteral("كابل"), QStringLiteral("متر"));
        part(QStringLiteral("C2"), QStringLiteral("سيم"), QStringLiteral("كيلو"));
        part(QStringLiteral("C1"), QStringLiteral("غريبه"), QStringLiteral("عدد"), 2);
        programme(1, QStringLiteral("C1"), QStringLiteral("12"), QStringLiteral("1000"));
        // The factory order matches in spite of its blanks, so programme 12 of C1 stands at 1000 +
        // 500 = 1500.
        programme(2, QStringLiteral("C1"), QStringLiteral(" 12 "), QStringLiteral("500"));  // summed with the first
        programme(3, QStringLiteral("C2"), QStringLiteral("12A"), QStringLiteral("99"));   // no whole number
        programme(3, QStringLiteral("C2"), QStringLiteral("7"), QStringLiteral("300"));
        // Counted by mistake, this row of company 2 would raise the 1500 to 9277.
        programme(1, QStringLiteral("C1"), QStringLiteral("12"), QStringLiteral("7777"), 2);
        //    sheet date                 machine part  prog  made      waste  reason  minutes
        line(1, QStringLiteral("1403/01/10"), 1, "C1", 12, "400", "10", "برق", 60);
        // Same machine, part and programme as the line before, so the two make one row: 400 +
        // 100.5 = 500.5.
        line(1, QStringLiteral("1403/01/10"), 1, "C1", 12, "100.5", "0", "", 0);
        // Its 77 made, 7 wasted and 70 minutes must not show up in a report or a total.
        line(1, QStringLiteral("1403/01/10"), 9, "C1", 12, "77", "7", "برق", 70);  // no such machine
        line(2, QStringLiteral("1403/01/15"), 2, "C1", 12, "300", "5", "برق", 30);
        line(2, QStringLiteral("1403/01/15"), 2, "C1", 12, "0", "0", "قطعي", 0);  // a reason without minutes
        // Programme 0 stands for no programme. The production report leaves its code empty, while
        // the stoppage report by programme shows 0.
        line(2, QStringLiteral("1403/01/15"), 2, "C2", 0, "50", "0", "مواد", 20);
        line(3, QStringLiteral("1403/01/20"), 1, "C2", 7, "200", "2.5", "برق", 30);
        // Were these 45 minutes counted, the first machine would stand at 135 minutes instead of
        // 90.
        line(3, QStringLiteral("1403/01/20"), 1, "C2", 7, "0", "0", "   ", 45);  // a blank reason
        // C2 has "12A" but no order 12, so this row has no programme quantity and its deviation is
        // 0 - 10 = -10.
        line(3, QStringLiteral("1403/01/20"), 1, "C2", 12, "10", "0", "", 0);
        // Lies outside the usual range, but as the latest sheet it sets the upper date a form
        // opens with.
        line(4, QStringLiteral("1403/02/01"), 1, "C1", 12, "1000", "1", "برق", 15);
        line(1, QStringLiteral("1403/01/10"), 1, "C1", 12, "999", "9", "برق", 100, 2);
    }

    void machine(int serial, int company, const QString& name, int money) {
        conn().exec(QStringLiteral("INSERT INTO tolid_machine (serial, company, name, money) VALUES (?, ?, ?, ?)"),
                    {serial, company, name, money});
    }
    void part(const QString& number, const QString& name, const QString& unit, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit) VALUES (?, ?, ?, ?)"),
                    {company, number, name, unit});
    }
    // `factory` is text, which is what lets the data hold " 12 " and "12A"; the sheet lines carry
    // the programme as a number.
    void programme(int serial, const QString& part, const QString& factory, const QString& quantity, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO tolid_program (serial, company, part, factory, quantity, radif) "
                                   "VALUES (?, ?, ?, ?, ?, 1)"),
                    {serial, company, part, factory, db::decimal::from_text(quantity).to_variant()});
    }
    // `made` goes to quantity1, `waste` to quantity2, `reason` to tavagof and `minutes` to time3.
    // One line can thus feed the production, waste and stoppage reports together.
    void line(int serial, const QString& date, int machine, const char* part, int program, const char* made,
              const char* waste, const char* reason, int minutes, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO tolid_daily_gelvar (serial, date, company, machine, part, program, "
                                   "quantity1, quantity2, tavagof, time3, radif) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
                    {serial, date, company, machine, QString::fromLatin1(part), program,
                     db::decimal::from_text(QString::fromLatin1(made)).to_variant(),
                     db::decimal::from_text(QString::fromLatin1(waste)).to_variant(), QString::fromUtf8(reason), minutes});
    }

    ui::report_form* open(const QString& name) {
        startup::show_form(name);
        return startup::loaded_form_as<ui::report_form>(name);
    }
    // The grid's rows, each its cells joined by "|", numbers without trailing zeros.
    static QStringList rows(const ui::report_form& form) {
        // Joins the cells in grid order, so the expected text fixes the order of the columns as
        // well as their values.
        QStringList out;
        for (int r = 0; r < form.grid()->data_row_count(); ++r) {
            QStringList cells;
            for (int c = 0; c < form.grid()->columnCount(); ++c)
                cells << plain(form.grid()->cell(r, c));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    static QStringList captions(const ui::report_form& form) {
        QStringList out;
        for (int c = 0; c < form.grid()->columnCount(); ++c)
            out << form.grid()->horizontalHeaderItem(c)->text();
        return out;
    }
    // Presses the real button, since opening a form or setting its dates is not what the tests
    // rely on to fill the grid.
    void calculate(ui::report_form& form, const QString& from = in_range_from, const QString& to = in_range_to) {
        form.date("mdate1")->set_date_text(from);
        form.date("mdate2")->set_date_text(to);
        QTest::mouseClick(form.m_calc, Qt::LeftButton);
    }
};

// One report with what it should show for the usual range. `name` is both the form's name and the
// stem of its grid file; `totals` pairs a total label's name with its text.
struct member_case {
    const char* name;
    QStringList captions;
    QStringList rows;
    std::vector<std::pair<const char*, const char*>> totals;
};

TEST_F(daily_reports_test, each_member_gives_the_hand_computed_rows_and_totals) {
    // The total labels round to whole numbers, halves upwards: production is 500.5 + 300 + 200 +
    // 10 + 50 = 1060.5, shown as 1,061, and waste is 17.5, shown as 18. The programme total adds
    // the rows as they stand, so C1's 1500 counts once for each of its two machines: 1500 + 1500 +
    // 300 = 3,300. Stoppage costs are 90 x 1000 + 30 x 250 + 20 x 250 = 102,500. A waste of zero
    // shows as an empty cell.
    const member_case cases[] = {
        {"tolid_gelvar",
         {"كد محصول", "نام محصول", "واحد كالا", "ماشين", "تعداد توليد", "كد برنامه", "تعداد در برنامه", "انحراف"},
         // programme 12 of C1 sums two lines; "12A" is no number; line without a programme
         {"C1|كابل|متر|اكسترودر|500.5|12|1500|999.5", "C1|كابل|متر|بانچر|300|12|1500|1200",
          "C2|سيم|كيلو|اكسترودر|200|7|300|100", "C2|سيم|كيلو|اكسترودر|10|12||-10", "C2|سيم|كيلو|بانچر|50|||-50"},
         {{"sum_quantity", "1,061"}, {"sum_program", "3,300"}, {"sum_mandeh", "2,240"}}},
        {"tolid_gelvar_tavagof",
         {"ماشين", "نوع توقف", "زمان"},
         {"اكسترودر|برق|90", "بانچر|برق|30", "بانچر|مواد|20"},
         {{"sum_quantity", "140"}}},
        {"tolid_gelvar_tavagof_money",
         {"ماشين", "نوع توقف", "زمان", "هزينه توقفات"},
         {"اكسترودر|برق|90|90000", "بانچر|برق|30|7500", "بانچر|مواد|20|5000"},
         {{"sum_money", "102,500"}}},
        {"tolid_gelvar_tavagof_prog",
         {"برنامه", "ماشين", "نوع توقف", "زمان"},
         {"0|بانچر|مواد|20", "7|اكسترودر|برق|30", "12|اكسترودر|برق|60", "12|بانچر|برق|30"},
         {{"sum_quantity", "140"}}},
        {"tolid_gelvar_zayeh",
         {"كد محصول", "نام محصول", "واحد كالا", "ماشين", "تعداد"},
         {"C1|كابل|متر|اكسترودر|10", "C1|كابل|متر|بانچر|5", "C2|سيم|كيلو|اكسترودر|2.5", "C2|سيم|كيلو|بانچر|"},
         {{"sum_quantity", "18"}}},
        {"tolid_gelvar_zayeh_prog",
         {"كد محصول", "نام محصول", "واحد كالا", "ماشين", "تعداد", "كد برنامه"},
         {"C1|كابل|متر|اكسترودر|10|12", "C1|كابل|متر|بانچر|5|12", "C2|سيم|كيلو|اكسترودر|2.5|7",
          "C2|سيم|كيلو|اكسترودر||12", "C2|سيم|كيلو|بانچر||"},
         {{"sum_quantity", "18"}}},
    };
    for (const member_case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::report_form* form = open(QString::fromLatin1(c.name));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), find_daily_report(QString::fromLatin1(c.name))->caption);
        // A form opens on the earliest and the latest sheet date of the company, with an empty
        // grid until the button is pressed.
        EXPECT_EQ(form->date("mdate1")->date_text(), QStringLiteral("1403/01/10"));
        EXPECT_EQ(form->date("mdate2")->date_text(), QStringLiteral("1403/02/01"));
        EXPECT_EQ(form->grid()->data_row_count(), 0);
        EXPECT_EQ(captions(*form), c.captions);
        calculate(*form);
        EXPECT_EQ(rows(*form), c.rows);
        for (const auto& [label, value] : c.totals)
            EXPECT_EQ(form->total_label(QString::fromLatin1(label))->text(), QString::fromUtf8(value)) << label;
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(QFile::exists(startup::login_state().layout_report_folder + QLatin1Char('/') +
                                  QString::fromLatin1(c.name) + QStringLiteral(".grd")));
        // Closes the form before the next one opens; settle() then carries out deletions that Qt
        // has put off.
        startup::unload_form(form);
        settle();
    }
}

TEST_F(daily_reports_test, the_range_bounds_the_lines) {
    ui::report_form* form = open(QStringLiteral("tolid_gelvar_tavagof"));
    // Both bounds are inclusive, as the one-day case shows. In the last case the first machine has
    // 30 minutes on 1403/01/20 and 15 on 1403/02/01, together 45; the 45 minutes with a blank
    // reason on sheet 3 are not part of it.
    struct {
        QString from, to;
        QStringList rows;
    } cases[] = {
        {QStringLiteral("1403/01/15"), QStringLiteral("1403/01/15"), {"بانچر|برق|30", "بانچر|مواد|20"}},
        {calendar::empty_date, QStringLiteral("1403/01/10"), {"اكسترودر|برق|60"}},  // no lower bound
        {QStringLiteral("1403/01/01"), calendar::empty_date, {}},                     // nothing
        {QStringLiteral("1403/01/20"), QStringLiteral("1403/02/01"), {"اكسترودر|برق|45"}},
    };
    for (const auto& c : cases) {
        calculate(*form, c.from, c.to);
        EXPECT_EQ(rows(*form), c.rows) << c.from.toStdString() << " " << c.to.toStdString();
    }
    // The form stays open through the loop, so this is the total of the last case and not a sum
    // over the cases.
    EXPECT_TRUE(form->total_label(QStringLiteral("sum_quantity"))->text() == QStringLiteral("45"));
}

TEST_F(daily_reports_test, a_company_without_sheets_opens_on_the_empty_date_and_finds_nothing) {
    // Must be set before the form opens, because the starting dates are looked up for the active
    // company. The fixture resets the login state afterwards.
    startup::login_state_mut().active_company = 3;
    ui::report_form* form = open(QStringLiteral("tolid_gelvar"));
    EXPECT_EQ(form->date("mdate1")->date_text(), calendar::empty_date);
    EXPECT_EQ(form->date("mdate2")->date_text(), calendar::empty_date);
    // Pressing the button with both dates empty must give an empty grid and a total of 0, not an
    // error.
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), QStringLiteral("0"));
}

TEST_F(daily_reports_test, the_copy_button_makes_a_one_day_range) {
    ui::report_form* form = open(QStringLiteral("tolid_gelvar_zayeh"));
    form->date("mdate1")->set_date_text(QStringLiteral("1403/01/15"));
    // Copies the first date into the second. The form opened with 1403/02/01 there, so the check
    // below fails if nothing is copied.
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("SSCommand1")), Qt::LeftButton);
    EXPECT_EQ(form->date("mdate2")->date_text(), QStringLiteral("1403/01/15"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // On that day only the second machine has lines. Its C2 row stays listed although the waste is
    // zero.
    EXPECT_EQ(rows(*form), (QStringList{"C1|كابل|متر|بانچر|5", "C2|سيم|كيلو|بانچر|"}));
}

TEST_F(daily_reports_test, each_layout_prints_the_rows_shown_with_page_and_report_totals_and_a_pdf) {
    namespace print = main_window::print;
    // Runs in step with `expected` below through the index i, so an entry added or moved here
    // needs the same change there.
    const std::pair<const char*, const char*> totals[] = {
        {"tolid_gelvar", "sum_quantity_report"},      {"tolid_gelvar_tavagof", "sum_time_report"},
        {"tolid_gelvar_tavagof_money", "sum_money_report"}, {"tolid_gelvar_tavagof_prog", "sum_time_report"},
        {"tolid_gelvar_zayeh", "sum_quantity_report"}, {"tolid_gelvar_zayeh_prog", "sum_quantity_report"}};
    const QString expected[] = {QStringLiteral("1,060.5"), QStringLiteral("140"), QStringLiteral("102,500"),
                                QStringLiteral("140"),     QStringLiteral("17.5"), QStringLiteral("17.5")};
    int i = 0;
    for (const auto& [name, total] : totals) {
        SCOPED_TRACE(name);
        ui::report_form* form = open(QString::fromLatin1(name));
        const daily_report* member = find_daily_report(QString::fromLatin1(name));
        // Before the calculation the grid is empty, and no layout is offered for printing.
        EXPECT_TRUE(print::choose_layouts(form->objectName(), print::state_of(*form)).isEmpty());
        calculate(*form);
        ASSERT_EQ(print::choose_layouts(form->objectName(), print::state_of(*form)), QStringList{member->layout});
        ASSERT_TRUE(print::show_layout(member->layout, *form));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        // Previews of earlier rounds may still be open; last_preview() takes the last one in the
        // area's list.
        report::preview_window* preview = last_preview();
        ASSERT_NE(preview, nullptr);
        const report::rendered_page& page = preview->document().pages.at(0);
        EXPECT_EQ(printed(page, QStringLiteral("radif")).size(), form->grid()->data_row_count());
        EXPECT_EQ(printed(page, QStringLiteral("radif")).first(), QStringLiteral("1"));
        // Print keeps the fraction that the form's label rounds away: 1,060.5 here against 1,061
        // on screen.
        EXPECT_EQ(printed(page, QString::fromLatin1(total)), QStringList{expected[i]});
        // The page total has the same name with another ending, as in sum_time_report and
        // sum_time_page. The two agree here because the few rows fit on one page.
        const QString page_total = QString::fromLatin1(total).replace(QStringLiteral("_report"), QStringLiteral("_page"));
        EXPECT_EQ(printed(page, page_total), QStringList{expected[i]});
        EXPECT_EQ(printed(page, QStringLiteral("MDATE1")), QStringList{in_range_from});
        EXPECT_EQ(printed(page, QStringLiteral("Label11")), QStringList{QStringLiteral(" گزارش ")});
        // Showing the layout has written its file into the print folder.
        EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder + QLatin1Char('/') + member->layout +
                                  QStringLiteral(".rpx")));
        const QString pdf = folder() + QLatin1Char('/') + member->layout + QStringLiteral(".pdf");
        ASSERT_TRUE(report::write_pdf(preview->document(), pdf));
        EXPECT_GT(QFile(pdf).size(), 0);
        startup::unload_form(form);
        settle();
        ++i;
    }
}

TEST_F(daily_reports_test, a_long_report_numbers_on_across_pages_with_each_pages_own_total) {
    // Adds 120 machines with one minute each: 3 + 120 = 123 rows and 140 + 120 = 260 minutes. The
    // serials start at 10 because a machine 9 would bring in SetUp's line without a machine and
    // its 70 minutes.
    for (int m = 10; m < 130; ++m) {
        // The number is padded to three digits, which keeps the names distinct and their text
        // order equal to the number order.
        machine(m, 1, QStringLiteral("ماشين %1").arg(m, 3, 10, QLatin1Char('0')), 1);
        line(50, QStringLiteral("1403/01/25"), m, "C1", 0, "0", "0", "برق", 1);
    }
    ui::report_form* form = open(QStringLiteral("tolid_gelvar_tavagof"));
    calculate(*form);
    ASSERT_EQ(form->grid()->data_row_count(), 123);
    ASSERT_TRUE(main_window::print::show_layout(QStringLiteral("tolid_gelvar_tavagof_rep"), *form));
    const auto& doc = last_preview()->document();
    // With a single page the checks below would say nothing about numbering on or about separate
    // page totals.
    ASSERT_GE(doc.page_count(), 2);
    qint64 rows_before = 0, page_sum = 0;
    for (int p = 0; p < doc.page_count(); ++p) {
        const QStringList numbers = printed(doc.pages[p], QStringLiteral("radif"));
        ASSERT_FALSE(numbers.isEmpty());
        // The first number on a page follows the last one of the page before; numbering that
        // restarted at 1 would fail on the second page.
        EXPECT_EQ(numbers.first().toLongLong(), rows_before + 1);
        rows_before += numbers.size();
        const QStringList page_total = printed(doc.pages[p], QStringLiteral("sum_time_page"));
        ASSERT_EQ(page_total.size(), 1);
        // The page totals are text with thousands separators, which have to go before the
        // conversion to a number.
        page_sum += QString(page_total.first()).remove(QLatin1Char(',')).toLongLong();
    }
    EXPECT_EQ(rows_before, 123);
    // If the page totals ran on instead of starting anew, their sum would come out above 260.
    EXPECT_EQ(page_sum, 260);
    EXPECT_EQ(printed(doc.pages.back(), QStringLiteral("sum_time_report")), QStringList{QStringLiteral("260")});
    EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), QStringLiteral("260"));
}

TEST_F(daily_reports_test, the_built_in_layout_is_written_out_once_and_an_edited_file_is_used) {
    const daily_report* member = find_daily_report(QStringLiteral("tolid_gelvar_zayeh"));
    const report::layout l = daily_report_layout(*member);
    EXPECT_EQ(l.width, 10545);
    EXPECT_EQ(l.detail.height, 345);
    // A fatal check, because the lines below use the control's pointer.
    ASSERT_NE(l.find_control(QStringLiteral("quantity")), nullptr);
    EXPECT_EQ(l.find_control(QStringLiteral("quantity"))->format, QStringLiteral("###,###.##"));
    EXPECT_EQ(l.find_control(QStringLiteral("sum_quantity_page"))->left, 150);
    EXPECT_EQ(l.find_control(QStringLiteral("Page"))->left, 5627);
    EXPECT_EQ(l.find_control(QStringLiteral("PageNum1"))->left, 5627 - 425);
    // The file is what the layout file reader takes back unchanged.
    EXPECT_EQ(report::layout_from_text(report::layout_to_text(l)), l);

    const QString folder_path = startup::login_state().layout_print_folder;
    // Writes the built-in layout to the print folder and returns the file's path, which gives the
    // test a file to edit.
    const QString file = report::install_layout_file(folder_path, member->layout);
    report::layout edited = report::read_layout_file(file);
    edited.find_control(QStringLiteral("h_quantity"))->text = QStringLiteral("ضايعات");
    // Has to be saved before the layout is shown. The changed heading on the page then proves that
    // showing the layout reads this file and does not write the built-in one over it.
    report::write_layout_file(edited, file);
    ui::report_form* form = open(member->name);
    calculate(*form);
    ASSERT_TRUE(main_window::print::show_layout(member->layout, *form));
    EXPECT_EQ(printed(last_preview()->document().pages.at(0), QStringLiteral("h_quantity")),
              QStringList{QStringLiteral("ضايعات")});
}

// --- the hub -------------------------------------------------------------------

class daily_hub_test : public daily_reports_test {
protected:
    void SetUp() override {
        // Keeps the base data, so a report opened from the hub has rows to show.
        daily_reports_test::SetUp();
        // The daily sheet belongs to the production area; a stand-in here.
        startup::register_form(QStringLiteral("tolid_gelvar_daily"), startup::form_kind::child, [] {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("tolid_gelvar_daily"));
            return w;
        });
        startup::show_form(QStringLiteral("tolid_report_gelvar"));
        hub = startup::loaded_form_as<tolid_report_gelvar>(QStringLiteral("tolid_report_gelvar"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use `hub`
        // without checking it.
        ASSERT_NE(hub, nullptr);
    }
    // Points to the form that show_form loaded; the test does not delete it.
    tolid_report_gelvar* hub = nullptr;
};

TEST_F(daily_hub_test, the_tree_holds_the_entry_leaf_and_the_six_reports_in_order) {
    EXPECT_EQ(hub->windowTitle(), daily_hub_caption);
    // Fatal, as the loop below takes both top items without a check for null.
    ASSERT_EQ(hub->TreeView1->topLevelItemCount(), 2);
    QStringList texts;
    for (int t = 0; t < 2; ++t) {
        QTreeWidgetItem* root = hub->TreeView1->topLevelItem(t);
        texts << root->text(0);
        // The dash marks a child, so one flat list checks both the order and which folder a leaf
        // lies in.
        for (int c = 0; c < root->childCount(); ++c)
            texts << QStringLiteral("-") + root->child(c)->text(0);
    }
    EXPECT_EQ(texts, (QStringList{"ورود اطلاعات", "-اطلاعات روزانه توليد", "گزارشات", "-توليد محصولات",
                                  "-ضايعات توليد", "-ضايعات توليد بتفكيك برنامه", "-توقفات بتفكيك ماشين",
                                  "-توقفات بتفكيك برنامه و ماشين", "-هزينه توقفات بتفكيك ماشين"}));
}

TEST_F(daily_hub_test, a_report_leaf_without_its_right_shows_the_notice_and_no_window) {
    // The right needed is for user 7, company 1, area "tolid" and the leaf's caption. The four
    // grants differ from it in one point each, so a check that left out any one of the four would
    // open the form.
    grant(7, QStringLiteral("توليد محصولات"));                      // another report
    grant(7, QStringLiteral("ضايعات توليد"), 2);                     // another company
    grant(7, QStringLiteral("ضايعات توليد"), 1, QStringLiteral("stock"));  // another area
    grant(8, QStringLiteral("ضايعات توليد"));                        // another user
    QTreeWidgetItem* leaf = hub->node(QStringLiteral("ضايعات توليد"));
    const QRect at = hub->TreeView1->visualItemRect(leaf);
    // A real click at the leaf's place in the viewport, which also needs its folder to be
    // expanded; the next test calls node_clicked directly.
    QTest::mouseClick(hub->TreeView1->viewport(), Qt::LeftButton, {}, at.center());
    EXPECT_EQ(shown, QStringList{QStringLiteral("wait|") + users::no_form_access_text.trimmed()});
    EXPECT_EQ(startup::loaded_form(QStringLiteral("tolid_gelvar_zayeh")), nullptr);
    // The leaf is marked used all the same, its parent in blue.
    EXPECT_TRUE(leaf->font(0).bold());
    EXPECT_EQ(leaf->parent()->foreground(0).color(), QColor(Qt::blue));
}

TEST_F(daily_hub_test, a_report_leaf_with_its_right_opens_the_report_and_a_second_click_keeps_it) {
    // The blanks around the report's name must not keep the right from matching the leaf's
    // caption.
    grant(7, QStringLiteral(" ضايعات توليد "));
    QTreeWidgetItem* leaf = hub->node(QStringLiteral("ضايعات توليد"));
    hub->node_clicked(leaf);
    auto* form = startup::loaded_form_as<ui::report_form>(QStringLiteral("tolid_gelvar_zayeh"));
    ASSERT_NE(form, nullptr);
    // Leaves a date and rows in the form that a newly opened one would not have: it would start at
    // 1403/01/10 with an empty grid.
    calculate(*form, QStringLiteral("1403/01/15"), QStringLiteral("1403/01/15"));
    hub->node_clicked(leaf);
    // The same pointer, date and two rows show that the second click kept the loaded form instead
    // of building a new one.
    EXPECT_EQ(startup::loaded_form_as<ui::report_form>(QStringLiteral("tolid_gelvar_zayeh")), form);
    EXPECT_EQ(form->date("mdate1")->date_text(), QStringLiteral("1403/01/15"));
    EXPECT_EQ(form->grid()->data_row_count(), 2);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(daily_hub_test, the_entry_leaf_opens_the_sheet_without_a_report_right_and_folders_open_nothing) {
    hub->node_clicked(hub->node(QStringLiteral("گزارشات")));
    hub->node_clicked(hub->node(QStringLiteral("ورود اطلاعات")));
    // The one loaded form is the hub itself, so neither folder opened anything.
    EXPECT_EQ(startup::loaded_forms().size(), 1u);
    QTreeWidgetItem* leaf = hub->node(QStringLiteral("اطلاعات روزانه توليد"));
    // The key acts on the current item of the tree, so the leaf is made current and the tree gets
    // the focus before Return is sent.
    hub->TreeView1->setCurrentItem(leaf);
    hub->TreeView1->setFocus();
    QTest::keyClick(hub->TreeView1, Qt::Key_Return);
    EXPECT_NE(startup::loaded_form(QStringLiteral("tolid_gelvar_daily")), nullptr);
    // No right was granted in this test, so the absence of a notice shows that the entry leaf does
    // not ask for one.
    EXPECT_TRUE(shown.isEmpty());
}

}  // namespace
