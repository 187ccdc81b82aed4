#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace db {
class connection;
}

// The recipients of an SMS, e-mail or fax run: what a partner card hands over
// to a sender, and the recipient lists a sender saves and loads.
namespace messaging {

enum class list_kind { sms, mail, fax };

// One recipient: the address (a mobile number, an e-mail address or a fax
// number), the name, the text to send (SMS only) and the running number of
// the hand-over (empty for rows loaded from a list file).
struct recipient {
    QString address;
    QString name;
    QString text;
    QString number;
    bool operator==(const recipient&) const = default;
};

// The hand-over table of a kind: tmp_sms, Tmp_mail or Tmp_fax. It is a
// temporary table of the connection, so two workstations never read each
// other's partners.
QString handover_table(list_kind kind);

// What a partner card leaves for a sender: one row per partner, the name
// composed by the card, the address as the card read it.
struct handover_row {
    QString serial;
    QString name;
    QString address;
};
// Replaces the kind's hand-over table by these rows; a row whose address is
// empty (for fax: empty or only ",") is left out. Raises db_error.
void write_handover(db::connection& conn, list_kind kind, const std::vector<handover_row>& rows);

// Reads the hand-over once and drops it: the distinct (text, address, name)
// of the rows with an address, ordered by name, numbered from 1. A fax
// number loses one trailing ","; a fax number that is only "," is not taken.
// No table: no rows. Raises db_error.
std::vector<recipient> take_handover(db::connection& conn, list_kind kind);

// The column of the list file that holds the address: tel, email or fax.
QString list_address_column(list_kind kind);
// "SMS_file", "email_file" or "fax_file" + the eight digits of the date
// (given as 'yyyy/mm/dd') + "_" + hour + "_" + minute (not padded) + ".xml".
QString list_file_name(list_kind kind, const QString& date, int hour, int minute);

// A list file that cannot be written or read; what() is for the log only.
class list_file_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the rows as an XML rowset of subject, person_name and the address
// column (the SMS list keeps the text in subject, the others leave it
// empty), each trimmed, replacing a file of that name whole.
void save_list_file(const QString& path, list_kind kind, const std::vector<recipient>& rows);
// Reads a list file of the kind, rows sorted by name, without numbers.
// A file that is not a rowset, or lacks person_name or the kind's address
// column (an e-mail list offered to the fax sender), raises list_file_error.
std::vector<recipient> load_list_file(const QString& path, list_kind kind);

}  // namespace messaging
