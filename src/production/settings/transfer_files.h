#pragma once

#include "platform/db/xml_rowset.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class connection;
}
namespace schema {
class catalogue;
}

// Moving production documents between installations as sets of XML rowset
// files, one file per table: the export lists the active company's rows of a
// number range and writes them into the exchange folder; the import lists a
// set found in a folder, checks its codes against the active company and
// appends its rows under new numbers, all in one transaction.
namespace production::transfer {

// Which rows of a line table the export takes.
enum class line_selection {
    of_headers,       // the lines of the selected headers (their serial)
    own_serial,       // the lines whose own serial is within the bounds
    of_header_parts,  // the lines of the selected headers' parts (no serial)
};

// One file of a set and the table it copies.
struct file_spec {
    QString file_name;  // lower case; found in a folder without regard to case
    QString table;
    // The export's selection of this file beyond the company: the header
    // file's own condition (cards: final ones), or for a line file the
    // condition on its header.
    QString header_condition;
    QStringList order;  // the export's order
    line_selection lines = line_selection::of_headers;
};

// What an import with the replacement box ticked removes first: the active
// company's definition of the same part (and stage), its lines, and the gap
// it leaves in the numbering.
struct replacement_spec {
    QStringList match;          // header columns that name one definition
    QStringList serial_tables;  // tables whose rows are numbered by the definition
    QString part_table;         // lines kept under the part; empty for none
};

// A row of the import's checks: the first failure is the notice.
using import_check = std::function<std::optional<QString>(db::connection& conn, int company,
                                                          const std::vector<db::xml_rowset>& files)>;

struct set_spec {
    std::vector<file_spec> files;  // the header file first
    QString missing_text;          // the import's notice for a missing file
    QString written_list;          // the export's notice: the files after the folder
    import_check check;
    // Columns of the header rows renumbered like `serial` (the card's `tolid`).
    QStringList renumbered;
    // Columns of the header rows set to 0 (the card's document states).
    QStringList zeroed;
    std::optional<replacement_spec> replacement;
};

// The production cards: tolid.xml, tolid_mavad.xml, tolid_expense.xml.
const set_spec& card_set();
// The daily production sheets: tolid_gelvar.xml.
const set_spec& daily_set();
// The formulas: product (four files), semi-finished (four), quality (three).
const set_spec& product_set();
const set_spec& semi_finished_set();
const set_spec& quality_set();

// Notices the forms show.
namespace texts {
inline const QString nothing_listed = QStringLiteral(" اطلاعاتي مشخص نشده است ....  ");
inline const QString nothing_to_write = QStringLiteral(" اطلاعاتي مشخص نشده است ... ");
inline const QString no_path = QStringLiteral(" مسير مشخص نشده است ....  ");
inline const QString overwrite_question = QStringLiteral(" آيا شما مطمئن هستيد اطلاعات قبلي پاك ميگردد ..... ادامه ");
inline const QString append_question =
    QStringLiteral("توجه داشته باشيد اسناد به اطلاعات شركت فعال اضافه ميگردد ..... ادامه ");
inline const QString imported = QStringLiteral(" انتقال انجام گرديد ");
inline const QString orphan_lines =
    QStringLiteral(" سطرهاي فايل به سندي اشاره دارند كه در فايل اسناد نيست .... انتقال امكان پذير نميباشد ");
inline const QString no_serial = QStringLiteral(" فايل اسناد شماره سند (serial) ندارد .... انتقال امكان پذير نميباشد ");
}  // namespace texts

// A range box's bound: the number its text begins with (a point included,
// a comma ending it; no leading digit gives 0); none for an empty box.
std::optional<QString> range_bound(const QString& box_text);

// The smallest and largest `serial` of the company's rows of the header
// table; both empty when it has none.
std::pair<QString, QString> serial_range(db::connection& conn, const set_spec& set, int company);

// The export's selections, one per file of the set: every column of the
// table (name order), the company's rows within the bounds. Column types
// come from the declarations in `tables`.
std::vector<db::xml_rowset> list_export(db::connection& conn, const schema::catalogue& tables, const set_spec& set,
                                        int company, const QString& lower_text, const QString& upper_text);

// Writes the listed selections into `folder`, each file replacing the set's
// file of its name there once the whole set is written (a failure leaves the
// earlier set whole); answers the closing notice.
QString write_export(const set_spec& set, const std::vector<db::xml_rowset>& listing, const QString& folder);

// The path of a file of the folder, its name matched without regard to
// letter case; empty when the folder has none.
QString file_in_folder(const QString& folder, const QString& file_name);

// Reads the set from `folder`, each file sorted on `serial`. Raises
// db::xml_rowset_error when a file cannot be read; the caller has checked
// that none is missing (missing_file). `progress` is told the bytes read of
// all the set's files; answering false stops with db::read_cancelled.
std::vector<db::xml_rowset> read_import(const set_spec& set, const QString& folder,
                                        const db::read_progress& progress = {});
// The set's notice for a missing file, or nothing when all are there.
std::optional<QString> missing_file(const set_spec& set, const QString& folder);

// The set's own checks, then that every line names a header of the set.
std::optional<QString> check_import(db::connection& conn, const set_spec& set, int company,
                                    const std::vector<db::xml_rowset>& files);

// Appends the rows under new numbers (the largest of the company plus one
// for the set's first number), the company set to `company`, in one
// transaction; a failure rolls all of it back and raises.
// With `replace`, a set with a replacement first removes the company's
// definitions of the same parts, in the same transaction.
void write_import(db::connection& conn, const schema::catalogue& tables, const set_spec& set, int company,
                  const std::vector<db::xml_rowset>& files, bool replace = false);

// The warehouse program's product formulas, stock_product.xml: one row per
// material line, the lines of a formula sharing its serial.
const set_spec& stock_product_set();
namespace texts {
inline const QString no_stock_rows = QStringLiteral(" رديفي مشخص نشده است ....  ");
inline const QString stock_new_only_question =
    QStringLiteral("توجه داشته باشيد فقط اطلاعات محصولات جديد به اطلاعات محصولات موجود اضافه ميگردد ..... ادامه ");
inline const QString sure_question = QStringLiteral("آيا شما مطمئن هستيد ..... ادامه ");
inline const QString stock_count = QStringLiteral(" رديف محصول قابل انتقال ميباشد ");
inline const QString stock_imported = QStringLiteral(" انتقال اطلاعات محصولات صورت پذيرفت ");
}  // namespace texts
// The rows of the file whose product the company has not defined yet.
std::vector<int> new_product_lines(db::connection& conn, int company, const db::xml_rowset& rows);
// Makes the new formulas definitions of the company: the distinct formula
// numbers of `lines` in ascending order follow the company's largest
// definition; one header per formula and product, one material line per
// row, and the action-log row, in one transaction.
void write_stock_products(db::connection& conn, int company, const db::xml_rowset& rows,
                          const std::vector<int>& lines);

// The company's names of the parts of `rows`, in row order (empty for a part
// the company lacks).
QStringList part_names(db::connection& conn, int company, const db::xml_rowset& rows);

}  // namespace production::transfer
