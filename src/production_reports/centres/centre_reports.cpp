/*
 * Builds the report windows that show centres, projects, materials or products in an upper grid
 * and the figures of the acting upper row in a lower grid, together with the printed list of each
 * window. A declaration function fills a centre_form with captions, lower columns and a query, and
 * centre_declaration turns it into the two-grid window; when the lower grid is read, the upper
 * row's code is taken first and handed to that query. The print functions describe page geometry
 * separately and meet the windows through the form name and the column field names, so a renamed
 * field has to change on both sides. SQL text and parameter lists are built in parallel, and the
 * order of the values must follow the order of the placeholders in the finished statement.
 */
#include "production_reports/centres/centre_reports.h"

#include "production_reports/centres/standard_deviation.h"

#include "platform/db/connection.h"
#include "platform/report/layout_file.h"
#include "production/reporting/card_filters.h"
#include "production_reports/hub/expiry_report.h"
#include "production/reporting/list_layout.h"
#include "production/reporting/report_frame_data.h"
#include "production/reporting/report_print.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "tools/report_frame.h"

#include <algorithm>

namespace production_reports {

namespace {

// Read at the call, so a query binds the company active when its values are gathered, not the one
// active when the forms were registered.
int company() { return startup::login_state().active_company; }

// Divides the four masters into those read from stock_part and those with a master table of their
// own. The field names and the shape of the upper list's query both follow from this.
bool lists_parts(centre_master m) { return m == centre_master::materials || m == centre_master::products; }

// The name is used twice, as a selected column in master_list and as a grid field in
// centre_declaration. For the part lists centre_declaration writes "name" and "number" out itself,
// so a change here has to be made there too.
QString name_field(centre_master m) {
    return lists_parts(m)                 ? QStringLiteral("name")
           : m == centre_master::centres ? QStringLiteral("center_name")
                                         : QStringLiteral("projeh_name");
}
// The column this names has to stand last in the upper grid, because centre_code takes the last
// column for the code.
QString code_field(centre_master m) {
    return lists_parts(m)                 ? QStringLiteral("number")
           : m == centre_master::centres ? QStringLiteral("center_code")
                                         : QStringLiteral("projeh_code");
}
// The card column the upper grid's code is compared with.
QString card_column(centre_master m) {
    // Materials and products would fall to "projeh" here, so callers must ask for centres or
    // projects only. master_list deals with the part lists before it comes this far, and the
    // comparison by centre names its part columns itself.
    return m == centre_master::centres ? QStringLiteral("center") : QStringLiteral("projeh");
}

// Every centre (or project) named on a card of the company that has its row
// in the master table, once, whatever the card's date or state.
ui::report_results master_list(centre_master m, db::connection& conn) {
    // IN keeps one row per part however many formula lines or cards name it, where a join would
    // repeat the part. The company is bound twice: first for stock_part, then for the subquery.
    if (lists_parts(m))
        // The parts of the formulas' material lines, or the products of any
        // card, that the part master holds.
        return {conn.query(QStringLiteral("SELECT p.unit, p.name, p.number FROM stock_part p WHERE p.company = ? AND "
                                          "p.number IN (") +
                               (m == centre_master::materials
                                    ? QStringLiteral("SELECT f.part FROM tolid_product_mavad f WHERE f.company = ?")
                                    : QStringLiteral("SELECT s.part FROM tolid_generate s WHERE s.company = ?")) +
                               QStringLiteral(") ORDER BY ") + conn.sql().code(QStringLiteral("p.number")),
                           {company(), company()})};
    // For centres the text comes out as SELECT n.center_name, n.center_code FROM tolid_generate s
    // JOIN center n ON n.center_code = s.center, and so on. Grouping by exactly the two selected
    // columns leaves one row per centre. The pieces joined into the SQL are fixed names chosen by
    // the enum; the company goes in as a parameter.
    const QString table = m == centre_master::centres ? QStringLiteral("center") : QStringLiteral("projeh");
    const QString code = QStringLiteral("n.") + code_field(m);
    const QString columns = QStringLiteral("n.") + name_field(m) + QStringLiteral(", ") + code;
    return {conn.query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM tolid_generate s JOIN ") + table +
                           QStringLiteral(" n ON ") + code + QStringLiteral(" = s.") + card_column(m) +
                           QStringLiteral(" AND n.company = s.company WHERE s.company = ? GROUP BY ") + columns +
                           QStringLiteral(" ORDER BY ") + conn.sql().code(code),
                       {company()})};
}

// The active products of the parts list, code and name, by name.
db::row_set product_list(db::connection& conn) {
    return conn.query(QStringLiteral("SELECT number, name FROM stock_part WHERE company = ? AND active = 1 AND "
                                     "active_product = 1 ORDER BY ") +
                          conn.sql().code(QStringLiteral("name")),
                      {company()});
}

// A negative acting row counts as row 0, so the first upper row stands in when none is chosen.
// Trimming matters for the code, which is compared with = in the lower query: blanks around it
// would otherwise go into the parameter.
QString upper_cell(const ui::report_form& form, const QString& field) {
    ui::item_grid* upper = form.grid(0);
    const int row = std::max(0, upper->acting_row());
    return upper->cell(row, upper->column_of(field)).trimmed();
}

// The cards' own conditions: final, not void, in the date range (as text,
// both ends inclusive) of the centre or project `code`, and the chosen store
// and product; `stock` is the column the store is compared with.
ui::condition card_condition(const ui::report_filters& f, const QString& card, const QString& master_column,
                             const QString& code, const QString& stock) {
    // The values collect in the order of the add calls: first date, last date, code, then whatever
    // the store and product boxes contribute. The statements put "company = ? AND" in front of
    // where(), so the company has to be placed before these values. The text relies on the
    // caller's FROM clause using the alias given in `card`.
    ui::condition c;
    c.add(card + QStringLiteral(".batel = 0 AND ") + card + QStringLiteral(".final = 1 AND ") + card +
              QStringLiteral(".date BETWEEN ? AND ?"),
          {f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2"))});
    c.add(card + QLatin1Char('.') + master_column + QStringLiteral(" = ?"), {code});
    c.add_key(stock, f, QStringLiteral("stock_list"));
    c.add_key(card + QStringLiteral(".part"), f, QStringLiteral("part_list"));
    return c;
}

// The quantity the final, not void issue documents dated in the range gave
// out under `lines` (over the document lines `r`), 0 without any; its
// parameters are the company, the dates and those of `lines`.
QString issued(const ui::condition& lines) {
    // A subquery in the SELECT list, not a join, so the issued sum is not multiplied by the number
    // of card lines. With three card lines of one material and issues of 40 and 60, it gives 100,
    // where a plain join would give 300. `lines` may refer to the outer statement's aliases, as
    // both callers do, and it must not be empty, since the text before it ends in AND.
    return QStringLiteral("coalesce((SELECT sum(r.o_quantity) FROM stock_book b JOIN stock_book_radif r "
                          "ON r.serial = b.serial AND r.no_sanad = b.no_sanad AND r.company = b.company "
                          "WHERE b.company = ? AND b.batel = 0 AND b.final = 1 AND b.no_sanad = 2 "
                          "AND b.date BETWEEN ? AND ? AND ") +
           lines.where() + QStringLiteral("), 0)");
}
// These go before the outer statement's own values, because the subquery stands in the SELECT list
// and its placeholders come ahead of those in the outer WHERE.
QVariantList issued_params(const ui::report_filters& f, const ui::condition& lines) {
    QVariantList values{company(), f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2"))};
    values += lines.params();
    return values;
}
// The rows of standard use `quantity`, issues `quantity_r` and their
// difference `mandeh`, then `columns`, from the grouped statement `inner`.
QString use_against_issues(const db::dialect& d, const QString& columns, const QString& inner, const QString& order) {
    // The grouped statement is wrapped so that the outer layer can name quantity_r twice, once as
    // a column and once in the difference, while the issue subquery and its placeholders appear a
    // single time. `columns` and `order` therefore have to use the alias q, and `inner` has to
    // yield columns named quantity and quantity_r.
    return QStringLiteral("SELECT q.quantity, q.quantity_r, ") +
           d.exact_difference(QStringLiteral("q.quantity"), QStringLiteral("q.quantity_r")) + QStringLiteral(" AS mandeh, ") +
           columns +
           QStringLiteral(" FROM (") + inner + QStringLiteral(") q ORDER BY ") + order;
}

// `times` is the number of company placeholders that stand before the condition's own. The
// statements that use this have one, in "company = ? AND" ahead of where(), and so keep the
// default.
QVariantList with_company(const ui::condition& c, int times = 1) {
    QVariantList values;
    for (int i = 0; i < times; ++i)
        values << company();
    values += c.params();
    return values;
}

// --- the prints -----------------------------------------------------------------

// A printed cell, its number format chosen per row when `number`.
list_column cell(const QString& field, const QString& caption, int x, int width, bool number = false,
                 bool left = false) {
    // The flag sets only the mask. The fields handled record by record are named apart from it, in
    // the print's per_record list.
    list_column c = column(field, caption, x, width, number ? QStringLiteral("###,###.##") : QString());
    c.left = left;
    return c;
}

// The printed list's frame on a page `width` twips wide, the header lines
// and the title centred.
list_print centre_list(const QString& layout, int width, const QString& title) {
    list_print m;
    m.layout = layout;
    m.print_width = width;
    // The header block is taken as 5955 twips wide and the title as 3540, halved in whole numbers:
    // a page of 15300 puts them at 4672 and 5880. The prints that set company_x and title_x
    // afterwards replace these values, so they have to do it after this call; tolid_print keeps
    // the computed ones.
    m.company_x = (width - 5955) / 2;
    m.title_x = (width - 3540) / 2;
    m.title_text = title;
    return m;
}

// The page-header field names a print fills with the store, the product and
// the upper row's name.
struct header_names {
    // The spelling differs between layouts, such as MSTOCK_LIST and Mstock_list, so each print
    // carries its own. The same string goes into the layout's captions and into set_filter, which
    // is how a value finds its place on the page. An empty `stock` means that neither store nor
    // product is filled in.
    QString stock, part, master;
    QString master_code{};  // the upper row's code, where the print has it
};

// All that register_centre_print needs for one print. `form` is the name of the window it belongs
// to and `layout` the print's own name. list.layout is the name the layout is registered under, so
// it has to equal `file` when that is set and `layout` otherwise.
struct centre_print {
    QString form;
    QString layout;
    QString file;  // empty: the layout's name
    list_print list;
    QStringList per_record;
    header_names names;
};

// Serves both the centres' and the projects' card lists, which have the same columns and differ in
// names, titles and a few positions. The form name must be the one centre_gardesh_declaration
// gives its window.
centre_print gardesh_print(centre_master m) {
    const bool centres = m == centre_master::centres;
    centre_print p;
    p.form = centres ? QStringLiteral("tolid_center_gardesh") : QStringLiteral("tolid_projeh_gardesh");
    p.layout = p.form + QStringLiteral("_rep");
    p.list = centre_list(p.layout, 14295,
                         centres ? QStringLiteral("گزارش ريز توليد مراكز") : QStringLiteral("گزارش ريز توليد پروژه ها"));
    list_print& l = p.list;
    l.company_x = 4170;
    l.title_x = 5370;
    l.daftar_x = centres ? 525 : 540;
    l.date_time_x = centres ? 120 : 135;
    l.date_x = 12000;
    l.date_caption_x = 13050;
    l.radif_x = 13760;
    // The cells run from the right edge of the page to the left, so x falls along the list. Each
    // ends a little short of the one before it: pert starts at 142 and is 1710 wide, ending at
    // 1852, and quantity starts at 1862. A changed width therefore moves the neighbours too.
    l.columns = {cell(QStringLiteral("tolid"), QStringLiteral("برگه"), 13130, 616, false, true),
                          cell(QStringLiteral("date"), QStringLiteral("تاريخ"), 12140, 976, false, true),
                          cell(QStringLiteral("part"), QStringLiteral("كد محصول"), 10282, 1840),
                          cell(QStringLiteral("part_name"), QStringLiteral("نام محصول"), 7022, 3250),
                          cell(QStringLiteral("stock_name"), QStringLiteral("انبار محصول"), 4852, 2160),
                          cell(QStringLiteral("tamam"), QStringLiteral("قيمت تمام شده"), 3582, 1260, true),
                          cell(QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 1862, 1710, true),
                          cell(QStringLiteral("pert"), QStringLiteral("پرت توليد"), 142, 1710, true)};
    // The finished cost is left without a total, as in the window's lower grid, where only pert
    // and quantity are summed.
    total_columns(l.columns, {"quantity", "pert"});
    p.names = {QStringLiteral("MSTOCK_LIST"), QStringLiteral("MPART_LIST"),
               centres ? QStringLiteral("MCENTER_name") : QStringLiteral("Mprojeh_name")};
    l.captions = {{p.names.part, QStringLiteral(": نام كالا"), 6500, 1800, 2260, 8800, 900},
                  {p.names.stock, QStringLiteral(": انبار كالا"), 6500, 2100, 2260, 8800, 900},
                  {p.names.master, centres ? QStringLiteral(": نام مركز") : QStringLiteral(": نام پروژه"), 2815, 1800,
                   2300, 5150, 900}};
    // The caption of the totals takes the place and width of the tamam cell, which stays free in
    // that line because tamam has no total.
    l.total_caption_x = 3582;
    l.total_caption_width = 1260;
    l.page_x = 13400;
    l.page_y = 180;
    p.per_record = {QStringLiteral("quantity"), QStringLiteral("pert"), QStringLiteral("tamam")};
    return p;
}

// The header of the 12630 twips lists of the centre analysis and the
// products made: dates at the right, the product and store in the middle,
// the centre or project at the left.
void narrow_header(list_print& l, const header_names& names, const QString& master_caption) {
    // Sets starting positions only. tolid_print moves some of them afterwards for its wide pages,
    // so this has to run before those changes. The row number's place follows the first column:
    // the part code starts at 10282 and is 1840 wide, ending at 12122, ten twips before 12132.
    l.date_x = 10650;
    l.date_caption_x = 11676;
    l.radif_x = 12132;
    l.captions = {{names.part, QStringLiteral(": نام كالا"), 7495, 1800, 2260, 9780, 850},
                  {names.stock, QStringLiteral(": نام انبار"), 7515, 2100, 2260, 9785, 850},
                  {names.master, master_caption, 2945, 2100, 3552, 6570, 850}};
    l.page_x = 12100;
    l.page_y = 90;
}

centre_print tahlil_print() {
    centre_print p;
    p.form = QStringLiteral("tolid_center_tahlil");
    p.layout = QStringLiteral("tolid_center_tahlil_rep");
    p.list = centre_list(p.layout, 12630, QStringLiteral("گزارش تحليلي مصرف مراكز"));
    // These replace the positions centre_list worked out. On this page width it gives 3337 for the
    // header lines and 4545 for the title, so only the first really changes.
    p.list.company_x = 3330;
    p.list.title_x = 4545;
    p.names = {QStringLiteral("Mstock_list"), QStringLiteral("Mpart_list"), QStringLiteral("Mcenter_list")};
    narrow_header(p.list, p.names, QStringLiteral(": نام مركز"));
    p.list.detail_height = 285;
    p.list.columns = {cell(QStringLiteral("part"), QStringLiteral("كد كالا"), 10282, 1840, false, true),
                               cell(QStringLiteral("part_name"), QStringLiteral("نام كالا"), 7022, 3250),
                               cell(QStringLiteral("unit"), QStringLiteral("واحد كالا"), 5302, 1710),
                               cell(QStringLiteral("quantity"), QStringLiteral("مصرف استاندارد"), 3582, 1710, true),
                               cell(QStringLiteral("quantity_r"), QStringLiteral("مصرف واقعي"), 1862, 1710, true),
                               cell(QStringLiteral("mandeh"), QStringLiteral("مانده"), 142, 1710, true)};
    total_columns(p.list.columns, {"quantity", "quantity_r", "mandeh"});
    // The caption stands in the unit column's place, 5302 and 1710 wide, which has no total of its
    // own.
    p.list.total_caption_x = 5302;
    p.list.total_caption_width = 1710;
    p.per_record = {QStringLiteral("quantity"), QStringLiteral("quantity_r"), QStringLiteral("mandeh")};
    return p;
}

// Both the window's declaration and its print take their name from here, which keeps the two
// matched. For centres the split is ignored, so asking for centres with a split would give the
// name of the plain report.
QString tolid_form_name(centre_master m, product_split split) {
    if (m == centre_master::centres)
        return QStringLiteral("tolid_center_tolid");
    switch (split) {
    case product_split::centre:
        return QStringLiteral("tolid_projeh_center");
    case product_split::machine:
        return QStringLiteral("tolid_projeh_machine");
    case product_split::none:
        // No split leaves the switch for the plain project name below. A further product_split
        // value without its own case would end up with that name as well.
        break;
    }
    return QStringLiteral("tolid_projeh_tolid");
}

// One function for four prints: products by centre, and products by project plain, by centre or by
// machine. A split adds one column and needs the wider page of 15300 twips in place of 12630.
centre_print tolid_print(centre_master m, product_split split) {
    const bool wide = split != product_split::none;
    const bool by_centre = split == product_split::centre;
    centre_print p;
    p.form = tolid_form_name(m, split);
    p.layout = p.form + QStringLiteral("_rep");
    // This one layout keeps its file under the window's own name.
    if (by_centre)
        p.file = p.form;
    const QString title = m == centre_master::centres ? QStringLiteral("گزارش تحليلي توليد در مراكز")
                          : split == product_split::none
                              ? QStringLiteral("گزارش محصولات توليد براي پروژه ها")
                          : by_centre ? QStringLiteral("گزارش محصولات توليد براي پروژه ها بتفكيك مراكز")
                                      : QStringLiteral("گزارش محصولات توليد براي پروژه ها بتفكيك ماشين");
    // The layout is registered under the name given here, so it must be the file name wherever the
    // print has one. This is why p.file has to be settled before this line.
    p.list = centre_list(p.file.isEmpty() ? p.layout : p.file, wide ? 15300 : 12630, title);
    p.names = {QStringLiteral("Mstock_list"), QStringLiteral("Mpart_list"),
               m == centre_master::centres ? QStringLiteral("Mcenter_list") : QStringLiteral("Mprojeh_list")};
    list_print& l = p.list;
    narrow_header(l, p.names, m == centre_master::centres ? QStringLiteral(": نام مركز") : QStringLiteral(": نام پروژه"));
    l.detail_height = wide ? 345 : 285;
    // The print by machine moves its header along with the wider page: the dates go 2700 twips to
    // the right, from 10650 to 13350, and the captions get places of their own. The print by
    // centre keeps what narrow_header set.
    if (split == product_split::machine) {
        l.date_x = 13350;
        l.date_caption_x = 14376;
        l.captions = {{p.names.part, QStringLiteral(": نام كالا"), 9295, 1800, 2890, 12210, 850},
                      {p.names.stock, QStringLiteral(": نام انبار"), 9315, 2100, 2800, 12215, 850},
                      {p.names.master, QStringLiteral(": نام پروژه"), 4295, 2100, 3552, 7920, 850}};
    }
    // Opens a gap for the split column. The unit column moves from 5302 to 7912, and the split
    // column at 5300 with a width of 2600 ends at 7900, inside the gap. The number columns are not
    // shifted: quantity ends at 3582 + 1710 = 5292, just left of the split column.
    const int shift = wide ? 2610 : 0;
    l.radif_x = 12132 + shift;
    l.page_x = 12100 + shift;
    l.columns = {cell(QStringLiteral("part"), by_centre ? QStringLiteral("كد كالا") : QStringLiteral("كد محصول"),
                        10282 + shift, 1840, false, true),
                 cell(QStringLiteral("part_name"), by_centre ? QStringLiteral("نام كالا") : QStringLiteral("نام محصول"),
                        7022 + shift, 3250),
                 cell(QStringLiteral("unit"), QStringLiteral("واحد كالا"), 5302 + shift, 1710)};
    // back() is the unit column only at this point; once the split column has been pushed, it
    // would be another one.
    l.columns.back().centred = true;
    if (by_centre)
        l.columns.push_back(cell(QStringLiteral("center_name"), QStringLiteral("نام مركز"), 5300, 2600));
    if (split == product_split::machine)
        l.columns.push_back(cell(QStringLiteral("name"), QStringLiteral("نام ماشين توليد "), 5300, 2580));
    for (list_column c : {cell(QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 3582, 1710, true),
                          cell(QStringLiteral("pert"), QStringLiteral("ميزان پرت"), 1862, 1710, true),
                          cell(QStringLiteral("fee"), QStringLiteral("في متوسط توليد"), 142, 1710, true)})
        l.columns.push_back(c);
    // The average cost gets no total, since adding up averages of different products would say
    // nothing.
    total_columns(l.columns, {"quantity", "pert"});
    l.total_caption_x = 5312;
    l.total_caption_width = 1428;
    // Runs after total_columns, since it looks for the columns already marked as totalled. Each
    // total is set to its own column's place and width, and the caption goes to 5300, clear of the
    // quantity total that ends at 5292.
    if (wide) {
        // The split column stands where the caption cell would.
        for (list_column& c : l.columns)
            if (c.total) {
                c.total_x = c.x;
                c.total_width = c.width;
            }
        l.total_caption_x = 5300;
        l.total_caption_width = 1700;
    }
    p.per_record = {QStringLiteral("quantity"), QStringLiteral("fee"), QStringLiteral("pert")};
    return p;
}

// The upper row is here a part and the printed rows are centres, the reverse of the other lists.
// With `materials` the columns compare standard use with issues; without it they show average
// cost, quantity made and waste.
centre_print scale_print(bool materials) {
    centre_print p;
    p.form = materials ? QStringLiteral("tolid_center_scale") : QStringLiteral("tolid_center_scale_generate");
    p.layout = p.form + QStringLiteral("_rep");
    p.list = centre_list(p.layout, 9885,
                         materials ? QStringLiteral("گزارش مقايسه مصرف مراكز") : QStringLiteral("گزارش مقايسه توليد مراكز"));
    list_print& l = p.list;
    l.company_x = 1965;
    l.title_x = 3165;
    l.date_x = 7860;
    l.date_caption_x = 8886;
    l.detail_height = 350;
    l.radif_x = 9342;
    // Store and product stay empty because the window has no such boxes. The part's name goes into
    // the master field, and this print alone also shows the upper row's code.
    p.names = {QString(), QString(), QStringLiteral("Mpart_list"), QStringLiteral("mpart_code")};
    l.captions = {{p.names.master, QStringLiteral(": نام كالا"), 3895, 1800, 3070, 6990, 860},
                  {p.names.master_code, QStringLiteral(": كد كالا"), 5155, 2100, 1810, 6990, 860}};
    l.columns = {cell(QStringLiteral("center"), QStringLiteral("كد مركز"), 8572, 760, false, true),
                 cell(QStringLiteral("center_name"), QStringLiteral("نام مركز"), 5312, 3250)};
    if (materials) {
        l.columns.push_back(cell(QStringLiteral("quantity"), QStringLiteral("مصرف استاندارد"), 3582, 1710, true));
        l.columns.push_back(cell(QStringLiteral("quantity_r"), QStringLiteral("مصرف واقعي"), 1862, 1710, true));
        l.columns.push_back(cell(QStringLiteral("mandeh"), QStringLiteral("انحراف"), 142, 1710, true));
        total_columns(l.columns, {"quantity", "quantity_r", "mandeh"});
        p.per_record = {QStringLiteral("quantity"), QStringLiteral("quantity_r"), QStringLiteral("mandeh")};
    } else {
        l.columns.push_back(cell(QStringLiteral("fee"), QStringLiteral("في متوسط توليد"), 3582, 1710, true));
        l.columns.push_back(cell(QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 1862, 1710, true));
        l.columns.push_back(cell(QStringLiteral("pert"), QStringLiteral("ميزان پرت"), 142, 1710, true));
        total_columns(l.columns, {"quantity", "pert"});
        p.per_record = {QStringLiteral("quantity"), QStringLiteral("pert")};
    }
    // For materials the caption starts under the centre's name, as all three number columns carry
    // totals. For products it fits into the fee cell, which runs from 3582 to 5292 and has no
    // total: 3602 + 1428 ends at 5030.
    l.total_caption_x = materials ? 5312 : 3602;
    l.total_caption_width = 1428;
    l.page_x = 9092;
    l.page_y = 90;
    return p;
}

// One print for each of the nine form names that register_centre_reports registers from this
// group. A new window of the same kind needs its entry here as well as its form there.
std::vector<centre_print> all_prints() {
    std::vector<centre_print> prints{gardesh_print(centre_master::centres), gardesh_print(centre_master::projects),
                                     tahlil_print()};
    prints.push_back(tolid_print(centre_master::centres, product_split::none));
    for (product_split s : {product_split::none, product_split::centre, product_split::machine})
        prints.push_back(tolid_print(centre_master::projects, s));
    prints.push_back(scale_print(true));
    prints.push_back(scale_print(false));
    return prints;
}

// Both lambdas take copies of what they need. `p` refers to an element of the list from
// all_prints, which is gone once the loop in register_centre_reports ends, while the callbacks are
// kept by the registries.
void register_centre_print(const centre_print& p) {
    report::register_built_in_layout(p.list.layout, [list = p.list] { return list_print_layout(list); });
    report_print print{p.layout,
                       p.form,
                       1,
                       range_header(),
                       p.per_record,
                       [names = p.names](tools::report_frame& frame, const ui::report_form& form) {
                           const ui::report_filters f = form.filters();
                           // The store's name decides for both boxes: a print that gives `part`
                           // without `stock` would have its product left unfilled.
                           if (!names.stock.isEmpty()) {
                               frame.set_filter(names.stock,
                                                tools::filter_text(f.text(QStringLiteral("stock_list")),
                                                                   QStringLiteral("كليه انبارها")));
                               frame.set_filter(names.part, tools::filter_text(f.text(QStringLiteral("part_list")),
                                                                               QStringLiteral("كليه كالاها")));
                           }
                           // The name stands before the code in the upper grid.
                           const auto& upper = form.grid(0)->grid_columns();
                           // Counting from the end serves both shapes of the upper grid. For unit,
                           // name and number the size is 3 and index 1 is the name; for a centre's
                           // name and code the size is 2 and index 0 is the name. The grid must
                           // have at least two columns.
                           frame.set_filter(names.master, upper_cell(form, upper.at(upper.size() - 2).field));
                           if (!names.master_code.isEmpty())
                               frame.set_filter(names.master_code, centre_code(form));
                       }};
    print.file = p.file;
    register_report_print(std::move(print));
}

}  // namespace

// Relies on the code being the last column of the upper grid, whatever the master. The lower query
// and the print header both get their code through here, so a column added after the code would
// break both.
QString centre_code(const ui::report_form& form) {
    return upper_cell(form, form.grid(0)->grid_columns().back().field);
}

// Holds what the windows have in common; what sets one apart comes in through `spec`. The form it
// returns is complete apart from buttons, which the caller adds afterwards if it has any.
ui::report_declaration centre_declaration(const centre_form& spec) {
    ui::report_declaration d;
    d.name = spec.name;
    d.caption = spec.caption;
    // The spec gives the code's heading first and the name's second, and they are passed on in
    // reverse. value() yields an empty string for a missing entry, so a spec without headings, as
    // in the comparison by centre, passes through here without harm.
    ui::filter_spec stores = ui::list_filter(QStringLiteral("stock_list"), QStringLiteral("انبار"), store_list, 1, 0,
                                             {spec.store_headings.value(1), spec.store_headings.value(0)});
    ui::filter_spec products = ui::list_filter(QStringLiteral("part_list"), QStringLiteral("محصول"), product_list, 0, 1,
                                               spec.product_headings);
    products.read_at_drop = false;
    d.filters = {ui::date_range()};
    // Without the boxes the date range is the only filter. A query for such a window should not go
    // through card_condition, which reads stock_list and part_list; the comparison by centre
    // writes its own card condition instead.
    if (spec.boxes) {
        d.filters.push_back(stores);
        d.filters.push_back(products);
    }
    d.default_dates = card_dates;
    ui::grid_spec upper;
    upper.name = QStringLiteral("SSDBGrid1");
    const bool centres = spec.master == centre_master::centres;
    // In each of the three branches the name comes second to last and the code last. upper_cell
    // finds columns by field and the print header counts them from the end, so this order has to
    // hold.
    if (spec.master == centre_master::materials)
        upper.columns = {{QStringLiteral("unit"), QStringLiteral("واحد"), 900},
                         {QStringLiteral("name"), QStringLiteral("نام كالا"), 3000},
                         {QStringLiteral("number"), QStringLiteral("كد كالا"), 1500}};
    else if (spec.master == centre_master::products)
        upper.columns = {{QStringLiteral("unit"), QStringLiteral("واحد"), 900},
                         {QStringLiteral("name"), QStringLiteral("نام محصول"), 3000},
                         {QStringLiteral("number"), QStringLiteral("كد محصول"), 1500}};
    else
        upper.columns = {{name_field(spec.master), centres ? QStringLiteral("نام مرکز") : QStringLiteral("نام پروژه"), 3000},
                         {code_field(spec.master), centres ? QStringLiteral("کد مرکز") : QStringLiteral("كد پروژه"), 1200}};
    // A copy, so the caller's spec is left as it was; a name set in spec.detail is replaced here.
    ui::grid_spec lower = spec.detail;
    lower.name = QStringLiteral("SSDBGrid2");
    // The order fixes the indexes used elsewhere: grid 0 is the upper one that upper_cell reads,
    // grid 1 the lower one that detail.grid, the prints and the card button refer to.
    d.grids = {upper, lower};
    // The filters are ignored on purpose of the list itself: its rows do not depend on dates or
    // boxes, which narrow the lower grid alone. An upper row can therefore have an empty lower
    // grid for the chosen range.
    d.compute = [master = spec.master](const ui::report_filters&, db::connection& conn) {
        return master_list(master, conn);
    };
    d.calculate_at_load = true;
    d.calculate_button_idle = true;
    d.detail.grid = 1;
    d.detail.on_column_move = true;
    // Over a year of cards and store issues the read may take a while: it
    // goes beside the window.
    d.detail.read_aside = [compute = spec.compute](const ui::report_filters& f, const ui::report_form& form) {
        // The code is read from the grid here, while the form is at hand, and travels in the inner
        // lambda with copies of the filters and the query function. The read itself then touches
        // only those copies and the connection it is given, so moving to another upper row does
        // not alter a read under way.
        return [compute, f, code = centre_code(form)](db::connection& conn) { return compute(f, conn, code); };
    };
    return d;
}

// Lists the cards themselves, one row each, for a centre or a project. `master` has to be one of
// these two, since card_column knows no column for parts.
ui::report_declaration centre_gardesh_declaration(centre_master master) {
    const bool centres = master == centre_master::centres;
    centre_form s;
    s.name = centres ? QStringLiteral("tolid_center_gardesh") : QStringLiteral("tolid_projeh_gardesh");
    s.caption = centres ? QStringLiteral("ريز توليد مراكز & توليد ") : QStringLiteral("ريز توليد براي پروژه ها & توليد ");
    s.master = master;
    s.store_headings = {QStringLiteral("كد انبار"), QStringLiteral("نام انبار محصول")};
    s.product_headings = {centres ? QStringLiteral("كد") : QStringLiteral("كد محصول"), QStringLiteral("نام محصول")};
    s.detail.columns = {{QStringLiteral("tamam"), QStringLiteral("قيمت تمام شده"), 1400},
                        {QStringLiteral("pert"), QStringLiteral("پرت توليد"), 1200},
                        {QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 1200},
                        {QStringLiteral("stock_name"), QStringLiteral("انبار محصول"), 2000},
                        {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 2800},
                        {QStringLiteral("part"), QStringLiteral("کد محصول"), 1500},
                        {QStringLiteral("date"), QStringLiteral("تاريخ"), 1100},
                        {QStringLiteral("tolid"), QStringLiteral("برگه"), 800}};
    s.detail.totals = {{QStringLiteral("pert"), QStringLiteral("sum_pert")},
                       {QStringLiteral("quantity"), QStringLiteral("sum_quantity")}};
    s.detail.blank_zero = {QStringLiteral("tamam"), QStringLiteral("pert")};
    s.detail.trimmed = {QStringLiteral("quantity"), QStringLiteral("stock_name"), QStringLiteral("part_name"),
                        QStringLiteral("part")};
    s.compute = [master](const ui::report_filters& f, db::connection& conn, const QString& code) {
        const ui::condition c = card_condition(f, QStringLiteral("s"), card_column(master), code, QStringLiteral("s.stock"));
        // DISTINCT compares the selected columns only, the card number among them. The joins to
        // the part and the store are inner joins, so a card whose product or store has no master
        // row in the company does not appear.
        return conn.query(QStringLiteral("SELECT DISTINCT s.tamam, s.date, s.tolid, s.part, s.stock, s.quantity, s.pert, "
                                         "k.name AS stock_name, p.name AS part_name FROM tolid_generate s "
                                         "JOIN stock_part p ON p.number = s.part AND p.company = s.company "
                                         "JOIN stock_stock k ON k.serial = s.stock AND k.company = s.company "
                                         "WHERE s.company = ? AND ") +
                              c.where() + QStringLiteral(" ORDER BY s.tolid"),
                          with_company(c));
    };
    ui::report_declaration d = centre_declaration(s);
    // The button works on grid 1, the lower one, whose tolid column holds the card number.
    d.buttons = {{QStringLiteral("m_sanad"), QStringLiteral("برگه توليد"),
                  [](ui::report_form& form) { open_row_card(form, QStringLiteral("tolid"), 1); }}};
    return d;
}

// Compares, per material, what the cards of a centre should have used with what the stores gave
// out to it. s.master is left at its initial value while the query is written for the center
// column, so that value has to stay centres.
ui::report_declaration centre_tahlil_declaration() {
    centre_form s;
    s.name = QStringLiteral("tolid_center_tahlil");
    s.caption = QStringLiteral("گزارش تحليلي مصرف مراكز & توليد ");
    s.store_headings = {QStringLiteral("كد انبار"), QStringLiteral("نام انبار مواد اوليه")};
    s.product_headings = {QStringLiteral("كد"), QStringLiteral("نام محصول")};
    s.detail.columns = {{QStringLiteral("mandeh"), QStringLiteral("مانده"), 1400},
                        {QStringLiteral("quantity_r"), QStringLiteral("مصرف واقعي"), 1400},
                        {QStringLiteral("quantity"), QStringLiteral("مصرف استاندارد"), 1400},
                        {QStringLiteral("unit"), QStringLiteral("واحد"), 900},
                        {QStringLiteral("part_name"), QStringLiteral("نام كالا"), 3000},
                        {QStringLiteral("part"), QStringLiteral("كد كالا"), 1500}};
    s.detail.totals = {{QStringLiteral("mandeh"), QStringLiteral("sum_mandeh")},
                       {QStringLiteral("quantity_r"), QStringLiteral("sum_quantity_r")},
                       {QStringLiteral("quantity"), QStringLiteral("sum_quantity")}};
    s.detail.blank_zero = {QStringLiteral("mandeh"), QStringLiteral("quantity_r")};
    s.detail.trimmed = {QStringLiteral("quantity"), QStringLiteral("unit"), QStringLiteral("part_name"),
                        QStringLiteral("part")};
    s.compute = [](const ui::report_filters& f, db::connection& conn, const QString& code) {
        // The store issues of each material charged to the centre in the
        // range; issue lines name no product, so the product box narrows the
        // cards only.
        ui::condition issues;
        // p.number belongs to the outer statement, so the sum is worked out for each material row.
        // It may be used inside the grouped SELECT because p.number is in the GROUP BY.
        issues.add(QStringLiteral("r.part = p.number AND r.center = ?"), {code});
        issues.add_key(QStringLiteral("b.stock"), f, QStringLiteral("stock_list"));
        // The store box is compared with the store on the material line, not with the card's own
        // product store. The same box narrows the issues through b.stock, so both sides of the
        // comparison look at the same store.
        const ui::condition cards = card_condition(f, QStringLiteral("s"), QStringLiteral("center"), code, QStringLiteral("m.stock"));
        // The order follows the finished text: the subquery's company, dates and line values
        // first, then the company and card values of the outer WHERE. Swapping the two groups
        // could still leave the count right and bind values to the wrong columns.
        QVariantList values = issued_params(f, issues);
        values << company();
        values += cards.params();
        // The rows come from the cards' material lines. A material issued to the centre but used
        // on no matching card therefore has no row, and one used but not issued shows 0 as its
        // issues.
        return conn.query(
            use_against_issues(conn.sql(), QStringLiteral("q.unit, q.part_name, q.part"),
                               QStringLiteral("SELECT sum(m.quantity) AS quantity, ") + issued(issues) +
                                   QStringLiteral(" AS quantity_r, p.unit, p.name AS part_name, p.number AS part "
                                                  "FROM tolid_generate s JOIN tolid_generate_mavad m ON m.serial = s.serial "
                                                  "AND m.company = s.company JOIN stock_part p ON p.number = m.part "
                                                  "AND p.company = s.company WHERE s.company = ? AND ") +
                                   cards.where() + QStringLiteral(" GROUP BY p.unit, p.name, p.number"),
                               conn.sql().code(QStringLiteral("q.part"))),
            values);
    };
    return centre_declaration(s);
}

// Sums the products made for one centre or project, optionally divided by centre or by machine.
// Centres go with no split: the form name ignores the split there, but the columns and the query
// below would still take it in.
ui::report_declaration centre_tolid_declaration(centre_master master, product_split split) {
    const bool centres = master == centre_master::centres;
    centre_form s;
    s.name = tolid_form_name(master, split);
    s.caption = centres ? QStringLiteral("گزارش ميزان توليد محصولات در مراكز & توليد ")
                : split == product_split::none
                    ? QStringLiteral("گزارش ميزان توليد محصولات براي پروژه ها & توليد ")
                : split == product_split::centre
                    ? QStringLiteral("گزارش ميزان توليد محصولات براي پروژه ها بتفكيك مراكز & توليد ")
                    : QStringLiteral("گزارش ميزان توليد محصولات براي پروژه ها بتفكيك دستگاهها & توليد ");
    s.master = master;
    s.store_headings = {QStringLiteral("كد انبار"), QStringLiteral("نام انبار")};
    s.product_headings = {QStringLiteral("كد"), QStringLiteral("نام محصول")};
    std::vector<ui::result_column> split_columns;
    // Pieces put into the one query further down; all stay empty without a split. `more` and
    // `group` have to name the same columns, since a selected column that is not summed must be
    // grouped.
    QString more, join, group, order;
    if (split == product_split::centre) {
        split_columns = {{QStringLiteral("center_name"), QStringLiteral("نام مركز"), 2000}};
        more = QStringLiteral(", n.center_name, c.center");
        // An inner join, so a card whose centre has no row in the company's centres drops out of
        // this divided report, though it counts in the one without a split. The join to the
        // machines below acts the same way.
        join = QStringLiteral(" JOIN center n ON n.center_code = c.center AND n.company = c.company");
        group = QStringLiteral(", n.center_name, c.center");
        order = QStringLiteral("c.center");
    } else if (split == product_split::machine) {
        split_columns = {{QStringLiteral("number"), QStringLiteral("شماره سريال"), 1200},
                         {QStringLiteral("name"), QStringLiteral("نام دستكاه"), 2000}};
        more = QStringLiteral(", t.name, c.machine, t.number");
        join = QStringLiteral(" JOIN tolid_machine t ON t.serial = c.machine AND t.company = c.company");
        group = QStringLiteral(", t.name, c.machine, t.number");
        order = QStringLiteral("c.machine");
    }
    s.detail.columns = {{QStringLiteral("fee"), QStringLiteral("في متوسط توليد"), 1400},
                        {QStringLiteral("pert"), QStringLiteral("ميزان پرت توليد"), 1400},
                        {QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 1400}};
    // Has to come before the unit and part columns are added, so that the split columns stand
    // between the quantities and the product.
    s.detail.columns.insert(s.detail.columns.end(), split_columns.begin(), split_columns.end());
    for (ui::result_column c : std::vector<ui::result_column>{{QStringLiteral("unit"), QStringLiteral("واحد"), 900},
                                                              {QStringLiteral("part_name"), QStringLiteral("نام محصول"), 3000},
                                                              {QStringLiteral("part"), QStringLiteral("كد محصول"), 1500}})
        s.detail.columns.push_back(c);
    s.detail.totals = {{QStringLiteral("pert"), QStringLiteral("sum_pert")},
                       {QStringLiteral("quantity"), QStringLiteral("sum_quantity")}};
    s.detail.blank_zero = {QStringLiteral("fee"), QStringLiteral("pert")};
    // Goes by position. Without a split the six columns put quantity, unit, part_name and part at
    // 2 to 5; split columns are inserted at index 3 and shift what these numbers reach. Three
    // fixed columns before and three after keep index 5 within range.
    for (int i = 2; i <= 5; ++i)
        s.detail.trimmed << s.detail.columns[static_cast<std::size_t>(i)].field;
    // The SQL pieces are captured by value, because the query runs long after the locals of this
    // function are gone.
    s.compute = [master, more, join, group, order](const ui::report_filters& f, db::connection& conn,
                                                   const QString& code) {
        const ui::condition c = card_condition(f, QStringLiteral("c"), card_column(master), code, QStringLiteral("c.stock"));
        // The rows are ordered by product code and then by the split's column. The comma is added
        // only when there is such a column, as the statement would otherwise end in a stray comma.
        // The card has the alias c here, not s, in the condition as well as in the joins.
        return conn.query(product_cost_select() + more +
                              QStringLiteral(" FROM tolid_generate c JOIN stock_part p ON p.number = c.part AND "
                                             "p.company = c.company") +
                              join + QStringLiteral(" WHERE c.company = ? AND ") + c.where() +
                              QStringLiteral(" GROUP BY p.unit, p.name, p.number") + group + QStringLiteral(" ORDER BY ") +
                              conn.sql().code(QStringLiteral("p.number")) +
                              (order.isEmpty() ? QString() : QStringLiteral(", ") + order),
                          with_company(c));
    };
    return centre_declaration(s);
}

// Turns the other reports round: the upper grid holds parts and the lower one compares the centres
// for the chosen part. `code` in the query is thus a part code, not a centre's.
ui::report_declaration centre_scale_declaration(centre_master master) {
    const bool materials = master == centre_master::materials;
    centre_form s;
    s.name = materials ? QStringLiteral("tolid_center_scale") : QStringLiteral("tolid_center_scale_generate");
    s.caption = materials ? QStringLiteral("گزارش مقايسه مصرف مراكز & توليد ")
                          : QStringLiteral("گزارش مقايسه توليد مراكز & توليد ");
    s.master = master;
    s.boxes = false;
    const std::vector<ui::result_column> centre_columns{{QStringLiteral("center_name"), QStringLiteral("نام مركز"), 3000},
                                                        {QStringLiteral("center"), QStringLiteral("كد مركز"), 1000}};
    if (materials) {
        s.detail.columns = {{QStringLiteral("mandeh"), QStringLiteral("انحراف"), 1400},
                            {QStringLiteral("quantity_r"), QStringLiteral("مصرف واقعي"), 1400},
                            {QStringLiteral("quantity"), QStringLiteral("مصرف استاندارد"), 1400}};
        s.detail.totals = {{QStringLiteral("mandeh"), QStringLiteral("sum_mandeh")},
                           {QStringLiteral("quantity_r"), QStringLiteral("sum_quantity_r")},
                           {QStringLiteral("quantity"), QStringLiteral("sum_quantity")}};
        s.detail.blank_zero = {QStringLiteral("mandeh"), QStringLiteral("quantity_r"), QStringLiteral("quantity")};
    } else {
        s.detail.columns = {{QStringLiteral("fee"), QStringLiteral("في متوسط"), 1400},
                            {QStringLiteral("pert"), QStringLiteral("ميزان پرت توليد"), 1400},
                            {QStringLiteral("quantity"), QStringLiteral("ميزان توليد"), 1400}};
        s.detail.totals = {{QStringLiteral("pert"), QStringLiteral("sum_pert")},
                           {QStringLiteral("quantity"), QStringLiteral("sum_quantity")}};
        s.detail.blank_zero = {QStringLiteral("fee"), QStringLiteral("pert"), QStringLiteral("quantity")};
    }
    // The centre's columns come last for both variants, after the figures that differ.
    s.detail.columns.insert(s.detail.columns.end(), centre_columns.begin(), centre_columns.end());
    s.compute = [materials](const ui::report_filters& f, db::connection& conn, const QString& code) {
        // The centres with a final, not void card in the range that used the
        // material (or made the product); a card's centre without its row
        // in the centres counts nowhere.
        ui::condition cards;
        cards.add(QStringLiteral("s.batel = 0 AND s.final = 1 AND s.date BETWEEN ? AND ?"),
                  {f.text(QStringLiteral("mdate1")), f.text(QStringLiteral("mdate2"))});
        // The alias m exists only in the materials statement, which joins the cards' material
        // lines; the products statement has the card's own part to compare.
        cards.add(materials ? QStringLiteral("m.part = ?") : QStringLiteral("s.part = ?"), {code});
        // The common tail of both statements. It begins with a join, so it must follow a FROM
        // clause that has the card as s, and it ends with GROUP BY, so only an ORDER BY or a
        // closing bracket can come after it.
        const QString centres = QStringLiteral(" JOIN center n ON n.center_code = s.center AND n.company = s.company "
                                               "WHERE s.company = ? AND ") +
                                cards.where() + QStringLiteral(" GROUP BY s.center, n.center_name");
        // The average is weighted by quantity: amounts 1000 and 503 for quantities 3 and 1 give
        // 1503 / 4 = 375.75, rounded to 376. The factor 1.0 keeps whole-number columns from being
        // divided as integers, which would give 375. A quantity sum of 0 yields NULL instead of a
        // division by zero.
        if (!materials)
            return conn.query(QStringLiteral("SELECT CASE WHEN sum(s.quantity) = 0 THEN NULL ELSE "
                                             "CAST(round(sum(s.amount) * 1.0 / sum(s.quantity)) AS BIGINT) END AS fee, "
                                             "sum(s.quantity) AS quantity, sum(s.pert) AS pert, n.center_name, "
                                             "s.center FROM tolid_generate s") +
                                  centres + QStringLiteral(" ORDER BY ") + conn.sql().code(QStringLiteral("s.center")),
                              with_company(cards));
        ui::condition issues;
        // s.center comes from the outer statement, where it is grouped, so each centre row gets
        // the issues charged to that centre. No store condition is added, because the window has
        // no store box.
        issues.add(QStringLiteral("r.part = ? AND r.center = s.center"), {code});
        // The eight values run in the order of the text: company, first date, last date and part
        // code for the subquery, then the same four again for the outer WHERE.
        QVariantList values = issued_params(f, issues);
        values << company();
        values += cards.params();
        return conn.query(use_against_issues(conn.sql(), QStringLiteral("q.center_name, q.center"),
                                             QStringLiteral("SELECT sum(m.quantity) AS quantity, ") + issued(issues) +
                                                 QStringLiteral(" AS quantity_r, n.center_name, s.center "
                                                                "FROM tolid_generate s JOIN tolid_generate_mavad m "
                                                                "ON m.serial = s.serial AND m.company = s.company") +
                                                 centres,
                                             conn.sql().code(QStringLiteral("q.center"))),
                          values);
    };
    return centre_declaration(s);
}

// Makes the windows and prints known. The functions registered here build their declaration when
// called, and the name given must be the one the declaration puts in its own `name`, since the
// prints refer to the window by it.
void register_centre_reports() {
    const auto form = register_report_form;
    form(QStringLiteral("tolid_center_gardesh"), [] { return centre_gardesh_declaration(centre_master::centres); });
    form(QStringLiteral("tolid_projeh_gardesh"), [] { return centre_gardesh_declaration(centre_master::projects); });
    form(QStringLiteral("tolid_center_tahlil"), centre_tahlil_declaration);
    form(QStringLiteral("tolid_center_tolid"),
         [] { return centre_tolid_declaration(centre_master::centres, product_split::none); });
    // `s` is captured by value; a reference would point at a loop variable that no longer exists
    // when the form is opened.
    for (product_split s : {product_split::none, product_split::centre, product_split::machine})
        form(tolid_form_name(centre_master::projects, s),
             [s] { return centre_tolid_declaration(centre_master::projects, s); });
    form(QStringLiteral("tolid_center_scale"), [] { return centre_scale_declaration(centre_master::materials); });
    form(QStringLiteral("tolid_center_scale_generate"),
         [] { return centre_scale_declaration(centre_master::products); });
    for (const centre_print& p : all_prints())
        register_centre_print(p);
    register_standard_deviation();
}

}  // namespace production_reports
