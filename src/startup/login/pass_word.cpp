/*
 * Shows the login form and turns the controller's answers into what the user sees. OK or Enter
 * leads to press_ok(), which sends the four fields to the controller and acts on the outcome.
 * Until a press reports a connection, the server and year are open and the company and password
 * closed; set_connected() then swaps them. The dialog is accepted after a successful login, and
 * cancelling ends the process.
 */
#include "startup/login/pass_word.h"

#include "startup/forms/dialogs.h"
#include "startup/login_state.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace startup {

pass_word::pass_word(login_controller& controller, QWidget* parent) : QDialog(parent), controller_(controller) {
    setObjectName(QStringLiteral("pass_word"));
    setWindowTitle(pass_word_caption);
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);

    server = new QComboBox(this);
    server->setObjectName(QStringLiteral("server"));
    server->setEditable(true);
    server->addItems(controller_.servers().servers);
    year = new QComboBox(this);
    year->setObjectName(QStringLiteral("year"));
    year->addItems(controller_.servers().years);
    company = new QComboBox(this);
    company->setObjectName(QStringLiteral("company"));
    company->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    password = new QLineEdit(this);
    password->setObjectName(QStringLiteral("password"));
    password->setEchoMode(QLineEdit::Password);
    // Equal to the width of carbar.pass_word, so a longer password cannot be typed.
    password->setMaxLength(20);
    m_ok = new QPushButton(QStringLiteral("تاييد"), this);
    m_ok->setObjectName(QStringLiteral("m_ok"));
    // A focused button with autoDefault takes Enter for itself. With it off, the key reaches
    // keyPressEvent(), which decides between moving on and pressing OK.
    m_ok->setDefault(false);
    m_ok->setAutoDefault(false);
    m_cancel = new QPushButton(QStringLiteral("انصراف"), this);
    m_cancel->setObjectName(QStringLiteral("m_cancel"));
    m_cancel->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("سرور"), server);
    form->addRow(QStringLiteral("سال مالي"), year);
    form->addRow(QStringLiteral("شرکت"), company);
    form->addRow(QStringLiteral("رمز عبور"), password);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(form);
    all->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, [this] { press_ok(); });
    connect(m_cancel, &QPushButton::clicked, this, [] { end_process(0); });
    set_connected(false);
    // The zoom before the login, and during the first set-up.
    login_state_mut().zoom_percent = 12;
}

void pass_word::set_connected(bool connected) {
    server->setEnabled(!connected);
    year->setEnabled(!connected);
    // A fixed company of 0 means the user may choose; otherwise the box stays closed even when
    // connected.
    company->setEnabled(connected && controller_.fixed_company() == 0);
    password->setEnabled(connected);
}

// The number travels as item data and the text is for display: "3 - name" carries 3, which is what
// press_ok() reads back.
void pass_word::fill_companies() {
    company->clear();
    for (const auto& [number, name] : controller_.companies())
        company->addItem(QString::number(number) + QStringLiteral(" - ") + name, number);
    if (controller_.fixed_company() > 0) {
        const int at = company->findData(controller_.fixed_company());
        if (at >= 0)
            company->setCurrentIndex(at);
        else
            company->addItem(QString::number(controller_.fixed_company()), controller_.fixed_company());
    }
    // The window widens to show the longest company name whole.
    layout()->activate();
    if (sizeHint().width() > width())
        resize(sizeHint().width(), height());
}

void pass_word::press_ok() {
    // Before the first connection the box is empty and its index is -1, so company 1 is sent.
    const int chosen = company->currentIndex() >= 0 ? company->currentData().toInt() : 1;
    // Server and year are trimmed here, but the password goes on as typed.
    const login_controller::result r =
        controller_.press(server->currentText().trimmed(), year->currentText().trimmed(), chosen, password->text());
    // Shown before the outcome is handled, since end_program would leave no chance to read it.
    if (!r.notice.isEmpty())
        show_msg_box(r.notice);
    switch (r.what) {
    case login_controller::outcome::end_program:
        end_process(1);
        return;
    case login_controller::outcome::connected:
        fill_companies();
        // Must come before setFocus(), because a disabled field does not accept the focus.
        set_connected(true);
        password->setFocus();
        return;
    case login_controller::outcome::logged_in:
        // Set before accept(), so that closeEvent() lets the window go and the caller finds
        // logged_in() true.
        logged_in_ = true;
        accept();
        return;
    // The list is rebuilt when its count differs from the controller's; an equal count leaves it
    // alone, because refilling would clear the user's choice.
    case login_controller::outcome::stay:
        // A company just defined in the first set-up joins the list.
        if (company->count() == 0 || controller_.companies().size() != static_cast<size_t>(company->count()))
            fill_companies();
        password->selectAll();
        password->setFocus();
        return;
    }
}

void pass_word::closeEvent(QCloseEvent* event) {
    if (logged_in_)
        event->accept();
    else
        event->ignore();
}

void pass_word::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // QDialog's own handler would turn Esc into reject(), which hides the form without a login.
    case Qt::Key_Escape:
        // The close box and Esc are refused: only OK or cancel leave the login.
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter moves between the fields, and presses OK from the last one.
        if (focusWidget() == password || focusWidget() == m_ok)
            press_ok();
        else
            focusNextChild();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

}  // namespace startup
