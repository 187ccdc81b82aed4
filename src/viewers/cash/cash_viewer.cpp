#include "viewers/cash/cash_viewer.h"

#include "platform/db/connection.h"
#include "platform/ui/activation.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/own_connection_work.h"
#include "platform/ui/shown_box.h"
#include "startup/forms/main_form.h"
#include "viewers/cash/cash_boxes.h"
#include "viewers/kit/document_view_parts.h"
#include "viewers/cash/cash_document.h"
#include "viewers/kit/lazy_page.h"
#include "viewers/kit/page_tab.h"
#include "viewers/kit/viewer_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace viewers::cash {

using startup::records_to_show;

namespace {

// The row of the kit for a view: form, caption, entry value, referral kind
// and the cartable's text for it, the log and notice heads, the page kind
// and caption. Cash logs write the number with one leading blank.
viewer_row row_of(const char* form, const char* caption, double records_to_show::*entry, const cash_kind& kind,
                  const char* page_caption) {
    viewer_row r;
    r.form = QString::fromLatin1(form);
    r.caption = QString::fromUtf8(caption);
    r.entry = entry;
    r.referral_kind = kind.referral_kind;
    r.kind_text = kind.name;
    r.notice_head = QStringLiteral("سند ") + kind.name + QStringLiteral(" به شماره سريال ");
    r.log_head = QStringLiteral(" ") + r.notice_head;
    r.picture_kind = kind.page_kind;
    r.page_caption = QString::fromUtf8(page_caption);
    r.number_lead = QStringLiteral(" ");
    return r;
}

}  // namespace

const cash_view& receipt_view() {
    static const cash_view v{&cash_receipt(),
                             row_of("nagad_sanad_res_nagad_view", " اسناد دريافت نقدي & نقدينگي ",
                                    &records_to_show::res_nagad_to_show, cash_receipt(), "تصوير "),
                             QStringLiteral(" ورود اطلاعات"), true, review_marks::locked, 60};
    return v;
}

// The cash payment's marks are locked as the receipts' are: changing them
// on the screen wrote nothing.
const cash_view& payment_view() {
    static const cash_view v{&cash_payment(),
                             row_of("nagad_sanad_pay_nagad_view", " اسناد پرداخت نقدي & نقدينگي ",
                                    &records_to_show::pay_nagad_to_show, cash_payment(), "تصوير "),
                             QStringLiteral(" ورود اطلاعات "), true, review_marks::locked, 10};
    return v;
}

const cash_view& cheque_receipt_view() {
    static const cash_view v{&cheque_receipt(),
                             row_of("nagad_sanad_res_check_view", "اسناد دريافت چک & نقدينگي ",
                                    &records_to_show::res_check_to_show, cheque_receipt(), " تصوير "),
                             QStringLiteral("ورود اطلاعات"), false, review_marks::locked, 0};
    return v;
}

const cash_view& cheque_payment_view() {
    static const cash_view v{&cheque_payment(),
                             row_of("nagad_sanad_pay_check_view", "اسناد پرداخت چك & نقدينگي ",
                                    &records_to_show::pay_check_to_show, cheque_payment(), " تصوير "),
                             QStringLiteral(" ورود اطلاعات "), false, review_marks::written, 49, false};
    return v;
}

cash_viewer::cash_viewer(const cash_view& view, db::connection* conn, browse::prompts ask, QWidget* parent)
    : viewer_frame(conn, view.row, std::move(ask), parent), view_(view) {
    SSTab1 = entry_tabs(this, view.document_page, document_page, document_layout);

    mserial = ui::locked_box(document_page, "mserial");
    mserial->setAlignment(Qt::AlignCenter);
    mdate = ui::locked_date(document_page, "mdate", view.date_passes);
    mbatel = ui::passing_mark(document_page, "mbatel", QStringLiteral("باطل شده"));
    final = final_button(document_page);
    list_hasab_sanad = ui::locked_box(document_page, "list_hasab_sanad", true);
    list_hasab_sanad->setToolTip(QStringLiteral("شماره سند پيگيري"));
    list_hasab_sanad->setAlignment(Qt::AlignCenter);
    // The captions come from the company's cash settings; marks that are
    // written take the mouse's clicks.
    auto mark = view.marks == review_marks::written ? &clicked_mark : &ui::passing_mark;
    mcontrol_red = mark(document_page, "mcontrol_red", QStringLiteral("كنترل شد"));
    mcontrol_green = mark(document_page, "mcontrol_green", QStringLiteral("كنترل شد"));
    image_nameh = new QLabel(document_page);
    image_nameh->setObjectName(QStringLiteral("image_nameh"));
    if (view.header_picture)
        image_nameh->setPixmap(startup::data_form().tasvir.picture(view.header_picture).pixmap(32, 32));

    SSTab2 = new QTabWidget(document_page);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));

    if (view.marks == review_marks::written) {
        write_on_change(mcontrol_red, document_flag::control_red);
        write_on_change(mcontrol_green, document_flag::control_green);
    }
    ui::on_activation(this, [this] { activated_looks(); });
}

