#include "stock/part_pictures.h"

#include "platform/db/blob_writer.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "stock/part_record.h"

namespace stock {
namespace {

const QString of_part = QStringLiteral(" WHERE no_sanad = ? AND number = ? AND company = ?");

QVariantList key(const QString& code, int company) { return {part_picture_kind, code.trimmed(), company}; }

// Two workstations adding a page to one part must not take one number.
qint64 pages_lock() { return browse::numbering_lock_key(QStringLiteral("pictures")); }

}  // namespace

std::optional<picture_page> read_picture_page(db::connection& conn, const QString& code, int radif, int company) {
    QVariantList values = key(code, company);
    values << radif;
    const db::row_set r = conn.query(QStringLiteral("SELECT picture FROM pictures") + of_part +
                                         QStringLiteral(" AND radif = ?"),
                                     values);
    if (r.record_count() == 0)
        return std::nullopt;
    return picture_page{radif, r.field(QStringLiteral("picture")).toByteArray()};
}

int last_picture_page(db::connection& conn, const QString& code, int company) {
    return conn.scalar(QStringLiteral("SELECT max(radif) FROM pictures") + of_part, key(code, company)).toInt();
}

int picture_page_count(db::connection& conn, const QString& code, int company) {
    return conn.scalar(QStringLiteral("SELECT count(*) FROM pictures") + of_part, key(code, company)).toInt();
}

std::optional<picture_page> next_picture_page(db::connection& conn, const QString& code, int current, int company) {
    std::optional<picture_page> p = read_picture_page(conn, code, current + 1, company);
    if (!p) {
        const int last = last_picture_page(conn, code, company);
        if (last == 0)
            return std::nullopt;
        p = read_picture_page(conn, code, last, company);
    }
    if (!p || p->bytes.isEmpty())
        return std::nullopt;
    return p;
}

std::optional<picture_page> previous_picture_page(db::connection& conn, const QString& code, int current,
                                                  int company) {
    std::optional<picture_page> p = read_picture_page(conn, code, current - 1, company);
    if (!p || p->bytes.isEmpty())
        return std::nullopt;
    return p;
}

int add_picture_page(db::connection& conn, const QString& code, const QByteArray& bytes, int company) {
    db::transaction t(conn, db::transaction::write_lock, pages_lock());
    const int radif = last_picture_page(conn, code, company) + 1;
    db::blob_writer(conn).write(
        QStringLiteral("INSERT INTO pictures (picture, no_sanad, number, company, radif) VALUES (?, ?, ?, ?, ?)"), bytes,
        key(code, company) << radif);
    t.commit();
    return radif;
}

void replace_picture_page(db::connection& conn, const QString& code, int radif, const QByteArray& bytes,
                          int company) {
    db::transaction t(conn, db::transaction::write_lock, pages_lock());
    conn.exec(QStringLiteral("DELETE FROM pictures") + of_part + QStringLiteral(" AND radif = ?"),
              key(code, company) << radif);
    db::blob_writer(conn).write(
        QStringLiteral("INSERT INTO pictures (picture, no_sanad, number, company, radif) VALUES (?, ?, ?, ?, ?)"), bytes,
        key(code, company) << radif);
    t.commit();
}

bool delete_picture_page(db::connection& conn, const QString& code, int radif, int company) {
    db::transaction t(conn, db::transaction::write_lock, pages_lock());
    const int removed =
        conn.exec(QStringLiteral("DELETE FROM pictures") + of_part + QStringLiteral(" AND radif = ?"),
                  key(code, company) << radif);
    // Without the page, closing a gap would shift pages that have none.
    if (removed == 0)
        return false;
    conn.exec(QStringLiteral("UPDATE pictures SET radif = radif - 1") + of_part + QStringLiteral(" AND radif > ?"),
              key(code, company) << radif);
    t.commit();
    return true;
}

}  // namespace stock
