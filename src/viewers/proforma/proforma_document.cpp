/*
 * Builds the pro-forma screen in one pass over the joined rows of schema::sale_list_book. The head
 * is read by name from the current row, and the lines are then walked in `radif` order, each
 * giving one list of cells and one set of exact figures. look_up_partner fills in the five
 * partners the routine does not name, with a query for each code that is neither empty nor zero.
 * read_details is a separate read of another table, and its result can be absent even when the
 * pro-forma is found.
 */
#include "viewers/proforma/proforma_document.h"

#include "platform/db/condition.h"
#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "schema/sale_book_routines.h"
#include "viewers/kit/document_rows.h"
#include "viewers/totals/figures.h"

namespace viewers::proforma {

// read_pro_forma builds its cells by position in this order, so the two lists have to change
// together. The last field, `sample1`, gets an empty string there.
const QStringList& pro_forma_line_fields() {
    static const QStringList f{
        QStringLiteral("part"),        QStringLiteral("part_name"), QStringLiteral("quantity"),
        QStringLiteral("carton"),      QStringLiteral("fee"),       QStringLiteral("amount"),
        QStringLiteral("takhfif_s"),   QStringLiteral("takhfif"),   QStringLiteral("center"),
        QStringLiteral("projeh"),      QStringLiteral("expire_date"), QStringLiteral("dollar"),
        QStringLiteral("no_dollar"),   QStringLiteral("dollar_convert"), QStringLiteral("gharar"),
        QStringLiteral("description"), QStringLiteral("sample1")};
    return f;
}

namespace {

using totals::blank_zero;
using totals::pictured;
namespace pictures = totals::pictures;

constexpr int pro_forma_kind = 3;

QString stored(const QVariant& v) { return stored_text(v); }
// A figure cell through its picture, empty where the figure is 0.
QString figure_cell(const QVariant& v, const QString& picture) {
    const db::decimal figure = db::decimal::from_variant(v);
    // Zero is tested on the decimal and not on the text, so it shows empty however it is stored,
    // be it 0 or 0.00.
    if (figure == db::decimal())
        return {};
    return pictured(figure, picture);
}

}  // namespace

std::optional<partner> look_up_partner(db::connection& conn, const QString& code, int company) {
    const QString trimmed = code.trimmed();
    // Codes such as "" or "0" stand for no partner and return here without a query.
    if (trimmed.isEmpty() || totals::read_number(trimmed) == db::decimal())
        return std::nullopt;
    const db::row_set r =
        conn.query(QStringLiteral("SELECT family, name, laghab, no_person FROM file_person WHERE company = ? AND "
                                  "serial = ?"),
                   {company, trimmed});
    if (r.record_count() == 0)
        return std::nullopt;
    const QVariantList& v = r.rows().front();
    // The name joins family, name and `laghab` with single spaces and is not trimmed, so an empty
    // last part leaves a trailing space. The code goes back as it was passed: " 12 " is searched
    // as "12" but returned as " 12 ". A null `no_person` gives an empty kind.
    return partner{stored(v.value(0)) + QStringLiteral(" ") + stored(v.value(1)) + QStringLiteral(" ") +
                       stored(v.value(2)),
                   code, v.value(3).isNull() ? QString() : QString::number(v.value(3).toLongLong())};
}

pro_forma_screen read_pro_forma(db::connection& conn, qint64 number, int company) {
    pro_forma_screen s;
    db::condition c;
    c.equal(QStringLiteral("s.no_sanad"), pro_forma_kind).equal(QStringLiteral("s.serial"), number);
    db::row_set rows = schema::sale_list_book(conn, c, company);
    if (rows.record_count() == 0)
        return s;
    s.found = true;
    // field() takes no row argument and reads the current row, so the set has to stand on a row
    // before the head is read.
    rows.move_first();
    auto field = [&rows](const char* name) { return rows.field(QString::fromLatin1(name)); };
    auto text = [&field](const char* name) { return stored(field(name)); };
    pro_forma_head& h = s.head;
    h.serial = QString::number(field("serial").toLongLong());
    h.date = text("date");
    h.attach = text("attach").trimmed();
    h.final_text = QString::number(field("final").toInt());
    h.tayid = ticked(field("tayid"));
    h.batel = ticked(field("batel"));
    h.control_red = ticked(field("control_red"));
    h.control_green = ticked(field("control_green"));
    // Here a null `no_person` becomes "0", because a null variant converts to 0; for the partners
    // looked up below it becomes an empty kind.
    h.buyer = {text("person_name"), text("person"), QString::number(field("no_person").toLongLong())};
    h.agent = {text("person_sale_name"), text("person_sale"), QString::number(field("no_person_sale").toLongLong())};
    // In this order: the second to fourth agents, the agent's credit place,
    // the buyer's.
    partner* looked_up[] = {&h.agent2, &h.agent3, &h.agent4, &h.agent_credit, &h.buyer_credit};
    const char* codes[] = {"person_sale2", "person_sale3", "person_sale4", "person_sale_atabar", "person_atabar"};
    // The two arrays run in parallel: index 3 pairs `agent_credit` with `person_sale_atabar`. A
    // code that finds no partner leaves all three texts empty, so the stored code is not kept in
    // the head.
    for (int i = 0; i < 5; ++i)
        *looked_up[i] = look_up_partner(conn, text(codes[i]), company).value_or(partner{});
    h.factor = text("factor");
    h.request = blank_zero_number(field("request"));
    h.request_stock = blank_zero_number(field("request_stock"));
    h.stock_name = text("stock_name").trimmed();
    h.stock_code = text("stock");
    h.center_name = text("center_name").trimmed();
    h.center_code = text("center_sale");

    // The result holds pointers to rows, not copies, so `rows` must stay alive and unchanged until
    // the loop ends.
    const std::vector<const QVariantList*> ordered = lines_in_order(rows, "radif");
    row_fields fields(rows);
    s.lines.reserve(ordered.size());
    s.figures.reserve(ordered.size());
    for (const QVariantList* p : ordered) {
        const QVariantList& r = *p;
        auto at = [&](const char* name) { return fields.at(r, name); };
        auto trimmed = [&](const char* name) { return stored(at(name)).trimmed(); };
        const db::decimal quantity = db::decimal::from_variant(at("quantity"));
        // Carton, `dollar` and `dollar_convert` go through figure_cell and show empty at 0,
        // whereas quantity, fee, amount and the two discounts are always given to their picture.
        // Centre and project are codes, so blank_zero works on their text.
        s.lines.push_back({trimmed("part"),
                           trimmed("part_name"),
                           pictured(quantity, pictures::quantity),
                           figure_cell(at("carton"), pictures::carton),
                           pictured(db::decimal::from_variant(at("fee")), pictures::whole),
                           pictured(db::decimal::from_variant(at("amount")), pictures::whole),
                           pictured(db::decimal::from_variant(at("takhfif_s")), pictures::whole),
                           pictured(db::decimal::from_variant(at("takhfif")), pictures::whole),
                           blank_zero(trimmed("center")),
                           blank_zero(trimmed("projeh")),
                           stored(at("expire_date")),
                           figure_cell(at("dollar"), pictures::whole),
                           trimmed("no_dollar"),
                           figure_cell(at("dollar_convert"), pictures::rate),
                           trimmed("gharar"),
                           trimmed("description"),
                           QString()});
        // These come from the stored values and not from the cells above, so the pictures'
        // formatting cannot alter a total. The fee stands last, as pro_forma_figures declares it.
        s.figures.push_back({quantity, db::decimal::from_variant(at("amount")),
                             db::decimal::from_variant(at("takhfif_s")), db::decimal::from_variant(at("takhfif")),
                             db::decimal::from_variant(at("fee"))});
    }
    return s;
}

std::optional<pro_forma_details> read_details(db::connection& conn, qint64 number, int company) {
    const db::row_set r = conn.query(
        QStringLiteral("SELECT no_pish, date_pish, place_pish, atabar_pish, money_pish, haml_pish FROM sale_pish_add "
                       "WHERE serial = ? AND company = ?"),
        {number, company});
    if (r.record_count() == 0)
        return std::nullopt;
    const QVariantList& v = r.rows().front();
    const QString shipped = stored(v.value(5));
    // The values follow the SELECT order. A null `money_pish` gives an empty text while a stored 0
    // gives "0", and an empty `haml_pish` is replaced by calendar::empty_date.
    return pro_forma_details{stored(v.value(0)),
                             stored(v.value(1)),
                             stored(v.value(2)),
                             stored(v.value(3)).trimmed(),
                             v.value(4).isNull() ? QString() : QString::number(v.value(4).toLongLong()),
                             shipped.isEmpty() ? calendar::empty_date : shipped};
}

}  // namespace viewers::proforma
