/*
 * Writes the SELECT statements that read vouchers, bank accounts and cash sums, and declares
 * columns those statements need. The two filtered reads work alike: the statement is built as
 * text, the company is bound first, and the caller's condition follows in brackets with its own
 * bound values. The declarations go into a catalogue from which ensure_schema adds missing tables,
 * columns and indexes, so a column newly read here must be declared too. Nothing is kept between
 * calls.
 */
#include "schema/accounting_routines.h"

#include "platform/db/connection.h"
#include "schema/catalogue.h"
#include "schema/listing_tables.h"

using namespace db::types;

namespace schema {

namespace {

// A column of the subsidiary account (`number` = the line's number4).
QString account_column(const QString& column, const QString& key, const QString& when_none) {
    // max() makes the subquery give exactly one value: null when no account has the number, and no
    // error if several do. The text names s and sr, so it fits only a statement that uses those
    // aliases for the voucher and its line.
    QString e = QStringLiteral("(SELECT max(h.") + column + QStringLiteral(") FROM hasab_hasab h WHERE h.company = s.company "
                                                                          "AND h.number = sr.") +
                key + QStringLiteral(")");
    // Only a null QString skips the fallback; a pair of SQL quotes is text, not a null. With
    // column name and fallback '' the result is coalesce((SELECT max(h.name) ...), ''), which also
    // covers an account whose own name is null.
    if (!when_none.isNull())
        e = QStringLiteral("coalesce(") + e + QStringLiteral(", ") + when_none + QStringLiteral(")");
    return e;
}

}  // namespace

// The unnamed int is the header's mode; it has no effect, and any value gives the same rows.
db::row_set hasab_seek_sanad(db::connection& conn, const db::condition& where, int, int company) {
    QStringList columns{QStringLiteral("s.serial"),        QStringLiteral("s.date"),          QStringLiteral("s.paygir"),
                        QStringLiteral("s.radif_date"),    QStringLiteral("s.attach"),        QStringLiteral("s.final"),
                        QStringLiteral("s.final_final"),   QStringLiteral("s.control_red"),   QStringLiteral("s.control_green"),
                        QStringLiteral("s.") + db::identifier(QStringLiteral("copy")) + QStringLiteral(" AS copy"),
                        QStringLiteral("s.station"),       QStringLiteral("s.person_save"),   QStringLiteral("s.person_ok"),
                        QStringLiteral("s.number_ataf"),   QStringLiteral("s.date_ataf"),     QStringLiteral("s.desc_ataf"),
                        QStringLiteral("sr.radif"),        QStringLiteral("sr.number1"),      QStringLiteral("sr.number2"),
                        QStringLiteral("sr.number3"),      QStringLiteral("sr.number4"),      QStringLiteral("sr.number5")};
    columns << account_column(QStringLiteral("name"), QStringLiteral("number4"), QStringLiteral("''")) +
                   QStringLiteral(" AS hasab_name")
            << account_column(QStringLiteral("name"), QStringLiteral("number5"), QString()) + QStringLiteral(" AS taf_name");
    for (const char* c : {"center", "projeh", "explain", "debit", "credit", "dollar", "no_dollar", "dollar_change",
                          "quantity", "quantity_change"})
        columns << QStringLiteral("sr.") + QString::fromLatin1(c);
    // The fallback is quoted because the flags are char(1): PostgreSQL refuses a coalesce that
    // mixes a character column with an integer 0.
    for (const char* c : {"c_quantity", "c_dollar", "c_group_taf", "c_control_save", "c_control_aghdam"})
        columns << account_column(QString::fromLatin1(c), QStringLiteral("number4"), QStringLiteral("'0'")) +
                       QStringLiteral(" AS ") + QString::fromLatin1(c);
    // An int column, so the fallback is a bare 0. A line whose number4 finds no account reads 0,
    // although an account's own default is 1.
    columns << account_column(QStringLiteral("taf_ok"), QStringLiteral("number4"), QStringLiteral("0")) +
                   QStringLiteral(" AS taf_ok");
    for (const char* c : {"kharid", "sale", "check_number", "gharar", "nagad", "no_nagad", "anbar", "no_anbar", "dabir",
                          "no_dabir"})
        columns << QStringLiteral("sr.") + QString::fromLatin1(c);
    // Placeholders are matched by position: the company's comes first in the statement, then the
    // condition's.
    QVariantList params{company};
    params += where.params();
    // The brackets keep an OR in the condition inside the company filter: without them, company =
    // ? AND a OR b would also return other companies' vouchers that match b. Both tables have
    // company and serial, so the condition must prefix those with s. or sr.
    return conn.query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                          QStringLiteral(" FROM hasab_sanad s JOIN hasab_sanad_radif sr ON sr.serial = s.serial AND "
                                         "sr.company = s.company WHERE s.company = ? AND (") +
                          where.where() + QStringLiteral(") ORDER BY s.serial, sr.radif"),
                      params);
}

