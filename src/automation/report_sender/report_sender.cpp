/*
 * A dialog that sends the pages of a report, left as files in a handover folder, to chosen
 * recipients as one workflow item. The constructor builds the controls, then load() fills them,
 * creates the referral grid and lists the files. The ok button runs send(), which checks the
 * fields, reads the pages into memory, writes the item and closes the dialog only if each step
 * succeeds. Closing empties the handover folder, so the files have to be read before that.
 */
#include "automation/report_sender/report_sender.h"

#include "automation/cartable/core/cartable_tables.h"
#include "automation/item_views/item_view.h"
#include "automation/referral/recipients.h"
#include "automation/referral/recipient_picker.h"
#include "automation/referral/referral_grid.h"
#include "automation/report_sender/report_send.h"
#include "automation/workflow/workflow_send.h"
#include "main_window/print/export_box.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/activation.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/shown_box.h"
#include "schema/catalogue.h"
#include "startup/forms/main_form.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace automation::report_sender {

namespace {

constexpr int subjects_list_code = 2;
using automation::item_views::view_button;

}  // namespace

dabir_auto_car_report::dabir_auto_car_report(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QDialog(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("dabir_auto_car_report"));
    setWindowTitle(sender_caption);
    setLayoutDirection(Qt::RightToLeft);
    // build() must come before load(), which fills the controls made there and puts the referral
    // grid on SSDBGrid1.
    build();
    ui::install_escape_close(this);
    ui::on_activation(this, [this] {
        // Changes the text colour in a copy of the grid's palette, so its other colours stay as
        // they are.
        QPalette g = SSDBGrid1->palette();
        g.setColor(QPalette::Text, Qt::black);
        SSDBGrid1->setPalette(g);
    });
    load();
}

// Covers a dialog destroyed without being closed. After a normal close the folder has already been
// emptied by done(), so emptying it again must do no harm.
dabir_auto_car_report::~dabir_auto_car_report() { main_window::print::empty_report_handover_folder(); }

// Without a connection of its own the dialog uses the shared one, looked up at each call. A
// connection passed in must outlive the dialog.
db::connection& dabir_auto_car_report::conn() const { return conn_ ? *conn_ : db::shared(); }

