// The production card window opened over a month of 100,000 cards
// (TOLID_BENCH_ROWS): the time from the opening to its first screen shown
// (view_ms), the longest the window thread went without answering from the
// opening until the list of every card has come in (stall_ms, a timer of
// 10 ms) and the time until then (whole_ms); in turn with a bare Qt window
// doing the same visible work (the same kinds and numbers of plain widgets,
// the last card's head and lines read by hand-written queries, shown), its
// own longest stall beside (bare_stall_ms). Both run on the indexes an
// administrator would add for these reads. On the embedded database, or the
// server TOLID_TEST_DB=postgres names (TOLID_TEST_PGHOST, TOLID_TEST_PGUSER),
// as the tests.
#include "bench_database.h"
#include "event_loop_stall.h"
#include "opening_rounds.h"
#include "card_window_bench_database.h"
#include "widget_bench_main.h"
#include "main_window/lookup_lists.h"
#include "platform/db/transaction.h"
#include "platform/ui/grid/item_grid.h"
#include "production/cards/card_window.h"
#include "startup/forms/show_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

namespace {

// Every seeded row carries this company, and each of the bare window's queries binds it, so both
// must keep using the same value.
constexpr int company = 1;
// The card insert in fill() spells the same hundred out as "i % 100". If this were lowered alone,
// some cards would name a part without a stock_part row, and the left joins would show them with
// an empty name.
constexpr int products = 100;

// The member cards gets its value after the base class has opened the database and before the
// constructor body runs, which is why fill() can already use it. The benchmark reads it again as
// the serial and lot number of the last card.
struct bench_database : throwaway_database {
    const int cards = bench_rows(100000);

    bench_database() : throwaway_database(QStringLiteral("card_opening_bench_db")) {
        prepare_card_window_database(*conn, company);
        startup::to_show().tolid_to_show = 0;
        fill();
        settle_after_load(*conn);
    }

    // A hundred products with a formula line each, a store and a centre;
    // the month's cards, each of one product with one material line.
    void fill() {
        db::transaction t(*conn);
        // Yields i = 1, 2, ... up to the bound limit. The prefix stands before the INSERT, so its
        // placeholder comes first: each parameter list starts with the row count and then gives
        // the company. The first row is selected unconditionally, so a limit of 0 still gives one
        // row.
        const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
        conn->exec(numbers + QStringLiteral("INSERT INTO stock_part (number, name, unit, company, active, active_mavad, "
                                            "active_product) SELECT 'P' || CAST(i AS VARCHAR(10)), 'نام P' || "
                                            "CAST(i AS VARCHAR(10)), 'عدد', ?, 1, 1, 1 FROM n"),
                   {products, company});
        conn->exec(QStringLiteral("INSERT INTO stock_stock (serial, name, company) VALUES ('002', 'انبار محصول', ?)"),
                   {company});
        conn->exec(QStringLiteral("INSERT INTO center (company, center_code, center_name) VALUES (?, '101', 'توليد يك')"),
                   {company});
        conn->exec(QStringLiteral("INSERT INTO center_list_tolid (company, center, no) VALUES (?, '101', 3)"), {company});
        conn->exec(numbers + QStringLiteral("INSERT INTO tolid_product (serial, company, part, attach, stock, tamam) "
                                            "SELECT i, ?, 'P' || CAST(i AS VARCHAR(10)), '', '002', 1234.56 FROM n"),
                   {products, company});
        // One material line per formula, with the formula's serial: one P1 from store 002 at a fee
        // of 100, which makes the amount 100.
        conn->exec(numbers + QStringLiteral("INSERT INTO tolid_product_mavad (serial, company, part, stock, quantity, fee, "
                                            "amount, radif) SELECT i, ?, 'P1', '002', 1, 100, 100, 0 FROM n"),
                   {products, company});
        // Card i has serial i and the same number as its lot_number, which both sides of the
        // benchmark look for. The tolid wraps after 99,999, so card 100,000 has tolid 1 again and
        // only the serial tells cards apart. Parts run P2 for card 1, P100 for card 99, P1 for
        // card 100; quantities go from 1 to 50.
        conn->exec(numbers + QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, stock, "
                                            "quantity, pert, center, projeh, description, lot_number, final) "
                                            "SELECT i, 1 + (i - 1) % 99999, ?, '1402/05/10', 'P' || CAST(1 + i % 100 AS VARCHAR(10)), '002', "
                                            "i % 50 + 1, 0, '101', '0', 'card', CAST(i AS VARCHAR(10)), 0 FROM n"),
                   {cards, company});
        // Exactly one line per card, matched by serial. The check of the bare window counts on it
        // when it expects a single row in the grid.
        conn->exec(numbers + QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part, stock, quantity, "
                                            "fee, amount, adding, radif) SELECT i, ?, 'P1', '002', 1, 100, 100, 0, 0 FROM n"),
                   {cards, company});
        // What an administrator adds for a company's cards and their names.
        for (const char* index : {"CREATE INDEX bench_card_company ON tolid_generate (company, serial)",
                                  "CREATE INDEX bench_card_lines ON tolid_generate_mavad (company, serial)",
                                  "CREATE INDEX bench_part_number ON stock_part (company, number)",
                                  "CREATE INDEX bench_store_serial ON stock_stock (company, serial)",
                                  "CREATE INDEX bench_center_code ON center (company, center_code)"})
            conn->exec_direct(QString::fromLatin1(index));
        // The indexes are created after the rows and inside the same transaction. The commit has
        // to come before the constructor calls settle_after_load, so that the call finds the full
        // tables.
        t.commit();
    }
};

