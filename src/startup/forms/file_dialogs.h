#pragma once

#include "startup/file_paths.h"
#include "startup/login_state.h"

#include <QString>
#include <functional>

class QWidget;

namespace startup {

// The usual start of browse_folder is last_folder(), of open_file_dialog
// last_file_folder() (login_state.h); the callers store their choices back.

// The folder browser: file-system folders only, opening at `start`. The
// switches (include files, new style, not below the domain, file-system
// ancestors only, edit box) have no counterpart here and are accepted only.
// The chosen folder, or "" when cancelled.
QString browse_folder(QWidget* owner, const QString& start, const QString& title,
                      bool include_files = false, bool new_style = true, bool not_below_domain = false,
                      bool ancestors_only = false, bool edit_box = false);

// What the open or save dialog is asked to show.
struct file_dialog_request {
    QWidget* owner = nullptr;
    bool open_mode = true;       // false: a save dialog
    QString title;
    QString start_folder;        // the current folder when the start names none
    QString start_name;
    QString filter;              // Qt's form: "description (patterns);;..."
    QString selected_filter;
    QString default_suffix;      // without the dot
};

// The file dialog: the chosen full path, or `start` unchanged when cancelled.
// `filter` is the system's form (description, NUL, pattern, NUL, ...);
// `filter_index` counts from 1. The dialog starts in the folder of `start`
// (the current folder when it names none) with its file name.
QString open_file_dialog(QWidget* owner, bool open_mode, const QString& title, const QString& start,
                         const QString& filter, int filter_index, const QString& default_extension);

// The request open_file_dialog makes of its arguments.
file_dialog_request make_file_request(QWidget* owner, bool open_mode, const QString& title,
                                      const QString& start, const QString& filter, int filter_index,
                                      const QString& default_extension);

// The dialogs behind a seam tests can answer: a hook returns the chosen path,
// or "" for a cancel. Empty hooks restore Qt's dialogs.
using folder_dialog_hook = std::function<QString(QWidget* owner, const QString& start, const QString& title)>;
using file_dialog_hook = std::function<QString(const file_dialog_request&)>;
folder_dialog_hook set_folder_dialog_hook(folder_dialog_hook hook);
file_dialog_hook set_file_dialog_hook(file_dialog_hook hook);

}  // namespace startup
