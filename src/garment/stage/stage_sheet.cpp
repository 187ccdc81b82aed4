#include "garment/stage/stage_sheet.h"

#include "garment/sheet/sheet_sql.h"
#include "garment/sheet/sheet_widgets.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/persian_date.h"
#include "production/costing/decimal_text.h"

namespace garment {

std::optional<stage_screen> read_stage_sheet(db::connection& conn, const stage& st, qint64 serial, int company) {
    const auto or_empty = [](const QString& column, const char* none) {
        return column.isEmpty() ? QString::fromLatin1(none) : QStringLiteral("S.") + column;
    };
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT S.serial, S.date, S.batel, S.attach, S.cargah, ") + or_empty(st.type_column, "''") +
            QStringLiteral(", ") + or_empty(st.machine_list ? QStringLiteral("no_machine") : QString(), "''") +
            QStringLiteral(", ") + or_empty(st.kilo ? QStringLiteral("kilo") : QString(), "0") +
            QStringLiteral(", S.person, S.serial_boresh, ") + part_count_of(QStringLiteral("S")) + QStringLiteral(", ") +
            part_name_of(QStringLiteral("S")) + QStringLiteral(", S.quantity, S.fee, S.part, S.size, S.color FROM ") +
            st.table + QStringLiteral(" S WHERE S.company = ? AND S.serial = ? ORDER BY S.radif"),
        {company, serial});
    if (rows.record_count() == 0)
        return std::nullopt;
    const QVariantList& h = rows.rows().front();
    stage_screen s;
    s.serial = QString::number(h[0].toLongLong());
    s.date = h[1].toString().trimmed().isEmpty() ? calendar::empty_date : h[1].toString().trimmed();
    s.batel = h[2].toInt() == 1;
    s.attach = cell_text(h[3]);
    s.cargah = cell_text(h[4]);
    s.type = cell_text(h[5]);
    s.machine = cell_text(h[6]);
    s.kilo = production::formatted_text(db::decimal::from_variant(h[7]), QStringLiteral("###,###"));
    s.person = cell_text(h[8]);
    s.serial_boresh = figure_text(h[9]);
    const db::row_set worker =
        conn.query(QStringLiteral("SELECT name, family FROM person_person WHERE company = ? AND person = ?"),
                   {company, s.person});
    if (worker.record_count() > 0)
        s.person_name = cell_text(worker.rows().front()[0]) + u' ' + cell_text(worker.rows().front()[1]);
    s.lines.reserve(std::size_t(rows.record_count()));
    for (const QVariantList& r : rows.rows())
        s.lines.push_back({r[10].toLongLong() == 1 ? cell_text(r[11]) : QString(), figure_text(r[12]),
                           figure_text(r[13]), cell_text(r[14]), cell_text(r[15]), cell_text(r[16])});
    return s;
}

std::vector<QStringList> offered_batches(db::connection& conn, int company) {
    return rows_of(conn.query(
        QStringLiteral("SELECT DISTINCT B.serial_boresh, B.date, P.name AS part_name, B.cargah FROM tolid_cloth_boresh B "
                       "JOIN stock_part P ON P.number = B.part AND P.company = B.company "
                       "WHERE B.company = ? AND B.serial_boresh <> 0 AND B.batel = 0 ORDER BY B.serial_boresh"),
        {company}));
}

std::vector<QStringList> offered_products(db::connection& conn, int company) {
    return rows_of(conn.query(QStringLiteral("SELECT name, number FROM stock_part WHERE company = ? AND active_product = 1 "
                                             "ORDER BY ") +
                                  conn.sql().code(QStringLiteral("name")),
                              {company}));
}

screen_rules<stage_screen> stage_rules(const stage& st) {
    return {[&st](db::connection& conn, qint64 serial, int company) { return read_stage_sheet(conn, st, serial, company); },
            [](const stage_screen&) { return std::optional<browse::refusal>(browse::refusal{stage_save_pending, {}}); },
            [](db::connection&, const stage_screen&, qint64, int) {}};
}

}  // namespace garment
