/*
 * Answers whether a company number is still referred to, deletes a company together with its
 * settings rows, and picks the company to show afterwards. Two constant tables drive the work: one
 * lists where to look for a use, the other lists the settings to remove, and the schema
 * declaration walks both so that the queries find their tables. Neither delete checks for use
 * itself, so the caller has to ask company_in_use first, and company_after_delete belongs after
 * the delete.
 */
#include "administration/company_use.h"

#include "administration/company_card_logic.h"
#include "schema/action_log.h"

#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "startup/login_state.h"
#include "platform/text/persian_date.h"
#include "startup/table_helpers.h"

namespace administration {
namespace {

// One place to look for a company. The value of `column` reaches the user only for
// company_collection; for the other tables it merely gives the SELECT something to fetch, as
// finding a row is enough.
struct probe {
    const char* table;
    const char* column;
    const char* notice;
};

// Order matters: the notice names the first area the company is found in.
const probe probes[] = {
    {"carbar", "serial", " كاربري با اين كد شركت تعريف شده ميباشد "},
    {"person_carbar_control", "name", " كد شركت در سيستم پرسنلي داراي گردش ميباشد "},
    {"tolid_carbar_control", "name", " كد شركت در سيستم توليد داراي گردش ميباشد "},
    {"hasab_carbar_control", "name", " كد شركت در حسابداري مالي داراي گردش ميباشد "},
    {"nagad_carbar_control", "name", " كد شركت در نقدينگي داراي گردش ميباشد "},
    {"bojeh_carbar_control", "name", " كد شركت در بودجه و اعتبارات داراي گردش ميباشد "},
    {"file_person", "name", " كد شركت در تعريف اشخاص حقيقي و حقوقي داراي گردش ميباشد "},
    {"stock_carbar_control", "name", " كد شركت در اسناد انبارداري داراي گردش ميباشد "},
    {"anbar_carbar_control", "name", " كد شركت در اسناد حسابداري انبار داراي گردش ميباشد "},
    {"sale_carbar_control", "name", " كد شركت در اسناد فروش  داراي گردش ميباشد "},
    {"kharid_carbar_control", "name", " كد شركت در اسناد خريد  داراي گردش ميباشد "},
    {"amval_carbar_control", "name", " كد شركت در اسناد اموال داراي گردش ميباشد "},
    {"dabir_carbar_control", "name", " كد شركت در دبيرخانه و پيگيري مكاتبات داراي گردش ميباشد "},
    {"company_collection", "serial", " كد شركت در مجموع شركتها داراي گردش ميباشد ... كد مجموعه "},
};

// Read both when declaring tables and when deleting, so a name added here is covered by both. Each
// table needs a `company` column, since the DELETE filters on it.
const char* const removed_settings[] = {"hasab_setup", "bojeh_setup", "nagad_setup", "amval_setup",
                                        "dabir_setup", "stock_setup", "kharid_setup", "sale_setup"};

}  // namespace

void declare_company_use_tables(schema::catalogue& c) {
    using namespace db::types;
    for (const probe& p : probes) {
        const QString table = QString::fromLatin1(p.table);
        if (table == QStringLiteral("carbar"))
            continue;  // the login declares it
        // The suffix picks out the tables that share the action-log layout. file_person and
        // company_collection fall through and are declared by hand below, so a new probe without
        // this suffix needs its own declaration too.
        if (table.endsWith(QStringLiteral("_carbar_control")))
            c.add(schema::action_log_table(table));
    }
    c.add(schema::table(QStringLiteral("file_person")).col(QStringLiteral("company"), tinyint()).req(QStringLiteral("name"), varchar(20), QString()));
    c.add(schema::table(QStringLiteral("company_collection"))
              .col(QStringLiteral("serial"), int_())
              .col(QStringLiteral("company"), tinyint())
              .idx(QStringLiteral("serial"), {QStringLiteral("serial")}));
    for (const char* t : removed_settings)
        c.add(schema::table(QString::fromLatin1(t)).col(QStringLiteral("company"), tinyint()));
    declare_company_card_tables(c);
}

// Runs one query per probe and stops at the first hit, so an unused company costs all fourteen
// queries. Table and column names cannot be bound as parameters and are joined in from the
// constants above; only the company number is bound.
std::optional<QString> company_in_use(db::connection& conn, int company) {
    for (const probe& p : probes) {
        const db::row_set row = conn.query(QStringLiteral("SELECT ") + QString::fromLatin1(p.column) +
                                               QStringLiteral(" FROM ") + QString::fromLatin1(p.table) +
                                               QStringLiteral(" WHERE company = ?") + conn.sql().top(1),
                                           {company});
        if (row.record_count() == 0)
            continue;
        QString notice = QString::fromUtf8(p.notice);
        // This notice ends with the words for the group code, so the serial found is appended: a
        // company in group 12 gets a notice ending in 12. If it is in several groups, only one is
        // named.
        if (QString::fromLatin1(p.table) == QStringLiteral("company_collection"))
            notice += row.field(0).toString().trimmed();
        return notice;
    }
    return std::nullopt;
}

db::stamp_check delete_company(db::connection& conn, int company, const std::vector<db::sent_statement>& stamp_reads,
                               const db::record_stamp& read) {
    // The stamp reads travel with the lock request, so the comparison below uses rows read under
    // the lock. The plain overload then opens its own db::transaction while this one is still
    // open, so this code depends on transactions nesting.
    db::transaction tx(conn, db::transaction::write_lock, browse::numbering_lock_key(QStringLiteral("company")),
                       stamp_reads);
    // Returning here skips the commit, and the caller learns from the value why nothing was
    // deleted.
    if (const db::stamp_check now = db::check_stamp(read, tx.first_row_sets()); now != db::stamp_check::same)
        return now;
    delete_company(conn, company);
    tx.commit();
    return db::stamp_check::same;
}

void delete_company(db::connection& conn, int company) {
    db::transaction tx(conn);
    conn.exec(QStringLiteral("DELETE FROM company WHERE serial = ?"), {company});
    for (const char* t : removed_settings)
        conn.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) + QStringLiteral(" WHERE company = ?"), {company});
    startup::write_action_row(conn, QStringLiteral("حذف"),
                              QStringLiteral(" تعريف شركت يا موسسه به شماره ") + QString::number(company));
    tx.commit();
}

std::optional<int> company_after_delete(db::connection& conn, int deleted) {
    QVariant next = conn.scalar(QStringLiteral("SELECT min(serial) FROM company WHERE serial > ?"), {deleted});
    // min() over no rows yields NULL, not an empty result, hence the isNull tests. With companies
    // 1, 3 and 7, deleting 3 leads to 7, and deleting 7 finds nothing higher and falls back to 3.
    // Asked before the delete, the fallback could return the very company being deleted.
    if (next.isNull())
        next = conn.scalar(QStringLiteral("SELECT max(serial) FROM company"));
    if (next.isNull())
        return std::nullopt;
    return next.toInt();
}

}  // namespace administration
