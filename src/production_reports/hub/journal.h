#pragma once

#include "platform/report/layout.h"
#include "platform/ui/report/report_form.h"

#include <QString>
#include <optional>
#include <vector>

namespace db {
class connection;
}

// The production journal `tolid_book`: the final, not void cards of its
// filters that have at least one material line, one row per card in card
// order, with the totals of quantity and waste. Six check boxes each show
// their columns (one at a time) and pick the print layout; the journal opens
// the current row's card and hands its cards to the store-document makers.
namespace production_reports {

// The numbers of the cards the journal's last calculation listed, in card
// order; none before it has calculated. Cleared with the journal's list.
std::optional<std::vector<qint64>>& journal_cards();

// The six check boxes, each with the grid columns it shows and their width.
struct journal_grouping {
    QString box;
    QString caption;
    std::vector<std::pair<QString, int>> columns;  // field, width in twips
    QString layout;                                // the print layout it picks
};
const std::vector<journal_grouping>& journal_groupings();

// The journal's filter panel without its check boxes (mdate1/mdate2, the
// card number, quantity and waste boxes of six figures).
std::vector<ui::filter_spec> journal_filters();

ui::report_declaration journal_declaration();
// The journal window over `conn` (the shared connection when nullptr).
ui::report_form* make_journal(db::connection* conn = nullptr);

// The built-in print layout `layout` (tolid_book_rep or one of the six).
report::layout journal_layout(const QString& layout);

void register_journal();

}  // namespace production_reports
