/*
 * Shows one accounting voucher in a window: its head, a grid of lines, the balance, and lower tabs
 * that follow the current line. The constructor builds the widgets and then loads; load applies
 * the settings, reads the voucher into document_ and lets swap copy it to the widgets. From then
 * on the grid drives the screen: a change of row refills the link boxes, captions and names, and
 * losing the focus renews the totals from the cells. The link buttons act on what those boxes and
 * captions hold at the moment of the press, so they must be kept in step with the current line.
 */
#include "viewers/accounting/voucher_viewer.h"

#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/shown_box.h"
#include "startup/forms/main_form.h"
#include "viewers/kit/document_view_parts.h"
#include "viewers/kit/page_tab.h"
#include "viewers/kit/viewer_texts.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

namespace viewers::accounting {

using startup::records_to_show;

viewer_row voucher_viewer_row() {
    return {QStringLiteral("hasab_sanad_view"),
            QStringLiteral("سند حسابداري  & حسابداري مالي"),
            &records_to_show::hasab_sanad_to_show,
            13,
            QStringLiteral("سند حسابداري"),
            QStringLiteral(" سند حسابداري به شماره پيگيري "),
            QStringLiteral("سند حسابداري به شماره پيگيري "),
            1,
            QStringLiteral("تصوير "),
            QStringLiteral("hasab_sanad_save"),
            1};
}

namespace {

// Each caption names what a press will bring, not what is on view: the button offers the codes
// while the names are shown.
const QString show_codes_caption = QStringLiteral("كد حساب");
const QString show_names_caption = QStringLiteral("نام حساب");

// The lines grid's design: captions and widths in twips; the carried
// columns are hidden, the settings show the centre, project, contract and
// second-detail columns, the current line the currency and quantity ones.
std::vector<ui::grid_column> line_columns() {
    // The captions are matched to line_fields() by index, so a new field needs its caption at the
    // same place. Widths are listed for the first nine columns alone; the test on i keeps the
    // lookup inside that array and gives the rest 1000 twips.
    const char* captions[34] = {"نام معين", "كد معين", "نام تفصيلي", "كد تفصيلي", "مركز", "پروژه", "شرح",
                                "بدهكار", "بستانكار", "number1", "number2", "number3", "number4", "ارز خارجي",
                                "نوع ارز", "نرخ تبديل", "تعداد", "نرخ تبديل", "c_quantity", "c_dollar",
                                "c_group_taf", "c_control_save", "c_control_aghdam", "taf_ok", "kharid", "forosh",
                                "تفصيلي 2", "شماره قرارداد", "nagad", "no_nagad", "anbar", "no_anbar", "dabir",
                                "no_dabir"};
    const int widths[9] = {2500, 1500, 2500, 1200, 700, 700, 3500, 1500, 1500};
    std::vector<ui::grid_column> c;
    const QStringList& fields = line_fields();
    for (int i = 0; i < 34; ++i) {
        ui::grid_column g{fields[i], QString::fromUtf8(captions[i]), i < 9 ? widths[i] : 1000};
        // Only the amounts take keys (the screen's own sums); nothing is stored.
        g.read_only = i != column::debit && i != column::credit;
        g.digits_only = !g.read_only;
        c.push_back(g);
    }
    return c;
}

}  // namespace

voucher_viewer::voucher_viewer(db::connection* conn, browse::prompts ask, QWidget* parent)
    : viewer_frame(conn, voucher_viewer_row(), std::move(ask), parent) {
    build();
    load();
}

// The tracking number is read back from its box, not from document_; an emptied box gives 0.
qint64 voucher_viewer::shown_number() const { return mpaygir->text().trimmed().toLongLong(); }

void voucher_viewer::build() {
    QWidget* page = nullptr;
    QVBoxLayout* page_layout = nullptr;
    SSTab1 = entry_tabs(this, QStringLiteral("ورود اطلاعات"), page, page_layout);

    head_grid head(page_layout, 4);
    auto add = [&head, page](const QString& label, QWidget* box) { head.add(new QLabel(label, page), box); };
    mserial = ui::locked_box(page, "mserial");
    add(QStringLiteral("شماره سند"), mserial);
    MDATE = ui::locked_date(page, "MDATE", true);
    add(QStringLiteral("تاريخ سند"), MDATE);
    mpaygir = ui::locked_box(page, "mpaygir", true);
    add(QStringLiteral("شماره پيگيري"), mpaygir);
    mradif_date = ui::locked_box(page, "mradif_date");
    add(QStringLiteral("رديف تاريخ"), mradif_date);
    mcopy = ui::locked_box(page, "mcopy");
    add(QStringLiteral("نسخه"), mcopy);
    mstation = ui::locked_box(page, "mstation");
    ui::install_focus_pass(mstation);
    add(QStringLiteral("نوع سند"), mstation);

    auto* marks = new QHBoxLayout;
    mcontrol_red = ui::passing_mark(page, "mcontrol_red", QString());
    mcontrol_green = ui::passing_mark(page, "mcontrol_green", QString());
    final = final_button(page);
    mcon_hasab = new QPushButton(show_codes_caption, page);
    mcon_hasab->setObjectName(QStringLiteral("mcon_hasab"));
    mcon_hasab->setAutoDefault(false);
    for (QWidget* w : std::initializer_list<QWidget*>{mcontrol_red, mcontrol_green, final, mcon_hasab})
        marks->addWidget(w);
    marks->addStretch(1);
    page_layout->addLayout(marks);
    connect(mcon_hasab, &QPushButton::clicked, this, [this] { switch_names_and_codes(); });

    SSDBGRID1 = ui::document_grid(page, "SSDBGRID1");
    SSDBGRID1->set_columns(line_columns());
    SSDBGRID1->set_enter_rule(ui::enter_rule::as_tab);
    // A deleted row leaves the screen only, without a question.
    SSDBGRID1->set_allow_delete(true);
    // Leaves the names, the codes, the explanation and the two amounts in view. The hidden columns
    // still matter as data, because show_current_line reads codes and flags out of their cells.
    for (int c = column::center; c < 34; ++c)
        if (c != column::debit && c != column::credit && c != 6)
            SSDBGRID1->setColumnHidden(c, true);
    SSDBGRID1->installEventFilter(this);
    // Moves within a row are ignored, since show_current_line goes to the database for names each
    // time it runs.
    connect(SSDBGRID1, &ui::item_grid::currentCellChanged, this, [this](int now, int, int before, int) {
        if (now != before)
            show_current_line();
    });
    page_layout->addWidget(SSDBGRID1, 1);
    ui::show_at_least_rows(*SSDBGRID1, 4);

    auto* sums = new QHBoxLayout;
    sums->addStretch(1);
    Text4 = ui::locked_box(page, "Text4", true);
    Text4->setText(QStringLiteral("مانده"));
    Text4->setMaximumWidth(ui::twips_to_pixels(800));
    con_mandeh = new QLabel(page);
    con_mandeh->setObjectName(QStringLiteral("con_mandeh"));
    mandeh = new QLabel(page);
    mandeh->setObjectName(QStringLiteral("mandeh"));
    sum_debit = new QLabel(page);
    sum_debit->setObjectName(QStringLiteral("sum_debit"));
    sum_credit = new QLabel(page);
    sum_credit->setObjectName(QStringLiteral("sum_credit"));
    for (QWidget* w : std::initializer_list<QWidget*>{Text4, con_mandeh, mandeh, sum_debit, sum_credit})
        sums->addWidget(w);
    page_layout->addLayout(sums);

    build_lower_tabs(page);
    voucher_pages_ = new page_tab(nullptr, row().picture_kind, SSTab1);
    // The handler below captures this index by value, so a tab inserted before this one afterwards
    // would make its comparison match another page.
    const int pictures = SSTab1->addTab(voucher_pages_, row().page_caption);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this, pictures](int now) {
        // The pages are the voucher number's, read after the first activation.
        if (viewer_activated() && now == pictures)
            voucher_pages_->load_pages(mserial->text().trimmed().toLongLong(), startup::login_state().active_company);
    });
    pages = voucher_pages_;
    resize(1000, 680);
}

