/*
 * Fits the shared sales_view screen to sales invoices. The constructor hands the base a viewer row
 * and a design and then runs open(); the overrides supply the document, the line columns, extra
 * widgets and the values shown in them. The steps that create widgets (add_marks,
 * fill_second_page, arrange_lower_pages) have to run before the settings and head overrides, which
 * use those pointers unchecked. line_columns also keeps settings that the invoice number's key
 * filter and recalculate read later. Recalculation and totals work from what the boxes and grids
 * hold at the time of the call.
 */
#include "viewers/sales/sale_sanad_view.h"

#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/activation.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/shown_box.h"
#include "startup/forms/main_form.h"
#include "viewers/kit/viewer_settings.h"
#include "viewers/kit/viewer_texts.h"
#include "viewers/proforma/sale_line_grid.h"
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

// The braces fill viewer_row by position, so a member added in its middle would shift every value
// after it.
viewer_row sales_invoice_viewer_row() {
    viewer_row r{QStringLiteral("sale_sanad_view"),
                 QStringLiteral("فاكتور فروش & فروش "),
                 &records_to_show::sale_sanad_to_show,
                 24,
                 QStringLiteral("فاکتور فروش"),
                 QStringLiteral(" فاکتور فروش به شماره سريال "),
                 QStringLiteral("فاکتور فروش به شماره سريال "),
                 17,
                 QStringLiteral(" تصوير "),
                 QStringLiteral("forosh_sanad_save"),
                 20};
    r.signed_context = true;
    return r;
}

namespace {

// show_own_head compares this with the stored pattern character for character, so a spelling with
// another form of yeh, or an added space, would not count as the seventh pattern.
const QString seventh_pattern = QStringLiteral("الگوي هفتم");

// The line grid's 34 columns: 0 to 21 shown, the rest kept hidden. The
// price and the company discount are locked by the settings.
std::vector<ui::grid_column> invoice_columns(bool fee_locked, bool discount_locked) {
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
    // The three arrays above cover only positions 0 to 21, so each is indexed only while shown
    // holds. A further shown column needs an entry in each array and the 22s raised, at the
    // matching place in sales_line_fields().
    for (int i = 0; i < fields.size(); ++i) {
        const bool shown = i < 22;
        ui::grid_column g{fields[i], shown ? QString::fromUtf8(captions[i]) : fields[i], shown ? widths[i] : 0};
        g.hidden = !shown;
        // The test for attach has to come before the range test: attach is position 29, inside 25
        // to 30, and would otherwise get 3000. These columns hold the joined texts of all serials
        // of a line, hence the long limits.
        if (shown)
            g.max_length = max_length[i];
        else if (fields[i] == QLatin1String("attach"))
            g.max_length = 5000;
        else if (i >= 25 && i <= 30)
            g.max_length = 3000;
        // Copied so that the filter owns its field name; it is called long after this loop has
        // ended.
        const QString field = fields[i];
        g.keys = [field](QChar key) { return sale_line_key(field, key); };
        c.push_back(g);
    }
    // The currency and the letter kinds are locked.
    c[14].read_only = true;
    c[18].read_only = true;
    // Positions 4 and 6 are fee and takhfif_s, as 14 and 18 above are no_dollar and no_dabir.
    // Reordering sales_line_fields() would lock other columns without any error.
    c[4].read_only = fee_locked;
    c[6].read_only = discount_locked;
    return c;
}

QComboBox* shown_list(QWidget* parent, const char* name, const char* tip) {
    auto* b = new QComboBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    // setEditText, which show_own_head uses to show the stored text, has no effect on a combo box
    // that is not editable.
    b->setEditable(true);
    b->setToolTip(QString::fromUtf8(tip));
    return b;
}

sales_design invoice_design() {
    sales_design d;
    // The same kind that read_sales_invoice asks for; the two have to agree.
    d.kinds = {1};
    d.entry_page = QStringLiteral(" ورود اطلاعات ");
    d.save_page = QStringLiteral("ثبت ");
    d.single_page = true;
    d.date_caption = QStringLiteral("تاريخ فاكتور");
    d.agent_caption = QStringLiteral("نماينده فروش 1");
    d.amount_label = "SUM_AMOUNT";
    d.additions_caption = "جمع عوارض";
    d.takmil7 = QStringLiteral("شناسه قرارداد");
    return d;
}

}  // namespace

