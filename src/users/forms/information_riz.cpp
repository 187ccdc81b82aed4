/*
 * Lets the logged-in user change his password and main-window background in a dialog. The
 * constructor builds the widgets and then fills them from the user's stored row; OK gathers them
 * into one entry, has it checked, saves it, and closes the dialog only on success. The session's
 * login state says whose rows are meant, and its background value is updated once the save has
 * gone through. A refusal or database error leaves the dialog open with the user's choices.
 */
#include "users/forms/information_riz.h"

#include "platform/db/connection.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/key_filter.h"
#include "platform/pictures/pictures.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace users_forms {

namespace {
const QString heading_text = QStringLiteral("تغيير رمز عبور كاربر");
const QString old_label = QStringLiteral("رمز عبور قديمي");
const QString new_label = QStringLiteral("رمز عبور جديد");
const QString repeat_label = QStringLiteral("تكرار رمز عبور جديد");
const QString background1_caption = QStringLiteral("تصوير پشت زمينه براي كاربر فعال پاک گردد");
const QString background2_caption = QStringLiteral("تصوير تاروو به عنوان پشت زمينه كاربر فعال قرار گيرد");
const QString background3_caption = QStringLiteral("تصوير پشت زمينه براي كاربر فعال ثابت بماند");
const QString message_caption = QStringLiteral("كاربر فعال پيغام پذير باشد");
const QString ok_tip = QStringLiteral("تاييد / قبول");
const QString cancel_tip = QStringLiteral("انصراف / خروج");
const QString saved_text = QStringLiteral(" ذخيره شد ");
// The password column holds 20 characters; a longer new one cannot be typed.
constexpr int new_password_limit = 20;
}  // namespace

// Widgets get a parent here or through their layout, so Qt deletes them with the dialog. Loading
// comes last because it ticks boxes that must already exist and be connected.
information_riz::information_riz(db::connection* conn, QWidget* parent) : QDialog(parent), conn_(conn) {
    setObjectName(QStringLiteral("information_riz"));
    setWindowTitle(information_riz_caption);
    setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(this);
    top->addWidget(new QLabel(heading_text, this));

    auto* passwords = new QGroupBox(this);
    auto* grid = new QGridLayout(passwords);
    auto make_box = [&](const char* name, const QString& caption, int row, int limit) {
        auto* box = new QLineEdit(passwords);
        // The object name is more than a label: a refusal names the box to focus by it, and
        // press_ok() looks that name up. Renaming a box here means renaming it in the checks.
        box->setObjectName(QString::fromLatin1(name));
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(limit);
        box->setAlignment(Qt::AlignRight);
        // Routes the box's events through eventFilter(), which changes the alignment with the
        // focus.
        box->installEventFilter(this);
        grid->addWidget(new QLabel(caption, passwords), row, 0);
        grid->addWidget(box, row, 1);
        return box;
    };
    // The old password may be up to 50 characters long here, since it is only compared and not
    // stored.
    password = make_box("password", old_label, 0, 50);
    password1 = make_box("password1", new_label, 1, new_password_limit);
    password2 = make_box("password2", repeat_label, 2, new_password_limit);
    ui::install_number_keys(password1);
    ui::install_number_keys(password2);
    top->addWidget(passwords);

    auto* backgrounds = new QGroupBox(this);
    auto* column = new QVBoxLayout(backgrounds);
    auto make_check = [&](const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption, backgrounds);
        box->setObjectName(QString::fromLatin1(name));
        column->addWidget(box);
        // Captures the box by value, as the connection outlives this constructor. Unticking is
        // ignored, so the user may leave all three boxes empty, unlike with radio buttons.
        QObject::connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            if (on)
                choose_background(box);
        });
        return box;
    };
    mbackground1 = make_check("mbackground1", background1_caption);
    mbackground2 = make_check("mbackground2", background2_caption);
    mbackground3 = make_check("mbackground3", background3_caption);
    top->addWidget(backgrounds);

    message_frame = new QFrame(this);
    auto* message_row = new QHBoxLayout(message_frame);
    message_carbar = new QCheckBox(message_caption, message_frame);
    message_carbar->setObjectName(QStringLiteral("message_carbar"));
    message_row->addWidget(message_carbar);
    top->addWidget(message_frame);
    // Hidden but still in use: load() sets the box inside and press_ok() reads it back.
    message_frame->hide();

    auto* buttons = new QHBoxLayout;
    ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setToolTip(ok_tip);
    ok->setIcon(ui::meaning_icon("ok"));
    // QDialog would otherwise let Enter in a password box press this button and start a save.
    ok->setAutoDefault(false);
    anseraf = new QPushButton(this);
    anseraf->setObjectName(QStringLiteral("anseraf"));
    anseraf->setToolTip(cancel_tip);
    anseraf->setIcon(ui::meaning_icon("cancel"));
    anseraf->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(anseraf);
    top->addLayout(buttons);
    // Closes only after a successful save; otherwise the user can correct his entry and press
    // again.
    QObject::connect(ok, &QPushButton::clicked, this, [this] {
        if (press_ok())
            accept();
    });
    QObject::connect(anseraf, &QPushButton::clicked, this, [this] { reject(); });
    ui::install_escape_close(this);

    adjustSize();
    // Needs the size settled by adjustSize(). With 1040 pixels available and a dialog 340 high,
    // the top lands at (1040 - 340) / 5 = 140; a dialog taller than the screen gets 0 instead of a
    // negative position.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(7, std::max(0, (screen->availableGeometry().height() - height()) / 5));
    load();
}

