#pragma once

#include "startup/login/login_controller.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace startup {

// The login form. The first OK connects to the chosen server and year; the
// next ones look the user up by company and password. Cancel ends the
// program; the close box is refused.
class pass_word : public QDialog {
public:
    explicit pass_word(login_controller& controller, QWidget* parent = nullptr);

    QComboBox* server;
    QComboBox* year;
    QComboBox* company;
    QLineEdit* password;
    QPushButton* m_ok;
    QPushButton* m_cancel;

    // True once a user logged in.
    bool logged_in() const { return logged_in_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void press_ok();
    void fill_companies();
    void set_connected(bool connected);

    login_controller& controller_;
    bool logged_in_ = false;
};

inline const QString pass_word_caption = QStringLiteral("فرم ورود به سيستم");

}  // namespace startup
