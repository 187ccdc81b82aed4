/*
 * Keeps the two reply boxes exclusive, refuses incomplete answers and writes an accepted one to
 * the database. answer_referral takes the inbox lock, makes one stamp and uses it for the referral
 * row, the inbox row and the notice, so all three carry the same reply and time. answer_inbox_item
 * opens no transaction itself and relies on its caller's. An item that is no longer pending comes
 * back as a result, while database errors are thrown.
 */
#include "automation/referral_answer/referral_answer.h"

#include "automation/referral_answer/referral_answer_texts.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "startup/login_state.h"

namespace referral_answer {

namespace {

// A click on one of the two boxes: ticking it clears the other and puts its
// standard reply in; unticking it empties the reply.
void click(bool& clicked, bool& other, QString& reply, const QString& standard, bool now) {
    clicked = now;
    if (now)
        other = false;
    reply = now ? standard : QString();
}

}  // namespace

// Works on a copy, so the caller must take over the returned boxes. Ticking "not ok" after "ok"
// gives ok = false, not_ok = true and the refusing reply; text typed before the click is replaced.
reply_boxes click_ok(reply_boxes boxes, bool now) {
    click(boxes.ok, boxes.not_ok, boxes.reply, texts::confirmed_reply, now);
    return boxes;
}

reply_boxes click_not_ok(reply_boxes boxes, bool now) {
    click(boxes.not_ok, boxes.ok, boxes.reply, texts::refused_reply, now);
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

result answer_inbox_item(db::connection& conn, const answer& a, const cartable::answer_stamp& stamp,
                         const QString& notice_action, const QString& log_attach) {
    const startup::login_state_values& login = startup::login_state();
    // Answered meanwhile (another window, another workstation): the earlier
    // answer stands.
    if (cartable::write_inbox_answer(conn, login.active_company, a.inbox, stamp) == 0)
        return result::not_pending;
    // The notice runs the other way from the item: its sender becomes the receiver (girandeh) and
    // the logged-in user the sender (faras).
    cartable::reply_notice notice;
    notice.company = login.active_company;
    notice.sanad = a.sanad.trimmed().toLongLong();
    notice.girandeh = a.faras;
    notice.faras = login.active_user_name.trimmed();
    notice.mozoh = a.mozoh;
    notice.aghdam = notice_action;
    notice.pasokh2 = stamp.pasokh;
    notice.date = stamp.return_date;
    notice.zaman_arja = stamp.zaman_pasokh;
    cartable::add_reply_notice(conn, notice);
    cartable::log_automation_action(conn, texts::answered_word, log_attach);
    return result::answered;
}

QString answered_log(const referral& r, const answer& a) {
    return r.log_head + a.sanad + texts::sent_from + a.faras + r.log_tail;
}

result answer_referral(db::connection& conn, const referral& r, const answer& a) {
    db::transaction t(conn, db::transaction::write_lock, cartable::inbox_lock_key());
    // Stamped after the lock is taken, so time spent waiting for it is not part of the recorded
    // answer time.
    const cartable::answer_stamp stamp = cartable::answer_now(conn, a.reply);
    const int company = startup::login_state().active_company;
    // Whether the item may still be answered is tested on the inbox row below, not here; this
    // update lasts only if that test passes.
    conn.exec(QStringLiteral("UPDATE dabir_auto_arja SET pasokh = ?, return_date = ?, person_pasokh = ?, "
                             "zaman_pasokh = ?, ok = ? WHERE ") +
                  db::identifier(QStringLiteral("no")) +
                  QStringLiteral(" = ? AND company = ? AND inbox = ? AND daftar_num = ?"),
              {stamp.pasokh, stamp.return_date, stamp.person_pasokh, stamp.zaman_pasokh, a.confirmed ? 1 : 0, r.kind,
               company, a.inbox, a.document});
    const result done =
        answer_inbox_item(conn, a, stamp, r.notice_head + QString::number(a.document) + texts::answered_tail,
                          answered_log(r, a));
    // Not pending: the guard rolls the referral row back.
    if (done != result::answered)
        return done;
    // Runs before the commit, so its statements stand or fall with the answer. Kinds without
    // statements of their own leave it empty, and calling an empty std::function would throw.
    if (r.also)
        r.also(conn, stamp);
    t.commit();
    return done;
}

QString not_pending_notice(db::connection& conn, qint64 inbox) {
    // Looks for the row by company and serial whatever its state: a count of 0 means it was
    // recalled, 1 that it is there but already answered.
    const qint64 rows =
        conn.scalar(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE company = ? AND serial = ?"),
                    {startup::login_state().active_company, inbox})
            .toLongLong();
    return rows == 0 ? texts::recalled_already : texts::answered_already;
}

}  // namespace referral_answer
