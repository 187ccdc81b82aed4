/*
 * Reads, checks, writes, searches and lists for print the sheets of every stage with one set of
 * functions, led by the stage row that names the table and its optional columns. A sheet has no
 * header record: each line's row repeats the header values, so reading takes them from the first
 * row and writing copies them into every row. stage_rules bundles read, check and write for the
 * shared sheet code. The check has to pass before the write, which relies on its result without
 * testing again.
 */
#include "garment/stage/stage_sheet.h"

#include "garment/sheet/sheet_sql.h"
#include "garment/sheet/sheet_widgets.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/db/decimal_text.h"

namespace garment {


// Gives nullopt when the company has no row under the serial. A stage without a type, machine or
// kilo column selects a constant in its place, so the positions stay the same for all stages: h[5]
// is the type, h[6] the machine and h[7] the kilo, and the line values start at r[10]. A column
// added to the query shifts every index behind it.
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
    // A blank stored date becomes the calendar's empty date, which check_stage_sheet refuses as
    // not entered.
    s.date = h[1].toString().trimmed().isEmpty() ? calendar::empty_date : h[1].toString().trimmed();
    s.batel = h[2].toInt() == 1;
    s.attach = cell_text(h[3]);
    s.cargah = cell_text(h[4]);
    s.type = cell_text(h[5]);
    s.machine = cell_text(h[6]);
    s.kilo = db::formatted_text(db::decimal::from_variant(h[7]), QStringLiteral("###,###"));
    s.person = cell_text(h[8]);
    s.serial_boresh = figure_text(h[9]);
    // A code that no longer names a person leaves person_name and person_text empty, so the sheet
    // still opens but check_stage_sheet asks for a worker before it is saved again.
    const db::row_set worker =
        conn.query(QStringLiteral("SELECT name, family FROM person_person WHERE company = ? AND person = ?"),
                   {company, s.person});
    if (worker.record_count() > 0)
        s.person_name = cell_text(worker.rows().front()[0]) + u' ' + cell_text(worker.rows().front()[1]);
    s.person_text = s.person_name;
    s.lines.reserve(std::size_t(rows.record_count()));
    // r[10] counts the parts that carry the line's code. With 0 or 2 of them the name stays empty,
    // and the check then refuses the line for want of a product. The six texts must follow the
    // order of stage_cells, because the check and the write pick them by those positions.
    for (const QVariantList& r : rows.rows())
        s.lines.push_back({r[10].toLongLong() == 1 ? cell_text(r[11]) : QString(), figure_text(r[12]),
                           figure_text(r[13]), cell_text(r[14]), cell_text(r[15]), cell_text(r[16])});
    return s;
}



