/*
 * Builds the customer request screen, fills it from one stored request and keeps its figures up to
 * date while lines are edited on the screen. The constructor creates the widgets and then loads:
 * the settings row shapes the grid, the request is read into a member, and swap() copies it to the
 * widgets. The serial box is shared state, because the histories are looked up by the number it
 * shows, so it has to be filled first. A committed cell recomputes its own row, and the totals
 * wait until the focus leaves the grid.
 */
#include "viewers/proforma/sale_request_view.h"

#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/shown_box.h"
#include "startup/forms/main_form.h"
#include "viewers/kit/document_view_parts.h"
#include "viewers/kit/link_buttons.h"
#include "viewers/kit/page_tab.h"
#include "viewers/kit/viewer_settings.h"
#include "viewers/proforma/line_sums.h"
#include "viewers/proforma/sale_line_grid.h"
#include "viewers/proforma/sales_boxes.h"
#include "viewers/proforma/sales_referrals.h"
#include "viewers/proforma/sales_texts.h"
#include "viewers/totals/figures.h"
#include "viewers/totals/grid_figures.h"
#include "viewers/totals/totals_labels.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace viewers::proforma {

namespace {

// The line grid's twelve columns (request_line_fields() order); the
// settings show the centre, project and contract columns.
std::vector<ui::grid_column> request_columns() {
    // Captions and widths are matched to the fields by position. The loop runs to the number of
    // fields, so a field added to the list needs an entry at the same place in both arrays.
    const char* captions[12] = {"كد كالا", "نام كالا", "تعداد",   "کارتن",  "في",      "مبلغ",
                                "تخفيف شرکتي", "تخفيف", "مرکز", "پروژه", "قرارداد", "توضيحات"};
    const int widths[12] = {2910, 5424, 2302, 1032, 2117, 2117, 2117, 2117, 1000, 1000, 2000, 7064};
    const QStringList& fields = request_line_fields();
    std::vector<ui::grid_column> c;
    for (int i = 0; i < fields.size(); ++i) {
        ui::grid_column g{fields[i], QString::fromUtf8(captions[i]), widths[i]};
        // The key rule is called long after the loop has ended, so it captures its own copy of the
        // field name.
        const QString field = fields[i];
        g.keys = [field](QChar key) { return sales::sale_line_key(field, key); };
        c.push_back(g);
    }
    return c;
}

}  // namespace

// build() has to come first, because load() writes into the widgets it creates.
sale_request_view::sale_request_view(db::connection* conn, browse::prompts ask, QWidget* parent)
    : viewer_frame(conn, sales_viewer_row(sales_document::customer_request), std::move(ask), parent) {
    build();
    load();
}

// The number comes from the serial box and not from the loaded request. Text that is no number
// gives 0, the same as the "0" that empty_file() writes.
qint64 sale_request_view::shown_number() const { return mserial->text().trimmed().toLongLong(); }

