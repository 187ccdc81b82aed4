/*
 * Builds the SELECT statements of the listings from text pieces and runs them with bound values.
 * The caller's condition enters as text through restricted and as values through values; the two
 * belong together, since both put the company first. Listings over a document and its lines mostly
 * go through run, which reads the rows and then finds the totals, while the cash, letter and
 * per-part listings put their own statement together. Table and column names are spliced in as
 * text, so they come from literals here and not from input. Nothing is kept between calls.
 */
#include "schema/listing_routines.h"

#include "platform/db/connection.h"
#include "platform/db/decimal.h"

#include <optional>
#include <vector>

namespace schema {
namespace {

// The name of a row of another table, by its key; '' when there is none.
QString name_of(const QString& table, const QString& name, const QString& key, const QString& value,
                const QString& company) {
    // max makes the subquery give exactly one row, even when the key is repeated, and null when
    // nothing matches, which coalesce turns into ''. `value` and `company` are SQL expressions of
    // the outer statement, not values, so they need a table prefix: a bare column name would be
    // looked up in x first.
    return QStringLiteral("coalesce((SELECT max(x.") + name + QStringLiteral(") FROM ") + table +
           QStringLiteral(" x WHERE x.") + key + QStringLiteral(" = ") + value + QStringLiteral(" AND x.company = ") +
           company + QStringLiteral("), '')");
}

// Works as name_of does, for the family name and first name in file_person. Each half has its own
// coalesce so that a null half does not make the whole name null; the space between them stays
// even then. It adds no placeholder, so the callers' value lists need nothing for it.
QString person_name(const QString& value, const QString& company, const db::dialect& sql) {
    return QStringLiteral("coalesce((SELECT max(") +
           sql.concat({QStringLiteral("trim(coalesce(x.family, ''))"), QStringLiteral("' '"),
                       QStringLiteral("trim(coalesce(x.name, ''))")}) +
           QStringLiteral(") FROM file_person x WHERE x.serial = ") + value + QStringLiteral(" AND x.company = ") +
           company + QStringLiteral("), '')");
}

// A total as exact text, whatever the back end makes of the sum.
QString total(const QString& expression) {
    // A sum over no rows, or over nulls alone, is null and stays null through the cast.
    return QStringLiteral("CAST(sum(") + expression + QStringLiteral(") AS varchar(40))");
}

// The company's own documents and the caller's condition, the company's
// value first.
QString restricted(const QString& company_column, const db::condition& where) {
    // The parentheses keep an OR of the caller inside the company's rows: without them "company =
    // ? AND a OR b" would also return rows of other companies that match b.
    return QStringLiteral(" WHERE ") + company_column + QStringLiteral(" = ? AND (") + where.where() +
           QStringLiteral(")");
}

// Placeholders are filled from left to right, so this order must follow the text of restricted:
// company 3 and a condition holding 1 and 5 bind as 3, 1, 5.
QVariantList values(int company, const db::condition& where) {
    QVariantList v{company};
    v += where.params();
    return v;
}

// The totals of the listed lines, one per expression, as decimal text.
QStringList totals_of(db::connection& conn, const QString& from, const QString& where, const QVariantList& params,
                      const QStringList& totals) {
    // `from`, `where` and `params` must be those of the listing itself, or the totals would cover
    // other lines than the rows. `totals` needs at least one expression, as the select list is
    // made of nothing else.
    QStringList sums;
    for (const QString& t : totals)
        sums << total(t);
    // Without GROUP BY the sums come back as a single row, read by position in the order of
    // `totals`.
    const db::row_set t = conn.query(QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) +
                                         QStringLiteral(" FROM ") + from + where,
                                     params);
    QStringList out;
    for (int i = 0; i < totals.size(); ++i)
        out << (t.record_count() ? t.rows().front().value(i).toString() : QString());
    return out;
}

// The embedded database's totals of the listed lines from the rows read,
// when each total is of a column the rows carry plainly (`columns` selects
// it as it stands, under a name no other column takes) and every value of
// it is stored as a whole number: their sum's text is then what its sum
// gives, and the lines are not read a second time for it. Nothing
// otherwise, or when a sum would leave 64 bits. (The server's sum of a
// decimal column keeps the column's places, which its values as read do not
// tell.)
std::optional<QStringList> whole_totals(const db::row_set& rows, const QString& columns, const QStringList& totals) {
    // The separators added at both ends let the search match whole items only: "sr.debit" is found
    // in "sr.credit, sr.debit, sr.explain", but "sr.number4" is not found in "sr.number4 AS
    // hasab".
    const QString selected = QStringLiteral(", ") + columns + QStringLiteral(", ");
    std::vector<int> at;
    for (const QString& t : totals) {
        if (!selected.contains(QStringLiteral(", ") + t + QStringLiteral(", ")))
            return std::nullopt;
        // "sr.debit" gives "debit"; without a dot lastIndexOf returns -1, so mid(0) keeps the
        // whole name.
        const QString name = t.mid(t.lastIndexOf(QLatin1Char('.')) + 1);
        const int i = rows.column_index(name);
        // A name that occurs twice in the result could point at the wrong column, so the shortcut
        // is given up.
        if (i < 0 || rows.column_names().count(rows.column_names().at(i)) != 1)
            return std::nullopt;
        at.push_back(i);
    }
    std::vector<qint64> sums(at.size(), 0);
    // Tells a column of nulls alone, whose total is "", from one whose values add up to 0, whose
    // total is "0".
    std::vector<bool> any(at.size(), false);
    for (const QVariantList& r : rows.rows()) {
        for (std::size_t k = 0; k < at.size(); ++k) {
            const QVariant& v = r.at(at[k]);
            if (v.isNull())
                continue;
            // One value of another type, such as 1.5 or a number stored as text, gives up the
            // shortcut for all the totals, not just its own column, and the database sums them
            // instead.
            if (v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Int)
                return std::nullopt;
            // The builtin reports overflow instead of leaving it undefined: 9223372036854775807
            // plus 1 ends the shortcut here, and the wrapped sum is never used.
            if (__builtin_add_overflow(sums[k], v.toLongLong(), &sums[k]))
                return std::nullopt;
            any[k] = true;
        }
    }
    QStringList out;
    for (std::size_t k = 0; k < at.size(); ++k)
        out << (any[k] ? QString::number(sums[k]) : QString());
    return out;
}

// `from` must call the document head `s`, because the company test is on s.company. The same text
// and values serve both the rows and the totals. Totals come back in the order of `totals`,
// whatever the order of the columns.
listing run(db::connection& conn, const QString& columns, const QString& from, const db::condition& condition,
            const QString& order, const QStringList& totals, int company) {
    const QString where = restricted(QStringLiteral("s.company"), condition);
    const QVariantList params = values(company, condition);
    listing out;
    out.rows = conn.query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + from + where +
                              QStringLiteral(" ORDER BY ") + order,
                          params);
    std::optional<QStringList> whole;
    // Any other back end goes straight to the second query; on SQLite that query runs only when
    // whole_totals returned nothing.
    if (conn.kind() == db::backend::sqlite)
        whole = whole_totals(out.rows, columns, totals);
    if (whole)
        out.totals = std::move(*whole);
    else
        out.totals = totals_of(conn, from, where, params, totals);
    return out;
}

}  // namespace

