#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class connection;
}
namespace schema {
class catalogue;
}

// Putting an item into other users' cartables. A workflow item (kind 5,
// "گردش كار") is one dabir_auto_car row referred to each recipient by one
// dabir_auto_arja row and one Dabir_inbox row, logged in
// dabir_carbar_control, with its files in data_public. A store or purchase
// document is referred the same way under its own kind, without an item.
//
// Everything of one send is one transaction under the inbox's write lock:
// the item's number, the document's number and the inbox numbers are taken
// inside it, so two workstations sending at the same moment never share one,
// and a failure anywhere (a file that cannot be read, a database error)
// leaves nothing behind.
//
//     automation::workflow::item it;
//     it.mozoh = subject; it.attach = sentence + free_text;
//     it.recipients = rows;                          // blank recipients skipped
//     it.files = *automation::workflow::read_files(paths, &bad_row);
//     it.before = [&](db::connection& c, qint64 workflow) { ... the request row ... };
//     const auto sent = automation::workflow::send_item(conn, it);   // raises db errors
namespace automation::workflow {

void declare_workflow_tables(schema::catalogue& tables);

// A recipient row of a referral grid: the user's name, the priority and the
// action asked, as typed.
struct recipient_row {
    QString arja, olaviat, aghdam;
};

// A file sent with an item: the path it was chosen at and its bytes.
struct attached_file {
    QString path;
    QByteArray bytes;
    QString attach;  // its description; empty: the item's subject
};

// Reads the files at the non-empty paths (trimmed), in order; an empty path
// takes no place. None when one cannot be read: `failed` then holds its
// position among `paths`.
std::optional<std::vector<attached_file>> read_files(const QStringList& paths, int* failed = nullptr);

// The largest `serial` of the company's rows of `table` plus one (1 for
// none). Only inside a send's transaction, which holds the write lock;
// `table` is a declared name, never typed text.
qint64 next_serial(db::connection& conn, const QString& table, int company);

// The referral of one document to the recipients, in their order, inside
// the caller's transaction under the inbox lock: per recipient whose trimmed
// name is not blank, a referral row (radif = its row from 0), an inbox row
// (the next inbox number) and an "ارجاع" log row `log_head` + the document
// number + " ارجاع به " + the recipient. A blank priority goes as "عادي", a
// blank action as "ارسال جهت اطلاع". Returns the inbox numbers taken.
struct referral {
    int kind = 0;          // `no` of the rows
    qint64 document = 0;   // daftar_num of the referral rows, sanad of the inbox rows
    QString mozoh;         // the subject, trimmed
    QString log_head;      // e.g. " مديريت گردش كار به شماره سند "
    // Whether the inbox rows carry the referral's time in zaman_arja (the
    // messages between users leave it empty: their referral rows carry it).
    bool inbox_time = true;
};
std::vector<qint64> refer(db::connection& conn, const referral& r, const std::vector<recipient_row>& recipients);

// A workflow item to send.
struct item {
    QString mozoh;   // the subject (trimmed here)
    QString attach;  // the item's text as it is stored
    std::vector<recipient_row> recipients;
    std::vector<attached_file> files;  // stored as kind 5 under the item's number
    // Run inside the transaction with the item's number: `before` ahead of
    // the item (a request row), `after` once the referrals are written (an
    // area's log row).
    std::function<void(db::connection&, qint64 workflow)> before;
    std::function<void(db::connection&, qint64 workflow)> after;
    // The "درج" row written last, after the files (the report sender's
    // order), instead of right after the item.
    bool insert_logged_last = false;
    // A sender's own log texts: the head of the referral rows and of the
    // "درج" row (workflow_log_head when empty), and whether the "درج" row
    // follows the referrals (before the files) instead of preceding them.
    QString referral_log_head;
    QString insert_log_head;
    bool insert_logged_after_referrals = false;
    // Whether the inbox rows carry the referral's time (referral::inbox_time).
    bool inbox_time = true;
    // The description the files are stored with when a file has none of its
    // own; the subject when neither is set.
    std::optional<QString> files_attach;
};

struct sent_item {
    qint64 workflow = 0;
    std::vector<qint64> inbox;
};

// Sends the item: the workflow item (date = the login date, faras and
// person_save = the user), its "درج" log row, the referrals, `after`, the
// files (radif from 0), then the commit. Raises the database's error after
// rolling everything back.
sent_item send_item(db::connection& conn, const item& it);

// The lock a send's transaction holds (the inbox's). A sender that writes
// its own document with the referrals (the goods and purchase requests)
// opens its transaction with it: db::transaction(conn, write_lock, key).
qint64 send_lock_key();

inline const QString workflow_log_head = QStringLiteral(" مديريت گردش كار به شماره سند ");
inline const QString referral_word = QStringLiteral("ارجاع");
inline const QString insert_word = QStringLiteral("درج");
inline const QString referred_status = QStringLiteral("ارجاع شده");
inline const QString referred_to = QStringLiteral(" ارجاع به ");
constexpr int workflow_kind = 5;

}  // namespace automation::workflow
