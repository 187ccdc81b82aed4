#include "garment/sheet/sheet_print.h"

#include "main_window/print/print_dispatch.h"
#include "platform/db/db_error.h"
#include "platform/report/layout_file.h"
#include "startup/error_report.h"

namespace garment {

void register_sheet_print(const QString& layout_name, std::function<report::layout()> layout,
                          std::function<void(QWidget&)> print) {
    report::register_built_in_layout(layout_name, std::move(layout));
    main_window::print::register_layout_builder(layout_name, [layout_name, print = std::move(print)](QWidget& w) {
        try {
            print(w);
        } catch (const db::db_exception& e) {
            startup::report_error(e);
        } catch (const report::layout_error& e) {
            startup::report_error(db::db_error{QStringLiteral("layout"), layout_name, QString::fromUtf8(e.what())});
        }
    });
}

}  // namespace garment
