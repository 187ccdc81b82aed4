#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

// A WHERE condition of clauses joined by "and", with the values of its "?"
// in order: every value enters as a bound parameter, never as text. The
// report filters and the listing routines build their conditions with it.
//
//     db::condition c;
//     c.equal("s.final", 1).between("s.date", from, to).equal("sr.projeh", code);
//     conn.query("SELECT ... WHERE " + c.where(), c.params());
class condition {
public:
    condition& add(const QString& clause, const QVariantList& params = {});
    // `column` = value.
    condition& equal(const QString& column, const QVariant& value);
    // `column` BETWEEN from AND to (both included).
    condition& between(const QString& column, const QVariant& from, const QVariant& to);
    // `column` >= from and `column` <= to, each only when its date text is
    // not the empty date "    /  /  " (nor blank).
    condition& date_bounds(const QString& column, const QString& from, const QString& to);
    // All clauses of `other`, with its values, after these.
    condition& add(const condition& other);

    QString where() const;  // "1 = 1" when empty
    const QVariantList& params() const { return params_; }
    bool empty() const { return clauses_.isEmpty(); }

private:
    QStringList clauses_;
    QVariantList params_;
};

}  // namespace db
