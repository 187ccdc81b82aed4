#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QDialog>
#include <QWidget>

class QPushButton;

namespace db {
class connection;
}

namespace production {

// The finalising dialog `TOLID_product_final` (modal) and the un-finalising
// window `tolid_product_unfinal` (a child window): one question, then every
// product formula of the company locked, or unlocked where the lock is not
// definitive.
class formula_lock_window : public QDialog {
public:
    enum kind { finalise, unfinalise };
    explicit formula_lock_window(kind k, db::connection* conn = nullptr,
                                 browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);

    QPushButton* ok = nullptr;
    QPushButton* anseraf = nullptr;
    QPushButton* help = nullptr;

    // The confirm button: true when the formulas were changed.
    bool run();

private:
    kind kind_;
    db::connection* conn_;
    browse::prompts ask_;
};

}  // namespace production