void voucher_viewer::build_lower_tabs(QWidget* page) {
    SSTab2 = lower_tabs(page);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    page->layout()->addWidget(SSTab2);

    auto* names = new QWidget(SSTab2);
    SSTab2->addTab(names, QStringLiteral("نام حساب"));
    auto* names_grid = new QGridLayout(names);
    int r = 0;
    // Places label and box as pairs, three pairs to a row. For the fifth box, projehname, r is 4:
    // the row is 4 / 3 = 1, the label goes in column (4 % 3) * 2 = 2 and the box in column 3.
    auto name_box = [&](const char* name, const char* label) {
        QLineEdit* b = ui::shown_box(names, name);
        names_grid->addWidget(new QLabel(QString::fromUtf8(label), names), r / 3, (r % 3) * 2);
        names_grid->addWidget(b, r / 3, (r % 3) * 2 + 1);
        ++r;
        return b;
    };
    colname = name_box("colname", "کل");
    moeinname = name_box("moeinname", "معين");
    tafname = name_box("tafname", "تفصيلي");
    centername = name_box("centername", "مرکز");
    projehname = name_box("projehname", "پروژه");
    Text1 = name_box("Text1", "قرارداد");

    auto* links = new QWidget(SSTab2);
    SSTab2->addTab(links, QStringLiteral("پيگيري"));
    auto* grid = new QGridLayout(links);
    auto label = [links](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), links);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Label_kharid = label("Label_kharid", "خريد");
    Label_forosh = label("Label_forosh", "فروش");
    Label_anbar = label("Label_anbar", "حواله انبار");
    Label_nagad = label("Label_nagad", "نقدينگي");
    MKHARID = ui::shown_box(links, "MKHARID");
    MSALE = ui::shown_box(links, "MSALE");
    MANBAR = ui::shown_box(links, "MANBAR");
    MNO_ANBAR = ui::shown_box(links, "MNO_ANBAR");
    MNAGAD = ui::shown_box(links, "MNAGAD");
    MNO_NAGAD = ui::shown_box(links, "MNO_NAGAD");
    MCHECK = ui::shown_box(links, "MCHECK");
    MGHARAR = ui::shown_box(links, "MGHARAR");
    // mno_kharid, MNO_ANBAR and MNO_NAGAD are hidden and serve as storage for the current line's
    // codes. captions_for gets its input from them, and store_link reads MNO_ANBAR to choose
    // between receipt and issue.
    mno_kharid = ui::shown_box(links, "mno_kharid");
    mno_kharid->hide();
    MNO_ANBAR->hide();
    MNO_NAGAD->hide();
    QLabel* Label_gharar = label("Label_gharar", "قرارداد");
    SSCommand9 = link_button(links, "SSCommand9", Label_kharid);
    SSCommand3 = link_button(links, "SSCommand3", Label_forosh);
    SSCommand12 = link_button(links, "SSCommand12", Label_anbar);
    SSCommand10 = link_button(links, "SSCommand10", Label_nagad);
    SSCommand11 = link_button(links, "SSCommand11", Label_gharar);
    SSCommand2 = link_button(links, "SSCommand2", QStringLiteral("دفتر حسابداري"));
    const std::tuple<QLabel*, QLineEdit*, QPushButton*> rows[] = {
        {Label_kharid, MKHARID, SSCommand9}, {Label_forosh, MSALE, SSCommand3}, {Label_anbar, MANBAR, SSCommand12},
        {Label_nagad, MNAGAD, SSCommand10},  {Label_gharar, MGHARAR, SSCommand11},
        {label("Label_check", "تفصيلي 2"), MCHECK, nullptr}};
    int line = 0;
    for (const auto& [l, box, button] : rows) {
        grid->addWidget(l, line, 0);
        grid->addWidget(box, line, 1);
        if (button)
            grid->addWidget(button, line, 2);
        ++line;
    }
    grid->addWidget(SSCommand2, line, 2);
    grid->setColumnStretch(3, 1);
    // The rule is worked out inside the handler because it depends on captions and codes that
    // change with the current line; built here once, it would be fixed before any line is shown.
    connect(SSCommand9, &QPushButton::clicked, this, [this] { press(purchase_link(), MKHARID); });
    connect(SSCommand3, &QPushButton::clicked, this, [this] { press(sales_link(), MSALE); });
    connect(SSCommand12, &QPushButton::clicked, this, [this] { press(store_link(), MANBAR); });

    auto* remarks = new QWidget(SSTab2);
    SSTab2->addTab(remarks, texts::remarks_page);
    auto* remarks_layout = new QVBoxLayout(remarks);
    mattach = ui::locked_box(remarks, "mattach");
    remarks_layout->addWidget(mattach);
    remarks_layout->addStretch(1);

    auto* ataf = new QWidget(SSTab2);
    SSTab2->addTab(ataf, QStringLiteral("عطف"));
    auto* ataf_grid = new QGridLayout(ataf);
    mnumber_ataf = ui::locked_box(ataf, "mnumber_ataf", true);
    mdate_ataf = ui::locked_date(ataf, "mdate_ataf", true);
    mdesc_ataf = ui::locked_box(ataf, "mdesc_ataf");
    ataf_grid->addWidget(new QLabel(QStringLiteral("شماره عطف"), ataf), 0, 0);
    ataf_grid->addWidget(mnumber_ataf, 0, 1);
    ataf_grid->addWidget(new QLabel(QStringLiteral("تاريخ عطف"), ataf), 1, 0);
    ataf_grid->addWidget(mdate_ataf, 1, 1);
    ataf_grid->addWidget(new QLabel(QStringLiteral("شرح عطف"), ataf), 2, 0);
    ataf_grid->addWidget(mdesc_ataf, 2, 1);

    reply.build(SSTab2, *this);
    // Has to come before the renaming below, which finds the tab through the parent of
    // history.history and not by a fixed index.
    history.build(SSTab2);
    // The save history's page is named as the accounting program names it.
    SSTab2->setTabText(SSTab2->indexOf(history.history->parentWidget()), QStringLiteral("ثبت "));
}

