/*
 * Turns the application-wide focus change into a call for chosen widgets, comparing where the
 * focus was with where it went. The connection ends with its owner.
 */
#include "platform/ui/whole.h"

#include <QApplication>
#include <QWidget>

namespace ui {

void when_focus_leaves(QObject* owner, std::function<bool()> owner_whole, std::vector<QWidget*> areas,
                       std::function<void()> run) {
    // Guarded pointers, because an area may be destroyed while the connection lives on.
    std::vector<QPointer<QWidget>> watched(areas.begin(), areas.end());
    QObject::connect(qApp, &QApplication::focusChanged, owner,
                     [owner_whole = std::move(owner_whole), watched = std::move(watched),
                      run = std::move(run)](QWidget* old, QWidget* now) {
                         // Tested before anything else, since `run` may reach the owner's members.
                         if (!owner_whole())
                             return;
                         for (const QPointer<QWidget>& area : watched) {
                             if (!area)
                                 continue;
                             // Focus moving between an area and its descendants counts as staying
                             // inside.
                             const bool was_in = old && (old == area || area->isAncestorOf(old));
                             const bool is_in = now && (now == area || area->isAncestorOf(now));
                             if (was_in && !is_in) {
                                 run();
                                 return;
                             }
                         }
                     });
}

}  // namespace ui
