// The partner finder's search with two criteria over 100,000 legal persons
// (TOLID_BENCH_ROWS) with five phones and ten index values each, and its
// first page, in turn with one hand-written statement of the same persons
// and columns; and the legal card's search with no criterion through the
// window, from the press to the first rows painted and to the whole list
// in, in turn with the hand-written statement of the first 100 and the bare
// driver's read of all persons; on the embedded database (or the server
// named by TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and
// TOLID_TEST_PGUSER).
#include "bare_table.h"
#include "bench_database.h"
#include "paired_rounds.h"
#include "widget_bench_main.h"
#include "base_data/list_tables.h"
#include "main_window/lookup_lists.h"
#include "partners/legal/legal_card.h"
#include "partners/partners_area.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/installation.h"
#include "startup/login_state.h"
#include "partners/finder/finder_panel.h"
#include "event_loop_stall.h"
#include "main_window/print/print_dispatch.h"
#include "partners/person/person_reports.h"
#include "platform/report/page_spool.h"
#include "platform/report/preview_window.h"
#include "platform/report/row_table.h"
#include "startup/report_setup.h"
#include "tools/report_frame.h"
#include <QApplication>
#include <QHash>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QHeaderView>
#include <QTest>
#include <QSqlQuery>
#include "partners/finder/person_search.h"
#include "partners/person/person_use.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/startup_tables.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr int company = 1;
int persons() { return bench_rows(100000); }
constexpr int phones = 5;
constexpr int indices = 10;

namespace finder = partners::finder;

QString index_name(int i) { return QStringLiteral("شاخص ") + QString::number(i); }

struct finder_database : throwaway_database {
    finder_database() : throwaway_database(QStringLiteral("person_finder_bench_db")) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        base_data::declare_base_data_tables(c);
        main_window::declare_main_window_tables(c);
        partners::register_partners_area(c);
        schema::ensure_schema(*conn, c);
        db::transaction t(*conn);
        db::statement person(*conn, QStringLiteral("INSERT INTO file_person (serial, no_person, company, family, tabag, "
                                                   "mobile, active) VALUES (?, 2, ?, ?, ?, ?, 1)"));
        db::statement phone(*conn, QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) "
                                                  "VALUES (?, ?, ?, ?, ?)"));
        db::statement value(*conn, QStringLiteral("INSERT INTO file_shakhes (person, shakhes, description, company) "
                                                  "VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < persons(); ++i) {
            const QString code = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
            person.exec({code, company, QStringLiteral("شركت ") + code, QStringLiteral("طبقه ") + QString::number(i % 10),
                         i % 2 ? QStringLiteral("0912") + code : QString()});
            for (int p = 0; p < phones; ++p)
                phone.exec({code, QString::number(2100000 + i * phones + p), QStringLiteral("دفتر"), company, p});
            for (int x = 0; x < indices; ++x)
                value.exec({code, index_name(x), QString::number((i + x) % 97), company});
        }
        // The company's index names, which the legal card's list takes as
        // the captions of its index columns and reads the values of.
        for (int x = 0; x < indices; ++x)
            conn->exec(QStringLiteral("INSERT INTO list_group (code, company, radif, explain, number) "
                                      "VALUES (72, ?, ?, ?, '')"),
                       {company, QString::number(x), index_name(x)});
        // What an administrator adds for the hand-written statement: each
        // phone line and index value found by its whole key, not by the
        // person alone.
        conn->exec_direct(QStringLiteral("CREATE INDEX bench_tel_line ON file_person_tel (serial, company, radif)"));
        conn->exec_direct(QStringLiteral("CREATE INDEX bench_index_value ON file_shakhes (person, company, shakhes)"));
        t.commit();
        settle_after_load(*conn);
    }
};

db::connection& database() { return *kept<finder_database>().conn; }

// A tenth of the persons, half of them with a mobile: 5,000 rows.
finder::person_criteria two_criteria() {
    finder::person_criteria c;
    c.tabag = QStringLiteral("طبقه 3");
    c.has_mobile = true;
    return c;
}

QStringList index_names() {
    QStringList names;
    for (int x = 0; x < indices; ++x)
        names << index_name(x);
    return names;
}

