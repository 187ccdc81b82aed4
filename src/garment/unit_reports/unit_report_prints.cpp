/*
 * Holds the printed layouts of the garment unit reports in two tables, and gives them out by name
 * or registers them with their windows. Cutting, sewing and repair lists are written out with
 * fixed places in layout_rows. The finishing units' lists are computed: stage_entries gathers
 * columns and widths for each unit of stage_prints, and stage_list places them from right to left.
 * Both tables are built on first use and then kept, so references into them stay valid. The public
 * functions go through the fixed rows first and the computed entries second.
 */
#include "garment/unit_reports/unit_report_prints.h"

#include "garment/unit_reports/report_layout_rows.h"
#include "production/reporting/list_layout.h"

#include <vector>

namespace garment {

namespace {

// Columns run from right to left, so x falls from one to the next, and the first ends just short
// of radif_x: in the first row `serial` covers 10935 to 11653 and the row number stands at 11675.
// Where a row has its own columns, total_caption_x is the left edge of the column to the right of
// the first summed one: 1455 is the x of `size`, beside `quantity`. An empty column list leaves
// the choice to columns_of.
const std::vector<layout_row>& layout_rows() {
    static const std::vector<layout_row> rows{
        {"tolid_cloth_boresh_list1_rep", "tolid_cloth_boresh_list", 0, 0, "گزارش ريز عملكرد در واحد برشكاري", 12300, 2820, 405,
         1125, 9790, 11675, 1455, 405,
         {{"serial", "سريال", 10935, 718, "", 'c', false},
          {"date", "تاريخ", 9925, 1000, "", 'c', false},
          {"serial_boresh", "برنامه توليد", 8985, 940, "", 'c', false},
          {"part", "كد محصول", 7622, 1350, "", 'c', false},
          {"part_name", "نام محصول", 4560, 3073, "", 'r', false},
          {"cargah", "نام كارگاه", 2205, 2376, "", 'c', false},
          {"size", "سايز", 1455, 730, "", 'c', false},
          {"quantity", "تعداد", 240, 1200, "###,###", 'c', true}}, nullptr, "گزارش ريز عملكرد در واحد برشكاري", 1710, 1995, 1},
        {"tolid_cloth_boresh_list2_rep", "tolid_cloth_boresh_list", 1, 1, "گزارش عملكرد برشكار", 9900, 2775, 315, 1140, 7495,
         9330, 1750, 270,
         {{"person_name", "نام برشكار", 6990, 2330, "", 'c', false},
          {"part", "كد محصول", 5335, 1630, "", 'c', false},
          {"part_name", "نام محصول", 2370, 2962, "", 'r', false},
          {"size", "سايز", 1750, 605, "", 'c', false},
          {"quantity", "تعداد", 192, 1542, "###,###", 'c', true}}, nullptr, "گزارش عملكرد در واحد برشكاري", 1800, 2070, 2},
        {"tolid_cloth_boresh_list3_rep", "tolid_cloth_boresh_list", 2, 2, "گزارش دستمزد", 9780, 2775, 345, 1125, 7360, 9195,
         3285, 405,
         {{"person", "كد برشكار", 7892, 1289, "", 'c', false},
          {"person_name", "نام برشكار", 4830, 3073, "", 'r', false},
          {"fee", "في برشكار", 3285, 1530, "###,###", 'c', false},
          {"quantity", "تعداد كل سايز", 1762, 1520, "###,###", 'c', true},
          {"sum", "مبلغ نهايي", 192, 1542, "###,###", 'c', true}}, nullptr, "گزارش دستمزد واحد برشکاري", 1800, 2100, 2},
        {"tolid_cloth_boresh_list4_rep", "tolid_cloth_boresh_list", 3, 3, "گزارش مصرف پارچه در واحد برشكاري", 12465, 2780, 405,
         1125, 9925, 11895, 3382, 270,
         {{"part", "كد پارچه", 9542, 2340, "", 'c', false},
          {"part_name", "نام پارچه", 4965, 4560, "", 'r', false},
          {"color", "رنگ", 3382, 1580, "", 'c', false},
          {"meter", "متراز", 1812, 1542, "###,###", 'c', true},
          {"money", "مبلغ", 250, 1542, "###,###", 'c', true}}, nullptr, "گزارش مصرف پارچه در واحد برشكاري", 1780, 2100, 2},
        {"tolid_cloth_dokht_list1_rep", "tolid_cloth_dokht_list", 0, 0, "گزارش عملكرد واحد دوخت", 12840, 2760, 300, 945, 10330,
         12080, 6435, 270,
         {{"serial", "سريال", 11340, 718, "", 'c', false},
          {"date", "تاريخ", 10330, 1000, "", 'c', false},
          {"serial_boresh", "برنامه توليد", 9390, 940, "", 'c', false},
          {"part_name", "محصول", 6435, 2950, "", 'r', false},
          {"quantity", "تعداد محصول", 4830, 1590, "###,###", 'c', true},
          {"sum_quantity", "كل خطوط دوختي", 3310, 1500, "###,###.###", 'c', true},
          {"sum_dokht", "خطوط انجام شده", 1760, 1550, "###,###.###", 'c', true},
          {"mandeh", "مانده", 192, 1550, "###,###.###", 'c', true}}, nullptr, "گزارش واحد دوخت", 1800, 2070, 2},
        {"tolid_cloth_dokht_list2_rep", "tolid_cloth_dokht_list", 1, 1, "گزارش ريز عملكرد دوزنده", 18645, 2685, 330, 945, 16135,
         17885, 4440, 270, {}, nullptr, "گزارش واحد دوخت", 1800, 2070, 2},
        {"tolid_cloth_dokht_list3_rep", "tolid_cloth_dokht_list", 2, 2, "گزارش دستمزد واحد دوخت", 8670, 2780, 350, 1125, 6280,
         8075, 3247, 270, {}, nullptr, "گزارش واحد دوخت", 1800, 2070, 2},
        {"tolid_cloth_tamir_list2_rep", "tolid_cloth_tamir_list", 0, 0, "گزارش ريز عملكرد در واحد تعميرات", 18645, 2685, 330,
         945, 16135, 17885, 4440, 270, {}, nullptr, "گزارش واحد تعميرات", 1800, 2070, 2},
        {"tolid_cloth_tamir_list3_rep", "tolid_cloth_tamir_list", 1, 1, "گزارش دستمزد واحد تعميرات", 8670, 2780, 350, 1125,
         6280, 8075, 3247, 270, {}, nullptr, "گزارش واحد تعميرات", 1800, 2070, 2},
    };
    return rows;
}

// The sewing and repair layouts share their columns.
const std::vector<printed_column> line_columns{{"serial", "سريال", 17145, 718, "", 'c', false},
                                        {"date", "تاريخ", 16135, 1000, "", 'c', false},
                                        {"serial_boresh", "برنامه توليد", 15195, 940, "", 'c', false},
                                        {"part_name", "محصول", 12915, 2260, "", 'r', false},
                                        {"person_name", "نام دوزنده", 10920, 2000, "", 'r', false},
                                        {"riz", "رديف خط", 10035, 870, "", 'c', false},
                                        {"dokht", "خط دوختي", 6622, 3400, "", 'c', false},
                                        {"color", "رنگ", 5295, 1299, "", 'c', false},
                                        {"size", "سايز", 4487, 790, "", 'c', false},
                                        {"quantity", "تعداد", 3210, 1260, "", 'c', true},
                                        {"fee", "في", 1760, 1440, "", 'c', false},
                                        {"money", "مبلغ نهايي", 192, 1542, "###,###", 'c', true}};
// The columns fill 192 to 8055, just short of the row number at 8075 in the two rows that use
// them, so a changed width means moving its neighbours by hand.
const std::vector<printed_column> wage_columns{{"person", "کد دوزنده", 6525, 1530, "", 'r', false},
                                        {"person_name", "نام دوزنده", 3247, 3270, "", 'r', false},
                                        {"quantity", "تعداد", 1787, 1440, "###,###", 'c', true},
                                        {"amount", "مبلغ نهايي", 192, 1570, "###,###", 'c', true}};

// Chooses the columns of a row that has none by the end of its name: tolid_cloth_tamir_list2_rep
// gets line_columns, tolid_cloth_tamir_list3_rep wage_columns. The row's own columns are tested
// first, since tolid_cloth_boresh_list2_rep has the same ending and brings its own. The result is
// a reference that may point into `r`, so the row has to outlive its use.
const std::vector<printed_column>& columns_of(const layout_row& r) {
    if (!r.columns.empty())
        return r.columns;
    return QString::fromLatin1(r.name).endsWith(QLatin1String("2_rep")) ? line_columns : wage_columns;
}

const QString whole = QStringLiteral("###,###");

// The finishing units' layouts share one frame: the row number, then the
// sheet, date and batch, the product, the unit's type columns, the worker,
// colour, size and the figures, laid right to left and centred in the
// print width.
struct stage_print {
    const char* unit;   // the table's name ("tolid_cloth_wash")
    const char* title;  // the unit's name in the titles
    // One or two entries, in print order from the right; stage_entries takes two as the sign of
    // the washing layout.
    std::vector<std::pair<const char*, const char*>> types;  // field, heading
    const char* worker;                   // the detail layout's worker heading
    const char* wage_code;                // the wage layout's worker headings
    const char* wage_name;
    // A width has to hold its columns plus 436 for the row number: the product width of 11025
    // carries 10646.
    int detail_width, product_width, wage_width;
};

const std::vector<stage_print>& stage_prints() {
    static const std::vector<stage_print> rows{
        {"tolid_cloth_wash", "شستشو", {{"no_machine", "نوع ماشين"}, {"no_wash", "نوع شستشو"}}, "نام مسئول", "كد مسئول",
         "نام مسئول", 16365, 12450, 9390},
        {"tolid_cloth_oto", "اتو کاري", {{"no_machine", "نوع ماشين"}}, "نام اتو کار", "كد اتو كار", "نام اتو كار", 15300, 11025,
         9390},
        {"tolid_cloth_qc", "كنترل كيفيت", {{"no_qc", "نوع كنترل"}}, "نام مسئول", "كد مسئول", "نام مسئول", 15285, 11025, 9390},
        {"tolid_cloth_box", "بسته بندي", {{"no_box", "نوع بسته بندي"}}, "نام مسئول", "كد مسئول", "نام مسئول", 15300, 11025, 9390},
    };
    return rows;
}

// A stage column before it is placed: field, heading, width, right-aligned
// (else centred), summed, an empty cell in the totals rows.
struct stage_column {
    QString field, caption;
    int width;
    // Either of the last two makes the column a figure, printed as "###,###".
    bool right = false, summed = false, blank_total = false;
};

// Places the columns leftwards from the right and centres the whole block. The washing wage list
// is 9390 wide; its widths add up to 8659, and the row number's 436 makes 9095. Half of the spare
// 295 is 147, so the block ends at 9243, the row number starts at 8807, `person` at 6790,
// `person_name` at 3170, `quantity` at 1670 and `amount` at 148.
production_reports::list_print stage_list(const QString& name, const QString& title, int width, int header, int detail,
                      const std::vector<stage_column>& columns) {
    production_reports::list_print m;
    m.layout = name;
    m.print_width = width;
    m.header_height = header;
    m.detail_height = detail;
    m.footer_height = 945;
    m.company_x = (width - 5955) / 2;
    m.title_x = (width - 3405) / 2;
    // The date keeps a fixed 2510 from the right edge and its caption stands 1411 further on: 6880
    // and 8291 at a width of 9390.
    m.date_x = width - 2510;
    m.date_caption_x = m.date_x + 1411;
    m.daftar_x = 660;
    m.date_time_x = 220;
    m.page_x = width / 2 + 400;
    m.page_y = 277;
    m.title_text = title;
    // Starts with the row number's own width, which is not among `columns`.
    int used = 436;
    for (const stage_column& c : columns)
        used += c.width;
    // Columns wider than the page make the margin negative and push the block past both edges, so
    // column widths and print width have to change together.
    int right = width - (width - used) / 2;
    m.radif_x = right - 436;
    right = m.radif_x;
    bool caption_placed = false;
    // `right` holds the left edge of what was placed last. It is lowered at the end of the pass,
    // since the column's x and the totals' caption both need the earlier value.
    for (const stage_column& c : columns) {
        production_reports::list_column k = production_reports::column(c.field, c.caption, right - c.width, c.width,
                                                   c.summed || c.blank_total ? whole : QString());
        k.centred = !c.right;
        k.total = c.summed;
        k.blank_total = c.blank_total;
        k.total_format = whole;
        // The totals' captions stand just right of the first figure.
        if ((c.summed || c.blank_total) && !caption_placed) {
            // This is 3170 in the washing wage list. Later figures leave it alone, and a list
            // without figures keeps the member's default.
            m.total_caption_x = right;
            caption_placed = true;
        }
        right -= c.width;
        m.columns.push_back(k);
    }
    return m;
}

// A finishing unit's layout: its window, grid and printed list.
struct stage_entry {
    QString form;
    int grid;
    production_reports::list_print print;
};

// Makes three entries for each unit, its detail, product and wage lists, for grids 0, 1 and 2 as
// the report window orders them. The form is the unit's name plus "_list", as in
// stage_report_form, and the fields are names that the window's statements return, so both have to
// follow a change there.
const std::vector<stage_entry>& stage_entries() {
    static const std::vector<stage_entry> entries = [] {
        std::vector<stage_entry> e;
        for (const stage_print& s : stage_prints()) {
            const QString unit = QString::fromLatin1(s.unit), title = QString::fromUtf8(s.title),
                          form = unit + QStringLiteral("_list");
            // Washing is told by its two type columns, which share the page and so take narrower
            // widths. Another unit with two types would get the washing measures too.
            const bool washing = s.types.size() > 1;
            std::vector<stage_column> detail{{QStringLiteral("serial"), QStringLiteral("سريال"), 718},
                                             {QStringLiteral("date"), QStringLiteral("تاريخ"), 1000},
                                             {QStringLiteral("serial_boresh"), QStringLiteral("برنامه توليد"), 940},
                                             {QStringLiteral("part_name"), QStringLiteral("محصول"), 2260, true}};
            std::vector<stage_column> product{{QStringLiteral("part"), QStringLiteral("كد محصول"), 2017},
                                              {QStringLiteral("part_name"), QStringLiteral("محصول"), 3620, true}};
            // Two widths for each list, indexed by the type's place, so a unit may have no more
            // than two types. A single type takes 2000 in the detail list and 1718 in the product
            // list.
            const int detail_type[] = {1450, 1600}, product_type[] = {1600, 1600};
            for (std::size_t i = 0; i < s.types.size(); ++i) {
                const QString field = QString::fromLatin1(s.types[i].first), caption = QString::fromUtf8(s.types[i].second);
                detail.push_back({field, caption, washing ? detail_type[i] : 2000});
                product.push_back({field, caption, washing ? product_type[i] : 1718});
            }
            detail.push_back({QStringLiteral("person_name"), QString::fromUtf8(s.worker), 2000});
            // The order of the pushes is the print order from the right: colour and size follow
            // the worker in the detail list and the types in the product list, so this loop has to
            // stay between the two steps around it.
            for (auto* lines : {&detail, &product}) {
                lines->push_back({QStringLiteral("color"), QStringLiteral("رنگ"), 1082});
                lines->push_back({QStringLiteral("size"), QStringLiteral("سايز"), 523});
            }
            detail.push_back({QStringLiteral("quantity"), QStringLiteral("تعداد"), 1250, false, true});
            // Not summed but blank in the totals, as in the window's own grid.
            detail.push_back({QStringLiteral("fee"), QStringLiteral("في"), 1250, false, false, true});
            // Reads the stored amount, which the detail grid carries as a column of width 0 for
            // this purpose; the wage list reads the computed `amount`.
            detail.push_back({QStringLiteral("money"), QStringLiteral("مبلغ"), 1500, false, true});
            product.push_back({QStringLiteral("quantity"), QStringLiteral("تعداد"), 1250, false, true});
            const std::vector<stage_column> wage{{QStringLiteral("person"), QString::fromUtf8(s.wage_code), 2017},
                                                 {QStringLiteral("person_name"), QString::fromUtf8(s.wage_name), 3620, true},
                                                 {QStringLiteral("quantity"), QStringLiteral("تعداد"), 1500, false, true},
                                                 {QStringLiteral("amount"), QStringLiteral("مبلغ"), 1522, false, true}};
            // `%1` takes the list's number, so washing gives tolid_cloth_wash_list1_rep to
            // tolid_cloth_wash_list3_rep, the names unit_report_layout compares with.
            const QString name = unit + QStringLiteral("_list%1_rep");
            const QString header = QStringLiteral("گزارش اطلاعات %1 واحد ") + title;
            const bool qc = unit == QLatin1String("tolid_cloth_qc");
            e.push_back({form, 0,
                         stage_list(name.arg(1), header.arg(QStringLiteral("ريز عملكرد")), s.detail_width, qc ? 2670 : 2685,
                                    405, detail)});
            e.push_back({form, 1,
                         stage_list(name.arg(2), header.arg(QStringLiteral("محصولات")), s.product_width, 2685,
                                    washing ? 360 : 405, product)});
            e.push_back({form, 2,
                         stage_list(name.arg(3), header.arg(QStringLiteral("دستمزد")), s.wage_width, 2685, 405, wage)});
        }
        return e;
    }();
    return entries;
}

}  // namespace

// The name has to match exactly. A name found in neither table gives a default-made layout, and
// nothing is registered on the way.
report::layout unit_report_layout(const QString& name) {
    for (const layout_row& r : layout_rows())
        if (name == QLatin1String(r.name))
            return row_layout(r, columns_of(r));
    for (const stage_entry& s : stage_entries())
        if (name == s.print.layout)
            return production_reports::list_print_layout(s.print);
    return {};
}

// Lists the names unit_report_layout can find, gathered once on the first call, so the reference
// stays valid afterwards.
const QStringList& unit_report_layouts() {
    static const QStringList names = [] {
        QStringList n;
        for (const layout_row& r : layout_rows())
            n << QString::fromLatin1(r.name);
        for (const stage_entry& s : stage_entries())
            n << s.print.layout;
        return n;
    }();
    return names;
}

// Ties each layout to its window and grid. The fixed rows bring their own preview captions; the
// computed ones pass neither file nor caption, so register_list_print leaves the file alone and
// the caption empty.
void register_unit_report_prints() {
    for (const layout_row& r : layout_rows())
        register_layout_row(r, columns_of(r));
    for (const stage_entry& s : stage_entries())
        register_list_print(s.form, s.grid, s.print);
}

}  // namespace garment
