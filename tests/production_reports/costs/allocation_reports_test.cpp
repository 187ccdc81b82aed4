/*
 * Checks the allocation report and its control: how production cards group into rows, how filters
 * and months narrow them, and how the rows print and export. The tests insert cards with stored
 * unit costs, set a range, calculate and compare grid rows as plain text. The allocation shows the
 * unit costs of a group as they are, while the control multiplies them by the quantity weighted
 * for completion, so the same cards give different figures on the two forms. A print needs a
 * calculated form, and the layout's paper has to be set up before printing.
 */
#include "production_reports/cost_report_fixture.h"

#include "main_window/print/grid_export.h"
#include "platform/report/number_format.h"
#include "platform/report/pdf_output.h"
#include "platform/report/text_shape.h"
#include "production_reports/costs/allocation_reports.h"

#include "support/pdf_text.h"
#include "support/query_plans.h"
#include "support/workbook_readers.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace {

const QString allocation = QStringLiteral("tolid_sahim");
const QString control = QStringLiteral("tolid_sahim_control");
const QString by_projects = QStringLiteral("محاسبه قيمت تمام شده بتفكيك پروژه ها");

class allocation_reports_test : public cost_reports_test {
protected:
    // A card with its stored unit costs; `costs` is the six actual unit
    // costs (materials, operations, overhead, other, depreciation,
    // administrative), tamam and tamam_r.
    struct card_row {
        int serial;
        const char* date;
        const char* part;
        const char* quantity;
        // The degree of progress in percent. With 0 the control counts the whole quantity,
        // whatever the choice.
        const char* darsad;
        // Which end of the period the progress belongs to: 1 for its start, 2 for its end. The
        // control weighs 1 by what was left to do and the others by what was done.
        int choice;
        // The time of one unit; card() multiplies it by the quantity for the stored time of the
        // whole card.
        const char* period;
        const char* projeh;
        // The defaults agree with each other: the first five add up to 15, and the administrative
        // 6 makes 21. A test that overrides a single element does not have the two totals follow,
        // since they are stored as given.
        std::array<const char*, 8> costs{"1", "2", "3", "4", "5", "6", "15", "21"};
        int final = 1;
        int batel = 0;
        int company = 1;
    };
    // Binds thirteen card values and then the eight costs, in the order of the column list below.
    // A field added to one has to be added at the same place in the other, or values land in the
    // wrong columns. The card's time is worked out here, so 10 units of time 2 are stored with 20.
    void card(const card_row& c) {
        const db::decimal q = db::decimal::from_text(QString::fromLatin1(c.quantity));
        const db::decimal p = db::decimal::from_text(QString::fromLatin1(c.period));
        QVariantList v{c.serial, c.serial, c.company, QString::fromLatin1(c.date), QString::fromLatin1(c.part),
                       number(c.quantity), number(c.darsad), c.choice, number(c.period), (q * p).to_variant(),
                       QString::fromLatin1(c.projeh), c.final, c.batel};
        for (const char* cost : c.costs)
            v << number(cost);
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, darsad, "
                                   "choice, period, period_quantity, projeh, final, batel, mavad_r, amal_r, sarbar_r, "
                                   "sayar_r, astah_r, mali_r, tamam, tamam_r) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    v);
    }
    // The allocation lists are wider than a landscape A4: their page set-up
    // takes a landscape A3.
    void wide_paper(const char* layout) {
        // The row is found by company and report name. Here 2 stands for landscape and 8 for A3;
        // the portrait A4 rows further down use 1 and 9.
        conn().exec(QStringLiteral("INSERT INTO printer_driver (company, report_name, printer_no_form, printer_no_paper, "
                                   "printer_topmargin, printer_bottommargin, printer_leftmargin, printer_rightmargin, "
                                   "printer_height, printer_width, print_date_time) "
                                   "VALUES (1, ?, 2, 8, 150, 150, 150, 150, 0, 0, 0)"),
                    {QString::fromLatin1(layout)});
    }
    void calculate(ui::report_form& form) {
        QTest::mouseClick(form.m_calc, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
    // Joins the named cells of each row with "|" after dropping grouping and trailing zeros from
    // the numbers. Texts that are not numbers and empty cells pass unchanged, so
    // "P1|5|10|0||||1|21" has three empty cells in a row.
    static QStringList rows(const ui::report_form& form, const QStringList& fields) {
        QStringList out;
        for (int r = 0; r < form.grid()->data_row_count(); ++r) {
            QStringList cells;
            for (const QString& f : fields)
                cells << form.grid()->cell(r, form.grid()->column_of(f));
            out << figures(cells).join(QLatin1Char('|'));
        }
        return out;
    }
};

// P1: two cards alike (one void), one of another quantity, one in progress
// at the start; P2 for two projects and none; cards outside the range, not
// final, of a product the master lacks and of another company.
class allocation_cards_test : public allocation_reports_test {
protected:
    void SetUp() override {
        allocation_reports_test::SetUp();
        card({1, "1403/01/05", "P1", "10", "0", 0, "2", ""});
        // Half the quantity at the same unit time gives a card time of 10 instead of 20, and that
        // difference alone keeps this card out of the group of cards 1 and 2.
        card({2, "1403/01/06", "P1", "10", "0", 0, "2", "", {"1", "2", "3", "4", "5", "6", "15", "21"}, 1, 1});
        card({3, "1403/01/07", "P1", "5", "0", 0, "2", ""});
        card({4, "1403/01/08", "P1", "10", "40", 1, "2", ""});
        // The projects are entered as J2, J1 and none, so the order expected by project cannot
        // come from the order of entry.
        card({5, "1403/01/09", "P2", "3", "0", 0, "1", "J2"});
        card({6, "1403/01/09", "P2", "3", "0", 0, "1", "J1"});
        card({7, "1403/01/09", "P2", "3", "0", 0, "1", ""});
        card({8, "1403/02/01", "P1", "99", "0", 0, "2", ""});
        card({9, "1403/01/10", "P1", "99", "0", 0, "2", "", {"1", "2", "3", "4", "5", "6", "15", "21"}, 0});
        card({10, "1403/01/10", "Z9", "99", "0", 0, "2", ""});
        card({11, "1403/01/10", "P1", "99", "0", 0, "2", "", {"1", "2", "3", "4", "5", "6", "15", "21"}, 1, 0, 2});
    }
};

TEST_F(allocation_cards_test, the_cards_group_by_their_costs_times_and_progress_or_by_project) {
    ui::report_form* form = open(allocation);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش تسهيم  & توليد "));
    // No default dates: an empty range finds nothing.
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), calendar::empty_date);
    // The form opens with blank dates, and calculating with them must give an empty grid and no
    // error rather than every card.
    calculate(*form);
    EXPECT_EQ(form->grid()->data_row_count(), 0);