// The same persons with the same columns, written by hand: every column of
// the person, the fax, the five phone lines and the ten index values, each
// line and value looked up by the person's code through its index. With
// `two` false every legal person; `limit` > 0 the first of them.
QString hand_written_sql(QVariantList& values, bool two, int limit) {
    QString sql = QStringLiteral("SELECT P.*, coalesce(P.fax1, '') || '-' || coalesce(P.fax2, '') || '-' || "
                                 "coalesce(P.fax3, '') AS fax, ");
    QStringList lines;
    for (int radif = 0; radif < phones; ++radif) {
        lines << QStringLiteral("coalesce((SELECT ' ' || T.tel || ' ' || T.mahal || ' ' FROM file_person_tel T WHERE "
                                "T.serial = P.serial AND T.company = ? AND T.radif = ?), '')");
        values << company << radif;
    }
    sql += lines.join(QStringLiteral(" || '\r' || ")) + QStringLiteral(" AS tel");
    for (int x = 0; x < indices; ++x) {
        sql += QStringLiteral(", (SELECT X.description FROM file_shakhes X WHERE X.person = P.serial AND X.company = ? "
                              "AND X.shakhes = ?) AS shakhes") +
               QString::number(x + 1);
        values << company << index_name(x);
    }
    if (two) {
        sql += QStringLiteral(" FROM file_person P WHERE P.no_person = 2 AND P.tabag = ? AND "
                              "coalesce(trim(P.mobile), '') <> '' AND P.company = ? ORDER BY P.serial");
        values << QStringLiteral("طبقه 3") << company;
    } else {
        sql += QStringLiteral(" FROM file_person P WHERE P.no_person = 2 AND P.company = ? ORDER BY P.serial");
        values << company;
    }
    if (limit > 0)
        sql += QStringLiteral(" LIMIT ") + QString::number(limit);
    return sql;
}

// The columns of a grouped pass: each phone line of the rows named `tel`
// and each index value of the rows named `index` as a column of its person
// (l0 ... and s1 ...), and the list's columns made of them from the pass
// named T and the one named `values_pass`, each with the values its
// placeholders take.
struct grouped_columns {
    QString tel, line_columns, index_columns, shown;
    QVariantList line_values, index_values;
};
grouped_columns grouped_columns_of(const QString& tel, const QString& index, const QString& values_pass) {
    QStringList lines, line_columns, index_columns, shown;
    grouped_columns g;
    for (int radif = 0; radif < phones; ++radif) {
        line_columns << QStringLiteral("max(CASE WHEN %1radif = ? THEN ' ' || %1tel || ' ' || %1mahal || ' ' END) AS l")
                                .arg(tel) +
                            QString::number(radif);
        lines << QStringLiteral("coalesce(T.l") + QString::number(radif) + QStringLiteral(", '')");
        g.line_values << radif;
    }
    for (int x = 0; x < indices; ++x) {
        index_columns << QStringLiteral("max(CASE WHEN %1shakhes = ? THEN %1description END) AS s").arg(index) +
                             QString::number(x + 1);
        shown << QStringLiteral("%2.s%1 AS shakhes%1").arg(x + 1).arg(values_pass);
        g.index_values << index_name(x);
    }
    g.tel = lines.join(QStringLiteral(" || '\r' || ")) + QStringLiteral(" AS tel");
    g.line_columns = line_columns.join(QStringLiteral(", "));
    g.index_columns = index_columns.join(QStringLiteral(", "));
    g.shown = shown.join(QStringLiteral(", "));
    return g;
}

const QString person_and_fax =
    QStringLiteral("SELECT P.*, coalesce(P.fax1, '') || '-' || coalesce(P.fax2, '') || '-' || coalesce(P.fax3, '') AS fax, ");

// Every legal person with the same columns in one pass over each table:
// the phone lines and the index values grouped by person, then joined to
// the persons. What a hand-written reader of the whole list does, where
// looking each line and value up for every person (hand_written_sql) pays
// fifteen index searches a row.
QString whole_list_sql(QVariantList& values) {
    const grouped_columns g = grouped_columns_of(QString(), QString(), QStringLiteral("X"));
    values << g.line_values << company << g.index_values << company << company;
    return person_and_fax + g.tel + QStringLiteral(", ") + g.shown +
           QStringLiteral(" FROM file_person P LEFT JOIN (SELECT serial, ") + g.line_columns +
           QStringLiteral(" FROM file_person_tel WHERE company = ? GROUP BY serial) T ON T.serial = P.serial "
                          "LEFT JOIN (SELECT person, ") +
           g.index_columns +
           QStringLiteral(" FROM file_shakhes WHERE company = ? GROUP BY person) X ON X.person = P.serial "
                          "WHERE P.no_person = 2 AND P.company = ? ORDER BY P.serial");
}

