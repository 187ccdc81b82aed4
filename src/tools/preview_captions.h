#pragma once

// The caption of a report's preview window, by its layout's name: what the
// window's title bar says, and what the report's pages are called when they
// are sent into the cartable.

#include <QString>

namespace tools {

// The caption the layout `layout_name` (any letter case) previews under;
// empty for a layout that has none of its own.
QString preview_caption_of(const QString& layout_name);

}  // namespace tools
