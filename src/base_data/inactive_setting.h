#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QWidget>

class QCheckBox;
class QGridLayout;
class QGroupBox;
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
// code and name change. A master with more settings adds its frames to the
// free rows of the grid and stores them with the option in `store`.
class inactive_setting_window : public QWidget {
public:
    inactive_setting_window(inactive_setting_design design, db::connection* conn, browse::prompts ask,
                            QWidget* parent);

    QCheckBox* mactive;
    QPushButton* SSCommand1;
    QPushButton* ok;
    QPushButton* anseraf;

protected:
    db::connection& conn() const;
    // Rows of grid() left free: below the code-change frame and below the
    // option.
    static constexpr int tools_row = 1;
    static constexpr int note_row = 3;
    QGridLayout* grid() const { return grid_; }
    QGroupBox* rename_frame() const { return rename_frame_; }
    // Stores the settings of the company's row (raises a db_exception),
    // inside the kit's transaction: under the settings' write lock, the row
    // held against what the window read.
    virtual void store(db::connection& conn, int company);
    // Shows the company's row again, read afresh (the kit has read the
    // option); a master with more settings reads its own.
    virtual void show_again(db::connection& conn, int company) {}

private:
    // Takes the stamp of the company's row and shows its option.
    void read_row(db::connection& conn, int company);
    // The ok button: stores the row unless it changed since it was read.
    void save();

    QGridLayout* grid_;
    QGroupBox* rename_frame_;
    inactive_setting_design design_;
    db::connection* conn_;
    browse::prompts ask_;
    // The company's row as this window last read or stored it.
    db::record_stamp stamp_;
};

}  // namespace base_data
