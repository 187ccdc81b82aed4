#pragma once

#include "users/forms/information_riz_logic.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;

namespace db {
class connection;
}

namespace users_forms {

inline const QString information_riz_caption = QStringLiteral("تصحيح اطلاعات كاربري");

// The logged-in user's own settings: a new password (the old one typed
// first, the new one twice) and the background of the main window.
class information_riz : public QDialog {
public:
    // Works on `conn`, or on the shared connection when nullptr.
    explicit information_riz(db::connection* conn = nullptr, QWidget* parent = nullptr);

    QLineEdit* password;
    QLineEdit* password1;
    QLineEdit* password2;
    QCheckBox* mbackground1;
    QCheckBox* mbackground2;
    QCheckBox* mbackground3;
    QFrame* message_frame;
    QCheckBox* message_carbar;
    QPushButton* ok;
    QPushButton* anseraf;

    // OK: checks and saves; true when saved (the dialog then closes).
    bool press_ok();
    // The message flag as loaded.
    int loaded_message() const { return loaded_message_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::connection& conn() const;
    void load();
    void choose_background(QCheckBox* ticked);
    int chosen_background() const;

    db::connection* conn_;
    int loaded_message_ = 0;
};

}  // namespace users_forms
