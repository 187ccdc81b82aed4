/*
 * Tests three report forms of the production hub, on product times, standard waste and machine
 * limits, through their buttons, grids and printed pages. The shared fixture seeds parts and
 * collections for two companies and offers helpers to open a form, set its part filters and print
 * it; the derived fixtures add the rows their form reads. A test sets the inputs, clicks
 * calculate, and only then reads or prints, because a form without rows offers no layout. Expected
 * figures are hand sums of the seeded rows, so the seeds and the case tables must change together.
 */
#include "production_reports/fixture.h"

#include "base_data/list_tables.h"
#include "main_window/print/print_dispatch.h"
#include "platform/db/decimal.h"
#include "platform/report/preview_window.h"
#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"
#include "platform/ui/report/report_form.h"
#include "production_reports/hub/part_reports.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QTest>

using namespace production_reports;

namespace {

// Three parts of two classes and two groups, a collection of two of them,
// and their twins in another company.
class part_reports_test : public production_reports_test {
protected:
    // Seeds what the three derived fixtures share. They call this before adding their own rows,
    // which refer to these part codes.
    void SetUp() override {
        production_reports_test::SetUp();
        add_part_tables();
        for (int co : {1, 2}) {
            // Stored with blanks around the name; the product list is expected to show it trimmed.
            part(co, "P1", " كابل ", "T1", "B1");
            part(co, "P2", "سيم", "T2", "B1");
            part(co, "P3", "لوله", "T1", "B2");
            // W1 and W2 serve as waste materials. They get no product row, so the product list
            // leaves them out even under the filter "%".
            part(co, "W1", "براده", "T1", "B1");
            part(co, "W2", "پليسه", "T2", "B2");
        }
        // The collection takes parts from both classes and both groups, so filtering by it gives a
        // result that no class or group filter gives alone.
        for (const char* p : {"P2", "P3", "W2"})
            conn().exec(QStringLiteral("INSERT INTO stock_part_mix (serial, company, part, name) VALUES (4, 1, ?, 'منتخب')"),
                        {QString::fromLatin1(p)});
        // P1 belongs to a collection only in the other company, so it must not turn up when
        // company 1 filters by collection.
        conn().exec(QStringLiteral("INSERT INTO stock_part_mix (serial, company, part, name) VALUES (5, 2, 'P1', 'ديگر')"));
    }
    ui::report_form* open(const QString& name) {
        startup::show_form(name);
        return startup::loaded_form_as<ui::report_form>(name);
    }
    // The part filters as a case sets them.
    struct part_case {
        // Empty means no restriction by class; the same holds for the group and the collection.
        const char* tabag;
        const char* group;
        // A pattern in the manner of SQL LIKE: "%" stands for any text and "_" for one character.
        // Empty selects everything too.
        const char* code;
        const char* mix;
    };
    // Writes all four filters each time, so a case never inherits one from the case before. Only
    // the collection name needs UTF-8, since the others are ASCII.
    static void set_part_filters(ui::report_form& form, const part_case& c) {
        form.list(QStringLiteral("mtabag"))->setEditText(QString::fromLatin1(c.tabag));
        form.list(QStringLiteral("mgroup"))->setEditText(QString::fromLatin1(c.group));
        form.box(QStringLiteral("mnum_part"))->setText(QString::fromLatin1(c.code));
        form.list(QStringLiteral("part_mix_list"))->setEditText(QString::fromUtf8(c.mix));
    }
    // Expects exactly this layout to be offered, shows it and checks that its file is in the print
    // folder. A failed ASSERT leaves only this helper and not the calling test, so a test goes on
    // after it and has to check the preview itself.
    void print_form(ui::report_form& form, const QString& layout) {
        namespace print = main_window::print;
        ASSERT_EQ(print::choose_layouts(form.objectName(), print::state_of(form)), QStringList{layout});
        ASSERT_TRUE(print::show_layout(layout, form));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder + QLatin1Char('/') + layout +
                                  QStringLiteral(".rpx")));
    }
    // True when no layout is offered for the form's present state, as before a calculation or
    // after one without rows.
    static bool prints_nothing(ui::report_form& form) {
        namespace print = main_window::print;
        return print::choose_layouts(form.objectName(), print::state_of(form)).isEmpty();
    }
};

