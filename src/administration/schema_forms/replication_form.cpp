/*
 * Turns a replication status into display text and shows it in a label and two grids. refresh
 * reads the status over the shared connection, describe_replication translates it without touching
 * any widget, and fill rebuilds each grid from the result. The constructor runs the same refresh
 * once, and the button repeats it on demand.
 */
#include "administration/schema_forms/replication_form.h"

#include "administration/schema_forms/replication_texts.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace administration {
namespace {
// clear() deletes the old items and the header labels too, so the headers are set again on each
// call. The counts come before the contents because labels and items need existing columns and
// rows. The grid owns the items passed to setItem; a row shorter than the headers leaves its last
// cells empty.
void fill(QTableWidget* grid, const QStringList& headers, const std::vector<QStringList>& rows) {
    grid->clear();
    grid->setColumnCount(static_cast<int>(headers.size()));
    grid->setHorizontalHeaderLabels(headers);
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < rows[static_cast<size_t>(r)].size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows[static_cast<size_t>(r)].at(c)));
    // Each caption and each state read whole.
    grid->resizeColumnsToContents();
}

// The match is exact, including case. A word missing from the table is shown as the server sent
// it, so an unfamiliar state stays visible instead of turning blank.
QString shown_state(const QString& server_word) {
    for (const subscriber_state& s : subscriber_states)
        if (server_word == QLatin1String(s.server))
            return QString::fromUtf8(s.shown);
    return server_word;
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}
}  // namespace

// The loops copy each row before changing it, so `status` keeps the server's own words. Cells are
// found by position, which ties this code to the column order of slot_headers and
// subscriber_headers; the size checks let a short row pass through unchanged.
replication_view describe_replication(const replication_status& status) {
    replication_view v;
    QStringList lines;
    lines << (status.publications.isEmpty() ? no_publication
                                            : publications_label + status.publications.join(QStringLiteral(" ، ")));
    lines << status.notes;
    v.publications = lines.join(QLatin1Char('\n'));
    for (QStringList slot : status.slots) {
        // Only the exact text "true" counts as in use; anything else, an empty cell included,
        // reads as idle.
        if (slot.size() > 2)
            slot[2] = slot.at(2) == QLatin1String("true") ? slot_in_use : slot_idle;
        v.slots.push_back(slot);
    }
    for (QStringList subscriber : status.subscribers) {
        if (subscriber.size() > 1 && subscriber.at(1).isEmpty())
            subscriber[1] = local_address;
        if (subscriber.size() > 2)
            subscriber[2] = shown_state(subscriber.at(2));
        v.subscribers.push_back(subscriber);
    }
    return v;
}

replication_form::replication_form(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("replication_form"));
    setWindowTitle(replication_form_caption);
    setLayoutDirection(Qt::RightToLeft);
    explanation = new QLabel(replication_explanation, this);
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setWordWrap(true);
    publications = new QLabel(this);
    publications->setObjectName(QStringLiteral("publications"));
    publications->setWordWrap(true);
    slots_grid = new QTableWidget(this);
    slots_grid->setObjectName(QStringLiteral("SSDBGrid1"));
    subscribers_grid = new QTableWidget(this);
    subscribers_grid->setObjectName(QStringLiteral("SSDBGrid2"));
    for (QTableWidget* g : {slots_grid, subscribers_grid})
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_calc = new QPushButton(refresh_caption, this);
    m_calc->setObjectName(QStringLiteral("m_calc"));
    auto* all = new QVBoxLayout(this);
    all->addWidget(explanation);
    all->addWidget(publications);
    all->addWidget(caption(slots_caption, this));
    all->addWidget(slots_grid);
    all->addWidget(caption(subscribers_caption, this));
    all->addWidget(subscribers_grid);
    all->addWidget(m_calc);
    connect(m_calc, &QPushButton::clicked, this, [this] { refresh(); });
    // Puts the headers up before the first read, since refresh may return early or fail and would
    // then leave the grids without columns.
    fill(slots_grid, slot_headers, {});
    fill(subscribers_grid, subscriber_headers, {});
    refresh();
    resize(640, 480);
}

void replication_form::refresh() {
    // Without an open shared connection the window keeps what it showed before and reports
    // nothing.
    if (!db::has_shared() || !db::shared().is_open())
        return;
    try {
        // Reading and translating finish before any widget changes, so a database error at this
        // point leaves the earlier contents in place and is only reported.
        const replication_view v = describe_replication(read_replication_status(db::shared()));
        publications->setText(v.publications);
        fill(slots_grid, slot_headers, v.slots);
        fill(subscribers_grid, subscriber_headers, v.subscribers);
    } catch (const db::db_exception& e) {
        startup::report_error(e.error());
    }
}

}  // namespace administration
