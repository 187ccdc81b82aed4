#pragma once

#include "platform/db/row_match.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class item_grid;
}

// The search and filter boxes of the main window's search and filter tools,
// their shared answer, and the tools themselves over the active grid.
namespace tools {

// One set of values for both boxes for the whole run; never stored.
struct search_values {
    QString search_text;
    int search_scope = 0;      // 1 from the current row, 2 from the first
    int search_confirmed = 0;  // 1 after OK, 0 after Cancel
    int search_combine = 0;    // 1: up to three separate words
    int search_and = 0;        // 1: all the words, 0: one of them
    float search_left = 0;     // the box's last place, in twips
    float search_top = 0;
};
search_values& search_state();

// find_string ("جستجوي عبارت") and filter_string ("فيلتر نمودن گزارش").
class search_box : public QDialog {
public:
    explicit search_box(bool find, QWidget* parent = nullptr);

    QLineEdit* Text1;
    QCheckBox* SSCheck1 = nullptr;  // find only
    QCheckBox* SSCheck2 = nullptr;
    QCheckBox* AND1;
    QCheckBox* OR1;
    QCheckBox* TARKIB;
    QLabel* Label1 = nullptr;       // find only
    QPushButton* ok;
    QPushButton* anseraf;

    void press_ok();
    void press_cancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void combine_changed(bool on);
    void store_place();
    bool find_;
};

// The text as the tools use it: trimmed, one blank after it, and no run of
// two blanks left. Apostrophes stay: the words are matched as text.
QString rewrite_search_text(const QString& text);
// The criterion of the answer for a column: numeric columns compare the
// number at the start of the text; otherwise the phrase, or up to three
// words with the combined option.
db::row_match search_match(const search_values& v, bool numeric_column);

// Rows of a grid without the new-row line of an editable one, and a cell's
// text (empty for a cell never filled).
int grid_data_rows(const ui::item_grid& grid);
QString grid_cell(const ui::item_grid& grid, int row, int column);

// The filter tool over a grid: rows whose cell in `column` fails the
// criterion are hidden; an empty criterion shows every row again.
void filter_grid(ui::item_grid& grid, int column, const db::row_match& match);
// The search tool: the first matching row from the first row (from_start)
// or after the current one; it becomes current and is selected. -1 when
// none (the last row becomes current, nothing is selected).
int find_in_grid(ui::item_grid& grid, int column, const db::row_match& match, bool from_start);

// The toolbar tools: the active window's grid and its selected column, the
// box shown again until Cancel.
void press_filter_tool();
void press_search_tool();

}  // namespace tools
