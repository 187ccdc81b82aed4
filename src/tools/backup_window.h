#pragma once

#include "tools/backup.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tools {

// The save-history tables of the family that the clean-up empties, in order.
const QStringList& save_history_tables();

// The backup dialog: backs up the fiscal year's database into one to ten
// verified pieces, keeps the reminder hour and empties the save histories.
class backup_system : public QDialog {
public:
    explicit backup_system(QWidget* parent = nullptr);

    QLineEdit* Text1;
    QLineEdit* Text2;
    QComboBox* mnumber;
    QCheckBox* with_compress;
    QLabel* Label1;
    QLabel* Label5;
    QPushButton* help;
    QPushButton* MDELETE;
    QPushButton* Command1;
    QPushButton* Command2;
    QComboBox* mclock;

    // The backup; true when it was written, verified and logged.
    bool run_backup();
    // Saves the reminder hour of mclock (on leaving the box).
    void save_clock();
    // Empties the save histories after the question.
    void clean_histories();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    int timeout_seconds_ = 100;
};

}  // namespace tools
