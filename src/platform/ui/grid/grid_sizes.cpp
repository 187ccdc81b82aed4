#include "platform/ui/grid/grid_sizes.h"

#include "platform/db/column_fit.h"
#include "platform/ui/grid/item_grid.h"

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

QString typed_cell_refusal(const item_grid& grid, int column, const QString& text) {
    const QString table = grid.property(table_property).toString();
    const std::vector<grid_column>& columns = grid.grid_columns();
    if (table.isEmpty() || column < 0 || column >= static_cast<int>(columns.size()))
        return {};
    const QString& field = columns[column].field;
    const QString stored = grid.property(columns_property).toMap().value(field, field).toString();
    return db::typed_value_refusal(table, stored, text);
}

}  // namespace ui
