/*
 * Builds the pro-forma screen, fills it from one stored document and recomputes its figures while
 * lines and additions are edited on the screen. The constructor creates the widgets and then
 * loads: settings first, then the document, then swap(), which fills the head and the lines and
 * reads additions, details and histories by the serial now shown. Both grids feed the totals,
 * together with the agent, buyer and date taken from the head. A committed line cell recomputes
 * its row at once, while the totals follow when the focus leaves a grid.
 */
#include "viewers/proforma/sale_sanad_pish_view.h"

#include "platform/db/connection.h"
#include "platform/imaging/image_view.h"
#include "platform/text/persian_date.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/shown_box.h"
#include "platform/db/decimal_text.h"
#include "startup/forms/main_form.h"
#include "viewers/kit/document_view_parts.h"
#include "viewers/kit/link_buttons.h"
#include "viewers/kit/page_tab.h"
#include "viewers/kit/viewer_settings.h"
#include "viewers/kit/viewer_texts.h"
#include "viewers/proforma/line_sums.h"
#include "viewers/proforma/sale_line_grid.h"
#include "viewers/proforma/sales_boxes.h"
#include "viewers/proforma/sales_referrals.h"
#include "viewers/proforma/sales_texts.h"
#include "viewers/totals/additions.h"
#include "viewers/totals/figures.h"
#include "viewers/totals/grid_figures.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace viewers::proforma {

using startup::records_to_show;

namespace {

namespace pictures = totals::pictures;

// The line grid's seventeen columns (pro_forma_line_fields() order): the
// optional ones hidden at design, the settings show them.
std::vector<ui::grid_column> line_columns() {
    // Captions, widths and the hidden positions below are all matched to the field list by index,
    // so a field added or moved there has to be added or moved in each of them.
    const char* captions[17] = {"كد كالا", "نام كالا",    "تعداد",     "كارتن",   "في",     "مبلغ",
                                "تخفيف شرکتي", "تخفيف", "مركز",      "پروژه",   "تاريخ اعتبار", "ارز خارجي",
                                "نوع ارز",   "نرخ تبديل", "قرارداد",   "توضيحات", "sample1"};
    const int widths[17] = {2910, 5424, 2302, 1032, 2117, 2117, 2117, 2117, 3200,
                            3200, 3200, 3200, 3200, 3200, 2117, 7064, 3200};
    const QStringList& fields = pro_forma_line_fields();
    std::vector<ui::grid_column> c;
    for (int i = 0; i < fields.size(); ++i) {
        ui::grid_column g{fields[i], QString::fromUtf8(captions[i]), widths[i]};
        // Positions 8 to 13 run from the centre to the exchange rate, and 16 is sample1. The
        // contract at 14 and the remarks at 15 start visible.
        g.hidden = (i >= 8 && i <= 13) || i == 16;
        // The key rule outlives this loop, so it holds its own copy of the name.
        const QString field = fields[i];
        g.keys = [field](QChar key) { return sales::sale_line_key(field, key); };
        c.push_back(g);
    }
    return c;
}

// The additions grid: the amount, the name and the code shown, the
// catalogue entry's rules hidden under their column names.
const char* const addition_rules[] = {"percent_add", "num_add", "no_add", "arzesh", "mabna", "mabna_takhfif", "takhfif"};

// swap() fills these rows by position, so the order is binding: amount, name, serial, then the
// seven rules, ten cells in all. A rule column added or moved here needs the same change there.
std::vector<ui::grid_column> addition_columns() {
    std::vector<ui::grid_column> c{{QStringLiteral("amount"), QStringLiteral("مبلغ"), 2381},
                                   {QStringLiteral("name"), QStringLiteral("نام "), 5292},
                                   {QStringLiteral("serial"), QStringLiteral("سريال"), 1058}};
    for (const char* rule : addition_rules) {
        ui::grid_column g{QString::fromLatin1(rule), QString::fromLatin1(rule), 3200};
        g.hidden = true;
        c.push_back(g);
    }
    return c;
}

// A multi-line box that keeps at most `length` characters of what is typed.
QPlainTextEdit* long_box(QWidget* parent, const char* name, int length, bool locked) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(locked);
    box->setLayoutDirection(Qt::RightToLeft);
    // The signal also comes when the program sets the text, so a longer stored text is cut as
    // well. With a length of 500, a text of 510 characters keeps its first 500. This holds for a
    // read-only box too, as the lock stops only the user.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, length] {
        const QString text = box->toPlainText();
        if (text.size() > length) {
            // Setting the text would raise textChanged again and enter this handler a second time,
            // so the box is kept quiet meanwhile. It also puts the cursor at the start, hence the
            // move to the end.
            const QSignalBlocker quiet(box);
            box->setPlainText(text.left(length));
            box->moveCursor(QTextCursor::End);
        }
    });
    return box;
}

}  // namespace

