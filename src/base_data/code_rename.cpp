#include "base_data/code_rename.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/browse_controller.h"
#include "startup/table_status.h"

namespace base_data {
namespace {

bool zeros_only(const QString& code) {
    for (const QChar c : code)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

bool master_has(db::connection& conn, const code_rename_kind& k, const QString& column, const QString& value,
                int company) {
    return conn.scalar(QStringLiteral("SELECT count(*) FROM ") + db::identifier(k.master) +
                           QStringLiteral(" WHERE company = ? AND ") + db::identifier(column) + QStringLiteral(" = ?"),
                       {company, value})
               .toLongLong() > 0;
}

}  // namespace

std::optional<rename_refusal> check_rename(db::connection& conn, const code_rename_kind& k, const rename_request& r,
                                           int company) {
    if (r.old_name.trimmed().isEmpty() || r.old_code.trimmed().isEmpty())
        return rename_refusal{k.text.no_record, k.list_focus};
    const QString code = r.new_code.trimmed();
    const QString name = r.new_name.trimmed();
    if (r.code_change && (code.isEmpty() || zeros_only(code)))
        return rename_refusal{k.text.no_code, k.code_focus};
    if (!r.code_change && name.isEmpty())
        return rename_refusal{k.text.no_name, k.name_focus};
    if (r.code_change && !master_has(conn, k, k.code_column, code, company))
        return rename_refusal{k.text.code_unknown, k.code_focus};
    if (!r.code_change && master_has(conn, k, k.name_column, name, company))
        return rename_refusal{k.text.name_taken, k.name_focus};
    return std::nullopt;
}

std::optional<rename_refusal> apply_rename(db::connection& conn, const code_rename_kind& k, const rename_request& r,
                                           int company) {
    const QString old_code = r.old_code.trimmed();
    db::transaction t(conn, db::transaction::write_lock);
    if (auto refusal = check_rename(conn, k, r, company))
        return refusal;
    QString attach;
    if (r.code_change) {
        const QString code = r.new_code.trimmed();
        for (const auto& [table, column] : k.moves) {
            const QString c = db::identifier(column);
            conn.exec(QStringLiteral("UPDATE ") + db::identifier(table) + QStringLiteral(" SET ") + c +
                          QStringLiteral(" = ? WHERE ") + c + QStringLiteral(" = ? AND company = ?"),
                      {code, old_code, company});
        }
        attach = k.text.code_log + old_code + k.text.log_to + code;
    } else {
        const QString name = r.new_name.trimmed();
        conn.exec(QStringLiteral("UPDATE ") + db::identifier(k.master) + QStringLiteral(" SET ") +
                      db::identifier(k.name_column) + QStringLiteral(" = ? WHERE ") + db::identifier(k.code_column) +
                      QStringLiteral(" = ? AND company = ?"),
                  {name, old_code, company});
        attach = k.text.name_log + r.old_name.trimmed() + k.text.log_to + name;
    }
    startup::update_tables_status(conn, k.master, company);
    browse::write_action_log(conn, browse::log_entry{QStringLiteral("carbar_control"), attach}, k.text.amal);
    t.commit();
    return std::nullopt;
}

}  // namespace base_data
