/*
 * Builds and fills the window that shows one store document, either a receipt or an issue. The
 * constructor lays out the widgets and then loads: settings supply captions, the document is read
 * into a member, and the screen is filled from that member, or blanked when nothing was found.
 * After filling, the widgets themselves hold the state: the serial box gives the number the
 * histories are asked for, and a hidden box decides where the invoice button leads. The link
 * buttons work out their rules at the moment of the click, so they follow whatever is on screen.
 */
#include "viewers/stock/stock_viewer.h"

#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/shown_box.h"
#include "startup/forms/main_form.h"
#include "viewers/kit/document_view_parts.h"
#include "viewers/kit/page_tab.h"
#include "viewers/kit/viewer_settings.h"
#include "viewers/kit/viewer_texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace viewers::stock {

using startup::records_to_show;

// Both rows name the same save history table, stock_sanad_save; the form, titles, entry field and
// numbers are what tell the two viewers apart. Anything that is not a receipt falls through to the
// issue row.
viewer_row viewer_row_of(store_document which) {
    if (which == store_document::receipt)
        return {QStringLiteral("stock_resid_view"), QStringLiteral("اسناد وارده & انبارداري "),
                &records_to_show::resid_to_show, 18, QStringLiteral("رسيد انبار"),
                QStringLiteral(" رسيد انبار به شماره سريال "), QStringLiteral("رسيد انبار به شماره سريال "), 8,
                QStringLiteral(" تصوير  "), QStringLiteral("stock_sanad_save"), 6};
    return {QStringLiteral("stock_haval_view"), QStringLiteral("اسناد صادره & انبارداري"),
            &records_to_show::haval_to_show, 19, QStringLiteral("حواله انبار"),
            QStringLiteral(" حواله انبار به شماره سريال "), QStringLiteral("حواله انبار به شماره سريال "), 9,
            QStringLiteral(" تصوير "), QStringLiteral("stock_sanad_save"), 7};
}

namespace {

// A value the screen keeps without showing it.
QLineEdit* hidden_box(QWidget* parent, const char* name) {
    // The parent owns the box, and the object name makes it findable like the visible ones. Its
    // text can be set and read as usual while it stays hidden.
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->hide();
    return box;
}

// The line grid's columns: field, design caption, width in twips, then
// whether it is hidden and locked. Captions of `dish` and `dish_serial` come
// from the settings.
std::vector<ui::grid_column> line_columns(const stock_kind& kind) {
    // Column order here must equal that of line_fields(), because the loaded rows carry one cell
    // per field in that order. A column inserted or moved in only one of the two places would put
    // values under the wrong captions.
    const bool receipt = kind.no_sanad == 1;
    std::vector<ui::grid_column> c;
    auto shown = [&](const char* field, const char* caption, int width, bool digits = false, bool locked = false) {
        ui::grid_column g{QString::fromLatin1(field), QString::fromUtf8(caption), width};
        g.digits_only = digits;
        g.read_only = locked;
        c.push_back(g);
    };
    // Hidden columns still take a cell of each row, so they keep their place in the order although
    // they have no caption and no width.
    auto hidden = [&](const char* field) {
        ui::grid_column g{QString::fromLatin1(field), {}, 0};
        g.hidden = true;
        c.push_back(g);
    };
    shown("part", "كد كالا", 1500);
    shown("part_name", "نام كالا", 3000);
    shown("center_name", "مركز", 1500);
    shown("projeh_name", "پروژه", 1500);
    shown("request", "درخواست", 1000);
    // Only the receipt restricts typing here to digits, as it does for dish_serial below; the
    // receipt is also the only kind whose grid gets the edit handling of wire_line_grid().
    shown("quantity", "تعداد", 1200, receipt);
    hidden("center_code");
    hidden("projeh_code");
    shown("expire_date", "تاريخ اعتبار", 1200);
    shown("tolid_date", "تاريخ توليد", 1200);
    shown("lot_number", "سري ساخت", 1200);
    shown("gharar", "شماره قرارداد", 1200);
    shown("dabir", "رديف انديكاتور", 1200);
    shown("no_dabir", "نوع نامه", 1000, false, true);
    shown("dish", "", 1200);
    shown("dish_serial", "", 1200, receipt);
    shown("description", "توضيحات", 2500);
    // The calls above add 17 columns, hidden codes included, so mid(17) begins at the eighteenth
    // field: the item serial lists, and part_first where the kind keeps it. Adding a column above
    // means changing this 17 as well. The temporary Latin-1 text lives until the call ends, and
    // the column keeps its own QString.
    for (const QString& f : line_fields(kind).mid(17))
        hidden(f.toLatin1().constData());
    return c;
}

}  // namespace

