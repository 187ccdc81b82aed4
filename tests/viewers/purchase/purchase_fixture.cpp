/*
 * Puts the rows a purchase viewer test needs straight into the test database and types into the
 * line grid's masked columns. A document is known by its number, its kind and company 1, so calls
 * to invoice, applied and sale_serial for the same document have to pass the same number and kind.
 * A part has to be written before its pack factor can be set.
 */
#include "purchase/purchase_fixture.h"

#include "platform/db/connection.h"
#include "support/grid_typing.h"

void purchase_test::invoice(qint64 serial, const std::vector<line>& lines, int by_pass, qint64 sanad_stock,
                            qint64 hasab, int kind) {
    // The bound values fill only serial, no_sanad, by_pass, sanad_stock and hasab, in that order;
    // hasab goes in as text. The spaces around in_out and attach are stored too, so an expectation
    // on those columns has to allow for them.
    db().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, company, factor, date, final, person, "
                             "person_sale, stock, in_out, attach, by_pass, sanad_stock, hasab, moein, taxid) "
                             "VALUES (?, ?, 1, 'F-9', '1403/01/05', 1, 'P1', '', 'S1', ' داخلي ', ' شرح ', ?, ?, ?, "
                             "'3101', 'T-1')"),
              {serial, kind, by_pass, sanad_stock, QString::number(hasab)});
    // Each line repeats the head's number and kind, which is what ties it to the head. The fee is
    // fixed at 0, so a line's money is given by its amount alone.
    for (const line& l : lines)
        db().exec(QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, company, radif, part, quantity, "
                                 "amount, fee, carton, center) VALUES (?, ?, 1, ?, ?, ?, ?, 0, ?, ?)"),
                  {serial, kind, l.radif, l.part, l.quantity, l.amount, l.carton, l.center});
}

void purchase_test::part(const QString& number, int arzesh) {
    db().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, arzesh) VALUES (1, ?, ?, ?)"),
              {number, QStringLiteral("كالاي ") + number, arzesh});
}

void purchase_test::pack_factor(const QString& number, const QString& zarib1) {
    // An UPDATE, not an insert: for a number that part() has not written it matches no row and
    // stores nothing.
    db().exec(QStringLiteral("UPDATE stock_part SET zarib1 = ? WHERE company = 1 AND number = ?"), {zarib1, number});
}

void purchase_test::type_into_masked_columns(ui::item_grid* g, int row) {
    struct masked_case {
        const char* field;
        const char* keys;
        const char* cell;
        int refused;
    };
    // The cell is what remains once the refused key is dropped: "1,250.5" loses only its point and
    // becomes "1,2505", the comma staying where it was typed.
    const masked_case cases[] = {
        {"carton", "1.5x", "1.5", 1},
        {"request", "7-1", "71", 1},  // the purchase invoice's column alone
        {"expire_date", "1403/02/0a1", "1403/02/01", 1},
        {"tolid_date", "1403-02 1", "140302 1", 1},
        {"dollar_convert", "1,250.5", "1,2505", 1},
        {"dabir", "12/3", "123", 1},
    };
    for (const masked_case& c : cases) {
        const int column = g->column_of(QString::fromLatin1(c.field));
        // A grid without the column skips the case, so one table serves grids with different
        // columns.
        if (column < 0)
            continue;
        // The beep count keeps running from case to case, so each case compares the difference.
        const int before = beeps;
        // A fatal failure here ends this helper only; the calling test goes on.
        ASSERT_TRUE(test_support::type_cell_keys(g, row, column, QString::fromLatin1(c.keys))) << c.field;
        EXPECT_EQ(g->cell(row, column), QString::fromLatin1(c.cell)) << c.field;
        EXPECT_EQ(beeps - before, c.refused) << c.field;
    }
}

void purchase_test::definition(const QString& serial, const QString& name, const QString& percent, int no_add,
                               int arzesh, qint64 num_add) {
    db().exec(QStringLiteral("INSERT INTO sale_add_menus (company, serial, name, percent_add, no_add, arzesh, num_add) "
                             "VALUES (1, ?, ?, ?, ?, ?, ?)"),
              {serial, name, percent, no_add, arzesh, num_add});
}

void purchase_test::applied(qint64 invoice, const QString& serial, const QString& amount, int tik, int kind) {
    db().exec(QStringLiteral("INSERT INTO sale_sanad_add_menus (factor, serial, no_sanad, amount, tik, company) "
                             "VALUES (?, ?, ?, ?, ?, 1)"),
              {invoice, serial, kind, amount, tik});
}

void purchase_test::sale_serial(qint64 invoice, const QString& part, int line, int entry, const QString& serial_in,
                                int kind) {
    // The document number goes into serial, line into radif_sale and entry into radif.
    db().exec(QStringLiteral("INSERT INTO sale_book_serial (company, no_sanad, part, serial, radif_sale, radif, "
                             "serial_in) VALUES (1, ?, ?, ?, ?, ?, ?)"),
              {kind, part, invoice, line, entry, serial_in});
}

QString purchase_test::log_attach(const QString& amal) {
    // The query has no ordering, so the result is definite only while a single log row carries
    // this amal.
    return db().scalar(QStringLiteral("SELECT attach FROM dabir_carbar_control WHERE amal = ?"), {amal}).toString();
}
