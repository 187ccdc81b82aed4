#pragma once

// A tab page whose widgets are made the first time it is shown. A page the
// user may never open then costs nothing at the window's opening; the
// viewer keeps what it read for the page and fills the page's widgets from
// it when they are made. Whatever must exist sooner asks for build_now().
//
//     auto* page = new lazy_page(SSTab3, caption, [this](QWidget* p, QVBoxLayout* l) { ... });

#include <QWidget>

#include <functional>

class QShowEvent;
class QTabWidget;
class QVBoxLayout;

namespace viewers {

class lazy_page : public QWidget {
public:
    // Makes the widgets into `page` with its `layout`: the page's content,
    // laid out as a page of its own.
    using builder = std::function<void(QWidget* page, QVBoxLayout* layout)>;

    // Adds the page to `tabs` under `caption`; `build` runs once, at the
    // page's first showing.
    lazy_page(QTabWidget* tabs, const QString& caption, builder build);

    bool built() const { return !build_; }
    // Makes the widgets now unless they are made.
    void build_now();
    // The page holds a grid that keeps a layout file (`form`, grid number):
    // the window's first opening writes every grid's file, so while that
    // file is still missing the page is made at once. Called once the
    // window has what the page's builder reads.
    void keeps_layout_file(const QString& form, int grid_number);

protected:
    void showEvent(QShowEvent* event) override;

private:
    builder build_;
};

}  // namespace viewers
