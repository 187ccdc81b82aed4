#pragma once

#include "platform/report/layout.h"

#include <QString>
#include <vector>

// The sixteen prints of the partner activity summary, one per tab, on the
// shared printed-list frame: the period and the partner in the page header
// ("كليه اشخاص" when the box is empty), the tab's rows with a row number,
// and page and report totals under the money and quantity columns.
namespace partner_ops {

struct file_amal_print {
    int tab;
    QString report;          // the layout's name; its file is the name and ".rpx"
    QString title;
    QString person_caption;
    QString window_caption;  // the preview window's caption
};

const std::vector<file_amal_print>& file_amal_prints();

// What the page header prints for the partner box's text.
QString printed_partner(const QString& box_text);

// The built-in layout of a tab's print.
report::layout file_amal_layout(int tab);

// Registers the layouts and their builders for the main window's print button.
void register_file_amal_prints();

}  // namespace partner_ops
