#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace production {

// One of the two centre lists the cost allocation stands on, kept in
// center_list_tolid under its kind: the production centres (3) and the
// service centres (4). Kinds 1 and 2 belong to other lists.
struct center_list_design {
    QString form;     // the window's name, also its grid's layout file
    QString caption;
    int kind = 0;
};
const center_list_design& production_centres();
const center_list_design& service_centres();

inline const QString center_code_taken = QStringLiteral(" کد تکراري ميباشد ..... ذخيره امكان پذير نيست ");
inline const QString center_name_taken = QStringLiteral(" نام تکراري ميباشد ..... ذخيره امكان پذير نيست ");
inline const QString center_rows_delete_question = QStringLiteral(" انتخاب شده ها حذف ميگردند ..... آيا شما مطمئن هستيد ");

// A row of a centre list as the grid shows it.
struct center_row {
    QString code;
    QString name;
};

// The list of `kind` in its saved order, each code with its centre's name
// (empty for a code no centre has any more), trimmed.
std::vector<center_row> read_center_list(db::connection& conn, int kind, int company);

// The first repeat among the rows, checked row by row in order: for each
// row, the rows with its code and the rows with its name are counted in
// order, code first; the count that first reaches two names the refusal.
// Empty codes and names never count.
std::optional<QString> center_list_refusal(const std::vector<center_row>& rows);

// Replaces the list of `kind` in one transaction: every row with both a
// code and a name (trimmed) is written with its position among `rows`
// from 0, so the rows left out still take their place.
void write_center_list(db::connection& conn, int kind, int company, const std::vector<center_row>& rows);

}  // namespace production