// The widgets have to exist before load(), which writes into nearly all of them.
sale_sanad_pish_view::sale_sanad_pish_view(db::connection* conn, browse::prompts ask, QWidget* parent)
    : viewer_frame(conn, sales_viewer_row(sales_document::pro_forma), std::move(ask), parent) {
    build();
    load();
}

// The serial box is the source of the number, so a caller gets the right one only after swap() has
// filled the box. Text that is no number gives 0.
qint64 sale_sanad_pish_view::shown_number() const { return mserial->text().trimmed().toLongLong(); }

// The steps depend on each other. build_head() creates one of the ten detail captions, which
// build_lower_tabs() then reuses, and wire_grids() needs the additions grid that
// build_lower_tabs() creates.
void sale_sanad_pish_view::build() {
    QWidget* page = nullptr;
    QVBoxLayout* page_layout = nullptr;
    SSTab1 = entry_tabs(this, texts::entry_page, page, page_layout);
    page_layout->addWidget(build_head(page));

    SSDBGRID1 = ui::document_grid(page, "SSDBGRID1");
    SSDBGRID1->set_columns(line_columns());
    page_layout->addWidget(SSDBGRID1, 1);
    ui::show_at_least_rows(*SSDBGRID1, 4);

    // The totals under the lines, each with its caption on its right.
    auto* figures = new QGridLayout;
    sum_quantity = figure_label(page, "sum_quantity");
    sum_amount = figure_label(page, "sum_amount");
    sum_takhfif_s = figure_label(page, "sum_takhfif_s");
    sum_takhfif = figure_label(page, "sum_takhfif");
    sum_sayer = figure_label(page, "sum_sayer");
    sum_final = figure_label(page, "sum_final");
    // The list fills three rows downwards and then the next pair of columns: entry 3, the
    // additions, goes to row 0 in columns 2 and 3, and entry 4, the final sum, to row 1 beside it.
    const std::pair<QLabel*, const char*> rows[] = {{sum_amount, "جمع مبلغ"},    {sum_takhfif_s, "تخفيف شرکتي"},
                                                    {sum_takhfif, "تخفيف"},      {sum_sayer, "جمع عوارض"},
                                                    {sum_final, "جمع نهايي"}};
    int r = 0;
    for (const auto& [label, caption] : rows) {
        figures->addWidget(new QLabel(QString::fromUtf8(caption), page), r % 3, (r / 3) * 2);
        figures->addWidget(label, r % 3, (r / 3) * 2 + 1);
        ++r;
    }
    figures->addWidget(sum_quantity, 0, 4);
    figures->setColumnStretch(5, 1);
    page_layout->addLayout(figures);
    // The labels are matched by position, in an order that differs from the one on the screen: the
    // additions come third here and fourth above.
    sums_ = {sum_quantity, sum_amount, sum_sayer, sum_takhfif, sum_final, sum_takhfif_s};
    build_lower_tabs(page);
    wire_grids();

    // The pro-forma's own page, then the request's pages one by one.
    add_page_tab(SSTab1, true);
    pages->set_opens_lowest_page(true);
    // A second page tab beside the first. Its counter and image are its own, so the settings that
    // follow apply to it alone.
    request_pages = add_page_tab(SSTab1, 27, texts::request_pages, false);
    request_pages->set_opens_lowest_page(true);
    request_pages->set_buttons_move_counter_only(true);
    // Both page tabs are made by add_page_tab(), so this one's image box gets a name of its own
    // and a lookup by object name can tell the two apart.
    request_pages->ImgEdit1->setObjectName(QStringLiteral("ImgEdit2"));
    resize(1000, 700);
}

