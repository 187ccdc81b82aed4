#pragma once

#include <QString>
#include <QStringList>

namespace db {
class connection;
}

namespace base_data {

// A master whose codes start three digits wide and may be widened to five:
// its table and code column, and the column by which every other table of
// the database refers to it.
struct widened_code {
    QString master;
    QString code_column;
    QString reference_column;
};

// The tables whose upper-cased names a widening leaves alone.
const QStringList& widening_excluded();

// Turns every three-character code of the company into five characters
// ("00" in front), in the master and in every base table of the database
// with the reference column, in one transaction under the write lock: a
// failure leaves every table as it was (and raises the error). Table names
// come from the database catalogue and are quoted as identifiers; a table
// without a company column cannot say which rows are the company's and is
// left alone, and so is a numeric reference column. Stamps the master.
// Answers the tables it changed.
QStringList widen_codes(db::connection& conn, const widened_code& what, int company);

// The number of digits of the company's codes: 3 while it has none or its
// highest code (in text order) has three characters, else 5.
int code_width(db::connection& conn, const widened_code& what, int company);

}  // namespace base_data
