#pragma once

#include "automation/item_views/drafted_letter.h"
#include "automation/item_views/item_view_load.h"
#include "automation/item_views/view_rows.h"
#include "automation/referral/recipients.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class connection;
}

// The reply of an item view, without widgets: the checks in their order,
// the texts of the notice and the log rows, and the one transaction that
// answers the user's referral, tells the sender, refers the item on, stores
// the reply's notes and files and logs it all.
//
//     reply_input in = ...;                    // what the view holds
//     if (auto r = check_reply(row, in)) { notice(r->text); return; }
//     if (!read_answer_files(in, &r)) ...      // the bytes, before anything is written
//     if (save_reply(conn, row, item, in) == reply_result::not_pending) ...
//
// Every number (inbox serials, referral rows, answer files) is taken inside
// the transaction under the inbox's write lock; the user's inbox row must
// still be pending there, or nothing is written.
namespace automation::item_views {

// What one view's reply writes: its referral table and the texts of its
// notice and log rows.
struct reply_kind {
    QString form;
    QString referral_table;   // the table of the user's referral
    int referral_kind = -1;   // `no` of its rows in dabir_auto_arja; -1 none
    int recipient_kind = 0;   // `no` of a new recipient's inbox row; 0: no re-referral
    bool recipient_status = false;  // the internal letter's recipients get status 1
    int notes_no = 2;         // whose notes: 2 a referral's answer, 3 a copy's
    QString notice_head;      // the notice text: head + number + tail (tail " پاسخ داده شد ")
    QString rerefer_head;     // the re-referral log row: head + document + " ارجاع مجدد به " + recipient
    QString closing_amal;     // "پاسخ ارجاع" or "پاسخ رونوشت"
    QString closing_head;     // the closing row: head + document + joint + sender
    QString closing_joint;    // " ارجاع شده از " or " ارسال شده از "
};
const reply_kind* find_reply_kind(const QString& form);

// A row of a fax or e-mail item as the user answered it.
struct line_reply {
    int radif = 0;
    QString answer;
    bool chosen = false;
};

// A file the user adds to a workflow item's reply, with its place in the grid.
struct answer_file {
    int position = 0;  // in the grid, from 0
    QString path;
    QString attach;
    QByteArray bytes;  // read by read_answer_files
};

struct reply_input {
    QString reply;
    bool void_item = false;
    bool rereferral = false;  // the view has a re-referral grid
    std::vector<referral::referral_row> recipients;  // every row of that grid, trimmed
    std::vector<line_reply> lines;                   // fax and e-mail rows
    std::vector<answer_file> files;                  // workflow answer files added now
    QString voice_path;
    QString sign_path;
    // The panel, for the notice's text.
    qint64 register_number = 0;
    QString title;    // mname_gir
    QString subject;  // mmozoh
    QString attach;   // mattach
    // The drafted letter's document as the view holds it, to store in place
    // of the stored one (none: nothing of it is stored).
    std::optional<stored_letter> letter;
};

// A check that failed: its notice and the control to focus (empty: none).
struct reply_refusal {
    QString text;
    QString focus;
};

// The checks before anything is written, in their order: the reply, a void
// item referred on, the answer files, the recipients (with their columns'
// sizes), the chosen rows of a fax or e-mail item.
std::optional<reply_refusal> check_reply(const view_row& row, const reply_input& in);
// Reads the answer files' bytes; a file that cannot be read gives the bad
// path refusal of its row and nothing is read further.
std::optional<reply_refusal> read_answer_files(reply_input& in);

// The texts.
QString reply_notice_text(const reply_kind& kind, const opened_item& item, const reply_input& in);
QString rerefer_text(const reply_kind& kind, const opened_item& item, const QString& recipient);
QString closing_text(const reply_kind& kind, const opened_item& item);

enum class reply_result { saved, not_pending };
// The reply in one transaction; raises the database's error after rolling
// back, as it does when a note file that may be stored cannot be read.
reply_result save_reply(db::connection& conn, const view_row& row, const opened_item& item, const reply_input& in);

// Installs the views' save (item_view::set_reply_save).
void install_reply_save();

}  // namespace automation::item_views
