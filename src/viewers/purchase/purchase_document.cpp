#include "viewers/purchase/purchase_document.h"

#include "platform/db/condition.h"
#include "platform/db/decimal.h"
#include "schema/sale_book_routines.h"
#include "viewers/kit/document_rows.h"
#include "viewers/totals/figures.h"

#include <map>
#include <utility>

namespace viewers::purchase {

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
// Whether a stored value's text is empty or "0" (blanks aside), a whole
// number's told without writing its text.
bool stored_blank(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong: return v.toLongLong() == 0;
    case QMetaType::QString: {
        const QStringView t = QStringView(*static_cast<const QString*>(v.constData())).trimmed();
        return t.isEmpty() || t == u"0";
    }
    default: return blank_zero(stored(v)).isEmpty();
    }
}
// A figure cell: empty when its stored text is "0", otherwise the figure
// through its picture.
QString figure_cell(const QVariant& v, const db::decimal& figure, const QString& picture) {
    if (stored_blank(v))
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

invoice_screen read_purchase_document(db::connection& conn, const document_rule& rule, qint64 number, int company) {
    invoice_screen s;
    db::condition c;
    c.add(rule.returned ? QStringLiteral("sr.quantity < 0") : QStringLiteral("sr.quantity > 0"));
    QStringList kinds;
    QVariantList kind_values;
    for (int k : rule.kinds) {
        kinds << QStringLiteral("s.no_sanad = ?");
        kind_values << k;
    }
    c.add(QStringLiteral("( ") + kinds.join(QStringLiteral(" or ")) + QStringLiteral(" )"), kind_values);
    c.equal(QStringLiteral("s.serial"), number);
    db::row_set rows = schema::sale_list_book(conn, c, company);
    if (rows.record_count() == 0)
        return s;
    s.found = true;
    rows.move_first();
    auto field = [&rows](const char* name) { return rows.field(QString::fromLatin1(name)); };
    auto trimmed = [&field](const char* name) { return stored(field(name)).trimmed(); };
    invoice_head& h = s.head;
    h.taxid = stored(field("taxid"));
    h.serial = QString::number(field("serial").toLongLong());
    h.factor = stored(field("factor"));
    h.date = stored(field("date"));
    h.attach = trimmed("attach");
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
    h.stock_issue = rule.returned || field("by_pass").toInt() == 1;
    h.stock_caption = h.stock_issue ? QStringLiteral("حواله انبار") : QStringLiteral("رسيد انبار");
    h.hasab = blank_zero_number(field("hasab"));
    h.sanad_stock = blank_zero_number(field("sanad_stock"));

    // Every line's serials in one read, by line number and part.
    std::map<std::pair<qint64, QString>, serial_lists> entries;
    for (int kind : rule.kinds) {
        for (const QVariantList& e : schema::sale_book_serials(conn, kind, number, company).rows())
            entries[{e.value(1).toLongLong(), e.value(0).toString().trimmed()}].add(e);
    }
    // A figure as shown: a return's with its sign turned; empty where the
    // stored text is "0".
    auto shown_figure = [&rule](const QVariant& v, const QString& picture) {
        if (stored_blank(v))
            return QString();
        const db::decimal d = db::decimal::from_variant(v);
        return pictured(rule.returned ? -d : d, picture);
    };

    const std::vector<const QVariantList*> ordered = lines_in_order(rows, "radif");
    // Each column of the lines found once for all of them.
    auto column = [&rows](const char* name) { return rows.column_index(QString::fromLatin1(name)); };
    const int c_part = column("part"), c_part_name = column("part_name"), c_quantity = column("quantity"),
              c_carton = column("carton"), c_fee = column("fee"), c_amount = column("amount"),
              c_request = column("request_number"), c_center = column("center"), c_projeh = column("projeh"),
              c_expire = column("expire_date"), c_tolid = column("tolid_date"), c_lot = column("lot_number"),
              c_dollar = column("dollar"), c_no_dollar = column("no_dollar"), c_convert = column("dollar_convert"),
              c_gharar = column("gharar"), c_dabir = column("dabir"), c_no_dabir = column("no_dabir"),
              c_dish = column("dish"), c_dish_serial = column("dish_serial"), c_description = column("description"),
              c_radif = column("radif");
    static const QVariant none;
    auto at = [](const QVariantList& r, int c) -> const QVariant& { return c < 0 || c >= r.size() ? none : r.at(c); };
    s.lines.reserve(ordered.size());
    s.figures.reserve(ordered.size());
    s.cartons.reserve(ordered.size());
    s.fees.reserve(ordered.size());
    const qsizetype columns = invoice_line_fields().size();
    // One list of texts for every line, packed as soon as it is full: a long
    // invoice is held once, as the grid keeps it.
    QStringList cells;
    cells.reserve(columns);
    for (const QVariantList* p : ordered) {
        const QVariantList& r = *p;
        auto text = [&](int c) { return stored(at(r, c)).trimmed(); };
        const QString part = text(c_part);
        db::decimal quantity = db::decimal::from_variant(at(r, c_quantity));
        db::decimal amount = db::decimal::from_variant(at(r, c_amount));
        if (rule.returned) {
            quantity = -quantity;
            amount = -amount;
        }
        const db::decimal carton = db::decimal::from_variant(at(r, c_carton));
        const db::decimal fee = db::decimal::from_variant(at(r, c_fee));
        const QString dish_serial = text(c_dish_serial);
        cells.clear();
        cells << part
              << text(c_part_name)
              << pictured(quantity, pictures::quantity)
              << figure_cell(at(r, c_carton), carton, pictures::carton)
              << figure_cell(at(r, c_fee), fee, pictures::whole)
              << figure_cell(at(r, c_amount), amount, pictures::whole)
              << blank_zero(text(c_request))
              << blank_zero(text(c_center))
              << blank_zero(text(c_projeh))
              << stored(at(r, c_expire))
              << stored(at(r, c_tolid))
              << text(c_lot)
              << shown_figure(at(r, c_dollar), pictures::quantity)
              << text(c_no_dollar)
              << figure_cell(at(r, c_convert), pictures::rate)
              << text(c_gharar)
              << blank_zero_number(at(r, c_dabir))
              << text(c_no_dabir)
              << text(c_dish)
              << dish_serial
              << text(c_description)
              << dish_serial;
        const auto found = entries.find({at(r, c_radif).toLongLong(), part});
        if (found == entries.end()) {
            cells << QString() << QString() << QString() << QString() << QString();
        } else {
            const serial_lists& l = found->second;
            cells << l.in << l.out << l.date1 << l.date2 << l.attach;
        }
        cells << QString() << QString() << QString() << QString();
        s.lines.emplace_back(cells, columns);
        s.figures.push_back({part, quantity, amount});
        s.cartons.push_back(carton);
        s.fees.push_back(fee);
    }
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
