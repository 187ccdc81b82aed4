#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace base_data {

// Whether a master's choice lists leave its inactive records out: the
// company's row of the master's settings table (`active`), made with the
// option off when missing.
bool inactive_left_out(db::connection& conn, const QString& setup_table, int company);
void set_inactive_left_out(db::connection& conn, const QString& setup_table, int company, bool on);

// What one master's settings window is made of.
struct inactive_setting_design {
    QString form_name;  // also the settings table
    QString caption;
    QString active_caption;
    QString rename_caption;
    QString rename_form;
    QString saved_notice;
};

// A master's settings window: the one option (reaching the choice lists when
// they are next bound: login, company or year change) and the way to the
// code and name change.
class inactive_setting_window : public QWidget {
public:
    inactive_setting_window(inactive_setting_design design, db::connection* conn, browse::prompts ask,
                            QWidget* parent);

    QCheckBox* mactive;
    QPushButton* SSCommand1;
    QPushButton* ok;
    QPushButton* anseraf;

private:
    db::connection& conn() const;

    inactive_setting_design design_;
    db::connection* conn_;
    browse::prompts ask_;
};

}  // namespace base_data
