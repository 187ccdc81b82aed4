/*
 * Turns stored routing rows into a routing_screen and back, and answers the searches, look-ups and
 * prints that read the same table. A sheet has no record of its own: its header is repeated on
 * every line's row, so reading takes it from the first row and writing puts it on each one.
 * routing_rules hands the read, check and write functions to the sheet kit; the write relies on
 * the check having passed, since it trims and rounds without testing sizes. Lines travel as lists
 * of text in routing_cells order, and sums are kept in decimals.
 */
#include "garment/routing/routing_sheet.h"

#include "base_data/list_routines.h"
#include "garment/routing/routing_tables.h"
#include "garment/sheet/sheet_sql.h"
#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/db/decimal_text.h"

#include <set>

namespace garment {

namespace {


const QString routing_table = QStringLiteral("tolid_cloth_dokht_riz");
const QString lines_grid = QStringLiteral("SSDBGrid2");
// Same order as the routing_cells enum. line_of turns the columns into cells by position, so a
// column added or moved here must be moved in the enum and in line_of too.
const QString line_columns = QStringLiteral("radif, dokht, machine, line1, line2, second, money, attach");

// Makes one grid line from eight consecutive values starting at from: 6 in read_routing_sheet,
// where six header values come first, and 0 in copied_lines, which selects the line columns alone.
QStringList line_of(const QVariantList& r, int from) {
    return {figure_text(r[from]),     cell_text(r[from + 1]), cell_text(r[from + 2]), figure_text(r[from + 3]),
            figure_text(r[from + 4]), figure_text(r[from + 5]), figure_text(r[from + 6]), cell_text(r[from + 7])};
}

QString line_refusal(int position, const QString& what) {
    // The line's position in the grid from 1, then a carriage return.
    return routing_notice::line_error + QString::number(position) + u'\r' + what;
}

}  // namespace

const sheet_kind& routing_kind() {
    static const sheet_kind kind{
        routing_table,
        QStringLiteral("پرونده اطلاعات واحد طراحي & توليد"),
        {{routing_table}},
        51,
        QStringLiteral("tolid_cloth_dokht_riz_final"),
        routing_log_text,
        {},
        {QStringLiteral("sum_money1"), QStringLiteral("sum_time1"), QStringLiteral("sum_khat1")},
    };
    return kind;
}

// Joins nothing: the product's part count and name come as two extra values beside the header
// fields, giving h[0] to h[5], and the line columns follow from index 6. Adding a header field
// shifts that offset.
std::optional<routing_screen> read_routing_sheet(db::connection& conn, qint64 serial, int company) {
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT R.serial, R.date, R.batel, R.part, ") + part_count_of(QStringLiteral("R")) +
            QStringLiteral(", ") + part_name_of(QStringLiteral("R")) + QStringLiteral(", ") + line_columns +
            QStringLiteral(" FROM ") + routing_table + QStringLiteral(" R WHERE R.company = ? AND R.serial = ? ORDER BY R.radif"),
        {company, serial});
    // No rows means no such sheet, because a sheet exists only through its lines. It also makes
    // the front() below valid.
    if (rows.record_count() == 0)
        return std::nullopt;
    const QVariantList& h = rows.rows().front();
    routing_screen s;
    s.serial = QString::number(h[0].toLongLong());
    // A blank stored date becomes the empty date pattern, the same value write_routing_sheet
    // stores for a blank one.
    s.date = h[1].toString().trimmed().isEmpty() ? calendar::empty_date : h[1].toString();
    s.batel = h[2].toInt() == 1;
    s.part_code = cell_text(h[3]);
    // With a count of 0 or of 2 and more the name stays empty rather than showing one of several
    // candidates; the code itself is still shown.
    s.part_name = s.part_code.isEmpty() || h[4].toLongLong() != 1 ? QString() : cell_text(h[5]);
    s.part_text = s.part_name;
    s.lines.reserve(std::size_t(rows.record_count()));
    for (const QVariantList& r : rows.rows())
        s.lines.push_back(line_of(r, 6));
    return s;
}

