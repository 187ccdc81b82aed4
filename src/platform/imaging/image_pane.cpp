/*
 * Connects the five buttons of an image box to the picture_panel actions and gives the pane, the
 * view and the buttons their object names.
 */
#include "platform/imaging/image_pane.h"

#include "platform/imaging/image_view.h"

#include <QPushButton>

namespace imaging {

image_pane::image_pane(const QString& view_name, const QString& suffix, talk t, QWidget* parent) : picture_panel(parent) {
    setObjectName(view_name + QStringLiteral("_pane"));
    ImgEdit1->setObjectName(view_name);
    tell = std::move(t.tell);
    ask = std::move(t.ask);
    guard = std::move(t.guard);
    // The returned bytes live until the add_tool call they are passed to has ended, which keeps
    // constData() valid for its duration. The conversion needs a suffix of Latin-1 characters.
    auto named = [&suffix](const char* stem) { return (QString::fromLatin1(stem) + suffix).toLatin1(); };
    mfind = add_tool(named("mfind").constData(), choose_tip, [this] { choose_into_view(); });
    mscanner = add_tool(named("mscanner").constData(), scanner_tip, [this] { scan_page(); });
    mclear = add_tool(named("mclear").constData(), clear_tip, [this] { clear_view(); });
    mzoom = add_tool(named("mzoom").constData(), zoom_tip, [this] { zoom(); });
    mprint = add_print_tool([this] { print_page(); });
    mprint->setObjectName(QString::fromLatin1(named("mprint")));
    end_tools();
}


}  // namespace imaging
