#pragma once

#include "platform/report/preview_window.h"
#include "platform/report/render.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QStringList>
#include <QWidget>

// The report previews a print test opened, as windows of their own or as
// child windows of the main window's area, and what they printed.
namespace test_support {

// The open preview; null when none is open.
inline report::preview_window* open_preview() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = dynamic_cast<report::preview_window*>(w))
            return p;
        for (QMdiSubWindow* sub : w->findChildren<QMdiSubWindow*>())
            if (auto* p = dynamic_cast<report::preview_window*>(sub->widget()))
                return p;
    }
    return nullptr;
}

inline void close_previews() {
    while (report::preview_window* p = open_preview()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget()))
            delete sub;
        else
            delete p;
    }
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
