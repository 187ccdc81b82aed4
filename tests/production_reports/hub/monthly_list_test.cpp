/*
 * Drives the monthly list form against seeded production cards and reads back its grid, totals and
 * print preview. SetUp writes the cards through card(), and the figures expected in the tests are
 * sums over those rows, so changing a seeded card changes expectations in several tests. A test
 * opens the form by name or from the hub, sets the month or the part filters, and runs the
 * calculation before it reads rows or prints. The month list picks a start and an end date, and
 * the calculation takes the cards lying between the two.
 */
#include "production_reports/fixture.h"

#include "main_window/print/print_dispatch.h"
#include "platform/db/decimal.h"
#include "platform/report/preview_window.h"
#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"
#include "platform/ui/report/report_form.h"
#include "production_reports/hub/monthly_list.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace production_reports;

namespace {

// Mixed case as the form is registered; the name both opens the form and finds it among the loaded
// ones.
const QString form_name = QStringLiteral("tolid_Part_real");
// Serves as the layout name offered for printing and as the stem of the .rpx file looked for in
// the print folder.
const QString rep = QStringLiteral("tolid_part_real_rep");

// Cards of 1402 and one of 1403: a product costed at two prices in the
// first month (one of its cards void, one not final), another product with
// a fractional cost price, one in the seventh month, and an earlier card of
// another company.
class monthly_list_test : public production_reports_test {
protected:
    // The base SetUp has to run first, because the inserts below need its connection and tables.
    // Both companies get the same part codes, so a query that forgot the company would still match
    // parts and show up as wrong rows.
    void SetUp() override {
        production_reports_test::SetUp();
        add_part_tables();
        for (int co : {1, 2}) {
            // The blanks around this name are deliberate: the list is expected to show it without
            // them.
            part(co, "121", " كابل ", "T1", "B1");
            part(co, "122", "سيم", "T2", "B1");
            part(co, "130", "لوله", "T1", "B2");
        }
        // The collection holds 122 and 130 but not 121, so filtering by it must drop the product
        // with the largest figures.
        for (const char* p : {"122", "130"})
            conn().exec(QStringLiteral("INSERT INTO stock_part_mix (serial, company, part, name) VALUES (4, 1, ?, 'منتخب')"),
                        {QString::fromLatin1(p)});
        //   company date        part   quantity tamam   amount    final batel
        card(1, "1402/01/05", "121", 1248, "1000", "1248000", 1, 0);
        // Void but final, and at another cost price, so it must appear as a row of its own: 121 at
        // 1200.
        card(1, "1402/01/31", "121", 5, "1200", "6000", 1, 1);
        // Not final. If it were counted, the row of 121 at 1000 would show 1350 instead of 1250.
        card(1, "1402/01/20", "121", 100, "1000", "100000", 0, 0);
        // The only fractional price and amount; it shows whether decimals survive the sums and the
        // formats.
        card(1, "1402/01/10", "122", 3, "500.5", "1501.5", 1, 0);
        // Same product and price as the first card, so the two merge into one row: 1248 + 2 =
        // 1250.
        card(1, "1402/01/15", "121", 2, "1000", "2000", 1, 0);
        // Lies on the last day of the seventh month, the day a wrong month end would lose.
        card(1, "1402/07/30", "130", 7, "10", "70", 1, 0);
        // The only card of 1403. It lies on the last day of the twelfth month and after the end
        // date of the other months.
        card(1, "1403/12/30", "130", 9, "2", "18", 1, 0);
        // Earlier than every card of company 1. Were the company ignored, the range would start in
        // 1401.
        card(2, "1401/01/01", "121", 9, "1", "9", 1, 0);
    }
    // Writes one card, using the next number for both serial and tolid. Price and amount travel as
    // text into db::decimal, so 500.5 never passes through a binary floating-point value. The word
    // final is reserved only in certain positions in C++, so it can name a parameter here.
    void card(int company, const char* date, const char* part, int quantity, const char* tamam, const char* amount,
              int final, int batel) {
        ++serial_;
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, tamam, amount, "
                                   "final, batel) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {serial_, serial_, company, QString::fromLatin1(date), QString::fromLatin1(part), quantity,
                     db::decimal::from_text(QString::fromLatin1(tamam)).to_variant(),
                     db::decimal::from_text(QString::fromLatin1(amount)).to_variant(), final, batel});
    }
    // Shows the form by name, then fetches it from the loaded forms; callers assert the result is
    // not null before using it.
    ui::report_form* open() {
        startup::show_form(form_name);
        return startup::loaded_form_as<ui::report_form>(form_name);
    }
    static QString date(const ui::report_form& form, const char* name) {
        return form.date(QString::fromLatin1(name))->date_text();
    }
    static QStringList rows(const ui::report_form& form) {
        QStringList out;
        const QStringList parts = column(form, QStringLiteral("part"));
        const QStringList prices = column(form, QStringLiteral("tamam"));
        for (int r = 0; r < parts.size(); ++r)
            out << parts[r] + QLatin1Char('@') + prices[r];
        return out;
    }
    QString total(const ui::report_form& form, const char* label) const {
        return form.total_label(QString::fromLatin1(label))->text();
    }
    // GoogleTest builds a new fixture object for each test, so numbering starts again at 1 with
    // the first card.
    qint64 serial_ = 0;
};

