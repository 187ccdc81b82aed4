#include "automation/cartable/personal/daily_notes.h"

#include "automation/cartable/personal/personal_texts.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "startup/table_helpers.h"

namespace cartable::personal {

std::optional<day_note> read_note(db::connection& conn, int company, const QString& user, const QString& date) {
    auto rows = conn.query(QStringLiteral("SELECT attach, alarm FROM dabir_auto_daily "
                                          "WHERE date = ? AND company = ? AND carbar = ?"),
                           {date, company, user.trimmed()})
                    .rows();
    if (rows.empty())
        return std::nullopt;
    return day_note{rows.front().value(0).toString(), rows.front().value(1).toLongLong() == 1};
}

void save_note(db::connection& conn, int company, const QString& user, const QString& date, const day_note& note) {
    db::transaction t(conn);
    conn.exec(QStringLiteral("DELETE FROM dabir_auto_daily WHERE date = ? AND company = ? AND carbar = ?"),
              {date, company, user.trimmed()});
    conn.exec(QStringLiteral("INSERT INTO dabir_auto_daily (date, company, attach, alarm, carbar) VALUES (?, ?, ?, ?, ?)"),
              {date, company, note.attach.trimmed(), note.alarm ? 1 : 0, user.trimmed()});
    startup::write_action_row(conn, note_log_word, date.trimmed());
    t.commit();
}

}  // namespace cartable::personal
