#include "administration/schema_forms/update_database.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "administration/schema_forms/year_upgrade.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "platform/ui/busy.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace administration {

update_database::update_database(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("update_database"));
    setWindowTitle(update_database_caption);
    setLayoutDirection(Qt::RightToLeft);
    databases = new QListWidget(this);
    databases->setObjectName(QStringLiteral("databases"));
    report = new QPlainTextEdit(this);
    report->setObjectName(QStringLiteral("report"));
    report->setReadOnly(true);
    m_calc = new QPushButton(QStringLiteral("بروز رساني بانک اطلاعاتي"), this);
    m_calc->setObjectName(QStringLiteral("m_calc"));
    m_exit = new QPushButton(QStringLiteral("خروج"), this);
    m_exit->setObjectName(QStringLiteral("m_exit"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_calc);
    buttons->addWidget(m_exit);
    auto* all = new QVBoxLayout(this);
    all->addWidget(databases);
    all->addWidget(report);
    all->addLayout(buttons);
    connect(m_calc, &QPushButton::clicked, this, [this] { run_chosen(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);

    if (db::has_shared()) {
        try {
            for (const QString& name : year_databases(db::shared().settings())) {
                auto* item = new QListWidgetItem(name, databases);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        } catch (const db::db_exception& e) {
            startup::report_error(e.error());
        }
    }
    resize(420, 360);
}

void update_database::run_chosen() {
    if (!db::has_shared())
        return;
    QStringList chosen;
    for (int i = 0; i < databases->count(); ++i)
        if (databases->item(i)->checkState() == Qt::Checked)
            chosen << databases->item(i)->text();
    if (chosen.isEmpty())
        return;
    ui::begin_busy();
    const auto results = upgrade_year_databases(db::shared().settings(), chosen);
    ui::end_busy();
    report->clear();
    for (const upgrade_result& r : results)
        report->appendPlainText(r.database + (r.ok ? QStringLiteral(" : انجام گرديد") : QStringLiteral(" : ") + r.message));
}

}  // namespace administration
