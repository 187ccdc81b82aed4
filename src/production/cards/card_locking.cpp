#include "production/cards/card_locking.h"

#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/browse_controller.h"
#include "production/costing/costing.h"
#include "startup/login_state.h"

namespace production {

namespace {

const QString sure = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ");

// The first and last card date and the last card number of the company's
// cards, of its final ones only when asked; nulls when there is none.
struct date_span {
    QVariant min_date, max_date, max_serial;
};
// The span of the cards `condition` keeps, one aggregate a subquery, so that
// each is one step of an index that leads with the company and the
// condition's columns (the company's date or final date index, its serial
// or final serial index, the same of final_final), where the three together
// read every card kept at the window's opening.
date_span indexed_span(db::connection& conn, const QString& condition, int company) {
    const QString of = QStringLiteral(" FROM tolid_generate WHERE company = ?") + condition + QLatin1Char(')');
    const db::row_set r = conn.query(QStringLiteral("SELECT (SELECT min(date)") + of + QStringLiteral(", (SELECT max(date)") +
                                         of + QStringLiteral(", (SELECT max(serial)") + of,
                                     {company, company, company});
    return {r.field(0), r.field(1), r.field(2)};
}
date_span final_cards(db::connection& conn, int company) { return indexed_span(conn, QStringLiteral(" AND final = 1"), company); }
date_span all_cards(db::connection& conn, int company) { return indexed_span(conn, {}, company); }
QString date_text(const QVariant& v) { return v.isNull() ? calendar::empty_date : v.toString(); }
QString number_text(const QVariant& v) { return v.isNull() ? QStringLiteral("0") : QString::number(v.toLongLong()); }

}  // namespace

const lock_form& lock_form_of(lock_kind kind) {
    static const lock_form forms[] = {
        {QStringLiteral("TOLID_final"), QStringLiteral("فرم قطعي نمودن برگه هاي توليد & توليد "),
         QStringLiteral("آخرين برگه قطعي شده"), QStringLiteral(" آيا مطمئن هستيد ..... ادامه "),
         QStringLiteral("قطعي نمودن"), QStringLiteral(" قطعي نمودن انجام گرديد "), true},
        {QStringLiteral("tolid_final_final"), QStringLiteral(" فرم قطعي نهايي نمودن برگه هاي توليد & توليد "),
         QStringLiteral("آخرين برگه قطعي نهايي شده "), sure, QStringLiteral("قطعي نهايي نمودن"),
         QStringLiteral(" قطعي نهايي نمودن انجام گرديد "), true},
        {QStringLiteral("tolid_unfinal"), QStringLiteral(" فرم غير قطعي نمودن برگه هاي توليد & توليد "),
         QStringLiteral("تاريخ آخرين برگه قطعي شده"), sure, QStringLiteral("غير قطعي نمودن"),
         QStringLiteral(" غير قطعي نمودن انجام گرديد "), false},
    };
    return forms[static_cast<int>(kind)];
}

lock_boxes read_lock_boxes(db::connection& conn, lock_kind kind, int company) {
    const QString empty = calendar::empty_date;
    lock_boxes b;
    switch (kind) {
    case lock_kind::finalise: {
        const date_span all = all_cards(conn, company);
        if (all.min_date.isNull())
            return {QStringLiteral("0"), empty, empty, empty};
        const date_span locked = final_cards(conn, company);
        if (locked.min_date.isNull()) {
            b = {QStringLiteral("0"), empty, date_text(all.min_date), {}};
        } else {
            // The range starts at the date of the last finalised card.
            b = {number_text(locked.max_serial), date_text(locked.max_date), date_text(locked.max_date), {}};
        }
        b.text4 = date_text(all.max_date);
        return b;
    }
    case lock_kind::finalise_definitively: {
        const date_span definitive = indexed_span(conn, QStringLiteral(" AND final_final = 1"), company);
        const date_span locked = final_cards(conn, company);
        if (definitive.max_date.isNull()) {
            if (locked.min_date.isNull())
                return {QStringLiteral("0"), empty, empty, empty};
            return {QStringLiteral("0"), empty, date_text(locked.min_date), date_text(locked.max_date)};
        }
        return {number_text(definitive.max_serial), date_text(definitive.max_date), date_text(definitive.max_date),
                date_text(locked.max_date)};
    }
    case lock_kind::unfinalise: {
        const date_span locked = final_cards(conn, company);
        if (locked.min_date.isNull()) {
            const date_span all = all_cards(conn, company);
            return {empty, {}, date_text(all.min_date), date_text(all.max_date)};
        }
        const QString last = date_text(locked.max_date);
        return {last, {}, last, last};
    }
    }
    return b;
}

QString lock_log_text(lock_kind kind, const QString& from, const QString& to) {
    const QString range = from + QStringLiteral(" تا تاريخ ") + to;
    switch (kind) {
    case lock_kind::finalise:
        return QStringLiteral("برگه هاي توليد از تاريخ ") + range;
    case lock_kind::finalise_definitively:
        return QStringLiteral(" از تاريخ ") + range;
    case lock_kind::unfinalise:
        return QStringLiteral(" برگه توليد ") + QStringLiteral(" از تاريخ ") + range;
    }
    return {};
}

void change_card_locks(db::connection& conn, lock_kind kind, const QString& from, const QString& to, int company,
                       const QString& user_name) {
    const QString range = QStringLiteral(" WHERE company = ? AND date >= ? AND date <= ?");
    // Under the lock a card's save holds: a card saved meanwhile on another
    // workstation is either in before the range is changed, or its save
    // waits and then finds the card final.
    db::transaction t(conn, db::transaction::range_lock, costing::card_range_lock_key());
    switch (kind) {
    case lock_kind::finalise:
        conn.exec(QStringLiteral("UPDATE tolid_generate SET final = 1, person_ok = ?") + range,
                  {user_name, company, from, to});
        break;
    case lock_kind::finalise_definitively:
        conn.exec(QStringLiteral("UPDATE tolid_generate SET final_final = 1") + range + QStringLiteral(" AND final = 1"),
                  {company, from, to});
        break;
    case lock_kind::unfinalise:
        conn.exec(QStringLiteral("UPDATE tolid_generate SET final = 0") + range +
                      QStringLiteral(" AND coalesce(final_final, 0) = 0"),
                  {company, from, to});
        break;
    }
    browse::write_action_log(conn, {QStringLiteral("tolid_carbar_control"), lock_log_text(kind, from, to)},
                             lock_form_of(kind).amal);
    t.commit();
}

}  // namespace production
