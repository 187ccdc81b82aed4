#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace main_window::print {

// One row of the print table: the layout printed for a window when the
// window is in the row's state. The window is matched without regard to
// letter case, grids and boxes likewise.
struct dispatch_row {
    QString window;
    int tab = -1;            // index of the selected tab of SSTab1; -1 any
    QString grid;            // a grid that must hold rows; empty: no test
    QStringList ticked;      // boxes that must all be ticked
    QStringList unticked;    // boxes that must all be unticked
    QString layout;
};

// The whole table, in the order the layouts of one window are shown.
const std::vector<dispatch_row>& dispatch_table();

// What the table reads of a window: rows of a grid (0 for a grid it lacks),
// the selected tab (-1 without tabs), whether a box is ticked.
struct window_state {
    std::function<int(const QString& grid)> grid_rows;
    std::function<int()> tab;
    std::function<bool(const QString& box)> ticked;
};
// The state of a real window, found by the objectNames of its controls.
window_state state_of(QWidget& window);

// The layouts to show for a window in a state, in the table's order; empty
// for a window not in the table or whose condition does not hold.
QStringList choose_layouts(const QString& window_name, const window_state& state);

// A layout builder: builds the layout from the window it prints and shows
// its preview. The areas that own the windows register theirs when they land;
// a chosen layout without a builder is skipped silently.
using layout_builder = std::function<void(QWidget& window)>;
void register_layout_builder(const QString& layout_name, layout_builder builder);
bool has_layout_builder(const QString& layout_name);
// Runs the builder of a layout for a window; false when it has none.
bool show_layout(const QString& layout_name, QWidget& window);

// What a window asks once before its chosen layouts print (a comment line
// for its page headers, say); it does not run when nothing is chosen.
using print_prelude = std::function<void(QWidget& window)>;
void register_print_prelude(const QString& window_name, print_prelude prelude);
// Runs the window's prelude, when it has one.
void run_print_prelude(QWidget& window);

// The press of the toolbar's print button: titles check, active-window
// checks, print date, then every chosen layout that has a builder.
void press_printer();

// Whether a window name is the name of a report preview (ends in "REP").
bool is_preview_name(const QString& window_name);

}  // namespace main_window::print
