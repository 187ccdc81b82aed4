#pragma once

#include "main_window/timers.h"
#include "main_window/toolbar_fit.h"

#include <QColor>
#include <QMainWindow>
#include <functional>

class QMdiArea;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTimer;
class QToolButton;
class CMdiBackground;

namespace startup {
class login_controller;
}

namespace main_window {

// The active-forms box: its list is refilled with the loaded forms each
// time it opens.
class form_list_box;

// The one multiple-document window: every other window is its child or a
// modal dialog over it. Its close box does nothing; the exit item ends the
// program. Menus and toolbar controls carry their system names as their
// objectName, which is how the rights engine finds them.
class main_tolid : public QMainWindow {
public:
    explicit main_tolid(QWidget* parent = nullptr);
    ~main_tolid() override;

    QMdiArea* mdi;
    QWidget* SSPanel1;
    QLineEdit* active_year;
    QLineEdit* rec_count;
    QLineEdit* rec_no;
    QComboBox* report_export;
    QComboBox* list_form;
    QStatusBar* StatusBar1;
    QTimer* Timer_auto;
    QTimer* farsi_saz_t;
    QTimer* Timer1;
    QMenu* menu_amkan;
    QAction* end;

    // The start-up sequence around the modal login. Returns false when the
    // login did not succeed.
    bool load(startup::login_controller& controller);
    // Its two halves: everything before the login, and everything after it
    // (the login has filled the login state and opened the shared connection).
    void before_login();
    void after_login();

    // What happens when the window becomes the active window: the caption,
    // and on the first activation of the run the background.
    void activated();
    // The caption after login, and the one of every activation.
    void set_login_caption();
    void set_active_caption();

    // A menu item or toolbar control by its name; nullptr when none.
    QAction* menu_item(const QString& name) const;
    QWidget* toolbar_control(const QString& name) const;

    // The timers' work, with the clock they read.
    main_timers& timers() { return timers_; }

    // The background given to the multiple-document area (null: none).
    const QPixmap& background() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_menus();
    void build_toolbar();
    void zoom_main_toolbar(int zoom_percent);
    // Keeps every toolbar control inside the window's width.
    void fit_toolbar();
    void show_dashboard_once();
    void start_notices();

    CMdiBackground* background_ = nullptr;
    bool background_chosen_ = false;
    // The toolbar row as designed for the user's zoom, before any fitting.
    std::vector<toolbar_span> toolbar_row_;
    main_timers timers_;
};

// The light grey of the window's client area wherever no background
// picture covers it.
inline const QColor window_back_colour = QColor(0xC0, 0xC0, 0xC0);

inline const QString exit_caption = QStringLiteral("خـروج ");
inline const QString active_caption_prefix = QStringLiteral(" نرم افزار توليد و قيمت تمام شده - ");

// Creates the working folders of the installation when they are missing.
void create_working_folders(const QString& installation_folder);

// The main window of the run; nullptr before it exists and after it goes.
main_tolid* instance();

// Whether the main window has the menu item `name` and it is enabled for
// the user; false without a main window.
bool menu_enabled(const QString& name);
// Opens the partner card of the kind `no_person` (1 the natural-person card,
// any other the legal-person card) on the partner `code`, only while the
// card's menu item is enabled; otherwise does nothing.
void show_partner_card(const QString& code, int no_person);

// The record-position boxes, which the browsing forms write and which only
// show what they are given.
void show_record_position(const QString& row_number, const QString& row_count);
// The fiscal-year box, written by the year change.
void set_active_year(const QString& year);
QString active_year_text();

// Runs at the start of every load, before the login, with the window: the
// place for an area that must know the window (the rights engine's root).
void add_load_hook(std::function<void(main_tolid&)> hook);

// The random draw in [0, 1) behind the start-up notices of one start in ten;
// tests put their own in. An empty function restores the default.
void set_random_draw(std::function<double()> draw);

}  // namespace main_window
