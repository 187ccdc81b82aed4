#include "platform/report/pdf_output.h"

#include "platform/report/paint.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <memory>

namespace report {

namespace {

// One PDF being written: into a temporary file that takes the name only
// when every page is written.
class pdf_file {
public:
    pdf_file(const QString& path, const QString& title, const page_settings& page) : file_(path) {
        if (!file_.open(QIODevice::WriteOnly)) return;
        writer_ = std::make_unique<QPdfWriter>(&file_);
        writer_->setCreator(QStringLiteral("tolid"));
        writer_->setTitle(title);
        // One device unit per twip: the pages' own unit.
        writer_->setResolution(twips_per_inch);
        writer_->setPageLayout(page.page_layout());
        if (!painter_.begin(writer_.get())) return;
        painter_.setRenderHint(QPainter::Antialiasing);
        open_ = true;
    }

    ~pdf_file() {
        if (painter_.isActive()) painter_.end();
        file_.cancelWriting();
    }

    bool is_open() const { return open_; }

    bool add(const rendered_document& doc, int page) {
        if (pages_++ > 0 && !writer_->newPage()) return false;
        paint_page(painter_, doc, page);
        return true;
    }

    bool commit() {
        if (!painter_.end()) return false;
        writer_.reset();
        return file_.commit();
    }

private:
    QSaveFile file_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    bool open_ = false;
    int pages_ = 0;
};

}  // namespace

bool write_pdf(const rendered_document& doc, const QString& path) {
    return write_pdf(doc, path, progress_function{}) == pdf_result::written;
}

pdf_result write_pdf(const rendered_document& doc, const QString& path, const progress_function& progress) {
    pdf_file pdf(path, doc.name, doc.page);
    if (!pdf.is_open()) return pdf_result::failed;
    for (int page = 0; page < doc.page_count(); ++page) {
        if (!pdf.add(doc, page)) return pdf_result::failed;
        if (progress && !progress(page + 1, doc.page_count())) return pdf_result::cancelled;
    }
    return pdf.commit() ? pdf_result::written : pdf_result::failed;
}

pdf_result write_report_pdf(const layout& l, const row_table& rows, const page_settings& page,
                            const run_hooks& hooks, const QString& path, const progress_function& progress) {
    pdf_file pdf(path, l.name, page);
    if (!pdf.is_open()) return pdf_result::failed;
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

}  // namespace report
