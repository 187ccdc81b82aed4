/*
 * Builds and fills the read-only form for one cash receipt. The constructor lays out the header,
 * an inner page of base data and an inner page of invoices, then lets the base class finish and
 * load. copy_to_mem puts the fetched row into the boxes, and empty_file blanks the main ones and
 * disables them. The amount and the two currency figures exist twice, as a decimal member and as
 * the text made from it, so code that changes one has to change the other.
 */
#include "viewers/cash/nagad_sanad_res_nagad_view.h"

#include "platform/text/persian_date.h"
#include "platform/ui/date_box.h"
#include "platform/ui/figure_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/shown_box.h"
#include "startup/forms/main_form.h"
#include "viewers/cash/cash_boxes.h"
#include "viewers/cash/cash_document.h"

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

// The order matters: copy_to_mem and empty_file write through the box pointers without testing
// them, so build() has to make the boxes before load() brings a row.
nagad_sanad_res_nagad_view::nagad_sanad_res_nagad_view(db::connection* conn, browse::prompts ask, QWidget* parent)
    : cash_viewer(receipt_view(), conn, std::move(ask), parent) {
    build();
    finish_build();
    load();
}

// Makes the boxes of this view and places them together with boxes that it does not make: mserial,
// mdate, image_nameh, mbatel, final, list_hasab_sanad and the two control marks have to exist once
// the base constructor has run.
void nagad_sanad_res_nagad_view::build() {
    QWidget* page = document_page;
    auto caption = [](QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); };

    // The header block.
    auto* head = new QGridLayout;
    document_layout->addLayout(head);
    mbarg = ui::locked_box(page, "mbarg", true);
    person_list = ui::locked_box(page, "person_list");
    mbabat = ui::locked_box(page, "mbabat");
    mmoney_res = ui::locked_box(page, "mmoney_res", true);
    bank_list = ui::locked_box(page, "bank_list");
    // The array copies the pointers as they stand here, so each box has to be made above it. The
    // order of the entries is the order of the cells on the form.
    const std::pair<const char*, QWidget*> header[] = {
        {"شماره", mserial}, {"برگه", mbarg}, {"تاريخ", mdate}, {"شخص", person_list},
        {"بابت", mbabat}, {"مبلغ", mmoney_res}, {"محل دريافت", bank_list},
    };
    int at = 0;
    // Three fields to a row, each taking a caption column and a box column. The fifth entry has at
    // = 4, so its caption goes to row 1, column 2 and its box to column 3; the seventh starts row
    // 2.
    for (const auto& [text, box] : header) {
        head->addWidget(caption(page, text), at / 3, (at % 3) * 2);
        head->addWidget(box, at / 3, (at % 3) * 2 + 1);
        ++at;
    }
    auto* marks = new QHBoxLayout;
    marks->addWidget(image_nameh);
    marks->addWidget(mbatel);
    marks->addWidget(final);
    marks->addStretch(1);
    document_layout->addLayout(marks);

    // "اطلاعات پايه ": the currency block, the lower block and the remarks.
    QVBoxLayout* base = add_inner_page(QStringLiteral("اطلاعات پايه "));
    // The boxes are parented to the page that carries the layout, so Qt deletes them with it.
    QWidget* base_page = base->parentWidget();
    auto* currency = new QGroupBox(base_page);
    auto* currency_grid = new QGridLayout(currency);
    mDOLLAR_res = ui::locked_box(currency, "mDOLLAR_res", true);
    mdollar_change = ui::locked_box(currency, "mdollar_change", true);
    mNO_DOLLAR = ui::locked_box(currency, "mNO_DOLLAR");
    swallow_keys(mNO_DOLLAR);
    currency_grid->addWidget(caption(currency, "ارز"), 0, 0);
    currency_grid->addWidget(mDOLLAR_res, 0, 1);
    currency_grid->addWidget(caption(currency, "نرخ تبديل"), 0, 2);
    currency_grid->addWidget(mdollar_change, 0, 3);
    currency_grid->addWidget(caption(currency, "نوع ارز"), 0, 4);
    currency_grid->addWidget(mNO_DOLLAR, 0, 5);
    base->addWidget(currency);

    auto* lower = new QGridLayout;
    center_list = ui::locked_box(base_page, "center_list");
    projeh_list = ui::locked_box(base_page, "projeh_list");
    mfish = ui::locked_box(base_page, "mfish");
    // AlignAbsolute keeps the text at the left edge; without it Qt mirrors AlignLeft in a
    // right-to-left layout.
    mfish->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    mdaftar = ui::locked_box(base_page, "mdaftar", true);
    mdaftar->setAlignment(Qt::AlignCenter);
    moein_list = ui::locked_box(base_page, "moein_list");
    const std::pair<const char*, QWidget*> lower_fields[] = {
        {"مركز هزينه", center_list}, {"پروژه", projeh_list},       {"سند حسابداري", list_hasab_sanad},
        {"ش فيش واريز", mfish},      {"دفتر", mdaftar},            {"تشخيص حساب", moein_list},
    };
    at = 0;
    for (const auto& [text, box] : lower_fields) {
        lower->addWidget(caption(base_page, text), at / 3, (at % 3) * 2);
        lower->addWidget(box, at / 3, (at % 3) * 2 + 1);
        ++at;
    }
    // The six fields above fill rows 0 and 1, so the marks take row 2, two columns each. A seventh
    // field would land in row 2, columns 0 and 1, on top of mcontrol_green.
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

    // Ties each box to its decimal and its formatter, and so has to follow the making of the
    // boxes. copy_to_mem uses the same formatter for each box: change one and the other must
    // follow.
    amount_box(mmoney_res, &money_res_, &whole_amount_text, 12, 15);
    amount_box(mDOLLAR_res, &dollar_res_, &currency_amount_text, 12, 15);
    amount_box(mdollar_change, &dollar_change_, &whole_amount_text, 9, 11);
    // The sheet number stands centred until it first takes the focus.
    ui::align_figures(mbarg);
    // Follows align_figures so that the centring is the last alignment set while the view is
    // built.
    mbarg->setAlignment(Qt::AlignCenter);
}

