/*
 * Turns typed rows into the XML of a persisted recordset and back, in memory or through files. For
 * writing, typed_rowset settles one type a column, then write_xml_rowset puts the schema before
 * the rows and gives each value its text. Reading goes through the document once: the schema
 * elements gather the columns, the opening of rs:data settles their types, and each row after it
 * is converted by them, so a schema must stand before its data. What can't be written or read
 * raises xml_rowset_error through refuse, while a progress callback that returns false ends the
 * run with a cancel exception. Files get their names only once their content is whole.
 */
#include "platform/db/xml_rowset.h"

#include "platform/db/column_fit.h"
#include "platform/db/db_error.h"
#include "platform/db/decimal.h"
#include "platform/db/row_set.h"
#include "platform/db/sql_literal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <cerrno>
#include <limits>

namespace db {
namespace {

// The four namespaces of a persisted recordset.
const QString schema_ns = QStringLiteral("uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882");
const QString datatype_ns = QStringLiteral("uuid:C2F41010-65B3-11d1-A29F-00AA00C14882");
const QString rowset_ns = QStringLiteral("urn:schemas-microsoft-com:rowset");
const QString row_ns = QStringLiteral("#RowsetSchema");

bool same_uri(QStringView a, const QString& b) {
    // The uuid URIs are hexadecimal; some writers spell them in lower case.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Never returns, so callers need no value or branch after it.
[[noreturn]] void refuse(const QString& text) {
    throw xml_rowset_error(text);
}

// --- writing ------------------------------------------------------------------

// The schema attributes of a declared type, as ADO writes them for the
// matching server type.
QString datatype_of(const column_type& t) {
    switch (t.kind) {
    case type_kind::int_:
        return QStringLiteral("dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true'");
    case type_kind::smallint:
        return QStringLiteral("dt:type='i2' dt:maxLength='2' rs:precision='5' rs:fixedlength='true'");
    case type_kind::tinyint:
        return QStringLiteral("dt:type='ui1' dt:maxLength='1' rs:precision='3' rs:fixedlength='true'");
    case type_kind::bigint:
        return QStringLiteral("dt:type='i8' dt:maxLength='8' rs:precision='19' rs:fixedlength='true'");
    case type_kind::numeric:
        // arg() fills the lowest numbered place that is left, so the scale goes first: a size of
        // 12 and a scale of 3 give rs:scale='3' rs:precision='12'.
        return QStringLiteral("dt:type='number' rs:dbtype='numeric' dt:maxLength='19' rs:scale='%1' "
                              "rs:precision='%2' rs:fixedlength='true'")
            .arg(t.scale)
            .arg(t.size);
    case type_kind::money:
        // The base type is the same i8 as bigint's; only rs:dbtype='currency' tells type_of to
        // make it money again.
        return QStringLiteral(
            "dt:type='i8' rs:dbtype='currency' dt:maxLength='8' rs:precision='19' rs:fixedlength='true'");
    case type_kind::float_:
        return QStringLiteral("dt:type='float' dt:maxLength='8' rs:precision='15' rs:fixedlength='true'");
    case type_kind::char_:
        return QStringLiteral("dt:type='string' dt:maxLength='%1' rs:fixedlength='true'").arg(t.size);
    case type_kind::varchar: return QStringLiteral("dt:type='string' dt:maxLength='%1'").arg(t.size);
    case type_kind::text: return QStringLiteral("dt:type='string' dt:maxLength='1073741823' rs:long='true'");
    case type_kind::datetime:
        return QStringLiteral("dt:type='dateTime' rs:dbtype='timestamp' dt:maxLength='16' rs:scale='3' "
                              "rs:precision='23' rs:fixedlength='true'");
    case type_kind::binary: return QStringLiteral("dt:type='bin.hex' dt:maxLength='2147483647' rs:long='true'");
    }
    return {};
}

// An attribute value between single quotes. Tabs and line breaks become
// character references, or a reader would turn them into blanks.
void append_escaped(QString& out, const QString& text, const QString& column) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Each `continue` goes on with the loop over the characters, not just out of the switch,
        // so the escape takes the place of the character.
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); continue;
        case '<': out += QLatin1String("&lt;"); continue;
        case '>': out += QLatin1String("&gt;"); continue;
        case '\'': out += QLatin1String("&apos;"); continue;
        case '"': out += QLatin1String("&quot;"); continue;
        case '\t': out += QLatin1String("&#9;"); continue;
        case '\n': out += QLatin1String("&#10;"); continue;
        case '\r': out += QLatin1String("&#13;"); continue;
        default: break;
        }
        // The text is walked in UTF-16 units. Both halves of a pair are copied in one step, or the
        // test below would refuse each half as a lone surrogate.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair) {
            out += c;
            out += text.at(++i);
            continue;
        }
        // These can't stand in XML 1.0 even as character references: control characters, half a
        // surrogate pair and two noncharacters. Tab and line breaks were escaped above and don't
        // get here. One such character refuses the whole document, with `column` named in the
        // notice.
        if (c.unicode() < 0x20 || c.isSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            refuse(QStringLiteral(" ستون ") + column +
                   QStringLiteral(" نويسه اي دارد كه در فايل XML نوشته نميشود .... "));
        out += c;
    }
}

