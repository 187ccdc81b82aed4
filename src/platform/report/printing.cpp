#include "platform/report/printing.h"

#include "platform/report/paint.h"
#include "platform/report/pdf_output.h"
#include "platform/report/print_progress.h"

#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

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

namespace {

// The pages of the printer's range, `paint` drawing page i (from 0) in twips.
bool print_pages(int count, const std::function<void(QPainter&, int)>& paint, QPrinter& printer,
                 const progress_function& progress) {
    int first = 1;
    int last = count;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    // A print into a PDF file is written as the report's own PDFs are, with
    // their text layer.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const auto result = write_pdf_pages(
            printer.outputFileName(), printer.docName(), printer.pageLayout(), last - first + 1,
            [&](QPainter& p, int i) { paint(p, first - 1 + i); }, progress);
        return result == pdf_result::written;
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
        paint(painter, page - 1);
        painter.restore();
        if (progress && !progress(page - first + 1, last - first + 1)) {
            printer.abort();
            painter.end();
            return false;
        }
    }
    return painter.end() && file.commit();
}

// The document's name in the print dialog, which proposes it as the file's
// name when printing to a file: the report's Persian title the window shows,
// where it has one, without the marks a file's name cannot hold; else the
// layout's name.
QString document_name(const QString& layout_name, const QWidget* parent) {
    QString title = parent ? parent->windowTitle().trimmed() : QString();
    static const QRegularExpression not_in_names(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f]+)"));
    title.replace(not_in_names, QStringLiteral(" "));
    title = title.simplified();
    return title.isEmpty() ? layout_name : title;
}

// The print dialog on a printer set up for the report, then `print` with a
// progress bar.
bool print_after_dialog(const QString& name, const page_settings& page, int count, QWidget* parent,
                        const std::function<bool(QPrinter&, const progress_function&)>& print) {
    QPrinter printer(QPrinter::HighResolution);
    prepare_printer(printer, page);
    printer.setDocName(document_name(name, parent));
    printer.setFromTo(1, std::max(1, count));
    if (!run_print_dialog(printer, parent)) return false;
    // The dialog may have chosen another printer; the page set-up of the report still holds.
    prepare_printer(printer, page);
    print_progress progress(parent);
    return print(printer, progress.function());
}

}  // namespace

bool print_document(const rendered_document& doc, QPrinter& printer, const progress_function& progress) {
    return print_pages(
        doc.page_count(), [&doc](QPainter& p, int page) { paint_page(p, doc, page); }, printer, progress);
}

bool print_document(const page_spool& pages, QPrinter& printer, const progress_function& progress) {
    return print_pages(
        pages.page_count(), [&pages](QPainter& p, int page) { paint_page(p, pages.page_document(page), 0); }, printer,
        progress);
}

void set_print_dialog(print_dialog_function dialog) { dialog_override() = std::move(dialog); }

bool run_print_dialog(QPrinter& printer, QWidget* parent) {
    if (dialog_override()) return dialog_override()(printer, parent);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    return dialog.exec() == QDialog::Accepted;
}

bool print_with_dialog(const rendered_document& doc, QWidget* parent) {
    return print_after_dialog(doc.name, doc.page, doc.page_count(), parent,
                              [&doc](QPrinter& printer, const progress_function& progress) {
                                  return print_document(doc, printer, progress);
                              });
}

bool print_with_dialog(const page_spool& pages, QWidget* parent) {
    return print_after_dialog(pages.name(), pages.page(), pages.page_count(), parent,
                              [&pages](QPrinter& printer, const progress_function& progress) {
                                  return print_document(pages, printer, progress);
                              });
}

}  // namespace report