// kind_ is bound by reference to one of the two shared kind objects, not copied, so those objects
// must outlive the window.
stock_viewer::stock_viewer(store_document which, db::connection* conn, browse::prompts ask, QWidget* parent)
    : viewer_frame(conn, viewer_row_of(which), std::move(ask), parent),
      which_(which),
      kind_(which == store_document::receipt ? receipt_kind() : issue_kind()) {
    // The order matters: load() writes through widget pointers that are null until build() has
    // run. Calling both from this constructor, not from the base, also means that the override of
    // shown_number() is already in effect.
    build();
    load();
}

// An empty or non-numeric box gives 0, the same number that empty_file() writes into it, so 0
// stands for no document.
qint64 stock_viewer::shown_number() const { return mserial->text().trimmed().toLongLong(); }

// Creates every widget once, under the page or a tab, so Qt's parent chain deletes them. No
// document is known yet: the partner and invoice labels start with the kind's default captions and
// swap() replaces them.
void stock_viewer::build() {
    const bool receipt = which_ == store_document::receipt;
    QWidget* page = nullptr;
    QVBoxLayout* page_layout = nullptr;
    SSTab1 = entry_tabs(this, QStringLiteral(" ورود اطلاعات"), page, page_layout);

    head_grid head(page_layout, 3);
    auto add = [&head](QWidget* label, QWidget* box) { head.add(label, box); };
    auto caption = [page](const QString& text) { return new QLabel(text, page); };
    image_nameh = new QLabel(page);
    image_nameh->setObjectName(QStringLiteral("image_nameh"));
    image_nameh->setPixmap(startup::data_form().tasvir.picture(receipt ? 20 : 31).pixmap(32, 32));
    mserial = ui::locked_box(page, "mserial");
    mserial->setMaxLength(5);
    add(caption(receipt ? QStringLiteral("شماره") : QStringLiteral("شماره سند")), mserial);
    MDATE = ui::locked_date(page, "MDATE", true);
    add(caption(QStringLiteral("تاريخ سند")), MDATE);
    stock_list = ui::locked_box(page, "stock_list");
    add(caption(QStringLiteral("انبار كالا")), stock_list);
    Label_person = caption(kind_.partner_otherwise);
    Label_person->setObjectName(QStringLiteral("Label_person"));
    person_list = ui::locked_box(page, "person_list");
    add(Label_person, person_list);
    MIN_OUT = ui::locked_box(page, "MIN_OUT");
    add(caption(QStringLiteral("ماهيت")), MIN_OUT);
    mstation = ui::locked_box(page, "mstation");
    add(caption(QStringLiteral("ايستگاه")), mstation);
    mbarg = ui::locked_box(page, "mbarg", true);
    mbarg->setMaxLength(10);
    add(caption(QStringLiteral("شماره برگه")), mbarg);
    // These boxes hold codes and raw values beside their visible counterparts. mno_kharid_forosh
    // is more than storage: invoice_link() reads it back to tell an invoice from a return.
    mstock = hidden_box(page, "mstock");
    mstock_code = hidden_box(page, "mstock_code");
    mperson = hidden_box(page, "mperson");
    mperson_code = hidden_box(page, "mperson_code");
    mno_person = hidden_box(page, "mno_person");
    M_IN_OUT = hidden_box(page, "M_IN_OUT");
    m_station = hidden_box(page, "m_station");
    mno_kharid_forosh = hidden_box(page, "mno_kharid_forosh");

    auto* marks = new QHBoxLayout;
    mbatel = ui::passing_mark(page, "mbatel", QStringLiteral("باطل شده"));
    MASLAH = ui::passing_mark(page, "MASLAH", QStringLiteral("اصلاحي"));
    mcontrol_red = ui::passing_mark(page, "mcontrol_red", QString());
    mcontrol_green = ui::passing_mark(page, "mcontrol_green", QString());
    final = final_button(page);
    marks->addWidget(image_nameh);
    for (QWidget* w : std::initializer_list<QWidget*>{mbatel, MASLAH, mcontrol_red, mcontrol_green, final})
        marks->addWidget(w);
    marks->addStretch(1);
    page_layout->addLayout(marks);

    SSDBGRID1 = ui::document_grid(page, "SSDBGRID1");
    SSDBGRID1->set_columns(line_columns(kind_));
    page_layout->addWidget(SSDBGRID1, 1);
    ui::show_at_least_rows(*SSDBGRID1, 4);

    auto* sums = new QHBoxLayout;
    sums->addStretch(1);
    sum_quantity = new QLabel(QStringLiteral("0"), page);
    sum_quantity->setObjectName(QStringLiteral("sum_quantity"));
    sums->addWidget(sum_quantity);
    page_layout->addLayout(sums);

    // The links, right to left under the lines: the reference document on
    // the upper row, the production card and the invoice on the lower one.
    auto* links = new QGridLayout;
    mataf = ui::locked_box(page, "mataf", true);
    mtolid = ui::locked_box(page, "mtolid", true);
    mkharid_forosh = ui::locked_box(page, "mkharid_forosh", true);
    for (QLineEdit* b : {mataf, mtolid, mkharid_forosh})
        b->setMaxLength(5);
    // Each button's tool tip is the caption of its number.
    QLabel* reference_caption = caption(QStringLiteral("سند عطف"));
    QLabel* card_caption = caption(QStringLiteral("کارت توليد"));
    Label_kharid_forosh = caption(kind_.invoice_caption);
    Label_kharid_forosh->setObjectName(QStringLiteral("Label_kharid_forosh"));
    SSCommand8 = link_button(page, "SSCommand8", reference_caption);
    SSCommand4 = link_button(page, "SSCommand4", card_caption);
    SSCommand1 = link_button(page, "SSCommand1", Label_kharid_forosh);
    links->addWidget(reference_caption, 0, 0);
    links->addWidget(mataf, 0, 1);
    links->addWidget(SSCommand8, 0, 2);
    links->addWidget(card_caption, 1, 0);
    links->addWidget(mtolid, 1, 1);
    links->addWidget(SSCommand4, 1, 2);
    links->addWidget(Label_kharid_forosh, 1, 3);
    links->addWidget(mkharid_forosh, 1, 4);
    links->addWidget(SSCommand1, 1, 5);
    links->setColumnStretch(6, 1);
    page_layout->addLayout(links);
    // The rule is built inside the handler, at each click. Built here once, the invoice rule would
    // be fixed before swap() has filled mno_kharid_forosh.
    connect(SSCommand8, &QPushButton::clicked, this, [this] { press(reference_link(), mataf); });
    connect(SSCommand4, &QPushButton::clicked, this, [this] { press(card_link(), mtolid); });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { press(invoice_link(), mkharid_forosh); });

    SSTab2 = lower_tabs(page);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    page_layout->addWidget(SSTab2);
    auto* remarks = new QWidget(SSTab2);
    SSTab2->addTab(remarks, texts::remarks_page);
    auto* remarks_layout = new QVBoxLayout(remarks);
    mattach = new QLineEdit(remarks);
    mattach->setObjectName(QStringLiteral("mattach"));
    mattach->setMaxLength(500);
    remarks_layout->addWidget(mattach);
    check_free_text_when_left(mattach, ask());

    // Four boxes to a page, each with its designed caption.
    QWidget* more[2] = {new QWidget(SSTab2), new QWidget(SSTab2)};
    SSTab2->addTab(more[0], QStringLiteral("تكميلي 1"));
    SSTab2->addTab(more[1], QStringLiteral("تكميلي 2"));
    // The two pages share the label array mtakmil: this one starts at entry 0 and the next at
    // entry 4. apply_settings_captions() later hands over the whole array, so the order of the
    // fields decides which caption each box gets.
    lay_captioned_fields(more[0], new QGridLayout(more[0]),
                         {{"mnum_distribute", QStringLiteral("شماره پخش "), &mnum_distribute},
                          {"mnum_gomrok", QStringLiteral("شماره گمركي"), &mnum_gomrok},
                          {"mdate_distribute", QStringLiteral("تاريخ پخش"), nullptr, &mdate_distribute},
                          {"mcar_driver", QStringLiteral("شماره خودرو"), &mcar_driver}},
                         4, mtakmil);
    lay_captioned_fields(more[1], new QGridLayout(more[1]),
                         {{"mnum_barnameh", QStringLiteral("شماره بارنامه"), &mnum_barnameh},
                          {"mname_driver", QStringLiteral("نام راننده"), &mname_driver},
                          {"mno_car", QStringLiteral("نوع خودرو"), &mno_car},
                          {"mname_barnameh", QStringLiteral("نام باربري"), &mname_barnameh}},
                         4, mtakmil + 4, 5);
    history.build(SSTab2);
    reply.build(SSTab2, *this);
    add_page_tab(SSTab1);
    // The issue's grid goes without this wiring, so its quantities are not reformatted and its
    // total stays as loaded.
    if (receipt)
        wire_line_grid();
    resize(1000, 640);
}

