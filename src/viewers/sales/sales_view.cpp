/*
 * Builds the screen of a sales document, reads the document into memory and shows it, leaving what
 * differs between views to virtual hooks. open() makes the widgets first; load() then applies the
 * settings, reads the document into document_ and calls swap(), which writes it to the boxes and
 * grids and has the totals computed. From then on the grids are the working copy: a changed cell
 * recomputes its row and the totals follow when the focus leaves, while document_ stays as read.
 * The additions and histories are looked up by the number shown in mserial, so that box has to be
 * filled before them.
 */
#include "viewers/sales/sales_view.h"

#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/ui/activation.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/shown_box.h"
#include "startup/forms/main_form.h"
#include "viewers/kit/document_view_parts.h"
#include "viewers/kit/viewer_settings.h"
#include "viewers/kit/viewer_texts.h"
#include "viewers/totals/additions.h"
#include "viewers/totals/figures.h"
#include "viewers/totals/grid_figures.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace viewers::sales {

using startup::records_to_show;

namespace {

// The cash box: plain digits while it has the focus, grouped otherwise.
class cash_box_format : public QObject {
public:
    // The box is the filter's parent, so the filter lives exactly as long as the box and the
    // caller need not keep the pointer.
    explicit cash_box_format(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }
    // The value is read before the length limit changes, because a lower limit cuts the text
    // already in the box. The new limit is set before the new text for the same reason: twelve
    // digits grouped in threes take three separators, so the 15 characters shown without the focus
    // would not fit under the limit of 12 used while typing.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            const bool in = e->type() == QEvent::FocusIn;
            const db::decimal value = totals::read_number(box_->text());
            box_->setMaxLength(in ? 12 : 15);
            box_->setText(totals::pictured(value, in ? QStringLiteral("######") : totals::pictures::whole));
            box_->setAlignment(in ? Qt::AlignLeft : Qt::AlignRight);
        }
        // The event is passed on, since the box still has to do its own focus handling, such as
        // showing the cursor.
        return false;
    }

private:
    QLineEdit* box_;
};

}  // namespace

// Only stores what it is given. The hooks are pure virtual and cannot be reached while this base
// is under construction, so building waits for open().
sales_view::sales_view(db::connection* conn, viewer_row row, sales_design design, browse::prompts ask,
                       QWidget* parent)
    : viewer_frame(conn, std::move(row), std::move(ask), parent), design_(std::move(design)) {}

// The order is fixed: SSDBGrid3 is null until build() has run, and load() writes to widgets that
// build() and the hooks create.
void sales_view::open() {
    build();
    zoom_rows_on_activation(this, SSDBGrid3);
    load();
}

// Text that is empty or no number reads as 0, the same number empty_file() puts in the box when no
// document was found.
qint64 sales_view::shown_number() const { return mserial->text().trimmed().toLongLong(); }

// Lays the page out from top to bottom: head, line grid, totals, lower tabs. Everything the later
// steps touch must exist by then, so the grids are wired after the lower tabs and the hooks run in
// the middle of this method, before any document is read.
void sales_view::build() {
    QWidget* page = nullptr;
    QVBoxLayout* page_layout = nullptr;
    SSTab1 = entry_tabs(this, design_.entry_page, page, page_layout);
    build_head(page);

    // Not a grid of rows as read: the user may start a line in the empty
    // line under the last one, and it joins the totals (nothing is stored).
    SSDBGRID1 = new ui::item_grid(page);
    SSDBGRID1->setObjectName(QStringLiteral("SSDBGRID1"));
    // No settings are read yet, so line_columns() gets an empty row set here and must accept one;
    // load() sets the columns again from the sales settings.
    SSDBGRID1->set_columns(line_columns(db::row_set()));
    page_layout->addWidget(SSDBGRID1, 1);
    ui::show_at_least_rows(*SSDBGRID1, 4);

    sums.sum_quantity = total_label(page, "sum_quantity");
    sums.SUM_AMOUNT = total_label(page, design_.amount_label);
    sums.sum_sayer = total_label(page, "sum_sayer");
    sums.sum_takhfif = total_label(page, "sum_takhfif");
    sums.sum_final = total_label(page, "sum_final");
    page_layout->addLayout(totals_layout(page,
                                         {{sums.SUM_AMOUNT, "جمع مبلغ"},
                                          {sums.sum_takhfif, "جمع تخفيف"},
                                          {sums.sum_sayer, design_.additions_caption},
                                          {sums.sum_final, "جمع نهايي"}},
                                         sums.sum_quantity));

    // Creates SSDBGrid3, which wire_grids() needs beside the line grid.
    build_lower_tabs(page);
    wire_grids();
    pages = add_page_tab(SSTab1, design_.single_page);
    resize(1000, 700);
}

