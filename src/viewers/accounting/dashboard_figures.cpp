/*
 * Reads the figures of one company from the database with a few grouped queries each and returns
 * them as text rows ready to show or as structs of decimals. The public functions do not depend on
 * one another's results, and the one thing kept between calls is a counter for connection names.
 * The longest path is that of the partner balances: a base query fixes the list of partners, and
 * later queries add allocations and returns to it by index. That step can also read the following
 * year's database, through a connection which open_next_year supplies, or null when there is none.
 * Several queries are pasted together from fixed column names and fragments, so the order of the
 * bound values has to follow the question marks in the finished text.
 */
#include "viewers/accounting/dashboard_figures.h"

#include "platform/db/condition.h"
#include "platform/db/connection.h"
#include "platform/report/number_format.h"
#include "schema/accounting_routines.h"
#include "schema/listing_tables.h"

#include <QHash>
#include <algorithm>
#include <atomic>

namespace viewers::accounting {

namespace {

// A SQL sum over no rows, or over nulls alone, is null; counting it as zero lets callers add and
// subtract without a test of their own.
db::decimal amount(const QVariant& v) { return v.isNull() ? db::decimal() : db::decimal::from_variant(v); }
QString grouped(const db::decimal& d) { return report::format_decimal(d, QStringLiteral("###,###")); }

// The value that marks a final row of nagad_sanad. The queries on that table bind this one, while
// those on sale_book compare final with a plain 1.
QVariant cash_final() { return schema::listing_flag(QStringLiteral("nagad_sanad"), QStringLiteral("final"), 1); }

}  // namespace

// A carbar row admits its user to the company unless its active is 1; a null active is read as 0
// and so admits too. EXISTS keeps a user with several such rows from repeating the company.
std::vector<QStringList> dashboard_companies(db::connection& conn, const QString& user_name) {
    const db::row_set r = conn.query(
        QStringLiteral("SELECT c.name, c.serial FROM company c WHERE EXISTS (SELECT 1 FROM carbar u WHERE "
                       "u.company = c.serial AND u.name = ? AND coalesce(u.active, 0) <> 1) ORDER BY c.serial"),
        {user_name.trimmed()});
    std::vector<QStringList> out;
    // Ordering by serial puts equal serials side by side, so a look at the last row kept is enough
    // to drop repeats: serials 1, 1, 2 leave 1 and 2, with the first name read for 1.
    for (const QVariantList& v : r.rows())
        if (out.empty() || out.back().value(1) != v.value(1).toString())
            out.push_back({v.value(0).toString(), v.value(1).toString()});
    return out;
}

// Limits the company's parts to those that occur in tolid_generate. DISTINCT works on name, number
// and unit together, so a number stored with two units gives two rows.
std::vector<QStringList> dashboard_products(db::connection& conn, int company) {
    const db::row_set r = conn.query(
        QStringLiteral("SELECT DISTINCT p.name, p.number, p.unit FROM stock_part p WHERE p.company = ? AND p.number IN "
                       "(SELECT t.part FROM tolid_generate t WHERE t.company = ?) ORDER BY p.name"),
        {company, company});
    std::vector<QStringList> out;
    for (const QVariantList& v : r.rows())
        out.push_back({v.value(0).toString(), v.value(1).toString(), v.value(2).toString()});
    return out;
}

// Sums the lines of final documents by level 5 account. The joins are inner, so an account without
// such a line is absent rather than shown with zeros, and a null person fails the <> tests just as
// '' and '0' do.
std::vector<detail_balance> detail_balances(db::connection& conn, int company) {
    // Both joins match the company as well, so a line or an account of another company that has
    // the same serial or number cannot enter the sums.
    const db::row_set r = conn.query(
        QStringLiteral("SELECT h.number, h.name, sum(sr.debit), sum(sr.credit) FROM hasab_sanad s "
                       "JOIN hasab_sanad_radif sr ON sr.serial = s.serial AND sr.company = s.company "
                       "JOIN hasab_hasab h ON h.number5 = sr.number5 AND h.company = s.company "
                       "WHERE s.company = ? AND s.final = ? AND h.level_hasab = 5 AND h.person <> '' AND h.person <> '0' "
                       "GROUP BY h.number, h.name ORDER BY ") +
            conn.sql().code(QStringLiteral("h.number")),
        {company, schema::listing_flag(QStringLiteral("hasab_sanad"), QStringLiteral("final"), 1)});
    std::vector<detail_balance> out;
    out.reserve(r.rows().size());
    for (const QVariantList& v : r.rows())
        out.push_back({v.value(0).toString(), v.value(1).toString(), amount(v.value(2)), amount(v.value(3))});
    return out;
}

namespace {

// The cheques of the documents that match `c` (plain column names), newest
// document first: amount, due date, the partner's name ('' when the book has
// no such partner). Only what the panel shows is read: the cash listing's
// other columns and its totals would cost a look-up per cheque and a second
// pass over the documents.
std::vector<QStringList> cheques(db::connection& conn, int company, const db::condition& c, const char* money) {
    // Each part is coalesced before joining, so a partner with a family but no name still gets a
    // caption.
    const QString person = conn.sql().concat(
        {QStringLiteral("trim(coalesce(x.family, ''))"), QStringLiteral("' '"), QStringLiteral("trim(coalesce(x.name, ''))")});
    // The company's question mark stands before those of the condition in the text, so its value
    // must come first; the amount column and the name look-up bind nothing.
    QVariantList params{company};
    params += c.params();
    // A null number stands as 0 among the others, as it always did.
    const db::row_set r = conn.query(
        QStringLiteral("SELECT ") + QString::fromLatin1(money) + QStringLiteral(", resead_date, coalesce((SELECT max(") +
            person +
            QStringLiteral(") FROM file_person x WHERE x.serial = nagad_sanad.person AND x.company = nagad_sanad.company), "
                           "'') FROM nagad_sanad WHERE nagad_sanad.company = ? AND (") +
            c.where() + QStringLiteral(") ORDER BY coalesce(serial, 0) DESC, ") + db::identifier(QStringLiteral("date")) +
            QStringLiteral(", radif"),
        params);
    std::vector<QStringList> out;
    out.reserve(r.rows().size());
    for (const QVariantList& v : r.rows())
        out.push_back({grouped(amount(v.value(0))), v.value(1).toString(), v.value(2).toString()});
    return out;
}

}  // namespace

std::vector<QStringList> received_cheques(db::connection& conn, int company) {
    db::condition c;
    // The parentheses hold the two situations together once the clause is joined to the others;
    // without them the OR would let rows past the remaining tests.
    c.equal(QStringLiteral("batel"), 0).equal(QStringLiteral("final"), cash_final()).add(
        QStringLiteral("(situation = 1 OR situation = 2)"));
    return cheques(conn, company, c, "money_res");
}

// Takes one kind of document, no_sanad 4, and of these the rows whose vosol and situation are both
// 0. The amount comes from money_pay, where the received cheques use money_res.
std::vector<QStringList> paid_cheques(db::connection& conn, int company) {
    db::condition c;
    c.equal(QStringLiteral("batel"), 0)
        .equal(QStringLiteral("final"), cash_final())
        .equal(QStringLiteral("no_sanad"), 4)
        .equal(QStringLiteral("vosol"), 0)
        .equal(QStringLiteral("situation"), 0);
    // The column name is pasted into the SQL, since a name cannot be bound as a value; pass fixed
    // names from the code here, never input.
    return cheques(conn, company, c, "money_pay");
}

namespace {

// payroll_of reads these columns by position, so a change in their number or order has to be made
// in both. count(person) counts rows with a person, not different persons: someone with twelve
// monthly rows adds 12 to the company total.
QString payroll_columns(db::connection& conn) {
    return QStringLiteral("sum(sum_maliat), sum(") +
           conn.sql().exact_sum_of({QStringLiteral("bimeh23"), QStringLiteral("bimeh7")}) +
           QStringLiteral("), sum(bimeh23), count(person), sum(sum_add_work), sum(sum_adding), sum(khales)");
}

// `from` is the index of the first payroll column: 0 for the company totals, 1 when the month
// number stands in front. With 1, maliat is read from column 1 and khales from column 7.
payroll_sums payroll_of(const QVariantList& v, int from) {
    payroll_sums p;
    p.maliat = amount(v.value(from));
    p.bimeh30 = amount(v.value(from + 1));
    p.bimeh23 = amount(v.value(from + 2));
    p.count_person = v.value(from + 3).toLongLong();
    p.sum_add_work = amount(v.value(from + 4));
    p.sum_adding = amount(v.value(from + 5));
    p.khales = amount(v.value(from + 6));
    return p;
}

}  // namespace

payroll_sums payroll_totals(db::connection& conn, int company) {
    const db::row_set r =
        conn.query(QStringLiteral("SELECT ") + payroll_columns(conn) + QStringLiteral(" FROM person_hogog WHERE company = ?"),
                   {company});
    // An aggregate without GROUP BY gives one row even for a company with no payroll, its sums
    // null and its count 0, and amount() turns those nulls into zeros.
    return r.record_count() ? payroll_of(r.rows().front(), 0) : payroll_sums{};
}

std::vector<payroll_sums> payroll_by_month(db::connection& conn, int company) {
    // One grouped read in place of one query per month.
    const db::row_set r = conn.query(QStringLiteral("SELECT mah_number, ") + payroll_columns(conn) +
                                         QStringLiteral(" FROM person_hogog WHERE company = ? AND mah_number BETWEEN 1 "
                                                        "AND 12 GROUP BY mah_number"),
                                     {company});
    // All twelve entries exist from the start, so a month without payroll rows keeps its default
    // sums and the caller can index by month without a check.
    std::vector<payroll_sums> months(12);
    // Month 1 goes to index 0 and month 12 to index 11. The BETWEEN in the query is what keeps
    // this index inside the vector, so the two must change together.
    for (const QVariantList& v : r.rows())
        months[std::size_t(v.value(0).toInt() - 1)] = payroll_of(v, 1);
    return months;
}

// The highest serials come first and the list stops at 20 rows. The query reads amount, number,
// taxid, but a row is returned as amount, state, number.
std::vector<QStringList> latest_invoices(db::connection& conn, int company, int no_sanad) {
    const db::row_set r = conn.query(QStringLiteral("SELECT sum_amount_f, factor, taxid FROM sale_book WHERE company = ? "
                                                    "AND batel = 0 AND no_sanad = ? AND final = 1 ORDER BY serial DESC") +
                                         conn.sql().top(20),
                                     {company, no_sanad});
    std::vector<QStringList> out;
    // The state rests on taxid alone: null and empty both read as an empty string and give the
    // "not sent" caption, anything else the "sent" one.
    for (const QVariantList& v : r.rows())
        out.push_back({grouped(amount(v.value(0))), v.value(2).toString().isEmpty() ? QStringLiteral("ارسال نشده")
                                                                                       : QStringLiteral("ارسال شده"),
                       v.value(1).toString()});
    return out;
}

invoice_totals invoice_totals_of(db::connection& conn, int company) {
    const db::row_set r = conn.query(QStringLiteral("SELECT no_sanad, sum(sum_amount_f), sum(sum_amount) FROM sale_book "
                                                    "WHERE company = ? AND batel = 0 AND final = 1 GROUP BY no_sanad"),
                                     {company});
    invoice_totals t;
    for (const QVariantList& v : r.rows()) {
        const db::decimal with_tax = amount(v.value(1)), before_tax = amount(v.value(2));
        // Two document kinds share each return total, hence the adding: kind 5 with -100 and kind
        // 7 with -50 make -150, which the loop below turns into 150. Kinds not listed count
        // nowhere.
        switch (v.value(0).toInt()) {
        case 1: t.sale_final += with_tax; t.sale += before_tax; break;
        case 2: t.kharid_final += with_tax; t.kharid += before_tax; break;
        case 5: case 7: t.sale_return_final += with_tax; t.sale_return += before_tax; break;
        case 6: case 8: t.kharid_return_final += with_tax; t.kharid_return += before_tax; break;
        default: break;
        }
    }
    // Returns are stored negative; the panel shows what they came to.
    for (db::decimal* d : {&t.sale_return_final, &t.sale_return, &t.kharid_return_final, &t.kharid_return})
        *d = d->abs();
    return t;
}

// Gives a row per account with its balance and a caption of three fields, then an empty row and
// the grand total.
std::vector<QStringList> bank_balances(db::connection& conn, int company, const QString& cut_off) {
    const db::row_set accounts = schema::nagad_bank_sp(conn, company);
    // Without accounts the list is wholly empty, with no total row either.
    if (accounts.rows().empty())
        return {};
    // Every account's documents in one grouped read, not a read per account.
    db::condition c;
    // The cut-off day itself is included.
    c.equal(QStringLiteral("batel"), 0)
        .add(db::identifier(QStringLiteral("date")) + QStringLiteral(" <= ?"), {cut_off})
        .equal(QStringLiteral("final"), cash_final());
    const db::row_set by_bank = schema::nagad_inventory_by_bank(conn, c, company);
    // The map holds pointers into the rows of by_bank, so that row set must stay alive and
    // unchanged until the loop over the accounts is done.
    QHash<qint64, const QVariantList*> sums;
    for (const QVariantList& v : by_bank.rows())
        if (!v.value(0).isNull())
            sums.insert(v.value(0).toLongLong(), &v);
    std::vector<QStringList> out;
    db::decimal total;
    // Stands for an account without documents. Reading any index of an empty list gives a null
    // value, so both pairs come to 0 and the balance is the account's own column 4.
    static const QVariantList none;
    for (const QVariantList& a : accounts.rows()) {
        const QVariantList* found = a.value(0).isNull() ? nullptr : sums.value(a.value(0).toLongLong());
        const QVariantList& v = found ? *found : none;
        // A pair counts 0 when either of its columns is missing.
        auto pair = [&](int x, int y) {
            return v.value(x).isNull() || v.value(y).isNull() ? db::decimal() : amount(v.value(x)) + amount(v.value(y));
        };
        // With 500 and 100 in the first pair, 200 and 50 in the second and 1000 on the account,
        // the balance is 600 - 250 + 1000 = 1350. Were the 100 null, the whole first pair would
        // drop out, the 500 too, leaving 750.
        const db::decimal balance = pair(1, 2) - pair(3, 4) + amount(a.value(4));
        total += balance;
        out.push_back({grouped(balance), a.value(1).toString().trimmed() + QStringLiteral(",") +
                                             a.value(2).toString().trimmed() + QStringLiteral(",") +
                                             a.value(3).toString().trimmed()});
    }
    out.push_back({QString(), QString()});
    out.push_back({grouped(total), QStringLiteral("جمع کل")});
    return out;
}

namespace {

// The kinds of allocation: receipts and payments.
const QString receipt_kind = QStringLiteral(
    "((n.no_sanad = 3 AND n.situation IN (1, 2, 3)) OR n.no_sanad = 1 OR (n.no_sanad = 3 AND n.situation = 7 AND "
    "nf.vagozar = 0))");
// Both conditions expect the aliases n for nagad_sanad and nf for nagad_sanad_factor. They never
// hold together: a no_sanad 3 row in situation 7 is split by vagozar, 0 to receipts and 1 to
// payments. A row that meets neither adds 0 to both sums.
const QString payment_kind = QStringLiteral(
    "((n.no_sanad = 4 AND n.situation IN (0, 3)) OR n.no_sanad = 2 OR (n.no_sanad = 3 AND n.situation = 7 AND "
    "nf.vagozar = 1))");

// The partners whose set holds a key: key -> indexes into the panel's rows.
using key_owners = QHash<QString, std::vector<int>>;

// Turns the open documents of one kind into a look-up from key to partners. A key can have several
// owners, and persons outside `partners` are left out, so each index stored is valid for the
// caller's rows.
key_owners open_set(db::connection& conn, int company, const QString& cut_off, int no_sanad, const char* key,
                    const QHash<QString, int>& partners) {
    const db::row_set r = conn.query(QStringLiteral("SELECT DISTINCT person, ") + QString::fromLatin1(key) +
                                         QStringLiteral(" FROM sale_book WHERE company = ? AND money_ok = 0 AND "
                                                        "no_sanad = ? AND batel = 0 AND ") +
                                         db::identifier(QStringLiteral("date")) + QStringLiteral(" <= ?"),
                                     {company, no_sanad, cut_off});
    key_owners out;
    for (const QVariantList& v : r.rows()) {
        const auto p = partners.constFind(v.value(0).toString().trimmed());
        if (p != partners.constEnd())
            out[v.value(1).toString().trimmed()].push_back(*p);
    }
    return out;
}

// Allocation sums by invoice key (the next year's rows, whose invoices are
// this year's): key, receipts, payments.
db::row_set allocations(db::connection& conn, int company, const char* key, int year) {
    // The join needs all four columns, check number included: a document can be matched by several
    // nagad_sanad rows otherwise, and an allocation would then be summed once for each. No cut-off
    // date applies here.
    return conn.query(QStringLiteral("SELECT nf.") + QString::fromLatin1(key) + QStringLiteral(", sum(CASE WHEN ") +
                          receipt_kind + QStringLiteral(" THEN nf.amount ELSE 0 END), sum(CASE WHEN ") + payment_kind +
                          QStringLiteral(" THEN nf.amount ELSE 0 END) FROM nagad_sanad_factor nf JOIN nagad_sanad n ON "
                                         "n.serial = nf.serial AND n.no_sanad = nf.no_sanad AND n.check_hasab = "
                                         "nf.number_check AND n.company = nf.company WHERE nf.company = ? AND n.batel = 0 "
                                         "AND n.final = ? AND nf.") +
                          db::identifier(QStringLiteral("year")) + QStringLiteral(" = ? GROUP BY nf.") +
                          QString::fromLatin1(key),
                      {company, cash_final(), year});
}

// This year's allocation sums by partner: the allocations whose invoice key
// is in the partner's open set of `set_kind` (`set_key` of the open
// invoices), optionally of one `no_kharid_forosh`: person, receipts, payments.
// The allocation names its invoice as text, whatever the invoice's key.
db::row_set allocations_by_partner(db::connection& conn, int company, const QString& cut_off, int set_kind,
                                   const char* set_key, const char* key, std::optional<int> no_kharid_forosh) {
    const QString date = db::identifier(QStringLiteral("date"));
    // The inner DISTINCT leaves one row per partner and key. If a partner had two open rows with
    // key 15, an allocation of 100 to 15 would count as 200 without it.
    QString sql = QStringLiteral("SELECT o.person, sum(CASE WHEN ") + receipt_kind +
                  QStringLiteral(" THEN nf.amount ELSE 0 END), sum(CASE WHEN ") + payment_kind +
                  QStringLiteral(" THEN nf.amount ELSE 0 END) FROM (SELECT DISTINCT person, ") +
                  QString::fromLatin1(set_key) +
                  QStringLiteral(" AS k FROM sale_book WHERE company = ? AND money_ok = 0 AND no_sanad = ? AND batel = 0 "
                                 "AND ") +
                  date + QStringLiteral(" <= ?) o JOIN nagad_sanad_factor nf ON nf.") + QString::fromLatin1(key) +
                  QStringLiteral(" = CAST(o.k AS VARCHAR(20)) AND nf.company = ? JOIN nagad_sanad n ON n.serial = nf.serial AND "
                                 "n.no_sanad = nf.no_sanad AND n.check_hasab = nf.number_check AND n.company = "
                                 "nf.company WHERE n.batel = 0 AND n.final = ? AND n.") +
                  date + QStringLiteral(" <= ? AND nf.") + db::identifier(QStringLiteral("year")) +
                  QStringLiteral(" = 0");
    // The values follow the question marks: three for the inner select, the company of the join,
    // then final and the cut-off of the outer WHERE. The optional filter is appended after these,
    // so its value goes last.
    QVariantList params{company, set_kind, cut_off, company, cash_final(), cut_off};
    if (no_kharid_forosh) {
        sql += QStringLiteral(" AND nf.no_kharid_forosh = ?");
        params << *no_kharid_forosh;
    }
    // Has to be added after the optional filter, which still belongs to the WHERE clause.
    sql += QStringLiteral(" GROUP BY o.person");
    return conn.query(sql, params);
}

}  // namespace

// The base query decides who appears: partners with at least one final open invoice up to the
// cut-off. Later reads only add to those partners, so someone with nothing but returns is not
// listed. A null `next_year` leaves the next year's share at zero.
std::vector<partner_balance> partner_balances(db::connection& conn, db::connection* next_year, int company,
                                              const QString& cut_off, bool customers) {
    const int invoice_kind = customers ? 1 : 2;
    const QString date = db::identifier(QStringLiteral("date"));
    const db::row_set base = conn.query(
        QStringLiteral("SELECT f.family, f.name, f.laghab, f.serial, f.no_person, f.char_name, sum(s.sum_amount_f), "
                       "sum(") +
            conn.sql().exact_sum_of({QStringLiteral("s.car"), QStringLiteral("s.bimeh"), QStringLiteral("s.maliat"),
                                     QStringLiteral("s.pish"), QStringLiteral("s.menus")}) +
            QStringLiteral(") FROM sale_book s JOIN file_person f ON "
                       "f.serial = s.person AND f.company = s.company WHERE s.company = ? AND s.no_sanad = ? AND "
                       "s.money_ok = 0 AND s.batel = 0 AND s.final = 1 AND s.") +
            date +
            QStringLiteral(" <= ? GROUP BY f.family, f.name, f.laghab, f.serial, f.no_person, f.char_name "
                           "ORDER BY f.family, f.name, f.laghab"),
        {company, invoice_kind, cut_off});
    std::vector<partner_balance> out;
    out.reserve(base.rows().size());
    QHash<QString, int> partners;
    for (const QVariantList& v : base.rows()) {
        partner_balance p;
        p.person_name = v.value(0).toString().trimmed() + QStringLiteral(" ") + v.value(1).toString().trimmed() +
                        QStringLiteral(" ") + v.value(2).toString().trimmed();
        p.person = v.value(3).toString();
        p.no_person = v.value(4).toString();
        p.char_name = v.value(5).toString();
        p.sum_amount_f = amount(v.value(6));
        p.sum_menus = amount(v.value(7));
        // Inserted before the push, so the size is the index the row is about to get. The key is
        // trimmed because the look-ups below trim theirs, and `out` must not be reordered
        // afterwards.
        partners.insert(p.person.trimmed(), int(out.size()));
        out.push_back(std::move(p));
    }
    if (out.empty())
        return out;

    // `key` is the allocation's column and `set_key` the sale_book column it names: forosh goes
    // with factor, kharid with serial. Changing one without the other would match unrelated
    // invoices.
    const char* key = customers ? "forosh" : "kharid";
    const char* set_key = customers ? "factor" : "serial";
    // These run parallel to `out`, one slot per partner, and are folded into it in the last loop.
    std::vector<db::decimal> received(out.size()), paid(out.size()), returned(out.size()), returned_next(out.size());
    // Expects person, receipts, payments in that order. It adds rather than assigns because
    // customers pass through it twice, for invoices and for returns.
    auto add_partner = [&](const QVariantList& v) {
        const auto p = partners.constFind(v.value(0).toString().trimmed());
        if (p == partners.constEnd())
            return;
        received[std::size_t(*p)] += amount(v.value(1));
        paid[std::size_t(*p)] += amount(v.value(2));
    };
    // This year: sales allocations to open invoices (no_kharid_forosh 0) and
    // to open returns (-1); purchase allocations to open invoices by serial.
    if (customers) {
        for (const QVariantList& v : allocations_by_partner(conn, company, cut_off, 1, set_key, key, 0).rows())
            add_partner(v);
        for (const QVariantList& v : allocations_by_partner(conn, company, cut_off, 7, set_key, key, -1).rows())
            add_partner(v);
    } else {
        for (const QVariantList& v : allocations_by_partner(conn, company, cut_off, 2, set_key, key, std::nullopt).rows())
            add_partner(v);
    }

    // This year's returns by partner.
    const db::row_set returns = conn.query(
        QStringLiteral("SELECT person, sum(sum_amount_f) FROM sale_book WHERE company = ? AND no_sanad = ? AND final = 1 "
                       "AND batel = 0 AND ") +
            date + QStringLiteral(" <= ? GROUP BY person"),
        {company, customers ? 7 : 8, cut_off});
    // The query does not test money_ok, so returns count whatever its value; persons missing from
    // the base list are skipped.
    for (const QVariantList& v : returns.rows()) {
        const auto p = partners.constFind(v.value(0).toString().trimmed());
        if (p != partners.constEnd())
            returned[std::size_t(*p)] += amount(v.value(1));
    }

    if (next_year) {
        // The next year's rows name this year's open invoices.
        const key_owners invoices = open_set(conn, company, cut_off, invoice_kind, set_key, partners);
        // These rows carry no person, so the partner is found through the invoice key, and a sum
        // goes to each owner of that key.
        for (const QVariantList& v : allocations(*next_year, company, key, -1).rows()) {
            const auto owners = invoices.constFind(v.value(0).toString().trimmed());
            if (owners == invoices.constEnd())
                continue;
            for (int i : *owners) {
                received[std::size_t(i)] += amount(v.value(1));
                paid[std::size_t(i)] += amount(v.value(2));
            }
        }
        // The next year's returns name their invoice by factor. The customers' set is keyed that
        // way already, while the suppliers' set is keyed by serial and a second one has to be
        // read.
        const key_owners numbers =
            customers ? invoices : open_set(conn, company, cut_off, invoice_kind, "factor", partners);
        const db::row_set later = next_year->query(
            QStringLiteral("SELECT person, factor, sum(sum_amount_f) FROM sale_book WHERE company = ? AND no_sanad = ? "
                           "AND final = 1 AND batel = 0 GROUP BY person, factor"),
            {company, customers ? 5 : 6});
        for (const QVariantList& v : later.rows()) {
            // A return counts only if its own person is among the owners of the invoice number. If
            // suppliers 0 and 2 both have number 15, a return by 2 reduces the balance of 2 and
            // leaves 0 alone.
            const auto p = partners.constFind(v.value(0).toString().trimmed());
            const auto owners = numbers.constFind(v.value(1).toString().trimmed());
            if (p == partners.constEnd() || owners == numbers.constEnd() ||
                std::find(owners->begin(), owners->end(), *p) == owners->end())
                continue;
            returned_next[std::size_t(*p)] += amount(v.value(2));
        }
    }

    for (std::size_t i = 0; i < out.size(); ++i) {
        partner_balance& p = out[i];
        // Each year's sum is made positive by itself before adding, so -100 this year and -40 the
        // next give 140, ready to be subtracted below.
        p.sum_return = returned[i].abs() + returned_next[i].abs();
        p.sum_res = received[i];
        p.sum_pay = paid[i];
        // Receipts lower a customer's balance and payments raise it; for a supplier the signs
        // swap. A customer with invoices of 1000, receipts 600, payments 50, returns 100 and
        // sum_menus 20 comes to 1000 - 600 + 50 - 100 - 20 = 330.
        p.sum_mandeh = customers ? p.sum_amount_f - p.sum_res + p.sum_pay - p.sum_return - p.sum_menus
                                 : p.sum_amount_f + p.sum_res - p.sum_pay - p.sum_return - p.sum_menus;
    }
    return out;
}

// Returns null when the year is not usable or its database does not exist, which partner_balances
// accepts. Otherwise the caller owns the open connection and has to keep it alive while it is
// being read.
std::unique_ptr<db::connection> open_next_year(db::connection& conn, const QString& fiscal_year) {
    const QString year = fiscal_year.trimmed();
    // Compares with '0' to '9' directly because QChar::isDigit would also accept the digits of
    // other scripts. " 1402 " passes after trimming and leads to the database of 1403.
    if (year.size() != 4 || !std::all_of(year.begin(), year.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return nullptr;
    const QString name = db::year_database_name(year.toInt() + 1);
    if (!conn.database_exists(name))
        return nullptr;
    // Numbers the connections so that each gets a name of its own, such as dashboard_next_year_1
    // and then dashboard_next_year_2. Being atomic, it cannot give two threads the same number.
    static std::atomic_int opened{0};
    auto next = std::make_unique<db::connection>(conn.settings(),
                                                 QStringLiteral("dashboard_next_year_") + QString::number(++opened));
    next->open_database(name, false);
    return next;
}

}  // namespace viewers::accounting
