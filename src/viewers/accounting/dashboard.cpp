/*
 * Builds and fills the financial management dashboard: four picture tabs of figures and one of
 * help text. The constructor lays out the widgets, then load() sets the fixed rows, the cut-off
 * date and the company and ends in refresh(). refresh() empties the panels it is about to fill and
 * starts a background fill, which reads the figures panel by panel and hands each result over as a
 * step for the screen. Choosing another company changes company_ and goes through refresh() again.
 * Each grid sits in a group box that carries its caption and is the frame a click enlarges.
 */
#include "viewers/accounting/dashboard.h"

#include "platform/db/connection.h"
#include "platform/report/number_format.h"
#include "platform/text/persian_date.h"
#include "platform/ui/activation.h"
#include "platform/ui/cell_width.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/login_state.h"
#include "viewers/accounting/dashboard_figures.h"
#include "platform/pictures/pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

namespace viewers::accounting {

namespace {

const QString caption = QStringLiteral(
    "داشبورد مديريت مالي -  داشبورد مديريتي متناسب با نياز کاربران طراحي ميگردد");
// Indexed by tab number, so the order must stay that of the pages in build() and of tab_pictures
// there.
const char* const tab_tips[5] = {"اطلاعات مالي", "خريد و فروش", "ساخت و توليد", "پرسنلي و حقوق دستمزد", "راهنما"};
const QString from_year_start = QStringLiteral("توليد از ابتداي سال");

QString panel_amount(const db::decimal& d) { return report::format_decimal(d, QStringLiteral("###,###")); }
QString with_zero(const db::decimal& d) { return report::format_decimal(d, QStringLiteral("###,##0")); }

// A read-only panel grid in a captioned frame on `page`.
ui::item_grid* panel(QWidget* page, QGridLayout* layout, const char* name, const std::vector<const char*>& columns,
                     int row, int column, int row_span = 1, int column_span = 1) {
    // The grid's parent is this box and the box's parent is the page. caption_of(), set_caption()
    // and toggle() climb that chain, so no widget may be put in between.
    auto* box = new QGroupBox(page);
    box->setObjectName(QString::fromLatin1(name) + QStringLiteral("_frame"));
    auto* inner = new QVBoxLayout(box);
    ui::item_grid* grid = ui::document_grid(box, name);
    std::vector<ui::grid_column> c;
    for (const char* caption_text : columns) {
        ui::grid_column g{QString::fromUtf8(caption_text), QString::fromUtf8(caption_text), 1500};
        g.read_only = true;
        c.push_back(g);
    }
    grid->set_columns(std::move(c));
    grid->set_view_only();
    inner->addWidget(grid);
    layout->addWidget(box, row, column, row_span, column_span);
    return grid;
}

QLineEdit* total_box(QWidget* parent, const char* name, const QString& tip) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(true);
    b->setToolTip(tip);
    return b;
}

// The column of `grid` as wide as the longest of the fixed names it shows.
void room_for_names(ui::item_grid* grid, int column, const QStringList& names) {
    // Starting from the present width lets the column grow but not shrink: with 80 now and names
    // needing 60 and 120, it becomes 120.
    int widest = grid->columnWidth(column);
    for (const QString& name : names)
        widest = std::max(widest, ui::cell_width_for(*grid, name));
    grid->setColumnWidth(column, widest);
}

// The production tab's fixed rows: the figure beside the name of each.
std::vector<QStringList> production_rows(int year) {
    // Each row is figure first, name second, matching the columns of SSDBGrid12. For the year 1403
    // the last two names end in 1402 and 1401.
    return {{QStringLiteral("0"), QStringLiteral("ميزان توليد از اول ماه")},
            {QStringLiteral("0"), QStringLiteral("برنامه توليد اين ماه")},
            {QStringLiteral("0"), QStringLiteral("ميانگين توليد ماههاي گذشته")},
            {QStringLiteral("0"), QStringLiteral("کل ميزان توليد سال جاري")},
            {QStringLiteral("0"), QStringLiteral("ميزان توليد سال ") + QString::number(year - 1)},
            {QStringLiteral("0"), QStringLiteral(" ميزان توليد سال ") + QString::number(year - 2)}};
}

// Takes the second cell of each row, where production_rows() and payroll_rows() both put the name.
QStringList names_of(const std::vector<QStringList>& rows) {
    QStringList names;
    for (const QStringList& r : rows)
        names << r.value(1);
    return names;
}

std::vector<QStringList> payroll_rows(const payroll_sums& p) {
    // The order of the cells is that of the columns of SSDBGrid4. build() also calls this with
    // empty sums, just to measure the names.
    return {{QString::number(p.count_person), QStringLiteral("تعداد کل پرسنل")},
            {with_zero(p.khales), QStringLiteral(" کل حقوق پرداختي")},
            {with_zero(p.maliat), QStringLiteral("کل ماليات پرداختي")},
            {with_zero(p.bimeh30), QStringLiteral(" کل بيمه پرداختي 30 درصد")},
            {with_zero(p.bimeh23), QStringLiteral(" کل بيمه پرداختي 23 درصد")},
            {with_zero(p.sum_add_work), QStringLiteral(" کل اضافه کار پرداختي")},
            {with_zero(p.sum_adding), QStringLiteral(" کل مزاياي پرداختي")}};
}

}  // namespace

