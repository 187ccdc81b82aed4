#include "automation/attachments/stored_attachments.h"

#include "platform/db/blob_writer.h"
#include "platform/db/connection.h"
#include "platform/db/row_set.h"
#include "platform/db/transaction.h"
#include "platform/imaging/image_tools.h"
#include "platform/ui/browse/record_order.h"
#include "schema/catalogue.h"
#include "tools/dialogs/notes.h"

#include <QFile>
#include <QFileInfo>

namespace automation::attachments {

namespace {

bool own_document(const file_key& key) { return key.kind == file_kind::own_document; }

QString file_where(const file_key& key) {
    return QStringLiteral(" FROM data_public WHERE no_sanad = ? AND sanad = ? AND radif = ? AND company = ?") +
           (own_document(key) ? QStringLiteral(" AND carbar = ?") : QString());
}
QVariantList file_params(const file_key& key) {
    QVariantList p{key.kind, key.sanad, key.radif, key.company};
    if (own_document(key))
        p << key.owner.trimmed();
    return p;
}

QString note_where(const note_key& key) {
    return QStringLiteral(" FROM ") + note_table(key.sort) +
           QStringLiteral(" WHERE no_sanad = ? AND sanad = ? AND no = ? AND radif = ? AND company = ?");
}
QVariantList note_params(const note_key& key) { return {key.kind, key.sanad, key.no, key.radif, key.company}; }

bool ends_in_separator(const QString& path) {
    return path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'));
}

}  // namespace

void declare_attachment_tables(schema::catalogue& tables) {
    using namespace db::types;
    using schema::table;
    const QString company = QStringLiteral("company");
    // The columns as every area that keeps pages declares them.
    tables.add(table(QStringLiteral("pictures"))
                   .col(QStringLiteral("sanad"), bigint())
                   .col(QStringLiteral("no_sanad"), int_())
                   .req(QStringLiteral("number"), varchar(50), QString())
                   .col(QStringLiteral("radif"), int_())
                   .col(QStringLiteral("picture"), binary())
                   .req(QStringLiteral("person"), varchar(50), QString())
                   .col(company, tinyint(), 0)
                   .idx(QStringLiteral("sanad"), {QStringLiteral("sanad")})
                   .idx(QStringLiteral("radif"), {QStringLiteral("radif")}));
    // path and attach as the partner cards first declared them; the
    // cartable adds the owner of own documents and the two columns the
    // family's other programs fill.
    tables.add(table(QStringLiteral("data_public"))
                   .col(company, tinyint())
                   .col(QStringLiteral("sanad"), bigint())
                   .col(QStringLiteral("no_sanad"), int_())
                   .col(QStringLiteral("radif"), int_())
                   .col(QStringLiteral("data"), binary())
                   .col(QStringLiteral("path"), varchar(1000))
                   .col(QStringLiteral("attach"), varchar(1000))
                   .req(QStringLiteral("extension"), varchar(20), QString())
                   .req(QStringLiteral("carbar"), varchar(100), QString())
                   .req(QStringLiteral("datetime"), varchar(100), QString())
                   .idx(QStringLiteral("sanad"), {QStringLiteral("sanad")})
                   .idx(QStringLiteral("radif"), {QStringLiteral("radif")}));
    // Data_wav and Data_sign: the recorder's and the pad's declaration.
    tools::declare_note_tables(tables);
}

QString note_table(note_sort sort) {
    return sort == note_sort::voice ? QStringLiteral("Data_wav") : QStringLiteral("Data_sign");
}

std::optional<::attachments::stored_file> fetch_file(db::connection& conn, const file_key& key) {
    return ::attachments::fetch_attachment(conn, file_where(key),
                                           file_params(key));
}

std::optional<QByteArray> fetch_page(db::connection& conn, const page_key& key) {
    const QByteArray bytes = db::blob_writer(conn).read(
        QStringLiteral("SELECT picture FROM pictures WHERE no_sanad = ? AND sanad = ? AND radif = ? AND company = ?"),
        {key.kind, key.sanad, key.radif, key.company});
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> fetch_note(db::connection& conn, const note_key& key) {
    const QByteArray bytes = db::blob_writer(conn).read(QStringLiteral("SELECT data") + note_where(key), note_params(key));
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

void store_file(db::connection& conn, const file_key& key, const QString& source_path, const QByteArray& bytes,
                const QString& attach) {
    // Under the table's lock: two workstations storing at one position
    // leave one row, not two.
    db::transaction t(conn, db::transaction::write_lock, browse::numbering_lock_key(QStringLiteral("data_public")));
    conn.exec(QStringLiteral("DELETE") + file_where(key), file_params(key));
    db::blob_writer(conn).write(
        QStringLiteral("INSERT INTO data_public (data, no_sanad, sanad, radif, company, carbar, path, attach, "
                       "extension, datetime) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', '')"),
        bytes,
        {key.kind, key.sanad, key.radif, key.company, own_document(key) ? key.owner.trimmed() : QString(),
         source_path.trimmed(), attach});
    t.commit();
}

bool store_file_from(db::connection& conn, const file_key& key, const QString& source_path, const QString& attach) {
    const auto bytes = ::attachments::read_source_file(source_path.trimmed());
    if (!bytes)
        return false;
    store_file(conn, key, source_path, *bytes, attach);
    return true;
}

QByteArray page_file_bytes(const QImage& shown) { return imaging::stored_bytes(shown); }

void store_page(db::connection& conn, const page_key& key, const QImage& shown) {
    db::transaction t(conn, db::transaction::write_lock, browse::numbering_lock_key(QStringLiteral("pictures")));
    const QVariantList where{key.kind, key.sanad, key.radif, key.company};
    conn.exec(QStringLiteral("DELETE FROM pictures WHERE no_sanad = ? AND sanad = ? AND radif = ? AND company = ?"),
              where);
    db::blob_writer(conn).write(
        QStringLiteral("INSERT INTO pictures (picture, no_sanad, sanad, radif, company) VALUES (?, ?, ?, ?, ?)"),
        page_file_bytes(shown), where);
    t.commit();
}

bool note_path_usable(const QString& path) {
    const QString trimmed = path.trimmed();
    return !trimmed.isEmpty() && !ends_in_separator(trimmed) && QFileInfo(trimmed).isFile();
}

bool store_note(db::connection& conn, const note_key& key, const QString& path) {
    if (!note_path_usable(path))
        return false;
    const QString trimmed = path.trimmed();
    const auto bytes = ::attachments::read_source_file(trimmed);
    if (!bytes)
        return false;
    db::transaction t(conn);
    conn.exec(QStringLiteral("DELETE") + note_where(key), note_params(key));
    db::blob_writer(conn).write(QStringLiteral("INSERT INTO ") + note_table(key.sort) +
                                    QStringLiteral(" (data, no, no_sanad, sanad, radif, company, attach, path, carbar, "
                                                   "datetime, extension) VALUES (?, ?, ?, ?, ?, ?, '', ?, '', '', '')"),
                                *bytes, {key.no, key.kind, key.sanad, key.radif, key.company, trimmed});
    t.commit();
    return true;
}

void remove_note_file(const QString& path) {
    const QString trimmed = path.trimmed();
    if (!trimmed.isEmpty())
        QFile::remove(trimmed);
}

}  // namespace automation::attachments
