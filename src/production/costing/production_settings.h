#pragma once

#include "platform/db/record_stamp.h"

// The company's production settings (table tolid_setup, one row per company)
// without any window: the settings window fills its controls from
// read_production_settings and stores through save_production_settings; the
// cost calculations read the same struct:
//
//     const production_settings s = read_production_settings(conn, company);
//     if (!s.of(cost_element::sarbar).fixed_total.is_zero()) ...  // no ledger read
//     if (s.of(cost_element::amal).base == texts::base_fixed_rate) ...
//
// A company without a row gets one, with every column at its default, the
// first time its settings are read.

#include "platform/db/decimal.h"
#include "production/costing/cost_elements.h"

#include <QString>
#include <QStringList>
#include <array>

namespace db {
class connection;
}

namespace production {

// The ten allocation bases in the order the drop-downs offer them; a base is
// stored and recognised by its exact label.
const QStringList& allocation_bases();
// The two bases that take a rate: "نرخ ثابت" and the fixed rate per direct
// labour hour. Blanks around the label do not count.
bool is_fixed_rate_base(const QString& base);
// The month names the month drop-down offers are month_names() of
// programme_record.h.

// One cost element's settings: a non-zero fixed total replaces the ledger
// balance; the base says how the total is spread over the products, the rate
// serves the two fixed-rate bases. The materials element has neither base
// nor rate (both stay empty and 0).
struct element_setting {
    db::decimal fixed_total;  // whole amount
    QString base;
    qint64 rate = 0;
    bool operator==(const element_setting&) const = default;
};

struct production_settings {
    std::array<element_setting, 6> elements;  // in cost_element order
    qint64 expense = 0;      // fixed overhead per period; kept, not shown
    QString mah = QStringLiteral("فروردين");  // first month of the new fiscal year
    QString title_red = QStringLiteral("کروانت");
    QString title_green = QStringLiteral("مدير مالي");
    int date_report = 1;     // 1: reports open on the first and last document dates
    bool control_date = false;  // production cards held to date order
    bool bom = false;

    const element_setting& of(cost_element e) const { return elements[static_cast<int>(e)]; }
    element_setting& of(cost_element e) { return elements[static_cast<int>(e)]; }
    bool operator==(const production_settings&) const = default;
};

// The statement that reads the company's settings row whole, for its stamp.
std::vector<db::sent_statement> settings_stamp_reads(int company);
// The company's row, made with the defaults when it has none. With
// `stamp`, the row's stamp (settings_stamp_reads) read in the same trip.
production_settings read_production_settings(db::connection& conn, int company, db::record_stamp* stamp = nullptr);
// Writes every column of the row and its line in the production action log,
// in one transaction: a failure raises the database error and leaves both
// as they were. With `stamp` (the row's as the window read it) the row is
// read under the settings' write lock and held against it: a row another
// workstation or a sibling program changed or deleted since is not written
// over, nothing is written and the result says which; otherwise `stamp`
// becomes the row's as written.
db::stamp_check save_production_settings(db::connection& conn, int company, const production_settings& s,
                                         db::record_stamp* stamp = nullptr);

// What the settings window's boxes hold, as typed.
struct settings_screen {
    std::array<QString, 6> totals;  // cost_element order
    std::array<QString, 6> bases;   // materials unused
    std::array<QString, 6> rates;   // materials unused
    QString mah, title_red, title_green;
    bool date_report_first = true;  // the first of the two report-date boxes
    bool control_date = false;
    bool bom = false;
};

// The settings the boxes say, over `stored` (which keeps what no box shows):
// a total drops its grouping and is rounded to a whole amount; a rate is the
// number its text begins with, whole; an empty box or a text that does not
// begin with a number gives 0; texts are trimmed.
production_settings settings_from_screen(const settings_screen& screen, const production_settings& stored);
// A total as its box shows it: "###,###", a zero as the empty box.
QString total_box_text(const db::decimal& total);

}  // namespace production
