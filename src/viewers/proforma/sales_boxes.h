#pragma once

// The boxes the sales views build alike: the upper tab strip with its data
// page, a total label, and the final indicator.

class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace viewers::proforma {

// `SSTab1` on `view`, with its first page "ورود اطلاعات"; `page_layout`
// gets that page's column of rows.
QTabWidget* entry_tabs(QWidget* view, QWidget*& page, QVBoxLayout*& page_layout);
// A total's label, its figure to the left.
QLabel* figure_label(QWidget* parent, const char* name);
// The final indicator `final`: a picture button the focus passes over.
QPushButton* final_button(QWidget* parent);

}  // namespace viewers::proforma
