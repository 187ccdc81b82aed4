/*
 * Builds the print layouts of the result windows as one static table and hands each entry to the
 * report kit when the windows are registered. The column lists are written from the rightmost
 * column leftwards, and placed() turns their widths into positions. row() then adds the
 * measurements the layouts share and works out from the placed columns where the captions of the
 * totals stand.
 */
#include "garment/results/result_parts.h"

#include "garment/unit_reports/report_layout_rows.h"

namespace garment::results {

namespace {

// A column before it is placed: field, heading, width, format, alignment, summed.
struct column_cut {
    const char* field;
    const char* caption;
    int width;
    // Empty for codes, names, dates and other text; `whole` where the column holds a quantity or
    // money.
    const char* format;
    char align;
    bool summed;
};

// The row number column takes the right edge of a layout: in one 9900 wide it starts at 9900 - 570
// = 9330.
constexpr int radif_width = 570;
// Left between neighbouring columns, and between the row number and the first placed column.
constexpr int gap = 15;

// The columns placed from the right edge leftwards, after the row number.
std::vector<printed_column> placed(int width, std::initializer_list<column_cut> cuts) {
    std::vector<printed_column> out;
    // `right` is the edge the next column ends at. At width 9900 it starts at 9900 - 570 - 15 =
    // 9315; a first column of 2400 then stands at 6915, and a second of 2000 at 6915 - 15 - 2000 =
    // 4900. Nothing here stops a position from falling below 0, so the widths and gaps of a list
    // must fit its layout.
    int right = width - radif_width - gap;
    for (const column_cut& c : cuts) {
        right -= c.width;
        out.push_back({c.field, c.caption, right, c.width, c.format, c.align, c.summed});
        right -= gap;
    }
    return out;
}

// "جمع صفحه" and "جمع گزارش" stand in the column right of the first summed one.
int caption_x(const std::vector<printed_column>& columns) {
    // The search starts at 1 because the first column has no placed column to its right. In the
    // layout 9900 wide the first summed column is `quantity`, at index 2, so the captions take the
    // position of `no_amal`, 4900.
    for (std::size_t i = 1; i < columns.size(); ++i)
        if (columns[i].summed)
            return columns[i - 1].x;
    // With no summed column after the first, the position falls back to 0.
    return 0;
}

// A layout of `width` twips: the header, detail and footer heights every
// result list shares, its title and columns.
layout_row row(const char* name, const char* form, int grid, const char* title, int width,
               std::vector<printed_column> columns, const char* file = nullptr) {
    // Worked out before the columns are moved into the result, since the moved vector can no
    // longer be relied on to hold them.
    const int caption = caption_x(columns);
    // These values go into layout_row by position, so their order has to follow its members.
    // `grid` fills two of them.
    return {name, form, grid, grid, title, width, 2775, 315, 1140, width - 2405, width - radif_width, caption, 270,
            std::move(columns), file};
}

const char* const whole = "###,###";

std::vector<printed_column> cost_columns() {
    // Both tabs of the cost window print these columns. The widths add up to 13500 and the eleven
    // gaps to 165, so the last column stands at 14490 - 13500 - 165 = 825; a wider column has to
    // take its room from there.
    return placed(15075, {{"part", "كد محصول", 1100, "", 'c', false},
                          {"part_name", "نام محصول", 2200, "", 'r', false},
                          {"cloth", "مبلغ پارچه", 1000, whole, 'c', true},
                          {"boresh", "مبلغ برشکاري", 1000, whole, 'c', true},
                          {"malzom", "مبلغ ملزومات", 1000, whole, 'c', true},
                          {"dokht", "مبلغ دوخت", 1000, whole, 'c', true},
                          {"wash", "مبلغ شستشو", 1000, whole, 'c', true},
                          {"oto", "مبلغ اتو", 1000, whole, 'c', true},
                          {"qc", "مبلغ واحد کنترل", 1000, whole, 'c', true},
                          {"box", "مبلغ بسته بندي", 1000, whole, 'c', true},
                          {"mozd", "مبلغ مزدي دوزي", 1000, whole, 'c', true},
                          {"sum", "مبلغ نهايي", 1200, whole, 'c', true}});
}

// The number after the form name tells the tabs of one window apart, counting from 0, so the
// outside piecework window has layouts 0, 1 and 2. row() and placed() must be given the same
// width, or the columns would be measured from another right edge than the row number. `fee` is
// left out of the sums because unit prices do not add up to a meaningful total.
const std::vector<layout_row>& layout_rows() {
    // Built at the first call and kept until the program ends, so references to its rows stay
    // valid.
    static const std::vector<layout_row> rows{
        row("tolid_cloth_person_list1_rep", "tolid_cloth_person_list", 0, "گزارش دستمزد", 12300,
            placed(12300, {{"person", "كد پرسنل", 1100, "", 'c', false},
                           {"person_name", "نام پرسنل", 2600, "", 'r', false},
                           {"sum", "كار مزد ماه", 1300, whole, 'c', true},
                           {"hogog", "دستمزد ثابت", 1300, whole, 'c', true},
                           {"adding", "ساير اضافات", 1300, whole, 'c', true},
                           {"mos", "مساعده", 1300, whole, 'c', true},
                           {"menus", "ساير كسور", 1300, whole, 'c', true},
                           {"sum_sum", "جمع نهايي", 1400, whole, 'c', true}})),
        row("tolid_cloth_product_list1_rep", "tolid_cloth_product_list", 0, "گزارش قيمت تمام شده", 15075, cost_columns()),
        row("tolid_cloth_product_list2_rep", "tolid_cloth_product_list", 1, "گزارش هزينه", 15075, cost_columns()),
        row("tolid_cloth_program_list1_rep", "tolid_cloth_program_list", 0, "گزارش كنترلي برنامه توليد", 12300,
            placed(12300, {{"part", "كد محصول", 1100, "", 'c', false},
                           {"part_name", "نام محصول", 2500, "", 'r', false},
                           {"serial_boresh", "برنامه توليد", 1000, "", 'c', false},
                           {"quantity", "تعداد", 1100, whole, 'c', true},
                           {"dokht", "دوخت", 1100, whole, 'c', true},
                           {"wash", "شستشو", 1100, whole, 'c', true},
                           {"qc", "كنترل كيفيت", 1100, whole, 'c', true},
                           {"oto", "اتو و بخار", 1100, whole, 'c', true},
                           {"box", "بسته بندي", 1100, whole, 'c', true}})),
        row("tolid_cloth_malzom_list1_rep", "tolid_cloth_malzom_list", 0, "گزارش ليست مصرف ملزومات", 10935,
            placed(10935, {{"part", "كد كالا", 1400, "", 'c', false},
                           {"part_name", "نام كالا", 3300, "", 'r', false},
                           {"quantity", "تعداد مصرفي", 1500, whole, 'c', true},
                           {"fee", "في", 1500, whole, 'c', false},
                           {"sum", "مبلغ نهايي", 1600, whole, 'c', true}}),
            "TOLID_CLOTH_MALZOM_LIST1_rep"),
        row("tolid_cloth_mozd_list1_rep", "tolid_cloth_mozd_list", 0, "گزارش اطلاعات ريز عملكرد كارمزدي", 15075,
            placed(15075, {{"serial", "سريال", 800, "", 'c', false},
                           {"date", "تاريخ", 1000, "", 'c', false},
                           {"serial_boresh", "برنامه توليد", 950, "", 'c', false},
                           {"part_name", "محصول", 2300, "", 'r', false},
                           {"girandeh", "گيرنده", 1500, "", 'c', false},
                           {"no_amal", "نوع عمل", 1400, "", 'c', false},
                           {"color", "رنگ", 1000, "", 'c', false},
                           {"size", "سايز", 800, "", 'c', false},
                           {"quantity", "تعداد", 1100, whole, 'c', true},
                           {"fee", "في", 1100, whole, 'c', false},
                           {"amount", "مبلغ", 1400, whole, 'c', true}})),
        row("tolid_cloth_mozd_list2_rep", "tolid_cloth_mozd_list", 1, "گزارش اطلاعات محصولات ", 12300,
            placed(12300, {{"part", "كد محصول", 1300, "", 'c', false},
                           {"part_name", "محصول", 2600, "", 'r', false},
                           {"girandeh", "گيرنده", 1600, "", 'c', false},
                           {"no_amal", "نوع عمل", 1500, "", 'c', false},
                           {"color", "رنگ", 1100, "", 'c', false},
                           {"size", "سايز", 900, "", 'c', false},
                           {"quantity", "تعداد", 1300, whole, 'c', true}})),
        row("tolid_cloth_mozd_list3_rep", "tolid_cloth_mozd_list", 2, "گزارش اطلاعات دستمزد كارمزدي", 9900,
            placed(9900, {{"girandeh", "گيرنده", 2400, "", 'c', false},
                          {"no_amal", "نوع عمل", 2000, "", 'c', false},
                          {"quantity", "تعداد", 1500, whole, 'c', true},
                          {"amount", "مبلغ", 1700, whole, 'c', true}})),
    };
    return rows;
}

}  // namespace

// The last step of register_result_reports(). A layout added to the table needs no further change
// here.
void register_result_prints() {
    for (const layout_row& r : layout_rows())
        register_layout_row(r);
}

}  // namespace garment::results
