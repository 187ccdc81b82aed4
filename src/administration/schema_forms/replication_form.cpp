#include "administration/schema_forms/replication_form.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "administration/schema_forms/year_upgrade.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace administration {
namespace {
void fill(QTableWidget* grid, const QStringList& headers, const std::vector<QStringList>& rows) {
    grid->clear();
    grid->setColumnCount(static_cast<int>(headers.size()));
    grid->setHorizontalHeaderLabels(headers);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < rows[static_cast<size_t>(r)].size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[static_cast<size_t>(r)].at(c)));
}
}  // namespace

replication_form::replication_form(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("replication_form"));
    setWindowTitle(replication_form_caption);
    setLayoutDirection(Qt::RightToLeft);
    publications = new QLabel(this);
    publications->setObjectName(QStringLiteral("publications"));
    slots_grid = new QTableWidget(this);
    slots_grid->setObjectName(QStringLiteral("SSDBGrid1"));
    subscribers_grid = new QTableWidget(this);
    subscribers_grid->setObjectName(QStringLiteral("SSDBGrid2"));
    for (QTableWidget* g : {slots_grid, subscribers_grid})
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_calc = new QPushButton(QStringLiteral("بروزآوري"), this);
    m_calc->setObjectName(QStringLiteral("m_calc"));
    auto* all = new QVBoxLayout(this);
    all->addWidget(publications);
    all->addWidget(slots_grid);
    all->addWidget(subscribers_grid);
    all->addWidget(m_calc);
    connect(m_calc, &QPushButton::clicked, this, [this] { refresh(); });
    refresh();
    resize(640, 420);
}

void replication_form::refresh() {
    if (!db::has_shared() || !db::shared().is_open())
        return;
    try {
        const replication_status s = read_replication_status(db::shared());
        publications->setText((QStringList{s.publications.join(QStringLiteral(" ، "))} + s.notes).join(QLatin1Char('\n')));
        fill(slots_grid, {QStringLiteral("slot_name"), QStringLiteral("plugin"), QStringLiteral("active"), QStringLiteral("restart_lsn")},
             s.slots);
        fill(subscribers_grid,
             {QStringLiteral("application_name"), QStringLiteral("client_addr"), QStringLiteral("state"),
              QStringLiteral("sent_lsn"), QStringLiteral("replay_lsn")},
             s.subscribers);
    } catch (const db::db_exception& e) {
        startup::report_error(e.error());
    }
}

}  // namespace administration
