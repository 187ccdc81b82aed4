/*
 * Builds the program's main window from its menu and toolbar tables and carries it through the
 * login to the state the user works in. The constructor makes the controls; load then runs
 * before_login, the modal login and, when that succeeds, after_login, which fills in what depends
 * on the user and company. The toolbar's row is kept in toolbar_row_ in the order of
 * toolbar_entries, as designed or zoomed and not as last fitted, so that fit_toolbar can lay it
 * out afresh on each resize. The free functions at the end that act on the window reach it through
 * the_window, and do nothing or give an empty answer while there is none.
 */
#include "main_window/main_tolid.h"

#include "main_window/background.h"
#include "main_window/commands.h"
#include "main_window/menu_table.h"
#include "main_window/texts.h"
#include "main_window/toolbar_fit.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/private_files.h"
#include "platform/ui/application.h"
#include "platform/ui/mdi_background.h"
#include "schema/entry_points.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/main_form.h"
#include "platform/pictures/pictures.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login/login_controller.h"
#include "startup/login/pass_word.h"
#include "startup/login_state.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace main_window {

// --- the active-forms box ----------------------------------------------------

class form_list_box : public QComboBox {
public:
    // The list starts empty and is filled each time it is opened, so nothing has to tell it when a
    // form is loaded, renamed or closed.
    explicit form_list_box(QWidget* parent) : QComboBox(parent) {}

    // The forms never listed: the main window itself, the users form and the login.
    static bool listed(const QString& name) {
        return name != QLatin1String("main_tolid") && name != QLatin1String("carbar") &&
               name != QLatin1String("pass_word");
    }

    // The user sees the window title, while the object name travels as the item's data; the
    // handler in build_toolbar looks the form up again by that name, so no pointer to a form is
    // kept here.
    void refill() {
        clear();
        for (QWidget* form : startup::loaded_forms())
            if (form && listed(form->objectName()))
                addItem(form->windowTitle(), form->objectName());
        // Qt makes the first item added to an empty box the current one; without this the box
        // would show a form nobody picked.
        setCurrentIndex(-1);
    }

    void showPopup() override {
        // The refill has to come before the base call, which sizes and shows the popup from the
        // items present at that moment.
        refill();
        QComboBox::showPopup();
    }
};

namespace {

// A QPointer turns null by itself when the window is destroyed, so instance() gives null
// afterwards and not a dangling pointer. A second window would take the place of the first, since
// the constructor assigns it unconditionally.
QPointer<main_tolid>& the_window() {
    static QPointer<main_tolid> window;
    return window;
}

// Made at its first use, so a hook can be added before any window exists, whatever the order in
// which the program's statics are set up.
std::vector<std::function<void(main_tolid&)>>& load_hooks() {
    static std::vector<std::function<void(main_tolid&)>> hooks;
    return hooks;
}

// Empty until set_random_draw gives a function; draw_once then calls that instead of Qt's
// generator.
std::function<double()>& random_draw() {
    static std::function<double()> draw;
    return draw;
}

// A number from 0 up to but not including 1 when it comes from Qt; a replacement draw should keep
// to the same range, as start_notices scales it by ten.
double draw_once() {
    if (random_draw())
        return random_draw()();
    return QRandomGenerator::global()->generateDouble();
}

// A font one or two sizes larger, whether it is sized in points or pixels.
void grow_font(QWidget* control, int step) {
    QFont f = control->font();
    // Qt gives a point size of -1 for a font sized in pixels, so the sign tells which unit to
    // raise. The toolbar's boxes are set to 11 pixels and take the second branch: a step of 2
    // makes them 13.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() + step);
    else
        f.setPixelSize(f.pixelSize() + step);
    control->setFont(f);
}

constexpr int twips_per_pixel = 15;
// Rounds to the nearest pixel by adding a half and cutting off the rest, which holds for the
// positive sizes used here: 405 twips are 27 pixels, and 526.5 twips (35.1) become 35.
int px(double twips) {
    return static_cast<int>(twips / twips_per_pixel + 0.5);
}

// Buttons without a place in main_icon take the picture of their meaning.
QIcon own_picture(const QString& name) {
    // Pairs of a button's name and the meaning that ui::meaning_icon is asked for. A name not in
    // the table gets an empty icon, so a new button needs either a picture number in its entry or
    // a line here.
    static const std::pair<const char*, const char*> own[] = {
        {"sum", "column sum"},       {"replication", "replication"}, {"Certificate", "certificate"},
        {"sms", "short message"},    {"email", "e-mail"},            {"fax", "fax"},
        {"update", "database update"}, {"dashbord", "dashboard"},
    };
    for (const auto& [button, meaning] : own)
        if (name == QLatin1String(button))
            return ui::meaning_icon(meaning);
    return {};
}

// What a press of a toolbar button does, when it is not only a form.
void press(const toolbar_entry& entry) {
    const QString name = QString::fromUtf8(entry.name);
    // The commands get the first say: a name that run_toolbar_command takes never reaches the
    // tests below, nor the entry's form.
    if (run_toolbar_command(name))
        return;
    // The form comes last, so a button named here opens no form even if its entry has one. An
    // entry with no special name and an empty form text does nothing; the text itself must not be
    // a null pointer, since its first character is read.
    if (name == QLatin1String("help"))
        press_help();
    else if (name == QLatin1String("replication"))
        press_replication();
    else if (name == QLatin1String("Certificate"))
        press_certificate();
    else if (name == QLatin1String("dashbord"))
        press_dashbord();
    else if (name == QLatin1String("sms") || name == QLatin1String("email") || name == QLatin1String("fax"))
        press_feature_absent();
    else if (*entry.form)
        startup::show_form(QString::fromUtf8(entry.form));
}

}  // namespace