std::optional<browse::refusal> check_stage_sheet(const stage& st, const stage_screen& s) {
    using namespace stage_notice;
    if (s.date.trimmed().isEmpty() || s.date == calendar::empty_date)
        return browse::refusal{no_date, QStringLiteral("mdate")};
    // A worker's name without a chosen code names nobody.
    if (s.person_text.trimmed().isEmpty() || s.person.trimmed().isEmpty())
        return browse::refusal{st.no_worker_notice, QStringLiteral("list_person")};
    if (s.lines.empty())
        return browse::refusal{no_lines, line_grid};
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        const QStringList& l = s.lines[i];
        // The row in the name counts from 0, so the first line is the grid's name followed by
        // ":0".
        const QString at = line_grid + u':' + QString::number(i);
        if (db::read_decimal(l.value(stage_cells::quantity)).is_zero())
            return browse::refusal{no_quantity, at};
        // A name without its product's code would store a line of no product.
        if (l.value(stage_cells::part_name).trimmed().isEmpty() || l.value(stage_cells::part).trimmed().isEmpty())
            return browse::refusal{no_product, at};
        // money_of gives no value when the amount has too many digits. write_stage_sheet
        // dereferences the same call unchecked, so this test must stay ahead of every write.
        if (!money_of(l.value(stage_cells::quantity), l.value(stage_cells::fee)))
            return browse::refusal{too_many_digits, at};
    }

    // What the columns cannot hold is refused here, not by the database.
    const auto too_long = [](const QString& text, int size) { return text.trimmed().size() > size; };
    // The limits here and below repeat the column sizes in declare_stage_tables and must change
    // with them. Lengths are taken after trimming, as the write trims too.
    if (too_long(s.person, 20))
        return browse::refusal{text_input::invalid_entry_text, QStringLiteral("list_person")};
    if (too_long(s.cargah, 20))
        return browse::refusal{text_input::invalid_entry_text, QStringLiteral("mcargah")};
    if (too_long(s.type, 20))
        return browse::refusal{text_input::invalid_entry_text, st.type_box()};
    if (too_long(s.machine, 20))
        return browse::refusal{text_input::invalid_entry_text, QStringLiteral("mno_machine")};
    if (too_long(s.attach, 1000))
        return browse::refusal{text_input::invalid_entry_text, QStringLiteral("MATTACH")};
    // Rounded to a whole number first, exactly as the write does, so the value tested is the value
    // stored. The column's 15 digits with 2 decimals leave 13 before the point.
    if (st.kilo && !fits_column(db::read_decimal(s.kilo).rounded(0), db::types::numeric(15, 2)))
        return browse::refusal{text_input::invalid_entry_text, QStringLiteral("mkilo")};
    // Eighteen digits are sure to fit the bigint column, whose largest value has nineteen.
    if (!fits_column(db::read_decimal(s.serial_boresh), db::types::numeric(18)))
        return browse::refusal{text_input::invalid_entry_text, QStringLiteral("mserial_boresh")};
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        const QStringList& l = s.lines[i];
        if (too_long(l.value(stage_cells::part), 20) || too_long(l.value(stage_cells::size), 20) ||
            too_long(l.value(stage_cells::color), 20))
            return browse::refusal{text_input::invalid_entry_text, line_grid + u':' + QString::number(i)};
    }
    return std::nullopt;
}

// Only inserts, so rows already stored under this serial have to be removed by the caller
// beforehand. The columns final and final_final are not named and take their default of 0.
void write_stage_sheet(db::connection& conn, const stage& st, const stage_screen& s, qint64 serial, int company) {
    QString columns = QStringLiteral("serial, date, company, attach, part, person, cargah, color, size, quantity, fee, "
                                     "money, batel, minute, second, radif, serial_boresh");
    QVariantList header{serial, s.date, company, s.attach.trimmed()};
    // The optional values are gathered in the same order as their column names, and both go behind
    // the fixed ones; a new optional column needs its name and its value added together.
    QVariantList extra;
    QString extra_columns;
    if (!st.type_column.isEmpty()) {
        extra_columns += QStringLiteral(", ") + st.type_column;
        extra << s.type.trimmed();
    }
    if (st.machine_list != 0) {
        extra_columns += QStringLiteral(", no_machine");
        extra << s.machine.trimmed();
    }
    if (st.kilo) {
        extra_columns += QStringLiteral(", kilo");
        extra << db::read_decimal(s.kilo).rounded(0).to_string(0);
    }
    const qint64 batch = s.serial_boresh.trimmed().isEmpty() ? 0 : whole(s.serial_boresh);
    QString marks = QStringLiteral("?");
    // Seventeen is the number of fixed columns above: 4 from the header and 13 added per line.
    // Washing adds a type and a machine and so gets 19 marks, dyeing also has the kilo and gets
    // 20.
    const int count = 17 + int(extra.size());
    for (int i = 1; i < count; ++i)
        marks += QStringLiteral(", ?");
    const QString sql = QStringLiteral("INSERT INTO ") + st.table + QStringLiteral(" (") + columns + extra_columns +
                        QStringLiteral(") VALUES (") + marks + u')';
    int radif = 0;
    for (const QStringList& l : s.lines) {
        // The checks passed: every line has its money.
        const line_money m = *money_of(l.value(stage_cells::quantity), l.value(stage_cells::fee));
        QVariantList values = header;
        // These 13 values follow the column list from part to serial_boresh, the two zeros being
        // minute and second. The counter is raised before use, so the first line gets radif 1.
        values << l.value(stage_cells::part).trimmed() << s.person.trimmed() << s.cargah.trimmed()
               << l.value(stage_cells::color).trimmed() << l.value(stage_cells::size).trimmed() << m.quantity.to_string(2)
               << m.fee.to_string(0) << m.money.to_string(0) << (s.batel ? 1 : 0) << 0 << 0 << ++radif << batch;
        values += extra;
        conn.exec(sql, values);
    }
}

