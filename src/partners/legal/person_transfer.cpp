/*
 * Moves a company's partners and their members, parts, phones and index values between the
 * database and a folder of five XML rowset files. Export runs from read_for_export to write_set,
 * and import from read_set to import_set, which checks the rows itself before it opens its
 * transaction. person_set ties the steps together: the rowset at position i belongs to its entry
 * i, so the order must be the same throughout. Writing and reading report progress over the whole
 * set, in rows and in bytes respectively.
 */
#include "partners/legal/person_transfer.h"

#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/db/dialect.h"
#include "platform/db/row_set.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "schema/catalogue.h"
#include "startup/table_helpers.h"
#include "startup/table_status.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <set>

namespace partners::transfer {
namespace {

// The value a file holds in this column is neither checked nor stored; import_set writes the
// target company instead.
const QString company_column = QStringLiteral("company");

// The lookup fields of a partner row and their lists, in processing order.
const std::pair<const char*, int> lookup_fields[] = {{"tabag", 6},  {"faliat", 7}, {"bakhsh", 11}, {"artabat", 8},
                                                     {"city", 9},   {"ostan", 10}, {"shoghol", 14}};

// Returns the path of the file, or an empty string when the folder is blank or does not exist or
// the file is absent. The blank test is needed because QDir takes an empty path as the current
// directory.
QString file_in_folder(const QString& folder, const QString& file_name) {
    const QDir dir(folder);
    if (folder.trimmed().isEmpty() || !dir.exists())
        return {};
    if (dir.exists(file_name))
        return dir.filePath(file_name);
    // On a file system that tells upper and lower case apart, a name in other letters is still
    // found, but only after the exact name has failed.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (name.compare(file_name, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

// Null for an unknown table as well as an unknown column. check_set turns that into a refusal, and
// import_set relies on it when it uses the result untested.
const schema::column* declared(const schema::catalogue& tables, const QString& table, const QString& column) {
    const schema::table* t = tables.find(table);
    return t ? t->find(column) : nullptr;
}

// Defined by exclusion, so every kind other than text, binary and date-time is handled as a
// number.
bool is_number(const db::column_type& t) { return !t.is_text() && t.kind != db::type_kind::binary && t.kind != db::type_kind::datetime; }

// A file value as it is stored: a Null or a picture becomes the empty value
// of its column, a number the number it holds, a text stays as it is.
QVariant stored_value(const QVariant& v, const db::column_type& t) {
    // Decided by the column before the value is looked at, so a binary column is stored empty
    // whatever the file holds.
    if (t.kind == db::type_kind::binary)
        return QByteArray();
    // Text columns get an empty text and number columns 0; a date-time has no such empty value and
    // stays null.
    if (v.isNull() || v.typeId() == QMetaType::QByteArray)
        return t.is_text() ? QVariant(QStringLiteral("")) : is_number(t) ? QVariant(0) : QVariant();
    if (t.is_text())
        return v.toString();
    if (!is_number(t))
        return v;
    // Numeric and float columns keep their scale, so 12.346 becomes 12.35 at scale 2. The
    // remaining number kinds are rounded to a whole number: 2.6 becomes 3.
    const db::decimal d = db::decimal::from_variant(v);
    if (t.is_numeric() || t.kind == db::type_kind::float_)
        return d.rounded(t.effective_scale()).to_variant();
    return d.rounded(0).to_int64();
}

}  // namespace

const std::vector<set_file>& person_set() {
    // Other functions address these by position: import_set takes partners from 0 and unknown_part
    // takes parts from 2. The third value names the column holding the partner's code, which is
    // "person" in file_shakhes. import_set has its own list of the same tables for deleting, so a
    // change here has to be made there too.
    static const std::vector<set_file> files = {
        {QStringLiteral("file_person.xml"), QStringLiteral("file_person"), QStringLiteral("serial")},
        {QStringLiteral("file_person_member.xml"), QStringLiteral("file_person_member"), QStringLiteral("serial")},
        {QStringLiteral("file_person_part.xml"), QStringLiteral("file_person_part"), QStringLiteral("serial")},
        {QStringLiteral("file_person_tel.xml"), QStringLiteral("file_person_tel"), QStringLiteral("serial")},
        {QStringLiteral("file_person_shakhes.xml"), QStringLiteral("file_shakhes"), QStringLiteral("person")},
    };
    return files;
}

std::pair<QString, QString> code_range(db::connection& conn, int company) {
    // One aggregate a subquery: the embedded database answers each from the
    // company's code index, where both in one would read every partner.
    const db::row_set r = conn.query(QStringLiteral("SELECT (SELECT MIN(serial) FROM file_person WHERE company = ?), "
                                                    "(SELECT MAX(serial) FROM file_person WHERE company = ?)"),
                                     {company, company});
    // An aggregate over no rows still returns one row holding NULL, so it is the null test that
    // recognises a company without partners. The two empty strings returned then mean "no bound"
    // to read_for_export.
    if (r.record_count() == 0 || r.rows().front().value(0).isNull())
        return {};
    return {r.rows().front().value(0).toString(), r.rows().front().value(1).toString()};
}

// Both bounds are inclusive and apply to each table's own partner code column, so the dependent
// rows follow the chosen partners. An empty bound leaves that side open.
set_rows read_for_export(db::connection& conn, const schema::catalogue& tables, int company, const QString& lower,
                         const QString& upper) {
    set_rows out;
    for (const set_file& f : person_set()) {
        const QString key = db::identifier(f.key);
        QString where = QStringLiteral(" WHERE company = ?");
        // Parameters are bound by position, so each is added together with its condition. Company
        // 1 with lower "A" and no upper gives "company = ? AND key >= ?" with the values 1 and
        // "A".
        QVariantList params{company};
        if (!lower.isEmpty()) {
            where += QStringLiteral(" AND ") + key + QStringLiteral(" >= ?");
            params << lower;
        }
        if (!upper.isEmpty()) {
            where += QStringLiteral(" AND ") + key + QStringLiteral(" <= ?");
            params << upper;
        }
        QStringList selected;
        for (const QString& c : startup::table_columns(conn, f.table).split(QLatin1Char(','), Qt::SkipEmptyParts))
            selected << db::identifier(c);
        const db::row_set rows = conn.query(QStringLiteral("SELECT ") + selected.join(QStringLiteral(", ")) +
                                                QStringLiteral(" FROM ") + db::identifier(f.table) + where +
                                                QStringLiteral(" ORDER BY ") + key,
                                            params);
        // The declared types go with the rows so that the rowset does not depend only on what the
        // query returned.
        out.push_back(db::typed_rowset(rows, schema::declared_types(tables, f.table)));
    }
    return out;
}

// Expects one rowset for each entry of person_set, in that order. Returns false when cancelled and
// throws when the folder does not exist.
bool write_set(const set_rows& rows, const QString& folder, const db::write_progress& progress) {
    const QDir dir(folder);
    if (!dir.exists())
        throw db::xml_rowset_error(texts::copy_failed);
    qint64 total = 0;
    for (std::size_t i = 0; i < person_set().size(); ++i)
        total += static_cast<qint64>(rows.at(i).rows.size());
    std::vector<QByteArray> documents;
    qint64 before = 0;  // the rows of the documents already made
    try {
        // Every document is built in memory before the first file is touched, so a cancel or a
        // failure while building leaves the folder as it was.
        for (std::size_t i = 0; i < person_set().size(); ++i) {
            db::write_progress of_set;
            // Turns the count within one document into a count over the set. After 100 partners,
            // the third member row reports 103 of the total.
            if (progress)
                of_set = [&](qint64 done, qint64) { return progress(before + done, total); };
            documents.push_back(db::write_xml_rowset(rows.at(i), of_set));
            before += static_cast<qint64>(rows.at(i).rows.size());
        }
    } catch (const db::write_cancelled&) {
        return false;
    }
    // The earlier set stays whole until the new one is written; an older file
    // of a name in other letters, which would be read instead, goes with it.
    QStringList names;
    for (const set_file& f : person_set())
        names << f.file_name;
    // The writer asks for contents by index, so names and documents must be in the same order;
    // both follow person_set.
    db::write_file_set(folder, names, [&](qsizetype i) { return documents[std::size_t(i)]; });
    return true;
}

// The message is the same whichever file is absent, and the search stops at the first one.
std::optional<QString> missing_file(const QString& folder) {
    for (const set_file& f : person_set())
        if (file_in_folder(folder.trimmed(), f.file_name).isEmpty())
            return texts::missing;
    return std::nullopt;
}

set_rows read_set(const QString& folder, const db::read_progress& progress) {
    QStringList paths;
    qint64 total = 0;
    // All files are located and measured before any is read. A missing one therefore stops the
    // work early, and the progress total is known from the first report.
    for (const set_file& f : person_set()) {
        const QString path = file_in_folder(folder.trimmed(), f.file_name);
        if (path.isEmpty())
            throw db::xml_rowset_error(texts::missing);
        paths << path;
        total += QFileInfo(path).size();
    }
    set_rows out;
    qint64 before = 0;  // the bytes of the files already read
    for (std::size_t i = 0; i < person_set().size(); ++i) {
        const set_file& f = person_set()[i];
        const QString& path = paths[static_cast<qsizetype>(i)];
        db::read_progress of_set;
        if (progress)
            of_set = [&](qint64 done, qint64) { return progress(before + done, total); };
        db::xml_rowset rows = db::read_xml_rowset_file(path, of_set);
        before += QFileInfo(path).size();
        const int at = rows.column_index(f.key);
        // Sorts by the partner's code as text, so "10" comes before "9". The stable sort keeps
        // rows of the same partner in file order. A file without the key column keeps the order it
        // came in.
        if (at >= 0)
            std::stable_sort(rows.rows.begin(), rows.rows.end(), [at](const QVariantList& a, const QVariantList& b) {
                return a.value(at).toString() < b.value(at).toString();
            });
        out.push_back(std::move(rows));
    }
    return out;
}

// Looks only at the rows and the declared tables, not at the database, and returns the first
// refusal found.
std::optional<QString> check_set(const schema::catalogue& tables, const set_rows& rows) {
    for (std::size_t i = 0; i < person_set().size(); ++i) {
        const set_file& f = person_set()[i];
        const db::xml_rowset& set = rows.at(i);
        QSet<QString> seen;
        std::vector<const schema::column*> columns;
        for (const db::xml_rowset_column& c : set.columns) {
            const schema::column* d = declared(tables, f.table, c.name);
            // Duplicates are judged by the declared name rather than the file's spelling, since
            // two columns resolving to the same one would name it twice in the INSERT.
            if (!d || seen.contains(d->name))
                return texts::unknown_field + f.file_name + QStringLiteral(" : ") + c.name;
            seen.insert(d->name);
            columns.push_back(d);
        }
        for (const QVariantList& row : set.rows)
            for (std::size_t k = 0; k < columns.size(); ++k) {
                const schema::column& c = *columns[k];
                // A row shorter than the column list gives an invalid value here, which counts as
                // null and is skipped below.
                const QVariant v = row.value(static_cast<int>(k));
                // These values are replaced on import, by the target company or by the column's
                // empty value, so their content cannot be a reason to refuse.
                if (c.name == company_column || v.isNull() || c.type.kind == db::type_kind::binary ||
                    v.typeId() == QMetaType::QByteArray)
                    continue;
                const QString text = v.toString();
                // Only texts need parsing; a value that already arrived as a number passes. " 12 "
                // is accepted after trimming, "12a" is refused.
                if (is_number(c.type) && v.typeId() == QMetaType::QString && !db::decimal::parse(text.trimmed()))
                    return texts::not_a_number + f.file_name + QStringLiteral(" : ") + c.name + QStringLiteral(" = ") + text;
                const QString refusal = db::size_refusal(c.type, text);
                if (!refusal.isEmpty())
                    return refusal + QStringLiteral(" : ") + f.file_name + QStringLiteral(" : ") + c.name;
            }
    }
    return std::nullopt;
}

// Returns a message with the first part number that the company's stock_part does not hold. Both
// sides are trimmed, so padding makes no difference. A blank part passes, as does a file without
// the part column.
std::optional<QString> unknown_part(db::connection& conn, int company, const set_rows& rows) {
    const db::xml_rowset& parts = rows.at(2);
    const int at = parts.column_index(QStringLiteral("part"));
    if (at < 0)
        return std::nullopt;
    // The company's part numbers are read once into a set, so each row costs a lookup rather than
    // a query.
    QSet<QString> known;
    for (const QVariantList& r : conn.query(QStringLiteral("SELECT number FROM stock_part WHERE company = ?"), {company}).rows())
        known.insert(r.value(0).toString().trimmed());
    for (const QVariantList& row : parts.rows) {
        const QString part = row.value(at).toString().trimmed();
        if (!part.isEmpty() && !known.contains(part))
            return texts::unknown_part + part;
    }
    return std::nullopt;
}

// Runs in a fixed order: check, lock, note the held codes, add lookup entries, delete if
// replacing, insert, then log. A refused set throws before anything is written.
void import_set(db::connection& conn, const schema::catalogue& tables, int company, const set_rows& rows, mode m,
                const QString& option_caption) {
    // Besides refusing bad values, this guarantees that every column below has a declaration,
    // which the insert loop dereferences without a test.
    if (auto refusal = check_set(tables, rows))
        throw db::xml_rowset_error(*refusal);
    // The write lock is taken before the held codes and lookup entries are read, so the decisions
    // below rest on data read inside the same transaction.
    db::transaction t(conn, db::transaction::write_lock, browse::numbering_lock_key(QStringLiteral("file_person")));
    // The codes the company holds before anything is written.
    QSet<QString> held;
    // Reading these codes later would go wrong, because partners are inserted first. With code 10
    // held and 10 and 11 in the file, 11 and its members go in; read after the partners, 11 would
    // count as held and its members would be skipped.
    if (m == mode::only_new)
        for (const QVariantList& r : conn.query(QStringLiteral("SELECT serial FROM file_person WHERE company = ?"), {company}).rows())
            held.insert(r.value(0).toString());

    // Lookup entries, also for partners that are skipped.
    const db::xml_rowset& partners = rows.at(0);
    // The key is the list code together with the text, so the same word used as both a city and an
    // ostan gives two entries. The codes in the query have to cover those in lookup_fields, or
    // existing entries would be added again.
    std::set<std::pair<int, QString>> entries;
    for (const QVariantList& r : conn.query(QStringLiteral("SELECT code, explain FROM list_group WHERE company = ? AND code IN (6, 7, 8, 9, 10, 11, 14)"),
                                            {company}).rows())
        entries.emplace(r.value(0).toInt(), r.value(1).toString());
    std::vector<std::pair<int, int>> lookups;  // field position, list code
    for (const auto& [field, list] : lookup_fields)
        if (const int at = partners.column_index(QString::fromLatin1(field)); at >= 0)
            lookups.emplace_back(at, list);
    db::statement add_entry(conn, QStringLiteral("INSERT INTO list_group (radif, explain, code, company, number) VALUES (?, ?, ?, ?, ?)"));
    for (const QVariantList& row : partners.rows)
        for (const auto& [at, list] : lookups) {
            const QString text = row.value(at).toString().trimmed();
            // emplace reports whether the pair was new, so a city repeated in 300 rows is inserted
            // once, and one already in list_group not at all.
            if (!text.isEmpty() && entries.emplace(list, text).second)
                add_entry.exec({QStringLiteral("0"), text, list, company, QStringLiteral("0")});
        }

    // Deletion has to precede the inserts below and is limited to this company. It clears all five
    // tables, even one whose file has no rows.
    if (m == mode::replace_all)
        for (const char* table : {"file_person", "file_person_member", "file_person_part", "file_person_tel", "file_shakhes"})
            conn.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table) + QStringLiteral(" WHERE company = ?"), {company});

