#include "schema/ensure_schema.h"

#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"

#include <QCryptographicHash>
#include <map>
#include <mutex>
#include <utility>

namespace schema {
namespace {

// The advisory lock every workstation takes for the set-up.
constexpr qint64 schema_lock_key = 7406291;

table_created_hook& created_hook() {
    static table_created_hook hook;
    return hook;
}

struct plan {
    std::vector<const table*> new_tables;
    std::vector<std::pair<const table*, const column*>> new_columns;
    std::vector<std::pair<const table*, const index*>> new_indexes;
    std::vector<const table*> new_fill_factors;  // existing tables whose pages keep another share free
    bool empty() const {
        return new_tables.empty() && new_columns.empty() && new_indexes.empty() && new_fill_factors.empty();
    }
};

// Only where the back end keeps one; elsewhere the declaration changes nothing.
bool has_own_fill_factor(db::connection& conn, const table& t) {
    return t.fill_factor() != 0 && !conn.sql().set_fill_factor_sql(t.name(), t.fill_factor()).isEmpty();
}

void set_fill_factor(db::connection& conn, const table& t) {
    conn.exec_direct(conn.sql().set_fill_factor_sql(t.name(), t.fill_factor()));
}

plan make_plan(db::connection& conn, const catalogue& declared) {
    const auto columns = conn.sql().all_columns(conn);
    const auto indexes = conn.sql().all_indexes(conn);
    plan p;
    for (const table* t : declared.tables()) {
        const auto it = columns.find(t->name());
        if (it == columns.end()) {
            p.new_tables.push_back(t);
            continue;
        }
        for (const column& c : t->columns())
            if (!it->second.count(c.name))
                p.new_columns.emplace_back(t, &c);
        for (const index& i : t->indexes())
            if (!indexes.count(index_name(t->name(), i.name)))
                p.new_indexes.emplace_back(t, &i);
        if (has_own_fill_factor(conn, *t) && conn.sql().fill_factor(conn, t->name()) != t->fill_factor())
            p.new_fill_factors.push_back(t);
    }
    return p;
}

QString column_definition(const db::dialect& d, const column& c) {
    if (c.identity)
        return d.identity_column_sql(c.name);
    return d.column_sql(c.name, c.type, c.nullable, c.default_value);
}

void guard_scales(db::connection& conn, const table& t) {
    std::vector<std::pair<QString, int>> scaled;
    for (const column& c : t.columns())
        if (c.type.is_numeric())
            scaled.emplace_back(c.name, c.type.effective_scale());
    for (const QString& sql : conn.sql().scale_guard_sql(t.name(), scaled))
        conn.exec_direct(sql);
}

QString index_sql(const db::dialect& d, const table& t, const index& i) {
    return d.create_index_sql(index_name(t.name(), i.name), t.name(), i.columns, i.unique, i.code_columns);
}

void create_index(db::connection& conn, const table& t, const index& i) {
    conn.exec_direct(index_sql(conn.sql(), t, i));
}

// What the set-up makes of `declared` on this back end, as a positive
// number: every table with the statements of its columns and indexes and
// its fill factor. Another declaration (a program that declares more, or
// less) gives another number; the word before them is changed whenever the
// set-up itself comes to make anything differently.
QString declared_stamp_of(const db::dialect& d, const catalogue& declared) {
    QString made = QStringLiteral("set-up 1");
    for (const table* t : declared.tables()) {
        made += QLatin1Char('\n') + t->name() + QLatin1Char(' ') + QString::number(t->fill_factor());
        for (const column& c : t->columns())
            made += QLatin1Char('\n') + column_definition(d, c);
        for (const index& i : t->indexes())
            made += QLatin1Char('\n') + index_sql(d, *t, i);
    }
    const QByteArray digest = QCryptographicHash::hash(made.toUtf8(), QCryptographicHash::Sha1);
    quint32 number = 0;
    for (int i = 0; i < 4; ++i)
        number = (number << 8) | quint8(digest[i]);
    number &= 0x7fffffff;
    return QString::number(number == 0 ? 1 : number);
}

// The same, worked out once for a catalogue as it stands (every login of a
// run declares the same).
QString declared_stamp(const db::dialect& d, const catalogue& declared) {
    static std::mutex lock;
    static std::map<std::pair<quint64, db::backend>, QString> known;
    const std::pair<quint64, db::backend> key{declared.revision(), d.kind()};
    {
        std::lock_guard guard(lock);
        if (const auto it = known.find(key); it != known.end())
            return it->second;
    }
    QString stamp = declared_stamp_of(d, declared);
    std::lock_guard guard(lock);
    if (known.size() > 64)
        known.clear();
    known.emplace(key, stamp);
    return stamp;
}

// Leaves the stamp of a set-up that found the schema whole. Not inside the
// caller's transaction, which a refused write would end on the server; a
// write refused (a login without the right to make objects) or lost to
// another workstation's only means that the next login reads the catalogue
// again.
void leave_stamp(db::connection& conn, const QString& stamp) {
    if (conn.transaction_depth() > 0)
        return;
    try {
        conn.sql().set_schema_stamp(conn, stamp);
    } catch (const db::db_exception&) {
    }
}

}  // namespace

QStringList& replication_notes() {
    static QStringList notes;
    return notes;
}

void publish_table(db::connection& conn, const QString& table) {
    if (conn.kind() != db::backend::postgres)
        return;
    const db::row_set pubs = conn.query(QStringLiteral(
        "SELECT pubname, puballtables, pg_has_role(current_user, pubowner, 'USAGE'), pg_get_userbyid(pubowner) "
        "FROM pg_publication ORDER BY pubname"));
    if (pubs.record_count() == 0)
        return;
    // A FOR ALL TABLES publication takes the table by itself; it needs the
    // identity all the same.
    const bool has_key = conn.scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_index i "
                                                    "JOIN pg_catalog.pg_class c ON c.oid = i.indrelid "
                                                    "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                                    "WHERE n.nspname = current_schema() AND c.relname = lower(?) AND i.indisprimary"),
                                     {table})
                             .toInt() > 0;
    if (!has_key)
        conn.exec_direct(QStringLiteral("ALTER TABLE ") + db::identifier(table) + QStringLiteral(" REPLICA IDENTITY FULL"));
    for (const auto& r : pubs.rows()) {
        const QString pub = r.at(0).toString();
        if (r.at(1).toBool() || !db::is_plain_name(pub))
            continue;
        if (!r.at(2).toBool()) {
            const QString note = foreign_publication_note.arg(pub, r.at(3).toString());
            if (!replication_notes().contains(note))
                replication_notes() << note;
            continue;
        }
        conn.exec_direct(QStringLiteral("ALTER PUBLICATION ") + db::identifier(pub) + QStringLiteral(" ADD TABLE ") +
                         db::identifier(table));
    }
}

