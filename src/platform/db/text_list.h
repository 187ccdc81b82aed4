#pragma once

// Many texts bound as one value, for a test of a column against all of them
// in one statement however many there are:
//
//     const db::text_list parts = db::bound_texts(conn, codes);
//     conn.query("SELECT ... WHERE company = ? AND part IN (" + parts.select + ")", {company, parts.value});
//
// Each text compares as it would bound on its own; an empty list matches
// nothing.

#include <QString>
#include <QVariant>
#include <vector>

namespace db {

class connection;

struct text_list {
    QString select;  // a one-column select of the texts, with one place for `value`
    QVariant value;
};

text_list bound_texts(const connection& conn, const std::vector<QString>& texts);

}  // namespace db
