/*
 * Shows the stored image of one salary slip and records that the user has seen it. Construction
 * builds the widgets and then loads the opened item, whose image bytes stay in slip_ for copying,
 * while zooming and printing use the picture held by the image widget. Confirming writes the inbox
 * answer and its log row in one transaction on a separate connection, and the cartable's current
 * item is updated only after that has succeeded.
 */
#include "automation/item_views/salary_slip_view.h"

#include "automation/attachments/attachment_kinds.h"
#include "automation/attachments/view_attachments.h"
#include "automation/cartable/core/inbox.h"
#include "automation/item_views/item_view.h"
#include "automation/item_views/item_view_texts.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/imaging/image_view.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/own_connection_work.h"
#include "startup/forms/main_form.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace automation::item_views {

// No row, a NULL and an empty image all give nullopt, so the caller has a single "missing" case.
// Only the first row found is read, and a row number that does not parse is looked up as 0.
// Database errors pass through to the caller.
std::optional<QByteArray> slip_image(db::connection& conn, const opened_item& item, int company) {
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT data FROM data_public WHERE no_sanad = ? AND sanad = ? AND company = ? AND radif = ?"),
        {attachments::file_kind::salary_slip, item.number(), company, item.radif.toInt()});
    if (rows.rows().empty())
        return std::nullopt;
    QByteArray bytes = rows.rows().front().value(0).toByteArray();
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

// The answer and its log row stand or fall together. When no inbox row takes the answer, the
// transaction is rolled back, nothing is logged and the result is false; true is returned only
// after the commit.
bool confirm_slip_seen(db::connection& conn, const opened_item& item, const QString& reply) {
    const int company = startup::login_state().active_company;
    db::transaction tx(conn);
    const cartable::answer_stamp stamp = cartable::answer_now(conn, reply);
    if (cartable::write_inbox_answer(conn, company, item.serial.toLongLong(), stamp) == 0) {
        tx.rollback();
        return false;
    }
    cartable::log_automation_action(conn, slip_seen_box, slip_seen_log_head + sent_from + item.sender.trimmed());
    tx.commit();
    return true;
}

salary_slip_view::salary_slip_view(const view_row& row, db::connection* conn, browse::prompts ask, QWidget* parent)
    : item_dialog(row, conn, std::move(ask), parent) {
    // Must come before load(), which fills these widgets and relies on the check box's connection
    // made here.
    build();
    ui::install_escape_close(this);
    load();
}

salary_slip_view::~salary_slip_view() = default;


void salary_slip_view::build() {
    auto& pictures = startup::data_form();
    auto* top = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1, 1);
    auto* page = new QWidget(SSTab1);
    auto* l = new QVBoxLayout(page);
    auto* tools = new QHBoxLayout;
    l->addLayout(tools);
    mzoom = view_button(page, "mzoom", pictures.scanner.picture(6), zoom_tip);
    mprint = view_button(page, "mprint", pictures.scanner.picture(4), print_tip);
    picture_save = view_button(page, "picture_save", pictures.MAIN_IMAGELIST.picture(7), copy_tip);
    for (QWidget* w : std::initializer_list<QWidget*>{mzoom, mprint, picture_save})
        tools->addWidget(w);
    tools->addStretch(1);
    ImgEdit1 = new imaging::image_view(page);
    ImgEdit1->setObjectName(QStringLiteral("ImgEdit1"));
    l->addWidget(ImgEdit1, 1);
    SSTab1->addTab(page, slip_tab_caption);

    auto* strip = new QHBoxLayout;
    top->addLayout(strip);
    bayan = new QCheckBox(slip_seen_box, this);
    bayan->setObjectName(QStringLiteral("bayan"));
    mpasokh = new QLineEdit(this);
    mpasokh->setObjectName(QStringLiteral("mpasokh"));
    // The limit also applies to text set by the program, so a longer stored reply is cut to 500
    // characters when load() puts it in.
    mpasokh->setMaxLength(500);
    // Never shown, yet it holds the reply: the check box and load() write to it, and confirm()
    // reads it.
    mpasokh->hide();
    m_update = view_button(this, "m_update", pictures.ImageList1.picture(21), save_tip);
    strip->addWidget(bayan);
    strip->addWidget(m_update);
    strip->addStretch(1);

    // Ticking fills in the seen mark only when no reply is there, and unticking removes only that
    // mark. With a stored reply "abc", ticking and unticking both leave "abc" as it is.
    connect(bayan, &QCheckBox::toggled, this, [this](bool on) {
        if (on && mpasokh->text().isEmpty())
            mpasokh->setText(slip_seen_box);
        else if (!on && mpasokh->text() == slip_seen_box)
            mpasokh->clear();
    });
    connect(mzoom, &QPushButton::clicked, this, [this] { zoom(); });
    connect(mprint, &QPushButton::clicked, this, [this] { print_slip(); });
    connect(picture_save, &QPushButton::clicked, this, [this] { copy_slip(); });
    connect(m_update, &QPushButton::clicked, this, [this] { confirm(); });
    resize(ui::twips_to_pixels(9000), ui::twips_to_pixels(8000));
}

