#pragma once

#include <QByteArray>
#include <QString>

namespace db {
class connection;
}
namespace schema {
class catalogue;
}
class QWidget;

// The note files of the automation items: signatures and voice notes, written
// by the pads and the recorder into the working folder "automation", and kept
// in Data_sign and Data_wav.
namespace tools {

void declare_note_tables(schema::catalogue& c);

// The working folder of the note files under the installation folder, made
// when missing.
QString automation_folder();
// A new note file's path there: a number from 0 to 999 and the extension.
QString new_note_path(const QString& extension);

// The note `no` of an item (sanad, no_sanad) in `table` (Data_sign or
// Data_wav): replaced by the bytes of the file at `path`, in one
// transaction. False, and nothing changed, when the file cannot be read.
bool store_note(db::connection& conn, const QString& table, qint64 sanad, int no_sanad, int no, const QString& path);
// The stored bytes; empty when no note is stored.
QByteArray read_note(db::connection& conn, const QString& table, qint64 sanad, int no_sanad, int no);

// The note windows' colour once active (red 228, green 238, blue 211), and
// their place: centred for the zoomed width, at 1/`top_part` of the height
// left free (2 centres them).
void paint_note_window_active(QWidget* window);
void place_note_window(QWidget* window, int top_part);

}  // namespace tools