qint64 cash_viewer::shown_number() const { return loaded_ ? mserial->text().trimmed().toLongLong() : -1; }

QVBoxLayout* cash_viewer::add_inner_page(const QString& caption) {
    auto* page = new QWidget(SSTab2);
    SSTab2->addTab(page, caption);
    return new QVBoxLayout(page);
}

void cash_viewer::add_invoice_grids(QWidget* page, QBoxLayout* layout, bool cheque_first) {
    std::tie(SSDBGrid4, SSDBGrid5) = make_invoice_grids(page, layout, "SSDBGrid4", "SSDBGrid5", cheque_first);
}

std::pair<ui::item_grid*, ui::item_grid*> cash_viewer::make_invoice_grids(QWidget* page, QBoxLayout* layout,
                                                                          const char* sales, const char* purchase,
                                                                          bool cheque_first) {
    auto grid = [&](const char* name, const QString& number_caption) {
        std::vector<ui::grid_column> c;
        if (cheque_first)
            c.push_back({QStringLiteral("number_check"), QStringLiteral("شماره چک"), 1500});
        c.push_back({QStringLiteral("number"), number_caption, 1500});
        c.push_back({QStringLiteral("amount"), QStringLiteral("مبلغ"), 1800});
        c.push_back({QStringLiteral("year"), QStringLiteral("سال قبل"), 900});
        c.push_back({QStringLiteral("no_kharid_forosh"), QStringLiteral("مرجوعي"), 900});
        ui::item_grid* g = ui::document_grid(page, name);
        g->set_columns(c);
        return g;
    };
    ui::item_grid* sales_grid = grid(sales, QStringLiteral("شماره فاکتور"));
    ui::item_grid* purchase_grid = grid(purchase, QStringLiteral("سريال خريد"));
    // Typing stays on the screen: the digit keys only in the sales grid's
    // second column and the purchase grid's first two, by position.
    auto digits_at = [](ui::item_grid* g, std::initializer_list<int> positions) {
        std::vector<ui::grid_column> c = g->grid_columns();
        for (int p : positions)
            c[static_cast<std::size_t>(p)].digits_only = true;
        g->set_columns(c);
    };
    digits_at(sales_grid, {1});
    digits_at(purchase_grid, {0, 1});
    for (ui::item_grid* g : {sales_grid, purchase_grid}) {
        g->set_enter_rule(ui::enter_rule::as_tab);
        ui::show_at_least_rows(*g, 4);
        layout->addWidget(g, 1);
    }
    return {sales_grid, purchase_grid};
}

void cash_viewer::finish_build() {
    // The reply and the referral chain are made when their page is first
    // shown, from what the load gave them.
    history.build_referrals_later();
    new lazy_page(SSTab2, QStringLiteral("اتوماسيون / تاييد سند"), [this](QWidget* page, QVBoxLayout* layout) {
        reply.build_panel(page, layout, *this);
        reply.m_auto->setToolTip(QStringLiteral("پاسخ گيرنده"));
        history.build_referrals(page, layout);
        if (viewer_activated())
            chain_looks();
    });
    add_page_tab(SSTab1, true);
    document_layout->addWidget(SSTab2, 1);
    resize(960, 620);
}

void cash_viewer::load() {
    const startup::login_state_values& login = startup::login_state();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(std::max(0, (screen->availableGeometry().width() - width()) / 2 - width() * login.zoom_percent / 200), 0);
    const db::row_set settings = settings_row(QStringLiteral("nagad_setup"));
    if (view_.ensures_hasab_setup)
        settings_row(QStringLiteral("hasab_setup"));
    if (settings.record_count() > 0) {
        mcontrol_red->setText(settings.text(QStringLiteral("title_red")));
        mcontrol_green->setText(settings.text(QStringLiteral("title_green")));
    }
    if (view_.marks == review_marks::locked)
        for (QCheckBox* b : {mcontrol_red, mcontrol_green})
            b->setEnabled(false);

    const qint64 number = entry_number();
    browse::run_reported(ask(), [&] { data1_ = read_cash_document(conn(), *view_.kind, number, login.active_company); });
    loaded_ = data1_.record_count() > 0;
    if (loaded_) {
        copy_to_mem();
        SSTab1->setCurrentIndex(0);
    } else {
        // The company's last document instead could pass for the one referred.
        ask().notice(texts::not_found(QString::number(number)));
        empty_file();
    }
    finish_load(shown_number());
}

