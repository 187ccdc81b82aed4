/*
 * Moves one cutting sheet between the database and cutting_screen, tests it before a save, finds
 * sheets for the search tab and supplies the printed fabric rows. The reader, the check and the
 * writer reach the sheet kit together through cutting_rules. Grid rows travel as plain text lists,
 * so the SELECT lists, the braces that build the rows and the cell_ enums have to keep one column
 * order. The writer repeats none of the check's tests, so the check must pass first on the same
 * content. Line order lives in radif, which the writer numbers and the readers sort by.
 */
#include "garment/cutting/cutting_sheet.h"

#include "garment/cutting/cutting_tables.h"
#include "garment/sheet/sheet_sql.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/db/decimal_text.h"

namespace garment {

namespace {


// Spliced into the SQL text, since a table name cannot be a bound parameter; values go through
// placeholders instead.
const QString size_table = QStringLiteral("tolid_cloth_boresh_size");
const QString cloth_table = QStringLiteral("tolid_cloth_boresh_cloth");
const QString person_table = QStringLiteral("tolid_cloth_boresh_person");

// A refusal carries one of these to say where the fault lies, so they must equal the object names
// that build_grids gives the grids.
const QString size_grid = QStringLiteral("SSDBGrid_size");
const QString cloth_grid = QStringLiteral("ssdbgrid_cloth");
const QString cutter_grid = QStringLiteral("SSDBGrid_boreshcar");

}  // namespace

// Built at the first call and kept for the whole run, so a reference to it stays good. The members
// are filled by position: moving an entry changes its meaning without a compile error wherever the
// types agree.
const sheet_kind& cutting_kind() {
    static const sheet_kind kind{
        QStringLiteral("tolid_cloth_boresh"),
        QStringLiteral("پرونده اطلاعات برشکاري & توليد"),
        {{QStringLiteral("tolid_cloth_boresh")}, {size_table}, {cloth_table}, {person_table}},
        42,
        QStringLiteral("tolid_cloth_boresh_final"),
        cutting_log_text,
        cutting_delete_log_text,
        {QStringLiteral("sum_quantity")},
    };
    return kind;
}

// Reads the header first and gives nullopt when the company has no such number. A header without
// lines is still a sheet: its vectors stay empty.
std::optional<cutting_screen> read_cutting_sheet(db::connection& conn, qint64 serial, int company) {
    // The fields are picked by position below, h[0] to h[8]; a column added in the middle shifts
    // all that follow it. The count of parts comes just before the name because it decides whether
    // the name may be shown.
    const db::row_set head = conn.query(
        QStringLiteral("SELECT H.serial, H.date, H.serial_boresh, H.batel, H.quantity, H.cargah, H.part, ") +
            part_count_of(QStringLiteral("H")) + QStringLiteral(", ") +
            part_name_of(QStringLiteral("H")) +
            QStringLiteral(" FROM tolid_cloth_boresh H WHERE H.company = ? AND H.serial = ?"),
        {company, serial});
    if (head.record_count() == 0)
        return std::nullopt;
    const QVariantList& h = head.rows().front();
    cutting_screen s;
    s.serial = QString::number(h[0].toLongLong());
    s.date = h[1].toString().trimmed();
    s.serial_boresh = cell_text(h[2]);
    // Only a stored 1 marks the sheet void; 0 or another number reads as valid.
    s.batel = h[3].toInt() == 1;
    // A stored 12500 shows as "12,500". The check and the writer take the number back from this
    // text with read_decimal.
    s.quantity = db::formatted_text(db::decimal::from_variant(h[4]), QStringLiteral("###,###"));
    s.cargah = cell_text(h[5]);
    s.part_code = cell_text(h[6]);
    // A code that names no part, or several, shows no name.
    s.part_name = h[7].toLongLong() == 1 ? cell_text(h[8]) : QString();
    // The box starts with the same text as the name, so a code without a single matching part
    // gives an empty box, which check_cutting_sheet refuses as no product.
    s.part_text = s.part_name;

    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT size, quantity FROM ") + size_table +
                        QStringLiteral(" WHERE company = ? AND serial = ? ORDER BY radif"),
                    {company, serial})
             .rows())
        s.sizes.push_back({cell_text(r[0]), figure_text(r[1])});
    // The code is selected last because cloth_cells puts part after money. The money is the stored
    // figure, not a new product of metres and rate.
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT ") + part_name_of(QStringLiteral("C")) +
                        QStringLiteral(", C.color, C.meter, C.fee, C.money, C.part FROM ") + cloth_table +
                        QStringLiteral(" C WHERE C.company = ? AND C.serial = ? ORDER BY C.radif"),
                    {company, serial})
             .rows())
        s.cloth.push_back(
            {cell_text(r[0]), cell_text(r[1]), figure_text(r[2]), figure_text(r[3]), figure_text(r[4]), cell_text(r[5])});
    // max() keeps the inner query to one value even if several persons share the code, and yields
    // null when there is none. That null becomes an empty name while the code beside it is kept.
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT (SELECT max(") + person_name_sql(conn.sql(), QStringLiteral("N")) +
                        QStringLiteral(") FROM person_person N WHERE N.company = R.company AND N.person = R.person), "
                                       "R.samat, R.fee, R.person FROM ") +
                        person_table + QStringLiteral(" R WHERE R.company = ? AND R.serial = ? ORDER BY R.radif"),
                    {company, serial})
             .rows())
        s.cutters.push_back({r[0].isNull() ? QString() : r[0].toString(), cell_text(r[1]), figure_text(r[2]),
                             cell_text(r[3])});
    return s;
}

