/*
 * Reads a report's page set-up and title from the database and holds two process-wide values, the
 * current page set-up and the print date text. Both are function-local statics handed out by
 * reference, so a write through one caller is seen by the others. setup_report_page and the
 * shorter report_title take the company from login_state(), so the active company has to be set
 * before they are called.
 */
#include "startup/report_setup.h"

#include "platform/db/connection.h"
#include "startup/login_state.h"
#include "platform/text/persian_date.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace startup {
namespace {

// Stored values are int; the page set-up holds 16 bits. Out-of-range values
// (only a damaged row has them) are held at the nearest end.
std::int16_t short_of(const QVariant& value) {
    // A null or non-numeric value converts to 0. The clamp comes before the cast because a bare
    // cast would wrap: 70000 is held at 32767 instead of turning into 4464.
    const qlonglong v = value.toLongLong();
    return static_cast<std::int16_t>(std::clamp<qlonglong>(v, std::numeric_limits<std::int16_t>::min(),
                                                           std::numeric_limits<std::int16_t>::max()));
}

std::optional<page_setup> page_row(db::connection& conn, int company, const QString& report_name) {
    // The columns stand in the order of page_setup's fields, since the row is unpacked by position
    // below; print_date_time lands in print_date_off.
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT printer_no_form, printer_no_paper, printer_topmargin, printer_bottommargin, "
                       "printer_leftmargin, printer_rightmargin, printer_height, printer_width, print_date_time "
                       "FROM printer_driver WHERE company = ? AND ") +
            conn.sql().ci_equal(QStringLiteral("report_name"), QStringLiteral("?")),
        {company, report_name});
    if (rows.record_count() == 0)
        return std::nullopt;
    const QVariantList& r = rows.rows().front();
    return page_setup{short_of(r.at(0)), short_of(r.at(1)), short_of(r.at(2)), short_of(r.at(3)), short_of(r.at(4)),
                      short_of(r.at(5)), short_of(r.at(6)), short_of(r.at(7)), short_of(r.at(8))};
}

}  // namespace

page_setup default_page_setup() { return page_setup{2, 9, 150, 150, 150, 150, 1000, 1000, 0}; }

page_setup& current_page_setup() {
    static page_setup current;
    return current;
}

page_setup load_page_setup(db::connection& conn, int company, const QString& report_name) {
    // A row is taken whole: a 0 in the layout's own row stays 0 and is not filled in from "main".
    if (auto own = page_row(conn, company, report_name))
        return *own;
    if (auto general = page_row(conn, company, QStringLiteral("main")))
        return *general;
    return default_page_setup();
}

bool has_own_page_setup(db::connection& conn, int company, const QString& report_name) {
    // Asked about "main" itself, this answers true as soon as that general row exists.
    return page_row(conn, company, report_name).has_value();
}

int setup_report_page(db::connection& conn, const QString& report_name) {
    current_page_setup() = load_page_setup(conn, login_state().active_company, report_name);
    return current_page_setup().printer_topmargin;
}

QString report_title(db::connection& conn, int company, const QString& report_id) {
    // With several rows for one identifier, the lowest radif supplies the title.
    const db::row_set rows =
        conn.query(QStringLiteral("SELECT name2, name3 FROM tittle_report WHERE company = ? AND ") +
                       conn.sql().ci_equal(QStringLiteral("name1"), QStringLiteral("?")) +
                       QStringLiteral(" ORDER BY radif"),
                   {company, report_id.trimmed().toUpper()});
    if (rows.record_count() == 0)
        return {};
    const QVariantList& r = rows.rows().front();
    const QString own = r.at(1).toString();
    // Trimming serves only the test, so a title of blanks falls back to name2 while a real one
    // keeps its outer blanks.
    return own.trimmed().isEmpty() ? r.at(0).toString() : own;
}

QString report_title(db::connection& conn, const QString& report_id) {
    return report_title(conn, login_state().active_company, report_id);
}

QString& print_date_text() {
    static QString text;
    return text;
}

void stamp_print_date(db::connection& conn) { print_date_text() = calendar::server_date_time(conn); }

}  // namespace startup
