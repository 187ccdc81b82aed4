/*
 * Carries a viewer from opening to reply. The constructor takes the entry number and a snapshot of
 * the cartable; the subclass builds its tabs and fills its screen, and finish_load then logs the
 * viewing and decides whether the reply button is enabled. answer() checks the shown number
 * against that snapshot, writes the reply on a separate connection and closes the window.
 * reply_page holds the reply controls and remembers what it was told before they existed. The
 * activation flag keeps page tabs from loading early.
 */
#include "viewers/kit/viewer_frame.h"

#include "automation/cartable/core/inbox.h"
#include "automation/referral_answer/referral_answer.h"
#include "automation/referral_answer/referral_answer_texts.h"
#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/ui/activation.h"
#include "platform/ui/browse/record_buttons.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/report/own_connection_work.h"
#include "startup/error_report.h"
#include "startup/forms/main_form.h"
#include "viewers/kit/page_tab.h"
#include "viewers/kit/viewer_texts.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace viewers {

viewer_frame::viewer_frame(db::connection* conn, viewer_row row, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), row_(std::move(row)), ask_(std::move(ask)) {
    setObjectName(row_.form);
    setWindowTitle(row_.caption);
    setLayoutDirection(Qt::RightToLeft);
    // The row names a field of the records to show by member pointer. The field is a double, so
    // the cast drops a fraction; a null pointer leaves entry_ at 0.
    if (row_.entry)
        entry_ = qint64(startup::to_show().*row_.entry);
    // This snapshot stays the viewer's referral context for its whole life, even if the user moves
    // to another item in the cartable. Later reads of the cartable check only whether it is open
    // and which list it shows.
    cartable_ = read_cartable();
    if (!cartable_.open)
        cartable_.current = {};
    if (row_.signed_context && cartable_.open && cartable_.tab >= 0) {
        // A non-negative number gets a blank in the sign's place: "77" becomes " 77", "-5" stays
        // "-5", and an empty text becomes " 0". Comparisons still match, because is_referred trims
        // the text before converting it.
        for (QString* number : {&cartable_.current.sanad, &cartable_.current.serial}) {
            const qint64 n = number->trimmed().toLongLong();
            *number = n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n);
        }
    }
    ui::on_activation(this, [this] {
        activated_ = true;
        on_activated();
    });
}

db::connection& viewer_frame::conn() const { return conn_ ? *conn_ : db::shared(); }

page_tab* viewer_frame::add_page_tab(QTabWidget* tabs, bool single_page) {
    pages = add_page_tab(tabs, row_.picture_kind, row_.page_caption, single_page);
    return pages;
}

page_tab* viewer_frame::add_page_tab(QTabWidget* tabs, int kind, const QString& caption, bool single_page) {
    auto* tab = new page_tab(conn_, kind, tabs, single_page);
    tabs->addTab(tab, caption);
    // Tab changes made while the viewer is being built or filled must not read pages, hence the
    // activated_ test. The number is asked for at the moment of the change, so the tab follows
    // what the screen shows then; load_pages skips a document it already has.
    connect(tabs, &QTabWidget::currentChanged, this, [this, tabs, tab](int now) {
        if (activated_ && tabs->widget(now) == tab)
            tab->load_pages(shown_number(), startup::login_state().active_company);
    });
    return tab;
}

void viewer_frame::place_for_zoom() {
    // Half the enlargement is taken off the centred position. On a 1920 wide screen an 800 wide
    // window at zoom 25 gives 560 - 100 = 460, which centres the enlarged width of 1000. A window
    // too wide for the screen starts at 0 instead of left of it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(std::max(0, (screen->availableGeometry().width() - width()) / 2 -
                             width() * startup::login_state().zoom_percent / 200),
             0);
}

void viewer_frame::show_histories(qint64 referred, qint64 saved) {
    const int company = startup::login_state().active_company;
    // Both queries share one reported run, so an exception in the first also skips the second and
    // the saves grid keeps its rows.
    browse::run_reported(ask_, [&] {
        history.show_referrals(referral_history(conn(), row_.referral_kind, referred, company));
        history.show_saves(save_history(conn(), row_.save_table, row_.save_kind, saved, company));
    });
}

