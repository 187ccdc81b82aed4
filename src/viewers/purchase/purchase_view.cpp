/*
 * Builds and fills the window shared by the purchase documents, with the derived class supplying
 * the reader, the extra marks and the extra pages. open() builds the widgets and then loads:
 * settings, document, and swap(), which puts the head, lines, additions, totals and histories on
 * screen. Some lower pages are made only when first shown, so document_, additions_,
 * purchase_settings_ and additions_row_twips_ keep what those pages need later. Edits change the
 * grids alone, and the totals are worked out again when the focus leaves them.
 */
#include "viewers/purchase/purchase_view.h"

#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/activation.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/shown_box.h"
#include "platform/ui/whole.h"
#include "startup/forms/main_form.h"
#include "viewers/kit/document_view_parts.h"
#include "viewers/kit/lazy_page.h"
#include "viewers/kit/viewer_settings.h"
#include "viewers/purchase/purchase_line_grid.h"
#include "viewers/totals/grid_figures.h"
#include "viewers/kit/viewer_texts.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace viewers::purchase {

using startup::records_to_show;

namespace {

// The line grid's 31 columns: 0 to 20 shown, the rest kept hidden. The
// captions of `dish` and `dish_serial` come from the store settings.
std::vector<ui::grid_column> line_columns(bool request_shown) {
    const char* captions[21] = {"كد كالا",     "نام كالا",     "تعداد",     "كارتن",        "في",
                                "مبلغ",        "درخواست",      "مركز",      "پروژه",        "تاريخ اعتبار",
                                "تاريخ توليد", "سري ساخت",     "ارز خارجي", "نوع ارز",      "نرخ تبديل",
                                "شماره قرارداد", "رديف انديكاتور", "نوع نامه", "نوع ظرف",      "سريال ظرف",
                                "توضيحات"};
    const int widths[21] = {1500, 3000, 1200, 900, 1200, 1500, 1000, 1000, 1000, 1200, 1200,
                            1200, 1200, 1000, 1200, 1200, 1200, 1000, 1200, 1200, 2500};
    std::vector<ui::grid_column> c;
    const QStringList& fields = invoice_line_fields();
    for (int i = 0; i < fields.size(); ++i) {
        // Fields from 21 on have no entry in the arrays; they take their field name as caption and
        // width 0, and the bounds tests keep the arrays from being read past their end.
        ui::grid_column g{fields[i], i < 21 ? QString::fromUtf8(captions[i]) : fields[i], i < 21 ? widths[i] : 0};
        g.hidden = i >= 21;
        c.push_back(g);
    }
    const int max_length[21] = {20, 40, 12, 4, 12, 12, 5, 5, 5, 10, 10, 20, 10, 0, 9, 20, 5, 5, 20, 20, 100};
    for (int i = 0; i < 21; ++i)
        c[static_cast<std::size_t>(i)].max_length = max_length[i];
    c[2].digits_only = true;
    for (ui::grid_column& g : c)
        if (const QString mask = line_mask(g.field); !mask.isEmpty())
            g.keys = ui::mask_key_rule(mask);
    // The column is hidden, not left out, so the cells of a packed row still fall on their own
    // columns.
    c[6].hidden = !request_shown;
    // The currency and the letter kinds are locked.
    for (int i : {13, 17}) {
        c[static_cast<std::size_t>(i)].read_only = true;
    }
    return c;
}

// Whether a figure through a line picture of "#" alone with `places` places
// (the cells' pictures) reads back as itself, places and all: nothing
// rounded away and no trailing zero dropped.
bool shows_itself(const db::decimal& figure, int places) {
    // A whole figure has no places to lose, so 1200 passes despite its zeros. With two places 12.5
    // passes, while 12.50 and 12.345 do not.
    if (figure.scale() == 0)
        return true;
    return figure.scale() <= places && !figure.to_string().endsWith(u'0');
}

}  // namespace

// Only stores the design. The widgets do not exist until the derived constructor calls open(), so
// nothing that touches them may run before that.
purchase_view::purchase_view(db::connection* conn, viewer_row row, purchase_design design, browse::prompts ask,
                             QWidget* parent)
    : viewer_frame(conn, std::move(row), std::move(ask), parent), design_(std::move(design)) {}