QWidget* sale_sanad_pish_view::build_head(QWidget* page) {
    auto* head_widget = new QWidget(page);
    auto* head = new QGridLayout(head_widget);
    head->setContentsMargins(0, 0, 0, 0);
    auto caption = [head_widget](const char* text) { return new QLabel(QString::fromUtf8(text), head_widget); };
    // The position is shared by the calls of add(): each call places one caption and box and moves
    // on, and the third in a row starts the next row. The order of the calls below is therefore
    // the layout.
    int row = 0, column = 0;
    auto add = [&](QWidget* label, QWidget* box) {
        head->addWidget(label, row, column * 2);
        head->addWidget(box, row, column * 2 + 1);
        if (++column == 3) {
            column = 0;
            ++row;
        }
    };
    mserial = ui::locked_box(head_widget, "mserial");
    add(caption("سريال"), mserial);
    MDATE = ui::locked_date(head_widget, "MDATE", true);
    add(caption("تاريخ"), MDATE);
    person_list = ui::locked_box(head_widget, "person_list");
    add(caption("نام خريدار"), person_list);
    person_sale_list = ui::locked_box(head_widget, "person_sale_list");
    // This caption belongs to the ten detail captions but stands in the head, next to the agent.
    // It is stored at index 6 already here, so that build_lower_tabs() finds it and a caption
    // setting reaches it too.
    mtakmil[6] = caption("نماينده فروش");
    add(mtakmil[6], person_sale_list);
    stock_list = ui::locked_box(head_widget, "stock_list");
    add(caption("انبار كالا"), stock_list);
    center_list = ui::locked_box(head_widget, "center_list");
    add(caption("مركز فروش"), center_list);

    // The three links, each number with its button beside it.
    MFACTOR = ui::locked_box(head_widget, "MFACTOR", true);
    mrequest = ui::locked_box(head_widget, "mrequest", true);
    mrequest_stock = ui::locked_box(head_widget, "mrequest_stock", true);
    // Each button's tool tip is the caption of its number.
    const std::tuple<const char*, QLineEdit*, QPushButton**, const char*> links[] = {
        {"فاكتور فروش", MFACTOR, &SSCommand20, "SSCommand20"},
        {"درخواست خريد", mrequest, &SSCommand19, "SSCommand19"},
        {"درخواست کالا", mrequest_stock, &SSCommand21, "SSCommand21"}};
    // Each entry carries the address of a button member, so that the loop can create the button
    // and store it in that member in one go.
    for (const auto& [text, box, made, name] : links) {
        QPushButton* button = *made = link_button(head_widget, name, QString::fromUtf8(text));
        auto* pair = new QWidget(head_widget);
        auto* pair_layout = new QHBoxLayout(pair);
        pair_layout->setContentsMargins(0, 0, 0, 0);
        pair_layout->addWidget(box, 1);
        pair_layout->addWidget(button);
        add(caption(text), pair);
    }
    // The invoice is found by its number; the requests by their serials.
    const text_link invoice{QStringLiteral("sale_book"), {1}, QStringLiteral("factor"),
                            QStringLiteral("sale_sanad_view"), &records_to_show::sale_sanad_to_show};
    // The link rules are captured by value because they are locals of this function and the button
    // is pressed long after it has returned. The same holds for the two links that follow.
    connect(SSCommand20, &QPushButton::clicked, this, [this, invoice] { press_link(conn(), invoice, MFACTOR, ask()); });
    const link_rule request = existing_link(QStringLiteral("sale_request"), {}, QStringLiteral("sale_request_view"),
                                            &records_to_show::sale_request_to_show);
    connect(SSCommand19, &QPushButton::clicked, this, [this, request] { press_link(conn(), request, mrequest, ask()); });
    const link_rule goods = existing_link(QStringLiteral("stock_request"), {}, QStringLiteral("stock_request_view"),
                                          &records_to_show::stock_request_to_show);
    connect(SSCommand21, &QPushButton::clicked, this, [this, goods] { press_link(conn(), goods, mrequest_stock, ask()); });
    // Kept outside the window's visible area.
    SSCommand2 = link_button(head_widget, "SSCommand2", QStringLiteral("دفتر حسابداري"));
    SSCommand2->setVisible(false);

    auto* marks = new QHBoxLayout;
    mtayid = ui::passing_mark(head_widget, "mtayid", QStringLiteral("تاييد اعتبار شده"));
    mbatel = ui::passing_mark(head_widget, "mbatel", QStringLiteral("باطل شده"));
    mcontrol_red = ui::passing_mark(head_widget, "mcontrol_red", QStringLiteral("كنترل شد"));
    mcontrol_green = ui::passing_mark(head_widget, "mcontrol_green", QStringLiteral("كنترل شد"));
    final = final_button(head_widget);
    for (QWidget* w : std::initializer_list<QWidget*>{mtayid, mbatel, mcontrol_red, mcontrol_green, final})
        marks->addWidget(w);
    marks->addStretch(1);
    // Nine pairs have been placed by now, three to a row, so row is 3 with nothing in it yet. The
    // marks go into row 4 across all six columns.
    head->addLayout(marks, row + 1, 0, 1, 6);
    return head_widget;
}