    range(*form, "1403/01/01", "1403/01/31");
    calculate(*form);
    const QStringList fields{"part", "quantity", "sum_period", "DARSAD", "NO", "projeh", "center", "mavad_r", "tamam_r",
                             "part_name"};
    // Quantities add up within a group, but the time is the one its cards share: two cards of 10
    // give 20 pieces and a time of 20, not 40. The unit costs are not added either. The void card
    // counts; the cards from outside the range, not final, of Z9 and of company 2 do not.
    EXPECT_EQ(rows(*form, fields),
              (QStringList{"P1|5|10|0||||1|21|كابل", "P1|20|20|0||||1|21|كابل",
                           "P1|10|20|40|ابتداي دوره|||1|21|كابل", "P2|9|3|0||||1|21|سيم"}))
        << rows(*form, fields).join(QLatin1Char('\n')).toStdString();

    // The second method: per project, the card without one first; no
    // progress columns.
    form->list(QStringLiteral("ravash"))->setCurrentIndex(1);
    // Progress no longer parts the cards, so the card at 40 percent joins the two others: 10 + 10
    // + 10 = 30. The card of 5 still stands alone by its time, and P2 splits into three rows by
    // project.
    calculate(*form);
    EXPECT_EQ(rows(*form, {"part", "quantity", "projeh", "DARSAD", "NO"}),
              (QStringList{"P1|5|||", "P1|30|||", "P2|3|||", "P2|3|J1||", "P2|3|J2||"}))
        << rows(*form, {"part", "quantity", "sum_period", "projeh"}).join(QLatin1Char('\n')).toStdString();
}

