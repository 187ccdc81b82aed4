/*
 * Reads, checks, prices, writes and searches the sheets of both units, with the unit choosing the
 * table and the way a line is priced. Checking and writing price their lines through the same
 * price_with, so the amount tested is computed as the amount stored. Sewing prices come from
 * routing_lines, loaded once per sheet; a repair sheet loads none. Writing does not check anything
 * itself, so check_sewing_sheet has to pass first. sewing_rules bundles reading, checking and
 * writing as callbacks for the sheet kit.
 */
#include "garment/sewing/sewing_sheet.h"

#include "garment/sewing/sewing_tables.h"
#include "garment/sheet/sheet_sql.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/statement.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/db/decimal_text.h"
#include "startup/login_state.h"

#include <map>
#include <optional>

namespace garment {

namespace {


const QString line_grid = QStringLiteral("SSDBGrid2");
const QString routing_table = QStringLiteral("tolid_cloth_dokht_riz");

// The routing line a sheet line names: by company, product and line number;
// among several the one of the smallest sheet that is not void, a void one
// only when no other has the number.
struct routing_row {
    QString dokht;
    // The product of money and line2 is the rate price_with gives a sewing line.
    db::decimal money, line2, second;
};

// The product's routing lines by number, read in one statement for a whole
// sheet: the first row of each number in the order above is the one named.
class routing_lines {
public:
    routing_lines(db::connection& conn, const QString& part, int company) {
        // Sorting does the choosing: if number 5 stands on void sheet 3 and on valid sheets 7 and
        // 9, the row of sheet 7 comes first and is kept. A null batel falls into the ELSE branch
        // and sorts with the void ones.
        const db::row_set r = conn.query(
            QStringLiteral("SELECT radif, dokht, money, line2, second FROM ") + routing_table +
                QStringLiteral(" WHERE company = ? AND part = ? ORDER BY CASE WHEN batel = 0 THEN 0 ELSE 1 END, serial"),
            {company, part.trimmed()});
        for (const QVariantList& l : r.rows()) {
            // What is not a whole number (null, a fraction, a text) equals
            // no line number.
            if (l[0].isNull())
                continue;
            bool is_number = false;
            const qint64 radif = l[0].toLongLong(&is_number);
            // A double such as 2.5 also converts to a whole number without an error, so it is
            // compared back with its source. Otherwise it could take the place of a genuine line
            // number in the map.
            if (!is_number || (l[0].typeId() == QMetaType::Double && l[0].toDouble() != double(radif)))
                continue;
            lines_.emplace(radif, routing_row{cell_text(l[1]), db::decimal::from_variant(l[2]),
                                              db::decimal::from_variant(l[3]), db::decimal::from_variant(l[4])});
        }
    }
    // The pointer leads into the map, so it is valid only as long as this object lives. A blank
    // text is turned away before whole() can make a number of it.
    const routing_row* of(const QString& radif) const {
        if (radif.trimmed().isEmpty())
            return nullptr;
        const auto found = lines_.find(whole(radif));
        return found == lines_.end() ? nullptr : &found->second;
    }

private:
    std::map<qint64, routing_row> lines_;  // emplace keeps the first of each number
};

// A line's operation as stored: the text of its number's numeric value; a
// line without an operation stores the empty text, not "0".
QString riz_text(const QString& typed) {
    // Different spellings of one number must become one key: "07" and "7" both give "7". The sums
    // per operation and the SQL comparisons with riz are text comparisons and rely on this form.
    return typed.trimmed().isEmpty() ? QString() : QString::number(whole(typed));
}

db::decimal whole_number(const QString& typed) { return db::read_decimal(typed).rounded(0); }

}  // namespace

// The name is joined into the SQL text, since a table name cannot be a bound parameter. It
// therefore has to stay one of these constants and never come from input.
const QString& sewing_table(sewing_unit unit) {
    static const QString sewing = QStringLiteral("tolid_cloth_dokht");
    static const QString repair = QStringLiteral("tolid_cloth_tamir");
    return unit == sewing_unit::sewing ? sewing : repair;
}

// The table is named here and again in sewing_table(); both must agree, or the kit and the SQL
// below would work on different tables.
const sheet_kind& sewing_kind(sewing_unit unit) {
    // One table holds the header and the lines.
    static const sheet_kind sewing{
        QStringLiteral("tolid_cloth_dokht"),
        QStringLiteral("پرونده اطلاعات دوخت & توليد"),
        {{QStringLiteral("tolid_cloth_dokht")}},
        43,
        QStringLiteral("tolid_cloth_dokht_final"),
        QStringLiteral(" فرم ثبت اطلاعات واحد دوخت به سريال "),
        // The delete adds one blank before the number.
        QStringLiteral(" فرم ثبت اطلاعات واحد دوخت به سريال  "),
        {QStringLiteral("sum_amount"), QStringLiteral("sum_fee"), QStringLiteral("sum_quantity")},
    };
    static const sheet_kind repair{
        QStringLiteral("tolid_cloth_tamir"),
        QStringLiteral("پرونده اطلاعات واحد تعميرات & توليد"),
        {{QStringLiteral("tolid_cloth_tamir")}},
        52,
        QStringLiteral("tolid_cloth_tamir_final"),
        QStringLiteral(" فرم ثبت اطلاعات واحد تعميرات به سريال "),
        QStringLiteral(" فرم ثبت اطلاعات واحد تعميرات به سريال  "),
        {QStringLiteral("sum_amount"), QStringLiteral("sum_fee"), QStringLiteral("sum_quantity")},
    };
    return unit == sewing_unit::sewing ? sewing : repair;
}

std::optional<sewing_screen> read_sewing_sheet(db::connection& conn, sewing_unit unit, qint64 serial, int company) {
    // Text order of riz: "10" before "2", on both back ends alike.
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT ") + batch_head_columns + QStringLiteral(", H.person, H.part, (SELECT max(") +
            person_name_sql(conn.sql(), QStringLiteral("N")) +
            QStringLiteral(") FROM person_person N WHERE N.company = H.company AND N.person = H.person), ") +
            part_count_of(QStringLiteral("H")) + QStringLiteral(", ") + part_name_of(QStringLiteral("H")) +
            QStringLiteral(", H.riz, H.quantity, H.fee, H.second, H.size, H.color FROM ") + sewing_table(unit) +
            QStringLiteral(" H WHERE H.company = ? AND H.serial = ? ORDER BY H.riz"),
        {company, serial});
    // The header exists only as columns repeated on the lines, so a sheet without rows is a sheet
    // that does not exist.
    if (rows.record_count() == 0)
        return std::nullopt;
    // write_sewing_sheet stores the same header values on every row, so the first row can speak
    // for the whole sheet.
    const QVariantList& h = rows.rows().front();
    sewing_screen s;
    read_batch_head(h, s);
    // The indexes follow the SELECT list: the batch head takes 0 to 5, person and part are 6 and
    // 7, the worker's name 8, the part count and name 9 and 10, and the line's own columns 11 to
    // 16. A column added to the head shifts all the later ones.
    s.person = cell_text(h[6]);
    s.part_code = cell_text(h[7]);
    s.person_name = h[8].isNull() ? QString() : h[8].toString().trimmed();
    s.person_text = s.person_name;
    // A code found on no part or on two parts leaves the name empty. The product box is then empty
    // as well, and check_sewing_sheet refuses the sheet until a product is chosen.
    s.part_name = !s.part_code.isEmpty() && h[9].toLongLong() == 1 ? cell_text(h[10]) : QString();
    s.part_text = s.part_name;
    // The operation texts of the product's routing, read once for all lines.
    std::map<qint64, QString> texts;
    // The order is that of routing_lines and must stay so, because emplace keeps the first text of
    // a number and the text shown should belong to the line that sets the rate.
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT radif, dokht FROM ") + routing_table +
                        QStringLiteral(" WHERE company = ? AND part = ? ORDER BY CASE WHEN batel = 0 THEN 0 ELSE 1 END, "
                                       "serial"),
                    {company, s.part_code})
             .rows())
        texts.emplace(r[0].toLongLong(), cell_text(r[1]));
    for (const QVariantList& r : rows.rows()) {
        const QString riz = cell_text(r[11]);
        // An empty riz means no operation and must not be looked up as a number.
        const auto text = riz.isEmpty() ? texts.end() : texts.find(whole(riz));
        // The cells must stand in the order of line_cells, as checking, pricing and writing pick
        // them by that index.
        QStringList line{riz, text == texts.end() ? QString() : text->second, figure_text(r[12]), figure_text(r[13]),
                         figure_text(r[14]), cell_text(r[15]), cell_text(r[16])};
        s.lines.push_back(line);
    }
    return s;
}

