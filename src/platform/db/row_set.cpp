#include "platform/db/row_set.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/decimal.h"
#include "platform/db/exact_functions.h"
#include "platform/db/server_value.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringDecoder>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace db {
namespace {

sqlite3_stmt* embedded_statement(const QSqlQuery& query) {
    const QSqlResult* result = query.result();
    if (!result)
        return nullptr;
    const QVariant h = result->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(h.constData());
}

// The server's answer that holds the query's current row; null on the
// embedded database.
const PGresult* server_answer(const QSqlQuery& query) {
    const QSqlResult* result = query.result();
    if (!result)
        return nullptr;
    const QVariant h = result->handle();
    // The driver names the answer by libpq's struct tag.
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGresult*") != 0 && qstrcmp(h.typeName(), "pg_result*") != 0))
        return nullptr;
    return *static_cast<const PGresult* const*>(h.constData());
}

}  // namespace

row_set::reader::reader(QSqlQuery& query, std::uint64_t wide_since) : query_(query), wide_since_(wide_since) {
    const QSqlRecord record = query.record();
    const int n = record.count();
    exact_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        columns_ << record.fieldName(i);
        exact_[static_cast<size_t>(i)] = record.field(i).metaType().id() == QMetaType::Double;
    }
    if (sqlite3_stmt* stmt = embedded_statement(query)) {
        stmt_ = stmt;
        wide_ = wide_results_of(sqlite3_db_handle(stmt));
        computed_.resize(static_cast<size_t>(n));
        for (int i = 0; i < n && wide_; ++i)
            computed_[static_cast<size_t>(i)] = sqlite3_column_table_name(stmt, i) == nullptr;
    }
}

bool row_set::reader::next() {
    if (!query_.next())
        return false;
    const int n = static_cast<int>(exact_.size());
    // Each value written over the last row's in place: a long list read
    // row by row costs no list a row.
    if (row_.size() != n)
        row_.resize(n);
    QVariant* out = row_.data();
    // The server's row is read where the driver keeps it, each value made
    // once as the driver would make it and settled (no text of a numeric
    // made first, no copy through the driver's value a cell).
    if (const PGresult* answer = stmt_ ? nullptr : server_answer(query_); answer && PQnfields(answer) == n) {
        // A forward-only read holds one row an answer; a whole answer, all.
        const int at = query_.at();
        const int row = PQntuples(answer) > at ? at : 0;
        for (int i = 0; i < n; ++i)
            out[i] = server_value(answer, row, i);
        return true;
    }
    for (int i = 0; i < n; ++i)
        out[i] = settled(query_.value(i), i);
    return true;
}

QVariant row_set::reader::settled(QVariant v, int column) const {
    // A NULL is handed on as the layer's NULL marker, never as a null value
    // of the column's type: a null text would bind as the empty text, and a
    // copy of the row would not be the row. The drivers give a NULL as a
    // null value of the column's type, so the value alone tells it, with
    // one call to the driver a cell.
    if (v.isNull())
        return QVariant();
    const auto i = static_cast<size_t>(column);
    // A numeric the driver hands over as text (PostgreSQL's, read at high
    // precision) becomes the exact decimal it is.
    if (exact_[i] && v.metaType().id() == QMetaType::QString) {
        if (const auto d = decimal::parse(v.toString()))
            v = d->to_variant();
    }
    // A sum, an average or an exact product of the embedded database wider
    // than its double comes with every digit it has.
    // It is found by its double and the mark it carries in the row, so two
    // results of the row that share a double each read as their own.
    if (wide_ && computed_[i] && v.metaType().id() == QMetaType::Double) {
        const double shown = v.toDouble();
        unsigned int mark = 0;
        if (sqlite3_column_type(stmt_, column) == SQLITE_FLOAT && sqlite3_column_double(stmt_, column) == shown)
            mark = sqlite3_value_subtype(sqlite3_column_value(stmt_, column));
        if (!wide_results::is_mark(mark))
            mark = 0;
        if (const decimal* exact = wide_->find(shown, mark, wide_since_))
            v = exact->to_variant();
    }
    return v;
}

bool row_set::reader::next_in_place() {
    // The driver read the first row as the statement ran: that one comes
    // from it, the statement is stepped here from the second on.
    if (!stmt_ || !first_read_) {
        first_read_ = true;
        in_place_ = false;
        return next();
    }
    in_place_ = true;
    if (ended_)
        return false;
    // An error (an interrupt among them) ends the rows, as it ends the
    // driver's.
    if (sqlite3_step(stmt_) == SQLITE_ROW)
        return true;
    ended_ = true;
    return false;
}

row_view row_set::reader::view() const {
    return in_place_ ? row_view(*this) : row_view(row_);
}

int row_view::size() const {
    return in_place_ ? static_cast<int>(in_place_->exact_.size()) : static_cast<int>(row_->size());
}