// Connects receipt edits to the screen only: a changed cell updates the grid and the total label,
// and nothing here writes to the database.
void stock_viewer::wire_line_grid() {
    SSDBGRID1->set_enter_rule(ui::enter_rule::as_tab);
    // Rows leave the screen only, without a question.
    SSDBGRID1->set_allow_delete(true);
    // Looked up by name once and captured, so the handler does not depend on the column's position
    // in the list.
    const int quantity = SSDBGRID1->column_of(QStringLiteral("quantity"));
    SSDBGRID1->set_cell_changed([this, quantity](int row, int column) {
        // The quantity cell of the row is put in its edited form whichever column changed, so a
        // typed 12 reads "12." afterwards. The total is refreshed only when the quantity itself
        // was edited.
        SSDBGRID1->set_cell(row, quantity, edited_quantity(SSDBGRID1->cell(row, quantity)));
        if (column != quantity)
            return;
        // The handler receives a row and a column but no former value, so the total is added up
        // afresh from all data rows instead of being adjusted by a difference.
        std::vector<QString> cells;
        for (int r = 0; r < SSDBGRID1->data_row_count(); ++r)
            cells.push_back(SSDBGRID1->cell(r, quantity));
        sum_quantity->setText(quantity_total(cells));
    });
    // Keeps the visible partner name equal to the hidden one whenever the hidden one changes. Only
    // the receipt has this link, which is why swap() still sets both boxes.
    connect(mperson, &QLineEdit::textChanged, person_list, &QLineEdit::setText);
}

