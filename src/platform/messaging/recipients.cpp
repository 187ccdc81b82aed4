#include "platform/messaging/recipients.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/row_set.h"
#include "platform/db/xml_rowset.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace messaging {

namespace {

QString address_source(list_kind kind) {
    switch (kind) {
    case list_kind::sms: return QStringLiteral("mobile");
    case list_kind::mail: return QStringLiteral("e_mail");
    case list_kind::fax: return QStringLiteral("fax");
    }
    return {};
}

bool usable_address(list_kind kind, const QString& address) {
    const QString a = address.trimmed();
    if (a.isEmpty())
        return false;
    return kind != list_kind::fax || a != QLatin1String(",");
}

}  // namespace

QString handover_table(list_kind kind) {
    switch (kind) {
    case list_kind::sms: return QStringLiteral("tmp_sms");
    case list_kind::mail: return QStringLiteral("Tmp_mail");
    case list_kind::fax: return QStringLiteral("Tmp_fax");
    }
    return {};
}

void write_handover(db::connection& conn, list_kind kind, const std::vector<handover_row>& rows) {
    const db::dialect& d = conn.sql();
    const QString table = handover_table(kind);
    if (d.temp_table_exists(conn, table))
        d.drop_temp_table(conn, table);
    using namespace db::types;
    QStringList columns;
    if (kind == list_kind::sms)
        columns << d.column_sql(QStringLiteral("subject"), varchar(200), true, {});
    for (const char* c : {"name", "e_mail", "fax", "mobile"})
        columns << d.column_sql(QString::fromLatin1(c), varchar(200), true, {});
    columns << d.column_sql(QStringLiteral("serial"), varchar(20), true, {});
    conn.exec_direct(d.create_temp_table_sql(table, columns));
    const QString insert = QStringLiteral("INSERT INTO ") + db::identifier(table) + QStringLiteral(" (serial, name, ") +
                           address_source(kind) + (kind == list_kind::sms ? QStringLiteral(", subject") : QString()) +
                           QStringLiteral(") VALUES (?, ?, ?") +
                           (kind == list_kind::sms ? QStringLiteral(", '')") : QStringLiteral(")"));
    for (const handover_row& r : rows) {
        if (!usable_address(kind, r.address))
            continue;
        // The name as the card composed it: its blanks are part of it.
        conn.exec(insert, {r.serial.trimmed().left(20), r.name.left(200), r.address.trimmed().left(200)});
    }
}

std::vector<recipient> take_handover(db::connection& conn, list_kind kind) {
    std::vector<recipient> out;
    const db::dialect& d = conn.sql();
    const QString table = handover_table(kind);
    if (!d.temp_table_exists(conn, table))
        return out;
    const QString address = address_source(kind);
    const QString text = kind == list_kind::sms ? QStringLiteral("subject") : QStringLiteral("''");
    const QString select = QStringLiteral("SELECT DISTINCT ") + text + QStringLiteral(" AS subject, ") + address +
                           QStringLiteral(" AS address, name FROM ") + db::identifier(table) +
                           QStringLiteral(" WHERE ") + address + QStringLiteral(" <> '' ORDER BY name, address, subject");
    const db::row_set found = conn.query(select);
    for (const QVariantList& r : found.rows()) {
        QString a = r.value(1).toString();
        if (!usable_address(kind, a))
            continue;
        if (kind == list_kind::fax && a.endsWith(QLatin1Char(',')))
            a.chop(1);
        out.push_back({a, r.value(2).toString(), r.value(0).toString(), QString::number(out.size() + 1)});
    }
    d.drop_temp_table(conn, table);
    return out;
}

QString list_address_column(list_kind kind) {
    switch (kind) {
    case list_kind::sms: return QStringLiteral("tel");
    case list_kind::mail: return QStringLiteral("email");
    case list_kind::fax: return QStringLiteral("fax");
    }
    return {};
}

QString list_file_name(list_kind kind, const QString& date, int hour, int minute) {
    const char* stem = kind == list_kind::sms ? "SMS_file" : kind == list_kind::mail ? "email_file" : "fax_file";
    return QString::fromLatin1(stem) + QString(date).remove(QLatin1Char('/')).left(8) + QLatin1Char('_') +
           QString::number(hour) + QLatin1Char('_') + QString::number(minute) + QStringLiteral(".xml");
}

void save_list_file(const QString& path, list_kind kind, const std::vector<recipient>& rows) {
    using namespace db::types;
    db::xml_rowset set;
    const QString address = list_address_column(kind);
    set.columns = {{QStringLiteral("subject"), varchar(200)},
                   {QStringLiteral("person_name"), varchar(200)},
                   {address, varchar(200)}};
    for (const recipient& r : rows)
        set.rows.push_back({kind == list_kind::sms ? r.text.trimmed().left(200) : QString(),
                            r.name.trimmed().left(200), r.address.trimmed().left(200)});
    try {
        db::write_xml_rowset_file(path, set);
    } catch (const std::exception& e) {
        throw list_file_error(e.what());
    }
}

std::vector<recipient> load_list_file(const QString& path, list_kind kind) {
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        throw list_file_error("no list file chosen");
    db::xml_rowset set;
    try {
        set = db::read_xml_rowset_file(path);
    } catch (const std::exception& e) {
        throw list_file_error(e.what());
    }
    const int name = set.column_index(QStringLiteral("person_name"));
    const int address = set.column_index(list_address_column(kind));
    const int subject = set.column_index(QStringLiteral("subject"));
    if (name < 0 || address < 0)
        throw list_file_error("not a list file of this kind");
    std::vector<recipient> out;
    out.reserve(set.rows.size());
    for (const QVariantList& r : set.rows)
        out.push_back({r.value(address).toString(), r.value(name).toString(),
                       kind == list_kind::sms && subject >= 0 ? r.value(subject).toString() : QString(), QString()});
    std::stable_sort(out.begin(), out.end(), [](const recipient& a, const recipient& b) { return a.name < b.name; });
    return out;
}

}  // namespace messaging
