#pragma once

#include <QDialog>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace administration {

// Brings the chosen year databases up to the declared schema, each on its own
// connection, and reports every result.
class update_database : public QDialog {
public:
    explicit update_database(QWidget* parent = nullptr);

    QListWidget* databases;
    QPushButton* m_calc;
    QPushButton* m_exit;
    QPlainTextEdit* report;

    void run_chosen();
};

inline const QString update_database_caption = QStringLiteral("بروزآوري بانک اطلاعاتي");

}  // namespace administration