// The eight extra field labels and the two review marks get their captions here. The dish and
// dish_serial columns were created with empty captions and depend on the second call for theirs.
void stock_viewer::apply_settings_captions(const db::row_set& s) {
    caption_from_settings(mtakmil, mcontrol_red, mcontrol_green, s);
    caption_container_columns(*SSDBGRID1, s);
}

// Each pair is a settings column followed by the grid fields it governs, so one flag may rule
// several: expire_date also covers tolid_date and lot_number. The names must match stock_setup and
// line_columns(). In a freshly inserted settings row center is 1 and the other five flags are 0.
void stock_viewer::apply_settings_columns(const db::row_set& s) {
    show_columns_by_settings(*SSDBGRID1, s,
                             {{"dish", {"dish", "dish_serial"}},
                              {"center", {"center_name"}},
                              {"projeh", {"projeh_name"}},
                              {"expire_date", {"expire_date", "tolid_date", "lot_number"}},
                              {"gharar", {"gharar"}},
                              {"dabir", {"dabir", "no_dabir"}}});
}

// Runs once, from the constructor. Captions come first, then the document, and finish_load() comes
// last because it needs the number that swap() has put on screen.
void stock_viewer::load() {
    const startup::login_state_values& login = startup::login_state();
    // The layout is keyed by the form name, which differs between receipt and issue although both
    // use this class.
    ui::use_grid_layout_file(*SSDBGRID1, row().form, 1);
    const db::row_set settings = settings_row(QStringLiteral("stock_setup"));
    // The result is dropped on purpose: the call is made only so that the company has its
    // sale_setup row.
    if (which_ == store_document::issue)
        settings_row(QStringLiteral("sale_setup"));
    apply_settings_captions(settings);
    place_for_zoom();
    sum_quantity->setText(QStringLiteral("0"));
    const qint64 number = entry_number();
    // document_ is assigned only after the read has returned. If the read throws, it keeps its
    // initial state with found false, which swap() treats as no document.
    browse::run_reported(ask(), [&] { document_ = read_stock_document(conn(), kind_, number, login.active_company); });
    if (!document_.found)
        ask().notice(texts::not_found(QString::number(number)));
    SSTab1->setCurrentIndex(0);
    swap(0);
    apply_settings_columns(settings);
    finish_load(shown_number());
}

