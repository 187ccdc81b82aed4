// The connection's statements: what a text says of itself, the kept statements, one-message runs, running.
#include "platform/db/connection.h"
#include "platform/db/connection_parts.h"

#include "platform/db/blob_writer.h"
#include "platform/db/db_error.h"
#include "platform/db/decimal.h"
#include "platform/db/server_value.h"
#include "platform/db/sql_literal.h"
#include "platform/db/statement.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QDate>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <libpq-fe.h>
#include <limits>
#include <utility>

namespace db {

statement_sort sort_of(const QString& sql) {
    qsizetype at = 0;
    while (at < sql.size() && (sql.at(at).isSpace() || sql.at(at) == QLatin1Char('(')))
        ++at;
    qsizetype end = at;
    while (end < sql.size() && sql.at(end).isLetter())
        ++end;
    const QStringView word = QStringView(sql).mid(at, end - at);
    const auto is = [&word](const char* w) { return word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; };
    if (is("SELECT") || is("INSERT") || is("UPDATE") || is("DELETE") || is("WITH"))
        return statement_sort::rows;
    if (is("BEGIN") || is("COMMIT") || is("ROLLBACK") || is("SAVEPOINT") || is("RELEASE"))
        return statement_sort::transaction_control;
    return statement_sort::other;
}

namespace {

// The statement's own first word, past the common table expressions of a
// WITH: the first of SELECT, INSERT, UPDATE, DELETE, VALUES and TABLE
// outside brackets and quotes.
QStringView main_word(const QString& sql) {
    int depth = 0;
    bool first = true;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = sql.indexOf(c, i + 1);
            if (end < 0)
                return {};
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        if (!c.isLetter()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_')))
            ++end;
        const QStringView word = QStringView(sql).mid(i, end - i);
        const auto is = [&word](const char* w) { return word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; };
        if (first && !is("WITH"))
            return word;
        first = false;
        if (depth == 0 && (is("SELECT") || is("INSERT") || is("UPDATE") || is("DELETE") || is("VALUES") || is("TABLE")))
            return word;
        i = end;
    }
    return {};
}

}  // namespace

bool writes_without_rows(const QString& sql) {
    const QStringView word = main_word(sql);
    const auto is = [&word](const char* w) { return word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; };
    return (is("INSERT") || is("UPDATE") || is("DELETE")) && !sql.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive);
}

bool sets_a_wait(const QString& sql) {
    static const QRegularExpression wait(
        QStringLiteral("^\\s*SET\\s+(?:LOCAL\\s+|SESSION\\s+)?(?:lock_timeout|statement_timeout)\\s*(?:=|TO\\s)"),
        QRegularExpression::CaseInsensitiveOption);
    return !sql.contains(QLatin1Char(';')) && wait.match(sql).hasMatch();
}

// The column names of a server's answer. The same few statements answer
// again and again (a save reads the same record's fifty columns every
// time): their names are made once a thread and shared after, keyed by the
// bytes the server sent.
QStringList column_names_of(const PGresult* result) {
    const int columns = PQnfields(result);
    QByteArray key;
    for (int c = 0; c < columns; ++c) {
        key += PQfname(result, c);
        key += '\0';
    }
    thread_local QHash<QByteArray, QStringList> known;
    if (const auto it = known.constFind(key); it != known.constEnd())
        return it.value();
    QStringList names;
    names.reserve(columns);
    for (int c = 0; c < columns; ++c)
        names << QString::fromUtf8(PQfname(result, c));
    // Bounded: a program that builds statements of ever new columns keeps
    // no more than these.
    if (known.size() >= 256)
        known.clear();
    known.insert(key, names);
    return names;
}

row_set rows_of(const PGresult* result) {
    const int count = PQntuples(result);
    QStringList names = column_names_of(result);
    std::vector<QVariantList> rows(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r)
        server_row(result, r, rows[static_cast<std::size_t>(r)]);
    return row_set(std::move(names), std::move(rows));
}

void connection::forget_statements() {
    if (kept_)
        kept_->clear();
    if (plans_)
        plans_->forget();
}

void connection::run_kept(const QString& sql, const std::function<void(statement&)>& run) {
    const statement_sort sort = sort_of(sql);
    if (sort == statement_sort::other)
        forget_statements();
    // On the server, inside a transaction a statement is prepared afresh: a
    // plan refused there would take the whole transaction with it. The
    // embedded database plans a kept statement again by itself when another
    // connection changed its tables, in a transaction or not; one that takes
    // a table's columns by "*", whose count that change may move under the
    // driver, plans itself afresh at every run (statement::run).
    const bool server = kind() == backend::postgres;
    const bool keep = sort == statement_sort::rows && !lost_ && (!server || depth_ == 0);
    if (!keep) {
        statement s(*this, sql);
        run(s);
        return;
    }
    // A kept plan that another connection's change made stale is planned
    // again by the statement itself (see statement::run).
    std::unique_ptr<statement> s = kept_->take(sql);
    if (!s)
        s = std::make_unique<statement>(*this, sql);
    run(*s);
    if ((!server || depth_ == 0) && !lost_ && !interrupted())
        kept_->put(sql, std::move(s));
}