// Reads cells with value(), which gives an empty text for a line shorter than the column, so short
// lines do not run past their end.
routing_sums sums_of(const std::vector<QStringList>& lines) {
    routing_sums t;
    for (const QStringList& l : lines) {
        t.line2 += db::read_decimal(l.value(routing_cells::line2));
        t.second += db::read_decimal(l.value(routing_cells::second));
    }
    return t;
}

// For example, time 45 with multiplier 30 gives 1.5, and 100 with 30 gives 3.333. A tie goes to
// the even digit: 1 / 16 = 0.0625 becomes 0.062. The save writes two decimals, so 3.333 is stored
// as 3.33.
std::optional<QString> balanced_line(const QString& second, const QString& multiplier) {
    const db::decimal time = db::read_decimal(second);
    const db::decimal by = db::read_decimal(multiplier);
    if (time.is_zero() || by.is_zero())
        return std::nullopt;
    return db::plain_text(db::rounded_to_even(time / by, 3));
}

// Reads the whole list and compares trimmed texts here, in the order the list returns them. The
// two columns are found by name, so their position in the list does not matter.
std::optional<QString> machine_rate(db::connection& conn, const QString& machine, int company) {
    const QString wanted = machine.trimmed();
    const db::row_set entries = base_data::file_list_group(conn, 88, company);
    const int text = entries.column_index(QStringLiteral("explain"));
    const int number = entries.column_index(QStringLiteral("number"));
    for (const QVariantList& r : entries.rows())
        if (r[std::size_t(text)].toString().trimmed() == wanted) {
            // An entry without a number gives no rate: the line's own stays.
            const QString rate = r[std::size_t(number)].toString().trimmed();
            // The first entry with the type decides even when its number is blank; a later entry
            // with the same text is not tried.
            return rate.isEmpty() ? std::nullopt : std::optional<QString>(rate);
        }
    return std::nullopt;
}

// Stops at the first refusal, which carries the message and, where one is given, the name of the
// widget concerned. It works on the screen alone and never touches the database.
std::optional<browse::refusal> check_routing_sheet(const routing_screen& s) {
    using namespace routing_notice;
    if (s.part_text.trimmed().isEmpty())
        return browse::refusal{no_product, QStringLiteral("part_list")};
    // A sheet without lines would write no rows and so could not be read back.
    if (s.lines.empty())
        return browse::refusal{no_lines, lines_grid};
    // A number of 0 counts as missing. Missing numbers are looked for in all lines before repeats,
    // so two unnumbered lines are reported as unnumbered and not as repeated.
    for (int i = 0; i < int(s.lines.size()); ++i)
        if (whole(s.lines[std::size_t(i)].value(routing_cells::radif)) == 0)
            return browse::refusal{line_refusal(i + 1, no_radif), {}};
    // The sewing sheets find an operation by product and line number: a
    // number given twice would leave its rate to chance.
    std::set<qint64> seen;
    for (int i = 0; i < int(s.lines.size()); ++i)
        if (!seen.insert(whole(s.lines[std::size_t(i)].value(routing_cells::radif))).second)
            return browse::refusal{line_refusal(i + 1, repeated_radif), {}};

    // Shared by the size checks on the lines; unlike the two refusals above it names the grid but
    // not the line.
    const browse::refusal bad_line{text_input::invalid_entry_text, lines_grid};
    // Sizes are measured on the trimmed text because write_routing_sheet stores it trimmed: outer
    // blanks do not count towards the 20 characters.
    if (s.part_code.trimmed().size() > routing_columns::part().size)
        return browse::refusal{text_input::invalid_entry_text, QStringLiteral("part_list")};
    const auto fits = [](const QString& text, const db::column_type& type) {
        return fits_column(db::read_decimal(text), type);
    };
    for (const QStringList& l : s.lines) {
        if (l.value(routing_cells::dokht).trimmed().size() > routing_columns::dokht().size ||
            l.value(routing_cells::machine).trimmed().size() > routing_columns::machine().size ||
            l.value(routing_cells::attach).trimmed().size() > routing_columns::attach().size)
            return bad_line;
        // The line number and normal count are whole-number columns and are tested apart from the
        // figures, which share numeric(10, 2).
        if (!fits(l.value(routing_cells::radif), routing_columns::radif()) ||
            !fits(l.value(routing_cells::line1), routing_columns::line1()))
            return bad_line;
        for (int c : {routing_cells::line2, routing_cells::second, routing_cells::money})
            if (!fits(l.value(c), routing_columns::figure()))
                return bad_line;
    }
    return std::nullopt;
}