// The column's type decides the form, not what the variant holds: a date in a column typed varchar
// goes out as its plain toString().
QString text_of(const QVariant& v, const column_type& t) {
    switch (t.kind) {
    case type_kind::int_:
    case type_kind::smallint:
    case type_kind::tinyint:
    case type_kind::bigint: return decimal::from_variant(v).to_string(0);
    case type_kind::numeric:
    case type_kind::money: return decimal::from_variant(v).to_string(t.effective_scale());
    case type_kind::float_: return decimal::from_variant(v).to_string();
    case type_kind::char_:
    case type_kind::varchar:
    case type_kind::text: return v.toString();
    case type_kind::datetime: {
        QDateTime when = v.toDateTime();
        // A value that doesn't convert is tried as ISO text with milliseconds. What is still no
        // date goes out as its own text instead of being dropped.
        if (!when.isValid())
            when = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
        return when.isValid() ? when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : v.toString();
    }
    case type_kind::binary: return QString::fromLatin1(v.toByteArray().toHex());
    }
    return v.toString();
}

// Narrower than XML's own rule. A colon is refused because it would read as a namespace prefix,
// and so are names such as "part no" or "2nd"; write_xml_rowset gives those columns another
// attribute name.
bool is_xml_name(const QString& name) {
    if (name.isEmpty() || !(name.at(0).isLetter() || name.at(0) == u'_'))
        return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.'))
            return false;
    return true;
}

// --- reading ------------------------------------------------------------------

struct read_column {
    // Holds the name and nullability from the schema; its type stays unsettled until rs:data opens
    // and type_of has every attribute.
    xml_rowset_column column;
    QString attribute;  // the name its values carry in the rows
    QString dt_type;
    QString dbtype;
    // For this and the precision, 0 stands for not given, and also for a value that is no number,
    // since toInt() gives 0 then. type_of falls back on a wider type in both cases.
    int max_length = 0;
    int precision = 0;
    int scale = 0;
    bool long_ = false;
    bool fixed = false;
};

// Called for the AttributeType element and again for its datatype, as the type may be described on
// either. The second call overwrites only what it finds. Attributes without a namespace are passed
// over, so the plain `name` doesn't count here, while rs:name replaces the column's name.
// rs:maybenull leaves a column nullable unless it says "false".
void take_type_attributes(read_column& c, const QXmlStreamAttributes& attributes) {
    for (const QXmlStreamAttribute& a : attributes) {
        const QStringView ns = a.namespaceUri();
        const QString name = a.name().toString();
        const QString value = a.value().toString().trimmed();
        if (same_uri(ns, datatype_ns)) {
            if (name == QLatin1String("type"))
                c.dt_type = value.toLower();
            else if (name == QLatin1String("maxLength"))
                c.max_length = value.toInt();
        } else if (same_uri(ns, rowset_ns)) {
            if (name == QLatin1String("dbtype"))
                c.dbtype = value.toLower();
            else if (name == QLatin1String("precision"))
                c.precision = value.toInt();
            else if (name == QLatin1String("scale"))
                c.scale = value.toInt();
            else if (name == QLatin1String("long"))
                c.long_ = value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            else if (name == QLatin1String("fixedlength"))
                c.fixed = value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            else if (name == QLatin1String("maybenull"))
                c.column.nullable = value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
            else if (name == QLatin1String("name"))
                c.column.name = value;
        }
    }
}