// An account without cash documents is listed here but has no row in nagad_inventory_by_bank, so a
// caller combining the two must expect banks without sums.
db::row_set nagad_bank_sp(db::connection& conn, int company) {
    return conn.query(QStringLiteral("SELECT serial, bank, shoab, num_hasab, first_inventory FROM nagad_bank "
                                     "WHERE company = ? ORDER BY serial"),
                      {company});
}

db::row_set nagad_inventory_by_bank(db::connection& conn, const db::condition& where, int company) {
    // For money_res and kind 1 this writes sum(CASE WHEN no_sanad = 1 THEN money_res ELSE 0 END).
    // A bank whose matching documents are 100 of kind 1 and 40 of kind 3 in money_res gets col1
    // 100, col4 40, and 0 in col7 and col8. Both arguments go into the text unbound, so they must
    // stay constants of the code.
    auto sum_of = [](const char* amount, int kind) {
        return QStringLiteral("sum(CASE WHEN no_sanad = ") + QString::number(kind) + QStringLiteral(" THEN ") +
               QString::fromLatin1(amount) + QStringLiteral(" ELSE 0 END)");
    };
    QVariantList params{company};
    params += where.params();
    // Without ORDER BY the banks come in no fixed order. Documents of other kinds still make a row
    // for their bank, with zeros, unless the condition shuts them out.
    return conn.query(QStringLiteral("SELECT bank, ") + sum_of("money_res", 1) + QStringLiteral(" AS col1, ") +
                          sum_of("money_res", 3) + QStringLiteral(" AS col4, ") + sum_of("money_pay", 2) +
                          QStringLiteral(" AS col7, ") + sum_of("money_pay", 4) +
                          QStringLiteral(" AS col8 FROM nagad_sanad WHERE company = ? AND (") + where.where() +
                          QStringLiteral(") GROUP BY bank"),
                      params);
}