// Runs after build_head(), whose agent caption it reuses, and creates the tabs in the order in
// which they appear.
void sale_sanad_pish_view::build_lower_tabs(QWidget* page) {
    SSTab2 = lower_tabs(page);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    // The cast holds only as long as the entry page has a vertical box layout; with another kind
    // of layout here the behaviour would be undefined.
    static_cast<QVBoxLayout*>(page->layout())->addWidget(SSTab2);

    auto* remarks = new QWidget(SSTab2);
    SSTab2->addTab(remarks, texts::remarks_page);
    auto* remarks_layout = new QHBoxLayout(remarks);
    Picture1 = new QFrame(remarks);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* frame_layout = new QHBoxLayout(Picture1);
    // Typing is kept on the screen only.
    mattach = long_box(Picture1, "mattach", 500, false);
    image_nameh = new QLabel(Picture1);
    image_nameh->setObjectName(QStringLiteral("image_nameh"));
    image_nameh->setPixmap(startup::data_form().tasvir.picture(65).pixmap(32, 32));
    frame_layout->addWidget(mattach, 1);
    frame_layout->addWidget(image_nameh);
    remarks_layout->addWidget(Picture1);

    auto* additions = new QWidget(SSTab2);
    SSTab2->addTab(additions, texts::additions_page);
    SSDBGrid3 = ui::document_grid(additions, "SSDBGrid3");
    SSDBGrid3->set_columns(addition_columns());
    (new QVBoxLayout(additions))->addWidget(SSDBGrid3);

    // The supplementary details: payment and delivery on the first page,
    // validity, shipping, base price and the further agents on the second.
    const char* names[10] = {"mtakmil1", "mtakmil2", "mtakmil3", "mtakmil4", "mtakmil5",
                             "mtakmil6", "mtakmil7", "mtakmil8", "mtakmil9", "mtakmil10"};
    const char* designed[10] = {"نحوه پرداخت", "زمان تحويل", "محل تحويل", "تاريخ اعتبار", "تاريخ حمل",
                                "قيمت پايه",  "نماينده فروش", "نماينده فروش 2", "نماينده فروش 3", "نماينده فروش 4"};
    auto* more1 = new QWidget(SSTab2);
    SSTab2->addTab(more1, texts::more1_page);
    auto* more2 = new QWidget(SSTab2);
    SSTab2->addTab(more2, texts::more2_page);
    // Indexes 0 to 2 go to the first details tab, the others to the second. Index 6 already exists
    // in the head and stays there; it only takes its design text and object name here.
    for (int i = 0; i < 10; ++i) {
        QWidget* on = i < 3 ? more1 : more2;
        if (!mtakmil[i])
            mtakmil[i] = new QLabel(on);
        mtakmil[i]->setText(QString::fromUtf8(designed[i]));
        mtakmil[i]->setObjectName(QString::fromLatin1(names[i]));
    }
    auto* grid1 = new QGridLayout(more1);
    mno_pish = ui::locked_box(more1, "mno_pish");
    mdate_pish = ui::locked_box(more1, "mdate_pish");
    mplace_pish = ui::locked_box(more1, "mplace_pish");
    QLineEdit* first[3] = {mno_pish, mdate_pish, mplace_pish};
    for (int i = 0; i < 3; ++i) {
        // The limit also cuts text set by the program, so a longer stored detail shows its first
        // 50 characters.
        first[i]->setMaxLength(50);
        grid1->addWidget(mtakmil[i], i, 0);
        grid1->addWidget(first[i], i, 1);
    }
    grid1->setRowStretch(3, 1);
    auto* grid2 = new QGridLayout(more2);
    matabar_pish = new QLineEdit(more2);
    matabar_pish->setObjectName(QStringLiteral("matabar_pish"));
    matabar_pish->setMaxLength(50);
    mhaml_pish = ui::locked_date(more2, "mhaml_pish", true);
    mmoney_pish = new QLineEdit(more2);
    mmoney_pish->setObjectName(QStringLiteral("mmoney_pish"));
    mmoney_pish->setMaxLength(9);
    // The key filter concerns typing only; the text that show_details() sets does not pass through
    // it.
    ui::install_number_keys(mmoney_pish);
    person_sale_list2 = ui::locked_box(more2, "person_sale_list2");
    person_sale_list3 = ui::locked_box(more2, "person_sale_list3");
    person_sale_list4 = ui::locked_box(more2, "person_sale_list4");
    QWidget* second[6] = {matabar_pish, mhaml_pish, mmoney_pish, person_sale_list2, person_sale_list3,
                          person_sale_list4};
    // Indexes into the ten captions for the six boxes above, in the same order. 6 is left out
    // because that caption stands in the head. Boxes 0 to 2 go down the first pair of columns and
    // boxes 3 to 5 down the second.
    const int labels[6] = {3, 4, 5, 7, 8, 9};
    for (int i = 0; i < 6; ++i) {
        grid2->addWidget(mtakmil[labels[i]], i % 3, (i / 3) * 2);
        grid2->addWidget(second[i], i % 3, (i / 3) * 2 + 1);
    }
    grid2->setRowStretch(3, 1);

    // The save history ("ثبت "), the credit places, the referral chain.
    history.build(SSTab2);
    // The place of the saves tab is looked up through its page and not written as a number, so the
    // credit tab still lands right behind it when tabs are added before it.
    const int saves = SSTab2->indexOf(history.history->parentWidget());
    SSTab2->setTabText(saves, texts::saves_page);
    auto* credit = new QWidget(SSTab2);
    SSTab2->insertTab(saves + 1, credit, texts::credit_page);
    auto* credit_layout = new QVBoxLayout(credit);
    auto* SSPanel3 = new QFrame(credit);
    SSPanel3->setObjectName(QStringLiteral("SSPanel3"));
    auto* panel = new QGridLayout(SSPanel3);
    // Read-only, and cut at 100 characters when swap() sets the name.
    person_list_atabar = long_box(SSPanel3, "person_list_atabar", 100, true);
    person_sale_list_atabar = long_box(SSPanel3, "person_sale_list_atabar", 100, true);
    panel->addWidget(new QLabel(QStringLiteral("محل اعتبار خريدار"), SSPanel3), 0, 0);
    panel->addWidget(person_list_atabar, 0, 1);
    panel->addWidget(new QLabel(QStringLiteral(" محل اعتبار نماينده"), SSPanel3), 1, 0);
    panel->addWidget(person_sale_list_atabar, 1, 1);
    credit_layout->addWidget(SSPanel3);
    reply.build(SSTab2, *this);
}