TEST_F(allocation_cards_test, the_part_filters_narrow_the_products) {
    ui::report_form* form = open(allocation);
    range(*form, "1403/01/01", "1403/01/31");
    struct {
        const char* tabag;
        const char* code;
        const char* mix;
        QStringList parts;
    } cases[] = {
        {"", "%", "", {"P1", "P1", "P1", "P2"}},
        {"", "", "", {"P1", "P1", "P1", "P2"}},
        {"T2", "%", "", {"P2"}},
        {"", "P2%", "", {"P2"}},
        {"", "P%", "منتخب", {"P2"}},
        {"", "P1'", "", {}},
    };
    // Every case sets all three filters, so nothing carries over from the case before. An empty
    // code works like "%", and "P1'" is taken as plain text that matches no product: the quote
    // must not upset the query. The mix also names P3, but P3 has no cards, so P2 alone comes
    // back.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tabag) + "|" + c.code + "|" + c.mix);
        form->list(QStringLiteral("mtabag"))->setEditText(QString::fromLatin1(c.tabag));
        form->box(QStringLiteral("mnum_part"))->setText(QString::fromLatin1(c.code));
        form->list(QStringLiteral("part_mix_list"))->setEditText(QString::fromUtf8(c.mix));
        calculate(*form);
        EXPECT_EQ(rows(*form, {"part"}), c.parts);
    }
}

TEST_F(allocation_reports_test, the_method_box_offers_two_methods_and_takes_no_keys) {
    ui::report_form* form = open(allocation);
    QComboBox* ravash = form->list(QStringLiteral("ravash"));
    ASSERT_NE(ravash, nullptr);
    ASSERT_EQ(ravash->count(), 2);
    EXPECT_EQ(ravash->currentText(), QStringLiteral("محاسبه قيمت تمام شده بدون تفكيك پروژه ها"));
    EXPECT_EQ(ravash->itemText(1), by_projects);
    // The box has to hold the focus for the typed key to reach it; the method must then still be
    // the first.
    ravash->setFocus();
    QTest::keyClicks(ravash, QStringLiteral("x"));
    EXPECT_EQ(ravash->currentIndex(), 0);
    EXPECT_EQ(form->box(QStringLiteral("mnum_part"))->text(), QStringLiteral("%"));
}

// A part master of as many products as there are cards, the cards of three
// products alike in every cost: the server expects a group for each product
// made and cost, not for each product the master names, and so hashes the
// few groups instead of sorting every card by every grouped column on disk.
TEST_F(allocation_reports_test, the_groupings_expect_the_cards_groups_not_the_part_masters_names) {
    // The test is about the estimates of the server's planner, so it has a meaning on PostgreSQL
    // only.
    if (conn().kind() != db::backend::postgres)
        GTEST_SKIP() << "the embedded database plans without statistics";
    const int cards = 3000;
    // Counts from 0 up to the bound value, so binding cards - 1 yields exactly 3000 rows.
    const QString series =
        QStringLiteral(" WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    conn().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, active, active_product)") + series +
                    QStringLiteral("SELECT 1, 'M' || i, 'master ' || i, 1, 1 FROM n"),
                {cards - 1});
    // The remainder by 3 spreads the 3000 cards over M0, M1 and M2, 1000 each with equal costs,
    // which makes three groups. The other 2997 products of the master have no card.
    conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, final, "
                               "mavad_r, tamam)") +
                    series +
                    QStringLiteral("SELECT 100 + i, 100 + i, 1, '1403/01/05', 'M' || (i % 3), 1, 1, 2, 7 FROM n"),
                {cards - 1});
    // Gathers the statistics the planner estimates from. Without this step its guesses would not
    // reflect the rows just inserted, and the limit below would prove nothing.
    conn().exec_direct(QStringLiteral("ANALYZE stock_part"));
    conn().exec_direct(QStringLiteral("ANALYZE tolid_generate"));
    for (const char* name : {"tolid_sahim", "tolid_tashim_tamam", "tolid_tashim_expense"}) {
        SCOPED_TRACE(name);
        ui::report_form* form = open(QString::fromLatin1(name));
        ASSERT_NE(form, nullptr);
        range(*form, "1403/01/01", "1403/01/31");
        test_support::plan_watch watch(conn());
        // Runs the calculation directly on the watched connection instead of through the button,
        // so that the watch sees its queries.
        const ui::report_results results = form->declaration().compute(form->filters(), conn());
        EXPECT_EQ(results.front().record_count(), 3);
        // The limit leaves room for a rough estimate around the 3 real groups, yet lies far below
        // the 3000 that a guess from the part master would give.
        EXPECT_LT(watch.largest_group_estimate(), 100);
    }
}