// --- the window ----------------------------------------------------------------

void create_working_folders(const QString& installation_folder) {
    const QDir home(installation_folder);
    for (const char* folder : {"layout_report", "layout_print", "backup_place", "export_place"})
        db::make_private_folder(home.filePath(QString::fromLatin1(folder)));
}

// Order matters here: the panel and the area must exist before build_toolbar fills the one and
// set_mdi_area hands out the other, and the menus must stand before the backup timer's check looks
// an item up. The controls have Qt parents, which delete them with the window.
main_tolid::main_tolid(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("main_tolid"));
    setLayoutDirection(Qt::RightToLeft);
    the_window() = this;

    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    SSPanel1 = new QWidget(client);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    column->addWidget(SSPanel1);
    mdi = new QMdiArea(client);
    mdi->setObjectName(QStringLiteral("mdi"));
    mdi->setBackground(window_back_colour);
    // The stretch of 1 gives the area all the height that the panel, whose height is fixed, leaves
    // over.
    column->addWidget(mdi, 1);
    setCentralWidget(client);
    startup::set_mdi_area(mdi);

    build_menus();
    build_toolbar();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    for (const char* panel : {"CAPS", "NUM", "INS"}) {
        auto* label = new QLabel(QString::fromLatin1(panel), StatusBar1);
        // The label for "CAPS" is named "caps": the object names are the panel texts in lower
        // case.
        label->setObjectName(QString::fromLatin1(panel).toLower());
        StatusBar1->addPermanentWidget(label);
    }
    setStatusBar(StatusBar1);

    // The timers tick from the window's making on, through the login; each
    // does nothing until the shared connection is open.
    timers_.set_backup_allowed([this] {
        QAction* backup = menu_item(QStringLiteral("menu_amkan_backup"));
        return backup && backup->isEnabled();
    });
    // Each timer fires every 60 seconds and calls one main_timers method on the window's own
    // timers_. The method pointer is captured by value, because the parameter is gone by the time
    // the timer fires; the window as context ends the connection with it.
    auto make_timer = [this](const char* name, void (main_timers::*work)()) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(name));
        timer->setInterval(60000);
        connect(timer, &QTimer::timeout, this, [this, work] { (timers_.*work)(); });
        timer->start();
        return timer;
    };
    Timer_auto = make_timer("Timer_auto", &main_timers::check_unanswered_items);
    farsi_saz_t = make_timer("farsi_saz_t", &main_timers::check_keyboard_consistency);
    Timer1 = make_timer("Timer1", &main_timers::remind_backup);

    resize(1024, 700);
    setWindowIcon(ui::program_icon());
}

