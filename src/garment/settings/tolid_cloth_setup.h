#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace db {
class connection;
}

namespace garment {

// Makes sure the company has its row of production settings in
// tolid_setup (every column but the company at its default); true when it
// was inserted now.
bool ensure_setup_row(db::connection& conn, int company);

// A button of the base-definitions tab and the editor it opens.
struct setup_button {
    const char* name;
    const char* caption;
    const char* form;
};
// In tab order: the right-hand column from the top, then the left-hand one.
const std::vector<setup_button>& setup_buttons();

// The garment settings window tolid_cloth_setup: the base-definitions tab's
// sixteen buttons opening the workshop's lookup-list editors and the
// personnel editor, and a settings tab whose unit numbers and date-order
// box are shown at their defaults only, since nothing stores or reads them.
// Its load makes the company's tolid_setup row when missing.
class tolid_cloth_setup : public QWidget {
public:
    explicit tolid_cloth_setup(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                               QWidget* parent = nullptr);

    QTabWidget* SSTab1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QCheckBox* control_date = nullptr;
    std::vector<QLineEdit*> unit_boxes;   // the fourteen boxes of the settings tab
    std::vector<QPushButton*> buttons;    // as setup_buttons()

    QPushButton* button(const QString& name) const;

private:
    db::connection* conn_;
    browse::prompts ask_;
};

}  // namespace garment