// Only inserts: rows already stored under the serial are left alone, and the number and
// transaction are the caller's concern. The columns final and final_final are not listed, so new
// rows take their declared default of 0.
void write_routing_sheet(db::connection& conn, const routing_screen& s, qint64 serial, int company) {
    const QString date = s.date.trimmed().isEmpty() ? calendar::empty_date : s.date;
    // The bound values follow the column list in order, except khat, which is the literal '' and
    // has no placeholder: fourteen columns, thirteen values. A new column needs its place in the
    // list, in VALUES and in the bound values.
    for (const QStringList& l : s.lines)
        conn.exec(QStringLiteral("INSERT INTO ") + routing_table +
                      QStringLiteral(" (serial, part, khat, machine, dokht, line1, line2, second, company, attach, batel, "
                                     "money, radif, date) VALUES (?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {serial, s.part_code.trimmed(), l.value(routing_cells::machine).trimmed(),
                   l.value(routing_cells::dokht).trimmed(), whole(l.value(routing_cells::line1)),
                   db::read_decimal(l.value(routing_cells::line2)).to_string(2),
                   db::read_decimal(l.value(routing_cells::second)).to_string(2), company,
                   l.value(routing_cells::attach).trimmed(), s.batel ? 1 : 0,
                   db::read_decimal(l.value(routing_cells::money)).to_string(2), whole(l.value(routing_cells::radif)), date});
}

// The order read, check, write matches the members of screen_rules.
screen_rules<routing_screen> routing_rules() { return {read_routing_sheet, check_routing_sheet, write_routing_sheet}; }

// Line numbers come over as stored. If the target grid already has one of them,
// check_routing_sheet refuses the save until it is changed.
std::vector<QStringList> copied_lines(db::connection& conn, qint64 serial, int company) {
    std::vector<QStringList> lines;
    for (const QVariantList& r : conn.query(QStringLiteral("SELECT ") + line_columns + QStringLiteral(" FROM ") +
                                                routing_table +
                                                QStringLiteral(" WHERE company = ? AND serial = ? ORDER BY radif"),
                                            {company, serial})
                                     .rows())
        lines.push_back(line_of(r, 0));
    return lines;
}

// An operation text used on two lines is returned twice. A serial without rows gives an empty
// list.
QStringList sheet_operations(db::connection& conn, qint64 serial, int company) {
    QStringList out;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT dokht FROM ") + routing_table +
                        QStringLiteral(" WHERE company = ? AND serial = ? ORDER BY dokht"),
                    {company, serial})
             .rows())
        out << cell_text(r[0]);
    return out;
}