TEST_F(allocation_reports_test, a_month_falls_in_the_production_year) {
    // The production year starts in the seventh month. Months 7 to 12 then belong to 1403 and the
    // months before the start to 1404, which is why the first month gives 1404/01/01 while the
    // ninth gives 1403/09/01. The last day follows the month's length, 31 or 30.
    conn().exec(QStringLiteral("INSERT INTO tolid_setup (company, mah) VALUES (1, 'مهر')"));
    ui::report_form* form = open(allocation);
    EXPECT_EQ(form->list(QStringLiteral("mah"))->count(), 12);
    EXPECT_EQ(form->list(QStringLiteral("mah"))->currentText(), QString());
    struct {
        const char* month;
        const char* from;
        const char* to;
    } cases[] = {{"فروردين", "1404/01/01", "1404/01/31"},
                 {"آذر", "1403/09/01", "1403/09/30"},
                 {"مهر", "1403/07/01", "1403/07/30"},
                 {"اسفند", "1403/12/01", "1403/12/30"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        pick_month(*form, QString::fromUtf8(c.month));
        EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QString::fromLatin1(c.from));
        EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QString::fromLatin1(c.to));
    }
    // A text that is no month leaves the range.
    form->list(QStringLiteral("mah"))->setEditText(QStringLiteral("ماه"));
    // Changing the text does not send this signal, which Qt keeps for a choice by the user, so the
    // test sends it itself. The range must stay at the last case's dates.
    Q_EMIT form->list(QStringLiteral("mah"))->activated(form->list(QStringLiteral("mah"))->currentIndex());
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/12/01"));

    // Without a start month the fiscal year holds for every month.
    conn().exec(QStringLiteral("DELETE FROM tolid_setup"));
    // The form was not opened again, so the new year shows that the start month is read at each
    // choice and not kept from the opening.
    pick_month(*form, QStringLiteral("فروردين"));
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1403/01/31"));
}

TEST_F(allocation_cards_test, the_product_button_opens_the_definition_or_the_empty_form) {
    int opened = 0;
    // Puts a counting form in place of the product form, so the test can tell whether the button
    // opened it and with which product.
    stand_in_form(QStringLiteral("tolid_product"), opened);
    conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part) VALUES (42, 1, 'P2')"));
    ui::report_form* form = open(allocation);
    auto* m_product = form->findChild<QPushButton*>(QStringLiteral("m_product"));
    ASSERT_NE(m_product, nullptr);
    EXPECT_EQ(m_product->toolTip(), QStringLiteral("اطلاعات محصول"));
    // No row has been calculated yet, so there is no product to show and the button must open
    // nothing.
    QTest::mouseClick(m_product, Qt::LeftButton);
    EXPECT_EQ(opened, 0);

    range(*form, "1403/01/01", "1403/01/31");
    calculate(*form);
    // Row 3 is P2, the one product with a definition, and its serial 42 is handed to the product
    // form.
    form->grid()->setCurrentCell(3, 0);
    QTest::mouseClick(m_product, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(startup::to_show().product_to_show, 42);

    // The form is unloaded first so that the next click opens it anew and is counted.
    startup::unload_form(startup::loaded_form(QStringLiteral("tolid_product")));
    form->grid()->setCurrentCell(0, 0);
    QTest::mouseClick(m_product, Qt::LeftButton);
    EXPECT_EQ(opened, 2);
    // P1 has no definition. The serial must go back to 0, as the 42 left from the click before
    // would show the definition of P2.
    EXPECT_EQ(startup::to_show().product_to_show, 0);
}