// --- products and their time measurement -------------------------------------

class product_time_test : public part_reports_test {
protected:
    void SetUp() override {
        part_reports_test::SetUp();
        // Only the first element spells out its tuple type; the braced ones after it are converted
        // to that type. The serials 1 to 3 follow P1 to P3, so the serial column in the tests
        // tells which products were selected.
        for (const auto& [serial, company, code] : {std::tuple{1, 1, "P1"}, {2, 1, "P2"}, {3, 1, "P3"}, {9, 2, "P1"}})
            conn().exec(QStringLiteral("INSERT INTO tolid_product (serial, company, part) VALUES (?, ?, ?)"),
                        {serial, company, QString::fromLatin1(code)});
        // P1 measured twice, P3 once, P2 never; P1 of the other company too.
        for (const auto& [company, code, period] :
             {std::tuple{1, "P1", "1.5"}, {1, "P1", "2.25"}, {1, "P3", "0.5"}, {2, "P1", "100"}})
            conn().exec(QStringLiteral("INSERT INTO tolid_product_period (part, company, period) VALUES (?, ?, ?)"),
                        {QString::fromLatin1(code), company,
                         db::decimal::from_text(QString::fromLatin1(period)).to_variant()});
    }
};

// The times are summed per product and then over the rows: P1 has 1.5 + 2.25 = 3.75, P2 none and
// P3 0.5, together 4.25. The 100 of the other company is large enough to stand out if it were ever
// added.
TEST_F(product_time_test, the_filters_select_the_products_and_the_total_adds_their_times) {
    ui::report_form* form = open(QStringLiteral("tolid_without_period"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->box(QStringLiteral("mnum_part"))->text(), QStringLiteral("%"));
    EXPECT_EQ(form->list(QStringLiteral("mtabag"))->itemText(0), QStringLiteral("T1"));
    // P2 has no measurement but is still listed: group B1 gives serials 1 and 2 with a total of
    // 3.75, and P2 alone gives one row and 0.0. "P_" matches the three codes of two characters.
    struct {
        part_case filters;
        QStringList serials;
        QString total;
    } cases[] = {
        {{"", "", "%", ""}, {"1", "2", "3"}, "4.25"},
        {{"", "", "", ""}, {"1", "2", "3"}, "4.25"},
        {{"T1", "", "%", ""}, {"1", "3"}, "4.25"},
        {{"", "B1", "%", ""}, {"1", "2"}, "3.75"},
        {{"", "", "P_", ""}, {"1", "2", "3"}, "4.25"},
        {{"", "", " P2 ", ""}, {"2"}, "0.0"},
        {{"", "", "%", "منتخب"}, {"2", "3"}, "0.5"},
        {{"T1", "B2", "%", "منتخب"}, {"3"}, "0.5"},
        {{"", "", "X%", ""}, {}, "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.filters.tabag) + "|" + c.filters.group + "|" + c.filters.code + "|" + c.filters.mix);
        set_part_filters(*form, c.filters);
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(column(*form, QStringLiteral("serial")), c.serials);
        EXPECT_EQ(form->total_label(QStringLiteral("sum_period"))->text(), c.total);
    }
    set_part_filters(*form, {"", "", "%", ""});
    // The last case matched nothing, so the open filter is set again to get back all three rows
    // for the column checks.
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // Never measured: 0; the other company's times are not counted.
    EXPECT_EQ(column(*form, QStringLiteral("period")), (QStringList{"3.75", "0", "0.5"}));
    EXPECT_EQ(column(*form, QStringLiteral("part_name")), (QStringList{"كابل", "سيم", "لوله"}));

    // A class typed that is not in the list is refused.
    form->list(QStringLiteral("mtabag"))->setEditText(QStringLiteral("T9"));
    // Calls calculate() itself to see the refusal as a return value; the message is read from the
    // recorded boxes on the next line.
    EXPECT_FALSE(form->calculate());
    EXPECT_EQ(shown.value(0), QStringLiteral("msg_box|") + text_input::invalid_entry_text.trimmed());
}

TEST_F(product_time_test, the_product_button_opens_the_rows_definition_and_nothing_without_one) {
    int opened = 0;
    stand_in_form(QStringLiteral("tolid_product"), opened);
    ui::report_form* form = open(QStringLiteral("tolid_without_period"));
    auto* m_product = form->findChild<QPushButton*>(QStringLiteral("m_product"));
    ASSERT_NE(m_product, nullptr);
    EXPECT_EQ(m_product->toolTip(), QStringLiteral("اطلاعات محصول"));
    QTest::mouseClick(m_product, Qt::LeftButton);  // an empty grid
    EXPECT_EQ(opened, 0);

    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // Rows count from 0 and come in serial order, so row 2 is P3 with serial 3, the value expected
    // in product_to_show.
    form->grid()->setCurrentCell(2, 0);
    QTest::mouseClick(m_product, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(qint64(startup::to_show().product_to_show), 3);

    // A definition deleted since the calculation opens nothing.
    for (QWidget* f : startup::loaded_forms())
        if (f->objectName() == QLatin1String("tolid_product"))
            startup::unload_form(f);
    settle();
    // Deleted behind the form's back: the grid still shows the row of serial 2, so the button has
    // to look in the database again.
    conn().exec(QStringLiteral("DELETE FROM tolid_product WHERE serial = 2"));
    form->grid()->setCurrentCell(1, 0);
    QTest::mouseClick(m_product, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    // The handed-over serial must fall to 0; keeping the earlier 3 would point at the wrong
    // product.
    EXPECT_EQ(qint64(startup::to_show().product_to_show), 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(product_time_test, the_print_carries_the_fallback_captions_and_the_page_total) {
    ui::report_form* form = open(QStringLiteral("tolid_without_period"));
    // No calculation has run yet, so there are no rows and no layout is offered.
    EXPECT_TRUE(prints_nothing(*form));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    print_form(*form, QStringLiteral("tolid_without_period_rep"));
    report::preview_window* preview = last_preview();
    ASSERT_NE(preview, nullptr);
    const report::rendered_page& page = preview->document().pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("radif")), (QStringList{"1", "2", "3"}));
    // Unset filters print as captions that say there is no class, group or collection.
    EXPECT_EQ(printed(page, QStringLiteral("mtabag")), QStringList{QStringLiteral("بدون طبقه بندي")});
    EXPECT_EQ(printed(page, QStringLiteral("mgroup")), QStringList{QStringLiteral("بدون گروه بندي")});
    EXPECT_EQ(printed(page, QStringLiteral("part_mix_list")), QStringList{QStringLiteral("بدون مجموع كالا")});
    EXPECT_EQ(printed(page, QStringLiteral("sum_period_page")), QStringList{QStringLiteral("4.25")});
    // The sum stands in the page total; the field for the report total stays empty on this page.
    EXPECT_TRUE(printed(page, QStringLiteral("sum_period_report")).isEmpty());
    EXPECT_TRUE(printed(page, QStringLiteral("daftar")).value(0).endsWith(QStringLiteral("سال مالي ")));

    // The chosen filters print as chosen.
    set_part_filters(*form, {"T1", "", "%", "منتخب"});
    // Class T1 holds P1 and P3, and the collection holds P3 but not P1, so a single row remains.
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    print_form(*form, QStringLiteral("tolid_without_period_rep"));
    const report::rendered_page& second = last_preview()->document().pages.at(0);
    EXPECT_EQ(printed(second, QStringLiteral("mtabag")), QStringList{QStringLiteral("T1")});
    EXPECT_EQ(printed(second, QStringLiteral("part_mix_list")), QStringList{QStringLiteral("منتخب")});
    EXPECT_EQ(printed(second, QStringLiteral("radif")), QStringList{QStringLiteral("1")});
}

// --- standard waste ------------------------------------------------------------

// Waste lines of final cards (one void), of a card not final and of another
// company; P1's waste sums to 0.
class standard_waste_test : public part_reports_test {
protected:
    // Final lines of company 1 give W1 1.5 + 1 + 0.25 = 2.75, W2 2 and P1 0. The tests cut this
    // set by end date and by filter.
    void SetUp() override {
        part_reports_test::SetUp();
        //    serial company date         final batel  lines
        card(1, 1, "1403/01/05", 1, 0, {{"W1", "1.5"}, {"W2", "2"}});
        // Void yet final, and its waste counts: without it W1 would be 1.75 instead of 2.75.
        card(2, 1, "1403/01/10", 1, 1, {{"W1", "1"}});
        // The zero line gives P1 a row of its own, which shows an empty quantity.
        card(3, 1, "1403/01/20", 1, 0, {{"W1", "0.25"}, {"P1", "0"}});
        // Not final but the latest date of all, so it must affect neither the sums nor the opening
        // dates.
        card(4, 1, "1403/01/25", 0, 0, {{"W1", "100"}});
        card(5, 2, "1403/01/05", 1, 0, {{"W1", "50"}});
    }
    // Writes one card and its waste lines. The card's own product is P1 throughout, so any
    // difference in the result comes from the materials on the lines. The lines carry the card's
    // serial and company, which tie them to it.
    void card(int serial, int company, const char* date, int final, int batel,
              std::initializer_list<std::pair<const char*, const char*>> lines) {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, final, "
                                   "batel) VALUES (?, ?, ?, ?, 'P1', 1, ?, ?)"),
                    {serial, serial, company, QString::fromLatin1(date), final, batel});
        for (const auto& [part, quantity] : lines)
            conn().exec(QStringLiteral("INSERT INTO tolid_generate_pert (serial, company, part, quantity) VALUES (?, ?, ?, ?)"),
                        {serial, company, QString::fromLatin1(part),
                         db::decimal::from_text(QString::fromLatin1(quantity)).to_variant()});
    }
};

TEST_F(standard_waste_test, the_dates_open_on_the_card_range_as_the_setting_says) {
    // The opening dates come from the final cards of the company, 1403/01/05 to 1403/01/20. With
    // the setting at 1 the start is the first of them; with 0 or no settings row both boxes take
    // the last. The case without cards has to stay at the end, because its deletion is not undone.
    struct {
        int setting;  // -1: no settings row
        bool cards;
        QString from, to;
    } cases[] = {
        {-1, true, QStringLiteral("1403/01/20"), QStringLiteral("1403/01/20")},
        {0, true, QStringLiteral("1403/01/20"), QStringLiteral("1403/01/20")},
        {1, true, QStringLiteral("1403/01/05"), QStringLiteral("1403/01/20")},
        {1, false, calendar::empty_date, calendar::empty_date},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        // Clears the row of the round before, so that -1 really means no settings row.
        conn().exec(QStringLiteral("DELETE FROM tolid_setup"));
        if (c.setting >= 0)
            conn().exec(QStringLiteral("INSERT INTO tolid_setup (company, date_report, mah) VALUES (1, ?, 'فروردين')"),
                        {c.setting});
        if (!c.cards)
            conn().exec(QStringLiteral("DELETE FROM tolid_generate WHERE company = 1"));
        // Opened anew in each round, after the rows are in place, because the dates are set on
        // opening.
        ui::report_form* form = open(QStringLiteral("tolid_product_pert"));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), c.from);
        EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), c.to);
        if (!c.cards) {
            // Calculating with both dates empty must give an empty grid and raise nothing, not
            // list every card.
            QTest::mouseClick(form->m_calc, Qt::LeftButton);
            EXPECT_EQ(form->grid()->data_row_count(), 0);
            // A sum over no rows shows as "0", without the decimal that whole sums such as "2.0"
            // carry.
            EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), QStringLiteral("0"));
            EXPECT_TRUE(prints_nothing(*form));
        }
        // Unloaded so that the next round gets a new form with dates from the changed settings,
        // not this one again.
        startup::unload_form(form);
        settle();
    }
}

