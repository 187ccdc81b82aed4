#pragma once

#include "platform/db/connection.h"
#include "platform/db/row_set.h"
#include "platform/db/sent_statement.h"
#include "platform/db/sql_literal.h"

#include <QJsonArray>
#include <QSqlDriver>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <libpq-fe.h>
#include <algorithm>
#include <map>
#include <sqlite3.h>
#include <vector>

namespace test_support {

// The steps of a statement's plan that read a large table once for every
// row of another step: a statement whose time grows with the product of
// two tables' sizes rather than with their sum. Empty when every step inside
// a loop finds its rows by a key.
//
// The embedded database: in EXPLAIN QUERY PLAN, the second and later loops
// of a join, and every loop of a correlated subquery, must be a SEARCH by an
// index with an equality on more than the company (or by an automatic
// index, built once). The server: in EXPLAIN (FORMAT JSON), no Seq Scan of a
// table of `large_rows` rows or more on the inner side of a Nested Loop or
// inside a SubPlan.
inline QStringList per_row_scans(db::connection& conn, const db::sent_statement& statement, double large_rows = 1000);

namespace query_plans_detail {

// A SEARCH finds its rows by a key when one of its equalities is on more
// than the company.
inline bool by_key(const QString& detail) {
    if (detail.contains(QLatin1String("AUTOMATIC")) || detail.contains(QLatin1String("PRIMARY KEY")))
        return true;
    static const QRegularExpression constraint(QStringLiteral("\\(([^()]*)\\)\\s*(LEFT-JOIN)?\\s*$"));
    const QRegularExpressionMatch m = constraint.match(detail);
    if (!m.hasMatch())
        return false;
    for (const QString& term : m.captured(1).split(QStringLiteral(" AND "))) {
        const qsizetype equal = term.indexOf(QLatin1String("=?"));
        if (equal < 0 || term.contains(QLatin1Char('<')) || term.contains(QLatin1Char('>')))
            continue;
        if (term.left(equal).trimmed() != QLatin1String("company"))
            return true;
    }
    return false;
}

struct plan_step {
    int id;
    QString detail;
};

inline void walk_embedded(const std::map<int, std::vector<plan_step>>& children, int parent, bool per_row,
                          QStringList& found) {
    const auto at = children.find(parent);
    if (at == children.end())
        return;
    bool inside = per_row;
    for (const plan_step& step : at->second) {
        const QString& d = step.detail;
        const bool loop = d.startsWith(QLatin1String("SCAN ")) || d.startsWith(QLatin1String("SEARCH "));
        if (loop) {
            if (inside && d != QLatin1String("SCAN CONSTANT ROW") &&
                (d.startsWith(QLatin1String("SCAN ")) || !by_key(d)))
                found << d;
            walk_embedded(children, step.id, true, found);
            inside = true;
        } else {
            // A correlated subquery runs once for each row that asks for it.
            walk_embedded(children, step.id, per_row || d.startsWith(QLatin1String("CORRELATED")), found);
        }
    }
}

inline void walk_server(db::connection& conn, const QJsonObject& node, bool per_row, double large_rows,
                        QStringList& found) {
    const QString type = node.value(QLatin1String("Node Type")).toString();
    if (per_row && type == QLatin1String("Seq Scan")) {
        const QString relation = node.value(QLatin1String("Relation Name")).toString();
        const db::row_set size = conn.query(QStringLiteral("SELECT reltuples FROM pg_class WHERE relname = ?"), {relation});
        if (size.record_count() > 0 && size.rows().front()[0].toDouble() >= large_rows)
            found << QStringLiteral("Seq Scan on ") + relation + QStringLiteral(" inside a loop");
    }
    for (const QJsonValue child : node.value(QLatin1String("Plans")).toArray()) {
        const QJsonObject c = child.toObject();
        const QString role = c.value(QLatin1String("Parent Relationship")).toString();
        const bool inner = (type == QLatin1String("Nested Loop") && role == QLatin1String("Inner")) ||
                           role == QLatin1String("SubPlan");
        walk_server(conn, c, per_row || inner, large_rows, found);
    }
}

// The statement with its values written in, for the server's EXPLAIN, which
// takes no bound values through a prepared statement: test values only.
inline QString with_values(const db::sent_statement& s) {
    QString out;
    int next = 0;
    bool quoted = false;
    for (const QChar c : s.sql) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (c == QLatin1Char('?') && !quoted && next < s.params.size())
            out += db::sql_literal(s.params[next++]);
        else
            out += c;
    }
    return out;
}

}  // namespace query_plans_detail

inline QStringList per_row_scans(db::connection& conn, const db::sent_statement& statement, double large_rows) {
    namespace d = query_plans_detail;
    QStringList found;
    if (conn.kind() == db::backend::sqlite) {
        const db::row_set plan = conn.query(QStringLiteral("EXPLAIN QUERY PLAN ") + statement.sql, statement.params);
        std::map<int, std::vector<d::plan_step>> children;
        for (const QVariantList& r : plan.rows())
            children[r[1].toInt()].push_back({r[0].toInt(), r[3].toString()});
        d::walk_embedded(children, 0, false, found);
        return found;
    }
    QSqlQuery q(conn.handle());
    if (!q.exec(QStringLiteral("EXPLAIN (FORMAT JSON) ") + d::with_values(statement)) || !q.next())
        return {QStringLiteral("EXPLAIN failed: ") + q.lastError().text()};
    const QJsonArray plans = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).array();
    for (const QJsonValue p : plans)
        d::walk_server(conn, p.toObject().value(QLatin1String("Plan")).toObject(), false, large_rows, found);
    return found;
}

