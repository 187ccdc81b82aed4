/*
 * Checks the report form tolid_without_period, which lists products with their measured times,
 * against a small set of parts. One fixture stores the parts, the class and group lists and the
 * collections; a second, built on it, adds products and time measurements. The tests set the four
 * part filters, click the calculation button and compare the grid, the total label, the opened
 * product form and the printed page. Company 2 holds parts with the same numbers, so a query that
 * forgets the company gives wrong rows or sums.
 */
#include "fixture.h"

#include "base_data/list_tables.h"
#include "main_window/print/print_dispatch.h"
#include "platform/db/decimal.h"
#include "platform/report/preview_window.h"
#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"
#include "platform/ui/report/report_form.h"
#include "production_reports/part_reports.h"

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
    // The tables must exist before the first insert, so the schema is declared and created first.
    // The collection of company 1 holds P2, P3 and W2.
    void SetUp() override {
        production_reports_test::SetUp();
        add_production_tables();
        schema::catalogue cat;
        base_data::declare_base_data_tables(cat);
        schema::ensure_schema(conn(), cat);
        for (int co : {1, 2}) {
            part(co, "P1", " كابل ", "T1", "B1");
            part(co, "P2", "سيم", "T2", "B1");
            part(co, "P3", "لوله", "T1", "B2");
            part(co, "W1", "براده", "T1", "B1");
            part(co, "W2", "پليسه", "T2", "B2");
        }
        // The counter runs on across both lists, giving T1 and T2 the numbers 1 and 2, and B1 and
        // B2 the numbers 3 and 4. Code 15 holds the classes and code 16 the groups.
        int radif = 0;
        for (const char* t : {"T1", "T2"})
            list_entry(15, t, ++radif);
        for (const char* b : {"B1", "B2"})
            list_entry(16, b, ++radif);
        for (const char* p : {"P2", "P3", "W2"})
            conn().exec(QStringLiteral("INSERT INTO stock_part_mix (serial, company, part, name) VALUES (4, 1, ?, 'منتخب')"),
                        {QString::fromLatin1(p)});
        conn().exec(QStringLiteral("INSERT INTO stock_part_mix (serial, company, part, name) VALUES (5, 2, 'P1', 'ديگر')"));
    }
    // Names go through fromUtf8 because they hold Persian letters, which fromLatin1 would garble;
    // numbers, classes and groups are plain ASCII.
    void part(int company, const char* number, const char* name, const char* tabag, const char* band) {
        conn().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, unit, tabag, band) "
                                   "VALUES (?, ?, ?, 'عدد', ?, ?)"),
                    {company, QString::fromLatin1(number), QString::fromUtf8(name), QString::fromLatin1(tabag),
                     QString::fromLatin1(band)});
    }
    // The two blanks added to the text must not reach the form's list, where the first class is
    // expected as plain "T1".
    void list_entry(int code, const char* text, int radif) {
        conn().exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain, number) VALUES (?, 1, ?, ?, '')"),
                    {code, QString::number(radif), QString::fromLatin1(text) + QStringLiteral("  ")});
    }
    ui::report_form* open(const QString& name) {
        startup::show_form(name);
        return startup::loaded_form_as<ui::report_form>(name);
    }
    // The part filters as a case sets them.
    struct part_case {
        const char* tabag;
        const char* group;
        const char* code;
        const char* mix;
    };
    // Writes all four filters every time, so an empty field clears what the previous case left. It
    // does not calculate.
    static void set_part_filters(ui::report_form& form, const part_case& c) {
        form.list(QStringLiteral("mtabag"))->setEditText(QString::fromLatin1(c.tabag));
        form.list(QStringLiteral("mgroup"))->setEditText(QString::fromLatin1(c.group));
        form.box(QStringLiteral("mnum_part"))->setText(QString::fromLatin1(c.code));
        form.list(QStringLiteral("part_mix_list"))->setEditText(QString::fromUtf8(c.mix));
    }
    // Needs a form that already has rows, because an empty one offers no layout. It returns void
    // since the ASSERT macros can be used only in such functions.
    void print_form(ui::report_form& form, const QString& layout) {
        namespace print = main_window::print;
        ASSERT_EQ(print::choose_layouts(form.objectName(), print::state_of(form)), QStringList{layout});
        ASSERT_TRUE(print::show_layout(layout, form));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder + QLatin1Char('/') + layout +
                                  QStringLiteral(".rpx")));
    }
    static bool prints_nothing(ui::report_form& form) {
        namespace print = main_window::print;
        return print::choose_layouts(form.objectName(), print::state_of(form)).isEmpty();
    }
};

// --- products and their time measurement -------------------------------------