TEST_F(standard_waste_test, the_waste_of_the_final_cards_up_to_the_end_date_by_material) {
    ui::report_form* form = open(QStringLiteral("tolid_product_pert"));
    ASSERT_NE(form, nullptr);
    // An end date of 1403/01/19 leaves out card 3: W1 falls to 1.5 + 1 = 2.5, and P1 disappears,
    // as its only line was on that card. The end day itself counts, since 1403/01/20 brings card 3
    // back.
    struct {
        const char* from;
        const char* to;
        part_case filters;
        QStringList parts, quantities;
        QString total;
    } cases[] = {
        // Card 2 is void and counts; card 4 is not final; P1's 0 shows empty.
        {"1403/01/20", "1403/01/20", {"", "", "%", ""}, {"P1", "W1", "W2"}, {"", "2.75", "2"}, "4.75"},
        // The start date does not bound the cards.
        {"1403/01/19", "1403/01/20", {"", "", "%", ""}, {"P1", "W1", "W2"}, {"", "2.75", "2"}, "4.75"},
        {"1403/01/01", "1403/01/19", {"", "", "%", ""}, {"W1", "W2"}, {"2.5", "2"}, "4.5"},
        {"1403/01/01", "1403/01/04", {"", "", "%", ""}, {}, {}, "0"},
        // The filters select waste materials, whatever the card's product.
        {"1403/01/01", "1403/01/20", {"T1", "", "%", ""}, {"P1", "W1"}, {"", "2.75"}, "2.75"},
        {"1403/01/01", "1403/01/20", {"", "B2", "", ""}, {"W2"}, {"2"}, "2.0"},
        {"1403/01/01", "1403/01/20", {"", "", "W%", ""}, {"W1", "W2"}, {"2.75", "2"}, "4.75"},
        {"1403/01/01", "1403/01/20", {"", "", "%", "منتخب"}, {"W2"}, {"2"}, "2.0"},
    };
    // The dates are set through the boxes as well as the filters, so each round stands on its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.to) + "|" + c.filters.tabag + "|" + c.filters.group + "|" + c.filters.code);
        form->date(QStringLiteral("mdate1"))->set_date_text(QString::fromLatin1(c.from));
        form->date(QStringLiteral("mdate2"))->set_date_text(QString::fromLatin1(c.to));
        set_part_filters(*form, c.filters);
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        // P1 is listed because of its own waste line, not because it is the product of the cards;
        // the filter W% drops it.
        EXPECT_EQ(column(*form, QStringLiteral("part")), c.parts);
        EXPECT_EQ(column(*form, QStringLiteral("quantity")), c.quantities);
        EXPECT_EQ(form->total_label(QStringLiteral("sum_quantity"))->text(), c.total);
    }
    // The "تا" button copies the start date into the end date.
    form->date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1403/01/07"));
    // The end date still holds 1403/01/20 from the last case, so 1403/01/07 can only have come
    // from the button.
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("SSCommand1")), Qt::LeftButton);
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1403/01/07"));
}

