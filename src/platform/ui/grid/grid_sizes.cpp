#include "platform/ui/grid/grid_sizes.h"

#include "platform/db/column_fit.h"
#include "platform/ui/grid/item_grid.h"

#include <QLineEdit>
#include <QVariantMap>

namespace ui {

namespace {
constexpr const char* table_property = "stored_table";
constexpr const char* columns_property = "stored_columns";
}  // namespace

void set_stored_table(item_grid& grid, const QString& table, const std::map<QString, QString>& columns) {
    grid.setProperty(table_property, table);
    QVariantMap names;
    for (const auto& [field, column] : columns)
        names.insert(field, column);
    grid.setProperty(columns_property, names);
}

namespace {

// The stored table and column of a grid's column; empty when it has none.
std::pair<QString, QString> stored_column(const item_grid& grid, int column) {
    const QString table = grid.property(table_property).toString();
    const std::vector<grid_column>& columns = grid.grid_columns();
    if (table.isEmpty() || column < 0 || column >= static_cast<int>(columns.size()))
        return {};
    const QString& field = columns[column].field;
    return {table, grid.property(columns_property).toMap().value(field, field).toString()};
}

}  // namespace

QString typed_cell_refusal(const item_grid& grid, int column, const QString& text) {
    const auto [table, stored] = stored_column(grid, column);
    if (table.isEmpty())
        return {};
    return db::typed_value_refusal(table, stored, text);
}

bool typed_by_column_type(const item_grid& grid, int column) {
    const auto [table, stored] = stored_column(grid, column);
    if (table.isEmpty())
        return false;
    const std::optional<db::column_type> type = db::declared_column_type(table, stored);
    if (!type)
        return false;
    if (type->is_numeric())
        return true;
    // A whole-number column holds counts and amounts as well as row numbers
    // and codes; the cells the grid shows as figures take its whole range.
    const bool whole_number = type->kind == db::type_kind::bigint || type->kind == db::type_kind::int_ ||
                              type->kind == db::type_kind::smallint || type->kind == db::type_kind::tinyint;
    return whole_number && grid.grid_columns()[static_cast<std::size_t>(column)].digits_only;
}

void take_column_figures(QLineEdit* box, const QString& table, const QString& column, entry_check::notice_of notice) {
    // Qt's longest length, its default: nothing typed or pasted is cut.
    box->setMaxLength(32767);
    check_on_leave(
        box, [box, table, column] { return db::typed_value_refusal(table, column, box->text()); }, std::move(notice));
}

}  // namespace ui
