/*
 * Four entry points end in one guarded file object: it opens the save file, the PDF device and the
 * painter together, takes pages one by one, and gives the file its name in a last, separate step.
 * Ready pages go through write_pdf_pages, which loops over a count; a report laid out on the fly
 * feeds the same object from the layout's page callback. Any return before the last step discards
 * what was written.
 */
#include "platform/report/pdf_output.h"

#include "platform/report/paint.h"
#include "platform/report/pdf_device.h"

#include <QPainter>
#include <QSaveFile>

#include <functional>
#include <memory>

namespace report {

namespace {

// One PDF being written: into a temporary file that takes the name only
// when every page is written.
class pdf_file {
public:
    pdf_file(const QString& path, const QString& title, const QPageLayout& page) : file_(path) {
        if (!file_.open(QIODevice::WriteOnly)) return;
        // One device unit per twip: the pages' own unit.
        writer_ = std::make_unique<pdf_device>(&file_, twips_per_inch, page, title, QStringLiteral("tolid"));
        if (!painter_.begin(writer_.get())) return;
        painter_.setRenderHint(QPainter::Antialiasing);
        open_ = true;
    }

    // Covers the early returns: the painter must end while its device still exists, and cancelling
    // keeps the temporary file from taking the target's name.
    ~pdf_file() {
        if (painter_.isActive()) painter_.end();
        file_.cancelWriting();
    }

    bool is_open() const { return open_; }

    bool add(const rendered_document& doc, int page) {
        return add([&](QPainter& p) { paint_page(p, doc, page); });
    }

    bool add(const std::function<void(QPainter&)>& paint) {
        // Beginning the painter has already opened the first page, so three pages need only two
        // new_page calls.
        if (pages_++ > 0 && !writer_->new_page()) return false;
        paint(painter_);
        return true;
    }

    // The order matters: the painter finishes the device's output, the device lets go of the file,
    // and only then can the file be renamed.
    bool commit() {
        if (!painter_.end()) return false;
        writer_.reset();
        return file_.commit();
    }

private:
    // Members are destroyed from the last to the first, so the painter goes before its device and
    // the device before its file.
    QSaveFile file_;
    std::unique_ptr<pdf_device> writer_;
    QPainter painter_;
    bool open_ = false;
    int pages_ = 0;
};

}  // namespace

pdf_result write_pdf(const rendered_document& doc, const QString& path, const progress_function& progress) {
    return write_pdf_pages(
        path, doc.name, doc.page.page_layout(), doc.page_count(), [&doc](QPainter& p, int i) { paint_page(p, doc, i); },
        progress);
}

pdf_result write_pdf(const page_spool& pages, const QString& path, const progress_function& progress) {
    // Each spooled page comes back as a document of one page, hence index 0 whatever i is.
    return write_pdf_pages(
        path, pages.name(), pages.page().page_layout(), pages.page_count(),
        [&pages](QPainter& p, int i) { paint_page(p, pages.page_document(i), 0); }, progress);
}

bool write_pdf(const rendered_document& doc, const QString& path) {
    // The third argument selects the overload with a result; without it this function would call
    // itself.
    return write_pdf(doc, path, progress_function{}) == pdf_result::written;
}

pdf_result write_report_pdf(const layout& l, const row_table& rows, const page_settings& page,
                            const run_hooks& hooks, const QString& path, const progress_function& progress) {
    pdf_file pdf(path, l.name, page.page_layout());
    if (!pdf.is_open()) return pdf_result::failed;
    // stream_report answers cancelled whenever the callback stops it, so this flag tells a failed
    // page from a user's cancel.
    bool failed = false;
    const auto result = stream_report(
        l, rows, page, hooks,
        [&](const rendered_document& one_page, int) {
            failed = !pdf.add(one_page, 0);
            return !failed;
        },
        progress);
    if (failed) return pdf_result::failed;
    if (result == run_result::cancelled) return pdf_result::cancelled;
    return pdf.commit() ? pdf_result::written : pdf_result::failed;
}

pdf_result write_pdf_pages(const QString& path, const QString& title, const QPageLayout& page, int count,
                           const std::function<void(QPainter&, int)>& paint, const progress_function& progress) {
    pdf_file pdf(path, title, page);
    if (!pdf.is_open()) return pdf_result::failed;
    for (int i = 0; i < count; ++i) {
        if (!pdf.add([&](QPainter& p) { paint(p, i); })) return pdf_result::failed;
        // Asked after the page is drawn, so a cancel on the last page still drops the file.
        if (progress && !progress(i + 1, count)) return pdf_result::cancelled;
    }
    return pdf.commit() ? pdf_result::written : pdf_result::failed;
}

}  // namespace report
