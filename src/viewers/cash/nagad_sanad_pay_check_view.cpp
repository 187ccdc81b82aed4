/*
 * Builds the screen of one paid cheque and fills it from the row the base class loads. The
 * constructor makes the widgets first and then calls load(), which leads to copy_to_mem() or
 * empty_file(). Names of the person, bank, centre and project go into hidden boxes, and signal
 * links set up in build() carry them on to the boxes the user sees. Amounts are kept as decimals
 * in members, beside the formatted text in their boxes. A tick for cashed or returned stays on the
 * screen, while the handed-over mark is written through write_on_change().
 */
#include "viewers/cash/nagad_sanad_pay_check_view.h"

#include "platform/text/persian_date.h"
#include "platform/ui/date_box.h"
#include "platform/ui/figure_box.h"
#include "platform/ui/grid/item_grid.h"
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

nagad_sanad_pay_check_view::nagad_sanad_pay_check_view(db::connection* conn, browse::prompts ask, QWidget* parent)
    : cash_viewer(cheque_payment_view(), conn, std::move(ask), parent) {
    // The order matters: load() fills widgets that must exist by then, and finish_build() adds the
    // closing page, which has to follow the pages made by build(). Calling load() from this
    // constructor's body also lets its virtual calls reach this class's copy_to_mem() and
    // empty_file(), which a call from the base constructor could not do.
    build();
    finish_build();
    load();
}

// Both helpers run before the links and amount rules below, since those take the boxes the helpers
// create. The row of marks is added between the two calls to stand directly under the cheque's
// panels.
void nagad_sanad_pay_check_view::build() {
    build_cheque_frames();
    auto* marks = new QHBoxLayout;
    marks->addWidget(image_nameh);
    marks->addWidget(mbatel);
    marks->addWidget(final);
    marks->addStretch(1);
    document_layout->addLayout(marks);
    build_pages();

    QWidget* page = document_page;
    mperson_code = hidden_box(page, "mperson_code");
    MPERSON = hidden_box(page, "MPERSON");
    mno_person = hidden_box(page, "mno_person");
    mbank_code = hidden_box(page, "mbank_code");
    MBANK = hidden_box(page, "MBANK");
    msorat = hidden_box(page, "msorat");
    MCENTER = hidden_box(page, "MCENTER");
    mcenter_code = hidden_box(page, "mcenter_code");
    MPROJEH = hidden_box(page, "MPROJEH");
    mprojeh_code = hidden_box(page, "mprojeh_code");
    // The shown names copy the hidden ones once these are filled.
    const std::pair<QLineEdit*, QLineEdit*> copies[] = {
        {MBANK, bank_list}, {MCENTER, center_list}, {MPROJEH, projeh_list}, {MPERSON, person_list}};
    // textChanged also fires when a filled hidden box is cleared, so emptying MPERSON empties
    // person_list too. empty_file() relies on this and does not clear the four shown boxes itself.
    for (const auto& [from, to] : copies)
        connect(from, &QLineEdit::textChanged, to, &QLineEdit::setText);
    // The statement is not among the links above: copy_to_mem() sets both boxes, and a press on
    // the shown one copies its text to the hidden one.
    on_event(sorat_list, QEvent::MouseButtonPress, [this] { msorat->setText(sorat_list->text()); });

    // Each amount box gets the address of its member, not a value, because the figures are loaded
    // later by copy_to_mem(). The formatter given here must be the one copy_to_mem() uses for the
    // same box, or the figure would change its form between the two.
    amount_box(mmoney_pay, &money_pay_, &whole_amount_text, 12, 15);
    amount_box(mdollar_pay, &dollar_pay_, &currency_amount_text, 12, 15);
    amount_box(mdollar_change, &dollar_change_, &whole_amount_text, 9, 11);
    ui::align_figures(mnumber_check);
    ui::align_figures(mbarg);

    // Cashed and returned exclude each other on the screen; nothing is written.
    connect(mvosol, &QCheckBox::toggled, this, [this](bool on) {
        // Unticking the other box fires its own handler with on = false, which does nothing, so
        // the two handlers cannot call each other in a loop. Both boxes may be unticked together.
        if (on)
            mreturn->setChecked(false);
    });
    connect(mreturn, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            mvosol->setChecked(false);
    });
    // Linked before load() sets the tick; that first setting is not written, as only changes after
    // the first activation count.
    write_on_change(mtahvil, document_flag::tahvil);
}

