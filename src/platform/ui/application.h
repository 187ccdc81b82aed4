#pragma once

#include <QApplication>
#include <QIcon>

namespace ui {

// The program's application object: every event handler runs inside one
// guard, so an error a button, timer or menu raises (a lost connection, a
// refused statement, a bug) reaches report_error (Error.txt and the notice)
// and the window stays usable. Only the exit command ends the program.
class application : public QApplication {
public:
    application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The program's icon, on the main window and every child window.
QIcon program_icon();

// What the guard does with the exception being handled: call it inside a
// catch block, e.g. around start-up code that runs before exec().
void report_current_exception();

}  // namespace ui
