/*
 * Builds and runs three windows that replace base data in another place: another fiscal year,
 * another company of the same database, or a year reached through another server. A shared base
 * form holds the grid of chosen groups, the OK path and the progress run, and each derived form
 * adds its own target fields and its own transfer(). Control goes from the OK button through the
 * access check to transfer(), which checks the target, asks for confirmation and hands a closure
 * to run_beside(). That closure works on a connection of its own, while counters and a cancel flag
 * link it to the progress bar. On an embedded database, the server form can instead move the whole
 * year at once.
 */
#include "administration/transfer_forms.h"

#include "administration/company_switch.h"
#include "administration/switch_forms.h"
#include "platform/db/db_error.h"
#include "platform/report/print_progress.h"
#include "platform/ui/activation.h"
#include "platform/ui/busy.h"
#include "platform/ui/entry_check.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/report/own_connection_work.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "startup/installation.h"
#include "startup/login/login_session.h"
#include "startup/login/server_file.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>

namespace administration {
namespace {

const QString grid_caption = QStringLiteral("اطلاعات پايه");
const QString list_caption = QStringLiteral("ليست");
const QString all_groups_caption = QStringLiteral("كليه اطلاعات پايه");
const QString del_row_tip = QStringLiteral("حذف رديف");
const QString help_tip = QStringLiteral("راهنماي نرم افزار");
const QString only_active_note = QStringLiteral("توجه داشته باشيد فقط اطلاعات پايه شركت جاري ( فعال ) كپي ميگردد");
const QString year_users_note =
    QStringLiteral("توجه داشته باشيد در زمان استفاده از اين فرم بايستي كليه كاربران از سيستم  / خارج شده باشند / ");
const QString users_note =
    QStringLiteral("توجه داشته باشيد در زمان استفاده از اين فرم بايستي كليه كاربران از سيستم ") + QStringLiteral("\n") +
    QStringLiteral("خارج شده باشند");
// The bar of a running copy, with its cancel button.
const QString copying_caption = QStringLiteral("در حال انتقال اطلاعات پايه ...");
// The bar of the move of a whole year, which counts its rows.
const QString moving_caption = QStringLiteral("در حال انتقال كليه اطلاعات سال جاري به سرور ...");
const QString all_companies_caption = QStringLiteral("اطلاعات کليه شرکتها منتقل گردد");

// The box is for display only. Its limit also applies to text set from code, because QLineEdit
// cuts whatever is longer than its maximum length.
QLineEdit* shown_box(QWidget* parent, const char* name, int limit = 50) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setMaxLength(limit);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QString& tip = {}) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without this, a push button inside a QDialog could be pressed by Enter while the user is
    // still in a field.
    b->setAutoDefault(false);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

// A hidden box that holds the chosen company's number.
QLineEdit* company_number_box(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("new_active_company"));
    box->setMaxLength(12);
    box->hide();
    return box;
}

// Choosing a company puts its number into the hidden box; the number stays
// until another company is chosen.
void tie_company_number(QComboBox* list, QLineEdit* number) {
    // An index of -1 means the list has no current entry. The number is then kept, so the hidden
    // box alone doesn't prove that a company is chosen at this moment; callers also check the
    // visible text.
    QObject::connect(list, &QComboBox::currentIndexChanged, number, [list, number](int at) {
        if (at >= 0)
            number->setText(list->itemData(at).toString());
    });
}

// Loads serial and name pairs, showing the name and keeping the serial as item data for
// tie_company_number(). It leaves no entry selected, so the first company is never taken by
// default.
void fill_company_list(QComboBox* list, const std::vector<std::pair<int, QString>>& rows) {
    // Clearing the list and adding its first item both move the current index. With signals
    // blocked, the hidden number doesn't follow those moves and keeps the last choice the user
    // made.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const auto& [serial, name] : rows)
        list->addItem(name, serial);
    list->setCurrentIndex(-1);
}

// The pattern is anchored at both ends, so "1402" passes while "402", "14020" and "14a2" fail.
// Callers test the text with it before the year becomes part of a database name.
bool four_digits(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}$"));
    return pattern.match(text).hasMatch();
}

}  // namespace