// The number, date and voucher boxes come from the base class, which has made them before this
// runs; here they get their place among the boxes of SSFrame5.
void nagad_sanad_pay_check_view::build_cheque_frames() {
    QWidget* page = document_page;
    SSFrame5 = new QGroupBox(page);
    SSFrame5->setObjectName(QStringLiteral("SSFrame5"));
    mbarg = ui::locked_box(SSFrame5, "mbarg", true);
    person_list = ui::locked_box(SSFrame5, "person_list");
    mresead_date = ui::locked_date(SSFrame5, "mresead_date");
    mbabat = ui::locked_box(SSFrame5, "mbabat");
    mnumber_check = ui::locked_box(SSFrame5, "mnumber_check", true);
    mmoney_pay = ui::locked_box(SSFrame5, "mmoney_pay", true);
    // The bearer mark shows the stored flag; the user does not change it.
    mhamel = ui::passing_mark(SSFrame5, "mhamel", QStringLiteral("حامل"));
    bank_list = ui::locked_box(SSFrame5, "bank_list");
    auto* cheque = new QGridLayout(SSFrame5);
    lay_out_captioned(cheque, SSFrame5,
                      {{"شماره", mserial},
                       {"برگه", mbarg},
                       {"تاريخ", mdate},
                       {"شخص", person_list},
                       {"سررسيد", mresead_date},
                       {"بابت", mbabat},
                       {"ش چك ", mnumber_check},
                       {"مبلغ", mmoney_pay},
                       {"محل پرداخت", bank_list},
                       {"حسابداري", list_hasab_sanad}},
                      3);
    // Ten captioned boxes at three to a row take rows 0 to 3 (3 + 3 + 3 + 1), so row 4 is the
    // first free one. With three more boxes above, this row number would have to rise.
    cheque->addWidget(mhamel, 4, 0, 1, 2);
    document_layout->addWidget(SSFrame5);

    SSFrame6 = new QGroupBox(page);
    SSFrame6->setObjectName(QStringLiteral("SSFrame6"));
    mvosol = clicked_mark(SSFrame6, "mvosol", QStringLiteral("وصول شده"));
    mreturn = clicked_mark(SSFrame6, "mreturn", QStringLiteral("برگشتي"));
    mvosol_date = ui::locked_date(SSFrame6, "mvosol_date");
    msorat_bank = ui::locked_box(SSFrame6, "msorat_bank");
    list_hasab_sanad1 = ui::locked_box(SSFrame6, "list_hasab_sanad1", true);
    list_hasab_sanad1->setToolTip(QStringLiteral("شماره سند پيگيري"));
    list_hasab_sanad1->setAlignment(Qt::AlignCenter);
    auto* cashing = new QGridLayout(SSFrame6);
    cashing->addWidget(mvosol, 0, 0, 1, 2);
    cashing->addWidget(mreturn, 0, 2, 1, 2);
    auto* cashing_boxes = new QGridLayout;
    lay_out_captioned(cashing_boxes, SSFrame6,
                      {{"تاريخ", mvosol_date}, {"صورتحساب بانك", msorat_bank}, {"سند حسابداري", list_hasab_sanad1}},
                      3);
    cashing->addLayout(cashing_boxes, 1, 0, 1, 4);
    document_layout->addWidget(SSFrame6);
}