// Chooses the column type from the lower-cased names gathered by take_type_attributes. The order
// of the tests matters, from the most telling mark down to the text types that take whatever is
// left.
column_type type_of(const read_column& c) {
    const QString& t = c.dt_type;
    // Tested before the base type: money is written as i8 with this mark, and would come back as
    // bigint if i8 was looked at first.
    if (c.dbtype == QLatin1String("currency"))
        return types::money();
    // Unsigned types go to a wider signed one: ui2 reaches 65535, past smallint's 32767, and ui4
    // reaches 4294967295, past int's 2147483647. ui8 has no wider one and becomes bigint; value_of
    // refuses a number beyond that.
    if (t == QLatin1String("int") || t == QLatin1String("i4") || t == QLatin1String("ui2"))
        return types::int_();
    if (t == QLatin1String("i2"))
        return types::smallint();
    if (t == QLatin1String("ui1") || t == QLatin1String("i1") || t == QLatin1String("boolean"))
        return types::tinyint();
    if (t == QLatin1String("i8") || t == QLatin1String("ui4") || t == QLatin1String("ui8"))
        return types::bigint();
    // Without a precision the widest one, 38, is taken, so that no digits are lost. fixed.14.4
    // carries its scale in its name, whatever rs:scale says.
    if (t == QLatin1String("number") || t == QLatin1String("numeric") || t == QLatin1String("decimal") ||
        t == QLatin1String("fixed.14.4"))
        return types::numeric(c.precision > 0 ? c.precision : 38, t == QLatin1String("fixed.14.4") ? 4 : c.scale);
    if (t == QLatin1String("r4") || t == QLatin1String("r8") || t == QLatin1String("float"))
        return types::float_();
    if (t.startsWith(QLatin1String("date")) || t.startsWith(QLatin1String("time")))
        return types::datetime();
    // Both bin.hex and bin.base64 become binary here; value_of looks at dt_type again to know how
    // to decode the bytes.
    if (t.startsWith(QLatin1String("bin.")))
        return types::binary();
    // A missing or unknown dt:type ends here too and is read as text, not refused. A maxLength of
    // 50 gives char(50) with rs:fixedlength and varchar(50) without it; no length, rs:long or more
    // than 8000 gives text.
    if (c.long_ || c.max_length <= 0 || c.max_length > 8000)
        return types::text();
    return c.fixed ? types::char_(c.max_length) : types::varchar(c.max_length);
}

