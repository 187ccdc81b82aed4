#pragma once

#include "platform/report/render.h"

#include <QImage>
#include <memory>
#include <unordered_map>
#include <optional>
#include <vector>

class QTemporaryFile;

namespace report {

// The pages of a rendered report kept outside the program's memory: each
// page is written to a temporary file as soon as it is complete and read
// back when it is wanted, so a report of thousands of pages needs the memory
// of the page on screen (and of its pictures, kept once each), not of its
// length. The preview, its print and its PDF go through one; the file goes
// when the spool does. Where no temporary file can be made the pages stay
// in memory in that compact form.
class page_spool {
public:
    page_spool();
    // The report's name and page; no pages yet.
    page_spool(const QString& name, const page_settings& page);
    // Every page of a document rendered whole.
    explicit page_spool(const rendered_document& doc);
    ~page_spool();
    page_spool(page_spool&&) noexcept;
    page_spool& operator=(page_spool&&) noexcept;

    const QString& name() const { return header_.name; }
    const page_settings& page() const { return header_.page; }
    int page_count() const { return static_cast<int>(offsets_.size()); }
    // The pages held in the program's memory: none while the file takes them.
    int pages_in_memory() const { return static_cast<int>(in_memory_.size()); }

    // Adds a page after the last one; the items of `page_counts` print the
    // spool's page count whenever the page is read back.
    void add(const rendered_page& page, const std::vector<page_count_slot>& page_counts = {});
    // One page alone as a document (the page at index 0), with the report's
    // name and page set-up; no page when `page` is out of range.
    rendered_document page_document(int page) const;
    // Every page read back into one document: for small reports and exports
    // that want them all at once.
    rendered_document document() const;

private:
    QByteArray read(int page) const;
    int name_number(const QString& name);
    const QString& name_at(qint32 number) const;

    rendered_document header_;  // name and page set-up; no pages
    std::unique_ptr<QTemporaryFile> file_;
    std::vector<QByteArray> in_memory_;  // when no file could be made
    std::vector<qint64> offsets_;        // where each page starts in the file
    qint64 end_ = 0;
    std::vector<QImage> images_;  // every distinct picture once
    std::unordered_map<qint64, int> image_index_;  // by the picture's cache key
    std::vector<QString> names_;  // control names, font families, page-count formats: each once
    std::unordered_map<QString, int> name_index_;
};

// Lays the report out into a spool, page by page, the rows once (the page
// counts are filled in as the pages are read back); empty when the progress
// cancelled it.
std::optional<page_spool> spool_report(const layout& l, const row_table& rows, const page_settings& page,
                                       const run_hooks& hooks, const progress_function& progress = {});

}  // namespace report
