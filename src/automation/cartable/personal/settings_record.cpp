#include "automation/cartable/personal/settings_record.h"

#include "automation/cartable/personal/message_send.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"

namespace cartable::personal {

namespace {

// The user's record whole, every column: what a save holds against the
// page's reading.
std::vector<db::sent_statement> settings_stamp_reads(int company, const QString& user) {
    return {db::stamp_read(QStringLiteral("dabir_adari"), QStringLiteral("company = ? AND rtrim(name) = ?"),
                           {company, user.trimmed()})};
}

}  // namespace

std::optional<settings_record> read_settings(db::connection& conn, int company, const QString& user,
                                             db::record_stamp* stamp) {
    QString columns = QStringLiteral("vahead, login_name, email, mobile, person, attach, alarm_all, alarm_fori, "
                                     "alarm_time, person_add");
    for (const char* flag : referral_flag_columns)
        columns += QStringLiteral(", ") + QString::fromLatin1(flag);
    const db::sent_statement read{QStringLiteral("SELECT ") + columns +
                                      QStringLiteral(" FROM dabir_adari WHERE company = ? AND rtrim(name) = ?"),
                                  {company, user.trimmed()}};
    // The stamp goes in the same trip as the record.
    const std::vector<QVariantList> rows =
        stamp ? db::query_stamped(conn, settings_stamp_reads(company, user), {read}, *stamp).front().rows()
              : conn.query(read.sql, read.params).rows();
    if (rows.empty())
        return std::nullopt;
    const QVariantList& r = rows.front();
    settings_record s;
    s.vahead = r.value(0).toString().trimmed();
    s.login_name = r.value(1).toString().trimmed();
    s.email = r.value(2).toString().trimmed();
    s.mobile = r.value(3).toString().trimmed();
    s.person = r.value(4).toString().trimmed();
    s.attach = r.value(5).toString().trimmed();
    s.alarm_all = r.value(6).toLongLong() == 1;
    s.alarm_fori = r.value(7).toLongLong() == 1;
    s.alarm_time = r.value(8).toLongLong();
    s.person_add = r.value(9).toString().trimmed();
    for (std::size_t i = 0; i < s.referral_flags.size(); ++i)
        s.referral_flags[i] = r.value(10 + static_cast<int>(i)).toLongLong() == 1;
    return s;
}

namespace {

QStringList first_column(db::connection& conn, const QString& sql, const QVariantList& params) {
    QStringList out;
    for (const QVariantList& r : conn.query(sql, params).rows())
        out << r.value(0).toString().trimmed();
    return out;
}

}  // namespace

QStringList user_units(db::connection& conn, int company, const QString& user) {
    return first_column(conn,
                        QStringLiteral("SELECT vahead FROM dabir_adari_vahead WHERE company = ? AND rtrim(name) = ? "
                                       "ORDER BY radif, vahead"),
                        {company, user.trimmed()});
}

QStringList user_kinds(db::connection& conn, int company, const QString& user) {
    return first_column(conn,
                        QStringLiteral("SELECT sanad FROM dabir_adari_sanad WHERE company = ? AND rtrim(name) = ? "
                                       "ORDER BY radif, sanad"),
                        {company, user.trimmed()});
}

std::vector<QStringList> substitute_users(db::connection& conn, int company) {
    return enabled_users(conn, company, QStringLiteral("serial"));
}

qint64 interval_minutes(const QString& typed) {
    const QString t = typed.trimmed();
    int digits = 0;
    while (digits < t.size() && t.at(digits).isDigit() && t.at(digits).unicode() < 128)
        ++digits;
    return digits == 0 ? 0 : t.left(digits).toLongLong();
}

settings_saved save_settings(db::connection& conn, int company, const QString& user, const settings_change& change,
                             db::record_stamp* stamp) {
    const bool stamped = stamp && stamp->taken();
    const std::vector<db::sent_statement> stamp_reads = settings_stamp_reads(company, user);
    // The record as it stands goes with the lock, in the trip that takes it.
    db::transaction t(conn, stamped ? db::transaction::write_lock : db::transaction::normal,
                      stamped ? browse::numbering_lock_key(QStringLiteral("dabir_adari")) : 0,
                      stamped ? stamp_reads : std::vector<db::sent_statement>{});
    if (stamped)
        switch (db::check_stamp(*stamp, t.first_row_sets())) {
        case db::stamp_check::changed:
            return settings_saved::changed;
        case db::stamp_check::gone:
            return settings_saved::no_record;
        case db::stamp_check::same:
            break;
        }
    const int changed = conn.exec(QStringLiteral("UPDATE dabir_adari SET alarm_all = ?, alarm_fori = ?, alarm_time = ?, "
                                                 "person_add = ? WHERE company = ? AND rtrim(name) = ?"),
                                  {change.alarm_all ? 1 : 0, change.alarm_fori ? 1 : 0, interval_minutes(change.interval),
                                   change.person_add.trimmed(), company, user.trimmed()});
    if (changed == 0)
        return settings_saved::no_record;
    if (stamp)
        *stamp = db::commit_stamped(t, conn, stamp_reads);
    else
        t.commit();
    return settings_saved::saved;
}

}  // namespace cartable::personal