void voucher_viewer::load() {
    const startup::login_state_values& login = startup::login_state();
    // Comes before the settings, the current line and show_names, which set column visibility
    // themselves and so have the last word over a restored layout.
    ui::use_grid_layout_file(*SSDBGRID1, row().form, 1);
    const db::row_set s = settings_row(QStringLiteral("hasab_setup"));
    if (s.record_count()) {
        // A setting whose column the table lacks reads as empty text, and in the next helper as
        // off, so the row is not asked for an unknown name.
        auto text = [&](const char* name) {
            return s.column_index(QString::fromLatin1(name)) >= 0 ? s.text(QString::fromLatin1(name)) : QString();
        };
        auto on = [&](const char* name) {
            return s.column_index(QString::fromLatin1(name)) >= 0 && s.field(QString::fromLatin1(name)).toInt() == 1;
        };
        mcontrol_red->setText(text("title_red"));
        mcontrol_green->setText(text("title_green"));
        // Hidden again after the layout step. They must stay in the rows even so: column 11 is
        // number3, by which names_for finds the general account.
        for (int c = 9; c <= 12; ++c)
            SSDBGRID1->setColumnHidden(c, true);
        if (on("gharar"))
            SSDBGRID1->setColumnHidden(column::gharar, false);
        const std::tuple<const char*, int, int> widths[] = {
            {"center", column::center, 700}, {"projeh", column::projeh, 700}, {"control_check", column::check_number, 1440}};
        for (const auto& [setting, c, twips] : widths)
            if (on(setting)) {
                SSDBGRID1->setColumnHidden(c, false);
                SSDBGRID1->setColumnWidth(c, ui::twips_to_pixels(twips));
            }
    }
    // Centres the window, then moves it left by half its width times the zoom percentage, but not
    // past the left edge. With a screen of 1920, a width of 1000 and a zoom of 20 the position is
    // 460 - 100 = 360; a zoom of 100 would give -40 and is held at 0.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(std::max(0, (screen->availableGeometry().width() - width()) / 2 - width() * login.zoom_percent / 200), 0);
    const qint64 number = entry_number();
    // document_ is assigned after read_voucher has returned, so a read that fails leaves found
    // false and swap shows the empty form.
    browse::run_reported(ask(), [&] { document_ = read_voucher(conn(), number, login.active_company); });
    swap(0);
    SSTab1->setCurrentIndex(0);
    show_names();
    finish_load(shown_number());
}

