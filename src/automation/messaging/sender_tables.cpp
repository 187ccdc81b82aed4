#include "automation/messaging/sender_tables.h"

#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/text/persian_date.h"
#include "schema/catalogue.h"
#include "startup/login_state.h"

namespace automation {

namespace {

void declare_log(schema::catalogue& tables, const QString& name) {
    using namespace db::types;
    tables.add(schema::table(name)
                   .col(QStringLiteral("datetime"), varchar(30))
                   .col(QStringLiteral("serial"), int_())
                   .col(QStringLiteral("name"), varchar(50))
                   .col(QStringLiteral("amal"), varchar(200))
                   .col(QStringLiteral("attach"), varchar(500))
                   .col(QStringLiteral("company"), smallint())
                   .idx(name.toLower() + QStringLiteral("_company"), {QStringLiteral("company"), QStringLiteral("datetime")}));
}

void declare_mail_setup(schema::catalogue& tables, const QString& name) {
    using namespace db::types;
    const QString e;
    tables.add(schema::table(name)
                   .req(QStringLiteral("company"), smallint(), 0)
                   .req(QStringLiteral("display_name"), varchar(64), e)
                   .req(QStringLiteral("user_name"), varchar(64), e)
                   .req(QStringLiteral("pass_word"), varchar(64), e)
                   .req(QStringLiteral("mail_server"), varchar(64), e)
                   .req(QStringLiteral("mail_address"), varchar(64), e)
                   .req(QStringLiteral("mail_port"), varchar(64), e)
                   .req(QStringLiteral("ssl"), smallint(), 0)
                   .req(QStringLiteral("file_attach1"), varchar(1000), e)
                   .req(QStringLiteral("file_attach2"), varchar(1000), e)
                   .req(QStringLiteral("file_attach3"), varchar(1000), e)
                   .req(QStringLiteral("subject"), varchar(64), e)
                   .req(QStringLiteral("body"), text(), e)
                   .idx(name + QStringLiteral("_company"), {QStringLiteral("company")}, true));
}

}  // namespace

void declare_sender_tables(schema::catalogue& tables) {
    using namespace db::types;
    const QString e;
    auto sms = schema::table(QStringLiteral("sms_setup"));
    sms.req(QStringLiteral("company"), smallint(), 0)
        .req(QStringLiteral("select_sms"), varchar(100), e)
        .req(QStringLiteral("mode"), varchar(30), e)
        .req(QStringLiteral("protocol"), varchar(30), e)
        .req(QStringLiteral("parameter"), varchar(30), e)
        .req(QStringLiteral("port"), varchar(10), e);
    for (int i = 1; i <= 4; ++i)
        sms.req(QStringLiteral("carbar%1").arg(i), varchar(50), e).req(QStringLiteral("password%1").arg(i), varchar(50), e);
    sms.req(QStringLiteral("subject"), varchar(200), e)
        .req(QStringLiteral("no_sms"), bigint(), 1)
        .idx(QStringLiteral("sms_setup_company"), {QStringLiteral("company")}, true);
    tables.add(sms);
    declare_mail_setup(tables, QStringLiteral("mail_setup"));
    declare_mail_setup(tables, QStringLiteral("fax_setup"));
    declare_log(tables, QStringLiteral("SMS_carbar_control"));
    declare_log(tables, QStringLiteral("fax_carbar_control"));
    tables.add(schema::table(QStringLiteral("mail_carbar_control"))
                   .col(QStringLiteral("recipients"), text())
                   .col(QStringLiteral("copy_recipients"), text())
                   .col(QStringLiteral("blind_copy_recipients"), text())
                   .col(QStringLiteral("subject"), varchar(255))
                   .col(QStringLiteral("body"), text())
                   .col(QStringLiteral("body_format"), varchar(20))
                   .col(QStringLiteral("file_attachments"), text())
                   .col(QStringLiteral("send_request_date"), varchar(30))
                   .col(QStringLiteral("sent_date"), varchar(30))
                   .col(QStringLiteral("sent_status"), varchar(8))
                   .col(QStringLiteral("company"), smallint())
                   .idx(QStringLiteral("mail_carbar_control_company"),
                        {QStringLiteral("company"), QStringLiteral("sent_status")}));
}

QVariantMap read_setup(db::connection& conn, const QString& table, int company) {
    const QString select = QStringLiteral("SELECT * FROM ") + db::identifier(table) + QStringLiteral(" WHERE company = ?");
    db::row_set found = conn.query(select, {company});
    if (found.record_count() == 0) {
        conn.exec(QStringLiteral("INSERT INTO ") + db::identifier(table) + QStringLiteral(" (company) VALUES (?)"), {company});
        found = conn.query(select, {company});
    }
    QVariantMap out;
    if (found.record_count() == 0)
        return out;
    const QVariantList& row = found.rows().front();
    for (int c = 0; c < found.column_count(); ++c)
        out.insert(found.column_names().at(c).toLower(), row.value(c));
    return out;
}

QString write_setup(db::connection& conn, const QString& table, int company, const QVariantMap& values,
                    std::optional<int> user) {
    QStringList sets;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.value().typeId() == QMetaType::QString) {
            const QString refusal = db::typed_value_refusal(table, it.key(), it.value().toString());
            if (!refusal.isEmpty())
                return refusal;
        }
        sets << db::identifier(it.key()) + QStringLiteral(" = ?");
        params << it.value();
    }
    if (sets.isEmpty())
        return {};
    params << company;
    QString where = QStringLiteral(" WHERE company = ?");
    if (user) {
        where += QStringLiteral(" AND serial = ?");
        params << *user;
    }
    conn.exec(QStringLiteral("UPDATE ") + db::identifier(table) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                  where,
              params);
    return {};
}

void write_send_log(db::connection& conn, const QString& table, const QString& stamp, const QString& amal,
                    const QString& attach) {
    const auto& s = startup::login_state();
    conn.exec(QStringLiteral("INSERT INTO ") + db::identifier(table) +
                  QStringLiteral(" (datetime, serial, name, amal, attach, company) VALUES (?, ?, ?, ?, ?, ?)"),
              {stamp, s.user_serial, s.active_user_name.left(50), amal.left(200), attach.left(500), s.active_company});
}

db::row_set read_send_log(db::connection& conn, const QString& table, const QStringList& columns, int company,
                          const QString& from, const QString& to, std::optional<int> user) {
    QStringList names;
    for (const QString& c : columns)
        names << db::identifier(c);
    QString statement = QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                        db::identifier(table) +
                        QStringLiteral(" WHERE company = ? AND substr(datetime, 1, 10) BETWEEN ? AND ?");
    QVariantList params{company, from, to};
    if (user) {
        statement += QStringLiteral(" AND serial = ?");
        params << *user;
    }
    statement += QStringLiteral(" ORDER BY datetime");
    return conn.query(statement, params);
}

void clear_send_log(db::connection& conn, const QString& table, int company) {
    db::transaction t(conn);
    conn.exec(QStringLiteral("DELETE FROM ") + db::identifier(table) + QStringLiteral(" WHERE company = ?"), {company});
    write_send_log(conn, table, calendar::server_date_time(conn), QString(), clearing_text);
    t.commit();
}

}  // namespace automation