db::decimal fabric_money(const QString& meter, const QString& fee) { return db::read_decimal(meter) * db::read_decimal(fee); }

// QStringList::value gives an empty text for an absent cell, so a short row counts as zero instead
// of reading past its end.
QString fabric_money_text(const QStringList& row) {
    return db::plain_text(fabric_money(row.value(cloth_cells::meter), row.value(cloth_cells::fee)));
}

// Stops at the first failure, so the order of the tests decides which notice the user sees. The
// second part of a refusal names the box or grid concerned.
std::optional<browse::refusal> check_cutting_sheet(const cutting_screen& s) {
    using namespace cutting_notice;
    // Both forms are needed: the empty date mask keeps its slashes when trimmed, so isEmpty alone
    // would miss it.
    if (s.date == calendar::empty_date || s.date.trimmed().isEmpty())
        return browse::refusal{no_date, QStringLiteral("mdate")};
    if (db::read_decimal(s.quantity).is_zero())
        return browse::refusal{no_quantity, QStringLiteral("mquantity")};
    if (s.cloth.empty())
        return browse::refusal{no_fabric, cloth_grid};
    if (s.sizes.empty())
        return browse::refusal{no_size, size_grid};
    if (s.cutters.empty())
        return browse::refusal{no_cutter, cutter_grid};
    if (s.part_text.trimmed().isEmpty())
        return browse::refusal{no_product, QStringLiteral("part_list")};

    // What the columns cannot hold is refused here, not by the database.
    const auto fits = [](const QString& text, const db::column_type& type) {
        return fits_column(db::read_decimal(text), type);
    };
    // Measures the trimmed text because the writer trims these cells too. The code columns share
    // one size, varchar(20): 20 characters pass, 21 are refused.
    const auto too_long = [](const QStringList& row, std::initializer_list<int> cells) {
        for (int c : cells)
            if (row.value(c).trimmed().size() > cutting_columns::code().size)
                return true;
        return false;
    };
    const browse::refusal bad_quantity{text_input::invalid_entry_text, QStringLiteral("mquantity")};
    // The pieces as written, a whole number.
    if (!fits_column(db::read_decimal(s.quantity).rounded(0), cutting_columns::quantity()))
        return bad_quantity;
    if (s.cargah.trimmed().size() > cutting_columns::code().size || s.part_code.trimmed().size() > cutting_columns::code().size)
        return browse::refusal{text_input::invalid_entry_text, QStringLiteral("part_list")};
    for (const QStringList& r : s.sizes)
        if (too_long(r, {size_cells::size}) || !fits(r.value(size_cells::quantity), cutting_columns::quantity()))
            return browse::refusal{text_input::invalid_entry_text, size_grid};
    // Tighter than the money column, whose numeric(15, 2) leaves thirteen digits before the point.
    // Metres of 1,000,000 at a rate of 1,000,000 give 1,000,000,000,000, thirteen digits, and are
    // refused here although money could hold them.
    static const db::column_type twelve_digits = db::types::numeric(12);
    for (const QStringList& r : s.cloth) {
        // Tested before the single cells, so a row with too large a product gets the notice about
        // digits even when one of its figures is also too long.
        if (!fits_column(fabric_money(r.value(cloth_cells::meter), r.value(cloth_cells::fee)), twelve_digits))
            return browse::refusal{too_many_digits, cloth_grid};
        // The money cell is tested by itself as well, since the writer stores that cell's text and
        // does not multiply again.
        if (too_long(r, {cloth_cells::color, cloth_cells::part}) ||
            // The metres as written, at two places.
            !fits_column(db::read_decimal(r.value(cloth_cells::meter)).rounded(2), cutting_columns::meter()) ||
            !fits(r.value(cloth_cells::fee), cutting_columns::fee()) ||
            !fits(r.value(cloth_cells::money), cutting_columns::money()))
            return browse::refusal{text_input::invalid_entry_text, cloth_grid};
    }
    for (const QStringList& r : s.cutters)
        if (too_long(r, {cutter_cells::samat, cutter_cells::person}) ||
            !fits(r.value(cutter_cells::fee), cutting_columns::fee()))
            return browse::refusal{text_input::invalid_entry_text, cutter_grid};
    return std::nullopt;
}