void dabir_auto_car_report::build() {
    auto& pictures = startup::data_form();
    auto* top = new QVBoxLayout(this);
    auto* fields = new QGridLayout;
    top->addLayout(fields);
    mdate = ui::locked_date(this, "mdate");
    fields->addWidget(new QLabel(QStringLiteral("تاريخ"), this), 0, 0);
    fields->addWidget(mdate, 0, 1);
    mmozoh = new ui::data_combo(QStringLiteral("mmozoh"), {QStringLiteral("explain")}, 0, this);
    mmozoh->setEditable(true);
    mmozoh->set_rule(ui::entry_rule::picked);
    mmozoh->notice = [this](const QString& t) { ask_.notice(t); };
    // Lets eventFilter() see F9 before the box handles the key itself.
    mmozoh->installEventFilter(this);
    fields->addWidget(new QLabel(QStringLiteral("موضوع"), this), 1, 0);
    fields->addWidget(mmozoh, 1, 1);
    mm_mozoh = new QLineEdit(this);
    mm_mozoh->setObjectName(QStringLiteral("mm_mozoh"));
    mm_mozoh->hide();
    // `activated` fires when the user chooses an entry, not when code sets the index, so load()
    // clearing the box does not write here.
    connect(mmozoh, &QComboBox::activated, this, [this] { mm_mozoh->setText(mmozoh->remembered()); });

    auto* request = new QFrame(this);
    request->setFrameShape(QFrame::Panel);
    request->setFrameShadow(QFrame::Raised);
    auto* r = new QHBoxLayout(request);
    attach = new QLabel(request);
    attach->setObjectName(QStringLiteral("attach"));
    attach->setToolTip(QStringLiteral("درخواست"));
    attach->setPixmap(pictures.ImageList1.picture(1).pixmap(24, 24));
    mattach = new QLineEdit(request);
    mattach->setObjectName(QStringLiteral("mattach"));
    // The box stops at 500 characters; check_fields() still measures the text against its column.
    mattach->setMaxLength(500);
    image_nameh = new QLabel(request);
    image_nameh->setObjectName(QStringLiteral("image_nameh"));
    image_nameh->setToolTip(QStringLiteral("ذخيره صوت"));
    image_nameh->setPixmap(pictures.tasvir.picture(25).pixmap(24, 24));
    r->addWidget(attach);
    r->addWidget(mattach, 1);
    r->addWidget(image_nameh);
    top->addWidget(request);

    SSDBGrid1 = new ui::item_grid(this);
    SSDBGrid1->setObjectName(QStringLiteral("SSDBGrid1"));
    top->addWidget(SSDBGrid1, 1);

    auto* foot = new QHBoxLayout;
    top->addLayout(foot);
    File1 = new QListWidget(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setMaximumHeight(ui::twips_to_pixels(1000));
    foot->addWidget(File1, 1);
    // The picker's names come as they are handed back, none checked here.
    L_carbar = view_button(this, "L_carbar", pictures.ImageList1.picture(30),
                                                   referral::picker_button_tip);
    // referral_ is created only in load(), after this connection is made. The lambda reads the
    // member at the click, when it is set.
    connect(L_carbar, &QPushButton::clicked, this, [this] { referral_->append_every_name(referral::pick_recipients()); });
    foot->addWidget(L_carbar);
    ok = view_button(this, "ok", pictures.ok.picture(1), QStringLiteral("تاييد / قبول"));
    anseraf = view_button(this, "anseraf", pictures.ok.picture(2), QStringLiteral("انصراف / خروج"));
    foot->addWidget(ok);
    foot->addWidget(anseraf);
    // Hidden holder of the new item's workflow number, which send() writes just before accepting
    // the dialog.
    mserial = new QLineEdit(this);
    mserial->setObjectName(QStringLiteral("mserial"));
    mserial->hide();
    connect(ok, &QPushButton::clicked, this, [this] { send(); });
    // reject() ends in done(), so cancelling empties the handover folder too.
    connect(anseraf, &QPushButton::clicked, this, [this] { reject(); });
    resize(ui::twips_to_pixels(9500), ui::twips_to_pixels(7500));
}

void dabir_auto_car_report::load() {
    const auto& state = startup::login_state();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect g = screen->availableGeometry();
        // Centres the dialog, then moves it up and left by half of what zoom_percent would add to
        // its size. With 1920 free pixels, a width of 600 and a zoom of 20, x is 660 - 60 = 600,
        // which is where a box of 720 would be centred.
        move((g.width() - width()) / 2 - width() * state.zoom_percent / 200,
             (g.height() - height()) / 2 - height() * state.zoom_percent / 200);
    }
    mdate->set_date_text(state.login_date);
    // The subjects are read again whenever their list opens (F9's filter once).
    mmozoh->set_source([this] {
        std::vector<QStringList> rows;
        // The filter is taken and cleared before the read, so it serves one opening even if that
        // read fails; the next opening shows every subject again.
        const QString filter = subject_filter_;
        subject_filter_.clear();
        // A failed read gives an empty list without a notice, and keeps the exception from leaving
        // the callback.
        try {
            for (const QString& e :
                 referral::description_entries(conn(), startup::login_state().active_company, subjects_list_code))
                if (filter.isEmpty() || e.contains(filter))
                    rows.push_back({e});
        } catch (const db::db_exception&) {
        }
        return rows;
    });
    browse::run_reported(ask_, [&] {
        std::vector<QStringList> subjects;
        for (const QString& e : referral::description_entries(conn(), state.active_company, subjects_list_code))
            subjects.push_back({e});
        mmozoh->fill(subjects);
        // Leaves the box with no choice and no text, so a subject the user never entered is
        // refused by check_fields().
        mmozoh->setCurrentIndex(-1);
        mmozoh->setEditText(QString());
        // The empty request sets no item kind and asks for no file descriptions. It comes last in
        // this block, so an error in any of its reads leaves lists_ unset.
        lists_ = referral::load_referral_lists(conn(), {});
    });
    // The grid and its drop-downs use the lists without testing the pointer. After a failed load
    // empty lists stand in and the dialog still opens.
    if (!lists_)
        lists_ = std::make_shared<const referral::referral_lists>();
    // The braced caption selects the sender's constructor, with the priority column in front of
    // the recipient.
    referral_ = new referral::referral_grid(SSDBGrid1, lists_, true, {recipient_column});
    // Has to follow the line above, which sets the grid's columns anew.
    ui::use_grid_layout_file(*SSDBGrid1, objectName(), 1);
    // Only file names are kept in the list; send() joins them to the folder again.
    for (const QString& path : main_window::print::report_handover_files())
        File1->addItem(QFileInfo(path).fileName());
}

