#pragma once

// The boxes the pro-forma and customer request views build alike: a total
// label that stays empty until worked out (the other pieces they share with
// every document view are in the viewer kit's document_view_parts.h).

class QLabel;
class QWidget;

namespace viewers::proforma {

// A total's label, its figure to the left.
QLabel* figure_label(QWidget* parent, const char* name);

}  // namespace viewers::proforma
