/*
 * Drives the four period reports through their real forms against small sets of production cards
 * and store documents, and compares grid columns, total labels, printed pages and hub access with
 * figures worked out by hand. A shared base fixture creates parts and stores and offers helpers
 * that open a form, fill its filters, click calculate and print. Two derived fixtures add their
 * own cards, and the second adds store documents too. A test sets the filters before it
 * calculates, and calculates before it reads columns, totals or a print, because those show the
 * last finished calculation.
 */
#include "production_reports/fixture.h"

#include "main_window/print/print_dispatch.h"
#include "platform/db/decimal.h"
#include "platform/report/preview_window.h"
#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"
#include "platform/ui/report/report_form.h"
#include "production_reports/comparisons/period_reports.h"
#include "production_reports/hub/report_hub.h"
#include "support/cancelled_calculation.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using namespace production_reports;

namespace {

// Figures travel as text into a decimal and never pass through a double, so 0.5 or
// 999999999.999999 reaches the database digit for digit.
db::decimal dec(const char* text) { return db::decimal::from_text(QString::fromLatin1(text)); }

// Parts of two classes and groups (materials M1 to M4, products P1 to P3),
// a collection of M2, M3 and P2, two stores, and the twins of the parts in
// another company.
class period_reports_test : public production_reports_test {
protected:
    void SetUp() override {
        production_reports_test::SetUp();
        add_part_tables();
        // The same codes exist in both companies, so a query that forgets the company finds twins
        // and gives wrong sums. T1 and T2 are the values the mtabag filter picks by, B1 and B2
        // those of mgroup: T1 selects M1 and M3 among the materials with figures, B2 selects M3
        // and M4.
        for (int co : {1, 2}) {
            part(co, "M1", "آهن", "T1", "B1");
            part(co, "M2", "رنگ", "T2", "B1");
            part(co, "M3", "پيچ", "T1", "B2");
            part(co, "M4", "چسب", "T2", "B2");
            part(co, "P1", "ميز", "T1", "B1");
            part(co, "P2", "صندلي", "T2", "B2");
            part(co, "P3", "كمد", "T1", "B1");
        }
        // The collection exists in company 1 alone and mixes materials with a product, so one
        // filter value serves both kinds of report: M2 and M3 show up in the material lists, P2 in
        // the product list.
        for (const char* p : {"M2", "M3", "P2"})
            conn().exec(QStringLiteral("INSERT INTO stock_part_mix (serial, company, part, name) VALUES (4, 1, ?, 'منتخب')"),
                        {QString::fromLatin1(p)});
        // Cards and documents refer to a store by its serial, while the filter takes the name; a
        // test that filters by name therefore also covers the step from name to serial.
        conn().exec(QStringLiteral("INSERT INTO stock_stock (company, serial, name) VALUES (1, 'S1', 'انبار يك'), "
                                   "(1, 'S2', 'انبار دو')"));
    }
    // A production card of `product` made into `store` in `centre`, with its
    // material lines (material, quantity, issuing store).
    void card(int serial, int company, const char* date, int final, int batel, const char* product, int quantity,
              const char* store, const char* centre,
              std::initializer_list<std::tuple<const char*, const char*, const char*>> lines = {}) {
        // The card number is written to both serial and tolid. The bound values follow the column
        // list, where final and batel come last, and not the parameter order; changing one list
        // without the other shifts the figures silently.
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, stock, "
                                   "center, final, batel) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {serial, serial, company, QString::fromLatin1(date), QString::fromLatin1(product), quantity,
                     QString::fromLatin1(store), QString::fromLatin1(centre), final, batel});
        // A line carries no date or final flag of its own; it is tied to its card by serial and
        // company, and its period comes from there. Its store is the one that issued the material
        // and may differ from the store the product went into.
        for (const auto& [material, amount, from] : lines)
            conn().exec(QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part, quantity, stock) "
                                       "VALUES (?, ?, ?, ?, ?)"),
                        {serial, company, QString::fromLatin1(material), dec(amount).to_variant(),
                         QString::fromLatin1(from)});
    }
    // Shows the form and then looks it up under the same name. A null result means that no report
    // form of that name is loaded, so it is worth asserting before the pointer is used.
    ui::report_form* open(const QString& name) {
        startup::show_form(name);
        return startup::loaded_form_as<ui::report_form>(name);
    }
    // Filled by position in the test tables, so the order of the fields matters: swapping two of
    // them still compiles, as they share one type.
    struct filters {
        const char* from;
        const char* to;
        const char* store;  // the store's name as the list shows it
        const char* tabag;
        const char* group;
        const char* code;
        const char* mix;
    };
    static void set_filters(ui::report_form& form, const filters& c) {
        form.date(QStringLiteral("mdate1"))->set_date_text(QString::fromLatin1(c.from));
        form.date(QStringLiteral("mdate2"))->set_date_text(QString::fromLatin1(c.to));
        // The two comparison reports have no store list, so the lookup may give null here and the
        // store filter is then skipped.
        if (QComboBox* store = form.list(QStringLiteral("stock_list"))) {
            // findText gives -1 for a name that is not in the list, which clears the selection.
            // The text is set after the index because changing the index of an editable box
            // rewrites its text.
            const int at = store->findText(QString::fromUtf8(c.store));
            store->setCurrentIndex(at);
            store->setEditText(QString::fromUtf8(c.store));
        }
        // These two filters are typed as codes and no entry is selected, unlike the store and the
        // collection, which are found by their names.
        form.list(QStringLiteral("mtabag"))->setEditText(QString::fromLatin1(c.tabag));
        form.list(QStringLiteral("mgroup"))->setEditText(QString::fromLatin1(c.group));
        form.box(QStringLiteral("mnum_part"))->setText(QString::fromLatin1(c.code));
        const int mix = form.list(QStringLiteral("part_mix_list"))->findText(QString::fromUtf8(c.mix));
        // Same order as for the store: index first, then text, so that the typed text is what
        // remains.
        form.list(QStringLiteral("part_mix_list"))->setCurrentIndex(mix);
        form.list(QStringLiteral("part_mix_list"))->setEditText(QString::fromUtf8(c.mix));
    }
    void calculate(ui::report_form& form) {
        // Clicks the button instead of calling calculate(), so the test runs the path a user
        // takes. The check on errors makes a failed query show its message here and not just as a
        // wrong column later.
        QTest::mouseClick(form.m_calc, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
    QString total(ui::report_form& form, const char* label) {
        // A missing label yields a marker that no expected total equals, so the comparison fails
        // with a readable text instead of dereferencing null.
        QLabel* l = form.total_label(QString::fromLatin1(label));
        return l ? l->text() : QStringLiteral("<none>");
    }
    // Expects the form's present state to offer exactly this one layout, shows it and hands back
    // the first page of the preview. The result is a reference into the preview's document, so
    // read it before the form is unloaded.
    const report::rendered_page& print_form(ui::report_form& form, const QString& layout) {
        namespace print = main_window::print;
        EXPECT_EQ(print::choose_layouts(form.objectName(), print::state_of(form)), QStringList{layout});
        EXPECT_TRUE(print::show_layout(layout, form));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        report::preview_window* preview = last_preview();
        // Static because the function returns a reference: the empty page must outlive the call
        // when no preview appeared.
        static const report::rendered_page none;
        return preview ? preview->document().pages.at(0) : none;
    }
    // Asks for the layouts the form offers in its present state; an empty answer means there is
    // nothing to print, as before the first calculation or after one without rows.
    static bool prints_nothing(ui::report_form& form) {
        namespace print = main_window::print;
        return print::choose_layouts(form.objectName(), print::state_of(form)).isEmpty();
    }
};

// --- before, within and up to the end of a period ----------------------------

// Final cards before the period, on its first and last day (one void),
// after it; a card not final; another company's card.
class periodic_test : public period_reports_test {
protected:
    void SetUp() override {
        period_reports_test::SetUp();
        //  serial co  date        final batel product qty store centre  material lines
        card(1, 1, "1403/01/05", 1, 0, "P1", 100, "S1", "C1", {{"M1", "10", "S1"}, {"M2", "2.5", "S2"}});
        // The void card on the first day. Its product goes into S2 while its material leaves S1,
        // so a store filter tells the two reports apart: under S1 the material report counts the 5
        // of M1, but the product report leaves out the 50 of P1.
        card(2, 1, "1403/02/01", 1, 1, "P1", 50, "S2", "C1", {{"M1", "5", "S1"}});
        // On the last day of the usual period. M1 comes from S2 here, so the whole period gives 5
        // + 0.5 = 5.5 for M1, and store S1 alone gives 5.0.
        card(3, 1, "1403/02/20", 1, 0, "P2", 20, "S1", "C2", {{"M1", "0.5", "S2"}, {"M3", "4", "S1"}});
        card(4, 1, "1403/02/21", 1, 0, "P3", 7, "S1", "C1", {{"M4", "7", "S1"}});
        // This card and the next lie inside the period but must not count. Their figures are far
        // larger than the others, so one slipping in is plain to see in the sums.
        card(5, 1, "1403/02/10", 0, 0, "P1", 1000, "S1", "C1", {{"M1", "100", "S1"}});
        card(6, 2, "1403/02/10", 1, 0, "P1", 1000, "S1", "C1", {{"M1", "100", "S1"}});
    }
};

// Runs one open form through many filter sets. Since the form is reused, a row or total left over
// from the case before would fail the next one.
TEST_F(periodic_test, materials_before_within_and_up_to_the_end_of_the_period) {
    ui::report_form* form = open(QStringLiteral("tolid_turn_part"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش دوره اي مصرف مواد اوليه & توليد "));
    // The code filter is a LIKE pattern and opens on the one that matches every code. In the cases
    // below M_ finds M1 to M3, and the blanks around M2 are ignored.
    EXPECT_EQ(form->box(QStringLiteral("mnum_part"))->text(), QStringLiteral("%"));
    // The lists run in parallel, one entry per grid row: code, use before the period, within it,
    // and up to its end. The sums are the totals of those three figures in the same order. A
    // material without use in a span has a blank cell there, not a zero.
    struct {
        filters f;
        QStringList parts, before, within, whole;
        QString sums[3];
    } cases[] = {
        // The first and last days count within the period; the void card counts.
        {{"1403/02/01", "1403/02/20", "", "", "", "%", ""},
         {"M1", "M2", "M3"}, {"10.0", "2.5", ""}, {"5.5", "", "4.0"}, {"15.5", "2.5", "4.0"}, {"12.5", "9.5", "22.0"}},
        {{"1403/02/02", "1403/02/19", "", "", "", "", ""},
         {"M1", "M2"}, {"15.0", "2.5"}, {"", ""}, {"15.0", "2.5"}, {"17.5", "0.0", "17.5"}},
        {{"1403/02/01", "1403/02/21", "", "", "", "%", ""},
         {"M1", "M2", "M3", "M4"}, {"10.0", "2.5", "", ""}, {"5.5", "", "4.0", "7.0"}, {"15.5", "2.5", "4.0", "7.0"},
         {"12.5", "16.5", "29.0"}},
        // The store of the material line.
        {{"1403/02/01", "1403/02/20", "انبار يك", "", "", "%", ""},
         {"M1", "M3"}, {"10.0", ""}, {"5.0", "4.0"}, {"15.0", "4.0"}, {"10.0", "9.0", "19.0"}},
        {{"1403/02/01", "1403/02/20", "", "T1", "", "%", ""}, {"M1", "M3"}, {"10.0", ""}, {"5.5", "4.0"}, {"15.5", "4.0"},
         {"10.0", "9.5", "19.5"}},
        {{"1403/02/01", "1403/02/20", "", "", "B2", "%", ""}, {"M3"}, {""}, {"4.0"}, {"4.0"}, {"0.0", "4.0", "4.0"}},
        {{"1403/02/01", "1403/02/20", "", "", "", "M_", ""}, {"M1", "M2", "M3"}, {"10.0", "2.5", ""}, {"5.5", "", "4.0"},
         {"15.5", "2.5", "4.0"}, {"12.5", "9.5", "22.0"}},
        {{"1403/02/01", "1403/02/20", "", "", "", " M2 ", ""}, {"M2"}, {"2.5"}, {""}, {"2.5"}, {"2.5", "0.0", "2.5"}},
        {{"1403/02/01", "1403/02/20", "", "", "", "%", "منتخب"}, {"M2", "M3"}, {"2.5", ""}, {"", "4.0"}, {"2.5", "4.0"},
         {"2.5", "4.0", "6.5"}},
        // Nothing up to the end date.
        {{"1403/01/01", "1403/01/04", "", "", "", "%", ""}, {}, {}, {}, {}, {"0", "0", "0"}},
    };
    // The first case by hand: card 1 gives M1 10 and M2 2.5 before the period, cards 2 and 3 give
    // M1 5.5 and M3 4 within it. The totals are 12.5 and 9.5, together 22. When the period shrinks
    // by a day at both ends, card 2 moves to the before column, making M1 15, and card 3 drops
    // out.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.f.from) + "|" + c.f.to + "|" + c.f.store + "|" + c.f.tabag + "|" + c.f.group +
                     "|" + c.f.code + "|" + c.f.mix);
        set_filters(*form, c.f);
        calculate(*form);
        EXPECT_EQ(column(*form, QStringLiteral("part")), c.parts);
        EXPECT_EQ(column(*form, QStringLiteral("f_quantity")), c.before);
        EXPECT_EQ(column(*form, QStringLiteral("i_quantity")), c.within);
        EXPECT_EQ(column(*form, QStringLiteral("quantity")), c.whole);
        EXPECT_EQ(total(*form, "sum_f_quantity"), c.sums[0]);
        EXPECT_EQ(total(*form, "sum_i_quantity"), c.sums[1]);
        EXPECT_EQ(total(*form, "sum_mandeh"), c.sums[2]);
    }
    // The last case left the grid without rows, and then no layout is offered.
    EXPECT_TRUE(prints_nothing(*form));
    // A store typed that is not in the list is refused.
    form->list(QStringLiteral("stock_list"))->setEditText(QStringLiteral("انبار نه"));
    // Called directly because the refusal is read from the return value, which a click would not
    // give.
    EXPECT_FALSE(form->calculate());
    // value(0) gives an empty string when no message was shown, so the check fails cleanly instead
    // of reading past the end of the list.
    EXPECT_EQ(shown.value(0), QStringLiteral("msg_box|") + text_input::invalid_entry_text.trimmed());
}

// Same columns and totals as the material report, but the figures are the cards' product
// quantities, and the store filter looks at the store the product was made into.
TEST_F(periodic_test, products_of_the_cards_before_within_and_up_to_the_end_of_the_period) {
    ui::report_form* form = open(QStringLiteral("tolid_turn_tolid"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش دوره اي توليد & توليد "));
    // The dates open on the last card date (no setting row).
    EXPECT_EQ(form->date(QStringLiteral("mdate1"))->date_text(), QStringLiteral("1403/02/21"));
    EXPECT_EQ(form->date(QStringLiteral("mdate2"))->date_text(), QStringLiteral("1403/02/21"));
    // Laid out as in the material test: parallel lists per grid row, then the totals before,
    // within and up to the end.
    struct {
        filters f;
        QStringList parts, before, within, whole;
        QString sums[3];
    } cases[] = {
        {{"1403/02/01", "1403/02/20", "", "", "", "%", ""}, {"P1", "P2"}, {"100.0", ""}, {"50.0", "20.0"}, {"150.0", "20.0"},
         {"100.0", "70.0", "170.0"}},
        // The product's store; P3 lies after the end date.
        {{"1403/02/01", "1403/02/20", "انبار يك", "", "", "%", ""}, {"P1", "P2"}, {"100.0", ""}, {"", "20.0"},
         {"100.0", "20.0"}, {"100.0", "20.0", "120.0"}},
        {{"1403/02/01", "1403/02/20", "انبار دو", "", "", "%", ""}, {"P1"}, {""}, {"50.0"}, {"50.0"}, {"0.0", "50.0", "50.0"}},
        {{"1403/02/01", "1403/02/21", "", "", "B1", "%", ""}, {"P1", "P3"}, {"100.0", ""}, {"50.0", "7.0"}, {"150.0", "7.0"},
         {"100.0", "57.0", "157.0"}},
        {{"1403/02/01", "1403/02/21", "", "", "", "%", "منتخب"}, {"P2"}, {""}, {"20.0"}, {"20.0"}, {"0.0", "20.0", "20.0"}},
    };
    // Card 2 is the only card of S2: filtering by that store leaves P1 with a blank before cell
    // and 50 within, while the total of the blank column still reads 0.0. Under S1 the same P1
    // keeps just the 100 of card 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.f.to) + "|" + c.f.store + "|" + c.f.group + "|" + c.f.mix);
        set_filters(*form, c.f);
        calculate(*form);
        EXPECT_EQ(column(*form, QStringLiteral("part")), c.parts);
        EXPECT_EQ(column(*form, QStringLiteral("f_quantity")), c.before);
        EXPECT_EQ(column(*form, QStringLiteral("i_quantity")), c.within);
        EXPECT_EQ(column(*form, QStringLiteral("quantity")), c.whole);
        EXPECT_EQ(total(*form, "sum_f_quantity"), c.sums[0]);
        EXPECT_EQ(total(*form, "sum_i_quantity"), c.sums[1]);
        EXPECT_EQ(total(*form, "sum_mandeh"), c.sums[2]);
    }
}

// Card 1 used 2.5 of M2 and card 7 returns 20, both before the period, so the balance is 2.5 - 20
// = -17.5.
TEST_F(periodic_test, the_final_total_is_the_size_of_the_two_others) {
    // A returned material counts against its use.
    card(7, 1, "1403/01/06", 1, 0, "P1", 1, "S1", "C1", {{"M2", "-20", "S1"}});
    ui::report_form* form = open(QStringLiteral("tolid_turn_part"));
    set_filters(*form, {"1403/02/01", "1403/02/20", "", "", "", "M2", ""});
    calculate(*form);
    // The grid cell and the before total keep the minus sign; the final total drops it and reads
    // 17.5.
    EXPECT_EQ(column(*form, QStringLiteral("quantity")), QStringList{QStringLiteral("-17.5")});
    EXPECT_EQ(total(*form, "sum_f_quantity"), QStringLiteral("-17.5"));
    EXPECT_EQ(total(*form, "sum_mandeh"), QStringLiteral("17.5"));
}

// Prints both period reports, one without a store and one for a single store, to see the filter
// text on the page in both situations.
TEST_F(periodic_test, the_prints_carry_the_filters_whole_figures_without_decimals_and_the_totals) {
    // The whole list is the column up to the end of the period. Printed figures lose a trailing
    // zero decimal that the grid shows: M3 reads 4 here and 4.0 in the grid, while 15.5 keeps its
    // half.
    struct {
        const char* form;
        const char* layout;
        const char* store;
        QStringList parts, whole;
        QString total, store_text;
    } cases[] = {
        {"tolid_turn_part", "tolid_turn_part_rep", "", {"M1", "M2", "M3"}, {"15.5", "2.5", "4"}, "22",
         QStringLiteral("كليه انبارها")},
        {"tolid_turn_tolid", "tolid_turn_tolid_rep", "انبار يك", {"P1", "P2"}, {"100", "20"}, "120",
         QStringLiteral("انبار يك")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ui::report_form* form = open(QString::fromLatin1(c.form));
        ASSERT_NE(form, nullptr);
        set_filters(*form, {"1403/02/01", "1403/02/20", c.store, "", "", "%", ""});
        calculate(*form);
        const report::rendered_page& page = print_form(*form, QString::fromLatin1(c.layout));
        // The layout file must be in the print folder once the layout has been shown.
        EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder + QLatin1Char('/') +
                                  QString::fromLatin1(c.layout) + QStringLiteral(".rpx")));
        // The row number column has one entry per printed part and starts at 1.
        EXPECT_EQ(printed(page, QStringLiteral("radif")).size(), c.parts.size());
        EXPECT_EQ(printed(page, QStringLiteral("radif")).value(0), QStringLiteral("1"));
        EXPECT_EQ(printed(page, QStringLiteral("part")), c.parts);
        EXPECT_EQ(printed(page, QStringLiteral("quantity")), c.whole);
        EXPECT_EQ(printed(page, QStringLiteral("MDATE1")), QStringList{QStringLiteral("1403/02/01")});
        EXPECT_EQ(printed(page, QStringLiteral("MDATE2")), QStringList{QStringLiteral("1403/02/20")});
        EXPECT_EQ(printed(page, QStringLiteral("stock_list")), QStringList{c.store_text});
        // A filter that is not set prints a phrase saying so and does not leave its field blank.
        EXPECT_EQ(printed(page, QStringLiteral("mtabag")), QStringList{QStringLiteral("بدون طبقه بندي")});
        EXPECT_EQ(printed(page, QStringLiteral("part_mix_list")), QStringList{QStringLiteral("بدون مجموع كالا")});
        // The rows fit on one page, so the page total and the report total are the same: 15.5 +
        // 2.5 + 4 = 22.
        EXPECT_EQ(printed(page, QStringLiteral("sum_quantity_page")), QStringList{c.total});
        EXPECT_EQ(printed(page, QStringLiteral("sum_quantity_report")), QStringList{c.total});
        // Unloading waits until the page has been read for the last time, and the next turn of the
        // loop opens a form of its own.
        startup::unload_form(form);
        settle();
    }
}

// --- store issues against the cards' material lines ------------------------------

// Cards of the period in centres C1 and C2 (one void) and one before it
// (centre C3); issues of the period to C1, C2 and a centre of no card, and
// documents that do not count: void, not final, a receipt, outside the
// period, another company's.
class store_consumption_test : public period_reports_test {
protected:
    // The cards give the standard use and the documents the actual issues; the two are matched by
    // material over the same period.
    void SetUp() override {
        period_reports_test::SetUp();
        card(1, 1, "1403/02/05", 1, 0, "P1", 10, "S1", "C1", {{"M1", "60", "S1"}, {"M2", "50", "S1"}});
        // A void card still counts towards the standard: M1 in C1 is 60 + 40 = 100.
        card(2, 1, "1403/02/06", 1, 1, "P1", 10, "S1", "C1", {{"M1", "40", "S1"}});
        card(3, 1, "1403/02/07", 1, 0, "P2", 10, "S1", "C2", {{"M1", "30", "S1"}, {"M3", "0", "S1"}});
        // Too early for its 9 of M4 to count, but it makes C3 a centre that has a card. That is
        // why the 40 of M4 issued to C3 are reported, whereas the 5 of M1 issued to C9 are not.
        card(4, 1, "1403/01/01", 1, 0, "P2", 10, "S1", "C3", {{"M4", "9", "S1"}});
        card(5, 1, "1403/02/08", 0, 0, "P2", 10, "S1", "C1", {{"M1", "500", "S1"}});
        card(6, 2, "1403/02/08", 1, 0, "P2", 10, "S1", "C1", {{"M1", "500", "S1"}});
        int serial = 0;
        //        co kind date         final batel lines (material, centre, quantity)
        document(++serial, 1, 2, "1403/02/10", 1, 0, {{"M1", "C1", "100"}, {"M1", "C2", "20"}, {"M1", "C9", "5"}});
        document(++serial, 1, 2, "1403/02/20", 1, 0, {{"M4", "C3", "40"}});
        // From here on each document fails one condition and carries 1000, so a lost condition
        // shows at once in M1's 120. Note the contrast with the cards: a void document does not
        // count.
        document(++serial, 1, 2, "1403/02/10", 1, 1, {{"M1", "C1", "1000"}});
        document(++serial, 1, 2, "1403/02/10", 0, 0, {{"M1", "C1", "1000"}});
        document(++serial, 1, 1, "1403/02/10", 1, 0, {{"M1", "C1", "1000"}});
        document(++serial, 1, 2, "1403/02/21", 1, 0, {{"M1", "C1", "1000"}});
        // Reuses serial 1 and kind 2 of the first document under company 2, so matching lines to
        // headers without the company would mix the two.
        document(1, 2, 2, "1403/02/10", 1, 0, {{"M1", "C1", "1000"}});
    }
    void document(int serial, int company, int kind, const char* date, int final, int batel,
                  std::initializer_list<std::tuple<const char*, const char*, const char*>> lines) {
        // Serial, company and no_sanad together tie the lines to their header, so the three are
        // repeated in each line. The store is fixed to S1, as these reports offer no store filter.
        conn().exec(QStringLiteral("INSERT INTO stock_book (serial, company, no_sanad, date, stock, final, batel) "
                                   "VALUES (?, ?, ?, ?, 'S1', ?, ?)"),
                    {serial, company, kind, QString::fromLatin1(date), final, batel});
        for (const auto& [material, centre, quantity] : lines)
            conn().exec(QStringLiteral("INSERT INTO stock_book_radif (serial, company, no_sanad, part, center, "
                                       "quantity) VALUES (?, ?, ?, ?, ?, ?)"),
                        {serial, company, kind, QString::fromLatin1(material), QString::fromLatin1(centre),
                         dec(quantity).to_variant()});
    }
    // The store and standard figures of the period 1403/02/01 to 1403/02/20
    // without filters: M1 of two centres takes the whole store quantity in
    // each row; M2 was never issued; M3's cards add up to 0; M4 only the
    // stores issued. The store total counts M1's issues once.
    void expect_whole_period(ui::report_form& form) {
        EXPECT_EQ(column(form, QStringLiteral("part")), (QStringList{"M1", "M1", "M2", "M4"}));
        // M1 was issued 100 to C1 and 20 to C2. The 120 stand in both of its rows, since the store
        // figure is per material and the standard figure is per material and centre.
        EXPECT_EQ(column(form, QStringLiteral("quantity_stock")), (QStringList{"120", "120", "", "40"}));
        EXPECT_EQ(column(form, QStringLiteral("quantity_tolid")), (QStringList{"100", "30", "50", ""}));
        // 120 + 40 with M1 taken once; adding up the column as shown would give 280.
        EXPECT_EQ(total(form, "sum_quantity_stock"), QStringLiteral("160"));
        // 100 + 30 + 50, a plain sum of the column, because each row has a standard figure of its
        // own.
        EXPECT_EQ(total(form, "sum_quantity_tolid"), QStringLiteral("180"));
    }
    // The work table's rows as the calculation handed them back, in its
    // order; the table itself stays on the calculation's own connection.
    QStringList work_rows(const ui::report_form& form, const QString& table, const QString& last) {
        // The lookup goes through the shared connection, where the work table must not appear; its
        // rows are read from the form's result instead.
        EXPECT_FALSE(db::shared().sql().temp_table_exists(db::shared(), table));
        QStringList out;
        const db::row_set& rows = form.result(0);
        // Columns are found by name, so their order in the result does not matter. The last one
        // differs between the two reports: mandeh in one, quantity_kayf in the other.
        const int columns[4] = {rows.column_index(QStringLiteral("part")), rows.column_index(QStringLiteral("quantity_stock")),
                                rows.column_index(QStringLiteral("quantity_tolid")), rows.column_index(last)};
        for (const QVariantList& r : rows.rows()) {
            QStringList cells{r.value(columns[0]).toString()};
            for (int i = 1; i < 4; ++i) {
                // Without the trailing zeros of the column's scale.
                QString figure = db::decimal::from_variant(r.value(columns[i])).to_string();
                // Zeros are cut only behind a decimal point, otherwise 120 would become 12. For
                // example 100.000000 shrinks to 100. and then loses the point as well, while
                // 2999999999.999997 stays as it is.
                if (figure.contains(QLatin1Char('.'))) {
                    while (figure.endsWith(QLatin1Char('0')))
                        figure.chop(1);
                    if (figure.endsWith(QLatin1Char('.')))
                        figure.chop(1);
                }
                cells << figure;
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

// Checks the same calculation at three levels: the grid, the totals and the rows of the work
// table.
TEST_F(store_consumption_test, store_issues_against_the_cards_material_lines_and_their_difference) {
    ui::report_form* form = open(QStringLiteral("tolid_turn_part_real"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش مقايسه مصرف انبار و مصرف استاندارد & توليد "));
    EXPECT_EQ(form->list(QStringLiteral("stock_list")), nullptr);
    EXPECT_TRUE(prints_nothing(*form));
    set_filters(*form, {"1403/02/01", "1403/02/20", "", "", "", "%", ""});
    calculate(*form);
    expect_whole_period(*form);
    // Store minus standard, row by row: 120 - 100, 120 - 30, 0 - 50 and 40 - 0.
    EXPECT_EQ(column(*form, QStringLiteral("mandeh")), (QStringList{"20", "90", "-50", "40"}));
    EXPECT_EQ(column(*form, QStringLiteral("part_name")), (QStringList{"آهن", "آهن", "رنگ", "چسب"}));
    // The difference of the two totals, 160 - 180, and not the sum of the column above, which
    // would be 100 because M1's issues stand there twice.
    EXPECT_EQ(total(*form, "sum_mandeh"), QStringLiteral("-20"));
    // Where the grid leaves a cell blank, the work row reads 0.
    EXPECT_EQ(work_rows(*form, real_work_table, QStringLiteral("mandeh")),
              (QStringList{"M1|120|100|20", "M1|120|30|90", "M2|0|50|-50", "M4|40|0|40"}));

    // With T1, M1 keeps two rows but its issues count once: 120 - (100 + 30) = -10. The total of a
    // column without figures is blank as long as there are rows; without any rows the totals read
    // 0. The last period lies between the documents and after the cards, so it finds nothing.
    struct {
        filters f;
        QStringList parts, stock, standard, difference;
        QString sums[3];
    } cases[] = {
        {{"1403/02/01", "1403/02/20", "", "T1", "", "%", ""}, {"M1", "M1"}, {"120", "120"}, {"100", "30"},
         {"20", "90"}, {"120", "130", "-10"}},
        {{"1403/02/01", "1403/02/20", "", "", "", "M4", ""}, {"M4"}, {"40"}, {""}, {"40"}, {"40", "", "40"}},
        {{"1403/02/01", "1403/02/20", "", "", "", "%", "منتخب"}, {"M2"}, {""}, {"50"}, {"-50"}, {"", "50", "-50"}},
        {{"1403/02/11", "1403/02/19", "", "", "", "%", ""}, {}, {}, {}, {}, {"0", "0", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.f.from) + "|" + c.f.tabag + "|" + c.f.code + "|" + c.f.mix);
        set_filters(*form, c.f);
        calculate(*form);
        EXPECT_EQ(column(*form, QStringLiteral("part")), c.parts);
        EXPECT_EQ(column(*form, QStringLiteral("quantity_stock")), c.stock);
        EXPECT_EQ(column(*form, QStringLiteral("quantity_tolid")), c.standard);
        EXPECT_EQ(column(*form, QStringLiteral("mandeh")), c.difference);
        EXPECT_EQ(total(*form, "sum_quantity_stock"), c.sums[0]);
        EXPECT_EQ(total(*form, "sum_quantity_tolid"), c.sums[1]);
        EXPECT_EQ(total(*form, "sum_mandeh"), c.sums[2]);
        // Each compute replaces the work table's rows by the grid's.
        EXPECT_EQ(work_rows(*form, real_work_table, QStringLiteral("mandeh")).size(), c.parts.size());
    }
}

// A material whose card lines add up below zero is left out however wide
// its sum, and one above zero is listed with every digit of it.
TEST_F(store_consumption_test, wide_sums_of_the_material_lines_are_kept_or_left_out_by_their_sign) {
    // Three lines of one material on one card add up to -2999999999.999997, one digit more before
    // the point than a single line has. The sum must keep its sign for M3 to be left out.
    card(7, 1, "1403/02/09", 1, 0, "P1", 1, "S1", "C1",
         {{"M3", "-999999999.999999", "S1"}, {"M3", "-999999999.999999", "S1"}, {"M3", "-999999999.999999", "S1"}});
    // The positive counterpart, in centre C3 and within the period, so M4 now has a standard
    // figure beside its 40 issued.
    card(8, 1, "1403/02/09", 1, 0, "P1", 1, "S1", "C3",
         {{"M4", "999999999.999999", "S1"}, {"M4", "999999999.999999", "S1"}, {"M4", "999999999.999999", "S1"}});
    ui::report_form* form = open(QStringLiteral("tolid_turn_part_real"));
    ASSERT_NE(form, nullptr);
    set_filters(*form, {"1403/02/01", "1403/02/20", "", "", "", "%", ""});
    calculate(*form);
    // M4 shows every digit: 40 - 2999999999.999997 = -2999999959.999997. M3 is missing, and the
    // other rows are as without the two extra cards.
    EXPECT_EQ(work_rows(*form, real_work_table, QStringLiteral("mandeh")),
              (QStringList{"M1|120|100|20", "M1|120|30|90", "M2|0|50|-50", "M4|40|2999999999.999997|-2999999959.999997"}));
}

TEST_F(store_consumption_test, the_quality_twin_shows_the_same_store_and_standard_figures_and_an_empty_quality_column) {
    ui::report_form* form = open(QStringLiteral("tolid_turn_part_kayf"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش مقايسه مصرف انبار و مصرف استاندارد و كيفي & توليد "));
    // This report has a quality column in place of the difference column; column_of answers -1 for
    // a name the grid does not have.
    EXPECT_EQ(form->grid()->column_of(QStringLiteral("mandeh")), -1);
    set_filters(*form, {"1403/02/01", "1403/02/20", "", "", "", "%", ""});
    calculate(*form);
    expect_whole_period(*form);
    // The quality figure is blank in the grid but 0 in the work rows below, and the sum_mandeh
    // label stays at 0.
    EXPECT_EQ(column(*form, QStringLiteral("quantity_kayf")), (QStringList{"", "", "", ""}));
    EXPECT_EQ(total(*form, "sum_mandeh"), QStringLiteral("0"));
    EXPECT_EQ(work_rows(*form, kayf_work_table, QStringLiteral("quantity_kayf")),
              (QStringList{"M1|120|100|0", "M1|120|30|0", "M2|0|50|0", "M4|40|0|0"}));
}

// Both lists build their work table on the calculation's own connection: a
// cancel leaves the grid and its totals as the last calculation left them.
TEST_F(store_consumption_test, a_cancelled_calculation_leaves_the_list_as_it_was) {
    for (const char* name : {"tolid_turn_part_real", "tolid_turn_part_kayf"}) {
        SCOPED_TRACE(name);
        ui::report_form* form = open(QString::fromLatin1(name));
        ASSERT_NE(form, nullptr);
        // A full calculation first, so that there is a known list for the cancelled one to leave
        // alone.
        set_filters(*form, {"1403/02/01", "1403/02/20", "", "", "", "%", ""});
        calculate(*form);
        // The filters are changed before the cancelled run. If any of it reached the grid, the
        // list would shrink to M4 and the check of the whole period would fail.
        set_filters(*form, {"1403/02/01", "1403/02/20", "", "", "", "M4", ""});
        const test_support::cancelled_calculation run = test_support::calculate_and_cancel(*form);
        EXPECT_TRUE(run.cancelled);
        // Cancelled and calculated are checked separately: the run must have been stopped and must
        // not report a result either.
        EXPECT_FALSE(run.calculated);
        expect_whole_period(*form);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        // The same filters now run to the end, which shows that a cancel leaves nothing behind
        // that blocks the next calculation.
        calculate(*form);
        EXPECT_EQ(column(*form, QStringLiteral("part")), QStringList{QStringLiteral("M4")});
        form->close();
    }
}

TEST_F(store_consumption_test, the_prints_list_the_grids_rows_with_their_page_and_report_totals) {
    // The last column and its total differ per report. The quality figures print as 0 although the
    // grid shows them blank.
    struct {
        const char* form;
        const char* layout;
        const char* last;
        QStringList lasts;
        QString last_total;
    } cases[] = {
        {"tolid_turn_part_real", "tolid_turn_part_real_rep", "mandeh", {"20", "90", "-50", "40"}, "100"},
        {"tolid_turn_part_kayf", "tolid_turn_part_kayf_rep", "quantity_kayf", {"0", "0", "0", "0"}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        ui::report_form* form = open(QString::fromLatin1(c.form));
        ASSERT_NE(form, nullptr);
        // Calculates a narrower list first and then the full one. The print must show the four
        // rows of the second run, with nothing of the first kept or added.
        set_filters(*form, {"1403/02/01", "1403/02/20", "", "T2", "", "%", ""});
        calculate(*form);
        set_filters(*form, {"1403/02/01", "1403/02/20", "", "", "", "%", ""});
        calculate(*form);
        const report::rendered_page& page = print_form(*form, QString::fromLatin1(c.layout));
        EXPECT_EQ(printed(page, QStringLiteral("radif")), (QStringList{"1", "2", "3", "4"}));
        EXPECT_EQ(printed(page, QStringLiteral("part")), (QStringList{"M1", "M1", "M2", "M4"}));
        EXPECT_EQ(printed(page, QStringLiteral("quantity_stock")), (QStringList{"120", "120", "", "40"}));
        EXPECT_EQ(printed(page, QString::fromLatin1(c.last)), c.lasts);
        EXPECT_EQ(printed(page, QStringLiteral("sum_quantity_tolid_page")), QStringList{QStringLiteral("180")});
        // The printed totals add up the rows as they stand: 120 + 120 + 40 = 280, where the form's
        // own total counts M1 once and reads 160. In the same way the difference prints 20 + 90 -
        // 50 + 40 = 100 against -20 on the form.
        EXPECT_EQ(printed(page, QStringLiteral("sum_quantity_stock_report")), QStringList{QStringLiteral("280")});
        EXPECT_EQ(printed(page, QStringLiteral("sum_") + QString::fromLatin1(c.last) + QStringLiteral("_page")),
                  QStringList{c.last_total});
        // These reports have no store filter, so their page has no field for it.
        EXPECT_TRUE(printed(page, QStringLiteral("stock_list")).isEmpty());
        EXPECT_EQ(printed(page, QStringLiteral("mgroup")), QStringList{QStringLiteral("بدون گروه بندي")});
        startup::unload_form(form);
        settle();
    }
}

// Clicks each entry twice, before and after the right is granted, so that both the refusal and the
// opening are seen.
TEST_F(period_reports_test, the_hub_opens_each_report_only_under_its_right) {
    startup::show_form(QStringLiteral("tolid_report"));
    auto* hub = startup::loaded_form_as<tolid_report>(QStringLiteral("tolid_report"));
    ASSERT_NE(hub, nullptr);
    const std::pair<const char*, const char*> reports[] = {
        {"دوره اي مصرف مواد اوليه", "tolid_turn_part"},
        {"دوره اي توليد", "tolid_turn_tolid"},
        {"مقايسه مصرف انبار و مصرف استاندارد", "tolid_turn_part_real"},
        {"مقايسه مصرف انبار و مصرف استاندارد و كيفي", "tolid_turn_part_kayf"},
    };
    for (const auto& [caption, name] : reports) {
        SCOPED_TRACE(name);
        // The match is exact because the third caption is the beginning of the fourth, and
        // recursive because findItems otherwise looks at the top level alone.
        const auto found = hub->TreeView1->findItems(QString::fromUtf8(caption), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        hub->node_clicked(found.first());
        EXPECT_EQ(startup::loaded_form(QString::fromLatin1(name)), nullptr);
        // The right goes by the entry's caption and is granted inside the loop, so a report still
        // to come is refused even though earlier ones have been opened.
        grant(7, QString::fromUtf8(caption));
        hub->node_clicked(found.first());
        EXPECT_NE(startup::loaded_form_as<ui::report_form>(QString::fromLatin1(name)), nullptr);
    }
}

}  // namespace