bool dabir_auto_car_report::eventFilter(QObject* watched, QEvent* event) {
    // F9 in the subject box: the list of the subjects that hold the text.
    if (watched == mmozoh && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F9) {
        // Must be set before the popup opens, because the subject source takes it at that moment.
        // Blank text gives an empty filter and so the full list. Returning true keeps the key from
        // the box.
        subject_filter_ = mmozoh->currentText().trimmed();
        mmozoh->showPopup();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool dabir_auto_car_report::chk_sanad() {
    // The order of these values is the member order of `fields`: date, subject, text, rows.
    fields f{mdate->date_text(), mmozoh->currentText(), mattach->text(), {}};
    for (const referral::referral_row& r : referral_->typed_rows())
        f.rows.push_back({r.arja, r.olaviat, r.aghdam});
    if (const auto refused = check_fields(f)) {
        ask_.notice(refused->text);
        // A row refusal carries no control name, so it is handled first. Other refusals name a
        // control by the object name given in build(); if one is renamed there, the focus silently
        // stays where it was.
        if (refused->row >= 0)
            SSDBGrid1->setCurrentIndex(SSDBGrid1->model()->index(refused->row, 0));
        else if (QWidget* target = findChild<QWidget*>(refused->focus))
            target->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (SSDBGrid1->data_row_count() > 0)
        SSDBGrid1->setCurrentIndex(SSDBGrid1->model()->index(0, 0));
    return true;
}

void dabir_auto_car_report::send() {
    if (!chk_sanad())
        return;
    // Gathered again because chk_sanad() only answers yes or no and keeps nothing of what it read.
    fields f{mdate->date_text(), mmozoh->currentText(), mattach->text(), {}};
    for (const referral::referral_row& r : referral_->typed_rows())
        f.rows.push_back({r.arja, r.olaviat, r.aghdam});
    // The pages the list showed when the dialog opened, in its order.
    QStringList paths;
    const QString folder = main_window::print::report_handover_folder();
    for (int i = 0; i < File1->count(); ++i)
        paths << QDir(folder).filePath(File1->item(i)->text());
    // Read before the database is touched, so an unreadable page leaves nothing written and the
    // dialog open.
    const auto pages = read_pages(paths, main_window::print::report_caption());
    if (!pages) {
        ask_.notice(page_unreadable);
        return;
    }
    workflow::sent_item sent;
    if (!browse::run_reported(ask_, [&] { sent = send_report(conn(), f, *pages); }))
        return;  // rolled back whole; the dialog stays open with its entries
    // Set before accept(), which ends in done() and empties the folder; the pages have been in
    // memory since read_pages().
    mserial->setText(QString::number(sent.workflow));
    ask_.short_notice(sent_notice);
    accept();
}

void dabir_auto_car_report::closeEvent(QCloseEvent* event) {
    main_window::print::empty_report_handover_folder();
    QDialog::closeEvent(event);
}

// accept() and reject() both pass through here, so the folder is emptied after a send as well as
// after a cancel.
void dabir_auto_car_report::done(int result) {
    main_window::print::empty_report_handover_folder();
    QDialog::done(result);
}

void register_report_sender(schema::catalogue& tables) {
    cartable::declare_cartable_tables(tables);
    // The form is registered by name with a factory that makes a new dialog at each call, using
    // the constructor's default arguments.
    startup::register_form(QStringLiteral("dabir_auto_car_report"), startup::form_kind::modal,
                           [] { return static_cast<QWidget*>(new dabir_auto_car_report); });
}

}  // namespace automation::report_sender
