#pragma once

// The report-form kit. A report form is a declaration, its queries and its
// print layout; the kit builds the window (filter panel, calculate button,
// result grids on the platform grid, totals under their columns, the record
// position boxes, Esc) and runs the calculation between begin_busy and
// end_busy. A long result shows its first rows at once and the rest comes
// in the background while the window answers (listing()).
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
//
// The kit's parts: report_filters.h (the filter panel's declarations, the
// values it hands to the queries, the WHERE condition), result_grids.h (the
// grids, their totals and cell rules), report_declaration.h (the
// calculation and its steps and hooks). The form's own work is split the
// same way: filter_panel.cpp, result_grids.cpp, report_calculation.cpp and,
// for the print, result_table.cpp.

#include "platform/report/row_table.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/report_declaration.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <set>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QProgressDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QGridLayout;
class QVBoxLayout;

namespace db {
class connection;
}

namespace ui {

class background_work;
class date_box;
namespace report_kit {
struct grid_part;
}

class report_form : public QWidget {
public:
    // Reads through `conn`, or through the shared connection when nullptr.
    explicit report_form(report_declaration declaration, db::connection* conn = nullptr,
                         QWidget* parent = nullptr);
    ~report_form() override;

    const report_declaration& declaration() const { return decl_; }
    // The connection the form reads and its own buttons write through.
    db::connection& connection() const { return conn(); }

    // The controls, by objectName.
    QPushButton* m_calc = nullptr;
    QPushButton* m_undo = nullptr;
    item_grid* grid(int index = 0) const { return grids_.at(static_cast<std::size_t>(index)); }
    QLabel* total_label(const QString& name) const;
    QWidget* filter(const QString& name) const;
    date_box* date(const QString& name) const;
    // A list read first when it was not read yet: whoever asks for the box
    // is about to use its rows.
    QComboBox* list(const QString& name) const;
    // The list box, its rows as they are (none before its first use).
    QComboBox* list_box(const QString& name) const;
    QLineEdit* box(const QString& name) const;

    // The filled panel's values.
    report_filters filters() const;
    // The calculation: false when a filter was refused or the query failed
    // (the error report has shown it; the grids stay empty). A long list
    // shows its first rows when this returns and takes the rest in the
    // background while the window answers (see listing()); a short one is
    // whole.
    bool calculate();
    // Whether the rest of a long list is still coming. Meanwhile the window
    // shows the busy pointer, its totals stand empty, and the detail grid
    // and the form's own step after a calculation wait for the whole list.
    // A new calculation, the clear button or the window's close gives the
    // rest up.
    bool listing() const;
    // Until the list is whole: the window goes on drawing, and what the
    // user types or clicks meanwhile waits and is handled after. What reads
    // the whole result (the print, the form's own buttons, the exports)
    // waits so.
    void wait_for_listing() const;
    // m_undo: filters emptied, the default dates again, the layout file
    // again, the grids empty (their totals "0" unless the form keeps them).
    void clear();

    // The print copy of a grid: its rows in its order, without hidden rows,
    // the fields as column names (the whole list: a list still coming is
    // waited for).
    report::row_table result_table(int grid_index = 0) const;
    // The result rows of the last calculation as the database gave them
    // (kept packed; this is an unpacked copy).
    db::row_set result(int grid_index = 0) const { return result_rows(grid_index).to_row_set(); }
    // The same rows as the form keeps them, for a print.
    const report::row_table& result_rows(int grid_index = 0) const {
        wait_for_listing();
        return results_.at(static_cast<std::size_t>(grid_index));
    }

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
    // A close while the calculation's statements run cancels them.
    void closeEvent(QCloseEvent* event) override;

private:
    db::connection& conn() const;
    void build_filter(const filter_spec& f, QGridLayout* panel, int row);
    // A result grid with its total labels, in `home` on `owner`.
    void add_grid(int index, QVBoxLayout* home, QWidget* owner);
    void fill_lists();
    // Reads a list's rows now unless they were read since the load.
    void read_list(const QString& name);
    void set_default_dates();
    void reset_filters(bool clearing = false);
    struct rest_of_list;
    // Fills a grid from the rows read. With `rest`, a long list shows its
    // first part and leaves the rest there for the background.
    void fill_grid(int index, db::row_set rows, std::vector<rest_of_list>* rest = nullptr);
    // Rows shaped for a grid, after its last.
    void take_part(int index, report_kit::grid_part part);
    // The grid's list is whole: its totals and the rows behind it.
    void end_grid(int index, const std::vector<QString>& sums, const std::vector<QString>& figured);
    // Starts the background fill of what the grids left; `then` runs once
    // the lists are whole, and the position boxes follow `position_of`
    // (-1: each grid as its rows come).
    void list_rest(std::vector<rest_of_list> rest, std::function<void()> then, int position_of = -1);
    void stop_listing();
    void listing_ended(bool complete);
    // The detail grid and the form's own step, once the list is whole.
    void after_calculation();
    // The declaration's own step after the detail grid is whole.
    void detail_filled();
    void report_position(int grid_index);
    int layout_number(int grid_index) const;
    QString layout_name() const;
    bool in_front(int grid_index) const;

    report_declaration decl_;
    db::connection* conn_;
    std::vector<item_grid*> grids_;
    std::vector<report::row_table> results_;
    std::map<QString, QWidget*> controls_;
    std::map<QString, QLabel*> totals_;
    std::map<QString, list_rows> list_rows_;
    // How each list reads its rows, and the lists read since the load.
    std::map<QString, std::function<void()>> list_reads_;
    std::set<QString> lists_read_;
    bool refusing_ = false;
    bool calculating_ = false;
    // The detail step's read under way, and whether the master's row moved
    // meanwhile (the step then runs again for the row it stands on).
    bool following_ = false;
    bool follow_again_ = false;
    QTabWidget* tabs_ = nullptr;
    bool filling_ = false;
    QPointer<QProgressDialog> progress_;  // the calculation's bar while its statements run
    std::unique_ptr<background_work> listing_;
    std::vector<int> listed_grids_;  // the grids the listing under way fills
    std::function<void()> after_listing_;  // what the listing under way runs once whole
};

}  // namespace ui
