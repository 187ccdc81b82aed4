#include "administration/transfer_run.h"

#include "platform/db/db_error.h"
#include "platform/db/row_copy.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "schema/entry_points.h"
#include "startup/table_helpers.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace administration::transfer {
namespace {

const QString attached_name = QStringLiteral("transfer_target");

table_hook& the_table_hook() {
    static table_hook hook;
    return hook;
}

// The WHERE clause of one side: the table's fixed condition, then its
// company unless every company (or the whole table) is copied.
QString where_of(const copy_target& to, const table_copy& t, int company) {
    QStringList parts;
    if (!t.extra.isEmpty())
        parts << t.extra;
    if (!t.whole_table && !to.all_companies)
        parts << QStringLiteral("company = ") + QString::number(company);
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

}  // namespace

QString run_result::message() const {
    const QString told = ok() ? done_notice : failed_notice + QStringLiteral("\r\r") + failures;
    if (skipped.isEmpty())
        return told;
    return told + QStringLiteral("\r\r") + skipped_notice + skipped.join(skipped_separator);
}

void copy_table(const copy_target& to, const table_copy& t) {
    db::connection& source = *to.source;
    // The column list is the source's, in name order: the target has been
    // brought to the same schema, so the copy goes column by column by name.
    const QStringList columns = source.sql().columns_of(source, t.table);
    if (columns.isEmpty())
        db::raise(QStringLiteral("missing"), QStringLiteral("administration::transfer"),
                  QStringLiteral("no table ") + t.table);
    const bool rewrite = !t.whole_table && !to.all_companies;
    QStringList names, picks;
    for (const QString& c : columns) {
        const QString name = db::identifier(c);
        const QString lower = c.toLower();
        names << name;
        if (t.resets.contains(lower))
            picks << QStringLiteral("0");
        else if (rewrite && lower == QLatin1String("company"))
            picks << QString::number(to.target_company);
        else if (lower == QLatin1String("name1") && t.table == QLatin1String("stock_part"))
            // The source is never written: a part without a name arrives with an empty one.
            picks << QStringLiteral("COALESCE(") + name + QStringLiteral(", '')");
        else
            picks << name;
    }
    const QString table = db::identifier(t.table);
    const QString target_table = to.attached.isEmpty() ? table : db::identifier(to.attached) + QLatin1Char('.') + table;
    const QString source_table = to.attached.isEmpty() ? table : QStringLiteral("main.") + table;
    const QString select = QStringLiteral("SELECT ") + picks.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                           source_table + where_of(to, t, to.source_company);

    const QString remove = QStringLiteral("DELETE FROM ") + target_table + where_of(to, t, to.target_company);
    // The target's rows go after the source's were read, and the copy writes
    // what it read, NULLs as NULLs.
    db::copy_rows(source, select, {}, *to.target, target_table, names, [&] { to.target->exec(remove); });
}

table_hook set_table_hook(table_hook hook) { return std::exchange(the_table_hook(), std::move(hook)); }

qint64 transfer_lock_key() { return browse::numbering_lock_key(QStringLiteral("tolid_transfer_run")); }

run_result run(destination d, const copy_target& to, const std::vector<chosen_row>& rows, const QString& amal,
               const QString& attach, const progress& step) {
    run_result result;
    struct planned {
        QString label;
        group_plan plan;
    };
    std::vector<planned> plans;
    int total = 0;
    for (const auto& [label, code] : rows) {
        group_plan plan = plan_of(d, code.trimmed());
        if (!plan.known)
            continue;
        // A table of a sibling program that this database does not hold has
        // nothing to copy: the group copies the rest, and the closing
        // message names the table.
        std::erase_if(plan.tables, [&](const table_copy& t) {
            if (!to.source->sql().columns_of(*to.source, t.table).isEmpty())
                return false;
            if (!result.skipped.contains(t.table))
                result.skipped << t.table;
            return true;
        });
        total += int(plan.tables.size());
        plans.push_back({label, std::move(plan)});
    }
    struct cancelled_run {};
    // A log row that fails names the last row chosen.
    const QString current = rows.empty() ? QString() : rows.back().first;
    int done = 0;
    // One transfer into a database at a time, and none while a save of a
    // table it copies is being written there: the run takes the transfer's
    // own lock (a second run is told the data is in use after the short
    // wait), then the save lock of every table it copies, in one order, so
    // that each table is copied as it stands when the run commits.
    std::vector<qint64> table_locks;
    for (const planned& p : plans)
        for (const table_copy& t : p.plan.tables)
            table_locks.push_back(browse::numbering_lock_key(t.table));
    std::sort(table_locks.begin(), table_locks.end());
    table_locks.erase(std::unique(table_locks.begin(), table_locks.end()), table_locks.end());
    try {
        std::optional<db::transaction> whole;
        const auto begin_whole = [&] {
            whole.emplace(*to.target, db::transaction::range_lock, transfer_lock_key());
            for (const qint64 key : table_locks)
                to.target->sql().lock(*to.target, key);
        };
        begin_whole();
        // Until a group has written its rows, the run's transaction holds
        // nothing but its locks: the first group to write needs no unit of
        // its own (on the embedded database a unit keeps a copy of every page
        // it changes, as long again as the copy itself), and when it fails
        // the run's transaction is undone and begun again.
        bool holds_rows = false;
        for (const planned& p : plans) {
            const int group_end = done + int(p.plan.tables.size());
            if (p.plan.copies_nothing) {
                result.failures += failure_separator + p.label;
                continue;
            }
            bool stopped = false;
            try {
                std::optional<db::transaction> unit;
                if (holds_rows)
                    unit.emplace(*to.target);
                for (const table_copy& t : p.plan.tables) {
                    copy_table(to, t);
                    if (const table_hook& hook = the_table_hook())
                        hook();
                    if (step && !step(++done, total)) {
                        stopped = true;
                        break;
                    }
                }
                if (!stopped) {
                    if (unit)
                        unit->commit();
                    holds_rows = true;
                }
            } catch (const db::db_exception&) {
                // A statement stopped by the run's cancel: the whole run goes.
                if (to.target->interrupted() || to.source->interrupted())
                    throw cancelled_run{};
                // The group's guard has undone it (or, before any group
                // wrote, the run's own): the target keeps its rows.
                if (!holds_rows) {
                    whole.reset();
                    begin_whole();
                }
                result.failures += failure_separator + p.label;
                done = group_end;
            }
            if (stopped)
                throw cancelled_run{};
        }
        whole->commit();
    } catch (const cancelled_run&) {
        // The run's transaction has been rolled back whole.
        result.failures.clear();
        result.skipped.clear();
        result.cancelled = true;
        return result;
    }
    try {
        startup::write_action_row(*to.source, amal, attach);
    } catch (const db::db_exception&) {
        result.failures += failure_separator + current;
    }
    return result;
}

target_database::target_database(db::connection& source, const db::connection_settings& settings, int year)
    : source_(source), conn_(std::make_unique<db::connection>(settings, QStringLiteral("transfer_target"))) {
    conn_->open_year(year, false);
    schema::run_schema_setup(*conn_);
}

std::unique_ptr<target_database> target_database::year_of_installation(db::connection& source, int year) {
    std::unique_ptr<target_database> t(new target_database(source, source.settings(), year));
    if (source.kind() == db::backend::sqlite) {
        // One file attached to the source connection: each group is then one
        // transaction over both files.
        try {
            source.exec_direct(QStringLiteral("DETACH DATABASE ") + attached_name);
        } catch (const db::db_exception&) {
            // Not attached: the usual case.
        }
        source.exec(QStringLiteral("ATTACH DATABASE ? AS ") + attached_name,
                    {source.database_file(db::year_database_name(year))});
        t->attached_ = attached_name;
    }
    return t;
}

std::unique_ptr<target_database> target_database::elsewhere(db::connection& source,
                                                            const db::connection_settings& settings, int year) {
    return std::unique_ptr<target_database>(new target_database(source, settings, year));
}

void canceller::cancel() {
    std::lock_guard guard(lock_);
    cancelled_ = true;
    if (target_)
        target_->interrupt();
}

bool canceller::cancelled() const {
    std::lock_guard guard(lock_);
    return cancelled_;
}

void canceller::stop_through(db::interrupter* target) {
    std::lock_guard guard(lock_);
    target_ = target;
    if (target_ && cancelled_)
        target_->interrupt();
}

void target_database::stop_with(const std::shared_ptr<canceller>& stop) {
    if (!stop || stop_)
        return;
    stop_ = stop;
    interrupter_ = conn_->make_interrupter();
    stop->stop_through(interrupter_.get());
}

target_database::~target_database() {
    // The interrupter goes before the connection it stops can close.
    if (stop_)
        stop_->stop_through(nullptr);
    interrupter_.reset();
    if (attached_.isEmpty())
        return;
    try {
        source_.exec_direct(QStringLiteral("DETACH DATABASE ") + attached_);
    } catch (const db::db_exception&) {
        // The source connection reports its state on its next use.
    }
}

copy_target target_database::target(bool all_companies, int source_company, int target_company) {
    copy_target c;
    c.source = &source_;
    c.target = attached_.isEmpty() ? conn_.get() : &source_;
    c.attached = attached_;
    c.all_companies = all_companies;
    c.source_company = source_company;
    c.target_company = target_company;
    return c;
}

}  // namespace administration::transfer