// A null `conn` is allowed and means the shared connection, which conn() looks up at each use.
hasab_dashbord::hasab_dashbord(db::connection* conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(conn), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("hasab_dashbord"));
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    build();
    ui::on_activation(this, [this] {
        // The information reads in the style's normal text colour; its
        // engraving, one pixel down and aside, in the style's light colour.
        Label13->setStyleSheet(QStringLiteral("color: ") + palette().color(QPalette::Light).name());
        Label7->setStyleSheet(QStringLiteral("color: ") + palette().color(QPalette::WindowText).name());
        activated_ = true;
    });
    ui::install_escape_close(this);
    // A failure in the fill arrives as a stored exception. Rethrowing it inside run_reported()
    // gives it the same report as an error raised directly. The handler is set before load(),
    // because load() already starts the first fill.
    fill_.on_end = [this](bool, std::exception_ptr failure) {
        if (failure)
            browse::run_reported(ask_, [&] { std::rethrow_exception(failure); });
    };
    load();
}

db::connection& hasab_dashbord::conn() const { return conn_ ? *conn_ : db::shared(); }

void hasab_dashbord::build() {
    auto* top = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);
    QWidget* pages[5];
    QGridLayout* grids[5];
    for (int i = 0; i < 5; ++i) {
        pages[i] = new QWidget(SSTab1);
        grids[i] = new QGridLayout(pages[i]);
        SSTab1->addTab(pages[i], QString());
        // The tabs are pictures; their tips say which is which.
        static const char* const tab_pictures[5] = {"finances", "trade", "production", "payroll", "help"};
        SSTab1->setTabIcon(i, ui::meaning_icon(tab_pictures[i]));
    }
    // The first addTab() makes tab 0 current before the signal below is connected, so its tip has
    // to be set by hand.
    SSTab1->setToolTip(QString::fromUtf8(tab_tips[0]));
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) {
        // Qt sends -1 when no tab is current; the test keeps such an index away from tab_tips.
        if (i < 0 || i > 4)
            return;
        SSTab1->setTabText(i, QString());
        SSTab1->setToolTip(QString::fromUtf8(tab_tips[i]));
    });

    // Financial figures.
    auto* company_row = new QHBoxLayout;
    company_row->addWidget(new QLabel(QStringLiteral("نام شركت"), pages[0]));
    // Column 0, the name, is the one shown; column 1 holds the number, which load() and
    // choose_company() read back as the company.
    list_company = new ui::data_combo(QStringLiteral("list_company"), {QStringLiteral("نام"), QStringLiteral("شماره")}, 0,
                                      pages[0]);
    list_company->notice = [this](const QString& t) { ask_.notice(t); };
    company_row->addWidget(list_company, 1);
    grids[0]->addLayout(company_row, 0, 0);
    auto* info = new QWidget(pages[0]);
    auto* info_layout = new QGridLayout(info);
    Label13 = new QLabel(info);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label7 = new QLabel(info);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label13->setContentsMargins(1, 1, 0, 0);
    // Both labels share one cell. Label7 is made later and so lies on top, while the margin of
    // Label13 moves its text by one pixel. The effect needs equal texts, so whoever sets one must
    // set the other.
    info_layout->addWidget(Label13, 0, 0);
    info_layout->addWidget(Label7, 0, 0);
    grids[0]->addWidget(info, 1, 0);
    // Spans rows 0 and 1, which puts it beside both the company box and the information text.
    SSDBGrid1 = panel(pages[0], grids[0], "SSDBGrid1", {"مبلغ", "نام بانک و صندوق"}, 0, 1, 2);
    SSDBGrid2 = panel(pages[0], grids[0], "SSDBGrid2", {"مبلغ", "سررسيد", "نام شخص"}, 2, 0);
    SSDBGrid3 = panel(pages[0], grids[0], "SSDBGrid3", {"مبلغ ", "سررسيد", "شخص"}, 2, 1);
    SSDBGrid10 = panel(pages[0], grids[0], "SSDBGrid10",
                       {"مانده بستانكار", "مانده بدهكار", "جمع بستانكار", "جمع بدهكار", "نام تفصيلي - فقط اشخاص",
                        "کد تفصيلي"},
                       3, 0, 1, 2);
    // The choice counts only if the combo's chosen_row() agrees with the activated index;
    // otherwise company_ and the figures stay as they are.
    connect(list_company, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        if (list_company->chosen_row() == row)
            choose_company(row);
    });

    // Sales and purchases.
    SSDBGrid7 = panel(pages[1], grids[1], "SSDBGrid7", {"مبلغ", "سامانه موديان", "شماره فاکتور"}, 0, 0);
    SSDBGrid9 = panel(pages[1], grids[1], "SSDBGrid9", {"مبلغ", "سامانه موديان", "شماره فاکتور"}, 0, 1);
    SSDBGrid5 = panel(pages[1], grids[1], "SSDBGrid5", {"مانده", "مبلغ فاکتور", "نام خريدار"}, 1, 0);
    SSDBGrid6 = panel(pages[1], grids[1], "SSDBGrid6", {"مانده", "مبلغ فاکتور", "نام فروشنده"}, 1, 1);
    set_caption(SSDBGrid7, QStringLiteral("فاکتورهاي فروش"));
    set_caption(SSDBGrid9, QStringLiteral("فاکتورهاي خريد"));
    auto* totals = new QGroupBox(pages[1]);
    totals->setObjectName(QStringLiteral("SSPanel1"));
    auto* totals_layout = new QGridLayout(totals);
    const QString with_tax = QStringLiteral("با ارزش افزوده"), before_tax = QStringLiteral("بدون ارزش افزوده");
    sale_final = total_box(totals, "sale_final", with_tax);
    sale = total_box(totals, "sale", before_tax);
    sale_return_final = total_box(totals, "sale_return_final", with_tax);
    sale_return = total_box(totals, "sale_return", before_tax);
    kharid_final = total_box(totals, "kharid_final", with_tax);
    kharid = total_box(totals, "kharid", before_tax);
    kharid_return_final = total_box(totals, "kharid_return_final", with_tax);
    kharid_return = total_box(totals, "kharid_return", before_tax);
    // Each entry holds the label, the box with tax and the box before tax. The first row thus puts
    // the label in column 0, `sale` in column 1 and `sale_final` in column 2.
    const std::tuple<const char*, QLineEdit*, QLineEdit*> total_rows[] = {
        {"جمع کل فروش", sale_final, sale},
        {"برگشت از فروش", sale_return_final, sale_return},
        {"جمع کل خريد", kharid_final, kharid},
        {"برگشت از خريد", kharid_return_final, kharid_return}};
    int r = 0;
    // Right to left: the label, the box before tax, the box with tax on the left.
    for (const auto& [label, left, right] : total_rows) {
        totals_layout->addWidget(new QLabel(QString::fromUtf8(label), totals), r, 0);
        totals_layout->addWidget(right, r, 1);
        totals_layout->addWidget(left, r, 2);
        ++r;
    }
    grids[1]->addWidget(totals, 2, 0, 1, 2);

    // Production.
    auto* production_row = new QHBoxLayout;
    production_row->addWidget(new QLabel(QStringLiteral("نام محصول"), pages[2]));
    tolid_list = new ui::data_combo(QStringLiteral("tolid_list"),
                                    {QStringLiteral("نام"), QStringLiteral("كد"), QStringLiteral("واحد")}, 0, pages[2]);
    tolid_list->notice = [this](const QString& t) { ask_.notice(t); };
    production_row->addWidget(tolid_list, 1);
    production_row->addWidget(new QLabel(QStringLiteral("ماه"), pages[2]));
    mmonth = new QComboBox(pages[2]);
    mmonth->setObjectName(QStringLiteral("mmonth"));
    for (int m = 1; m <= 12; ++m)
        mmonth->addItem(calendar::month_name(m));
    // Must follow the loop, because adding the first item to an empty combo selects it. With no
    // month chosen the text is empty, and month_caption falls back to the year's caption.
    mmonth->setCurrentIndex(-1);
    production_row->addWidget(mmonth);
    amroz2 = new QCheckBox(QStringLiteral("توليد امروز"), pages[2]);
    amroz2->setObjectName(QStringLiteral("amroz2"));
    production_row->addWidget(amroz2);
    grids[2]->addLayout(production_row, 0, 0, 1, 2);
    const std::vector<const char*> comparison{"درصد اختلاف", "تعداد اختلاف", "برنامه توليد", "ميزان توليد"};
    // Takes the list by value, so `comparison` stays at four columns and can be used again for
    // SSDBGrid13 with another last column.
    auto with = [](std::vector<const char*> v, const char* last) {
        v.push_back(last);
        return v;
    };
    SSDBGrid11 = panel(pages[2], grids[2], "SSDBGrid11", with(comparison, "نام محصول"), 1, 0);
    SSDBGrid12 = panel(pages[2], grids[2], "SSDBGrid12", {"ميزان توليد", "نام"}, 1, 1);
    SSDBGrid13 = panel(pages[2], grids[2], "SSDBGrid13", with(comparison, "ماه"), 2, 0, 1, 2);
    set_caption(SSDBGrid11, from_year_start);
    // The comparison's five columns take the room the two of the figures
    // beside it leave.
    grids[2]->setColumnStretch(0, 5);
    grids[2]->setColumnStretch(1, 3);
    // The row number isn't needed, since the captions are made from the text the combo shows after
    // the choice.
    connect(tolid_list, qOverload<int>(&QComboBox::activated), this, [this](int) {
        const QString text = tolid_list->currentText();
        set_caption(SSDBGrid13, text + QStringLiteral(" مقايسه توليد در ماههاي سال براي محصول "));
        set_caption(SSDBGrid12, text + QStringLiteral(" گزارش توليد براي محصول "));
    });
    // A blank month gives the caption for the whole year, otherwise the month's name is appended.
    // eventFilter() applies the same rule, so the two must be changed together.
    auto month_caption = [this] {
        const QString m = mmonth->currentText();
        set_caption(SSDBGrid11, m.trimmed().isEmpty() ? from_year_start : QStringLiteral("توليدات ماه ") + m);
    };
    connect(mmonth, qOverload<int>(&QComboBox::activated), this, month_caption);
    // Lets eventFilter() see the box lose the focus, for which QComboBox has no signal.
    mmonth->installEventFilter(this);
    // This box and the month box write the same caption, so the later action wins. The signal
    // `clicked` comes from the user's click and not from setChecked().
    connect(amroz2, &QCheckBox::clicked, this, [this](bool on) {
        set_caption(SSDBGrid11, on ? QStringLiteral("توليدات امروز") : from_year_start);
    });

    // Payroll.
    SSDBGrid4 = panel(pages[3], grids[3], "SSDBGrid4", {"مبلغ", "نام"}, 0, 0);
    SSDBGrid14 = panel(pages[3], grids[3], "SSDBGrid14",
                       {"مزاياي پرداختي", "اضافه کار پرداختي", "بيمه 23 درصد", "بيمه 30 درصد", "ماليات پرداختي",
                        "حقوق پرداختي", "تعداد پرسنل", "نام ماه"},
                       0, 1);

    mhelp = new QPlainTextEdit(pages[4]);
    mhelp->setObjectName(QStringLiteral("mhelp"));
    grids[4]->addWidget(mhelp, 0, 0);

    // The fixed names of the production and payroll rows read whole (the
    // years' names with a year of four figures).
    room_for_names(SSDBGrid12, 1, names_of(production_rows(9999)));
    // The empty sums serve for the names alone; the figures beside them aren't measured.
    room_for_names(SSDBGrid4, 1, names_of(payroll_rows({})));

    // Mouse presses on a scrolling view reach its viewport and not the view itself, so the filter
    // goes there. A new panel must be added here and to the list in eventFilter() to be
    // enlargeable.
    for (ui::item_grid* g : {SSDBGrid1, SSDBGrid2, SSDBGrid3, SSDBGrid4, SSDBGrid5, SSDBGrid6, SSDBGrid7, SSDBGrid9,
                             SSDBGrid10, SSDBGrid11, SSDBGrid12, SSDBGrid13, SSDBGrid14})
        g->viewport()->installEventFilter(this);
    // Has to come before load(), which works out the window's position from width().
    resize(1100, 720);
}

