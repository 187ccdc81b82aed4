#pragma once

// The report-form kit. A report form is a declaration, its queries and its
// print layout; the kit builds the window (filter panel, calculate button,
// result grids on the platform grid, totals under their columns, the record
// position boxes, Esc) and runs the calculation between begin_busy and
// end_busy.
//
//   ui::report_declaration d;
//   d.name = QStringLiteral("tolid_machine_limit");
//   d.caption = QStringLiteral("...");
//   d.filters = {ui::date_range(), ui::number_pair(QStringLiteral("quantity"), QStringLiteral("تعداد")),
//                ui::list_filter(QStringLiteral("machine_list"), QStringLiteral("ماشين"), machines, 0, 1)};
//   d.default_dates = card_dates;              // or login_date_defaults
//   d.grids = {{QStringLiteral("SSDBGrid1"),
//               {{QStringLiteral("name"), QStringLiteral("نام"), 3000}, {QStringLiteral("quantity"), ...}},
//               {{QStringLiteral("quantity"), QStringLiteral("sum_quantity")}}}};
//   d.compute = [](const ui::report_filters& f, db::connection& conn) {
//       ui::condition c;
//       c.add(QStringLiteral("s.date BETWEEN ? AND ?"), {f.text("mdate1"), f.text("mdate2")});
//       c.add_range(QStringLiteral("s.quantity"), f, QStringLiteral("quantity"));
//       return ui::report_results{conn.query("SELECT ... WHERE " + c.where(), c.params())};
//   };
//   startup::register_form(d.name, startup::form_kind::child, [d] { return new ui::report_form(d); });
//
// The print layout is registered beside the form with the print dispatch (see
// production_reports/report_print.h); it prints result_table(), the grid's
// rows in the grid's order without the rows the grid hides.

#include "platform/db/row_set.h"
#include "platform/ui/figure_box.h"
#include "platform/ui/grid/item_grid.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QGridLayout;

namespace db {
class connection;
}
namespace report {
class row_table;
}