bool connection::runs_in_one_message(const QString& sql, const QVariantList& params) const {
    return depth_ > 0 && fits_one_message(sql, params);
}

bool connection::first_run_in_one_message(const QString& sql, const QVariantList& params) {
    return depth_ == 0 && fits_one_message(sql, params) && kept_->first_run(sql);
}

bool connection::fits_one_message(const QString& sql, const QVariantList& params) const {
    return !lost_ && kind() == backend::postgres && sort_of(sql) == statement_sort::rows &&
           std::all_of(params.begin(), params.end(), &connection::takes_as_text);
}

connection::pg_answer connection::run_in_one_message(const QString& sql, const QVariantList& params) {
    const server_values values(params);
    return run_on_server(blob_writer::numbered(sql, 1), values.values, values.lengths,
                         std::vector<int>(params.size(), 0), false);
}

int connection::exec(const QString& sql, const QVariantList& params) {
    // Inside a transaction on the server a statement is not kept (see
    // run_kept), and preparing one afresh through the driver costs three
    // round trips (prepare, execute, deallocate). Sent with its values in
    // one message it costs one, planned anew as a fresh one would be.
    if (runs_in_one_message(sql, params)) {
        // A write that gives back no rows cannot be refused for a stale
        // plan (what a plan gives back is all that may not change under
        // it): it is planned once on the session, and run by its plan
        // after, in the same one trip.
        if (writes_without_rows(sql)) {
            std::vector<int> count;
            run_together({{sql, params}}, {true}, &count);
            return count.empty() ? 0 : count.front();
        }
        return QByteArray(PQcmdTuples(run_in_one_message(sql, params).get())).toInt();
    }
    if (first_run_in_one_message(sql, params))
        return QByteArray(PQcmdTuples(run_in_one_message(sql, params).get())).toInt();
    int changed = 0;
    run_kept(sql, [&](statement& s) { changed = s.exec(params); });
    return changed;
}

row_set connection::query(const QString& sql, const QVariantList& params) {
    if (reads_on_server(sql, params)) {
        QStringList columns;
        std::vector<QVariantList> rows;
        read_on_server(
            sql, params, [&](const QStringList& names) { columns = names; },
            [&](const PGresult* answer) { server_row(answer, 0, rows.emplace_back()); });
        return row_set(std::move(columns), std::move(rows));
    }
    row_set rows;
    run_kept(sql, [&](statement& s) { rows = s.fetch(params); });
    return rows;
}

void connection::each_server_row(const QString& sql, const QVariantList& params,
                                 const std::function<void(const QVariantList&)>& take, QStringList* columns) {
    QVariantList row;
    read_on_server(
        sql, params,
        [&](const QStringList& names) {
            if (columns)
                *columns = names;
        },
        [&](const PGresult* answer) {
            server_row(answer, 0, row);
            take(row);
        });
}

void connection::each_row(const QString& sql, const QVariantList& params,
                          const std::function<void(const QVariantList&)>& take) {
    if (reads_on_server(sql, params)) {
        each_server_row(sql, params, take, nullptr);
        return;
    }
    run_kept(sql, [&](statement& s) { s.each_row(params, take); });
}

void connection::each_row_in_place(const QString& sql, const QVariantList& params,
                                   const std::function<void(const row_view&)>& take, QStringList* columns) {
    if (reads_on_server(sql, params)) {
        each_server_row(sql, params, [&](const QVariantList& row) { take(row_view(row)); }, columns);
        return;
    }
    run_kept(sql, [&](statement& s) { s.each_row_in_place(params, take, columns); });
}

QVariant connection::scalar(const QString& sql, const QVariantList& params) {
    row_set rows = query(sql, params);
    if (rows.record_count() == 0 || rows.column_count() == 0)
        return {};
    return rows.rows().front().front();
}

void connection::exec_direct(const QString& sql) {
    send_waiting();
    check_interrupted();
    if (sort_of(sql) != statement_sort::transaction_control && !sets_a_wait(sql))
        forget_statements();
    run_direct(sql);
}

int connection::exec_bytes(const QString& sql, const QByteArray& bytes) {
    if (bytes.size() > std::numeric_limits<int>::max())
        raise(QStringLiteral("statement"), source(), QStringLiteral("too many bytes for one value: ") + sql);
    const pg_answer result =
        run_on_server(sql, {bytes.constData()}, {static_cast<int>(bytes.size())}, {1}, false);
    return QByteArray(PQcmdTuples(result.get())).toInt();
}