void set_table_created_hook(table_created_hook hook) {
    created_hook() = std::move(hook);
}

change_report ensure_schema(db::connection& conn, const catalogue& declared,
                            const std::function<void()>& before_changes) {
    // What the forms check a typed value against before it is written.
    for (const table* t : declared.tables())
        for (const column& c : t->columns())
            db::remember_column_type(t->name(), c.name, c.type);
    change_report report;
    // A database that a set-up of the same declaration found whole is taken
    // as whole without its catalogue: one look instead of reading every
    // column and index of the database at every login.
    const QString stamp = declared_stamp(conn.sql(), declared);
    if (conn.sql().has_schema_stamp(conn, stamp))
        return report;
    if (make_plan(conn, declared).empty()) {
        leave_stamp(conn, stamp);
        return report;
    }
    if (before_changes)
        before_changes();

    db::transaction tx(conn, db::transaction::write_lock, schema_lock_key);
    // Read again under the lock: another workstation may have done it meanwhile.
    const plan p = make_plan(conn, declared);
    const db::dialect& d = conn.sql();

    for (const table* t : p.new_tables) {
        QStringList defs;
        for (const column& c : t->columns())
            defs << column_definition(d, c);
        conn.exec_direct(QStringLiteral("CREATE TABLE ") + db::identifier(t->name()) + QStringLiteral(" (") +
                         defs.join(QStringLiteral(", ")) + QStringLiteral(")"));
        if (has_own_fill_factor(conn, *t))
            set_fill_factor(conn, *t);
        guard_scales(conn, *t);
        for (const index& i : t->indexes()) {
            create_index(conn, *t, i);
            report.created_indexes << index_name(t->name(), i.name);
        }
        report.created_tables << t->name();
    }

    const table* last = nullptr;
    for (const auto& [t, c] : p.new_columns) {
        conn.exec_direct(d.add_column_sql(t->name(), column_definition(d, *c)));
        report.added_columns << t->name() + QStringLiteral(".") + c->name;
        if (t != last) {
            guard_scales(conn, *t);
            last = t;
        }
    }
    // Fill-ins run after every column is in place, so one may read another.
    for (const auto& [t, c] : p.new_columns)
        if (c->fill_in)
            c->fill_in(conn);

    // Pages written from now on keep the new share; the rows already stored
    // stay where they are until they are next rewritten.
    for (const table* t : p.new_fill_factors)
        set_fill_factor(conn, *t);

    for (const auto& [t, i] : p.new_indexes) {
        create_index(conn, *t, *i);
        report.created_indexes << index_name(t->name(), i->name);
    }

    if (created_hook())
        for (const table* t : p.new_tables)
            created_hook()(conn, t->name());

    tx.commit();
    leave_stamp(conn, stamp);
    return report;
}

}  // namespace schema