// Only inserts: it removes nothing and ends no transaction. The tables have no unique key on the
// number, so a second call for the same serial would add a second set of rows.
void write_cutting_sheet(db::connection& conn, const cutting_screen& s, qint64 serial, int company) {
    // An empty batch box is stored as 0, the column's default.
    const qint64 batch = s.serial_boresh.trimmed().isEmpty() ? 0 : whole(s.serial_boresh);
    // Columns with no field on the screen get a fixed 0 or empty text. The eight bound values
    // follow the question marks, not the column names one for one, so a column added here needs
    // its mark and its value at the same place.
    conn.exec(QStringLiteral("INSERT INTO tolid_cloth_boresh (serial, date, serial_boresh, part, fee, projeh, quantity, "
                             "cargah, riz, company, attach, batel, part_mavad, color, size, meter, money, minute, second) "
                             "VALUES (?, ?, ?, ?, 0, '', ?, ?, '', ?, '', ?, '', '', '', '', 0, 0, 0)"),
              {serial, s.date, batch, s.part_code.trimmed(), db::read_decimal(s.quantity).to_string(0), s.cargah.trimmed(),
               company, s.batel ? 1 : 0});
    // Raised before use, so the first row gets 1. It starts again for each line table, which keeps
    // the three kinds of lines numbered independently.
    qint64 radif = 0;
    for (const QStringList& r : s.sizes)
        conn.exec(QStringLiteral("INSERT INTO ") + size_table +
                      QStringLiteral(" (serial, company, size, quantity, radif, serial_boresh) VALUES (?, ?, ?, ?, ?, ?)"),
                  {serial, company, r.value(size_cells::size).trimmed(),
                   db::read_decimal(r.value(size_cells::quantity)).to_string(2), ++radif, batch});
    radif = 0;
    // The fabric's name is not stored, only its code; the readers look the name up again, so a
    // renamed part shows its new name on old sheets.
    for (const QStringList& r : s.cloth)
        conn.exec(QStringLiteral("INSERT INTO ") + cloth_table +
                      QStringLiteral(" (serial, company, part, color, meter, fee, money, radif, serial_boresh) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {serial, company, r.value(cloth_cells::part).trimmed(), r.value(cloth_cells::color).trimmed(),
                   // The metres keep two decimals, whatever the column could hold.
                   db::read_decimal(r.value(cloth_cells::meter)).to_string(2),
                   db::read_decimal(r.value(cloth_cells::fee)).to_string(2),
                   db::read_decimal(r.value(cloth_cells::money)).to_string(2), ++radif, batch});
    radif = 0;
    for (const QStringList& r : s.cutters)
        conn.exec(QStringLiteral("INSERT INTO ") + person_table +
                      QStringLiteral(" (serial, company, person, samat, fee, radif, serial_boresh) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {serial, company, r.value(cutter_cells::person).trimmed(), r.value(cutter_cells::samat).trimmed(),
                   db::read_decimal(r.value(cutter_cells::fee)).to_string(2), ++radif, batch});
}

