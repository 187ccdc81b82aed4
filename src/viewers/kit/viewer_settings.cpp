/*
 * Turns settings rows into the look of a screen: which columns show, what two column headers say
 * and the texts of labels and check boxes. The list from invoice_line_settings has the shape
 * show_columns_by_settings takes, while the two caption functions work on their own. A missing
 * settings row is handled in two ways: the column rules then hide their columns, but the caption
 * functions leave the existing texts as they are.
 */
#include "viewers/kit/viewer_settings.h"

#include "platform/ui/grid/item_grid.h"

#include <QCheckBox>
#include <QLabel>

namespace viewers {

void show_columns_by_settings(ui::item_grid& grid, const db::row_set& settings,
                              const std::vector<column_setting>& rules) {
    for (const column_setting& rule : rules) {
        // The count is tested first, so no field is read from an empty row set. One flag drives
        // its whole group: `expire_date` at 0 hides `expire_date`, `tolid_date` and `lot_number`
        // together.
        const bool on = settings.record_count() > 0 && settings.field(QString::fromLatin1(rule.setting)).toInt() != 0;
        for (const char* c : rule.columns)
            grid.setColumnHidden(grid.column_of(QString::fromLatin1(c)), !on);
    }
}

const std::vector<column_setting>& invoice_line_settings() {
    static const std::vector<column_setting> rules{{"dish", {"dish", "dish_serial"}},
                                                   {"center", {"center"}},
                                                   {"projeh", {"projeh"}},
                                                   {"expire_date", {"expire_date", "tolid_date", "lot_number"}},
                                                   {"gharar", {"gharar"}},
                                                   {"dabir", {"dabir", "no_dabir"}},
                                                   {"dollar", {"dollar", "dollar_convert", "no_dollar"}}};
    return rules;
}

void caption_container_columns(ui::item_grid& grid, const db::row_set& store_settings) {
    if (store_settings.record_count() == 0)
        return;
    grid.setHorizontalHeaderItem(grid.column_of(QStringLiteral("dish")),
                                 new QTableWidgetItem(store_settings.text(QStringLiteral("dish_name"))));
    grid.setHorizontalHeaderItem(grid.column_of(QStringLiteral("dish_serial")),
                                 new QTableWidgetItem(store_settings.text(QStringLiteral("dish_name2"))));
}

void caption_from_settings(std::span<QLabel* const> takmil, QCheckBox* control_red, QCheckBox* control_green,
                           const db::row_set& settings) {
    if (settings.record_count() == 0)
        return;
    // Labels count from 0 and fields from 1: the first label takes `takmil1`, the third `takmil3`.
    // Each pointer in the span must be non-null, unlike the two check boxes.
    for (std::size_t i = 0; i < takmil.size(); ++i)
        takmil[i]->setText(settings.text(QStringLiteral("takmil") + QString::number(i + 1)));
    if (control_red)
        control_red->setText(settings.text(QStringLiteral("title_red")));
    if (control_green)
        control_green->setText(settings.text(QStringLiteral("title_green")));
}

}  // namespace viewers
