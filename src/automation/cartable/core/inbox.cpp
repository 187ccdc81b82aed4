/*
 * Writes the cartable's database rows: inbox items, answers, reply notices and the action log.
 * add_reply_notice fills a row and hands it to add_inbox_row, which numbers it through
 * next_inbox_serial, so both need an open transaction. Nothing here opens or commits one; that
 * stays with the caller.
 */
#include "automation/cartable/core/inbox.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "startup/login_state.h"

namespace cartable {

qint64 inbox_lock_key() {
    // A fixed key of its own (PostgreSQL's advisory lock); SQLite's immediate
    // transaction is the whole database's one write lock.
    return 0x44616269725f696eLL;  // "Dabir_in"
}

qint64 next_inbox_serial(db::connection& conn, int company) {
    // The lock has to outlive this call and cover the caller's INSERT as well; otherwise two
    // writers could read the same maximum.
    if (conn.transaction_depth() == 0)
        db::raise(QStringLiteral("cartable"), QStringLiteral("next_inbox_serial"),
                  QStringLiteral("an inbox number is taken only inside the writing transaction"));
    // Lock first, then read: with a largest serial of 41 the first writer takes 42, and the second
    // waits for its commit, reads 42 and takes 43.
    conn.sql().lock(conn, inbox_lock_key());
    const QVariant largest =
        conn.scalar(QStringLiteral("SELECT max(serial) FROM dabir_inbox WHERE company = ?"), {company});
    return (largest.isNull() ? 0 : largest.toLongLong()) + 1;
}

// The row is a copy, so the caller learns the number only from the return value.
qint64 add_inbox_row(db::connection& conn, inbox_row row) {
    row.serial = next_inbox_serial(conn, row.company);
    conn.exec(QStringLiteral("INSERT INTO dabir_inbox (serial, sanad, radif, date, return_date, girandeh, faras, "
                             "person_pasokh, company, no, pasokh, pasokh2, mozoh, olaviat, status, zaman_arja, "
                             "zaman_pasokh, aghdam) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {row.serial, row.sanad, row.radif, row.date, row.return_date, row.girandeh, row.faras,
               row.person_pasokh, row.company, row.no, row.pasokh, row.pasokh2, row.mozoh, row.olaviat, row.status,
               row.zaman_arja, row.zaman_pasokh, row.aghdam});
    return row.serial;
}

answer_stamp answer_now(db::connection& conn, const QString& pasokh) {
    const startup::login_state_values& state = startup::login_state();
    return {pasokh.trimmed(), state.login_date, calendar::server_date_time(conn).trimmed(), state.active_user_name};
}

// The pending test is part of the UPDATE, so test and write cannot be separated: of two users
// answering one item, the second changes 0 rows and the first answer stays. NULL and blanks both
// count as pending.
int write_inbox_answer(db::connection& conn, int company, qint64 serial, const answer_stamp& answer) {
    return conn.exec(QStringLiteral("UPDATE dabir_inbox SET pasokh = ?, return_date = ?, zaman_pasokh = ?, "
                                    "person_pasokh = ? WHERE company = ? AND serial = ? "
                                    "AND rtrim(coalesce(pasokh, '')) = ''"),
                     {answer.pasokh.trimmed(), answer.return_date, answer.zaman_pasokh, answer.person_pasokh,
                      company, serial});
}

// pasokh is left empty, so the notice reaches its recipient as a pending item; the answer's text
// travels in pasokh2.
qint64 add_reply_notice(db::connection& conn, const reply_notice& notice) {
    inbox_row row;
    row.company = notice.company;
    row.sanad = notice.sanad;
    row.radif = 0;
    row.date = notice.date;
    row.girandeh = notice.girandeh;
    row.faras = notice.faras;
    row.no = QStringLiteral("0");
    row.mozoh = notice.mozoh;
    row.olaviat = urgent;
    row.aghdam = notice.aghdam;
    row.pasokh2 = notice.pasokh2.trimmed();
    row.zaman_arja = notice.zaman_arja;
    return add_inbox_row(conn, row);
}

void log_automation_action(db::connection& conn, const QString& amal, const QString& attach) {
    const startup::login_state_values& state = startup::login_state();
    conn.exec(QStringLiteral("INSERT INTO dabir_carbar_control (datetime, serial, name, amal, attach, company) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {calendar::server_date_time(conn), state.user_serial, state.active_user_name, amal, attach,
               state.active_company});
}

}  // namespace cartable
