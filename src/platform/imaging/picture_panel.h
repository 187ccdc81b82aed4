#pragma once

#include "platform/imaging/image_tools.h"

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QPushButton;

namespace imaging {

class image_view;

// The shape of every picture tab: the image view ImgEdit1 over a row of
// tool buttons, and the tools every tab has the same (scan, clear, fit,
// print after a question). A tab adds its own buttons and says what its
// store does:
//
//     my_tab::my_tab(QWidget* parent) : picture_panel(parent) {
//         picture_save = add_tool("picture_save", caption, [this] { store(); });
//         mscanner = add_tool("mscanner", scanner_caption, [this] { scan(); });
//         mprint = add_print_tool([this] { print(); });
//     }
class picture_panel : public QWidget {
public:
    image_services services = image_services::standard();
    image_view* ImgEdit1;

    void clear_view();
    // The picture file's image (services.choose_file) into the view; no
    // choice leaves the view as it is, and so does a file without an image,
    // told by unreadable_picture_notice.
    void choose_into_view();
    // Fits a shown image into the view; nothing without one.
    void zoom();

protected:
    explicit picture_panel(QWidget* parent);

    // A button of the row, named `name`, showing and tipped `tip`; a click
    // runs `action` inside guard (the tab's error report).
    QPushButton* add_tool(const char* name, const QString& tip, std::function<void()> action);
    // The print button mprint, with the print picture.
    QPushButton* add_print_tool(std::function<void()> action);
    void end_tools();  // the row's free room after its last button

    // One page scanned into the view; on failure `tell` shows
    // no_scanner_notice.
    void scan_page();
    // After `ask` agreed to print_question: the shown image printed through
    // services.print; a failure shown by `tell`. Nothing without an image
    // or without a yes.
    void print_page();

    std::function<void(const QString&)> tell;             // a short notice
    std::function<bool(const QString&)> ask;              // a yes / no question
    std::function<void(const std::function<void()>&)> guard;  // runs a button's action

private:
    QHBoxLayout* tools_;
};

}  // namespace imaging
