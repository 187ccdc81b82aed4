/*
 * Exercises page set-ups, report titles and the print date read through a test database, mostly
 * against rows the tests insert themselves. The fixture builds the startup tables and clears two
 * process-wide values, the login state and the current page set-up, around each test. Some calls
 * take the company as an argument and others from the login state, so a test of the latter sets
 * the active company first.
 */
#include "startup/report_setup.h"

#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "support/test_db.h"

#include <gtest/gtest.h>

using namespace startup;

namespace {

class startup_report_setup : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        schema::catalogue cat;
        declare_startup_tables(cat);
        schema::ensure_schema(conn(), cat);
        reset_login_state();
        current_page_setup() = page_setup{};
    }
    // The login state and page set-up outlive the fixture object; without this reset a company
    // such as 4 or 5 would carry over into later tests of the same process.
    void TearDown() override {
        reset_login_state();
        current_page_setup() = page_setup{};
        db_test::TearDown();
    }
    // Only form, top margin, name, date flag and company vary. The fixed numbers reappear in the
    // expected values, which run form, paper, top, bottom, left, right, height, width, date flag.
    // The bound list follows the column order, not the parameter order.
    void page_row(int company, const QString& name, int form, int top, int date_off) {
        conn().exec(QStringLiteral("INSERT INTO printer_driver (printer_no_form, printer_no_paper, printer_topmargin, "
                                   "printer_bottommargin, printer_leftmargin, printer_rightmargin, printer_height, "
                                   "printer_width, report_name, carbar_name, print_date_time, company) "
                                   "VALUES (?, 256, ?, 11, 12, 13, 2000, 3000, ?, '', ?, ?)"),
                    {form, top, name, date_off, company});
    }
    // name1 is the identifier looked up, name2 the title used when name3 is empty.
    void title_row(int company, const QString& id, const QString& name2, const QString& name3) {
        conn().exec(QStringLiteral("INSERT INTO tittle_report (company, name1, name2, name3) VALUES (?, ?, ?, ?)"),
                    {company, id, name2, name3});
    }
};

TEST_F(startup_report_setup, a_company_without_rows_gets_the_defaults) {
    page_row(2, QStringLiteral("main"), 1, 99, 1);  // another company's row does not count
    EXPECT_EQ(load_page_setup(conn(), 1, QStringLiteral("tolid_book_rep")),
              (page_setup{2, 9, 150, 150, 150, 150, 1000, 1000, 0}));
}

TEST_F(startup_report_setup, the_reports_own_row_comes_before_main) {
    page_row(1, QStringLiteral("main"), 1, 50, 0);
    page_row(1, QStringLiteral("tolid_book_rep"), 2, 70, 1);
    // The row was stored in lower case and is asked for in upper case, so the name match must
    // ignore case. Top margin 70 shows the report's own row won over the 50 of "main".
    EXPECT_EQ(load_page_setup(conn(), 1, QStringLiteral("TOLID_BOOK_REP")),
              (page_setup{2, 256, 70, 11, 12, 13, 2000, 3000, 1}));
    // With no row of its own, this report falls back to "main" of the same company.
    EXPECT_EQ(load_page_setup(conn(), 1, QStringLiteral("other_rep")), (page_setup{1, 256, 50, 11, 12, 13, 2000, 3000, 0}));
}

TEST_F(startup_report_setup, setup_report_page_fills_the_current_values_for_the_active_company) {
    login_state_mut().active_company = 4;
    page_row(4, QStringLiteral("main"), 1, 321, 1);
    // The call returns the top margin and also fills current_page_setup().
    EXPECT_EQ(setup_report_page(conn(), QStringLiteral("x_rep")), 321);
    EXPECT_EQ(current_page_setup(), (page_setup{1, 256, 321, 11, 12, 13, 2000, 3000, 1}));
    login_state_mut().active_company = 5;
    // Company 5 has no rows, so the values left by company 4 must be replaced by the defaults, not
    // kept.
    EXPECT_EQ(setup_report_page(conn(), QStringLiteral("x_rep")), 150);
    EXPECT_EQ(current_page_setup(), default_page_setup());
}

TEST_F(startup_report_setup, an_old_single_row_table_becomes_the_general_row) {
    // A database of before: no stamp of the set-up's.
    conn().sql().set_schema_stamp(conn(), QString());
    conn().exec_direct(QStringLiteral("DROP TABLE printer_driver"));
    conn().exec_direct(QStringLiteral("CREATE TABLE printer_driver (printer_no_form int, printer_no_paper int, "
                                      "printer_topmargin int, printer_bottommargin int, printer_leftmargin int, "
                                      "printer_rightmargin int, printer_height int, printer_width int, company smallint)"));
    // No columns are named here, so the nine values must follow the CREATE TABLE order: 77 lands
    // in printer_topmargin and the last 1 in company.
    conn().exec(QStringLiteral("INSERT INTO printer_driver VALUES (1, 9, 77, 0, 0, 0, 0, 0, 1)"));
    schema::catalogue cat;
    declare_startup_tables(cat);
    // This second run meets the narrower table: it must add report_name and name the existing row
    // "main", or the lookup by report below would miss it and give 150 instead of 77.
    schema::ensure_schema(conn(), cat);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT report_name FROM printer_driver")).toString(), QStringLiteral("main"));
    EXPECT_EQ(load_page_setup(conn(), 1, QStringLiteral("any_rep")).printer_topmargin, 77);
    EXPECT_EQ(load_page_setup(conn(), 1, QStringLiteral("any_rep")).print_date_off, 0);
}

TEST_F(startup_report_setup, report_title_prefers_the_users_own_title) {
    title_row(1, QStringLiteral("TOLID_PRODUCT_BOOK"), QStringLiteral("دفتر محصولات"), QStringLiteral(""));
    title_row(1, QStringLiteral("tolid_generate"), QStringLiteral("كارت توليد"), QStringLiteral("كارت ساخت"));
    title_row(2, QStringLiteral("tolid_product_book"), QStringLiteral("شركت دوم"), QStringLiteral(""));
    // The identifier is trimmed and matched without regard to case; name3 is empty here, so name2
    // is the answer.
    EXPECT_EQ(report_title(conn(), 1, QStringLiteral(" tolid_PRODUCT_book ")), QStringLiteral("دفتر محصولات"));
    EXPECT_EQ(report_title(conn(), 1, QStringLiteral("tolid_generate")), QStringLiteral("كارت ساخت"));
    EXPECT_EQ(report_title(conn(), 1, QStringLiteral("no_such_report")), QString());
    login_state_mut().active_company = 2;
    // This overload has no company argument and takes it from the login state.
    EXPECT_EQ(report_title(conn(), QStringLiteral("tolid_product_book")), QStringLiteral("شركت دوم"));
}

TEST_F(startup_report_setup, report_title_takes_the_identifier_as_a_value) {
    title_row(1, QStringLiteral("a"), QStringLiteral("t"), QStringLiteral(""));
    // Pasted into the SQL text, the quotes would make the condition true for the row and "t" would
    // come back. Bound as a value, it is just a name that no row has.
    EXPECT_EQ(report_title(conn(), 1, QStringLiteral("x' OR '1'='1")), QString());
}

TEST_F(startup_report_setup, print_date_text_comes_from_the_server_clock) {
    // Emptied first, so that text from an earlier stamp cannot satisfy the checks.
    print_date_text().clear();
    stamp_print_date(conn());
    EXPECT_EQ(print_date_text().size(), 21);
    EXPECT_EQ(print_date_text().at(4), QLatin1Char('/'));
}

}  // namespace
