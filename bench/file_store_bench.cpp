// A large file sent with a message (TOLID_BENCH_ROWS tenths of a megabyte,
// 300 MB by default): from the press of the send-message window's send
// button until the window says the message went, its file stored behind the
// progress bar, in turn with the bare write of the same file through the
// database layer's blob writer (its bytes read from disk and bound as one
// value); with the longest the window went without answering its events
// during the send (stall_ms); on the embedded database (or the server named
// by TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
#include "automation/attachments/stored_attachments.h"
#include "automation/cartable/cartable_area.h"
#include "automation/cartable/personal/messager.h"
#include "bench_database.h"
#include "event_loop_stall.h"
#include "paired_rounds.h"
#include "platform/db/blob_writer.h"
#include "platform/db/db_error.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "widget_bench_main.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace {

constexpr int company = 1;
const QString sender = QStringLiteral("B");
const QString recipient = QStringLiteral("C");

qint64 file_size() { return qint64(std::max(1, bench_rows(3000))) * 100000; }

struct bench_database : throwaway_database {
    QString file;

    bench_database() : throwaway_database(QStringLiteral("file_store_bench_db")) {
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        cartable::declare_cartable_area_tables(c);
        automation::attachments::declare_attachment_tables(c);
        schema::ensure_schema(*conn, c);
        auto& s = startup::login_state_mut();
        s.active_company = company;
        s.active_user_name = sender;
        s.user_serial = 12;
        s.login_date = QStringLiteral("1403/05/20");
        for (const QString& u : {sender, recipient})
            conn->exec(QStringLiteral("INSERT INTO carbar (serial, company, name, pass_word, radif, computer_name, active) "
                                      "VALUES (?, ?, ?, '1', 1, ?, 0)"),
                       {u == sender ? 1 : 2, company, u, QStringLiteral("pc-") + u});
        // A file of varied bytes, so that no layer can make it small.
        file = dir.filePath(QStringLiteral("large.bin"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        QByteArray block(1024 * 1024, Qt::Uninitialized);
        quint32 x = 2463534242u;
        for (qint64 written = 0; written < file_size(); written += block.size()) {
            for (char& b : block) {
                x ^= x << 13, x ^= x >> 17, x ^= x << 5;
                b = char(x);
            }
            out.write(block.constData(), std::min<qint64>(block.size(), file_size() - written));
        }
    }

    // What a round left, taken away untimed.
    void clear() {
        for (const char* t : {"dabir_auto_car", "dabir_auto_arja", "dabir_inbox", "dabir_carbar_control", "data_public"})
            conn->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    }
    qint64 stored_size() {
        return conn->scalar(QStringLiteral("SELECT coalesce(sum(length(data)), 0) FROM data_public")).toLongLong();
    }
};

bench_database& database() { return kept<bench_database>(); }

void file_store(benchmark::State& state) {
    bench_database& d = database();
    bool sent = false;
    browse::prompts said;
    said.short_notice = [&sent](const QString&) { sent = true; };
    said.notice = [](const QString&) {};
    std::string failure = "the window did not store the whole file";
    said.error = [&failure](const db::db_error& e) { failure = (e.source + QStringLiteral(": ") + e.description).toStdString(); };
    auto window = std::make_unique<cartable::personal::messager>(d.conn.get(), said);
    window->show();
    window->mmessage->setText(QStringLiteral("the large file"));
    window->mpath->setText(d.file);
    window->SSDBGrid1->set_rows({{recipient}});
    settle();
    std::vector<double> stalls;
    alternate(
        state,
        [&](lap& t) {
            d.clear();
            sent = false;
            t.restart();
            stall_meter meter;
            QTest::mouseClick(window->ok, Qt::LeftButton);
            t.stop();
            stalls.push_back(meter.longest_ms());
            return passed(state, sent && d.stored_size() == file_size(), failure.c_str());
        },
        [&](lap& t) {
            d.clear();
            t.restart();
            db::blob_writer(*d.conn).write_file(
                QStringLiteral("INSERT INTO data_public (data, no_sanad, sanad, radif, company, carbar, path, attach, "
                               "extension, datetime) VALUES (?, 5, 1, 0, ?, '', ?, '', '', '')"),
                d.file, {company, d.file});
            t.stop();
            return passed(state, d.stored_size() == file_size(), "the blob writer did not store the whole file");
        });
    if (stalls.empty())
        return;
    state.counters["stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
    state.counters["stall_median_ms"] = median_of_rounds(stalls);
    state.counters["file_mb"] = double(file_size()) / 1e6;
    window.reset();
    d.clear();
    settle();
}
BENCHMARK(file_store)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
