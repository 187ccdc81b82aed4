#include "garment/unit_reports/unit_report_prints.h"

#include "garment/unit_reports/report_layout_rows.h"

#include <vector>

namespace garment {

namespace {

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
          {"quantity", "تعداد", 240, 1200, "###,###", 'c', true}}},
        {"tolid_cloth_boresh_list2_rep", "tolid_cloth_boresh_list", 1, 1, "گزارش عملكرد برشكار", 9900, 2775, 315, 1140, 7495,
         9330, 1750, 270,
         {{"person_name", "نام برشكار", 6990, 2330, "", 'c', false},
          {"part", "كد محصول", 5335, 1630, "", 'c', false},
          {"part_name", "نام محصول", 2370, 2962, "", 'r', false},
          {"size", "سايز", 1750, 605, "", 'c', false},
          {"quantity", "تعداد", 192, 1542, "###,###", 'c', true}}},
        {"tolid_cloth_boresh_list3_rep", "tolid_cloth_boresh_list", 2, 2, "گزارش دستمزد", 9780, 2775, 345, 1125, 7360, 9195,
         3285, 405,
         {{"person", "كد برشكار", 7892, 1289, "", 'c', false},
          {"person_name", "نام برشكار", 4830, 3073, "", 'r', false},
          {"fee", "في برشكار", 3285, 1530, "###,###", 'c', false},
          {"quantity", "تعداد كل سايز", 1762, 1520, "###,###", 'c', true},
          {"sum", "مبلغ نهايي", 192, 1542, "###,###", 'c', true}}},
        {"tolid_cloth_boresh_list4_rep", "tolid_cloth_boresh_list", 3, 3, "گزارش مصرف پارچه در واحد برشكاري", 12465, 2780, 405,
         1125, 9925, 11895, 3382, 270,
         {{"part", "كد پارچه", 9542, 2340, "", 'c', false},
          {"part_name", "نام پارچه", 4965, 4560, "", 'r', false},
          {"color", "رنگ", 3382, 1580, "", 'c', false},
          {"meter", "متراز", 1812, 1542, "###,###", 'c', true},
          {"money", "مبلغ", 250, 1542, "###,###", 'c', true}}},
        {"tolid_cloth_dokht_list1_rep", "tolid_cloth_dokht_list", 0, 0, "گزارش عملكرد واحد دوخت", 12840, 2760, 300, 945, 10330,
         12080, 6435, 270,
         {{"serial", "سريال", 11340, 718, "", 'c', false},
          {"date", "تاريخ", 10330, 1000, "", 'c', false},
          {"serial_boresh", "برنامه توليد", 9390, 940, "", 'c', false},
          {"part_name", "محصول", 6435, 2950, "", 'r', false},
          {"quantity", "تعداد محصول", 4830, 1590, "###,###", 'c', true},
          {"sum_quantity", "كل خطوط دوختي", 3310, 1500, "###,###.###", 'c', true},
          {"sum_dokht", "خطوط انجام شده", 1760, 1550, "###,###.###", 'c', true},
          {"mandeh", "مانده", 192, 1550, "###,###.###", 'c', true}}},
        {"tolid_cloth_dokht_list2_rep", "tolid_cloth_dokht_list", 1, 1, "گزارش ريز عملكرد دوزنده", 18645, 2685, 330, 945, 16135,
         17885, 4440, 270, {}},
        {"tolid_cloth_dokht_list3_rep", "tolid_cloth_dokht_list", 2, 2, "گزارش دستمزد واحد دوخت", 8670, 2780, 350, 1125, 6280,
         8075, 3247, 270, {}},
        {"tolid_cloth_tamir_list2_rep", "tolid_cloth_tamir_list", 0, 0, "گزارش ريز عملكرد در واحد تعميرات", 18645, 2685, 330,
         945, 16135, 17885, 4440, 270, {}},
        {"tolid_cloth_tamir_list3_rep", "tolid_cloth_tamir_list", 1, 1, "گزارش دستمزد واحد تعميرات", 8670, 2780, 350, 1125,
         6280, 8075, 3247, 270, {}},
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
const std::vector<printed_column> wage_columns{{"person", "کد دوزنده", 6525, 1530, "", 'r', false},
                                        {"person_name", "نام دوزنده", 3247, 3270, "", 'r', false},
                                        {"quantity", "تعداد", 1787, 1440, "###,###", 'c', true},
                                        {"amount", "مبلغ نهايي", 192, 1570, "###,###", 'c', true}};

const std::vector<printed_column>& columns_of(const layout_row& r) {
    if (!r.columns.empty())
        return r.columns;
    return QString::fromLatin1(r.name).endsWith(QLatin1String("2_rep")) ? line_columns : wage_columns;
}

}  // namespace

report::layout unit_report_layout(const QString& name) {
    for (const layout_row& r : layout_rows())
        if (name == QLatin1String(r.name))
            return row_layout(r, columns_of(r));
    return {};
}

const QStringList& unit_report_layouts() {
    static const QStringList names = [] {
        QStringList n;
        for (const layout_row& r : layout_rows())
            n << QString::fromLatin1(r.name);
        return n;
    }();
    return names;
}

void register_unit_report_prints() {
    for (const layout_row& r : layout_rows())
        register_layout_row(r, columns_of(r));
}

}  // namespace garment
