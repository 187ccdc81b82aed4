#pragma once

#include "platform/ui/report/report_form.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class connection;
}

// What the garment units' report windows share: the active company, the
// totals' formats, the cut-batch boxes, the lookup-list boxes, the default
// date range of a sheet table and the grids' shape.
namespace garment::unit_report_kit {

int company();

inline const QString whole_format = QStringLiteral("###,###");
inline const QString figures_format = QStringLiteral("###,##0.0#");
inline const QString units_format = QStringLiteral("###,##0.0##");

// The whole number of a batch box: its chosen row's key, else its text.
QString batch_bound(const ui::report_filters& f, const QString& box);

// The company `times` over, then the condition's values.
QVariantList with_company(const ui::condition& c, int times = 1);

// The smallest and largest date of the table's rows for the company; the
// empty date twice when it has none.
std::pair<QString, QString> sheet_dates(db::connection& conn, const QString& table);

// A box on a lookup list, by its code.
ui::filter_spec lookup_filter(const char* name, const char* label, int code);

// The product box `part_list` over the products of the table's rows (void
// ones included), by name; it shows the name and gives the code.
ui::filter_spec product_filter(const QString& table, ui::entry_rule rule = ui::entry_rule::exact_name);
// The products of the table's rows: name, code.
db::row_set products_of(db::connection& conn, const QString& table);

// The from- and to-batch boxes over the valid cut batches, "تا" between.
// The unit reports take a batch only as picked from the list (`rule`
// picked); the result reports take one typed exactly.
void add_batch_filters(std::vector<ui::filter_spec>& f, ui::entry_rule rule = ui::entry_rule::exact_name);

// The window as the kit builds it, with the pictures of its calculate
// button and of its sheet button m_sanad when it has one.
ui::report_form* make_report(ui::report_declaration declaration);

// The `serial` of a grid's current row; none while the grid is empty.
std::optional<qint64> row_serial(const ui::report_form& form, int grid_index);

// A result grid with its totals and the columns whose zero shows empty.
ui::grid_spec grid(const char* name, int tab, std::vector<ui::result_column> columns, std::vector<ui::total_spec> totals,
                   QStringList blank);
ui::total_spec total(const char* field, const char* label, const QString& format);

}  // namespace garment::unit_report_kit
