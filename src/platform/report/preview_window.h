#pragma once

#include "platform/report/render.h"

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
// page set-up. It keeps the rendered pages, so export may take them from it.
class preview_window : public QWidget {
public:
    explicit preview_window(rendered_document doc, QWidget* parent = nullptr);
    ~preview_window() override;

    const rendered_document& document() const { return doc_; }
    // Shows other pages in the same window, from the first page; the window
    // keeps its name.
    void set_document(rendered_document doc);

    int current_page() const { return page_; }  // from 0
    void show_page(int page);                   // kept within the pages
    void first_page() { show_page(0); }
    void previous_page() { show_page(page_ - 1); }
    void next_page() { show_page(page_ + 1); }
    void last_page() { show_page(doc_.page_count() - 1); }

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

    rendered_document doc_;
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