namespace ui {

class date_box;
class report_form;

// The rows of a list filter: the routine or query that fills it at load.
using list_source = std::function<db::row_set(db::connection&)>;

enum class filter_kind { date_pair, number_pair, list, text, check, month, choice };

// A month picker's step: the main range for the chosen month (1 to 12),
// given the range's boxes as they stand; nullopt leaves them.
using month_rule = std::function<std::optional<std::pair<QString, QString>>(int month, const QString& from,
                                                                            const QString& to, db::connection&)>;

// One filter control (or pair) of the panel, in the panel's order.
struct filter_spec {
    filter_kind kind = filter_kind::text;
    QString name;        // objectName; a pair's from box
    QString name2;       // a pair's to box
    QString label;       // the caption beside it
    QString copy_button; // the "تا" button between a pair's boxes
    bool validated = true;  // date pairs: checked by valid_date on leaving
    // Number pairs: a filled box whose text is no number is refused at the
    // calculation with the invalid-entry notice, and keeps the focus.
    bool numbers_checked = false;
    // Number pairs: only the number keys pass; off for a pair of free texts.
    bool digits_only = true;
    // lists
    list_source source;
    int key_column = 0;
    int display_column = 0;
    QStringList headings;
    // text boxes: the text at load and after clearing
    QString preset;
    // number pairs and text boxes: the boxes' length at load (0: no limit); for number pairs also what
    // rewrites a box as it takes and loses the focus (its length and its
    // figures' grouping); the boxes are typed from the left and shown from
    // the right in any case.
    int max_length = 0;
    figure_reformat reformat;
    // The clear button leaves the control as it stands.
    bool kept_by_clear = false;
    // Lists: the rows are read again each time the list drops down; off, they
    // are read once at load.
    bool read_at_drop = true;
    // Kept off the panel: the form sets it, the queries read it.
    bool hidden = false;
    // Month pickers: what a chosen month sets, and whether keys may be typed.
    month_rule on_month;
    bool typing = true;
    // Choices: the fixed entries, the first shown at load; keys typed into
    // the list are dropped, so an entry is only picked from it.
    QStringList entries;
    // Told whenever another entry of a choice list becomes current.
    std::function<void(report_form&)> changed;
};

// The main date range mdate1/mdate2 with its "تا" button SSCommand1.
filter_spec date_range(const QString& from = QStringLiteral("mdate1"), const QString& to = QStringLiteral("mdate2"),
                       const QString& button = QStringLiteral("SSCommand1"));
// Another date pair (mexpire_date1/mexpire_date2 ...).
filter_spec date_pair(const QString& from, const QString& to, const QString& label, const QString& button);
// The numeric boxes m<column>1 and m<column>2, digits only.
filter_spec number_pair(const QString& column, const QString& label);
// Two free text boxes of a range (lot numbers ...), any key passing, at most
// `max_length` characters each.
filter_spec text_pair(const QString& from, const QString& to, const QString& label, const QString& button,
                      int max_length);
// A drop-down list filled from `source`; it shows `display_column` and its
// filter value is the current row's `key_column`. A one-column list has the
// same column for both.
filter_spec list_filter(const QString& name, const QString& label, list_source source, int key_column,
                        int display_column, QStringList headings = {});
// A number pair's boxes of whole figures: the plain digits, at most `typed`
// characters, while a box is edited, and the number grouped as "###,###", at
// most `left` characters, once it is left; both rounded half away from zero.
// A text that reads as no number is left as it stands.
figure_reformat whole_figures(int typed, int left);
filter_spec text_filter(const QString& name, const QString& label, const QString& preset = {});
filter_spec check_filter(const QString& name, const QString& label);
// The month picker `mah`: the twelve Persian months, empty at load; picking
// one sets the main date range by `rule`; a text that is no month sets
// nothing. Without `typing` every key typed into it is dropped.
filter_spec month_picker(month_rule rule, bool typing = true);
// A drop-down of fixed entries that can only be picked (typed keys are
// dropped), showing the first at load; its text is the value. `changed` is
// told whenever another entry becomes current.
filter_spec choice_filter(const QString& name, const QString& label, QStringList entries,
                          std::function<void(report_form&)> changed = {});
// The month picker `name` showing `preset` at load: a month is only picked
// (no typing) and moves the main range's boxes to it, each keeping its own
// year: "yyyy/mm/01" and "yyyy/mm/31" (months 1 to 6) or "yyyy/mm/30"
// (months 7 to 12).
filter_spec month_filter(const QString& name, const QString& preset);

// The values the filled panel hands to a report's queries.
class report_filters {
public:
    // The text of a box, date box, list or check ("1"/"0"), as it stands.
    QString text(const QString& name) const;
    // Trimmed text not empty (and for a date box not the empty date).
    bool filled(const QString& name) const;
    // A list's key of its current row, trimmed; null when the list is empty.
    QVariant key(const QString& name) const;
    // A numeric box without its digit grouping.
    QString number(const QString& name) const;
    bool ticked(const QString& name) const { return text(name) == QLatin1String("1"); }

    void set_text(const QString& name, const QString& text) { texts_[name] = text; }
    void set_key(const QString& name, const QVariant& key) { keys_[name] = key; }

private:
    std::map<QString, QString> texts_;
    std::map<QString, QVariant> keys_;
};

// A WHERE condition of clauses joined by "and", with the values of its "?"
// in order. Every filter value enters as a parameter.
class condition {
public:
    condition& add(const QString& clause, const QVariantList& params = {});
    // `column` >= the from box and <= the to box of number_pair(box_column),
    // each side only when filled.
    condition& add_range(const QString& column, const report_filters& f, const QString& box_column);
    // `column` >= from and <= to for each date box not holding the empty date.
    condition& add_date_bounds(const QString& column, const report_filters& f, const QString& from,
                               const QString& to);
    // `column` = the list's key when the list is filled.
    condition& add_key(const QString& column, const report_filters& f, const QString& list);
    // `column` = the trimmed text when the box is filled.
    condition& add_text(const QString& column, const report_filters& f, const QString& box);

