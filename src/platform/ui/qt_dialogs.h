#pragma once

#include <QString>

class QObject;

namespace ui {

// Qt's own dialogs that the program opens (print, printer properties, page
// set-up, files, colour, font) in Persian where Qt's Persian catalogue has no
// word: the program's own words, consulted before Qt's catalogue, for those
// texts alone. Installed by use_persian_translations.
void use_own_dialog_words();

// The program's word for a text of Qt's dialogs, empty where Qt's own
// catalogue is left to answer.
QString own_dialog_word(const char* context, const char* source, const char* disambiguation);

// A file dialog of Qt's own (not the desktop's) shows its sizes, types and
// dates in Persian, the dates in the Persian calendar: the application object
// gives every such dialog the Persian view of its files when it shows.
void give_persian_file_view(QObject* receiver);

}  // namespace ui
