/*
 * Gives a master record a new name, or rewrites its code in the listed columns, guided by a
 * `code_rename_kind`. `check_rename` only reads; `apply_rename` repeats it inside its transaction,
 * asks the optional guard, writes, and commits last. Table and column names pass through
 * `db::identifier` and typed values are bound.
 */
#include "base_data/code_rename.h"

#include "base_data/coded_master.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/record_order.h"
#include "startup/table_status.h"

namespace base_data {
namespace {

bool master_has(db::connection& conn, const code_rename_kind& k, const QString& column, const QString& value,
                int company) {
    return conn.scalar(QStringLiteral("SELECT count(*) FROM ") + db::identifier(k.master) +
                           QStringLiteral(" WHERE company = ? AND ") + db::identifier(column) + QStringLiteral(" = ?"),
                       {company, value})
               .toLongLong() > 0;
}

// With first names in play `new_name` is the first name and `new_family` the name proper, and only
// a record matching both counts as taken.
bool name_taken(db::connection& conn, const code_rename_kind& k, const rename_request& r, int company) {
    if (!r.first_names || k.first_name_column.isEmpty())
        return master_has(conn, k, k.name_column, r.new_name.trimmed(), company);
    return conn.scalar(QStringLiteral("SELECT count(*) FROM ") + db::identifier(k.master) +
                           QStringLiteral(" WHERE company = ? AND ") + db::identifier(k.first_name_column) +
                           QStringLiteral(" = ? AND ") + db::identifier(k.name_column) + QStringLiteral(" = ?"),
                       {company, r.new_name.trimmed(), r.new_family.trimmed()})
               .toLongLong() > 0;
}

// "00012" gives 12; text that is not a whole number, or does not fit 64 bits, gives 0.
qint64 code_value(const QString& code) {
    bool ok = false;
    const qint64 n = code.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

void write_name(db::connection& conn, const code_rename_kind& k, const rename_request& r, const QString& old_code,
                int company) {
    const bool two = r.first_names && !k.first_name_column.isEmpty();
    const QString name = (two ? r.new_family : r.new_name).trimmed();
    QString set = db::identifier(k.name_column) + QStringLiteral(" = ?");
    // The values grow in step with the question marks in `set`; the old code and the company come
    // last, for the WHERE clause.
    QVariantList values{name};
    if (two) {
        set += QStringLiteral(", ") + db::identifier(k.first_name_column) + QStringLiteral(" = ?");
        values << r.new_name.trimmed();
    }
    if (!k.initial_column.isEmpty()) {
        set += QStringLiteral(", ") + db::identifier(k.initial_column) + QStringLiteral(" = ?");
        // Taken from the value of the name column, so from the family name when there are two.
        values << name.left(1);
    }
    values << old_code << company;
    conn.exec(QStringLiteral("UPDATE ") + db::identifier(k.master) + QStringLiteral(" SET ") + set +
                  QStringLiteral(" WHERE ") + db::identifier(k.code_column) + QStringLiteral(" = ? AND company = ?"),
              values);
}

}  // namespace

std::optional<rename_refusal> check_rename(db::connection& conn, const code_rename_kind& k, const rename_request& r,
                                           int company) {
    if (r.old_name.trimmed().isEmpty() || r.old_code.trimmed().isEmpty())
        return rename_refusal{k.text.no_record, k.list_focus};
    const QString code = r.new_code.trimmed();
    const QString name = r.new_name.trimmed();
    // A code such as "000" is treated like an empty one.
    if (r.code_change && (code.isEmpty() || zeros_only(code)))
        return rename_refusal{k.text.no_code, k.code_focus};
    if (!r.code_change && name.isEmpty())
        return rename_refusal{k.text.no_name, k.name_focus};
    // One comparison serves both modes. For a merge `new_code_free` is false, so a code that is
    // not found is refused; where it is true, a code that is found is refused.
    if (r.code_change && master_has(conn, k, k.code_column, code, company) == k.new_code_free)
        return rename_refusal{k.text.code_unknown, k.code_focus};
    if (!r.code_change && name_taken(conn, k, r, company))
        return rename_refusal{k.text.name_taken, k.name_focus};
    return std::nullopt;
}

std::optional<rename_refusal> apply_rename(db::connection& conn, const code_rename_kind& k, const rename_request& r,
                                           int company, const final_guard& guard) {
    const QString old_code = r.old_code.trimmed();
    db::transaction t(conn, db::transaction::write_lock,
                      k.lock_table.isEmpty() ? 0 : browse::numbering_lock_key(k.lock_table));
    // Returning here or at the guard leaves the transaction without a commit, before anything is
    // written.
    if (auto refusal = check_rename(conn, k, r, company))
        return refusal;
    if (guard)
        if (auto notice = guard(conn, old_code, company))
            return rename_refusal{*notice, QString()};
    QString attach;
    if (r.code_change) {
        const QString code = r.new_code.trimmed();
        // The brackets around `condition` keep an OR inside it from reaching past the code and
        // company filter. A change from "00012" to "00047" turns 12 into 47 here.
        for (const auto& m : k.numeric_moves)
            conn.exec(QStringLiteral("UPDATE ") + db::identifier(m.table) + QStringLiteral(" SET ") +
                          db::identifier(m.column) + QStringLiteral(" = ? WHERE ") + db::identifier(m.column) +
                          QStringLiteral(" = ? AND company = ?") +
                          (m.condition.isEmpty() ? QString() : QStringLiteral(" AND (") + m.condition + QLatin1Char(')')),
                      {code_value(code), code_value(old_code), company});
        // The master table itself is changed only if the kind lists it among its moves.
        for (const auto& [table, column] : k.moves) {
            const QString c = db::identifier(column);
            conn.exec(QStringLiteral("UPDATE ") + db::identifier(table) + QStringLiteral(" SET ") + c +
                          QStringLiteral(" = ? WHERE ") + c + QStringLiteral(" = ? AND company = ?"),
                      {code, old_code, company});
        }
        attach = k.text.code_log + old_code + k.text.log_to + code;
    } else {
        write_name(conn, k, r, old_code, company);
        attach = k.text.name_log + r.old_name.trimmed() + k.text.log_to + r.new_name.trimmed();
    }
    // The stamp and the log row are written before the commit, so they stand or fall with the
    // change.
    startup::update_tables_status(conn, k.master, company);
    browse::write_action_log(conn, browse::log_entry{QStringLiteral("carbar_control"), attach}, k.text.amal);
    t.commit();
    return std::nullopt;
}

}  // namespace base_data
