/*
 * Gives the rest of the program SQLite's form of its SQL, for a database that runs inside the
 * process. Some methods only build text for the caller to place in a statement or run; those
 * taking a connection run their own queries on it, except for the clock and the lock. The class
 * keeps no state, so one object can serve several connections. The exact arithmetic and the
 * two-argument average are not SQLite functions: a connection must have them registered before
 * such text runs on it.
 */
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/row_set.h"

namespace db {
namespace {

// SQLite stores NUMERIC values as 64-bit integers or as doubles: a numeric(p,s)
// value is exact only while it fits in 15 significant digits, so the widest
// amounts (numeric(20,6), numeric(30,3)) may lose their last digits beyond
// that; sums and the arithmetic of exact_functions.h are exact, and come
// back as numbers that compare and order as their values. Scale is kept by rounding on write (see scale_guard_sql). Declared
// text lengths are kept by a check on length(), which counts characters.
class sqlite_dialect final : public dialect {
public:
    backend kind() const override { return backend::sqlite; }
    QString driver_name() const override { return QStringLiteral("QSQLITE"); }

    // SQLite takes only an affinity from these names and enforces neither precision, scale nor
    // length. That is why column_sql adds a length check and scale_guard_sql adds triggers.
    QString type_sql(const column_type& t) const override {
        switch (t.kind) {
        case type_kind::int_:
        case type_kind::smallint:
        case type_kind::tinyint:
        case type_kind::bigint: return QStringLiteral("INTEGER");
        case type_kind::numeric: return QStringLiteral("NUMERIC(%1,%2)").arg(t.size).arg(t.scale);
        case type_kind::money: return QStringLiteral("NUMERIC(19,4)");
        case type_kind::float_: return QStringLiteral("REAL");
        case type_kind::char_: return QStringLiteral("CHAR(%1)").arg(t.size);
        case type_kind::varchar: return QStringLiteral("VARCHAR(%1)").arg(t.size);
        case type_kind::text: return QStringLiteral("TEXT");
        case type_kind::datetime: return QStringLiteral("DATETIME");
        case type_kind::binary: return QStringLiteral("BLOB");
        }
        return {};
    }

    QString column_sql(const QString& name, const column_type& type, bool nullable,
                       const QVariant& default_value) const override {
        QString sql = dialect::column_sql(name, type, nullable, default_value);
        // A size of zero or less means no limit, so no check is added. A NULL passes the check,
        // since SQLite refuses a row only when the condition is false.
        if ((type.kind == type_kind::char_ || type.kind == type_kind::varchar) && type.size > 0)
            sql += QStringLiteral(" CHECK (length(") + identifier(name) + QStringLiteral(") <= ") +
                   QString::number(type.size) + QStringLiteral(")");
        return sql;
    }

    // AUTOINCREMENT is accepted only on a column typed exactly INTEGER PRIMARY KEY. Such a column
    // is the rowid itself, and numbers of deleted rows are not given out again.
    QString identity_column_sql(const QString& name) const override {
        return identifier(name) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    }

    // The statements must run in the order returned. With scale 2, an inserted 1.239 meets the
    // condition and is updated to 1.24; that update reaches the update trigger, whose condition is
    // now false, so the rounding ends there. The table needs a rowid, by which the trigger finds
    // its row.
    QStringList scale_guard_sql(const QString& table,
                                const std::vector<std::pair<QString, int>>& columns) const override {
        // Without columns the WHEN condition would be empty and the triggers would not parse.
        if (columns.empty())
            return {};
        // Triggers run the rounding update only for a row that needs it, so an
        // ordinary insert pays for one comparison per numeric column.
        QStringList differs, sets;
        for (const auto& [column, scale] : columns) {
            const QString c = identifier(column);
            const QString rounded = QStringLiteral("round(%1, %2)").arg(c).arg(scale);
            // The typeof test leaves texts and blobs alone: round() turns a text that is no number
            // into 0.0.
            differs << QStringLiteral("(NEW.%1 IS NOT NULL AND typeof(NEW.%1) IN ('real','integer') AND NEW.%1 <> round(NEW.%1, %2))")
                           .arg(c)
                           .arg(scale);
            // One differing column makes the update set every listed column, so the type test is
            // repeated here. Without it, a text in a neighbouring column would become 0.0.
            sets << c + QStringLiteral(" = CASE WHEN typeof(") + c + QStringLiteral(") IN ('real','integer') THEN ") +
                        rounded + QStringLiteral(" ELSE ") + c + QStringLiteral(" END");
        }
        const QString t = identifier(table);
        const QString base = table.toLower();
        const QString when = differs.join(QStringLiteral(" OR "));
        const QString body = QStringLiteral(" BEGIN UPDATE ") + t + QStringLiteral(" SET ") +
                             sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = NEW.rowid; END");
        // The drops come first so that a changed list of columns or scales replaces the old
        // triggers; CREATE TRIGGER fails on a name already taken.
        return {
            QStringLiteral("DROP TRIGGER IF EXISTS \"%1_scale_i\"").arg(base),
            QStringLiteral("DROP TRIGGER IF EXISTS \"%1_scale_u\"").arg(base),
            QStringLiteral("CREATE TRIGGER \"%1_scale_i\" AFTER INSERT ON %2 WHEN %3%4").arg(base, t, when, body),
            QStringLiteral("CREATE TRIGGER \"%1_scale_u\" AFTER UPDATE ON %2 WHEN %3%4").arg(base, t, when, body),
        };
    }

