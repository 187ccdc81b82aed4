#pragma once

#include "platform/imaging/picture_panel.h"

class QPushButton;

namespace imaging {

// One image box with its own row of tools: choose a picture file, scan,
// clear, fit and print. A card that keeps several pictures (two
// signatures, a page series) puts one pane per picture; the buttons and the
// view are named after the box, so the second of
//
//     first = new image_pane(QStringLiteral("ImgEdit1"), QString(), notices, page);
//     second = new image_pane(QStringLiteral("ImgEdit2"), QStringLiteral("1"), notices, page);
//
// has mfind1, mscanner1, mclear1, mprint1 and mzoom1. Nothing a tool does
// is stored; the owner stores the shown image.
class image_pane : public picture_panel {
public:
    // How the pane talks to the user: a short notice, a yes / no question
    // and the guard a button's action runs in.
    struct talk {
        std::function<void(const QString&)> tell;
        std::function<bool(const QString&)> ask;
        std::function<void(const std::function<void()>&)> guard;
    };
    image_pane(const QString& view_name, const QString& suffix, talk t, QWidget* parent = nullptr);

    // Puts a button of the owner's on the pane's row, before its room.
    using picture_panel::add_tool;
    using picture_panel::print_page;
    using picture_panel::scan_page;

    QPushButton *mfind, *mscanner, *mclear, *mzoom, *mprint;
};

inline const QString choose_tip = QStringLiteral("انتخاب");
inline const QString scanner_tip = QStringLiteral("اسكنر");
inline const QString clear_tip = QStringLiteral("پاك كن");
inline const QString zoom_tip = QStringLiteral("بزرگ نمايي");

}  // namespace imaging