TEST_F(monthly_list_test, the_hub_opens_it_on_the_first_month_of_the_earliest_cards_year) {
    // Goes in by the hub caption, unlike the other tests, so the link between caption and form
    // name is covered too.
    QWidget* opened = open_from_hub(QStringLiteral("ليست توليدات ماهيانه"), form_name);
    auto* form = dynamic_cast<ui::report_form*>(opened);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش ليست توليدات ماهيانه & توليد "));
    QComboBox* mah = form->list(QStringLiteral("mah"));
    // Asserted rather than expected, because the entry at index 11 is read below.
    ASSERT_EQ(mah->count(), 12);
    EXPECT_EQ(mah->currentText(), QStringLiteral("فروردين"));
    EXPECT_EQ(mah->itemText(11), QStringLiteral("اسفند"));
    // The date boxes are hidden, but they still hold the range in force, and the tests read it
    // from them.
    EXPECT_FALSE(form->date(QStringLiteral("mdate1"))->isVisible());
    EXPECT_EQ(date(*form, "mdate1"), QStringLiteral("1402/01/01"));
    EXPECT_EQ(date(*form, "mdate2"), QStringLiteral("1403/01/31"));
    EXPECT_EQ(form->box(QStringLiteral("mnum_part"))->text(), QStringLiteral("%"));
    // The grid layout file carries the report's name in small letters.
    EXPECT_TRUE(QFile::exists(startup::login_state().layout_report_folder + QStringLiteral("/tolid_part_real.grd")));

    // Calculating at once lists the first month: two prices of one product
    // give two rows, the void final card counts, the unfinished one does not.
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    // Looked at before the rows, so that a failed query reports its own message and not just an
    // empty grid.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // 130@10 is dated 1402/07/30 and still belongs here: the range is one unbroken stretch from
    // 1402/01/01 to 1403/01/31, not the first month of each year. 1403/12/30 lies beyond it.
    EXPECT_EQ(rows(*form), (QStringList{"121@1000", "121@1200", "122@500.5", "130@10"}));
    EXPECT_EQ(column(*form, QStringLiteral("tolid")), (QStringList{"1250", "5", "3", "7"}));
    EXPECT_EQ(column(*form, QStringLiteral("amount")), (QStringList{"1250000", "6000", "1501.5", "70"}));
    EXPECT_EQ(column(*form, QStringLiteral("part_name")).value(0), QStringLiteral("كابل"));
    // 1250 + 5 + 3 + 7 = 1265. The total label keeps one decimal even for a whole number, unlike
    // the grid cells.
    EXPECT_EQ(total(*form, "sum_tolid"), QStringLiteral("1,265.0"));
    EXPECT_EQ(total(*form, "sum_amount"), QStringLiteral("1,257,571.5"));
}