namespace {

// Prices one line without touching the database. The routing pointer may be null, which gives a
// sewing line the rate 0.
priced_line price_with(const routing_lines* routing, sewing_unit unit, const QStringList& line) {
    priced_line p;
    p.quantity = whole_number(line.value(line_cells::quantity));
    if (unit == sewing_unit::repair) {
        // The typed rate at its column's places: rounded to a whole rial,
        // the column's largest rate would round past the column and a rate
        // of cents would be stored as one it never was.
        p.fee = db::read_decimal(line.value(line_cells::fee)).rounded(sewing_columns::fee().scale);
        // The rate is rounded before it is multiplied: a typed 12.349 becomes 12.35, and 10 pieces
        // give 123.5, which goes to the even 124. The time keeps its default 0.
        p.money = db::rounded_to_even(p.fee * p.quantity, 0);
        return p;
    }
    const routing_row* r = routing ? routing->of(line.value(line_cells::radif)) : nullptr;
    // The rate typed or shown in the line's fee cell plays no part on a sewing sheet; without a
    // routing line both rate and money come out as 0.
    const db::decimal rate = r ? r->money * r->line2 : db::decimal();
    p.fee = rate.rounded(2);
    // The money uses the unrounded rate, so it can differ from stored fee times quantity. With
    // money 10.33 and line2 1.25 the rate is 12.9125 and the fee 12.91; 1000 pieces give 12912.5,
    // stored as 12912, not 12910.
    p.money = db::rounded_to_even(p.quantity * rate, 0);
    p.second = whole(line.value(line_cells::second));
    return p;
}

// The routing a sheet's lines are priced by: the sewing sheet's only.
std::optional<routing_lines> routing_for(db::connection& conn, sewing_unit unit, const QString& part, int company) {
    // An empty result spares the repair sheet the query and reaches price_with as a null pointer.
    if (unit == sewing_unit::repair)
        return std::nullopt;
    return routing_lines(conn, part, company);
}

}  // namespace

