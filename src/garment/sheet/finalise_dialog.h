#pragma once

#include "garment/sheet/finalise.h"
#include "platform/ui/browse/browse_controller.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ui {
class date_box;
}

namespace garment {

// The modal dialog that finalises a unit's sheets up to a date: the last
// finalised sheet (shown only), the range proposed from it (the from date
// fixed, the to date typed), ok after a question, anseraf and Esc to leave.
// It closes after a run; a failed run leaves it open with its dates. Without
// the production update right ok stays off.
class finalise_dialog : public QDialog {
public:
    explicit finalise_dialog(const finalise_kind& kind, db::connection* conn = nullptr,
                             browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);

    // Finalises the range shown; false when refused, declined or failed.
    bool run();

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    ui::date_box* text3 = nullptr;
    ui::date_box* text4 = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* anseraf = nullptr;

private:
    db::connection& conn() const;

    const finalise_kind& kind_;
    db::connection* conn_;
    browse::prompts ask_;
};

}  // namespace garment