// Called once both grids exist. Only the lines have a cell handler; an edit in the additions grid
// has no effect of its own until the totals are computed.
void sale_sanad_pish_view::wire_grids() {
    // Edits stay on the screen: a committed cell of the lines recomputes its
    // row, leaving either grid brings the totals up to date, rows go without
    // a question.
    SSDBGRID1->set_enter_rule(ui::enter_rule::as_tab);
    SSDBGrid3->set_enter_rule(ui::enter_rule::as_tab);
    SSDBGRID1->set_cell_changed([this](int row, int column) {
        // The price rules and the pack factor are read from the database during the edit, so it
        // runs through run_reported() with the view's prompts.
        browse::run_reported(ask(), [&] {
            sales::recalculate_sale_line(conn(), startup::login_state().active_company, header(), *SSDBGRID1, row,
                                         column, fee_locked_);
        });
    });
    when_focus_leaves(this, {SSDBGRID1, SSDBGrid3}, [this] { compute_totals(); });
}

// Agent first, then buyer, then the date as shown. The price of a line and the totals are both
// asked with this, so swap() has to fill the partners and the date before either is computed.
totals::sales_header sale_sanad_pish_view::header() const {
    return {mperson_sale.code, mperson.code, MDATE->date_text()};
}

// Works from what the two grids hold now and not from the loaded document, so edits made on the
// screen count.
void sale_sanad_pish_view::compute_totals() {
    browse::run_reported(ask(), [&] {
        sums_.show(totals::compute_sales_totals(conn(), startup::login_state().active_company, header(), *SSDBGRID1,
                                                *SSDBGrid3, true));
    });
}