// Building comes first because load() writes into the widgets without testing most of them for
// null.
void purchase_view::open() {
    build();
    ui::on_activation(this, [this] {
        const int zoom = startup::login_state().zoom_percent;
        // Zoom 25 gives rows of 250 twips, 50 and 75 give 300; at another zoom the row height is
        // left alone.
        const int twips = zoom == 25 ? 250 : (zoom == 50 || zoom == 75) ? 300 : 0;
        if (twips == 0)
            return;
        // Remembered as well as applied, because the additions' grid may not exist yet; its page
        // sets the height from this value when it is made.
        additions_row_twips_ = twips;
        if (SSDBGrid3)
            SSDBGrid3->verticalHeader()->setDefaultSectionSize(ui::twips_to_pixels(twips));
    });
    load();
}

// Reads the serial back from its box. After empty_file() the box holds "0", so the additions and
// histories are then asked for number 0.
qint64 purchase_view::shown_number() const { return mserial->text().trimmed().toLongLong(); }

void purchase_view::build() {
    QWidget* page = nullptr;
    QVBoxLayout* page_layout = nullptr;
    SSTab1 = entry_tabs(this, QStringLiteral(" ورود اطلاعات"), page, page_layout);
    // The head goes into the page's layout before the grid and the totals, and that order is their
    // order from top to bottom.
    build_head(page);

    // Not a grid of rows as read: the user may start a line in the empty
    // line under the last one, and it joins the totals (nothing is stored).
    SSDBGRID1 = new ui::item_grid(page);
    SSDBGRID1->setObjectName(QStringLiteral("SSDBGRID1"));
    SSDBGRID1->set_columns(line_columns(design_.request_shown));
    // Comes after set_columns, and before any line is loaded.
    wire_grids();
    page_layout->addWidget(SSDBGRID1, 1);
    ui::show_at_least_rows(*SSDBGRID1, 4);

    // The totals under the lines, each row of figures with its caption on
    // its right.
    sums.sum_quantity = total_label(page, "sum_quantity");
    sums.sum_amount = total_label(page, "sum_amount");
    sums.sum_sayer = total_label(page, "sum_sayer");
    sums.sum_arzesh = total_label(page, "sum_arzesh");
    sums.sum_amount_f = total_label(page, "sum_amount_f");
    page_layout->addLayout(totals_layout(page,
                                         {{sums.sum_amount, "جمع مبلغ"},
                                          {sums.sum_sayer, "جمع عوامل"},
                                          {sums.sum_arzesh, "ارزش افزوده"},
                                          {sums.sum_amount_f, "جمع نهايي"}},
                                         sums.sum_quantity, 1));

    build_lower_tabs(page);
    resize(1000, 680);
}

void purchase_view::build_head(QWidget* page) {
    // The cast is unchecked: the page must carry the QVBoxLayout that entry_tabs made for it.
    head_grid head(static_cast<QVBoxLayout*>(page->layout()), 3);
    auto add = [&head](QWidget* label, QWidget* box) { head.add(label, box); };
    auto caption = [page](const char* text) { return new QLabel(QString::fromUtf8(text), page); };
    mserial = ui::locked_box(page, "mserial");
    mserial->setMaxLength(5);
    add(caption("سريال فاكتور"), mserial);
    mfactor = ui::locked_box(page, "mfactor");
    mfactor->setMaxLength(10);
    add(caption("شماره فاكتور"), mfactor);
    MDATE = ui::locked_date(page, "MDATE", true);
    add(caption("تاريخ فاكتور"), MDATE);
    person_list = ui::locked_box(page, "person_list");
    add(caption("نام فروشنده"), person_list);
    person_sale_list = ui::locked_box(page, "person_sale_list");
    add(caption("نماينده خريد"), person_sale_list);
    min_out = ui::locked_box(page, "min_out");
    add(caption("ماهيت"), min_out);
    stock_list = ui::locked_box(page, "stock_list");
    add(caption("انبار كالا"), stock_list);
    moein_list = ui::locked_box(page, "moein_list");
    add(caption("بستانكاران تجاري"), moein_list);

    auto* marks = new QHBoxLayout;
    // The derived class adds its marks first, so they stand before the cancelled mark and the
    // final button.
    add_marks(page, marks);
    mbatel = ui::passing_mark(page, "mbatel", QStringLiteral("باطل شده"));
    final = final_button(page);
    for (QWidget* w : std::initializer_list<QWidget*>{mbatel, final})
        marks->addWidget(w);
    marks->addStretch(1);

    // The links: the stock document and the accounting voucher.
    Label36 = new QLabel(design_.returned ? QStringLiteral("حواله انبار") : QStringLiteral("رسيد انبار"), page);
    Label36->setObjectName(QStringLiteral("Label36"));
    const invoice_links links = add_invoice_links(page, marks, Label36);
    msanad_stock = links.msanad_stock, SSCommand1 = links.SSCommand1;
    MHASAB = links.MHASAB, SSCommand4 = links.SSCommand4;
    msanad_stock->setMaxLength(6);
    MHASAB->setMaxLength(6);
    // The rule is made at the click, not at connection time, because stock_link() depends on the
    // document loaded by then.
    connect(SSCommand1, &QPushButton::clicked, this, [this] { press(stock_link(), msanad_stock); });
    connect(SSCommand4, &QPushButton::clicked, this, [this] { press(voucher_link(), MHASAB); });
}

