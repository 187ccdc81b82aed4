/*
 * Reads one sales document, an invoice or a return, into a sales_screen: the head, the line cells
 * as display text, and the line figures as decimals. One reader serves both; its two wrappers
 * choose the document kinds and whether signs are turned. It starts from the joined rows of the
 * sales routine, then adds further head columns, line discounts and item serials by separate
 * queries, matched to the lines by line number. Cells are placed by position, so the field lists,
 * the order in which the reader builds cells and the positions used by the grid must change
 * together.
 */
#include "viewers/sales/sales_document.h"

#include "platform/db/condition.h"
#include "platform/db/connection.h"
#include "schema/sale_book_routines.h"
#include "viewers/kit/document_rows.h"
#include "viewers/totals/figures.h"

#include <map>
#include <utility>

namespace viewers::sales {

// The 34 field names in cell order; read_sales_document builds its cells in exactly this order.
// The list is built on the first call and shared afterwards, so the returned reference stays
// valid.
const QStringList& sales_line_fields() {
    static const QStringList f = [] {
        QStringList l;
        for (const char* n : {"part", "part_name", "quantity", "carton", "fee", "amount", "takhfif_s", "takhfif",
                              "center", "projeh", "expire_date", "tolid_date", "lot_number", "dollar", "no_dollar",
                              "dollar_convert", "gharar", "dabir", "no_dabir", "dish", "dish_serial", "description",
                              "quantity_first", "dish_serial_first", "part_first", "serial_in", "serial_out", "date1",
                              "date2", "attach", "quantity_serial", "amtiyaz", "sample1", "sample2"})
            l << QString::fromLatin1(n);
        return l;
    }();
    return f;
}

namespace {

using totals::blank_zero;
using totals::stored_zero;
using totals::pictured;
namespace pictures = totals::pictures;

// "no_sanad IN (5, 7)": the document kinds, constants of the program.
QString kinds_clause(const std::vector<int>& kinds) {
    // The numbers go into the text itself, which is acceptable only because they are ints from the
    // program. The list must not be empty, as that would give "IN ()". The column comes first
    // without an alias, so a caller can put "s." in front.
    QStringList k;
    for (int n : kinds)
        k << QString::number(n);
    return QStringLiteral("no_sanad IN (") + k.join(QStringLiteral(", ")) + QLatin1Char(')');
}

using totals::blank_zero_number;
using totals::figure_cell;
QString stored(const QVariant& v) { return totals::stored_text(v); }
// Only 1 counts as ticked; null reads as 0 and gives false, and so does any other number.
bool ticked(const QVariant& v) { return v.toInt() == 1; }

// Six parallel lists: each serial adds one entry to every list, blank or not, so entry n of each
// belongs to the same serial.
struct serial_lists {
    QStringList in, out, date1, date2, attach, quantity;
};

}  // namespace

// Gives family, name and laghab, each trimmed, with one space between. A zero code returns empty
// without a query, and so does a code with no file_person row. A row that is found gives at least
// the two spaces, so an empty result means that no partner was found, not that the names are
// blank.
QString partner_full_name(db::connection& conn, const QString& code, int company) {
    const QString trimmed = code.trimmed();
    if (totals::read_number(trimmed).is_zero())
        return {};
    const db::row_set r = conn.query(QStringLiteral("SELECT family, name, laghab FROM file_person WHERE company = ? "
                                                    "AND serial = ?") +
                                         conn.sql().top(1),
                                     {company, trimmed});
    if (r.record_count() == 0)
        return {};
    const QVariantList& p = r.rows().front();
    return stored(p.value(0)).trimmed() + QLatin1Char(' ') + stored(p.value(1)).trimmed() + QLatin1Char(' ') +
           stored(p.value(2)).trimmed();
}

const std::vector<int>& sales_return_kinds() {
    static const std::vector<int> k{return_of_earlier_year, return_of_this_year};
    return k;
}

// Without takhfif_s, position 6, there are 33 names and each later field moves down by one:
// takhfif is 6 here and 7 in an invoice. The reader drops the same cell from a return's lines.
const QStringList& return_line_fields() {
    static const QStringList f = [] {
        QStringList l = sales_line_fields();
        l.removeAll(QStringLiteral("takhfif_s"));
        return l;
    }();
    return f;
}

sales_screen read_sales_invoice(db::connection& conn, qint64 number, int company) {
    return read_sales_document(conn, number, company, {1}, false);
}

sales_screen read_sales_return(db::connection& conn, qint64 number, int company) {
    return read_sales_document(conn, number, company, sales_return_kinds(), true);
}

// The flag returned has to match the kinds passed: it selects negative lines instead of positive
// ones, turns signs for display and leaves out the company discount.
sales_screen read_sales_document(db::connection& conn, qint64 number, int company, const std::vector<int>& kinds,
                                 bool returned) {
    sales_screen s;
    const QString kind_is = kinds_clause(kinds);
    db::condition c;
    // A line with quantity 0 meets neither condition, so a document with no other lines comes back
    // as not found.
    c.add(returned ? QStringLiteral("sr.quantity < 0") : QStringLiteral("sr.quantity > 0"))
        .add(QStringLiteral("s.") + kind_is)
        .equal(QStringLiteral("s.serial"), number);
    db::row_set rows = schema::sale_list_book(conn, c, company);
    if (rows.record_count() == 0)
        return s;
    s.found = true;
    // The head is taken from the first row, since the routine repeats the head's columns on each
    // line. The two lambdas below read whichever row is current.
    rows.move_first();
    auto field = [&rows](const char* name) { return rows.field(QString::fromLatin1(name)); };
    auto trimmed = [&field](const char* name) { return stored(field(name)).trimmed(); };
    sales_head& h = s.head;
    // A null number reads as 0, so the serial here and the final text below show "0" rather than a
    // blank.
    h.serial = QString::number(field("serial").toLongLong());
    h.factor = trimmed("factor");
    h.date = stored(field("date"));
    h.attach = trimmed("attach");
    h.final_text = QString::number(field("final").toInt());
    h.person_name = trimmed("person_name");
    h.person_sale_name = trimmed("person_sale_name");
    h.stock_name = trimmed("stock_name");
    h.center_name = trimmed("center_name");
    h.moein = stored(field("moein"));
    h.person = stored(field("person"));
    h.person_sale = stored(field("person_sale"));
    h.batel = ticked(field("batel"));
    h.control_red = ticked(field("control_red"));
    h.control_green = ticked(field("control_green"));
    h.nasab = ticked(field("nasab"));
    h.name_driver = stored(field("name_driver"));
    h.car_driver = stored(field("car_driver"));
    h.num_distribute = stored(field("num_distribute"));
    h.date_distribute = stored(field("date_distribute"));
    h.date_pool = stored(field("date_pool"));
    h.num_gomrok = stored(field("num_gomrok"));
    h.num_barnameh = stored(field("num_barnameh"));
    h.taxid = stored(field("taxid"));
    h.kind = field("no_sanad").toInt();
    // A return's goods come back into the store: its stock document is a receipt.
    h.stock_receipt = returned || field("by_pass").toInt() != 0;
    h.hasab = blank_zero_number(field("hasab"));
    h.sanad_stock = blank_zero_number(field("sanad_stock"));

    // The head's sales columns the routine does not carry.
    const db::row_set more = conn.query(
        QStringLiteral("SELECT person_sale2, person_sale3, person_sale4, person_sale_atabar, person_atabar, inp, inty, "
                       "tasviyeh, pish_par, shoab, pos, tayid, tax_gharar, in_out FROM sale_book "
                       "WHERE company = ? AND ") +
            kind_is + QStringLiteral(" AND serial = ?") + conn.sql().top(1),
        {company, number});
    // Without a row the fields below keep their defaults. The indexes into m follow the order of
    // the SELECT: 0 to 4 are the partner codes, 5 is inp and 13 is in_out.
    if (more.record_count() > 0) {
        const QVariantList& m = more.rows().front();
        QString* codes[5] = {&h.person_sale2_code, &h.person_sale3_code, &h.person_sale4_code,
                             &h.person_sale_atabar_code, &h.person_atabar_code};
        QString* names[5] = {&h.person_sale2, &h.person_sale3, &h.person_sale4, &h.person_sale_atabar,
                             &h.person_atabar};
        // Each nonzero code costs one query. A code is kept only if its name was found: "120" with
        // a partner row gives the name and "120", while "0" or an unknown code leaves both empty.
        for (int i = 0; i < 5; ++i) {
            *names[i] = partner_full_name(conn, stored(m.value(i)), company);
            *codes[i] = names[i]->isEmpty() ? QString() : stored(m.value(i));
        }
        h.inp = stored(m.value(5));
        h.inty = stored(m.value(6));
        h.tasviyeh = stored(m.value(7)).trimmed();
        h.pish_par = pictured(db::decimal::from_variant(m.value(8)), pictures::whole);
        h.shoab = stored(m.value(9));
        h.pos = ticked(m.value(10));
        h.tayid = ticked(m.value(11));
        h.tax_gharar = stored(m.value(12));
        h.in_out = stored(m.value(13)).trimmed();
    }

    // The lines' sales columns, by line number.
    std::map<qint64, QVariantList> line_more;
    // Column 0, radif, is the key. emplace keeps the first row if a line number comes twice.
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT radif, takhfif_s, takhfif, amtiyaz FROM sale_book_radif "
                                   "WHERE company = ? AND ") +
                        kind_is + QStringLiteral(" AND serial = ?"),
                    {company, number})
             .rows())
        line_more.emplace(r.value(0).toLongLong(), r);

    // Every line's serials in one read, by line number and part.
    std::map<std::pair<qint64, QString>, serial_lists> entries;
    // The ORDER BY puts the serials of each line in radif order, which becomes their order in the
    // joined cells.
    for (const QVariantList& e :
         conn.query(QStringLiteral("SELECT part, radif_sale, serial_in, serial_out, date1, date2, attach, quantity "
                                   "FROM sale_book_serial WHERE company = ? AND ") +
                        kind_is + QStringLiteral(" AND serial = ? ORDER BY radif_sale, radif"),
                    {company, number})
             .rows()) {
        // The part is trimmed here and in the lookup below; padding on one side only would make
        // the lookup miss. The first serial of a line creates its empty lists.
        serial_lists& l = entries[{e.value(1).toLongLong(), e.value(0).toString().trimmed()}];
        l.in << stored(e.value(2));
        l.out << stored(e.value(3));
        l.date1 << stored(e.value(4));
        l.date2 << stored(e.value(5));
        l.attach << stored(e.value(6));
        l.quantity << totals::read_number(stored(e.value(7))).to_string();
    }

    // ordered holds pointers to the row lists, so rows must stay alive and unchanged until the
    // loop has ended.
    row_fields fields(rows);
    auto at = [&fields](const QVariantList& r, const char* name) { return fields.at(r, name); };
    const std::vector<const QVariantList*> ordered = lines_in_order(rows, "radif");
    s.lines.reserve(ordered.size());
    s.figures.reserve(ordered.size());
    const QString sep = QStringLiteral(";");
    for (const QVariantList* p : ordered) {
        const QVariantList& r = *p;
        auto text = [&](const char* name) { return stored(at(r, name)).trimmed(); };
        const qint64 radif = at(r, "radif").toLongLong();
        // A line without a row in sale_book_radif is still shown; its discounts and amtiyaz are
        // then read from nulls.
        const auto extra = line_more.find(radif);
        const QVariantList none{QVariant(), QVariant(), QVariant(), QVariant()};
        const QVariantList& x = extra == line_more.end() ? none : extra->second;
        const QString part = text("part");
        const QString dish_serial = text("dish_serial");
        // A return stores its quantity, amount and foreign amount negative
        // and is shown with their sign turned.
        const db::decimal stored_quantity = db::decimal::from_variant(at(r, "quantity"));
        // In a return a stored quantity of -3 and amount of -1500 become 3 and 1500; an invoice
        // passes through unchanged. Carton, price and line discount are taken as stored.
        auto turned = [returned](const db::decimal& d) { return returned ? -d : d; };
        const db::decimal quantity = turned(stored_quantity);
        const db::decimal amount = turned(db::decimal::from_variant(at(r, "amount")));
        const QVariant dollar = at(r, "dollar");
        // The order is that of sales_line_fields(). x.value(1) and x.value(2) are takhfif_s and
        // takhfif from the line query. A zero amount or foreign amount is shown blank. The last
        // three cells repeat quantity, dish serial and part for the hidden columns, and that
        // quantity keeps its stored sign: a return showing 3 holds -3 there.
        QStringList cells{part,
                          text("part_name"),
                          pictured(quantity, pictures::quantity),
                          figure_cell(at(r, "carton"), pictures::carton),
                          figure_cell(at(r, "fee"), pictures::whole),
                          stored_zero(at(r, "amount")) ? QString() : pictured(amount, pictures::whole),
                          figure_cell(x.value(1), pictures::whole),
                          figure_cell(x.value(2), pictures::whole),
                          blank_zero(text("center")),
                          blank_zero(text("projeh")),
                          stored(at(r, "expire_date")),
                          stored(at(r, "tolid_date")),
                          text("lot_number"),
                          stored_zero(dollar)
                              ? QString()
                              : pictured(turned(db::decimal::from_variant(dollar)), pictures::quantity),
                          text("no_dollar"),
                          figure_cell(at(r, "dollar_convert"), pictures::rate),
                          text("gharar"),
                          blank_zero_number(at(r, "dabir")),
                          text("no_dabir"),
                          text("dish"),
                          dish_serial,
                          text("description"),
                          // The stored figure, alike on either back end.
                          totals::signed_text(stored_quantity).trimmed(),
                          dish_serial,
                          part};
        const auto found = entries.find({radif, part});
        if (found == entries.end()) {
            // Six blanks stand in for the serial columns, 25 to 30, so that the cells after them
            // keep their positions.
            for (int i = 0; i < 6; ++i)
                cells << QString();
        } else {
            // Blank entries are joined too: dates "D1" and blank give "D1;", so all six cells
            // split into the same number of parts.
            const serial_lists& l = found->second;
            cells << l.in.join(sep) << l.out.join(sep) << l.date1.join(sep) << l.date2.join(sep) << l.attach.join(sep)
                  << l.quantity.join(sep);
        }
        // Positions 31 to 33: amtiyaz, then two blanks for sample1 and sample2. The removal for
        // returns comes after this, when the line is complete, and takes out position 6,
        // takhfif_s, to match return_line_fields().
        cells << totals::signed_text(db::decimal::from_variant(x.value(3))) << QString() << QString();
        // A return has no company discount.
        if (returned)
            cells.removeAt(6);
        // cells is moved from here and must not be used further down.
        s.lines.push_back(std::move(cells));
        // One entry for each entry of s.lines, at the same index. These are the decimals
        // themselves, not the formatted text, with quantity and amount already turned for a return
        // and its company discount left at the default decimal.
        s.figures.push_back({quantity, db::decimal::from_variant(at(r, "carton")), db::decimal::from_variant(at(r, "fee")),
                             amount, returned ? db::decimal() : db::decimal::from_variant(x.value(1)),
                             db::decimal::from_variant(x.value(2))});
    }
    return s;
}

}  // namespace viewers::sales
