#include "production/costing/windows/estimate.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "production/costing/costing_texts.h"
#include "production/formulas/fee_change.h"
#include "production/costing/production_settings.h"

#include <map>

namespace production::costing {

namespace {

using db::decimal;

int index_of(cost_element e) { return static_cast<int>(e); }

// e / d in integers, rounded half away from zero (d even and positive);
// both back ends truncate an integer quotient toward zero.
QString round_div(const QString& e, qint64 d) {
    const QString half = QString::number(d / 2), div = QString::number(d);
    return QStringLiteral("(CASE WHEN (%1) >= 0 THEN ((%1) + %2) / %3 ELSE -((-(%1) + %2) / %3) END)")
        .arg(e, half, div);
}

// A value in whole units of 10^-scale, rounded half away from zero.
qint64 units_of(const decimal& d, int scale) { return (d.rounded(scale) / unit(scale)).to_int64(); }

// The factor of a percentage change in hundredths of a percent:
// 10000 + p for an increase, 10000 − p for a decrease.
qint64 percent_factor(const line_change& r) {
    const qint64 p = units_of(r.amount, 2);
    return 10000 + (r.option == change_option::decrease ? -p : p);
}

QString placeholders(qsizetype n) {
    QStringList q;
    for (qsizetype i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return q.join(QStringLiteral(", "));
}

QStringList trimmed_codes(const QStringList& codes) {
    QStringList out;
    for (const QString& c : codes)
        if (!c.trimmed().isEmpty() && !out.contains(c.trimmed()))
            out << c.trimmed();
    return out;
}

// The raw-material lines of the company of one material, in the formulas of
// the listed products (all when the list is empty).
struct target {
    QString where;
    QVariantList values;
};
target material_lines(int company, const QString& code, const QStringList& products) {
    target t{QStringLiteral(" WHERE company = ? AND trim(part) = ?"), {company, code.trimmed()}};
    const QStringList p = trimmed_codes(products);
    if (!p.isEmpty()) {
        t.where += QStringLiteral(" AND serial IN (SELECT h.serial FROM tolid_product h WHERE h.company = ? "
                                  "AND trim(h.part) IN (") +
                   placeholders(p.size()) + QStringLiteral("))");
        t.values << company;
        for (const QString& c : p)
            t.values << c;
    }
    return t;
}

const QString fee_units = whole_units_sql(QStringLiteral("fee_virtual"), 2);
const QString quantity_units = whole_units_sql(QStringLiteral("quantity_virtual"), 6);

// amount_virtual = fee_virtual × quantity_virtual at two places: the cents
// of the fee times the whole units and the millionths of the quantity, so
// no product leaves 64 bits.
void recompute_amounts(db::connection& conn, const target& t) {
    const QString whole = QStringLiteral("(") + quantity_units + QStringLiteral(" / 1000000)");
    const QString millionths = QStringLiteral("(") + quantity_units + QStringLiteral(" - ") + whole +
                               QStringLiteral(" * 1000000)");
    const QString cents = fee_units + QStringLiteral(" * ") + whole + QStringLiteral(" + ") +
                          round_div(fee_units + QStringLiteral(" * ") + millionths, 1000000);
    conn.exec(QStringLiteral("UPDATE tolid_product_mavad SET amount_virtual = (") + cents + QStringLiteral(") / 100.0") +
                  t.where,
              t.values);
}

bool has_code(const line_change& r) { return !r.code.trimmed().isEmpty(); }

}  // namespace

change_option option_of(const QString& text) {
    const QString t = text.trimmed();
    if (t == fee_lower)
        return change_option::decrease;
    if (t == fee_raise)
        return change_option::increase;
    if (t == fee_set)
        return change_option::equal;
    return change_option::none;
}

const QStringList& option_texts() {
    static const QStringList t{fee_lower, fee_raise, fee_set};
    return t;
}

const std::array<expense_row_label, 6>& expense_order() {
    static const std::array<expense_row_label, 6> rows{{
        {cost_element::amal, texts::estimate_row_amal},
        {cost_element::sarbar, texts::estimate_row_sarbar},
        {cost_element::astah, texts::estimate_row_astah},
        {cost_element::sayar, texts::estimate_row_sayar},
        {cost_element::mali, texts::estimate_row_mali},
        {cost_element::mavad, texts::estimate_row_mavad},
    }};
    return rows;
}

std::optional<QString> estimate_problem(const estimate_input& in) {
    for (const expense_row_label& row : expense_order()) {
        const expense_change& e = in.expenses[index_of(row.element)];
        if (e.option == change_option::none && !e.amount.is_zero())
            return fee_change_no_choice;
        if (e.option != change_option::none && e.amount.is_zero())
            return fee_change_no_amount;
    }
    struct grid {
        const std::vector<line_change>& rows;
        const QString& no_option;
        const QString& no_number;
    };
    for (const grid& g : {grid{in.fees, texts::estimate_fee_no_option, texts::estimate_fee_no_amount},
                          grid{in.quantities, texts::estimate_quantity_no_option, texts::estimate_quantity_no_percent},
                          grid{in.stages, texts::estimate_stage_no_option, texts::estimate_stage_no_percent}})
        for (const line_change& r : g.rows) {
            if (!has_code(r))
                continue;
            if (r.option == change_option::none)
                return g.no_option;
            if (r.amount.is_zero())
                return g.no_number;
        }
    return std::nullopt;
}

void reset_virtual_columns(db::connection& conn, int company) {
    conn.exec(QStringLiteral("UPDATE tolid_product_mavad SET quantity_virtual = coalesce(quantity, 0), "
                             "fee_virtual = coalesce(fee, 0), amount_virtual = coalesce(amount, 0) WHERE company = ?"),
              {company});
    conn.exec(QStringLiteral("UPDATE tolid_product_period SET period_virtual = coalesce(period, 0) WHERE company = ?"),
              {company});
}

void change_virtual_fees(db::connection& conn, int company, const std::vector<line_change>& rows,
                       const QStringList& products) {
    for (const line_change& r : rows) {
        if (!has_code(r) || r.option == change_option::none)
            continue;
        const target t = material_lines(company, r.code, products);
        QVariantList values;
        QString set;
        if (r.option == change_option::equal) {
            set = QStringLiteral("?");
            values << r.amount.rounded(2).to_variant();
        } else {
            // In millionths, so an amount of more places rounds once, with the sum.
            // The integer is ours, not typed text: it stands in the statement,
            // which uses it three times.
            const qint64 m = units_of(r.amount, 6);
            set = round_div(fee_units + QStringLiteral(" * 10000 + (%1)").arg(r.option == change_option::decrease ? -m : m),
                            10000) +
                  QStringLiteral(" / 100.0");
        }
        conn.exec(QStringLiteral("UPDATE tolid_product_mavad SET fee_virtual = ") + set + t.where, values + t.values);
        recompute_amounts(conn, t);
    }
}

void change_virtual_quantities(db::connection& conn, int company, const std::vector<line_change>& rows,
                            const QStringList& products) {
    for (const line_change& r : rows) {
        if (!has_code(r) || r.option == change_option::none)
            continue;
        const target t = material_lines(company, r.code, products);
        const QString set = round_div(quantity_units + QStringLiteral(" * %1").arg(percent_factor(r)), 10000) +
                            QStringLiteral(" / 1000000.0");
        conn.exec(QStringLiteral("UPDATE tolid_product_mavad SET quantity_virtual = ") + set + t.where, t.values);
        recompute_amounts(conn, t);
    }
}

void change_virtual_stage_times(db::connection& conn, int company, const std::vector<line_change>& rows,
                         const QStringList& products) {
    const QStringList p = trimmed_codes(products);
    for (const line_change& r : rows) {
        if (!has_code(r) || r.option == change_option::none)
            continue;
        QString where = QStringLiteral(" WHERE company = ? AND trim(name) = ?");
        QVariantList values{company, r.code.trimmed()};
        if (!p.isEmpty()) {
            where += QStringLiteral(" AND trim(part) IN (") + placeholders(p.size()) + QStringLiteral(")");
            for (const QString& c : p)
                values << c;
        }
        conn.exec(QStringLiteral("UPDATE tolid_product_period SET period_virtual = ") +
                      round_div(whole_units_sql(QStringLiteral("period_virtual"), 2) +
                                    QStringLiteral(" * %1").arg(percent_factor(r)),
                                10000) +
                      QStringLiteral(" / 100.0") + where,
                  values);
    }
}

std::vector<costing_row> estimate_products(db::connection& conn, int company, const date_range& range) {
    const QString part = QStringLiteral("coalesce(part, '')");
    std::vector<costing_row> rows;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT %1, sum(quantity) FROM tolid_generate WHERE company = ? AND final = 1 "
                                   "AND date BETWEEN ? AND ? GROUP BY %1 ORDER BY %2")
                        .arg(part, conn.sql().code(part)),
                    {company, range.first, range.last})
             .rows()) {
        costing_row row;
        row.part = r.value(0).toString().trimmed();
        row.quantity = decimal::from_variant(r.value(1));
        rows.push_back(std::move(row));
    }
    if (rows.empty())
        return rows;

    const std::map<QString, decimal> materials =
        formula_material_totals(conn, company, QStringLiteral("m.amount_virtual"));
    const std::map<QString, decimal> periods = stage_time_totals(conn, company, QStringLiteral("period_virtual"));

    for (costing_row& row : rows) {
        if (auto m = materials.find(row.part); m != materials.end())
            row.standard[index_of(cost_element::mavad)] = m->second;
        if (auto p = periods.find(row.part); p != periods.end())
            row.period = p->second;
        row.period_quantity = row.quantity * row.period;
    }
    return rows;
}

