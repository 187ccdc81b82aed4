#pragma once

#include "platform/db/record_stamp.h"
#include "platform/ui/grid/item_grid.h"

#include <QWidget>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace db {
class connection;
}

namespace tools {

// One row of the titles list: the user's own title, the default title, the
// heading and the report's identifier.
struct title_row {
    QString own;
    QString title;
    QString category;
    QString id;
    bool operator==(const title_row&) const = default;
};

// The company's rows in list order, the own titles trimmed. With `stamp`,
// the stamp of the company's stored rows, read in the same trip.
std::vector<title_row> load_titles(db::connection& conn, int company, db::record_stamp* stamp = nullptr);
// The built-in list, without own titles.
std::vector<title_row> default_title_rows();
// Whether the company keeps any title (the print button opens the window when not).
bool company_has_titles(db::connection& conn, int company);
// Replaces the company's rows by `rows` in one transaction: texts trimmed, the
// default title cut to 50 characters, positions from 0. Throws db_exception,
// after which the company keeps its previous rows. With `stamp` (the rows'
// as the window read them) they are held against the stored rows under the
// write lock: changed or emptied elsewhere since, nothing is written and the
// result says which; otherwise `stamp` becomes the rows' as written.
db::stamp_check save_titles(db::connection& conn, int company, const std::vector<title_row>& rows,
                            db::record_stamp* stamp = nullptr);

// The window: the company's titles in a grid whose first column the user
// types into; the default fill replaces the grid by the built-in list, the
// save writes the grid as a whole.
class tittle_report : public QWidget {
public:
    explicit tittle_report(QWidget* parent = nullptr);

    QPlainTextEdit* Text1;
    ui::item_grid* SSDBGrid1;
    QPushButton* ok;
    QPushButton* anseraf;
    QPushButton* Command1;

    static constexpr int own_title_limit = 30;

    void show_rows(const std::vector<title_row>& rows);
    std::vector<title_row> grid_rows() const;
    void fill_defaults();
    // False when the save failed (the error was reported).
    bool save();

private:
    void load();

    // The company's rows as this window last read or wrote them.
    db::record_stamp stamp_;
};

}  // namespace tools
