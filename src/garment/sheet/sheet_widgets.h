#pragma once

#include "platform/db/row_set.h"
#include "platform/ui/report/filter_table.h"
#include "platform/ui/row_list.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace db {
class connection;
}

namespace ui {
struct drop_down;
class data_combo;
class date_box;
class item_grid;
}

// The small controls every garment sheet window builds its header and its
// search filters from.
namespace garment {

// The clearing of a box and the reading of a picker's code are the search
// kit's (platform/ui/report/filter_table.h); the sheets use them as theirs.
using ui::chosen_code;
using ui::empty_box;
using ui::empty_boxes;

// A text box named `name` taking at most `limit` characters.
QLineEdit* text_box(QWidget* parent, const char* name, int limit);
ui::date_box* date_box(QWidget* parent, const char* name);
// A text box of figures: only the number keys pass.
QLineEdit* number_box(QWidget* parent, const char* name, int limit);
// A text box of `limit` characters made an amount box (install_amount_box).
QLineEdit* amount_box(QWidget* parent, const char* name, int limit);
// A list that offers its entries and takes any text typed (ui::offer_only),
// of at most `limit` characters when `limit` is not 0.
QComboBox* typed_box(QWidget* parent, const char* name, int limit = 0);
QCheckBox* check_box(QWidget* parent, const char* name, const QString& caption);
// A box that offers its list only: no typed key.
QComboBox* pick_box(QWidget* parent, const char* name);
// Its entries: an empty one first, then `entries`.
void fill_pick_box(QComboBox* b, const QStringList& entries);

// The trimmed texts of a lookup list of the company, in its order.
QStringList list_texts(db::connection& conn, int code, int company);

// A grid cell's drop-down of one column "نام" over `entries` (read when it
// opens); `limited`: only its entries are taken.
std::shared_ptr<ui::drop_down> value_list(const QStringList* entries, bool limited = true);

// A row set as the cells a grid or a list shows, each trimmed.
std::vector<QStringList> rows_of(const db::row_set& rows);

// The main window's cached person list (name, code), read again first when
// the person table's stamp has moved since it was last read. The same list
// is handed on while the cached one stands, so a box opened again copies
// no row.
ui::row_list current_persons(db::connection& conn);

// A data combo whose text must be an entry picked from its list, the list
// following what is typed; a refusal goes to `notice`.
ui::data_combo* picker(QWidget* parent, const char* name, const QStringList& captions,
                       std::function<void(const QString&)> notice);
// The search tab's cut-batch box: a batch picked from its list, or a text
// whose numeric value is 0 (no batch asked for).
ui::data_combo* batch_filter(QWidget* parent, std::function<void(const QString&)> notice);
// The columns of a cut-batch picker and of a worker picker.
const QStringList& batch_captions();
const QStringList& worker_captions();

// The cut batches a sheet offers: serial_boresh, date, part_name, cargah,
// once for each distinct combination, of the cutting sheets not void whose
// product is a part of the company; batch 0 never.
std::vector<QStringList> offered_batches(db::connection& conn, int company);
// The company's parts whose flag column `active` (a declared name such as
// active_product) is 1, name and code, by name: of the main window's parts
// list as it stands now.
ui::row_list offered_products(db::connection& conn, int company,
                              const QString& active = QStringLiteral("active_product"));

// The search tab's date range on `row` of its filters: "از تاريخ", the
// first date, "تا" (which copies it into the second) and the second date.
struct date_range_boxes {
    ui::date_box* from = nullptr;   // mdate1
    QPushButton* copy = nullptr;    // SSCommand10
    ui::date_box* to = nullptr;     // mdate2
};
date_range_boxes add_date_range(QGridLayout* filters, QWidget* tab, int row);

// A sheet's remarks and void mark on `row` of its header: the label
// "ملاحظات" (named attach when `named_label`), the box MATTACH of `size`
// characters and the box "باطل".
struct remark_boxes {
    QLineEdit* attach = nullptr;  // MATTACH
    QCheckBox* batel = nullptr;   // mbatel
};
remark_boxes add_remarks(QGridLayout* header, QWidget* frame, int row, int size, bool named_label = true);

// The cut batch picker "برنامه توليد" at `row`, `column` of a header, with
// its hidden box m_serial_boresh of the batch accepted: choosing a batch
// sets it (with `only_chosen`, only when the row activated is the box's
// chosen row), emptying the box empties it.
struct batch_boxes {
    ui::data_combo* box = nullptr;   // mserial_boresh
    QLineEdit* accepted = nullptr;   // m_serial_boresh
};
batch_boxes add_batch_box(QGridLayout* header, QWidget* frame, int row, int column,
                          std::function<void(const QString&)> notice, bool only_chosen = true);

// An amount box: digits, "," and "." only; while it has the focus it shows
// the whole amount without grouping, aligned left, at most 9 characters;
// otherwise grouped "###,###", aligned right, at most 11.
void install_amount_box(QLineEdit* box);

// The line grid ssdbgrid2 of products (the columns of product_cells): the
// name picked from `products` (name, code), filling the code, a name that
// is no product emptying the code and keeping the cell; quantity and fee
// typed as figures, checked against their columns of `table` (the sheet's
// table) and never cut; the code shown, or kept hidden; size and colour
// picked from their lists only. Enter acts as Tab; the current line's
// position goes to the main window.
ui::item_grid* product_line_grid(QWidget* parent, const QString& table, std::function<ui::row_list()> products,
                                 const QStringList* sizes, const QStringList* colours,
                                 std::function<void(const QString&)> notice, bool code_shown);

// Grid columns whose values are only picked from their lists: every key
// typed into those cells, or into the editors opened on them, is dropped.
void make_pick_only(ui::item_grid* grid, std::vector<int> columns);

// Shows a stored text in a list, also when the list no longer holds it: a
// list that takes typing shows it as its text, a pick-only one gains it as
// an entry. A null box is passed over.
void show_entry(QComboBox* box, const QString& text);

}  // namespace garment