TEST_F(allocation_cards_test, the_print_lists_the_rows_with_page_and_report_totals_under_the_filters) {
    wide_paper("tolid_sahim_rep");
    ui::report_form* form = open(allocation);
    // Before a calculation there are no rows, and the form offers no layout to print.
    EXPECT_TRUE(layouts(*form).isEmpty());
    range(*form, "1403/01/01", "1403/01/31");
    calculate(*form);
    const report::rendered_document* doc = print_form(*form, QStringLiteral("tolid_sahim_rep"));
    ASSERT_NE(doc, nullptr);
    const report::rendered_page& page = doc->pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("radif")), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(printed(page, QStringLiteral("MDATE1")), QStringList{QStringLiteral("1403/01/01")});
    EXPECT_EQ(printed(page, QStringLiteral("MTABAG")), QStringList{QStringLiteral("بدون طبقه بندي")});
    EXPECT_EQ(printed(page, QStringLiteral("MGROUP")), QStringList{QStringLiteral("بدون گروه بندي")});
    EXPECT_EQ(printed(page, QStringLiteral("mpart_mix")), QStringList{QStringLiteral("بدون مجموع كالا")});
    EXPECT_EQ(printed(page, QStringLiteral("daftar")), QStringList{QStringLiteral("سال مالي 1403")});
    // 5 + 20 + 10 + 9 = 44. With one page the page total and the report total must agree.
    EXPECT_EQ(figures(printed(page, QStringLiteral("sum_quantity_page"))), QStringList{QStringLiteral("44")});
    EXPECT_EQ(figures(printed(page, QStringLiteral("sum_quantity_report"))), QStringList{QStringLiteral("44")});
    // The per-unit columns are totalled like the others.
    EXPECT_EQ(figures(printed(page, QStringLiteral("sum_tamam_r_page"))), QStringList{QStringLiteral("84")});
    EXPECT_EQ(printed(page, QStringLiteral("center")), (QStringList{"", "", "", ""}));
    EXPECT_TRUE(printed(page, QStringLiteral("PageNum1")).isEmpty());
}

