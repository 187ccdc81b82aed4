/*
 * Keeps numbered pages as rows of a database table, each found by its owner's kind, key and
 * company plus its number, radif. Adding, replacing and deleting run in a write transaction under
 * a lock chosen by the table, so no other such change comes between reading the numbers and
 * writing them. When a record stamp is held, page_record::hold passes a page_guard into the
 * change, which compares the stamp before writing and leaves the new one in the guard.
 */
#include "platform/imaging/page_series.h"

#include "platform/db/blob_writer.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/record_order.h"

namespace imaging {
namespace {

QString of_owner(const page_owner& o) {
    return QStringLiteral(" FROM ") + o.table + QStringLiteral(" WHERE no_sanad = ? AND ") + o.key_column +
           QStringLiteral(" = ? AND company = ?");
}
// In the order of the placeholders in of_owner(): no_sanad, the key column, company. Callers
// append radif last, so their SQL must name it after these three.
QVariantList key(const page_owner& o) { return {o.kind, o.key, o.company}; }

// The key depends on the table alone, so changes for different owners in one table wait for each
// other too.
qint64 pages_lock(const page_owner& o) { return browse::numbering_lock_key(o.table); }

void insert_page(db::connection& conn, const page_owner& o, int radif, const QByteArray& bytes,
                 const page_columns& columns = {}) {
    // Names and marks grow together with values. Two extra columns make seven placeholders: the
    // bytes first, then the six entries of values.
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

// The transaction of one change of the pages, under the pages' lock, with
// the guard's rows read in the trip that takes it.
class guarded_change {
public:
    guarded_change(db::connection& conn, const page_owner& o, page_guard* guard)
        : conn_(conn), guard_(guard),
          t_(conn, db::transaction::write_lock, pages_lock(o),
             guard && guard->read.taken() ? guard->reads : std::vector<db::sent_statement>{}) {
        // The verdict is only recorded here; each change must ask allowed() before it writes.
        if (guard_)
            guard_->found = db::check_stamp(guard_->read, t_.first_row_sets());
    }
    // Whether the pages are still those the window read.
    bool allowed() const { return !guard_ || guard_->found == db::stamp_check::same; }
    void commit() {
        // With a guard the stamp is taken anew as part of the commit, so that the window's own
        // change does not later look like someone else's.
        if (guard_ && !guard_->reads.empty())
            guard_->now = db::commit_stamped(t_, conn_, guard_->reads);
        else
            t_.commit();
    }

private:
    db::connection& conn_;
    page_guard* guard_;
    db::transaction t_;
};

}  // namespace

// Runs one change and settles what its guard found. Without a held stamp the change runs unguarded
// and counts as done. With one, an unchanged record gets its new stamp through restamp; otherwise
// the user is asked, and the answer leads to refused or to a reread. The change is not tried again
// after the reread.
page_record::outcome page_record::hold(const QString& key, const browse::prompts& ask, bool removing,
                                       const std::function<void(page_guard*)>& change) const {
    const std::optional<db::record_stamp> read = stamp_held && stamp_reads ? stamp_held(key) : std::nullopt;
    if (!read) {
        change(nullptr);
        return outcome::done;
    }
    page_guard guard{stamp_reads(key), *read, db::stamp_check::same, {}};
    change(&guard);
    if (guard.found == db::stamp_check::same) {
        if (restamp)
            restamp(key, guard.now);
        return outcome::done;
    }
    if (!browse::reread_wanted(ask, guard.found, removing))
        return outcome::refused;
    if (reread)
        reread();
    return outcome::read_again;
}

std::optional<stored_page> read_page(db::connection& conn, const page_owner& owner, int radif) {
    const db::row_set r =
        conn.query(QStringLiteral("SELECT ") + owner.bytes_column + of_owner(owner) + QStringLiteral(" AND radif = ?"), key(owner) << radif);
    if (r.record_count() == 0)
        return std::nullopt;
    return stored_page{radif, r.field(0).toByteArray()};
}

int last_page(db::connection& conn, const page_owner& owner) {
    // Without pages max() is Null, which toInt() makes 0, so add_page() starts at 1.
    return conn.scalar(QStringLiteral("SELECT max(radif)") + of_owner(owner), key(owner)).toInt();
}

int page_count(db::connection& conn, const page_owner& owner) {
    return conn.scalar(QStringLiteral("SELECT count(*)") + of_owner(owner), key(owner)).toInt();
}

std::optional<stored_page> page_after(db::connection& conn, const page_owner& owner, int current) {
    std::optional<stored_page> p = read_page(conn, owner, current + 1);
    if (!p) {
        // Past the end the last page is shown again: from page 3 of 3 the read of 4 finds nothing
        // and page 3 comes back. The same step brings back a window standing on page 7 when only 5
        // are left.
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

int add_page(db::connection& conn, const page_owner& owner, const QByteArray& bytes, page_guard* guard) {
    guarded_change t(conn, owner, guard);
    if (!t.allowed())
        return 0;
    // Read after the lock is taken; read earlier, two windows could both get the same number.
    const int radif = last_page(conn, owner) + 1;
    insert_page(conn, owner, radif, bytes);
    t.commit();
    return radif;
}

bool replace_page(db::connection& conn, const page_owner& owner, int radif, const QByteArray& bytes,
                  const page_columns& columns, page_guard* guard) {
    guarded_change t(conn, owner, guard);
    if (!t.allowed())
        return false;
    // The new row has only the owner's key, radif, the bytes and what `columns` lists, so a caller
    // passes there any other value the page must keep. A page that did not exist is simply added.
    conn.exec(QStringLiteral("DELETE") + of_owner(owner) + QStringLiteral(" AND radif = ?"), key(owner) << radif);
    insert_page(conn, owner, radif, bytes, columns);
    t.commit();
    return true;
}

bool delete_page(db::connection& conn, const page_owner& owner, int radif, page_guard* guard) {
    guarded_change t(conn, owner, guard);
    if (!t.allowed())
        return false;
    const int removed =
        conn.exec(QStringLiteral("DELETE") + of_owner(owner) + QStringLiteral(" AND radif = ?"), key(owner) << radif);
    // Without the page, closing a gap would shift pages that have none.
    if (removed == 0)
        return false;
    // Closes the gap: with 2 deleted from 1 to 5, pages 3, 4 and 5 become 2, 3 and 4. page_after()
    // and page_before() step by one and rely on this. It shares the transaction with the delete,
    // so the gap is not committed by itself.
    conn.exec(QStringLiteral("UPDATE ") + owner.table + QStringLiteral(" SET radif = radif - 1 WHERE no_sanad = ? AND ") + owner.key_column +
                  QStringLiteral(" = ? AND company = ? AND radif > ?"),
              key(owner) << radif);
    t.commit();
    return true;
}

QString page_counter(int page, int count) { return QString::number(page) + QStringLiteral(" از ") + QString::number(count); }

}  // namespace imaging
