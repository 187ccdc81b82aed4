/*
 * Builds the modal window that shows one text and asks nothing. The constructor lays out and
 * places the window, showEvent gives it its colours and frame, and show_message_view is the way
 * in: it loads the form by name, fills the label, then shows it. The shared dialog answer is kept
 * at 0.
 */
#include "automation/cartable/message_view.h"

#include "platform/ui/escape_close.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/main_form.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace cartable {

dabir_auto_sanad_payam::dabir_auto_sanad_payam(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dabir_auto_sanad_payam"));
    setWindowTitle(message_view_caption);
    setLayoutDirection(Qt::RightToLeft);

    auto* picture = new QFrame(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    auto* inside = new QVBoxLayout(picture);
    label = new QLabel(picture);
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumSize(420, 180);
    inside->addWidget(label, 1);
    image_nameh = new QPushButton(picture);
    image_nameh->setObjectName(QStringLiteral("image_nameh"));
    image_nameh->setIcon(startup::data_form().automation.picture(10));
    image_nameh->setFlat(true);
    inside->addWidget(image_nameh, 0, Qt::AlignLeft);

    ansaraf = new QPushButton(QStringLiteral("Exit"), this);
    ansaraf->setObjectName(QStringLiteral("ansaraf"));
    ansaraf->setToolTip(QStringLiteral("خروج / انصراف"));
    play = new QPushButton(this);
    play->setObjectName(QStringLiteral("play"));
    play->setToolTip(QStringLiteral("پخش صدا"));
    play->setIcon(startup::data_form().record.picture(4));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ansaraf);
    buttons->addWidget(play);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture, 1);
    layout->addLayout(buttons);
    adjustSize();

    // Placed after adjustSize, as the sums need the final size. The extra term moves the window
    // left by half of what the zoom adds: with an area 1920 wide, a width of 500 and a zoom of 20,
    // x is 710 - 50 = 660. An area height of 1080 and a window height of 300 give y = 195.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int zoom = startup::login_state().zoom_percent;
        move((area.width() - width()) / 2 - width() * zoom / 200, (area.height() - height()) / 4);
    }
    startup::dialog_answer() = 0;
    QObject::connect(ansaraf, &QPushButton::clicked, this, [this] {
        startup::dialog_answer() = 0;
        ui::close_form(this);
    });
    ui::install_escape_close(this);
}

// The frame is no member, so it is found by the object name given in the constructor; the two
// names must stay equal, or the frame style is silently skipped.
void dabir_auto_sanad_payam::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    label->setBackgroundRole(QPalette::Base);
    label->setAutoFillBackground(true);
    if (auto* frame = findChild<QFrame*>(QStringLiteral("Picture1")))
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

// A form that can't be loaded shows nothing. The openers separate lines with bare carriage
// returns, hence the conversion before the label gets the text.
void show_message_view(const QString& text) {
    auto* view = startup::load_form_as<dabir_auto_sanad_payam>(QStringLiteral("dabir_auto_sanad_payam"));
    if (!view)
        return;
    view->label->setText(startup::with_line_breaks(text));
    startup::show_form(view);
}

}  // namespace cartable
