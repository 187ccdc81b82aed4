#include "automation/cartable/personal/phone_book_tab.h"

#include "automation/cartable/personal/personal_texts.h"
#include "automation/cartable/personal/phone_book_rows.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/login_state.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace cartable::personal {

phone_book_tab::phone_book_tab(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("phone_book_tab"));
    SSDBGrid2 = new ui::item_grid(this);
    SSDBGrid2->setObjectName(QStringLiteral("SSDBGrid2"));
    // Each cell takes no more than its column holds.
    SSDBGrid2->set_columns({{QStringLiteral("desc"), QStringLiteral("توضيحات"), 3000, 1000},
                            {QStringLiteral("fax"), QStringLiteral("فكس"), 1400, 20},
                            {QStringLiteral("mobile"), QStringLiteral("موبايل"), 1400, 20},
                            {QStringLiteral("tel"), QStringLiteral("تلفن"), 1400, 20},
                            {QStringLiteral("family"), QStringLiteral("فاميلي"), 1600, 20},
                            {QStringLiteral("name"), QStringLiteral("نام"), 1400, 20}});
    SSDBGrid2->set_enter_rule(ui::enter_rule::as_tab);
    SSDBGrid2->set_reports_position(true);
    SSDBGrid2->set_notice([this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    });
    m_update = new QPushButton(save_tip, this);
    m_update->setObjectName(QStringLiteral("m_update"));
    m_update->setToolTip(save_tip);

    auto* box = new QGroupBox(phone_book_caption, this);
    auto* inside = new QVBoxLayout(box);
    inside->addWidget(SSDBGrid2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_update);
    buttons->addStretch();
    inside->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    connect(m_update, &QPushButton::clicked, this, [this] { save(); });
}

db::connection& phone_book_tab::conn() const {
    return conn_ ? *conn_ : db::shared();
}

void phone_book_tab::load() {
    const startup::login_state_values& s = startup::login_state();
    SSDBGrid2->set_rows(phone_book_rows(conn(), s.active_company, s.active_user_name));
    if (SSDBGrid2->data_row_count() > 0)
        SSDBGrid2->setCurrentCell(0, SSDBGrid2->currentColumn() < 0 ? 0 : SSDBGrid2->currentColumn());
}

void phone_book_tab::save() {
    if (!SSDBGrid2->finish_editing())
        return;
    const startup::login_state_values& s = startup::login_state();
    try {
        save_phone_book(conn(), s.active_company, s.active_user_name, SSDBGrid2->data_rows());
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        return;
    }
    if (SSDBGrid2->data_row_count() > 0)
        SSDBGrid2->setCurrentCell(0, std::max(0, SSDBGrid2->currentColumn()));
    if (ask_.short_notice)
        ask_.short_notice(saved_notice);
}

}  // namespace cartable::personal
