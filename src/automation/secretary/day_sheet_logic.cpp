/*
 * Reads and replaces the secretary entries of one company, day and kind in the table
 * monshi_rozaneh. load_day returns the rows together with a stamp of what is stored, and save_day
 * compares that stamp under a write lock before it deletes the day and inserts the rows again.
 * Both build the stamp's query with day_stamp_reads, so the comparison covers the same entries
 * that were read. check_rows is meant to run before save_day, which does not call it; the two skip
 * the same nameless rows.
 */
#include "automation/secretary/day_sheet_logic.h"

#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/db/row_set.h"
#include "platform/db/transaction.h"
#include "startup/table_helpers.h"

#include <algorithm>

namespace automation {

namespace {

const QString table_name = QStringLiteral("monshi_rozaneh");
// A date with its digits blank, stored as date_next in each inserted row.
const QString empty_date = QStringLiteral("    /  /  ");

QString text_of(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// Every stored column of the day's entries of the kind: what the save holds
// against the sheet's reading.
std::vector<db::sent_statement> day_stamp_reads(int company, int kind, const QString& date) {
    // The three conditions are those of the SELECT in load_day and the DELETE in save_day. They
    // must change together, or the stamp would cover other entries than the ones replaced.
    return {db::stamp_read(table_name, QStringLiteral("date = ? AND company = ? AND no_sanad = ?"),
                           {date, company, kind})};
}

}  // namespace

const std::vector<day_kind>& day_kinds() {
    // Built on the first call and kept until the program ends, so references and pointers to its
    // elements stay valid; day_sheet holds one.
    static const std::vector<day_kind> kinds = {
        {QStringLiteral("monshi_rozaneh_in"), QStringLiteral("فرم تماسهاي تلفني به شركت & منشي"), 1,
         QStringLiteral("اشخاص حقيقي و حقوقي"), QStringLiteral("PROJEH"), true, true,
         QStringLiteral(" منشي - تماسهاي تلفني به شركت در تاريخ ")},
        {QStringLiteral("monshi_rozaneh_out"), QStringLiteral("فرم تماسهاي تلفني از شركت & منشي"), 2,
         QStringLiteral("اشخاص حقيقي و حقوقي"), QStringLiteral("PROJEH"), false, false,
         QStringLiteral(" منشي - تماسهاي تلفني از شركت در تاريخ ")},
        {QStringLiteral("monshi_gharar"), QStringLiteral("فرم قرارهاي ملاقات & منشي"), 3, QStringLiteral("شخص"),
         QStringLiteral("PROJEH"), true, false, QStringLiteral(" منشي - قرار ملاقها در تاريخ ")},
        {QStringLiteral("monshi_hozor"), QStringLiteral("فرم مراجعات حضوري & منشي"), 4,
         QStringLiteral("اشخاص حقيقي و حقوقي"), QStringLiteral("projeh"), true, false,
         QStringLiteral(" منشي - مراجعات حضوري در تاريخ ")},
    };
    return kinds;
}

// The name must match exactly, case included; an unknown one gives a null pointer.
const day_kind* day_kind_of(const QString& form) {
    for (const day_kind& k : day_kinds())
        if (k.form == form)
            return &k;
    return nullptr;
}

QString stored_column(int column) {
    static const QStringList names = {QStringLiteral("person_name"), QStringLiteral("time"),   QStringLiteral("result"),
                                      QStringLiteral("projeh"),      QStringLiteral("attach"), QStringLiteral("person")};
    // The names stand in day_column order, indexes 0 to 5. c_no_person is 6 and falls outside, so
    // it gives an empty string, as does a negative index.
    return column >= 0 && column < names.size() ? names[column] : QString();
}

loaded_day load_day(db::connection& conn, int company, int kind, const QString& date) {
    loaded_day day;
    day.date = date;
    // The stamp and the entries in one trip.
    const std::vector<db::row_set> read = db::query_stamped(
        conn, day_stamp_reads(company, kind, date),
        {{QStringLiteral("SELECT m.person_name, m.time, m.result, m.projeh, m.attach, m.person, "
                         "f.serial, f.family, f.name, f.laghab, f.no_person "
                         "FROM monshi_rozaneh m LEFT JOIN file_person f "
                         "ON f.serial = m.person AND f.company = m.company AND m.person <> '' "
                         "WHERE m.date = ? AND m.company = ? AND m.no_sanad = ?"),
          {date, company, kind}}},
        day.stamp);
    // The stamp's own reading goes into day.stamp; the first set here is the joined SELECT.
    const db::row_set& rows = read.front();
    day.rows.reserve(rows.rows().size());
    for (const QVariantList& r : rows.rows()) {
        QStringList cells;
        // The SELECT lists the six stored columns in day_column order, so result column i becomes
        // cell i. The partner's fields follow from 6 on.
        for (int i = 0; i < 6; ++i)
            cells << text_of(r[i]);
        // Makes the seventh cell, c_no_person, exist before it may be filled below.
        cells << QString();
        const bool has_partner = !cells[c_person].isEmpty();
        // The LEFT JOIN leaves the partner's serial null when the code matches nobody; the stored
        // name then stays and the kind remains empty.
        if (has_partner && !r[6].isNull()) {
            // The three parts are joined with single blanks. Family "A", name "B" and an empty
            // laghab give "A B " with a blank at the end, which save_day trims away.
            cells[c_person_name] =
                text_of(r[7]).trimmed() + QStringLiteral(" ") + text_of(r[8]).trimmed() + QStringLiteral(" ") + text_of(r[9]).trimmed();
            cells[c_no_person] = text_of(r[10]).trimmed();
        }
        day.rows.push_back(cells);
    }
    // By time as text, so that 10:30 comes before 9:15 on both back ends.
    std::stable_sort(day.rows.begin(), day.rows.end(),
                     [](const QStringList& a, const QStringList& b) { return a[c_time].compare(b[c_time]) < 0; });
    return day;
}

// Stops at the first refusal, going row by row and then column by column, and returns its indexes
// into `rows`.
std::optional<cell_refusal> check_rows(const std::vector<QStringList>& rows) {
    for (int i = 0; i < int(rows.size()); ++i) {
        // Rows without a name are not stored by save_day, so their other cells may hold anything.
        if (rows[i].value(c_person_name).trimmed().isEmpty())
            continue;
        // Ends at c_person because the kind has no stored column. The texts are tested trimmed,
        // just as they are inserted.
        for (int c = c_person_name; c <= c_person; ++c) {
            const QString refusal = db::typed_value_refusal(table_name, stored_column(c), rows[i].value(c).trimmed());
            if (!refusal.isEmpty())
                return cell_refusal{refusal, i, c};
        }
    }
    return std::nullopt;
}

// The caller passes rows in day_column order. `loaded` supplies the date and the stamp to compare,
// and is changed only by the last step, so an error on the way leaves the old stamp in it.
save_result save_day(db::connection& conn, int company, const day_kind& kind, loaded_day& loaded,
                     const std::vector<QStringList>& rows) {
    const std::vector<db::sent_statement> stamp_reads = day_stamp_reads(company, kind.no_sanad, loaded.date);
    // The day as it stands goes with the lock, in the trip that takes it.
    db::transaction tx(conn, db::transaction::write_lock, 27101, stamp_reads);
    // Compared while the write lock is held, so another save taking the same lock cannot come
    // between the check and the DELETE. The two refusals return before anything has been written.
    switch (db::check_stamp(loaded.stamp, tx.first_row_sets())) {
    case db::stamp_check::changed:
        return save_result::changed;
    case db::stamp_check::gone:
        return save_result::gone;
    case db::stamp_check::same:
        break;
    }
    // The whole day goes, so a row removed from the list needs no statement of its own: it is
    // simply not inserted again.
    conn.exec(QStringLiteral("DELETE FROM monshi_rozaneh WHERE no_sanad = ? AND date = ? AND company = ?"),
              {kind.no_sanad, loaded.date, company});
    for (const QStringList& row : rows) {
        if (row.value(c_person_name).trimmed().isEmpty())
            continue;
        // The values follow the column list of the statement, not the grid's order: time, person,
        // attach, person_name, projeh, result. The partner's kind is not stored; load_day fetches
        // it again through the join.
        conn.exec(QStringLiteral("INSERT INTO monshi_rozaneh (no_sanad, date, time, person, attach, person_name, projeh, "
                                 "result, company, center, date_next) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)"),
                  {kind.no_sanad, loaded.date, row.value(c_time).trimmed(), row.value(c_person).trimmed(),
                   row.value(c_attach).trimmed(), row.value(c_person_name).trimmed(), row.value(c_projeh).trimmed(),
                   row.value(c_result).trimmed(), company, empty_date});
    }
    // Written before the commit, so the log row and the entries are stored together or not at all.
    startup::write_action_row(conn, update_word, kind.log_text + loaded.date);
    // The same reads give the stamp of the day as it now stands; with the old one kept, the next
    // save would be refused as changed.
    loaded.stamp = db::commit_stamped(tx, conn, stamp_reads);
    return save_result::saved;
}

}  // namespace automation
