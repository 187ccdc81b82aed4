#pragma once

#include "platform/messaging/recipients.h"

#include <QStringList>
#include <vector>

namespace db {
class connection;
}

namespace partners {

// The hand-over rows of the partners with these codes, in the codes' order:
// the name is the title, name and family name, each trimmed, with one blank
// after the title and one after the name even where a part is empty; the address is the mobile number, the e-mail address, or
// the area code and fax number written together, "," and the extension
// (each trimmed), taken only when the fax number is not empty. Partners
// without the address are left out. One read of the company's partners.
std::vector<messaging::handover_row> handover_rows(db::connection& conn, int company, const QStringList& codes,
                                                   messaging::list_kind kind);

// The sender window a hand-over opens: sms_form, email_form or fax_form.
QString sender_form(messaging::list_kind kind);

}  // namespace partners