// Does not touch names_or_codes. That fits at load, where an empty value counts as names shown;
// called while it holds "1", the next press of the button would go in the wrong direction.
void voucher_viewer::show_names() {
    SSDBGRID1->setColumnHidden(column::moein_name, false);
    SSDBGRID1->setColumnHidden(column::taf_name, false);
    SSDBGRID1->setColumnHidden(column::moein_code, true);
    SSDBGRID1->setColumnHidden(column::taf_code, true);
    mcon_hasab->setText(show_codes_caption);
}

void voucher_viewer::show_totals(const balance& b) {
    sum_debit->setText(b.debit);
    sum_credit->setText(b.credit);
    mandeh->setText(b.amount);
    con_mandeh->setText(b.side);
}

// The argument is not used; what is shown depends on document_ alone. The grid is cleared first,
// so that a voucher that was not found leaves no earlier lines behind.
void voucher_viewer::swap(int) {
    SSDBGRID1->clear_rows();
    if (!document_.found) {
        empty_file();
        voucher_date = calendar::empty_date;
    } else {
        const voucher_head& h = document_.head;
        mserial->setText(h.serial);
        MDATE->set_date_text(h.date);
        voucher_date = h.date;
        mpaygir->setText(h.paygir);
        mradif_date->setText(h.radif_date);
        mattach->setText(h.attach);
        final_text = h.final_text;
        mcontrol_red->setChecked(h.control_red);
        mcontrol_green->setChecked(h.control_green);
        mcopy->setText(h.copy);
        mstation->setText(h.station);
        mnumber_ataf->setText(h.number_ataf);
        mdate_ataf->set_date_text(h.date_ataf);
        mdesc_ataf->setText(h.desc_ataf);
        // These are the first line's links. show_current_line writes the same boxes again from row
        // 0 below, and later from whichever line is current.
        MNAGAD->setText(h.nagad);
        MNO_NAGAD->setText(h.no_nagad);
        MKHARID->setText(h.kharid);
        MANBAR->setText(h.anbar);
        MNO_ANBAR->setText(h.no_anbar);
        MSALE->setText(h.sale);
        MGHARAR->setText(h.gharar);
        MCHECK->setText(h.check_number);
        SSDBGRID1->set_rows(document_.lines);
        show_totals(balance_at_load(document_.debit, document_.credit));
        final->setEnabled(true);
        final->setIcon(startup::data_form().ImageList1.picture(final_text != QLatin1String("0") ? 2 : 3));
        if (!document_.lines.empty())
            SSDBGRID1->setCurrentCell(0, column::moein_name);
        // Called outright because setting the current cell emits no currentCellChanged when that
        // cell is current already, and the boxes and captions would then stay unfilled.
        show_current_line();
    }
    // The referrals name the voucher by its tracking number, its saves by its serial.
    show_histories(shown_number(), mserial->text().trimmed().toLongLong());
}