// Under the company's general page set-up (A4 portrait) the allocation list,
// about 41 cm wide, would shrink to about 6 points even on A4 turned: it
// prints on an A3 paper turned to landscape, its text no smaller than 7.5
// points, every heading whole in its cell (the long cost captions wrapped),
// and the page header shows the company's lines as the company card holds
// them now (written after the login).
TEST_F(allocation_cards_test, the_print_under_a_portrait_set_up_is_landscape_readable_and_titled) {
    conn().exec(QStringLiteral("INSERT INTO printer_driver (company, report_name, printer_no_form, printer_no_paper, "
                               "printer_topmargin, printer_bottommargin, printer_leftmargin, printer_rightmargin, "
                               "printer_height, printer_width, print_date_time) "
                               "VALUES (1, 'main', 1, 9, 150, 150, 150, 150, 0, 0, 0)"));
    conn().exec(QStringLiteral("DELETE FROM company WHERE serial = 1"));
    conn().exec(QStringLiteral("INSERT INTO company (serial, name, description1, description2, description3) "
                               "VALUES (1, 'co', ?, ?, ?)"),
                {QStringLiteral("شركت نمونه"), QStringLiteral("واحد توليد"), QStringLiteral("تهران")});
    // Clears the header line held since the login, so that it cannot stand in for the company row
    // just written.
    startup::login_state_mut().report_header1.clear();
    ui::report_form* form = open(allocation);
    ASSERT_NE(form, nullptr);
    range(*form, "1403/01/01", "1403/01/31");
    calculate(*form);
    const report::rendered_document* doc = print_form(*form, QStringLiteral("tolid_sahim_rep"));
    ASSERT_NE(doc, nullptr);
    // The general set-up asks for portrait on A4, yet the page must come out landscape on paper 8,
    // and its real measures must be wider than high, not just flagged so.
    EXPECT_TRUE(doc->page.landscape());
    EXPECT_EQ(doc->page.paper_code, 8);
    EXPECT_GT(doc->page_twips.width(), doc->page_twips.height());
    const report::rendered_page& page = doc->pages.at(0);
    // Starts above any font size expected on the page, so the first text found replaces it.
    double smallest = 100;
    QStringList headings;
    for (const report::page_item& item : page.items) {
        if (item.text.isEmpty())
            continue;
        smallest = std::min(smallest, item.font.size);
        if (!item.control_name.startsWith(QLatin1String("h_")))
            continue;
        headings << item.text;
        // Lays the heading out again in the width of its own cell with the same wrapping. It must
        // not be too wide, and its lines together must fit the cell's height, with half a unit
        // allowed for rounding.
        const auto shaped = report::shape_text(item.font, item.text, item.rect.width(), item.wrap,
                                               item.right_to_left, item.align);
        EXPECT_FALSE(shaped->too_wide) << item.text.toStdString();
        EXPECT_LE(shaped->height, item.rect.height() + 0.5) << item.text.toStdString();
    }
    EXPECT_GE(smallest, 7.5);
    // Two of the longest captions must be among the headings. This also shows that the loop did
    // find headings to measure and did not pass over an empty set.
    EXPECT_TRUE(headings.contains(QStringLiteral("هزينه مالي و اداري واقعي")));
    EXPECT_TRUE(headings.contains(QStringLiteral("قيمت تمام شده با هزينه هاي مالي و اداري")));
    EXPECT_EQ(printed(page, QStringLiteral("company_name1")), QStringList{QStringLiteral("شركت نمونه")});
    EXPECT_EQ(printed(page, QStringLiteral("company_name2")), QStringList{QStringLiteral("واحد توليد")});
    EXPECT_EQ(printed(page, QStringLiteral("company_name3")), QStringList{QStringLiteral("تهران")});
    // With TOLID_TEST_OUTPUT set, the preview's picture is written there.
    if (const QString out = qEnvironmentVariable("TOLID_TEST_OUTPUT"); !out.isEmpty() && last_preview()) {
        last_preview()->grab().save(out + QStringLiteral("/allocation_print.png"));
        EXPECT_TRUE(report::write_pdf(*doc, out + QStringLiteral("/allocation_print.pdf")));
    }

    // The report's own set-up stands as it is, portrait included.
    conn().exec(QStringLiteral("INSERT INTO printer_driver (company, report_name, printer_no_form, printer_no_paper, "
                               "printer_topmargin, printer_bottommargin, printer_leftmargin, printer_rightmargin, "
                               "printer_height, printer_width, print_date_time) "
                               "VALUES (1, 'tolid_sahim_rep', 1, 9, 150, 150, 150, 150, 0, 0, 0)"));
    // A row under the report's own name wins over the general one. The form is not calculated
    // again, since only the page set-up has changed.
    const report::rendered_document* own = print_form(*form, QStringLiteral("tolid_sahim_rep"));
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->page.landscape());
}

// The allocation print's page header: the company's lines from its row and
// the whole title the company keeps for the report, its default or its own
// as long as the table keeps it, wider than the box was drawn.
TEST_F(allocation_cards_test, the_print_shows_the_company_lines_and_the_whole_title) {
    wide_paper("tolid_sahim_rep");
    const QStringList lines{QStringLiteral("شركت نمونه"), QStringLiteral("واحد توليد"), QStringLiteral("تهران")};
    company_lines(lines);
    // An empty `own` leaves the default title in place; the second title is long enough to need
    // more than one line, which is what expect_page_header measures.
    const struct {
        QString own, title;
    } cases[] = {
        {QString(), QStringLiteral("تسهيم")},
        {QStringLiteral("تسهيم قيمت تمام شده محصولات توليدي كارخانه در ماه"),
         QStringLiteral("تسهيم قيمت تمام شده محصولات توليدي كارخانه در ماه")},
    };
    ui::report_form* form = open(allocation);
    ASSERT_NE(form, nullptr);
    range(*form, "1403/01/01", "1403/01/31");
    calculate(*form);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // Refills the titles before each print while the form stays open, so the second print
        // shows that the title is read when printing.
        titles(allocation, c.own);
        const report::rendered_document* doc = print_form(*form, QStringLiteral("tolid_sahim_rep"));
        ASSERT_NE(doc, nullptr);
        expect_page_header(doc->pages.at(0), lines, c.title);
    }
}

// --- the control ---------------------------------------------------------------