sale_sanad_view::sale_sanad_view(db::connection* conn, browse::prompts ask, QWidget* parent)
    : sales_view(conn, sales_invoice_viewer_row(), invoice_design(), std::move(ask), parent) {
    // Called from this constructor's body, where virtual calls already reach this class's
    // overrides. During the sales_view constructor they would still resolve to the base.
    open();
    // The invoice number takes no keys where the settings say so, digits
    // only where the production program numbers it.
    ui::install_key_filter(mfactor, [this](QChar key) {
        return factor_edit_ == 1 || factor_tolid_ != 1 || text_input::number_keypress(key);
    });
}

sales_screen sale_sanad_view::read_document(db::connection& c, qint64 number, int company) {
    return read_sales_invoice(c, number, company);
}

// Besides building the columns this stores fee_locked_, factor_edit_ and factor_tolid_. Without a
// settings row each setting counts as 0, so the price and the company discount are left unlocked.
// Only the value 1 locks them.
std::vector<ui::grid_column> sale_sanad_view::line_columns(const db::row_set& sale) {
    auto setting = [&sale](const char* name) {
        return sale.record_count() == 0 ? 0 : sale.field(QString::fromLatin1(name)).toInt();
    };
    fee_locked_ = setting("fee_edit_sale") == 1;
    factor_edit_ = setting("factor_edit");
    factor_tolid_ = setting("factor_tolid");
    return invoice_columns(fee_locked_, setting("takhfif_edit_sale") == 1);
}

void sale_sanad_view::add_marks(QWidget* page, QHBoxLayout* marks) {
    // The green and red marks start with the same caption, so code has to tell them apart by
    // pointer or object name, not by text.
    mbatel = ui::passing_mark(page, "mbatel", QStringLiteral("باطل شده"));
    mcontrol_green = ui::passing_mark(page, "mcontrol_green", QStringLiteral("كنترل شد"));
    mcontrol_red = ui::passing_mark(page, "mcontrol_red", QStringLiteral("كنترل شد"));
    for (QWidget* w : std::initializer_list<QWidget*>{mbatel, mcontrol_green, mcontrol_red})
        marks->addWidget(w);
}

void sale_sanad_view::fill_second_page(QWidget* second, QGridLayout* grid2) {
    // The other agents, the contract, the settlement date, the kind.
    person_sale_list2 = ui::locked_box(second, "person_sale_list2");
    person_sale_list3 = ui::locked_box(second, "person_sale_list3");
    person_sale_list4 = ui::locked_box(second, "person_sale_list4");
    const char* agent_names[3] = {"mtakmil100", "mtakmil101", "mtakmil102"};
    const char* agent_captions[3] = {"نماينده فروش 2", "نماينده فروش 3", "نماينده فروش 4"};
    QLineEdit* agents[3] = {person_sale_list2, person_sale_list3, person_sale_list4};
    for (int i = 0; i < 3; ++i) {
        // The labels are kept because apply_own_settings replaces these captions with those of the
        // settings; index i there must mean the same agent as here.
        mtakmil_agents[i] = new QLabel(QString::fromUtf8(agent_captions[i]), second);
        mtakmil_agents[i]->setObjectName(QString::fromLatin1(agent_names[i]));
        grid2->addWidget(mtakmil_agents[i], i, 0);
        grid2->addWidget(agents[i], i, 1);
    }
    mtax_gharar = ui::locked_box(second, "mtax_gharar");
    // mtakmil, mdate_pool and min_out belong to the base and must exist by now. Adding them to
    // this layout moves them onto this page.
    grid2->addWidget(mtakmil[6], 0, 2);
    grid2->addWidget(mtax_gharar, 0, 3);
    grid2->addWidget(mtakmil[7], 1, 2);
    grid2->addWidget(mdate_pool, 1, 3);
    grid2->addWidget(new QLabel(QStringLiteral("نوع فاکتور"), second), 2, 2);
    grid2->addWidget(min_out, 2, 3);
}

void sale_sanad_view::arrange_lower_pages() {
    // "سامانه": what the tax system is told of the invoice, after "تكميلي 2".
    auto* system = new QWidget(SSTab2);
    // Inserted before the tab move at the end of this function, whose target 5 counts this new tab
    // at 4 and so means the place right after it.
    SSTab2->insertTab(4, system, QStringLiteral("سامانه"));
    auto* grid3 = new QGridLayout(system);
    minp = shown_list(system, "minp", "الگوي صورتحساب");
    minty = shown_list(system, "minty", "نوع صورتحساب");
    mtasviyeh = shown_list(system, "mtasviyeh", "روش تسويه");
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
        // Four entries to a column pair, label then box. Entry 5, the branch, goes to row 5 % 4 =
        // 1 and columns (5 / 4) * 2 = 2 and 3. Eight entries fill rows 0 to 3, which leaves row 4
        // for the marks; a ninth would collide with them.
        grid3->addWidget(new QLabel(QString::fromUtf8(text), system), r % 4, (r / 4) * 2);
        grid3->addWidget(box, r % 4, (r / 4) * 2 + 1);
        ++r;
    }
    mtayid = ui::passing_mark(system, "mtayid", QStringLiteral("تاييد اعتبار شده"));
    grid3->addWidget(mpos, 4, 0);
    grid3->addWidget(mnasab, 4, 1);
    grid3->addWidget(mtayid, 4, 2);
    // The referral chain before the save history.
    SSTab2->tabBar()->moveTab(SSTab2->indexOf(history.SSDBGrid_auto->parentWidget()), 5);
}

