#pragma once

// The answer to a referred document: the user confirms or rejects what was
// referred to him and writes a reply. In one transaction under the inbox's
// write lock the referral row takes the reply with its confirm flag, the
// user's inbox row is answered, an urgent notice goes to the sender's inbox
// carrying the reply, and the automation log records the answer. The inbox
// row must still be pending inside that transaction.
//
//     referral_answer::referral r{18, "رسيد انبار به شماره سريال ", " رسيد انبار به شماره سريال "};
//     referral_answer::answer a{.inbox = 41, .document = 125, .sanad = "125", ...,
//                               .confirmed = true, .reply = "سند تاييد شد"};
//     if (QString refusal = referral_answer::refusal(a); !refusal.isEmpty()) notice(refusal);
//     else referral_answer::answer_referral(conn, r, a);   // raises db errors
//
// The item views answer an item that is no referral with the same core
// (answer_inbox_item) inside their own transaction.

#include "automation/cartable/core/inbox.h"

#include <QString>
#include <functional>

namespace db {
class connection;
}

namespace referral_answer {

// The two exclusive boxes and the reply box of a reply page.
struct reply_boxes {
    bool ok = false;
    bool not_ok = false;
    QString reply;
};
// A click on "تاييد سند" (`now` its new state): ticking it clears the other
// box and puts its standard reply in; unticking it empties the reply.
reply_boxes click_ok(reply_boxes boxes, bool now);
// The same for "عدم تاييد سند".
reply_boxes click_not_ok(reply_boxes boxes, bool now);

// What a kind of referred document answers with (a row per viewer).
struct referral {
    int kind = 0;            // `no` of the referral rows
    QString notice_head;     // the notice's `aghdam` starts with it
    QString log_head;        // the log row's `attach` starts with it
    QString log_tail{};        // and ends with it, after the sender
    // The kind's own statements of the same transaction (a request's
    // approval, its area's log), run once the item is answered; an error
    // there rolls the whole answer back.
    std::function<void(db::connection&, const cartable::answer_stamp&)> also{};
};

// An answer of the logged-in user in the active company.
struct answer {
    qint64 inbox = 0;        // the user's inbox row (`serial`)
    qint64 document = 0;     // the referred document's number
    QString sanad;           // the cartable row's document number, as it shows it
    QString mozoh;           // subject, trimmed
    QString faras;           // the sender, trimmed
    bool confirmed = false;  // "تاييد سند" ticked
    bool refused = false;    // "عدم تاييد سند" ticked
    QString reply;           // as typed
};

// The refusal of an answer before anything is written: no box ticked, or a
// reply that is empty or blanks alone. Empty when it may be saved.
QString refusal(const answer& a);

// The answered log row's description: the kind's head, the cartable row's
// document number, " ارسال شده از ", the sender and the kind's tail.
QString answered_log(const referral& r, const answer& a);

// What the transaction came to.
enum class result { answered, not_pending };

// Answers a referral: see above. The reply is stored trimmed; its date is the
// login date, its time the server's. Raises the database's error after
// rolling back; not_pending (nothing written) when the inbox row is no
// longer pending.
result answer_referral(db::connection& conn, const referral& r, const answer& a);

// The notice for an answer that found its inbox row no longer pending:
// recalled by the sender when the row is gone, else answered meanwhile.
QString not_pending_notice(db::connection& conn, qint64 inbox);

// The core every answer shares, to be run inside the caller's transaction
// under the inbox's write lock: answers the inbox row `a.inbox` when it is
// still pending, sends the notice to the sender (`notice_action` in
// `aghdam`) and writes the log row ("پاسخ", `log_attach`).
result answer_inbox_item(db::connection& conn, const answer& a, const cartable::answer_stamp& stamp,
                         const QString& notice_action, const QString& log_attach);

}  // namespace referral_answer