TEST_F(standard_waste_test, the_print_formats_each_quantity_by_its_value_and_totals_the_pages) {
    ui::report_form* form = open(QStringLiteral("tolid_product_pert"));
    // Only the start is set; the end keeps its opening value, 1403/01/20, which the page prints
    // below.
    form->date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1403/01/01"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    print_form(*form, QStringLiteral("tolid_product_pert_rep"));
    report::preview_window* preview = last_preview();
    ASSERT_NE(preview, nullptr);
    const report::rendered_page& page = preview->document().pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("radif")), (QStringList{"1", "2", "3"}));
    // A zero prints as empty, a fraction keeps its digits and a whole number loses the point.
    EXPECT_EQ(printed(page, QStringLiteral("quantity")), (QStringList{"", "2.75", "2"}));
    // The printed fields are named in capitals, unlike the date boxes of the form they show.
    EXPECT_EQ(printed(page, QStringLiteral("MDATE1")), QStringList{QStringLiteral("1403/01/01")});
    EXPECT_EQ(printed(page, QStringLiteral("MDATE2")), QStringList{QStringLiteral("1403/01/20")});
    EXPECT_EQ(printed(page, QStringLiteral("sum_quantity_page")), QStringList{QStringLiteral("4.75")});
    // This layout fills both totals: with all rows on the page, the page sum and the report sum
    // are the same 4.75.
    EXPECT_EQ(printed(page, QStringLiteral("sum_quantity_report")), QStringList{QStringLiteral("4.75")});
    EXPECT_EQ(printed(page, QStringLiteral("total_caption_page")), QStringList{QStringLiteral("جمع صفحه")});
}

