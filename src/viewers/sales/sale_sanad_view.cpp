#include "viewers/sales/sale_sanad_view.h"

#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/activation.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/shown_box.h"
#include "startup/forms/main_form.h"
#include "viewers/kit/document_view_parts.h"
#include "viewers/kit/viewer_settings.h"
#include "viewers/kit/viewer_texts.h"
#include "viewers/sale_rules/sale_rules.h"
#include "viewers/sales/sale_line_grid.h"
#include "viewers/totals/additions.h"
#include "viewers/totals/figures.h"
#include "viewers/totals/grid_figures.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace viewers::sales {

using startup::records_to_show;

viewer_row sales_invoice_viewer_row() {
    viewer_row r{QStringLiteral("sale_sanad_view"),
                 QStringLiteral("فاكتور فروش & فروش "),
                 &records_to_show::sale_sanad_to_show,
                 24,
                 QStringLiteral("فاکتور فروش"),
                 QStringLiteral(" فاکتور فروش به شماره سريال "),
                 QStringLiteral("فاکتور فروش به شماره سريال "),
                 17,
                 QStringLiteral("تصوير فاكتور"),
                 QStringLiteral("forosh_sanad_save"),
                 20};
    r.signed_context = true;
    return r;
}

namespace {

const QString seventh_pattern = QStringLiteral("الگوي هفتم");

// The line grid's 34 columns: 0 to 21 shown, the rest kept hidden. The
// price and the company discount are locked by the settings.
std::vector<ui::grid_column> line_columns(bool fee_locked, bool discount_locked) {
    const char* captions[22] = {"كد كالا",      "نام كالا",      "تعداد",       "كارتن",    "في",
                                "مبلغ",         "تخفيف شرکتي",   "تخفيف",       "مركز",     "پروژه",
                                "تاريخ اعتبار", "تاريخ توليد",   "سري ساخت",    "ارز خارجي", "نوع ارز",
                                "نرخ تبديل",    "شماره قرارداد", "رديف انديكاتور", "نوع نامه", "نوع ظرف",
                                "سريال ظرف",    "توضيحات"};
    const int widths[22] = {1500, 3000, 1200, 900, 1200, 1500, 1200, 1200, 1000, 1000, 1200,
                            1200, 1200, 1200, 1000, 1200, 1200, 1200, 1000, 1200, 1200, 2500};
    const int max_length[22] = {20, 40, 12, 4, 12, 12, 0, 12, 5, 5, 10, 10, 20, 10, 0, 9, 20, 4, 0, 20, 20, 100};
    std::vector<ui::grid_column> c;
    const QStringList& fields = sales_line_fields();
    for (int i = 0; i < fields.size(); ++i) {
        const bool shown = i < 22;
        ui::grid_column g{fields[i], shown ? QString::fromUtf8(captions[i]) : fields[i], shown ? widths[i] : 0};
        g.hidden = !shown;
        if (shown)
            g.max_length = max_length[i];
        else if (fields[i] == QLatin1String("attach"))
            g.max_length = 5000;
        else if (i >= 25 && i <= 30)
            g.max_length = 3000;
        const QString field = fields[i];
        g.keys = [field](QChar key) { return sale_line_key(field, key); };
        c.push_back(g);
    }
    // The currency and the letter kinds are locked.
    c[14].read_only = true;
    c[18].read_only = true;
    c[4].read_only = fee_locked;
    c[6].read_only = discount_locked;
    return c;
}

// The cash box: plain digits while it has the focus, grouped otherwise.
class cash_box_format : public QObject {
public:
    explicit cash_box_format(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            const bool in = e->type() == QEvent::FocusIn;
            const db::decimal value = totals::read_number(box_->text());
            box_->setMaxLength(in ? 12 : 15);
            box_->setText(totals::pictured(value, in ? QStringLiteral("######") : totals::pictures::whole));
            box_->setAlignment(in ? Qt::AlignLeft : Qt::AlignRight);
        }
        return false;
    }

private:
    QLineEdit* box_;
};