void voucher_viewer::empty_file() {
    MDATE->set_date_text(calendar::empty_date);
    for (QLineEdit* b : {mserial, mcopy, MNO_NAGAD, MNO_ANBAR})
        b->setText(QStringLiteral("0"));
    for (QLineEdit* b : {mpaygir, mradif_date, MNAGAD, MKHARID, MANBAR, MSALE, MGHARAR, MCHECK})
        b->clear();
    final_text = QStringLiteral("0");
    mcontrol_red->setChecked(false);
    mcontrol_green->setChecked(false);
    show_totals({});
    for (QWidget* w : std::initializer_list<QWidget*>{final, MDATE, mserial, mcon_hasab, mpaygir, mcontrol_red,
                                                       mcontrol_green, mcopy, MKHARID, MSALE, MANBAR, MNO_ANBAR,
                                                       MNAGAD, MNO_NAGAD, MCHECK, MGHARAR})
        w->setEnabled(false);
    SSDBGRID1->setEnabled(true);
}

void voucher_viewer::show_current_line() {
    const int r = SSDBGRID1->currentRow();
    // With no current row, or one beyond the data rows, everything below the grid keeps the values
    // of the line before.
    if (r < 0 || r >= SSDBGRID1->data_row_count())
        return;
    auto cell = [&](int c) { return SSDBGRID1->cell(r, c); };
    MKHARID->setText(cell(column::kharid));
    MSALE->setText(cell(column::sale));
    // The hidden box takes dabir, not a purchase number: a non-zero value marks the line as a
    // return and changes both the purchase and the sale caption.
    mno_kharid->setText(cell(column::dabir));
    MANBAR->setText(cell(column::anbar));
    MNO_ANBAR->setText(cell(column::no_anbar));
    MNAGAD->setText(cell(column::nagad));
    MNO_NAGAD->setText(cell(column::no_nagad));
    // These captions are more than text: purchase_link and sales_link compare them to choose
    // between an invoice and a return, so the labels have to be set with each change of line.
    const link_captions captions = captions_for(mno_kharid->text(), MNO_ANBAR->text(), MNO_NAGAD->text());
    Label_kharid->setText(captions.kharid);
    Label_forosh->setText(captions.forosh);
    Label_anbar->setText(captions.anbar);
    // A line whose no_nagad is outside 1 to 4 keeps the caption of the line before: after a 3 and
    // then a 0 the label still reads "دريافت چک".
    if (!captions.nagad.isEmpty())
        Label_nagad->setText(captions.nagad);
    MCHECK->setText(cell(column::check_number));
    MGHARAR->setText(cell(column::gharar));

    // The current line decides for the whole grid: the three currency columns appear when its
    // c_dollar is 1 and go again on a line without it. Their widths are set anew each time,
    // replacing a width dragged by hand.
    const bool dollar = cell(column::c_dollar).trimmed() == QLatin1String("1");
    for (auto [c, twips] : {std::pair{column::no_dollar, 1000}, std::pair{column::dollar, 1500},
                            std::pair{column::dollar_change, 1000}}) {
        SSDBGRID1->setColumnHidden(c, !dollar);
        if (dollar)
            SSDBGRID1->setColumnWidth(c, ui::twips_to_pixels(twips));
    }
    const bool quantity = cell(column::c_quantity).trimmed() == QLatin1String("1");
    for (int c : {column::quantity, column::quantity_change}) {
        SSDBGRID1->setColumnHidden(c, !quantity);
        if (quantity)
            SSDBGRID1->setColumnWidth(c, ui::twips_to_pixels(1000));
    }
    // Filled inside the reported call and used after it, so a failed lookup leaves these names
    // empty instead of keeping those of the line before. The moein and taf names need no query, as
    // the grid carries them.
    line_names names;
    const int company = startup::login_state().active_company;
    browse::run_reported(ask(), [&] {
        names = names_for(conn(), cell(column::number3), cell(column::center), cell(column::projeh), company);
    });
    colname->setText(names.col);
    moeinname->setText(cell(column::moein_name));
    tafname->setText(cell(column::taf_name));
    centername->setText(names.center);
    projehname->setText(names.projeh);
}