TEST_F(allocation_reports_test, the_control_weighs_each_card_by_its_completion_share) {
    // Materials cost 0.333333, operations 1 and administration 2.5, so one weighted unit sums to
    // 3.833333. The six places show whether a product is rounded on the way.
    const std::array<const char*, 8> thirds{"0.333333", "1", "0", "0", "0", "2.5", "0", "0"};
    // With choice 1 the weight is 100 less the percentage: 40 leaves 6 of 10 units, and 6 ×
    // 0.333333 = 1.999998. With 2 or 0 it is the percentage itself, 4 of 10 units giving 1.333332.
    // A percentage of 0 counts the whole quantity, and 100 at the start leaves nothing. The time
    // stays unweighted, 20 for 10 units.
    struct {
        const char* darsad;
        int choice;
        const char* quantity;
        const char* expected;  // quantity | time | weighted quantity × 0.333333 | sum
    } cases[] = {
        {"0", 1, "10", "10|20|3.33333|38.33333"},
        {"40", 1, "10", "10|20|1.999998|22.999998"},
        {"40", 2, "10", "10|20|1.333332|15.333332"},
        {"40", 0, "10", "10|20|1.333332|15.333332"},
        {"100", 1, "10", "10|20|0|0"},
        {"12.5", 2, "7", "7|14|0.291666375|3.354166375"},
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.darsad) + "/" + std::to_string(c.choice));
        // Removes the card of the case before, which would otherwise add a row or merge into the
        // new one.
        conn().exec(QStringLiteral("DELETE FROM tolid_generate"));
        card({++serial, "1403/01/05", "P1", c.quantity, c.darsad, c.choice, "2", "", thirds});
        ui::report_form* form = open(control);
        range(*form, "1403/01/01", "1403/01/31");
        calculate(*form);
        EXPECT_EQ(rows(*form, {"quantity", "sum_period", "mavad_r", "sum"}), QStringList{QString::fromLatin1(c.expected)});
        // Unloads the form so that the next case starts from a freshly opened one.
        startup::unload_form(form);
        settle();
    }
}

TEST_F(allocation_reports_test, the_control_merges_cards_that_differ_only_in_quantity) {
    card({1, "1403/01/05", "P1", "10", "0", 0, "2", ""});
    card({2, "1403/01/06", "P1", "5", "0", 0, "2", "J1"});
    card({3, "1403/01/07", "P1", "10", "40", 2, "2", ""});
    card({4, "1403/01/08", "P1", "10", "0", 0, "2", "", {"9", "2", "3", "4", "5", "6", "15", "21"}});
    wide_paper("tolid_sahim_control_rep");
    ui::report_form* form = open(control);
    EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("ravash")), nullptr);
    range(*form, "1403/01/01", "1403/01/31");
    calculate(*form);
    // quantity, time, the six elements and their sum.
    EXPECT_EQ(rows(*form, {"part", "quantity", "sum_period", "DARSAD", "NO", "mavad_r", "amal_r", "sarbar_r", "sayar_r",
                           "astah_r", "mali_r", "sum"}),
              (QStringList{"P1|15|30|0||15|30|45|60|75|90|315", "P1|10|20|40|پايان دوره|4|8|12|16|20|24|84",
                           "P1|10|20|0||90|20|30|40|50|60|290"}));

    const report::rendered_document* doc = print_form(*form, QStringLiteral("tolid_sahim_control_rep"));
    ASSERT_NE(doc, nullptr);
    const report::rendered_page& page = doc->pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("radif")), (QStringList{"1", "2", "3"}));
    // 15 + 4 + 90, the weighted material costs of the three rows.
    EXPECT_EQ(figures(printed(page, QStringLiteral("sum_mavad_r_report"))), QStringList{QStringLiteral("109")});
    EXPECT_TRUE(printed(page, QStringLiteral("sum")).isEmpty());
    EXPECT_TRUE(printed(page, QStringLiteral("NO")).isEmpty());
}

}  // namespace

