#include "base_data/centers/center_rename_logic.h"

#include "base_data/centers/center_texts_more.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/browse_controller.h"
#include "startup/table_status.h"

namespace centers {
namespace {

bool zeros_only(const QString& code) {
    for (const QChar c : code)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

}  // namespace

const std::vector<std::pair<QString, QString>>& move_list() {
    static const std::vector<std::pair<QString, QString>> all = [] {
        std::vector<std::pair<QString, QString>> out;
        for (const char* t : {"monshi_rozaneh", "center_collection", "hasab_sanad_radif", "nagad_sanad",
                              "hasab_sanad_daily_radif", "hasab_sanad_month_radif", "nagad_tankhah", "nagad_sorat",
                              "bojeh_takhsis", "bojeh_stock", "bojeh_takhsis_edit", "stock_book_radif",
                              "stock_to_stock_radif", "stock_movagat_radif", "stock_request_radif",
                              "stock_product_generate", "sale_book_radif", "sale_book", "sale_control_center",
                              "sale_request", "sale_request_radif", "kharid_request_radif", "dabir_sanad",
                              "gharar_sanad", "amval_sanad", "amval_situation", "amval_asset", "tolid_generate",
                              "tolid_over", "center_list_tolid", "person_person", "person_hogog",
                              "person_work_add_work", "person_work_carcard", "person_adding_public",
                              "person_aman_work", "person_menus_public", "person_bimeh_old"}) {
            const QString table = QString::fromLatin1(t);
            // The purchase requests of the sales side keep their centre apart.
            out.emplace_back(table, table == QLatin1String("sale_request") ? QStringLiteral("center_sale")
                                                                            : QStringLiteral("center"));
        }
        return out;
    }();
    return all;
}

std::optional<rename_refusal> check_rename(db::connection& conn, const rename_request& r, int company) {
    if (r.old_name.trimmed().isEmpty() || r.old_code.trimmed().isEmpty())
        return rename_refusal{rename_no_center, QStringLiteral("center_list")};
    const QString code = r.new_code.trimmed();
    const QString name = r.new_name.trimmed();
    if (r.code_change && (code.isEmpty() || zeros_only(code)))
        return rename_refusal{rename_no_code, QStringLiteral("mcenter")};
    if (!r.code_change && name.isEmpty())
        return rename_refusal{rename_no_name, QStringLiteral("mname")};
    if (r.code_change &&
        conn.scalar(QStringLiteral("SELECT count(*) FROM center WHERE company = ? AND center_code = ?"), {company, code})
                .toLongLong() == 0)
        return rename_refusal{rename_code_unknown, QStringLiteral("mcenter")};
    if (!r.code_change &&
        conn.scalar(QStringLiteral("SELECT count(*) FROM center WHERE company = ? AND center_name = ?"), {company, name})
                .toLongLong() > 0)
        return rename_refusal{rename_name_taken, QStringLiteral("mname")};
    return std::nullopt;
}

void apply_rename(db::connection& conn, const rename_request& r, int company) {
    const QString old_code = r.old_code.trimmed();
    db::transaction t(conn, db::transaction::write_lock);
    QString attach;
    if (r.code_change) {
        const QString code = r.new_code.trimmed();
        for (const auto& [table, column] : move_list())
            conn.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column + QStringLiteral(" = ? WHERE ") +
                          column + QStringLiteral(" = ? AND company = ?"),
                      {code, old_code, company});
        attach = rename_code_log + old_code + rename_log_to + code;
    } else {
        const QString name = r.new_name.trimmed();
        conn.exec(QStringLiteral("UPDATE center SET center_name = ? WHERE center_code = ? AND company = ?"),
                  {name, old_code, company});
        attach = rename_name_log + r.old_name.trimmed() + rename_log_to + name;
    }
    startup::update_tables_status(conn, QStringLiteral("center"), company);
    browse::write_action_log(conn, browse::log_entry{QStringLiteral("carbar_control"), attach}, rename_amal);
    t.commit();
}

}  // namespace centers