// The legal persons of the two criteria (`two`; else every legal person),
// the first `limit` of them when it is over 0, with the same columns, in one
// grouped pass over the phone lines and the index values of the persons
// found, joined to them: what a hand-written search of many persons does on
// the server, where the fifteen lookups a row of hand_written_sql run as
// fifteen subplans a row, three to four times slower.
QString grouped_sql(QVariantList& values, bool two, int limit) {
    const grouped_columns g = grouped_columns_of(QStringLiteral("R."), QStringLiteral("X."), QStringLiteral("V"));
    if (two)
        values << QStringLiteral("طبقه 3");
    values << company << company << g.line_values << company << g.index_values << company;
    return QStringLiteral("WITH F AS (SELECT serial FROM file_person WHERE no_person = 2 AND ") +
           (two ? QStringLiteral("tabag = ? AND coalesce(trim(mobile), '') <> '' AND ") : QString()) +
           QStringLiteral("company = ?") +
           (limit > 0 ? QStringLiteral(" ORDER BY serial LIMIT ") + QString::number(limit) : QString()) +
           QStringLiteral(") ") + person_and_fax + g.tel + QStringLiteral(", ") + g.shown +
           QStringLiteral(" FROM F JOIN file_person P ON P.serial = F.serial AND P.company = ? "
                          "LEFT JOIN (SELECT R.serial, ") +
           g.line_columns +
           QStringLiteral(" FROM F JOIN file_person_tel R ON R.serial = F.serial WHERE R.company = ? GROUP BY R.serial) T "
                          "ON T.serial = P.serial LEFT JOIN (SELECT X.person, ") +
           g.index_columns +
           QStringLiteral(" FROM F JOIN file_shakhes X ON X.person = F.serial WHERE X.company = ? GROUP BY X.person) V "
                          "ON V.person = P.serial ORDER BY P.serial");
}
QString grouped_search_sql(QVariantList& values) { return grouped_sql(values, true, 0); }
// The first 100 of the two criteria, and of every legal person: what a
// list's first page reads, in the same grouped pass over those persons only.
QString grouped_first_found_sql(QVariantList& values) { return grouped_sql(values, true, 100); }
QString grouped_first_persons_sql(QVariantList& values) { return grouped_sql(values, false, 100); }

// The baseline side: the hand-written statement run and read.
struct hand_written {
    QVariantList values;
    QString sql;
    int rows = 0;
    hand_written(bool two, int limit) : sql(hand_written_sql(values, two, limit)) {}
    explicit hand_written(QString (*make)(QVariantList&)) : sql(make(values)) {}
    bool operator()() {
        rows = database().query(sql, values).record_count();
        return true;
    }
};

// The finder's side, `rows_of()` the number of rows it gave (the counter
// "rows"), in turn with `hand`.
template <class Rows>
void against_hand_written(benchmark::State& state, Rows rows_of, hand_written hand) {
    double rows = 0;
    alternate(
        state,
        [&] {
            rows = static_cast<double>(rows_of());
            return true;
        },
        std::move(hand));
    state.counters["rows"] = rows;
}

// The faster hand-written search on each back end: the embedded database
// looks each line and value up by its index faster than it groups (its
// planner runs the grouped pass over every person), the server the other
// way round.
hand_written best_search() {
    if (database().kind() == db::backend::postgres)
        return hand_written(&grouped_search_sql);
    return hand_written(true, 0);
}

// The faster hand-written first page of the first 100 persons (the two
// criteria's, with `two`, else every legal person's): the grouped pass over
// those persons or each of their lines and values looked up by its index.
// Which is faster depends on the back end's planner, so each is timed here
// (three untimed runs, their median) and the faster is the baseline.
hand_written best_first_rows(bool two) {
    std::vector<hand_written> forms{hand_written(two ? &grouped_first_found_sql : &grouped_first_persons_sql),
                                    hand_written(two, 100)};
    std::vector<qint64> took;
    for (hand_written& form : forms) {
        std::vector<qint64> runs;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer timer;
            timer.start();
            form();
            runs.push_back(timer.nsecsElapsed());
        }
        std::sort(runs.begin(), runs.end());
        took.push_back(runs[1]);
    }
    return forms[took[0] <= took[1] ? 0 : 1];
}

