#pragma once

#include "platform/db/row_set.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>

namespace db {

class connection;
class wide_results;

// A statement prepared once and run many times with new bound values: for
// bulk inserts and loops.
class statement {
public:
    statement(connection& conn, const QString& sql);

    // Binds the values in order and runs the statement; returns the number of
    // rows it changed.
    int exec(const QVariantList& params = {});
    row_set fetch(const QVariantList& params = {});
    // The same rows handed to `take` one at a time (see row_set::reader);
    // `columns`, when given, gets their column names.
    void each_row(const QVariantList& params, const std::function<void(const QVariantList&)>& take,
                  QStringList* columns = nullptr);
    // The same rows as they lie in the statement (row_set::reader::next_in_place);
    // `columns`, when given, gets their column names.
    void each_row_in_place(const QVariantList& params, const std::function<void(const row_view&)>& take,
                           QStringList* columns = nullptr);
    QSqlQuery& raw() { return query_; }

private:
    void prepare();
    void run(const QVariantList& params);
    void bind(const QVariantList& params);
    connection& conn_;
    QString sql_;
    QSqlQuery query_;
    int session_ = 0;  // the connection's session the statement is prepared on
    bool whole_rows_ = false;  // SQLite, and the columns taken by "*"
    bool ran_ = false;         // run since it was last prepared
    bool prepared_ = false;    // by the driver, on session_
    // The embedded database's wide results of the connection, and how many
    // it had kept as the statement last started to run.
    std::shared_ptr<const wide_results> wide_;
    std::uint64_t wide_since_ = 0;
};

}  // namespace db
