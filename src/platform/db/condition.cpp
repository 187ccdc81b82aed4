/*
 * Gathers WHERE clauses and their values in two lists that grow together, so the values keep the
 * order of the question marks when a query takes where() and params().
 */
#include "platform/db/condition.h"

namespace db {

// The caller must pass one value for each "?" in the clause; nothing here counts them.
condition& condition::add(const QString& clause, const QVariantList& params) {
    clauses_ << clause;
    params_ += params;
    return *this;
}

condition& condition::equal(const QString& column, const QVariant& value) {
    return add(column + QStringLiteral(" = ?"), {value});
}

condition& condition::between(const QString& column, const QVariant& from, const QVariant& to) {
    return add(column + QStringLiteral(" BETWEEN ? AND ?"), {from, to});
}

condition& condition::date_bounds(const QString& column, const QString& from, const QString& to) {
    // The masked date box's empty date is blanks and slashes only.
    auto filled = [](const QString& d) {
        QString t = d;
        t.remove(QLatin1Char('/'));
        return !t.trimmed().isEmpty();
    };
    if (filled(from))
        add(column + QStringLiteral(" >= ?"), {from});
    if (filled(to))
        add(column + QStringLiteral(" <= ?"), {to});
    return *this;
}

condition& condition::add(const condition& other) {
    clauses_ += other.clauses_;
    params_ += other.params_;
    return *this;
}

// Clauses are joined without parentheses, so one that contains OR must bring its own.
QString condition::where() const {
    return clauses_.isEmpty() ? QStringLiteral("1 = 1") : clauses_.join(QStringLiteral(" AND "));
}

}  // namespace db
