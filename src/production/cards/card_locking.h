#pragma once

#include <QString>

namespace db {
class connection;
}

namespace production {

// The three forms that lock and unlock production cards over a range of
// card dates: finalising (final = 1 and the finalising user), definitive
// finalising (final_final = 1 on final cards) and un-finalising (final = 0
// on cards that are not definitive). What differs between them is one row
// of this description.
enum class lock_kind { finalise, finalise_definitively, unfinalise };

struct lock_form {
    QString name;        // the form's name
    QString caption;
    QString last_label;  // the label of the last locked card's boxes
    QString question;    // asked before the change
    QString amal;        // the action log's word
    QString notice;      // shown after the commit
    bool closes = true;  // the form closes after the notice
};
const lock_form& lock_form_of(lock_kind kind);

// What the form's boxes show when it opens: the last locked card (number
// and date; un-finalising shows only the date, in text1) and the range
// offered (from, to); the empty date where there is nothing to show.
struct lock_boxes {
    QString text1, text2, text3, text4;
};
lock_boxes read_lock_boxes(db::connection& conn, lock_kind kind, int company);

// The log row's description of a run over the range.
QString lock_log_text(lock_kind kind, const QString& from, const QString& to);

// Changes the cards of the company dated from `from` to `to` (both
// included, compared as date text) and writes the log row, in one
// transaction under the card range lock (another workstation's range write
// or card save under way: the in-use notice after a short wait); a database
// error raises with nothing changed.
void change_card_locks(db::connection& conn, lock_kind kind, const QString& from, const QString& to, int company,
                       const QString& user_name);

}  // namespace production