void purchase_view::build_lower_tabs(QWidget* page) {
    SSTab2 = lower_tabs(page);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    static_cast<QVBoxLayout*>(page->layout())->addWidget(SSTab2);

    const remarks_boxes remarks = remarks_page(SSTab2, QStringLiteral("ملاحظات "), 6);
    mattach = remarks.mattach;
    image_nameh = remarks.image_nameh;
    check_free_text_when_left(mattach, ask());

    // The additions' grid is made when its page is first shown; until then
    // the totals work on the rows as read.
    new lazy_page(SSTab2, QStringLiteral("عوارض"), [this](QWidget* page, QVBoxLayout* layout) {
        SSDBGrid3 = new ui::item_grid(page);
        SSDBGrid3->setObjectName(QStringLiteral("SSDBGrid3"));
        SSDBGrid3->set_columns(totals::addition_columns());
        if (additions_row_twips_ != 0)
            SSDBGrid3->verticalHeader()->setDefaultSectionSize(ui::twips_to_pixels(additions_row_twips_));
        layout->addWidget(SSDBGrid3);
        totals::show_additions(*SSDBGrid3, additions_);
    });

    // The save history ("اطلاعات ثبت") and the referral chain ("اتوماسيون"),
    // the delivery data between them.
    history.build_when_shown(SSTab2);
    // The delivery data is made when its page is first shown, from the
    // document and the settings as loaded.
    auto* delivery = new lazy_page(SSTab2, design_.delivery_caption, [this](QWidget* more, QVBoxLayout* layout) {
        auto* grid = new QGridLayout;
        layout->addLayout(grid);
        lay_captioned_fields(more, grid,
                             invoice_delivery_fields(mnum_barnameh, mnum_distribute, mname_driver, mnum_gomrok,
                                                     mdate_distribute, mcar_driver),
                             3, mtakmil);
        mdate_pool = ui::locked_date(more, "mdate_pool", true);
        mdate_pool->setToolTip(QStringLiteral("تاريخ تسويه"));
        mnasab = ui::passing_mark(more, "mnasab", QStringLiteral("حد نصاب"));
        grid->addWidget(mdate_pool, 3, 1);
        grid->addWidget(mnasab, 3, 3);
        caption_from_settings(mtakmil, nullptr, nullptr, purchase_settings_);
        show_delivery();
    });
    // Between the save history and the referral chain.
    SSTab2->tabBar()->moveTab(SSTab2->indexOf(delivery), 3);

    reply.build(SSTab2, *this);
    // Comes last, when both tab widgets exist for the derived class to add its pages to.
    add_pages();
}

void purchase_view::wire_grids() {
    // Edits stay on the screen: a committed cell recomputes its row, either
    // grid brings the totals up to date when the focus leaves it, rows go
    // without a question.
    SSDBGRID1->set_enter_rule(ui::enter_rule::as_tab);
    SSDBGRID1->set_cell_changed([this](int row, int column) {
        // An edit of the packs queries the part's factor, so the recalculation runs under the same
        // reporting as the other reads. The factor function is made anew for each edit, with the
        // company active at that moment.
        browse::run_reported(ask(), [&] {
            recalculate_line(*SSDBGRID1, row, column,
                             stored_pack_factor(conn(), startup::login_state().active_company));
        });
    });
    ui::when_focus_leaves(this, {SSDBGRID1, SSDBGrid3}, [this] { refresh_purchase_totals(); });
}

// Depends on the purchase settings row alone and can be applied again without reading the
// document.
void purchase_view::apply_column_settings(const db::row_set& s) {
    show_columns_by_settings(*SSDBGRID1, s, invoice_line_settings());
}

