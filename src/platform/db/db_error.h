#pragma once

#include <QString>
#include <QSqlError>
#include <stdexcept>

namespace db {

// The one error value every failing statement produces. `number` is the back
// end's own error code as text (SQLite's result code, PostgreSQL's SQLSTATE),
// `source` names the layer and back end, `description` is the driver's text.
struct db_error {
    QString number;
    QString source;
    QString description;
};

// Raised to the caller by every failing statement of the layer.
class db_exception : public std::runtime_error {
public:
    explicit db_exception(db_error error);
    const db_error& error() const noexcept { return error_; }

private:
    db_error error_;
};

// Builds the error value from a driver error; `statement` goes into the
// description so the log shows what failed (never the bound values).
db_error make_error(const QSqlError& error, const QString& source, const QString& statement = {});

[[noreturn]] void raise(const QSqlError& error, const QString& source, const QString& statement = {});
[[noreturn]] void raise(const QString& number, const QString& source, const QString& description);

}  // namespace db
