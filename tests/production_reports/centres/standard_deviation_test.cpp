/*
 * Checks the report that sets the average unit cost of a centre's products against the standard on
 * their cards. The fixture adds two centres and writes production cards straight into the
 * database. The first test sets a date range, picks a centre in grid 0 and reads the product rows
 * from grid 1, then holds the totals and the printed page against those rows. The last test covers
 * the right the hub asks for.
 */
#include "production_reports/cost_report_fixture.h"

namespace {

const QString form_name = QStringLiteral("tolid_standard_center");

class standard_deviation_test : public cost_reports_test {
protected:
    void SetUp() override {
        cost_reports_test::SetUp();
        for (const char* c : {"C1", "C2"})
            conn().exec(QStringLiteral("INSERT INTO center (company, center_code, center_name) VALUES (1, ?, ?)"),
                        {QString::fromLatin1(c), QStringLiteral("مركز ") + QString::fromLatin1(c)});
    }
    // The serial doubles as the card number, and the company is fixed at 1. With the defaults
    // final = 1 and batel = 0 a card counts, so a test passes them only for a card that must be
    // left out.
    void card(int serial, const char* date, const char* part, const char* centre, qint64 quantity, const char* amount,
              const char* standard, int final = 1, int batel = 0) {
        conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, center, quantity, "
                                   "amount, standard, final, batel) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {serial, serial, QString::fromLatin1(date), QString::fromLatin1(part), QString::fromLatin1(centre),
                     quantity, number(amount), number(standard), final, batel});
    }
    static QString total(const ui::report_form& form, const char* label) {
        return form.total_label(QString::fromLatin1(label))->text();
    }
};

const QStringList fields{"part", "quantity", "fee", "standard", "mandeh"};

TEST_F(standard_deviation_test, each_product_and_standard_sets_the_centres_average_unit_cost_against_it) {
    card(1, "1403/01/05", "P1", "C1", 3, "1000000", "300000");
    card(2, "1403/01/06", "P2", "C1", 1, "90", "100");
    card(3, "1403/01/07", "P2", "C1", 2, "250", "120");    // another standard: a row of its own
    card(4, "1403/01/07", "P3", "C1", 0, "50", "40");      // only waste: no unit to average
    card(5, "1403/01/08", "P1", "C1", 9, "9", "300000", 1, 1);  // void
    card(6, "1403/01/08", "P1", "C1", 9, "9", "300000", 0);     // not final
    card(7, "1403/03/08", "P1", "C1", 9, "9", "300000");        // out of range
    card(8, "1403/01/08", "P1", "C2", 4, "400", "100");

    ui::report_form* form = open(form_name);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("گزارش انحراف از استاندارد توليدات مراكز & توليد "));
    EXPECT_EQ(form->grid(0)->data_row_count(), 2);
    range(*form, "1403/01/01", "1403/01/31");
    // Row 1 first, then row 0: Qt reports a change of the current cell only when the cell differs,
    // and the product rows have to follow the new range.
    form->grid(0)->setCurrentCell(1, 0);
    form->grid(0)->setCurrentCell(0, 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // 1,000,000 / 3 rounds to 333,333; a product made below its standard
    // shows a negative deviation; one of 250 / 2 = 125 against 120 a positive one.
    EXPECT_EQ(grid_rows(*form, fields, 1),
              (QStringList{"P1|3|333333|300000|33333", "P2|1|90|100|-10", "P2|2|125|120|5", "P3|0||40|"}));
    // Quantities 3 + 1 + 2 + 0 give 6, and deviations 33,333 - 10 + 5 give 33,328; P3 adds nothing
    // to either.
    EXPECT_EQ(total(*form, "sum_quantity"), QStringLiteral("6.0"));
    EXPECT_EQ(total(*form, "sum_mandeh"), QStringLiteral("33,328"));

    const report::rendered_document* doc = print_form(*form, QStringLiteral("tolid_standard_center_rep"));
    ASSERT_NE(doc, nullptr);
    const report::rendered_page& page = doc->pages.at(0);
    EXPECT_EQ(printed(page, QStringLiteral("Mcenter_list")), QStringList{QStringLiteral("مركز C1")});
    EXPECT_EQ(printed(page, QStringLiteral("part")), (QStringList{"P1", "P2", "P2", "P3"}));
    EXPECT_EQ(figures(printed(page, QStringLiteral("sum_quantity_page"))), QStringList{QStringLiteral("6")});
    EXPECT_EQ(figures(printed(page, QStringLiteral("sum_mandeh_report"))), QStringList{QStringLiteral("33328")});

    // The other centre; then a range without any of its final cards.
    form->grid(0)->setCurrentCell(1, 0);
    // 400 / 4 meets the standard of 100 exactly. A zero deviation is blank in the row and in the
    // total, unlike the "0" shown below for a range without cards.
    EXPECT_EQ(grid_rows(*form, fields, 1), QStringList{QStringLiteral("P1|4|100|100|")});
    EXPECT_EQ(total(*form, "sum_mandeh"), QString());
    range(*form, "1403/05/01", "1403/05/31");
    // Row 1 was current, so this move is a real change and refills grid 1 for the new range.
    form->grid(0)->setCurrentCell(0, 0);
    EXPECT_EQ(form->grid(1)->data_row_count(), 0);
    EXPECT_EQ(total(*form, "sum_quantity"), QStringLiteral("0"));
    EXPECT_EQ(total(*form, "sum_mandeh"), QStringLiteral("0"));
    EXPECT_TRUE(layouts(*form).isEmpty());
}

TEST_F(standard_deviation_test, the_hub_opens_it_only_under_its_right) {
    expect_hub_right(QStringLiteral("انحراف از استاندارد توليدات مراكز"), form_name);
}

}  // namespace