// Settings come before the document, as captions and columns depend on them. A missing document is
// not an early exit: the notice is given and swap() still runs, to leave an emptied and locked
// head.
void purchase_view::load() {
    const startup::login_state_values& login = startup::login_state();
    ui::use_grid_layout_file(*SSDBGRID1, row().form, 1);
    // Kept in a member because the delivery page, made later, takes its captions from the same
    // row.
    purchase_settings_ = settings_row(QStringLiteral("kharid_setup"));
    const db::row_set& purchase = purchase_settings_;
    const db::row_set store = settings_row(QStringLiteral("stock_setup"));
    caption_by_settings(purchase);
    caption_container_columns(*SSDBGRID1, store);
    place_for_zoom();
    // Stands in the labels until show_totals writes the figures near the end of swap().
    sums.sum_quantity->setText(QStringLiteral("0"));
    sums.sum_amount->setText(QStringLiteral("0"));
    const qint64 number = entry_number();
    // If the read throws, the assignment does not happen and document_ keeps its earlier state,
    // which on a first load is not found.
    browse::run_reported(ask(), [&] { document_ = read_document(conn(), number, login.active_company); });
    if (!document_.found)
        ask().notice(texts::not_found(totals::signed_text(number)));
    swap(0);
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(0);
    // Applied once the lines are in the grid.
    apply_column_settings(purchase);
    finish_load(shown_number());
}

// Puts document_ on screen, found or not. The order matters: the serial box is set first, then
// read back through shown_number() to fetch additions and histories, and the totals follow the
// additions because they include them. The int argument is not used.
void purchase_view::swap(int) {
    SSDBGRID1->clear_rows();
    if (SSDBGrid3)
        SSDBGrid3->clear_rows();
    if (!document_.found) {
        empty_file();
    } else {
        const invoice_head& h = document_.head;
        show_own_head(h);
        mserial->setText(h.serial);
        mfactor->setText(h.factor);
        MDATE->set_date_text(h.date);
        mattach->setText(h.attach);
        final_text = h.final_text;
        min_out->setText(h.in_out);
        person_list->setText(h.person_name);
        person_sale_list->setText(h.person_sale_name);
        stock_list->setText(h.stock_name);
        moein_list->setText(h.moein);
        mbatel->setChecked(h.batel);
        MHASAB->setText(h.hasab);
        msanad_stock->setText(h.sanad_stock);
        Label36->setText(h.stock_caption);
        // Replaces all rows, so the exact figures can be attached only after this, by row and
        // column.
        SSDBGRID1->set_packed_rows(document_.lines);
        // The figures exact beside what their pictures show, where the text
        // does not read back as the figure.
        const int quantity = SSDBGRID1->column_of(QStringLiteral("quantity"));
        const int amount = SSDBGRID1->column_of(QStringLiteral("amount"));
        const int carton = SSDBGRID1->column_of(QStringLiteral("carton"));
        const int fee = SSDBGRID1->column_of(QStringLiteral("fee"));
        // An amount of 1250.5 is shown without places; keeping the exact figure beside the cell
        // lets later totals from the grid count 1250.5 and not the rounded text. A figure that its
        // text already gives in full needs no such entry. The places passed below are those each
        // column shows: 2 for quantity, 1 for packs, 0 for amount and price.
        auto keep = [this](int r, int column, const db::decimal& figure, int places) {
            if (!shows_itself(figure, places))
                totals::keep_figure(*SSDBGRID1, r, column, figure);
        };
        // One index serves the grid row and the three lists, which the reader sorted together.
        for (int r = 0; r < static_cast<int>(document_.figures.size()); ++r) {
            const auto i = static_cast<std::size_t>(r);
            keep(r, quantity, document_.figures[i].quantity, 2);
            keep(r, amount, document_.figures[i].amount, 0);
            keep(r, carton, document_.cartons[i], 1);
            keep(r, fee, document_.fees[i], 0);
        }
    }
    show_delivery();
    const qint64 shown = shown_number();
    const int company = startup::login_state().active_company;
    // Emptied before the read, so that a read that throws cannot leave the rows of an earlier
    // document in the totals.
    additions_.clear();
    browse::run_reported(ask(), [&] { totals::read_additions(conn(), design_.kinds, shown, company, additions_); });
    // Must come before show_totals, which takes the additions from this grid when it exists and
    // would otherwise find it just cleared.
    if (SSDBGrid3)
        totals::show_additions(*SSDBGrid3, additions_);
    final->setEnabled(true);
    // Picture 2 stands for any final_text other than "0", picture 3 for "0".
    final->setIcon(startup::data_form().ImageList1.picture(final_text != QStringLiteral("0") ? 2 : 3));
    // The grid holds the lines just read: their figures as read, not read
    // back from the cells.
    show_totals(document_.found ? document_.figures : std::vector<totals::line_figures>());
    show_histories(shown);
}

