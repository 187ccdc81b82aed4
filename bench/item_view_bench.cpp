// Opening the workflow item view on an item with TOLID_BENCH_ROWS referral
// rows and as many files (1,000 by default), a tenth of the rows with an
// answer's voice note: from the cartable's opening of the item until the
// window's first screen has painted (seen-log row, panel, files, the grids
// of its first screen), in turn with the bare queries of what that screen
// shows (the files, the item row) on the indexes an administrator would
// add, its lists in bare grids; on the embedded database (or the server
// named by TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and
// TOLID_TEST_PGUSER). The referral history on its hidden tab, read after
// the first paint, is checked whole once the time is taken.
#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/item_registry.h"
#include "automation/cartable/core/open_item.h"
#include "automation/item_views/item_view.h"
#include "automation/item_views/item_views_area.h"
#include "automation/item_views/view_rows.h"
#include "base_data/list_tables.h"
#include "bench_database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/application.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "schema/listing_tables.h"
#include "startup/login/login_tables.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "paired_rounds.h"
#include "bare_table.h"
#include "widget_bench_main.h"

#include <QCoreApplication>
#include <map>
#include <optional>
#include <QSqlQuery>
#include <QSqlRecord>
#include <chrono>

using namespace db::types;

namespace {

constexpr int company = 1;
constexpr qint64 item = 30;
constexpr qint64 empty_item = 31;
constexpr qint64 inbox = 900000;

int rows() { return bench_rows(1000); }

struct bench_database : throwaway_database {
    bench_database() : throwaway_database(QStringLiteral("item_view_bench_db")) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        base_data::declare_base_data_tables(c);
        schema::declare_listing_tables(c);
        automation::item_views::register_item_views(c);
        // What an administrator adds for the notes and files of one item.
        for (const char* t : {"Data_wav", "Data_sign", "data_public"})
            c.add(schema::table(QString::fromLatin1(t))
                      .idx(QStringLiteral("kind_item"), {QStringLiteral("no_sanad"), QStringLiteral("sanad")}));
        c.add(schema::table(QStringLiteral("dabir_auto_arja"))
                  .idx(QStringLiteral("item_rows"), {QStringLiteral("daftar_num"), QStringLiteral("company"),
                                                     QStringLiteral("no"), QStringLiteral("radif")}));
        schema::ensure_schema(*conn, c);
        auto& s = startup::login_state_mut();
        s.active_company = company;
        s.active_user_name = QStringLiteral("B");
        s.user_serial = 2;
        s.layout_report_folder = dir.path();
        fill();
        // The views read the program's shared connection.
        db::install_shared(std::move(conn));
    }
    ~bench_database() { conn = db::exchange_shared(nullptr); }

    void fill() {
        db::transaction t(*conn);
        conn->exec(QStringLiteral("INSERT INTO dabir_auto_car (serial, attach, batel, company) VALUES (?, 'درخواست', 0, ?)"),
                   {item, company});
        conn->exec(QStringLiteral("INSERT INTO dabir_auto_car (serial, attach, batel, company) VALUES (?, 'درخواست', 0, ?)"),
                   {empty_item, company});
        db::statement referral(*conn, QStringLiteral("INSERT INTO dabir_auto_arja (daftar_num, radif, mahal, company, faras, "
                                                     "inbox, no, zaman_arja, pasokh) VALUES (?, ?, ?, ?, 'A', ?, 5, "
                                                     "'1403/05/20  10:00:00', 'پاسخ')"));
        db::statement file(*conn, QStringLiteral("INSERT INTO data_public (company, no_sanad, sanad, radif, path, attach, "
                                                 "data) VALUES (?, 5, ?, ?, ?, 'فايل', ?)"));
        db::statement voice(*conn, QStringLiteral("INSERT INTO Data_wav (company, no_sanad, sanad, no, radif, data) "
                                                  "VALUES (?, 5, ?, 2, ?, ?)"));
        const QByteArray bytes(2048, 'x');
        for (int i = 0; i < rows(); ++i) {
            referral.exec({item, i, QStringLiteral("U%1").arg(i), company, inbox + i});
            file.exec({company, item, i, QStringLiteral("C:\\docs\\f%1.docx").arg(i), bytes});
            if (i % 10 == 1)
                voice.exec({company, item, i, bytes});
        }
        t.commit();
        settle_after_load(*conn);
    }
};

bench_database& database() { return kept<bench_database>(); }

// The received list's row of the item `shown`, published as the cartable
// publishes it, and the prompts of a run that answers nothing.
cartable::current_item received_row(qint64 shown) {
    cartable::current_item now;
    now.serial = inbox;
    now.sanad = shown;
    now.faras = QStringLiteral("A");
    now.kind_name = cartable::find_item_kind(5)->name;
    cartable::current().opened({});
    cartable::current().publish(cartable::cartable_tab::received, now);
    return now;
}

cartable::opening_ui quiet_ui() {
    cartable::opening_ui ui;
    ui.ask.notice = [](const QString&) {};
    ui.ask.ask = [](const QString&) { return false; };
    ui.ask.short_notice = [](const QString&) {};
    ui.ask.error = [](const db::db_error&) {};
    return ui;
}

