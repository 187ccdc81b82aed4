#pragma once

// What a report form declares: its filters and grids, the calculation that
// fills the grids, and the steps and hooks around it (a check before it,
// a detail grid following its master, buttons of the form's own, rights).
// Included through report_form.h.

#include "platform/ui/report/report_filters.h"
#include "platform/ui/report/result_grids.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace db {
class connection;
}

namespace ui {

class report_form;

// What a calculation returns: one row set per grid, in the grids' order.
using report_results = std::vector<db::row_set>;
using compute_function = std::function<report_results(const report_filters&, db::connection&)>;
// The from and to dates of the main range at load and after clearing.
using default_dates_function = std::function<std::pair<QString, QString>(db::connection&)>;

struct report_declaration {
    QString name;     // the form's name: its objectName and its layout files
    QString caption;
    QString layout_name;  // the layout files' name when not the form's
    std::vector<filter_spec> filters;
    default_dates_function default_dates;  // none: the boxes keep the empty date
    std::vector<grid_spec> grids = {grid_spec{}};
    // The captions of the pages of SSTab1 over the grids. With pages the
    // calculation fills only the grids of the page in front (the filters
    // hand its index as "SSTab1") and leaves the others as they are.
    QStringList tabs;
    // Runs on a connection of its own while a bar with a cancel button
    // shows: a cancel stops it midway, leaves the grids as they were and the
    // form's connection as it stood. Work tables it makes live and die on
    // that connection; what later steps need of them goes back in the rows.
    // It runs in a thread of its own: it reads its filters (a copy taken at
    // the click) and what stands still while windows are open (the login's
    // company and user), never a widget; a calculation that reads the
    // form's controls uses form_compute.
    compute_function compute;
    // A calculation that reads the form's own controls as well (a plan typed
    // into a grid of its own), used in place of `compute` when set. It is
    // called in this thread to copy what it reads from the form and returns
    // the work that calculates from those copies, run as `compute` is.
    std::function<std::function<report_results(db::connection&)>(report_form&)> form_compute;
    // What the form does in this thread with the results of `form_compute`
    // beyond filling the grids (figures written into a control of its own),
    // before the grids are filled; never after a cancel.
    std::function<void(report_form&, const report_results&)> own_results;
    // Asked before every calculation; false stops it with nothing changed.
    std::function<bool(report_form&)> check;
    // The calculation fills the grids of every page, not only the one in front.
    bool fills_every_page = false;
    // A control of the form's own between the buttons and the result grids,
    // made at load.
    std::function<QWidget*(report_form&)> top;
    // The calculation runs once at load as well.
    bool calculate_at_load = false;
    // A grid that follows the current row of another: filled by its own
    // query whenever a row of the master becomes current, after every
    // calculation, and on a click in a master of exactly one row; the
    // calculation leaves it to this step. Nothing happens while the master
    // is empty.
    struct detail_step {
        int master = 0;
        int grid = -1;  // -1: no such grid
        // The step runs as well when the current cell moves to another
        // column of the same master row.
        bool on_column_move = false;
        // What the form does of its own once the grid is filled.
        std::function<void(report_form&)> filled{};
        // Takes what the step needs of the form (on the window thread) and
        // gives the read, which runs on a connection of its own beside the
        // window, behind the calculation's bar, so that no statement of any
        // length holds the window up; a cancel leaves the grid empty. The
        // read touches neither widgets nor the form.
        using read = std::function<db::row_set(db::connection&)>;
        std::function<read(const report_filters&, const report_form&)> read_aside{};
    } detail;
    // m_calc stands on the form without an action of its own (the forms
    // whose detail grid alone follows the filters).
    bool calculate_button_idle = false;
    bool clear_button = false;  // m_undo
    bool clear_keeps_totals = false;  // m_undo leaves the total labels as they stand
    // Each calculation takes the grids' layouts from their files again,
    // dropping the column changes made since they were saved.
    bool calculation_reloads_layout = false;
    // What the form does of its own once a calculation has filled its grids
    // (a switch of shown columns put back after the layout files were
    // applied again, say).
    std::function<void(report_form&)> calculated;
    // Buttons of the form's own (objectName, tool tip, action on the form);
    // an empty action does nothing.
    struct button {
        QString name;
        QString tip;
        std::function<void(report_form&)> action;
    };
    std::vector<button> buttons;
    // Runs before each calculation reads the filters (it may rewrite them).
    std::function<void(report_form&)> before_calculation;
    // The form's rights, applied at load and at every activation.
    std::function<void(QWidget&)> rights;
};

}  // namespace ui