QString hasab_dashbord::caption_of(const ui::item_grid* grid) const {
    // A grid whose parent isn't a group box has no caption, and the result is an empty string.
    auto* box = qobject_cast<QGroupBox*>(grid->parentWidget());
    return box ? box->title() : QString();
}

void hasab_dashbord::set_caption(ui::item_grid* grid, const QString& text) {
    if (auto* box = qobject_cast<QGroupBox*>(grid->parentWidget()))
        box->setTitle(text);
}

bool hasab_dashbord::enlarged(const ui::item_grid* grid) const { return enlarged_ == grid; }

void hasab_dashbord::toggle(ui::item_grid* grid) {
    // An enlarged panel covers its whole tab; a second click puts it back.
    QWidget* frame = grid->parentWidget();
    QWidget* page = frame->parentWidget();
    // Suppose SSDBGrid2 is clicked with nothing enlarged: enlarge is true, its neighbours are
    // hidden and enlarged_ points to it. The next click finds it equal, so enlarge is false, the
    // neighbours return and enlarged_ is null.
    const bool enlarge = enlarged_ != grid;
    // The page's children include its layout, which the cast leaves out. Labels and combos were
    // made with the page as parent, so they are hidden along with the other frames, and the page's
    // layout gives their room to the remaining one.
    for (QObject* child : page->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && w != frame)
            w->setVisible(!enlarge);
    enlarged_ = enlarge ? grid : nullptr;
}

