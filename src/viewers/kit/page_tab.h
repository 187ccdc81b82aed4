#pragma once

// The scanned pages of the shown document on a viewer's page tab: one page
// at a time, read-only, with previous and next. The pages are fetched the
// first time the tab is brought forward after the window's activation and
// kept while the same document is shown; every move reads its page afresh.
// A page is shown from its stored bytes, at actual size.
//
// The `pictures` rows are declared by declare_page_table.

#include "platform/imaging/page_series.h"

#include <QWidget>

class QPushButton;

namespace db {
class connection;
}
namespace imaging {
class image_view;
}
namespace schema {
class catalogue;
}

namespace viewers {

// The scanned pages of every viewer's documents.
void declare_page_table(schema::catalogue& tables);

class page_tab : public QWidget {
public:
    // `kind` is the picture kind of the document's pages (`no_sanad` of
    // `pictures`). A `single_page` tab has no page buttons and shows the
    // document's lowest-numbered page.
    page_tab(db::connection* conn, int kind, QWidget* parent = nullptr, bool single_page = false);

    imaging::image_view* ImgEdit1 = nullptr;
    QPushButton* picture_pre = nullptr;
    QPushButton* picture_next = nullptr;

    // Fetches the first page of `document` unless its pages are on the tab
    // already; a document without pages (or with an empty first page) clears
    // the view.
    void load_pages(qint64 document, int company);
    // Whether the first page shown is the document's lowest-numbered one
    // (pages written by hand may not start at 1) rather than page 1.
    void set_opens_lowest_page(bool on) { opens_lowest_ = on; }
    // Whether the page shown on opening leaves the page number where it
    // was (0 at first), so that the first "next" asks for page 1: only the
    // buttons move it.
    void set_opening_keeps_page_number(bool on) { opening_keeps_number_ = on; }
    void next_page();
    void previous_page();

    // The document whose pages were fetched (0: none yet, or it has none).
    qint64 page_document() const { return page_document_; }
    int current_page() const { return current_page_; }

private:
    db::connection& conn() const;
    void show_page(const imaging::stored_page& page);
    int lowest_page() const;

    db::connection* conn_;
    imaging::page_owner owner_;
    bool single_page_ = false;
    qint64 page_document_ = 0;
    int current_page_ = 0;
    bool opens_lowest_ = false;
    bool opening_keeps_number_ = false;
};

}  // namespace viewers
