#pragma once

#include "platform/report/preview_window.h"
#include "platform/report/render.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>

// The report previews a print test opened as windows of their own (no main
// window area), and what they printed.
namespace test_support {

// The open preview; null when none is open.
inline report::preview_window* open_preview() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<report::preview_window*>(w))
            return p;
    return nullptr;
}

inline void close_previews() {
    while (report::preview_window* p = open_preview())
        delete p;
}

// The texts a named control printed, page after page.
inline QStringList printed(const report::rendered_document& doc, const QString& control) {
    QStringList out;
    for (const auto& page : doc.pages)
        for (const auto& item : page.items)
            if (item.control_name == control)
                out << item.text;
    return out;
}

}  // namespace test_support
