/*
 * Builds the SQL text the back ends have in common, as defaults that a back end's own dialect can
 * override. Table, column and index names go through identifier(), which raises on anything but a
 * plain name, so a bad name stops the statement before its text exists. Finished pieces such as
 * column definitions and operands are joined in as they come, so the caller answers for them.
 * Nothing here runs a statement itself; columns_of() reads the catalogue through the virtual
 * all_columns().
 */
#include "platform/db/dialect.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/sql_literal.h"


namespace db {

// Size counts only for numeric, char and varchar, and scale only for numeric: size 18 and scale 2
// give "numeric(18,2)".
QString column_type::declared() const {
    switch (kind) {
    case type_kind::int_: return QStringLiteral("int");
    case type_kind::smallint: return QStringLiteral("smallint");
    case type_kind::tinyint: return QStringLiteral("tinyint");
    case type_kind::bigint: return QStringLiteral("bigint");
    case type_kind::numeric: return QStringLiteral("numeric(%1,%2)").arg(size).arg(scale);
    case type_kind::float_: return QStringLiteral("float");
    case type_kind::money: return QStringLiteral("money");
    case type_kind::char_: return QStringLiteral("char(%1)").arg(size);
    case type_kind::varchar: return QStringLiteral("varchar(%1)").arg(size);
    case type_kind::text: return QStringLiteral("text");
    case type_kind::datetime: return QStringLiteral("datetime");
    case type_kind::binary: return QStringLiteral("binary");
    }
    return {};
}

bool is_plain_name(const QString& name) {
    // A letter or underscore, then letters, digits and underscores (ASCII),
    // and nothing after them: checked at every log row, so by hand.
    const auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
    // The empty test has to come first, since front() needs a character to read. A leading digit
    // is refused here: "2nd" fails while "nd2" passes.
    if (name.isEmpty() || !letter(name.front().unicode()))
        return false;
    for (const QChar c : name)
        if (!letter(c.unicode()) && !(c >= u'0' && c <= u'9'))
            return false;
    return true;
}

QString identifier(const QString& name) {
    if (!is_plain_name(name))
        raise(QStringLiteral("name"), QStringLiteral("db::identifier"),
              QStringLiteral("not a plain name: ") + name);
    // No escaping is needed inside the quotes, because a plain name cannot hold a quote itself.
    // Unit_Price becomes "unit_price".
    return QLatin1Char('"') + name.toLower() + QLatin1Char('"');
}

QString dialect::column_sql(const QString& name, const column_type& type, bool nullable,
                            const QVariant& default_value) const {
    QString sql = identifier(name) + QLatin1Char(' ') + type_sql(type);
    // An invalid variant means no default. A null one gets a DEFAULT clause only when its type is
    // string; a null of another type is left out.
    if (default_value.isValid() && (!default_value.isNull() || default_value.metaType().id() == QMetaType::QString))
        sql += QStringLiteral(" DEFAULT ") + sql_literal(default_value);
    if (!nullable)
        sql += QStringLiteral(" NOT NULL");
    return sql;
}

QString dialect::add_column_sql(const QString& table, const QString& column_definition) const {
    return QStringLiteral("ALTER TABLE ") + identifier(table) + QStringLiteral(" ADD COLUMN ") + column_definition;
}

int dialect::fill_factor(connection&, const QString&) const { return 0; }
QString dialect::set_fill_factor_sql(const QString&, int) const { return {}; }

QString dialect::create_index_sql(const QString& index, const QString& table, const QStringList& columns,
                                  bool unique, const QStringList& code_columns) const {
    QStringList cols;
    // The match with code_columns is by exact spelling, although identifier() lower-cases
    // afterwards, so both lists must write a name alike. code() receives the name already quoted.
    for (const QString& c : columns)
        cols << (code_columns.contains(c) ? code(identifier(c)) : identifier(c));
    return QStringLiteral("CREATE ") + (unique ? QStringLiteral("UNIQUE ") : QString()) +
           QStringLiteral("INDEX IF NOT EXISTS ") + identifier(index) + QStringLiteral(" ON ") + identifier(table) +
           QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QStringList dialect::scale_guard_sql(const QString&, const std::vector<std::pair<QString, int>>&) const {
    return {};
}

// The marks follow the order of `columns`, so values are bound in that order. For table stock, key
// id and columns id, qty, the text ends in ON CONFLICT ("id") DO UPDATE SET "qty" =
// excluded."qty".
QString dialect::upsert_sql(const QString& table, const QStringList& keys, const QStringList& columns) const {
    QStringList names, marks, keyNames, sets;
    for (const QString& c : columns) {
        names << identifier(c);
        marks << QStringLiteral("?");
        // Case is ignored because identifier() makes ID and id one column; otherwise a key spelt
        // differently would be updated too.
        if (!keys.contains(c, Qt::CaseInsensitive))
            sets << identifier(c) + QStringLiteral(" = excluded.") + identifier(c);
    }
    for (const QString& k : keys)
        keyNames << identifier(k);
    QString sql = QStringLiteral("INSERT INTO ") + identifier(table) + QStringLiteral(" (") +
                  names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                  QStringLiteral(") ON CONFLICT (") + keyNames.join(QStringLiteral(", ")) + QStringLiteral(") DO ");
    // When every column is a key there is nothing to set, and an empty SET list would not parse.
    sql += sets.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + sets.join(QStringLiteral(", "));
    return sql;
}

QStringList dialect::columns_of(connection& conn, const QString& table) const {
    const auto all = all_columns(conn, table.toLower());
    const auto it = all.find(table.toLower());
    QStringList result;
    // An unknown table gives an empty list, not an error.
    if (it == all.end())
        return result;
    for (const QString& c : it->second)
        if (c.compare(QStringLiteral("rowguid"), Qt::CaseInsensitive) != 0)
            result << c;
    // std::set keeps them in code point order, which for these plain names is name order.
    return result;
}

QString dialect::create_temp_table_sql(const QString& table, const QStringList& column_definitions) const {
    return QStringLiteral("CREATE TEMPORARY TABLE ") + identifier(table) + QStringLiteral(" (") +
           column_definitions.join(QStringLiteral(", ")) + QStringLiteral(")");
}

std::unique_ptr<dialect> make_sqlite_dialect();
std::unique_ptr<dialect> make_postgres_dialect();

std::unique_ptr<dialect> make_dialect(backend kind) {
    return kind == backend::sqlite ? make_sqlite_dialect() : make_postgres_dialect();
}

// The parentheses keep the sum one operand inside a larger expression, as in (a + b) * c. At least
// one term is needed, as "()" is no expression.
QString dialect::exact_sum_of(const QStringList& terms) const {
    return QStringLiteral("(") + terms.join(QStringLiteral(" + ")) + QStringLiteral(")");
}

QString dialect::exact_difference(const QString& left, const QString& right) const {
    return QStringLiteral("(") + left + QStringLiteral(" - ") + right + QStringLiteral(")");
}

QString dialect::average(const QString& expression, const column_type&) const {
    return QStringLiteral("avg(") + expression + QStringLiteral(")");
}

QString dialect::exact_product(const QString& left, const QString& right) const {
    return QStringLiteral("(") + left + QStringLiteral(" * ") + right + QStringLiteral(")");
}

}  // namespace db
