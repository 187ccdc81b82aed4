/*
 * Decides what the print button prints and runs it. The state of the active window is read through
 * small functions, the rows of a fixed table are tested against it, and each matching row names a
 * layout whose registered builder shows the preview. Builders and preludes sit in maps keyed by
 * upper-case names, so they have to be registered before the button is pressed.
 */
#include "main_window/print/print_dispatch.h"

#include "main_window/commands.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "startup/report_setup.h"
#include "tools/report_frame.h"
#include "tools/report_titles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractItemModel>
#include <QTabWidget>
#include <map>

namespace main_window::print {

const std::vector<dispatch_row>& dispatch_table() {
    // The rows are the text of an included file, placed inside the braces as initialisers, so
    // their fields must follow the order of dispatch_row.
    static const std::vector<dispatch_row> rows = {
#include "main_window/print/dispatch_rows.inc"
    };
    return rows;
}

namespace {

template <class T>
T* child_named(QWidget& window, const QString& name) {
    for (T* w : window.findChildren<T*>())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

// A static inside the function exists from the first call on, so registering works at any moment
// of the start.
std::map<QString, layout_builder>& builders() {
    static std::map<QString, layout_builder> b;
    return b;
}

// All of the row's conditions must hold. A reader function that is not set fails a tab, grid or
// ticked test but passes an unticked one, so an unknown box counts as not ticked.
bool holds(const dispatch_row& row, const window_state& state) {
    if (row.tab >= 0 && (!state.tab || state.tab() != row.tab))
        return false;
    if (!row.grid.isEmpty() && (!state.grid_rows || state.grid_rows(row.grid) == 0))
        return false;
    for (const QString& box : row.ticked)
        if (!state.ticked || !state.ticked(box))
            return false;
    for (const QString& box : row.unticked)
        if (state.ticked && state.ticked(box))
            return false;
    return true;
}

}  // namespace

// The functions keep a plain pointer to the window and look its controls up on each call, so the
// state must not be used after the window is gone.
window_state state_of(QWidget& window) {
    window_state s;
    QWidget* w = &window;
    s.grid_rows = [w](const QString& grid) {
        // The program's own grid is tried first and counts its data rows; another item view gives
        // its model's row count, or 0 without a model.
        if (auto* g = child_named<ui::item_grid>(*w, grid))
            return g->data_row_count();
        if (auto* v = child_named<QAbstractItemView>(*w, grid))
            return v->model() ? v->model()->rowCount() : 0;
        return 0;
    };
    s.tab = [w] {
        auto* t = child_named<QTabWidget>(*w, QStringLiteral("SSTab1"));
        return t ? t->currentIndex() : -1;
    };
    s.ticked = [w](const QString& box) {
        auto* b = child_named<QAbstractButton>(*w, box);
        return b && b->isCheckable() && b->isChecked();
    };
    return s;
}

QStringList choose_layouts(const QString& window_name, const window_state& state) {
    QStringList chosen;
    // The search does not stop at the first match, so one window can print several layouts.
    for (const dispatch_row& row : dispatch_table())
        if (row.window.compare(window_name.trimmed(), Qt::CaseInsensitive) == 0 && holds(row, state))
            chosen << row.layout;
    return chosen;
}

// A second registration under the same name replaces the first.
void register_layout_builder(const QString& layout_name, layout_builder builder) {
    builders()[layout_name.toUpper()] = std::move(builder);
}

bool has_layout_builder(const QString& layout_name) {
    return builders().count(layout_name.toUpper()) > 0;
}

bool show_layout(const QString& layout_name, QWidget& window) {
    auto it = builders().find(layout_name.toUpper());
    // An empty function counts as no builder. After a layout error the result is still true,
    // because a builder was there and ran.
    if (it == builders().end() || !it->second)
        return false;
    // A layout that cannot print leaves every window as it was.
    try {
        it->second(window);
    } catch (const report::layout_error& e) {
        tools::tell_layout_error(e);
    }
    return true;
}

namespace {
std::map<QString, print_prelude>& preludes() {
    static std::map<QString, print_prelude> p;
    return p;
}
}  // namespace

void register_print_prelude(const QString& window_name, print_prelude prelude) {
    preludes()[window_name.toUpper()] = std::move(prelude);
}

void run_print_prelude(QWidget& window) {
    const auto it = preludes().find(window.objectName().toUpper());
    if (it != preludes().end() && it->second)
        it->second(window);
}

bool is_preview_name(const QString& window_name) {
    // "help_system_rep" ends in "rep" and is a preview, "help_system" is not. A name under three
    // letters is compared whole.
    return window_name.right(3).toUpper() == QLatin1String("REP");
}

void press_printer() {
    db::connection& conn = db::shared();
    // Missing titles open their form but do not stop the printing.
    if (!tools::company_has_titles(conn, startup::login_state().active_company))
        startup::show_form(QStringLiteral("tittle_report"));
    QWidget* child = main_window::active_child();
    if (!child || is_preview_name(child->objectName()))
        return;
    startup::stamp_print_date(conn);
    // The choice is made before the prelude runs, so nothing the prelude changes in the window
    // alters which layouts are printed.
    const QStringList layouts = choose_layouts(child->objectName(), state_of(*child));
    if (!layouts.isEmpty())
        run_print_prelude(*child);
    for (const QString& layout : layouts)
        show_layout(layout, *child);
}

}  // namespace main_window::print