// Clears the shared area only while it is still this window's, so that a window made later keeps
// its own.
main_tolid::~main_tolid() {
    if (startup::mdi_area() == mdi)
        startup::set_mdi_area(nullptr);
}

// Turns the flat table into nested menus by the level of each entry: 0 opens a menu on the bar, 1
// is an item or a submenu of it, 2 belongs to the last submenu. With levels 0, 1, 2, 2, 1 the
// second entry becomes a submenu holding two items, and the fifth a plain item beside it. The
// table's order is therefore part of its meaning.
void main_tolid::build_menus() {
    QMenu* menu = nullptr;
    QMenu* sub = nullptr;
    const auto entries = menu_entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const menu_entry& e = entries[i];
        const QString name = QString::fromUtf8(e.name);
        const QString caption = QString::fromUtf8(e.caption);
        const QString form = QString::fromUtf8(e.form);
        if (e.level == 0) {
            menu = menuBar()->addMenu(caption);
            menu->setObjectName(name);
            // Forgetting the submenu keeps a level 2 entry of the new menu from landing in the
            // previous menu.
            sub = nullptr;
            continue;
        }
        QMenu* target = e.level == 2 ? sub : menu;
        // An entry with no menu or submenu open above it is left out.
        if (!target)
            continue;
        if (name.isEmpty()) {
            target->addSeparator();
            continue;
        }
        // An entry is known as a submenu only by the one after it lying deeper. The bound on i
        // comes first, so the last entry never reads past the end.
        const bool has_children = i + 1 < entries.size() && entries[i + 1].level > e.level;
        if (e.level == 1 && has_children) {
            sub = menu->addMenu(caption);
            sub->setObjectName(name);
            // menu_item searches actions, not menus, so the name goes on the submenu's action too;
            // without it the submenu could not be found, hidden or switched off by name. The form
            // of an entry with children is not connected.
            sub->menuAction()->setObjectName(name);
            continue;
        }
        if (e.level == 1)
            sub = nullptr;
        QAction* item = target->addAction(caption);
        item->setObjectName(name);
        // The form's name is captured by value, as the loop's string ends with this pass. An item
        // without a form is still made and named, and triggers nothing here.
        if (!form.isEmpty())
            connect(item, &QAction::triggered, this, [form] { startup::show_form(form); });
    }
    menu_amkan = menuBar()->findChild<QMenu*>(QStringLiteral("menu_amkan"));
    // Switched off in the design; it has no action either way.
    if (QAction* modir = menu_item(QStringLiteral("menu_tolid_report_modir")))
        modir->setEnabled(false);

    end = menuBar()->addAction(exit_caption);
    end->setObjectName(QStringLiteral("end"));
    connect(end, &QAction::triggered, this, [] { startup::exit_command(); });
}

