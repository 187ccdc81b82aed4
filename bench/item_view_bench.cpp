// Opening the workflow item view on an item with TOLID_BENCH_ROWS referral
// rows and as many files (1,000 by default), a tenth of the rows with an
// answer's voice note: from the cartable's opening of the item until the
// window's first screen has painted (seen-log row, panel, files, the grids
// of its first screen), in turn with the bare queries of what that screen
// shows (the files, the item row) on the indexes an administrator would
// add, its lists in bare grids; on the embedded database (or the server
// named by TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and
// TOLID_TEST_PGUSER). The referral history on its hidden tab, read after
// the first paint, is checked whole once the time is taken. On an item of
// no rows the window's fixed cost is timed against the same bare reads and
// lists, and again against what the window does done by hand: the reads,
// the seen-log row written, and the same first screen built of bare Qt
// widgets.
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

#include "platform/text/persian_date.h"
#include "platform/pictures/pictures.h"
#include "startup/forms/main_form.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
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
// The hand-written statement `sql` prepared once and given `params`, run;
// nullptr when it failed.
QSqlQuery* run_prepared(prepared_queries& statements, const QString& sql, const QVariantList& params) {
    auto at = statements.find(sql);
    if (at == statements.end()) {
        QSqlQuery q(db::shared().handle());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            return nullptr;
        at = statements.emplace(sql, std::move(q)).first;
    }
    QSqlQuery& q = at->second;
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    return q.exec() ? &q : nullptr;
}

std::optional<bare_list> bare_texts(prepared_queries& statements, const QString& sql, const QVariantList& params) {
    QSqlQuery* run = run_prepared(statements, sql, params);
    if (!run)
        return std::nullopt;
    QSqlQuery& q = *run;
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

// The pictures of the window's buttons and marks, read once as a bare
// program holds its own.
struct screen_pictures {
    QIcon attach, kind, play, signature_view, save, record, signature, disk, picker;
};
const screen_pictures& pictures() {
    static const screen_pictures p = [] {
        auto& d = startup::data_form();
        const int kind = automation::item_views::find_view_row(QStringLiteral("dabir_auto_sanad_car"))->picture;
        return screen_pictures{d.ImageList1.picture(1),  d.automation.picture(kind), d.record.picture(4),
                               d.record.picture(6),      d.ImageList1.picture(21),   d.record.picture(1),
                               d.record.picture(5),      d.disk.picture(4),          d.ImageList1.picture(30)};
    }();
    return p;
}

QPushButton* bare_button(QWidget* parent, const QIcon& icon) {
    auto* b = new QPushButton(parent);
    b->setAutoDefault(false);
    b->setIcon(icon);
    b->setFixedSize(30, 27);
    return b;
}

QTableView* bare_grid(QWidget* parent, bare_model& model) {
    auto* view = new QTableView(parent);
    view->setModel(&model);
    view->verticalHeader()->setDefaultSectionSize(20);
    return view;
}

// The least model of a list whose captions stand over its columns.
class captioned_model : public bare_model {
public:
    explicit captioned_model(QStringList captions) : captions_(std::move(captions)) {}
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section < captions_.size())
            return captions_.at(section);
        return bare_model::headerData(section, o, role);
    }

private:
    QStringList captions_;
};

// The window's first screen built of bare Qt widgets, straight, in one
// dialog of the same size: the item's tabs over its remarks box, marks, two
// note buttons and its files' list; the reply strip (its box, two ticks,
// three buttons and a mark) beside the re-referral strip (its list of
// three columns, one empty row to write in, and the picker's button).
// Shown, and waited for until its files' list has painted.
bool bare_screen_shown(const bare_list& files, const QString& remarks) {
    const screen_pictures& icons = pictures();
    // The lists' data outlive the dialog that shows them.
    captioned_model files_model({QStringLiteral("path"), QStringLiteral("توضيحات"), QStringLiteral("radif")});
    captioned_model referrals({QStringLiteral("ارجاع مجدد - گيرنده"), QStringLiteral("الويت"), QStringLiteral("اقدام")});
    QDialog dialog;
    dialog.setLayoutDirection(Qt::RightToLeft);
    auto* top = new QVBoxLayout(&dialog);
    auto* tabs = new QTabWidget(&dialog);
    top->addWidget(tabs, 1);
    auto* panel = new QWidget(tabs);
    auto* panel_layout = new QVBoxLayout(panel);
    auto* line = new QHBoxLayout;
    panel_layout->addLayout(line);
    auto* attach = new QLabel(panel);
    attach->setPixmap(icons.attach.pixmap(24, 24));
    line->addWidget(attach);
    auto* box = new QLineEdit(panel);
    box->setReadOnly(true);
    box->setText(remarks);
    line->addWidget(box, 1);
    auto* kind = new QLabel(panel);
    kind->setPixmap(icons.kind.pixmap(48, 48));
    line->addWidget(kind);
    line->addWidget(bare_button(panel, icons.play));
    line->addWidget(bare_button(panel, icons.signature_view));
    if (files.rows.empty())
        files_model.set_column_count(files.columns);
    else
        files_model.fill(files.rows);
    QTableView* files_view = bare_grid(panel, files_model);
    panel_layout->addWidget(files_view, 1);
    tabs->addTab(panel, QStringLiteral("Basic Information"));
    for (const char* caption : {"Attachment", "Image", "Other References"})
        tabs->addTab(new QWidget(tabs), QString::fromLatin1(caption));

    auto* strips = new QHBoxLayout;
    top->addLayout(strips);
    auto* reply_tabs = new QTabWidget(&dialog);
    auto* reply = new QWidget(reply_tabs);
    auto* reply_layout = new QGridLayout(reply);
    reply_layout->addWidget(new QLineEdit(reply), 0, 0, 1, 6);
    int at = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{
             new QCheckBox(QStringLiteral("رويت شد"), reply), new QCheckBox(QStringLiteral("بيان شد"), reply),
             bare_button(reply, icons.save), bare_button(reply, icons.record), bare_button(reply, icons.signature)})
        reply_layout->addWidget(w, 1, at++);
    auto* disk = new QLabel(reply);
    disk->setPixmap(icons.disk.pixmap(24, 24));
    reply_layout->addWidget(disk, 1, at);
    reply_tabs->addTab(reply, QStringLiteral("Reply"));
    strips->addWidget(reply_tabs, 1);
    auto* refer_tabs = new QTabWidget(&dialog);
    auto* refer = new QWidget(refer_tabs);
    auto* refer_layout = new QVBoxLayout(refer);
    referrals.fill({QStringList{QString(), QString(), QString()}});
    refer_layout->addWidget(bare_grid(refer, referrals), 1);
    auto* picker = new QPushButton(refer);
    picker->setIcon(icons.picker);
    refer_layout->addWidget(picker);
    refer_tabs->addTab(refer, QStringLiteral("Refer"));
    strips->addWidget(refer_tabs, 1);

    dialog.resize(860, 607);
    paint_count* painted = new paint_count(files_view->viewport());
    dialog.show();
    for (int turn = 0; turn < 1000 && painted->painted == 0; ++turn)
        QCoreApplication::processEvents();
    return painted->painted > 0;
}

