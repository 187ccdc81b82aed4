#pragma once

// The in-use probe kit: before a record is deleted, an ordered table of
// places where its code may be referred to is asked, place by place, for one
// referring row; the first place that has one names the use. The partner
// cards, projects and companies each bring their own table of places.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class connection;
}

namespace partners {

// One piece of a notice's second part: a fixed text, or the value of a
// column of the row found. Numbers are written as a number with one leading
// blank; other values as stored.
struct use_piece {
    QString text;
    QString column;
    bool number = false;
};
use_piece label(const QString& text);
use_piece number_of(const QString& column);
use_piece stored(const QString& column);

// A notice with the second part that follows it after two carriage returns
// (no second part when empty).
struct use_notice {
    QString text;
    std::vector<use_piece> second;
    // What stands between the text and its second part.
    QString separator = QStringLiteral("\r\r");
};

// One place of the table: `table` refers to the code when any of `columns`
// equals it, under the further conditions `fixed` (column = value). A place
// whose notice depends on the kind of the row names `kind_column` and the
// notices by kind; a kind without a notice still refuses, with the unnamed
// notice that names the table and the row's number (`plain`'s second part).
// A place that joins lines to their header reads from `source` (the join,
// e.g. "lines r JOIN header s ON ...") with qualified column names, and
// names the company column it restricts.
struct use_place {
    QString table;
    QStringList columns;
    std::vector<std::pair<QString, QVariant>> fixed;
    use_notice plain;
    QString kind_column;
    std::map<int, use_notice> by_kind;
    QString source = {};
    QString company_column = QStringLiteral("company");
    // The unnamed-kind notice's text for codes other than a partner's.
    QString unnamed = {};
    // A kind without a notice refuses with an empty notice instead.
    bool unnamed_silent = false;
};

// The first use found: the place's position in the table (from 1), its
// table and the whole notice to show.
struct use_found {
    int step = 0;
    QString table;
    QString notice;
};

// The unnamed-kind notice's text, before its second part: `subject` (the
// partner's code by default) is used in `table`.
QString unnamed_use_notice(const QString& table, const QString& subject = QString());

// Asks the places in order for a row of the company referring to `code`
// (blanks trimmed) and stops at the first one found; none when the code is
// used nowhere. The code and every further value are bound, never written
// into the statement.
std::optional<use_found> first_use(db::connection& conn, const std::vector<use_place>& places, const QString& code,
                                   int company);

}  // namespace partners