// Works from the cells on screen and not from document_, so amounts typed over and rows deleted
// are counted as they now stand.
void voucher_viewer::total_cells() {
    std::vector<QString> debit, credit;
    const int n = SSDBGRID1->data_row_count();
    debit.reserve(std::size_t(n));
    credit.reserve(std::size_t(n));
    for (int r = 0; r < n; ++r) {
        debit.push_back(SSDBGRID1->cell(r, column::debit));
        credit.push_back(SSDBGRID1->cell(r, column::credit));
    }
    show_totals(balance_of_cells(debit, credit));
}

// Opening a cell editor also takes the focus from the grid; the editing() test keeps that case
// from summing a half-typed amount. The event goes on to the base class either way.
bool voucher_viewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SSDBGRID1 && event->type() == QEvent::FocusOut && !SSDBGRID1->editing())
        total_cells();
    return viewer_frame::eventFilter(watched, event);
}

void voucher_viewer::switch_names_and_codes() {
    if (!viewer_activated())
        return;
    // names_or_codes is empty or "0" while names are shown and "1" while codes are. The first
    // press starts from empty, goes from names to codes and leaves "1"; the second goes back and
    // leaves "0".
    const bool names_shown = names_or_codes.isEmpty() || names_or_codes == QLatin1String("0");
    const int from_a = names_shown ? column::moein_name : column::moein_code;
    const int to_a = names_shown ? column::moein_code : column::moein_name;
    const int from_b = names_shown ? column::taf_name : column::taf_code;
    const int to_b = names_shown ? column::taf_code : column::taf_name;
    // Read before the columns are hidden, since Qt reports 0 as the width of a hidden column. Each
    // column that appears then takes the width of the one it replaces.
    const int width_a = SSDBGRID1->columnWidth(from_a), width_b = SSDBGRID1->columnWidth(from_b);
    SSDBGRID1->setColumnHidden(from_a, true);
    SSDBGRID1->setColumnHidden(from_b, true);
    SSDBGRID1->setColumnHidden(to_a, false);
    SSDBGRID1->setColumnHidden(to_b, false);
    SSDBGRID1->setColumnWidth(to_a, width_a);
    SSDBGRID1->setColumnWidth(to_b, width_b);
    mcon_hasab->setText(names_shown ? show_names_caption : show_codes_caption);
    names_or_codes = names_shown ? QStringLiteral("1") : QStringLiteral("0");
    SSDBGRID1->setFocus();
    // The current cell may lie in a column just hidden, so it moves to a visible one. This also
    // returns to the first line, and a change of row refills the boxes below the grid.
    if (SSDBGRID1->data_row_count() > 0)
        SSDBGRID1->setCurrentCell(0, to_a);
}