// --- machine production limit ------------------------------------------------------

// Machines with their limits and cards: one on its limit, two over it (one
// with a limit of 0), one without a card in the range; void, unfinished and
// another company's cards.
class machine_limit_test : public part_reports_test {
protected:
    // The machine's serial links it to its cards, while the number is a text and sets the order of
    // the rows. Company 2 has a machine with the same name, number and limit as the first one, so
    // rows from both companies would be hard to miss.
    void SetUp() override {
        part_reports_test::SetUp();
        for (const auto& [serial, company, name, number, limit] :
             {std::tuple{1, 1, "پرس", "9", 100}, {2, 1, "برش", "10", 20}, {3, 1, "رنگ", "11", 0},
              {4, 1, "بسته", "12", 50}, {5, 2, "پرس", "9", 100}})
            conn().exec(QStringLiteral("INSERT INTO tolid_machine (serial, company, name, number, tolid) VALUES (?, ?, ?, ?, ?)"),
                        {serial, company, QString::fromUtf8(name), QString::fromLatin1(number), limit});
        int serial = 0;
        //     company machine date     quantity final batel
        card(++serial, 1, 1, "1403/01/05", 60, 1, 0);
        // Brings machine 1 to 60 + 40 = 100, exactly its limit, which is not yet an overrun.
        card(++serial, 1, 1, "1403/01/20", 40, 1, 0);
        // Void cards do not count here, unlike in the waste report; 1000 more would put machine 1
        // far over its limit.
        card(++serial, 1, 1, "1403/01/10", 1000, 1, 1);
        // Not final, so it is left out even though its date lies in the range.
        card(++serial, 1, 1, "1403/01/12", 1000, 0, 0);
        // 25 against a limit of 20 leaves -5.
        card(++serial, 1, 2, "1403/01/05", 25, 1, 0);
        // A limit of 0 is a real limit, not a missing one: 7 made leaves -7.
        card(++serial, 1, 3, "1403/01/20", 7, 1, 0);
        // The latest card of the company. It sets the opening dates and stays outside the range
        // used for the colours and the print.
        card(++serial, 1, 4, "1403/01/25", 5, 1, 0);
        card(++serial, 2, 5, "1403/01/05", 9, 1, 0);
    }
    // Writes one card for a machine. The part is the same throughout, because only machine, date,
    // quantity and the two flags matter to this report.
    void card(int serial, int company, int machine, const char* date, int quantity, int final, int batel) {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, machine, quantity, "
                                   "final, batel) VALUES (?, ?, ?, ?, 'P1', ?, ?, ?, ?)"),
                    {serial, serial, company, QString::fromLatin1(date), machine, quantity, final, batel});
    }
    // Collects a field's cell texts as the grid shows them, one decimal and empty zeros included.
    // It finds the column by field name, so moving columns does not break the tests.
    static QStringList cells(const ui::report_form& form, const QString& field) {
        QStringList out;
        for (int r = 0; r < form.grid()->data_row_count(); ++r)
            out << form.grid()->cell(r, form.grid()->column_of(field));
        return out;
    }
};

