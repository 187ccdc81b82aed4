/*
 * Builds the message, question and notice boxes and the procedures that fill and show them. A
 * procedure loads a box by its registered name, puts the text into its label and passes it to
 * show_form; the box turns carriage returns into line breaks when it is shown. Answers travel
 * through the shared dialog_answer(): building a message or question box sets it to 0, the buttons
 * write it, and ask_box reads it after the box has been shown. register_builtin_forms has to run
 * before the procedures can find their boxes, and it also routes date refusals and error reports
 * into msg_box.
 */
#include "startup/forms/dialogs.h"
#include "startup/forms/platform_hooks.h"

#include "platform/db/connection.h"
#include "platform/ui/beep.h"
#include "platform/ui/date_box.h"
#include "startup/error_report.h"
#include "startup/forms/main_form.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace startup {

namespace {

const QString ok_text = QStringLiteral("تاييد");
const QString cancel_text = QStringLiteral("انصراف");

QLabel* make_label(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // Without this QLabel guesses the format, and a message holding something like "<b>" could be
    // rendered as markup instead of being shown as written.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPushButton* make_button(const QString& name, const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

void set_up_dialog(QDialog* dialog, const QString& name, QSize size) {
    dialog->setObjectName(name);
    // Right-to-left also mirrors the layouts inside the dialog, so the button added first stands
    // rightmost.
    dialog->setLayoutDirection(Qt::RightToLeft);
    dialog->setModal(true);
    dialog->resize(size);
}

void break_lines(QLabel* label) {
    // Setting the text only when it changed makes repeated shows harmless: after the first pass no
    // carriage return is left, and the label is not touched again.
    const QString shown = with_line_breaks(label->text());
    if (shown != label->text())
        label->setText(shown);
}

}  // namespace

QString with_line_breaks(const QString& text) {
    QString result = text;
    // The pair has to go first. If single carriage returns were replaced before it, "a\r\nb" would
    // become "a\n\nb" and show an empty line between the two.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

// --- msg_box -------------------------------------------------------------

msg_box::msg_box(QWidget* parent) : msg_box(QSize(420, 150), parent) {}

msg_box::msg_box(QSize size, QWidget* parent) : QDialog(parent) {
    set_up_dialog(this, QStringLiteral("msg_box"), size);
    // The answer is shared by the boxes, so a 1 left by an earlier question is cleared as soon as
    // this one is built.
    dialog_answer() = 0;
    label = make_label(this);
    m_ok = make_button(QStringLiteral("m_ok"), ok_text, this);
    m_ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    QObject::connect(m_ok, &QPushButton::clicked, this, [this] {
        dialog_answer() = 0;
        accept();
    });
    // Esc and the title bar's close box end in QDialog::reject(), so this one handler covers both.
    QObject::connect(this, &QDialog::rejected, this, [] { dialog_answer() = 0; });
}

void msg_box::showEvent(QShowEvent* event) {
    // The caller fills the label after construction, so the constructor is too early for this.
    // Doing it before the base handler has the final text in place when the box appears.
    break_lines(label);
    QDialog::showEvent(event);
}

msg_box_big::msg_box_big(QWidget* parent) : msg_box(QSize(640, 420), parent) {
    // The base constructor has already named the object "msg_box"; this replaces it with the name
    // the large box is registered under.
    setObjectName(QStringLiteral("msg_box_big"));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
}

// --- msg_yesno -----------------------------------------------------------

msg_yesno::msg_yesno(QWidget* parent) : msg_yesno(QSize(420, 150), parent) {}

msg_yesno::msg_yesno(QSize size, QWidget* parent) : QDialog(parent) {
    set_up_dialog(this, QStringLiteral("msg_yesno"), size);
    dialog_answer() = 0;
    label = make_label(this);
    m_ok = make_button(QStringLiteral("m_ok"), ok_text, this);
    m_cancel = make_button(QStringLiteral("m_cancel"), cancel_text, this);
    // Enter therefore answers the question with OK, that is with 1.
    m_ok->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    QObject::connect(m_ok, &QPushButton::clicked, this, [this] {
        // accept() does not emit rejected, so the handler below that writes 0 cannot overwrite
        // this 1.
        dialog_answer() = 1;
        accept();
    });
    // Cancel writes no answer itself: reject() emits rejected, and the handler for it sets 0, the
    // same path Esc and the close box take.
    QObject::connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    QObject::connect(this, &QDialog::rejected, this, [] { dialog_answer() = 0; });
}

void msg_yesno::showEvent(QShowEvent* event) {
    break_lines(label);
    QDialog::showEvent(event);
}

msg_yesno_big::msg_yesno_big(QWidget* parent) : msg_yesno(QSize(640, 420), parent) {
    setObjectName(QStringLiteral("msg_yesno_big"));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
}

// --- wait ----------------------------------------------------------------

wait::wait(QWidget* parent) : QDialog(parent) {
    set_up_dialog(this, QStringLiteral("wait"), QSize(300, 90));
    label = make_label(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

void wait::showEvent(QShowEvent* event) {
    break_lines(label);
    QDialog::showEvent(event);
    // The beep belongs to showing, so it sounds each time the box is shown; wait_auto beeps in its
    // constructor instead, once per object.
    ui::beep();
}

void wait::enterEvent(QEnterEvent* event) {
    QDialog::enterEvent(event);
    // The box has no button, so moving the pointer onto it is the way to dismiss it with the
    // mouse.
    close();
}

// --- wait_sum ------------------------------------------------------------

wait_sum::wait_sum(QWidget* parent) : QDialog(parent) {
    set_up_dialog(this, QStringLiteral("wait_sum"), QSize(300, 90));
    setWindowTitle(wait_sum_caption);
    label = make_label(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

void wait_sum::showEvent(QShowEvent* event) {
    break_lines(label);
    QDialog::showEvent(event);
}

// --- wait_auto -----------------------------------------------------------

QPoint wait_auto_position(int container_width, int width, int zoom) {
    // Half the growth that the enlargement will add is taken off the left
    // edge, so that the enlarged notice stands centred.
    return QPoint((container_width - width) / 2 - width * zoom / 200, 0);
}

bool opens_cartable(db::connection& conn, const QString& user_name, int company) {
    const QVariant rows = conn.scalar(
        QStringLiteral("select count(*) from dabir_adari where name = ? and active = 0 and company = ?"),
        {user_name, company});
    // Exactly one matching row counts: with none, or with two or more, the click opens nothing.
    // The query counts rows whose active column is 0.
    return rows.toInt() == 1;
}

wait_auto::wait_auto(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("wait_auto"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(wait_auto_caption);
    resize(360, 80);
    picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setPixmap(list_icon(QStringLiteral("automation"), 10).pixmap(32, 32));
    label = make_label(this);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(label, 1);

    // Where it will stand, from its designed width, across the area it opens in.
    int container_width = 0;
    // The viewport is measured rather than the area itself, since it leaves out the scroll bars.
    // Without an MDI area the primary screen's usable width stands in.
    if (QMdiArea* area = mdi_area())
        container_width = area->viewport()->width();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        container_width = screen->availableGeometry().width();
    // width() must still be the designed 360 here; taken after the enlargement, the growth would
    // be counted twice. With a container of 1000 and a zoom of 50, x is 320 - 90 = 230, and the
    // enlarged width of 540 leaves 230 on each side.
    place_ = wait_auto_position(container_width, width(), login_state().zoom_percent);
    ui::beep();
}

void wait_auto::showEvent(QShowEvent* event) {
    break_lines(label);
    QWidget::showEvent(event);
    if (placed_)
        return;
    // Only the first show places the notice, so hiding and showing it again leaves it where the
    // user has moved it.
    placed_ = true;
    // Inside an MDI area the frame around this widget is what has to move; moving the widget
    // itself would only shift it within its frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->move(place_);
    else if (isWindow())
        move(place_);
}

void wait_auto::close_notice() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void wait_auto::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    close_notice();
}

void wait_auto::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    // The notice goes away first, whether or not anything opens. The code after this call uses no
    // member of the widget, so it does not depend on the object outliving its closing.
    close_notice();
    bool open = false;
    // A failing query counts as "do not open": a click on a notice should not end in a database
    // error.
    try {
        if (db::has_shared())
            open = opens_cartable(db::shared(), login_state().active_user_name, login_state().active_company);
    } catch (...) {
        open = false;
    }
    // payam is not among the forms register_builtin_forms registers, so its presence is checked
    // before it is shown.
    if (open && is_registered(QStringLiteral("payam")))
        show_form(QStringLiteral("payam"));
}

// --- the shared procedures ------------------------------------------------

void show_notice(const QString& text) {
    try {
        // While a notice is visible the new text is dropped, not queued: the user hears a beep and
        // the earlier text stays.
        if (QWidget* open = loaded_form(QStringLiteral("wait")); open && open->isVisible()) {
            ui::beep();
            return;
        }
        if (auto* box = load_form_as<wait>(QStringLiteral("wait"))) {
            // The leading carriage return becomes a line break when the box is shown, so "Saved"
            // appears on the second line, below an empty one.
            box->label->setText(QStringLiteral("\r") + text);
            show_form(box);
        }
    } catch (...) {
        // A notice that cannot be shown is not worth an error of its own.
    }
}

void show_auto_notice(const QString& text) {
    try {
        if (auto* box = load_form_as<wait_auto>(QStringLiteral("wait_auto"))) {
            box->label->setText(text);
            show_form(box);
        }
    } catch (...) {
    }
}

void show_column_sum(const QString& text) {
    if (auto* box = load_form_as<wait_sum>(QStringLiteral("wait_sum"))) {
        box->setWindowTitle(text);
        box->label->setText(text);
        show_form(box);
    }
}

namespace {
// The breaks are made here as well as when the box is shown: a box still
// open from an earlier notice takes the new text without being shown again.
void show_box(const QString& form, const QString& text) {
    // Both message boxes go through this type, which works because msg_box_big derives from
    // msg_box; a form registered under either name has to keep that base.
    if (auto* box = load_form_as<msg_box>(form)) {
        box->label->setText(with_line_breaks(text));
        show_form(box);
    }
}
bool ask_box(const QString& form, const QString& text) {
    if (auto* box = load_form_as<msg_yesno>(form)) {
        box->label->setText(with_line_breaks(text));
        show_form(box);
    }
    // This relies on the question boxes being registered as modal: show_form has to return only
    // after the user has answered, or the value read here would be too early.
    return dialog_answer() == 1;
}
}  // namespace

void show_msg_box(const QString& text) { show_box(QStringLiteral("msg_box"), text); }
void show_msg_box_big(const QString& text) { show_box(QStringLiteral("msg_box_big"), text); }
bool ask_yesno(const QString& text) { return ask_box(QStringLiteral("msg_yesno"), text); }
bool ask_yesno_big(const QString& text) { return ask_box(QStringLiteral("msg_yesno_big"), text); }

// The forms of this area, registered with the registry's first use.
void register_builtin_forms() {
    // The names are the keys by which the procedures above load their boxes, so a name changed
    // here must change there too.
    register_form(QStringLiteral("msg_box"), form_kind::modal, [] { return new msg_box; });
    register_form(QStringLiteral("msg_box_big"), form_kind::modal, [] { return new msg_box_big; });
    register_form(QStringLiteral("msg_yesno"), form_kind::modal, [] { return new msg_yesno; });
    register_form(QStringLiteral("msg_yesno_big"), form_kind::modal, [] { return new msg_yesno_big; });
    register_form(QStringLiteral("wait"), form_kind::modal, [] { return new wait; });
    register_form(QStringLiteral("wait_sum"), form_kind::modal, [] { return new wait_sum; });
    register_form(QStringLiteral("wait_auto"), form_kind::child, [] { return new wait_auto; });
    register_form(QStringLiteral("main_form"), form_kind::modal, [] { return new main_form; });
    // The date boxes' refusals and the error report are shown in msg_box.
    if (!ui::refusal_notice())
        ui::refusal_notice() = show_msg_box;
    // Unlike the refusal notice, which is kept if one is already set, this replaces an earlier
    // hook. report_error catches whatever the hook throws, so a box that fails to open does not
    // break the error handling.
    set_notice_hook(show_msg_box);
    install_platform_hooks();
}

}  // namespace startup
