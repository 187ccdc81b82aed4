/*
 * Keeps outside piecework sheets in one table, a row for each product line with the sheet's header
 * repeated on it. Reading takes the header from the first row and the lines from all of them;
 * writing does the reverse, numbering the lines by radif. The check must pass before the write,
 * which relies on each line's money being computable. The search and the print query read the same
 * rows line by line.
 */
#include "garment/outside/outside_sheet.h"

#include "garment/outside/outside_tables.h"
#include "garment/sheet/sheet_sql.h"
#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/db/decimal_text.h"

namespace garment {

namespace {

const QString table = QStringLiteral("tolid_cloth_mozd");

}  // namespace

const sheet_kind& outside_kind() {
    static const sheet_kind kind{
        table,
        QStringLiteral("پرونده اطلاعات كارمزدي بيرون & توليد"),
        {{table}},
        50,
        QStringLiteral("tolid_cloth_mozd_final"),
        QStringLiteral(" فرم ثبت اطلاعات كارمزدي دوخت سريال "),
        {},
        {QStringLiteral("sum_amount"), QStringLiteral("sum_fee"), QStringLiteral("sum_quantity")},
    };
    return kind;
}

// The cells are read by position: batch_head_columns fills 0 to 5, the operation and recipient are
// 6 and 7, and the product count starts the line's cells at 8. A column added to the shared head
// moves all the later numbers.
std::optional<outside_screen> read_outside_sheet(db::connection& conn, qint64 serial, int company) {
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT ") + batch_head_columns + QStringLiteral(", H.no_amal, H.girandeh, ") +
            part_count_of(QStringLiteral("H")) + QStringLiteral(", ") + part_name_of(QStringLiteral("H")) +
            QStringLiteral(", H.quantity, H.fee, H.part, H.size, H.color FROM ") + table +
            QStringLiteral(" H WHERE H.company = ? AND H.serial = ? ORDER BY H.radif"),
        {company, serial});
    // A sheet exists only through its lines, so no rows means no sheet; the check keeps a sheet
    // without lines from being saved.
    if (rows.record_count() == 0)
        return std::nullopt;
    const QVariantList& h = rows.rows().front();
    outside_screen s;
    read_batch_head(h, s, figure_text);
    s.no_amal = cell_text(h[6]);
    s.girandeh = cell_text(h[7]);
    s.lines.reserve(std::size_t(rows.record_count()));
    // The name is filled only when the code matches exactly one product. With a count of 0 or 2 it
    // stays empty, and check_outside_sheet then refuses the line as no_product. The order of the
    // cells has to be that of product_cells.
    for (const QVariantList& r : rows.rows())
        s.lines.push_back({r[8].toLongLong() == 1 ? cell_text(r[9]) : QString(), figure_text(r[10]), figure_text(r[11]),
                           cell_text(r[12]), cell_text(r[13]), cell_text(r[14])});
    return s;
}

// Missing entries are looked for first and column sizes afterwards, so a sheet with both kinds of
// fault reports the missing entry. The first refusal ends the check.
std::optional<browse::refusal> check_outside_sheet(const outside_screen& s) {
    using namespace outside_notice;
    if (s.date.trimmed().isEmpty() || s.date == calendar::empty_date)
        return browse::refusal{no_date, QStringLiteral("mdate")};
    if (s.no_amal.trimmed().isEmpty())
        return browse::refusal{no_operation, QStringLiteral("mno_amal")};
    if (s.girandeh.trimmed().isEmpty())
        return browse::refusal{no_recipient, QStringLiteral("mgirandeh")};
    if (s.lines.empty())
        return browse::refusal{no_lines, line_grid};
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        // QStringList::value gives an empty text for a cell that is not there, so a short line
        // counts as unfilled and does not fail.
        const QStringList& l = s.lines[i];
        if (db::read_decimal(l.value(product_cells::quantity)).is_zero())
            return browse::refusal{no_quantity, line_focus(i)};
        // A name without its product's code would store a line of no product.
        if (l.value(product_cells::part_name).trimmed().isEmpty() || l.value(product_cells::part).trimmed().isEmpty())
            return browse::refusal{no_product, line_focus(i)};
        // write_outside_sheet dereferences the result of money_of without testing it, so a line
        // for which it gives nothing has to be stopped here.
        if (!money_of(l.value(product_cells::quantity), l.value(product_cells::fee)))
            return browse::refusal{too_many_digits, line_focus(i)};
    }

    // What the columns cannot hold is refused here, not by the database.
    using namespace outside_columns;
    if (auto r = overlong_text(QStringLiteral("نوع عمل"), s.no_amal, code(), QStringLiteral("mno_amal")))
        return r;
    if (auto r = overlong_text(QStringLiteral("گيرنده"), s.girandeh, code(), QStringLiteral("mgirandeh")))
        return r;
    if (auto r = overlong_text(QStringLiteral("نام کارگاه"), s.cargah, code(), QStringLiteral("mcargah")))
        return r;
    if (auto r = overlong_text(QStringLiteral("ملاحظات"), s.attach, attach(), QStringLiteral("MATTACH")))
        return r;
    // The batch number is not among the required entries; it is only tested against the range of
    // its column.
    if (!fits_column(db::read_decimal(s.serial_boresh), db::types::bigint()))
        return browse::refusal{text_input::invalid_entry_text, QStringLiteral("mserial_boresh")};
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        const QStringList& l = s.lines[i];
        // These three cells share one column width. The product's name is not measured because it
        // is not stored, only its code.
        for (int cell : {product_cells::part, product_cells::size, product_cells::color})
            if (l.value(cell).trimmed().size() > code().size)
                return browse::refusal{text_input::invalid_entry_text, line_focus(i)};
    }
    return std::nullopt;
}