// Converts one attribute by the type settled for its column, so type_of must have run before. A
// value that doesn't fit its type refuses the whole document with the column named; it is not
// turned into null.
QVariant value_of(const QString& text, const read_column& c) {
    const column_type& t = c.column.type;
    const auto bad = [&]() -> QVariant {
        refuse(QStringLiteral(" مقدار ستون ") + c.column.name + QStringLiteral(" در فايل XML معتبر نيست : ") + text);
    };
    // Stands before the test for blanks: a text column keeps an empty or blank value as it is,
    // while for the other types a blank value means null.
    if (t.is_text())
        return text;
    if (text.trimmed().isEmpty())
        return {};
    switch (t.kind) {
    case type_kind::int_:
    case type_kind::smallint:
    case type_kind::tinyint:
    case type_kind::bigint: {
        // A boolean column was made a tinyint, so only dt_type still tells that words are allowed.
        // "true", "1" and "-1" all give 1.
        if (c.dt_type == QLatin1String("boolean")) {
            const QString b = text.trimmed().toLower();
            if (b == QLatin1String("true") || b == QLatin1String("1") || b == QLatin1String("-1"))
                return qlonglong(1);
            if (b == QLatin1String("false") || b == QLatin1String("0"))
                return qlonglong(0);
            return bad();
        }
        const std::optional<decimal> d = decimal::parse(text);
        // A fraction is refused, not cut off: 12.5 rounds to a different number and is reported as
        // not valid.
        if (!d || d->rounded(0) != *d)
            return bad();
        // A whole number past what any whole-number column keeps is told
        // with its column and the limit, not in the number type's words.
        static const decimal largest(std::numeric_limits<qint64>::max());
        // Must come before to_int64(), which gets only numbers whose absolute value is at most
        // 9223372036854775807. The bound is the same for all four whole-number types.
        if (d->abs() > largest)
            refuse(number_too_large_notice(text.trimmed(), c.column.name, largest_whole_number(types::bigint())));
        return d->to_int64();
    }
    case type_kind::numeric:
    case type_kind::money:
    case type_kind::float_: {
        const std::optional<decimal> d = decimal::parse(text);
        if (!d)
            return bad();
        return d->to_variant();
    }
    case type_kind::datetime: {
        QDateTime when = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
        // A text not taken as a date with time is tried as a bare date, and then stands for
        // midnight of that day.
        if (!when.isValid())
            when = QDateTime(QDate::fromString(text.trimmed(), Qt::ISODate), QTime(0, 0));
        if (!when.isValid())
            return bad();
        return when;
    }
    case type_kind::binary: {
        const QByteArray bytes = text.trimmed().toLatin1();
        return c.dt_type == QLatin1String("bin.base64") ? QByteArray::fromBase64(bytes) : QByteArray::fromHex(bytes);
    }
    default: return text;
    }
}

}  // namespace

// std::runtime_error keeps bytes, so the notice is held as UTF-8; its Persian text has to be read
// back as UTF-8.
xml_rowset_error::xml_rowset_error(const QString& text) : std::runtime_error(text.toStdString()) {}

// Ignores case and gives the first match, or -1 when no column has the name.
int xml_rowset::column_index(const QString& name) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// An unknown column and a row shorter than the columns both give an empty value, which a caller
// can't tell from a null. The row itself must exist.
QVariant xml_rowset::value(int row, const QString& name) const {
    const int i = column_index(name);
    return i < 0 ? QVariant() : rows.at(static_cast<size_t>(row)).value(i);
}