QComboBox* shown_list(QWidget* parent, const char* name, const char* tip) {
    auto* b = new QComboBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setEditable(true);
    b->setToolTip(QString::fromUtf8(tip));
    return b;
}

}  // namespace

sale_sanad_view::sale_sanad_view(db::connection* conn, browse::prompts ask, QWidget* parent)
    : viewer_frame(conn, sales_invoice_viewer_row(), std::move(ask), parent) {
    build();
    zoom_rows_on_activation(this, SSDBGrid3);
    load();
}

qint64 sale_sanad_view::shown_number() const { return mserial->text().trimmed().toLongLong(); }

void sale_sanad_view::build() {
    auto* top = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(SSTab1);
    auto* page = new QWidget(SSTab1);
    SSTab1->addTab(page, QStringLiteral(" ورود اطلاعات"));
    auto* page_layout = new QVBoxLayout(page);
    build_head(page);

    SSDBGRID1 = new ui::item_grid(page);
    SSDBGRID1->setObjectName(QStringLiteral("SSDBGRID1"));
    SSDBGRID1->set_columns(line_columns(false, false));
    page_layout->addWidget(SSDBGRID1, 1);

    sums.sum_quantity = total_label(page, "sum_quantity");
    sums.SUM_AMOUNT = total_label(page, "SUM_AMOUNT");
    sums.sum_sayer = total_label(page, "sum_sayer");
    sums.sum_takhfif = total_label(page, "sum_takhfif");
    sums.sum_final = total_label(page, "sum_final");
    page_layout->addLayout(totals_layout(page,
                                         {{sums.SUM_AMOUNT, "جمع مبلغ"},
                                          {sums.sum_takhfif, "جمع تخفيف"},
                                          {sums.sum_sayer, "جمع عوارض"},
                                          {sums.sum_final, "جمع نهايي"}},
                                         sums.sum_quantity));

    build_lower_tabs(page);
    wire_grids();
    pages = add_page_tab(SSTab1);
    resize(1000, 700);
}

