/*
 * Builds the screen of one received-cheques document: a grid of cheques, the history of the
 * current cheque and the invoices the document settles. Some grids are made when their page is
 * first opened, so their data is kept apart from them. copy_to_mem() has history and invoices read
 * into members, and show_history_rows() and show_invoice_grids() pour these into whichever grids
 * exist; the page makers use the same members when they create the rest. cheque_numbers_ has to be
 * set before the invoice grids are filled, as it feeds their drop-down lists.
 */
#include "viewers/cash/nagad_sanad_res_check_view.h"

#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/shown_box.h"
#include "startup/forms/main_form.h"
#include "viewers/cash/cash_boxes.h"
#include "viewers/cash/cash_document.h"
#include "viewers/kit/lazy_page.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <functional>
#include <memory>
#include <tuple>

namespace viewers::cash {

using namespace field;

namespace {

// A one-column list with an empty caption, for cells that also take typed text. The values are
// captured by copy, so the list stays valid after the caller's strings are gone. Empty input gives
// a list with no rows, as the account column uses it.
std::shared_ptr<const ui::drop_down> value_list(const QStringList& values) {
    auto d = std::make_shared<ui::drop_down>();
    d->captions = {QString()};
    d->rows = [values] {
        std::vector<QStringList> rows;
        for (const QString& v : values)
            rows.push_back({v});
        return rows;
    };
    d->rule = ui::entry_rule::free_text;
    return d;
}

// Only the navigation keys reach the history grid: characters are dropped,
// but for Space, which presses a voucher button from the keyboard.
class history_keys : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key. Tab, Escape, Return and Enter can carry a text of their own
    // and have to be named, or the last test would drop them. That test goes by the text: the
    // letter a is dropped, while the Down key has none and passes.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            return false;
        default:
            return !key->text().isEmpty();
        }
    }
};

}  // namespace

nagad_sanad_res_check_view::nagad_sanad_res_check_view(db::connection* conn, browse::prompts ask, QWidget* parent)
    : cash_viewer(cheque_receipt_view(), conn, std::move(ask), parent) {
    // build() makes SSDBGrid1 and history_page_, so the layout files can be attached only after
    // it. SSDBGrid2 does not exist yet, and its page is given the form name and number instead.
    // load() comes last because copy_to_mem() writes into the widgets.
    build();
    finish_build();
    ui::use_grid_layout_file(*SSDBGrid1, row().form, 1);
    history_page_->keeps_layout_file(row().form, 2);
    load();
}

