/*
 * Acts on the active child window: stores or drops the saved layout of its grid, and opens or
 * deletes its print layout file. The grid commands build the layout path from the child's object
 * name and the grid's number, and answer false when there is no grid, number or path to work with.
 * The designer command searches the print-layout folder without regard to case and tells the user
 * when nothing fits.
 */
#include "main_window/print/layout_tools.h"

#include "main_window/commands.h"
#include "main_window/grid_tools.h"
#include "main_window/print/print_dispatch.h"
#include "main_window/print/texts.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>

namespace main_window::print {

ui::item_grid* active_grid() { return main_window::active_grid(); }

bool press_save_attrib_grid() {
    ui::item_grid* grid = active_grid();
    if (!grid)
        return false;
    const int n = ui::grid_number_of(grid->objectName());
    if (n < 1 || n > 8)
        return false;
    const QString path = ui::grid_layout_path(main_window::active_child()->objectName(), n);
    if (path.isEmpty())
        return false;
    // The folder may not exist before the first save, and a file cannot be created in a missing
    // folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return grid->save_layout(path);
}

bool press_clear_attrib_grid() {
    ui::item_grid* grid = active_grid();
    if (!grid)
        return false;
    const int n = ui::grid_number_of(grid->objectName());
    if (n < 1 || n > 9)
        return false;
    QWidget* child = main_window::active_child();
    const QString path = ui::grid_layout_path(child->objectName(), n);
    // The file goes first; if it is absent or cannot be removed, the window stays open and the
    // answer is false.
    if (path.isEmpty() || !QFile::exists(path) || !QFile::remove(path))
        return false;
    // A QPointer, because unloading the form may destroy the sub-window; the pointer then turns
    // null and close is not called on a dead object.
    QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    if (startup::loaded_form(child->objectName()) == child)
        startup::unload_form(child);
    if (sub)
        sub->close();
    else if (startup::loaded_form(child->objectName()) != child)
        child->close();
    return true;
}

QString find_file_any_case(const QString& folder, const QString& file_name) {
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    // Compared by hand since a file system may tell "a_rep.rpx" from "a_REP.rpx". The path
    // returned has the spelling found on disk.
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(file_name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

void press_designer() {
    QWidget* child = main_window::active_child();
    if (!child)
        return;
    const QString name = child->objectName();
    const QString folder = startup::login_state().layout_print_folder;
    // For a window named "orders" that is not a preview, "orders_REP.rpx" is looked for first, and
    // finding it ends the command whether or not the user agrees to delete it. Only without it
    // does "orders.rpx" lead to the designer.
    if (!is_preview_name(name)) {
        const QString own = find_file_any_case(folder, name + QStringLiteral("_REP.rpx"));
        if (!own.isEmpty()) {
            if (!startup::ask_yesno(ask_delete_print_layout))
                return;
            QFile::remove(own);
            startup::show_notice(print_layout_deleted);
            return;
        }
    }
    const QString designer = QStringLiteral("designer_report");
    if (!find_file_any_case(folder, name + QStringLiteral(".rpx")).isEmpty() && startup::is_registered(designer)) {
        startup::show_form(designer);
        return;
    }
    startup::show_msg_box(no_print_layout_file);
}

}  // namespace main_window::print