namespace {

// Holds what the purchase, sale and store links have in common: the same three steps in the same
// order. The callers vary the table, the kinds, the message, the form and the field of
// records_to_show.
link_rule quiet_link(const QString& table, std::vector<int> kinds, const QString& missing, const QString& form,
                     double records_to_show::*entry) {
    return {{link_step::quiet_right, link_step::zero_stops, link_step::must_exist}, table, std::move(kinds), missing,
            form, entry};
}

}  // namespace

// The choice rests on the exact text of the label, so the word here, in captions_for and in
// build_lower_tabs must be spelled alike; one different letter would send plain purchases to the
// return form. With dabir 12 the caption is "مرجوعي خريد" and the rule carries kinds 6 and 8
// instead of 2.
link_rule voucher_viewer::purchase_link() const {
    if (Label_kharid->text() != QLatin1String("خريد"))
        return quiet_link(QStringLiteral("sale_book"), {6, 8}, QStringLiteral(" خطا اين شماره فاکتور مرجوعي خريد وجود ندارد "),
                          QStringLiteral("kharid_return_view"), &records_to_show::kharid_sanad_to_show);
    return quiet_link(QStringLiteral("sale_book"), {2}, QStringLiteral(" خطا اين شماره فاکتور خريد وجود ندارد "),
                      QStringLiteral("kharid_sanad_view"), &records_to_show::kharid_sanad_to_show);
}

// The same exact-text test on the sale caption: kinds 5 and 7 for a return, 1 for a plain sale.
// Both outcomes share sale_sanad_to_show and differ in the form.
link_rule voucher_viewer::sales_link() const {
    if (Label_forosh->text() != QLatin1String("فروش"))
        return quiet_link(QStringLiteral("sale_book"), {5, 7}, QStringLiteral(" خطا اين شماره فاکتور مرجوعي فروش وجود ندارد "),
                          QStringLiteral("sale_return_view"), &records_to_show::sale_sanad_to_show);
    return quiet_link(QStringLiteral("sale_book"), {1}, QStringLiteral(" خطا اين شماره فاکتور فروش وجود ندارد "),
                      QStringLiteral("sale_sanad_view"), &records_to_show::sale_sanad_to_show);
}

// Goes by the code and not by the caption, with the same test as captions_for: 1 is a receipt, and
// anything else, an empty code included, is an issue.
link_rule voucher_viewer::store_link() const {
    if (MNO_ANBAR->text().trimmed().toLongLong() == 1)
        return quiet_link(QStringLiteral("stock_book"), {1}, QStringLiteral(" خطا اين شماره رسيد انبار وجود ندارد "),
                          QStringLiteral("stock_resid_view"), &records_to_show::resid_to_show);
    return quiet_link(QStringLiteral("stock_book"), {2}, QStringLiteral(" خطا اين شماره حواله انبار وجود ندارد "),
                      QStringLiteral("stock_haval_view"), &records_to_show::haval_to_show);
}

// The number is taken from the box at the moment of the press; empty or non-numeric text becomes
// 0, the case the rule's zero_stops step is listed for.
void voucher_viewer::press(const link_rule& rule, const QLineEdit* box) {
    browse::run_reported(ask(), [&] { press_link(conn(), rule, box->text().trimmed().toLongLong(), ask().notice); });
}

}  // namespace viewers::accounting
