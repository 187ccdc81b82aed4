#pragma once

#include <QString>

namespace db {
class connection;
}
namespace schema {
class catalogue;
}
namespace ui {
class item_grid;
}

// Contact lists of the partners a grid names, for outside fax, SMS and mail
// programs, and the hand-over table Tmp_mail the e-mail sender reads.
namespace main_window::print {

// The partner columns the collection reads.
void declare_contact_columns(schema::catalogue& tables);

// Tmp_mail is a temporary table of the connection: each workstation's
// collection is its own, never mixed with another's.
inline const QString contact_table = QStringLiteral("Tmp_mail");

// Replaces Tmp_mail by the partners named in the grid's `column` (their full
// name: family, name and title with single blanks), one row per shown grid
// row that names a partner of the company (the first by number when several
// share the name). The grid's first row becomes current. Raises db_error
// when a look-up or an insert fails; the rows collected so far stay.
int collect_contacts(db::connection& conn, ui::item_grid& grid, int column, int company);

enum class contact_kind { fax, sms, mail };
// "Winfax", "SMS" and "Outlook" of the export box.
bool contact_kind_of(const QString& word, contact_kind& kind);
// The user's computer name + "_fax.txt", "_sms.txt" or "_mail.CSV".
QString contact_file_name(contact_kind kind, const QString& computer_name);
// Writes the file from Tmp_mail in the Persian ANSI code page (Windows-1256:
// a letter it lacks takes its nearest fallback), lines ending in CR LF,
// names in order: fax "name,fax"; SMS the mobile number alone; mail the heading
// "Name","E-mail" and then each name and address in double quotes, a
// double quote inside doubled. False without the table or when the file
// cannot be written.
bool write_contact_file(db::connection& conn, contact_kind kind, const QString& path);

}  // namespace main_window::print
