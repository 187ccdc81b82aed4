// The connection's reads on the server: rows through libpq on the driver's own session, a row at a time.
#include "platform/db/connection.h"
#include "platform/db/connection_parts.h"

#include "platform/db/blob_writer.h"
#include "platform/db/db_error.h"

#include <QSqlDriver>
#include <QSqlError>
#include <algorithm>
#include <exception>
#include <libpq-fe.h>

namespace db {

namespace {

// A failure of the server as the driver reports its own.
QSqlError driver_error(const QString& message, const char* code) {
    return QSqlError(QStringLiteral("Unable to create query"), message, QSqlError::StatementError,
                     QString::fromLatin1(code ? code : ""));
}

}  // namespace

bool connection::reads_on_server(const QString& sql, const QVariantList& params) const {
    return kind() == backend::postgres && sort_of(sql) != statement_sort::transaction_control &&
           std::all_of(params.begin(), params.end(), &connection::reads_send);
}

void connection::read_on_server(const QString& sql, const QVariantList& params,
                                const std::function<void(const QStringList&)>& begin,
                                const std::function<void(const PGresult*)>& take) {
    send_waiting();
    check_interrupted();
    const statement_sort sort = sort_of(sql);
    if (sort == statement_sort::other)
        forget_statements();
    const QSqlDatabase db = live_handle();
    PGconn* pg = db.driver() ? pg_handle(db.driver()->handle()) : nullptr;
    if (!pg)
        raise(QStringLiteral("statement"), source(), QStringLiteral("rows read through libpq need the server: ") + sql);
    plans_->on_session(session_);
    // What the driver left unread of its last statement is read to its end
    // first, as libpq does before any statement it runs at once.
    while (PGresult* left = PQgetResult(pg))
        PQclear(left);
    const server_values values(params);
    const int count = static_cast<int>(values.values.size());
    // Inside a transaction a plan refused as stale would take the whole
    // transaction with it: a read there is planned as it runs, in its one
    // trip. So is one in a transaction the driver holds for a caller of its
    // own (QSqlDatabase::transaction), which only the session knows of.
    const bool outside = depth_ == 0 && PQtransactionStatus(pg) == PQTRANS_IDLE;
    const QByteArray plan =
        sort == statement_sort::rows && outside ? plan_of_read(pg, sql, count) : QByteArray();
    if (read_rows(pg, sql, values, plan, begin, take))
        return;
    // A kept plan that another workstation's change of a table's columns
    // made stale, before any row: planned again as it runs, once more.
    plans_->forget(sql);
    read_rows(pg, sql, values, {}, begin, take);
}

QByteArray connection::plan_of_read(PGconn* pg, const QString& sql, int count) {
    if (QByteArray name = plans_->by_text.value(sql); !name.isEmpty())
        return name;
    // The first run of a read on the session is planned as it runs, one
    // trip: a plan made for a read that never runs again costs a trip.
    if (kept_->first_run(sql))
        return {};
    if (plans_->by_text.size() >= kept_plans::most)
        plans_->forget();
    // Outside a transaction the plans forgotten go first, together in one
    // trip; one already gone is no fault, and leaves the rest kept (a few
    // names of a session, gone with it).
    if (!plans_->to_drop.isEmpty()) {
        QByteArray drops;
        for (const QByteArray& dropped : std::as_const(plans_->to_drop))
            drops += "DEALLOCATE " + dropped + ";";
        plans_->to_drop.clear();
        PQclear(PQexec(pg, drops.constData()));
    }
    const QByteArray name = "tolid_plan_" + QByteArray::number(++plans_->made);
    const QByteArray text = blob_writer::numbered(sql, 1).toUtf8();
    const pg_answer made(PQprepare(pg, name.constData(), text.constData(), count, nullptr), &PQclear);
    if (!made || PQresultStatus(made.get()) != PGRES_COMMAND_OK)
        fail(driver_error(QString::fromUtf8(made ? PQresultErrorMessage(made.get()) : PQerrorMessage(pg)),
                          made ? PQresultErrorField(made.get(), PG_DIAG_SQLSTATE) : nullptr),
             sql);
    plans_->by_text.insert(sql, name);
    return name;
}

bool connection::read_rows(PGconn* pg, const QString& sql, const server_values& values, const QByteArray& plan,
                           const std::function<void(const QStringList&)>& begin,
                           const std::function<void(const PGresult*)>& take) {
    const int count = static_cast<int>(values.values.size());
    int sent = 0;
    if (plan.isEmpty()) {
        const QByteArray text = blob_writer::numbered(sql, 1).toUtf8();
        sent = PQsendQueryParams(pg, text.constData(), count, nullptr, values.values.data(), values.lengths.data(),
                                 values.formats.data(), 0);
    } else {
        sent = PQsendQueryPrepared(pg, plan.constData(), count, values.values.data(), values.lengths.data(),
                                   values.formats.data(), 0);
    }
    if (sent != 1)
        fail(driver_error(QString::fromUtf8(PQerrorMessage(pg)), nullptr), sql);
    PQsetSingleRowMode(pg);
    // Every answer is read until libpq has no more, whatever came before.
    bool began = false;
    bool ended = false;
    pg_answer failure(nullptr, &PQclear);
    std::exception_ptr thrown;
    while (PGresult* r = PQgetResult(pg)) {
        pg_answer answer(r, &PQclear);
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            if (!failure)
                failure = std::move(answer);
            continue;
        }
        ended = ended || status != PGRES_SINGLE_TUPLE;
        if (failure || thrown || (began && status != PGRES_SINGLE_TUPLE))
            continue;
        try {
            if (!began) {
                began = true;
                begin(column_names_of(r));
            }
            if (status == PGRES_SINGLE_TUPLE)
                take(r);
        } catch (...) {
            thrown = std::current_exception();
        }
    }
    if (failure) {
        const char* code = PQresultErrorField(failure.get(), PG_DIAG_SQLSTATE);
        const QSqlError error = driver_error(QString::fromUtf8(PQresultErrorMessage(failure.get())), code);
        if (!plan.isEmpty() && !began && stale_plan(make_error(error, source())))
            return false;
        fail(error, sql);
    }
    if (thrown)
        std::rethrow_exception(thrown);
    // No answer at all, or rows without their end: the session broke.
    if (!ended)
        fail(driver_error(QString::fromUtf8(PQerrorMessage(pg)), nullptr), sql);
    return true;
}

}  // namespace db