bool hasab_dashbord::eventFilter(QObject* watched, QEvent* event) {
    // The press is noticed but not consumed: after the toggle, control reaches the end of the
    // function and the grid still handles its click.
    if (event->type() == QEvent::MouseButtonPress)
        for (ui::item_grid* g : {SSDBGrid1, SSDBGrid2, SSDBGrid3, SSDBGrid4, SSDBGrid5, SSDBGrid6, SSDBGrid7, SSDBGrid9,
                                 SSDBGrid10, SSDBGrid11, SSDBGrid12, SSDBGrid13, SSDBGrid14})
            if (watched == g->viewport()) {
                toggle(g);
                break;
            }
    // Leaving the month box writes its caption again even without a new choice, which also
    // replaces a caption set by the check box.
    if (watched == mmonth && event->type() == QEvent::FocusOut) {
        const QString m = mmonth->currentText();
        set_caption(SSDBGrid11, m.trimmed().isEmpty() ? from_year_start : QStringLiteral("توليدات ماه ") + m);
    }
    return QWidget::eventFilter(watched, event);
}

QString hasab_dashbord::information(const QString& company_name) const {
    // The time is taken when the text is made, so it stands still until the text is made again.
    const QString cr = QStringLiteral("\n");
    return cr + company_name + cr + cr + QStringLiteral("امروز ") + startup::login_state().login_date + cr + cr +
           QTime::currentTime().toString() + cr + cr + QStringLiteral("پرسنل حاضر 00 نفر غايب 00 نفر");
}