// Runs before the document is read. Without a settings row the design captions stay and the price
// and discount columns remain open for editing.
void sale_sanad_pish_view::apply_settings(const db::row_set& s) {
    if (s.record_count() == 0)
        return;
    const int discount = SSDBGRID1->column_of(QStringLiteral("takhfif_s"));
    if (s.field(QStringLiteral("takhfif_s")).toInt() == 0)
        SSDBGRID1->setColumnHidden(discount, true);
    // A caption setting replaces the design caption as it is, empty too.
    const char* captions[10] = {"takmil11", "takmil21", "takmil31", "takmil41", "takmil51",
                                "takmil61", "takmil71", "takmil81", "takmil91", "takmil101"};
    // The captions go by index, takmil11 to the first and takmil101 to the tenth. The seventh,
    // takmil71, therefore renames the agent's caption in the head.
    for (int i = 0; i < 10; ++i)
        mtakmil[i]->setText(s.text(QString::fromLatin1(captions[i])));
    mcontrol_red->setText(s.text(QStringLiteral("title_red")));
    mcontrol_green->setText(s.text(QStringLiteral("title_green")));
    // Besides locking the column, the flag goes along with each cell edit: when it is set, a
    // changed quantity has the price asked again even if the row already has one.
    fee_locked_ = s.field(QStringLiteral("fee_edit_pish")).toInt() == 1;
    if (fee_locked_)
        SSDBGRID1->set_column_read_only(SSDBGRID1->column_of(QStringLiteral("fee")), true);
    if (s.field(QStringLiteral("takhfif_edit_pish")).toInt() == 1)
        SSDBGRID1->set_column_read_only(discount, true);
}

// Kept apart from apply_settings() because load() calls it only after the rows are in the grid.
// Both work from the same settings row.
void sale_sanad_pish_view::apply_column_settings(const db::row_set& s) {
    if (s.record_count() == 0)
        return;
    // One setting can govern several columns: dollar decides over the foreign amount, its currency
    // and its rate together.
    show_columns_by_settings(*SSDBGRID1, s,
                             {{"expire_date", {"expire_date"}},
                              {"dollar", {"dollar", "no_dollar", "dollar_convert"}},
                              {"gharar", {"gharar"}},
                              {"center", {"center"}},
                              {"projeh", {"projeh"}}});
    // These widths replace the ones the seven columns had until now, whether or not the column is
    // visible. They are in twips, 1440 to the inch, so 1200 comes to 80 pixels at 96 dots per
    // inch.
    const std::pair<const char*, int> widths[] = {{"expire_date", 1200}, {"dollar", 1200}, {"no_dollar", 1200},
                                                  {"dollar_convert", 1200}, {"gharar", 2000}, {"center", 1000},
                                                  {"projeh", 1000}};
    for (const auto& [field, twips] : widths)
        SSDBGRID1->setColumnWidth(SSDBGRID1->column_of(QString::fromLatin1(field)), ui::twips_to_pixels(twips));
}