// One sheet may take several inserts, so they belong in a single transaction; otherwise a failure
// part way could leave some of its lines stored.
void write_outside_sheet(db::connection& conn, const outside_screen& s, qint64 serial, int company) {
    const qint64 batch = batch_number(s.serial_boresh);
    // Raised before each use, so three lines get 1, 2 and 3. Reading and printing sort by this
    // number, which keeps the order of the grid.
    int radif = 0;
    for (const QStringList& l : s.lines) {
        // The checks passed: every line has its money.
        const line_money m = *money_of(l.value(product_cells::quantity), l.value(product_cells::fee));
        // Fee, quantity and money come from the one money_of result and not from the typed texts,
        // so the stored three belong together. Fee and money are written without decimals,
        // quantity with two.
        conn.exec(QStringLiteral("INSERT INTO ") + table +
                      QStringLiteral(" (serial, date, part, fee, quantity, cargah, company, attach, batel, money, "
                                     "serial_boresh, no_amal, girandeh, size, color, radif) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {serial, s.date, l.value(product_cells::part).trimmed(), m.fee.to_string(0), m.quantity.to_string(2),
                   s.cargah.trimmed(), company, s.attach.trimmed(), s.batel ? 1 : 0, m.money.to_string(0), batch,
                   s.no_amal.trimmed(), s.girandeh.trimmed(), l.value(product_cells::size).trimmed(),
                   l.value(product_cells::color).trimmed(), ++radif});
    }
}

screen_rules<outside_screen> outside_rules() { return {read_outside_sheet, check_outside_sheet, write_outside_sheet}; }

// Gives a row for each line, not for each sheet: a sheet with three matching lines appears three
// times under the same serial. A filter on product, size or colour picks single lines, so the
// other lines of that sheet are left out, as are lines whose product code is not in stock_part.
db::row_set search_outside(db::connection& conn, const outside_filters& f, int company) {
    sheet_where w(company);
    w.serial_range(f.serial_from, f.serial_to);
    w.date_range(f.date_from, f.date_to);
    w.equal(QStringLiteral("H.part"), f.part);
    w.equal(QStringLiteral("H.girandeh"), f.girandeh);
    w.equal(QStringLiteral("H.cargah"), f.cargah);
    w.equal(QStringLiteral("H.no_amal"), f.no_amal);
    w.contains(QStringLiteral("H.attach"), f.attach);
    // A batch filter that reads as 0 sets no condition, so it cannot be used to find sheets stored
    // with batch 0.
    if (batch_number(f.serial_boresh) != 0)
        w.add(QStringLiteral("H.serial_boresh = ?"), whole(f.serial_boresh));
    w.void_marks(f.only_void, f.only_valid);
    w.equal(QStringLiteral("H.size"), f.size);
    w.equal(QStringLiteral("H.color"), f.color);
    return conn.query(QStringLiteral("SELECT H.money, H.fee, H.quantity, H.size, H.color, H.serial_boresh, H.girandeh, "
                                     "H.no_amal, H.cargah, P.name AS part_name, H.date, H.serial, H.company, H.attach, "
                                     "H.part, H.batel, H.final, H.final_final, H.radif FROM ") +
                          table +
                          QStringLiteral(" H JOIN (SELECT DISTINCT company, number, name FROM stock_part) P "
                                         "ON P.company = H.company AND P.number = H.part") +
                          w.sql + QStringLiteral(" ORDER BY H.serial, H.radif"),
                      w.values);
}

// There is no join to the products here, so each stored line is printed whether or not its code is
// known. The name follows the same rule as in read_outside_sheet: blank unless exactly one product
// has the code.
db::row_set printed_outside_lines(db::connection& conn, qint64 serial, int company) {
    return conn.query(QStringLiteral("SELECT H.part, CASE WHEN ") + part_count_of(QStringLiteral("H")) +
                          QStringLiteral(" = 1 THEN trim(") + part_name_of(QStringLiteral("H")) +
                          QStringLiteral(") ELSE '' END AS part_name, H.color, H.size, H.fee, H.quantity, H.serial FROM ") + table +
                          QStringLiteral(" H WHERE H.company = ? AND H.serial = ? ORDER BY H.radif"),
                      {company, serial});
}

}  // namespace garment