namespace {

// Unit costs below a thousandth and of many digits: the print shows each
// with its leading zero and its six places, point under point, and reads
// back so from the PDF; the workbook holds them as numbers of one format a
// column, whose sums are the print's totals.
TEST_F(allocation_reports_test, small_and_long_unit_costs_print_with_six_places_and_sum_in_the_workbook) {
    // The fifth cost is the depreciation and the last is tamam_r, which puts the two smallest
    // values in columns the print and the workbook both show.
    card({1, "1403/01/05", "P1", "10", "0", 0, "2", "", {"203.56218", "2", "3", "4", "0.000054", "6", "15", "0.000027"}});
    card({2, "1403/01/06", "P2", "3", "0", 0, "1", "", {"12345.678901", "2", "3", "4", "0.5", "6", "15", "1.25"}});
    wide_paper("tolid_sahim_rep");
    ui::report_form* form = open(allocation);
    range(*form, "1403/01/01", "1403/01/31");
    calculate(*form);
    ASSERT_EQ(form->grid()->data_row_count(), 2);
    const report::rendered_document* doc = print_form(*form, QStringLiteral("tolid_sahim_rep"));
    ASSERT_NE(doc, nullptr);
    const report::rendered_page& page = doc->pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("astah_r")), (QStringList{"0.000054", "0.500000"}));
    EXPECT_EQ(printed(page, QStringLiteral("mavad_r")), (QStringList{"203.562180", "12,345.678901"}));
    EXPECT_EQ(printed(page, QStringLiteral("tamam")), (QStringList{"15.000000", "15.000000"}));
    EXPECT_EQ(printed(page, QStringLiteral("tamam_r")), (QStringList{"0.000027", "1.250000"}));
    EXPECT_EQ(printed(page, QStringLiteral("sum_astah_r_report")), QStringList{QStringLiteral("0.500054")});
    QTemporaryDir dir;
    // The PDF is read back only where pdftotext is installed; the checks of the page above and of
    // the workbook below do not need it.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString pdf = dir.filePath(QStringLiteral("sahim.pdf"));
        ASSERT_TRUE(report::write_pdf(*doc, pdf));
        const QString read = test_support::pdf_reader_text(pdf);
        for (const char* figure : {"0.000054", "0.000027", "203.562180", "12,345.678901", "0.500054"})
            EXPECT_TRUE(read.contains(QString::fromLatin1(figure))) << figure << " in\n" << read.toStdString();
        // A point behind the digits would mean that the number was written in right-to-left order,
        // which the picture of the page alone might not give away.
        EXPECT_FALSE(read.contains(QStringLiteral("000054."))) << read.toStdString();
    }

    const QString book = dir.filePath(QStringLiteral("sahim.xlsx"));
    ASSERT_EQ(main_window::print::write_grid_workbook(*form->grid(), book), main_window::print::workbook_result::written);
    const int readers = test_support::with_each_reader(book, [&](const std::string& reader, const auto& read) {
        const auto column = [&](const char* field) {
            return test_support::headed(read, form->grid()->horizontalHeaderItem(form->grid()->column_of(QString::fromLatin1(field)))->text());
        };
        for (const char* field : {"mavad_r", "astah_r", "tamam", "tamam_r", "quantity"}) {
            EXPECT_EQ(column(field).kinds, std::set<QString>{QStringLiteral("number")}) << reader << ": " << field;
            if (reader == "openpyxl") {
                EXPECT_EQ(column(field).formats.size(), 1u) << field;
            }
            // The print names its report totals sum_<field>_report, so the matching total is found
            // from the column's field name.
            const QString printed_total = printed(page, QStringLiteral("sum_") + QString::fromLatin1(field) + QStringLiteral("_report")).value(0);
            // Both sides go through figures(), since the print pads to six places and the format
            // here does not: 0.500054 agrees as it is, and 30.000000 agrees with 30.
            EXPECT_EQ(figures({report::format_value(column(field).sum.to_variant(), QStringLiteral("###,##0.######"))}),
                      figures({printed_total}))
                << reader << ": " << field;
        }
        EXPECT_EQ(column("part").kinds, std::set<QString>{QStringLiteral("text")}) << reader;
    });
    // By now the page and, where possible, the PDF have been checked; the skip tells that no
    // program was there to read the workbook.
    if (readers == 0) GTEST_SKIP() << "neither openpyxl nor LibreOffice is at hand (scripts/install-deps installs both)";
}

}  // namespace
