#include "platform/db/server_value.h"

#include "platform/db/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdlib>
#include <libpq-fe.h>
#include <limits>
#include <optional>

namespace db {
namespace {

// A numeric's digits as the exact decimal, read from the server's bytes
// where they lie: a figure of up to a few dozen digits costs no text.
QVariant numeric_value(const char* text, int length) {
    constexpr int kept = 64;
    if (length <= kept) {
        char16_t wide[kept];
        for (int i = 0; i < length; ++i)
            wide[i] = static_cast<unsigned char>(text[i]);
        if (const std::optional<decimal> d = decimal::parse(QStringView(wide, length)))
            return d->to_variant();
    } else if (const std::optional<decimal> d = decimal::parse(QString::fromLatin1(text, length))) {
        return d->to_variant();
    }
    return QString::fromLatin1(text, length);
}

}  // namespace

// The type numbers are the server's own; the driver reads 2278 (void) as a whole
// number, the object number (26) as text, a whole number that is not
// negative of bigint as unsigned, and reltime and abstime as dates.
QVariant server_value(const PGresult* result, int row, int column) {
    if (PQgetisnull(result, row, column))
        return {};
    const char* text = PQgetvalue(result, row, column);
    const int length = PQgetlength(result, row, column);
    switch (PQftype(result, column)) {
    case 16:  // boolean
        return QVariant(text[0] == 't');
    case 20: {  // bigint
        const QByteArray digits = QByteArray::fromRawData(text, length);
        return text[0] == '-' ? QVariant(digits.toLongLong()) : QVariant(digits.toULongLong());
    }
    case 21:  // smallint
    case 23:  // integer
    case 24:  // regproc
    case 28:  // xid
    case 29:  // cid
    case 2278:
        return QVariant(std::atoi(text));
    case 1700:  // numeric
        return numeric_value(text, length);
    case 700:  // real
    case 701: {  // double precision
        if (qstricmp(text, "NaN") == 0)
            return std::numeric_limits<double>::quiet_NaN();
        if (qstricmp(text, "Infinity") == 0)
            return std::numeric_limits<double>::infinity();
        if (qstricmp(text, "-Infinity") == 0)
            return -std::numeric_limits<double>::infinity();
        bool ok = false;
        const double d = QByteArray::fromRawData(text, length).toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    case 702:
    case 703:
    case 1082:  // date
        return QVariant(QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate));
    case 1083:  // time
    case 1266:  // time with time zone
        return QVariant(QTime::fromString(QString::fromLatin1(text, length), Qt::ISODate));
    case 1114:  // timestamp
    case 1184: {  // timestamp with time zone
        QString stamp = QString::fromLatin1(text, length);
        if (stamp.size() < 10)
            return QVariant(QDateTime());
        // An offset of whole hours comes as "+03".
        const QChar sign = stamp.at(stamp.size() - 3);
        if (sign == QLatin1Char('+') || sign == QLatin1Char('-'))
            stamp += QStringLiteral(":00");
        return QVariant(QDateTime::fromString(stamp, Qt::ISODate).toLocalTime());
    }
    case 17: {  // bytea
        size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        const QByteArray out(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
        PQfreemem(bytes);
        return out;
    }
    default:
        return QString::fromUtf8(text, length);
    }
}

void server_row(const PGresult* result, int row, QVariantList& out) {
    const int columns = PQnfields(result);
    if (out.size() != columns)
        out.resize(columns);
    QVariant* values = out.data();
    for (int c = 0; c < columns; ++c)
        values[c] = server_value(result, row, c);
}

}  // namespace db