// Relies on the page's layout being the vertical one that entry_tabs() handed back to build(); the
// cast is unchecked.
void sales_view::build_head(QWidget* page) {
    head_grid head(static_cast<QVBoxLayout*>(page->layout()), 3);
    auto add = [&head](QWidget* label, QWidget* box) { head.add(label, box); };
    auto caption = [page](const QString& text) { return new QLabel(text, page); };
    mserial = ui::locked_box(page, "mserial");
    add(caption(QStringLiteral("سريال فاكتور")), mserial);
    mfactor = ui::locked_box(page, "mfactor");
    add(caption(QStringLiteral("شماره فاكتور")), mfactor);
    MDATE = ui::locked_date(page, "MDATE", true);
    add(caption(design_.date_caption), MDATE);
    person_list = ui::locked_box(page, "person_list");
    add(caption(QStringLiteral("نام خريدار")), person_list);
    person_sale_list = ui::locked_box(page, "person_sale_list");
    mtakmil99 = caption(design_.agent_caption);
    mtakmil99->setObjectName(QStringLiteral("mtakmil99"));
    add(mtakmil99, person_sale_list);
    stock_list = ui::locked_box(page, "stock_list");
    add(caption(QStringLiteral("انبار كالا")), stock_list);
    center_list = ui::locked_box(page, "center_list");
    add(caption(QStringLiteral("مركز فروش")), center_list);
    moein_list = ui::locked_box(page, "moein_list");
    add(caption(QStringLiteral("بدهكاران تجاري")), moein_list);
    mperson_code = ui::shown_box(page, "mperson_code");
    mperson_code_sale = ui::shown_box(page, "mperson_code_sale");
    mperson_code->hide();
    mperson_code_sale->hide();

    auto* marks = new QHBoxLayout;
    // The hook has to create mbatel, since swap() ticks or clears it for every document found.
    add_marks(page, marks);
    final = final_button(page);
    marks->addWidget(final);
    marks->addStretch(1);
    Label5 = new QLabel(QStringLiteral("حواله انبار"), page);
    Label5->setObjectName(QStringLiteral("Label5"));
    const invoice_links links = add_invoice_links(page, marks, Label5);
    msanad_stock = links.msanad_stock, SSCommand1 = links.SSCommand1;
    MHASAB = links.MHASAB, SSCommand4 = links.SSCommand4;
    msanad_stock->setToolTip(QStringLiteral("حواله انبار"));
    // The rule is worked out at each click, not here: stock_link() depends on the loaded document,
    // and none is loaded while the screen is being built.
    connect(SSCommand1, &QPushButton::clicked, this, [this] { press(stock_link(), msanad_stock); });
    connect(SSCommand4, &QPushButton::clicked, this, [this] { press(voucher_link(), MHASAB); });
}

