// Listing a daily-sheet transfer file of 10,000 and of 100,000 rows in its
// import window: the file read, its rows sorted and shown in the grid, as a
// click of "محاسبه" does (with its progress bar), in turn with the file read
// by the row-set reader, sorted and shown in a bare view; on the embedded
// database (or the server named by TOLID_TEST_DB=postgres with
// TOLID_TEST_PGHOST and TOLID_TEST_PGUSER). The sizes are TOLID_BENCH_ROWS
// and ten times as many.
#include "bench_settings.h"
#include "platform/db/xml_rowset.h"
#include "platform/ui/grid/item_grid.h"
#include "production/settings/transfer_windows.h"
#include "production_bench_database.h"
#include "startup/login_state.h"
#include "bare_table.h"
#include "paired_rounds.h"
#include "widget_bench_main.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>

namespace {

// The file's rows read, sorted on their number and shown in a bare view.
bool bare_listing(const QString& file, int row_count) {
    db::xml_rowset set = db::read_xml_rowset_file(file);
    const int serial = set.column_index(QStringLiteral("serial"));
    std::stable_sort(set.rows.begin(), set.rows.end(), [serial](const QVariantList& a, const QVariantList& b) {
        return a.value(serial).toLongLong() < b.value(serial).toLongLong();
    });
    std::vector<QStringList> texts;
    texts.reserve(set.rows.size());
    for (const QVariantList& row : set.rows) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << v.toString();
        texts.push_back(std::move(cells));
    }
    return bare_table_view(texts) && static_cast<int>(texts.size()) == row_count;
}

void list_transfer_file(benchmark::State& state) {
    const int row_count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    auto conn = std::make_unique<db::connection>(bench_settings(dir.path()), QStringLiteral("transfer_bench"));
    const QString database = run_database_name(QStringLiteral("transfer_bench_db"));
    open_fresh_production_database(*conn, database);
    db::xml_rowset set;
    set.columns = {{QStringLiteral("serial"), db::types::int_()},   {QStringLiteral("date"), db::types::varchar(10)},
                   {QStringLiteral("part"), db::types::varchar(20)}, {QStringLiteral("program"), db::types::int_()},
                   {QStringLiteral("machine"), db::types::int_()},   {QStringLiteral("shift"), db::types::int_()}};
    set.rows.reserve(static_cast<std::size_t>(row_count));
    for (int r = 1; r <= row_count; ++r)
        set.rows.push_back({r, QStringLiteral("1403/03/01"), QStringLiteral("P%1").arg(r % 50), 77, 2, 1});
    const QString file = QDir(dir.path()).filePath(QStringLiteral("tolid_gelvar.xml"));
    db::write_xml_rowset_file(file, set);
    startup::login_state_mut().active_company = 1;
    // A notice would be a fault here: the rows are the bench's own.
    std::string fault;
    browse::prompts quiet;
    quiet.notice = quiet.short_notice = [&](const QString& text) {
        fault = text.toStdString();
        state.SkipWithError(fault.c_str());
    };
    quiet.ask = [](const QString&) { return true; };
    quiet.error = [&](const db::db_error& e) {
        fault = e.description.toStdString();
        state.SkipWithError(fault.c_str());
    };
    {
        production::transfer_import_window window(production::daily_import_spec(), conn.get(), quiet);
        window.file_path->setText(dir.path());
        alternate(
            state,
            [&] {
                window.m_calc->click();
                if (fault.empty() && window.SSDBGrid1->data_row_count() == row_count)
                    return true;
                if (fault.empty())
                    state.SkipWithError("the rows were not all listed");
                return false;
            },
            [&] {
                if (bare_listing(file, row_count))
                    return true;
                state.SkipWithError("the bare listing did not read every row");
                return false;
            });
    }
    state.SetItemsProcessed(state.iterations() * row_count);
    conn->close();
    if (conn->kind() == db::backend::postgres) conn->drop_database(database);
}
BENCHMARK(list_transfer_file)->Arg(bench_rows(10000))->Arg(10 * bench_rows(10000))->Apply(in_rounds<7>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
