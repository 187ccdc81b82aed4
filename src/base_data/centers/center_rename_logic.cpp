/*
 * Describes the centre table, its texts and the columns that refer to it as data, and leaves the
 * work to the shared rename code. Both the check and the write pass the one `centre_rename()`
 * description, so they judge and change by the same rules, and that description takes its list of
 * tables from `move_list()`.
 */
#include "base_data/centers/center_rename_logic.h"

#include "base_data/centers/center_texts_more.h"

namespace centers {

// Built on the first call and then shared by reference. A table that holds centre codes but is
// absent here would keep the old code after a merge.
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
            // The whole name is compared, so sale_request gives center_sale, while its lines in
            // sale_request_radif give center.
            const QString table = QString::fromLatin1(t);
            // The purchase requests of the sales side keep their centre apart.
            out.emplace_back(table, table == QLatin1String("sale_request") ? QStringLiteral("center_sale")
                                                                            : QStringLiteral("center"));
        }
        return out;
    }();
    return all;
}

const base_data::code_rename_kind& centre_rename() {
    // The values are matched by position, the texts in the inner braces too, so two of them
    // swapped would still compile and show the wrong message.
    static const base_data::code_rename_kind kind{
        QStringLiteral("center"),
        QStringLiteral("center_code"),
        QStringLiteral("center_name"),
        move_list(),
        {rename_no_center, rename_no_code, rename_no_name, rename_code_unknown, rename_name_taken, rename_code_log,
         rename_name_log, rename_log_to, rename_amal},
        QStringLiteral("center_list"),
        QStringLiteral("mcenter"),
        QStringLiteral("mname")};
    return kind;
}

std::optional<rename_refusal> check_rename(db::connection& conn, const rename_request& r, int company) {
    return base_data::check_rename(conn, centre_rename(), r, company);
}

// Repeating the checks inside the transaction matters because rows can change while the user is
// still answering the question.
std::optional<rename_refusal> apply_rename(db::connection& conn, const rename_request& r, int company) {
    return base_data::apply_rename(conn, centre_rename(), r, company);
}

}  // namespace centers
