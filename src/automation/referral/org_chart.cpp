#include "automation/referral/org_chart.h"

#include "platform/db/connection.h"
#include "platform/db/row_set.h"

#include <QSet>
#include <deque>

namespace automation::referral {

std::vector<chart_row> read_chart(db::connection& conn, int company) {
    std::vector<chart_row> rows;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT node, parent FROM dabir_auto_chart WHERE company = ? ORDER BY radif"), {company})
             .rows())
        rows.push_back({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
    return rows;
}

std::vector<chart_row> placement_order(const std::vector<chart_row>& rows) {
    std::vector<chart_row> placed_rows;
    QSet<QString> placed;
    std::deque<chart_row> waiting;
    auto place = [&](chart_row row) {
        if (row.node.isEmpty() || placed.contains(row.node))
            return;
        placed.insert(row.node);
        placed_rows.push_back(row);
        // The rows that waited for this one, and those waiting for them.
        for (bool more = true; more;) {
            more = false;
            for (auto it = waiting.begin(); it != waiting.end(); ++it)
                if (placed.contains(it->parent)) {
                    const chart_row child = *it;
                    waiting.erase(it);
                    if (!child.node.isEmpty() && !placed.contains(child.node)) {
                        placed.insert(child.node);
                        placed_rows.push_back(child);
                    }
                    more = true;
                    break;
                }
        }
    };
    for (const chart_row& row : rows) {
        if (row.parent.isEmpty() || placed.contains(row.parent))
            place(row);
        else
            waiting.push_back(row);
    }
    // What still waits has a parent that never came, or a loop of parents:
    // the first row whose parent is no waiting node goes to the top (in a
    // loop, the first row), which may free the rest.
    while (!waiting.empty()) {
        QSet<QString> waiting_nodes;
        for (const chart_row& w : waiting)
            waiting_nodes.insert(w.node);
        auto it = waiting.begin();
        while (it != waiting.end() && waiting_nodes.contains(it->parent))
            ++it;
        if (it == waiting.end())
            it = waiting.begin();
        chart_row row = *it;
        waiting.erase(it);
        row.parent.clear();
        place(row);
    }
    return placed_rows;
}

}  // namespace automation::referral
