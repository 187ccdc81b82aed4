/*
 * Shows one person's operations over a range of dates on sixteen tabs, with tab 0 combining lines
 * from the others. For a calculation query() fetches the tab's rows and parks its combined lines
 * in pending_; calculated() then files them under that tab in lines_ and redraws tab 0. A change
 * of person empties lines_. Coming to tab 0 writes the combined lines to a work table, from which
 * print_rows() reads them on the same connection.
 */
#include "partners/operations/file_amal.h"

#include "base_data/activity/activity_columns.h"
#include "base_data/list_routines.h"
#include "main_window/lookup_lists.h"
#include "main_window/main_tolid.h"
#include "platform/db/connection.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/pictures/pictures.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace partner_ops {
namespace {

using activity::column_def;
using activity::tab_def;

// Shared by the receipts and payments tabs, which differ in the amount column: money_res for one,
// money_pay for the other. bank_name1 and bank_name both draw on bank_name, so the two columns
// need separate names.
std::vector<column_def> partner_cash_columns(const char* amount, const char16_t* caption) {
    return activity::cash_columns(amount, caption,
                                  {{"hesab_number", "", u"شماره حساب", true},
                                   {"check_number", "", u"شماره چك", true},
                                   {"branch", "", u"شعبه", true},
                                   {"bank", "", u"بانك", true},
                                   {"projeh", "projeh", u"پروژه", true},
                                   {"center", "center", u"مركز", true},
                                   {"bank_name1", "bank_name", u"حساب", true},
                                   {"situation_name", "situation_name", u"وضعيت چك"},
                                   {"babat", "babat", u"بابت"},
                                   {"bank_name", "bank_name", u"حساب"}});
}

std::vector<column_def> partner_store_columns() {
    return activity::store_columns(
        {{"projeh", "projeh", u"پروژه"}, {"center", "center", u"مركز"}, {"in_out", "in_out", u"ماهيت"}});
}

// Serves purchases, sales and pro forma invoices. Two columns draw on person_name_sale, and the
// flag is set on exactly one of them: on the first for purchases, on the second otherwise. With
// (false, true), the pro forma case, the person column is captioned as the buyer and the factor
// column takes its value from serial.
std::vector<column_def> invoice_columns(bool purchases, bool pro_forma) {
    return {{"amount", "amount", u"مبلغ"},
            {"takhfif", "takhfif", u"تخفيف", true},
            {"fee", "fee", u"في"},
            {"quantity", "quantity", u"تعداد"},
            {"carton", "carton", u"كارتن", true},
            {"center_name", "center_name", u"نام مركز", true},
            {"center", "center", u"مركز", true},
            purchases ? column_def{"person_name_sale", "person_name_sale", u"نماينده فروش", true}
                      : column_def{"person_name_sale", "person_name_sale", u"نماينده فروش"},
            purchases ? column_def{"person_sale_name", "person_name_sale", u"نماينده خريد"}
                      : column_def{"person_sale_name", "person_name_sale", u"نماينده فروش", true},
            {"person", "person", purchases ? u"كد فروشنده" : u"كد خريدار", true},
            {"station", "station", u"ايستگاه", true},
            {"stock_name", "stock_name", u"انبار"},
            {"part_name", "part_name", u"نام كالا"},
            {"part", "part", u"كد كالا"},
            {"date", "date", u"تاريخ"},
            {"factor", pro_forma ? "serial" : "factor", u"فاكتور"},
            {"serial", "serial", u"serial_number", true}};
}

// Shared by the telephone calls and the visits, tabs 11 and 12.
std::vector<column_def> day_columns() {
    return {{"attach", "attach", u"توضيح"},
            {"situation", "situation", u"وضعيت"},
            {"time", "time", u"ساعت"},
            {"date", "date", u"تاريخ"},
            {"serial", "serial", u"serial", true}};
}

// Shared by the goods bought and the goods sold, tabs 13 and 14.
std::vector<column_def> goods_columns() {
    return {{"amount", "amount", u"مبلغ"},         {"fee", "fee", u"في متوسط"},
            {"quantity", "quantity", u"تعداد"},    {"unit", "unit", u"واحد"},
            {"part_name", "part_name", u"نام كالا"}, {"part", "part", u"كد كالا"}};
}

activity::summary_def file_amal_design() {
    activity::summary_def s;
    s.form = QStringLiteral("file_amal");
    s.caption = QStringLiteral("مجموع عمليات اشخاص & اشخاص تجاري");
    s.subject = {QStringLiteral("person_list"),
                 QStringLiteral("list_file_person"),
                 {0, 1, 2},
                 {QStringLiteral("سريال"), QStringLiteral("نام"), QString()},
                 QStringLiteral(" شخص مشخص نشده است .... ")};
    // A tab's place in this list is its number, counted from 0, and the rest of the class uses
    // those numbers directly: 10 for pro forma invoices, 11 and 12 for calls and visits, 13 and 14
    // for goods. A tab put in before them shifts the numbers, and the constructor, filters() and
    // the query have to follow.
    s.tabs = {
        {u"مجموع عمليات", "SSDBGrid1",
         {{"attach", "attach", u"شرح"}, {"no_sanad", "no_sanad", u"نوع سند"}, {"date", "date", u"تاريخ"}},
         {}},
        {u"اسناد حسابداري ", "SSDBGrid2",
         activity::voucher_columns({{"center", "center", u"مركز"},
                                    {"projeh", "projeh", u"پروژه"},
                                    {"hasab_name", "hasab_name", u"نام حساب"},
                                    {"hasab", "hasab", u"كد حساب"}}),
         {"sum_debit", "sum_credit"}},
        {u"اسناد دريافت ", "SSDBGrid3", partner_cash_columns("money_res", u"مبلغ دريافت"), {"sum_sum_res"}},
        {u"اسناد پرداخت ", "SSDBGrid4", partner_cash_columns("money_pay", u"مبلغ پرداخت"), {"sum_sum_pay"}},
        {u"اسناد وارده انبار ", "SSDBGrid5", partner_store_columns(), {"sum_i_quantity", "sum_i_fee", "sum_i_amount"}},
        {u"اسناد صادره انبار ", "ssdbgrid6", partner_store_columns(), {"sum_0_quantity", "sum_o_fee", "sum_o_amount"}},
        {u"فاكتورهاي خريد ", "SSDBGrid7", invoice_columns(true, false), {"sum_quantity", "sum_fee", "sum_amount"}},
        {u"فاكتورهاي فروش ", "SSDBGrid8", invoice_columns(false, false), {"sum_quantity1", "sum_fee1", "sum_amount1"}},
        {u"نامه هاي وارده ", "SSDBGrid9",
         activity::letter_columns({{"vahead_gir", "vahead_gir", u"واحد گيرنده"},
                                   {"vahead_faras", "vahead_faras", u"واحد فرستنده", true},
                                   {"faras_name", "faras_name", u"فرستنده"}}),
         {}},
        {u"نامه هاي صادره ", "SSDBGrid10",
         activity::letter_columns(
             {{"vahead_faras", "vahead_faras", u"واحد فرستنده"}, {"gir_name", "gir_name", u"گيرنده"}}),
         {}},
        {u"پيش فاكتور", "SSDBGrid11", invoice_columns(false, true), {"sum_quantity10", "sum_fee10", "sum_amount10"}},
        {u"تماسهاي تلفني", "SSDBGrid12", day_columns(), {}},
        {u"مراجعات و ملاقات", "SSDBGrid13", day_columns(), {}},
        {u"كالاهاي خريداري شده", "SSDBGrid14", goods_columns(), {}},
        {u"كالاهاي فروخته شده", "SSDBGrid15", goods_columns(), {}},
        {u"درخواست خريدهاي مشتري", "SSDBGrid16",
         {{"attach", "attach", u"توضيحات"},
          {"quantity", "quantity", u"تعداد"},
          {"part_name", "part_name", u"نام كالا"},
          {"part", "part", u"كد كالا"},
          {"date", "date", u"تاريخ"},
          {"serial", "serial", u"سريال"}},
         {}},
    };
    s.accounts = {1, 5,
                  {column_def{"hasab_name", "number5", u"كد تفصيلي"}, column_def{"hasab", "hasab", u"كد حساب"}},
                  {column_def{"hasab_name", "taf_name", u"نام تفصيلي"}, column_def{"hasab", "hasab_name", u"نام حساب"}}};
    return s;
}

// The entry texts of a lookup list, for the class and group boxes.
QStringList lookup_entries(db::connection& conn, int list, int company) {
    // The list opens with an empty entry, which stands for no choice: rows "A " and "B" give "",
    // "A", "B". Index 0 is thus valid even when the lookup list has no rows.
    QStringList out{QString()};
    for (const QVariantList& r : base_data::file_list_group(conn, list, company).rows())
        out << r.value(0).toString().trimmed();
    return out;
}

}  // namespace

