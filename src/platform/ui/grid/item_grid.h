#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <vector>

class QKeyEvent;

namespace ui {

// Designed sizes are twips; the screen has 96 pixels an inch.
constexpr int twips_per_pixel = 15;
inline int twips_to_pixels(int twips) { return (twips + twips_per_pixel / 2) / twips_per_pixel; }

// What Enter does in a grid: nothing at all, or what Tab does (the next
// cell; from a row's last cell the next row's first).
enum class enter_rule { discard, as_tab };

struct grid_column {
    QString field;          // the data field; the column's name in layout files
    QString caption;
    int width_twips = 1200;
    int max_length = 0;     // longest text that can be typed; 0 no limit
    bool digits_only = false;  // only the keys of a digit box
};

// An editable grid of text cells: the user types into the cells, adds rows
// at the end by typing into the empty new-row line under the last row, and
// deletes the rows selected by their row headers with the Delete key.
class item_grid : public QTableWidget {
public:
    explicit item_grid(QWidget* parent = nullptr);

    void set_columns(std::vector<grid_column> columns);
    const std::vector<grid_column>& grid_columns() const { return columns_; }
    int column_of(const QString& field) const;  // -1 when absent

    void set_enter_rule(enter_rule rule) { enter_ = rule; }
    enter_rule enter() const { return enter_; }
    // Whether the new-row line is offered (on by default).
    void set_allow_add(bool allow);
    bool allow_add() const { return allow_add_; }
    void set_allow_delete(bool allow) { allow_delete_ = allow; }
    bool allow_delete() const { return allow_delete_; }

    // The rows, without the new-row line; each has one text per column.
    int data_row_count() const;
    std::vector<QStringList> data_rows() const;
    QString cell(int row, int column) const;
    void set_cell(int row, int column, const QString& text);
    void append_row(const QStringList& cells);
    void clear_rows();
    // Removes these rows (the new-row line is never removed).
    void delete_rows(std::vector<int> rows);
    // Commits what the open cell editor holds, so data_rows() sees it.
    void finish_editing();
    // Whether a cell editor is open.
    bool editing() const { return state() == QAbstractItemView::EditingState; }

    // --- column layout -----------------------------------------------------
    // Widths, order and hidden columns in this grid's own text format.
    QString layout_text() const;
    // Applies a layout; columns it does not name keep theirs. False when the
    // text is no layout of this format.
    bool apply_layout_text(const QString& text);
    bool save_layout(const QString& path) const;
    bool load_layout(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class grid_delegate;
    void keep_new_row_line();
    QTableWidgetItem* make_item(const QString& text) const;

    std::vector<grid_column> columns_;
    enter_rule enter_ = enter_rule::discard;
    bool allow_add_ = true;
    bool allow_delete_ = true;
    bool adjusting_ = false;
    QPointer<QWidget> editor_;
};

// The layout file of a window's grid: the window's name, then for every grid
// after the first its number less one, then ".grd" (SSDBGrid1 "w.grd",
// SSDBGrid2 "w1.grd" ...).
QString grid_layout_file_name(const QString& form_name, int grid_number);
// That file in the user's layout folder; empty while there is no folder.
QString grid_layout_path(const QString& form_name, int grid_number);
// The user's layout folder comes from the login state above the platform:
// the program sets this hook at start. Without one there is no folder.
void set_layout_folder_hook(std::function<QString()> hook);
// The number of a grid named SSDBGrid<n> (any letter case), 0 otherwise.
int grid_number_of(const QString& grid_name);

// A window's load: takes the grid's layout from its file when the file
// exists, otherwise writes the grid's design layout into it. A file that
// cannot be read or written leaves the grid as designed.
void use_grid_layout_file(item_grid& grid, const QString& form_name, int grid_number);

}  // namespace ui
