#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "production/cards/card_locking.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class date_box;
}

namespace production {

// The three forms that lock production cards over a range of card dates:
// `TOLID_final` (finalising, modal), `tolid_final_final` (definitive
// finalising, modal) and `tolid_unfinal` (un-finalising, a child window that
// stays open for the next range). Each opens on the last locked card and the
// range the database suggests; the one date the user may move is checked
// when left and again before the run. A run asks first, changes the range's
// cards and logs in one transaction. Running needs the production update
// right, held at load and at each activation.
class card_lock_window : public QDialog {
public:
    explicit card_lock_window(lock_kind kind, db::connection* conn = nullptr,
                              browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);

    lock_kind kind() const { return kind_; }

    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;  // not on the un-finalising form
    ui::date_box* text3 = nullptr;
    ui::date_box* text4 = nullptr;
    QLabel* image_lock = nullptr;  // finalising and un-finalising only
    QPushButton* ok = nullptr;
    QPushButton* anseraf = nullptr;
    QPushButton* help = nullptr;  // not on the un-finalising form

    // Reads the boxes afresh.
    void load();
    // The ok button: true when the cards were changed.
    bool run();

protected:

private:
    void build();
    void apply_rights();
    db::connection& conn() const;

    lock_kind kind_;
    db::connection* conn_;
    browse::prompts ask_;
};

}  // namespace production