// Loads the product's whole routing to price a single line. For a sheet of many lines, load it
// once and call price_with, as the check and the write do.
priced_line price_line(db::connection& conn, sewing_unit unit, const QString& part, const QStringList& line, int company) {
    const std::optional<routing_lines> routing = routing_for(conn, unit, part, company);
    return price_with(routing ? &*routing : nullptr, unit, line);
}

db::decimal cut_quantity(db::connection& conn, qint64 batch, const QString& part, int company) {
    // Adds up the sizes of all the batch's cutting sheets for the product. The join needs the
    // company as well as the serial, because sheet numbers are counted per company.
    return db::decimal::from_variant(conn.scalar(
        QStringLiteral("SELECT sum(Z.quantity) FROM tolid_cloth_boresh_size Z JOIN tolid_cloth_boresh B "
                       "ON B.serial = Z.serial AND B.company = Z.company "
                       "WHERE B.company = ? AND B.serial_boresh = ? AND B.part = ?"),
        {company, batch, part.trimmed()}));
}

namespace {

const QString sewn_sql = QStringLiteral("SELECT sum(quantity) FROM tolid_cloth_dokht WHERE company = ? AND serial_boresh = ? "
                                        "AND part = ? AND riz = ? AND serial <> ?");

// The values must follow the order of the marks in sewn_sql. The riz is compared as text, so it
// has to be in the form riz_text gives.
db::decimal sewn_sum(db::statement& sum, qint64 batch, const QString& part, const QString& riz, qint64 own, int company) {
    const db::row_set r = sum.fetch({company, batch, part.trimmed(), riz, own});
    return r.record_count() == 0 ? db::decimal() : db::decimal::from_variant(r.rows().front().front());
}

}  // namespace