void hasab_dashbord::load() {
    const startup::login_state_values& login = startup::login_state();
    mhelp->setPlainText(QStringLiteral("آرزوي روز و روزگار خوبي را برايتان داريم"));
    // Centres the window and then moves it left by half of zoom_percent of its width. On a screen
    // 1920 wide, a width of 1100 and a zoom of 20 give 410 - 110 = 300. On one 1280 wide, 90 - 110
    // is negative, and the maximum keeps the left edge at 0.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(std::max(0, (screen->availableGeometry().width() - width()) / 2 - width() * login.zoom_percent / 200), 0);
    // Text that isn't a number gives 0 here and raises no error.
    const int year = login.fiscal_year.trimmed().toInt();
    SSDBGrid12->set_rows(production_rows(year));
    // Twelve rows in calendar order, each with four figures and the month's name last, as the
    // columns of SSDBGrid13 require.
    std::vector<QStringList> months;
    for (int m = 1; m <= 12; ++m)
        months.push_back({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                          calendar::month_name(m)});
    SSDBGrid13->set_rows(months);
    // Must be set before refresh(), which passes it to the bank and partner balances.
    cut_off_ = login.login_date;
    Label7->setText(information(login.active_company_name));
    Label13->setText(Label7->text());
    std::vector<QStringList> companies;
    // This read runs on the window's own connection before the constructor returns. If it fails,
    // the error is reported, the list stays empty and loading goes on.
    browse::run_reported(ask_, [&] { companies = dashboard_companies(conn(), login.active_user_name); });
    list_company->fill(companies);
    // Taken from the login and not from the list, so the fill has a company even when the list is
    // empty or lacks it. The loop then merely shows the matching name.
    company_ = login.active_company;
    for (const QStringList& c : companies)
        if (c.value(1).toInt() == company_)
            list_company->set_value(c.value(0));
    refresh();
}