void nagad_sanad_res_check_view::build() {
    QWidget* page = document_page;
    // The base class's voucher box has no place in this view's layouts, where vouchers are shown
    // for single cheques in the column sanad.
    list_hasab_sanad->hide();
    image1 = new QLabel(page);
    image1->setObjectName(QStringLiteral("image1"));
    image1->setPixmap(startup::data_form().nagad.picture(3).pixmap(32, 32));

    auto* head = new QGridLayout;
    document_layout->addLayout(head);
    mbarg = ui::locked_box(page, "mbarg");
    person_list = ui::locked_box(page, "person_list");
    mbabat = ui::locked_box(page, "mbabat");
    moein_list = ui::locked_box(page, "moein_list");
    moein_list_vagozar = ui::locked_box(page, "moein_list_vagozar");
    pos_list = ui::locked_box(page, "pos_list");
    lay_out_captioned(head, page,
                      {{"شماره", mserial},
                       {"برگه", mbarg},
                       {"تاريخ", mdate},
                       {"شخص", person_list},
                       {"بابت", mbabat},
                       {"تشخيص حساب", moein_list},
                       {"تشخيص حساب واگذاري ", moein_list_vagozar},
                       {"محل تحويل", pos_list}},
                      3);
    // Eight captioned boxes at three to a row leave two pairs in the third row, in columns 0 to 3,
    // so columns 4 and 5 are free for the void mark and the picture.
    head->addWidget(mbatel, 2, 4);
    head->addWidget(image1, 2, 5);
    mperson = hidden_box(page, "mperson");
    mperson_code = hidden_box(page, "mperson_code");
    mno_person = hidden_box(page, "mno_person");
    mcenter = hidden_box(page, "mcenter");
    mcenter_code = hidden_box(page, "mcenter_code");
    mprojeh = hidden_box(page, "mprojeh");
    mprojeh_code = hidden_box(page, "mprojeh_code");
    msorat = hidden_box(page, "msorat");
    mpos = hidden_box(page, "mpos");
    mpos_code = hidden_box(page, "mpos_code");

    // "اطلاعات چك": the cheques, their total, the marks.
    QVBoxLayout* cheques = add_inner_page(QStringLiteral("اطلاعات چك"));
    QWidget* cheques_page = cheques->parentWidget();
    build_cheque_grid(cheques_page);
    cheques->addWidget(SSDBGrid1, 1);
    auto* under = new QHBoxLayout;
    sum_money = new QLabel(cheques_page);
    sum_money->setObjectName(QStringLiteral("sum_money"));
    under->addWidget(mcontrol_green);
    under->addWidget(mcontrol_red);
    under->addWidget(final);
    under->addStretch(1);
    under->addWidget(sum_money);
    cheques->addLayout(under);

    // "فاکتورهاي خريد و فروش": contract, centre, project, currency, invoices.
    QVBoxLayout* invoices = add_inner_page(QStringLiteral("فاکتورهاي خريد و فروش"));
    QWidget* invoices_page = invoices->parentWidget();
    auto* boxes = new QGridLayout;
    mgharar = ui::locked_box(invoices_page, "mgharar");
    sorat_list = ui::locked_box(invoices_page, "sorat_list");
    center_list = ui::locked_box(invoices_page, "center_list");
    projeh_list = ui::locked_box(invoices_page, "projeh_list");
    mdollar_res = ui::locked_box(invoices_page, "mdollar_res", true);
    mdollar_change = ui::locked_box(invoices_page, "mdollar_change", true);
    mNO_DOLLAR = ui::locked_box(invoices_page, "mNO_DOLLAR");
    swallow_keys(mNO_DOLLAR);
    lay_out_captioned(boxes, invoices_page,
                      {{"ش قرارداد", mgharar},
                       {"صورت گردش", sorat_list},
                       {"مركز", center_list},
                       {"پروژه", projeh_list},
                       {"ارز", mdollar_res},
                       {"نرخ تبديل", mdollar_change},
                       {"نوع ارز", mNO_DOLLAR}},
                      4);
    invoices->addLayout(boxes);
    amount_box(mdollar_res, &dollar_res_, &currency_amount_text, 12, 15);
    amount_box(mdollar_change, &dollar_change_, &whole_amount_text, 9, 11);
    SSTab3 = new QTabWidget(invoices_page);
    SSTab3->setObjectName(QStringLiteral("SSTab3"));
    invoices->addWidget(SSTab3, 1);
    // The invoice grids are made when their page is first shown, from the
    // invoices the load read.
    new lazy_page(SSTab3, QStringLiteral("فاکتورهاي خريد و فروش"), [this](QWidget* payer, QVBoxLayout* layout) {
        add_invoice_grids(payer, layout, true);
        fit_invoice_rows();
        show_invoice_grids();
    });
    new lazy_page(SSTab3, QStringLiteral(" شخص واگذار شده"), [this](QWidget* transferee, QVBoxLayout* layout) {
        // The pair comes as sales grid, then purchase grid, and show_invoice_grids() counts on
        // SSDBGrid7 holding sales and SSDBGrid8 purchases.
        std::tie(SSDBGrid7, SSDBGrid8) = make_invoice_grids(transferee, layout, "SSDBGrid7", "SSDBGrid8", true);
        for (ui::item_grid* g : {SSDBGrid7, SSDBGrid8})
            g->set_allow_delete(true);
        show_invoice_grids();
    });

    // "سابقه ثبتي چك": the current cheque's history, its grid made when the
    // page is first shown.
    history_page_ = new lazy_page(SSTab2, QStringLiteral("سابقه ثبتي چك"), [this](QWidget* page, QVBoxLayout* layout) {
        build_history_grid(page);
        layout->addWidget(SSDBGrid2, 1);
        ui::use_grid_layout_file(*SSDBGrid2, row().form, 2);
        // A cheque's history may have been read before the page was opened; it waits in
        // history_rows_ and is shown now.
        SSDBGrid2->set_rows(history_rows_);
    });
}

