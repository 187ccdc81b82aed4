/*
 * Turns a stock document, receipt or issue, into texts a view can show, without touching a widget.
 * A stock_kind holds what differs between the two, so one reader serves both.
 * read_stock_document() takes the head from the first row, gathers the serial entries in one read
 * and then builds the cells of each line, in the order line_fields() names them. The last two
 * functions serve quantities that come as text, giving their total and the form of a typed one.
 */
#include "viewers/stock/stock_document.h"

#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/db/decimal_text.h"
#include "schema/stock_book_routines.h"
#include "viewers/kit/document_rows.h"

#include <map>
#include <utility>

namespace viewers::stock {

// Built at the first call and kept for the rest of the run, so callers may hold the reference. The
// values are positional and have to follow the member order of stock_kind.
const stock_kind& receipt_kind() {
    static const stock_kind k{1,
                              "i_quantity",
                              QStringLiteral("خريدهاي داخلي"),
                              QStringLiteral("فروشنده"),
                              QStringLiteral("تحويل دهنده"),
                              QStringLiteral("سريال خريد"),
                              QStringLiteral("مرجوعي فروش"),
                              false,
                              false};
    return k;
}

// The nature decides the partner's caption: in_out "فروش" gives "خريدار", any other nature "تحويل
// گيرنده".
const stock_kind& issue_kind() {
    static const stock_kind k{2,
                              "o_quantity",
                              QStringLiteral("فروش"),
                              QStringLiteral("خريدار"),
                              QStringLiteral("تحويل گيرنده"),
                              QStringLiteral("سريال فروش"),
                              QStringLiteral("مرجوعي خريد"),
                              true,
                              true};
    return k;
}

// The names must match the cells of read_stock_document() one for one. There are 19 fixed fields,
// then part_first if the kind keeps it, then five for the serials, which makes 24 or 25; the
// serial fields therefore start at index 19 or 20 and are better found by name.
QStringList line_fields(const stock_kind& kind) {
    QStringList f{QStringLiteral("part"),        QStringLiteral("part_name"),   QStringLiteral("center_name"),
                  QStringLiteral("projeh_name"), QStringLiteral("request"),     QStringLiteral("quantity"),
                  QStringLiteral("center_code"), QStringLiteral("projeh_code"), QStringLiteral("expire_date"),
                  QStringLiteral("tolid_date"),  QStringLiteral("lot_number"),  QStringLiteral("gharar"),
                  QStringLiteral("dabir"),       QStringLiteral("no_dabir"),    QStringLiteral("dish"),
                  QStringLiteral("dish_serial"), QStringLiteral("description"), QStringLiteral("quantity_first"),
                  QStringLiteral("dish_serial_first")};
    if (kind.keeps_part)
        f << QStringLiteral("part_first");
    f << QStringLiteral("serial_in") << QStringLiteral("serial_out") << QStringLiteral("date1")
      << QStringLiteral("date2") << QStringLiteral("attach");
    return f;
}

namespace {

// A stored number shown in a box: empty for 0.
QString blank_zero(const QVariant& v) {
    // Null and text that is no number convert to 0 as well and also give an empty box.
    const qint64 n = v.toLongLong();
    return n == 0 ? QString() : QString::number(n);
}

// Only 1 counts as ticked; null, 0 and other numbers do not.
bool ticked(const QVariant& v) { return v.toInt() == 1; }

// The five lists of a line's serial entries, built as the entries come.
struct serial_lists {
    // The lists grow together, one text per entry, so the same index in all five means the same
    // entry. An empty text still takes its place.
    QStringList in, out, date1, date2, attach;
};

}  // namespace

// Without a matching row the result comes back with found false and no lines. Otherwise the head
// is filled once and each row becomes one line.
stock_screen read_stock_document(db::connection& conn, const stock_kind& kind, qint64 number, int company) {
    stock_screen s;
    db::condition c;
    c.equal(QStringLiteral("s.no_sanad"), kind.no_sanad).equal(QStringLiteral("s.serial"), number);
    db::row_set rows = schema::stock_book_stk(conn, c, company);
    if (rows.record_count() == 0)
        return s;
    s.found = true;
    rows.move_first();
    // The head's values are taken from the first row only.
    stock_header& h = s.head;
    h.serial = QString::number(rows.field(QStringLiteral("serial")).toLongLong());
    h.attach = rows.text(QStringLiteral("attach"));
    if (kind.trims_remarks)
        h.attach = h.attach.trimmed();
    h.date = rows.text(QStringLiteral("date"));
    h.final_text = QString::number(rows.field(QStringLiteral("final")).toInt());
    h.control_green = ticked(rows.field(QStringLiteral("control_green")));
    h.control_red = ticked(rows.field(QStringLiteral("control_red")));
    h.in_out = rows.text(QStringLiteral("in_out")).trimmed();
    // The nature was trimmed above, so padding in the stored text does not upset the comparison.
    h.partner_caption = h.in_out == kind.partner_nature ? kind.partner_for_nature : kind.partner_otherwise;
    h.station = rows.text(QStringLiteral("station")).trimmed();
    h.person_name = rows.text(QStringLiteral("person_name")).trimmed();
    h.person = rows.text(QStringLiteral("person"));
    h.no_person = QString::number(rows.field(QStringLiteral("no_person")).toInt());
    h.stock_name = rows.text(QStringLiteral("stock_name")).trimmed();
    h.stock = rows.text(QStringLiteral("stock"));
    h.ataf = blank_zero(rows.field(QStringLiteral("ataf")));
    h.tolid = blank_zero(rows.field(QStringLiteral("tolid")));
    h.barg = blank_zero(rows.field(QStringLiteral("barg")));
    // Unlike its neighbours this one keeps "0" as text; a value other than 0 selects the caption
    // of a return just below.
    h.no_kharid_forosh = QString::number(rows.field(QStringLiteral("no_kharid_forosh")).toLongLong());
    h.kharid_forosh = blank_zero(rows.field(QStringLiteral("kharid_forosh")));
    h.invoice_caption = h.no_kharid_forosh.toLongLong() != 0 ? kind.return_caption : kind.invoice_caption;
    h.batel = ticked(rows.field(QStringLiteral("batel")));
    h.aslah = ticked(rows.field(QStringLiteral("aslah")));
    h.name_driver = rows.text(QStringLiteral("name_driver"));
    h.car_driver = rows.text(QStringLiteral("car_driver"));
    h.num_distribute = rows.text(QStringLiteral("num_distribute"));
    h.date_distribute = rows.text(QStringLiteral("date_distribute"));
    h.num_gomrok = rows.text(QStringLiteral("num_gomrok"));
    h.num_barnameh = rows.text(QStringLiteral("num_barnameh"));
    h.no_car = rows.text(QStringLiteral("no_car"));
    h.name_barnameh = rows.text(QStringLiteral("name_barnameh"));

    // The entries of every line in one read, by line position and part.
    std::map<std::pair<int, QString>, serial_lists> entries;
    for (const QVariantList& e : schema::stock_book_serials(conn, kind.no_sanad, number, company).rows()) {
        // The key is the line position and the trimmed part, the same pair the loop below looks
        // up. The first entry of a line creates its lists and later ones are appended in the order
        // read. The fields are taken by position, so this depends on the column order of
        // stock_book_serials().
        serial_lists& l = entries[{e.value(1).toInt(), e.value(0).toString().trimmed()}];
        l.in << e.value(2).toString();
        l.out << e.value(3).toString();
        l.date1 << e.value(4).toString();
        l.date2 << e.value(5).toString();
        l.attach << e.value(6).toString();
    }

    // These are pointers into rows, which must stay alive and unchanged until the loop is done.
    const std::vector<const QVariantList*> ordered = lines_in_order(rows, "radif");
    row_fields fields(rows);
    auto at = [&fields](const QVariantList& r, const char* name) { return fields.at(r, name); };
    db::decimal total;
    s.lines.reserve(ordered.size());
    int k = 0;
    for (const QVariantList* p : ordered) {
        const QVariantList& r = *p;
        // Counts the lines from 1 in radif order; it is this count, not the radif itself, that
        // finds the serial entries.
        ++k;
        const QString part = at(r, "part").toString().trimmed();
        const db::decimal quantity = db::decimal::from_variant(at(r, kind.quantity_column));
        // Adds the exact quantity, not the text shown in the cell.
        total = total + quantity;
        const QString dabir = at(r, "dabir").toString().trimmed();
        const QString dish_serial = at(r, "dish_serial").toString().trimmed();
        // The order is that of line_fields(). A dabir of "0" is shown empty. The plain quantity
        // near the end gets a leading blank unless it is negative, so 12.5 becomes " 12.5" and -3
        // stays "-3"; whoever compares it as text must allow for the blank.
        QStringList cells{part,
                          at(r, "part_name").toString().trimmed(),
                          at(r, "center_name").toString().trimmed(),
                          at(r, "projeh_name").toString().trimmed(),
                          blank_zero(at(r, "request_number")),
                          db::formatted_text(quantity, QStringLiteral("###,###.##")),
                          at(r, "center").toString().trimmed(),
                          at(r, "projeh").toString().trimmed(),
                          at(r, "expire_date").toString(),
                          at(r, "tolid_date").toString(),
                          at(r, "lot_number").toString().trimmed(),
                          at(r, "gharar").toString().trimmed(),
                          dabir == QStringLiteral("0") ? QString() : dabir,
                          at(r, "no_dabir").toString().trimmed(),
                          at(r, "dish").toString().trimmed(),
                          dish_serial,
                          at(r, "description").toString().trimmed(),
                          (quantity.sign() < 0 ? QString() : QStringLiteral(" ")) + db::plain_text(quantity),
                          dish_serial};
        if (kind.keeps_part)
            cells << part;
        // A line without entries still gets five empty cells, so that every line has the same
        // width.
        const auto found = entries.find({k, part});
        if (found == entries.end()) {
            cells << QString() << QString() << QString() << QString() << QString();
        } else {
            const QString sep = QStringLiteral(";");
            // Two entries with the incoming serials A and B, of which only the second has a date1
            // D, give "A;B" and ";D": the separators keep the places aligned.
            const serial_lists& l = found->second;
            cells << l.in.join(sep) << l.out.join(sep) << l.date1.join(sep) << l.date2.join(sep)
                  << l.attach.join(sep);
        }
        s.lines.push_back(std::move(cells));
    }
    s.total = db::formatted_text(total, QStringLiteral("###,##0.0#"));
    return s;
}

// Each quantity is rounded to two places before it is added: 1.004 twice gives 2.00, where
// rounding only the sum of 2.008 would give 2.01. The total made while reading adds unrounded
// quantities instead.
QString quantity_total(const std::vector<QString>& cells) {
    db::decimal total;
    for (const QString& c : cells)
        total = total + db::read_decimal(c).rounded(2);
    return db::formatted_text(total, QStringLiteral("###,##0.0#"));
}

// Rounds to two places and makes sure the text contains a decimal point: a plain text of 5 becomes
// "5.", while 12.5 is left as it is.
QString edited_quantity(const QString& typed) {
    const db::decimal value = db::read_decimal(typed).rounded(2);
    QString text = db::plain_text(value);
    if (!text.contains(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

}  // namespace viewers::stock