db::row_set search_routing(db::connection& conn, const routing_filters& f, int company) {
    QString where = QStringLiteral(" WHERE R.company = ?");
    QVariantList values{company};
    // Adds a condition and its value together, so the placeholders and the bound values stay in
    // step. Conditions without a value are appended to where directly.
    const auto add = [&](const QString& condition, const QVariant& value) {
        where += QStringLiteral(" AND ") + condition;
        values << value;
    };
    const auto given = [](const QString& t) { return !t.trimmed().isEmpty(); };
    if (given(f.serial_from))
        add(QStringLiteral("R.serial >= ?"), whole(f.serial_from));
    if (given(f.serial_to))
        add(QStringLiteral("R.serial <= ?"), whole(f.serial_to));
    if (given(f.part))
        add(QStringLiteral("R.part = ?"), f.part.trimmed());
    // The two flags are independent conditions: with both set, batel would have to be 1 and 0 at
    // once and nothing is found.
    if (f.only_void)
        where += QStringLiteral(" AND R.batel = 1");
    if (f.only_valid)
        where += QStringLiteral(" AND R.batel = 0");
    if (given(f.dokht))
        add(QStringLiteral("R.dokht LIKE ? ESCAPE '\\'"), contains_pattern(f.dokht.trimmed()));
    if (given(f.machine))
        add(QStringLiteral("R.machine = ?"), f.machine.trimmed());
    if (given(f.line1))
        add(QStringLiteral("R.line1 = ?"), whole(f.line1));
    // A figure matches the stored value, which keeps two decimals.
    const std::pair<const QString*, const char*> figures[] = {
        {&f.line2, "R.line2 = ?"}, {&f.second, "R.second = ?"}, {&f.money, "R.money = ?"}};
    // A typed 12.504 is searched as 12.50, since a third decimal could never equal a stored
    // figure.
    for (const auto& [text, condition] : figures)
        if (given(*text))
            add(QString::fromLatin1(condition), db::read_decimal(*text).rounded(2).to_variant());
    where += QStringLiteral(" AND EXISTS (SELECT 1 FROM stock_part P WHERE P.company = R.company AND P.number = R.part)");
    // The EXISTS condition drops lines whose product is no longer, or never was, a part of the
    // company. The column names given here are the ones the window's result list and found_sums
    // look up.
    const db::row_set found = conn.query(
        QStringLiteral("SELECT R.serial, ") + part_name_of(QStringLiteral("R")) +
            QStringLiteral(" AS part_name, R.radif, R.dokht, R.machine, R.money, R.line2, R.second FROM ") + routing_table +
            QStringLiteral(" R") + where + QStringLiteral(" ORDER BY R.serial, R.radif"),
        values);
    // The amount is worked out here, exact, not by the database.
    QStringList columns = found.column_names();
    columns << QStringLiteral("amount");
    const int line2 = found.column_index(QStringLiteral("line2"));
    const int money = found.column_index(QStringLiteral("money"));
    // A copy, because found is const and each row is about to get one more value.
    std::vector<QVariantList> rows = db::row_set(found).rows();
    // The amount goes last, matching the name appended to columns: a count of 2.5 at a rate of
    // 1200 gives 3000. It is kept as text, which is why found_sums reads it with read_decimal and
    // the two stored figures with from_variant.
    for (QVariantList& r : rows)
        r.push_back(db::plain_text(db::decimal::from_variant(r[std::size_t(line2)]) *
                               db::decimal::from_variant(r[std::size_t(money)])));
    return db::row_set::of(columns, std::move(rows));
}

// Needs the amount column that search_routing adds, so it fits that result and not a plain query
// of the table.
routing_found_sums found_sums(const db::row_set& rows) {
    routing_found_sums t;
    const int amount = rows.column_index(QStringLiteral("amount"));
    const int second = rows.column_index(QStringLiteral("second"));
    const int line2 = rows.column_index(QStringLiteral("line2"));
    for (const QVariantList& r : rows.rows()) {
        t.amount += db::read_decimal(r[std::size_t(amount)].toString());
        t.second += db::decimal::from_variant(r[std::size_t(second)]);
        t.line2 += db::decimal::from_variant(r[std::size_t(line2)]);
    }
    return t;
}

// The order by serial together with front() picks the smallest sheet number. If that sheet is
// marked void, batel = 0 leaves it out and the next sheet with the same product and line number
// answers.
std::optional<routing_line> find_routing_line(db::connection& conn, const QString& part, qint64 radif, int company) {
    const db::row_set r = conn.query(
        QStringLiteral("SELECT serial, dokht, machine, line2, second, money FROM ") + routing_table +
            QStringLiteral(" WHERE company = ? AND part = ? AND radif = ? AND batel = 0 ORDER BY serial"),
        {company, part.trimmed(), radif});
    if (r.record_count() == 0)
        return std::nullopt;
    const QVariantList& l = r.rows().front();
    return routing_line{l[0].toLongLong(), cell_text(l[1]), cell_text(l[2]), db::decimal::from_variant(l[3]),
                        db::decimal::from_variant(l[4]), db::decimal::from_variant(l[5])};
}

// The selected names are those of the columns in routing_print_layout, hence the alias riz for the
// line number; a changed name would part the layout from its data.
db::row_set printed_routing(db::connection& conn, qint64 serial, int company) {
    return conn.query(QStringLiteral("SELECT radif AS riz, dokht, machine, line2, second, money, serial FROM ") +
                          routing_table + QStringLiteral(" WHERE company = ? AND serial = ? ORDER BY radif"),
                      {company, serial});
}

}  // namespace garment