QVariant row_view::value(int column) const {
    if (!in_place_)
        return row_->value(column);
    if (column < 0 || column >= size())
        return {};
    sqlite3_stmt* stmt = in_place_->stmt_;
    // The value the driver makes of the cell.
    QVariant v;
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        v = QVariant(qint64(sqlite3_column_int64(stmt, column)));
        break;
    case SQLITE_FLOAT:
        switch (in_place_->query_.numericalPrecisionPolicy()) {
        case QSql::LowPrecisionInt32:
            v = QVariant(sqlite3_column_int(stmt, column));
            break;
        case QSql::LowPrecisionInt64:
            v = QVariant(qint64(sqlite3_column_int64(stmt, column)));
            break;
        default:
            v = QVariant(sqlite3_column_double(stmt, column));
            break;
        }
        break;
    case SQLITE_BLOB:
        v = QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                sqlite3_column_bytes(stmt, column)));
        break;
    default: {
        const auto* text = static_cast<const QChar*>(sqlite3_column_text16(stmt, column));
        v = QVariant(QString(text, sqlite3_column_bytes16(stmt, column) / qsizetype(sizeof(QChar))));
        break;
    }
    }
    return in_place_->settled(std::move(v), column);
}

namespace {

// The characters of a stored text's UTF-8 bytes into `out`, when they are
// the ones the embedded database gives for them: well-formed bytes of
// characters other than U+FFFE and U+FFFF (which it gives as U+FFFD).
// False for any other bytes, which it decodes its own way.
bool decoded_as_stored(const char* bytes, int size, QString& out) {
    if (!bytes || size < 0)
        return false;
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    out.resize(size);
    QChar* const begin = out.data();
    const QChar* const end = utf8.appendToBuffer(begin, QByteArrayView(bytes, size));
    if (utf8.hasError())
        return false;
    out.truncate(end - begin);
    for (const QChar* c = begin; c != end; ++c)
        if (c->unicode() >= 0xFFFE)
            return false;
    return true;
}

}  // namespace

QStringView row_view::text(int column, QString& scratch) const {
    if (!in_place_) {
        if (column >= 0 && column < row_->size()) {
            const QVariant& v = row_->at(column);
            if (v.metaType().id() == QMetaType::QString)
                return *static_cast<const QString*>(v.constData());
        }
    } else if (column >= 0 && column < size()) {
        sqlite3_stmt* stmt = in_place_->stmt_;
        const int type = sqlite3_column_type(stmt, column);
        if (type == SQLITE_NULL)
            return {};
        // A stored text (not one an exact column turns into a decimal) is
        // decoded here from the database's own bytes, no copy made for it.
        if (type == SQLITE_TEXT && !in_place_->exact_[static_cast<size_t>(column)]) {
            if (decoded_as_stored(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                  sqlite3_column_bytes(stmt, column), scratch))
                return scratch.isEmpty() ? QStringView(u"") : QStringView(scratch);
            // Bytes the database turns into characters its own way: the
            // text as it gives it, as the driver takes it.
            const auto* text = static_cast<const QChar*>(sqlite3_column_text16(stmt, column));
            return QStringView(text, sqlite3_column_bytes16(stmt, column) / qsizetype(sizeof(QChar)));
        }
    }
    scratch = value(column).toString();
    return scratch;
}

bool row_view::stored_integer(int column, qint64& out) const {
    if (!in_place_ || column < 0 || column >= size())
        return false;
    // The driver gives a stored integer as its 64-bit value, which nothing
    // settles further.
    sqlite3_stmt* stmt = in_place_->stmt_;
    if (sqlite3_column_type(stmt, column) != SQLITE_INTEGER)
        return false;
    out = sqlite3_column_int64(stmt, column);
    return true;
}

bool row_view::stored_text(int column, QStringView& out) const {
    if (!in_place_ || column < 0 || column >= size())
        return false;
    // A text of an exact column may become a decimal (settled): not this one.
    sqlite3_stmt* stmt = in_place_->stmt_;
    if (sqlite3_column_type(stmt, column) != SQLITE_TEXT || in_place_->exact_[static_cast<size_t>(column)])
        return false;
    // The characters value() copies into its text.
    const auto* text = static_cast<const QChar*>(sqlite3_column_text16(stmt, column));
    out = QStringView(text, sqlite3_column_bytes16(stmt, column) / qsizetype(sizeof(QChar)));
    if (!text)
        out = QStringView(u"");
    return true;
}

row_set row_set::from(QSqlQuery& query, std::uint64_t wide_since) {
    row_set result;
    reader rows(query, wide_since);
    result.columns_ = rows.columns();
    while (rows.next())
        result.rows_.push_back(rows.take_row());
    return result;
}

row_set row_set::of(QStringList columns, std::vector<QVariantList> rows) {
    row_set result;
    result.columns_ = std::move(columns);
    result.rows_ = std::move(rows);
    return result;
}

void row_set::open(connection& conn, const QString& statement, const QVariantList& params) {
    clear();
    *this = conn.query(statement, params);
}

void row_set::clear() {
    columns_.clear();
    rows_.clear();
    position_ = 0;
}

int row_set::column_index(const QString& name) const {
    // Names of another length never match, whatever their case: most
    // columns of a wide row are passed over without a comparison.
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_.at(i).size() == name.size() && columns_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant row_set::field(const QString& name) const {
    const int i = column_index(name);
    if (i < 0)
        raise(QStringLiteral("field"), QStringLiteral("db::row_set"), QStringLiteral("no field named ") + name);
    return field(i);
}

QVariant row_set::field(int column) const {
    if (position_ < 0 || position_ >= record_count())
        raise(QStringLiteral("eof"), QStringLiteral("db::row_set"), QStringLiteral("no current row"));
    return rows_[static_cast<size_t>(position_)].value(column);
}

}  // namespace db
