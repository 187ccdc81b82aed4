/*
 * Adds a line of captioned labels below a report form's grids and refills them from the first grid
 * whenever its current cell changes.
 */
#include "production/reporting/row_figures.h"

#include "platform/report/number_format.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace production_reports {

void show_row_figures(ui::report_form& form, const QString& caption, std::vector<row_figure> figures) {
    auto* line = new QHBoxLayout;
    auto* title = new QLabel(caption, &form);
    title->setObjectName(QStringLiteral("Label1"));
    line->addWidget(title);
    std::vector<QLabel*> labels;
    for (const row_figure& f : figures) {
        auto* label = new QLabel(QStringLiteral("0"), &form);
        label->setObjectName(f.label);
        label->setFrameShape(QFrame::Box);
        label->setMinimumWidth(120);
        line->addWidget(label);
        labels.push_back(label);
    }
    line->addStretch();
    static_cast<QVBoxLayout*>(form.layout())->addLayout(line);
    ui::item_grid* grid = form.grid();
    // The labels stand in the order of figures, so one index serves both. The form as context ends
    // the connection when the form goes.
    QObject::connect(grid, &ui::item_grid::currentCellChanged, &form, [grid, figures, labels](int row) {
        // With no current row, or one beyond the data rows, the labels keep the last figures
        // shown.
        if (row < 0 || row >= grid->data_row_count())
            return;
        for (std::size_t i = 0; i < figures.size(); ++i)
            labels[i]->setText(
                report::format_value(grid->cell(row, grid->column_of(figures[i].field)), figures[i].format));
    });
}

}  // namespace production_reports