// Makes SSDBGrid1 with its drop-down lists and the links that keep history and total in step with
// it. The order of columns matters beyond the looks: lists are attached by position below, and
// copy_to_mem() takes the first cheque's number from column 0.
void nagad_sanad_res_check_view::build_cheque_grid(QWidget* page) {
    auto c = [](const char* field, const char* caption, int width) {
        return ui::grid_column{QString::fromLatin1(field), QString::fromUtf8(caption), width};
    };
    std::vector<ui::grid_column> columns = {
        c("CHECK_NUMBER", "شماره", 1200),   c("RASEAD_DATE", "سررسيد", 1100), c("MONEY", "مبلغ", 1500),
        c("situation", "وضعيت چك", 1500),   c("date", "تاريخ", 1100),         c("hasab", "نام حساب", 2200),
        c("bank", "بانك", 1200),            c("shoab", "شعبه", 1000),         c("number_hasab", "شماره حساب", 1300),
        c("city", "شهرستان", 800),          c("sorat", "صورتحساب", 1000),     c("desc", "توضيحات", 2000),
        c("sanad", "سند مالي", 900),        c("person_trans", "شخص", 2000),   c("babat_trans", "بابت", 1500),
        c("person_code_trans", "", 0),      c("hasab_code", "", 0),           c("situation_copy", "", 0),
        c("daftar", "دفتر", 800),           c("check_number_old", "", 0),
    };
    for (const char* hidden : {"person_code_trans", "hasab_code", "situation_copy", "check_number_old"})
        for (ui::grid_column& g : columns)
            if (g.field == QLatin1String(hidden))
                g.hidden = true;
    // Positions count from 0: 3 is situation, 5 hasab, 6 bank and 13 person_trans. A column
    // inserted before one of these would shift the lists to other columns unless the numbers are
    // changed with it.
    columns[3].list = value_list(state_texts());
    columns[5].list = value_list({});
    columns[6].list = value_list(cheque_banks());
    auto people = std::make_shared<ui::drop_down>();
    people->captions = {QStringLiteral("كد"), QStringLiteral("نام")};
    // The cell shows the name, list column 1, and choosing it also puts the code from list column
    // 0 into the hidden person_code_trans.
    people->shown = 1;
    people->fills = {{0, QStringLiteral("person_code_trans")}};
    people->rule = ui::entry_rule::exact_name;
    people->positioning = ui::list_position::prefix;
    // The people are queried when the rows are asked for, not while the grid is built; a failed
    // query is reported and gives an empty list. One space goes between the trimmed parts even if
    // one is empty: A, B and an empty laghab give "A B " with a closing space.
    people->rows = [this] {
        std::vector<QStringList> rows;
        browse::run_reported(ask(), [&] {
            const db::row_set r = conn().query(
                QStringLiteral("SELECT serial, family, name, laghab FROM file_person WHERE company = ? ORDER BY serial"),
                {startup::login_state().active_company});
            for (const QVariantList& p : r.rows())
                rows.push_back({p.value(0).toString().trimmed(), p.value(1).toString().trimmed() + u' ' +
                                                                     p.value(2).toString().trimmed() + u' ' +
                                                                     p.value(3).toString().trimmed()});
        });
        return rows;
    };
    columns[13].list = people;
    SSDBGrid1 = ui::document_grid(page, "SSDBGrid1");
    SSDBGrid1->set_columns(columns);
    auto group = [](const char* caption, std::initializer_list<const char*> fields) {
        ui::column_group g{QString::fromUtf8(caption), {}};
        for (const char* f : fields)
            g.fields << QString::fromLatin1(f);
        return g;
    };
    // The fifth group holds only hidden columns, and so is never shown.
    SSDBGrid1->set_column_groups({group("اطلاعات چك", {"CHECK_NUMBER", "RASEAD_DATE", "MONEY"}),
                                  group("اطلاعات واگذاري", {"situation", "date", "hasab"}),
                                  group("اطلاعات تكميلي چك",
                                        {"bank", "shoab", "number_hasab", "city", "sorat", "desc", "sanad"}),
                                  group("اطلاعات واگذاري به شخص", {"person_trans", "babat_trans"}),
                                  group("group5", {"person_code_trans", "hasab_code", "situation_copy"}),
                                  group("شماره", {"daftar", "check_number_old"})});
    SSDBGrid1->set_allow_delete(true);
    SSDBGrid1->set_enter_rule(ui::enter_rule::as_tab);
    // Looked up once and copied into both handlers, so the columns must keep their order after
    // this.
    const int number_old = SSDBGrid1->column_of(QStringLiteral("check_number_old"));
    // Moving sideways within a row leaves previous equal to row and reads nothing again. Row -1
    // (no current cell) and rows past the data are left out, since they hold no cheque.
    connect(SSDBGrid1, &ui::item_grid::currentCellChanged, this, [this, number_old](int row, int, int previous, int) {
        if (row >= 0 && row < SSDBGrid1->data_row_count() && row != previous)
            show_history(SSDBGrid1->cell(row, number_old));
    });
    // With one cheque there is no other row to come from, so a click on it reads its history.
    connect(SSDBGrid1, &ui::item_grid::cellClicked, this, [this, number_old](int row, int) {
        if (SSDBGrid1->data_row_count() == 1 && row == 0)
            show_history(SSDBGrid1->cell(0, number_old));
    });
    // The total is added up again from the grid when the focus leaves it.
    on_event(SSDBGrid1, QEvent::FocusOut, [this] { recompute_total(); });
}

