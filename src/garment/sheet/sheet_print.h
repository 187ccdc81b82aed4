#pragma once

#include "platform/report/layout.h"
#include "production/reporting/list_layout.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

// The printed sheet of a garment unit's window: its built-in layout, and
// the main window's print button running the print on the active window of
// the unit, a database or layout error going to the shared error report.
//
//     register_sheet_print<tolid_cloth_boresh>(layout_name, cutting_print_layout, print_cutting_sheet);
namespace garment {

// A printed sheet's list layout: no page number, a page footer of 90
// twips, the fixed title `title` as Label1 in place of the looked-up one.
report::layout sheet_list_layout(const production_reports::list_print& m, const QString& title);
// The column printed centred.
production_reports::list_column centred(production_reports::list_column c);

// A framed 8.5-point box of a sheet footer, its text centred.
report::control footer_box(report::control_kind kind, const QString& name, int left, int top, int width,
                           const QString& text = {});

// The group over the whole printed sheet (keyed on `serial`): its footer,
// after the last line, holds the caption "جمع " and the totals of the
// fields under their columns, and the signature captions at `sign_top`.
struct sheet_total {
    const char* field;
    int left, width;
    QString format;
};
struct sheet_signature {
    const char* name;
    const char* text;
    int left;
};
report::group_level sheet_footer(int height, std::pair<int, int> caption_place, const std::vector<sheet_total>& totals,
                                 int sign_top, const std::vector<sheet_signature>& signatures);

// The printed sheet of a line grid of products (the layout `name` titled
// `title`): the sheet's number, date and cut batch on the header's first
// row, then the unit's own `captions` on the next two; the heading row,
// right to left, "رديف", "كد محصول", "نام محصول", "رنگ", "سايز", "في",
// "تعداد" over the lines; under the last line the pieces' total and the
// signatures. No amount is printed.
report::layout product_lines_layout(const QString& name, const QString& title,
                                    const std::vector<production_reports::list_print::caption_box>& captions);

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
