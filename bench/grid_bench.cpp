// Filling the platform grid with rows of six columns and drawing its first
// page, against a bare QTableView over a QAbstractTableModel of the same rows
// on the same machine; at 10,000 and 1,000,000 rows, so that the two ratios
// show whether the grid grows linearly. The rows are made once; each round
// fills a fresh window from them.
#include "platform/ui/grid/item_grid.h"
#include "widget_bench_main.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPixmap>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int column_count = 6;

const std::vector<QStringList>& sample_rows(int count) {
    static std::vector<QStringList> rows;
    if (static_cast<int>(rows.size()) != count) {
        rows.clear();
        rows.reserve(static_cast<std::size_t>(count));
        for (int r = 0; r < count; ++r)
            rows.push_back({QString::number(100000 + r), QStringLiteral("قطعه %1").arg(r), QStringLiteral("عدد"),
                            QString::number(r % 977), QStringLiteral("%1.%2").arg(r % 5000).arg(r % 100),
                            QStringLiteral("1403/01/%1").arg(1 + r % 28, 2, 10, QLatin1Char('0'))});
    }
    return rows;
}

// The least a table model over these rows can be.
class bare_model : public QAbstractTableModel {
public:
    void fill(const std::vector<QStringList>& rows) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(rows_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return column_count; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        return rows_[static_cast<std::size_t>(index.row())].at(index.column());
    }

private:
    std::vector<QStringList> rows_;
};

void six_column_list(ui::item_grid& grid) {
    std::vector<ui::grid_column> columns;
    for (int c = 0; c < column_count; ++c)
        columns.push_back({QStringLiteral("c%1").arg(c), QStringLiteral("ستون %1").arg(c)});
    grid.set_columns(columns);
    grid.set_view_only();
}

void show_first_page(QWidget& view) {
    view.resize(900, 600);
    view.show();
    benchmark::DoNotOptimize(view.grab());
}

void bare_table_view(benchmark::State& state) {
    const auto& rows = sample_rows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QTableView view;
        bare_model model;
        view.setModel(&model);
        view.verticalHeader()->setDefaultSectionSize(20);
        model.fill(rows);
        show_first_page(view);
    }
}
BENCHMARK(bare_table_view)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void item_grid_fill(benchmark::State& state) {
    const auto& rows = sample_rows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ui::item_grid grid;
        six_column_list(grid);
        grid.set_rows(rows);
        show_first_page(grid);
    }
}
BENCHMARK(item_grid_fill)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A window that appends its rows one by one (the report forms do) must also
// grow linearly.
void item_grid_append(benchmark::State& state) {
    const auto& rows = sample_rows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ui::item_grid grid;
        six_column_list(grid);
        for (const QStringList& r : rows)
            grid.append_row(r);
        show_first_page(grid);
    }
}
BENCHMARK(item_grid_append)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