// An aggregate without GROUP BY gives one row even for a company without vouchers, with both dates
// null. The unnamed argument has no effect.
db::row_set hasab_max_min_date(db::connection& conn, int, int company) {
    return conn.query(QStringLiteral("SELECT min(date) AS min_date, max(date) AS max_date FROM hasab_sanad "
                                     "WHERE company = ?"),
                      {company});
}

// The join compares the company as well as the serial, so that a line of another company with the
// same serial is not picked up. Debit and credit are selected plainly, without an alias; written
// otherwise they would no longer match in whole_totals, and SQLite would read the lines twice.
listing hasab_list_sanad(db::connection& conn, const db::condition& condition, int, int company) {
    const QString c = QStringLiteral("s.company");
    return run(conn,
               QStringLiteral("sr.credit, sr.debit, sr.explain, sr.projeh, sr.center, ") +
                   name_of(QStringLiteral("hasab_hasab"), QStringLiteral("name"), QStringLiteral("number"),
                           QStringLiteral("sr.number5"), c) +
                   QStringLiteral(" AS taf_name, ") +
                   name_of(QStringLiteral("hasab_hasab"), QStringLiteral("name"), QStringLiteral("number"),
                           QStringLiteral("sr.number4"), c) +
                   QStringLiteral(" AS hasab_name, sr.number5, sr.number4 AS hasab, s.date, s.serial"),
               QStringLiteral("hasab_sanad s JOIN hasab_sanad_radif sr ON sr.serial = s.serial AND sr.company = s.company"),
               condition, QStringLiteral("s.date, s.serial"), {QStringLiteral("sr.debit"), QStringLiteral("sr.credit")},
               company);
}