void sale_sanad_view::build_head(QWidget* page) {
    auto* head = new QGridLayout;
    static_cast<QVBoxLayout*>(page->layout())->addLayout(head);
    int row = 0, column = 0;
    auto add = [&](QWidget* label, QWidget* box) {
        head->addWidget(label, row, column * 2);
        head->addWidget(box, row, column * 2 + 1);
        if (++column == 3) {
            column = 0;
            ++row;
        }
    };
    auto caption = [page](const char* text) { return new QLabel(QString::fromUtf8(text), page); };
    mserial = ui::locked_box(page, "mserial");
    add(caption("سريال فاكتور"), mserial);
    mfactor = ui::locked_box(page, "mfactor");
    // The invoice number takes no keys where the settings say so, digits
    // only where the production program numbers it.
    ui::install_key_filter(mfactor, [this](QChar key) {
        return factor_edit_ == 1 || factor_tolid_ != 1 || text_input::number_keypress(key);
    });
    add(caption("شماره فاكتور"), mfactor);
    MDATE = ui::locked_date(page, "MDATE", true);
    add(caption("تاريخ فاكتور"), MDATE);
    person_list = ui::locked_box(page, "person_list");
    add(caption("نام خريدار"), person_list);
    person_sale_list = ui::locked_box(page, "person_sale_list");
    mtakmil99 = caption("نماينده فروش 1");
    mtakmil99->setObjectName(QStringLiteral("mtakmil99"));
    add(mtakmil99, person_sale_list);
    stock_list = ui::locked_box(page, "stock_list");
    add(caption("انبار كالا"), stock_list);
    center_list = ui::locked_box(page, "center_list");
    add(caption("مركز فروش"), center_list);
    moein_list = ui::locked_box(page, "moein_list");
    add(caption("بدهكاران تجاري"), moein_list);
    mperson_code = ui::shown_box(page, "mperson_code");
    mperson_code_sale = ui::shown_box(page, "mperson_code_sale");
    mperson_code->hide();
    mperson_code_sale->hide();

    auto* marks = new QHBoxLayout;
    mbatel = ui::passing_mark(page, "mbatel", QStringLiteral("باطل شده"));
    mcontrol_green = ui::passing_mark(page, "mcontrol_green", QStringLiteral("كنترل شد"));
    mcontrol_red = ui::passing_mark(page, "mcontrol_red", QStringLiteral("كنترل شد"));
    final = new QPushButton(page);
    final->setObjectName(QStringLiteral("final"));
    final->setToolTip(QStringLiteral("قطعي نمودن"));
    final->setAutoDefault(false);
    ui::install_focus_pass(final);
    for (QWidget* w : std::initializer_list<QWidget*>{mbatel, mcontrol_green, mcontrol_red, final})
        marks->addWidget(w);
    marks->addStretch(1);
    Label5 = new QLabel(QStringLiteral("حواله انبار"), page);
    Label5->setObjectName(QStringLiteral("Label5"));
    msanad_stock = ui::locked_box(page, "msanad_stock", true);
    msanad_stock->setToolTip(QStringLiteral("حواله انبار"));
    SSCommand1 = link_button(page, "SSCommand1");
    MHASAB = ui::locked_box(page, "MHASAB", true);
    MHASAB->setToolTip(QStringLiteral("سند حسابداري"));
    SSCommand4 = link_button(page, "SSCommand4");
    for (QWidget* w : std::initializer_list<QWidget*>{Label5, msanad_stock, SSCommand1, MHASAB, SSCommand4})
        marks->addWidget(w);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(marks);
    connect(SSCommand1, &QPushButton::clicked, this, [this] { press(stock_link(), msanad_stock); });
    connect(SSCommand4, &QPushButton::clicked, this, [this] { press(voucher_link(), MHASAB); });
}