// The route after an edit: lines come from the grid as it now stands, including one typed into the
// empty last row, and not from document_.
void purchase_view::refresh_purchase_totals() { show_totals(totals::lines_in_grid(*SSDBGRID1)); }

// Shared by loading and editing, which differ only in where the lines come from. The additions
// come from their grid if its page was made, otherwise from the rows as read. The database lookups
// are fetched first and handed to the calculation, which needs no connection itself.
void purchase_view::show_totals(const std::vector<totals::line_figures>& lines) {
    if (SSDBGrid3)
        additions_ = totals::additions_in_grid(*SSDBGrid3);
    // Declared outside the guarded call so that the calculation still has a default value to work
    // with if the read throws.
    totals::purchase_lookups found;
    browse::run_reported(ask(), [&] {
        const int company = startup::login_state().active_company;
        found = totals::read_lookups(conn(), lines, additions_, company);
    });
    const totals::purchase_totals t = totals::refresh_purchase_totals(lines, additions_, found);
    // The amounts worked out for the additions go back into their grid; without a grid they stay
    // in additions_ until the page is made.
    if (SSDBGrid3)
        totals::show_addition_amounts(*SSDBGrid3, additions_);
    sums.show(t);
}

void purchase_view::show_delivery() {
    // mnasab is the last box the delivery page makes, so when it is set the other delivery boxes
    // are set too. Before that there is nothing to fill, and the page calls this method itself
    // once it is made.
    if (!mnasab)
        return;
    if (document_.found) {
        const invoice_head& h = document_.head;
        mname_driver->setText(h.name_driver);
        mcar_driver->setText(h.car_driver);
        mnum_distribute->setText(h.num_distribute);
        mdate_distribute->set_date_text(h.date_distribute);
        mdate_pool->set_date_text(h.date_pool);
        mnum_gomrok->setText(h.num_gomrok);
        mnum_barnameh->setText(h.num_barnameh);
        mnasab->setChecked(h.nasab);
        return;
    }
    // Without a document the boxes are emptied and then locked; mnasab is only unticked here, and
    // locking it is left to clear_own_delivery().
    for (ui::date_box* d : {mdate_distribute, mdate_pool})
        d->set_date_text(calendar::empty_date);
    for (QLineEdit* b : {mnum_distribute, mcar_driver, mname_driver, mnum_gomrok, mnum_barnameh})
        b->clear();
    mnasab->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{mnum_distribute, mdate_distribute, mdate_pool, mcar_driver,
                                                      mname_driver, mnum_gomrok, mnum_barnameh})
        w->setEnabled(false);
    clear_own_delivery();
}

// The head's state when no document was found. The serial becomes "0" and not an empty text, and
// final_text returns to "0", the value that swap() tests afterwards.
void purchase_view::empty_file() {
    final->setEnabled(false);
    MDATE->set_date_text(calendar::empty_date);
    mserial->setText(QStringLiteral("0"));
    for (QLineEdit* b : {mfactor, mattach, person_list, moein_list, person_sale_list, min_out, stock_list})
        b->clear();
    final_text = QStringLiteral("0");
    clear_own_head();
    for (QWidget* w : std::initializer_list<QWidget*>{MDATE, mserial, mfactor, mattach, moein_list, person_list,
                                                      person_sale_list, min_out, stock_list})
        w->setEnabled(false);
    // The grids stay usable although the head is locked, so lines can still be typed and totalled
    // on the screen.
    SSDBGRID1->setEnabled(true);
    if (SSDBGrid3)
        SSDBGrid3->setEnabled(true);
}

// A return gives an issue even when no document was found; an invoice does so only when its loaded
// head says so, and is otherwise a receipt. Kind, view name and record member must change
// together: 2 goes with stock_haval_view and haval_to_show, 1 with stock_resid_view and
// resid_to_show.
link_rule purchase_view::stock_link() const {
    // The button opens the document its label names.
    const bool issue = design_.returned || (document_.found && document_.head.stock_issue);
    return existing_link(QStringLiteral("stock_book"), {issue ? 2 : 1},
                         issue ? QStringLiteral("stock_haval_view") : QStringLiteral("stock_resid_view"),
                         issue ? &records_to_show::haval_to_show : &records_to_show::resid_to_show);
}

// Serves both link buttons. The number is taken from the box's text at the moment of the click and
// brought to a whole number before the conversion to an integer.
void purchase_view::press(const link_rule& rule, const QLineEdit* box) {
    browse::run_reported(ask(), [&] {
        press_link(conn(), rule, totals::read_number(box->text()).rounded(0).to_int64(), ask().notice);
    });
}

}  // namespace viewers::purchase