// Works from document_ alone and reads nothing for the header or lines itself. The old rows are
// cleared before the branch because empty_file() does not remove them.
void stock_viewer::swap(int) {
    SSDBGRID1->clear_rows();
    if (!document_.found) {
        empty_file();
    } else {
        const stock_header& h = document_.head;
        // This box is what shown_number() reads, so it has to be set before the histories are
        // asked for at the end.
        mserial->setText(h.serial);
        mattach->setText(h.attach);
        MDATE->set_date_text(h.date);
        final_text = h.final_text;
        mcontrol_green->setChecked(h.control_green);
        mcontrol_red->setChecked(h.control_red);
        MIN_OUT->setText(h.in_out);
        M_IN_OUT->setText(h.in_out);
        Label_person->setText(h.partner_caption);
        mstation->setText(h.station);
        m_station->setText(h.station);
        // On a receipt this already changes person_list through the signal; the direct assignment
        // below is what fills it on an issue.
        mperson->setText(h.person_name);
        mperson_code->setText(h.person);
        mno_person->setText(h.no_person);
        person_list->setText(h.person_name);
        mstock->setText(h.stock_name);
        mstock_code->setText(h.stock);
        stock_list->setText(h.stock_name);
        // A link number of 0 arrives as empty text, so the box looks blank, and press() turns it
        // back into 0.
        mataf->setText(h.ataf);
        mtolid->setText(h.tolid);
        mbarg->setText(h.barg);
        // Unlike the link numbers, this one keeps its 0, which means an ordinary invoice and not a
        // return.
        mno_kharid_forosh->setText(h.no_kharid_forosh);
        mkharid_forosh->setText(h.kharid_forosh);
        Label_kharid_forosh->setText(h.invoice_caption);
        mbatel->setChecked(h.batel);
        MASLAH->setChecked(h.aslah);
        mname_driver->setText(h.name_driver);
        mcar_driver->setText(h.car_driver);
        mnum_distribute->setText(h.num_distribute);
        mdate_distribute->set_date_text(h.date_distribute);
        mnum_gomrok->setText(h.num_gomrok);
        mnum_barnameh->setText(h.num_barnameh);
        mno_car->setText(h.no_car);
        mname_barnameh->setText(h.name_barnameh);
        SSDBGRID1->set_rows(document_.lines);
        sum_quantity->setText(document_.total);
        final->setEnabled(true);
        // Any final_text other than exactly "0" selects picture 2, and "0" selects picture 3. The
        // comparison is on text, so "00" or an empty value would also give picture 2.
        final->setIcon(startup::data_form().ImageList1.picture(final_text != QStringLiteral("0") ? 2 : 3));
    }
    // Reached by both branches; with no document the number passed is 0.
    show_histories(shown_number());
}