// Every statement that reads rows the connection runs while the watch
// stands, for a check of their plans afterwards: whatever a window runs,
// without its statements given by hand. The embedded database's trace gives
// each with its values written in; the server's auto_explain sends each
// plan as a notice.
class plan_watch {
public:
    explicit plan_watch(db::connection& conn) : conn_(conn) {
        const QVariant h = conn.handle().driver()->handle();
        if (conn.kind() == db::backend::sqlite) {
            embedded_ = *static_cast<sqlite3* const*>(h.constData());
            sqlite3_trace_v2(embedded_, SQLITE_TRACE_PROFILE, &plan_watch::traced, this);
            return;
        }
        server_ = *static_cast<PGconn* const*>(h.constData());
        conn.exec_direct(QStringLiteral("LOAD 'auto_explain'"));
        for (const char* setting : {"auto_explain.log_min_duration = 0", "auto_explain.log_format = json",
                                    "auto_explain.log_level = notice"})
            conn.exec_direct(QStringLiteral("SET ") + QString::fromLatin1(setting));
        previous_ = PQsetNoticeProcessor(server_, &plan_watch::noticed, this);
    }
    ~plan_watch() { stop(); }
    plan_watch(const plan_watch&) = delete;
    plan_watch& operator=(const plan_watch&) = delete;

    // The steps that read per row (see per_row_scans above) in the plans of
    // the statements run so far, each followed by its statement. The watch
    // ends.
    QStringList per_row_scans(double large_rows = 1000) {
        stop();
        namespace d = query_plans_detail;
        QStringList found;
        for (const QString& sql : seen_) {
            if (conn_.kind() == db::backend::sqlite) {
                const QStringList steps = test_support::per_row_scans(conn_, {sql, {}}, large_rows);
                for (const QString& step : steps)
                    found << step + QStringLiteral(" in: ") + sql;
                continue;
            }
            const QJsonObject plan = QJsonDocument::fromJson(sql.toUtf8()).object();
            QStringList steps;
            d::walk_server(conn_, plan.value(QLatin1String("Plan")).toObject(), false, large_rows, steps);
            for (const QString& step : steps)
                found << step + QStringLiteral(" in: ") + plan.value(QLatin1String("Query Text")).toString();
        }
        return found;
    }
    // The server: the most groups any grouping step of the plans seen so far
    // expects, by the planner's statistics (the embedded database keeps none:
    // 0). A grouping that expects a group for every row it reads sorts them
    // all on disk past its working memory instead of hashing the few there
    // are. The watch ends.
    double largest_group_estimate() {
        stop();
        double largest = 0;
        if (conn_.kind() == db::backend::postgres)
            for (const QString& text : seen_)
                largest = std::max(largest, groups_of(QJsonDocument::fromJson(text.toUtf8())
                                                          .object()
                                                          .value(QLatin1String("Plan"))
                                                          .toObject()));
        return largest;
    }
    // How many statements (the server: plans) the watch saw.
    int seen() const { return int(seen_.size()); }

private:
    void stop() {
        if (embedded_)
            sqlite3_trace_v2(embedded_, 0, nullptr, nullptr);
        if (server_) {
            PQsetNoticeProcessor(server_, previous_, nullptr);
            conn_.exec_direct(QStringLiteral("SET auto_explain.log_min_duration = -1"));
        }
        embedded_ = nullptr;
        server_ = nullptr;
    }
    static double groups_of(const QJsonObject& node) {
        double largest = node.value(QLatin1String("Node Type")).toString() == QLatin1String("Aggregate") &&
                                 node.value(QLatin1String("Strategy")).toString() != QLatin1String("Plain")
                             ? node.value(QLatin1String("Plan Rows")).toDouble()
                             : 0;
        for (const QJsonValue child : node.value(QLatin1String("Plans")).toArray())
            largest = std::max(largest, groups_of(child.toObject()));
        return largest;
    }
    static int traced(unsigned, void* self, void* statement, void*) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql) {
            const QString text = QString::fromUtf8(sql).trimmed();
            sqlite3_free(sql);
            if (text.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
                text.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive))
                static_cast<plan_watch*>(self)->add(text);
        }
        return 0;
    }
    static void noticed(void* self, const char* message) {
        const QString text = QString::fromUtf8(message);
        const qsizetype from = text.indexOf(u'{'), to = text.lastIndexOf(u'}');
        if (from >= 0 && to > from && text.contains(QLatin1String("plan:")))
            static_cast<plan_watch*>(self)->add(text.mid(from, to - from + 1));
    }
    void add(const QString& text) {
        if (!seen_.contains(text))
            seen_ << text;
    }

    db::connection& conn_;
    sqlite3* embedded_ = nullptr;
    PGconn* server_ = nullptr;
    PQnoticeProcessor previous_ = nullptr;
    QStringList seen_;
};

}  // namespace test_support