// The finder's search with two criteria, its rows turned into list cells,
// in turn with the hand-written statement of the same persons and columns.
void finder_search(benchmark::State& state) {
    db::connection& conn = database();
    const QStringList names = index_names();
    against_hand_written(
        state, [&] { return finder::find_persons(conn, two_criteria(), 2, names, company).size(); }, best_search());
}
BENCHMARK(finder_search)->Apply(in_rounds<10>);

// The finder's statement alone, without turning its rows into list cells.
void finder_statement(benchmark::State& state) {
    db::connection& conn = database();
    const finder::bound_statement s = finder::person_search(two_criteria(), 2, index_names(), company, {}, conn.kind());
    // The embedded database's plan, step by step (the server prepares every
    // statement, and a prepared statement cannot be explained).
    if (conn.kind() == db::backend::sqlite)
        for (const QVariantList& r : conn.query(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.values).rows())
            qInfo("%s", qPrintable(r.value(3).toString()));
    against_hand_written(state, [&] { return conn.query(s.sql, s.values).record_count(); }, best_search());
}
BENCHMARK(finder_statement)->Apply(in_rounds<10>);

// The list's first rows: the first page of the search turned into cells,
// what the card shows before it reads the rest; in turn with the first 100
// of the same persons by hand (best_first_rows).
void finder_first_rows(benchmark::State& state) {
    db::connection& conn = database();
    const QStringList names = index_names();
    against_hand_written(
        state,
        [&] {
            const finder::bound_statement s =
                finder::person_search(two_criteria(), 2, names, company, {QString(), 100}, conn.kind());
            return finder::list_rows(conn.query(s.sql, s.values)).size();
        },
        best_first_rows(true));
}
BENCHMARK(finder_first_rows)->Apply(in_rounds<20>);

// --- through the window: the legal card's search with no criterion --------------

// The card, open and activated on the database, logged in to its company.
struct finder_card {
    QTemporaryDir home;
    std::unique_ptr<partners::FILE_unreal> card;
    finder_card() {
        db::connection& conn = database();
        auto& s = startup::login_state_mut();
        s.active_company = company;
        s.right_file_updateable = true;
        startup::installation_folder() = home.path();
        main_window::forget_cached_lists();
        browse::prompts quiet;
        quiet.notice = [](const QString&) {};
        quiet.short_notice = [](const QString&) {};
        quiet.ask = [](const QString&) { return true; };
        quiet.error = [](const db::db_error& e) { qWarning("%s", qPrintable(e.description)); };
        card = std::make_unique<partners::FILE_unreal>(&conn, quiet);
        card->resize(1000, 700);
        card->show();
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(card.get(), &activation);
    }
};

partners::FILE_unreal& card() { return *kept<finder_card>().card; }

// Whether the card's list shows, on the row of the person numbered `i`,
// its phone lines and its ten index values as the fill made them.
bool lists_index_values(partners::FILE_unreal& f, int i) {
    const ui::item_grid& g = *f.SSDBGrid3;
    if (!g.cell(i, g.column_of(QStringLiteral("tel"))).contains(QString::number(2100000 + i * phones)))
        return false;
    for (int x = 0; x < indices; ++x)
        if (g.cell(i, g.column_of(QStringLiteral("shakhes") + QString::number(x + 1))) != QString::number((i + x) % 97))
            return false;
    return true;
}

// The bare side of the first rows: a bare grid shown beside the card for the
// whole run, as the card is, the size of the card's list, its rows filled
// anew each round and painted at once, as the card's list is.
struct first_rows_grid {
    QTableView view;
    bare_model model;
    first_rows_grid() {
        partners::FILE_unreal& f = card();
        view.setModel(&model);
        view.verticalHeader()->setDefaultSectionSize(f.SSDBGrid3->verticalHeader()->defaultSectionSize());
        view.setLayoutDirection(f.SSDBGrid3->layoutDirection());
        show_first_page(view);
        // The list's size as it shows on its own tab.
        const int shown_tab = f.SSTab1->currentIndex();
        f.SSTab1->setCurrentIndex(2);
        settle();
        view.resize(f.SSDBGrid3->size());
        f.SSTab1->setCurrentIndex(shown_tab);
        // The card keeps the activation it had, as the user's window does.
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(&f, &activation);
        settle();
    }
};

