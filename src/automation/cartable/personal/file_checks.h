#pragma once

#include <QString>

namespace cartable::personal {

// The refusal of a path a file is to be read from, empty when it names an
// existing file: a path ending in a folder separator whose folder holds a
// file gets folder_path_notice, any other path naming no file
// bad_path_notice. An empty path passes (the callers decide what it means).
QString path_refusal(const QString& path);

// The path of a file chosen through the open-file dialog ("لطفا يک فايل
// انتخاب کنيد", all files, starting at last_file_folder()), whose folder
// becomes the next start; empty when cancelled.
QString choose_file(class QWidget* owner);

}  // namespace cartable::personal
