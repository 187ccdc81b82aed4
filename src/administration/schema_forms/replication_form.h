#pragma once

#include <QWidget>

class QTableWidget;
class QLabel;
class QPushButton;

namespace administration {

// A read-only monitor of the year database's replication: its publications,
// the server's replication slots and its connected subscribers.
class replication_form : public QWidget {
public:
    explicit replication_form(QWidget* parent = nullptr);

    QLabel* publications;
    QTableWidget* slots_grid;
    QTableWidget* subscribers_grid;
    QPushButton* m_calc;

    void refresh();
};

inline const QString replication_form_caption = QStringLiteral("همسان سازي");

}  // namespace administration
