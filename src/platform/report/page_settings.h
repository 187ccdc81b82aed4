#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QSize>

// The page a report prints on: the page set-up of a report in the form its
// table keeps it (orientation 1 portrait or 2 landscape; a paper code of the
// Windows paper list, 1 to 41, or 256 for a custom paper of custom_width x
// custom_height; margins), every length in twips.
namespace report {

constexpr int custom_paper_code = 256;

struct page_settings {
    int orientation = 1;
    int paper_code = 9;  // A4
    int top_margin = 150;
    int bottom_margin = 150;
    int left_margin = 150;
    int right_margin = 150;
    int custom_height = 0;
    int custom_width = 0;
    bool operator==(const page_settings&) const = default;

    bool landscape() const { return orientation == 2; }
    // The paper as it stands in the paper list (before turning it for
    // landscape). An unknown code, or a custom size without a height or width,
    // is A4.
    QPageSize paper() const;
    // The page's width and height in twips, turned for landscape.
    QSize page_twips() const;
    // The part of the page inside the margins, in twips from the page's corner.
    QRect printable_twips() const;
    // The paper and orientation for a printer; margins zero, since the report
    // places everything itself from the corner of the paper.
    QPageLayout page_layout() const;
};

}  // namespace report