db::decimal sewn_quantity(db::connection& conn, qint64 batch, const QString& part, const QString& riz, qint64 own,
                          int company) {
    db::statement sum(conn, sewn_sql);
    return sewn_sum(sum, batch, part, riz, own, company);
}

// Returns the first refusal met, with the name of the control it concerns, or nothing when the
// sheet may be written. The tests on the screen's own texts come first; the database is read only
// after every entry fits its column.
std::optional<browse::refusal> check_sewing_sheet(db::connection& conn, sewing_unit unit, const sewing_screen& s,
                                                  int company) {
    using namespace sewing_notice;
    if (s.date.trimmed().isEmpty() || s.date == calendar::empty_date)
        return browse::refusal{no_date, QStringLiteral("mdate")};
    if (s.person.trimmed().isEmpty())
        return browse::refusal{no_worker, QStringLiteral("list_person")};
    // The code can be present while the name is empty, for instance after reading a sheet whose
    // worker is no longer found.
    if (s.person_text.trimmed().isEmpty())
        return browse::refusal{bad_worker, QStringLiteral("list_person")};
    if (s.part_text.trimmed().isEmpty())
        return browse::refusal{no_product, QStringLiteral("part_list")};
    if (s.lines.empty())
        return browse::refusal{no_lines, line_grid};
    for (const QStringList& l : s.lines)
        if (db::read_decimal(l.value(line_cells::quantity)).is_zero())
            return browse::refusal{no_quantity, {}};

    // What the columns cannot hold is refused here, not by the database.
    const auto too_long = [](const QString& text, const db::column_type& type) { return text.trimmed().size() > type.size; };
    const auto fits = [](const QString& text, const db::column_type& type) {
        return fits_column(db::read_decimal(text), type);
    };
    const db::column_type code = sewing_columns::code();
    // Lengths are taken after trimming because these texts are stored trimmed.
    if (too_long(s.person, code) || too_long(s.part_code, code) || too_long(s.cargah, code))
        return browse::refusal{text_input::invalid_entry_text, QStringLiteral("part_list")};
    if (too_long(s.attach, sewing_columns::attach()))
        return browse::refusal{text_input::invalid_entry_text, QStringLiteral("mattach")};
    if (!fits(s.serial_boresh, sewing_columns::whole()))
        return browse::refusal{text_input::invalid_entry_text, QStringLiteral("mserial_boresh")};
    // The operation number is tested as a number and again as the text stored in riz, and the
    // quantity in its rounded form, since that is what gets written.
    for (const QStringList& l : s.lines)
        if (!fits(l.value(line_cells::radif), sewing_columns::whole()) || too_long(riz_text(l.value(line_cells::radif)), code) ||
            !fits(whole_number(l.value(line_cells::quantity)).to_string(), sewing_columns::quantity()) ||
            !fits(l.value(line_cells::fee), sewing_columns::fee()) ||
            !fits(l.value(line_cells::second), sewing_columns::whole()) || too_long(l.value(line_cells::size), code) ||
            too_long(l.value(line_cells::color), code))
            return browse::refusal{text_input::invalid_entry_text, line_grid};

    const qint64 batch = s.serial_boresh.trimmed().isEmpty() ? 0 : whole(s.serial_boresh);
    const bool sewing = unit == sewing_unit::sewing;
    // Batch 0 stands for no batch, as in the column's default, so there are no cut pieces to
    // compare with.
    const bool by_batch = sewing && batch != 0;
    // The screen's lines of one operation go together against the pieces
    // cut: each alone could pass while their sum exceeds the batch.
    std::map<QString, db::decimal> on_screen;
    db::decimal cut;
    if (by_batch) {
        cut = cut_quantity(conn, batch, s.part_code, company);
        for (const QStringList& l : s.lines)
            on_screen[riz_text(l.value(line_cells::radif))] += db::read_decimal(l.value(line_cells::quantity));
    }
    // A new sheet has no stored rows to leave out. Using its displayed number would drop another
    // sheet's pieces from the sum if that number were already taken.
    const qint64 own = s.new_sheet ? 0 : whole(s.serial);
    static const db::column_type twelve_digits = db::types::numeric(12);
    // Prepared once for the sheet's operations: the server plans it once.
    std::optional<db::statement> sewn;
    if (by_batch)
        sewn.emplace(conn, sewn_sql);
    const std::optional<routing_lines> routing = routing_for(conn, unit, s.part_code, company);
    // Each line goes through all its tests before the next one, so a missing operation text on the
    // first line is reported ahead of an excess on the second.
    for (const QStringList& l : s.lines) {
        if (by_batch) {
            const QString riz = riz_text(l.value(line_cells::radif));
            const auto group = on_screen.find(riz);
            // A missing group means an earlier line of the same operation has already passed for
            // all of them.
            if (group != on_screen.end()) {
                // With 30 pieces sewn on other sheets, lines of 50 and 30 on the screen and 100
                // cut, the excess is 30 + 80 - 100 = 10, and the message names that 10. Exactly
                // 100 passes.
                const db::decimal over = sewn_sum(*sewn, batch, s.part_code, riz, own, company) + group->second - cut;
                if (over.sign() > 0)
                    return browse::refusal{(s.new_sheet ? over_cut_new : over_cut_changed) + excess + db::plain_text(over),
                                           line_grid};
                on_screen.erase(group);  // each operation's sum is read once
            }
        }
        if (sewing && l.value(line_cells::dokht).trimmed().isEmpty())
            return browse::refusal{no_operation, line_grid};
        // The amount that will be written must fit its twelve digits, and
        // the rate its column (a routing rate times a large balanced count).
        const priced_line p = price_with(routing ? &*routing : nullptr, unit, l);
        // A rate of 2,500,000 times 500,000 pieces is 1,250,000,000,000, thirteen digits, and is
        // refused although rate and count may each fit.
        if (!fits_column(p.money, twelve_digits) || !fits_column(p.fee, sewing_columns::fee()))
            return browse::refusal{too_many_digits, line_grid};
    }
    return std::nullopt;
}