void cash_viewer::show_frame_fields() {
    using namespace field;
    const db::row_set& r = data1_;
    final->setEnabled(true);
    mserial->setText(whole(r, "serial"));
    mdate->set_date_text(stored(r, "date"));
    mbatel->setChecked(ticked(r, "batel"));
    mcontrol_green->setChecked(ticked(r, "control_green"));
    mcontrol_red->setChecked(ticked(r, "control_red"));
    const qint64 voucher = r.field(QStringLiteral("hasab")).toLongLong();
    list_hasab_sanad->setText(voucher == 0 ? QString() : QString::number(voucher));
}

void cash_viewer::show_invoices(invoice_cells cells) {
    std::vector<settled_invoice> rows;
    const qint64 shown = shown_number();
    browse::run_reported(ask(), [&] {
        rows = settled_invoices(conn(), *view_.kind, shown, startup::login_state().active_company);
    });
    fill_invoice_grid(SSDBGrid4, sales_rows(rows), cells, false);
    fill_invoice_grid(SSDBGrid5, purchase_rows(rows), cells, false);
}

void cash_viewer::fill_invoice_grid(ui::item_grid* grid, std::vector<QStringList> lines, invoice_cells cells,
                                    bool cheque_first) {
    const int amount = cheque_first ? 2 : 1;
    if (cells == invoice_cells::shown)
        for (QStringList& l : lines)
            l[amount] = whole_amount_text(db::decimal::from_text(l[amount]), false);
    // The flags (-1 yes, 0 no) are ticks the user reads and cannot change.
    set_ticked_rows(grid, std::move(lines), {amount + 1, amount + 2});
}

void cash_viewer::show_referrals() {
    const qint64 shown = shown_number();
    browse::run_reported(ask(), [&] {
        history.show_referrals(
            referral_history(conn(), row().referral_kind, shown, startup::login_state().active_company));
    });
}

void cash_viewer::empty_invoice_grids() {
    for (ui::item_grid* g : {SSDBGrid4, SSDBGrid5}) {
        if (!g)
            continue;  // made later, on their page's first showing, and emptied then
        g->clear_rows();
        g->setEnabled(false);
    }
}

void cash_viewer::fit_invoice_rows() {
    if (!viewer_activated())
        return;
    for (ui::item_grid* g : {SSDBGrid4, SSDBGrid5})
        if (g)
            g->verticalHeader()->setDefaultSectionSize(ui::twips_to_pixels(300));
}

void cash_viewer::chain_looks() {
    ui::item_grid* chain = history.SSDBGrid_auto;
    if (!chain)
        return;  // made later, on its page's first showing, and given these looks then
    QPalette p = chain->palette();
    p.setColor(QPalette::Base, QColor(192, 192, 255));
    p.setColor(QPalette::Text, Qt::black);
    chain->setPalette(p);
    chain->verticalHeader()->setDefaultSectionSize(ui::twips_to_pixels(250));
}

void cash_viewer::activated_looks() {
    chain_looks();
    fit_invoice_rows();
    QPalette tabs = SSTab2->palette();
    tabs.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    SSTab2->setPalette(tabs);
    SSTab2->setAutoFillBackground(true);
}

void cash_viewer::write_on_change(QCheckBox* box, document_flag flag) {
    connect(box, &QCheckBox::toggled, this, [this, box, flag](bool on) {
        // What the load puts into the box is no change of the user's.
        if (!viewer_activated() || !loaded_)
            return;
        const qint64 shown = shown_number();
        const int company = startup::login_state().active_company;
        const cash_kind& kind = *view_.kind;
        const QPointer<QCheckBox> still_shown(box);
        // A cheque another workstation holds keeps the write waiting a moment;
        // the window goes on drawing meanwhile.
        const bool written = browse::run_reported(ask(), [&] {
            ui::run_aside(conn(), [&kind, flag, on, shown, company](db::connection& own) {
                write_document_flag(own, kind, flag, on, shown, company);
            });
        });
        if (!written && still_shown) {
            const QSignalBlocker quiet(box);
            box->setChecked(!on);
        }
    });
}

}  // namespace viewers::cash