void nagad_sanad_pay_check_view::build_pages() {
    // "اطلاعات پايه": remarks, currency, account finding, book, the marks.
    QVBoxLayout* base = add_inner_page(QStringLiteral("اطلاعات پايه"));
    QWidget* base_page = base->parentWidget();
    auto* remarks = new QHBoxLayout;
    attach = new QLabel(base_page);
    attach->setObjectName(QStringLiteral("attach"));
    attach->setToolTip(QStringLiteral("ملاحظات"));
    attach->setPixmap(startup::data_form().ImageList1.picture(1).pixmap(24, 24));
    mattach = new QPlainTextEdit(base_page);
    mattach->setObjectName(QStringLiteral("mattach"));
    mattach->setTabChangesFocus(true);
    drop_enter(mattach);
    remarks->addWidget(attach, 0, Qt::AlignTop);
    remarks->addWidget(mattach, 1);
    base->addLayout(remarks, 1);
    mNO_DOLLAR = ui::locked_box(base_page, "mNO_DOLLAR");
    swallow_keys(mNO_DOLLAR);
    mdollar_change = ui::locked_box(base_page, "mdollar_change", true);
    mdollar_pay = ui::locked_box(base_page, "mdollar_pay", true);
    moein_list = ui::locked_box(base_page, "moein_list");
    mdaftar = ui::locked_box(base_page, "mdaftar", true);
    auto* fields = new QGridLayout;
    lay_out_captioned(fields, base_page,
                      {{"نوع ارز", mNO_DOLLAR},
                       {"نرخ تبديل", mdollar_change},
                       {"مبلغ ارز", mdollar_pay},
                       {"تشخيص حساب", moein_list},
                       {"شماره دفتر", mdaftar}},
                      3);
    base->addLayout(fields);
    mtahvil = clicked_mark(base_page, "mtahvil", QStringLiteral("تحويل شده"));
    // Never filled: it stays unticked, whatever the user does.
    mother = ui::passing_mark(base_page, "mother", QStringLiteral("حذف حامل"));
    auto* boxes = new QHBoxLayout;
    for (QCheckBox* b : {mtahvil, mother, mcontrol_green, mcontrol_red})
        boxes->addWidget(b);
    boxes->addStretch(1);
    base->addLayout(boxes);

    // "صورت وضعيت و تنخواه": the statement, centre, contract and project.
    QVBoxLayout* statement = add_inner_page(QStringLiteral("صورت وضعيت و تنخواه"));
    QWidget* statement_page = statement->parentWidget();
    sorat_list = ui::locked_box(statement_page, "sorat_list");
    center_list = ui::locked_box(statement_page, "center_list");
    mgharar = ui::locked_box(statement_page, "mgharar");
    projeh_list = ui::locked_box(statement_page, "projeh_list");
    auto* statement_fields = new QGridLayout;
    lay_out_captioned(statement_fields, statement_page,
                      {{"صورت گردش", sorat_list}, {"مركز", center_list}, {"ش قرارداد", mgharar}, {"پروژه", projeh_list}},
                      2);
    statement->addLayout(statement_fields);
    statement->addStretch(1);

    // "فاکتورهاي خريد و فروش": the settled invoices, which the focus passes.
    // Side by side: under the cheque's two panels the window has the height
    // of one grid of four rows only.
    QVBoxLayout* invoices = add_inner_page(QStringLiteral("فاکتورهاي خريد و فروش"));
    auto* side_by_side = new QHBoxLayout;
    invoices->addLayout(side_by_side, 1);
    // The grids must be made before the loop below, which would otherwise reach null pointers.
    // cheque_first is left false, so their rows do not begin with a cheque number.
    add_invoice_grids(invoices->parentWidget(), side_by_side);
    for (ui::item_grid* g : {SSDBGrid4, SSDBGrid5})
        g->setFocusPolicy(Qt::NoFocus);
}

