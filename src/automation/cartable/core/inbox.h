#pragma once

#include "platform/text/persian_date.h"

#include <QString>
#include <QtGlobal>

namespace db {
class connection;
}

namespace cartable {

// Writing Dabir_inbox. Every new item takes its number ("serial": one running
// number per company over all kinds) inside the writing transaction, under
// the inbox's write lock, so two workstations never give two items one
// number:
//
//     db::transaction tx(conn, db::transaction::write_lock, cartable::inbox_lock_key());
//     cartable::inbox_row row;  ... fill it ...
//     const qint64 serial = cartable::add_inbox_row(conn, row);
//     ... the referral row with inbox = serial, the log row ...
//     tx.commit();
//
// A writer that is already inside another transaction (a viewer's reply) may
// call add_inbox_row there too: it takes the same lock inside, which holds
// to the end of the outer transaction.

// The lock every writer of inbox numbers holds.
qint64 inbox_lock_key();

// The company's largest serial plus one (1 for an empty table). Must run
// inside a transaction; takes the inbox lock there. Raises a db::db_exception
// outside a transaction.
qint64 next_inbox_serial(db::connection& conn, int company);

// One inbox row as a writer fills it; columns not set keep their defaults.
struct inbox_row {
    qint64 serial = 0;  // set by add_inbox_row
    qint64 sanad = 0;
    int radif = 0;
    QString date = calendar::empty_date;
    QString return_date = calendar::empty_date;
    QString girandeh;
    QString faras;
    QString person_pasokh;
    int company = 0;
    QString no;  // kind code as text
    QString pasokh;
    QString pasokh2;
    QString mozoh;
    QString olaviat;
    QString status;
    QString zaman_arja;
    QString zaman_pasokh;
    QString aghdam;
};

// Takes the next serial (next_inbox_serial, so inside a transaction), writes
// the row with it and returns it.
qint64 add_inbox_row(db::connection& conn, inbox_row row);

// The stamps of an answer or of the seen mark.
struct answer_stamp {
    QString pasokh;         // the answer, trimmed here; "رويت شد" for the seen mark
    QString return_date;    // the answering user's login date
    QString zaman_pasokh;   // the server's date and time, trimmed
    QString person_pasokh;  // the answering user
};

// The answer of the current user now: the login date, the server clock
// (server_date_time, trimmed) and the user name of the login state.
answer_stamp answer_now(db::connection& conn, const QString& pasokh);

// Writes the stamps into the inbox row (company, serial), only while the row
// is still pending; returns the rows changed (0: answered meanwhile or gone).
int write_inbox_answer(db::connection& conn, int company, qint64 serial, const answer_stamp& answer);

// The reply notice (kind 0) that tells the sender of an answered item that it
// was answered: next serial, radif 0, olaviat "فوري", pasokh2 = the answer.
// Inside the answer's transaction; returns the notice's serial.
struct reply_notice {
    int company = 0;
    qint64 sanad = 0;       // the answered document
    QString girandeh;       // the sender of the answered item
    QString faras;          // the answering user
    QString mozoh;          // subject of the answered item
    QString aghdam;         // the sentence naming the document, ending in " پاسخ داده شد "
    QString pasokh2;        // the answer
    QString date;           // the answering user's login date
    QString zaman_arja;     // the server's date and time, trimmed
};
qint64 add_reply_notice(db::connection& conn, const reply_notice& notice);

// The seen mark's text and the urgent priority.
inline const QString seen_mark = QStringLiteral("رويت شد");
inline const QString urgent = QStringLiteral("فوري");
inline const QString answered_sentence_end = QStringLiteral(" پاسخ داده شد ");

// One row of the automation action log dabir_carbar_control: the server's
// date and time untrimmed, the user's number and name, the action and its
// description, the company of the login state.
void log_automation_action(db::connection& conn, const QString& amal, const QString& attach);

}  // namespace cartable
