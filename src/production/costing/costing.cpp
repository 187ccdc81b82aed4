#include "production/costing/costing.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "production/costing/account_finding.h"
#include "production/costing/costing_texts.h"
#include "production/costing/production_settings.h"
#include "production/costing/month_names.h"
#include "startup/table_helpers.h"

#include <algorithm>
#include <map>
#include <type_traits>
#include <utility>

namespace production::costing {

namespace {

using db::decimal;

const QString log_table = QStringLiteral("tolid_carbar_control");

// The settings keep their amounts in the area's own type until it is
// db::decimal everywhere; either converts exactly through its text.
template <class T>
decimal as_decimal(const T& v) {
    if constexpr (std::is_same_v<T, decimal>)
        return v;
    else
        return decimal::from_text(v.text(8));
}

// A sum the database took in whole units of 10^-scale.
decimal scaled(const QVariant& units, int scale) { return decimal::from_variant(units) * unit(scale); }

QString account_code_sql(db::connection& conn) {
    return conn.sql().concat({QStringLiteral("r.number3"), QStringLiteral("'/'"), QStringLiteral("r.number4")});
}

// The final voucher lines of the company in the range; `scope` adds the
// centre or project condition.
QString ledger_from() {
    return QStringLiteral(
        " FROM hasab_sanad_radif r JOIN hasab_sanad h ON h.serial = r.serial AND h.company = r.company "
        "WHERE h.final = '1' AND h.company = ? AND r.company = ? AND h.date BETWEEN ? AND ? ");
}

QString finding_condition(db::connection& conn, const QString& purposes) {
    return QStringLiteral(" AND ") + account_code_sql(conn) +
           QStringLiteral(" IN (SELECT trim(f.moein) FROM hasab_finding f WHERE f.company = ? AND f.no_sanad ") +
           purposes + QStringLiteral(")");
}

decimal ledger_sum(db::connection& conn, int company, cost_element e, const date_range& range,
                   const QString& scope, const QVariantList& scope_values) {
    QVariantList values{company, company, range.first, range.last, company, finding_purpose(e)};
    values += scope_values;
    const QVariant sum = conn.scalar(QStringLiteral("SELECT sum(r.debit - r.credit)") + ledger_from() +
                                         finding_condition(conn, QStringLiteral("= ?")) + scope,
                                     values);
    return decimal::from_variant(sum);
}

bool divisible(const decimal& total, const decimal& divisor) { return !total.is_zero() && !divisor.is_zero(); }

void finish(costing_row& r) {
    r.tamam = decimal();
    for (cost_element e : all_cost_elements)
        if (e != cost_element::mali)
            r.tamam += r.actual[static_cast<int>(e)];
    r.tamam_mali = r.tamam + r.actual[static_cast<int>(cost_element::mali)];
}

int index_of(cost_element e) { return static_cast<int>(e); }

QString work_columns() {
    QStringList c{QStringLiteral("part"), QStringLiteral("center"), QStringLiteral("projeh"), QStringLiteral("quantity"),
                  QStringLiteral("mavad_s"), QStringLiteral("amal_s"), QStringLiteral("period_quantity"),
                  QStringLiteral("period"), QStringLiteral("sarbar_s"), QStringLiteral("astah_s"),
                  QStringLiteral("sayar_s"), QStringLiteral("mali_s")};
    for (cost_element e : all_cost_elements)
        c << element_stem(e) + QStringLiteral("_r");
    c << QStringLiteral("tamam") << QStringLiteral("tamam_mali");
    return c.join(QStringLiteral(", "));
}

decimal six(const decimal& d) { return d.rounded(6); }

// The unit cost split for the amount: whole part and millionths, same sign.
struct split_cost {
    qint64 whole = 0;
    qint64 millionths = 0;
};
split_cost split(const decimal& value6) {
    split_cost s;
    s.whole = value6.to_int64();
    s.millionths = ((value6 - decimal(s.whole)) * decimal(qint64(1000000))).to_int64();
    return s;
}

// quantity × (whole + millionths / 10^6), rounded half away from zero to
// thousandths in integers: the database multiplies, nothing goes through a
// double before the last division.
QString amount_sql() {
    return QStringLiteral(
        "quantity * ? + (CASE WHEN quantity * ? >= 0 THEN (quantity * ? + 500) / 1000 "
        "ELSE (quantity * ? - 500) / 1000 END) / 1000.0");
}
QVariantList amount_values(const decimal& tamam6) {
    const split_cost s = split(tamam6);
    return {s.whole, s.millionths, s.millionths, s.millionths};
}

run_hook& the_run_hook() {
    static run_hook hook;
    return hook;
}

void half_way() {
    // A copy: the hook may be changed while it holds this run.
    if (const run_hook hook = the_run_hook())
        hook();
}

QString range_attach(const date_range& range) {
    return texts::calc_log_attach + range.first + texts::calc_log_to + range.last;
}

// The write-back of one costing row: every card of its product (and
// project) in the range whose columns do not already hold the values. A
// card rewritten unchanged costs the server a whole new row version and
// its index entries, so a repeated run of an unchanged month writes
// nothing; the values are the same either way.
QString changed_cards_update(db::connection& conn, const QStringList& columns, const QStringList& values, mode m) {
    const QString differs =
        conn.kind() == db::backend::postgres ? QStringLiteral(" IS DISTINCT FROM ") : QStringLiteral(" IS NOT ");
    QStringList sets, changed;
    for (int i = 0; i < columns.size(); ++i) {
        sets << columns[i] + QStringLiteral(" = ") + values[i];
        changed << columns[i] + differs + QStringLiteral("(") + values[i] + QStringLiteral(")");
    }
    QString sql = QStringLiteral("UPDATE tolid_generate SET ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE company = ? AND part = ? AND date BETWEEN ? AND ?");
    if (m == mode::by_project)
        sql += QStringLiteral(" AND coalesce(projeh, '') = ?");
    return sql + QStringLiteral(" AND (") + changed.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}
QVariantList changed_cards_values(const QVariantList& values, int company, const costing_row& r,
                                  const date_range& range, mode m) {
    QVariantList v = values;
    v << company << r.part << range.first << range.last;
    if (m == mode::by_project)
        v << r.projeh;
    return v + values;
}

// The write-back of every costing row in one statement: `sets` of the
// cards of the range of each product (and project) in `source` (as v),
// where one of `changed` holds.
void update_cards_joined(db::connection& conn, const QString& target, const QString& source, const QStringList& sets,
                         const QStringList& changed, int company, const date_range& range, mode m) {
    QString sql = QStringLiteral("UPDATE ") + target + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM ") + source +
                  QStringLiteral(" v WHERE tolid_generate.company = ? AND tolid_generate.part = v.part "
                                 "AND tolid_generate.date BETWEEN ? AND ?");
    if (m == mode::by_project)
        sql += QStringLiteral(" AND coalesce(tolid_generate.projeh, '') = v.projeh");
    conn.exec(sql + QStringLiteral(" AND (") + changed.join(QStringLiteral(" OR ")) + QStringLiteral(")"),
              {company, range.first, range.last});
}

// The server's write-back of every costing row in one statement: the
// cards of the range joined to the work table, which the run has just
// filled with the rows' values at six places, so that the server plans and
// walks the cards once and the values cross to it once. Its numerics
// multiply exactly and round half away from zero, so the amount and the
// period quantity are the products themselves; the statement writes the
// same values as the embedded database's (below), to the same cards whose
// columns do not already hold them.
void update_cards_from_work_table(db::connection& conn, int company, const date_range& range, mode m) {
    QStringList sets, changed;
    const auto set = [&](const QString& column, const QString& value) {
        sets << column + QStringLiteral(" = ") + value;
        changed << QStringLiteral("tolid_generate.") + column + QStringLiteral(" IS DISTINCT FROM ") + value;
    };
    set(QStringLiteral("tamam"), QStringLiteral("round(v.tamam, 3)"));
    set(QStringLiteral("tamam_r"), QStringLiteral("v.tamam_mali"));
    set(QStringLiteral("amount"), QStringLiteral("round(tolid_generate.quantity * v.tamam, 3)"));
    set(QStringLiteral("period"), QStringLiteral("v.period"));
    set(QStringLiteral("period_quantity"), QStringLiteral("tolid_generate.quantity * v.period"));
    for (cost_element e : all_cost_elements)
        if (m == mode::all_products || e == cost_element::mavad)
            set(element_stem(e) + QStringLiteral("_s"), QStringLiteral("v.") + element_stem(e) + QStringLiteral("_s"));
    for (cost_element e : all_cost_elements)
        set(element_stem(e) + QStringLiteral("_r"), QStringLiteral("v.") + element_stem(e) + QStringLiteral("_r"));
    update_cards_joined(conn, QStringLiteral("tolid_generate"), db::identifier(monthly_work_table), sets, changed,
                        company, range, m);
}

// The values of changed_cards_update's expressions for one costing row of
// the monthly run, in the order of its `?`.
QVariantList monthly_card_values(const costing_row& r, mode m) {
    const decimal tamam6 = six(r.tamam);
    const decimal period6 = six(r.period);
    QVariantList v{tamam6.rounded(3).to_variant(), six(r.tamam_mali).to_variant()};
    v += amount_values(tamam6);
    v << period6.to_variant() << (period6 * decimal(qint64(1000000))).to_int64();
    for (cost_element e : all_cost_elements)
        if (m == mode::all_products || e == cost_element::mavad)
            v << six(r.standard[index_of(e)]).to_variant();
    for (cost_element e : all_cost_elements)
        v << six(r.actual[index_of(e)]).to_variant();
    return v;
}

// The embedded database's write-back in one statement too. A statement a
// product reached the product's cards through its index, a page for nearly
// every card, and the connection's page cache, far smaller than the cards,
// wrote pages out again and again. The values a product's statement would
// bind (changed_cards_update's expressions, their `?` in order) go into a
// table of this connection, whose columns take no type, so that each keeps
// what was bound, under an index by product; one statement walks the cards
// in their table's order, none of their own indexes, and finds each card's
// values by that index.
const QString card_values_table = QStringLiteral("Tmp_tolid_card_values");

// The monthly run's cost columns of a card and their expressions, their
// `?` taken in the order of monthly_card_values.
std::pair<QStringList, QStringList> monthly_card_columns(mode m) {
    QStringList columns{QStringLiteral("tamam"), QStringLiteral("tamam_r"), QStringLiteral("amount"),
                        QStringLiteral("period"), QStringLiteral("period_quantity")};
    QStringList values{QStringLiteral("?"), QStringLiteral("?"), amount_sql(), QStringLiteral("?"),
                       QStringLiteral("quantity * ? / 1000000.0")};
    for (cost_element e : all_cost_elements)
        if (m == mode::all_products || e == cost_element::mavad) {
            columns << element_stem(e) + QStringLiteral("_s");
            values << QStringLiteral("?");
        }
    for (cost_element e : all_cost_elements) {
        columns << element_stem(e) + QStringLiteral("_r");
        values << QStringLiteral("?");
    }
    return {columns, values};
}

QStringList card_value_names(int values) {
    QStringList names{QStringLiteral("part"), QStringLiteral("projeh")};
    for (int i = 1; i <= values; ++i)
        names << QStringLiteral("a%1").arg(i);
    return names;
}

void update_cards_through_values(db::connection& conn, int company, const date_range& range,
                                 const std::vector<costing_row>& rows, mode m) {
    const auto [columns, values] = monthly_card_columns(m);
    int n = 0;
    QStringList sets, changed;
    for (int i = 0; i < columns.size(); ++i) {
        QString expr;
        for (const QChar ch : values[i])
            expr += ch == QLatin1Char('?') ? QStringLiteral("v.a%1").arg(++n) : QString(ch);
        sets << columns[i] + QStringLiteral(" = ") + expr;
        changed << QStringLiteral("tolid_generate.") + columns[i] + QStringLiteral(" IS NOT (") + expr +
                       QStringLiteral(")");
    }
    const QStringList names = card_value_names(n);

    // Made once a connection, wide enough for either mode: a table made
    // again at every run would make the connection prepare its statements
    // again.
    const QString table = db::identifier(card_values_table);
    if (!conn.sql().temp_table_exists(conn, card_values_table)) {
        const QString most = monthly_card_columns(mode::all_products).second.join(QString());
        conn.exec_direct(QStringLiteral("CREATE TEMP TABLE ") + table + QStringLiteral(" (") +
                         card_value_names(static_cast<int>(most.count(QLatin1Char('?')))).join(QStringLiteral(", ")) +
                         QStringLiteral(")"));
        conn.exec_direct(QStringLiteral("CREATE INDEX temp.tmp_tolid_card_values_part ON ") + table +
                         QStringLiteral(" (part, projeh)"));
    }
    conn.exec(QStringLiteral("DELETE FROM ") + table);
    constexpr std::size_t rows_at_once = 500;
    const QString head = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                         names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
    const QString tuple = QStringLiteral("(?") + QStringLiteral(", ?").repeated(n + 1) + QStringLiteral(")");
    for (std::size_t first = 0; first < rows.size(); first += rows_at_once) {
        const std::size_t last = std::min(rows.size(), first + rows_at_once);
        QStringList tuples;
        QVariantList params;
        for (std::size_t r = first; r < last; ++r) {
            params << rows[r].part << rows[r].projeh;
            params += monthly_card_values(rows[r], m);
            tuples << tuple;
        }
        conn.exec(head + tuples.join(QStringLiteral(", ")), params);
    }

    update_cards_joined(conn, QStringLiteral("tolid_generate NOT INDEXED"), table, sets, changed, company, range, m);
}

// Every card of a costed product (and project) in the range, final or not,
// whether the write-back changed it or not.
int cards_of(const std::vector<costing_row>& rows) {
    int n = 0;
    for (const costing_row& r : rows)
        n += r.cards;
    return n;
}

}  // namespace

QString whole_units_sql(const QString& column, int scale) {
    QString factor = QStringLiteral("1");
    factor += QString(scale, QLatin1Char('0'));
    return QStringLiteral("CAST(round(coalesce(%1, 0) * %2) AS bigint)").arg(column, factor);
}

decimal unit(int scale) { return decimal(decimal::integer(1), scale); }

namespace {

// `sql` lists a product's code and its sum in whole units of two places.
std::map<QString, decimal> totals_by_part(db::connection& conn, int company, const QString& sql) {
    std::map<QString, decimal> out;
    for (const QVariantList& r : conn.query(sql, {company}).rows())
        out[r.value(0).toString().trimmed()] += scaled(r.value(1), 2);
    return out;
}

}  // namespace

std::map<QString, decimal> formula_material_totals(db::connection& conn, int company, const QString& column) {
    return totals_by_part(conn, company,
                          QStringLiteral("SELECT h.part, sum(%1) FROM tolid_product_mavad m JOIN tolid_product h "
                                         "ON h.serial = m.serial AND h.company = m.company WHERE m.company = ? "
                                         "GROUP BY h.part")
                              .arg(whole_units_sql(column, 2)));
}

std::map<QString, decimal> stage_time_totals(db::connection& conn, int company, const QString& column) {
    return totals_by_part(
        conn, company,
        QStringLiteral("SELECT part, sum(%1) FROM tolid_product_period WHERE company = ? GROUP BY part")
            .arg(whole_units_sql(column, 2)));
}

// --- element totals -----------------------------------------------------------

decimal company_element_total(db::connection& conn, int company, cost_element e, const date_range& range,
                              const production_settings& settings) {
    const decimal fixed = as_decimal(settings.of(e).fixed_total);
    if (!fixed.is_zero())
        return fixed;
    return ledger_sum(conn, company, e, range,
                      QStringLiteral(" AND r.center IN (SELECT l.center FROM center_list_tolid l "
                                     "WHERE l.company = ? AND l.no = 3)"),
                      {company})
        .abs();
}

element_values company_element_totals(db::connection& conn, int company, const date_range& range,
                                      const production_settings& settings) {
    element_values t;
    for (cost_element e : all_cost_elements)
        t[index_of(e)] = company_element_total(conn, company, e, range, settings);
    return t;
}

decimal ledger_element_total(db::connection& conn, int company, cost_element e, const date_range& range) {
    return ledger_element_balance(conn, company, e, range).abs();
}

decimal ledger_element_balance(db::connection& conn, int company, cost_element e, const date_range& range) {
    return ledger_sum(conn, company, e, range, QString(), {});
}

decimal project_element_total(db::connection& conn, int company, cost_element e, const date_range& range,
                              const QString& projeh) {
    return ledger_sum(conn, company, e, range, QStringLiteral(" AND coalesce(r.projeh, '') = ?"), {projeh})
        .abs();
}

std::vector<balance_row> balances_list(db::connection& conn, int company, const date_range& range, mode m) {
    QString sql = QStringLiteral("SELECT r.number3, r.number4, sum(r.debit - r.credit)") + ledger_from() +
                  finding_condition(conn, QStringLiteral("BETWEEN ? AND ?"));
    QVariantList values{company, company, range.first, range.last, company, first_finding_purpose,
                        unabsorbed_purpose - 1};
    if (m == mode::by_project) {
        sql += QStringLiteral(" AND r.center IN (SELECT l.center FROM center_list_tolid l "
                              "WHERE l.company = ? AND l.no IN (3, 4))");
        values << company;
    }
    sql += QStringLiteral(" GROUP BY r.number3, r.number4 ORDER BY ") + conn.sql().code(QStringLiteral("r.number3")) +
           QStringLiteral(", ") + conn.sql().code(QStringLiteral("r.number4"));
    std::vector<balance_row> rows;
    for (const QVariantList& r : conn.query(sql, values).rows())
        rows.push_back({r.value(0).toString() + QLatin1Char('/') + r.value(1).toString(),
                        decimal::from_variant(r.value(2)).to_int64()});
    return rows;
}

void store_balances(db::connection& conn, int company, const QString& month, const std::vector<balance_row>& rows,
                    bool replace) {
    const QString mah = month.trimmed();
    if (replace)
        conn.exec(QStringLiteral("DELETE FROM tolid_calc_hasab WHERE company = ? AND mah = ?"), {company, mah});
    for (const balance_row& r : rows)
        conn.exec(QStringLiteral("INSERT INTO tolid_calc_hasab (moein, mandeh, company, mah) VALUES (?, ?, ?, ?)"),
                  {r.account, r.balance, company, mah});
}

// --- costing rows ---------------------------------------------------------------

std::vector<costing_row> products_of_range(db::connection& conn, int company, const date_range& range, mode m) {
    // Work-in-process shares in hundredths of a percent: the equivalent
    // quantities add up exactly in whole ten-thousandths of a unit.
    const QString share = whole_units_sql(QStringLiteral("c.darsad"), 2);
    const QString part = QStringLiteral("coalesce(c.part, '')");
    const QString projeh = QStringLiteral("coalesce(c.projeh, '')");
    QString sql;
    // One pass over every card of the range: the final ones give the
    // quantities, and all of them are the cards the write-back covers.
    const QString final_only = QStringLiteral(" HAVING sum(CASE WHEN c.final = 1 THEN 1 ELSE 0 END) > 0 ");
    if (m == mode::all_products) {
        sql = QStringLiteral("SELECT %1, '', sum(CASE WHEN coalesce(c.final, 0) <> 1 THEN 0 "
                             "WHEN coalesce(c.darsad, 0) = 0 THEN c.quantity * 10000 "
                             "WHEN c.choice = 1 THEN c.quantity * (10000 - %2) ELSE c.quantity * %2 END), count(*) "
                             "FROM tolid_generate c WHERE c.company = ? AND c.date BETWEEN ? AND ? "
                             "GROUP BY %1")
                  .arg(part, share) +
              final_only + QStringLiteral("ORDER BY %1").arg(conn.sql().code(part));
    } else {
        sql = QStringLiteral("SELECT %1, %2, sum(CASE WHEN c.final = 1 THEN c.quantity END) * 10000, count(*) "
                             "FROM tolid_generate c WHERE c.company = ? AND c.date BETWEEN ? AND ? "
                             "GROUP BY %1, %2")
                  .arg(part, projeh) +
              final_only + QStringLiteral("ORDER BY %1, %2").arg(conn.sql().code(part), conn.sql().code(projeh));
    }
    std::vector<costing_row> rows;
    for (const QVariantList& r : conn.query(sql, {company, range.first, range.last}).rows()) {
        costing_row row;
        row.part = r.value(0).toString().trimmed();
        row.projeh = r.value(1).toString().trimmed();
        row.quantity = scaled(r.value(2), 4);
        row.cards = r.value(3).toInt();
        rows.push_back(std::move(row));
    }
    if (rows.empty())
        return rows;

    const std::map<QString, decimal> periods = stage_time_totals(conn, company, QStringLiteral("period"));

    std::map<QString, element_values> standards;
    if (m == mode::all_products) {
        QStringList columns;
        for (cost_element e : all_cost_elements)
            columns << element_stem(e);
        for (const QVariantList& r :
             conn.query(QStringLiteral("SELECT part, ") + columns.join(QStringLiteral(", ")) +
                            QStringLiteral(" FROM tolid_product WHERE company = ? ORDER BY serial"),
                        {company})
                 .rows()) {
            const QString p = r.value(0).toString().trimmed();
            if (standards.count(p))
                continue;  // the first formula of the product stands
            element_values v;
            for (int i = 0; i < 6; ++i)
                v[i] = decimal::from_variant(r.value(i + 1));
            standards[p] = v;
        }
    } else {
        for (const auto& [part, total] : formula_material_totals(conn, company, QStringLiteral("m.amount")))
            standards[part][index_of(cost_element::mavad)] += total;
    }

    for (costing_row& row : rows) {
        if (auto s = standards.find(row.part); s != standards.end())
            row.standard = s->second;
        if (auto p = periods.find(row.part); p != periods.end())
            row.period = p->second;
        row.period_quantity = row.quantity * row.period;
    }
    return rows;
}

running_sums sums_of(const std::vector<costing_row>& rows) {
    running_sums s;
    for (const costing_row& r : rows) {
        s.hours += r.period_quantity;
        s.quantity += r.quantity;
        s.material += r.quantity * r.standard[index_of(cost_element::mavad)];
        for (int i = 0; i < 6; ++i)
            s.standard[i] += r.standard[i];
    }
    return s;
}

decimal allocate(const QString& base, const decimal& total, qint64 rate, const costing_row& row,
                 const running_sums& sums) {
    const QStringList& bases = allocation_bases();
    const int which = static_cast<int>(bases.indexOf(base));
    switch (which) {
    case 0:  // direct labour hours
        return divisible(total, sums.hours) ? total * row.period / sums.hours : decimal();
    case 1:  // quantity produced
        return divisible(total, sums.quantity) ? total / sums.quantity : decimal();
    case 2:  // standard direct material cost
        return divisible(total, sums.material)
                   ? total * row.standard[index_of(cost_element::mavad)] / sums.material
                   : decimal();
    case 3: case 4: case 5: case 6: case 7: {  // standard cost of amal .. mali
        const int k = which - 2;  // amal 1 .. mali 5 in element order
        const qint64 q = row.stored_quantity();
        if (!divisible(total, sums.standard[k]) || q == 0)
            return decimal();
        return total * row.standard[k] / (sums.standard[k] * decimal(q));
    }
    case 8:  // fixed rate
        return decimal(rate);
    case 9:  // fixed rate per direct labour hour
        return decimal(rate) * row.period;
    default:
        return decimal();
    }
}

void cost_all_products(std::vector<costing_row>& rows, const element_values& totals,
                       const production_settings& settings) {
    const running_sums sums = sums_of(rows);
    const decimal& materials = totals[index_of(cost_element::mavad)];
    for (costing_row& r : rows) {
        r.actual[index_of(cost_element::mavad)] =
            divisible(materials, sums.material)
                ? materials * r.standard[index_of(cost_element::mavad)] / sums.material
                : decimal();
        for (cost_element e : all_cost_elements) {
            if (e == cost_element::mavad)
                continue;
            const element_setting& s = settings.of(e);
            r.actual[index_of(e)] = allocate(s.base, totals[index_of(e)], s.rate, r, sums);
        }
        finish(r);
    }
}

namespace {

struct project_sums {
    decimal hours, material;
    element_values totals;
};

// Each project's labour hours, standard material cost and ledger totals.
std::map<QString, project_sums> project_totals(db::connection& conn, int company, const date_range& range,
                                               const std::vector<costing_row>& rows) {
    std::map<QString, project_sums> projects;
    for (const costing_row& r : rows) {
        project_sums& p = projects[r.projeh];
        p.hours += r.period_quantity;
        p.material += r.standard[index_of(cost_element::mavad)] * r.quantity;
    }
    for (auto& [projeh, p] : projects)
        for (cost_element e : all_cost_elements)
            p.totals[index_of(e)] = project_element_total(conn, company, e, range, projeh);
    return projects;
}

void cost_by_project(std::vector<costing_row>& rows, const std::map<QString, project_sums>& projects) {
    for (costing_row& r : rows) {
        const project_sums& p = projects.at(r.projeh);
        for (cost_element e : all_cost_elements) {
            const decimal& t = p.totals[index_of(e)];
            if (e == cost_element::mavad)
                r.actual[index_of(e)] =
                    divisible(t, p.material) ? t * r.standard[index_of(e)] / p.material : decimal();
            else
                r.actual[index_of(e)] = divisible(t, p.hours) ? t * r.period / p.hours : decimal();
        }
        finish(r);
    }
}

// The elements of the all-products mode that take their total from the
// ledger, would divide it over some product, and have none.
std::vector<cost_element> all_products_gaps(const std::vector<costing_row>& rows, const element_values& totals,
                                            const production_settings& settings) {
    const running_sums sums = sums_of(rows);
    std::vector<cost_element> gaps;
    for (cost_element e : all_cost_elements) {
        const element_setting& s = settings.of(e);
        if (!as_decimal(s.fixed_total).is_zero() || !totals[index_of(e)].is_zero())
            continue;
        bool divides = false;
        if (e == cost_element::mavad)
            divides = !sums.material.is_zero();
        else if (!is_fixed_rate_base(s.base))
            // A unit total shows whether the base would hand any product a share.
            divides = std::any_of(rows.begin(), rows.end(), [&](const costing_row& r) {
                return !allocate(s.base, decimal(qint64(1)), s.rate, r, sums).is_zero();
            });
        if (divides)
            gaps.push_back(e);
    }
    return gaps;
}

// The same in the by-project mode: no project found an expense for the
// element where some project would share it.
std::vector<cost_element> by_project_gaps(const std::map<QString, project_sums>& projects) {
    std::vector<cost_element> gaps;
    for (cost_element e : all_cost_elements) {
        bool found = false, divides = false;
        for (const auto& [projeh, p] : projects) {
            found = found || !p.totals[index_of(e)].is_zero();
            divides = divides || !(e == cost_element::mavad ? p.material : p.hours).is_zero();
        }
        if (!found && divides)
            gaps.push_back(e);
    }
    return gaps;
}

// A run stopped for its gaps: nothing written (its transaction rolls back).
run_result stopped_for(db::connection& conn, int company, const std::vector<cost_element>& elements) {
    run_result result;
    result.status = run_status::expense_gaps;
    for (cost_element e : elements)
        result.gaps.push_back({e, finding_accounts(conn, company, e)});
    return result;
}

}  // namespace

void cost_by_project(db::connection& conn, int company, const date_range& range, std::vector<costing_row>& rows) {
    cost_by_project(rows, project_totals(conn, company, range, rows));
}

// --- the work table ------------------------------------------------------------

void make_work_table(db::connection& conn, const QString& name) {
    using namespace db::types;
    const db::dialect& d = conn.sql();
    if (d.temp_table_exists(conn, name))
        d.drop_temp_table(conn, name);
    QStringList defs{d.column_sql(QStringLiteral("part"), varchar(20), true, {}),
                     d.column_sql(QStringLiteral("center"), varchar(5), false, QString()),
                     d.column_sql(QStringLiteral("projeh"), varchar(5), false, QString()),
                     d.column_sql(QStringLiteral("quantity"), bigint(), true, 0)};
    for (const char* c : {"mavad_s", "amal_s", "period_quantity", "period", "sarbar_s", "astah_s", "sayar_s", "mali_s",
                          "mavad_r", "amal_r", "sarbar_r", "astah_r", "sayar_r", "mali_r", "tamam", "tamam_mali"})
        defs << d.column_sql(QString::fromLatin1(c), numeric(20, 6), true, 0);
    conn.exec_direct(d.create_temp_table_sql(name, defs));
}

void empty_work_table(db::connection& conn, const QString& name) {
    if (!conn.sql().temp_table_exists(conn, name))
        make_work_table(conn, name);
    conn.exec(QStringLiteral("DELETE FROM ") + db::identifier(name));
}

void fill_work_table(db::connection& conn, const QString& name, const std::vector<costing_row>& rows) {
    empty_work_table(conn, name);
    // A few hundred rows a statement: a row a statement cost the server a
    // round trip per product, more than the rest of the table's filling.
    constexpr std::size_t rows_at_once = 500;
    const QString head =
        QStringLiteral("INSERT INTO ") + db::identifier(name) + QStringLiteral(" (") + work_columns() +
        QStringLiteral(") VALUES ");
    const QString tuple = QStringLiteral("(?, '', ?, ?") + QStringLiteral(", ?").repeated(16) + QStringLiteral(")");
    for (std::size_t first = 0; first < rows.size(); first += rows_at_once) {
        const std::size_t last = std::min(rows.size(), first + rows_at_once);
        QVariantList v;
        for (std::size_t i = first; i < last; ++i) {
            const costing_row& r = rows[i];
            const element_values& s = r.standard;
            v << r.part << r.projeh << r.stored_quantity() << six(s[0]).to_variant() << six(s[1]).to_variant()
              << six(r.period_quantity).to_variant() << six(r.period).to_variant() << six(s[2]).to_variant()
              << six(s[3]).to_variant() << six(s[4]).to_variant() << six(s[5]).to_variant();
            for (const decimal& a : r.actual)
                v << six(a).to_variant();
            v << six(r.tamam).to_variant() << six(r.tamam_mali).to_variant();
        }
        QStringList tuples;
        for (std::size_t i = first; i < last; ++i)
            tuples << tuple;
        conn.exec(head + tuples.join(QStringLiteral(", ")), v);
    }
}

last_card last_costed_card(db::connection& conn, int company) {
    last_card last;
    const db::row_set r = conn.query(
        QStringLiteral("SELECT tolid, date FROM tolid_generate WHERE company = ? AND tolid = "
                       "(SELECT max(tolid) FROM tolid_generate WHERE company = ? AND tamam <> 0)"),
        {company, company});
    if (r.record_count() > 0) {
        last.tolid = r.field(0).toLongLong();
        last.date = r.field(1).toString();
    }
    return last;
}

// --- the runs ---------------------------------------------------------------------

date_range month_range(const QString& month, const QString& first_month, int fiscal_year) {
    const QStringList& names = month_names();
    const int m = static_cast<int>(names.indexOf(month.trimmed())) + 1;
    int s = static_cast<int>(names.indexOf(first_month.trimmed())) + 1;
    if (s == 0)
        s = 1;
    if (m == 0)
        return {};
    const int year = s > m ? fiscal_year + 1 : fiscal_year;
    const QString head = QStringLiteral("%1/%2/").arg(year, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
    return {head + QStringLiteral("01"), head + (m <= 6 ? QStringLiteral("31") : QStringLiteral("30"))};
}

qint64 card_range_lock_key() { return browse::numbering_lock_key(QStringLiteral("tolid_generate")); }

run_hook set_run_hook(run_hook hook) { return std::exchange(the_run_hook(), std::move(hook)); }

namespace {

// A run's end once its cards are written: the action log row, the commit,
// and what it did.
run_result finish_run(db::connection& conn, db::transaction& t, const date_range& range,
                      const std::vector<costing_row>& rows) {
    run_result result;
    result.cards = cards_of(rows);
    startup::write_action_row(conn, texts::calc_log_amal, range_attach(range), log_table);
    t.commit();
    result.status = run_status::done;
    result.rows = static_cast<int>(rows.size());
    return result;
}

}  // namespace

run_result run_monthly(db::connection& conn, int company, const date_range& range, const QString& month, mode m,
                       const production_settings& settings, expense_check check) {
    // Taken before anything is read: two workstations costing at once would
    // both store the month's balances, and a card saved meanwhile would keep
    // no cost.
    db::transaction t(conn, db::transaction::range_lock, card_range_lock_key());
    empty_work_table(conn, monthly_work_table);
    std::vector<costing_row> rows = products_of_range(conn, company, range, m);
    if (rows.empty()) {
        t.commit();
        return {};
    }
    if (m == mode::all_products) {
        const element_values totals = company_element_totals(conn, company, range, settings);
        if (const auto gaps = all_products_gaps(rows, totals, settings);
            check == expense_check::stop_on_gaps && !gaps.empty())
            return stopped_for(conn, company, gaps);
        cost_all_products(rows, totals, settings);
    } else {
        const std::map<QString, project_sums> projects = project_totals(conn, company, range, rows);
        if (const auto gaps = by_project_gaps(projects); check == expense_check::stop_on_gaps && !gaps.empty())
            return stopped_for(conn, company, gaps);
        cost_by_project(rows, projects);
    }
    fill_work_table(conn, monthly_work_table, rows);
    const std::vector<balance_row> balances = balances_list(conn, company, range, m);

    store_balances(conn, company, month, balances, true);
    half_way();
    if (conn.kind() == db::backend::postgres)
        update_cards_from_work_table(conn, company, range, m);
    else
        update_cards_through_values(conn, company, range, rows, m);
    return finish_run(conn, t, range, rows);
}

run_result run_periodic(db::connection& conn, int company, const date_range& range,
                        const production_settings& settings, expense_check check) {
    db::transaction t(conn, db::transaction::range_lock, card_range_lock_key());
    empty_work_table(conn, periodic_work_table);
    std::vector<costing_row> rows = products_of_range(conn, company, range, mode::all_products);
    if (rows.empty()) {
        t.commit();
        return {};
    }
    const element_values totals = company_element_totals(conn, company, range, settings);
    if (const auto gaps = all_products_gaps(rows, totals, settings); check == expense_check::stop_on_gaps && !gaps.empty())
        return stopped_for(conn, company, gaps);
    cost_all_products(rows, totals, settings);
    fill_work_table(conn, periodic_work_table, rows);
    const std::vector<balance_row> balances = balances_list(conn, company, range, mode::all_products);

    store_balances(conn, company, QString(), balances, false);
    half_way();
    const QString sql = changed_cards_update(conn, {QStringLiteral("tamam_doreh"), QStringLiteral("tamam_doreh_r")},
                                             {QStringLiteral("?"), QStringLiteral("?")}, mode::all_products);
    for (const costing_row& r : rows)
        conn.exec(sql, changed_cards_values({six(r.tamam).rounded(3).to_variant(),
                                             six(r.tamam_mali).rounded(3).to_variant()},
                                            company, r, range, mode::all_products));
    return finish_run(conn, t, range, rows);
}

}  // namespace production::costing
