/*
 * Turns a stored request into the text its viewer shows, and writes an approval back to the same
 * tables. The request_kind passed in picks the tables and the reading routine, so goods and
 * purchase requests share one path. read_request gives each line its radif along with its cells,
 * and record_reply uses that number to find the line again. Neither function opens a transaction;
 * record_reply writes through the connection it is given, and the company and user it records come
 * from the login state.
 */
#include "viewers/requests/request_record.h"

#include "automation/cartable/core/inbox.h"
#include "automation/referral_answer/referral_answer_texts.h"
#include "platform/db/connection.h"
#include "platform/db/decimal_text.h"
#include "schema/request_book_routines.h"
#include "startup/login_state.h"
#include "startup/table_helpers.h"
#include "viewers/requests/request_viewer_texts.h"

#include <algorithm>

namespace viewers::requests {

// Built at the first call and kept until the program ends, so callers may hold the reference.
const request_kind& goods_kind() {
    static const request_kind k{true, QStringLiteral("stock_request"), QStringLiteral("stock_request_radif"),
                                QStringLiteral("stock_carbar_control"), 10};
    return k;
}

// The zero at the end is save_kind: record_reply writes no save history for this kind.
const request_kind& purchase_kind() {
    static const request_kind k{false, QStringLiteral("kharid_request"), QStringLiteral("kharid_request_radif"),
                                QStringLiteral("kharid_carbar_control"), 0};
    return k;
}

namespace {

// With no forced digit a zero gives an empty cell, while total_format below always shows at least
// one digit on each side of the point, as in 0.0.
const QString quantity_format = QStringLiteral("###,###.##");
const QString total_format = QStringLiteral("###,##0.0#");

// Compares the text, so only 1 counts as ticked; a null, an empty value or 0 reads as not ticked.
bool ticked(const QVariant& v) { return v.toString().trimmed() == QStringLiteral("1"); }

}  // namespace

request_screen read_request(db::connection& conn, const request_kind& kind, qint64 number, int company) {
    db::condition c;
    c.equal(QStringLiteral("s.serial"), number);
    const db::row_set rows = kind.goods ? schema::stock_request_book(conn, c, company)
                                        : schema::kharid_request_book(conn, c, company);
    request_screen s;
    // Nothing found: the default screen goes back, with found false, no lines and both totals at
    // 0.0.
    if (rows.record_count() == 0)
        return s;
    s.found = true;
    // The head from the first row as it came back.
    request_header& h = s.head;
    h.serial = QString::number(rows.field(QStringLiteral("serial")).toLongLong());
    h.date = rows.text(QStringLiteral("date"));
    h.attach = rows.text(QStringLiteral("attach")).trimmed();
    h.name_person = rows.text(QStringLiteral("name_person")).trimmed();
    h.name_person_ok = rows.text(QStringLiteral("name_person_ok")).trimmed();
    h.tayid_date = rows.text(QStringLiteral("tayid_date"));
    h.tayid = ticked(rows.field(QStringLiteral("tayid")));
    h.batel = ticked(rows.field(QStringLiteral("batel")));
    h.vahead = rows.text(QStringLiteral("vahead"));

    const QStringList fields{QStringLiteral("radif"),    QStringLiteral("part"),     QStringLiteral("part_name"),
                             QStringLiteral("quantity"), QStringLiteral("quantity_ok"), QStringLiteral("center"),
                             QStringLiteral("projeh"),   QStringLiteral("gharar"),   QStringLiteral("description")};
    // Positions in `at` follow the order of `fields`: at[0] is radif, at[3] the requested and
    // at[4] the approved quantity. A field inserted in the middle shifts every index used below.
    std::vector<int> at;
    for (const QString& f : fields)
        at.push_back(rows.column_index(f));
    // Pointers are sorted instead of the rows, so `rows` must stay alive and unchanged until the
    // lines are built.
    std::vector<const QVariantList*> ordered;
    ordered.reserve(rows.rows().size());
    for (const QVariantList& r : rows.rows())
        ordered.push_back(&r);
    // Compares radif as a number, so 9 comes before 10; lines with equal numbers keep the order in
    // which they were read.
    std::stable_sort(ordered.begin(), ordered.end(), [radif = at[0]](const QVariantList* a, const QVariantList* b) {
        return a->value(radif).toLongLong() < b->value(radif).toLongLong();
    });
    db::decimal total, total_ok;
    s.lines.reserve(ordered.size());
    for (const QVariantList* p : ordered) {
        const QVariantList& r = *p;
        // The totals add the decimals themselves, not the formatted cells, so the display format
        // cannot affect them.
        const db::decimal quantity = db::decimal::from_variant(r.value(at[3]));
        const db::decimal quantity_ok = db::decimal::from_variant(r.value(at[4]));
        total += quantity;
        total_ok += quantity_ok;
        // The format leaves a zero approved quantity empty.
        s.lines.push_back({r.value(at[0]).toLongLong(),
                           {r.value(at[1]).toString().trimmed(), r.value(at[2]).toString().trimmed(),
                            db::formatted_text(quantity, quantity_format),
                            db::formatted_text(quantity_ok, quantity_format),
                            r.value(at[5]).toString().trimmed(), r.value(at[6]).toString().trimmed(),
                            r.value(at[7]).toString().trimmed(), r.value(at[8]).toString().trimmed()}});
    }
    s.total = db::formatted_text(total, total_format);
    s.total_ok = db::formatted_text(total_ok, total_format);
    return s;
}

db::decimal approved_quantity(const QString& typed) {
    // For example, 12.345 becomes 12.35, and an emptied cell becomes 0.
    return db::read_decimal(typed).rounded(2);
}

void record_reply(db::connection& conn, const request_kind& kind, qint64 number, bool approved,
                  const std::vector<approved_line>& lines, const cartable::answer_stamp& stamp,
                  const QString& log_attach) {
    const startup::login_state_values& login = startup::login_state();
    const int company = login.active_company;
    if (approved) {
        // The values follow the question marks in order; tayid is a literal 1 and takes none.
        conn.exec(QStringLiteral("UPDATE ") + kind.head_table +
                      QStringLiteral(" SET attach_ok = ?, tayid = 1, tayid_date = ?, person_ok = ?, "
                                     "name_person_ok = ? WHERE company = ? AND serial = ?"),
                  {stamp.pasokh, stamp.return_date, QString(), login.active_user_name.trimmed(), company, number});
        // Company, serial and radif together pick the line. Should two lines of a request share a
        // radif, both would end with the value written last.
        const QString update = QStringLiteral("UPDATE ") + kind.line_table +
                               QStringLiteral(" SET quantity_ok = ? WHERE company = ? AND serial = ? AND radif = ?");
        for (const approved_line& l : lines)
            conn.exec(update, {approved_quantity(l.typed).to_variant(), company, number, l.radif});
    }
    // From here on the steps run for a refusal too.
    if (kind.save_kind != 0)
        startup::save_document_snapshot(conn, number, kind.save_kind, texts::saved_word);
    startup::write_action_row(conn, referral_answer::texts::answered_word, log_attach, kind.area_log);
}

}  // namespace viewers::requests
