/*
 * Reads the action log and its users from the database and decides what a typed user name stands
 * for, without touching any widget. The column list drives both the SELECT and the order of the
 * captions, so the two lists must stay parallel. The functions keep no state between calls apart
 * from those constant lists.
 */
#include "users/activity_log.h"

#include "platform/db/connection.h"

#include <set>

namespace users {

const QStringList& activity_log_columns() {
    static const QStringList columns = {
        QStringLiteral("farsi_saz"), QStringLiteral("attach"),   QStringLiteral("amal"),
        QStringLiteral("serial"),    QStringLiteral("name"),     QStringLiteral("datetime"),
        QStringLiteral("computer_name"), QStringLiteral("computer_ip"),
    };
    return columns;
}

const QStringList& activity_log_captions() {
    static const QStringList captions = {
        QStringLiteral("فارسي ساز"), QStringLiteral("توضيح"),        QStringLiteral("نوع عمل"),
        QStringLiteral("serial"),    QStringLiteral("نام كاربر"),    QStringLiteral("تاريخ / ساعت"),
        QStringLiteral("نام کامپيوتر"), QStringLiteral("آي پي کامپيوتر"),
    };
    return captions;
}

std::vector<activity_user> activity_log_users(db::connection& conn, int company) {
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT DISTINCT serial, name FROM carbar WHERE company = ? ORDER BY serial, name"), {company});
    std::vector<activity_user> users;
    std::set<std::pair<int, QString>> seen;
    for (const QVariantList& r : rows.rows()) {
        activity_user u{r.value(0).toInt(), r.value(1).toString().trimmed()};
        // DISTINCT compares the untrimmed names, so "Ali" and "Ali " under serial 3 arrive as two
        // rows; after trimming, the set lets only the first through and the query's order is kept.
        if (seen.insert({u.serial, u.name}).second)
            users.push_back(u);
    }
    return users;
}

db::row_set read_activity_log(db::connection& conn, const activity_search& search) {
    QString statement = QStringLiteral("SELECT ") + activity_log_columns().join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM carbar_control WHERE substr(datetime, 1, 10) BETWEEN ? AND ?");
    QVariantList params{search.from_date, search.to_date};
    // Tests whether a number was given, not its value, so user 0 still narrows the search.
    if (search.user_serial) {
        statement += QStringLiteral(" AND serial = ?");
        params << *search.user_serial;
    }
    statement += QStringLiteral(" ORDER BY datetime");
    return conn.query(statement, params);
}

user_box_result check_user_box(const QString& typed, const std::vector<activity_user>& users, int current) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {true, -1};
    const int count = static_cast<int>(users.size());
    // The current entry is tried first because names can repeat: with "Ali" at 2 and 5, a box
    // standing on 5 stays there, while one at -1 moves to 2.
    if (current >= 0 && current < count && users[static_cast<std::size_t>(current)].name == text)
        return {true, current};
    for (int i = 0; i < count; ++i)
        if (users[static_cast<std::size_t>(i)].name == text)
            return {true, i};
    return {false, current};
}

}  // namespace users