// The settings are read once and applied in two parts, locks and captions before the document,
// column visibility and widths after it.
void sale_sanad_pish_view::load() {
    const int company = startup::login_state().active_company;
    ui::use_grid_layout_file(*SSDBGRID1, row().form, 1);
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(0);
    const db::row_set settings = settings_row(QStringLiteral("sale_setup"));
    apply_settings(settings);
    place_for_zoom();
    // Both sums show 0 while the document is being read; swap() ends up in compute_totals(), which
    // draws the real ones.
    sum_quantity->setText(QStringLiteral("0"));
    sum_amount->setText(QStringLiteral("0"));
    const qint64 number = entry_number();
    browse::run_reported(ask(), [&] { document_ = read_pro_forma(conn(), number, company); });
    // The notice names the number that was asked for, since the screen itself will show 0. Loading
    // goes on afterwards, and swap() puts up the empty display.
    if (!document_.found)
        ask().notice(viewers::texts::not_found(totals::signed_text(number)));
    swap();
    SSTab1->setCurrentIndex(0);
    apply_column_settings(settings);
    finish_load(shown_number());
}

// Puts the loaded document on the screen and then reads what is stored beside it. Both grids are
// emptied before the branch, as empty_file() clears neither.
void sale_sanad_pish_view::swap() {
    SSDBGRID1->clear_rows();
    SSDBGrid3->clear_rows();
    if (!document_.found) {
        empty_file();
    } else {
        const pro_forma_head& h = document_.head;
        mserial->setText(h.serial);
        MDATE->set_date_text(h.date);
        mattach->setPlainText(h.attach);
        // Kept as a member because the icon of the final button depends on it further down:
        // picture 3 for "0", picture 2 for other text.
        final_text = h.final_text;
        mtayid->setChecked(h.tayid);
        mperson = h.buyer;
        person_list->setText(mperson.name);
        mperson_sale = h.agent;
        person_sale_list->setText(mperson_sale.name);
        mperson_sale2 = h.agent2;
        person_sale_list2->setText(mperson_sale2.name);
        mperson_sale3 = h.agent3;
        person_sale_list3->setText(mperson_sale3.name);
        // The fourth agent has no kind.
        mperson_sale4 = {h.agent4.name, h.agent4.code, QString()};
        person_sale_list4->setText(mperson_sale4.name);
        mperson_sale_atabar = h.agent_credit;
        person_sale_list_atabar->setPlainText(mperson_sale_atabar.name);
        mperson_atabar = h.buyer_credit;
        person_list_atabar->setPlainText(mperson_atabar.name);
        mbatel->setChecked(h.batel);
        MFACTOR->setText(h.factor);
        mrequest->setText(h.request);
        mrequest_stock->setText(h.request_stock);
        mstock = h.stock_name;
        mstock_code = h.stock_code;
        stock_list->setText(mstock);
        mcenter = h.center_name;
        mcenter_code = h.center_code;
        center_list->setText(mcenter);
        mcontrol_green->setChecked(h.control_green);
        mcontrol_red->setChecked(h.control_red);
        SSDBGRID1->set_rows(document_.lines);
        // Has to follow set_rows(), as the figures belong to the rows just set.
        keep_line_figures(*SSDBGRID1, document_.figures);
        final->setEnabled(true);
        final->setIcon(startup::data_form().ImageList1.picture(final_text != QStringLiteral("0") ? 2 : 3));
    }
    // Taken after the branch, when the serial box holds either the document's serial or the "0" of
    // the empty display. The additions and both histories are read with this number.
    const qint64 shown = shown_number();
    const int company = startup::login_state().active_company;
    std::vector<totals::addition> additions;
    // The list stays empty if the read throws, and the additions grid then has no rows.
    browse::run_reported(ask(), [&] { additions = totals::read_additions(conn(), 3, shown, company); });
    std::vector<QStringList> rows;
    rows.reserve(additions.size());
    // The cells follow the order of addition_columns(). The amount is left empty here because it
    // needs a figure format, which the next loop applies once the rows exist.
    for (const totals::addition& a : additions)
        rows.push_back({QString(), a.name.trimmed(), a.serial.trimmed(), db::plain_text(a.percent_add), a.num_add, a.no_add,
                        a.arzesh, a.mabna, a.mabna_takhfif, a.takhfif});
    SSDBGrid3->set_rows(rows);
    for (int r = 0; r < static_cast<int>(additions.size()); ++r)
        totals::set_figure(*SSDBGrid3, r, 0, additions[static_cast<std::size_t>(r)].amount, pictures::addition);
    show_details();
    // Comes after the head, the lines and the additions are in place, since the totals are worked
    // out from all three. The first totals are thus already computed by the rules and are not just
    // the sums of the stored lines.
    compute_totals();
    browse::run_reported(ask(), [&] {
        history.show_referrals(referral_history(conn(), row().referral_kind, shown, company));
        history.show_saves(save_history(conn(), row().save_table, row().save_kind, shown, company));
    });
}

