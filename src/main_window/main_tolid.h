#pragma once

#include <QMainWindow>

class QMdiArea;
class QAction;
class QMenu;

namespace startup {
class login_controller;
}

namespace main_window {

// The one multiple-document window: every other window is its child or a
// modal dialog over it. Its close box does nothing; the exit item ends the
// program.
class main_tolid : public QMainWindow {
public:
    explicit main_tolid(QWidget* parent = nullptr);

    QMdiArea* mdi;
    QMenu* menu_amkan;
    QAction* end;

    // The start-up sequence up to and including the modal login. Returns
    // false when the login did not succeed.
    bool load(startup::login_controller& controller);
    // The caption after login, and on every activation.
    void set_login_caption();
    void set_active_caption();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
};

inline const QString exit_caption = QStringLiteral("خـروج ");
inline const QString active_caption_prefix = QStringLiteral(" نرم افزار توليد و قيمت تمام شده - ");

// Creates the working folders of the installation when they are missing.
void create_working_folders(const QString& installation_folder);

}  // namespace main_window