// The screen for a number that was not found: codes go to "0", names to blank, dates to the empty
// date, and the final button is switched off.
void stock_viewer::empty_file() {
    final->setEnabled(false);
    MDATE->set_date_text(calendar::empty_date);
    mserial->setText(QStringLiteral("0"));
    mattach->clear();
    final_text = QStringLiteral("0");
    mperson->clear();
    mperson_code->setText(QStringLiteral("0"));
    mno_person->setText(QStringLiteral("0"));
    mstock->clear();
    mstock_code->setText(QStringLiteral("0"));
    for (QLineEdit* b : {stock_list, MIN_OUT, mstation, person_list})
        b->clear();
    for (QCheckBox* b : {mbatel, MASLAH, mcontrol_green, mcontrol_red})
        b->setChecked(false);
    for (QLineEdit* b : {mnum_distribute, mnum_gomrok, mcar_driver, mnum_barnameh, mname_driver, mno_car, mname_barnameh})
        b->clear();
    mdate_distribute->set_date_text(calendar::empty_date);
    // The element type is spelled out because the list mixes line edits, date boxes and check
    // boxes, from which no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{mnum_distribute, mnum_gomrok, mdate_distribute, mcar_driver,
                                                       mnum_barnameh, mname_driver, mno_car, mname_barnameh, mbatel,
                                                       MASLAH, mcontrol_green, mcontrol_red, MDATE, mserial})
        w->setEnabled(false);
    if (which_ == store_document::issue)
        for (QWidget* w : std::initializer_list<QWidget*>{mstation, MIN_OUT})
            w->setEnabled(false);
    SSDBGRID1->setEnabled(true);
}

// Leads to the opposite kind: a receipt opens the issue viewer and an issue opens the receipt
// viewer. The receipt's rule has no existence step, so its table, kinds and message stay empty.
// The issue's rule looks in stock_book for kind 1, the receipt's no_sanad.
link_rule stock_viewer::reference_link() const {
    if (which_ == store_document::receipt)
        return {{link_step::zero_stops}, {}, {}, {}, QStringLiteral("stock_haval_view"),
                &records_to_show::haval_to_show};
    return {{link_step::must_exist, link_step::zero_stops}, QStringLiteral("stock_book"), {1},
            texts::no_such_document, QStringLiteral("stock_resid_view"), &records_to_show::resid_to_show};
}

// The kinds are left empty because tolid_generate is declared with a serial and a company but no
// no_sanad to filter on.
link_rule stock_viewer::card_link() const {
    // The card is checked by its serial and opened by it: its number may differ.
    return {{link_step::zero_stops, link_step::must_exist, link_step::needs_right}, QStringLiteral("tolid_generate"),
            {}, texts::no_such_card, QStringLiteral("tolid_generate_view"), &records_to_show::tolid_serial_to_show};
}

// Two facts choose the target: the viewer's kind and the return flag. A receipt with flag 0 looks
// for kind 2 and opens kharid_sanad_view; with flag 1 it looks for kinds 5 and 7 and opens
// sale_return_view. An issue goes the other way, to kind 1 or to kinds 6 and 8. A blank flag reads
// as 0.
link_rule stock_viewer::invoice_link() const {
    const bool is_return = mno_kharid_forosh->text().trimmed().toLongLong() != 0;
    // Only the table is settled here. The kinds, form and entry are placeholders, the entry a null
    // pointer, so every branch below must set all three.
    link_rule r = existing_link(QStringLiteral("sale_book"), {}, {}, nullptr);
    if (which_ == store_document::receipt) {
        r.kinds = is_return ? std::vector<int>{5, 7} : std::vector<int>{2};
        r.form = is_return ? QStringLiteral("sale_return_view") : QStringLiteral("kharid_sanad_view");
        // The entry follows the book and not the viewer: a sale return uses the same
        // sale_sanad_to_show as a plain sale opened from an issue.
        r.entry = is_return ? &records_to_show::sale_sanad_to_show : &records_to_show::kharid_sanad_to_show;
    } else {
        r.kinds = is_return ? std::vector<int>{6, 8} : std::vector<int>{1};
        r.form = is_return ? QStringLiteral("kharid_return_view") : QStringLiteral("sale_sanad_view");
        r.entry = is_return ? &records_to_show::kharid_sanad_to_show : &records_to_show::sale_sanad_to_show;
    }
    return r;
}

// Blank or non-numeric text becomes 0, and it is left to the rule's steps to deal with that. The
// lookup and the opening run inside run_reported(), as the document read does, and messages go
// through the window's own notice prompt.
void stock_viewer::press(const link_rule& rule, const QLineEdit* box) {
    browse::run_reported(ask(), [&] {
        press_link(conn(), rule, box->text().trimmed().toLongLong(), ask().notice);
    });
}

}  // namespace viewers::stock
