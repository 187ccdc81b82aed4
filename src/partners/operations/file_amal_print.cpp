/*
 * Builds and registers the prints of the activity summary's tabs. Two tables carry the data, one
 * with names and captions and one with columns and width, and both are indexed by tab number, so
 * their entries must stay in the same order. file_amal_layout joins the two entries of a tab into
 * a layout, spreading the columns over the width by weight. register_file_amal_prints hands over
 * each layout and its builder under the same report name; a builder reads the period, the partner
 * and the rows from the open window when it runs.
 */
#include "partners/operations/file_amal_print.h"

#include "partners/operations/file_amal.h"
#include "platform/db/connection.h"
#include "platform/report/layout_file.h"
#include "platform/report/preview_window.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "main_window/print/print_dispatch.h"
#include "production/reporting/list_layout.h"
#include "startup/error_report.h"
#include "tools/report_frame.h"

namespace partner_ops {
namespace {

// Serials and money amounts use the first format, quantities and unit prices the second. Text
// columns keep the empty format of print_column.
const char* const whole = "###,###";
const char* const places = "###,###.###";

// The column lists fill this by position, so the order of the fields matters: an entry that needs
// a weight must also write out its format and total, as in {"part_name", caption, "", false, 2}.
struct print_column {
    const char* field;
    const char16_t* caption;
    const char* format = "";
    bool total = false;
    int weight = 1;  // share of the width
};

// The width covers the whole print, row number included. It also decides between portrait and
// landscape in file_amal_layout.
struct print_def {
    std::vector<print_column> columns;  // right to left after the row number
    int width;
};

// Receipts and payments differ only in the field that holds the amount and in its caption, so both
// come in as parameters. The amount stands last, which makes it the leftmost column.
std::vector<print_column> cash(const char* amount, const char16_t* caption) {
    return {{"serial", u"سند", whole},       {"no", u"نوع"},           {"date", u"تاريخ"},
            {"resead_date", u"سررسيد"},      {"vosol_date", u"وصول"},  {"bank_name", u"حساب"},
            {"babat", u"بابت", "", false, 2}, {"situation_name", u"وضعيت چك"}, {amount, caption, whole, true}};
}

std::vector<print_column> store() {
    return {{"serial", u"سند", whole},          {"date", u"تاريخ"},     {"part", u"كد كالا"},
            {"part_name", u"نام كالا", "", false, 2}, {"stock_name", u"انبار"}, {"in_out", u"ماهيت"},
            {"center", u"مركز"},                {"projeh", u"پروژه"},   {"quantity", u"تعداد", places, true},
            {"fee", u"في", places, true},       {"amount", u"مبلغ", whole, true}};
}

// Purchases and sales read the same fields; only the caption of the agent's column changes.
std::vector<print_column> invoice(const char16_t* agent) {
    return {{"factor", u"فاكتور"}, {"date", u"تاريخ"},  {"part", u"كد كالا"}, {"part_name", u"نام كالا", "", false, 2},
            {"stock_name", u"انبار"}, {"person_sale_name", agent}, {"quantity", u"تعداد", places, true},
            {"fee", u"في", places, true}, {"amount", u"مبلغ", whole, true}};
}

std::vector<print_column> day() {
    return {{"date", u"تاريخ"}, {"time", u"ساعت"}, {"situation", u"نوع عمل"}, {"person_name", u"نام شخص", "", false, 2},
            {"attach", u"توضيح", "", false, 3}};
}

std::vector<print_column> goods() {
    return {{"part", u"كد كالا"}, {"part_name", u"نام كالا", "", false, 2}, {"unit", u"واحد"},
            {"quantity", u"تعداد", places, true}, {"fee", u"في متوسط", places, true}, {"amount", u"مبلغ", whole, true}};
}

// The position in this list is the tab number and nothing in an entry repeats it, so an entry put
// in or taken out shifts the columns of each later tab. Tabs with equal columns call the same
// helper, yet each keeps its own width: tabs 4 and 5 share store() at 14940 and 14970.
const std::vector<print_def>& print_defs() {
    static const std::vector<print_def> all = {
        {{{"date", u"تاريخ"}, {"no_sanad", u"نوع سند", "", false, 2}, {"attach", u"شرح", "", false, 6}}, 11325},
        {{{"serial", u"سند", whole}, {"date", u"تاريخ"}, {"hasab", u"كد حساب"}, {"hasab_name", u"نام حساب", "", false, 2},
          {"projeh", u"پروژه"}, {"center", u"مركز"}, {"explain", u"شرح", "", false, 2}, {"debit", u"بدهكار", whole, true},
          {"credit", u"بستانكار", whole, true}},
         13365},
        {cash("money_res", u"مبلغ دريافت"), 14205},
        {cash("money_pay", u"مبلغ پرداخت"), 14175},
        {store(), 14940},
        {store(), 14970},
        {invoice(u"نماينده خريد"), 15120},
        {invoice(u"نماينده فروش"), 15120},
        {{{"daftar_num", u"رديف دفتر"}, {"nameh_num", u"شماره نامه"}, {"nameh_date", u"تاريخ نامه"}, {"peavast", u"پيوست"},
          {"faras_name", u"فرستنده", "", false, 2}, {"vahead_gir", u"گيرنده"}, {"mozoh", u"موضوع نامه", "", false, 3}},
         12885},
        {{{"daftar_num", u"رديف دفتر"}, {"nameh_num", u"شماره نامه"}, {"nameh_date", u"تاريخ نامه"}, {"peavast", u"پيوست"},
          {"gir_name", u"گيرنده", "", false, 2}, {"vahead_faras", u"واحد فرستنده"}, {"mozoh", u"موضوع نامه", "", false, 3}},
         12090},
        {{{"serial", u"فاكتور"}, {"date", u"تاريخ"}, {"part", u"كد كالا"}, {"part_name", u"نام كالا", "", false, 2},
          {"person_sale_name", u"نماينده فروش"}, {"quantity", u"تعداد", places, true}, {"fee", u"في", places, true},
          {"amount", u"مبلغ", whole, true}},
         13170},
        {day(), 10950},
        {day(), 10950},
        {goods(), 10545},
        {goods(), 10545},
        {{{"serial", u"سريال", whole}, {"date", u"تاريخ"}, {"part", u"كد كالا"}, {"part_name", u"نام كالا", "", false, 2},
          {"quantity", u"تعداد", places, true}, {"attach", u"توضيحات", "", false, 2}},
         10575},
    };
    return all;
}


// The filters are set before show_report, which takes the frame with them. The rows come from the
// window and not from a new query here. show_report may give no window back, so the caption is set
// only on one that exists.
void print_tab(int tab, file_amal& window) {
    const file_amal_print& p = file_amal_prints()[tab];
    tools::framed_report r = tools::open_framed_report(db::shared(), p.report, p.report);
    r.frame.keep_layout_title();
    r.frame.set_filter(QStringLiteral("MDATE1"), window.mdate1->date_text());
    r.frame.set_filter(QStringLiteral("MDATE2"), window.mdate2->date_text());
    r.frame.set_filter(QStringLiteral("mperson_list"), printed_partner(window.person_list->currentText()));
    if (report::preview_window* w = tools::show_report(r, report::row_table::from(window.print_rows(tab)), {}, &window))
        w->setWindowTitle(p.window_caption);
}

}  // namespace

QString printed_partner(const QString& box_text) {
    return tools::filter_text(box_text, QStringLiteral("كليه اشخاص"));
}

// The builders index this list by tab, so each entry's position must equal its own tab number.
// Being static, the list is built once and the references taken into it stay valid.
const std::vector<file_amal_print>& file_amal_prints() {
    static const std::vector<file_amal_print> all = {
        {0, QStringLiteral("file_amal_col_REP"), QStringLiteral("مجموع عمليات"), QStringLiteral(":نام شخص"),
         QStringLiteral("گزارش چاپي كل عمليات & مجموع عمليات اشخاص")},
        {1, QStringLiteral("file_amal_hasab_REP"), QStringLiteral("ليست اسناد حسابداري"), QStringLiteral(": شخص"),
         QStringLiteral("گزارش چاپي اسناد حسابداري & مجموع عمليات اشخاص")},
        {2, QStringLiteral("file_amal_DAR_REP"), QStringLiteral("اسناد دريافت"), QStringLiteral(": شخص پرداخت كننده"),
         QStringLiteral("گزارش چاپي اسناد دريافت & مجموع عمليات اشخاص")},
        {3, QStringLiteral("file_amal_PAR_REP"), QStringLiteral(" ليست اسناد پرداخت"), QStringLiteral(": شخص دريافت كننده"),
         QStringLiteral("گزارش چاپي اسناد پرداخت & مجموع عمليات اشخاص")},
        {4, QStringLiteral("file_amal_RES_REP"), QStringLiteral(" ليست اسناد وارده انبار"), QStringLiteral(": تحويل دهنده"),
         QStringLiteral("گزارش چاپي اسناد وارده انبار & مجموع عمليات اشخاص")},
        {5, QStringLiteral("file_amal_haval_REP"), QStringLiteral(" ليست اسناد صادره انبار"), QStringLiteral(": تحويل گيرنده"),
         QStringLiteral("گزارش چاپي اسناد صادره انبار & مجموع عمليات اشخاص")},
        {6, QStringLiteral("FILE_amal_KHARID_REP"), QStringLiteral(" ليست فاكتورهاي خريد"), QStringLiteral(": شخص فروشنده"),
         QStringLiteral("گزارش چاپي فاكتورخريد & مجموع عمليات اشخاص")},
        {7, QStringLiteral("file_amal_FOROSH_REP"), QStringLiteral("ليست فاکتورهاي فروش"), QStringLiteral(": شخص خريدار"),
         QStringLiteral("گزارش چاپي فاكتورفروش & مجموع عمليات اشخاص")},
        {8, QStringLiteral("file_amal_nameh_in_rep"), QStringLiteral("ليست نامه هاي وارده "), QStringLiteral(": گيرنده"),
         QStringLiteral("فرم چاپي فرم نامه هاي وارده & مجموع عمليات اشخاص")},
        {9, QStringLiteral("file_amal_nameh_out_rep"), QStringLiteral("ليست نامه هاي صادره "), QStringLiteral(": فرستنده"),
         QStringLiteral("فرم چاپي فرم نامه هاي صادره & مجموع عمليات اشخاص")},
        {10, QStringLiteral("file_amal_PISH_REP"), QStringLiteral("ليست پيش فاکتورهاي فروش"), QStringLiteral(": شخص خريدار"),
         QStringLiteral("گزارش چاپي پيش فاكتور فروش & مجموع عمليات اشخاص")},
        {11, QStringLiteral("FILE_AMAL_TEL_rep"), QStringLiteral("تماسهاي تلفني"), QStringLiteral(": نام شخص"),
         QStringLiteral("فرم چاپي تماسهاي تلفني &  مجموع عمليات اشخاص ")},
        {12, QStringLiteral("FILE_AMAL_GHARAR_rep"), QStringLiteral("مراجعات و قرارهاي ملاقات"), QStringLiteral(": نام شخص"),
         QStringLiteral("فرم چاپي قرارهاي ملاقات &  مجموع عمليات اشخاص ")},
        {13, QStringLiteral("file_amal_kharid_part_REP"), QStringLiteral("ليست كالاهاي خريداري شده"),
         QStringLiteral(": تحويل گيرنده"), QStringLiteral("گزارش چاپي كالاهاي خريداري شده & مجموع عمليات اشخاص")},
        {14, QStringLiteral("file_amal_forosh_part_REP"), QStringLiteral("ليست كالاهاي فروخته شده"),
         QStringLiteral(": تحويل گيرنده"), QStringLiteral("گزارش چاپي كالاهاي فروخته شده & مجموع عمليات اشخاص")},
        {15, QStringLiteral("file_amal_request_REP"), QStringLiteral("درخواستهاي خريد مشتري"), QStringLiteral(": تحويل دهنده"),
         QStringLiteral("گزارش چاپي درخواستهاي خريد مشتري & مجموع عمليات اشخاص")},
    };
    return all;
}

// The tab must lie between 0 and 15, as it indexes both tables without a check. The frame's
// measures are set first, then the columns, and the finished list_print is turned into a layout at
// the end.
report::layout file_amal_layout(int tab) {
    const file_amal_print& p = file_amal_prints()[tab];
    const print_def& def = print_defs()[tab];
    const int width = def.width;
    // Tab 9 with 12090 becomes landscape, while tab 0 with 11325 stays portrait. Only the portrait
    // frame is given the width here; the assignment below sets it for both.
    production_reports::list_print m = width > 12000 ? production_reports::landscape_list(p.report)
                                                     : production_reports::portrait_list(p.report, width);
    m.print_width = width;
    // The header positions follow from the width, in whole-number division: for 11325, company_x
    // is 2685, title_x is 3892 and page_x is 6062.
    m.company_x = (width - 5955) / 2;
    m.title_x = (width - 3540) / 2;
    m.page_x = width / 2 + 400;
    m.radif_x = width - 436;
    m.title_text = p.title;
    m.date_caption_x = width - 900;
    m.date_x = width - 1950;
    using box = production_reports::list_print::caption_box;
    // The box bears the name under which print_tab sets the partner filter, so the two names must
    // change together.
    m.captions = {box{QStringLiteral("mperson_list"), p.person_caption, width - 5400, 1500, 4500, width - 900, 850}};
    int weights = 0;
    for (const print_column& c : def.columns)
        weights += c.weight;
    // The columns begin where radif_x lies, left of the row number, so the 436 here and the one
    // above must stay equal.
    const int room = width - 436;
    int x = room;
    bool totals = false;
    for (size_t i = 0; i < def.columns.size(); ++i) {
        const print_column& c = def.columns[i];
        // Division drops fractions, so the last column takes all that is left and ends exactly at
        // 0. On tab 0 the weights are 1, 2 and 6 and the room is 10889: the widths are 1209 and
        // 2419, and the last column gets 7261 instead of 7259.
        const int w = i + 1 == def.columns.size() ? x : room * c.weight / weights;
        x -= w;
        production_reports::list_column col =
            production_reports::column(QString::fromLatin1(c.field), QString::fromUtf16(c.caption), x, w,
                                       QString::fromLatin1(c.format));
        col.total = c.total;
        col.total_format = QString::fromLatin1(c.format);
        // As columns run from right to left, the last one already added is the right-hand
        // neighbour of this one. On tab 1 the first total is debit, so the captions take the place
        // of explain. The test on m.columns keeps back() from being called on an empty list.
        if (c.total && !totals && !m.columns.empty()) {
            // The captions "جمع صفحه" and "جمع گزارش" stand right of the first total.
            m.total_caption_x = m.columns.back().x;
            m.total_caption_width = m.columns.back().width;
        }
        // Set only after the test above, so that the test still sees false at the first total and
        // true at the later ones.
        totals = totals || c.total;
        m.columns.push_back(col);
    }
    // This applies to the tabs without a total column: 0, 8, 9, 11 and 12.
    if (!totals)
        m.footer_height = 500;
    report::layout l = production_reports::list_print_layout(m);
    // Tabs 11 and 12 share the columns of day(). The control exists only once the layout is built,
    // so it is renamed here and not in the frame's description; a layout without it is left as it
    // is.
    if (tab == 11 || tab == 12)
        if (report::control* t = l.find_control(QStringLiteral("Label11")))
            t->name = QStringLiteral("Label1");
    return l;
}

// The lambdas copy the tab and the report name, since they run after the loop variable is gone.
void register_file_amal_prints() {
    for (const file_amal_print& p : file_amal_prints()) {
        const int tab = p.tab;
        report::register_built_in_layout(p.report, [tab] { return file_amal_layout(tab); });
        main_window::print::register_layout_builder(p.report, [tab, name = p.report](QWidget& w) {
            // The builder receives a plain QWidget, so the cast picks out the activity window; for
            // another kind of window nothing is printed.
            auto* window = dynamic_cast<file_amal*>(&w);
            if (!window)
                return;
            try {
                print_tab(tab, *window);
            } catch (const db::db_exception& e) {
                // Both kinds of failure end in the same error report. A layout error is first
                // wrapped in a db_error, together with the name of the print it concerns.
                startup::report_error(e);
            } catch (const report::layout_error& e) {
                startup::report_error(db::db_error{QStringLiteral("layout"), name, QString::fromUtf8(e.what())});
            }
        });
    }
}

}  // namespace partner_ops
