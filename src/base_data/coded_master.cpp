/*
 * Builds and runs the SQL for tables whose rows are keyed by a code within a company. A
 * coded_master supplies the table, column and notice texts, so the same functions serve several
 * tables. A save has three steps, check_code_and_name, check_unique and write_master; they do not
 * call one another, so the caller keeps that order and stops at a refusal. Writing and erasing
 * both end by updating the table's status for the company.
 */
#include "base_data/coded_master.h"

#include "platform/db/connection.h"
#include "startup/table_status.h"

namespace base_data {
// A blank is not a zero here: " 0" gives false, so callers trim before asking.
bool zeros_only(const QString& code) {
    for (const QChar c : code)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

// The braces fill the struct by position and all nine fields are QString, so two swapped lines
// would still compile. For "project" the columns become project_code and project_name, the boxes
// Mproject_code and Mproject_name.
coded_master coded_master::named(const QString& table, const QString& no_code, const QString& no_name,
                                 const QString& code_taken, const QString& name_taken) {
    return {table,
            table + QStringLiteral("_code"),
            table + QStringLiteral("_name"),
            QStringLiteral("M") + table + QStringLiteral("_code"),
            QStringLiteral("M") + table + QStringLiteral("_name"),
            no_code,
            no_name,
            code_taken,
            name_taken};
}

std::optional<QVariantList> read_master_row(db::connection& conn, const coded_master& m, const QString& columns,
                                            const QString& code, int company) {
    const db::sent_statement read = master_row_read(conn, m, columns, code, company);
    const db::row_set rows[] = {conn.query(read.sql, read.params)};
    return master_row_of(rows);
}

// `columns` and the names in `m` go into the SQL text as they stand, while code and company are
// bound to the two marks in that order. The text from top(1) has to come last.
db::sent_statement master_row_read(db::connection& conn, const coded_master& m, const QString& columns,
                                   const QString& code, int company) {
    return {QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + m.table + QStringLiteral(" WHERE ") +
                m.code_column + QStringLiteral(" = ? AND company = ?") + conn.sql().top(1),
            {code.trimmed(), company}};
}

// Looks at the first row set alone, so in a batch of reads the master's read must stand first.
std::optional<QVariantList> master_row_of(std::span<const db::row_set> rows) {
    if (rows.empty() || rows.front().rows().empty())
        return std::nullopt;
    return rows.front().rows().front();
}

std::vector<QVariantList> list_master_rows(db::connection& conn, const coded_master& m, const QString& columns,
                                           int company) {
    return conn
        .query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + m.table +
                   QStringLiteral(" WHERE company = ? ORDER BY ") + conn.sql().code(m.code_column),
               {company})
        .rows();
}

std::optional<master_refusal> check_code_and_name(const coded_master& m, const QString& code, const QString& name) {
    // "000" is refused like an empty code, while "010" passes.
    if (code.trimmed().isEmpty() || zeros_only(code.trimmed()))
        return master_refusal{m.no_code_notice, m.code_box};
    if (name.trimmed().isEmpty())
        return master_refusal{m.no_name_notice, m.name_box};
    return std::nullopt;
}

std::optional<master_refusal> check_unique(db::connection& conn, const coded_master& m, const QString& code,
                                           const QString& name, bool is_new, const QString& shown_code,
                                           const QString& shown_name, int company) {
    // Counts rows of the whole company, the edited row included.
    auto taken = [&](const QString& column, const QString& value) {
        return conn.scalar(QStringLiteral("SELECT count(*) FROM ") + m.table +
                               QStringLiteral(" WHERE company = ? AND ") + column + QStringLiteral(" = ?"),
                           {company, value})
                   .toLongLong() > 0;
    };
    const QString c = code.trimmed();
    const QString n = name.trimmed();
    // An edit that keeps its code skips the count, which would otherwise find the row itself and
    // refuse the save.
    if ((is_new || c != shown_code.trimmed()) && taken(m.code_column, c))
        return master_refusal{m.code_taken_notice, m.code_box};
    if ((is_new || n != shown_name.trimmed()) && taken(m.name_column, n))
        return master_refusal{m.name_taken_notice, m.name_box};
    return std::nullopt;
}

// `values` are bound untrimmed and must match `columns` in number; company is appended here, so it
// must not be among the columns.
void write_master(db::connection& conn, const coded_master& m, const QStringList& columns,
                  const QVariantList& values, bool is_new, const QString& shown_code, int company) {
    if (is_new) {
        QStringList marks;
        // Runs one past the columns for the company's mark: two columns give "?, ?, ?".
        for (qsizetype i = 0; i <= columns.size(); ++i)
            marks << QStringLiteral("?");
        conn.exec(QStringLiteral("INSERT INTO ") + m.table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                      QStringLiteral(", company) VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                  values + QVariantList{company});
    } else {
        // Columns a and b become "a = ?, b = ?". The row is found by its old code, so `values` may
        // carry a new one.
        conn.exec(QStringLiteral("UPDATE ") + m.table + QStringLiteral(" SET ") +
                      columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE ") + m.code_column +
                      QStringLiteral(" = ? AND company = ?"),
                  values + QVariantList{shown_code.trimmed(), company});
    }
    startup::update_tables_status(conn, m.table, company);
}

void erase_master(db::connection& conn, const coded_master& m, const QString& code, int company) {
    conn.exec(QStringLiteral("DELETE FROM ") + m.table + QStringLiteral(" WHERE ") + m.code_column +
                  QStringLiteral(" = ? AND company = ?"),
              {code.trimmed(), company});
    startup::update_tables_status(conn, m.table, company);
}

}  // namespace base_data
