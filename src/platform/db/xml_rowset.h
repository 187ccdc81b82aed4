#pragma once

#include "platform/db/column_type.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace db {

class row_set;

// Table rows kept as a persisted recordset in the XML form that ADO reads and
// writes (the rowset schema "urn:schemas-microsoft-com:rowset"): an s:Schema
// section with one s:AttributeType per column, then rs:data with one z:row
// element per row whose attributes are the column values. A Null value is an
// absent attribute. The transfer files between installations are such
// documents, one per table; the family's warehouse program writes them too.
//
//     db::xml_rowset set;
//     set.columns = {{"serial", db::types::int_()}, {"name", db::types::varchar(50)}};
//     set.rows.push_back({7, QStringLiteral(" نام ")});
//     db::write_xml_rowset_file(folder + "/tolid.xml", set);
//     db::xml_rowset back = db::read_xml_rowset_file(folder + "/tolid.xml");
struct xml_rowset_column {
    QString name;
    column_type type;
    bool nullable = true;
};

struct xml_rowset {
    std::vector<xml_rowset_column> columns;
    // One value per column, in column order; QVariant() is a Null. Read back,
    // integers are qlonglong, exact numbers db::decimal, texts QString,
    // dates QDateTime and binary values QByteArray.
    std::vector<QVariantList> rows;

    // The column of that name without regard to letter case; -1 when absent.
    int column_index(const QString& name) const;
    // A row's value by column name; a Null when the column is absent.
    QVariant value(int row, const QString& name) const;
};

// The declared type of a column by its name, when the caller knows it.
using declared_type = std::function<std::optional<column_type>(const QString& column)>;

// A statement's rows under typed columns, as the exports write them: each
// column `declared` knows takes its declared type; any other is typed from
// its values (whole numbers bigint, exact numbers numeric with the largest
// scale met, doubles float, dates datetime, bytes binary, anything else a
// varchar as long as its longest text). One pass over the rows.
xml_rowset typed_rowset(const row_set& rows, const declared_type& declared = {});

// A document that cannot be read or a value that cannot be written; what()
// is a Persian sentence for the notice.
class xml_rowset_error : public std::runtime_error {
public:
    explicit xml_rowset_error(const QString& text);
    QString text() const { return QString::fromUtf8(what()); }
};

// `progress`, when given, is told now and then how many rows of how many
// were written; answering false stops the writing with write_cancelled.
using write_progress = std::function<bool(qint64 done, qint64 total)>;
struct write_cancelled {};
// The UTF-8 document of the rows.
QByteArray write_xml_rowset(const xml_rowset& set, const write_progress& progress = {});
// Writes the document to a temporary file beside `path` and renames it over
// `path`, so a failed or cancelled write leaves no file, whole or half.
void write_xml_rowset_file(const QString& path, const xml_rowset& set, const write_progress& progress = {});

// Writes a set of files into `folder` so that the earlier set stays whole
// until the new one is: file i (named `names[i]`, its bytes from
// `document(i)`) is written beside the old files under a temporary name,
// and only when every file of the set is written are they put in place,
// each replacing the folder's file of its name in any letter case. A
// failure (a full disk) removes the new files written so far and leaves the
// earlier set as it was; it raises xml_rowset_error with the notice of the
// file that failed, as does an error `document` raises itself.
void write_file_set(const QString& folder, const QStringList& names,
                    const std::function<QByteArray(qsizetype)>& document);

// Reads a persisted recordset in UTF-8 or UTF-16; namespaces are matched by
// their URI, rows are taken from rs:data and its rs:insert sections. A
// document with a DTD or entity declarations, or with pending update or
// delete sections, is refused.
//
// `progress`, when given, is told now and then how many bytes of how many
// were read; answering false stops the reading with read_cancelled.
using read_progress = std::function<bool(qint64 done, qint64 total)>;
struct read_cancelled {};
xml_rowset read_xml_rowset(const QByteArray& document, const read_progress& progress = {});
// The largest file read: a transfer file is read whole into memory and
// listed, so a bigger one is refused before a byte of it is read, with
// file_too_large_notice (the file's name after it).
constexpr qint64 xml_rowset_file_limit = 32 * 1024 * 1024;
inline const QString file_too_large_notice =
    QStringLiteral(" حجم فايل بيشتر از 32 مگابايت است و خوانده نميشود ، فايل را در چند فايل كوچكتر تهيه نماييد : ");
xml_rowset read_xml_rowset_file(const QString& path, const read_progress& progress = {});

}  // namespace db
