/*
 * Reads, checks, writes and searches the accessories sheets. A sheet is a set of rows in one
 * table, one per line, with the header repeated in each, so the read takes the header from the
 * first row and the write puts it into every row. accessories_rules hands the read, the check and
 * the write on as one set. The check and the write both take their figures from price_accessory,
 * so the rounded values that were checked are the ones stored.
 */
#include "garment/accessories/accessories_sheet.h"

#include "garment/accessories/accessories_tables.h"
#include "garment/sheet/sheet_sql.h"
#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/db/decimal_text.h"

namespace garment {

namespace {


const QString line_grid = QStringLiteral("SSDBGrid2");

// The name of the company's part with the code in `column`, only when
// exactly one part has it.
QString single_part_name(const QString& column) {
    // `column` becomes part of the SQL text and the query around it must name its table H. An
    // aggregate without GROUP BY yields exactly one row, so two parts with the same code give NULL
    // and not an error; max merely picks the single name.
    return QStringLiteral("(SELECT CASE WHEN count(*) = 1 THEN max(P.name) END FROM stock_part P "
                          "WHERE P.company = H.company AND P.number = ") +
           column + u')';
}

}  // namespace

const sheet_kind& accessories_kind() {
    // One table holds the header and the lines.
    static const sheet_kind kind{
        QStringLiteral("tolid_cloth_malzom"),
        QStringLiteral("پرونده اطلاعات ملزومات & توليد"),
        {{accessories_table}},
        44,
        QStringLiteral("tolid_cloth_malzom_final"),
        QStringLiteral(" فرم ثبت اطلاعات واحد ملزومات به سريال "),
        {},
        {QStringLiteral("sum_amount"), QStringLiteral("sum_fee"), QStringLiteral("sum_quantity")},
    };
    return kind;
}

std::optional<accessories_screen> read_accessories_sheet(db::connection& conn, qint64 serial, int company) {
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT ") + batch_head_columns + QStringLiteral(", H.color, H.size, H.part, ") +
            single_part_name(QStringLiteral("H.part")) + QStringLiteral(", ") + single_part_name(QStringLiteral("H.malzom")) +
            QStringLiteral(", H.quantity, H.fee, H.malzom FROM ") + accessories_table +
            QStringLiteral(" H WHERE H.company = ? AND H.serial = ?"),
        {company, serial});
    // The header lives only in the line rows, so a sheet without lines cannot be stored and no
    // rows means no such sheet.
    if (rows.record_count() == 0)
        return std::nullopt;
    // Cells are read by position: batch_head_columns fills 0 to 5, then come color 6, size 7, the
    // part's code 8 and name 9, the item's name 10, quantity 11, fee 12 and the item's code 13. A
    // column added to the SELECT shifts the ones after it.
    const QVariantList& h = rows.rows().front();
    accessories_screen s;
    read_batch_head(h, s);
    s.color = cell_text(h[6]);
    s.size = cell_text(h[7]);
    s.part_code = cell_text(h[8]);
    s.part_name = s.part_code.isEmpty() ? QString() : cell_text(h[9]);
    s.part_text = s.part_name;
    for (const QVariantList& r : rows.rows()) {
        const QString code = cell_text(r[13]);
        // The order name, quantity, fee, code must agree with the accessory_cells positions, by
        // which the check, the pricing and the write read a line.
        s.lines.push_back({code.isEmpty() ? QString() : cell_text(r[10]), figure_text(r[11]), figure_text(r[12]), code});
    }
    return s;
}

// The money is rounded from the figures as typed, not from the stored quantity and fee. A quantity
// of 2.6 at a fee of 1000.4 is stored as 2.60 and 1000, while the money is 3 times 1000.4, that is
// 3001.2, stored as 3001. A line with too few cells reads as empty texts, because value() does not
// fail past the end.
accessory_line price_accessory(const QStringList& line) {
    const db::decimal quantity = db::read_decimal(line.value(accessory_cells::quantity));
    const db::decimal fee = db::read_decimal(line.value(accessory_cells::fee));
    accessory_line l;
    l.quantity = quantity.rounded(2);
    l.fee = fee.rounded(0);
    l.money = (quantity.rounded(0) * fee.rounded(3)).rounded(0);
    return l;
}