// Only inserts. Rows already stored under the serial stay, and no unique key stops a second set,
// so the caller must have removed a changed sheet's old rows first.
void write_sewing_sheet(db::connection& conn, sewing_unit unit, const sewing_screen& s, qint64 serial, int company) {
    const qint64 batch = s.serial_boresh.trimmed().isEmpty() ? 0 : whole(s.serial_boresh);
    const std::optional<routing_lines> routing = routing_for(conn, unit, s.part_code, company);
    db::statement insert(conn, QStringLiteral("INSERT INTO ") + sewing_table(unit) +
                                   QStringLiteral(" (serial, date, part, fee, projeh, quantity, cargah, riz, person, company, "
                                                  "attach, batel, money, minute, second, size, color, serial_boresh) "
                                                  "VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)"));
    for (const QStringList& l : s.lines) {
        const priced_line p = price_with(routing ? &*routing : nullptr, unit, l);
        // Sixteen values for sixteen marks, in column order; projeh and minute are literals in the
        // statement. Decimals go as text with fixed places, so they do not pass through a binary
        // double.
        insert.exec({serial, s.date, s.part_code.trimmed(), p.fee.to_string(2), p.quantity.to_string(0), s.cargah.trimmed(),
                     riz_text(l.value(line_cells::radif)), s.person.trimmed(), company, s.attach.trimmed(), s.batel ? 1 : 0,
                     p.money.to_string(0), p.second, l.value(line_cells::size).trimmed(),
                     l.value(line_cells::color).trimmed(), batch});
    }
}

