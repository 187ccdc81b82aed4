#pragma once

#include <QString>

class QWidget;

namespace db {
class connection;
}

namespace users {

// The widget tree whose menu items, top-level menus and toolbar controls the
// rights engine switches: the main window sets itself here at its load (and
// nullptr when it goes). Targets are found by objectName without regard to
// case: a QAction, a QMenu (its menu action is switched) or any QWidget.
void set_rights_root(QWidget* root);
QWidget* rights_root();

// Puts every target of the catalogue into its withdrawn state: menu items and
// toolbar controls disabled, top-level menus hidden, ability flags false.
void withdraw_all_rights(QWidget* root);
// Grants the target of one stored identifier (compared upper-cased, blanks
// trimmed); an identifier without a target changes nothing.
void grant_right(QWidget* root, const QString& identifier);

// The rights engine: withdraws every target, then grants the target of each
// right the user `user_serial` holds in `company`. A failing read raises the
// database error to the caller and leaves everything withdrawn.
void apply_user_rights(db::connection& conn, int company, int user_serial, QWidget* root);
// The same on the root set with set_rights_root().
void apply_user_rights(db::connection& conn, int company, int user_serial);

// Hands the engine to the login, the company change and the year change.
void register_rights_engine();

}  // namespace users