// Lays the controls out from left to right in twips, turning to pixels only when placing them, so
// rounding does not add up along the row. The first starts at 60; one 300 wide puts the next at 60
// + 300 + 105 = 465 twips, which is pixel 31.
void main_tolid::build_toolbar() {
    // The panel keeps its designed left-to-right order in the right-to-left window.
    SSPanel1->setLayoutDirection(Qt::LeftToRight);
    SSPanel1->setFixedHeight(px(405));
    int left = 60;
    for (const toolbar_entry& e : toolbar_entries()) {
        const QString name = QString::fromUtf8(e.name);
        QWidget* control = nullptr;
        int height = 300;
        int top = 60;
        switch (e.kind) {
        case control_kind::button: {
            auto* button = new QToolButton(SSPanel1);
            // A picture number of 0 means the entry has none in main_icon.
            QIcon icon = e.picture ? startup::list_icon(QStringLiteral("main_icon"), e.picture) : own_picture(name);
            button->setIcon(icon);
            button->setAutoRaise(true);
            // The press reads its entry through a reference, so the entries of the table have to
            // live as long as the button does.
            connect(button, &QToolButton::clicked, this, [&e] { press(e); });
            control = button;
            break;
        }
        case control_kind::box: {
            auto* box = new QLineEdit(SSPanel1);
            // The boxes only show what they are given: typing changes nothing.
            box->setReadOnly(true);
            box->setAlignment(Qt::AlignCenter);
            box->setStyleSheet(QStringLiteral("QLineEdit { padding: 0px; border: 1px solid #808080; }"));
            // The designed boxes are small: a four-digit year must fit.
            QFont f = box->font();
            f.setPixelSize(11);
            box->setFont(f);
            control = box;
            height = 285;
            top = 60;
            break;
        }
        case control_kind::choice: {
            // list_form alone gets the box that refills itself on opening; the other choices are
            // filled from outside, as before_login does for report_export.
            QComboBox* box = name == QLatin1String("list_form") ? new form_list_box(SSPanel1) : new QComboBox(SSPanel1);
            box->setEditable(false);
            box->setLayoutDirection(Qt::RightToLeft);
            control = box;
            height = 285;
            break;
        }
        }
        // The control is used unchecked from here on, so a new control_kind needs a case above
        // that sets it.
        control->setObjectName(name);
        control->setToolTip(QString::fromUtf8(e.tooltip));
        // A box is never narrower than a four-digit year in its font.
        int width_twips = e.width_twips;
        // With digits 28 pixels wide in all, the least width is (28 + 6) * 15 = 510 twips; a wider
        // design stands. The font must already be set, since the measure is taken in it.
        if (e.kind == control_kind::box)
            width_twips = std::max(width_twips, (control->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 6) *
                                                    twips_per_pixel);
        control->setGeometry(px(left), px(top), px(width_twips), px(height));
        // One span per entry, in the table's order: fit_toolbar pairs spans and controls by index
        // alone.
        toolbar_row_.push_back({px(left), px(width_twips)});
        // The design sizes stay on the control in twips, so that zoom_main_toolbar can scale from
        // them and not from rounded pixels.
        control->setProperty("design_left", left);
        control->setProperty("design_width", width_twips);
        control->setProperty("design_height", height);
        left += width_twips + 105;
    }
    // These names must be in toolbar_entries with the matching kind: a missing one gives a null
    // pointer, and several of them are used directly below.
    active_year = SSPanel1->findChild<QLineEdit*>(QStringLiteral("active_year"));
    rec_count = SSPanel1->findChild<QLineEdit*>(QStringLiteral("rec_count"));
    rec_no = SSPanel1->findChild<QLineEdit*>(QStringLiteral("rec_no"));
    report_export = SSPanel1->findChild<QComboBox*>(QStringLiteral("report_export"));
    list_form = SSPanel1->findChild<QComboBox*>(QStringLiteral("list_form"));
    active_year->installEventFilter(this);
    SSPanel1->installEventFilter(this);

    // The activated signal comes from a user's choice only, so filling the box or setting its
    // index in code exports nothing.
    connect(report_export, &QComboBox::activated, this, [this](int index) {
        run_toolbar_command(QStringLiteral("report_export"), report_export->itemText(index));
    });
    // The box takes typed text too: the words its list does not offer (PDF,
    // Winfax, SMS, Outlook) are typed and confirmed with Enter. A user's keys
    // reach the box, which hands them to its line past the line's filters;
    // a key sent to the line goes back up to the box. So Enter on a typed
    // word is taken at whichever of the two sees it first, and kept from the
    // other (the word is exported once). Enter on a listed entry activates
    // it as a click does.
    report_export->setEditable(true);
    // Typed words are not added to the list, which keeps them unlisted and so still caught by
    // eventFilter the next time.
    report_export->setInsertPolicy(QComboBox::NoInsert);
    report_export->installEventFilter(this);
    report_export->lineEdit()->installEventFilter(this);
    connect(list_form, &QComboBox::activated, this, [this](int index) {
        const QString name = list_form->itemData(index).toString();
        // Looked up at the moment of the choice, since the form may have been unloaded after the
        // list was filled.
        QWidget* form = startup::loaded_form(name);
        if (!form || !form->isVisible())
            return;  // a hidden form stays hidden
        // A form inside the area sits in a QMdiSubWindow, which must be made active for the area
        // to bring it forward; a form with its own window skips this and is raised below.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
            mdi->setActiveSubWindow(sub);
        form->raise();
        form->activateWindow();
        form->setFocus();
    });
}

