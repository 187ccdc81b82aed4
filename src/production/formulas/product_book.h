#pragma once

// The product book: the raw-material lines of the company's formulas that
// match the filters, with their totals, and the stage-time matrix of every
// product that has stage times (one column per stage position, at most
// twenty), built in a per-connection work table and handed back as the rows
// of the hidden grid that the timing print reads.

#include "platform/ui/report/report_form.h"

#include <QString>

namespace db {
class connection;
}

namespace production {

inline const QString product_book_caption = QStringLiteral("دفتر محصول & توليد");
inline const QString product_book_table = QStringLiteral("tmp_tolid_product_book");
inline constexpr int product_book_stages = 20;

// Rebuilds the work table from the company's stage times and returns its
// rows ordered by part: part, part_name, unit, period1..period20, sum_period.
db::row_set build_product_book_matrix(db::connection& conn, int company);

ui::report_declaration product_book_declaration();

// The window: the kit's form with the material lines in SSDBGrid1, the
// matrix in the hidden SSDBGrid2, the layout boxes and m_sanad.
ui::report_form* make_product_book(db::connection* conn = nullptr);

}  // namespace production
