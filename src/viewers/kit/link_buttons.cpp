#include "viewers/kit/link_buttons.h"

#include "platform/db/connection.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/main_form.h"
#include "startup/forms/show_form.h"
#include "viewers/kit/viewer_texts.h"

#include <QPushButton>
#include <QStringList>

namespace viewers {

namespace {

bool exists(db::connection& conn, const link_rule& rule, qint64 number, int company) {
    QString statement = QStringLiteral("SELECT count(*) FROM ") + db::identifier(rule.table) +
                        QStringLiteral(" WHERE company = ? AND ") + db::identifier(rule.key) + QStringLiteral(" = ?");
    QVariantList params{company, number};
    if (!rule.kinds.empty()) {
        QStringList marks;
        for (int k : rule.kinds) {
            marks << QStringLiteral("?");
            params << k;
        }
        statement += QStringLiteral(" AND no_sanad IN (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
    }
    return conn.scalar(statement, params).toLongLong() > 0;
}

}  // namespace

link_outcome follow_link(db::connection& conn, const link_rule& rule, qint64 number, int company, bool may_view) {
    for (link_step step : rule.steps) {
        switch (step) {
        case link_step::zero_stops:
            if (number == 0)
                return {};
            break;
        case link_step::must_exist:
            if (number != 0 && !exists(conn, rule, number, company))
                return {rule.missing, {}};
            break;
        case link_step::needs_right:
            if (!may_view)
                return {texts::no_viewing_right, {}};
            break;
        case link_step::quiet_right:
            if (!may_view)
                return {};
            break;
        }
    }
    if (number == 0)
        return {};
    if (!startup::is_registered(rule.form))
        return {texts::not_available, {}};
    return {{}, rule.form};
}

void press_link(db::connection& conn, const link_rule& rule, qint64 number,
                const std::function<void(const QString&)>& notice) {
    const startup::login_state_values& login = startup::login_state();
    const link_outcome o = follow_link(conn, rule, number, login.active_company, login.right_amkan_royat);
    if (!o.notice.isEmpty()) {
        notice(o.notice);
        return;
    }
    if (o.open.isEmpty())
        return;
    if (rule.entry)
        startup::to_show().*rule.entry = double(number);
    startup::show_form(o.open);
}

QPushButton* link_button(QWidget* parent, const char* name) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    b->setFixedSize(ui::twips_to_pixels(300), ui::twips_to_pixels(330));
    b->setIcon(startup::data_form().ImageList3.picture(2));
    return b;
}

link_rule voucher_link() {
    link_rule r{{link_step::must_exist, link_step::needs_right, link_step::zero_stops},
                QStringLiteral("hasab_sanad"), {}, texts::no_such_document, QStringLiteral("hasab_sanad_view"),
                &startup::records_to_show::hasab_sanad_to_show};
    r.key = QStringLiteral("paygir");
    return r;
}

}  // namespace viewers
