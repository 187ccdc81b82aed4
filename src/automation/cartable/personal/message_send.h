#pragma once

#include "automation/workflow/workflow_send.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

// A message between users: a text of up to 100 characters and at most one
// file, sent as a workflow item ("ارجاع کار") into the recipients' cartables
// with the priority "فوري" and the action "لطفا ملاحظه نماييد".
namespace cartable::personal {

struct message {
    QString text;
    QString path;            // the one file, empty for none
    QStringList recipients;  // the recipient grid's rows, blanks included
};

// A refusal: its notice and the control that takes the focus.
struct refusal {
    QString text;
    QString focus;
};

// The checks before anything is read or written, in their order: the text,
// a recipient row, the file's path and the sizes of their columns.
std::optional<refusal> check_message(const message& m);

// The company's enabled users (carbar.active = 0), by name: the distinct
// name and `second` (a carbar column, never typed text) of each, trimmed.
std::vector<QStringList> enabled_users(db::connection& conn, int company, const QString& second);
// The users a message may go to: their names and computer names.
std::vector<QStringList> message_users(db::connection& conn, int company);

// Sends the message: the workflow item, per non-blank recipient its
// referral, inbox and "ارجاع" log rows (the inbox rows without a send time),
// the closing "درج" log row and the file at position 0 under the message's
// text, all in one transaction. The file is read first: none when it cannot
// be read (nothing written). Raises the database's error after the rollback.
std::optional<automation::workflow::sent_item> send_message(db::connection& conn, const message& m);

}  // namespace cartable::personal
