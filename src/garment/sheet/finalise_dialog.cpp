/*
 * Shows the range proposed for one unit and finalises it once the user agrees. The constructor
 * lays out the boxes, fixes the from date, connects the buttons and fills the dates from
 * proposed_range; ok then calls run, and the window closes only if that returns true. The update
 * right and the active company are read from the login state when needed, not kept in the dialog.
 */
#include "garment/sheet/finalise_dialog.h"

#include "garment/sheet/sheet_widgets.h"
#include "platform/db/connection.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/shown_box.h"
#include "platform/ui/zoom.h"
#include "production/formulas/record_form.h"
#include "startup/login_state.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace garment {

// The kind is held by reference, so it must outlive the dialog, as the rows of finalise_kinds do.
// The connection may be null; conn() then uses the shared one.
finalise_dialog::finalise_dialog(const finalise_kind& kind, db::connection* connection, browse::prompts ask,
                                 QWidget* parent)
    : QDialog(parent), kind_(kind), conn_(connection), ask_(std::move(ask)) {
    setObjectName(kind_.form);
    setWindowTitle(kind_.caption);
    setLayoutDirection(Qt::RightToLeft);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("آخرين برگه قطعي شده"), this), 0, 0);
    Text1 = ui::shown_box(this, "Text1");
    Text2 = ui::shown_box(this, "Text2");
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(Text2, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("برگه هاي توليد از تاريخ"), this), 1, 0);
    text3 = date_box(this, "text3");
    text4 = date_box(this, "text4");
    grid->addWidget(text3, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("تا تاريخ"), this), 1, 2);
    grid->addWidget(text4, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("قطعي گردند"), this), 1, 4);
    // The range starts where the last finalising ended: the keyboard passes over it.
    ui::install_focus_pass(text3);
    text3->setReadOnly(true);
    // An empty string means no refusal, so this rule accepts whatever the proposal puts in the
    // from box, the empty date included. That leaves text4 as the only date run() has to check.
    text3->set_date_rule([](const QString&) { return QString(); });
    ok = production::picture_button(this, "ok", 1);
    anseraf = production::picture_button(this, "anseraf", 2);
    grid->addWidget(ok, 2, 1);
    grid->addWidget(anseraf, 2, 2);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (run())
            production::close_window(this);
    });
    connect(anseraf, &QPushButton::clicked, this, [this] { production::close_window(this); });
    ui::install_escape_close(this);
    ok->setEnabled(startup::login_state().right_tolid_updateable);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int zoom = startup::login_state().zoom_percent;
        // Half the zoomed width is taken off the centred position. At zoom 100, a 400 by 300
        // dialog on a 1920 by 1080 area goes to x = 760 - 200 = 560 and y = 780 / 4 = 195.
        move((area.width() - width()) / 2 - width() * zoom / 100 / 2, (area.height() - height()) / 4);
    }
    browse::run_reported(ask_, [this] {
        const finalise_range r = proposed_range(conn(), kind_.table, startup::login_state().active_company);
        Text1->setText(r.last_serial);
        Text2->setText(r.last_date);
        text3->set_date_text(r.from);
        text4->set_date_text(r.to);
    });
}

db::connection& finalise_dialog::conn() const { return conn_ ? *conn_ : db::shared(); }

// The checks run from the right to the date to the question, so the user is not asked to confirm a
// range that would be refused.
bool finalise_dialog::run() {
    // Checked again although ok is disabled without the right, because run() is public and can be
    // called without the button.
    if (!startup::login_state().right_tolid_updateable)
        return false;
    // The to date again: a click on ok may come before its box was left.
    if (!text4->refusal().isEmpty()) {
        if (ask_.notice)
            ask_.notice(text4->refusal());
        text4->setFocus();
        return false;
    }
    // With no ask handler the run counts as declined, so nothing is locked without a yes.
    if (!ask_.ask || !ask_.ask(finalise_question))
        return false;
    const bool done = browse::run_reported(ask_, [&] {
        finalise_sheets(conn(), kind_, text3->date_text(), text4->date_text(), startup::login_state().active_company);
    });
    // The notice follows a successful run only; after a failure false is returned and the dialog
    // stays open.
    if (done && ask_.short_notice)
        ask_.short_notice(finalised_notice);
    return done;
}

}  // namespace garment