element_values estimate_totals(db::connection& conn, int company, const estimate_input& in,
                               const production_settings& settings) {
    element_values t;
    for (cost_element e : all_cost_elements) {
        decimal total = settings.of(e).fixed_total;
        if (total.is_zero())
            total = ledger_element_total(conn, company, e, in.list);
        const expense_change& c = in.expenses[index_of(e)];
        switch (c.option) {
        case change_option::decrease: total -= c.amount; break;
        case change_option::increase: total += c.amount; break;
        case change_option::equal: total = c.amount; break;
        case change_option::none: break;
        }
        t[index_of(e)] = total;
    }
    return t;
}

run_result run_estimate(db::connection& conn, int company, const estimate_input& in,
                        const production_settings& settings) {
    run_result result;
    make_work_table(conn, estimate_work_table);

    // The virtual columns belong to the whole company and it writes into the
    // cards: one run at a time, beside no card save.
    db::transaction t(conn, db::transaction::range_lock, card_range_lock_key());
    reset_virtual_columns(conn, company);
    change_virtual_fees(conn, company, in.fees, in.fee_products);
    change_virtual_quantities(conn, company, in.quantities, in.quantity_products);
    change_virtual_stage_times(conn, company, in.stages, in.stage_products);

    std::vector<costing_row> rows = estimate_products(conn, company, in.month);
    if (rows.empty()) {
        t.commit();
        return result;
    }

    // Materials by the standard material cost, every other element by the
    // standard labour hours, over all products together.
    production_settings by_hours = settings;
    for (cost_element e : all_cost_elements)
        by_hours.of(e).base = allocation_bases().front();
    cost_all_products(rows, estimate_totals(conn, company, in, settings), by_hours);

    std::vector<costing_row> stored = rows;  // the work table keeps no unit cost of an element
    for (costing_row& r : stored)
        r.actual = {};
    fill_work_table(conn, estimate_work_table, stored);

    for (const costing_row& r : rows)
        result.cards += conn.exec(QStringLiteral("UPDATE tolid_generate SET tamam_virtual = ?, tamam_r_virtual = ? "
                                                 "WHERE company = ? AND part = ? AND date BETWEEN ? AND ?"),
                                  {r.tamam.rounded(6).rounded(3).to_variant(),
                                   r.tamam_mali.rounded(6).rounded(3).to_variant(), company, r.part, in.list.first,
                                   in.list.last});
    t.commit();
    result.status = run_status::done;
    result.rows = static_cast<int>(rows.size());
    return result;
}

}  // namespace production::costing
