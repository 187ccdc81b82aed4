#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace administration::transfer {

// Where a base-data transfer writes: another fiscal year's database, a year
// database reached through a connection profile, or another company of the
// database the user is logged into.
enum class destination { other_year, other_server, other_company };

// A group of base data as the drop-down offers it: the label exactly as
// stored (leading blank and trailing blanks included) and its code.
struct group {
    QString code;
    QString label;
};

// The groups a form offers, in drop-down order.
std::vector<group> offered_groups(destination d);

// One table of a group: its rows are replaced in the target by the source's.
// `extra` is a fixed condition of the group (an attachment kind, a list
// number), never typed text; `resets` are the columns the copy sets to 0;
// `whole_table` copies every row, whatever the company.
struct table_copy {
    QString table;
    QString extra;
    QStringList resets;
    bool whole_table = false;
};

// What a group code does in a form: unknown codes run nothing; a code the
// form offers without statements (`copies_nothing`) is reported as not
// transferred; otherwise its tables in order.
struct group_plan {
    bool known = false;
    bool copies_nothing = false;
    std::vector<table_copy> tables;
};

group_plan plan_of(destination d, const QString& code);

}  // namespace administration::transfer