// From the press of the search button to the first rows painted on the
// list tab, in turn with the first 100 persons with their columns by hand
// (best_first_rows), their texts put in a bare grid and painted the same
// way.
void window_press_to_first_rows(benchmark::State& state) {
    partners::FILE_unreal& f = card();
    hand_written hand = best_first_rows(false);
    first_rows_grid& bare = kept<first_rows_grid>();
    // Both lists are checked to have been painted each round: a window not
    // yet exposed takes a repaint as nothing to do.
    paint_count card_painted(f.SSDBGrid3->viewport()), bare_painted(bare.view.viewport());
    alternate(
        state,
        [&](lap& t) {
            const int before = card_painted.painted;
            QTest::keyClick(f.SSPanel5->m_calc, Qt::Key_Space);
            f.SSDBGrid3->viewport()->repaint();
            t.stop();
            const bool shown = card_painted.painted > before && f.SSTab1->currentIndex() == 2 &&
                               f.SSDBGrid3->data_row_count() == std::min(100, persons()) && lists_index_values(f, 0);
            f.cancel_list_fill();
            f.SSTab1->setCurrentIndex(1);
            // What the untimed end left to paint is painted before the next
            // round, as the event loop paints it before the user's next press.
            settle();
            if (!shown)
                state.SkipWithError("the first rows are not painted on the list tab with their phones and index values");
            return shown;
        },
        [&](lap& t) {
            const int before = bare_painted.painted;
            const db::row_set found = database().query(hand.sql, hand.values);
            bare.model.fill(texts_of(found));
            bare.view.viewport()->repaint();
            t.stop();
            settle();
            return passed(state, bare.model.rowCount() == std::min(100, persons()) && bare_painted.painted > before,
                          "the bare grid was not painted with every row");
        });
}
BENCHMARK(window_press_to_first_rows)->Apply(in_rounds<20>);

// From the press to the whole list in, with the longest time the window did
// not answer meanwhile (the longest single turn of its event loop); in turn
// with every legal person with its columns by hand, in one pass over each
// table, shown in a bare grid; both sides checked to give every person, and
// the hand-written list checked once against the person-by-person
// statement. The card reads its pages on a thread and connection of its
// own while the window takes in the pages before, where the bare loop reads
// and shows on one thread; within that overlap the card may come out ahead
// of the one-thread reader, the best form found for a single read.
void window_press_to_whole_list(benchmark::State& state) {
    partners::FILE_unreal& f = card();
    QVariantList values;
    const QString whole_sql = whole_list_sql(values);
    {
        QVariantList by_person_values;
        const QString by_person = hand_written_sql(by_person_values, false, 0);
        const db::row_set a = database().query(whole_sql, values), b = database().query(by_person, by_person_values);
        if (a.record_count() != persons() || a.rows() != b.rows())
            return state.SkipWithError("the hand-written whole list differs from the person-by-person one");
    }
    // Prepared once, read forward only by the bare driver, every value as
    // its text, and the texts shown in a bare grid as the card's list shows
    // them.
    QSqlQuery whole(database().handle());
    whole.setForwardOnly(true);
    whole.prepare(whole_sql);
    auto read_whole = [&] {
        for (int v = 0; v < values.size(); ++v)
            whole.bindValue(v, values.at(v));
        if (!passed(state, whole.exec(), "the hand-written list failed"))
            return false;
        const std::vector<QStringList> texts = texts_to_end(whole);
        return passed(state, static_cast<int>(texts.size()) == persons(), "the hand-written list is not whole") &&
               passed(state, bare_table_view(texts), "the bare grid was never painted");
    };
    qint64 longest = 0;
    alternate(
        state,
        [&](lap& t) {
            QTest::keyClick(f.SSPanel5->m_calc, Qt::Key_Space);
            QElapsedTimer turn;
            while (f.list_filling()) {
                turn.start();
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                longest = std::max(longest, turn.elapsed());
            }
            t.stop();
            const bool whole = f.SSDBGrid3->data_row_count() == persons() && lists_index_values(f, persons() - 1);
            f.SSTab1->setCurrentIndex(1);
            if (!whole)
                state.SkipWithError("the list is not whole, or not with its phones and index values");
            return whole;
        },
        read_whole);
    state.counters["longest_turn_ms"] = static_cast<double>(longest);
}
BENCHMARK(window_press_to_whole_list)->Apply(in_rounds<10>);