bool connection::takes_as_text(const QVariant& v) {
    return !v.isValid() || holds_whole_number(v) || v.metaType().id() == QMetaType::QString ||
           v.metaType() == QMetaType::fromType<decimal>();
}

bool connection::reads_send(const QVariant& v) {
    const int type = v.metaType().id();
    return takes_as_text(v) || type == QMetaType::Bool || type == QMetaType::Double || type == QMetaType::Float ||
           type == QMetaType::QDate || type == QMetaType::QByteArray;
}

namespace {

// A double as the text the server reads back to the same double.
QByteArray double_text(double d) {
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d > 0 ? "Infinity" : "-Infinity";
    return QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

}  // namespace

connection::server_values::server_values(const QVariantList& params) {
    texts.reserve(params.size());
    values.reserve(params.size());
    lengths.reserve(params.size());
    formats.reserve(params.size());
    for (const QVariant& v : params) {
        const int type = v.metaType().id();
        const bool null = !v.isValid() || (type != QMetaType::QString && v.isNull());
        // Texts and whole numbers, most of what a statement sends, are
        // written straight, not through the conversion of any variant to
        // text: the same texts.
        if (null)
            texts.emplace_back();
        else if (type == QMetaType::QString)
            // A null text is the empty text, as everywhere in binding.
            texts.push_back(v.toString().toUtf8());
        else if (type == QMetaType::Int)
            texts.push_back(QByteArray::number(v.toInt()));
        else if (type == QMetaType::LongLong)
            texts.push_back(QByteArray::number(v.toLongLong()));
        else if (v.metaType() == QMetaType::fromType<decimal>())
            texts.push_back(v.value<decimal>().to_string().toUtf8());
        else if (type == QMetaType::Bool)
            texts.push_back(v.toBool() ? "true" : "false");
        else if (type == QMetaType::Double || type == QMetaType::Float)
            texts.push_back(double_text(v.toDouble()));
        else if (type == QMetaType::QDate)
            texts.push_back(v.toDate().toString(Qt::ISODate).toUtf8());
        else if (type == QMetaType::QByteArray)
            // Bytes go as they are, as the server's binary form of bytea.
            texts.push_back(*static_cast<const QByteArray*>(v.constData()));
        else
            texts.push_back(v.toString().toUtf8());
        // An invalid date is NULL, as the driver binds it.
        const bool none = null || (type == QMetaType::QDate && !v.toDate().isValid());
        values.push_back(none ? nullptr : texts.back().constData());
        lengths.push_back(static_cast<int>(texts.back().size()));
        formats.push_back(type == QMetaType::QByteArray ? 1 : 0);
    }
}

QByteArray connection::query_bytes(const QString& sql, const QVariantList& params) {
    for (const QVariant& v : params)
        if (!takes_as_text(v))
            raise(QStringLiteral("statement"), source(),
                  QStringLiteral("a value of type ") + QString::fromLatin1(v.typeName()) +
                      QStringLiteral(" cannot go as text: ") + sql);
    const server_values values(params);
    const pg_answer result =
        run_on_server(sql, values.values, values.lengths, std::vector<int>(params.size(), 0), true);
    if (PQntuples(result.get()) == 0 || PQnfields(result.get()) == 0 || PQgetisnull(result.get(), 0, 0))
        return {};
    const int length = PQgetlength(result.get(), 0, 0);
    if (length == 0)
        return QByteArray("");
    return QByteArray(PQgetvalue(result.get(), 0, 0), length);
}

connection::pg_answer connection::run_on_server(const QString& sql, const std::vector<const char*>& values,
                                                const std::vector<int>& lengths, const std::vector<int>& binary,
                                                bool binary_answer) {
    send_waiting();
    check_interrupted();
    const QSqlDatabase db = live_handle();
    PGconn* pg = db.driver() ? pg_handle(db.driver()->handle()) : nullptr;
    if (!pg)
        raise(QStringLiteral("statement"), source(), QStringLiteral("bytes as they are need the server: ") + sql);
    const QByteArray text = sql.toUtf8();
    pg_answer result(PQexecParams(pg, text.constData(), static_cast<int>(values.size()), nullptr, values.data(),
                                  lengths.data(), binary.data(), binary_answer ? 1 : 0),
                     &PQclear);
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // The error as the driver reports its own.
        const char* code = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        fail(QSqlError(QStringLiteral("Unable to create query"), QString::fromUtf8(PQerrorMessage(pg)),
                       QSqlError::StatementError, QString::fromLatin1(code ? code : "")),
             sql);
    }
    return result;
}

void connection::run_direct(const QString& sql) {
    QSqlQuery q(live_handle());
    if (!q.exec(sql))
        fail(q.lastError(), sql);
}

}  // namespace db
