#include "viewers/cash/cash_money_view.h"

#include "platform/text/persian_date.h"
#include "platform/ui/date_box.h"
#include "platform/ui/figure_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/shown_box.h"
#include "platform/report/number_format.h"
#include "startup/forms/main_form.h"
#include "viewers/cash/cash_boxes.h"
#include "viewers/cash/cash_document.h"
#include "viewers/cash/nagad_sanad_pay_nagad_view.h"
#include "viewers/cash/nagad_sanad_res_nagad_view.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace viewers::cash {

using namespace field;

cash_money_view::cash_money_view(const shape& s, db::connection* conn, browse::prompts ask, QWidget* parent)
    : cash_viewer(s.view, conn, std::move(ask), parent), shape_(s) {
    build();
}

void cash_money_view::build() {
    QWidget* page = document_page;
    auto caption = [](QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); };

    // The header block.
    auto* head = new QGridLayout;
    document_layout->addLayout(head);
    mbarg = ui::locked_box(page, "mbarg", true);
    person_list = ui::locked_box(page, "person_list");
    mbabat = ui::locked_box(page, "mbabat");
    money_box = ui::locked_box(page, shape_.money_box, true);
    bank_list = ui::locked_box(page, "bank_list");
    lay_out_captioned(head, page,
                      {{"شماره", mserial},
                       {"برگه", mbarg},
                       {"تاريخ", mdate},
                       {"شخص", person_list},
                       {"بابت", mbabat},
                       {"مبلغ", money_box},
                       {shape_.place_caption, bank_list}},
                      3);
    auto* marks = new QHBoxLayout;
    marks->addWidget(image_nameh);
    marks->addWidget(mbatel);
    marks->addWidget(final);
    marks->addStretch(1);
    document_layout->addLayout(marks);

    // "اطلاعات پايه ": the currency block, the lower block and the remarks.
    QVBoxLayout* base = add_inner_page(QStringLiteral("اطلاعات پايه "));
    QWidget* base_page = base->parentWidget();
    auto* currency = new QGroupBox(base_page);
    auto* currency_grid = new QGridLayout(currency);
    dollar_box = ui::locked_box(currency, shape_.dollar_box, true);
    mdollar_change = ui::locked_box(currency, "mdollar_change", true);
    mNO_DOLLAR = ui::locked_box(currency, "mNO_DOLLAR");
    swallow_keys(mNO_DOLLAR);
    lay_out_captioned(currency_grid, currency, {{"ارز", dollar_box}, {"نرخ تبديل", mdollar_change}, {"نوع ارز", mNO_DOLLAR}},
                      3);
    base->addWidget(currency);

    auto* lower = new QGridLayout;
    center_list = ui::locked_box(base_page, "center_list");
    projeh_list = ui::locked_box(base_page, "projeh_list");
    mfish = ui::locked_box(base_page, "mfish");
    mfish->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    mdaftar = ui::locked_box(base_page, "mdaftar", true);
    mdaftar->setAlignment(Qt::AlignCenter);
    moein_list = ui::locked_box(base_page, "moein_list");
    lay_out_captioned(lower, base_page,
                      {{"مركز هزينه", center_list},
                       {"پروژه", projeh_list},
                       {"سند حسابداري", list_hasab_sanad},
                       {"ش فيش واريز", mfish},
                       {"دفتر", mdaftar},
                       {"تشخيص حساب", moein_list}},
                      3);
    lower->addWidget(mcontrol_green, 2, 0, 1, 2);
    lower->addWidget(mcontrol_red, 2, 2, 1, 2);
    base->addLayout(lower);
    auto* remarks = new QHBoxLayout;
    attach = new QLabel(base_page);
    attach->setObjectName(QStringLiteral("attach"));
    attach->setPixmap(startup::data_form().ImageList1.picture(1).pixmap(24, 24));
    mattach = new QPlainTextEdit(base_page);
    mattach->setObjectName(QStringLiteral("mattach"));
    mattach->setReadOnly(true);
    mattach->setTabChangesFocus(true);
    remarks->addWidget(attach, 0, Qt::AlignTop);
    remarks->addWidget(mattach, 1);
    base->addLayout(remarks, 1);

    // "فاکتورهاي خريد و فروش": the contract block and the settled invoices.
    QVBoxLayout* invoices = add_inner_page(QStringLiteral("فاکتورهاي خريد و فروش"));
    QWidget* invoices_page = invoices->parentWidget();
    auto* contract = new QHBoxLayout;
    mgharar = ui::locked_box(invoices_page, "mgharar");
    sorat_list = ui::locked_box(invoices_page, "sorat_list");
    contract->addWidget(caption(invoices_page, "شماره قرارداد"));
    contract->addWidget(mgharar);
    contract->addWidget(caption(invoices_page, "صورت گردش"));
    contract->addWidget(sorat_list);
    invoices->addLayout(contract);
    add_invoice_grids(invoices_page, invoices);

    amount_box(money_box, &money_, &whole_amount_text, 12, 15);
    amount_box(dollar_box, &dollar_, &currency_amount_text, 12, 15);
    amount_box(mdollar_change, &dollar_change_, &whole_amount_text, 9, 11);
    // The sheet number stands centred until it first takes the focus.
    ui::align_figures(mbarg);
    mbarg->setAlignment(Qt::AlignCenter);
}