// Returns the first refusal met, with the name of the control it concerns, or nullopt when the
// sheet may be written. A refusal about a line names the whole grid, not the row.
std::optional<browse::refusal> check_accessories_sheet(const accessories_screen& s) {
    using namespace accessories_notice;
    if (s.date.trimmed().isEmpty() || s.date == calendar::empty_date)
        return browse::refusal{no_date, QStringLiteral("mdate")};
    if (s.part_text.trimmed().isEmpty())
        return browse::refusal{no_product, QStringLiteral("part_list")};
    if (s.lines.empty())
        return browse::refusal{no_lines, line_grid};
    static const db::column_type twelve_digits = db::types::numeric(12);
    for (const QStringList& l : s.lines) {
        const db::decimal quantity = db::read_decimal(l.value(accessory_cells::quantity));
        // Only the quantity must differ from zero; a line with a fee of zero passes and is written
        // with zero money.
        if (quantity.is_zero())
            return browse::refusal{no_quantity, line_grid};
        // Both the product as typed and the amount written must keep
        // within the money column's twelve digits.
        const db::decimal product = quantity * db::read_decimal(l.value(accessory_cells::fee));
        // Neither test covers the other, since the money uses the quantity rounded to a whole
        // number. 1.4 at 900,000,000,000 gives money of 900,000,000,000, which fits, but a product
        // of 1,260,000,000,000, which does not. 1.6 at 600,000,000,000 gives a product of
        // 960,000,000,000, which fits, but money of 1,200,000,000,000.
        if (!fits_column(product, twelve_digits) || !fits_column(price_accessory(l).money, twelve_digits))
            return browse::refusal{too_many_digits, line_grid};
    }

    // What the columns cannot hold is refused here, not by the database.
    const auto too_long = [](const QString& text, const db::column_type& type) { return text.trimmed().size() > type.size; };
    const db::column_type code = accessories_columns::code();
    if (too_long(s.part_code, code) || too_long(s.cargah, code) || too_long(s.color, code) || too_long(s.size, code))
        return browse::refusal{text_input::invalid_entry_text, QStringLiteral("part_list")};
    if (too_long(s.attach, accessories_columns::attach()))
        return browse::refusal{text_input::invalid_entry_text, QStringLiteral("mattach")};
    if (!fits_column(db::read_decimal(s.serial_boresh), accessories_columns::whole()))
        return browse::refusal{text_input::invalid_entry_text, QStringLiteral("mserial_boresh")};
    // The cells take their columns' largest value, but what is written is
    // rounded first: the quantity to two places, the fee to a whole number.
    // 9,999,999,999,999.99 in the fee cell becomes 10,000,000,000,000, one
    // digit past the column; the notice names the cell and the largest
    // value it can be stored as.
    const db::column_type whole_fee = db::types::numeric(accessories_columns::fee().size - accessories_columns::fee().scale);
    for (const QStringList& l : s.lines) {
        const accessory_line p = price_accessory(l);
        if (too_long(l.value(accessory_cells::part), code))
            return browse::refusal{text_input::invalid_entry_text, line_grid};
        if (!fits_column(p.quantity, accessories_columns::quantity()))
            return browse::refusal{db::number_too_large_notice(l.value(accessory_cells::quantity).trimmed(), quantity_caption,
                                                               db::largest_whole_number(accessories_columns::quantity())),
                                   line_grid};
        // whole_fee keeps the fee column's digits before the point and drops its decimals, so the
        // limit in the notice is a whole number, as the stored fee is.
        if (!fits_column(p.fee, whole_fee))
            return browse::refusal{db::number_too_large_notice(l.value(accessory_cells::fee).trimmed(), fee_caption,
                                                               db::largest_whole_number(whole_fee)),
                                   line_grid};
    }
    return std::nullopt;
}

