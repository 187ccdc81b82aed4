#include "platform/db/sql_literal.h"

#include "platform/db/decimal.h"

#include <QMetaType>

namespace db {

QString sql_literal(const QVariant& value) {
    // Only a value without a type is NULL: an empty text, null or not, is ''.
    if (!value.isValid())
        return QStringLiteral("NULL");
    if (value.metaType().id() == QMetaType::QString)
        return QStringLiteral("'") + value.toString().remove(QChar(u'\0')).replace(QStringLiteral("'"), QStringLiteral("''")) +
               QStringLiteral("'");
    if (value.isNull())
        return QStringLiteral("NULL");
    if (value.metaType() == QMetaType::fromType<decimal>())
        return value.value<decimal>().to_string();
    if (holds_whole_number(value))
        return value.toString();
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 17);
    default: {
        QString text = value.toString();
        // A NUL would cut the statement short in some drivers; it has no place in a literal.
        text.remove(QChar(u'\0'));
        text.replace(QStringLiteral("'"), QStringLiteral("''"));
        return QStringLiteral("'") + text + QStringLiteral("'");
    }
    }
}

bool holds_whole_number(const QVariant& value) {
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return true;
    default: return false;
    }
}

QString contains_pattern(const QString& text) {
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return u'%' + escaped + u'%';
}

}  // namespace db
