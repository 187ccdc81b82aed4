#pragma once

#include "platform/db/row_set.h"

#include <QString>
#include <QVariantList>

namespace db {
class connection;
}

namespace stock {

// What the search tab of the part editor holds; a criterion applies only
// when filled (a range only when both ends are, a tick only when ticked).
struct part_criteria {
    QString number = QStringLiteral("%");  // LIKE as typed; "%" or empty: not applied
    QString name;                          // contained
    QString tabag, band, band1, band2, unit, fanni, country, barcode;
    QString standard_from, standard_to, price_from, price_to;
    QString min_inv_from, min_inv_to, max_inv_from, max_inv_to;
    QString limit_inv_from, limit_inv_to, order_inv_from, order_inv_to;
    // The usage flags: raw materials, sale, purchase, assets, store, product.
    bool mavad = true, sale = true, kharid = true, amval = true, stock = true, product = true;
    bool active = false, un_active = false, khadamat = false, arzesh = false;
    QString number_latin;  // LIKE as typed
    QString name_latin;    // contained
    QString date_from, date_to;
    QString shakhes, tarif;  // an indicator type and its value, both needed
    bool with_shenaseh = false, without_shenaseh = false;
    QString iran_code;  // compared as typed, not trimmed
};

// A condition on stock_part with "?" marks and the values they bind: every
// value a user typed stays a bound parameter.
struct bound_condition {
    QString sql;
    QVariantList values;
};

// The criteria, in their fixed order, joined by " and " after "1 = 1".
// Range ends are read as whole numbers (grouping and Persian digits
// allowed; anything else counts as 0).
bound_condition search_condition(const part_criteria& c, int company);

// The company's parts that meet every criterion, in code order, with every
// column of the part.
db::row_set search_parts(db::connection& conn, const part_criteria& c, int company);

// The name every part set made from a search result takes.
inline const QString part_set_name = QStringLiteral("مجموعه کالاي نمونه");

// Writes `codes` (trimmed) as a new part set, at positions 1..n, under the
// company's largest set number plus one; the number is taken and the rows
// written in one transaction under the write lock, so a failure leaves no
// half set and two workstations never share a number. Returns the number.
qint64 save_part_set(db::connection& conn, const QStringList& codes, int company);

}  // namespace stock
