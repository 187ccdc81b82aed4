#include "automation/cartable/personal/message_send.h"

#include "automation/cartable/personal/file_checks.h"
#include "automation/cartable/personal/personal_texts.h"
#include "platform/db/connection.h"
#include "platform/db/column_fit.h"

namespace cartable::personal {

namespace workflow = automation::workflow;

std::optional<refusal> check_message(const message& m) {
    if (m.text.trimmed().isEmpty())
        return refusal{no_message_text, QStringLiteral("mmessage")};
    if (m.recipients.isEmpty())
        return refusal{no_message_user, QStringLiteral("SSDBGrid1")};
    if (const QString refused = path_refusal(m.path); !refused.isEmpty())
        return refusal{refused, QStringLiteral("mpath")};
    const struct {
        const char* table;
        const char* column;
        QString text;
        const char* focus;
    } sized[] = {{"dabir_auto_car", "attach", m.text.trimmed(), "mmessage"},
                 {"data_public", "path", m.path.trimmed(), "mpath"}};
    for (const auto& v : sized) {
        const QString refused =
            db::typed_value_refusal(QString::fromLatin1(v.table), QString::fromLatin1(v.column), v.text);
        if (!refused.isEmpty())
            return refusal{refused, QString::fromLatin1(v.focus)};
    }
    for (const QString& name : m.recipients) {
        const QString refused = db::typed_value_refusal(QStringLiteral("dabir_auto_arja"), QStringLiteral("mahal"),
                                                        name.trimmed());
        if (!refused.isEmpty())
            return refusal{refused, QStringLiteral("SSDBGrid1")};
    }
    return std::nullopt;
}

std::vector<QStringList> enabled_users(db::connection& conn, int company, const QString& second) {
    std::vector<QStringList> users;
    for (const QVariantList& r : conn.query(QStringLiteral("SELECT DISTINCT name, ") + second +
                                                QStringLiteral(" FROM carbar WHERE company = ? AND active = 0 ORDER BY name"),
                                            {company})
                                     .rows())
        users.push_back({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
    return users;
}

std::vector<QStringList> message_users(db::connection& conn, int company) {
    return enabled_users(conn, company, QStringLiteral("computer_name"));
}

std::optional<workflow::sent_item> send_message(db::connection& conn, const message& m) {
    workflow::item it;
    it.mozoh = message_subject;
    it.attach = m.text.trimmed();
    for (const QString& name : m.recipients)
        it.recipients.push_back({name, message_priority, message_action});
    auto files = workflow::read_files({m.path});
    if (!files)
        return std::nullopt;
    it.files = std::move(*files);
    it.files_attach = m.text.trimmed();
    it.referral_log_head = message_referral_log_head;
    it.insert_log_head = message_insert_log_head;
    it.insert_logged_after_referrals = true;
    it.inbox_time = false;
    return workflow::send_item(conn, it);
}

}  // namespace cartable::personal