// Reads the loaded row column by column into the boxes. Names go to the hidden MBANK, MCENTER,
// MPROJEH and MPERSON, whose links update the shown boxes, so bank_list, center_list, projeh_list
// and person_list are not set here.
void nagad_sanad_pay_check_view::copy_to_mem() {
    const db::row_set& r = data1();
    show_frame_fields();
    mbabat->setText(trimmed(r, "babat"));
    mattach->setPlainText(trimmed(r, "attach"));
    // The member takes the exact figure before the text is made from it. hasFocus() tells the
    // formatter which of its two forms, grouped or plain, suits the box at that moment.
    money_pay_ = decimal_of(r, "money_pay");
    mmoney_pay->setText(whole_amount_text(money_pay_, mmoney_pay->hasFocus()));
    mbarg->setText(whole(r, "barg"));
    mtahvil->setChecked(ticked(r, "tahvil"));
    list_hasab_sanad1->setText(whole(r, "vosol_hasab"));
    mgharar->setText(stored(r, "gharar"));
    moein_list->setText(stored(r, "hasab_finding"));
    dollar_pay_ = decimal_of(r, "dollar_pay");
    mdollar_pay->setText(currency_amount_text(dollar_pay_, mdollar_pay->hasFocus()));
    dollar_change_ = decimal_of(r, "dollar_change");
    mdollar_change->setText(whole_amount_text(dollar_change_, mdollar_change->hasFocus()));
    mNO_DOLLAR->setText(stored(r, "no_dollar"));
    mdaftar->setText(whole(r, "daftar"));
    mbank_code->setText(trimmed(r, "bank"));
    MBANK->setText(trimmed(r, "bank_name"));
    msorat->setText(stored(r, "sorat"));
    sorat_list->setText(stored(r, "sorat"));
    MCENTER->setText(trimmed(r, "center_name"));
    mcenter_code->setText(trimmed(r, "center"));
    MPROJEH->setText(trimmed(r, "projeh_name"));
    mprojeh_code->setText(trimmed(r, "projeh"));
    mperson_code->setText(trimmed(r, "person"));
    MPERSON->setText(trimmed(r, "person_name"));
    mno_person->setText(whole(r, "no_person"));
    mresead_date->set_date_text(stored(r, "resead_date"));
    mnumber_check->setText(stored(r, "number_check"));
    msorat_bank->setText(stored(r, "sorat_bank"));
    // Returned is set after cashed and unticks it: a row stored as both
    // shows returned alone.
    mvosol->setChecked(ticked(r, "vosol"));
    // Returned is not read from a flag of its own: situation 4 means returned, and any other
    // value, with null read as 0, leaves the mark unticked.
    mreturn->setChecked(r.field(QStringLiteral("situation")).toInt() == 4);
    mvosol_date->set_date_text(stored(r, "vosol_date"));
    mhamel->setChecked(ticked(r, "hamel"));
    show_invoices(invoice_cells::shown);
    show_referrals();
}

// Leaves the screen blank and locked when no document was loaded. final is switched off here, the
// reverse of show_frame_fields(), and the number shows 0 instead of an empty box.
void nagad_sanad_pay_check_view::empty_file() {
    final->setEnabled(false);
    mbatel->setChecked(false);
    mserial->setText(QStringLiteral("0"));
    MPERSON->clear();
    mno_person->setText(QStringLiteral("0"));
    mperson_code->clear();
    money_pay_ = db::decimal();
    for (ui::date_box* d : {mdate, mresead_date, mvosol_date})
        d->set_date_text(calendar::empty_date);
    for (QLineEdit* b : {mbabat, mmoney_pay, MBANK, MCENTER, MPROJEH, list_hasab_sanad, list_hasab_sanad1, msorat_bank,
                         mnumber_check})
        b->clear();
    mattach->clear();
    for (QCheckBox* b : {mcontrol_green, mcontrol_red, mtahvil, mhamel, mvosol, mreturn})
        b->setChecked(false);
    // The list's type is written out because the widgets are of different classes, from which no
    // common element type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{
             mcontrol_green, mcontrol_red, mtahvil, mbatel, MPERSON, person_list, mdate, mbabat, mmoney_pay, mattach,
             MCENTER, center_list, MPROJEH, projeh_list, list_hasab_sanad, list_hasab_sanad1, mresead_date, mhamel,
             mvosol, mreturn, mvosol_date, msorat_bank, MBANK, bank_list, mnumber_check})
        w->setEnabled(false);
    empty_invoice_grids();
}

}  // namespace viewers::cash
