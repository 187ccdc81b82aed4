/*
 * Runs the query behind one tab of an activity summary and turns its totals into label texts.
 * query_subject_tab picks the tab's filter and hands it to a listing routine or to its own SQL;
 * where a tab has totals, with_totals then decides whether they or zeros are shown. Nothing is
 * kept between calls, and database errors are not caught here but reach the caller.
 */
#include "base_data/activity/activity_logic.h"

#include "base_data/activity/amount_text.h"
#include "platform/db/connection.h"
#include "platform/db/condition.h"
#include "schema/listing_tables.h"
#include "startup/login_state.h"

namespace activity {
namespace {

const QString whole = QStringLiteral("###,###");
const QString places = QStringLiteral("###,##0.0#");

QVariant one_for(const QString& table, const QString& column) { return schema::listing_flag(table, column, 1); }

}  // namespace

// `labels` matters only when there is nothing to show: it has to match the tab's number of total
// labels, so that each of them gets its zero.
tab_result with_totals(db::row_set&& rows, const QStringList& formatted, int labels) {
    tab_result r;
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

QStringList voucher_totals(const schema::listing& l) {
    return {format_amount(l.totals.value(0), whole), format_amount(l.totals.value(1), whole)};
}

QStringList store_totals(const schema::listing& l) {
    return {format_amount(l.totals.value(0), places), format_amount(l.totals.value(1), places),
            format_amount(l.totals.value(2), whole)};
}

// The listing's totals hold the quantity at 0 and the amount at 1. Dividing by the rounded
// quantity keeps the three labels consistent: 3.004 pieces for 900 count as 3, so the fee is 300
// and not about 299.6.
QStringList invoice_totals(const schema::listing& l) {
    // The fee is the amount over the quantity as the label shows it.
    const QString quantity = round_amount(l.totals.value(0), 2);
    return {format_amount(quantity, places), format_amount(divide_amount(l.totals.value(1), quantity), places),
            format_amount(l.totals.value(1), whole)};
}

std::pair<QString, QString> default_period(db::connection& conn, int company) {
    const db::row_set r = schema::hasab_max_min_date(conn, 0, company);
    // A row whose last date is null means no voucher just as a missing row does.
    if (r.record_count() == 0 || r.rows().front().value(1).isNull())
        return {calendar::empty_date, calendar::empty_date};
    return {r.rows().front().value(0).toString(), r.rows().front().value(1).toString()};
}

tab_result query_subject_tab(db::connection& conn, subject_tab tab, const QString& subject_column, const QString& code,
                             const QString& from, const QString& to, int company) {
    const QString c = code.trimmed();
    // `subject_column` becomes part of the SQL text, so it has to be a column name fixed in code,
    // never typed text; the code goes in as a value. The prefix depends on the tab: sr. here, s.
    // for letters, a. for assets, none for cash and staff.
    const QString line_column = QStringLiteral("sr.") + subject_column;
    db::condition w;
    switch (tab) {
    case subject_tab::vouchers: {
        w.equal(QStringLiteral("s.final"), one_for(QStringLiteral("hasab_sanad"), QStringLiteral("final")))
            .between(QStringLiteral("s.date"), from, to)
            .equal(line_column, c);
        schema::listing l = schema::hasab_list_sanad(conn, w, 1, company);
        return with_totals(std::move(l.rows), voucher_totals(l), 2);
    }
    case subject_tab::receipts:
    case subject_tab::payments: {
        // Kinds 1 and 3 are receipts, 2 and 4 payments; the parentheses keep each OR together
        // beside the other conditions. The listing totals both sides, receipts at 0 and payments
        // at 1, and the tab shows its own.
        const bool in = tab == subject_tab::receipts;
        w.equal(QStringLiteral("final"), one_for(QStringLiteral("nagad_sanad"), QStringLiteral("final")))
            .between(QStringLiteral("date"), from, to)
            .add(in ? QStringLiteral("(no_sanad = 1 OR no_sanad = 3)") : QStringLiteral("(no_sanad = 2 OR no_sanad = 4)"))
            .equal(subject_column, c);
        schema::listing l = schema::nagad_sanad_list(conn, w, 0, 1, company);
        return with_totals(std::move(l.rows), {format_amount(l.totals.value(in ? 0 : 1), whole)}, 1);
    }
    case subject_tab::store_in:
    case subject_tab::store_out: {
        w.equal(QStringLiteral("s.final_acc"), one_for(QStringLiteral("stock_book"), QStringLiteral("final_acc")))
            .between(QStringLiteral("s.date"), from, to)
            .equal(line_column, c)
            .equal(QStringLiteral("s.no_sanad"), tab == subject_tab::store_in ? 1 : 2);
        schema::listing l = schema::anbar_book_acc(conn, w, company, 1);
        return with_totals(std::move(l.rows), store_totals(l), 3);
    }
    case subject_tab::purchases:
    case subject_tab::sales: {
        // Here 1 is a sale and 2 a purchase, the reverse of the store tabs, where 1 is the
        // incoming side.
        w.equal(QStringLiteral("s.final"), one_for(QStringLiteral("sale_book"), QStringLiteral("final")))
            .equal(QStringLiteral("s.company"), company)
            .equal(QStringLiteral("s.no_sanad"), tab == subject_tab::sales ? 1 : 2)
            .between(QStringLiteral("s.date"), from, to)
            .equal(line_column, c);
        schema::listing l = schema::sale_list_book(conn, w, company, 1);
        return with_totals(std::move(l.rows), invoice_totals(l), 3);
    }
    case subject_tab::letters_in:
    case subject_tab::letters_out: {
        w.equal(QStringLiteral("s.final"), one_for(QStringLiteral("dabir_sanad"), QStringLiteral("final")))
            .equal(QStringLiteral("s.no_sanad"), tab == subject_tab::letters_in ? 1 : 2)
            .equal(QStringLiteral("s.") + subject_column, c)
            .date_bounds(QStringLiteral("s.daftar_date"), from, to);
        // Letters have no totals, and the result counts as attached even when it is empty.
        tab_result r;
        r.rows = schema::Dabir_sanad_list(conn, w, company).rows;
        r.attached = true;
        return r;
    }
    case subject_tab::staff: {
        tab_result r;
        r.rows = conn.query(QStringLiteral("SELECT * FROM person_person WHERE ") + subject_column +
                                QStringLiteral(" = ? AND company = ? ORDER BY person"),
                            {c, company});
        r.attached = true;
        return r;
    }
    case subject_tab::assets: {
        w.equal(QStringLiteral("a.company"), company)
            .equal(QStringLiteral("a.") + subject_column, c)
            .date_bounds(QStringLiteral("a.date"), from, to);
        // One FROM and WHERE serves both queries, so the totals cover the same selection as the
        // rows. The inner join drops an asset whose part has no stock_part row in its company from
        // both.
        const QString where =
            QStringLiteral(" FROM amval_sanad a JOIN stock_part p ON p.number = a.part AND p.company = a.company "
                           "WHERE ") +
            w.where();
        // The fee divides whole numbers and loses the fraction: 1000 over 3 assets gives 333.
        db::row_set rows = conn.query(QStringLiteral("SELECT a.part, p.name, p.unit, count(*) AS quantity, "
                                                     "CAST(sum(a.kharid_price) AS varchar(40)) AS kharid, "
                                                     "CAST(sum(a.tamam) AS varchar(40)) AS tamam, "
                                                     "CAST(sum(a.kharid_price) AS bigint) / count(*) AS fee") +
                                          where + QStringLiteral(" GROUP BY a.part, p.name, p.unit ORDER BY a.part"),
                                      w.params());
        // Without GROUP BY the aggregates give one row even when nothing matches, so front() below
        // has a row; the sums are then null, and with_totals shows zeros instead.
        const db::row_set t = conn.query(QStringLiteral("SELECT CAST(count(*) AS varchar(40)), "
                                                        "CAST(sum(a.kharid_price) AS varchar(40)), "
                                                        "CAST(sum(a.tamam) AS varchar(40))") +
                                             where,
                                         w.params());
        QStringList totals;
        for (int i = 0; i < 3; ++i)
            totals << format_amount(t.rows().front().value(i).toString(), whole);
        return with_totals(std::move(rows), totals, 3);
    }
    }
    return {};
}

}  // namespace activity