void sale_sanad_view::build_lower_tabs(QWidget* page) {
    SSTab2 = new QTabWidget(page);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    static_cast<QVBoxLayout*>(page->layout())->addWidget(SSTab2);

    auto* remarks = new QWidget(SSTab2);
    SSTab2->addTab(remarks, texts::remarks_page);
    auto* remarks_layout = new QHBoxLayout(remarks);
    mattach = new QLineEdit(remarks);
    mattach->setObjectName(QStringLiteral("mattach"));
    mattach->setMaxLength(500);
    image_nameh = new QLabel(remarks);
    image_nameh->setObjectName(QStringLiteral("image_nameh"));
    image_nameh->setPixmap(startup::data_form().tasvir.picture(3).pixmap(32, 32));
    remarks_layout->addWidget(mattach, 1);
    remarks_layout->addWidget(image_nameh);

    auto* additions = new QWidget(SSTab2);
    SSTab2->addTab(additions, QStringLiteral("عوارض"));
    SSDBGrid3 = new ui::item_grid(additions);
    SSDBGrid3->setObjectName(QStringLiteral("SSDBGrid3"));
    SSDBGrid3->set_columns(totals::sales_addition_columns());
    (new QVBoxLayout(additions))->addWidget(SSDBGrid3);

    // "تكميلي 1": customs, waybill, distribution and driver.
    auto* first = new QWidget(SSTab2);
    SSTab2->addTab(first, QStringLiteral("تكميلي 1"));
    auto* grid1 = new QGridLayout(first);
    mnum_barnameh = ui::locked_box(first, "mnum_barnameh");
    mnum_distribute = ui::locked_box(first, "mnum_distribute");
    mname_driver = ui::locked_box(first, "mname_driver");
    mnum_gomrok = ui::locked_box(first, "mnum_gomrok");
    mdate_distribute = ui::locked_date(first, "mdate_distribute", true);
    mcar_driver = ui::locked_box(first, "mcar_driver");
    const char* designed[8] = {"شماره بارنامه", "شماره پخش ", "نام راننده", "شماره گمركي",
                               "تاريخ پخش",     "شماره خودرو", "شناسه قرارداد", "تاريخ تسويه"};
    QWidget* fields1[6] = {mnum_barnameh, mnum_distribute, mname_driver, mnum_gomrok, mdate_distribute, mcar_driver};
    for (int i = 0; i < 8; ++i) {
        mtakmil[i] = new QLabel(QString::fromUtf8(designed[i]), i < 6 ? first : SSTab2);
        mtakmil[i]->setObjectName(QStringLiteral("mtakmil") + QString::number(i + 1));
    }
    for (int i = 0; i < 6; ++i) {
        grid1->addWidget(mtakmil[i], i % 3, (i / 3) * 2);
        grid1->addWidget(fields1[i], i % 3, (i / 3) * 2 + 1);
    }

    // "تكميلي 2": the other agents, the contract, the settlement date, the kind.
    auto* second = new QWidget(SSTab2);
    SSTab2->addTab(second, QStringLiteral("تكميلي 2"));
    auto* grid2 = new QGridLayout(second);
    person_sale_list2 = ui::locked_box(second, "person_sale_list2");
    person_sale_list3 = ui::locked_box(second, "person_sale_list3");
    person_sale_list4 = ui::locked_box(second, "person_sale_list4");
    const char* agent_names[3] = {"mtakmil100", "mtakmil101", "mtakmil102"};
    const char* agent_captions[3] = {"نماينده فروش 2", "نماينده فروش 3", "نماينده فروش 4"};
    QLineEdit* agents[3] = {person_sale_list2, person_sale_list3, person_sale_list4};
    for (int i = 0; i < 3; ++i) {
        mtakmil_agents[i] = new QLabel(QString::fromUtf8(agent_captions[i]), second);
        mtakmil_agents[i]->setObjectName(QString::fromLatin1(agent_names[i]));
        grid2->addWidget(mtakmil_agents[i], i, 0);
        grid2->addWidget(agents[i], i, 1);
    }
    mtax_gharar = ui::locked_box(second, "mtax_gharar");
    mdate_pool = ui::locked_date(second, "mdate_pool", true);
    min_out = ui::locked_box(second, "min_out");
    mtakmil[6]->setParent(second);
    mtakmil[7]->setParent(second);
    grid2->addWidget(mtakmil[6], 0, 2);
    grid2->addWidget(mtax_gharar, 0, 3);
    grid2->addWidget(mtakmil[7], 1, 2);
    grid2->addWidget(mdate_pool, 1, 3);
    grid2->addWidget(new QLabel(QStringLiteral("نوع فاکتور"), second), 2, 2);
    grid2->addWidget(min_out, 2, 3);

    // "سامانه": what the tax system is told of the invoice.
    auto* system = new QWidget(SSTab2);
    SSTab2->addTab(system, QStringLiteral("سامانه"));
    auto* grid3 = new QGridLayout(system);
    minp = shown_list(system, "minp", "الگوي صورتحساب");
    minty = shown_list(system, "minty", "نوع صورتحساب");
    mtasviyeh = shown_list(system, "mtasviyeh", "روش تسويه");
    MPISH_PAR = new QLineEdit(system);
    MPISH_PAR->setObjectName(QStringLiteral("MPISH_PAR"));
    MPISH_PAR->setMaxLength(15);
    MPISH_PAR->setAlignment(Qt::AlignRight);
    new cash_box_format(MPISH_PAR);
    mtaxid = new QLineEdit(system);
    mtaxid->setObjectName(QStringLiteral("mtaxid"));
    mtaxid->setToolTip(QStringLiteral("شماره مالياتي"));
    mshoab = new QLineEdit(system);
    mshoab->setObjectName(QStringLiteral("mshoab"));
    mshoab->setToolTip(QStringLiteral("شعبه خريدار"));
    person_list_atabar = ui::locked_box(system, "person_list_atabar");
    person_sale_list_atabar = ui::locked_box(system, "person_sale_list_atabar");
    const std::pair<const char*, QWidget*> system_rows[] = {
        {"الگو", minp},           {"نوع", minty},        {"روش تسويه", mtasviyeh},
        {"مبلغ نقد", MPISH_PAR},  {"Taxid", mtaxid},     {"شعبه", mshoab},
        {"محل اعتبار خريدار", person_list_atabar},        {" محل اعتبار نماينده", person_sale_list_atabar}};
    int r = 0;
    for (const auto& [text, box] : system_rows) {
        grid3->addWidget(new QLabel(QString::fromUtf8(text), system), r % 4, (r / 4) * 2);
        grid3->addWidget(box, r % 4, (r / 4) * 2 + 1);
        ++r;
    }
    mpos = ui::passing_mark(system, "mpos", QStringLiteral("POS"));
    mpos->setToolTip(QStringLiteral("دريافت مبلغ فاکتور از طريق دستگاه POS"));
    mnasab = ui::passing_mark(system, "mnasab", QStringLiteral("حد نصاب"));
    mtayid = ui::passing_mark(system, "mtayid", QStringLiteral("تاييد اعتبار شده"));
    grid3->addWidget(mpos, 4, 0);
    grid3->addWidget(mnasab, 4, 1);
    grid3->addWidget(mtayid, 4, 2);

    // The referral chain, the save history, then the answer.
    history.build(SSTab2);
    SSTab2->tabBar()->moveTab(SSTab2->indexOf(history.SSDBGrid_auto->parentWidget()), 5);
    reply.build(SSTab2, *this);
}

