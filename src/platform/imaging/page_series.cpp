#include "platform/imaging/page_series.h"

#include "platform/db/blob_writer.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"

namespace imaging {
namespace {

QString of_owner(const page_owner& o) {
    return QStringLiteral(" FROM ") + o.table + QStringLiteral(" WHERE no_sanad = ? AND ") + o.key_column +
           QStringLiteral(" = ? AND company = ?");
}
QVariantList key(const page_owner& o) { return {o.kind, o.key, o.company}; }

qint64 pages_lock(const page_owner& o) { return browse::numbering_lock_key(o.table); }

void insert_page(db::connection& conn, const page_owner& o, int radif, const QByteArray& bytes,
                 const page_columns& columns = {}) {
    QString names, marks;
    QVariantList values = key(o) << radif;
    for (const auto& [column, value] : columns) {
        names += QStringLiteral(", ") + column;
        marks += QStringLiteral(", ?");
        values << value;
    }
    db::blob_writer(conn).write(QStringLiteral("INSERT INTO ") + o.table + QStringLiteral(" (") + o.bytes_column +
                                    QStringLiteral(", no_sanad, ") + o.key_column + QStringLiteral(", company, radif") +
                                    names + QStringLiteral(") VALUES (?, ?, ?, ?, ?") + marks + QStringLiteral(")"),
                                bytes, values);
}

}  // namespace

std::optional<stored_page> read_page(db::connection& conn, const page_owner& owner, int radif) {
    const db::row_set r =
        conn.query(QStringLiteral("SELECT ") + owner.bytes_column + of_owner(owner) + QStringLiteral(" AND radif = ?"), key(owner) << radif);
    if (r.record_count() == 0)
        return std::nullopt;
    return stored_page{radif, r.field(0).toByteArray()};
}

int last_page(db::connection& conn, const page_owner& owner) {
    return conn.scalar(QStringLiteral("SELECT max(radif)") + of_owner(owner), key(owner)).toInt();
}

int page_count(db::connection& conn, const page_owner& owner) {
    return conn.scalar(QStringLiteral("SELECT count(*)") + of_owner(owner), key(owner)).toInt();
}

std::optional<stored_page> page_after(db::connection& conn, const page_owner& owner, int current) {
    std::optional<stored_page> p = read_page(conn, owner, current + 1);
    if (!p) {
        const int last = last_page(conn, owner);
        if (last == 0)
            return std::nullopt;
        p = read_page(conn, owner, last);
    }
    if (!p || p->bytes.isEmpty())
        return std::nullopt;
    return p;
}

std::optional<stored_page> page_before(db::connection& conn, const page_owner& owner, int current) {
    std::optional<stored_page> p = read_page(conn, owner, current - 1);
    if (!p || p->bytes.isEmpty())
        return std::nullopt;
    return p;
}

int add_page(db::connection& conn, const page_owner& owner, const QByteArray& bytes) {
    db::transaction t(conn, db::transaction::write_lock, pages_lock(owner));
    const int radif = last_page(conn, owner) + 1;
    insert_page(conn, owner, radif, bytes);
    t.commit();
    return radif;
}

void replace_page(db::connection& conn, const page_owner& owner, int radif, const QByteArray& bytes,
                  const page_columns& columns) {
    db::transaction t(conn, db::transaction::write_lock, pages_lock(owner));
    conn.exec(QStringLiteral("DELETE") + of_owner(owner) + QStringLiteral(" AND radif = ?"), key(owner) << radif);
    insert_page(conn, owner, radif, bytes, columns);
    t.commit();
}

bool delete_page(db::connection& conn, const page_owner& owner, int radif) {
    db::transaction t(conn, db::transaction::write_lock, pages_lock(owner));
    const int removed =
        conn.exec(QStringLiteral("DELETE") + of_owner(owner) + QStringLiteral(" AND radif = ?"), key(owner) << radif);
    // Without the page, closing a gap would shift pages that have none.
    if (removed == 0)
        return false;
    conn.exec(QStringLiteral("UPDATE ") + owner.table + QStringLiteral(" SET radif = radif - 1 WHERE no_sanad = ? AND ") + owner.key_column +
                  QStringLiteral(" = ? AND company = ? AND radif > ?"),
              key(owner) << radif);
    t.commit();
    return true;
}

QString page_counter(int page, int count) { return QString::number(page) + QStringLiteral(" از ") + QString::number(count); }

}  // namespace imaging