void nagad_sanad_res_check_view::build_history_grid(QWidget* page) {
    SSDBGrid2 = ui::document_grid(page, "SSDBGrid2");
    std::vector<ui::grid_column> columns = {
        {QStringLiteral("situation"), QStringLiteral("وضعيت "), 1800},
        {QStringLiteral("date"), QStringLiteral("تاريخ واگذاري"), 1200},
        {QStringLiteral("hasab"), QStringLiteral("حساب"), 2500},
        {QStringLiteral("sorat_bank"), QStringLiteral("صورتحساب بانك"), 1300},
        {QStringLiteral("sanad"), QStringLiteral("سند"), 900},
        {QStringLiteral("sanad_click"), QString(), 400},
        {QStringLiteral("bank"), QString(), 0},
    };
    columns[5].button = ui::cell_button::whole;
    columns[6].hidden = true;
    SSDBGrid2->set_columns(columns);
    SSDBGrid2->set_allow_delete(true);
    SSDBGrid2->set_enter_rule(ui::enter_rule::as_tab);
    // The grid is the filter's parent and so deletes it.
    SSDBGrid2->installEventFilter(new history_keys(SSDBGrid2));
    SSDBGrid2->set_button_click([this](int row, int) { open_voucher(row); });
}

// Fills the boxes from the loaded row, then reads the cheques, the first one's history and the
// invoices with queries of their own. Each query's result goes into a local that starts empty, so
// a failed one leaves its grid empty and the rest is still filled.
void nagad_sanad_res_check_view::copy_to_mem() {
    const db::row_set& r = data1();
    show_frame_fields();
    const int company = startup::login_state().active_company;
    mbarg->setText(whole(r, "barg"));
    person_list->setText(trimmed(r, "person_name"));
    mperson->setText(trimmed(r, "person_name"));
    mperson_code->setText(trimmed(r, "person"));
    mno_person->setText(whole(r, "no_person"));
    mbabat->setText(trimmed(r, "babat"));
    moein_list->setText(stored(r, "hasab_finding"));
    moein_list_vagozar->setText(stored(r, "hasab_finding_vaghozar"));
    mgharar->setText(stored(r, "gharar"));
    sorat_list->setText(stored(r, "sorat"));
    msorat->setText(stored(r, "sorat"));
    center_list->setText(trimmed(r, "center_name"));
    mcenter->setText(trimmed(r, "center_name"));
    mcenter_code->setText(trimmed(r, "center"));
    projeh_list->setText(trimmed(r, "projeh_name"));
    mprojeh->setText(trimmed(r, "projeh_name"));
    mprojeh_code->setText(trimmed(r, "projeh"));
    dollar_res_ = decimal_of(r, "dollar_res");
    mdollar_res->setText(currency_amount_text(dollar_res_, mdollar_res->hasFocus()));
    dollar_change_ = decimal_of(r, "dollar_change");
    mdollar_change->setText(whole_amount_text(dollar_change_, mdollar_change->hasFocus()));
    mNO_DOLLAR->setText(stored(r, "no_dollar"));

    cheque_document cheques;
    browse::run_reported(ask(), [&] {
        cheques = cheque_lines(conn(), r, accounts_, company);
    });
    const qint64 pos = r.field(QStringLiteral("pos")).toLongLong();
    pos_list->setText(delivery_place_text(accounts_, pos));
    mpos->setText(pos_list->text());
    mpos_code->setText(QString::number(pos));
    // Drops the history shown before, so that a document without cheques does not keep it.
    show_history_rows({});
    SSDBGrid1->set_packed_rows(cheques.lines);
    SSDBGrid1->set_ticks(SSDBGrid1->column_of(QStringLiteral("city")), cheques.out_of_city);
    sum_money->setText(whole_amount_text(db::decimal(cheques.total), false));
    // The cheque-number lists of the invoice grids are the document's cheques.
    cheque_numbers_ = cheques.numbers;
    // The first cheque's history is read here directly, as filling the grid need not move the
    // current cell.
    if (SSDBGrid1->data_row_count() > 0)
        show_history(SSDBGrid1->cell(0, 0));
    show_cheque_invoices();
    show_referrals();
}

