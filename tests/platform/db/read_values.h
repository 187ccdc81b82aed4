#pragma once

// What the tests of the layer's reading compare: a value as far as a caller
// can tell it, the rows as the driver gives them, a table of a column of each
// type, and the error a run raised.

#include "platform/db/column_type.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/decimal.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QDateTime>
#include <functional>
#include <limits>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace test_support {

inline db::db_error error_of(const std::function<void()>& run) {
    try {
        run();
    } catch (const db::db_exception& e) {
        return e.error();
    }
    ADD_FAILURE() << "no error raised";
    return {};
}

// A table "cells" of a whole number k and a column that takes NULL of each
// of `columns` (name and type); the columns' names in order.
inline QStringList create_cells(db::connection& conn, const std::vector<std::pair<const char*, db::column_type>>& columns) {
    const db::dialect& d = conn.sql();
    QStringList defs{d.column_sql(QStringLiteral("k"), db::types::int_(), false, 0)};
    QStringList names;
    for (const auto& [name, type] : columns) {
        defs << d.column_sql(QString::fromLatin1(name), type, true, {});
        names << QString::fromLatin1(name);
    }
    conn.exec_direct(QStringLiteral("CREATE TABLE cells (") + defs.join(QStringLiteral(", ")) + u')');
    return names;
}

// The table "cells" with a column of every type the layer makes and four
// rows: NULLs, empty and zero values, the lowest and the highest whole
// numbers with exact decimals wider than a double, Persian, padded and
// quoted texts, dates and bytes; `last_text` is the text of the last row.
inline QStringList fill_cells_of_every_type(db::connection& conn, const QString& last_text) {
    const QStringList names = create_cells(
        conn, {{"i", db::types::int_()},         {"s", db::types::smallint()},     {"b", db::types::bigint()},
               {"n", db::types::numeric(30, 6)}, {"m", db::types::money()},        {"f", db::types::float_()},
               {"c", db::types::char_(4)},       {"v", db::types::varchar(20)},    {"t", db::types::text()},
               {"dt", db::types::datetime()},    {"bin", db::types::binary()}});
    const QString insert = QStringLiteral("INSERT INTO cells (k, ") + names.join(u',') + QStringLiteral(") VALUES (?") +
                           QStringLiteral(", ?").repeated(names.size()) + u')';
    const auto dec = [](const char16_t* text) { return QVariant::fromValue(db::decimal::from_text(text)); };
    const QByteArray bytes("\0\x01'\\?\xff\x80", 7);
    conn.exec(QStringLiteral("INSERT INTO cells (k) VALUES (1)"));
    conn.exec(insert, {2, 0, 0, qint64(0), dec(u"0"), dec(u"0"), 0.0, QStringLiteral(""), QStringLiteral(""),
                       QStringLiteral(""), QDateTime(QDate(2024, 3, 20), QTime(0, 0)), QByteArray("", 0)});
    conn.exec(insert, {3, -2147483647 - 1, -32768, std::numeric_limits<qint64>::min(),
                       dec(u"-123456789012345678901234.123456"), dec(u"-999999999999999.9999"), -1.5,
                       QStringLiteral("a"), QStringLiteral("فاکتور ۱۴۰۲/۰۵/۱۰"), QStringLiteral("it's ? $1 \\ \"x\""),
                       QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58, 125)), bytes});
    conn.exec(insert, {4, 2147483647, 32767, std::numeric_limits<qint64>::max(),
                       dec(u"123456789012345678901234.000001"), dec(u"0.0001"), 1e300, QStringLiteral("ابپ"),
                       QStringLiteral("  padded  "), last_text, QDateTime(QDate(2024, 2, 29), QTime(12, 30, 0)),
                       QByteArray(300, '\x7f')});
    return names;
}

// A value as far as a caller can tell it: its type and every digit, letter
// and byte it holds (a date-time with its zone).
inline QString described(const QVariant& v) {
    if (!v.isValid())
        return QStringLiteral("<null>");
    QString shown;
    if (v.metaType() == QMetaType::fromType<db::decimal>())
        shown = v.value<db::decimal>().to_string();
    else if (v.metaType().id() == QMetaType::Double)
        shown = QString::number(v.toDouble(), 'g', 17);
    else if (v.metaType().id() == QMetaType::QByteArray)
        shown = QString::fromLatin1(v.toByteArray().toHex());
    else if (v.metaType().id() == QMetaType::QDateTime)
        shown = v.toDateTime().toString(Qt::ISODateWithMs) + QStringLiteral(" spec ") +
                QString::number(int(v.toDateTime().timeSpec()));
    else
        shown = v.toString() + (v.toString().isNull() ? QStringLiteral(" (null text)") : QString());
    return QString::fromLatin1(v.typeName()) + QStringLiteral(": ") + shown;
}

inline std::vector<QStringList> described(const db::row_set& rows) {
    std::vector<QStringList> out{rows.column_names()};
    for (const QVariantList& row : rows.rows()) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << described(v);
        out.push_back(cells);
    }
    return out;
}

// The rows of a read as the driver itself gives them through a bare
// forward-only loop at high precision, with the layer's two rules: a NULL
// is QVariant(), a numeric's text the exact decimal it is.
inline std::vector<QStringList> described_by_driver(db::connection& conn, const QString& sql, const QVariantList& params) {
    QSqlQuery q(conn.handle());
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    EXPECT_TRUE(q.prepare(sql));
    for (const QVariant& v : params) {
        if (v.metaType() == QMetaType::fromType<db::decimal>())
            q.addBindValue(v.value<db::decimal>().to_string());
        else if (v.metaType().id() == QMetaType::QString && v.toString().isNull())
            q.addBindValue(QStringLiteral(""));
        else
            q.addBindValue(v);
    }
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    const QSqlRecord record = q.record();
    QStringList names;
    for (int c = 0; c < record.count(); ++c)
        names << record.fieldName(c);
    std::vector<QStringList> out{names};
    while (q.next()) {
        QStringList cells;
        for (int c = 0; c < record.count(); ++c) {
            QVariant v = q.value(c);
            if (v.isNull())
                v = QVariant();
            else if (record.field(c).metaType().id() == QMetaType::Double && v.metaType().id() == QMetaType::QString)
                if (const auto d = db::decimal::parse(v.toString()))
                    v = d->to_variant();
            cells << described(v);
        }
        out.push_back(cells);
    }
    return out;
}
}  // namespace test_support