void hasab_dashbord::choose_company(int row) {
    // Set before refresh(), which copies it for the new fill. Only this window changes company;
    // the login state isn't touched.
    company_ = list_company->cell(row, 1).toInt();
    Label7->setText(information(list_company->currentText().trimmed()));
    Label13->setText(Label7->text());
    refresh();
}

void hasab_dashbord::refresh(int) {
    // The window and its captions are there at once; each panel fills when
    // its figures arrive from a connection of the fill's own, and a new
    // refresh or the window's close stops the old fill.
    for (ui::item_grid* g : {SSDBGrid1, SSDBGrid2, SSDBGrid3, SSDBGrid4, SSDBGrid5, SSDBGrid6, SSDBGrid7, SSDBGrid9,
                             SSDBGrid10, SSDBGrid14})
        g->set_rows({});
    // Emptied at once, so that totals of the former company don't stand beside the new name while
    // the fill runs.
    for (QLineEdit* box : {sale_final, sale, sale_return_final, sale_return, kharid_final, kharid, kharid_return_final,
                           kharid_return})
        box->clear();
    // Company, year and date are copied before the start, so one fill works with the same values
    // throughout, even if company_ changes meanwhile.
    const int c = company_;
    const QString fiscal_year = startup::login_state().fiscal_year;
    const QString cut_off = cut_off_;
    // Widgets are changed only inside the steps passed to `give`. A false result means the fill
    // has been stopped, so each one is tested and ends the function before further queries run.
    fill_.start(conn(), [this, c, fiscal_year, cut_off](db::connection& db, const ui::background_work::step_sink& give) {
        // Each panel's figures are read here; the steps put them on the screen.
        auto show_rows = [&give](ui::item_grid* grid, std::vector<QStringList> rows) {
            // The rows are moved into the step, which then owns them. It must be mutable, because
            // a lambda's captures are otherwise const and the second move would copy.
            return give([grid, rows = std::move(rows)]() mutable { grid->set_rows(std::move(rows)); });
        };
        std::vector<QStringList> products = dashboard_products(db, c);
        // The product list comes first, so a product can be picked while the slower panels are
        // still to come.
        if (!give([this, products = std::move(products)] { tolid_list->fill(products); }))
            return;

        std::vector<QStringList> details;
        // The cells follow the column order of SSDBGrid10: credit balance, debit balance, credit,
        // debit, name, number.
        for (const detail_balance& d : detail_balances(db, c))
            details.push_back({panel_amount(d.credit_balance()), panel_amount(d.debit_balance()), panel_amount(d.credit),
                               panel_amount(d.debit), d.name, d.number});
        // `||` works from left to right and stops at the first true operand, so once one step is
        // refused, the queries after it aren't sent.
        if (!show_rows(SSDBGrid10, std::move(details)) || !show_rows(SSDBGrid2, received_cheques(db, c)) ||
            !show_rows(SSDBGrid3, paid_cheques(db, c)) || !show_rows(SSDBGrid4, payroll_rows(payroll_totals(db, c))))
            return;

        std::vector<QStringList> by_month;
        // The loop reads twelve entries without asking for the size, so the result must hold all
        // months, also those without payroll. Index 0 is month 1, hence m + 1 for the name.
        const std::vector<payroll_sums> months = payroll_by_month(db, c);
        for (int m = 0; m < 12; ++m) {
            const payroll_sums& p = months[std::size_t(m)];
            by_month.push_back({with_zero(p.sum_adding), with_zero(p.sum_add_work), with_zero(p.bimeh23),
                                with_zero(p.bimeh30), with_zero(p.maliat), with_zero(p.khales),
                                QString::number(p.count_person), calendar::month_name(m + 1)});
        }
        // The last argument picks the kind of invoice: 1 fills the panel captioned as sales, 2 the
        // one captioned as purchases.
        if (!show_rows(SSDBGrid14, std::move(by_month)) || !show_rows(SSDBGrid7, latest_invoices(db, c, 1)) ||
            !show_rows(SSDBGrid9, latest_invoices(db, c, 2)))
            return;

        const invoice_totals t = invoice_totals_of(db, c);
        if (!give([this, t] {
                // The pointers lead into the step's own copy of `t`, which lives as long as the
                // step, and not to the local variable of the fill.
                const std::pair<QLineEdit*, const db::decimal*> boxes[] = {
                    {sale_final, &t.sale_final},         {sale, &t.sale},
                    {sale_return_final, &t.sale_return_final}, {sale_return, &t.sale_return},
                    {kharid_final, &t.kharid_final},     {kharid, &t.kharid},
                    {kharid_return_final, &t.kharid_return_final}, {kharid_return, &t.kharid_return}};
                for (const auto& [box, value] : boxes)
                    box->setText(panel_amount(*value));
            }))
            return;
        if (!show_rows(SSDBGrid1, bank_balances(db, c, cut_off)))
            return;

        // Held here for both rounds of the loop and released on every way out of the function.
        // partner_balances() gets a bare pointer and doesn't take ownership.
        const std::unique_ptr<db::connection> next = open_next_year(db, fiscal_year);
        // The flag goes with the grid: true reads customers for SSDBGrid5, false reads sellers for
        // SSDBGrid6. Each panel is shown as soon as its own rows are ready.
        for (auto [grid, customers] : {std::pair{SSDBGrid5, true}, std::pair{SSDBGrid6, false}}) {
            std::vector<QStringList> rows;
            for (const partner_balance& p : partner_balances(db, next.get(), c, cut_off, customers))
                rows.push_back({panel_amount(p.sum_mandeh), panel_amount(p.sum_amount_f), p.person_name});
            if (!show_rows(grid, std::move(rows)))
                return;
        }
    });
}

}  // namespace viewers::accounting
