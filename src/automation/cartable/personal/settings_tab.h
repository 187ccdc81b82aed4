#pragma once

#include "platform/db/record_stamp.h"
#include "platform/ui/browse/browse_controller.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace db {
class connection;
}
namespace ui {
class data_combo;
}

namespace cartable::personal {

// The cartable's settings page (tab "تنظيمات اعمال شده"): the user's
// automation record shown, of which only the alarms, their interval and the
// substitute (picked from the company's users) are saved.
class settings_tab : public QWidget {
public:
    settings_tab(db::connection* conn, browse::prompts ask, QWidget* parent = nullptr);

    // Reads the record and the lists, as the cartable opens.
    void load();
    // The save button m_update3.
    void save();

    QLineEdit* mvahead;
    QLineEdit* mlogin_name;
    QLineEdit* memail;
    QLineEdit* mmobile;
    QLineEdit* mperson;
    QPlainTextEdit* mattach11;
    QCheckBox* malarm_all;
    QCheckBox* malarm_fori;
    QLineEdit* malarm_time;
    ui::data_combo* mperson_add;
    std::array<QCheckBox*, 8> referral_flags{};  // MARJA_NAMEH_IN ... MARJA_nameh
    QListWidget* list_vahead;
    QListWidget* list_sanad;
    QPushButton* m_update3;

private:
    db::connection& conn() const;

    db::connection* conn_;
    browse::prompts ask_;
    // The user's record as this page last read or wrote it.
    db::record_stamp stamp_;
};

}  // namespace cartable::personal