void sale_sanad_view::apply_own_settings(const db::row_set& sale) {
    // The column is hidden, not removed, so cell positions and lookups by field name stay valid.
    // Without a settings row it stays as it was.
    if (sale.record_count() > 0 && sale.field(QStringLiteral("takhfif_s")).toInt() == 0)
        SSDBGRID1->setColumnHidden(SSDBGRID1->column_of(QStringLiteral("takhfif_s")), true);
    caption_from_settings({}, mcontrol_red, mcontrol_green, sale);
    // With a settings row its texts replace the built-in captions even when they are empty;
    // without one the built-in captions stand.
    if (sale.record_count() > 0) {
        mtakmil99->setText(sale.text(QStringLiteral("takmil9")));
        const char* agents[3] = {"takmil10", "takmil20", "takmil22"};
        for (int i = 0; i < 3; ++i)
            mtakmil_agents[i]->setText(sale.text(QString::fromLatin1(agents[i])));
    }
}

void sale_sanad_view::show_own_head(const sales_head& h) {
    mcontrol_red->setChecked(h.control_red);
    mcontrol_green->setChecked(h.control_green);
    mtax_gharar->setText(h.tax_gharar);
    // Set before the comparison below, which reads the text back from the box. Both sets of
    // captions are written on every call, so an ordinary invoice shown after an export one gets
    // its own captions back.
    minp->setEditText(h.inp);
    // The seventh pattern is an export invoice: its customs fields.
    const bool seventh = minp->currentText() == seventh_pattern;
    mtakmil[3]->setText(seventh ? QStringLiteral("شماره پروانه") : QStringLiteral("شماره گمرکي"));
    mtakmil[0]->setText(seventh ? QStringLiteral("گمرک محل اظهار") : QStringLiteral("شماره بارنامه"));
    mtakmil[5]->setText(seventh ? QStringLiteral("شماره کوتاژ") : QStringLiteral("شماره خودرو"));
    mtakmil[4]->setText(seventh ? QStringLiteral("تاريخ کوتاژ") : QStringLiteral("تاريخ پخش"));
    minty->setEditText(h.inty);
    mtasviyeh->setEditText(h.tasviyeh);
    mtaxid->setText(h.taxid);
    mshoab->setText(h.shoab);
    person_sale_list2->setText(h.person_sale2);
    person_sale_list3->setText(h.person_sale3);
    person_sale_list4->setText(h.person_sale4);
    person_sale_list_atabar->setText(h.person_sale_atabar);
    person_list_atabar->setText(h.person_atabar);
    mtayid->setChecked(h.tayid);
}

void sale_sanad_view::clear_own_head() {
    for (QLineEdit* b : {person_sale_list2, person_sale_list3, person_sale_list4})
        b->clear();
    for (QCheckBox* b : {mtayid, mcontrol_green, mcontrol_red})
        b->setChecked(false);
    // show_own_head does not enable these again; setChecked still works on a disabled box, so the
    // marks show their state but take no clicks.
    mcontrol_green->setEnabled(false);
    mcontrol_red->setEnabled(false);
}

void sale_sanad_view::recalculate(int row, int column) {
    // The codes and the date are read from the boxes at each call, in the same order as in
    // compute_sales_totals. fee_locked_ is the value line_columns stored.
    recalculate_sale_line(conn(), startup::login_state().active_company,
                          {mperson_code_sale->text(), mperson_code->text(), MDATE->date_text()}, *SSDBGRID1, row,
                          column, fee_locked_);
}

void sale_sanad_view::compute_sales_totals() {
    // The figures are worked out before sums.show is entered, so an exception on the way leaves
    // the earlier totals on the screen.
    browse::run_reported(ask(), [&] {
        sums.show(totals::compute_sales_totals(conn(), startup::login_state().active_company,
                                               {mperson_code_sale->text(), mperson_code->text(), MDATE->date_text()},
                                               *SSDBGRID1, *SSDBGrid3));
    });
}

}  // namespace viewers::sales