db::row_set viewer_frame::settings_row(const QString& table) {
    db::row_set out;
    browse::run_reported(ask_, [&] {
        const int company = startup::login_state().active_company;
        const QString select =
            QStringLiteral("SELECT * FROM ") + db::identifier(table) + QStringLiteral(" WHERE company = ?");
        out = conn().query(select, {company});
        if (out.record_count() == 0) {
            // Only the company is inserted; reading the row again brings back whatever the
            // database put in the other columns. If a statement fails before a row is read, the
            // caller gets an empty row set.
            conn().exec(QStringLiteral("INSERT INTO ") + db::identifier(table) + QStringLiteral(" (company) VALUES (?)"),
                        {company});
            out = conn().query(select, {company});
        }
    });
    return out;
}

void viewer_frame::write_viewed_log() {
    browse::run_reported(ask_, [&] {
        // The parts are joined without separators, so any blanks must come from the texts
        // themselves, such as number_lead.
        cartable::log_automation_action(
            conn(), texts::viewed,
            (row_.viewed_log_head.isEmpty() ? row_.log_head : row_.viewed_log_head) + row_.number_lead + context().sanad + referral_answer::texts::referred_from +
                context().faras);
    });
}

void viewer_frame::finish_load(qint64 shown) {
    // An item of the answered or the sent list shows its earlier reply.
    if (cartable_.open && (cartable_.tab == 1 || cartable_.tab == 2))
        reply.show_reply(context().reply);
    if (row_.logs_viewing && is_referred(cartable_, shown, row_.kind_text))
        write_viewed_log();
    // The tab is read again now: the load may have taken a while.
    const cartable_state now = read_cartable();
    // Whether the item is referred is judged by the snapshot, but the list by the fresh read:
    // switching to the answered or sent list during the load disables the button, unless the row
    // always answers.
    reply.set_answerable(row_.always_answers ||
                         reply_offered(cartable_, now.open ? now.tab : -1, shown, row_.kind_text));
    ui::install_escape_close(this);
}

// Every way out after the question either closes the window or leaves it open for another try: a
// refused input and a referral that is not pending keep it open.
void viewer_frame::answer() {
    namespace ra = referral_answer;
    if (!ask_.ask(ra::texts::question))
        return;
    const cartable_state now = read_cartable();
    const qint64 shown = shown_number();
    // An enabled button is not enough, since always_answers skips the referral test in
    // finish_load. The window closes without writing if the cartable has been closed or the shown
    // number is no longer the referred one.
    if (!now.open || !is_referred(cartable_, shown, row_.kind_text)) {
        ui::close_form(this);
        return;
    }
    ra::answer a;
    a.inbox = context().serial.trimmed().toLongLong();
    a.document = shown;
    a.sanad = row_.number_lead + context().sanad;  // as the log row writes it
    a.mozoh = context().mozoh;
    a.faras = context().faras;
    a.confirmed = reply.ok->isChecked();
    a.refused = reply.not_ok->isChecked();
    a.reply = reply.mpasokh->text();
    if (const QString refused = ra::refusal(a); !refused.isEmpty()) {
        ask_.notice(refused);
        return;
    }
    // Everything the write needs is read from the screen first: a row
    // another workstation holds keeps the write waiting a moment, on a
    // connection of its own while the window goes on drawing.
    const ra::referral r{row_.referral_kind, row_.notice_head, row_.log_head, row_.log_tail, also_in_reply(a)};
    ra::result done = ra::result::not_pending;
    const bool ran = browse::run_reported(ask_, [&] {
        ui::run_aside(conn(), [&](db::connection& own) { done = ra::answer_referral(own, r, a); });
    });
    // Two results are told apart: ran is false when the write failed and was reported, while done
    // tells what a completed write found. A failed write skips the cartable update below but still
    // closes the window.
    if (ran && done == ra::result::not_pending) {
        ask_.notice(ra::not_pending_notice(conn(), a.inbox));
        return;
    }
    if (ran)
        show_reply_in_cartable(a.inbox, a.reply.trimmed());
    ui::close_form(this);
}

void viewer_frame::on_activated() { history.fit_rows_to_zoom(startup::login_state().zoom_percent); }

