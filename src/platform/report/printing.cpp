#include "platform/report/printing.h"

#include "platform/report/paint.h"
#include "platform/report/print_progress.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace report {

namespace {

print_dialog_function& dialog_override() {
    static print_dialog_function f;
    return f;
}

}  // namespace

void prepare_printer(QPrinter& printer, const page_settings& page) {
    printer.setFullPage(true);
    printer.setPageLayout(page.page_layout());
}

bool print_document(const rendered_document& doc, QPrinter& printer) {
    return print_document(doc, printer, progress_function{});
}

bool print_document(const rendered_document& doc, QPrinter& printer, const progress_function& progress) {
    int first = 1;
    int last = doc.page_count();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = printer.resolution() / static_cast<double>(twips_per_inch);
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage()) return false;
        painter.save();
        painter.scale(scale, scale);
        paint_page(painter, doc, page - 1);
        painter.restore();
        if (progress && !progress(page - first + 1, last - first + 1)) {
            printer.abort();
            painter.end();
            return false;
        }
    }
    return painter.end();
}

void set_print_dialog(print_dialog_function dialog) { dialog_override() = std::move(dialog); }

bool run_print_dialog(QPrinter& printer, QWidget* parent) {
    if (dialog_override()) return dialog_override()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    return dialog.exec() == QDialog::Accepted;
}

bool print_with_dialog(const rendered_document& doc, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    prepare_printer(printer, doc.page);
    printer.setDocName(doc.name);
    printer.setFromTo(1, std::max(1, doc.page_count()));
    if (!run_print_dialog(printer, parent)) return false;
    // The dialog may have chosen another printer; the page set-up of the report still holds.
    prepare_printer(printer, doc.page);
    print_progress progress(parent);
    return print_document(doc, printer, progress.function());
}

}  // namespace report
