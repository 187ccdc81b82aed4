/*
 * Turns a stored page set-up into the sizes used for layout and the page description Qt prints
 * with. The paper is chosen twice, in points or its own unit for Qt and in twips for layout, by
 * the same test: a full custom size, then a listed code, then A4; the two must change together.
 * The printable area is worked out from the page already turned for landscape.
 */
#include "platform/report/page_settings.h"

#include <QRect>
#include <array>
#include <cmath>

#include "platform/report/layout.h"

namespace report {

namespace {

struct paper_entry {
    double width;
    double height;
    QPageSize::Unit unit;
};

// The conversion to twips takes whatever is not inches as millimetres, so a third unit would need
// its own factor there.
constexpr auto in = QPageSize::Inch;
constexpr auto mm = QPageSize::Millimeter;

// The Windows paper sizes, codes 1 to 41, width x height as the paper list names them.
constexpr std::array<paper_entry, 41> papers{{
    {8.5, 11, in},      {8.5, 11, in},      {11, 17, in},         {17, 11, in},        {8.5, 14, in},
    {5.5, 8.5, in},     {7.25, 10.5, in},   {297, 420, mm},       {210, 297, mm},      {210, 297, mm},
    {148, 210, mm},     {250, 354, mm},     {182, 257, mm},       {8.5, 13, in},       {215, 275, mm},
    {10, 14, in},       {11, 17, in},       {8.5, 11, in},        {3.875, 8.875, in},  {4.125, 9.5, in},
    {4.5, 10.375, in},  {4.5, 11, in},      {5, 11.5, in},        {17, 22, in},        {22, 34, in},
    {34, 44, in},       {110, 220, mm},     {324, 458, mm},       {229, 324, mm},      {162, 229, mm},
    {114, 162, mm},     {114, 229, mm},     {250, 353, mm},       {176, 250, mm},      {176, 125, mm},
    {110, 230, mm},     {3.875, 7.5, in},   {3.625, 6.5, in},     {14.875, 11, in},    {8.5, 12, in},
    {8.5, 13, in},
}};

}  // namespace

QPageSize page_settings::paper() const {
    // A point is 20 twips. ExactMatch keeps Qt from swapping a custom size for a standard one
    // close to it.
    if (paper_code == custom_paper_code && custom_width > 0 && custom_height > 0)
        return QPageSize(QSizeF(custom_width / 20.0, custom_height / 20.0), QPageSize::Point, {},
                         QPageSize::ExactMatch);
    if (paper_code >= 1 && paper_code <= static_cast<int>(papers.size())) {
        // Codes start at 1, the array at 0: code 9 reads papers[8], 210 x 297 mm.
        const auto& p = papers[static_cast<std::size_t>(paper_code - 1)];
        return QPageSize(QSizeF(p.width, p.height), p.unit);
    }
    return QPageSize(QPageSize::A4);
}

QSize page_settings::page_twips() const {
    QSize twips(11906, 16838);  // A4
    if (paper_code == custom_paper_code && custom_width > 0 && custom_height > 0) {
        twips = QSize(custom_width, custom_height);
    } else if (paper_code >= 1 && paper_code <= static_cast<int>(papers.size())) {
        // From the paper's own measure: QPageSize keeps whole points only.
        const auto& p = papers[static_cast<std::size_t>(paper_code - 1)];
        const double per_unit = p.unit == in ? twips_per_inch : twips_per_inch / 25.4;
        twips = QSize(static_cast<int>(std::lround(p.width * per_unit)), static_cast<int>(std::lround(p.height * per_unit)));
    }
    // The sides are swapped whatever their shape: code 4, 17 x 11 inches, becomes 11 wide and 17
    // high.
    return landscape() ? twips.transposed() : twips;
}

QRect page_settings::printable_twips() const {
    const QSize page = page_twips();
    // Margins wider than the page leave a width of 0, not a negative one.
    return QRect(left_margin, top_margin, std::max(0, page.width() - left_margin - right_margin),
                 std::max(0, page.height() - top_margin - bottom_margin));
}

QPageLayout page_settings::page_layout() const {
    // The paper goes in unturned, since QPageLayout applies the orientation itself.
    return QPageLayout(paper(), landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Point);
}

}  // namespace report
