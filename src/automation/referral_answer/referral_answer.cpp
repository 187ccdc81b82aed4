#include "automation/referral_answer/referral_answer.h"

#include "automation/referral_answer/referral_answer_texts.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/text/persian_date.h"

namespace referral_answer {

namespace {
// TEMPORARY until the cartable's numbering is merged.
qint64 INBOX_NEXT_SERIAL(db::connection& conn, int company) {
    return conn.scalar(QStringLiteral("SELECT max(serial) FROM Dabir_inbox WHERE company = ?"), {company}).toLongLong() + 1;
}
const qint64 INBOX_LOCK_KEY = 0;
}  // namespace

reply_boxes click_ok(reply_boxes boxes, bool now) {
    boxes.ok = now;
    if (now)
        boxes.not_ok = false;
    boxes.reply = now ? texts::confirmed_reply : QString();
    return boxes;
}

reply_boxes click_not_ok(reply_boxes boxes, bool now) {
    boxes.not_ok = now;
    if (now)
        boxes.ok = false;
    boxes.reply = now ? texts::refused_reply : QString();
    return boxes;
}

QString refusal(const answer& a) {
    if (!a.confirmed && !a.refused)
        return texts::choose_a_box;
    // A reply of blanks alone would store an empty reply, which leaves the
    // item pending while the sender is told it was answered.
    if (a.reply.trimmed().isEmpty())
        return texts::no_reply;
    return {};
}

result answer_inbox_item(db::connection& conn, const answer& a, const answerer& who, const QString& notice_action,
                         const QString& log_attach, const QString& time) {
    const QString reply = a.reply.trimmed();
    const QString stamp = time.trimmed();
    // Answered meanwhile (another window, another workstation): the earlier
    // answer stands.
    const db::row_set row = conn.query(
        QStringLiteral("SELECT pasokh FROM Dabir_inbox WHERE company = ? AND serial = ?"), {who.company, a.inbox});
    if (row.record_count() == 0 || !row.rows().front().value(0).toString().trimmed().isEmpty())
        return result::not_pending;
    conn.exec(QStringLiteral("UPDATE Dabir_inbox SET pasokh = ?, return_date = ?, zaman_pasokh = ?, person_pasokh = ? "
                             "WHERE company = ? AND serial = ?"),
              {reply, who.login_date, stamp, who.user_name, who.company, a.inbox});
    const qint64 notice = INBOX_NEXT_SERIAL(conn, who.company);
    conn.exec(QStringLiteral("INSERT INTO Dabir_inbox (serial, sanad, radif, date, return_date, girandeh, company, ") +
                  db::identifier(QStringLiteral("no")) +
                  QStringLiteral(", pasokh, mozoh, faras, olaviat, aghdam, pasokh2, zaman_arja) "
                                 "VALUES (?, ?, 0, ?, ?, ?, ?, 0, '', ?, ?, ?, ?, ?, ?)"),
              {notice, a.sanad.trimmed().toLongLong(), who.login_date, calendar::empty_date, a.faras, who.company,
               a.mozoh, who.user_name.trimmed(), texts::urgent, notice_action, reply, stamp});
    conn.exec(QStringLiteral("INSERT INTO dabir_carbar_control (datetime, serial, name, amal, attach, company) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {time, who.user_serial, who.user_name, texts::answered_word, log_attach, who.company});
    return result::answered;
}

result answer_referral(db::connection& conn, const referral& r, const answer& a, const answerer& who) {
    db::transaction t(conn, db::transaction::write_lock, INBOX_LOCK_KEY);
    const QString time = calendar::server_date_time(conn);
    conn.exec(QStringLiteral("UPDATE dabir_auto_arja SET pasokh = ?, return_date = ?, person_pasokh = ?, "
                             "zaman_pasokh = ?, ok = ? WHERE ") +
                  db::identifier(QStringLiteral("no")) +
                  QStringLiteral(" = ? AND company = ? AND inbox = ? AND daftar_num = ?"),
              {a.reply.trimmed(), who.login_date, who.user_name, time.trimmed(), a.confirmed ? 1 : 0, r.kind,
               who.company, a.inbox, a.document});
    const result done = answer_inbox_item(conn, a, who, r.notice_head + QString::number(a.document) + texts::answered_tail,
                                          r.log_head + a.sanad + texts::sent_from + a.faras, time);
    // Not pending: the guard rolls the referral row back.
    if (done == result::answered)
        t.commit();
    return done;
}

}  // namespace referral_answer