// The whole list printed through its preview: from the print command to
// the preview shown, with the longest the window did not answer meanwhile
// (stall_ms; the longest of the rounds); in turn with the bare side: the
// printed columns of every person and their phone lines read by two
// hand-written forward-only statements on the window thread, and the same
// layout spooled from those rows (bare_stall_ms its longest stall).
void window_list_print(benchmark::State& state) {
    partners::FILE_unreal& f = card();
    if (f.SSDBGrid3->data_row_count() != persons()) {
        QTest::keyClick(f.SSPanel5->m_calc, Qt::Key_Space);
        while (f.list_filling())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    if (f.SSDBGrid3->data_row_count() != persons())
        return state.SkipWithError("the list is not whole");
    QTemporaryDir prints;
    auto& s = startup::login_state_mut();
    s.layout_print_folder = prints.path();
    s.fiscal_year = QStringLiteral("1403");
    startup::current_page_setup() = startup::page_setup{};
    {
        auto shared = std::make_unique<db::connection>(database().settings(), QStringLiteral("list_print_shared"));
        shared->open_database(database().database_name(), false);
        db::install_shared(std::move(shared));
    }
    partners::register_person_reports();
    const QString layout = QStringLiteral("file_unreal6_REP");
    const auto close_previews = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<report::preview_window*>(w)) {
                p->close();
                delete p;
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const QStringList columns{QStringLiteral("serial"),  QStringLiteral("laghab"),  QStringLiteral("name"),
                              QStringLiteral("family"),  QStringLiteral("tabag"),   QStringLiteral("faliat"),
                              QStringLiteral("bakhsh"),  QStringLiteral("artabat"), QStringLiteral("shoghol"),
                              QStringLiteral("city"),    QStringLiteral("ostan"),   QStringLiteral("post_code"),
                              QStringLiteral("address"), QStringLiteral("e_mail"),  QStringLiteral("internet"),
                              QStringLiteral("attach"),  QStringLiteral("mobile"),  QStringLiteral("fax1"),
                              QStringLiteral("fax2"),    QStringLiteral("fax3")};
    std::vector<double> stalls, bare_stalls;
    int pages = 0, bare_pages = 0;
    alternate(
        state,
        [&] {
            stall_meter meter;
            const bool shown = main_window::print::show_layout(layout, f);
            stalls.push_back(meter.longest_ms());
            bool found = false;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = dynamic_cast<report::preview_window*>(w)) {
                    found = true;
                    pages = p->pages().page_count();
                }
            close_previews();
            return passed(state, shown && found, "the list's preview was not shown");
        },
        [&] {
            stall_meter meter;
            QHash<QString, QString> tel;
            QSqlQuery phones_read(database().handle());
            phones_read.setForwardOnly(true);
            phones_read.prepare(QStringLiteral("SELECT serial, mahal, tel FROM file_person_tel WHERE company = ? "
                                               "ORDER BY serial, radif"));
            phones_read.addBindValue(company);
            if (!passed(state, phones_read.exec(), "the phone lines were not read"))
                return false;
            while (phones_read.next())
                tel[phones_read.value(0).toString().trimmed()] +=
                    phones_read.value(1).toString() + QLatin1Char('=') + phones_read.value(2).toString();
            QSqlQuery read(database().handle());
            read.setForwardOnly(true);
            read.prepare(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                         QStringLiteral(" FROM file_person WHERE company = ? ORDER BY serial"));
            read.addBindValue(company);
            if (!passed(state, read.exec(), "the persons were not read"))
                return false;
            report::row_table rows(columns + QStringList{QStringLiteral("fax"), QStringLiteral("tel")}, {});
            while (read.next()) {
                QVariantList row;
                row.reserve(columns.size() + 2);
                for (int c = 0; c < columns.size(); ++c)
                    row << read.value(c).toString();
                row << read.value(17).toString() + QStringLiteral(" - ") + read.value(18).toString() +
                           QStringLiteral(" , ") + read.value(19).toString();
                row << tel.value(read.value(0).toString().trimmed());
                rows.add_row(row);
            }
            const tools::framed_report r = tools::open_framed_report(database(), layout, layout);
            const std::optional<report::page_spool> spooled = report::spool_report(r.layout, rows, r.page, r.frame.hooks({}));
            bare_stalls.push_back(meter.longest_ms());
            bare_pages = spooled ? spooled->page_count() : 0;
            return passed(state, rows.row_count() == persons() && bare_pages > 0, "the bare list was not spooled");
        });
    db::install_shared(nullptr);
    state.counters["pages"] = pages;
    state.counters["bare_pages"] = bare_pages;
    report_stalls(state, stalls);
    state.counters["bare_stall_ms"] = median_of_rounds(bare_stalls);
}
BENCHMARK(window_list_print)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
