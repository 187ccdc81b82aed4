#include "center_fixture.h"

#include "base_data/activity/amount_text.h"
#include "base_data/centers/center_amal.h"
#include "base_data/centers/center_texts.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/data_combo.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

using namespace centers;
using namespace activity;

namespace {

TEST(amount_text, totals_show_exactly_under_their_patterns) {
    struct row {
        const char* value;
        const char* pattern;
        const char* shown;
    } rows[] = {
        {"0", "###,###", ""},
        {"", "###,###", ""},
        {"0", "###,##0.0#", "0.0"},
        {"1234567.456", "###,##0.0#", "1,234,567.46"},
        {"2.5", "###,##0.0#", "2.5"},
        {"12.5", "###,###", "13"},
        {"-1500", "###,###", "-1,500"},
        {"9007199254740993", "###,###", "9,007,199,254,740,993"},
    };
    for (const row& r : rows)
        EXPECT_EQ(format_amount(QString::fromLatin1(r.value), QString::fromLatin1(r.pattern)), QString::fromLatin1(r.shown))
            << r.value << " " << r.pattern;
    EXPECT_EQ(divide_amount(QStringLiteral("1000"), QStringLiteral("3")), QStringLiteral("333.33"));
    EXPECT_EQ(divide_amount(QStringLiteral("1000"), QStringLiteral("0.00")), QStringLiteral("0"));
    EXPECT_EQ(divide_amount(QStringLiteral("10.5"), QStringLiteral("2.25")), QStringLiteral("4.67"));
}

class center_amal_test : public center_db_test {
protected:
    void SetUp() override {
        center_db_test::SetUp();
        put_center(QStringLiteral("010"), QStringLiteral("cutting"));
        put_center(QStringLiteral("020"), QStringLiteral("sewing"));
        auto exec = [this](const char* sql) {
            const QString s = QString::fromUtf8(sql);
            conn().exec(s, QVariantList(s.count(QLatin1Char('?')), company));
        };
        // Vouchers 7, 8 (two lines) and 9 of the centre, one not final, one of another centre.
        exec("INSERT INTO hasab_sanad (serial, final, date, company) VALUES (7, '1', '1402/01/05', ?), "
             "(8, '1', '1402/02/01', ?), (9, '1', '1402/03/01', ?), (10, '0', '1402/03/02', ?), (11, '1', '1402/04/01', ?)");
        exec("INSERT INTO hasab_sanad_radif (serial, center, debit, credit, company) VALUES (7, '010', 100, 0, ?), "
             "(8, '010', 250, 0, ?), (8, '010', 0, 40, ?), (9, '010', 5, 7, ?), (10, '010', 999, 999, ?), "
             "(11, '020', 1, 1, ?)");
        exec("INSERT INTO nagad_sanad (serial, no_sanad, final, date, center, money_res, money_pay, company, no) VALUES "
             "(1, 1, '1', '1402/01/01', '010', 1000, 0, ?, 'a'), (2, 3, '1', '1402/01/02', '010', 500, 0, ?, 'b'), "
             "(3, 2, '1', '1402/01/03', '010', 0, 70, ?, 'c'), (4, 1, '0', '1402/01/03', '010', 9, 0, ?, 'd')");
        exec("INSERT INTO stock_book (serial, no_sanad, final_acc, date, company) VALUES (1, 1, 1, '1402/01/01', ?), "
             "(1, 2, 1, '1402/01/01', ?)");
        exec("INSERT INTO stock_book_radif (serial, no_sanad, center, quantity, fee, amount, company) VALUES "
             "(1, 1, '010', 2.5, 10.25, 25.63, ?), (1, 1, '010', 1, 3, 3, ?), (1, 2, '010', 4, 1, 4, ?)");
        exec("INSERT INTO sale_book (serial, no_sanad, factor, final, date, company) VALUES (5, 1, 'F5', 1, '1402/02/02', ?), "
             "(6, 2, 'P6', 1, '1402/02/02', ?)");
        exec("INSERT INTO sale_book_radif (serial, no_sanad, center, quantity, amount, company) VALUES "
             "(5, 1, '010', 3, 1000, ?), (6, 2, '010', 0, 0, ?)");
        exec("INSERT INTO dabir_sanad (daftar_num, no_sanad, final, center, daftar_date, company) VALUES "
             "(1, 1, 1, '010', '1401/12/01', ?), (2, 1, 1, '010', '1402/02/01', ?), (3, 2, 1, '010', '1402/02/01', ?)");
        exec("INSERT INTO person_person (person, name, family, center, company) VALUES ('P2', 'b', 'x', '010', ?), "
             "('P1', 'a', 'y', '010', ?), ('P3', 'c', 'z', '020', ?)");
        exec("INSERT INTO stock_part (number, name, unit, company) VALUES ('M1', 'machine', 'u', ?)");
        exec("INSERT INTO amval_sanad (part, label, kharid_price, tamam, date, center, company) VALUES "
             "('M1', 'A1', 100, 10, '1402/01/01', '010', ?), ('M1', 'A2', 100, 20, '1402/01/01', '010', ?), "
             "('M1', 'A3', 101, 30, '1402/01/01', '010', ?)");
    }
    amal_result tab(amal_tab t, const QString& from = QStringLiteral("1400/01/01"),
                    const QString& to = QStringLiteral("1402/12/29")) {
        return query_tab(conn(), t, QStringLiteral("010"), from, to, company);
    }
};

TEST_F(center_amal_test, each_tabs_totals_equal_the_sums_of_the_centres_final_documents) {
    const amal_result v = tab(amal_tab::vouchers);
    EXPECT_EQ(v.rows.record_count(), 4);
    EXPECT_EQ(v.totals, (QStringList{QStringLiteral("355"), QStringLiteral("47")}));
    EXPECT_EQ(tab(amal_tab::receipts).totals, QStringList{QStringLiteral("1,500")});
    EXPECT_EQ(tab(amal_tab::payments).totals, QStringList{QStringLiteral("70")});
    EXPECT_EQ(tab(amal_tab::store_in).totals,
              (QStringList{QStringLiteral("3.5"), QStringLiteral("13.25"), QStringLiteral("29")}));
    EXPECT_EQ(tab(amal_tab::store_out).totals, (QStringList{QStringLiteral("4.0"), QStringLiteral("1.0"), QStringLiteral("4")}));
    EXPECT_EQ(tab(amal_tab::sales).totals,
              (QStringList{QStringLiteral("3.0"), QStringLiteral("333.33"), QStringLiteral("1,000")}));
    // A quantity total of 0 gives a fee of 0.
    EXPECT_EQ(tab(amal_tab::purchases).totals, (QStringList{QStringLiteral("0.0"), QStringLiteral("0.0"), QString()}));
    const amal_result a = tab(amal_tab::assets);
    ASSERT_EQ(a.rows.record_count(), 1);
    EXPECT_EQ(a.rows.rows().front().value(a.rows.column_index(QStringLiteral("fee"))).toLongLong(), 100);
    EXPECT_EQ(a.totals, (QStringList{QStringLiteral("3"), QStringLiteral("301"), QStringLiteral("60")}));
}

TEST_F(center_amal_test, empty_dates_widen_or_empty_the_period_as_each_tab_reads_them) {
    const QString empty = calendar::empty_date;
    EXPECT_EQ(tab(amal_tab::vouchers, empty, QStringLiteral("1402/02/30")).rows.record_count(), 3);
    EXPECT_EQ(tab(amal_tab::vouchers, QStringLiteral("1400/01/01"), empty).totals,
              (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(tab(amal_tab::letters_in, empty, empty).rows.record_count(), 2);
    EXPECT_EQ(tab(amal_tab::letters_in, QStringLiteral("1402/01/01"), empty).rows.record_count(), 1);
    EXPECT_EQ(tab(amal_tab::letters_out, empty, empty).rows.record_count(), 1);
    const amal_result staff = tab(amal_tab::staff, empty, empty);
    ASSERT_EQ(staff.rows.record_count(), 2);
    EXPECT_EQ(staff.rows.rows().front().value(staff.rows.column_index(QStringLiteral("person"))).toString(),
              QStringLiteral("P1"));
}

TEST_F(center_amal_test, the_window_queries_the_current_tab_only_and_bands_even_documents) {
    conn().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, final, date, company) VALUES (1, '1', '1401/01/01', ?)"),
                {company});
    auto f = std::make_unique<center_amal>(&conn(), said.prompts());
    EXPECT_EQ(f->mdate1->date_text(), QStringLiteral("1401/01/01"));
    EXPECT_EQ(f->mdate2->date_text(), QStringLiteral("1402/04/01"));
    f->m_calc->click();
    EXPECT_EQ(said.notices, QStringList{amal_no_center});

    ASSERT_TRUE(f->choose(QStringLiteral("010")));
    f->m_calc->click();
    ui::item_grid* g = f->grids[0];
    ASSERT_EQ(g->data_row_count(), 4);
    const QColor sample(240, 240, 224);
    const int last = g->columnCount() - 1;
    QStringList tinted;
    for (int r = 0; r < 4; ++r)
        if (g->item(r, 0)->background().color() == sample)
            tinted << g->cell(r, last);
    EXPECT_EQ(tinted, (QStringList{QStringLiteral("8"), QStringLiteral("8")}));
    EXPECT_EQ(f->grids[1]->data_row_count(), 0);
    EXPECT_EQ(f->totals[1][0]->text(), QStringLiteral("0"));

    f->SSCommand2->click();
    EXPECT_EQ(f->SSCommand2->text(), amal_names_button);
    f->SSCommand2->click();
    EXPECT_EQ(f->SSCommand2->text(), amal_codes_button);
    EXPECT_EQ(g->horizontalHeaderItem(5)->text(), amal_names_button);

    f->SSTab1->setCurrentIndex(1);
    f->mdate1->set_date_text(QStringLiteral("1402/09/09"));
    f->m_calc->click();
    EXPECT_EQ(f->totals[1][0]->text(), QStringLiteral("0"));
    EXPECT_EQ(f->grids[0]->data_row_count(), 4);
}

}  // namespace