// Shows the row held by data1(). Each decimal member is set before its text, because the text is
// made from the member.
void nagad_sanad_res_nagad_view::copy_to_mem() {
    const db::row_set& r = data1();
    // empty_file disables this mark, so showing a row enables it again.
    final->setEnabled(true);
    mserial->setText(whole(r, "serial"));
    mbarg->setText(whole(r, "barg"));
    mdate->set_date_text(stored(r, "date"));
    person_list->setText(trimmed(r, "person_name"));
    mbabat->setText(trimmed(r, "babat"));
    money_res_ = decimal_of(r, "money_res");
    // The formatter is told whether the box has the focus, since the text may differ while the
    // user stands in it.
    mmoney_res->setText(whole_amount_text(money_res_, mmoney_res->hasFocus()));
    bank_list->setText(trimmed(r, "bank_name"));
    mbatel->setChecked(ticked(r, "batel"));
    dollar_res_ = decimal_of(r, "dollar_res");
    mDOLLAR_res->setText(currency_amount_text(dollar_res_, mDOLLAR_res->hasFocus()));
    dollar_change_ = decimal_of(r, "dollar_change");
    mdollar_change->setText(whole_amount_text(dollar_change_, mdollar_change->hasFocus()));
    mNO_DOLLAR->setText(stored(r, "no_dollar"));
    center_list->setText(trimmed(r, "center_name"));
    projeh_list->setText(trimmed(r, "projeh_name"));
    // A voucher number of 0, which a null also reads as, is shown as an empty box; 125 is shown as
    // "125".
    const qint64 voucher = r.field(QStringLiteral("hasab")).toLongLong();
    list_hasab_sanad->setText(voucher == 0 ? QString() : QString::number(voucher));
    mfish->setText(stored(r, "fish"));
    mdaftar->setText(whole(r, "daftar"));
    moein_list->setText(stored(r, "hasab_finding"));
    mcontrol_green->setChecked(ticked(r, "control_green"));
    mcontrol_red->setChecked(ticked(r, "control_red"));
    mattach->setPlainText(trimmed(r, "attach"));
    mgharar->setText(stored(r, "gharar"));
    sorat_list->setText(stored(r, "sorat"));
    show_invoices();
    show_referrals();
}

void nagad_sanad_res_nagad_view::empty_file() {
    mserial->setText(QStringLiteral("0"));
    mdate->set_date_text(calendar::empty_date);
    // amount_box was given the address of this decimal, so it is zeroed along with the text;
    // otherwise the old amount would remain behind an empty box.
    money_res_ = db::decimal();
    for (QLineEdit* b : {mbarg, mbabat, mmoney_res, list_hasab_sanad})
        b->clear();
    mattach->clear();
    for (QCheckBox* b : {mbatel, mcontrol_green, mcontrol_red})
        b->setChecked(false);
    // The list type is written out because the widgets are of different classes, and a bare braced
    // list would have no common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{final, mcontrol_green, mcontrol_red, mbarg, person_list, mdate,
                                                       mbabat, mmoney_res, bank_list, mattach, center_list, projeh_list,
                                                       list_hasab_sanad})
        w->setEnabled(false);
    empty_invoice_grids();
}

}  // namespace viewers::cash
