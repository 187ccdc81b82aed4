#pragma once

#include "platform/report/page_spool.h"
#include "platform/report/render.h"

#include <optional>

#include <QWidget>

class QLabel;
class QComboBox;
class QScrollArea;
class QToolButton;

namespace report {

class page_view;

// The preview of a rendered report: a child window named after its layout
// (the main window tells a preview from a form by that name), with page
// navigation, zoom and printing through the print dialog on the report's own
// page set-up (its file name from the report's title); Esc closes it. Its
// pages stay in a spool and only the page on screen is in memory, so a report
// of any length previews, prints and exports in the memory of one page.
class preview_window : public QWidget {
public:
    explicit preview_window(page_spool pages, QWidget* parent = nullptr);
    explicit preview_window(const rendered_document& doc, QWidget* parent = nullptr);
    ~preview_window() override;

    const page_spool& pages() const { return pages_; }
    // Every page at once, read back from the spool on first use and kept
    // until the pages change: for exports that walk the whole document.
    const rendered_document& document() const;
    // Shows other pages in the same window, from the first page; the window
    // keeps its name.
    void set_document(const rendered_document& doc);
    void set_pages(page_spool pages);

    int current_page() const { return page_; }  // from 0
    void show_page(int page);                   // kept within the pages
    void first_page() { show_page(0); }
    void previous_page() { show_page(page_ - 1); }
    void next_page() { show_page(page_ + 1); }
    void last_page() { show_page(pages_.page_count() - 1); }

    // 1 is the paper's real size on the screen; 0 fits the page's width into
    // the window.
    void set_zoom(double factor);
    double zoom() const { return zoom_; }

    // The print dialog, then printing; false when cancelled or failed.
    bool print();

    // Exports and the page-document save go through these; with a progress
    // bar, and false (no file) when cancelled or failed.
    bool write_pdf(const QString& path) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void update_view();

    page_spool pages_;
    rendered_document shown_;  // the page on screen alone
    int shown_page_ = -1;
    mutable std::optional<rendered_document> whole_;
    int page_ = 0;
    double zoom_ = 1;
    page_view* view_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* page_label_ = nullptr;
    QComboBox* zoom_box_ = nullptr;
    QToolButton* first_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
};

}  // namespace report
