#pragma once

#include <QApplication>
#include <QIcon>

namespace ui {

// The program's application object: every event handler runs inside one
// guard, so an error a button, timer or menu raises (a lost connection, a
// refused statement, a bug) reaches report_error (Error.txt and the notice)
// and the window stays usable. Only the exit command ends the program. No
// editable drop-down it shows completes a typed text into one of its entries,
// and a file dialog of Qt's own shows its files in Persian.
class application : public QApplication {
public:
    application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Memory freed by a closed window stays with the program for the next one
// instead of going back to the system at once: opening a window that reads
// thousands of rows otherwise hands its pages back on every close and faults
// them in again on the next opening. Every thread allocates from the one
// heap, so what a thread that read rows freed is the window's to reuse or
// give back. The application object sets it, before any thread starts; a
// program without one (a benchmark) may call it itself.
void keep_freed_memory();

// Qt's own texts in Persian, from the system's Qt translations and, for what
// they lack in the dialogs the program opens, the program's own words; the
// application object loads them.
void use_persian_translations();

// The program's icon, on the main window and every child window: "tolid" of
// the icon theme's search path (installed beside the program), else drawn.
QIcon program_icon();

// The icon theme the program's pictures come from, whatever desktop it runs
// under: Breeze, looked for beside the program (its prefix's share/icons),
// in the desktop's data folders and in the system's. The application object
// sets it; where the theme lacks an icon, the style's standard picture shows.
inline constexpr const char* icon_theme = "breeze";
void use_icon_theme();

// What the guard does with the exception being handled: call it inside a
// catch block, e.g. around start-up code that runs before exec().
void report_current_exception();

}  // namespace ui
