#pragma once

#include "administration/schema_forms/year_upgrade.h"

#include <QWidget>

class QTableWidget;
class QLabel;
class QPushButton;

namespace administration {

// What the window shows of a replication status, in the user's words: the
// line over the grids (the publications, or that there are none, and why
// the set-up left any alone) and the grids' rows, the server's words for a
// slot's use and a subscriber's state put into Persian. Names and log
// positions stay as the server gives them.
struct replication_view {
    QString publications;
    std::vector<QStringList> slots;
    std::vector<QStringList> subscribers;
};
replication_view describe_replication(const replication_status& status);

// A read-only monitor of the year database's replication: its publications,
// the server's replication slots and its connected subscribers.
class replication_form : public QWidget {
public:
    explicit replication_form(QWidget* parent = nullptr);

    QLabel* explanation;
    QLabel* publications;
    QTableWidget* slots_grid;
    QTableWidget* subscribers_grid;
    QPushButton* m_calc;

    void refresh();
};

inline const QString replication_form_caption = QStringLiteral("همسان سازي");

}  // namespace administration