// Inserts only, and opens no transaction of its own. When a stored sheet is saved again, its old
// rows must be removed first or they stand beside the new ones, and the caller's transaction has
// to cover all the inserts, or a failure at a later line leaves half a sheet.
void write_accessories_sheet(db::connection& conn, const accessories_screen& s, qint64 serial, int company) {
    const qint64 batch = batch_number(s.serial_boresh);
    for (const QStringList& l : s.lines) {
        const accessory_line p = price_accessory(l);
        // The fourteen values follow the question marks in column order. person, minute, second
        // and radif are written as constants inside the text and take no value, so a column added
        // here must be placed alike in the names, the marks and the values.
        conn.exec(QStringLiteral("INSERT INTO ") + accessories_table +
                      QStringLiteral(" (serial, date, company, attach, part, person, color, size, cargah, quantity, fee, "
                                     "money, batel, malzom, minute, second, radif, serial_boresh) "
                                     "VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?)"),
                  {serial, s.date, company, s.attach.trimmed(), s.part_code.trimmed(), s.color.trimmed(), s.size.trimmed(),
                   s.cargah.trimmed(), p.quantity.to_string(2), p.fee.to_string(0), p.money.to_string(0),
                   s.batel ? 1 : 0, l.value(accessory_cells::part).trimmed(), batch});
    }
}

db::row_set search_accessories(db::connection& conn, const accessories_filters& f, int company) {
    sheet_where w(company);
    w.serial_range(f.serial_from, f.serial_to);
    w.date_range(f.date_from, f.date_to);
    w.equal(QStringLiteral("H.part"), f.part);
    w.equal(QStringLiteral("H.cargah"), f.cargah);
    w.equal(QStringLiteral("H.malzom"), f.malzom);
    w.contains(QStringLiteral("H.attach"), f.attach);
    w.void_marks(f.only_void, f.only_valid);
    // A batch number of 0 counts as no filter, just as a blank one does.
    if (!f.serial_boresh.trimmed().isEmpty() && whole(f.serial_boresh) != 0)
        w.add(QStringLiteral("H.serial_boresh = ?"), whole(f.serial_boresh));
    w.equal(QStringLiteral("H.color"), f.color);
    w.equal(QStringLiteral("H.size"), f.size);
    // DISTINCT folds parts recorded more than once under the same number and name into one, which
    // would otherwise repeat each sheet line in the result and in its sums. The join also means
    // that a line is found only when its product's number is in stock_part.
    return conn.query(QStringLiteral("SELECT H.money, H.fee, H.quantity, H.size, H.color, H.serial_boresh, H.malzom, "
                                     "H.cargah, P.name AS part_name, H.date, H.serial, H.company, H.attach, H.part, "
                                     "H.person, H.batel, H.minute, H.second, H.final, H.final_final, H.radif FROM ") +
                          accessories_table +
                          QStringLiteral(" H JOIN (SELECT DISTINCT company, number, name FROM stock_part) P "
                                         "ON P.company = H.company AND P.number = H.part") +
                          w.sql + QStringLiteral(" ORDER BY H.serial"),
                      w.values);
}

// Adds up every row found, void sheets included when the search let them through. The columns are
// looked up by name, so their order in the SELECT may change but their names may not.
accessories_sums found_accessories_sums(const db::row_set& rows) {
    accessories_sums sums;
    const int money = rows.column_index(QStringLiteral("money"));
    const int quantity = rows.column_index(QStringLiteral("quantity"));
    for (const QVariantList& r : rows.rows()) {
        sums.money += db::decimal::from_variant(r[money]);
        sums.quantity += db::decimal::from_variant(r[quantity]);
    }
    return sums;
}

screen_rules<accessories_screen> accessories_rules() {
    return {read_accessories_sheet, check_accessories_sheet, write_accessories_sheet};
}

// The column names, part_name among them, are those the sheet's print layout uses.
db::row_set printed_accessories(db::connection& conn, qint64 serial, int company) {
    return conn.query(QStringLiteral("SELECT H.malzom, ") + single_part_name(QStringLiteral("H.malzom")) +
                          QStringLiteral(" AS part_name, H.fee, H.quantity, H.serial FROM ") + accessories_table +
                          QStringLiteral(" H WHERE H.company = ? AND H.serial = ?"),
                      {company, serial});
}

}  // namespace garment
