// The rule of what fits a stored column, for the grid's cells and for boxes.
#include "platform/ui/grid/typed_fit.h"

#include "platform/db/column_fit.h"

#include <QLineEdit>

namespace ui {

QString typed_fit_refusal(const stored_table& stored, const grid_column& column, const QString& text) {
    if (stored.table.isEmpty())
        return {};
    return db::typed_value_refusal(stored.table, stored.column_of(column.field), text);
}

bool typed_by_column_type(const stored_table& stored, const grid_column& column) {
    if (stored.table.isEmpty())
        return false;
    const std::optional<db::column_type> type = db::declared_column_type(stored.table, stored.column_of(column.field));
    if (!type)
        return false;
    if (type->is_numeric())
        return true;
    // A whole-number column holds counts and amounts as well as row numbers
    // and codes; the cells the grid shows as figures take its whole range.
    const bool whole_number = type->kind == db::type_kind::bigint || type->kind == db::type_kind::int_ ||
                              type->kind == db::type_kind::smallint || type->kind == db::type_kind::tinyint;
    return whole_number && column.digits_only;
}

void take_column_figures(QLineEdit* box, const QString& table, const QString& column, entry_check::notice_of notice) {
    // Qt's longest length, its default: nothing typed or pasted is cut.
    box->setMaxLength(32767);
    check_on_leave(
        box, [box, table, column] { return db::typed_value_refusal(table, column, box->text()); }, std::move(notice));
}

}  // namespace ui
