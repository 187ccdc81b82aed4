/*
 * Reads, checks and stores a company's workers as rows of trimmed text cells. A save compares the
 * complete wanted list with the stored one and turns the difference into updates, inserts and
 * deletes, after check_workers has accepted the list. The stamped save_workers wraps the plain
 * one: it takes a write lock, compares the caller's stamp with the stored rows and goes on only
 * when they agree. Callers must therefore pass every worker to be kept, since a code left out is
 * treated as removed.
 */
#include "garment/settings/workers.h"

#include "garment/cutting/cutting_sheet.h"
#include "garment/deductions/deductions_sheet.h"
#include "garment/sewing/sewing_sheet.h"
#include "garment/stage/stage_tables.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/text/text_input.h"
#include "platform/ui/browse/record_order.h"
#include "startup/table_status.h"

#include <set>

namespace garment {

namespace {

// The sizes of person_person's columns this editor writes.
constexpr int code_size = 20, name_size = 20, family_size = 30;

// Returns exactly worker_cells::count cells, so callers can index the result freely: value()
// yields an empty string for a missing cell, and a row holding just "7" becomes "7", "", "".
QStringList trimmed(const QStringList& row) {
    QStringList out;
    for (int c = 0; c < worker_cells::count; ++c)
        out << row.value(c).trimmed();
    return out;
}

}  // namespace

// Codes are trimmed here as the entered rows are elsewhere, so the two sides can be compared as
// equal strings. The text order puts "10" before "2".
std::vector<QStringList> read_workers(db::connection& conn, int company) {
    std::vector<QStringList> out;
    for (const QVariantList& r : conn.query(QStringLiteral("SELECT person, name, family FROM person_person WHERE company = ? "
                                                           "ORDER BY person"),
                                            {company})
                                     .rows())
        out.push_back({r[0].toString().trimmed(), r[1].toString().trimmed(), r[2].toString().trimmed()});
    return out;
}

// Built once, on the first call. The order matters to check_workers, which stops at the first
// table using a removed code and names that sheet in its refusal.
const std::vector<worker_table>& worker_tables() {
    static const std::vector<worker_table> tables = [] {
        std::vector<worker_table> t{{QStringLiteral("tolid_cloth_boresh_person"), cutting_kind().caption},
                                    {sewing_table(sewing_unit::sewing), sewing_kind(sewing_unit::sewing).caption},
                                    {sewing_table(sewing_unit::repair), sewing_kind(sewing_unit::repair).caption}};
        for (const stage& s : stages())
            t.push_back({s.table, s.caption});
        t.push_back({deductions_kind().header(), deductions_kind().caption});
        return t;
    }();
    return tables;
}

// Goes through the entered rows first and queries the database only when they are all acceptable;
// the first problem found is the one returned. An empty list passes the first part, and then every
// stored worker counts as removed.
std::optional<QString> check_workers(db::connection& conn, const std::vector<QStringList>& rows, int company) {
    std::set<QString> codes;
    for (const QStringList& raw : rows) {
        const QStringList r = trimmed(raw);
        if (r[worker_cells::person].isEmpty())
            return worker_notice::no_code;
        // insert reports false for a code already seen. Since cells are trimmed first, "12" and "
        // 12" count as a repeat.
        if (!codes.insert(r[worker_cells::person]).second)
            return worker_notice::repeated_code + r[worker_cells::person];
        if (r[worker_cells::person].size() > code_size || r[worker_cells::name].size() > name_size ||
            r[worker_cells::family].size() > family_size)
            return text_input::invalid_entry_text;
    }
    for (const QStringList& stored : read_workers(conn, company)) {
        const QString& code = stored[worker_cells::person];
        // Changing a code in the grid counts as removing the old one: if 12 becomes 15, 12 is
        // missing from codes and the change is refused while a sheet still stores 12.
        if (codes.count(code))
            continue;
        for (const worker_table& t : worker_tables()) {
            // A database may lack some of these tables; querying one that doesn't exist would fail
            // the whole check.
            if (!conn.sql().table_exists(conn, t.table))
                continue;
            const db::row_set used = conn.query(QStringLiteral("SELECT min(serial) FROM ") + t.table +
                                                    QStringLiteral(" WHERE company = ? AND person = ?"),
                                                {company, code});
            // An aggregate without GROUP BY returns one row even when nothing matches, so front()
            // has a row to read, and a null minimum means the code is not used in this table.
            const QVariant serial = used.rows().front().value(0);
            if (!serial.isNull())
                return QStringLiteral(" پرسنل %1 در برگه \"%2\" به سريال %3 ثبت شده است و حذف آن امكان پذير نيست . ")
                    .arg(code, t.caption.trimmed(), QString::number(serial.toLongLong()));
        }
    }
    return std::nullopt;
}

std::optional<QString> save_workers(db::connection& conn, const std::vector<QStringList>& rows, int company) {
    db::transaction t(conn);
    // Checked inside the transaction, against what is stored now.
    if (std::optional<QString> refused = check_workers(conn, rows, company))
        return refused;
    // Sorts codes by comparing two sets: with 1 and 2 stored and 2 and 3 entered, 2 is updated, 3
    // inserted and 1 deleted.
    std::set<QString> stored;
    for (const QStringList& r : read_workers(conn, company))
        stored.insert(r[worker_cells::person]);
    std::set<QString> kept;
    for (const QStringList& raw : rows) {
        const QStringList r = trimmed(raw);
        kept.insert(r[worker_cells::person]);
        if (stored.count(r[worker_cells::person]))
            conn.exec(QStringLiteral("UPDATE person_person SET name = ?, family = ? WHERE company = ? AND person = ?"),
                      {r[worker_cells::name], r[worker_cells::family], company, r[worker_cells::person]});
        else
            conn.exec(QStringLiteral("INSERT INTO person_person (person, name, family, company) VALUES (?, ?, ?, ?)"),
                      {r[worker_cells::person], r[worker_cells::name], r[worker_cells::family], company});
    }
    for (const QString& code : stored)
        if (!kept.count(code))
            conn.exec(QStringLiteral("DELETE FROM person_person WHERE company = ? AND person = ?"), {company, code});
    // Stamped before the commit, so the change time and the worker rows take effect together.
    startup::update_tables_status(conn, QStringLiteral("person"), company);
    t.commit();
    return std::nullopt;
}

std::vector<db::sent_statement> workers_stamp_reads(int company) {
    return {db::stamp_read(QStringLiteral("person_person"), QStringLiteral("company = ?"), {company})};
}

std::optional<QString> save_workers(db::connection& conn, const std::vector<QStringList>& rows, int company,
                                    db::record_stamp& read, db::stamp_check& stored) {
    const std::vector<db::sent_statement> reads = workers_stamp_reads(company);
    db::transaction t(conn, db::transaction::write_lock, browse::numbering_lock_key(QStringLiteral("person_person")),
                      reads);
    // The row sets come from the reads handed to the transaction above, the same statements the
    // window's stamp was made from; stamps of different reads could not be compared.
    stored = db::check_stamp(read, t.first_row_sets());
    // An empty result here doesn't mean saved: the caller has to look at stored before taking it
    // as success.
    if (stored != db::stamp_check::same)
        return std::nullopt;
    if (std::optional<QString> refused = save_workers(conn, rows, company))
        return refused;
    // The caller's stamp is replaced only on this path. After a refusal or a changed list it keeps
    // its earlier value, so the next attempt is still held against what the window read.
    read = db::commit_stamped(t, conn, reads);
    return std::nullopt;
}

}  // namespace garment
