#include "administration/year_move.h"

#include "platform/db/db_error.h"
#include "platform/db/row_copy.h"
#include "platform/db/transaction.h"
#include "schema/entry_points.h"
#include "startup/table_helpers.h"

#include <map>
#include <set>

namespace administration::transfer {
namespace {

qint64 count_of(db::connection& c, const QString& table) {
    if (!c.sql().table_exists(c, table))
        return 0;
    return c.scalar(QStringLiteral("SELECT count(*) FROM ") + db::identifier(table)).toLongLong();
}

// A cancel heard between rows.
struct stopped {};

}  // namespace

year_contents contents_of(db::connection& year) {
    year_contents c;
    if (year.sql().table_exists(year, QStringLiteral("company")))
        for (const QVariantList& r :
             year.query(QStringLiteral("SELECT serial, name FROM company ORDER BY serial")).rows())
            c.companies << r.value(0).toString() + QStringLiteral(" - ") + r.value(1).toString().trimmed();
    c.cards = count_of(year, QStringLiteral("tolid_generate"));
    c.vouchers = count_of(year, QStringLiteral("hasab_sanad"));
    if (year.sql().table_exists(year, QStringLiteral("carbar_control"))) {
        const db::row_set last = year.query(
            QStringLiteral("SELECT datetime, name, amal, attach FROM carbar_control ORDER BY datetime DESC"));
        if (!last.rows().empty()) {
            QStringList parts;
            for (const QVariant& v : last.rows().front())
                if (!v.toString().trimmed().isEmpty())
                    parts << v.toString().trimmed();
            c.last_log = parts.join(QStringLiteral(" - "));
        }
    }
    return c;
}

run_result move_year(db::connection& source, const db::connection_settings& settings, int year, const QString& amal,
                     const QString& attach, const progress& step, const std::shared_ptr<canceller>& stop) {
    const QString name = db::year_database_name(year);
    if (source.database_name().compare(name, Qt::CaseInsensitive) != 0) {
        db::db_error e{QStringLiteral("year"), QStringLiteral("administration::transfer::move_year"),
                       QStringLiteral("only the source's own year moves: ") + name};
        e.notice = move_other_year_notice;
        throw db::db_exception(e);
    }
    run_result result;
    db::connection target(settings, QStringLiteral("year_move_target"));
    const bool made = !target.database_exists(name);
    // Whatever the move left of a database it made goes with it.
    const auto drop_made = [&] {
        if (!made)
            return;
        try {
            target.close();
            target.drop_database(name);
        } catch (const db::db_exception&) {
            // The server is gone too: the failure already told is the one that counts.
        }
    };
    try {
        target.open_year(year, true);
        // A cancel stops the server's statement at once; the stopper goes
        // before the connection it stops.
        std::unique_ptr<db::interrupter> stopper;
        struct let_go {
            const std::shared_ptr<canceller>& stop;
            ~let_go() {
                if (stop)
                    stop->stop_through(nullptr);
            }
        } release{stop};
        if (stop) {
            stopper = target.make_interrupter();
            stop->stop_through(stopper.get());
        }
        schema::run_schema_setup(target);
        const std::map<QString, std::set<QString>> from = source.sql().all_columns(source);
        const std::map<QString, std::set<QString>> to = target.sql().all_columns(target);
        const auto missing = [](const QString& what) {
            db::raise(QStringLiteral("missing"), QStringLiteral("administration::transfer::move_year"), what);
        };
        // The bar counts rows: the year's rows are counted first.
        qint64 total = 0;
        std::map<QString, qint64> counts;
        for (const auto& [table, columns] : from)
            total += counts[table] = count_of(source, table);
        const auto told = [&](qint64 done) {
            // The bar takes ints: a year beyond them is told in proportion.
            const int scale = total > 1'000'000'000 ? int(total / 1'000'000'000 + 1) : 1;
            if (step && !step(int(done / scale), int(total / scale)))
                throw stopped{};
        };
        told(0);
        db::transaction logged(source);
        startup::write_action_row(source, amal, attach);
        db::transaction whole(target, db::transaction::range_lock, transfer_lock_key());
        qint64 done = 0;
        for (const auto& [table, columns] : from) {
            const auto there = to.find(table);
            if (there == to.end())
                missing(QStringLiteral("no table ") + table + QStringLiteral(" on the server"));
            QStringList names;
            for (const QString& c : columns) {
                if (!there->second.count(c))
                    missing(QStringLiteral("no column ") + table + QLatin1Char('.') + c +
                            QStringLiteral(" on the server"));
                names << db::identifier(c);
            }
            const QString t = db::identifier(table);
            // The log row just written is a row of the year too.
            const qint64 before = done;
            db::copy_rows(
                source, QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + t,
                {}, target, t, names, [&] { target.exec(QStringLiteral("DELETE FROM ") + t); },
                [&](int written) { told(done = before + written); });
        }
        told(total);
        whole.commit();
        logged.commit();
        return result;
    } catch (const stopped&) {
        // Both transactions have rolled back.
        drop_made();
        result.cancelled = true;
        return result;
    } catch (const db::db_exception& e) {
        drop_made();
        // A statement stopped by the cancel: both transactions rolled back.
        if (stop && stop->cancelled()) {
            result.cancelled = true;
            return result;
        }
        db::db_error told = e.error();
        if (told.notice != move_other_year_notice)
            told.notice = db::failure_notice(e.error()) + move_failed_notice;
        throw db::db_exception(told);
    }
}

}  // namespace administration::transfer
