#include "base_data/centers/center_amal_logic.h"

#include "base_data/centers/activity_routines.h"
#include "base_data/centers/amount_text.h"
#include "base_data/centers/center_tables.h"
#include "platform/db/connection.h"
#include "platform/db/sql_literal.h"
#include "startup/login_state.h"

namespace centers {
namespace {

const QString whole = QStringLiteral("###,###");
const QString places = QStringLiteral("###,##0.0#");

QString lit(const QVariant& v) { return db::sql_literal(v); }

QString between(const QString& column, const QString& from, const QString& to) {
    return column + QStringLiteral(" BETWEEN ") + lit(from) + QStringLiteral(" AND ") + lit(to);
}

QString final_is_one(const QString& column, const QString& table, const QString& flag) {
    return column + QStringLiteral(" = ") + lit(flag_value(table, flag, 1));
}

// The bounds of the letters and assets: each only when its box holds a date.
QString optional_bounds(const QString& column, const QString& from, const QString& to) {
    QString out;
    if (from != calendar::empty_date)
        out += QStringLiteral(" AND ") + column + QStringLiteral(" >= ") + lit(from);
    if (to != calendar::empty_date)
        out += QStringLiteral(" AND ") + column + QStringLiteral(" <= ") + lit(to);
    return out;
}

amal_result with_totals(db::row_set&& rows, const QStringList& formatted, int labels) {
    amal_result r;
    if (rows.record_count() > 0 && rows.column_count() > 1) {
        r.rows = std::move(rows);
        r.attached = true;
        r.totals = formatted;
    } else {
        for (int i = 0; i < labels; ++i)
            r.totals << QStringLiteral("0");
    }
    return r;
}

}  // namespace

std::pair<QString, QString> default_period(db::connection& conn, int company) {
    const db::row_set r = hasab_max_min_date(conn, 0, company);
    if (r.record_count() == 0 || r.rows().front().value(1).isNull())
        return {calendar::empty_date, calendar::empty_date};
    return {r.rows().front().value(0).toString(), r.rows().front().value(1).toString()};
}

amal_result query_tab(db::connection& conn, amal_tab tab, const QString& code, const QString& from,
                      const QString& to, int company) {
    const QString c = lit(code.trimmed());
    switch (tab) {
    case amal_tab::vouchers: {
        listing l = hasab_list_sanad(conn,
                                     final_is_one(QStringLiteral("s.final"), QStringLiteral("hasab_sanad"),
                                                  QStringLiteral("final")) +
                                         QStringLiteral(" AND ") + between(QStringLiteral("s.date"), from, to) +
                                         QStringLiteral(" AND sr.center = ") + c,
                                     1, company);
        return with_totals(std::move(l.rows), {format_amount(l.totals.value(0), whole), format_amount(l.totals.value(1), whole)},
                           2);
    }
    case amal_tab::receipts:
    case amal_tab::payments: {
        const bool in = tab == amal_tab::receipts;
        listing l = nagad_sanad_list(
            conn,
            final_is_one(QStringLiteral("final"), QStringLiteral("nagad_sanad"), QStringLiteral("final")) +
                QStringLiteral(" AND ") + between(QStringLiteral("date"), from, to) +
                (in ? QStringLiteral(" AND (no_sanad = 1 OR no_sanad = 3)")
                    : QStringLiteral(" AND (no_sanad = 2 OR no_sanad = 4)")) +
                QStringLiteral(" AND center = ") + c,
            0, 1, company);
        return with_totals(std::move(l.rows), {format_amount(l.totals.value(in ? 0 : 1), whole)}, 1);
    }
    case amal_tab::store_in:
    case amal_tab::store_out: {
        const int kind = tab == amal_tab::store_in ? 1 : 2;
        listing l = anbar_book_acc(
            conn,
            final_is_one(QStringLiteral("s.final_acc"), QStringLiteral("stock_book"), QStringLiteral("final_acc")) +
                QStringLiteral(" AND ") + between(QStringLiteral("s.date"), from, to) + QStringLiteral(" AND sr.center = ") +
                c + QStringLiteral(" AND s.no_sanad = ") + QString::number(kind),
            company, 1);
        return with_totals(std::move(l.rows),
                           {format_amount(l.totals.value(0), places), format_amount(l.totals.value(1), places),
                            format_amount(l.totals.value(2), whole)},
                           3);
    }
    case amal_tab::purchases:
    case amal_tab::sales: {
        const int kind = tab == amal_tab::sales ? 1 : 2;
        listing l = sale_list_book(
            conn,
            final_is_one(QStringLiteral("s.final"), QStringLiteral("sale_book"), QStringLiteral("final")) +
                QStringLiteral(" AND s.company = ") + lit(company) + QStringLiteral(" AND s.no_sanad = ") +
                QString::number(kind) + QStringLiteral(" AND ") + between(QStringLiteral("s.date"), from, to) +
                QStringLiteral(" AND sr.center = ") + c,
            company, 1);
        // The fee is the amount over the quantity as the label shows it.
        const QString quantity = round_amount(l.totals.value(0), 2);
        return with_totals(std::move(l.rows),
                           {format_amount(quantity, places),
                            format_amount(divide_amount(l.totals.value(1), quantity), places),
                            format_amount(l.totals.value(1), whole)},
                           3);
    }
    case amal_tab::letters_in:
    case amal_tab::letters_out: {
        const int kind = tab == amal_tab::letters_in ? 1 : 2;
        amal_result r;
        r.rows = Dabir_sanad_list(conn,
                                  final_is_one(QStringLiteral("s.final"), QStringLiteral("dabir_sanad"),
                                               QStringLiteral("final")) +
                                      QStringLiteral(" AND s.no_sanad = ") + QString::number(kind) +
                                      QStringLiteral(" AND s.center = ") + c +
                                      optional_bounds(QStringLiteral("s.daftar_date"), from, to),
                                  company);
        r.attached = true;
        return r;
    }
    case amal_tab::staff: {
        amal_result r;
        r.rows = conn.query(QStringLiteral("SELECT * FROM person_person WHERE center = ? AND company = ? ORDER BY person"),
                            {code.trimmed(), company});
        r.attached = true;
        return r;
    }
    case amal_tab::assets: {
        const QString where =
            QStringLiteral(" FROM amval_sanad a JOIN stock_part p ON p.number = a.part AND p.company = a.company "
                           "WHERE a.company = ? AND a.center = ?") +
            optional_bounds(QStringLiteral("a.date"), from, to);
        listing l;
        l.rows = conn.query(QStringLiteral("SELECT a.part, p.name, p.unit, count(*) AS quantity, "
                                           "CAST(sum(a.kharid_price) AS varchar(40)) AS kharid, "
                                           "CAST(sum(a.tamam) AS varchar(40)) AS tamam, "
                                           "CAST(sum(a.kharid_price) AS bigint) / count(*) AS fee") +
                                where + QStringLiteral(" GROUP BY a.part, p.name, p.unit ORDER BY a.part"),
                            {company, code.trimmed()});
        const db::row_set t = conn.query(QStringLiteral("SELECT CAST(count(*) AS varchar(40)), "
                                                        "CAST(sum(a.kharid_price) AS varchar(40)), "
                                                        "CAST(sum(a.tamam) AS varchar(40))") +
                                             where,
                                         {company, code.trimmed()});
        QStringList totals;
        for (int i = 0; i < 3; ++i)
            totals << format_amount(t.rows().front().value(i).toString(), whole);
        amal_result r = with_totals(std::move(l.rows), totals, 3);
        return r;
    }
    }
    return {};
}

}  // namespace centers