// Adds the card button and the filter boxes to the window the base has built from the design.
// person_list is a second name for the base's subject_list. A caller may pass its own menu test;
// without one main_window::menu_enabled decides.
file_amal::file_amal(db::connection* conn, browse::prompts ask, QWidget* parent,
                     std::function<bool(const QString&)> menu_enabled)
    : activity_summary(file_amal_design(), conn, std::move(ask), parent),
      person_list(subject_list),
      menu_enabled_(menu_enabled ? std::move(menu_enabled) : main_window::menu_enabled) {
    SSCommand6 = new QPushButton(this);
    SSCommand6->setObjectName(QStringLiteral("SSCommand6"));
    SSCommand6->setIcon(ui::meaning_icon("open document"));
    // Puts the button second in the window's top row. The cast gives null when the first layout
    // item is no horizontal layout; the button then stays a child of the window outside that row.
    if (auto* head = qobject_cast<QHBoxLayout*>(layout()->itemAt(0)->layout()))
        head->insertWidget(1, SSCommand6);
    connect(SSCommand6, &QPushButton::clicked, this, [this] { open_card(); });

    mpish_ok = new QCheckBox(QStringLiteral("فقط پيش فاكتورهاي فاكتور شده"), SSTab1->widget(10));
    mpish_ok->setObjectName(QStringLiteral("mpish_ok"));
    bar(10)->addWidget(mpish_ok);
    // Makes a filter box in a tab's bar and selects its last entry: of three entries, index 2. An
    // empty list gives index -1, which Qt takes as no selection.
    auto choice = [this](int tab, const char* name, const QStringList& entries) {
        auto* box = new QComboBox(SSTab1->widget(tab));
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(entries);
        box->setCurrentIndex(static_cast<int>(entries.size()) - 1);
        bar(tab)->addWidget(box);
        return box;
    };
    msituation = choice(11, "msituation", call_entries());
    msituation1 = choice(12, "msituation1", visit_entries());
    // Both goods tabs get the same set of filters. Those of tab 13 carry the suffix 1 in object
    // name and member, those of tab 14 none; filters() depends on this pairing.
    for (const int tab : {13, 14}) {
        const QString s = tab == 13 ? QStringLiteral("1") : QString();
        auto* pattern = new QLineEdit(QStringLiteral("%"), SSTab1->widget(tab));
        pattern->setObjectName(QStringLiteral("mnum_part") + s);
        pattern->setMaxLength(1000);
        bar(tab)->addWidget(pattern);
        QComboBox* tabag = choice(tab, tab == 13 ? "mtabag1" : "mtabag", lookup_entries(this->conn(), 15, company()));
        QComboBox* group = choice(tab, tab == 13 ? "mgroup1" : "mgroup", lookup_entries(this->conn(), 16, company()));
        // choice() has selected the last entry; here the empty first one is wanted, so that no
        // class or group is preset.
        tabag->setCurrentIndex(0);
        group->setCurrentIndex(0);
        auto* only = new QCheckBox(QStringLiteral("فقط مرجوعي"), SSTab1->widget(tab));
        only->setObjectName(QStringLiteral("mby_pass_only") + s);
        auto* with = new QCheckBox(QStringLiteral(" با مرجوعي"), SSTab1->widget(tab));
        with->setObjectName(QStringLiteral("mby_pass") + s);
        bar(tab)->addWidget(only);
        bar(tab)->addWidget(with);
        if (tab == 13)
            mnum_part1 = pattern, mtabag1 = tabag, mgroup1 = group, mby_pass_only1 = only, mby_pass1 = with;
        else
            mnum_part = pattern, mtabag = tabag, mgroup = group, mby_pass_only = only, mby_pass = with;
    }
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { moved_to(tab); });
    // Comes last, when the filter boxes and connections exist. Called from this constructor,
    // load() can also reach the overrides below, which are not yet in force while the base
    // constructor runs.
    load();
}