void sale_sanad_view::wire_grids() {
    // Edits stay on the screen: a committed cell recomputes its row, either
    // grid brings the totals up to date when the focus leaves it, rows go
    // without a question.
    SSDBGRID1->set_enter_rule(ui::enter_rule::as_tab);
    SSDBGrid3->set_enter_rule(ui::enter_rule::as_tab);
    SSDBGRID1->set_cell_changed([this](int row, int column) {
        browse::run_reported(ask(), [&] {
            const int company = startup::login_state().active_company;
            const int part = SSDBGRID1->column_of(QStringLiteral("part"));
            const int quantity = SSDBGRID1->column_of(QStringLiteral("quantity"));
            const int amount = SSDBGRID1->column_of(QStringLiteral("amount"));
            recalculate_sale_line(
                *SSDBGRID1, row, column, purchase::stored_pack_factor(conn(), company),
                [&](int r) {
                    return sale_rules::lookup_sale_price(
                        conn(), company,
                        {mperson_code_sale->text(), mperson_code->text(), SSDBGRID1->cell(r, part),
                         totals::figure_at(*SSDBGRID1, r, quantity), totals::figure_at(*SSDBGRID1, r, amount),
                         MDATE->date_text()});
                },
                fee_locked_);
        });
    });
    when_focus_leaves(this, {SSDBGRID1, SSDBGrid3}, [this] { compute_sales_totals(); });
}