// What the window does on its first screen, done by hand: the item's row
// and files read, the seen-log row written (the server's clock read where
// it is a server's, the row inserted), and the same screen built of bare
// Qt widgets, shown and painted. False when it did not find the item and
// its `expected_rows` files, or the write failed.
bool bare_screen(prepared_queries& statements, qint64 shown, int expected_rows, double& seconds) {
    const QVariantList key{shown, company};
    const auto start = std::chrono::steady_clock::now();
    const auto car = bare_texts(
        statements, QStringLiteral("SELECT attach, batel FROM dabir_auto_car WHERE serial = ? AND company = ?"), key);
    QDateTime now = QDateTime::currentDateTime();
    if (db::shared().kind() == db::backend::postgres) {
        const auto clock = bare_texts(statements, QStringLiteral("SELECT localtimestamp"), {});
        if (!clock || clock->rows.size() != 1)
            return false;
        now = QDateTime::fromString(clock->rows.front().at(0), Qt::ISODateWithMs);
        if (!now.isValid())
            return false;
    }
    const bool logged =
        run_prepared(statements,
                     QStringLiteral("INSERT INTO dabir_carbar_control (datetime, serial, name, amal, attach, company) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {calendar::to_persian_date_time(now), 2, QStringLiteral("B"), QStringLiteral("رويت"),
                      QStringLiteral(" مديريت گردش كار به شماره سند %1 ارجاع شده از A").arg(shown), company});
    const auto files = bare_texts(statements,
                                  QStringLiteral("SELECT path, attach, radif FROM data_public WHERE no_sanad = 5 AND "
                                                 "sanad = ? AND company = ? ORDER BY radif"),
                                  key);
    const bool painted =
        car && car->rows.size() == 1 && files && bare_screen_shown(*files, car->rows.front().value(0));
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return logged && painted && static_cast<int>(files->rows.size()) == expected_rows;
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

// The opening of the item `shown` through the cartable, in turn with a
// bare side `bare(statements, shown, expected_rows, seconds)` doing by hand
// what it shows (bare_queries, bare_screen); each side's time as it
// measured it.
using bare_side = bool (*)(prepared_queries&, qint64, int, double&);
void opening_against(benchmark::State& state, qint64 shown, int expected_rows, bare_side bare) {
    database();
    prepared_queries statements;
    // For its first dozen windows a process maps each new window's picture
    // afresh from the system, page by page, and only then reuses freed
    // memory: both sides run that often untimed, so that the rounds timed
    // are the steady ones of a program that has shown windows before.
    for (int warm = 0; warm < 12; ++warm) {
        double ignored = 0;
        if (!open_through_cartable(shown, expected_rows, ignored) || !bare(statements, shown, expected_rows, ignored))
            return state.SkipWithError("the view or the queries did not show every row and file");
    }
    alternate(state,
              self_timed(state, [&](double& seconds) { return open_through_cartable(shown, expected_rows, seconds); }),
              self_timed(state, [&](double& seconds) { return bare(statements, shown, expected_rows, seconds); }));
}

void item_opening(benchmark::State& state) { opening_against(state, item, rows(), bare_queries); }
BENCHMARK(item_opening)->Apply(in_rounds<40>);

// The same opening on an item of no rows: the window's fixed cost alone
// (widgets, seen-log row, lists, the one-row reads, the first paint).
void view_fixed_cost(benchmark::State& state) { opening_against(state, empty_item, 0, bare_queries); }
BENCHMARK(view_fixed_cost)->Apply(in_rounds<20>);

// The fixed cost against the same first screen built of bare Qt widgets:
// what the window's own code adds to Qt's.
void view_fixed_cost_against_bare_screen(benchmark::State& state) {
    opening_against(state, empty_item, 0, bare_screen);
}
BENCHMARK(view_fixed_cost_against_bare_screen)->Apply(in_rounds<20>);

}  // namespace

int main(int argc, char** argv) {
    // As the program's application object does.
    ui::keep_freed_memory();
    return run_widget_benchmarks(argc, argv);
}