// Collects the filters of all tabs at once and leaves it to the query to use those that concern
// its tab. The boxes must exist, so this cannot run before the constructor has made them.
file_filters file_amal::filters() const {
    file_filters f;
    f.pish_ok = mpish_ok->isChecked();
    f.situation = msituation->currentText();
    f.situation1 = msituation1->currentText();
    // The choice goes by the tab on show, not by the tab query() was given, so goods bought must
    // be calculated while tab 13 is current. On any other tab the set of tab 14 is read.
    const bool bought = SSTab1->currentIndex() == 13;
    f.part_pattern = (bought ? mnum_part1 : mnum_part)->text();
    f.tabag = (bought ? mtabag1 : mtabag)->currentText();
    f.group = (bought ? mgroup1 : mgroup)->currentText();
    f.by_pass = (bought ? mby_pass1 : mby_pass)->isChecked();
    f.by_pass_only = (bought ? mby_pass_only1 : mby_pass_only)->isChecked();
    return f;
}

// Splits the answer in two: the rows for the tab go back to the base, while the lines for tab 0
// wait in pending_ until calculated() takes them. If the query raises, pending_ is not touched.
activity::tab_result file_amal::query(int tab, const QString& code) {
    file_tab_result r = query_file_tab(conn(), tab, filters(), code, mdate1->date_text(), mdate2->date_text(), company());
    pending_ = std::move(r.lines);
    // The explicit move matters: a member of a local is not moved on return by itself and would be
    // copied.
    return std::move(r.shown);
}

