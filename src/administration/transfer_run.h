#pragma once

#include "administration/transfer_catalogue.h"
#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace administration::transfer {

// The closing messages of a run.
inline const QString done_notice = QStringLiteral(" انتقال موارد انتخاب شده از اطلاعات پايه صورت گرفت ");
inline const QString failed_notice = QStringLiteral(" بدليل بروز پاره اي اشكالات موارد فوق منتقل نگرديد ");
// A run the user stopped: its transaction was rolled back whole.
inline const QString cancelled_notice = QStringLiteral(" انتقال متوقف شد و هيچ يك از موارد انتخاب شده منتقل نگرديد ");
inline const QString failure_separator = QStringLiteral(" / ");
// Before the tables of the chosen groups that this database does not hold
// (tables of the sibling programs), which the run passed over.
inline const QString skipped_notice = QStringLiteral(
    " جداول زير در بانك اطلاعاتي اين برنامه وجود ندارند و منتقل نگرديدند ، ساير جداول همان گروهها منتقل شد : ");
inline const QString skipped_separator = QStringLiteral(" ، ");

// Where one run reads and writes. The target tables are on `target`: the
// source connection itself (another company; another year attached to it
// under `attached`), or a connection of their own.
struct copy_target {
    db::connection* source = nullptr;
    db::connection* target = nullptr;
    QString attached;  // the attached database's name on the source; empty when none
    // Every company's rows, the company number kept; otherwise the source
    // company's rows, written as the target company's.
    bool all_companies = false;
    int source_company = 1;
    int target_company = 1;
};

// A grid row of the form: the label as the grid shows it and its code.
using chosen_row = std::pair<QString, QString>;

struct run_result {
    QString failures;  // " / " and the label of each group that was not transferred
    QStringList skipped;  // the chosen groups' tables the source does not hold, each once
    bool cancelled = false;  // the user stopped the run: nothing of it was written
    bool ok() const { return failures.isEmpty(); }
    // The text of the closing message: the short notice, or the large box's;
    // either ends with the skipped tables when there are any.
    QString message() const;
};

// Replaces the target's rows of one table by the source's.
void copy_table(const copy_target& to, const table_copy& table);

// Told after each table copied how many of the run's tables are done, of
// how many; answering false cancels the run.
using progress = std::function<bool(int done, int total)>;

// The lock a run takes on its target for its whole transaction: a second
// workstation's run into the same database waits briefly, then is told the
// data is in use.
qint64 transfer_lock_key();

// Called on the run's thread after each table copied, before the progress
// is told: tests hold a run there to act while it is at work. Returns the
// hook set before.
using table_hook = std::function<void()>;
table_hook set_table_hook(table_hook hook);

// Runs the chosen rows in order, the whole run one transaction on the
// target. Each group is one unit inside it: when any of its tables fails,
// the group's changes are undone and its label goes into the failure list,
// and the run goes on with the next row. A code the form does not know runs
// nothing. A cancel undoes the whole run: the target stays as it was, no
// log row is written and the result says so. Otherwise one log row is
// written into the source's carbar_control. The run takes its target under
// transfer_lock_key() and the save lock of every table it copies, so that it
// copies each table as it stands when it commits; held elsewhere, the run
// raises the in-use error and writes nothing. It touches no widget, so it
// may run on a thread of its own with connections of that thread.
run_result run(destination d, const copy_target& to, const std::vector<chosen_row>& rows, const QString& amal,
               const QString& attach, const progress& step = {});

// The cancel of a run, heard on the window's thread while the run goes on
// in its own: the statement the target's own connection runs at that moment
// is stopped by its database (on the server, the server's own cancel), and
// every later one fails, so the run rolls back at once instead of writing
// the rest of a table first.
class canceller {
public:
    canceller() = default;
    canceller(const canceller&) = delete;
    canceller& operator=(const canceller&) = delete;
    // Any thread; again is harmless.
    void cancel();
    bool cancelled() const;
    // The statement `target` stops from now on is the one a cancel stops (at
    // once, if the cancel came first); nullptr lets go of it before it goes.
    void stop_through(db::interrupter* target);

private:
    mutable std::mutex lock_;
    bool cancelled_ = false;
    db::interrupter* target_ = nullptr;
};

// The target database of a transfer to another year or another server: a
// connection of its own, brought to the current schema, and on SQLite for
// another year the same file attached to the source, so each group is one
// transaction of the source connection.
class target_database {
public:
    // The year database `year` of the installation the source belongs to.
    static std::unique_ptr<target_database> year_of_installation(db::connection& source, int year);
    // The year database `year` reached with other settings.
    static std::unique_ptr<target_database> elsewhere(db::connection& source, const db::connection_settings& settings,
                                                      int year);
    ~target_database();
    target_database(const target_database&) = delete;
    target_database& operator=(const target_database&) = delete;

    db::connection& connection() { return *conn_; }
    copy_target target(bool all_companies, int source_company, int target_company);
    // From now until this goes, a cancel of `stop` stops the target
    // connection's statement as well; at once when it was cancelled before.
    // Called once, on the thread that runs the transfer.
    void stop_with(const std::shared_ptr<canceller>& stop);

private:
    target_database(db::connection& source, const db::connection_settings& settings, int year);
    db::connection& source_;
    std::unique_ptr<db::connection> conn_;
    QString attached_;
    std::shared_ptr<canceller> stop_;
    std::unique_ptr<db::interrupter> interrupter_;
};

}  // namespace administration::transfer