    QString where() const;  // "1 = 1" when empty
    const QVariantList& params() const { return params_; }

private:
    QStringList clauses_;
    QVariantList params_;
};

// A grid column of a result grid.
struct result_column {
    QString field;
    QString caption;
    int width_twips = 1200;
    bool hidden = false;  // kept in the rows (and the print copy), never shown
};

// A total label under a column: the column's field and the label's name.
struct total_spec {
    QString field;
    QString label;
    QString format = QStringLiteral("###,##0.0#");
    bool format_empty = false;  // an empty result shows 0 in the format, not the plain "0"
    // The label's figure from the result rows, in place of the column's sum
    // (a total that counts a value once although several rows repeat it);
    // with rows only. An empty format shows the figure as it stands.
    std::function<QString(const db::row_set&)> value;
};

struct grid_spec {
    QString name = QStringLiteral("SSDBGrid1");
    std::vector<result_column> columns;
    std::vector<total_spec> totals;
    QStringList blank_zero;  // fields whose 0 shows as an empty cell
    QStringList trimmed;     // fields whose blanks are trimmed as rows load
    QString red_below_zero;  // a field whose value below 0 draws its whole row in red
    QString blue_above_zero; // a field whose cell is blue above 0 and red otherwise
    int tab = -1;            // the page of SSTab1 the grid stands on; -1: no tabs
    // Fields shown in a display format (report::format_value); the others as
    // the database gives them.
    std::map<QString, QString> formats;
};

// What a calculation returns: one row set per grid, in the grids' order.
using report_results = std::vector<db::row_set>;
using compute_function = std::function<report_results(const report_filters&, db::connection&)>;
// The from and to dates of the main range at load and after clearing.
using default_dates_function = std::function<std::pair<QString, QString>(db::connection&)>;

struct report_declaration {
    QString name;     // the form's name: its objectName and its layout files
    QString caption;
    QString layout_name;  // the layout files' name when not the form's
    std::vector<filter_spec> filters;
    default_dates_function default_dates;  // none: the boxes keep the empty date
    std::vector<grid_spec> grids = {grid_spec{}};
    // The captions of the pages of SSTab1 over the grids. With pages the
    // calculation fills only the grids of the page in front (the filters
    // hand its index as "SSTab1") and leaves the others as they are.
    QStringList tabs;
    compute_function compute;
    // A calculation that works on the form's own controls as well (a plan
    // typed into a grid of its own); used in place of `compute` when set.
    std::function<report_results(report_form&, db::connection&)> form_compute;
    // Asked before every calculation; false stops it with nothing changed.
    std::function<bool(report_form&)> check;
    // The calculation fills the grids of every page, not only the one in front.
    bool fills_every_page = false;
    // A control of the form's own between the buttons and the result grids,
    // made at load.
    std::function<QWidget*(report_form&)> top;
    // The calculation runs once at load as well.
    bool calculate_at_load = false;
    // A grid that follows the current row of another: filled by its own
    // query whenever a row of the master becomes current, after every
    // calculation, and on a click in a master of exactly one row; the
    // calculation leaves it to this step. Nothing happens while the master
    // is empty.
    struct detail_step {
        int master = 0;
        int grid = -1;  // -1: no such grid
        std::function<db::row_set(const report_filters&, db::connection&, const report_form&)> compute;
        // The step runs as well when the current cell moves to another
        // column of the same master row.
        bool on_column_move = false;
        // What the form does of its own once the grid is filled.
        std::function<void(report_form&)> filled;
    } detail;
    // m_calc stands on the form without an action of its own (the forms
    // whose detail grid alone follows the filters).
    bool calculate_button_idle = false;
    bool clear_button = false;  // m_undo
    bool clear_keeps_totals = false;  // m_undo leaves the total labels as they stand
    // Each calculation takes the grids' layouts from their files again,
    // dropping the column changes made since they were saved.
    bool calculation_reloads_layout = false;
    // What the form does of its own once a calculation has filled its grids
    // (a switch of shown columns put back after the layout files were
    // applied again, say).
    std::function<void(report_form&)> calculated;
    // Buttons of the form's own (objectName, tool tip, action on the form);
    // an empty action does nothing.
    struct button {
        QString name;
        QString tip;
        std::function<void(report_form&)> action;
    };
    std::vector<button> buttons;
    // Runs before each calculation reads the filters (it may rewrite them).
    std::function<void(report_form&)> before_calculation;
    // The form's rights, applied at load and at every activation.
    std::function<void(QWidget&)> rights;
};

// Both date boxes on the login date.
std::pair<QString, QString> login_date_defaults(db::connection&);

// A total as the kit sums it: exact decimal addition of the cells' texts.
// Cells that do not read as a number count as 0.
QString decimal_sum(const QStringList& values);

class report_form : public QWidget {
public:
    // Reads through `conn`, or through the shared connection when nullptr.
    explicit report_form(report_declaration declaration, db::connection* conn = nullptr,
                         QWidget* parent = nullptr);

