/*
 * Turns the stored rows of one purchase invoice or return into an invoice_screen, which the view
 * can show without further reading of lines. Both public readers pass a document_rule to one
 * shared function, which reads the head first, then all serials into a hash, then the lines one by
 * one, looking up each line's serials as it goes. Each line yields display texts and, in parallel
 * lists, its exact figures. The lists are sorted together at the end, so one index means the same
 * line in all of them.
 */
#include "viewers/purchase/purchase_document.h"

#include "platform/db/condition.h"
#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "schema/sale_book_routines.h"
#include "viewers/kit/document_rows.h"
#include "viewers/totals/figures.h"

#include <QHash>

#include <type_traits>
#include <utility>

namespace viewers::purchase {

// The order is a contract: read_purchase_document streams its cells in this order, and the view's
// line_columns ties captions, widths and fixed column indices to it. A field inserted in the
// middle must be inserted at the same place in both.
const QStringList& invoice_line_fields() {
    static const QStringList f{
        QStringLiteral("part"),        QStringLiteral("part_name"),   QStringLiteral("quantity"),
        QStringLiteral("carton"),      QStringLiteral("fee"),         QStringLiteral("amount"),
        QStringLiteral("request"),     QStringLiteral("center"),      QStringLiteral("projeh"),
        QStringLiteral("expire_date"), QStringLiteral("tolid_date"),  QStringLiteral("lot_number"),
        QStringLiteral("dollar"),      QStringLiteral("no_dollar"),   QStringLiteral("dollar_convert"),
        QStringLiteral("gharar"),      QStringLiteral("dabir"),       QStringLiteral("no_dabir"),
        QStringLiteral("dish"),        QStringLiteral("dish_serial"), QStringLiteral("description"),
        QStringLiteral("dish_serial_first"), QStringLiteral("serial_in"), QStringLiteral("serial_out"),
        QStringLiteral("date1"),       QStringLiteral("date2"),       QStringLiteral("attach"),
        QStringLiteral("quantity_serial"), QStringLiteral("amtiyaz"), QStringLiteral("sample1"),
        QStringLiteral("sample2")};
    return f;
}

namespace {

using totals::blank_zero;
using totals::pictured;
namespace pictures = totals::pictures;

QString stored(const QVariant& v) { return stored_text(v); }
// A figure cell: empty when the stored figure is zero, otherwise the figure
// through its picture.
QString figure_cell(const QVariant& v, const db::decimal& figure, const QString& picture) {
    // The test is on the stored value, not on the figure passed in, which may already have had its
    // sign turned.
    if (totals::stored_zero(v))
        return {};
    return pictured(figure, picture);
}
QString figure_cell(const QVariant& v, const QString& picture) {
    return figure_cell(v, db::decimal::from_variant(v), picture);
}

// A line's serials, each column's texts joined by ";" as they come.
struct serial_lists {
    QString in, out, date1, date2, attach;
    bool any = false;
    // Values 0 and 1 of a row are the part and the line number, so the five texts start at value
    // 2. The separator depends on an earlier row having been added, not on the text being filled:
    // serials A and B, of which only B has a date, give "A;B" and ";date". The nth entry thus
    // belongs to the same serial in all five lists.
    void add(const QVariantList& e) {
        QString* texts[5] = {&in, &out, &date1, &date2, &attach};
        for (int c = 0; c < 5; ++c) {
            QString& joined = *texts[c];
            if (any)
                joined += u';';
            joined += stored(e.value(c + 2));
        }
        any = true;
    }
};

}  // namespace

// Both return kinds are searched together, since a caller gives only the number and not the year
// the goods came from.
const std::vector<int>& return_kinds() {
    static const std::vector<int> k{return_of_earlier_year, return_of_this_year};
    return k;
}

namespace {

// What tells the two documents apart: their kinds, the sign of their lines.
struct document_rule {
    std::vector<int> kinds;
    bool returned = false;
};

// Where each column of a line stands in the routine's line columns.
namespace at_line = schema::sale_line_column;

// Takes its values from the row set's fields by column name, so the order of the query's columns
// does not matter here. Some texts are trimmed of padding, others are kept just as stored.
invoice_head read_head(const db::row_set& rows, bool returned) {
    auto field = [&rows](const char* name) { return rows.field(QString::fromLatin1(name)); };
    auto trimmed = [&field](const char* name) { return stored(field(name)).trimmed(); };
    invoice_head h;
    h.taxid = stored(field("taxid"));
    h.serial = QString::number(field("serial").toLongLong());
    h.factor = stored(field("factor"));
    h.date = stored(field("date"));
    h.attach = trimmed("attach");
    // Going through an int makes a null or empty value "0", the text the view compares with to
    // choose the picture of its button.
    h.final_text = QString::number(field("final").toInt());
    h.in_out = trimmed("in_out");
    h.control_green = ticked(field("control_green"));
    h.control_red = ticked(field("control_red"));
    h.person_name = trimmed("person_name");
    h.person_sale_name = trimmed("person_sale_name");
    h.stock_name = trimmed("stock_name");
    h.moein = stored(field("moein"));
    h.name_driver = trimmed("name_driver");
    h.car_driver = trimmed("car_driver");
    h.num_distribute = trimmed("num_distribute");
    h.date_distribute = stored(field("date_distribute"));
    h.date_pool = stored(field("date_pool"));
    h.num_gomrok = stored(field("num_gomrok"));
    h.num_barnameh = stored(field("num_barnameh"));
    h.nasab = ticked(field("nasab"));
    h.batel = ticked(field("batel"));
    h.kind = field("no_sanad").toInt();
    // A return's stock document is the issue that took the goods back out.
    h.stock_issue = returned || field("by_pass").toInt() == 1;
    h.stock_caption = h.stock_issue ? QStringLiteral("حواله انبار") : QStringLiteral("رسيد انبار");
    h.hasab = blank_zero_number(field("hasab"));
    h.sanad_stock = blank_zero_number(field("sanad_stock"));
    return h;
}

// The lines put in line-number order, equal numbers in the order read.
void put_in_line_order(invoice_screen& s, const std::vector<qint64>& numbers) {
    const std::vector<std::size_t> order = line_order(numbers);
    if (order.empty())
        return;
    auto reorder = [&order](auto& v) {
        std::remove_reference_t<decltype(v)> sorted;
        sorted.reserve(v.size());
        // Elements are moved out, so the order must name each index once; a repeated index would
        // yield an emptied element.
        for (std::size_t i : order)
            sorted.push_back(std::move(v[i]));
        v = std::move(sorted);
    };
    reorder(s.lines);
    reorder(s.figures);
    reorder(s.cartons);
    reorder(s.fees);
}

invoice_screen read_purchase_document(db::connection& conn, const document_rule& rule, qint64 number, int company) {
    invoice_screen s;
    db::condition c;
    // The sign of the quantity is part of what identifies the document, so a line of quantity 0
    // belongs to neither an invoice nor a return.
    c.add(rule.returned ? QStringLiteral("sr.quantity < 0") : QStringLiteral("sr.quantity > 0"));
    QStringList kinds;
    QVariantList kind_values;
    for (int k : rule.kinds) {
        kinds << QStringLiteral("s.no_sanad = ?");
        kind_values << k;
    }
    // The parentheses hold the alternatives together beside the other terms. For a return the text
    // is "( s.no_sanad = ? or s.no_sanad = ? )" with the values 6 and 8 bound in that order.
    c.add(QStringLiteral("( ") + kinds.join(QStringLiteral(" or ")) + QStringLiteral(" )"), kind_values);
    c.equal(QStringLiteral("s.serial"), number);
    // The head once, from the first line's row; no line, no document.
    const db::row_set head = schema::sale_list_book_first_head(conn, c, company);
    if (head.record_count() == 0)
        return s;
    s.found = true;
    s.head = read_head(head, rule.returned);

    // Every line's serials in one read, by line number and part.
    QHash<std::pair<qint64, QString>, serial_lists> entries;
    for (int kind : rule.kinds) {
        // For a return both kinds fill the same hash. The part is trimmed here and again when a
        // line is read, as the key must match exactly for the lookup to succeed.
        schema::each_sale_book_serial(conn, kind, number, company, [&entries](const QVariantList& e) {
            entries[{e.value(1).toLongLong(), e.value(0).toString().trimmed()}].add(e);
        });
    }
    // A figure as shown: a return's with its sign turned; empty where the
    // stored figure is zero.
    auto shown_figure = [&rule](const QVariant& v, const QString& picture) {
        if (totals::stored_zero(v))
            return QString();
        const db::decimal d = db::decimal::from_variant(v);
        return pictured(rule.returned ? -d : d, picture);
    };

    static const QVariant none;
    const qsizetype columns = invoice_line_fields().size();
    std::vector<qint64> numbers;
    // One list of texts for every line, packed as soon as it is full: each
    // line is packed as it is read, and a long invoice is held once, as the
    // grid keeps it.
    QStringList cells;
    cells.reserve(columns);
    schema::each_sale_list_book_line(conn, c, company, [&](const QVariantList& r) {
        // A row shorter than expected gives an invalid variant, read as empty text or zero,
        // instead of an index out of range. The static `none` is there because a reference is
        // returned.
        auto at = [&r](int c) -> const QVariant& { return c < r.size() ? r.at(c) : none; };
        auto text = [&](int c) { return stored(at(c)).trimmed(); };
        const QString part = text(at_line::part);
        db::decimal quantity = db::decimal::from_variant(at(at_line::quantity));
        db::decimal amount = db::decimal::from_variant(at(at_line::amount));
        // Turned before anything is formatted or stored, so the cells and the exact figures agree:
        // a stored quantity of -5 is shown and totalled as 5. Packs and price below keep their
        // stored sign.
        if (rule.returned) {
            quantity = -quantity;
            amount = -amount;
        }
        const db::decimal carton = db::decimal::from_variant(at(at_line::carton));
        const db::decimal fee = db::decimal::from_variant(at(at_line::fee));
        const QString dish_serial = text(at_line::dish_serial);
        const qint64 radif = at(at_line::radif).toLongLong();
        // The list is reused for every line and must be emptied first, or the cells of the line
        // before would come first in the packed row.
        cells.clear();
        cells << part
              << text(at_line::part_name)
              << pictured(quantity, pictures::quantity)
              << figure_cell(at(at_line::carton), carton, pictures::carton)
              << figure_cell(at(at_line::fee), fee, pictures::whole)
              << figure_cell(at(at_line::amount), amount, pictures::whole)
              << blank_zero(text(at_line::request_number))
              << blank_zero(text(at_line::center))
              << blank_zero(text(at_line::projeh))
              << stored(at(at_line::expire_date))
              << stored(at(at_line::tolid_date))
              << text(at_line::lot_number)
              << shown_figure(at(at_line::dollar), pictures::quantity)
              << text(at_line::no_dollar)
              << figure_cell(at(at_line::dollar_convert), pictures::rate)
              << text(at_line::gharar)
              << blank_zero_number(at(at_line::dabir))
              << text(at_line::no_dabir)
              << text(at_line::dish)
              << dish_serial
              << text(at_line::description)
              << dish_serial;
        // constFind adds no entry for a line without serials; such a line gets five empty cells,
        // so that the columns after them do not shift.
        const auto found = entries.constFind({radif, part});
        if (found == entries.constEnd()) {
            cells << QString() << QString() << QString() << QString() << QString();
        } else {
            const serial_lists& l = *found;
            cells << l.in << l.out << l.date1 << l.date2 << l.attach;
        }
        // The last four fields have no source here and stay empty. They complete the count: 22
        // cells from the line, 5 from the serials and these 4 make the 31 fields that the packed
        // row is given as its width.
        cells << QString() << QString() << QString() << QString();
        s.lines.emplace_back(cells, columns);
        s.figures.push_back({part, quantity, amount});
        s.cartons.push_back(carton);
        s.fees.push_back(fee);
        numbers.push_back(radif);
    });
    // Sorting waits until all lines are in, because the rows arrive in the order of the read.
    put_in_line_order(s, numbers);
    return s;
}

}  // namespace

invoice_screen read_purchase_invoice(db::connection& conn, qint64 number, int company) {
    return read_purchase_document(conn, {{2}, false}, number, company);
}

invoice_screen read_purchase_return(db::connection& conn, qint64 number, int company) {
    return read_purchase_document(conn, {return_kinds(), true}, number, company);
}

}  // namespace viewers::purchase