TEST_F(machine_limit_test, the_limit_stands_against_the_ranges_production_and_an_overrun_is_red) {
    ui::report_form* form = open(QStringLiteral("tolid_machine_limit"));
    ASSERT_NE(form, nullptr);
    // Both dates open on the company's last final card, as there is no settings row here.
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/01/25"));
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1403/01/25"));
    // The rest is the limit minus what was made in the range. Starting on 1403/01/06 loses the 60
    // of machine 9, leaving 100 - 40 = 60, and drops machine 10, whose only card is a day earlier.
    // A machine without a counted card in the range gets no row, and a start after the end gives
    // none at all.
    struct {
        const char* from;
        const char* to;
        QStringList numbers, limits, made, rest;
    } cases[] = {
        // Text order of the serial-number texts; both ends of the range count.
        {"1403/01/05", "1403/01/20", {"10", "11", "9"}, {"20.0", "", "100.0"}, {"25.0", "7.0", "100.0"},
         {"-5.0", "-7.0", ""}},
        {"1403/01/06", "1403/01/20", {"11", "9"}, {"", "100.0"}, {"7.0", "40.0"}, {"-7.0", "60.0"}},
        {"1403/01/25", "1403/01/25", {"12"}, {"50.0"}, {"5.0"}, {"45.0"}},
        {"1403/01/21", "1403/01/20", {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        form->date(QStringLiteral("mdate1"))->set_date_text(QString::fromLatin1(c.from));
        form->date(QStringLiteral("mdate2"))->set_date_text(QString::fromLatin1(c.to));
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        // The numbers sort as texts, so "10" and "11" come before "9".
        EXPECT_EQ(cells(*form, QStringLiteral("number")), c.numbers);
        EXPECT_EQ(cells(*form, QStringLiteral("quantity")), c.limits);
        EXPECT_EQ(cells(*form, QStringLiteral("tolid")), c.made);
        // Reaching the limit exactly leaves 0, which shows as an empty cell.
        EXPECT_EQ(cells(*form, QStringLiteral("mandeh")), c.rest);
    }
    // The last case had its dates reversed and found nothing, so there is nothing to print.
    EXPECT_TRUE(prints_nothing(*form));

    // Back to the range with all three kinds of row, since the last case emptied the grid.
    form->date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1403/01/05"));
    form->date(QStringLiteral("mdate2"))->set_date_text(QStringLiteral("1403/01/20"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    const QColor red(255, 0, 0);
    // Rows 0 and 1 are machines 10 and 11, both over their limits, and must be red in every
    // column. Row 2 is machine 9, exactly on its limit, and must not be red in any.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < form->grid()->columnCount(); ++c) {
            // Packs row and column into one number for the failure message, so 12 means row 1,
            // column 2.
            SCOPED_TRACE(r * 10 + c);
            QTableWidgetItem* item = form->grid()->item(r, c);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->foreground().color() == red, r < 2);
        }
}

TEST_F(machine_limit_test, the_print_shows_whole_figures_without_a_point_and_zero_as_empty) {
    ui::report_form* form = open(QStringLiteral("tolid_machine_limit"));
    form->date(QStringLiteral("mdate1"))->set_date_text(QStringLiteral("1403/01/05"));
    form->date(QStringLiteral("mdate2"))->set_date_text(QStringLiteral("1403/01/20"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    print_form(*form, QStringLiteral("tolid_machine_limit_rep"));
    report::preview_window* preview = last_preview();
    ASSERT_NE(preview, nullptr);
    const report::rendered_page& page = preview->document().pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("radif")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(printed(page, QStringLiteral("number")), (QStringList{"10", "11", "9"}));
    // The grid shows these limits as "20.0" and "100.0"; the page drops the decimal, and a limit
    // of 0 stays empty in both.
    EXPECT_EQ(printed(page, QStringLiteral("quantity")), (QStringList{"20", "", "100"}));
    EXPECT_EQ(printed(page, QStringLiteral("mandeh")), (QStringList{"-5", "-7", ""}));
    EXPECT_EQ(printed(page, QStringLiteral("MDATE1")), QStringList{QStringLiteral("1403/01/05")});
    // This layout adds nothing up, so the caption for a page total stays empty.
    EXPECT_TRUE(printed(page, QStringLiteral("total_caption_page")).isEmpty());
    // A second print numbers its rows from 1 again.
    print_form(*form, QStringLiteral("tolid_machine_limit_rep"));
    // Printed again without a new calculation, so the row counter must restart with each print and
    // not with each calculation.
    EXPECT_EQ(printed(last_preview()->document().pages.at(0), QStringLiteral("radif")), (QStringList{"1", "2", "3"}));
}

}  // namespace