    const report_declaration& declaration() const { return decl_; }

    // The controls, by objectName.
    QPushButton* m_calc = nullptr;
    QPushButton* m_undo = nullptr;
    item_grid* grid(int index = 0) const { return grids_.at(static_cast<std::size_t>(index)); }
    QLabel* total_label(const QString& name) const;
    QWidget* filter(const QString& name) const;
    date_box* date(const QString& name) const;
    QComboBox* list(const QString& name) const;
    QLineEdit* box(const QString& name) const;

    // The filled panel's values.
    report_filters filters() const;
    // The calculation: false when a filter was refused or the query failed
    // (the error report has shown it; the grids stay empty).
    bool calculate();
    // m_undo: filters emptied, the default dates again, the layout file
    // again, the grids empty (their totals "0" unless the form keeps them).
    void clear();

    // The print copy of a grid: its rows in its order, without hidden rows,
    // the fields as column names.
    report::row_table result_table(int grid_index = 0) const;
    // The result rows of the last calculation as the database gave them.
    const db::row_set& result(int grid_index = 0) const { return results_.at(static_cast<std::size_t>(grid_index)); }

    // The check made on leaving a list; false when its text is no entry
    // (the notice is shown and the focus stays).
    bool check_list(const QString& name);
    // The check of a number box at the calculation; false when its text is
    // no number (the notice is shown and the focus goes to it).
    bool check_number(const QString& name);
    // Total labels follow their columns.
    void place_totals();
    // The detail grid's step for the master's current row.
    void follow_master();
    // The index of the page of SSTab1 in front; -1 without pages.
    int front_tab() const;
    // A month picker's step once a month is picked from it.
    void month_chosen(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* e) override;

private:
    db::connection& conn() const;
    void build_filter(const filter_spec& f, QGridLayout* panel, int row);
    void fill_lists();
    void set_default_dates();
    void reset_filters(bool clearing = false);
    void fill_grid(int index, const db::row_set& rows);
    void report_position(int grid_index);
    int layout_number(int grid_index) const;
    QString layout_name() const;
    bool in_front(int grid_index) const;

    report_declaration decl_;
    db::connection* conn_;
    std::vector<item_grid*> grids_;
    std::vector<db::row_set> results_;
    std::map<QString, QWidget*> controls_;
    std::map<QString, QLabel*> totals_;
    std::map<QString, db::row_set> list_rows_;
    bool refusing_ = false;
    QTabWidget* tabs_ = nullptr;
    bool filling_ = false;
};

}  // namespace ui