// `lines` 0 gives whole documents with joined names and no totals; any other value gives the
// summary columns and two totals.
listing nagad_sanad_list(db::connection& conn, const db::condition& condition, int, int lines, int company) {
    // The condition uses the plain column names, so the table keeps its own.
    const QString c = QStringLiteral("nagad_sanad.company");
    QString from = QStringLiteral("nagad_sanad");
    if (lines == 0) {
        // The documents whole, as the cash viewers show them: every stored
        // column and the names of the partner, bank, centre and project.
        // Each name is looked up once per code (a received-cheque document
        // holds a row per cheque), not per row: among the codes the listed
        // rows name, but for the company's bank accounts, which are few and
        // which the cash viewers read whole anyway, so that the rows are not
        // read once more for them.
        const QString where = restricted(c, condition);
        const QVariantList params = values(company, condition);
        // Holds the values in the order of the placeholders in the final text: first those of the
        // inner SELECT that becomes d, then those of each join. With company 3 and a condition
        // holding 7, that is 3, 7 for d, then 3, 3, 7 for the person, 3 for the bank, and 3, 3, 7
        // each for the centre and the project.
        QVariantList all = params;
        // Returns the text of one join and, as a side effect, appends that join's values to `all`,
        // so the calls must come in the order in which the joins stand in the statement.
        auto names = [&](const QString& alias, const QString& table, const QString& key, const QString& column,
                         const QString& selected, bool listed_codes = true) {
            all << company;
            QString among;
            if (listed_codes) {
                all += params;
                // The plain column names of the condition resolve to nagad_sanad here, the
                // subquery's own table, before the outer x.
                among = QStringLiteral(" AND x.") + key + QStringLiteral(" IN (SELECT nagad_sanad.") + column +
                        QStringLiteral(" FROM nagad_sanad") + where + QStringLiteral(")");
            }
            // GROUP BY leaves at most one row per code, so a join cannot multiply the documents,
            // and LEFT JOIN keeps a document whose code names nothing.
            return QStringLiteral(" LEFT JOIN (SELECT x.") + key + QStringLiteral(" AS code, ") + selected +
                   QStringLiteral(" FROM ") + table + QStringLiteral(" x WHERE x.company = ?") + among +
                   QStringLiteral(" GROUP BY x.") + key + QStringLiteral(") ") + alias + QStringLiteral(" ON ") +
                   alias + QStringLiteral(".code = d.") + column;
        };
        const QString person = conn.sql().concat(
            {QStringLiteral("trim(coalesce(x.family, ''))"), QStringLiteral("' '"), QStringLiteral("trim(coalesce(x.name, ''))")});
        // One join after the other: each adds its values in its place.
        QString joins = names(QStringLiteral("p"), QStringLiteral("file_person"), QStringLiteral("serial"),
                              QStringLiteral("person"),
                              QStringLiteral("max(") + person + QStringLiteral(") AS person_name, max(x.no_person) AS no_person"));
        // Kept as separate statements: C++ does not fix the order in which the operands of + are
        // evaluated, and each call changes `all`.
        joins += names(QStringLiteral("b"), QStringLiteral("nagad_bank"), QStringLiteral("serial"), QStringLiteral("bank"),
                       QStringLiteral("max(x.bank) AS bank_name"), false);
        joins += names(QStringLiteral("ce"), QStringLiteral("center"), QStringLiteral("center_code"),
                       QStringLiteral("center"), QStringLiteral("max(x.center_name) AS center_name"));
        joins += names(QStringLiteral("pr"), QStringLiteral("projeh"), QStringLiteral("projeh_code"),
                       QStringLiteral("projeh"), QStringLiteral("max(x.projeh_name) AS projeh_name"));
        listing out;
        // The filter sits inside d, where nagad_sanad is the only table, so the condition's plain
        // names cannot clash with columns of the joins. no_person has no coalesce and is null when
        // the person is not found.
        out.rows = conn.query(
            QStringLiteral("SELECT d.*, coalesce(p.person_name, '') AS person_name, p.no_person, "
                           "coalesce(b.bank_name, '') AS bank_name, coalesce(ce.center_name, '') AS center_name, "
                           "coalesce(pr.projeh_name, '') AS projeh_name FROM (SELECT nagad_sanad.* FROM ") +
                from + where + QStringLiteral(") d") + joins + QStringLiteral(" ORDER BY d.serial, d.radif"),
            all);
        return out;
    }
    // Here bank_name is the name of the account in bank_hasab, looked up in hasab_hasab, whereas
    // the whole documents take it from nagad_bank. situation_name is always ''.
    QString cols = QStringLiteral("money_res, money_pay, projeh, center, ") +
                   name_of(QStringLiteral("hasab_hasab"), QStringLiteral("name"), QStringLiteral("number"),
                           QStringLiteral("nagad_sanad.bank_hasab"), c) +
                   QStringLiteral(" AS bank_name, '' AS situation_name, babat, ") +
                   person_name(QStringLiteral("nagad_sanad.person"), c, conn.sql()) +
                   QStringLiteral(" AS person_name, vosol_date, resead_date, date, nagad_sanad.") +
                   db::identifier(QStringLiteral("no")) + QStringLiteral(" AS no, serial");
    const QString where = restricted(QStringLiteral("nagad_sanad.company"), condition);
    const QVariantList params = values(company, condition);
    listing out;
    out.rows = conn.query(QStringLiteral("SELECT ") + cols + QStringLiteral(" FROM ") + from + where +
                              QStringLiteral(" ORDER BY date, serial"),
                          params);
    // This shape does not go through run, whose company test needs the alias `s`, so its totals
    // take a second query on either back end.
    out.totals = totals_of(conn, from, where, params, {QStringLiteral("money_res"), QStringLiteral("money_pay")});
    return out;
}

