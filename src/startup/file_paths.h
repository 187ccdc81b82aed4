#pragma once

#include <QString>

namespace startup {

// Paths may use "/" or "\" between their parts.

// The drive and folders of a path with a final separator (the path's own
// kind: "\" when it uses "\", else "/"); empty for a path without a folder.
QString folder_part(const QString& path);
// The name and extension; empty for a path that ends in a separator.
QString file_name_part(const QString& path);

// Adds one choice to a file dialog's filter: the filter so far, the
// description, a NUL, the pattern ("*.*" when none) and a NUL.
QString file_filter(const QString& filter_so_far, const QString& description, const QString& pattern);
// The same filter as Qt's file dialogs take it: "description (pattern)"
// choices joined by ";;".
QString qt_name_filters(const QString& nul_filter);

// File names here are Unicode and reachable as they are spelled, so neither
// renames anything; neither touches the clipboard or the keyboard layout.
void fix_path_letters(const QString& path);
void fix_file_name_letters(const QString& path);

}  // namespace startup