// Settles a type for each column: the one `declared` gives when it knows the column, else one that
// holds all the values seen in it. The values are gone through once to note their kinds, and the
// types are chosen after that, so a late row counts as much as the first.
xml_rowset typed_rowset(const row_set& rows, const declared_type& declared) {
    // What the values of an undeclared column were seen to be.
    struct seen {
        // Several flags may be set for one column; their mix decides the type below.
        bool whole = false, exact = false, real = false, date = false, bytes = false, text = false;
        int scale = 0;
        // Starts at 1 so that a column with only nulls or empty texts becomes varchar(1), not a
        // type of no length.
        int length = 1;
    };
    const int n = rows.column_count();
    std::vector<seen> kinds(static_cast<std::size_t>(n));
    std::vector<std::optional<column_type>> types(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c)
        if (declared)
            types[static_cast<std::size_t>(c)] = declared(rows.column_names().at(c));
    for (const QVariantList& row : rows.rows()) {
        for (int c = 0; c < n && c < row.size(); ++c) {
            if (types[static_cast<std::size_t>(c)])
                continue;
            const QVariant& v = row.at(c);
            if (v.isNull())
                continue;
            seen& k = kinds[static_cast<std::size_t>(c)];
            // A bool counts as a whole number, so an undeclared column of them goes out as bigint.
            if (holds_whole_number(v) || v.metaType().id() == QMetaType::Bool) {
                k.whole = true;
                continue;
            }
            switch (v.metaType().id()) {
            case QMetaType::Double:
            case QMetaType::Float: k.real = true; break;
            case QMetaType::QDate:
            case QMetaType::QDateTime: k.date = true; break;
            case QMetaType::QByteArray: k.bytes = true; break;
            default:
                // The type id of decimal is given out at run time and can't be a case label, so it
                // is tested here. The largest scale is kept: values of scale 2 and 4 make
                // numeric(38, 4).
                if (v.metaType() == QMetaType::fromType<decimal>()) {
                    k.exact = true;
                    k.scale = std::max(k.scale, v.value<decimal>().scale());
                } else {
                    k.text = true;
                    k.length = std::max(k.length, static_cast<int>(v.toString().size()));
                }
            }
        }
    }
    xml_rowset set;
    for (int c = 0; c < n; ++c) {
        column_type type;
        if (const auto& t = types[static_cast<std::size_t>(c)]) {
            type = *t;
        } else {
            const seen& k = kinds[static_cast<std::size_t>(c)];
            // The three number kinds count as one, since one number type can hold them together:
            // whole numbers with decimals become numeric, and any floating value makes the column
            // float. A number beside a date counts 2 and sends the column out as text.
            const int kinds_met = int(k.whole || k.exact || k.real) + int(k.date) + int(k.bytes) + int(k.text);
            if (kinds_met > 1) {
                // Values of several kinds go out as their texts.
                int longest = 1;
                // Measured again over all the values, because `length` saw only those that came as
                // texts and not the dates or numbers now written as texts.
                for (const QVariantList& row : rows.rows())
                    longest = std::max(longest, static_cast<int>(row.value(c).toString().size()));
                type = types::varchar(longest);
            } else if (k.date) {
                type = types::datetime();
            } else if (k.bytes) {
                type = types::binary();
            } else if (k.real) {
                type = types::float_();
            } else if (k.exact) {
                type = types::numeric(38, k.scale);
            } else if (k.whole) {
                type = types::bigint();
            } else {
                type = types::varchar(k.length);
            }
        }
        set.columns.push_back({rows.column_names().at(c), type, true});
    }
    set.rows = rows.rows();
    return set;
}

QByteArray write_xml_rowset(const xml_rowset& set, const write_progress& progress) {
    QString out;
    out += QStringLiteral("<xml xmlns:s='") + schema_ns + QStringLiteral("'\n\txmlns:dt='") + datatype_ns +
           QStringLiteral("'\n\txmlns:rs='") + rowset_ns + QStringLiteral("'\n\txmlns:z='") + row_ns +
           QStringLiteral("'>\n<s:Schema id='RowsetSchema'>\n"
                          "\t<s:ElementType name='row' content='eltOnly' rs:updatable='true'>\n");
    QStringList attribute_names;
    for (size_t i = 0; i < set.columns.size(); ++i) {
        const xml_rowset_column& c = set.columns[i];
        // A column name that is no XML name is carried in rs:name.
        const QString attribute = is_xml_name(c.name) ? c.name : QStringLiteral("c%1").arg(i);
        // Kept for the rows, whose attributes must carry the very names the schema gives. A third
        // column "part no" is named c2 in both places, and its real name stands once in rs:name.
        attribute_names << attribute;
        out += QStringLiteral("\t\t<s:AttributeType name='");
        append_escaped(out, attribute, c.name);
        out += QLatin1Char('\'');
        if (attribute != c.name) {
            out += QStringLiteral(" rs:name='");
            append_escaped(out, c.name, c.name);
            out += QLatin1Char('\'');
        }
        out += QStringLiteral(" rs:number='%1'").arg(i + 1);
        // A column that takes no nulls must say so with rs:maybenull='false', the mark
        // take_type_attributes reads.
        out += c.nullable ? QStringLiteral(" rs:nullable='true'") : QStringLiteral(" rs:maybenull='false'");
        out += QStringLiteral(" rs:writeunknown='true'>\n\t\t\t<s:datatype ") + datatype_of(c.type) +
               QStringLiteral("/>\n\t\t</s:AttributeType>\n");
    }
    out += QStringLiteral("\t\t<s:extends type='rs:rowbase'/>\n\t</s:ElementType>\n</s:Schema>\n<rs:data>\n");
    const auto total = static_cast<qint64>(set.rows.size());
    qint64 done = 0;
    for (const QVariantList& row : set.rows) {
        // The caller's bar moves and its cancel is heard every few hundred rows.
        if (progress && done % 256 == 0 && !progress(done, total))
            throw write_cancelled{};
        // Counted after the callback, so the calls report 0, 256, 512 and so on, and a cancel can
        // come before the first row is written.
        ++done;
        out += QStringLiteral("\t<z:row");
        for (size_t i = 0; i < set.columns.size(); ++i) {
            const QVariant v = row.value(static_cast<qsizetype>(i));
            // A null is left out of its row. An empty text is written as an empty attribute, so
            // the two stay apart when read back.
            if (v.isNull())
                continue;
            out += QLatin1Char(' ') + attribute_names.at(static_cast<qsizetype>(i)) + QStringLiteral("='");
            append_escaped(out, text_of(v, set.columns[i].type), set.columns[i].name);
            out += QLatin1Char('\'');
        }
        out += QStringLiteral("/>\n");
    }
    out += QStringLiteral("</rs:data>\n</xml>\n");
    // The last call also comes for a set without rows, as 0 of 0, so a callback must not divide by
    // the total. It can still cancel.
    if (progress && !progress(total, total))
        throw write_cancelled{};
    // The document has no XML declaration, and a reader then takes it as UTF-8, so the encoding
    // can't be changed here alone.
    return out.toUtf8();
}

