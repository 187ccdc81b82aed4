// The connection's statements sent together in one trip, the plans kept for them, and the writes that wait.
#include "platform/db/connection.h"
#include "platform/db/connection_parts.h"

#include "platform/db/blob_writer.h"
#include "platform/db/db_error.h"

#include <QSqlDriver>
#include <QSqlError>
#include <algorithm>
#include <iterator>
#include <libpq-fe.h>
#include <optional>
#include <utility>

namespace db {

void connection::forget_plans(const std::vector<sent_statement>& statements) {
    for (const sent_statement& s : statements)
        plans_->forget(s.sql);
}

void connection::exec_with_next(const QString& sql, const QVariantList& params) {
    if (runs_in_one_message(sql, params) && writes_without_rows(sql)) {
        waiting_.push_back({sql, params});
        return;
    }
    exec(sql, params);
}

void connection::send_waiting() {
    if (waiting_.empty())
        return;
    const std::vector<sent_statement> writes = std::exchange(waiting_, {});
    run_together(writes, std::vector<bool>(writes.size(), true));
}

bool connection::keeps_plan(const QString& sql, bool in_transaction) {
    // Inside a transaction a plan refused as stale would take the whole
    // transaction with it; a write that gives back no rows cannot be
    // refused so (what a plan gives back is all that may not change under
    // it).
    return writes_without_rows(sql) || (!in_transaction && sort_of(sql) == statement_sort::rows);
}

std::vector<row_set> connection::run_together(const std::vector<sent_statement>& statements,
                                              const std::vector<bool>& keep_plans, std::vector<int>* changed,
                                              std::size_t* done) {
    if (!waiting_.empty()) {
        // The waiting writes go first, in the same trip.
        std::vector<sent_statement> all = std::exchange(waiting_, {});
        const std::size_t before = all.size();
        all.insert(all.end(), statements.begin(), statements.end());
        std::vector<bool> keep(before, true);
        keep.insert(keep.end(), keep_plans.begin(), keep_plans.end());
        std::size_t ran = 0;
        std::vector<int> counts;
        std::vector<row_set> rows;
        try {
            rows = run_together(all, keep, changed ? &counts : nullptr, &ran);
        } catch (...) {
            if (done)
                *done = ran > before ? ran - before : 0;
            throw;
        }
        if (done)
            *done = ran - before;
        if (changed)
            changed->insert(changed->end(), counts.begin() + static_cast<std::ptrdiff_t>(before), counts.end());
        return {std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(before)),
                std::make_move_iterator(rows.end())};
    }
    check_interrupted();
    const QSqlDatabase db = live_handle();
    PGconn* pg = db.driver() ? pg_handle(db.driver()->handle()) : nullptr;
    if (!pg)
        raise(QStringLiteral("statement"), source(), QStringLiteral("statements sent together need the server"));
    const auto driver_error = [&](const QString& message, const QByteArray& code, const QString& sql) {
        fail(QSqlError(QStringLiteral("Unable to create query"), message, QSqlError::StatementError,
                       QString::fromLatin1(code)),
             sql);
    };
    plans_->on_session(session_);
    // What the driver left unread of its last statement is read to its end
    // first, as libpq does before any statement it runs at once.
    while (PGresult* left = PQgetResult(pg))
        PQclear(left);
    if (PQenterPipelineMode(pg) != 1)
        driver_error(QString::fromUtf8(PQerrorMessage(pg)), {}, statements.front().sql);
    // Every message the trip sends, in order; only the statements' answers
    // are kept. The values' texts stay alive until everything was sent.
    enum class sort { statement, prepare, drop };
    std::vector<std::pair<sort, std::size_t>> sent_order;
    std::vector<server_values> values;
    values.reserve(statements.size());
    bool sent = true;
    for (const QByteArray& name : std::as_const(plans_->to_drop)) {
        sent = sent && PQsendQueryParams(pg, ("DEALLOCATE " + name).constData(), 0, nullptr, nullptr, nullptr,
                                         nullptr, 0) == 1;
        sent_order.emplace_back(sort::drop, 0);
    }
    plans_->to_drop.clear();
    std::vector<QString> made;  // the statements whose plans this trip makes
    for (std::size_t i = 0; sent && i < statements.size(); ++i) {
        const sent_statement& s = statements[i];
        values.emplace_back(s.params);
        const server_values& v = values.back();
        const int count = static_cast<int>(v.values.size());
        if (!keep_plans.at(i)) {
            const QByteArray text = blob_writer::numbered(s.sql, 1).toUtf8();
            sent = PQsendQueryParams(pg, text.constData(), count, nullptr, v.values.data(), v.lengths.data(), nullptr,
                                     0) == 1;
            sent_order.emplace_back(sort::statement, i);
            continue;
        }
        QByteArray name = plans_->by_text.value(s.sql);
        if (name.isEmpty()) {
            if (plans_->by_text.size() >= kept_plans::most)
                plans_->forget();
            name = "tolid_plan_" + QByteArray::number(++plans_->made);
            const QByteArray text = blob_writer::numbered(s.sql, 1).toUtf8();
            sent = PQsendPrepare(pg, name.constData(), text.constData(), count, nullptr) == 1;
            sent_order.emplace_back(sort::prepare, i);
            plans_->by_text.insert(s.sql, name);
            made.push_back(s.sql);
            if (!sent)
                break;
        }
        sent = PQsendQueryPrepared(pg, name.constData(), count, v.values.data(), v.lengths.data(), nullptr, 0) == 1;
        sent_order.emplace_back(sort::statement, i);
    }
    const bool synced = sent && PQpipelineSync(pg) == 1;
    const QString send_error = QString::fromUtf8(PQerrorMessage(pg));
    std::vector<row_set> answers;
    answers.reserve(statements.size());
    std::optional<std::size_t> failed;
    QString failed_message;
    QByteArray failed_code;
    // Each message's answer ends with a null result; the sync's closes the
    // whole. A lost server ends the reading with the first null after a
    // null.
    if (synced) {
        std::size_t at = 0;
        bool after_null = false;
        bool gathered = false;
        QStringList gathered_columns;
        std::vector<QVariantList> gathered_rows;
        for (;;) {
            pg_answer r(PQgetResult(pg), &PQclear);
            if (!r) {
                if (after_null || PQstatus(pg) == CONNECTION_BAD)
                    break;
                after_null = true;
                ++at;
                continue;
            }
            after_null = false;
            const ExecStatusType status = PQresultStatus(r.get());
            if (status == PGRES_PIPELINE_SYNC)
                break;
            if (status == PGRES_PIPELINE_ABORTED || at >= sent_order.size())
                continue;
            const auto [what, index] = sent_order[at];
            // The driver may leave the connection reading a row at a time:
            // such rows are gathered into the one answer they belong to.
            if (status == PGRES_SINGLE_TUPLE) {
                if (!failed && what == sort::statement) {
                    row_set one = rows_of(r.get());
                    if (!gathered)
                        gathered_columns = one.column_names();
                    gathered = true;
                    for (const QVariantList& row : one.rows())
                        gathered_rows.push_back(row);
                }
                continue;
            }
            const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
            // A plan to drop that is gone already is no fault.
            if (!ok && what != sort::drop && !failed) {
                failed = index;
                failed_message = QString::fromUtf8(PQresultErrorMessage(r.get()));
                const char* code = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
                failed_code = code ? QByteArray(code) : QByteArray();
            }
            if (ok && what == sort::statement && !failed) {
                if (gathered) {
                    answers.push_back(row_set(std::exchange(gathered_columns, {}), std::exchange(gathered_rows, {})));
                    gathered = false;
                } else {
                    answers.push_back(rows_of(r.get()));
                }
                if (changed)
                    changed->push_back(QByteArray(PQcmdTuples(r.get())).toInt());
            }
        }
    }
    PQexitPipelineMode(pg);
    if (done)
        *done = answers.size();
    const bool complete = synced && !failed && answers.size() == statements.size();
    if (!complete) {
        // A plan made in a trip that failed may not exist: it is made again.
        for (const QString& sql : made)
            plans_->forget(sql);
    }
    if (!synced)
        driver_error(send_error, {}, statements.back().sql);
    if (failed) {
        const QString& sql = statements.at(*failed).sql;
        // A kept plan that a change of a table's columns made stale, outside
        // a transaction: planned again and the reads run once more.
        const db_error e = make_error(QSqlError(QStringLiteral("Unable to create query"), failed_message,
                                                QSqlError::StatementError, QString::fromLatin1(failed_code)),
                                      source());
        if (keep_plans.at(*failed) && stale_plan(e) && depth_ == 0 && *failed == 0) {
            plans_->forget(sql);
            if (changed)
                changed->clear();
            return run_together(statements, std::vector<bool>(statements.size(), false), changed, done);
        }
        driver_error(failed_message, failed_code, sql);
    }
    if (answers.size() != statements.size())
        driver_error(QString::fromUtf8(PQerrorMessage(pg)), {}, statements.back().sql);
    return answers;
}

std::vector<row_set> connection::query_together(const std::vector<sent_statement>& reads) {
    const bool together =
        reads.size() > 1 && !lost_ && kind() == backend::postgres &&
        std::all_of(reads.begin(), reads.end(), [](const sent_statement& s) {
            return sort_of(s.sql) == statement_sort::rows &&
                   std::all_of(s.params.begin(), s.params.end(), &connection::takes_as_text);
        });
    if (!together) {
        std::vector<row_set> rows;
        rows.reserve(reads.size());
        for (const sent_statement& s : reads)
            rows.push_back(query(s.sql, s.params));
        return rows;
    }
    return run_together(reads, std::vector<bool>(reads.size(), depth_ == 0));
}

}  // namespace db
