#include "automation/cartable/core/inbox.h"
#include "automation/cartable/payam_logic.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace cartable {

namespace {

const QString pending_select = QStringLiteral(
    "SELECT serial, no, zaman_arja, olaviat, faras, aghdam, mozoh, radif, sanad, pasokh, status, pasokh2 "
    "FROM dabir_inbox WHERE company = ? AND girandeh = ? AND rtrim(coalesce(pasokh, '')) = ''");

QString text_of(const QVariant& v) { return v.toString().trimmed(); }

}  // namespace

std::vector<QStringList> pending_rows(db::connection& conn, int company, const QString& recipient, shown_in list) {
    QString statement = pending_select;
    if (list != shown_in::received)
        statement += QStringLiteral(" AND rtrim(no) <> '11'");
    statement += QStringLiteral(" ORDER BY date, serial");
    const db::row_set found = conn.query(statement, {company, recipient.trimmed()});
    std::vector<QStringList> rows;
    rows.reserve(static_cast<std::size_t>(found.record_count()));
    for (const QVariantList& r : found.rows()) {
        QStringList cells;
        cells.reserve(pending_columns);
        cells << text_of(r[0]) << kind_shown(r[1].toString(), list) << text_of(r[2]) << text_of(r[3])
              << text_of(r[4]) << text_of(r[5]) << text_of(r[6]) << QString() << text_of(r[7]) << text_of(r[8])
              << text_of(r[9]) << text_of(r[10]) << text_of(r[11]);
        rows.push_back(std::move(cells));
    }
    return rows;
}

current_item pending_item(const QStringList& cells, cartable_tab list) {
    current_item i;
    i.serial = cells.value(pending_serial).toLongLong();
    i.sanad = cells.value(pending_sanad).toLongLong();
    i.radif = cells.value(pending_radif).toInt();
    i.kind_name = cells.value(pending_no);
    const std::optional<int> code = kind_code(i.kind_name);
    i.no = code && !(list != cartable_tab::received && *code == kind::contracts) ? QString::number(*code) : i.kind_name;
    i.faras = cells.value(pending_faras);
    i.aghdam = cells.value(pending_aghdam);
    i.mozoh = cells.value(pending_mozoh);
    i.pasokh = cells.value(pending_pasokh);
    i.status = cells.value(pending_status);
    i.pasokh2 = cells.value(pending_pasokh2);
    return i;
}

std::optional<QString> substituted_member(db::connection& conn, int company, const QString& user) {
    const db::row_set found = conn.query(
        QStringLiteral("SELECT name FROM dabir_adari WHERE company = ? AND person_add = ?"), {company, user.trimmed()});
    if (found.record_count() == 0)
        return std::nullopt;
    return found.rows().front().value(0).toString().trimmed();
}

bool add_notebook_reminder(db::connection& conn, int company, const QString& user, const QString& login_date,
                           const QString& server_date_time) {
    const QString name = user.trimmed();
    db::transaction tx(conn, db::transaction::write_lock, inbox_lock_key());
    const qint64 alarms = conn.scalar(QStringLiteral("SELECT count(*) FROM dabir_auto_daily WHERE company = ? AND "
                                                     "carbar = ? AND date = ? AND alarm = 1"),
                                      {company, name, login_date})
                              .toLongLong();
    if (alarms == 0)
        return false;
    const qint64 reminders = conn.scalar(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE company = ? AND "
                                                        "no = '9' AND date = ? AND girandeh = ?"),
                                         {company, login_date, name})
                                 .toLongLong();
    if (reminders > 0)
        return false;
    inbox_row row;
    row.company = company;
    row.date = login_date;
    row.girandeh = name;
    row.faras = name;
    row.no = QString::number(kind::notebook);
    row.mozoh = kind_name(kind::notebook);
    row.aghdam = QStringLiteral("لطفا دفتر يادداشت بررسي گردد");
    row.zaman_arja = server_date_time.trimmed();
    add_inbox_row(conn, row);
    tx.commit();
    return true;
}

QStringList member_names(db::connection& conn, int company) {
    QStringList names;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT name FROM dabir_adari WHERE company = ? ORDER BY name"), {company}).rows()) {
        const QString name = r.value(0).toString().trimmed();
        if (!names.contains(name))
            names << name;
    }
    return names;
}

QString notice_board(db::connection& conn, int company) {
    const db::row_set found = conn.query(QStringLiteral("SELECT tablo FROM dabir_setup WHERE company = ?"), {company});
    if (found.record_count() == 0)
        return {};
    return QStringLiteral("\r\n") + found.rows().front().value(0).toString();
}

std::vector<lookback_record> lookback_records(db::connection& conn, int company, const QString& user, lookback list,
                                              const lookback_filter& filter) {
    QString statement = QStringLiteral(
        "SELECT serial, sanad, radif, mozoh, faras, girandeh, no, pasokh, status, aghdam, pasokh2, olaviat, zaman_arja, "
        "zaman_pasokh, person_pasokh FROM dabir_inbox WHERE company = ? AND date BETWEEN ? AND ?");
    QVariantList params{company, filter.from, filter.to};
    if (list == lookback::answered) {
        statement += QStringLiteral(" AND girandeh = ? AND rtrim(coalesce(pasokh, '')) <> ''");
        params << user.trimmed();
        if (!filter.other.trimmed().isEmpty()) {
            statement += QStringLiteral(" AND faras = ?");
            params << filter.other.trimmed();
        }
    } else {
        statement += QStringLiteral(" AND faras = ?");
        params << user.trimmed();
        if (!filter.other.trimmed().isEmpty()) {
            statement += QStringLiteral(" AND girandeh = ?");
            params << filter.other.trimmed();
        }
    }
    if (const std::optional<int> code = kind_code(filter.kind)) {
        statement += QStringLiteral(" AND rtrim(no) = ?");
        params << QString::number(*code);
    }
    statement += QStringLiteral(" ORDER BY date, serial");
    std::vector<lookback_record> records;
    for (const QVariantList& r : conn.query(statement, params).rows()) {
        lookback_record rec;
        current_item& i = rec.item;
        i.serial = r[0].toLongLong();
        i.sanad = r[1].toLongLong();
        i.radif = r[2].toInt();
        i.mozoh = text_of(r[3]);
        i.faras = text_of(r[4]);
        i.girandeh = text_of(r[5]);
        i.no = text_of(r[6]);
        i.kind_name = kind_shown(i.no, shown_in::other_lists);
        i.pasokh = text_of(r[7]);
        i.status = text_of(r[8]);
        i.aghdam = text_of(r[9]);
        i.pasokh2 = text_of(r[10]);
        rec.olaviat = text_of(r[11]);
        rec.zaman_arja = text_of(r[12]);
        rec.zaman_pasokh = text_of(r[13]);
        rec.person_pasokh = text_of(r[14]);
        records.push_back(std::move(rec));
    }
    return records;
}

QStringList lookback_cells(const lookback_record& r, lookback list) {
    return {r.olaviat,
            list == lookback::answered ? r.item.faras : r.item.girandeh,
            r.item.mozoh,
            r.item.aghdam,
            r.item.kind_name,
            r.zaman_arja,
            r.item.pasokh,
            r.zaman_pasokh,
            QString(),
            r.person_pasokh};
}

}  // namespace cartable