void sale_request_view::build() {
    QWidget* page = nullptr;
    QVBoxLayout* page_layout = nullptr;
    SSTab1 = entry_tabs(this, texts::entry_page, page, page_layout);
    auto caption = [page](const char* text) { return new QLabel(QString::fromUtf8(text), page); };

    auto* head = new QGridLayout;
    page_layout->addLayout(head);
    mserial = ui::locked_box(page, "mserial");
    MDATE = ui::locked_date(page, "MDATE", true);
    person_list = ui::locked_box(page, "person_list");
    person_sale_list = ui::locked_box(page, "person_sale_list");
    mfactor = ui::locked_box(page, "mfactor", true);
    QLabel* factor_caption = caption("پيش فاکتور");
    SSCommand20 = link_button(page, "SSCommand20", factor_caption);
    // The connection, the prompts and the number box are taken when the button is pressed, so the
    // link works with the number that swap() has put there by then.
    connect(SSCommand20, &QPushButton::clicked, this, [this] {
        press_link(conn(), existing_link(QStringLiteral("sale_book"), {3}, QStringLiteral("sale_sanad_pish_view"),
                                         &startup::records_to_show::pish_sanad_to_show),
                   mfactor, ask());
    });
    auto* link = new QHBoxLayout;
    link->addWidget(mfactor, 1);
    link->addWidget(SSCommand20);
    head->addWidget(caption("سريال"), 0, 0);
    head->addWidget(mserial, 0, 1);
    head->addWidget(caption("تاريخ"), 0, 2);
    head->addWidget(MDATE, 0, 3);
    head->addWidget(factor_caption, 0, 4);
    head->addLayout(link, 0, 5);
    head->addWidget(caption("نام خريدار"), 1, 0);
    head->addWidget(person_list, 1, 1, 1, 3);
    head->addWidget(caption("نماينده فروش"), 2, 0);
    head->addWidget(person_sale_list, 2, 1, 1, 3);
    // Kept outside the window's visible area.
    SSCommand2 = new QPushButton(page);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    SSCommand2->setToolTip(QStringLiteral("دفتر حسابداري"));
    SSCommand2->setVisible(false);

    auto* marks = new QHBoxLayout;
    mtayid = ui::passing_mark(page, "mtayid", QStringLiteral("تاييد شده"));
    // The mark is disabled from the start and nothing below enables it again, which is why
    // empty_file() does not list it among the widgets it disables.
    mtayid->setEnabled(false);
    mbatel = ui::passing_mark(page, "mbatel", QStringLiteral("باطل شده"));
    mcontrol_red = ui::passing_mark(page, "mcontrol_red", QStringLiteral("كنترل شد"));
    mcontrol_green = ui::passing_mark(page, "mcontrol_green", QStringLiteral("كنترل شد"));
    final = final_button(page);
    for (QWidget* w : std::initializer_list<QWidget*>{mtayid, mbatel, mcontrol_red, mcontrol_green, final})
        marks->addWidget(w);
    marks->addStretch(1);
    page_layout->addLayout(marks);

    SSDBGRID1 = ui::document_grid(page, "SSDBGRID1");
    SSDBGRID1->set_columns(request_columns());
    page_layout->addWidget(SSDBGRID1, 1);
    ui::show_at_least_rows(*SSDBGRID1, 4);
    // What is typed into the lines stays on the screen: a committed cell
    // recomputes its row, the totals follow when the focus leaves the grid,
    // rows go without a question.
    SSDBGRID1->set_enter_rule(ui::enter_rule::as_tab);
    // The price may have to be asked of the database, so the edit runs through run_reported() with
    // the view's prompts. header() is evaluated anew for each edit and gives the partners and the
    // date shown at that moment.
    SSDBGRID1->set_cell_changed([this](int row, int column) {
        browse::run_reported(ask(), [&] {
            sales::recalculate_sale_line(conn(), startup::login_state().active_company, header(), *SSDBGRID1, row,
                                         column, fee_locked_);
        });
    });
    // Until the focus leaves, the totals still show the figures from before the latest edits.
    when_focus_leaves(this, {SSDBGRID1}, [this] { compute_totals(); });

    auto* figures = new QGridLayout;
    auto figure = [page](const char* name) { return figure_label(page, name); };
    sum_quantity = figure("sum_quantity");
    sum_amount = figure("sum_amount");
    sum_takhfif_s = figure("sum_takhfif_s");
    sum_takhfif = figure("sum_takhfif");
    sum_final = figure("sum_final");
    // The order here decides the place on the screen: two rows, filled downwards. Entries 0 and 1
    // take columns 0 and 1 of rows 0 and 1, entries 2 and 3 take columns 2 and 3. The quantity
    // stands apart in column 4, without a caption.
    const std::pair<QLabel*, const char*> rows[] = {{sum_amount, "جمع مبلغ"}, {sum_takhfif_s, "تخفيف شرکتي"},
                                                    {sum_takhfif, "تخفيف"}, {sum_final, "جمع نهايي"}};
    int r = 0;
    for (const auto& [label, text] : rows) {
        figures->addWidget(caption(text), r % 2, (r / 2) * 2);
        figures->addWidget(label, r % 2, (r / 2) * 2 + 1);
        ++r;
    }
    figures->addWidget(sum_quantity, 0, 4);
    figures->setColumnStretch(5, 1);
    page_layout->addLayout(figures);
    // The labels go in by position, in another order than on the screen. The third place, which
    // the pro-forma view gives to its sum of additions, has no label here.
    sums_ = {sum_quantity, sum_amount, nullptr, sum_takhfif, sum_final, sum_takhfif_s};

    SSTab2 = lower_tabs(page);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    page_layout->addWidget(SSTab2);
    auto* remarks = new QWidget(SSTab2);
    SSTab2->addTab(remarks, QStringLiteral("توضيحات"));
    auto* remarks_layout = new QHBoxLayout(remarks);
    // Typing is kept on the screen only.
    mattach = new QPlainTextEdit(remarks);
    mattach->setObjectName(QStringLiteral("mattach"));
    image_nameh = new QLabel(remarks);
    image_nameh->setObjectName(QStringLiteral("image_nameh"));
    image_nameh->setPixmap(startup::data_form().tasvir.picture(42).pixmap(32, 32));
    remarks_layout->addWidget(mattach, 1);
    remarks_layout->addWidget(image_nameh);

    auto* more = new QWidget(SSTab2);
    SSTab2->addTab(more, QStringLiteral("اطلاعات تکميلي"));
    auto* more_layout = new QGridLayout(more);
    mtasvihe1 = ui::locked_box(more, "mtasvihe1");
    mtasvihe2 = ui::locked_box(more, "mtasvihe2");
    mtasvihe3 = ui::locked_box(more, "mtasvihe3");
    const std::pair<const char*, QLineEdit*> details[] = {
        {"نحوه پرداخت", mtasvihe1}, {"زمان تحويل", mtasvihe2}, {"محل تحويل", mtasvihe3}};
    // The counter is used again for the detail rows. The caption is placed with r and the box with
    // r++, so both land in the same row; after three details r is 3, and that empty row takes the
    // spare height.
    r = 0;
    for (const auto& [text, box] : details) {
        more_layout->addWidget(new QLabel(QString::fromUtf8(text), more), r, 0);
        more_layout->addWidget(box, r++, 1);
    }
    more_layout->setRowStretch(r, 1);
    history.build(SSTab2);
    reply.build(SSTab2, *this);

    add_page_tab(SSTab1, true);
    pages->set_opens_lowest_page(true);
    resize(1000, 660);
}