// The three functions hold the stage by reference, so it must outlive the rules; a row of stages()
// does.
screen_rules<stage_screen> stage_rules(const stage& st) {
    return {[&st](db::connection& conn, qint64 serial, int company) { return read_stage_sheet(conn, st, serial, company); },
            [&st](const stage_screen& s) { return check_stage_sheet(st, s); },
            [&st](db::connection& conn, const stage_screen& s, qint64 serial, int company) {
                write_stage_sheet(conn, st, s, serial, company);
            }};
}

// Each filter adds its condition and its bound value to w together, which keeps the question marks
// and w.values in step. The parts are joined through a DISTINCT list, so repeated stock_part rows
// with the same code and name do not multiply a line.
db::row_set search_stage_sheets(db::connection& conn, const stage& st, const stage_filters& f, int company) {
    sheet_where w(company);
    w.serial_range(f.serial_from, f.serial_to);
    w.date_range(f.date_from, f.date_to);
    w.equal(QStringLiteral("H.part"), f.part);
    w.equal(QStringLiteral("H.cargah"), f.cargah);
    // A stage without this column must not be filtered by it, as the query would then name a
    // column its table lacks; the machine is guarded the same way.
    if (!st.type_column.isEmpty())
        w.equal(QStringLiteral("H.") + st.type_column, f.type);
    if (st.machine_list != 0)
        w.equal(QStringLiteral("H.no_machine"), f.machine);
    w.contains(QStringLiteral("H.attach"), f.attach);
    w.equal(QStringLiteral("H.person"), f.person);
    w.void_marks(f.only_void, f.only_valid);
    w.equal(QStringLiteral("H.color"), f.color);
    w.equal(QStringLiteral("H.size"), f.size);
    // A batch of 0 adds no condition, so sheets stored without a batch cannot be singled out here.
    if (whole(f.serial_boresh) != 0)
        w.add(QStringLiteral("H.serial_boresh = ?"), whole(f.serial_boresh));
    // One row per line; a line whose worker or product is gone is not listed.
    return conn.query(QStringLiteral("SELECT H.*, P.name AS part_name, ") + person_name_sql(conn.sql(), QStringLiteral("N")) +
                          QStringLiteral(" AS person_name FROM ") + st.table +
                          QStringLiteral(" H JOIN (SELECT DISTINCT company, number, name FROM stock_part) P "
                                         "ON P.company = H.company AND P.number = H.part "
                                         "JOIN person_person N ON N.company = H.company AND N.person = H.person") +
                          w.sql + QStringLiteral(" ORDER BY H.serial, H.radif"),
                      w.values);
}

// The name comes from subqueries and not from a join, so a line whose product is gone is still
// printed, with an empty name, whereas the search drops it.
db::row_set printed_stage_lines(db::connection& conn, const stage& st, qint64 serial, int company) {
    return conn.query(QStringLiteral("SELECT H.part, CASE WHEN ") + part_count_of(QStringLiteral("H")) +
                          QStringLiteral(" = 1 THEN trim(") + part_name_of(QStringLiteral("H")) +
                          QStringLiteral(") ELSE '' END AS part_name, H.color, H.size, H.fee, H.quantity, H.serial FROM ") +
                          st.table + QStringLiteral(" H WHERE H.company = ? AND H.serial = ? ORDER BY H.radif"),
                      {company, serial});
}

}  // namespace garment
