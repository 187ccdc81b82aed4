#pragma once

#include <QString>

namespace db {

// The year databases hold the users' passwords: the folders and files the
// program makes for them, its error file and working folders are the
// owner's only.

// Makes `folder` and every missing folder above it, each 0700; a folder that
// was there already is left as it is. False when it cannot be made.
bool make_private_folder(const QString& folder);
// The notice for a data folder the program cannot write; the driver's text follows it.
QString unwritable_folder_notice(const QString& folder);

// Makes `file` 0600 when it exists.
void make_private_file(const QString& file);

}  // namespace db