// The bare window: what the card window shows at its opening, in plain Qt
// widgets (two pages, the header's boxes, drop-downs filled with the
// products, stores and centres, marks, the lines grid; the list page's grid
// left empty), the last card's head and lines read by two hand-written
// statements.
struct bare_card_window : QWidget {
    // In the column order of the head query below: boxes[5] holds the lot number, which the
    // benchmark checks. The widgets belong to their Qt parent; these are plain pointers to them.
    std::vector<QLineEdit*> boxes;
    QTableWidget* lines = nullptr;

    // All queries run here, one after another on the calling thread, so the window is complete
    // before show(). The handle is taken by value, but copies of a QSqlDatabase refer to the same
    // connection.
    explicit bare_card_window(QSqlDatabase h) {
        setLayoutDirection(Qt::RightToLeft);
        auto* top = new QVBoxLayout(this);
        auto* tabs = new QTabWidget(this);
        top->addWidget(tabs);
        auto* entry = new QWidget(tabs);
        auto* layout = new QGridLayout(entry);
        int row = 0;
        for (int i = 0; i < 8; ++i)
            layout->addWidget(new QPushButton(entry), row, i);
        ++row;
        // Two label and box pairs to a row, eight rows in all: i = 5 goes to the third row, with
        // its label in column 2 and its box in column 3.
        for (int i = 0; i < 16; ++i) {
            boxes.push_back(new QLineEdit(entry));
            layout->addWidget(new QLabel(QStringLiteral("برچسب"), entry), row + i / 2, (i % 2) * 2);
            layout->addWidget(boxes.back(), row + i / 2, (i % 2) * 2 + 1);
        }
        row += 8;
        // Expects a statement with one placeholder, for the company, that selects the code first
        // and the name second. The name is shown and the code kept as the item's data. If the
        // query fails, the box stays empty.
        const auto filled = [&](const QString& sql) {
            auto* box = new QComboBox(entry);
            box->setEditable(true);
            QSqlQuery q(h);
            q.setForwardOnly(true);
            q.prepare(sql);
            q.addBindValue(company);
            if (q.exec())
                while (q.next())
                    box->addItem(q.value(1).toString().trimmed(), q.value(0));
            return box;
        };
        // DISTINCT lists a product with several formulas once. PostgreSQL then requires the sort
        // column to be among the selected ones, as P.name is.
        const QString parts = QStringLiteral("SELECT DISTINCT F.part, P.name FROM tolid_product F JOIN stock_part P ON "
                                             "P.number = F.part AND P.company = F.company WHERE F.company = ? ORDER BY P.name");
        const QString stores = QStringLiteral("SELECT serial, name FROM stock_stock WHERE company = ? ORDER BY name");
        const QString centres = QStringLiteral("SELECT center_code, center_name FROM center WHERE company = ? ORDER BY center_name");
        int at = 0;
        // Each box runs its own query, so the stores are read twice and the centres four times.
        // The last one, at = 6, lands on row + 3, which is why row moves on by four afterwards.
        for (const QString* sql : {&parts, &stores, &stores, &centres, &centres, &centres, &centres})
            layout->addWidget(filled(*sql), row + at / 2, (at % 2) * 2 + 1), ++at;
        row += 4;
        for (int i = 0; i < 7; ++i)
            layout->addWidget(new QCheckBox(QStringLiteral("علامت"), entry), row, i);
        ++row;
        auto* note = new QPlainTextEdit(entry);
        note->setMaximumHeight(60);
        layout->addWidget(note, row++, 0, 1, 8);
        // Eight columns, one for each value the lines query below selects.
        lines = new QTableWidget(0, 8, entry);
        layout->addWidget(lines, row, 0, 1, 8);
        tabs->addTab(entry, QStringLiteral(" ورود اطلاعات"));
        tabs->addTab(new QTableWidget(0, 10, tabs), QStringLiteral(" ليست اطلاعات"));
        resize(900, 640);

        QSqlQuery head(h);
        head.setForwardOnly(true);
        // The sixteen columns fill the sixteen boxes by position, so adding or moving one means
        // changing both. The left joins keep the card even if its part, store or centre has no
        // name row. The index on company and serial lets the last card be found without sorting
        // the month.
        head.prepare(QStringLiteral(
            "SELECT T.serial, T.tolid, T.date, T.quantity, T.pert, T.lot_number, T.description, T.part, P.name, "
            "S.name, C.center_name, T.tamam, T.standard, T.program, T.darsad, T.expire_date FROM tolid_generate T"
            " LEFT JOIN stock_part P ON P.number = T.part AND P.company = T.company"
            " LEFT JOIN stock_stock S ON S.serial = T.stock AND S.company = T.company"
            " LEFT JOIN center C ON C.center_code = T.center AND C.company = T.company"
            " WHERE T.company = ? ORDER BY T.serial DESC LIMIT 1"));
        head.addBindValue(company);
        // Stays null when no card is found. The lines query then compares L.serial with NULL,
        // which matches nothing, and the grid remains empty.
        QVariant serial;
        if (head.exec() && head.next()) {
            serial = head.value(0);
            for (int i = 0; i < 16; ++i)
                boxes[std::size_t(i)]->setText(head.value(i).toString().trimmed());
        }
        QSqlQuery rows(h);
        rows.setForwardOnly(true);
        rows.prepare(QStringLiteral("SELECT L.part, P.name, L.stock, S.name, L.quantity, L.fee, L.amount, L.adding"
                                    " FROM tolid_generate_mavad L"
                                    " LEFT JOIN stock_part P ON P.number = L.part AND P.company = L.company"
                                    " LEFT JOIN stock_stock S ON S.serial = L.stock AND S.company = L.company"
                                    " WHERE L.company = ? AND L.serial = ? ORDER BY L.radif"));
        rows.addBindValue(company);
        rows.addBindValue(serial);
        if (rows.exec())
            while (rows.next()) {
                // Read before the insert, so it is the index of the new row. The grid takes
                // ownership of the items set in it.
                const int r = lines->rowCount();
                lines->insertRow(r);
                for (int c = 0; c < 8; ++c)
                    lines->setItem(r, c, new QTableWidgetItem(rows.value(c).toString().trimmed()));
            }
    }
};