// Builds what the three forms share. The derived constructors run afterwards and fill target_box_,
// which is already in the layout but still empty, and they may replace help_caption_, which starts
// as the window caption.
transfer_form::transfer_form(transfer::destination d, const QString& name, const QString& caption,
                             browse::prompts ask, QWidget* parent)
    : QWidget(parent), where_(d), ask_(std::move(ask)), help_caption_(caption) {
    setObjectName(name);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    // A replaceable function rather than a direct call; show_result() uses it for failures, whose
    // text can be long.
    big_notice = [](const QString& text) { startup::show_msg_box_big(text); };

    mserver = shown_box(this, "mserver");
    mactive_year = shown_box(this, "mactive_year");
    mactive_company_code = shown_box(this, "mactive_company_code");
    mactive_company_name = shown_box(this, "mactive_company_name");
    msupervisor = button(this, "msupervisor", all_groups_caption);
    del_row = button(this, "del_row", QString(), del_row_tip);
    del_row->setText(QStringLiteral("-"));
    ok = button(this, "ok", QStringLiteral("تاييد"));
    // The right is read again each time the window becomes the active one.
    ui::on_activation(this, [this] { ok->setEnabled(startup::login_state().right_amkan_updateable); });
    anseraf = button(this, "anseraf", QStringLiteral("انصراف"));
    help = button(this, "help", QStringLiteral("?"), help_tip);
    Text1 = new QLabel(only_active_note, this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLabel(d == transfer::destination::other_year ? year_users_note : users_note, this);
    Text2->setObjectName(QStringLiteral("Text2"));

    SSDBGrid1 = new ui::item_grid(this);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    auto groups = std::make_shared<ui::drop_down>();
    groups->captions = {list_caption, QString()};
    // The destination is captured by value, so the drop-down offers the same groups, in the same
    // order, as put_all_groups() puts into the grid.
    groups->rows = [d] {
        std::vector<QStringList> rows;
        for (const transfer::group& g : transfer::offered_groups(d))
            rows.push_back({g.label, g.code});
        return rows;
    };
    // Picking a group also puts its code, at index 1 of each drop-down row, into the hidden code
    // column. The code decides what is copied; the label is only what the user sees.
    groups->fills = {{1, QStringLiteral("code")}};
    // A group is picked from the list, never typed (a typed label, even one
    // equal to a group's, would run that group and replace its rows); its
    // label stays as the catalogue writes it, blanks included, so that the
    // failure notice names it byte for byte.
    groups->rule = ui::entry_rule::picked;
    groups->keeps_blanks = true;
    // The order of label, then code, is relied on by position in put_all_groups() and chosen(). A
    // column inserted before either of them would shift what those two methods write and read.
    SSDBGrid1->set_columns({{QStringLiteral("label"), grid_caption, 6000, 0, false, groups},
                            {QStringLiteral("code"), {}, 0, 0, false, {}, true}});
    SSDBGrid1->set_reports_position(true);

    auto* current = new QFormLayout;
    current->addRow(QStringLiteral("نام سرور جاري"), mserver);
    current->addRow(QStringLiteral("سال جاري"), mactive_year);
    current->addRow(QStringLiteral("كد شركت"), mactive_company_code);
    current->addRow(QStringLiteral("نام شركت جاري"), mactive_company_name);
    target_box_ = new QFormLayout;
    auto* frames = new QHBoxLayout;
    frames->addLayout(current);
    frames->addLayout(target_box_);
    auto* foot = new QHBoxLayout;
    for (QPushButton* b : {msupervisor, del_row, ok, anseraf, help})
        foot->addWidget(b);
    auto* all = new QVBoxLayout(this);
    all->addLayout(frames);
    all->addWidget(SSDBGrid1, 1);
    all->addWidget(Text1);
    all->addWidget(Text2);
    all->addLayout(foot);

    connect(msupervisor, &QPushButton::clicked, this, [this] { put_all_groups(); });
    connect(del_row, &QPushButton::clicked, this, [this] { delete_chosen_rows(); });
    connect(ok, &QPushButton::clicked, this, [this] { press_ok(); });
    connect(anseraf, &QPushButton::clicked, this, [this] { ui::close_form(this); });
    // The help window takes its subject from these two shared values, so they must be set before
    // it is shown. The caption is read at the click, which lets a derived form change it after
    // this constructor has run.
    connect(help, &QPushButton::clicked, this, [this] {
        startup::help_caption() = help_caption_;
        startup::help_form_name() = objectName();
        startup::show_form(QStringLiteral("help_system"));
    });
    ui::install_escape_close(this);

    // These boxes are a picture of the login at the moment the form opens. The transfers read the
    // active company again from the login state when they run, but take the current year and
    // company code for the log text from the boxes.
    const startup::login_state_values& s = startup::login_state();
    mactive_year->setText(s.fiscal_year);
    mserver->setText(s.login_server);
    mactive_company_code->setText(QString::number(s.active_company));
    browse::run_reported(ask_, [this] { mactive_company_name->setText(current_company_name()); });
}

// Fills the grid with the whole catalogue of this destination in drop-down order, as if the user
// had picked each group by hand. Rows can still be removed afterwards with the delete button.
void transfer_form::put_all_groups() {
    std::vector<QStringList> rows;
    for (const transfer::group& g : transfer::offered_groups(where_))
        rows.push_back({g.label, g.code});
    SSDBGrid1->set_rows(rows);
}

// The question is asked only when at least one row is selected. Deleting a row here changes just
// the list of groups to copy, not stored data.
void transfer_form::delete_chosen_rows() {
    const std::vector<int> rows = SSDBGrid1->chosen_rows();
    if (rows.empty() || !ask_.ask(transfer_del_row_question))
        return;
    SSDBGrid1->delete_rows(rows);
}

// The label keeps its blanks because the failure notice names it exactly, while the code is
// trimmed so that it can match the catalogue. A row with a missing cell yields an empty string
// rather than an index error.
std::vector<transfer::chosen_row> transfer_form::chosen() const {
    std::vector<transfer::chosen_row> rows;
    for (const QStringList& r : SSDBGrid1->data_rows())
        rows.emplace_back(r.value(0), r.value(1).trimmed());
    return rows;
}

// The right is tested here as well as on activation, since it may have changed while the window
// stayed active. A cell still being edited must be completed first, otherwise the grid's rows
// might not yet hold the user's last pick. Only then does the form's own transfer() run.
void transfer_form::press_ok() {
    if (!startup::login_state().right_amkan_updateable) {
        ask_.notice(transfer_no_access_notice);
        return;
    }
    if (!SSDBGrid1->finish_editing())
        return;
    transfer();
}

// Always returns false, so a check can tell the user, place the cursor and fail in one statement.
// A null focus leaves the cursor where it is, which suits a notice about the grid as a whole.
bool transfer_form::refuse(const QString& notice, QWidget* focus) {
    ask_.notice(notice);
    if (focus)
        focus->setFocus();
    return false;
}

bool transfer_form::confirmed(const QString& question) { return ask_.ask(question); }

// Cancellation is tested before success, so a stopped run is never reported as done or as failed.
// An empty words.done means that the result's own message is shown; a move supplies a fixed
// sentence instead.
void transfer_form::show_result(const transfer::run_result& r, const run_words& words) {
    if (r.cancelled) {
        // The user stopped it: he is told that nothing was written.
        ask_.short_notice(words.cancelled);
        return;
    }
    if (r.ok())
        ask_.short_notice(words.done.isEmpty() ? r.message() : words.done);
    else
        big_notice(r.message());
}

void transfer_form::run_beside(const aside_run& run) {
    // The empty second entry makes show_result() use the message of the result.
    run_beside(run, {copying_caption, {}, transfer::cancelled_notice});
}

// Runs the closure with a progress bar and reports how it ended. There are three outcomes: a
// finished run gives its result to show_result(), a run stopped from the bar gets the cancelled
// notice, and an error already reported by run_reported() leaves nothing more to say here.
void transfer_form::run_beside(const aside_run& run, const run_words& words) {
    transfer::run_result result;
    bool finished = false;
    const bool ran = browse::run_reported(ask_, [&] {
        report::print_progress progress(this, words.caption);
        QProgressDialog* bar = progress.dialog();
        // The running copy writes these values and the window reads them, so they are atomic. They
        // live in this scope, which must outlast the run because the closures below hold
        // references to them.
        std::atomic<int> done{0}, total{0};
        std::atomic<bool> stopped{false};
        // Shared ownership, because both the cancel handler and the run hold the canceller, and a
        // run may attach it to its target database.
        const auto stop = std::make_shared<transfer::canceller>();
        QTimer follow;
        // The bar is refreshed ten times a second from the counters instead of at each step, so
        // the copy itself never touches a widget.
        follow.setInterval(100);
        connect(&follow, &QTimer::timeout, bar, [&] {
            // Until the first step reports a total there is nothing to measure against, and the
            // bar stays as it was created.
            const int of = total.load();
            if (of <= 0)
                return;
            if (bar->maximum() != of)
                bar->setMaximum(of);
            // The two counters are read separately and may come from different steps. The clamp
            // keeps the value in range: 7 done of a total of 5 is shown as 5.
            bar->setValue(std::min(done.load(), of));
        });
        // Two ways to stop are used together. The flag makes the next progress step answer false,
        // and the canceller reaches a run that is between steps, for instance one waiting on a
        // long statement.
        connect(bar, &QProgressDialog::canceled, bar, [&stopped, stop] {
            stopped = true;
            stop->cancel();
        });
        follow.start();
        ui::busy_spell busy;
        finished = ui::run_on_own_connection(
            db::shared(),
            [&](db::connection& own) {
                result = run(
                    own,
                    [&](int d, int t) {
                        done = d;
                        total = t;
                        // False tells the run to stop. It is answered at every step after the
                        // cancel button was pressed, since the flag is never cleared within a run.
                        return !stopped.load();
                    },
                    stop);
            },
            *bar);
    });
    if (ran && finished)
        show_result(result, words);
    else if (ran)
        ask_.short_notice(words.cancelled);  // stopped from the bar: rolled back whole
}

// --- another fiscal year -----------------------------------------------------

new_year::new_year(browse::prompts ask, QWidget* parent)
    : transfer_form(transfer::destination::other_year, QStringLiteral("new_year"), new_year_caption, std::move(ask),
                    parent) {
    // Replaces the window caption that the base constructor stored as the help caption.
    help_caption_ = QStringLiteral("فرم انتقال اطلاعات پايه به سال ديگر & امكانات");
    mnew_year = new QComboBox(this);
    mnew_year->setObjectName(QStringLiteral("mnew_year"));
    mnew_year->setEditable(false);  // a year is only ever picked from the list
    mactive_company = shown_box(this, "mactive_company", 2);
    mall_company = new QCheckBox(all_companies_caption, this);
    mall_company->setObjectName(QStringLiteral("mall_company"));
    mall_company->setChecked(false);
    target_box_->addRow(QStringLiteral("سال مالي مورد نظر"), mnew_year);
    target_box_->addRow(QStringLiteral("كد شركت مورد نظر"), mactive_company);
    target_box_->addRow(mall_company);
    mactive_company->setText(QString::number(startup::login_state().active_company));
    browse::run_reported(ask_, [this] {
        // Without a shared connection there are no settings to list years from, and the list stays
        // empty.
        if (db::has_shared())
            mnew_year->addItems(listed_years(db::shared().settings()));
    });
    // Adding items selects the first one, so the selection is removed. The user has to pick a
    // year, and transfer() treats index -1 as no year given.
    mnew_year->setCurrentIndex(-1);
}

// Checks run from cheap to costly, and the questions come last, so the user confirms only a
// transfer that can start. Each refusal puts the cursor on the year list, except the one about an
// empty grid.
void new_year::transfer() {
    const QString year = mnew_year->currentIndex() >= 0 ? mnew_year->currentText().trimmed() : QString();
    if (year.isEmpty())
        return void(refuse(no_year_notice, mnew_year));
    // The years are compared as numbers, so a difference in leading zeros or blanks can't let the
    // current year through as a target.
    if (year.toInt() == mactive_year->text().trimmed().toInt())
        return void(refuse(current_year_notice, mnew_year));
    // The list is read again because a year database may have disappeared since the form was
    // opened.
    bool listed = false;
    if (!browse::run_reported(ask_, [&] { listed = listed_years(db::shared().settings()).contains(year); }))
        return;
    // Only a listed year ever names a database.
    if (!listed || !four_digits(year))
        return void(refuse(missing_year_notice, mnew_year));
    if (SSDBGrid1->data_row_count() == 0)
        return void(refuse(nothing_chosen_notice, nullptr));
    if (!confirmed(transfer_first_question) || !confirmed(transfer_second_question))
        return;
    const int company = startup::login_state().active_company;
    const QString attach = QStringLiteral(" انتقال اطلاعات كد شركت و سال فعال از ") +
                           mactive_company_code->text().trimmed() + QStringLiteral(" - ") +
                           mactive_year->text().trimmed() + QStringLiteral(" به كد شركت و سال ") +
                           mactive_company->text().trimmed() + QStringLiteral(" - ") + year;
    const bool all = mall_company->isChecked();
    // Everything the run needs is captured by value, so it reads no widget while it works. The
    // company is passed as both source and target because only the year differs; the checkbox
    // decides whether all companies are taken.
    run_beside([d = where_, rows = chosen(), year = year.toInt(), all, company, attach](
                   db::connection& own, const transfer::progress& step,
                   const std::shared_ptr<transfer::canceller>& stop) {
        auto target = transfer::target_database::year_of_installation(own, year);
        // The canceller is attached before the copy starts, so that a stop can reach the target's
        // connection from the first statement on.
        target->stop_with(stop);
        return transfer::run(d, target->target(all, company, company), rows, transfer_log_amal, attach, step);
    });
}

// --- another company -----------------------------------------------------------

new_year_company::new_year_company(browse::prompts ask, QWidget* parent)
    : transfer_form(transfer::destination::other_company, QStringLiteral("new_year_company"),
                    new_year_company_caption, std::move(ask), parent) {
    list_company = new QComboBox(this);
    list_company->setObjectName(QStringLiteral("list_company"));
    ui::offer_only(list_company);
    new_active_company = company_number_box(this);
    target_box_->addRow(QStringLiteral("شركت مورد نظر"), list_company);
    tie_company_number(list_company, new_active_company);
    // Text typed into the list is checked when the field is left. transfer() repeats the check, so
    // it doesn't depend on this signal having come first.
    connect(list_company->lineEdit(), &QLineEdit::editingFinished, this, [this] { list_text_is_entry(list_company); });
    browse::run_reported(ask_, [this] {
        // The companies come from the database logged into, so they can be listed at once, unlike
        // in the server form, where the target must be named first.
        if (db::has_shared())
            fill_company_list(list_company, companies(db::shared()));
    });
}

// The target is identified by the hidden number, not by the visible name. The first question is
// asked before the check for an empty grid and the second after it, unlike in the other two forms.
void new_year_company::transfer() {
    if (!list_text_is_entry(list_company))
        return;
    const QString number = new_active_company->text().trimmed();
    if (number.isEmpty())
        return void(refuse(no_target_company_notice, list_company));
    const int target = number.toInt();
    const int company = startup::login_state().active_company;
    // Source and target are in the same database here, so with equal numbers the rows to be
    // replaced would be the very rows to be copied.
    if (target == company)
        return void(refuse(current_company_notice, list_company));
    // The number may come from a list loaded when the form opened, so the company is looked up
    // again. A failed query has already been reported and ends the transfer without a second
    // notice.
    bool defined = false;
    if (!browse::run_reported(ask_, [&] {
            defined = !db::shared()
                           .query(QStringLiteral("SELECT name FROM company WHERE serial = ?"), {target})
                           .rows()
                           .empty();
        }))
        return;
    if (!defined)
        return void(refuse(undefined_company_notice, list_company));
    if (!confirmed(transfer_first_question))
        return;
    if (SSDBGrid1->data_row_count() == 0)
        return void(refuse(nothing_chosen_notice, nullptr));
    if (!confirmed(transfer_second_question))
        return;
    const QString attach = QStringLiteral(" انتقال اطلاعات پايه كد شركت و سال فعال از ") +
                           mactive_company_code->text().trimmed() + QStringLiteral(" - ") +
                           mactive_year->text().trimmed() + QStringLiteral(" به شركت ") +
                           list_company->currentText().trimmed();
    // The canceller is left unused here; a stop takes effect through the progress step, which
    // answers false.
    run_beside([d = where_, rows = chosen(), company, target, attach](
                   db::connection& own, const transfer::progress& step, const std::shared_ptr<transfer::canceller>&) {
        transfer::copy_target to;
        // Both sides use the same connection, so only the two company numbers tell source rows
        // from target rows.
        to.source = &own;
        to.target = &own;
        to.source_company = company;
        to.target_company = target;
        return transfer::run(d, to, rows, transfer_log_amal, attach, step);
    });
}

// --- another server ------------------------------------------------------------

void filled_on_open::showPopup() {
    // The hook runs before the base call so that the list is already filled when it appears. The
    // popup opens whether or not the hook managed to fill it, and without a hook this is an
    // ordinary combo box.
    if (about_to_open)
        about_to_open();
    QComboBox::showPopup();
}

// Entries are returned as the file writes them, without blank ones and without the server logged
// into. With a login to "A" and the entries "A", "" and "B", only "B" is offered. A server file
// that can't be read gives an empty list.
QStringList offered_servers(const QString& installation_folder, const QString& login_server) {
    QStringList result;
    const auto file = startup::read_server_file(installation_folder);
    if (!file)
        return result;
    for (const QString& entry : file->servers)
        if (!entry.trimmed().isEmpty() && entry != login_server)
            result << entry;
    return result;
}

// Unlike the other forms, this one can't list the target's companies while it is being built,
// because server, year and login are still to be entered.
new_server::new_server(browse::prompts ask, QWidget* parent)
    : transfer_form(transfer::destination::other_server, QStringLiteral("new_server"), new_server_caption,
                    std::move(ask), parent) {
    mnew_server = new QComboBox(this);
    mnew_server->setObjectName(QStringLiteral("mnew_server"));
    ui::offer_only(mnew_server);
    // The name goes into the log row's description with the current server's.
    mnew_server->lineEdit()->setMaxLength(100);
    mnew_year = new QLineEdit(this);
    mnew_year->setObjectName(QStringLiteral("mnew_year"));
    mnew_year->setMaxLength(4);
    ui::install_number_keys(mnew_year);
    muser = new QLineEdit(this);
    muser->setObjectName(QStringLiteral("muser"));
    muser->setMaxLength(128);
    mpassword = new QLineEdit(this);
    mpassword->setObjectName(QStringLiteral("mpassword"));
    mpassword->setEchoMode(QLineEdit::Password);
    mpassword->setMaxLength(128);
    list_company = new filled_on_open(this);
    list_company->setObjectName(QStringLiteral("list_company"));
    ui::offer_only(list_company);
    // The companies are read each time the list is opened, so they follow the server, year and
    // login as they stand in the fields at that moment.
    list_company->about_to_open = [this] { fill_companies(); };
    new_active_company = company_number_box(this);
    target_box_->addRow(QStringLiteral("سرور مورد نظر"), mnew_server);
    target_box_->addRow(QStringLiteral("سال مورد نظر"), mnew_year);
    target_box_->addRow(QStringLiteral("نام كاربر سرور مورد نظر"), muser);
    target_box_->addRow(QStringLiteral("رمز عبور سرور مورد نظر"), mpassword);
    target_box_->addRow(QStringLiteral("شركت مورد نظر"), list_company);
    tie_company_number(list_company, new_active_company);
    connect(list_company->lineEdit(), &QLineEdit::editingFinished, this, [this] { list_text_is_entry(list_company); });
    mwhole_year = new QCheckBox(whole_year_caption, this);
    mwhole_year->setObjectName(QStringLiteral("mwhole_year"));
    mwhole_year->setChecked(false);
    // Only a year on the embedded database moves to a server.
    const bool embedded = db::has_shared() && db::shared().kind() == db::backend::sqlite;
    // The box is both hidden and disabled when no move is possible, and moving() tests the enabled
    // state, so a hidden box can't start a move.
    mwhole_year->setVisible(embedded);
    mwhole_year->setEnabled(embedded);
    target_box_->addRow(mwhole_year);
    // A move takes the whole year, so the controls that choose groups or a company are switched
    // off and the note changes. Unchecking restores them, with the chosen rows untouched.
    connect(mwhole_year, &QCheckBox::toggled, this, [this](bool whole) {
        Text1->setText(whole ? whole_year_note : only_active_note);
        SSDBGrid1->setEnabled(!whole);
        msupervisor->setEnabled(!whole);
        del_row->setEnabled(!whole);
        list_company->setEnabled(!whole);
    });
    const QStringList servers =
        offered_servers(startup::installation_folder(), startup::login_state().login_server);
    mnew_server->addItems(servers);
    // The first server is preselected; with no servers the index is -1.
    mnew_server->setCurrentIndex(servers.isEmpty() ? -1 : 0);
    mnew_server->setFocus();
}

// Starts from the installation's own settings, except when an embedded installation is given a
// server address: then fresh PostgreSQL settings are used and only the timeout is carried over.
// The result is computed from the fields on each call, so callers that need the same target
// throughout keep one copy.
db::connection_settings new_server::target_settings() const {
    const db::connection_settings& installation = db::shared().settings();
    const QString entry = mnew_server->currentText().trimmed();
    db::connection_settings base = installation;
    if (installation.kind == db::backend::sqlite && startup::names_server_address(entry)) {
        // The embedded installation keeps no login of a server: the one
        // typed here, else the driver's own default.
        base = db::connection_settings{};
        base.kind = db::backend::postgres;
        base.timeout_seconds = installation.timeout_seconds;
    }
    db::connection_settings s = startup::settings_for_server(base, entry, installation.timeout_seconds);
    // A login of the target server, typed here and kept only in memory;
    // without one the installation's login is used.
    if (!muser->text().trimmed().isEmpty()) {
        // User and password are replaced together. A password typed without a user name is
        // ignored, so it is never combined with the installation's user.
        s.user = muser->text().trimmed();
        s.password = mpassword->text();
    }
    return s;
}

bool new_server::moving() const { return mwhole_year->isEnabled() && mwhole_year->isChecked(); }

// Tells the user why a target is refused and returns false, or returns true. The text checks come
// first and need no connection. at_ok only chooses the wording for a missing year, and exists_out
// is written only on success, so a caller must not rely on it after false.
bool new_server::target_checks(bool at_ok, bool* exists_out) {
    const QString server = mnew_server->currentText().trimmed();
    if (server.isEmpty())
        return refuse(no_server_notice, mnew_server);
    if (server == startup::login_state().login_server)
        return refuse(current_server_notice, mnew_year);
    if (moving() && !startup::names_server_address(server))
        return refuse(move_needs_address_notice, mnew_server);
    const QString year = mnew_year->text().trimmed();
    if (year.isEmpty())
        return refuse(no_year_notice, mnew_year);
    // The move takes the year logged into, never another one typed.
    if (moving() && year.toInt() != mactive_year->text().trimmed().toInt())
        return refuse(transfer::move_other_year_notice, mnew_year);
    const QString missing = at_ok ? missing_year_notice : year_not_on_server_notice;
    // Only four digits ever name a database.
    if (!four_digits(year))
        return refuse(missing, mnew_year);
    // The defaults describe a year that is absent, so neither flag below can cause a refusal
    // unless its own check ran. may_create changes only for a move to a missing year.
    bool exists = false;
    bool source_itself = false;
    bool may_create = true;
    try {
        const db::connection_settings settings = target_settings();
        // The probe lives only inside this try block, so its connection is closed before any of
        // the refusals below is shown.
        db::connection probe(settings, QStringLiteral("transfer_probe"));
        exists = probe.database_exists(db::year_database_name(year.toInt()));
        if (!exists && moving()) {
            // The year's database doesn't exist yet, so the right to create one is asked from the
            // maintenance database of the server.
            probe.open_database(settings.maintenance_database, false);
            may_create = probe.sql().may_create_databases(probe);
        }
        if (exists) {
            // Another name of this server (or, on the embedded database, any
            // entry, which all name the one data folder) with this year
            // would copy the source onto itself.
            probe.open_year(year.toInt(), false);
            source_itself = db::same_database(db::shared(), probe);
        }
    } catch (const db::db_exception&) {
        // Nothing of the error is shown: it may carry the target's login.
        ask_.short_notice(server_unreachable_notice);
        return false;
    }
    // A year moved to a server is made there when it is missing, by a
    // login that may make it.
    if (!exists && !moving())
        return refuse(missing, mnew_year);
    if (!may_create)
        return refuse(move_no_create_right_notice, muser);
    if (source_itself)
        return refuse(current_server_notice, mnew_year);
    if (exists_out)
        *exists_out = exists;
    return true;
}

// Checks the target, then reads its companies over a second, short connection. False means the
// user has already been told why.
bool new_server::fill_companies() {
    if (!target_checks(false))
        return false;
    try {
        db::connection target(target_settings(), QStringLiteral("transfer_companies"));
        const int year = mnew_year->text().trimmed().toInt();
        // A move may create the year, so a missing database isn't an error here; it simply has no
        // companies to list.
        if (moving() && !target.database_exists(db::year_database_name(year))) {
            fill_company_list(list_company, {});
            return true;
        }
        target.open_year(year, false);
        // Refilling the list drops the selection and its text. The text is saved and put back so
        // that opening the list doesn't wipe what the user had entered. The hidden number stays
        // too, and transfer() checks it against the target.
        const QString shown = list_company->currentText();
        std::vector<std::pair<int, QString>> rows;
        // A year database without a company table gives an empty list instead of a failed query.
        if (target.sql().table_exists(target, QStringLiteral("company")))
            rows = companies(target);
        fill_company_list(list_company, rows);
        list_company->setEditText(shown);
    } catch (const db::db_exception&) {
        ask_.short_notice(server_unreachable_notice);
        return false;
    }
    return true;
}

QString move_question(const QString& year) {
    return QStringLiteral(" كليه شركتها ، كارتها ، اسناد و تنظيمات سال ") + year +
           QStringLiteral(" بر روي سرور مورد نظر حذف ميگردند و كليه اطلاعات سال جاري به جاي آنها منتقل ميگردد ..... آيا "
                          "شما مطمئن هستيد ");
}

// Describes what would be lost, one fact per line, so that the user can recognise the year before
// agreeing. Companies are joined into one line; an empty company list or log entry is shown by a
// word for "none", while counts are shown even when they are 0.
QString existing_year_question(const QString& year, const transfer::year_contents& there) {
    const QString none = QStringLiteral("ندارد");
    return QStringLiteral(" سال ") + year + QStringLiteral(" بر روي سرور مورد نظر وجود دارد") + QStringLiteral("\r") +
           QStringLiteral(" شركتها : ") +
           (there.companies.isEmpty() ? none : there.companies.join(QStringLiteral(" ، "))) + QStringLiteral("\r") +
           QStringLiteral(" تعداد كارتهاي توليد : ") + QString::number(there.cards) + QStringLiteral("\r") +
           QStringLiteral(" تعداد اسناد : ") + QString::number(there.vouchers) + QStringLiteral("\r") +
           QStringLiteral(" آخرين رديف گزارش كاربران : ") + (there.last_log.isEmpty() ? none : there.last_log) +
           QStringLiteral("\r") + QStringLiteral(" كليه اين اطلاعات حذف ميگردند ..... آيا شما مطمئن هستيد ");
}

// Asks once for a year that is missing on the server and twice for one that exists, the second
// time with its contents. Nothing is written before the last question is answered.
void new_server::move() {
    bool exists = false;
    if (!target_checks(true, &exists))
        return;
    // The whole year goes, every company with its numbers: the groups and
    // the target company choose nothing here.
    const QString year = mnew_year->text().trimmed();
    if (!confirmed(move_question(year)))
        return;
    // One copy of the settings serves the contents check, the log text and the run, so all three
    // mean the same server and login.
    const db::connection_settings settings = target_settings();
    if (exists) {
        transfer::year_contents there;
        try {
            db::connection target(settings, QStringLiteral("transfer_contents"));
            target.open_year(year.toInt(), false);
            // The contents are read over a connection of their own, which closes before the
            // question is shown and isn't held open while the user decides.
            there = transfer::contents_of(target);
        } catch (const db::db_exception&) {
            ask_.short_notice(server_unreachable_notice);
            return;
        }
        if (!confirmed(existing_year_question(year, there)))
            return;
    }
    // Both years and both places.
    const QString attach = QStringLiteral(" انتقال كليه اطلاعات سال ") + mactive_year->text().trimmed() +
                           QStringLiteral(" از ") + db::server_label(db::shared().settings()) +
                           QStringLiteral(" به سال ") + year + QStringLiteral(" بر روي سرور ") +
                           db::server_label(settings);
    run_beside(
        [settings, year = year.toInt(), attach](db::connection& own, const transfer::progress& step,
                                                const std::shared_ptr<transfer::canceller>& stop) {
            return transfer::move_year(own, settings, year, server_log_amal, attach, step, stop);
        },
        {moving_caption, transfer::move_done_notice, transfer::move_cancelled_notice});
}

void new_server::transfer() {
    if (moving())
        return move();
    if (!target_checks(true))
        return;
    // The visible text is tested separately because clearing it leaves the earlier number in the
    // hidden box.
    if (list_company->currentText().trimmed().isEmpty())
        return void(refuse(no_target_company_notice, list_company));
    const int year = mnew_year->text().trimmed().toInt();
    const int target_company = new_active_company->text().trimmed().toInt();
    bool defined = false;
    const db::connection_settings settings = target_settings();
    QString target_server;
    try {
        // The target is opened once before the questions, to learn the label of the server
        // actually reached and whether the company exists there.
        auto target = transfer::target_database::elsewhere(db::shared(), settings, year);
        target_server = db::server_label(target->connection().settings());
        // The order of the conditions matters: an empty number would otherwise be looked up as 0,
        // and querying a missing company table would raise an error and be reported as an
        // unreachable server. As it stands, both cases end in the notice that the company isn't on
        // the server.
        defined = !new_active_company->text().trimmed().isEmpty() &&
                  target->connection().sql().table_exists(target->connection(), QStringLiteral("company")) &&
                  !target->connection()
                       .query(QStringLiteral("SELECT name FROM company WHERE serial = ?"), {target_company})
                       .rows()
                       .empty();
    } catch (const db::db_exception&) {
        ask_.short_notice(server_unreachable_notice);
        return;
    }
    // The probe's connection is closed: the run opens its own beside the window.
    if (!defined)
        return void(refuse(company_not_on_server_notice, list_company));
    if (SSDBGrid1->data_row_count() == 0)
        return void(refuse(nothing_chosen_notice, nullptr));
    if (!confirmed(transfer_first_question) || !confirmed(transfer_second_question))
        return;
    // The server written, as it was reached: not the entry's label, which on
    // the embedded database names no server at all.
    const QString attach = QStringLiteral(" انتقال اطلاعات از سرور فعال ") + mserver->text().trimmed() +
                           QStringLiteral(" به سرور ") + target_server;
    // The target lost since the checks is told as they tell it: nothing of
    // its error is shown, as it may carry the target's login.
    struct unreachable {};
    // The login and settings checked above are captured by value, so fields edited later can't
    // redirect the run.
    try {
        run_beside([d = where_, rows = chosen(), settings, year, company = startup::login_state().active_company,
                    target_company, attach](db::connection& own, const transfer::progress& step,
                                            const std::shared_ptr<transfer::canceller>& stop) {
            std::unique_ptr<transfer::target_database> target;
            try {
                // Only a failure to open the target is turned into the bare type. Errors during
                // the copy itself take the ordinary path through run_beside().
                target = transfer::target_database::elsewhere(own, settings, year);
            } catch (const db::db_exception&) {
                throw unreachable{};
            }
            target->stop_with(stop);
            // False limits the copy to the one source company, whose rows are written under the
            // number of the target company.
            return transfer::run(d, target->target(false, company, target_company), rows, server_log_amal, attach,
                                 step);
        });
    } catch (const unreachable&) {
        ask_.short_notice(server_unreachable_notice);
    }
}

// Ties each name to a factory, so a form is built only when it is opened and shows the login of
// that moment. The names match the forms' object names, which the help button passes on.
void register_transfer_forms() {
    startup::register_form(QStringLiteral("new_year"), startup::form_kind::child, [] { return new new_year; });
    startup::register_form(QStringLiteral("new_year_company"), startup::form_kind::child,
                           [] { return new new_year_company; });
    startup::register_form(QStringLiteral("new_server"), startup::form_kind::child, [] { return new new_server; });
}

}  // namespace administration
