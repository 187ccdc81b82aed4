#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class QPushButton;

namespace db {
class connection;
}
namespace ui {
class item_grid;
}

namespace stock {

// The company's store settings as the part lists and the editor read them.
struct store_settings {
    int tabag = 0, band = 0, band1 = 0, band2 = 0;  // widths of the code segments; 0 none
    int counter = 0;
    QString separator = QStringLiteral("_");
    int part_adam = 0;  // 0: the class and group lists refuse repeats
};
// The settings row of the company, inserted with its defaults when missing.
store_settings read_store_settings(db::connection& conn, int company);

// A grid row of a part list: its name and its code.
struct list_line {
    QString name, code;
    bool operator==(const list_line&) const = default;
};

// Which list a window edits.
enum class part_list_kind { segment, unit };

struct part_list {
    QString form;
    int code = 0;
    part_list_kind kind = part_list_kind::segment;
    QString caption, name_caption, code_caption;
    // The settings width of a segment list.
    int (*width)(const store_settings&) = nullptr;
    bool preset = false;  // the taxpayers' unit list offers the preset units
};
const std::vector<part_list>& part_lists();
const part_list* find_part_list(const QString& form);

// Every code trimmed and filled with "0" on the left up to `width`; longer
// codes stay whole.
void fill_leading_zeros(std::vector<list_line>& lines, int width);
// The refusal of a segment list's save (codes trimmed first, in the lines
// themselves): for each line from the top, the lines up to it are scanned
// for its code and its name; empty when the lines may be saved.
QString segment_repeat_notice(std::vector<list_line>& lines);
// The refusal of a unit list's save: for each line, first every line for
// its name, then every line for its code.
QString unit_repeat_notice(const std::vector<list_line>& lines);
// The sixty preset units of the taxpayers' system.
std::vector<list_line> preset_units();

// The lines of a list as its window shows them: segment lists by code as
// text, unit lists by name.
std::vector<list_line> load_part_list(db::connection& conn, const part_list& list, int company);
// Replaces the list in one transaction: segment entries keep their code as
// their radif; unit entries take their position (blank rows counted) and
// keep their official code in number. Lines without a name are dropped.
void save_part_list(db::connection& conn, const part_list& list, int company, const std::vector<list_line>& lines);

// The window of one of the six lists.
class part_list_window : public QWidget {
public:
    part_list_window(const part_list& list, db::connection* conn = nullptr, QWidget* parent = nullptr);
    std::vector<list_line> lines() const;
    void set_lines(const std::vector<list_line>& lines);
    bool save();
    void leading_zeros();
    void preset();

    ui::item_grid* ssdbgrid1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* calc_amount;

private:
    db::connection& conn() const;
    const part_list& list_;
    db::connection* conn_;
    int width_ = 0;
};

}  // namespace stock