// Builds the conditions from the filled filters, then joins worker and product. DISTINCT keeps
// repeated identical part rows from multiplying a line, but a code stored under two different
// names still lists it twice.
db::row_set search_sewing_sheets(db::connection& conn, sewing_unit unit, const sewing_filters& f, int company) {
    sheet_where w(company);
    w.serial_range(f.serial_from, f.serial_to);
    w.date_range(f.date_from, f.date_to);
    w.equal(QStringLiteral("H.part"), f.part);
    w.equal(QStringLiteral("H.cargah"), f.cargah);
    // The typed number is brought to its stored form, so "07" finds lines saved as "7".
    if (!f.riz.trimmed().isEmpty())
        w.add(QStringLiteral("H.riz = ?"), riz_text(f.riz));
    w.contains(QStringLiteral("H.attach"), f.attach);
    w.equal(QStringLiteral("H.person"), f.person);
    w.void_marks(f.only_void, f.only_valid);
    // A typed 0 counts as no filter, so it does not list the sheets without a batch.
    if (!f.serial_boresh.trimmed().isEmpty() && whole(f.serial_boresh) != 0)
        w.add(QStringLiteral("H.serial_boresh = ?"), whole(f.serial_boresh));
    w.equal(QStringLiteral("H.color"), f.color);
    w.equal(QStringLiteral("H.size"), f.size);
    // One row per line; a line whose worker or product is gone is not listed.
    return conn.query(QStringLiteral("SELECT H.money, H.fee, H.quantity, H.size, H.color, H.cargah, H.riz, "
                                     "H.serial_boresh, P.name AS part_name, ") +
                          person_name_sql(conn.sql(), QStringLiteral("N")) +
                          QStringLiteral(" AS person_name, H.date, H.serial FROM ") + sewing_table(unit) +
                          QStringLiteral(" H JOIN (SELECT DISTINCT company, number, name FROM stock_part) P "
                                         "ON P.company = H.company AND P.number = H.part "
                                         "JOIN person_person N ON N.company = H.company AND N.person = H.person") +
                          w.sql + QStringLiteral(" ORDER BY H.serial"),
                      w.values);
}

// The check holds a reference to conn, which must outlive the returned rules, and asks for the
// active company at each call. Reading and writing use the connection and company they are handed.
screen_rules<sewing_screen> sewing_rules(db::connection& conn, sewing_unit unit) {
    return {[unit](db::connection& c, qint64 serial, int company) { return read_sewing_sheet(c, unit, serial, company); },
            [&conn, unit](const sewing_screen& s) {
                return check_sewing_sheet(conn, unit, s, startup::login_state().active_company);
            },
            [unit](db::connection& c, const sewing_screen& s, qint64 serial, int company) {
                write_sewing_sheet(c, unit, s, serial, company);
            }};
}

db::row_set printed_sewing(db::connection& conn, qint64 serial, int company) {
    // max() folds several routing lines of one number into a single text, so a stored line prints
    // once, with a null text when none matches. The cast is needed because radif is a number and
    // riz a text.
    return conn.query(QStringLiteral("SELECT H.riz, (SELECT max(R.dokht) FROM ") + routing_table +
                          QStringLiteral(" R WHERE R.company = H.company AND R.part = H.part "
                                         "AND CAST(R.radif AS VARCHAR(20)) = H.riz) AS dokht, H.color, H.size, H.quantity, H.serial FROM tolid_cloth_dokht H "
                                         "WHERE H.company = ? AND H.serial = ? ORDER BY H.riz"),
                      {company, serial});
}

}  // namespace garment
