/*
 * Keeps a user's files as rows of data_public, numbered by radif. Reads and deletes share one
 * WHERE clause, while files are written through the attachment store under a key; the two must
 * describe the same rows. The owner's name is trimmed on the way into queries and key alike, so a
 * padded name leads to the same documents. The folder helpers at the end work on the disk only.
 */
#include "automation/cartable/personal/own_documents.h"

#include "automation/attachments/stored_attachments.h"
#include "automation/cartable/personal/file_checks.h"
#include "automation/cartable/personal/personal_texts.h"
#include "platform/attachments/stored_files.h"
#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <algorithm>

namespace cartable::personal {

namespace files = automation::attachments;

namespace {

// Begins at FROM, so that both SELECT and DELETE can stand before it. It binds the company first
// and the owner second; a condition appended to it binds its value after those.
const QString owner_rows = QStringLiteral(" FROM data_public WHERE no_sanad = 99 AND sanad = 0 AND company = ? AND carbar = ?");

// The document 0 and the trimmed owner have to agree with owner_rows, or a stored file would not
// be found by the queries here.
files::file_key key_of(int company, const QString& owner, int radif) {
    return {files::file_kind::own_document, 0, radif, company, owner.trimmed()};
}

}  // namespace

std::vector<own_document> own_documents(db::connection& conn, int company, const QString& owner) {
    std::vector<own_document> out;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT radif, path, attach") + owner_rows + QStringLiteral(" ORDER BY radif"),
                    {company, owner.trimmed()})
             .rows())
        out.push_back({r.value(0).toInt(), r.value(1).toString().trimmed(), r.value(2).toString().trimmed()});
    return out;
}

std::vector<int> own_positions(db::connection& conn, int company, const QString& owner) {
    std::vector<int> out;
    for (const QVariantList& r : conn.query(QStringLiteral("SELECT radif") + owner_rows, {company, owner.trimmed()}).rows())
        out.push_back(r.value(0).toInt());
    return out;
}

bool own_document_exists(db::connection& conn, int company, const QString& owner, int radif) {
    return conn.scalar(QStringLiteral("SELECT count(*)") + owner_rows + QStringLiteral(" AND radif = ?"),
                       {company, owner.trimmed(), radif})
               .toLongLong() > 0;
}

// A row whose data is null or of zero length counts as having no bytes, though own_document_exists
// still finds it.
bool own_document_has_bytes(db::connection& conn, int company, const QString& owner, int radif) {
    return conn.scalar(QStringLiteral("SELECT count(*)") + owner_rows +
                           QStringLiteral(" AND radif = ? AND data IS NOT NULL AND length(data) > 0"),
                       {company, owner.trimmed(), radif})
               .toLongLong() > 0;
}

QString own_row_refusal(const QString& path, const QString& description) {
    if (path.trimmed().isEmpty())
        return no_path_notice;
    if (const QString refused = path_refusal(path); !refused.isEmpty())
        return refused;
    if (description.trimmed().isEmpty())
        return no_description_notice;
    for (const auto& [column, text] : {std::pair{QStringLiteral("path"), path.trimmed()},
                                       std::pair{QStringLiteral("attach"), description.trimmed()}})
        if (const QString refused = db::typed_value_refusal(QStringLiteral("data_public"), column, text);
            !refused.isEmpty())
            return refused;
    return {};
}

// With 0, 1, 2 and 5 taken, row 3 keeps 3, while row 2 gets 6. The maximum is taken only after a
// match was found, so the list cannot be empty there.
int new_position(int row, const std::vector<int>& taken) {
    if (std::find(taken.begin(), taken.end(), row) == taken.end())
        return row;
    return *std::max_element(taken.begin(), taken.end()) + 1;
}

bool store_own_document(db::connection& conn, int company, const QString& owner, int radif, const QString& path,
                        const QString& description) {
    return files::store_file_from(conn, key_of(company, owner, radif), path, description.trimmed());
}

// The delete has to come before the shift: deleting 1 of 0 to 3 turns 2 into 1 and 3 into 2, and a
// delete run after that would hit the document just moved to 1. One transaction keeps a half-done
// renumbering from being stored.
void delete_own_document(db::connection& conn, int company, const QString& owner, int radif) {
    db::transaction t(conn);
    conn.exec(QStringLiteral("DELETE") + owner_rows + QStringLiteral(" AND radif = ?"), {company, owner.trimmed(), radif});
    conn.exec(QStringLiteral("UPDATE data_public SET radif = radif - 1 WHERE no_sanad = 99 AND sanad = 0 AND company = ? "
                             "AND carbar = ? AND radif > ?"),
              {company, owner.trimmed(), radif});
    t.commit();
}

// The old rows go first and each file is then read again from its path; bytes stored earlier are
// not reused, so every path given must still be readable.
std::optional<std::vector<int>> save_own_documents(db::connection& conn, int company, const QString& owner,
                                                   const std::vector<own_document>& rows, int* failed) {
    std::vector<int> positions(rows.size(), -1);
    db::transaction t(conn);
    conn.exec(QStringLiteral("DELETE") + owner_rows, {company, owner.trimmed()});
    // Counts stored rows only: for rows with a path, without one and with a path, the positions
    // become 0, -1 and 1.
    int next = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].path.trimmed().isEmpty())
            continue;
        // One file in memory at a time; a file that cannot be read ends the
        // save with everything as it was.
        if (!store_own_document(conn, company, owner, next, rows[i].path, rows[i].description)) {
            // The index counts the rows without a path too, so it points at the caller's own row.
            // Leaving without a commit also undoes the delete above.
            if (failed)
                *failed = static_cast<int>(i);
            return std::nullopt;
        }
        positions[i] = next++;
    }
    t.commit();
    return positions;
}

std::optional<QStringList> folder_files(const QString& folder) {
    const QDir dir(folder.trimmed());
    // An empty name must be caught here, because QDir takes it for the current directory. A
    // readable folder without files gives an empty list, not nullopt.
    if (folder.trimmed().isEmpty() || !dir.exists() || !dir.isReadable())
        return std::nullopt;
    return dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

QString imported_path(const QString& folder, const QString& name) {
    QString path = folder.trimmed();
    if (!path.endsWith(QLatin1Char('/')) && !path.endsWith(QLatin1Char('\\')))
        path += QDir::separator();
    return path + name;
}

}  // namespace cartable::personal
