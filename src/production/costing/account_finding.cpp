/*
 * Links cost elements to ledger accounts through hasab_finding and serves the lookups of the
 * account cells. The database half reads the codes of one purpose, loads all purposes in one
 * query, or replaces one purpose under a lock. The lookup half touches no database: it works on
 * entries unpacked from a cached list, matching by prefix while the user types and by whole text
 * on leaving.
 */
#include "production/costing/account_finding.h"

#include "platform/db/connection.h"
#include "platform/db/packed_columns.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"

namespace production {

QStringList finding_accounts(db::connection& conn, int company, int purpose) {
    QStringList codes;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT moein FROM hasab_finding WHERE company = ? AND no_sanad = ? ORDER BY ") +
                        conn.sql().code(QStringLiteral("moein")),
                    {company, purpose})
             .rows())
        codes << r.value(0).toString().trimmed();
    return codes;
}

QStringList finding_accounts(db::connection& conn, int company, cost_element e) {
    return finding_accounts(conn, company, finding_purpose(e));
}

std::map<int, std::vector<finding_row>> load_finding(db::connection& conn, int company) {
    std::map<int, std::vector<finding_row>> all;
    // Creating the keys first gives a purpose without rows an empty vector, so the map holds 6 to
    // 12 whatever the query returns.
    for (int p = first_finding_purpose; p <= last_finding_purpose; ++p)
        all[p];
    // The name comes from a scalar subquery rather than a join, so an account with several chart
    // rows, or none, still yields one grid row.
    const QString sql =
        QStringLiteral("SELECT f.no_sanad, f.moein, (SELECT max(h.name) FROM hasab_hasab h "
                       "WHERE h.company = f.company AND h.number = trim(f.moein)) "
                       "FROM hasab_finding f WHERE f.company = ? AND f.no_sanad BETWEEN ? AND ? ORDER BY ") +
        conn.sql().code(QStringLiteral("f.moein"));
    for (const QVariantList& r : conn.query(sql, {company, first_finding_purpose, last_finding_purpose}).rows())
        all[r.value(0).toInt()].push_back({r.value(1).toString(), r.value(2).toString()});
    return all;
}

int save_finding(db::connection& conn, int company, int purpose, const std::vector<finding_row>& rows) {
    const qint64 lock = browse::numbering_lock_key(QStringLiteral("hasab_finding/%1/%2").arg(company).arg(purpose));
    db::transaction t(conn, db::transaction::write_lock, lock);
    conn.exec(QStringLiteral("DELETE FROM hasab_finding WHERE no_sanad = ? AND company = ?"), {purpose, company});
    int stored = 0;
    for (const finding_row& r : rows) {
        const QString code = r.code.trimmed();
        // The name only decides whether the row counts: it is not stored, and load_finding looks
        // it up again by code.
        if (code.isEmpty() || r.name.trimmed().isEmpty())
            continue;
        conn.exec(QStringLiteral("INSERT INTO hasab_finding (moein, no_sanad, company) VALUES (?, ?, ?)"),
                  {code, purpose, company});
        ++stored;
    }
    t.commit();
    return stored;
}

std::vector<account_entry> account_entries(const db::packed_columns& list) {
    std::vector<account_entry> entries;
    const int code = list.column_index(QStringLiteral("number"));
    const int name = list.column_index(QStringLiteral("name"));
    // Without either column the result is empty, which check_on_leave answers with a notice for
    // any filled cell.
    if (code < 0 || name < 0)
        return entries;
    entries.reserve(list.rows().size());
    for (int r = 0; r < list.record_count(); ++r)
        entries.push_back({list.text(r, code), list.text(r, name)});
    return entries;
}

namespace {

const QString& field_of(const account_entry& e, lookup_field f) { return f == lookup_field::code ? e.code : e.name; }

}  // namespace

std::optional<int> typed_position(const std::vector<account_entry>& list, const QString& text, lookup_field field) {
    const QString t = text.trimmed();
    if (t.isEmpty() || list.empty())
        return std::nullopt;
    for (size_t i = 0; i < list.size(); ++i)
        if (field_of(list[i], field).trimmed().startsWith(t, Qt::CaseInsensitive))
            return static_cast<int>(i);
    // With codes 11/01 and 12/05, typing 12 gives position 1, while typing 9 matches nothing and
    // falls back to 0.
    return 0;
}

// Stricter than typed_position: with the code 12/05 in the list, 12 moves the list there while
// typing but is refused here, because the whole text must match.
leave_result check_on_leave(const std::vector<account_entry>& list, const QString& text, lookup_field field) {
    leave_result r;
    const QString t = text.trimmed();
    // Blank text passes even with an empty list, so a cell can still be emptied; only filled text
    // is refused, and the name cell is then left alone.
    if (!t.isEmpty() && list.empty()) {
        r.accepted = false;
        r.notice = true;
        return r;
    }
    if (t.isEmpty()) {
        r.clear_name = true;
        return r;
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (field_of(list[i], field).trimmed().compare(t, Qt::CaseInsensitive) == 0) {
            r.name = list[i].name.trimmed();
            r.position = static_cast<int>(i);
            return r;
        }
    r.accepted = false;
    r.clear_name = true;
    r.position = 0;
    return r;
}

}  // namespace production