void sale_sanad_pish_view::show_details() {
    // Stays empty both when there are no details and when the read throws, so one fallback covers
    // the two cases.
    std::optional<pro_forma_details> d;
    browse::run_reported(ask(), [&] { d = read_details(conn(), shown_number(), startup::login_state().active_company); });
    // The fallback leaves the five texts blank but gives the last member, the shipping date, the
    // calendar's empty date, because a date box is filled with it below.
    const pro_forma_details shown = d.value_or(pro_forma_details{{}, {}, {}, {}, {}, calendar::empty_date});
    mno_pish->setText(shown.no_pish);
    mdate_pish->setText(shown.date_pish);
    mplace_pish->setText(shown.place_pish);
    matabar_pish->setText(shown.atabar_pish);
    mmoney_pish->setText(shown.money_pish);
    mhaml_pish->set_date_text(shown.haml_pish);
}

void sale_sanad_pish_view::empty_file() {
    MDATE->set_date_text(calendar::empty_date);
    // shown_number() reads this back as 0, and the reads that follow in swap() use it.
    mserial->setText(QStringLiteral("0"));
    mattach->clear();
    final_text = QStringLiteral("0");
    mtayid->setChecked(false);
    // Codes and kinds become "0" while the names are empty; header() hands these codes on when the
    // totals are computed for the empty display.
    mperson = {QString(), QStringLiteral("0"), QStringLiteral("0")};
    mperson_sale = {QString(), QStringLiteral("0"), QStringLiteral("0")};
    mstock.clear();
    stock_list->clear();
    mstock_code = QStringLiteral("0");
    mcenter.clear();
    center_list->clear();
    mcenter_code = QStringLiteral("0");
    // show_details() runs after this and writes the first five boxes again; the fourth agent's box
    // is cleared here only.
    for (QLineEdit* b : {mno_pish, mdate_pish, mplace_pish, matabar_pish, mmoney_pish, person_sale_list4})
        b->clear();
    mperson_sale4 = {};
    // The final button is disabled along with the boxes; swap() enables it again for a document
    // that is found.
    for (QWidget* w : std::initializer_list<QWidget*>{mno_pish, mdate_pish, mplace_pish, matabar_pish, mmoney_pish,
                                                      final, MDATE, mserial})
        w->setEnabled(false);
    SSDBGRID1->setEnabled(true);
}

// The base class handles the activation first. The frame style and the row heights are then set
// again at each activation, with the zoom the login state holds at that time.
void sale_sanad_pish_view::on_activated() {
    viewer_frame::on_activated();
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    fit_rows_to_zoom(*SSDBGrid3, startup::login_state().zoom_percent);
}

}  // namespace viewers::proforma