// Reads the history of one cheque of the shown document. rows stays empty if the query fails, so a
// failure clears the history instead of leaving another cheque's under the new row.
void nagad_sanad_res_check_view::show_history(const QString& number) {
    std::vector<QStringList> rows;
    const qint64 shown = shown_number();
    browse::run_reported(ask(), [&] {
        rows = cheque_history(conn(), shown, number, accounts_, startup::login_state().active_company);
    });
    show_history_rows(std::move(rows));
}

void nagad_sanad_res_check_view::show_history_rows(std::vector<QStringList> rows) {
    history_rows_ = std::move(rows);
    if (SSDBGrid2)
        SSDBGrid2->set_rows(history_rows_);
}

// Divides the settled invoices: vagozar 1 goes to the transferee's list, any other value to the
// payer's. Rows with 0, 1 and 0 give the payer two and the transferee one. Both lists are cleared
// first, so a failed query leaves them empty.
void nagad_sanad_res_check_view::show_cheque_invoices() {
    std::vector<settled_invoice> rows;
    const qint64 shown = shown_number();
    browse::run_reported(ask(), [&] {
        rows = settled_invoices(conn(), *view().kind, shown, startup::login_state().active_company);
    });
    payer_invoices_.clear();
    transferee_invoices_.clear();
    for (settled_invoice& s : rows)
        (s.vagozar == 1 ? transferee_invoices_ : payer_invoices_).push_back(std::move(s));
    show_invoice_grids();
}