void cash_money_view::copy_to_mem() {
    const db::row_set& r = data1();
    show_frame_fields();
    mbarg->setText(whole(r, "barg"));
    person_list->setText(trimmed(r, "person_name"));
    mbabat->setText(trimmed(r, "babat"));
    money_ = decimal_of(r, view().kind->amount_column);
    money_box->setText(whole_amount_text(money_, money_box->hasFocus()));
    bank_list->setText(trimmed(r, "bank_name"));
    dollar_ = decimal_of(r, view().kind->currency_column);
    dollar_box->setText(currency_amount_text(dollar_, dollar_box->hasFocus()));
    dollar_change_ = decimal_of(r, "dollar_change");
    mdollar_change->setText(whole_amount_text(dollar_change_, mdollar_change->hasFocus()));
    const QString kind = stored(r, "no_dollar");
    const std::optional<db::decimal> number = shape_.groups_currency_kind ? db::decimal::parse(kind.trimmed())
                                                                          : std::nullopt;
    mNO_DOLLAR->setText(number ? report::format_decimal(*number, QStringLiteral("###,###")) : kind);
    center_list->setText(trimmed(r, "center_name"));
    projeh_list->setText(trimmed(r, "projeh_name"));
    mfish->setText(stored(r, "fish"));
    mdaftar->setText(whole(r, "daftar"));
    moein_list->setText(stored(r, "hasab_finding"));
    mattach->setPlainText(trimmed(r, "attach"));
    mgharar->setText(stored(r, "gharar"));
    sorat_list->setText(stored(r, "sorat"));
    show_invoices(shape_.invoices);
    show_referrals();
}

void cash_money_view::empty_file() {
    mserial->setText(QStringLiteral("0"));
    mdate->set_date_text(calendar::empty_date);
    money_ = db::decimal();
    std::vector<QLineEdit*> emptied{mbabat, money_box, list_hasab_sanad};
    for (QLineEdit* b : also_emptied())
        emptied.push_back(b);
    for (QLineEdit* b : emptied) {
        b->clear();
        b->setEnabled(false);
    }
    mattach->clear();
    for (QCheckBox* b : {mbatel, mcontrol_green, mcontrol_red})
        b->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{final, mcontrol_green, mcontrol_red, person_list, mdate,
                                                       bank_list, mattach, center_list, projeh_list})
        w->setEnabled(false);
    empty_invoice_grids();
}

// The cash receipt: its sheet number is emptied with the rest.
nagad_sanad_res_nagad_view::nagad_sanad_res_nagad_view(db::connection* conn, browse::prompts ask, QWidget* parent)
    : cash_money_view({receipt_view(), "mmoney_res", "mDOLLAR_res", "محل دريافت"}, conn, std::move(ask), parent) {
    finish_build();
    load();
}

std::vector<QLineEdit*> nagad_sanad_res_nagad_view::also_emptied() const { return {mbarg}; }

// The cash payment: its book and deposit slip are emptied, the sheet number
// kept; its invoices show grouped amounts and ticks.
nagad_sanad_pay_nagad_view::nagad_sanad_pay_nagad_view(db::connection* conn, browse::prompts ask, QWidget* parent)
    : cash_money_view({payment_view(), "mmoney_pay", "mDOLLAR_pay", "محل پرداخت", true, invoice_cells::shown}, conn,
                      std::move(ask), parent) {
    finish_build();
    load();
}

std::vector<QLineEdit*> nagad_sanad_pay_nagad_view::also_emptied() const { return {mdaftar, mfish}; }

}  // namespace viewers::cash