// Tabs appear in the order they are added: remarks, additions, the two supplementary pages, then
// the histories; arrange_lower_pages() may change that order.
void sales_view::build_lower_tabs(QWidget* page) {
    SSTab2 = lower_tabs(page);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    static_cast<QVBoxLayout*>(page->layout())->addWidget(SSTab2);

    const remarks_boxes remarks = remarks_page(SSTab2, texts::remarks_page, design_.remarks_picture);
    mattach = remarks.mattach;
    image_nameh = remarks.image_nameh;

    auto* additions = new QWidget(SSTab2);
    SSTab2->addTab(additions, QStringLiteral("عوارض"));
    SSDBGrid3 = new ui::item_grid(additions);
    SSDBGrid3->setObjectName(QStringLiteral("SSDBGrid3"));
    SSDBGrid3->set_columns(totals::sales_addition_columns());
    (new QVBoxLayout(additions))->addWidget(SSDBGrid3);

    // "تكميلي 1": customs, waybill, distribution and driver.
    auto* first = new QWidget(SSTab2);
    SSTab2->addTab(first, QStringLiteral("تكميلي 1"));
    lay_captioned_fields(first, new QGridLayout(first),
                         invoice_delivery_fields(mnum_barnameh, mnum_distribute, mname_driver, mnum_gomrok,
                                                 mdate_distribute, mcar_driver),
                         3, mtakmil);
    // The last two supplementary captions, at indexes 6 and 7, become mtakmil7 and mtakmil8. Their
    // page does not exist yet, so they start as children of SSTab2 and move to it below. load()
    // may replace these captions by those of the settings.
    const QString second_captions[2] = {design_.takmil7, QStringLiteral("تاريخ تسويه")};
    for (int i = 6; i < 8; ++i) {
        mtakmil[i] = new QLabel(second_captions[i - 6], SSTab2);
        mtakmil[i]->setObjectName(QStringLiteral("mtakmil") + QString::number(i + 1));
    }

    // "تكميلي 2": the settlement date, the nature and what the view keeps there.
    auto* second = new QWidget(SSTab2);
    SSTab2->addTab(second, QStringLiteral("تكميلي 2"));
    mdate_pool = ui::locked_date(second, "mdate_pool", true);
    min_out = ui::locked_box(second, "min_out");
    MPISH_PAR = new QLineEdit(second);
    MPISH_PAR->setObjectName(QStringLiteral("MPISH_PAR"));
    MPISH_PAR->setMaxLength(15);
    MPISH_PAR->setAlignment(Qt::AlignRight);
    new cash_box_format(MPISH_PAR);
    mpos = ui::passing_mark(second, "mpos", QStringLiteral("POS"));
    mpos->setToolTip(QStringLiteral("دريافت مبلغ فاکتور از طريق دستگاه POS"));
    mnasab = ui::passing_mark(second, "mnasab", QStringLiteral("حد نصاب"));
    // The labels move to their page before the hook lays them out together with the boxes made
    // above; the hook places these widgets and does not create them.
    mtakmil[6]->setParent(second);
    mtakmil[7]->setParent(second);
    fill_second_page(second, new QGridLayout(second));

    // The save history and the referral chain, the view's own pages, then the answer.
    history.build(SSTab2, true, design_.save_page);
    // The hook runs after the histories are built and before the answer page is, so it can arrange
    // the former and must not count on the latter.
    arrange_lower_pages();
    reply.build(SSTab2, *this);
}

void sales_view::wire_grids() {
    // Edits stay on the screen: a committed cell recomputes its row, either
    // grid brings the totals up to date when the focus leaves it, rows go
    // without a question.
    SSDBGRID1->set_enter_rule(ui::enter_rule::as_tab);
    SSDBGrid3->set_enter_rule(ui::enter_rule::as_tab);
    // The callback goes through run_reported() with the view's prompts, as the database reads in
    // load() and swap() do.
    SSDBGRID1->set_cell_changed([this](int row, int column) {
        browse::run_reported(ask(), [&] { recalculate(row, column); });
    });
    // Totals are not computed for each cell, so between an edit and leaving the grid a row can
    // already be new while the totals are still the old ones.
    when_focus_leaves(this, {SSDBGRID1, SSDBGrid3}, [this] { compute_totals(); });
}

