#include "base_data/centers/center_setup.h"

#include "base_data/centers/center_texts_more.h"
#include "platform/db/connection.h"
#include "platform/ui/escape_close.h"
#include "startup/forms/show_form.h"
#include "platform/ui/zoom.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace centers {

bool inactive_left_out(db::connection& conn, int company) {
    const QString read = QStringLiteral("SELECT active FROM center_setup WHERE company = ?") + conn.sql().top(1);
    QVariant active = conn.scalar(read, {company});
    if (active.isNull() && conn.scalar(QStringLiteral("SELECT count(*) FROM center_setup WHERE company = ?"), {company})
                                   .toLongLong() == 0) {
        conn.exec(QStringLiteral("INSERT INTO center_setup (company) VALUES (?)"), {company});
        active = conn.scalar(read, {company});
    }
    return active.toInt() == 1;
}

void set_inactive_left_out(db::connection& conn, int company, bool on) {
    conn.exec(QStringLiteral("UPDATE center_setup SET active = ? WHERE company = ?"), {on ? 1 : 0, company});
}

center_setup::center_setup(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("center_setup"));
    setWindowTitle(setup_caption);
    setLayoutDirection(Qt::RightToLeft);
    auto* g = new QGridLayout(this);
    mactive = new QCheckBox(setup_active_caption, this);
    mactive->setObjectName(QStringLiteral("mactive"));
    g->addWidget(mactive, 0, 0, 1, 3);
    SSCommand1 = new QPushButton(setup_rename_caption, this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    g->addWidget(SSCommand1, 1, 0, 1, 3);
    ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    anseraf = new QPushButton(this);
    anseraf->setObjectName(QStringLiteral("anseraf"));
    anseraf->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    g->addWidget(ok, 2, 0);
    g->addWidget(anseraf, 2, 1);
    ui::install_escape_close(this);
    connect(ok, &QPushButton::clicked, this, [this] {
        try {
            set_inactive_left_out(this->conn(), startup::login_state().active_company, mactive->isChecked());
        } catch (const db::db_exception& e) {
            if (ask_.error)
                ask_.error(e.error());
            return;
        }
        if (ask_.short_notice)
            ask_.short_notice(setup_saved);
    });
    connect(anseraf, &QPushButton::clicked, this, [this] { ui::escape_closes_form(this, Qt::Key_Escape); });
    connect(SSCommand1, &QPushButton::clicked, this, [] { startup::show_form(QStringLiteral("center_rename_code")); });
    resize(420, 160);
    ui::place_form(this, startup::login_state().zoom_percent, 0);
    try {
        mactive->setChecked(inactive_left_out(this->conn(), startup::login_state().active_company));
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
    }
}

db::connection& center_setup::conn() const { return conn_ ? *conn_ : db::shared(); }

}  // namespace centers