namespace {

// Writes `document` whole into `path` through a temporary file beside it, or
// refuses with the notice of the file the user knows as `shown`.
void save_whole(const QString& path, const QByteArray& document, const QString& shown) {
    // QSaveFile gives the file its name only in commit(). When a step before it fails, the
    // temporary file is dropped and an earlier file at `path` stays as it was.
    QSaveFile file(path);
    // Cleared first, so that an error left from earlier work isn't reported for a step that sets
    // none. It is copied right after the failure, before other calls can change it.
    errno = 0;
    // The flush of its own: a commit after a write the disk cut short may
    // report success and leave the file cut short as well.
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size() || !file.flush() ||
        !file.commit()) {
        // The system's own words ("Unknown error" for a full disk at the
        // commit) tell a user nothing: the notice says what happened.
        const int os_error = errno;
        refuse(file_write_notice(shown, os_error));
    }
}

}  // namespace

void write_xml_rowset_file(const QString& path, const xml_rowset& set, const write_progress& progress) {
    // The document is made in full before the file is opened, so a cancel or a refused value
    // leaves an earlier file untouched.
    save_whole(path, write_xml_rowset(set, progress), path);
}

// Writes the files as one set: all are written under temporary names, the earlier ones are moved
// aside, and the new ones then take their names. A failure on the way undoes what was done.
// `document` is called with each index in order, and only one document is held at a time.
void write_file_set(const QString& folder, const QStringList& names,
                    const std::function<QByteArray(qsizetype)>& document) {
    const QDir dir(folder);
    // One mark for the run's temporary names, so that two workstations
    // writing into one folder never write into each other's files; the
    // leading dot keeps them out of a listing, and no set file is named so.
    const QString mark = QString::number(QRandomGenerator::global()->generate64(), 36);
    const auto beside = [&](const QString& name, const char* kind) {
        // For "a.xml" and "new" this gives ".a.xml.", the mark and ".new". It lies in the same
        // folder, so taking the final name is a rename within one file system.
        return dir.filePath(QLatin1Char('.') + name + QLatin1Char('.') + mark + QLatin1Char('.') +
                            QString::fromLatin1(kind));
    };
    QStringList written;  // the new files under their temporary names
    std::vector<std::pair<QString, QString>> aside;  // an earlier file and where it waits
    QStringList placed;   // the new files under their own names
    // The order matters: QFile::rename doesn't replace a file, so the new ones must be gone before
    // the earlier ones can return. A new file already placed has left its temporary name, and the
    // last loop finds nothing to remove for it.
    const auto undo = [&] {
        for (const QString& path : placed)
            QFile::remove(path);
        for (auto it = aside.rbegin(); it != aside.rend(); ++it)
            QFile::rename(it->second, it->first);
        for (const QString& path : written)
            QFile::remove(path);
    };
    try {
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString path = beside(names[i], "new");
            save_whole(path, document(i), dir.filePath(names[i]));
            written << path;
        }
        // Every new file is whole: the earlier ones step aside (a rename
        // needs no room), the new ones take their names, then the earlier
        // ones go.
        const QStringList present = dir.entryList(QDir::Files | QDir::Hidden);
        // Names are compared without case, so an earlier "A.XML" also steps aside for "a.xml"
        // where the file system would keep both. The listing was made before the first rename and
        // holds none of the "old" names.
        for (const QString& name : names)
            for (const QString& other : present)
                if (other.compare(name, Qt::CaseInsensitive) == 0) {
                    const QString from = dir.filePath(other), to = beside(other, "old");
                    errno = 0;
                    if (!QFile::rename(from, to)) {
                        const int os_error = errno;
                        refuse(file_write_notice(from, os_error));
                    }
                    aside.emplace_back(from, to);
                }
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString path = dir.filePath(names[i]);
            errno = 0;
            // Fails when a file of that name has appeared since the listing. It isn't in `placed`,
            // so undo leaves that file alone.
            if (!QFile::rename(written[i], path)) {
                const int os_error = errno;
                refuse(file_write_notice(path, os_error));
            }
            placed << path;
        }
    } catch (...) {
        // Also reached when `document` itself throws, as on a cancel; the exception goes on to the
        // caller after the clean-up.
        undo();
        throw;
    }
    // The whole set has its names now and undo is no longer called, so the earlier files can go.
    for (const auto& [from, to] : aside)
        QFile::remove(to);
}