// Settings come first, then the document, then swap(), because the rows need their final columns
// in place. It runs for a missing document too and then ends with the empty screen.
void sales_view::load() {
    const startup::login_state_values& login = startup::login_state();
    const db::row_set sale = settings_row(QStringLiteral("sale_setup"));
    const db::row_set store = settings_row(QStringLiteral("stock_setup"));
    // Replaces the provisional columns of build(). The layout file is applied to these columns, so
    // it has to come after them.
    SSDBGRID1->set_columns(line_columns(sale));
    ui::use_grid_layout_file(*SSDBGRID1, row().form, 1);
    // Covers all eight supplementary labels, so both lower pages must have been built.
    caption_from_settings(std::span<QLabel* const>(mtakmil, 8), nullptr, nullptr, sale);
    apply_own_settings(sale);
    caption_container_columns(*SSDBGRID1, store);
    place_for_zoom();
    sums.sum_quantity->setText(QStringLiteral("0"));
    sums.SUM_AMOUNT->setText(QStringLiteral("0"));
    const qint64 number = entry_number();
    // If the read throws, the assignment does not happen and document_ keeps its initial state
    // with found false, which leads to the empty screen in swap().
    browse::run_reported(ask(), [&] { document_ = read_document(conn(), number, login.active_company); });
    if (!document_.found)
        ask().notice(texts::not_found(totals::signed_text(number)));
    // Called whether or not a document was found; swap() itself chooses between filling and
    // emptying.
    swap(0);
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(0);
    // Follows the layout file and the filling of the rows, so the settings are applied to the
    // columns last.
    show_columns_by_settings(*SSDBGRID1, sale, invoice_line_settings());
    // The number is read back from the screen and is therefore 0 when no document was found, not
    // the number asked for.
    finish_load(shown_number());
}

// Both grids are emptied first, so the branch for a missing document leaves no old lines behind.
// The parameter is not used.
void sales_view::swap(int) {
    SSDBGRID1->clear_rows();
    SSDBGrid3->clear_rows();
    if (!document_.found) {
        empty_file();
    } else {
        const sales_head& h = document_.head;
        mserial->setText(h.serial);
        mfactor->setText(h.factor);
        MDATE->set_date_text(h.date);
        person_list->setText(h.person_name);
        person_sale_list->setText(h.person_sale_name);
        stock_list->setText(h.stock_name);
        center_list->setText(h.center_name);
        moein_list->setText(h.moein);
        mperson_code->setText(h.person);
        mperson_code_sale->setText(h.person_sale);
        mbatel->setChecked(h.batel);
        // Kept as text and compared with "0" below to choose the picture of the final button.
        final_text = h.final_text;
        msanad_stock->setText(h.sanad_stock);
        MHASAB->setText(h.hasab);
        mattach->setText(h.attach);
        mnum_gomrok->setText(h.num_gomrok);
        mnum_barnameh->setText(h.num_barnameh);
        mnum_distribute->setText(h.num_distribute);
        mdate_distribute->set_date_text(h.date_distribute);
        mcar_driver->setText(h.car_driver);
        mname_driver->setText(h.name_driver);
        mdate_pool->set_date_text(h.date_pool);
        min_out->setText(h.in_out);
        MPISH_PAR->setText(h.pish_par);
        mpos->setChecked(h.pos);
        mnasab->setChecked(h.nasab);
        Label5->setText(h.stock_receipt ? QStringLiteral("رسيد انبار") : QStringLiteral("حواله انبار"));
        show_own_head(h);
        // The rows go in before the exact figures, which are attached to rows that already exist.
        SSDBGRID1->set_rows(document_.lines);
        // The figures exact beside what their pictures show (a grid without
        // a company discount column leaves that one out).
        const char* exact[6] = {"quantity", "carton", "fee", "amount", "takhfif_s", "takhfif"};
        // The names, the columns and the values share one order and must be changed together.
        // Columns are found by name because their places depend on the view: for a return
        // takhfif_s has none, so index 4 is skipped and the other five figures are still kept.
        int columns[6];
        for (int i = 0; i < 6; ++i)
            columns[i] = SSDBGRID1->column_of(QString::fromLatin1(exact[i]));
        for (int r = 0; r < static_cast<int>(document_.figures.size()); ++r) {
            // Figures and lines run in parallel: entry r belongs to grid row r.
            const sales_line_exact& f = document_.figures[static_cast<std::size_t>(r)];
            const db::decimal* values[6] = {&f.quantity, &f.carton, &f.fee, &f.amount, &f.takhfif_s, &f.takhfif};
            for (int i = 0; i < 6; ++i)
                if (columns[i] >= 0)
                    totals::keep_figure(*SSDBGRID1, r, columns[i], *values[i]);
        }
    }
    // Read from the box just filled, so a missing document looks for its additions and histories
    // under number 0.
    const qint64 shown = shown_number();
    const int company = startup::login_state().active_company;
    std::vector<totals::addition> additions;
    // The list starts empty, so a read that fails before adding to it leaves the additions grid
    // without rows.
    browse::run_reported(ask(), [&] { totals::read_additions(conn(), design_.kinds, shown, company, additions); });
    totals::show_sales_additions(*SSDBGrid3, additions);
    final->setEnabled(true);
    // A final_text of "0" takes picture 3, any other text picture 2.
    final->setIcon(startup::data_form().ImageList1.picture(final_text != QStringLiteral("0") ? 2 : 3));
    // Needs both grids filled, as the totals are taken from what they hold.
    compute_totals();
    show_histories(shown);
}