TEST_F(monthly_list_test, each_month_sets_its_days_and_keeps_the_years) {
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    QComboBox* mah = form->list(QStringLiteral("mah"));
    // The month is the zero-based list index, so 1 is the second month. Indexes 0 to 5 end on day
    // 31 and the later ones on 30, the twelfth included. The cases begin away from index 0 because
    // a combo box signals no change when its current index is set again, and they end on 0, where
    // the typing below starts.
    struct {
        int month;
        const char* from;
        const char* to;
    } cases[] = {
        {1, "1402/02/01", "1403/02/31"}, {5, "1402/06/01", "1403/06/31"}, {6, "1402/07/01", "1403/07/30"},
        {9, "1402/10/01", "1403/10/30"}, {11, "1402/12/01", "1403/12/30"}, {0, "1402/01/01", "1403/01/31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        mah->setCurrentIndex(c.month);
        EXPECT_EQ(date(*form, "mdate1"), QString::fromLatin1(c.from));
        EXPECT_EQ(date(*form, "mdate2"), QString::fromLatin1(c.to));
    }
    // Letters typed into the list are dropped; the arrow keys pick a month.
    mah->setFocus();
    // These letters begin the name of the second month, so a list that searched while typing would
    // jump to index 1. The events carry key code 0 and only text, as the letters have no Latin
    // key.
    for (const QChar letter : QStringLiteral("ارد")) {
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(mah, &typed);
    }
    EXPECT_EQ(mah->currentIndex(), 0);
    QTest::keyClick(mah, Qt::Key_Down);
    EXPECT_EQ(mah->currentText(), QStringLiteral("ارديبهشت"));
    EXPECT_EQ(date(*form, "mdate1"), QStringLiteral("1402/02/01"));

    // The seventh month runs to its 30th; the range still spans both years.
    mah->setCurrentIndex(6);
    // The range is now 1402/07/01 to 1403/07/30: the cards of the first month lie before it and
    // 1403/12/30 after it.
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(rows(*form), (QStringList{"130@10"}));
    mah->setCurrentIndex(11);
    // From 1402/12/01 to 1403/12/30 only the 1403 card remains; it falls on the end date, so that
    // day counts.
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    EXPECT_EQ(rows(*form), (QStringList{"130@2"}));
}

TEST_F(monthly_list_test, the_part_filters_narrow_the_products) {
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    // An empty code selects the same products as "%", and blanks around a code are ignored.
    // Filters combine: T1 leaves 121 and 130, so 1250 + 5 + 7 = 1262, while adding B2 and the
    // collection leaves only 130.
    struct {
        const char* tabag;
        const char* group;
        const char* code;
        const char* mix;
        QStringList rows;
        QString quantity, amount;
    } cases[] = {
        {"", "", "", "", {"121@1000", "121@1200", "122@500.5", "130@10"}, "1,265.0", "1,257,571.5"},
        {"T1", "", "%", "", {"121@1000", "121@1200", "130@10"}, "1,262.0", "1,256,070.0"},
        {"", "B1", "%", "", {"121@1000", "121@1200", "122@500.5"}, "1,258.0", "1,257,501.5"},
        {"", "", "12%", "", {"121@1000", "121@1200", "122@500.5"}, "1,258.0", "1,257,501.5"},
        {"", "", " 122 ", "", {"122@500.5"}, "3.0", "1,501.5"},
        {"", "", "%", "منتخب", {"122@500.5", "130@10"}, "10.0", "1,571.5"},
        {"T1", "B2", "%", "منتخب", {"130@10"}, "7.0", "70.0"},
        {"", "", "9%", "", {}, "0.0", "0.0"},
    };
    // All four filters are set in every round, so nothing carries over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tabag) + "|" + c.group + "|" + c.code + "|" + c.mix);
        form->list(QStringLiteral("mtabag"))->setEditText(QString::fromLatin1(c.tabag));
        form->list(QStringLiteral("mgroup"))->setEditText(QString::fromLatin1(c.group));
        form->box(QStringLiteral("mnum_part"))->setText(QString::fromLatin1(c.code));
        // The collection name is Persian and needs UTF-8; the other filter texts are plain ASCII.
        form->list(QStringLiteral("part_mix_list"))->setEditText(QString::fromUtf8(c.mix));
        QTest::mouseClick(form->m_calc, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(rows(*form), c.rows);
        EXPECT_EQ(total(*form, "sum_tolid"), c.quantity);
        EXPECT_EQ(total(*form, "sum_amount"), c.amount);
    }
    // A group typed that is not in its list is refused and nothing changes.
    form->list(QStringLiteral("mgroup"))->setEditText(QStringLiteral("B9"));
    // Called directly because the test needs the returned false, which a click on the button would
    // not hand back.
    EXPECT_FALSE(form->calculate());
    EXPECT_EQ(shown.value(0), QStringLiteral("msg_box|") + text_input::invalid_entry_text.trimmed());
    namespace print = main_window::print;
    // The grid still holds the empty result of the last case, and no layout is offered for it.
    EXPECT_TRUE(print::choose_layouts(form->objectName(), print::state_of(*form)).isEmpty());
}

TEST_F(monthly_list_test, without_cards_the_years_stay_blank_and_nothing_is_found) {
    // Done before the form opens, since the opening dates come from the cards. The card of company
    // 2 stays and must not lend its year.
    conn().exec(QStringLiteral("DELETE FROM tolid_generate WHERE company = 1"));
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    // Four blanks stand in for the year, so month and day keep their places and the month list can
    // still change them.
    EXPECT_EQ(date(*form, "mdate1"), QStringLiteral("    /01/01"));
    EXPECT_EQ(date(*form, "mdate2"), QStringLiteral("    /01/31"));
    form->list(QStringLiteral("mah"))->setCurrentIndex(11);
    EXPECT_EQ(date(*form, "mdate1"), QStringLiteral("    /12/01"));
    EXPECT_EQ(date(*form, "mdate2"), QStringLiteral("    /12/30"));
    // An empty result counts as a successful calculation: it returns true and raises no message.
    EXPECT_TRUE(form->calculate());
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(form->grid()->data_row_count(), 0);
    EXPECT_EQ(total(*form, "sum_tolid"), QStringLiteral("0.0"));
    EXPECT_EQ(total(*form, "sum_amount"), QStringLiteral("0.0"));
}

TEST_F(monthly_list_test, the_print_shows_the_month_the_filters_and_whole_figures_without_a_point) {
    ui::report_form* form = open();
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    namespace print = main_window::print;
    // Printing works on the calculated grid, hence the click first. Exactly one layout must be
    // offered; otherwise the steps below would have nothing definite to show.
    ASSERT_EQ(print::choose_layouts(form->objectName(), print::state_of(*form)), QStringList{rep});
    ASSERT_TRUE(print::show_layout(rep, *form));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFile::exists(startup::login_state().layout_print_folder + QLatin1Char('/') + rep + QStringLiteral(".rpx")));
    report::preview_window* preview = last_preview();
    ASSERT_NE(preview, nullptr);
    // A reference into the preview's own document, so it may be used only while that preview
    // exists.
    const report::rendered_page& page = preview->document().pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("radif")), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(printed(page, QStringLiteral("tolid")), (QStringList{"1,250", "5", "3", "7"}));
    // Whole prices lose the decimal point but gain thousands separators, while 500.5 keeps its
    // fraction.
    EXPECT_EQ(printed(page, QStringLiteral("tamam")), (QStringList{"1,000", "1,200", "500.5", "10"}));
    EXPECT_EQ(printed(page, QStringLiteral("amount")), (QStringList{"1,250,000", "6,000", "1,501.5", "70"}));
    EXPECT_EQ(printed(page, QStringLiteral("mah")), QStringList{QStringLiteral("فروردين")});
    // With no class, group or collection chosen, the page prints a caption saying so instead of a
    // blank.
    EXPECT_EQ(printed(page, QStringLiteral("mtabag")), QStringList{QStringLiteral("بدون طبقه بندي")});
    EXPECT_EQ(printed(page, QStringLiteral("mgroup")), QStringList{QStringLiteral("بدون گروه بندي")});
    EXPECT_EQ(printed(page, QStringLiteral("part_mix_list")), QStringList{QStringLiteral("بدون مجموع كالا")});
    EXPECT_EQ(printed(page, QStringLiteral("sum_tolid_page")), QStringList{QStringLiteral("1,265")});
    // The plain sum of the printed prices, 1000 + 1200 + 500.5 + 10, not weighted by quantity.
    EXPECT_EQ(printed(page, QStringLiteral("sum_tamam_page")), QStringList{QStringLiteral("2,710.5")});
    EXPECT_EQ(printed(page, QStringLiteral("sum_amount_page")), QStringList{QStringLiteral("1,257,571.5")});
    EXPECT_EQ(printed(page, QStringLiteral("total_caption_page")), QStringList{QStringLiteral("جمع ")});
    EXPECT_TRUE(printed(page, QStringLiteral("sum_amount_report")).isEmpty());
    // Only the ending is compared, including its trailing blank; what comes before it is left
    // open.
    EXPECT_TRUE(printed(page, QStringLiteral("daftar")).value(0).endsWith(QStringLiteral("سال مالي ")));

    // The chosen month and filters print as chosen, rows numbered from 1 again.
    form->list(QStringLiteral("mah"))->setCurrentIndex(6);
    // In this month's range the only card is for 130, which is of class T1, so one row must print.
    form->list(QStringLiteral("mtabag"))->setEditText(QStringLiteral("T1"));
    QTest::mouseClick(form->m_calc, Qt::LeftButton);
    ASSERT_TRUE(print::show_layout(rep, *form));
    const report::rendered_page& second = last_preview()->document().pages.at(0);
    EXPECT_EQ(printed(second, QStringLiteral("mah")), QStringList{QStringLiteral("مهر")});
    EXPECT_EQ(printed(second, QStringLiteral("mtabag")), QStringList{QStringLiteral("T1")});
    EXPECT_EQ(printed(second, QStringLiteral("radif")), QStringList{QStringLiteral("1")});
}

}  // namespace