// Without a settings row everything stays as build() made it: the price and both discount columns
// can be edited and no column is hidden here. The settings only lock or hide, they do not undo an
// earlier lock.
void sale_request_view::apply_settings(const db::row_set& s) {
    if (s.record_count() == 0)
        return;
    mcontrol_red->setText(s.text(QStringLiteral("title_red")));
    mcontrol_green->setText(s.text(QStringLiteral("title_green")));
    // Each entry pairs a setting with the grid columns it governs.
    show_columns_by_settings(*SSDBGRID1, s, {{"gharar", {"gharar"}}, {"center", {"center"}}, {"projeh", {"projeh"}}});
    const int discount = SSDBGRID1->column_of(QStringLiteral("takhfif_s"));
    // The flag does two things: it makes the price column read-only below, and it goes along with
    // each cell edit, where it has the price rules asked again whenever a quantity changes.
    fee_locked_ = s.field(QStringLiteral("fee_edit_request")).toInt() == 1;
    if (fee_locked_)
        SSDBGRID1->set_column_read_only(SSDBGRID1->column_of(QStringLiteral("fee")), true);
    if (s.field(QStringLiteral("takhfif_edit_request")).toInt() == 1)
        SSDBGRID1->set_column_read_only(discount, true);
    if (s.field(QStringLiteral("takhfif_s")).toInt() == 0)
        SSDBGRID1->setColumnHidden(discount, true);
}

// The settings are applied before the rows arrive, and the request is read before swap(), which
// goes by its found flag. If the read throws, the assignment does not take place and request_
// keeps its earlier value.
void sale_request_view::load() {
    const int company = startup::login_state().active_company;
    ui::use_grid_layout_file(*SSDBGRID1, row().form, 1);
    place_for_zoom();
    apply_settings(settings_row(QStringLiteral("sale_setup")));
    const qint64 number = entry_number();
    browse::run_reported(ask(), [&] { request_ = read_customer_request(conn(), number, company); });
    swap();
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(0);
    // The number handed on is the one shown, so a request that was not found finishes as 0 and not
    // as the number asked for.
    finish_load(shown_number());
}