// In the card window's turn the lap ends at the first screen, while a second clock and the stall
// meter run on until the list is in. The bare window has no list to wait for, so its meter is read
// as soon as it is exposed.
void card_window_opening(benchmark::State& state) {
    bench_database& d = kept<bench_database>();
    std::vector<double> stalls, bare_stalls, whole;
    alternate(
        state,
        [&](lap& t) {
            // Done before the lap restarts, so that lists kept from an earlier round do not
            // shorten this opening and the clearing itself is not timed.
            main_window::forget_cached_lists();
            settle();
            t.restart();
            QElapsedTimer opening;
            opening.start();
            // Started before the window is constructed, so that time the constructor holds the
            // thread counts as a stall too.
            stall_meter meter(10);
            auto window = std::make_unique<production::tolid_generate>(d.conn.get(), quiet_prompts());
            window->show();
            if (!QTest::qWaitForWindowExposed(window.get()))
                return passed(state, false, "the card window was not shown");
            // Stops before the text comparison, the wait for the list and the teardown, which
            // therefore stay out of the first screen's time.
            t.stop();
            if (!passed(state, window->mlot_number->text() == QString::number(d.cards), "the first screen is not the last card"))
                return false;
            // Waits until the grid has a row for every card. The clock and the meter are read
            // right after it, before the window is destroyed, so the teardown enters neither
            // figure.
            const bool listed = meter.run_until([&] { return window->SSDBGrid4->data_row_count() == d.cards; });
            whole.push_back(double(opening.nsecsElapsed()) / 1e6);
            stalls.push_back(meter.longest_ms());
            window.reset();
            settle();
            return passed(state, listed, "the list of every card did not come in");
        },
        [&] {
            settle();
            stall_meter meter(10);
            auto window = std::make_unique<bare_card_window>(d.conn->handle());
            window->show();
            const bool shown = QTest::qWaitForWindowExposed(window.get());
            bare_stalls.push_back(meter.longest_ms());
            // The lot number shows that the head query found the last card, and the single row
            // that its material line was read.
            const bool right = window->boxes[5]->text() == QString::number(d.cards) && window->lines->rowCount() == 1;
            window.reset();
            settle();
            return passed(state, shown && right, "the bare window did not show the last card");
        });
    // When this returns false, the counters below are not set.
    if (!report_stalls(state, stalls))
        return;
    // Medians, so one unusually slow round does not move the reported figure much.
    state.counters["bare_stall_ms"] = median_of_rounds(bare_stalls);
    state.counters["whole_ms"] = median_of_rounds(whole);
    state.counters["cards"] = d.cards;
}
BENCHMARK(card_window_opening)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
