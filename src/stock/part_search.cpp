/*
 * Turns the boxes of a part search into one parameterised query, and stores a list of part codes
 * as a numbered set. search_condition() grows a condition text and its bound values side by side;
 * search_parts() puts the company in front of both and runs the query. save_part_set() does not
 * depend on either and takes plain codes, so its caller decides which parts go in.
 */
#include "stock/part_search.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "platform/text/persian_date.h"
#include "startup/login_state.h"
#include "stock/part_record.h"

namespace stock {

bound_condition search_condition(const part_criteria& c, int company) {
    // The neutral first term lets each condition start with " and " and keeps the text valid when
    // no box is filled.
    bound_condition b{QStringLiteral("1 = 1"), {}};
    // Text and values are appended together because the marks bind by position; a mark without its
    // value would shift the later values to the wrong columns.
    auto add = [&](const QString& sql, const QVariantList& values = {}) {
        b.sql += QStringLiteral(" and ") + sql;
        b.values += values;
    };
    auto equal = [&](const char* column, const QString& text) {
        if (!text.trimmed().isEmpty())
            add(QString::fromLatin1(column) + QStringLiteral(" = ?"), {text.trimmed()});
    };
    // Prices "1,000" and "2,000" add "price between ? and ?" bound to 1000 and 2000, both ends
    // included. One blank end drops the whole range.
    auto range = [&](const char* column, const QString& from, const QString& to) {
        if (!from.trimmed().isEmpty() && !to.trimmed().isEmpty())
            add(QString::fromLatin1(column) + QStringLiteral(" between ? and ?"), {box_whole(from), box_whole(to)});
    };
    // An unticked box adds no condition; it does not ask for 0. The inactive box passes 0 to test
    // the same column as the active one.
    auto flag = [&](bool ticked, const char* column, int value = 1) {
        if (ticked)
            add(QString::fromLatin1(column) + QStringLiteral(" = ?"), {value});
    };

    const QString number = c.number.trimmed();
    if (!number.isEmpty() && number != QStringLiteral("%"))
        add(QStringLiteral("number like ?"), {number});
    if (!c.name.trimmed().isEmpty())
        add(QStringLiteral("name like ?"), {QStringLiteral("%") + c.name.trimmed() + QStringLiteral("%")});
    equal("tabag", c.tabag);
    equal("band", c.band);
    equal("band1", c.band1);
    equal("band2", c.band2);
    equal("unit", c.unit);
    equal("fanni", c.fanni);
    equal("country", c.country);
    range("standard", c.standard_from, c.standard_to);
    range("price", c.price_from, c.price_to);
    equal("barcode", c.barcode);
    range("min_inv", c.min_inv_from, c.min_inv_to);
    range("max_inv", c.max_inv_from, c.max_inv_to);
    range("limit_inv", c.limit_inv_from, c.limit_inv_to);
    range("order_inv", c.order_inv_from, c.order_inv_to);
    flag(c.mavad, "active_mavad");
    flag(c.sale, "active_sale");
    flag(c.kharid, "active_kharid");
    flag(c.amval, "active_amval");
    flag(c.stock, "active_stock");
    flag(c.product, "active_product");
    flag(c.active, "active");
    flag(c.un_active, "active", 0);
    flag(c.khadamat, "khadamat");
    if (!c.number_latin.trimmed().isEmpty())
        add(QStringLiteral("number_latin like ?"), {c.number_latin.trimmed()});
    if (!c.name_latin.trimmed().isEmpty())
        add(QStringLiteral("name_latin like ?"), {QStringLiteral("%") + c.name_latin.trimmed() + QStringLiteral("%")});
    flag(c.arzesh, "arzesh");
    // Each date end applies without the other, unlike the number ranges.
    if (!c.date_from.isEmpty() && c.date_from != calendar::empty_date)
        add(QStringLiteral("date >= ?"), {c.date_from});
    if (!c.date_to.isEmpty() && c.date_to != calendar::empty_date)
        add(QStringLiteral("date <= ?"), {c.date_to});
    // The subquery binds the company again, as the outer company test covers only stock_part.
    if (!c.shakhes.trimmed().isEmpty() && !c.tarif.trimmed().isEmpty())
        add(QStringLiteral("number in (SELECT part FROM stock_part_shakhes WHERE company = ? AND shakhes = ? AND "
                           "description = ?)"),
            {company, c.shakhes.trimmed(), c.tarif.trimmed()});
    if (c.with_shenaseh)
        add(QStringLiteral("coalesce(iran_code, '') <> ''"));
    // Without coalesce, a part whose identifier is NULL would fail the comparison and be left out.
    if (c.without_shenaseh)
        add(QStringLiteral("coalesce(iran_code, '') = ''"));
    if (!c.iran_code.isEmpty())
        add(QStringLiteral("iran_code = ?"), {c.iran_code});
    return b;
}

db::row_set search_parts(db::connection& conn, const part_criteria& c, int company) {
    const bound_condition b = search_condition(c, company);
    return conn.query(QStringLiteral("SELECT * FROM stock_part WHERE company = ? AND ") + b.sql +
                          QStringLiteral(" ORDER BY ") + conn.sql().code(QStringLiteral("number")),
                      QVariantList{company} + b.values);
}

qint64 save_part_set(db::connection& conn, const QStringList& codes, int company) {
    db::transaction t(conn, db::transaction::write_lock, browse::numbering_lock_key(QStringLiteral("stock_part_mix")));
    // Read only after the lock is held. With a largest number of 7 the new set gets 8; a company
    // without sets starts at 1.
    const qint64 serial =
        conn.scalar(QStringLiteral("SELECT coalesce(max(serial), 0) FROM stock_part_mix WHERE company = ?"), {company})
            .toLongLong() +
        1;
    int radif = 0;
    for (const QString& code : codes)
        conn.exec(QStringLiteral("INSERT INTO stock_part_mix (serial, name, part, company, radif) VALUES (?, ?, ?, ?, ?)"),
                  {serial, part_set_name, code.trimmed(), company, ++radif});
    t.commit();
    return serial;
}

}  // namespace stock