// The table has no alias, so the condition must use the plain column names of nagad_bank.
db::row_set nagad_bank_sp(db::connection& conn, const db::condition& condition, int company) {
    return conn.query(QStringLiteral("SELECT serial, bank, shoab, num_hasab, no_hasab FROM nagad_bank") +
                          restricted(QStringLiteral("company"), condition) + QStringLiteral(" ORDER BY serial"),
                      values(company, condition));
}

// Totals are read by position and their order differs from the columns: totals[0] is the quantity,
// while the first column of a row is the amount. Lines are joined on serial, no_sanad and company
// together.
listing anbar_book_acc(db::connection& conn, const db::condition& condition, int company, int) {
    const QString c = QStringLiteral("s.company");
    return run(conn,
               QStringLiteral("sr.amount, sr.fee, sr.quantity, ") +
                   name_of(QStringLiteral("projeh"), QStringLiteral("projeh_name"), QStringLiteral("projeh_code"),
                           QStringLiteral("sr.projeh"), c) +
                   QStringLiteral(" AS projeh_name, sr.projeh, ") +
                   name_of(QStringLiteral("center"), QStringLiteral("center_name"), QStringLiteral("center_code"),
                           QStringLiteral("sr.center"), c) +
                   QStringLiteral(" AS center_name, sr.center, s.in_out, ") + person_name(QStringLiteral("s.person"), c, conn.sql()) +
                   QStringLiteral(" AS person_name, s.person, ") +
                   name_of(QStringLiteral("stock_stock"), QStringLiteral("name"), QStringLiteral("serial"),
                           QStringLiteral("s.stock"), c) +
                   QStringLiteral(" AS stock_name, ") +
                   name_of(QStringLiteral("stock_part"), QStringLiteral("name"), QStringLiteral("number"),
                           QStringLiteral("sr.part"), c) +
                   QStringLiteral(" AS part_name, sr.part, s.date, s.serial"),
               QStringLiteral("stock_book s JOIN stock_book_radif sr ON sr.serial = s.serial AND sr.no_sanad = s.no_sanad "
                              "AND sr.company = s.company"),
               condition, QStringLiteral("s.date, s.serial"),
               {QStringLiteral("sr.quantity"), QStringLiteral("sr.fee"), QStringLiteral("sr.amount")}, company);
}