// The shared connection is asked for at each call, not remembered.
db::connection& information_riz::conn() const { return conn_ ? *conn_ : db::shared(); }

// Without a stored row, or after a reported error, the boxes stay unticked and the dialog still
// opens.
void information_riz::load() {
    const auto& state = startup::login_state();
    own_settings s;
    try {
        s = load_own_settings(conn(), state.active_company, state.user_serial);
    } catch (const db::db_exception& e) {
        startup::report_error(e);
        return;
    }
    if (!s.found)
        return;
    message_carbar->setChecked(s.message != 0);
    // Keeps the number as stored, whereas the box knows only zero or non-zero.
    loaded_message_ = s.message;
    // A value outside 1 to 3 ticks nothing, which chosen_background() reads back as 0.
    if (s.background == 1)
        mbackground1->setChecked(true);
    else if (s.background == 2)
        mbackground2->setChecked(true);
    else if (s.background == 3)
        mbackground3->setChecked(true);
}

// Makes the three boxes exclusive by unticking the others. The blocker lasts for one box at a time
// and keeps its toggled signal from going out during the change.
void information_riz::choose_background(QCheckBox* ticked) {
    for (QCheckBox* box : {mbackground1, mbackground2, mbackground3})
        if (box != ticked && box->isChecked()) {
            const QSignalBlocker quiet(box);
            box->setChecked(false);
        }
}

// The numbers are those stored in the background column and must match the order in load().
int information_riz::chosen_background() const {
    if (mbackground1->isChecked())
        return 1;
    if (mbackground2->isChecked())
        return 2;
    if (mbackground3->isChecked())
        return 3;
    return 0;
}

bool information_riz::press_ok() {
    const auto& state = startup::login_state();
    own_settings_entry e;
    e.old_password = password->text();
    e.new_password = password1->text();
    e.repeated_password = password2->text();
    // The message box stays hidden, so the flag keeps its loaded value.
    e.message = message_carbar->isChecked() ? 1 : 0;
    e.background = chosen_background();
    auto refuse = [this](const browse::refusal& r) {
        startup::show_msg_box(r.notice);
        // The name has to be tested too: a refusal without a focus carries a null name, for which
        // findChild() returns any child widget.
        if (auto* w = findChild<QWidget*>(r.focus); w && !r.focus.isEmpty())
            w->setFocus();
        return false;
    };
    try {
        // May alter the entry: with no old password typed, both new ones come back empty.
        if (auto r = check_own_settings(conn(), state.active_company, state.user_serial, e))
            return refuse(*r);
        // Brings the screen in line with the entry, so that dropped passwords do not stay visible
        // as if they had been saved.
        if (e.new_password.isEmpty()) {
            password1->clear();
            password2->clear();
        }
        // Works on a copy, so that a refused or failed save leaves the session's value as it was.
        QString raised = state.user_background_set;
        const int background_set = background_set_for(e.background, raised);
        if (auto r = save_own_settings(conn(), state.active_company, state.user_serial, e, background_set))
            return refuse(*r);
        startup::login_state_mut().user_background_set = raised;
    } catch (const db::db_exception& err) {
        startup::report_error(err);
        return false;
    }
    startup::show_notice(saved_text);
    return true;
}

// Consumes nothing itself: after setting the alignment it hands the event to QDialog, so typing
// and focus changes proceed as usual.
bool information_riz::eventFilter(QObject* watched, QEvent* event) {
    if (watched == password || watched == password1 || watched == password2) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::FocusIn)
            box->setAlignment(Qt::AlignLeft);
        else if (event->type() == QEvent::FocusOut)
            box->setAlignment(Qt::AlignRight);
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace users_forms