class product_time_test : public part_reports_test {
protected:
    // The product serials 1, 2 and 3 stand for P1, P2 and P3. W1 and W2 get no product, so they
    // appear in no result even when a filter matches them. In each loop the first element spells
    // out std::tuple and the others take their type from it.
    void SetUp() override {
        part_reports_test::SetUp();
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

// P1 was measured as 1.5 and 2.25, together 3.75, and P3 as 0.5, so all products add up to 4.25.
// Class T1 gives the same total because P2, which it leaves out, has no time; there the serials
// tell the cases apart. An empty code selects the same products as "%", "_" matches one character,
// and blanks around a code are ignored. A total without any time reads "0.0".
TEST_F(product_time_test, the_filters_select_the_products_and_the_total_adds_their_times) {
    ui::report_form* form = open(QStringLiteral("tolid_without_period"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->box(QStringLiteral("mnum_part"))->text(), QStringLiteral("%"));
    EXPECT_EQ(form->list(QStringLiteral("mtabag"))->itemText(0), QStringLiteral("T1"));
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
        // Names the filters in every failure message of this pass, since all cases share the same
        // checks.
        SCOPED_TRACE(std::string(c.filters.tabag) + "|" + c.filters.group + "|" + c.filters.code + "|" + c.filters.mix);
        set_part_filters(*form, c.filters);
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(column(*form, QStringLiteral("serial")), c.serials);
        EXPECT_EQ(form->total_label(QStringLiteral("sum_period"))->text(), c.total);
    }
    // The last case matched nothing, so the filters are opened again to get all three products
    // back.
    set_part_filters(*form, {"", "", "%", ""});
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // Never measured: 0; the other company's times are not counted.
    EXPECT_EQ(column(*form, QStringLiteral("period")), (QStringList{"3.75", "0", "0.5"}));
    EXPECT_EQ(column(*form, QStringLiteral("part_name")), (QStringList{"كابل", "سيم", "لوله"}));

    // A class typed that is not in the list is refused.
    form->list(QStringLiteral("mtabag"))->setEditText(QStringLiteral("T9"));
    EXPECT_FALSE(form->calculate());
    // value(0) gives an empty string when no message came, so the check fails without reading past
    // the end of the list.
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
    // Rows count from 0, so row 2 is the third product, serial 3, and that serial must be handed
    // to the opened form.
    form->grid()->setCurrentCell(2, 0);
    QTest::mouseClick(m_product, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(qint64(startup::to_show().product_to_show), 3);

    // A definition deleted since the calculation opens nothing.
    for (QWidget* f : startup::loaded_forms())
        if (f->objectName() == QLatin1String("tolid_product"))
            startup::unload_form(f);
    // The form from the first click is unloaded by now, so the next click starts with none loaded.
    settle();
    conn().exec(QStringLiteral("DELETE FROM tolid_product WHERE serial = 2"));
    // The grid was not calculated again, so row 1 still shows the deleted product 2. The click
    // must notice that, leave the count at 1 and set the product to show to 0.
    form->grid()->setCurrentCell(1, 0);
    QTest::mouseClick(m_product, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(qint64(startup::to_show().product_to_show), 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(product_time_test, the_print_carries_the_fallback_captions_and_the_page_total) {
    ui::report_form* form = open(QStringLiteral("tolid_without_period"));
    // No calculation has run yet, so there are no rows and nothing to print.
    EXPECT_TRUE(prints_nothing(*form));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    print_form(*form, QStringLiteral("tolid_without_period_rep"));
    report::preview_window* preview = last_preview();
    ASSERT_NE(preview, nullptr);
    const report::rendered_page& page = preview->document().pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("radif")), (QStringList{"1", "2", "3"}));
    // A filter left empty is printed as a phrase saying that there is none, not as a blank.
    EXPECT_EQ(printed(page, QStringLiteral("mtabag")), QStringList{QStringLiteral("بدون طبقه بندي")});
    EXPECT_EQ(printed(page, QStringLiteral("mgroup")), QStringList{QStringLiteral("بدون گروه بندي")});
    EXPECT_EQ(printed(page, QStringLiteral("part_mix_list")), QStringList{QStringLiteral("بدون مجموع كالا")});
    EXPECT_EQ(printed(page, QStringLiteral("sum_period_page")), QStringList{QStringLiteral("4.25")});
    EXPECT_TRUE(printed(page, QStringLiteral("sum_period_report")).isEmpty());
    // The heading ends with these words and their trailing blank, so no year follows them.
    EXPECT_TRUE(printed(page, QStringLiteral("daftar")).value(0).endsWith(QStringLiteral("سال مالي ")));

    // The chosen filters print as chosen.
    set_part_filters(*form, {"T1", "", "%", "منتخب"});
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    print_form(*form, QStringLiteral("tolid_without_period_rep"));
    const report::rendered_page& second = last_preview()->document().pages.at(0);
    EXPECT_EQ(printed(second, QStringLiteral("mtabag")), QStringList{QStringLiteral("T1")});
    EXPECT_EQ(printed(second, QStringLiteral("part_mix_list")), QStringList{QStringLiteral("منتخب")});
    // Class T1 and the collection have just P3 in common. Its row number is 1 and not its serial
    // 3, because the numbers count printed rows.
    EXPECT_EQ(printed(second, QStringLiteral("radif")), QStringList{QStringLiteral("1")});
}

}  // namespace