// The lines are cleared before the branch because empty_file() does not touch them; without that,
// the sums further down would count rows of an earlier request.
void sale_request_view::swap() {
    SSDBGRID1->clear_rows();
    if (!request_.found) {
        empty_file();
    } else {
        const request_head& h = request_.head;
        // The agent and the buyer are kept whole and not just as the names shown, since header()
        // needs their codes for the price and discount rules.
        mperson_sale = h.agent;
        person_sale_list->setText(mperson_sale.name);
        mserial->setText(h.serial);
        MDATE->set_date_text(h.date);
        mattach->setPlainText(h.attach);
        mtayid->setChecked(h.tayid);
        mbatel->setChecked(h.batel);
        mcontrol_red->setChecked(h.control_red);
        mcontrol_green->setChecked(h.control_green);
        mfactor->setText(h.factor);
        mperson = h.buyer;
        person_list->setText(mperson.name);
        mtasvihe1->setText(h.tasvihe1);
        mtasvihe2->setText(h.tasvihe2);
        mtasvihe3->setText(h.tasvihe3);
        // Text other than "0" gives picture 2, and "0" gives picture 3.
        final->setEnabled(true);
        final->setIcon(startup::data_form().ImageList1.picture(h.final_text != QStringLiteral("0") ? 2 : 3));
        SSDBGRID1->set_rows(request_.lines);
        // The figures belong to the rows just set, so this call has to follow set_rows().
        keep_line_figures(*SSDBGRID1, request_.figures);
    }
    // The first totals are the stored lines' own sums.
    const line_sums s = sum_lines(*SSDBGRID1);
    // The company discount here is the sum of the takhfif_s column, and no rule is asked.
    // compute_totals() replaces these figures once the focus has left the grid, so the totals can
    // change then even though no cell was edited.
    totals::sales_totals t;
    t.quantity = s.quantity;
    t.amount = s.amount;
    t.line_discount = s.takhfif;
    t.company_discount = s.takhfif_s;
    show_totals(t);
    // Read only now, after either branch has filled the serial box; for the empty display it is 0.
    // Both histories share one guarded block, so if reading the referrals throws, the saves are
    // not read either.
    const qint64 shown = shown_number();
    const int company = startup::login_state().active_company;
    browse::run_reported(ask(), [&] {
        history.show_referrals(referral_history(conn(), row().referral_kind, shown, company));
        history.show_saves(save_history(conn(), row().save_table, row().save_kind, shown, company));
    });
}

// The order is agent, customer, date. The two partners are easily swapped by mistake, as both
// codes are plain text and the compiler would accept it.
totals::sales_header sale_request_view::header() const {
    return {mperson_sale.code, mperson.code, MDATE->date_text()};
}

void sale_request_view::compute_totals() {
    browse::run_reported(ask(), [&] {
        show_totals(totals::compute_line_totals(conn(), startup::login_state().active_company, header(), *SSDBGRID1));
    });
}

// The colour is set after show() so that it has the last word on the final sum. A total of exactly
// 0 counts as not negative and gets the positive colour.
void sale_request_view::show_totals(const totals::sales_totals& t) {
    sums_.show(t);
    // Red below zero, blue otherwise, whichever computation drew it.
    totals::colour_label(sum_final, t.final_total().sign() < 0 ? totals::negative_colour : totals::positive_colour);
}

void sale_request_view::empty_file() {
    MDATE->set_date_text(calendar::empty_date);
    // This "0" is also what shown_number() reads next, so the histories are asked for serial 0.
    mserial->setText(QStringLiteral("0"));
    mattach->clear();
    // The code becomes "0" and not an empty text, and header() passes it on in that form if a line
    // is edited on the empty display.
    mperson = {QString(), QStringLiteral("0"), QStringLiteral("0")};
    for (QWidget* w : std::initializer_list<QWidget*>{MDATE, mserial, person_list, mattach, mbatel, mcontrol_red,
                                                      mcontrol_green})
        w->setEnabled(false);
    // The grid stays open for typing even when there is no request to show.
    SSDBGRID1->setEnabled(true);
}

}  // namespace viewers::proforma
