/*
 * Answers whether a user holds a right in a company by reading his rows from carbar or
 * carbar_report and comparing them in memory. The base functions take company and serial as
 * arguments; the user_ variants take both from the login state and pass the question on. Report
 * and label checks send the asked and the stored label through label_key, so both are folded
 * alike. Each call runs its own query and keeps nothing for the next one.
 */
#include "users/label_rights.h"

#include "platform/db/connection.h"
#include "startup/login_state.h"
#include "users/rights_catalogue.h"

namespace users {

QString label_key(const QString& label, label_match match) {
    QString key = label.trimmed();
    // The kafs are removed, not replaced by one another, so "كالا" and "کالا" both become "الا".
    // The key serves for comparing and isn't fit for display.
    if (match == label_match::kaf_folded) {
        key.remove(QChar(0x06A9));
        key.remove(QChar(0x0643));
    }
    return key;
}

// The rows are compared here rather than in SQL: letter folding and a prefix
// with "_" in it would need back-end functions and LIKE escapes, and a user
// holds a few hundred rows at most.

bool holds_right(db::connection& conn, int company, int user_serial, const QString& identifier) {
    // Both sides are trimmed and upper-cased, so a stored " menu_stock " answers to "MENU_STOCK".
    const QString wanted = identifier.trimmed().toUpper();
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT menu_ability FROM carbar WHERE company = ? AND serial = ?"), {company, user_serial});
    for (const QVariantList& r : rows.rows())
        if (r.value(0).toString().trimmed().toUpper() == wanted)
            return true;
    return false;
}

bool holds_label_right(db::connection& conn, int company, int user_serial, const QString& identifier_prefix,
                       const QString& label, label_match match) {
    // Prefix and label must match in the same row: with the prefix "menu_file", a row "MENU_FILE3"
    // passes the first test, and its label still decides.
    const QString prefix = identifier_prefix.trimmed();
    const QString wanted = label_key(label, match);
    const db::row_set rows =
        conn.query(QStringLiteral("SELECT menu_ability, name_ability FROM carbar WHERE company = ? AND serial = ?"),
                   {company, user_serial});
    for (const QVariantList& r : rows.rows())
        if (r.value(0).toString().trimmed().startsWith(prefix, Qt::CaseInsensitive) &&
            label_key(r.value(1).toString(), match) == wanted)
            return true;
    return false;
}

bool holds_base_data_right(db::connection& conn, int company, int user_serial, const QString& identifier_prefix,
                           const QString& name, label_match match) {
    // The name is trimmed before joining, because label_key trims the outer ends alone and a blank
    // after the dash would stay inside the key.
    return holds_label_right(conn, company, user_serial, identifier_prefix, base_data_label_prefix + name.trimmed(),
                             match);
}

bool holds_report_right(db::connection& conn, int company, int user_serial, const QString& area,
                        const QString& report, label_match match) {
    // Only the report label follows `match`; the area word is trimmed and compared with regard to
    // case.
    const QString wanted = label_key(report, match);
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT name_latin, name_report FROM carbar_report WHERE company = ? AND serial = ?"),
        {company, user_serial});
    for (const QVariantList& r : rows.rows())
        if (r.value(0).toString().trimmed() == area.trimmed() && label_key(r.value(1).toString(), match) == wanted)
            return true;
    return false;
}

bool user_holds_right(db::connection& conn, const QString& identifier) {
    // The login state is read at each call, so the answer follows the company active at that
    // moment.
    const auto& s = startup::login_state();
    return holds_right(conn, s.active_company, s.user_serial, identifier);
}

bool user_holds_base_data_right(db::connection& conn, const QString& identifier_prefix, const QString& name,
                                label_match match) {
    const auto& s = startup::login_state();
    return holds_base_data_right(conn, s.active_company, s.user_serial, identifier_prefix, name, match);
}

bool user_holds_report_right(db::connection& conn, const QString& area, const QString& report, label_match match) {
    const auto& s = startup::login_state();
    return holds_report_right(conn, s.active_company, s.user_serial, area, report, match);
}

}  // namespace users