// Must follow the query() of the same tab, whose lines are in pending_. They replace the tab's
// earlier ones: three lines, then two after a new calculation, leave two and not five. A result
// that is not attached takes the tab's lines out of the combined list.
void file_amal::calculated(int tab, const activity::tab_result& result) {
    // The combined list holds each tab's last calculation once.
    lines_[tab] = result.attached ? std::move(pending_) : std::vector<combined_line>{};
    // Needed in both cases: an unattached result leaves the lines in place, and a moved-from
    // vector has no promised content.
    pending_.clear();
    show_combined();
}

// The kept lines belong to the former person and would otherwise mix with those of the next one on
// tab 0.
void file_amal::subject_changed() {
    for (auto& l : lines_)
        l.clear();
    show_combined();
}

// Joins the lines tab by tab, in the order of the tab numbers and not by date; tabs without lines
// add nothing. The result is a copy, so lines_ stays as it is.
std::vector<combined_line> file_amal::combined() const {
    std::vector<combined_line> all;
    for (const auto& l : lines_)
        all.insert(all.end(), l.begin(), l.end());
    return all;
}

void file_amal::show_combined() {
    ui::item_grid* g = grids[0];
    // Holds back repainting while the grid is emptied and refilled, so that it is drawn once at
    // the end.
    g->setUpdatesEnabled(false);
    g->clear_rows();
    // The values go in by position, so their order has to match the columns of tab 0 in
    // file_amal_design(): attach, no_sanad, date.
    for (const combined_line& l : combined())
        g->append_row({l.attach, l.no_sanad, l.date});
    g->setUpdatesEnabled(true);
}

// Writes the work table on arrival at tab 0, so that print_rows(0) finds the lines there; moves to
// other tabs need no preparation. A database error is reported and does not stop the change of
// tab.
void file_amal::moved_to(int tab) {
    if (tab != 0)
        return;
    // The print source of tab 0: this connection's own work table.
    try {
        write_combined_table(conn(), combined());
    } catch (const db::db_exception& e) {
        report_error(e.error());
    }
}

// Tab 0 has no query of its own, so its print rows come from the work table that moved_to()
// filled; the others print the rows the base holds. Both sides must use conn(), as the table
// belongs to that connection.
db::row_set file_amal::print_rows(int tab) {
    if (tab != 0)
        return rows_of(tab);
    // date is also a type name in SQL, so it goes through db::identifier(); the other two names
    // need no such care.
    return conn().query(QStringLiteral("SELECT ") + db::identifier(QStringLiteral("date")) +
                        QStringLiteral(", attach, no_sanad FROM tmp_file_amal"));
}

// Opens the card that fits the person: a kind of 1, blanks around it ignored, means the
// natural-person card, and anything else, an empty kind included, the legal one. The menu entry of
// the same card decides whether it may open; if it is disabled, nothing happens and no notice
// appears.
void file_amal::open_card() {
    const bool natural = mno_person().trimmed() == QLatin1String("1");
    const QString menu = natural ? QStringLiteral("menu_file_real") : QStringLiteral("menu_file_unreal");
    if (!menu_enabled_(menu))
        return;
    // The code is handed over through shared state, so it has to be set before the form is shown.
    startup::to_show().person_to_show = mperson_code();
    startup::show_form(natural ? QStringLiteral("FILE_real") : QStringLiteral("FILE_unreal"));
}

}  // namespace partner_ops