    for (std::size_t i = 0; i < person_set().size(); ++i) {
        const set_file& f = person_set()[i];
        const db::xml_rowset& set = rows.at(i);
        if (set.rows.empty())
            continue;
        std::vector<const schema::column*> columns;
        QStringList names, marks;
        for (const db::xml_rowset_column& c : set.columns) {
            columns.push_back(declared(tables, f.table, c.name));
            // The SQL uses the declared name, not the spelling found in the file.
            names << db::identifier(columns.back()->name);
            marks << QStringLiteral("?");
        }
        const int key = set.column_index(f.key);
        db::statement insert(conn, QStringLiteral("INSERT INTO ") + db::identifier(f.table) + QStringLiteral(" (") +
                                       names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                       marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
        QVariantList values;
        for (const QVariantList& row : set.rows) {
            // The key column of each table holds the partner's code, so a held partner is skipped
            // along with its dependent rows. In the other modes nothing is skipped.
            if (m == mode::only_new && key >= 0 && held.contains(row.value(key).toString()))
                continue;
            values.clear();
            // Values are added in the order of the columns vector, which is also the order of the
            // names and marks in the statement.
            for (std::size_t k = 0; k < columns.size(); ++k)
                values << (columns[k]->name == company_column ? QVariant(company)
                                                              : stored_value(row.value(static_cast<int>(k)), columns[k]->type));
            insert.exec(values);
        }
    }
    // The table status and the action row are written before the commit, so they belong to the
    // same transaction as the imported rows.
    startup::update_tables_status(conn, QStringLiteral("file_person"), company);
    startup::write_action_row(conn, texts::log_amal, texts::log_text + option_caption.trimmed());
    t.commit();
}

}  // namespace partners::transfer