void sale_sanad_view::load() {
    const startup::login_state_values& login = startup::login_state();
    const db::row_set sale = settings_row(QStringLiteral("sale_setup"));
    const db::row_set store = settings_row(QStringLiteral("stock_setup"));
    auto setting = [&sale](const char* name) {
        return sale.record_count() == 0 ? 0 : sale.field(QString::fromLatin1(name)).toInt();
    };
    fee_locked_ = setting("fee_edit_sale") == 1;
    factor_edit_ = setting("factor_edit");
    factor_tolid_ = setting("factor_tolid");
    SSDBGRID1->set_columns(line_columns(fee_locked_, setting("takhfif_edit_sale") == 1));
    ui::use_grid_layout_file(*SSDBGRID1, row().form, 1);
    if (sale.record_count() > 0 && setting("takhfif_s") == 0)
        SSDBGRID1->setColumnHidden(SSDBGRID1->column_of(QStringLiteral("takhfif_s")), true);
    caption_from_settings(std::span<QLabel* const>(mtakmil, 8), mcontrol_red, mcontrol_green, sale);
    if (sale.record_count() > 0) {
        mtakmil99->setText(sale.text(QStringLiteral("takmil9")));
        const char* agents[3] = {"takmil10", "takmil20", "takmil22"};
        for (int i = 0; i < 3; ++i)
            mtakmil_agents[i]->setText(sale.text(QString::fromLatin1(agents[i])));
    }
    caption_container_columns(*SSDBGRID1, store);
    place_for_zoom();
    sums.sum_quantity->setText(QStringLiteral("0"));
    sums.SUM_AMOUNT->setText(QStringLiteral("0"));
    const qint64 number = entry_number();
    browse::run_reported(ask(), [&] { document_ = read_sales_invoice(conn(), number, login.active_company); });
    if (!document_.found)
        ask().notice(texts::not_found(totals::signed_text(number)));
    swap(0);
    SSTab1->setCurrentIndex(0);
    SSTab2->setCurrentIndex(0);
    show_columns_by_settings(*SSDBGRID1, sale,
                             {{"dish", {"dish", "dish_serial"}},
                              {"center", {"center"}},
                              {"projeh", {"projeh"}},
                              {"expire_date", {"expire_date", "tolid_date", "lot_number"}},
                              {"gharar", {"gharar"}},
                              {"dabir", {"dabir", "no_dabir"}},
                              {"dollar", {"dollar", "dollar_convert", "no_dollar"}}});
    finish_load(shown_number());
}

void sale_sanad_view::swap(int) {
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
        mcontrol_red->setChecked(h.control_red);
        mcontrol_green->setChecked(h.control_green);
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
        mtax_gharar->setText(h.tax_gharar);
        mdate_pool->set_date_text(h.date_pool);
        min_out->setText(h.in_out);
        minp->setEditText(h.inp);
        // The seventh pattern is an export invoice: its customs fields.
        const bool seventh = minp->currentText() == seventh_pattern;
        mtakmil[3]->setText(seventh ? QStringLiteral("شماره پروانه") : QStringLiteral("شماره گمرکي"));
        mtakmil[0]->setText(seventh ? QStringLiteral("گمرک محل اظهار") : QStringLiteral("شماره بارنامه"));
        mtakmil[5]->setText(seventh ? QStringLiteral("شماره کوتاژ") : QStringLiteral("شماره خودرو"));
        mtakmil[4]->setText(seventh ? QStringLiteral("تاريخ کوتاژ") : QStringLiteral("تاريخ پخش"));
        minty->setEditText(h.inty);
        mtasviyeh->setEditText(h.tasviyeh);
        MPISH_PAR->setText(h.pish_par);
        mtaxid->setText(h.taxid);
        mshoab->setText(h.shoab);
        person_sale_list2->setText(h.person_sale2);
        person_sale_list3->setText(h.person_sale3);
        person_sale_list4->setText(h.person_sale4);
        person_sale_list_atabar->setText(h.person_sale_atabar);
        person_list_atabar->setText(h.person_atabar);
        mpos->setChecked(h.pos);
        mnasab->setChecked(h.nasab);
        mtayid->setChecked(h.tayid);
        Label5->setText(h.stock_receipt ? QStringLiteral("رسيد انبار") : QStringLiteral("حواله انبار"));
        SSDBGRID1->set_rows(document_.lines);
        // The figures exact beside what their pictures show.
        const char* exact[6] = {"quantity", "carton", "fee", "amount", "takhfif_s", "takhfif"};
        int columns[6];
        for (int i = 0; i < 6; ++i)
            columns[i] = SSDBGRID1->column_of(QString::fromLatin1(exact[i]));
        for (int r = 0; r < static_cast<int>(document_.figures.size()); ++r) {
            const sales_line_exact& f = document_.figures[static_cast<std::size_t>(r)];
            const db::decimal* values[6] = {&f.quantity, &f.carton, &f.fee, &f.amount, &f.takhfif_s, &f.takhfif};
            for (int i = 0; i < 6; ++i)
                totals::keep_figure(*SSDBGRID1, r, columns[i], *values[i]);
        }
    }
    const qint64 shown = shown_number();
    const int company = startup::login_state().active_company;
    std::vector<totals::addition> additions;
    browse::run_reported(ask(), [&] { additions = totals::read_additions(conn(), 1, shown, company); });
    totals::show_sales_additions(*SSDBGrid3, additions);
    final->setEnabled(true);
    final->setIcon(startup::data_form().ImageList1.picture(final_text != QStringLiteral("0") ? 2 : 3));
    compute_sales_totals();
    browse::run_reported(ask(), [&] {
        history.show_referrals(referral_history(conn(), row().referral_kind, shown, company));
        history.show_saves(save_history(conn(), row().save_table, row().save_kind, shown, company));
    });
}

