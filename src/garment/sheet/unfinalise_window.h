#pragma once

#include "garment/sheet/finalise.h"
#include "platform/ui/browse/browse_controller.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class date_box;
}

namespace garment {

// The child window that makes a unit's final sheets editable again: the
// unit list (only units whose sheets exist in this company's database), the
// last final sheet (shown only), the from date typed and the to date fixed
// on the last final day, ok after a question, anseraf and Esc to leave. The
// window stays open after a run.
class tolid_cloth_unfinal : public QWidget {
public:
    explicit tolid_cloth_unfinal(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                 QWidget* parent = nullptr);

    // Un-finalises the chosen unit's range; false when refused, declined or failed.
    bool run();

    QComboBox* Combo1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    ui::date_box* text3 = nullptr;
    ui::date_box* text4 = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* anseraf = nullptr;

private:
    db::connection& conn() const;
    const unfinalise_unit* chosen() const;
    void unit_changed();

    db::connection* conn_;
    browse::prompts ask_;
    std::vector<const unfinalise_unit*> units_;
};

}  // namespace garment