// Each add merges into what is already declared. The listing tables come first: indexes below name
// columns not given here, such as company in hasab_sanad, and catalogue::add throws conflict for
// an index column it cannot find.
void declare_accounting_tables(catalogue& cat) {
    declare_listing_tables(cat);
    const QString company = QStringLiteral("company");
    // A null QString is still a valid QVariant, so default_sql passes it to db::sql_literal
    // instead of treating the column as having no default.
    const QString none;
    // A voucher's head.
    table head(QStringLiteral("hasab_sanad"));
    head.col(QStringLiteral("paygir"), bigint(), 0);
    for (const char* c : {"radif_date", "control_red", "control_green", "copy"})
        head.col(QString::fromLatin1(c), int_(), 0);
    // voucher_paygir leads with company, as the WHERE of hasab_seek_sanad does, so a condition on
    // s.paygir can use both its columns.
    head.col(QStringLiteral("attach"), varchar(500), none)
        .col(QStringLiteral("final_final"), char_(1), QStringLiteral("0"))
        .col(QStringLiteral("station"), varchar(50), none)
        .col(QStringLiteral("person_save"), varchar(50), none)
        .col(QStringLiteral("person_ok"), varchar(50), none)
        .col(QStringLiteral("number_ataf"), varchar(20), none)
        .col(QStringLiteral("date_ataf"), char_(10), none)
        .col(QStringLiteral("desc_ataf"), varchar(200), none)
        .idx(QStringLiteral("voucher_paygir"), {company, QStringLiteral("paygir")});
    cat.add(head);
    // Its lines.
    table lines(QStringLiteral("hasab_sanad_radif"));
    lines.col(QStringLiteral("radif"), int_(), 0);
    for (const char* c : {"number1", "number2"})
        lines.col(QString::fromLatin1(c), varchar(10), none);
    // The general account's code, as the costing reads it.
    lines.col(QStringLiteral("number3"), varchar(4));
    lines.col(QStringLiteral("dollar"), numeric(18, 2), 0)
        .col(QStringLiteral("no_dollar"), int_(), 0)
        .col(QStringLiteral("dollar_change"), numeric(18, 4), 0)
        .col(QStringLiteral("quantity"), numeric(18, 2), 0)
        .col(QStringLiteral("quantity_change"), numeric(18, 4), 0)
        .col(QStringLiteral("check_number"), varchar(20), none);
    // The default 0 applies only when an insert leaves the column out; a null written outright
    // stays, as these columns are nullable.
    for (const char* c : {"kharid", "sale", "gharar", "nagad", "anbar"})
        lines.col(QString::fromLatin1(c), bigint(), 0);
    for (const char* c : {"no_nagad", "no_anbar", "dabir", "no_dabir"})
        lines.col(QString::fromLatin1(c), int_(), 0);
    lines.idx(QStringLiteral("voucher_line_number5"), {company, QStringLiteral("number5")});
    cat.add(lines);
    // The chart of accounts: the general and detail codes of an account and
    // the flags of a subsidiary account.
    table chart(QStringLiteral("hasab_hasab"));
    chart.req(QStringLiteral("level_hasab"), tinyint(), 0)
        .req(QStringLiteral("person"), varchar(10), none)
        .col(QStringLiteral("number3"), varchar(10), none)
        .col(QStringLiteral("number5"), varchar(10))
        .col(QStringLiteral("taf_ok"), int_(), 1);
    // Character flags: the quoted '0' fallback in hasab_seek_sanad depends on this type.
    for (const char* c : {"c_quantity", "c_dollar", "c_group_taf", "c_control_save", "c_control_aghdam"})
        chart.col(QString::fromLatin1(c), char_(1), QStringLiteral("0"));
    chart.idx(QStringLiteral("chart_general_code"), {company, QStringLiteral("number3"), QStringLiteral("level_hasab")});
    cat.add(chart);
    // The accounting settings the viewer reads (the review marks' captions
    // are the login's); a row is made with the company alone.
    table setup(QStringLiteral("hasab_setup"));
    setup.col(company, tinyint());
    for (const char* c : {"gharar", "center", "projeh", "control_check"})
        setup.req(QString::fromLatin1(c), tinyint(), 0);
    cat.add(setup);
    cat.add(table(QStringLiteral("hasab_sanad_save"))
                .col(QStringLiteral("no_sanad"), int_())
                .col(QStringLiteral("sanad"), bigint())
                .col(company, tinyint())
                .col(QStringLiteral("carbar"), varchar(50), none)
                .col(QStringLiteral("amal"), varchar(20), none)
                .col(QStringLiteral("datetime"), varchar(30), none));

    // Invoice heads: totals, deductions, payment and the tax system's mark.
    table invoices(QStringLiteral("sale_book"));
    for (const char* c : {"sum_amount_f", "sum_amount", "car", "bimeh", "maliat", "pish", "menus"})
        invoices.col(QString::fromLatin1(c), numeric(18, 2), 0);
    // kind_totals also names columns not declared here, such as batel and final; add looks them up
    // in the merged table, so they must have been declared before.
    invoices.col(QStringLiteral("money_ok"), int_(), 0)
        .col(QStringLiteral("taxid"), varchar(50), none)
        .idx(QStringLiteral("open_by_person"), {company, QStringLiteral("person"), QStringLiteral("no_sanad")})
        // The newest of a kind by the key's order; the totals of every kind
        // from the key alone, whose trailing columns spare a visit to each
        // invoice's row.
        .idx(QStringLiteral("kind_totals"), {company, QStringLiteral("no_sanad"), QStringLiteral("serial"),
                                             QStringLiteral("batel"), QStringLiteral("final"),
                                             QStringLiteral("sum_amount_f"), QStringLiteral("sum_amount")});
    cat.add(invoices);
    // Cash and cheque documents and their allocation to invoices.
    cat.add(table(QStringLiteral("nagad_sanad"))
                .col(QStringLiteral("check_hasab"), varchar(20), none)
                .col(QStringLiteral("batel"), int_(), 0)
                .col(QStringLiteral("vosol"), int_(), 0)
                .idx(QStringLiteral("allocated_document"), {company, QStringLiteral("serial"), QStringLiteral("no_sanad")}));
    // Goes before the nagad_sanad_factor indexes, whose columns have to be in the catalogue by
    // then.
    declare_cash_factor_table(cat);
    cat.add(table(QStringLiteral("nagad_sanad_factor"))
                .idx(QStringLiteral("allocated_sale"), {company, QStringLiteral("forosh")})
                .idx(QStringLiteral("allocated_purchase"), {company, QStringLiteral("kharid")}));
    // The bank's code, names and company come with the listing tables.
    cat.add(table(QStringLiteral("nagad_bank")).col(QStringLiteral("first_inventory"), numeric(18, 2), 0));
    // Payroll results.
    table payroll(QStringLiteral("person_hogog"));
    payroll.col(QStringLiteral("person"), varchar(20)).col(company, tinyint()).col(QStringLiteral("mah_number"), int_(), 0);
    for (const char* c : {"sum_maliat", "bimeh23", "bimeh7", "sum_add_work", "sum_adding", "khales"})
        payroll.col(QString::fromLatin1(c), numeric(18, 2), 0);
    cat.add(payroll);
    // The products: parts with a production card.
    cat.add(table(QStringLiteral("stock_part")).col(QStringLiteral("unit"), varchar(20)));
    // Any other declaration of these two columns must give the same type, nullability and default,
    // or the later add throws.
    cat.add(table(QStringLiteral("tolid_generate")).col(QStringLiteral("part"), varchar(20)).col(company, tinyint()));
}

}  // namespace schema