void sale_sanad_view::compute_sales_totals() {
    browse::run_reported(ask(), [&] {
        sums.show(totals::compute_sales_totals(conn(), startup::login_state().active_company,
                                               {mperson_code_sale->text(), mperson_code->text(), MDATE->date_text()},
                                               *SSDBGRID1, *SSDBGrid3));
    });
}

void sale_sanad_view::empty_file() {
    for (ui::date_box* d : {MDATE, mdate_distribute, mdate_pool})
        d->set_date_text(calendar::empty_date);
    mserial->setText(QStringLiteral("0"));
    for (QLineEdit* b : {mfactor, mattach, min_out, MPISH_PAR, person_list, person_sale_list, person_sale_list2,
                         person_sale_list3, person_sale_list4, stock_list, center_list, moein_list, mnum_distribute,
                         mcar_driver, mname_driver, mnum_gomrok, mnum_barnameh})
        b->clear();
    mperson_code->setText(QStringLiteral("0"));
    mperson_code_sale->setText(QStringLiteral("0"));
    for (QCheckBox* b : {mpos, mnasab, mtayid, mcontrol_green, mcontrol_red})
        b->setChecked(false);
    final_text = QStringLiteral("0");
    for (QWidget* w : std::initializer_list<QWidget*>{
             mcontrol_green, mcontrol_red, moein_list, MDATE, mserial, mfactor, mpos, mnasab, person_list,
             person_sale_list, stock_list, center_list, mattach, min_out, mnum_distribute, mdate_distribute,
             mdate_pool, mcar_driver, mname_driver, mnum_gomrok, mnum_barnameh})
        w->setEnabled(false);
    SSDBGRID1->setEnabled(true);
    SSDBGrid3->setEnabled(true);
}

link_rule sale_sanad_view::stock_link() const {
    // The button opens the document its label names.
    const bool receipt = document_.found && document_.head.stock_receipt;
    return {{link_step::must_exist, link_step::needs_right, link_step::zero_stops},
            QStringLiteral("stock_book"),
            {receipt ? 1 : 2},
            texts::no_such_document,
            receipt ? QStringLiteral("stock_resid_view") : QStringLiteral("stock_haval_view"),
            receipt ? &records_to_show::resid_to_show : &records_to_show::haval_to_show};
}

void sale_sanad_view::press(const link_rule& rule, const QLineEdit* box) {
    browse::run_reported(ask(), [&] {
        press_link(conn(), rule, totals::read_number(box->text()).rounded(0).to_int64(), ask().notice);
    });
}

}  // namespace viewers::sales