// Watches the panel, the year box and the export box. Returning true keeps the event from its
// receiver; the panel's own events are passed on after the fit.
bool main_tolid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SSPanel1 && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        fit_toolbar();
    // The year box serves as a button: a press of the mouse opens the information form and never
    // reaches the line, so no cursor or selection appears.
    if (watched == active_year && event->type() == QEvent::MouseButtonPress) {
        startup::show_form(QStringLiteral("information"));
        return true;
    }
    if (report_export && (watched == report_export || watched == report_export->lineEdit()) &&
        event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QString text = report_export->lineEdit()->text();
        // The match is exact, capitals included: an entry typed just as it is listed is left to
        // the box, which activates it, while the same word in other capitals counts as typed text
        // and goes straight to the command.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            report_export->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            run_toolbar_command(QStringLiteral("report_export"), text);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Scales the row for a zoom of 50 or 75 and leaves it as designed for any other value. Both give
// the same widths and heights; they differ in where the row starts and how far the fonts grow. The
// geometry is worked out from the stored design sizes, while grow_font adds to the font as it
// stands at the time.
void main_tolid::zoom_main_toolbar(int zoom_percent) {
    if (zoom_percent != 50 && zoom_percent != 75)
        return;
    SSPanel1->setFixedHeight(px(405 * 1.3));
    const int font_step = zoom_percent == 50 ? 1 : 2;
    double previous_right = 0;
    bool first = true;
    // The row is rebuilt from nothing; without the clearing the old spans would stay in front and
    // fit_toolbar would pair the controls with them.
    toolbar_row_.clear();
    for (const toolbar_entry& e : toolbar_entries()) {
        QWidget* control = toolbar_control(QString::fromUtf8(e.name));
        const QString name = control->objectName();
        const double height = control->property("design_height").toInt() * 1.3;
        const bool record_box = name == QLatin1String("rec_count") || name == QLatin1String("rec_no");
        const double width = control->property("design_width").toInt() * (record_box ? 1.5 : 1.3);
        double left;
        // At zoom 50 a first control designed at 60 and 300 wide moves to 160 and becomes 390
        // wide, so the next starts at 160 + 390 + 100 = 650 twips, or pixel 43.
        if (first) {
            left = control->property("design_left").toInt() + (zoom_percent == 50 ? 100 : 300);
            grow_font(control, 1);
            first = false;
        } else {
            left = previous_right + 100;
        }
        // These controls show text and get the larger font step; the two record boxes are also
        // widened by half, not by 0.3 like the rest.
        if (record_box || name == QLatin1String("report_export") || name == QLatin1String("list_form")) {
            grow_font(control, font_step);
        }
        control->setGeometry(px(left), px(60), px(width), px(height));
        toolbar_row_.push_back({px(left), px(width)});
        control->setProperty("zoom_left", left);
        previous_right = left + width;
    }
    // The new row may no longer suit the panel's width, and no resize event is sure to follow.
    fit_toolbar();
}

// Places the controls from toolbar_row_, which it leaves unchanged, so a panel made narrow and
// then wide again gets its full row back. Only the left edge and width are set; top and height
// stay as the design or the zoom put them.
void main_tolid::fit_toolbar() {
    // Until the window is shown its panel has no width of its own: the
    // designed row stands.
    if (!SSPanel1->isVisible())
        return;
    const std::vector<toolbar_span> placed = fit_toolbar_row(toolbar_row_, SSPanel1->width());
    const auto entries = toolbar_entries();
    // Both bounds are checked because the two lists are matched by index.
    for (size_t i = 0; i < placed.size() && i < entries.size(); ++i) {
        QWidget* control = toolbar_control(QString::fromUtf8(entries[i].name));
        control->setGeometry(placed[i].left, control->y(), placed[i].width, control->height());
    }
}

// Returns whether a user logged in; on false after_login has not run, and the window has no year,
// caption or zoom of that login. exec blocks here, but runs its own event loop, so the timers and
// activation events still reach the window meanwhile.
bool main_tolid::load(startup::login_controller& controller) {
    before_login();
    startup::pass_word login(controller, this);
    login.exec();
    if (!login.logged_in())
        return false;
    after_login();
    return true;
}

// Sets the window and the shared state back to their start before each login. The hooks run last
// and in the order they were added, so they find the folders made, the export list filled and the
// login state cleared.
void main_tolid::before_login() {
    const QString home = startup::installation_folder();
    // The presence of password.txt in the installation folder is enough, its content is not read;
    // the two items are hidden, not switched off.
    if (QFile::exists(QDir(home).filePath(QStringLiteral("password.txt"))))
        for (const char* hidden : {"menu_amkan_company_change", "menu_amkan_new_daftar"})
            if (QAction* item = menu_item(QString::fromLatin1(hidden)))
                item->setVisible(false);
    create_working_folders(home);
    // Emptied first, so that a second load does not list every entry twice.
    report_export->clear();
    for (const char* entry : export_entries())
        report_export->addItem(QString::fromLatin1(entry));
    // The first entry added becomes current by itself; this leaves the box blank until the user
    // picks something.
    report_export->setCurrentIndex(-1);
    startup::reset_login_state();
    startup::picked_date() = calendar::empty_date;
    startup::to_show().sale_sanad_to_show = 0;
    for (auto& hook : load_hooks())
        hook(*this);
}

// Needs the login state filled in. The caption, zoom and notices come from that state, while the
// backup hour and the dashboard need the shared connection and are passed over when it is not
// open.
void main_tolid::after_login() {
    const auto& s = startup::login_state();
    active_year->setText(s.fiscal_year);
    set_login_caption();
    zoom_main_toolbar(s.zoom_percent);
    start_notices();
    if (db::has_shared() && db::shared().is_open()) {
        // A failed read is reported and goes no further: the backup hour keeps its value and the
        // dashboard is still tried.
        try {
            const QVariant hour = db::shared().scalar(QStringLiteral("SELECT clock_backup FROM main_setup"));
            startup::login_state_mut().backup_hour = backup_hour_of(hour.toString());
        } catch (const db::db_exception& e) {
            startup::report_error(e);
        }
        show_dashboard_once();
    }
}

void main_tolid::start_notices() {
    // One start in ten reminds of the zoom and of the server's certificate.
    if (static_cast<int>(10 * draw_once()) != 1)
        return;
    if (startup::login_state().zoom_percent == 0)
        startup::show_msg_box(zoom_zero_notice);
    if (!schema::certificate_exists())
        startup::show_msg_box(certificate_missing + QStringLiteral("\r\r") + call_the_vendor);
}

// Opens the dashboard form for a user whose dashbord column is 0, then sets it to 1 so that the
// next login passes over it. A missing row, a null or any other number counts as nothing to show.
void main_tolid::show_dashboard_once() {
    db::connection& conn = db::shared();
    const int user = startup::login_state().user_serial;
    try {
        const db::row_set row = conn.query(QStringLiteral("SELECT dashbord FROM carbar WHERE serial = ?"), {user});
        if (row.record_count() == 0 || row.field(0).isNull() || row.field(0).toInt() != 0)
            return;
        startup::show_form(QStringLiteral("hasab_dashbord"));
        // Written after the form is shown: if showing it throws, the column stays 0 and the next
        // login tries again.
        conn.exec(QStringLiteral("UPDATE carbar SET dashbord = 1 WHERE serial = ?"), {user});
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
}

// Stands from the login until the window is next activated, when set_active_caption replaces it.
void main_tolid::set_login_caption() {
    const auto& s = startup::login_state();
    setWindowTitle(QStringLiteral(" ") + s.active_company_name + QStringLiteral(" - ") + s.active_user_name);
}

void main_tolid::set_active_caption() {
    const auto& s = startup::login_state();
    setWindowTitle(active_caption_prefix + s.active_company_name + QStringLiteral(" - ") + s.active_user_name);
}

// Runs each time the window becomes active: the caption is set every time, the background chosen
// once.
void main_tolid::activated() {
    if (startup::login_state().active_user_name.isEmpty())
        return;  // still inside the login
    set_active_caption();
    if (background_chosen_ || !db::has_shared() || !db::shared().is_open())
        return;
    // Set before the attempt, so that a picture that fails to load or is not there is not sought,
    // and an error not reported, at each later activation.
    background_chosen_ = true;
    QPixmap picture;
    try {
        picture = choose_background(db::shared(), startup::installation_folder());
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
    if (picture.isNull())
        return;  // the grey back colour shows
    // Set up whole before it meets the area, which paints it once: each
    // setting after would paint the whole area again.
    background_ = new CMdiBackground(this);
    background_->set_auto_refresh(false);
    background_->set_back_colour(window_back_colour);
    background_->set_graphic(picture);
    background_->set_graphic_position(1);
    background_->set_auto_refresh(true);
    background_->set_client(mdi);
}

// Gives a reference in either case; the static empty picture stands in while no background has
// been set, so callers test isNull.
const QPixmap& main_tolid::background() const {
    static const QPixmap none;
    return background_ ? background_->graphic() : none;
}

// Finds an action by its object name, or gives null. The first search covers actions owned by the
// menu bar or its menus, the second those a menu shows but something else owns. The menus of level
// 0 carry their name on the menu alone and are not found here.
QAction* main_tolid::menu_item(const QString& name) const {
    for (QAction* a : menuBar()->findChildren<QAction*>())
        if (a->objectName() == name)
            return a;
    for (QMenu* m : menuBar()->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->objectName() == name)
                return a;
    return nullptr;
}

QWidget* main_tolid::toolbar_control(const QString& name) const {
    // Direct children only, so that the inner parts of a control, such as the line edit of an
    // editable box, are not searched.
    return SSPanel1->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

void main_tolid::closeEvent(QCloseEvent* event) {
    // Only the exit item ends the program.
    event->ignore();
}

void main_tolid::changeEvent(QEvent* event) {
    // Qt sends this event both when the window gains and when it loses activation; the second test
    // lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activated();
    QMainWindow::changeEvent(event);
}

// --- what the other areas reach ---------------------------------------------

main_tolid* instance() {
    return the_window().data();
}

// False also when there is no window or no such item, so callers need no check of their own.
bool menu_enabled(const QString& name) {
    main_tolid* w = instance();
    const QAction* item = w ? w->menu_item(name) : nullptr;
    return item && item->isEnabled();
}

// The right to see a card follows the menu: when the item for that kind is switched off or
// missing, nothing is opened. A no_person of 1 means FILE_real, every other number FILE_unreal.
void show_partner_card(const QString& code, int no_person) {
    const bool natural = no_person == 1;
    if (!menu_enabled(natural ? QStringLiteral("menu_file_real") : QStringLiteral("menu_file_unreal")))
        return;
    // Stored before the form is shown, so the code is already in place when the form opens.
    startup::to_show().person_to_show = code;
    startup::show_form(natural ? QStringLiteral("FILE_real") : QStringLiteral("FILE_unreal"));
}

void show_record_position(const QString& row_number, const QString& row_count) {
    if (main_tolid* w = instance()) {
        w->rec_no->setText(row_number);
        w->rec_count->setText(row_count);
    }
}

void set_active_year(const QString& year) {
    if (main_tolid* w = instance())
        w->active_year->setText(year);
}

QString active_year_text() {
    main_tolid* w = instance();
    return w ? w->active_year->text() : QString();
}

// Takes effect at the next before_login and stays for every later one. A hook must not add another
// while it runs, since growing the vector would upset the loop that is calling it.
void add_load_hook(std::function<void(main_tolid&)> hook) {
    load_hooks().push_back(std::move(hook));
}

// An empty function brings back Qt's generator. A draw fixed at 0.15 makes start_notices go on at
// every login, one fixed at 0.5 at none.
void set_random_draw(std::function<double()> draw) {
    random_draw() = std::move(draw);
}

}  // namespace main_window