void salary_slip_view::load() {
    item_ = read_opened_item(cartable::current());
    // Only the pending list's slip is confirmed here.
    if (item_.tab != cartable::cartable_tab::received) {
        // Ticking fires the handler from build(), which puts the seen mark into the empty reply
        // field. The stored reply is set afterwards so that it replaces the mark.
        bayan->setChecked(true);
        m_update->setEnabled(false);
    }
    if (!item_.reply.isEmpty())
        mpasokh->setText(item_.reply);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int w = width();
        // Centres the window, then shifts it left by half its width scaled by the zoom percentage.
        // With a 1920 pixel screen, a 600 pixel window and zoom 100, that is 660 - 300 = 360; at
        // zoom 0 it would stay centred at 660.
        move((screen->availableGeometry().width() - w) / 2 - w * startup::login_state().zoom_percent / 200,
             ui::twips_to_pixels(1200));
    }
    std::optional<QByteArray> bytes;
    // A failed query has already been reported at this point; the window still opens, without a
    // picture and with slip_ empty.
    if (!browse::run_reported(ask_, [&] { bytes = slip_image(conn(), item_, company_); }))
        return;
    if (!bytes) {
        ask_.short_notice(slip_missing);
        return;
    }
    // Kept before the picture is shown, so the bytes can still be copied out when the viewer
    // cannot display them.
    slip_ = *bytes;
    ImgEdit1->set_fit(imaging::fit::actual_size);
    if (!ImgEdit1->show_bytes(slip_))
        ask_.short_notice(slip_not_shown);
}

void salary_slip_view::zoom() {
    if (!ImgEdit1->has_image())
        return;
    // Since load() starts at actual size, the first press fits the slip to the window and the next
    // returns it. Any fit other than actual size leads back to actual size.
    ImgEdit1->set_fit(ImgEdit1->current_fit() == imaging::fit::actual_size ? imaging::fit::best_fit
                                                                            : imaging::fit::actual_size);
}

void salary_slip_view::print_slip() {
    // The picture is tested first, so the user is not asked about printing when there is nothing
    // to print.
    if (!ImgEdit1->has_image() || !ask_.ask(sure_question))
        return;
    files_->print_page(ImgEdit1->image());
}

void salary_slip_view::copy_slip() {
    // Unlike the paging views the slip's copy asks nothing: the folder is
    // the question. With no slip shown the copy fails after the choice.
    files_->copy_bytes(slip_, QStringLiteral(".tif"));
}

void salary_slip_view::confirm() {
    // The button's state is tested here too, so a call that does not come from a click cannot
    // confirm an item outside the received list.
    if (!m_update->isEnabled() || !ask_.ask(sure_question))
        return;
    if (mpasokh->text().isEmpty()) {
        ask_.notice(slip_not_seen);
        return;
    }
    const QString reply = mpasokh->text().trimmed();
    bool written = false;
    // Its inbox row another workstation holds keeps the write waiting a
    // moment, on a connection of its own while the window goes on drawing.
    if (!browse::run_reported(ask_, [&] {
            // The item is captured by copy, but written and reply are references to locals here.
            // This depends on run_aside returning only once the work has ended, as does reading
            // written just below.
            ui::run_aside(conn(), [&written, item = item_, &reply](db::connection& own) {
                written = confirm_slip_seen(own, item, reply);
            });
        }))
        return;  // rolled back; the view stays open
    // Follows the commit, so the open cartable item does not show an answer the database refused.
    if (written)
        cartable::current().write_answer(item_.serial.toLongLong(), reply);
    // Reached also when no inbox row took the answer: the window closes then as well, and only a
    // reported error keeps it open.
    accept();
}

}  // namespace automation::item_views
