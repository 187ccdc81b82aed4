/*
 * Builds the send-message window in code, gathers its fields into a message and passes it through
 * check_message and then the sending function, which runs behind a progress bar on the connection
 * the runner hands it. Recipients come from users_, either one by one through the drop-down or all
 * at once, so both ways share one list. Outcomes reach the user through the callbacks in ask_,
 * each tested before its call because it may be unset. The controls' object names are part of the
 * logic: a refusal names the control to focus, and refuse looks it up by that name.
 */
#include "automation/cartable/personal/messager.h"

#include "automation/cartable/personal/file_checks.h"
#include "automation/cartable/personal/message_send.h"
#include "automation/cartable/personal/personal_texts.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/own_connection_work.h"
#include "platform/attachments/attachment_texts.h"
#include "startup/forms/main_form.h"
#include "startup/login_state.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace cartable::personal {

messager::messager(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("messager"));
    setWindowTitle(messager_caption);
    setLayoutDirection(Qt::RightToLeft);
    // Closing the window deletes it, so it has to be created with new, and no pointer to it may be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    const startup::login_state_values& state = startup::login_state();

    mmessage = new QLineEdit(this);
    mmessage->setObjectName(QStringLiteral("mmessage"));
    mmessage->setMaxLength(100);
    mpath = new QLineEdit(this);
    mpath->setObjectName(QStringLiteral("mpath"));
    SSCommand7 = new QPushButton(this);
    SSCommand7->setObjectName(QStringLiteral("SSCommand7"));
    SSCommand7->setIcon(startup::data_form().ImageList2.picture(2));
    SSCommand7->setText(QStringLiteral("..."));
    mactive_user_name = new QLineEdit(this);
    mactive_user_name->setObjectName(QStringLiteral("mactive_user_name"));
    mactive_user_name->setReadOnly(true);
    mactive_user_name->setText(state.active_user_name);

    // The users' list read when the window opens; the recipients come only
    // from it or from the all-users button.
    try {
        // When this read fails the error is shown and the window still opens, with an empty list;
        // add_all_users reads the users again.
        users_ = message_users(this->conn(), state.active_company);
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
    }
    auto list_carbar = std::make_shared<ui::drop_down>();
    list_carbar->captions = {QStringLiteral("نام كاربر"), QStringLiteral("نام كامپيوتر")};
    // The rows are fetched through the window at each request, so a users_ replaced by
    // add_all_users shows in the list without the column being rebuilt.
    list_carbar->rows = [this] { return users_; };
    list_carbar->rule = ui::entry_rule::picked;
    list_carbar->unknown = ui::drop_down::unknown_entry::kept;
    list_carbar->positioning = ui::list_position::prefix;
    SSDBGrid1 = new ui::item_grid(this);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    SSDBGrid1->set_columns({{QStringLiteral("user_name"), QStringLiteral("ليست گيرنده ها"), 3000, 0, false, list_carbar}});
    SSDBGrid1->installEventFilter(this);
    SSDBGrid1->set_notice([this](const QString& t) {
        if (ask_.notice)
            ask_.notice(t);
    });
    SSDBCommand1 = new QPushButton(QStringLiteral("..."), this);
    SSDBCommand1->setObjectName(QStringLiteral("SSDBCommand1"));
    SSDBCommand1->setToolTip(all_users_tip);
    ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setIcon(startup::data_form().ok.picture(1));
    ok->setText(QStringLiteral("ارسال"));
    anseraf = new QPushButton(this);
    anseraf->setObjectName(QStringLiteral("anseraf"));
    anseraf->setIcon(startup::data_form().ok.picture(2));
    anseraf->setText(QStringLiteral("انصراف"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("کاربر فعال  / "), this), 0, 0);
    fields->addWidget(mactive_user_name, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("متن پيام"), this), 1, 0);
    fields->addWidget(mmessage, 1, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("فايل پيام"), this), 2, 0);
    fields->addWidget(mpath, 2, 1);
    fields->addWidget(SSCommand7, 2, 2);
    auto* recipients = new QHBoxLayout;
    recipients->addWidget(SSDBGrid1, 1);
    recipients->addWidget(SSDBCommand1, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(anseraf);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(recipients, 1);
    layout->addLayout(buttons);
    // The size is set before the move below, which reads width(). With a width of 520, a screen
    // 1920 wide and a zoom of 50, x is 1400 / 2 - 520 * 50 / 200 = 700 - 130 = 570, the left edge
    // that centres a window of 780.
    resize(520, 420);
    // Centred for the width the zoom gives child windows, at the top.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move((screen->availableGeometry().width() - width()) / 2 - width() * state.zoom_percent / 200, 0);

    connect(ok, &QPushButton::clicked, this, [this] { send_message(); });
    connect(anseraf, &QPushButton::clicked, this, [this] { ui::close_form(this); });
    connect(SSCommand7, &QPushButton::clicked, this, [this] { choose_file(); });
    connect(SSDBCommand1, &QPushButton::clicked, this, [this] { add_all_users(); });
    ui::install_escape_close(this);
}