    // All terms go into one call: a, b and c give exact_add(a, b, c). SQLite's own + on REAL
    // values makes 0.1 + 0.2 into 0.30000000000000004.
    QString exact_sum_of(const QStringList& terms) const override {
        return QStringLiteral("exact_add(") + terms.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    QString exact_difference(const QString& left, const QString& right) const override {
        return QStringLiteral("exact_sub(") + left + QStringLiteral(", ") + right + QStringLiteral(")");
    }
    QString exact_product(const QString& left, const QString& right) const override {
        return QStringLiteral("exact_mul(") + left + QStringLiteral(", ") + right + QStringLiteral(")");
    }
    QString average(const QString& expression, const column_type& type) const override {
        // A type that is not numeric asks for 0 places, so its average is written as avg(x, 0).
        const int places = type.is_numeric() ? type.effective_scale() : 0;
        return QStringLiteral("avg(") + expression + QStringLiteral(", ") + QString::number(places) +
               QStringLiteral(")");
    }

    QString ci_equal(const QString& left, const QString& right) const override {
        // NOCASE folds only ASCII letters: Latin ignores case, Persian stays exact.
        return left + QStringLiteral(" = ") + right + QStringLiteral(" COLLATE NOCASE");
    }
    // No ESCAPE clause is added, and SQLite has no escape character by default: a pattern from
    // contains_pattern needs the caller to append one.
    QString ci_like(const QString& left, const QString& pattern) const override {
        // SQLite's LIKE already ignores the case of ASCII letters only.
        return left + QStringLiteral(" LIKE ") + pattern;
    }
    // An explicit collation overrides the column's own, so 'ab1' and 'AB1' are different codes.
    QString code(const QString& column) const override {
        return column + QStringLiteral(" COLLATE BINARY");
    }

    // The database has no clock apart from this machine's, so no query is needed.
    QDateTime server_now(connection&) const override {
        return QDateTime::currentDateTime();
    }

    bool table_exists(connection& conn, const QString& table) const override {
        return conn.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                           {table})
                   .toInt() > 0;
    }

    QStringList tables_with_column(connection& conn, const QString& column) const override {
        row_set rows = conn.query(
            QStringLiteral("SELECT lower(m.name) FROM sqlite_master m, pragma_table_info(m.name) p "
                           "WHERE m.type = 'table' AND p.name = ? COLLATE NOCASE ORDER BY lower(m.name)"),
            {column});
        QStringList result;
        for (const auto& r : rows.rows())
            result << r.at(0).toString();
        return result;
    }

    // Names come back in lower case, so callers must look them up that way. A table that does not
    // exist has no entry, and an empty only_table asks for all tables. SQLite's own tables, such
    // as the sqlite_sequence that AUTOINCREMENT creates, are left out.
    std::map<QString, std::set<QString>> all_columns(connection& conn, const QString& only_table) const override {
        QString sql = QStringLiteral(
            "SELECT lower(m.name), lower(p.name) FROM sqlite_master m, pragma_table_info(m.name) p "
            "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'");
        QVariantList params;
        if (!only_table.isEmpty()) {
            sql += QStringLiteral(" AND m.name = ? COLLATE NOCASE");
            params << only_table;
        }
        row_set rows = conn.query(sql, params);
        std::map<QString, std::set<QString>> result;
        for (const auto& r : rows.rows())
            result[r.at(0).toString()].insert(r.at(1).toString());
        return result;
    }

    // The database file's user version, which nothing else of the program
    // sets (0: none).
    bool has_schema_stamp(connection& conn, const QString& stamp) const override {
        // The stamp has to be a nonzero whole number that fits in 32 signed bits, the size of
        // user_version.
        return conn.scalar(QStringLiteral("PRAGMA user_version")).toLongLong() == stamp.toLongLong();
    }
    void set_schema_stamp(connection& conn, const QString& stamp) const override {
        conn.exec_direct(QStringLiteral("PRAGMA user_version = %1").arg(stamp.toLongLong()));
    }

    // Includes the indexes SQLite makes itself for UNIQUE and PRIMARY KEY constraints, named
    // sqlite_autoindex_ and so on.
    std::set<QString> all_indexes(connection& conn) const override {
        row_set rows = conn.query(QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'index'"));
        std::set<QString> result;
        for (const auto& r : rows.rows())
            result.insert(r.at(0).toString());
        return result;
    }

    bool temp_table_exists(connection& conn, const QString& table) const override {
        return conn.scalar(QStringLiteral(
                               "SELECT count(*) FROM sqlite_temp_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                           {table})
                   .toInt() > 0;
    }
    void drop_temp_table(connection& conn, const QString& table) const override {
        // The temp prefix matters: without it, when no temporary table has the name, SQLite would
        // drop a permanent table of that name.
        conn.exec_direct(QStringLiteral("DROP TABLE IF EXISTS temp.") + identifier(table));
    }

    // Takes the write lock at the start. A plain BEGIN takes it at the first write, which can fail
    // as busy after the transaction has already read. lock() relies on this.
    QString begin_write_sql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    void lock(connection&, qint64) const override {
        // BEGIN IMMEDIATE already holds the database's one write lock.
    }
};

}  // namespace

std::unique_ptr<dialect> make_sqlite_dialect() {
    return std::make_unique<sqlite_dialect>();
}

}  // namespace db
