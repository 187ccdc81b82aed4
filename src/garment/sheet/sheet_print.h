#pragma once

#include "platform/report/layout.h"

#include <QString>
#include <QWidget>
#include <functional>

// The printed sheet of a garment unit's window: its built-in layout, and
// the main window's print button running the print on the active window of
// the unit, a database or layout error going to the shared error report.
//
//     register_sheet_print<tolid_cloth_boresh>(layout_name, cutting_print_layout, print_cutting_sheet);
namespace garment {

void register_sheet_print(const QString& layout_name, std::function<report::layout()> layout,
                          std::function<void(QWidget&)> print);

template <class Window>
void register_sheet_print(const QString& layout_name, report::layout (*layout)(), void (*print)(Window&)) {
    register_sheet_print(layout_name, layout, [print](QWidget& w) {
        if (auto* window = dynamic_cast<Window*>(&w))
            print(*window);
    });
}

}  // namespace garment
