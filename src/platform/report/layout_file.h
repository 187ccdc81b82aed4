#pragma once

#include "platform/report/layout.h"

#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

// Layout files: "<name>.rpx", a small XML text that users may edit (the
// format is described in README.md beside this file). A report always loads
// its layout from the layout folder; when the file is missing there, the
// built-in layout of that name is written into the folder first, so that a
// user's later edit is what every following print uses.
namespace report {

// A layout file that cannot be read, parsed or written. what() names the file
// and, for a parse error, the line.
class layout_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder of the built-in layouts compiled into the program.
QString built_in_layout_folder();  // ":/report_layouts"

// Layouts a report builds in code rather than ships as a file: each stands
// where a built-in file of that name would (a file of the folder still comes
// first), and is written out as the layout file at first use.
using layout_builder = std::function<layout()>;
void register_built_in_layout(const QString& name, layout_builder build);
// The layout registered under the name (letter case ignored); none when
// there is no such builder.
std::optional<layout> built_in_layout(const QString& name);
// The names of every layout registered so, in lower case.
std::vector<QString> built_in_layout_names();

QString layout_to_text(const layout& l);
// Throws layout_error; source_name only names the text in the message.
layout layout_from_text(const QString& text, const QString& source_name = {});

layout read_layout_file(const QString& path);
void write_layout_file(const layout& l, const QString& path);

// The file in folder whose name is name + ".rpx" compared without regard to
// letter case; empty when there is none.
QString find_layout_file(const QString& folder, const QString& name);

// The layout file of a report: the existing file of that name in folder
// (letter case ignored), else folder + the name in lower case + ".rpx" after
// the built-in layout of that name (looked for in built_in_folder, letter case
// ignored) has been copied there byte for byte. Throws layout_error when the
// file is missing and there is no built-in layout, or when the folder cannot be
// written.
QString install_layout_file(const QString& folder, const QString& name,
                            const QString& built_in_folder = built_in_layout_folder());

// install_layout_file, then the file's layout. The layout's name is always the
// name asked for, whatever the file says, so the preview is named after it.
layout open_layout(const QString& folder, const QString& name,
                   const QString& built_in_folder = built_in_layout_folder());

// What open_layout_checked found: the layout, and when its file could not be
// read (a wrong value, an empty or cut-off file) what was wrong with it.
struct checked_layout {
    layout l;
    QString problem;        // the file, the line and the fault; empty when the file was read
    bool built_in = false;  // the built-in layout stands in for the faulty file
};

// open_layout that survives a faulty layout file: the built-in layout of
// that name prints instead, and the faulty file stays as it is for the user
// to mend or delete. Throws layout_error (naming the faulty file) only when
// there is no built-in layout to fall back on.
checked_layout open_layout_checked(const QString& folder, const QString& name,
                                   const QString& built_in_folder = built_in_layout_folder());

}  // namespace report