// Leaves the grids' rows alone, as swap() has cleared them before the call. The boxes are emptied
// and disabled, while the grids stay enabled.
void sales_view::empty_file() {
    for (ui::date_box* d : {MDATE, mdate_distribute, mdate_pool})
        d->set_date_text(calendar::empty_date);
    mserial->setText(QStringLiteral("0"));
    for (QLineEdit* b : {mfactor, mattach, min_out, MPISH_PAR, person_list, person_sale_list, stock_list, center_list,
                         moein_list, mnum_distribute, mcar_driver, mname_driver, mnum_gomrok, mnum_barnameh})
        b->clear();
    mperson_code->setText(QStringLiteral("0"));
    mperson_code_sale->setText(QStringLiteral("0"));
    for (QCheckBox* b : {mpos, mnasab})
        b->setChecked(false);
    final_text = QStringLiteral("0");
    clear_own_head();
    // The list type is spelled out because the pointers are of several widget classes and no
    // common type would be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{
             moein_list, MDATE, mserial, mfactor, mpos, mnasab, person_list, person_sale_list, stock_list,
             center_list, mattach, min_out, mnum_distribute, mdate_distribute, mdate_pool, mcar_driver,
             mname_driver, mnum_gomrok, mnum_barnameh})
        w->setEnabled(false);
    SSDBGRID1->setEnabled(true);
    SSDBGrid3->setEnabled(true);
}

// A receipt gives kind 1 with stock_resid_view and resid_to_show, anything else kind 2 with
// stock_haval_view and haval_to_show. Without a document it is kind 2, which agrees with the
// label's text from build_head(). The three choices belong together and must change together.
link_rule sales_view::stock_link() const {
    // The button opens the document its label names.
    const bool receipt = document_.found && document_.head.stock_receipt;
    return existing_link(QStringLiteral("stock_book"), {receipt ? 1 : 2},
                         receipt ? QStringLiteral("stock_resid_view") : QStringLiteral("stock_haval_view"),
                         receipt ? &records_to_show::resid_to_show : &records_to_show::haval_to_show);
}

// Takes the number from the box at the moment of the click, rounded to a whole one, so the link
// follows what is shown.
void sales_view::press(const link_rule& rule, const QLineEdit* box) {
    browse::run_reported(ask(), [&] {
        press_link(conn(), rule, totals::read_number(box->text()).rounded(0).to_int64(), ask().notice);
    });
}

}  // namespace viewers::sales
