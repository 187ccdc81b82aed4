#pragma once

#include "platform/db/sent_statement.h"

#include <span>

#include "platform/db/row_set.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace stock {

// The columns of a part that the editor writes, as they are stored.
struct part_record {
    QString number, name;
    QString tabag, band, band1, band2;
    QString unit, unit1, unit2;
    double zarib1 = 0, zarib2 = 0;
    QString country, fanni, number_latin, name_latin, iran_code, barcode, date;
    double standard = 0;
    qint64 price = 0;
    int arzesh = 0, arzesh_number = 0, gardesh = 0;
    qint64 min_inv = 0, max_inv = 0, limit_inv = 0, order_inv = 0;
    QString attach;
    int active = 1, khadamat = 0;
    int active_product = 1, active_stock = 1, active_amval = 1, active_kharid = 1, active_sale = 1, active_mavad = 1;
};

struct part_place {
    QString stock, vorood, room, ghafas, radif;
};
struct part_indicator {
    QString shakhes, description;
};

// The rows the three grids of the editor write under the part.
struct part_children {
    std::vector<part_place> places;
    std::vector<QString> similar;  // codes
    std::vector<part_indicator> indicators;
};

// --- the boxes' texts as stored values -------------------------------------

// The number a box holds without its display grouping: blanks, "," and the
// Persian separators are dropped and Persian digits read; empty or not a
// number gives 0.
double box_number(const QString& text);
// The same, as a whole number (rounded).
qint64 box_whole(const QString& text);
// A name or goods identifier: tab and carriage-return characters removed,
// then trimmed.
QString clean_name(const QString& text);
// The formats of the boxes: "###,###" (grouped whole), "###,##0.0#" (one or
// two decimals, grouped), "######" (plain whole), "#########0.0#"
// (plain, one or two decimals), "###,###.##" (grouped, up to two decimals),
// "####.##" (plain, up to two decimals). Zero in a "#" format shows empty.
QString format_number(double value, const QString& format);

// --- the record source ------------------------------------------------------

// The shapes of condition the editor reads parts by. The values stay bound;
// "smallest" and "largest" are the company's smallest and largest code in
// binary order.
struct part_condition {
    enum kind { all, equal, greater, smaller, smallest, largest };
    kind what = all;
    QString code;
};

// The company's parts meeting the condition, with every column of the part.
// With `greater` and no order flag the rows come in ascending code order;
// with `smaller` and order flag 1 in descending code order; otherwise in
// ascending code order. The third argument is accepted and not read.
db::row_set stock_list_part(db::connection& conn, const part_condition& condition, const QVariant& order_flag,
                            const QVariant& flag, int company);

// A part row (from stock_list_part) as a record, and its child rows.
part_record record_of(const db::row_set& row);
part_children children_of(db::connection& conn, const QString& code, int company);
// The reads of children_of(), sent together, and what it makes of their rows.
std::vector<db::sent_statement> children_reads(db::connection& conn, const QString& code, int company);
part_children children_from(std::span<const db::row_set> rows);
// Every stored row of the part `code` that a save rewrites or a delete
// removes: the part, its places, similar parts and indicators, and its
// picture pages (each page by the digest of its bytes, taken on the
// database: a browse never brings the bytes over).
std::vector<db::sent_statement> part_stamp_reads(const QString& code, int company);
// The store names of the company's stores, by code.
QString store_name(db::connection& conn, const QString& serial, int company);
// The name of the first part of the company with `code`; empty when none.
QString part_name(db::connection& conn, const QString& code, int company);
// The code of the first part of the company with exactly `name`; empty when none.
QString part_code_by_name(db::connection& conn, const QString& name, int company);

// --- checks -----------------------------------------------------------------

// What the boxes held at a save, as typed.
struct part_screen {
    QString number, name, unit, zarib1, zarib2;
};

// A refused save: its notice and the box to put the focus in.
struct part_refusal {
    QString notice;
    QString focus;
};

// The checks of the boxes, in their order, before anything is read.
std::optional<part_refusal> check_boxes(const part_screen& screen);
// The code and the name must be free in the company; a stored part is
// tested only where its code or name differs from the loaded one. Run
// before the save and again inside the saving transaction.
std::optional<part_refusal> check_unique(db::connection& conn, const part_screen& screen, bool is_new,
                                         const QString& loaded_code, const QString& loaded_name, int company);

// --- writing ----------------------------------------------------------------

// Inside the caller's transaction: writes the part and its child rows. A new
// part is inserted with the login date; a stored one (`loaded_code`) is
// updated in place, so every column the editor does not edit keeps its
// stored value, and its child rows are replaced. When the code changed, the
// part's pictures move to the new code. Then the change stamp of the part
// list is set.
void write_part(db::connection& conn, const part_record& record, const part_children& children, bool is_new,
                const QString& loaded_code, int company, const QString& login_date);
// Inside the caller's transaction: removes the part with its places, similar
// parts, indicators and pictures, and sets the change stamp.
void erase_part(db::connection& conn, const QString& code, int company);

// The picture kind of part pages.
inline constexpr int part_picture_kind = 40;

}  // namespace stock