// Called after the load and again by each invoice page's maker. The grids are numbered 0 to 3 as
// payer sales, payer purchases, transferee sales and transferee purchases: i < 2 picks the payer's
// invoices and an even i the sales. For i = 3 that is transferee_invoices_ through purchase_rows()
// into SSDBGrid8.
void nagad_sanad_res_check_view::show_invoice_grids() {
    const std::array<ui::item_grid*, 4> grids = {SSDBGrid4, SSDBGrid5, SSDBGrid7, SSDBGrid8};
    for (std::size_t i = 0; i < grids.size(); ++i) {
        ui::item_grid* g = grids[i];
        // A grid not made yet is passed over without setting its flag, so the call from its page
        // maker still fills it. A grid already filled is skipped, which keeps its contents when
        // the other page opens.
        if (!g || shown_invoices_[i])
            continue;
        shown_invoices_[i] = true;
        if (!document_loaded()) {
            if (i < 2)
                empty_invoice_grids();
            continue;
        }
        // The cheque numbers are not known until the document is read, so the list is added to a
        // copy of the columns, which is set again before the rows are filled in. Column 0 is the
        // cheque number, as these grids are made with cheque_first.
        std::vector<ui::grid_column> columns = g->grid_columns();
        columns[0].list = value_list(cheque_numbers_);
        g->set_columns(columns);
        const std::vector<settled_invoice>& rows = i < 2 ? payer_invoices_ : transferee_invoices_;
        fill_invoice_grid(g, i % 2 == 0 ? sales_rows(rows, true) : purchase_rows(rows, true), invoice_cells::shown,
                          true);
    }
}

// Adds up the MONEY cells as they stand on the screen, commas removed: "1,200", an empty cell and
// "300" give 1500. The result goes to the label and is not stored.
void nagad_sanad_res_check_view::recompute_total() {
    const int money = SSDBGrid1->column_of(QStringLiteral("MONEY"));
    db::decimal sum;
    for (int row = 0; row < SSDBGrid1->data_row_count(); ++row)
        // An empty cell (a zero amount) or a typed text that is no number adds nothing.
        sum += db::decimal::parse(SSDBGrid1->cell(row, money).remove(u',').trimmed()).value_or(db::decimal());
    sum_money->setText(whole_amount_text(sum, false));
}

void nagad_sanad_res_check_view::open_voucher(int row) {
    // Text that is no number, an empty cell included, turns into voucher number 0.
    const qint64 n = SSDBGrid2->cell(row, SSDBGrid2->column_of(QStringLiteral("sanad"))).trimmed().toLongLong();
    browse::run_reported(ask(), [&] { press_link(conn(), voucher_link(), n, ask().notice); });
}

// Sets the blank state for a load without a document: the number shows 0 and the review marks are
// unticked and locked. Invoice grids made later get their empty state through
// show_invoice_grids().
void nagad_sanad_res_check_view::empty_file() {
    mserial->setText(QStringLiteral("0"));
    mdate->set_date_text(calendar::empty_date);
    for (QLineEdit* b : {mbarg, person_list, mbabat, moein_list, moein_list_vagozar, pos_list, mgharar, sorat_list,
                         center_list, projeh_list, mdollar_res, mdollar_change, mNO_DOLLAR})
        b->clear();
    sum_money->clear();
    for (QCheckBox* b : {mbatel, mcontrol_green, mcontrol_red})
        b->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{final, mcontrol_green, mcontrol_red, person_list, pos_list, mdate,
                                                       mbabat, center_list, projeh_list})
        w->setEnabled(false);
    empty_invoice_grids();
    show_history_rows({});
}

}  // namespace viewers::cash