// The two persons of an invoice are looked up separately, each '' when its code names nobody.
// station is always ''. Discount and fee are listed but not totalled.
listing sale_list_book(db::connection& conn, const db::condition& condition, int company, int) {
    const QString c = QStringLiteral("s.company");
    return run(conn,
               QStringLiteral("sr.amount, sr.takhfif, sr.fee, sr.quantity, sr.carton, ") +
                   name_of(QStringLiteral("center"), QStringLiteral("center_name"), QStringLiteral("center_code"),
                           QStringLiteral("sr.center"), c) +
                   QStringLiteral(" AS center_name, sr.center, ") +
                   person_name(QStringLiteral("s.person_sale"), c, conn.sql()) + QStringLiteral(" AS person_name_sale, ") +
                   person_name(QStringLiteral("s.person"), c, conn.sql()) +
                   QStringLiteral(" AS person_name, s.person, '' AS station, ") +
                   name_of(QStringLiteral("stock_stock"), QStringLiteral("name"), QStringLiteral("serial"),
                           QStringLiteral("s.stock"), c) +
                   QStringLiteral(" AS stock_name, ") +
                   name_of(QStringLiteral("stock_part"), QStringLiteral("name"), QStringLiteral("number"),
                           QStringLiteral("sr.part"), c) +
                   QStringLiteral(" AS part_name, sr.part, s.date, s.factor, s.serial"),
               QStringLiteral("sale_book s JOIN sale_book_radif sr ON sr.serial = s.serial AND sr.no_sanad = s.no_sanad "
                              "AND sr.company = s.company"),
               condition, QStringLiteral("s.date, s.serial"), {QStringLiteral("sr.quantity"), QStringLiteral("sr.amount")},
               company);
}

// One row per letter, with no line table joined. The two name lookups bind nothing, so the company
// and the condition's values fill all the placeholders; totals stays empty.
listing Dabir_sanad_list(db::connection& conn, const db::condition& condition, int company) {
    const QString c = QStringLiteral("s.company");
    listing out;
    out.rows = conn.query(QStringLiteral("SELECT s.mozoh, s.vahead_gir, ") + person_name(QStringLiteral("s.gir"), c, conn.sql()) +
                              QStringLiteral(" AS gir_name, s.vahead_faras, ") +
                              person_name(QStringLiteral("s.faras"), c, conn.sql()) +
                              QStringLiteral(" AS faras_name, s.peavast, s.nameh_date, s.nameh_num, s.daftar_num, "
                                             "s.daftar_date FROM dabir_sanad s") +
                              restricted(c, condition) + QStringLiteral(" ORDER BY s.daftar_num"),
                          values(company, condition));
    return out;
}

listing sale_quantity_part(db::connection& conn, const db::condition& condition, int company, int) {
    // The inner join leaves out lines whose part has no stock_part row, from the rows and the
    // totals alike. The sums rely on a part number occurring once per company, since a second row
    // would count its lines twice.
    const QString from = QStringLiteral(
        "sale_book s JOIN sale_book_radif sr ON sr.serial = s.serial AND sr.no_sanad = s.no_sanad "
        "AND sr.company = s.company JOIN stock_part p ON p.number = sr.part AND p.company = s.company");
    const QString where = restricted(QStringLiteral("s.company"), condition);
    const QVariantList params = values(company, condition);
    // Grouping is by part alone, so name and unit need an aggregate, which PostgreSQL insists on.
    // The loop below reads these five columns by position.
    const db::row_set sums =
        conn.query(QStringLiteral("SELECT sr.part, max(p.name), max(p.unit), ") + total(QStringLiteral("sr.quantity")) +
                       QStringLiteral(", ") + total(QStringLiteral("sr.amount")) + QStringLiteral(" FROM ") + from +
                       where + QStringLiteral(" GROUP BY sr.part ORDER BY sr.part"),
                   params);
    // The average price is worked out exactly here rather than by the back
    // end, whose division of decimals differs (and may go through a double).
    std::vector<QVariantList> rows;
    rows.reserve(sums.rows().size());
    for (const QVariantList& r : sums.rows()) {
        const db::decimal quantity = db::decimal::from_variant(r.value(3));
        const db::decimal amount = db::decimal::from_variant(r.value(4));
        // The zero test comes first so that nothing is divided by zero. An amount of 1000 over a
        // quantity of 3 gives 333.33; a zero quantity gives "0", without places.
        const QString fee = quantity.is_zero() ? QStringLiteral("0") : (amount / quantity).to_string(2);
        rows.push_back({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), quantity.to_string(),
                        amount.to_string(), fee});
    }
    listing out;
    // The names must stay in the order in which the loop pushes the values.
    out.rows = db::row_set::of({QStringLiteral("part"), QStringLiteral("part_name"), QStringLiteral("unit"),
                                QStringLiteral("quantity"), QStringLiteral("amount"), QStringLiteral("fee")},
                               std::move(rows));
    // Summed over the lines again, not over the grouped rows.
    out.totals = totals_of(conn, from, where, params, {QStringLiteral("sr.quantity"), QStringLiteral("sr.amount")});
    return out;
}

}  // namespace schema
