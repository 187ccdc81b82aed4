#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class connection;
struct connection_settings;
}

namespace main_window::print {

// The help database: one text per form, apart from the year databases.
inline const QString help_database = QStringLiteral("help_account");

// One help text.
struct help_text {
    QString name;     // the form's name; "main" for the general help
    QString caption;
    QString attach;   // up to 8000 characters
    int no = 20;      // section
    int radif = 0;    // order within the section
    bool operator==(const help_text&) const = default;
};

// A connection of its own to the help database on the server of `settings`
// (the year databases' search path is not carried over), creating the
// database and its table when missing. Throws db::db_exception.
std::unique_ptr<db::connection> open_help_connection(const db::connection_settings& settings,
                                                     const QString& database = help_database);
// The same; without `create` a missing database or table throws
// db::db_exception instead of being made (only an authoring workstation
// installs the help database).
std::unique_ptr<db::connection> open_help_connection(const db::connection_settings& settings, const QString& database,
                                                     bool create);
// Creates the table `help_system` when missing.
void ensure_help_table(db::connection& help);

// The help texts the program ships, in their order (their row numbers): the
// general help and the windows a month's cost price goes through. `text` is
// the data file's content: a text begins with a line "== name | caption",
// its lines follow up to the next such line; "#" lines before the first are
// notes.
std::vector<help_text> parse_help_texts(const QString& text);
std::vector<help_text> shipped_help_texts();
// Writes the shipped texts into a help database that holds no text yet, in
// one transaction; one that holds texts is left as its authors made it.
// Returns how many were written. Throws db::db_exception.
int install_shipped_help(db::connection& help);

// The section of a text by its form's name and caption.
int help_section(const QString& name, const QString& caption);

// The text of a form by its name (trimmed); none when it has no text yet.
std::optional<help_text> find_help(db::connection& help, const QString& name);
// Every text, by section, then row number.
std::vector<help_text> help_list(db::connection& help);
// The refusal of a text too long for its column (key 100, title 255, text
// 8000 characters, each trimmed), naming the limit; empty when it fits.
// Which field it is: 0 key, 1 title, 2 text.
struct help_refusal {
    QString notice;
    int field = -1;
};
help_refusal refuse_help(const help_text& text);
// Replaces the form's text in one transaction: key, title and text trimmed,
// the section from help_section. A text that refuse_help refuses is not
// written, never cut: its refusal comes back, the earlier text stays.
// Throws db::db_exception; the earlier text stays then.
help_refusal save_help(db::connection& help, help_text text);
// The texts to print: the one named `shown` when `only_shown`, else those of
// the sections, by section then row number.
std::vector<help_text> help_for_print(db::connection& help, const std::vector<int>& sections, bool only_shown,
                                      const QString& shown);

}  // namespace main_window::print