viewer_frame::reply_statements viewer_frame::also_in_reply(const referral_answer::answer&) { return {}; }

void reply_page::build(QTabWidget* tabs, viewer_frame& frame) {
    auto* page = new QWidget(tabs);
    tabs->addTab(page, texts::reply_page);
    build_panel(page, new QVBoxLayout(page), frame);
}

// Creates the controls that show_reply, set_answerable and viewer_frame::answer work on. Until it
// has run they are null, so answer() needs a built panel.
void reply_page::build_panel(QWidget* page, QBoxLayout* layout, viewer_frame& frame) {
    namespace ra = referral_answer;
    auto* label_auto = new QTabWidget(page);
    label_auto->setObjectName(QStringLiteral("label_auto"));
    auto* inner = new QWidget(label_auto);
    label_auto->addTab(inner, ra::texts::recipient_reply);
    layout->addWidget(label_auto);
    auto* rows = new QVBoxLayout(inner);
    auto* boxes = new QHBoxLayout;
    ok = new QCheckBox(ra::texts::confirm_box, inner);
    ok->setObjectName(QStringLiteral("ok"));
    not_ok = new QCheckBox(ra::texts::refuse_box, inner);
    not_ok->setObjectName(QStringLiteral("not_ok"));
    m_auto = new QLabel(inner);
    m_auto->setObjectName(QStringLiteral("m_auto"));
    m_auto->setToolTip(ra::texts::recipient_reply);
    m_auto->setPixmap(startup::data_form().disk.picture(4).pixmap(24, 24));
    m_save = new QPushButton(inner);
    m_save->setObjectName(QStringLiteral("m_save"));
    m_save->setToolTip(ra::texts::save_and_close);
    m_save->setIcon(startup::data_form().MAIN_IMAGELIST.picture(7));
    m_save->setAutoDefault(false);
    boxes->addWidget(m_auto);
    boxes->addWidget(ok);
    boxes->addWidget(not_ok);
    boxes->addStretch(1);
    boxes->addWidget(m_save);
    rows->addLayout(boxes);
    mpasokh = new QLineEdit(inner);
    mpasokh->setObjectName(QStringLiteral("mpasokh"));
    mpasokh->setMaxLength(500);
    rows->addWidget(mpasokh);
    rows->addStretch(1);
    // Sets both boxes and the text as one state. setChecked emits toggled, so the blockers keep
    // listeners from seeing one box changed before the other.
    auto apply = [this](const ra::reply_boxes& b) {
        const QSignalBlocker block_ok(ok), block_not(not_ok);
        ok->setChecked(b.ok);
        not_ok->setChecked(b.not_ok);
        mpasokh->setText(b.reply);
    };
    auto now = [this] { return ra::reply_boxes{ok->isChecked(), not_ok->isChecked(), mpasokh->text()}; };
    // Qt has already flipped the box when clicked arrives, so now() holds the new state, and
    // click_ok or click_not_ok works out the whole panel from it. The lambdas keep this
    // reply_page's address, so it must not be moved or copied elsewhere once built.
    QObject::connect(ok, &QCheckBox::clicked, ok, [apply, now](bool on) { apply(ra::click_ok(now(), on)); });
    QObject::connect(not_ok, &QCheckBox::clicked, not_ok, [apply, now](bool on) { apply(ra::click_not_ok(now(), on)); });
    QObject::connect(m_save, &QPushButton::clicked, &frame, [&frame] { frame.answer(); });
    // reply_kept_ separates "no reply was given" from an empty reply. Both kept values are applied
    // here for a panel built after finish_load.
    if (reply_kept_)
        mpasokh->setText(kept_reply_);
    m_save->setEnabled(answerable_);
}

// Works before or after the panel is built: the text is kept for build_panel and also put into the
// edit if that exists.
void reply_page::show_reply(const QString& text) {
    kept_reply_ = text;
    reply_kept_ = true;
    if (mpasokh)
        mpasokh->setText(text);
}

void reply_page::set_answerable(bool on) {
    answerable_ = on;
    if (m_save)
        m_save->setEnabled(on);
}

}  // namespace viewers