// A null pointer given to the constructor stands for the shared connection, which is looked up at
// each call and not kept.
db::connection& messager::conn() const {
    return conn_ ? *conn_ : db::shared();
}

// Returning true swallows the key before the grid sees it. Keys without text, such as the arrows,
// and control characters, such as Enter or Backspace, still reach the grid; a space counts as
// printable and is dropped.
bool messager::eventFilter(QObject* watched, QEvent* event) {
    // Typed keys are no recipients: the names come from the list only.
    if (watched == SSDBGrid1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && key->text().at(0).isPrint())
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The focus moves only after the notice has returned. A name that matches no child leaves the
// focus where it is.
void messager::refuse(const QString& text, const QString& focus) {
    if (ask_.notice)
        ask_.notice(text);
    if (auto* target = findChild<QWidget*>(focus))
        target->setFocus(Qt::OtherFocusReason);
}

void messager::choose_file() {
    // Qualified because the member function hides the free one of the same name. An empty result
    // leaves the path as it was.
    const QString chosen = personal::choose_file(this);
    if (!chosen.isEmpty())
        mpath->setText(chosen);
}

// Replaces the whole grid, rows picked by hand included. The users go into a local first, so that
// a failed or empty read leaves both the grid and the list untouched.
void messager::add_all_users() {
    std::vector<QStringList> users;
    try {
        users = message_users(conn(), startup::login_state().active_company);
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        return;
    }
    if (users.empty())
        return;
    // The drop-down's list is renewed together with the rows, so that the names put into the grid
    // are also in the list.
    users_ = users;
    std::vector<QStringList> rows;
    rows.reserve(users.size());
    for (const QStringList& u : users)
        rows.push_back({u.value(0)});
    SSDBGrid1->set_rows(rows);
}

void messager::send_message() {
    // An open cell has to be finished first, because the recipients are read from the grid's rows
    // just below.
    if (!SSDBGrid1->finish_editing())
        return;
    message m;
    m.text = mmessage->text();
    m.path = mpath->text();
    for (const QStringList& row : SSDBGrid1->data_rows())
        m.recipients << row.value(0);
    if (const auto refused = check_message(m)) {
        refuse(refused->text, refused->focus);
        return;
    }
    try {
        // A large file is read and stored behind the progress bar, the window
        // answering; a cancel rolls the whole send back, unless it came once
        // the send had committed: the message is then in its recipients'
        // cartables, and the user is told so.
        std::optional<automation::workflow::sent_item> sent;
        // Two results come back: the return value tells whether the run went through, and sent
        // whether a message was written. True with an empty sent is the unreadable file handled
        // below.
        if (!ui::run_with_progress(this, ::attachments::storing_caption, conn(),
                                   [&m, &sent](db::connection& own) { sent = personal::send_message(own, m); })) {
            if (sent && ask_.notice)
                ask_.notice(message_sent_before_cancel);
            return;
        }
        if (!sent) {
            // The file went between the check and the send.
            refuse(bad_path_notice, QStringLiteral("mpath"));
            return;
        }
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        return;
    }
    if (ask_.short_notice)
        ask_.short_notice(message_sent);
}

}  // namespace cartable::personal