// Notes the first paint of a widget.
struct paint_watch : QObject {
    explicit paint_watch(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
    bool painted = false;
};

// The user's path, timed: the press of "رويت فايل" on the item's row
// (open_cartable_item, its dispatch, show_form making the view from its
// registration and showing it modally) until the window has painted itself
// with its rows. The view is checked, closed and destroyed outside the time.
// False when the view did not show every row and file.
bool open_through_cartable(qint64 shown, int expected_rows, double& seconds) {
    cartable::current_item now = received_row(shown);
    const cartable::opening_ui ui = quiet_ui();
    bool shown_whole = false;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point painted;
    startup::set_modal_runner([&](QWidget* form) {
        // The modal loop's work up to the first paint of the files on the
        // first tab: activation, layout, exposure, the paint itself.
        auto* v = dynamic_cast<automation::item_views::item_view*>(form);
        if (!v)
            return;
        paint_watch watch(v->SSDBGrid11->viewport());
        for (int turn = 0; turn < 1000 && !watch.painted; ++turn)
            QCoreApplication::processEvents();
        painted = std::chrono::steady_clock::now();
        shown_whole = watch.painted && v->SSDBGrid2()->data_row_count() == expected_rows &&
                      v->SSDBGrid11->data_row_count() == expected_rows &&
                      (expected_rows == 0 || !v->SSDBGrid2()->cell(1, 7).isEmpty());
    });
    start = std::chrono::steady_clock::now();
    cartable::open_cartable_item(db::shared(), cartable::cartable_tab::received, now, ui);
    seconds = std::chrono::duration<double>(painted - start).count();
    startup::set_modal_runner({});
    // What the event loop delivers once the window has closed: its queued
    // events, then its deletion.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return shown_whole;
}

// The hand-written queries, each prepared once on the driver and run again
// with the next values, as a bare loop keeps its statements.
using prepared_queries = std::map<QString, QSqlQuery>;

// One hand-written query read to its end, every value taken as the text a
// grid shows, with its number of columns; empty when it failed.
struct bare_list {
    std::vector<QStringList> rows;
    int columns = 0;
};
std::optional<bare_list> bare_texts(prepared_queries& statements, const QString& sql, const QVariantList& params) {
    auto at = statements.find(sql);
    if (at == statements.end()) {
        QSqlQuery q(db::shared().handle());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            return std::nullopt;
        at = statements.emplace(sql, std::move(q)).first;
    }
    QSqlQuery& q = at->second;
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        return std::nullopt;
    bare_list list;
    list.columns = q.record().count();
    list.rows = texts_to_end(q);
    q.finish();
    return list;
}

// The same, its number of rows (-1 when it failed).
int bare_rows(prepared_queries& statements, const QString& sql, const QVariantList& params) {
    const auto list = bare_texts(statements, sql, params);
    return list ? static_cast<int>(list->rows.size()) : -1;
}

// The bare queries of what the window's first screen shows: the item's
// files and its row, hand-written on the administrator's indexes straight
// on the driver, for the item `shown`; and a bare grid for each list on that
// screen, its first page painted with its column captions: the files with
// their rows, the new referrals' list (its recipient, priority and action)
// with none. The window reads the referral history and its marks, on a
// tab the first screen does not show, after its first paint, so they are
// no part of either side. False when they did not find the item and its
// `expected_rows` files.
bool bare_queries(prepared_queries& statements, qint64 shown, int expected_rows, double& seconds) {
    const QVariantList key{shown, company};
    const auto start = std::chrono::steady_clock::now();
    const auto files = bare_texts(statements,
                                  QStringLiteral("SELECT path, attach, radif FROM data_public WHERE no_sanad = 5 AND "
                                                 "sanad = ? AND company = ? ORDER BY radif"),
                                  key);
    const int car = bare_rows(
        statements, QStringLiteral("SELECT attach, batel FROM dabir_auto_car WHERE serial = ? AND company = ?"), key);
    constexpr int new_referral_columns = 3;
    const bool shown_both =
        files && bare_table_view(files->rows, files->columns) && bare_table_view({}, new_referral_columns);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return shown_both && static_cast<int>(files->rows.size()) == expected_rows && car == 1;
}

// A side that times itself: `run(seconds)`, false when it did not find
// every row and file.
template <class Run>
auto self_timed(benchmark::State& state, Run run) {
    return [&state, run](lap& t) {
        double seconds = 0;
        const bool ok = run(seconds);
        t.take(seconds * 1000);
        if (!ok)
            state.SkipWithError("the view or the queries did not show every row and file");
        return ok;
    };
}

// The opening of the item `shown` through the cartable, in turn with the
// bare queries of what it shows; each side's time as it measured it.
void opening_against_bare(benchmark::State& state, qint64 shown, int expected_rows) {
    database();
    prepared_queries statements;
    alternate(state,
              self_timed(state, [&](double& seconds) { return open_through_cartable(shown, expected_rows, seconds); }),
              self_timed(state, [&](double& seconds) { return bare_queries(statements, shown, expected_rows, seconds); }));
}

void item_opening(benchmark::State& state) { opening_against_bare(state, item, rows()); }
BENCHMARK(item_opening)->Apply(in_rounds<40>);

// The same opening on an item of no rows: the window's fixed cost alone
// (widgets, seen-log row, lists, the one-row reads, the first paint).
void view_fixed_cost(benchmark::State& state) { opening_against_bare(state, empty_item, 0); }
BENCHMARK(view_fixed_cost)->Apply(in_rounds<20>);

}  // namespace

int main(int argc, char** argv) {
    // As the program's application object does.
    ui::keep_freed_memory();
    return run_widget_benchmarks(argc, argv);
}
