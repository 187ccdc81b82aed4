#include "platform/report/printing.h"

#include "platform/report/paint.h"
#include "platform/report/print_progress.h"

#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace report {

namespace {

print_dialog_function& dialog_override() {
    static print_dialog_function f;
    return f;
}

// A print into a file goes to a name of its own first and takes the chosen
// name only once its last page is written: a print that is cancelled or
// fails leaves no file that looks whole and is not.
class file_output {
public:
    explicit file_output(QPrinter& printer) : printer_(printer), target_(printer.outputFileName()) {
        if (target_.isEmpty())
            return;
        part_ = target_ + QStringLiteral(".part");
        QFile::remove(part_);
        printer_.setOutputFileName(part_);
    }
    ~file_output() {
        if (part_.isEmpty())
            return;
        QFile::remove(part_);
        printer_.setOutputFileName(target_);
    }
    // The finished file under its chosen name.
    bool commit() {
        if (part_.isEmpty())
            return true;
        QFile::remove(target_);
        const bool renamed = QFile::rename(part_, target_);
        printer_.setOutputFileName(target_);
        if (renamed)
            part_.clear();
        return renamed;
    }

private:
    QPrinter& printer_;
    QString target_;
    QString part_;
};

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
    file_output file(printer);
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
    return painter.end() && file.commit();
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
