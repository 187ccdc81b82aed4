#pragma once

#include "base_data/activity/activity_logic.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class connection;
}
namespace schema {
class catalogue;
}

// What each tab of the partner activity summary reads, and the line each of
// its rows adds to the combined list of tab 0.
namespace partner_ops {

constexpr int file_tab_count = 16;  // tab 0, the combined list, and fifteen sources

// The filters of tabs 10 to 14 as their boxes stand.
struct file_filters {
    bool pish_ok = false;      // tab 10: only pro-formas that became invoices
    QString situation;         // tab 11
    QString situation1;        // tab 12
    // tab 13 (the "1" boxes) and tab 14
    QString part_pattern = QStringLiteral("%"), tabag, group;
    bool by_pass = false, by_pass_only = false;
};

// One line of the combined list: description, kind of document, date.
struct combined_line {
    QString attach;
    QString no_sanad;
    QString date;
};

struct file_tab_result {
    activity::tab_result shown;
    std::vector<combined_line> lines;
};

// The columns of the secretary's day sheet and of the customer requests
// that the partner tabs read; their owners declare the rest.
void declare_file_amal_tables(schema::catalogue& cat);

// Reads tab `tab` (1 to 15) for the partner `code` over the date texts
// `from` and `to`.
file_tab_result query_file_tab(db::connection& conn, int tab, const file_filters& f, const QString& code,
                               const QString& from, const QString& to, int company);

// The entries of the call and visit filters, in their order (the last is
// the empty entry: both kinds).
QStringList call_entries();
QStringList visit_entries();

// The work table of the combined list, made afresh on this connection only
// and filled with `lines`, description and kind trimmed (a description longer
// than its column is cut).
void write_combined_table(db::connection& conn, const std::vector<combined_line>& lines);

}  // namespace partner_ops