xml_rowset read_xml_rowset(const QByteArray& document, const read_progress& progress) {
    QXmlStreamReader xml(document);
    xml.setNamespaceProcessing(true);
    // Only the byte order mark tells UTF-16 here. The result serves the progress figures alone;
    // the parser finds the encoding for itself.
    const bool utf16 = document.startsWith("\xff\xfe") || document.startsWith("\xfe\xff");
    const qint64 bytes_per_character = utf16 ? 2 : 1;
    std::vector<read_column> columns;
    QHash<QString, int> by_attribute;  // lower-case attribute name to column
    xml_rowset set;
    bool in_row_type = false, in_data = false, in_column = false, seen_schema = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Refused at the first such token, before any entity can be expanded. The built-in ones
        // such as &amp; and character references are resolved by the parser and don't arrive as
        // tokens.
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            refuse(QStringLiteral(" فايل XML تعريف DTD يا موجوديت دارد و خوانده نميشود .... "));
        if (token == QXmlStreamReader::EndElement) {
            const QStringView ns = xml.namespaceUri();
            const QStringView name = xml.name();
            if (same_uri(ns, schema_ns) && name == QLatin1String("ElementType"))
                in_row_type = false;
            else if (same_uri(ns, schema_ns) && name == QLatin1String("AttributeType"))
                in_column = false;
            else if (same_uri(ns, rowset_ns) && name == QLatin1String("data"))
                in_data = false;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView ns = xml.namespaceUri();
        const QStringView name = xml.name();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (same_uri(ns, schema_ns)) {
            if (name == QLatin1String("Schema")) {
                seen_schema = true;
            } else if (name == QLatin1String("ElementType")) {
                // Only the element type named "row" describes columns; the attribute types of
                // others are passed over.
                in_row_type = attributes.value(QString(), QStringLiteral("name")) == QLatin1String("row");
            } else if (name == QLatin1String("AttributeType") && in_row_type) {
                read_column c;
                c.attribute = attributes.value(QString(), QStringLiteral("name")).toString();
                // Set before take_type_attributes, which replaces it when the column carries its
                // real name in rs:name. The attribute name is kept apart, as the rows use that
                // one.
                c.column.name = c.attribute;
                take_type_attributes(c, attributes);
                if (c.attribute.isEmpty())
                    refuse(QStringLiteral(" فايل XML ستون بدون نام دارد .... "));
                columns.push_back(c);
                in_column = true;
            } else if (name == QLatin1String("datatype") && in_column) {
                // in_column is set only after a column was added and cleared at its end tag, so
                // back() exists and is the column this datatype belongs to.
                take_type_attributes(columns.back(), attributes);
            }
        } else if (same_uri(ns, rowset_ns)) {
            if (name == QLatin1String("data")) {
                in_data = true;
                for (size_t i = 0; i < columns.size(); ++i) {
                    // The types can be settled only now, as the datatype elements came after their
                    // columns were added. A column has the same position in `columns`, in the set
                    // and in each row.
                    columns[i].column.type = type_of(columns[i]);
                    set.columns.push_back(columns[i].column);
                    by_attribute.insert(columns[i].attribute.toLower(), static_cast<int>(i));
                }
            } else if (name == QLatin1String("update") || name == QLatin1String("delete")) {
                refuse(QStringLiteral(" فايل XML تغييرات ثبت نشده دارد و خوانده نميشود .... "));
            }
        } else if (same_uri(ns, row_ns) && name == QLatin1String("row") && in_data) {
            // Starts as one null for each column, so an attribute missing from the row reads as
            // null. Attributes with a namespace or a name the schema lacks are passed over.
            QVariantList row(static_cast<qsizetype>(columns.size()));
            for (const QXmlStreamAttribute& a : attributes) {
                if (!a.namespaceUri().isEmpty())
                    continue;
                const auto found = by_attribute.constFind(a.name().toString().toLower());
                if (found == by_attribute.constEnd())
                    continue;
                row[*found] = value_of(a.value().toString(), columns[static_cast<size_t>(*found)]);
            }
            set.rows.push_back(std::move(row));
            // The offset counts characters; in a UTF-16 document each takes two bytes.
            if (progress && set.rows.size() % 1000 == 0 &&
                !progress(std::min<qint64>(xml.characterOffset() * bytes_per_character, document.size()),
                          document.size()))
                throw read_cancelled{};
        }
    }
    // Comes before the checks below, so a cancel here wins over the notice of a broken document.
    if (progress && !progress(document.size(), document.size()))
        throw read_cancelled{};
    // The parser also reports its end after an error, so the loop may have stopped halfway. The
    // rows read until then are not given back.
    if (xml.hasError())
        // The notice first, where it went wrong after it; the parser's own
        // (English) words only last.
        refuse(QStringLiteral(" فايل XML معتبر نيست .... سطر %1 : ").arg(xml.lineNumber()) + xml.errorString());
    // The set gets its columns only when rs:data opens, so a schema without data is refused as
    // well. Data with columns but no rows is accepted.
    if (!seen_schema || set.columns.empty())
        refuse(QStringLiteral(" فايل XML مجموعه ركورد ذخيره شده نيست .... "));
    return set;
}

xml_rowset read_xml_rowset_file(const QString& path, const read_progress& progress) {
    // Tested before the file is opened, because readAll() takes it into memory whole. A missing
    // file has size 0 and is refused by the open below.
    if (QFileInfo(path).size() > xml_rowset_file_limit)
        refuse(file_too_large_notice + QFileInfo(path).fileName());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(QStringLiteral(" فايل ") + QFileInfo(path).fileName() + QStringLiteral(" باز نميشود : ") +
               file.errorString());
    try {
        return read_xml_rowset(file.readAll(), progress);
    } catch (const xml_rowset_error& e) {
        // The reader knows only bytes, so the file's name is added to its notice here.
        throw xml_rowset_error(e.text() + QStringLiteral(" فايل : ") + QFileInfo(path).fileName());
    }
}

}  // namespace db
