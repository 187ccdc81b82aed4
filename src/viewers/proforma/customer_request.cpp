/*
 * Reads a request through one joined query and splits the rows into a head, the display texts of
 * the lines and their exact figures; the agent's name comes from look_up_partner afterwards.
 * `lines` and `figures` grow in the same loop, so one index means the same line in both. Values
 * are taken by their position in the SELECT list, so a column added or moved there shifts the
 * numbers used below it.
 */
#include "viewers/proforma/customer_request.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "viewers/kit/document_rows.h"
#include "viewers/totals/figures.h"

namespace viewers::proforma {

// read_customer_request pushes its cells in this same order, so a field added or moved here needs
// the same change there.
const QStringList& request_line_fields() {
    static const QStringList f{QStringLiteral("part"),      QStringLiteral("part_name"), QStringLiteral("quantity"),
                               QStringLiteral("carton"),    QStringLiteral("fee"),       QStringLiteral("amount"),
                               QStringLiteral("takhfif_s"), QStringLiteral("takhfif"),   QStringLiteral("center"),
                               QStringLiteral("projeh"),    QStringLiteral("gharar"),    QStringLiteral("description")};
    return f;
}

request_screen read_customer_request(db::connection& conn, qint64 number, int company) {
    namespace pictures = totals::pictures;
    using totals::pictured;
    request_screen s;
    // Each part passes through coalesce because a null operand can make a whole SQL concatenation
    // null. A missing part leaves its separating space behind, and the trim on the buyer's name
    // below removes those at the ends.
    const QString full_name =
        conn.sql().concat({QStringLiteral("coalesce(f.family, '')"), QStringLiteral("' '"),
                           QStringLiteral("coalesce(f.name, '')"), QStringLiteral("' '"),
                           QStringLiteral("coalesce(f.laghab, '')")});
    // The lines need a part of the company; the buyer may be missing.
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT h.serial, h.date, h.person, h.person_sale, h.attach, h.tayid, h.batel, "
                       "h.control_red, h.control_green, h.factor, h.tasvihe1, h.tasvihe2, h.tasvihe3, h.final, "
                       "CASE WHEN f.serial IS NULL THEN '' ELSE ") +
            full_name +
            QStringLiteral(" END AS person_name, f.no_person, r.radif, r.part, coalesce(p.name, '') AS part_name, "
                           "r.quantity, r.carton, r.fee, r.amount, r.takhfif_s, r.takhfif, r.center, r.projeh, "
                           "r.gharar, r.description "
                           "FROM sale_request h "
                           "JOIN sale_request_radif r ON r.serial = h.serial AND r.company = ? "
                           "JOIN stock_part p ON p.number = r.part AND p.company = ? "
                           "LEFT JOIN file_person f ON f.serial = h.person AND f.company = ? "
                           "WHERE h.serial = ? AND h.company = ? ORDER BY h.serial, r.radif"),
        {company, company, company, number, company});
    // The lines and parts are inner joins, so a head whose lines all drop out yields no row at all
    // and `found` stays false.
    if (rows.record_count() == 0)
        return s;
    s.found = true;
    // The join repeats the head's columns on each line's row, so the first row is enough for the
    // whole head.
    const QVariantList& first = rows.rows().front();
    request_head& h = s.head;
    h.serial = QString::number(first.value(0).toLongLong());
    h.date = stored_text(first.value(1));
    h.attach = stored_text(first.value(4)).trimmed();
    h.tayid = ticked(first.value(5));
    h.batel = ticked(first.value(6));
    h.control_red = ticked(first.value(7));
    h.control_green = ticked(first.value(8));
    h.factor = QString::number(first.value(9).toLongLong());
    h.tasvihe1 = stored_text(first.value(10));
    h.tasvihe2 = stored_text(first.value(11));
    h.tasvihe3 = stored_text(first.value(12));
    h.final_text = QString::number(first.value(13).toInt());
    // Position 14 is the joined name, 2 the code and 15 `no_person`. The left join makes 15 null
    // for a buyer without a partner row, which gives an empty kind and not "0"; the code is still
    // kept.
    h.buyer = {stored_text(first.value(14)).trimmed(), stored_text(first.value(2)),
               first.value(15).isNull() ? QString() : QString::number(first.value(15).toLongLong())};
    // look_up_partner returns the name and code untrimmed, so both are trimmed here.
    const std::optional<partner> agent = look_up_partner(conn, stored_text(first.value(3)), company);
    h.agent = agent ? partner{agent->name.trimmed(), agent->code.trimmed(), agent->kind}
                    : partner{QString(), QString(), QStringLiteral("0")};

    s.lines.reserve(rows.rows().size());
    s.figures.reserve(rows.rows().size());
    for (const QVariantList& r : rows.rows()) {
        auto text = [&r](int i) { return stored_text(r.value(i)).trimmed(); };
        auto figure = [&r](int i) { return db::decimal::from_variant(r.value(i)); };
        // A zero carton count shows empty, as the row shows it once edited.
        s.lines.push_back({text(17), text(18), pictured(figure(19), pictures::quantity), blank_zero_number(r.value(20)),
                           pictured(figure(21), pictures::quantity), pictured(figure(22), pictures::whole),
                           pictured(figure(23), pictures::whole), pictured(figure(24), pictures::whole), text(25),
                           text(26), text(27), text(28)});
        // The order is that of pro_forma_figures, not of the SELECT: `fee`, at position 21, goes
        // last, after quantity, amount and the two discounts.
        s.figures.push_back({figure(19), figure(22), figure(23), figure(24), figure(21)});
    }
    return s;
}

}  // namespace viewers::proforma