// Text and values grow side by side: the placeholders are positional, so each added condition must
// append its value in the same order.
db::row_set search_cutting_sheets(db::connection& conn, const cutting_filters& f, int company) {
    sheet_where w(company);
    w.serial_range(f.serial_from, f.serial_to);
    w.date_range(f.date_from, f.date_to);
    w.equal(QStringLiteral("H.part"), f.part);
    w.equal(QStringLiteral("H.cargah"), f.cargah);
    w.contains(QStringLiteral("H.attach"), f.attach);
    w.void_marks(f.only_void, f.only_valid);
    // Without this test an empty box would become a search for a number instead of no filter.
    if (!f.serial_boresh.trimmed().isEmpty())
        w.add(QStringLiteral("H.serial_boresh = ?"), whole(f.serial_boresh));

    // Each kind of line must exist, matching its filters: a sheet is listed
    // once however many of its lines match.
    const auto lines = [&](const QString& table, const QString& alias, std::vector<std::pair<QString, QString>> filters) {
        // Added even when the filters are empty, so a sheet lacking one kind of line is left out
        // of every search. Table, alias and column come from the calls below; typed text goes only
        // into values.
        w.sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ") + table + u' ' + alias + QStringLiteral(" WHERE ") + alias +
                 QStringLiteral(".company = H.company AND ") + alias + QStringLiteral(".serial = H.serial");
        // All filters of one call apply to the same line. A sheet with red cloth of fabric 12 and
        // blue cloth of fabric 15 is not found by red together with 15.
        for (const auto& [column, value] : filters)
            if (!value.trimmed().isEmpty()) {
                w.sql += QStringLiteral(" AND ") + alias + u'.' + column + QStringLiteral(" = ?");
                w.values << value.trimmed();
            }
        w.sql += u')';
    };
    lines(cloth_table, QStringLiteral("C"), {{QStringLiteral("color"), f.color}, {QStringLiteral("part"), f.fabric}});
    lines(person_table, QStringLiteral("R"), {{QStringLiteral("person"), f.person}});
    lines(size_table, QStringLiteral("Z"), {{QStringLiteral("size"), f.size}});
    // A sheet whose product code is no longer among the company's parts is not listed, though it
    // can still be read by its number.
    w.sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM stock_part P WHERE P.company = H.company AND P.number = H.part)");
    // The window's result list and its sum pick these columns by name, so the alias part_name and
    // the plain names must stay.
    return conn.query(QStringLiteral("SELECT H.serial, H.date, H.serial_boresh, H.cargah, H.quantity, ") +
                          part_name_of(QStringLiteral("H")) +
                          QStringLiteral(" AS part_name FROM tolid_cloth_boresh H") + w.sql +
                          QStringLiteral(" ORDER BY H.serial"),
                      w.values);
}

screen_rules<cutting_screen> cutting_rules() {
    return {read_cutting_sheet, check_cutting_sheet, write_cutting_sheet};
}

// Reads the stored lines, so edits not yet saved do not reach the print. Only the company and the
// number are tested: an unknown number gives no rows.
db::row_set printed_fabric(db::connection& conn, qint64 serial, int company) {
    return conn.query(QStringLiteral("SELECT ") + part_name_of(QStringLiteral("C")) +
                          QStringLiteral(" AS part_name, C.color, C.meter, C.fee, C.money, C.part, C.radif, C.serial FROM ") +
                          cloth_table + QStringLiteral(" C WHERE C.company = ? AND C.serial = ? ORDER BY C.radif"),
                      {company, serial});
}

}  // namespace garment
