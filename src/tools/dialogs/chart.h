#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class item_grid;
}
class QWidget;

// The chart of report rows: the box namodar that asks which grid columns
// label and size the bars, how many rows and under which title, and the
// chart window drawn from the active grid.
namespace tools {

struct chart_values_t {
    std::array<QString, 101> chart_values;  // captions of the grid's columns
    QString chart_title;
    int chart_rows = 0;     // the column labelling the bars
    int chart_column = 0;   // the charted column
    QString chart_column_name;
    int chart_row_limit = 0;
};
chart_values_t& chart_state();

class namodar : public QDialog {
public:
    explicit namodar(QWidget* parent = nullptr);

    QLabel* label;
    QComboBox* rows;
    QComboBox* cols;
    QLineEdit* mreport_namodar;
    QLineEdit* mtitle_chart;
    QPushButton* ok;
    QPushButton* anseraf;

    // False (a notice, the box stays open) when the row count is no whole
    // number of 16 bits.
    bool press_ok();
};

// What the chart shows: one bar per grid row, labelled and sized by the
// chosen columns, up to the row limit (0 or less: every row).
struct chart_data {
    QString title;
    QString series;
    QStringList labels;
    std::vector<double> values;
};
chart_data chart_of_grid(const ui::item_grid& grid, const chart_values_t& v);

// The toolbar's chart tool over the active window's grid.
void press_chart_tool();
// The chart window of the data, shown in the main window's area.
QWidget* show_chart(const chart_data& data);

inline const QString chart_same_column_notice = QStringLiteral(" لطفا سطر و ستون را صحيح انتخاب نماييد ... ");

}  // namespace tools
