// A large file sent with a message (TOLID_BENCH_ROWS tenths of a megabyte,
// 300 MB by default): from the press of the send-message window's send
// button until the window says the message went, its file stored behind the
// progress bar, in turn with the bare write of the same file through the
// database layer's blob writer (its bytes read from disk and bound as one
// value); with the longest the window went without answering its events
// during the send (stall_ms); on the embedded database (or the server named
// by TOLID_TEST_DB=postgres with TOLID_TEST_PGHOST and TOLID_TEST_PGUSER).
//
// The same file read back (file_read): through the blob writer behind the
// progress bar on a connection of its own, as a window opens a stored file,
// in turn with the bare read of the whole value in one answer the same way
// (on the server libpq's binary answer, on the embedded file Qt's query);
// with the longest stall of each side.
#include "automation/attachments/stored_attachments.h"
#include "automation/cartable/cartable_area.h"
#include "automation/cartable/personal/messager.h"
#include "bench_database.h"
#include "event_loop_stall.h"
#include "paired_rounds.h"
#include "platform/db/blob_writer.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/own_connection_work.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/startup_tables.h"
#include "widget_bench_main.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>
#include <libpq-fe.h>
#include <memory>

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
    void store() {
        db::blob_writer(*conn).write_file(
            QStringLiteral("INSERT INTO data_public (data, no_sanad, sanad, radif, company, carbar, path, attach, "
                           "extension, datetime) VALUES (?, 5, 1, 0, ?, '', ?, '', '', '')"),
            file, {company, file});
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
            d.store();
            t.stop();
            return passed(state, d.stored_size() == file_size(), "the blob writer did not store the whole file");
        });
    if (!report_stalls(state, stalls))
        return;
    state.counters["file_mb"] = double(file_size()) / 1e6;
    window.reset();
    d.clear();
    settle();
}
BENCHMARK(file_store)->Apply(in_rounds<5>);

// The stored value in one answer, by the back end's own means.
QByteArray bare_read(db::connection& own) {
    if (own.kind() != db::backend::postgres) {
        QSqlQuery q(own.handle());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT data FROM data_public WHERE no_sanad = 5 AND sanad = ? AND company = ?"));
        q.addBindValue(1);
        q.addBindValue(company);
        return q.exec() && q.next() ? q.value(0).toByteArray() : QByteArray();
    }
    PGconn* pg = *static_cast<PGconn* const*>(own.handle().driver()->handle().constData());
    const QByteArray key = QByteArray::number(company);
    const char* values[] = {"1", key.constData()};
    const std::unique_ptr<PGresult, void (*)(PGresult*)> r(
        PQexecParams(pg, "SELECT data FROM data_public WHERE no_sanad = 5 AND sanad = $1 AND company = $2", 2, nullptr,
                     values, nullptr, nullptr, 1),
        &PQclear);
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) != 1)
        return {};
    return QByteArray(PQgetvalue(r.get(), 0, 0), PQgetlength(r.get(), 0, 0));
}

void file_read(benchmark::State& state) {
    bench_database& d = database();
    d.clear();
    d.store();
    QWidget window;
    window.show();
    settle();
    std::vector<double> stalls, bare_stalls;
    // One side's read behind the progress bar, its stall into `into`.
    const auto read_by = [&](lap& t, const std::function<QByteArray(db::connection&)>& read,
                             std::vector<double>& into) {
        QByteArray bytes;
        t.restart();
        stall_meter meter;
        const bool done = ui::run_with_progress(&window, QStringLiteral("reading"), *d.conn,
                                                [&](db::connection& own) { bytes = read(own); });
        t.stop();
        into.push_back(meter.longest_ms());
        return done && bytes.size() == file_size();
    };
    alternate(
        state,
        [&](lap& t) {
            return passed(state,
                          read_by(
                              t,
                              [](db::connection& own) {
                                  return db::blob_writer(own).read(
                                      QStringLiteral("SELECT data FROM data_public WHERE no_sanad = 5 AND sanad = ? "
                                                     "AND company = ?"),
                                      {1, company});
                              },
                              stalls),
                          "the blob writer did not read the whole file");
        },
        [&](lap& t) { return passed(state, read_by(t, bare_read, bare_stalls), "the bare read did not read the whole file"); });
    if (stalls.empty())
        return;
    state.counters["stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
    state.counters["bare_stall_ms"] = *std::max_element(bare_stalls.begin(), bare_stalls.end());
    state.counters["file_mb"] = double(file_size()) / 1e6;
    d.clear();
    settle();
}
BENCHMARK(file_read)->Apply(in_rounds<5>);

}  // namespace

int main(int argc, char** argv) { return run_widget_benchmarks(argc, argv); }
