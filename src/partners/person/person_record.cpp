/*
 * Reads what the partner card shows: the partner with its child rows, the signatures, the lookup
 * lists and a proposed code, and formats a few stored texts for display. The queries here only
 * select, so nothing in this code changes stored data. The central read sends its statements as
 * one batch and takes the results back by position, so the order of sending and the order of
 * reading must agree. The stamp held against later saves can come from the same batch, which is
 * why its statements are built by a function of their own and put in front.
 */
#include "partners/person/person_record.h"

#include "base_data/list_routines.h"
#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"

namespace partners {
namespace {

// A NULL cell comes out as an empty text rather than being left out, so callers can go on finding
// cells by position.
QStringList trimmed_row(const QVariantList& r) {
    QStringList cells;
    for (const QVariant& v : r)
        cells << v.toString().trimmed();
    return cells;
}

std::vector<QStringList> trimmed_rows(const db::row_set& set) {
    std::vector<QStringList> out;
    out.reserve(set.rows().size());
    for (const QVariantList& r : set.rows())
        out.push_back(trimmed_row(r));
    return out;
}

// The agent's name as the lists show it: family, name and title joined.
QString joined_name(const db::dialect& d, const QString& alias) {
    // The alias is needed where a second table is joined; without one the column names stand bare.
    const QString p = alias.isEmpty() ? QString() : alias + QStringLiteral(".");
    // Each part goes through coalesce because a NULL part could turn the whole joined name into
    // NULL. The outer trim takes off the blanks that an empty part leaves at either end.
    return QStringLiteral("trim(") +
           d.concat({QStringLiteral("trim(coalesce(") + p + QStringLiteral("family, ''))"), QStringLiteral("' '"),
                     QStringLiteral("trim(coalesce(") + p + QStringLiteral("name, ''))"), QStringLiteral("' '"),
                     QStringLiteral("trim(coalesce(") + p + QStringLiteral("laghab, ''))")}) +
           QStringLiteral(")");
}

}  // namespace

// The order is shared: read_person() joins this list into its SELECT and files the i-th value
// under the i-th name.
const QStringList& person_columns() {
    static const QStringList columns = {
        QStringLiteral("serial"),   QStringLiteral("date"),      QStringLiteral("family"),   QStringLiteral("laghab"),
        QStringLiteral("city"),     QStringLiteral("ostan"),     QStringLiteral("mantageh"), QStringLiteral("nahiyeh"),
        QStringLiteral("tabag"),    QStringLiteral("faliat"),    QStringLiteral("bakhsh"),   QStringLiteral("artabat"),
        QStringLiteral("hasab"),    QStringLiteral("address"),   QStringLiteral("attach"),   QStringLiteral("post_code"),
        QStringLiteral("economy"),  QStringLiteral("shenaseh"),  QStringLiteral("nagsh"),    QStringLiteral("tob"),
        QStringLiteral("matrix"),   QStringLiteral("fax1"),      QStringLiteral("fax2"),     QStringLiteral("fax3"),
        QStringLiteral("mobile"),   QStringLiteral("sabat"),     QStringLiteral("internet"), QStringLiteral("e_mail"),
        QStringLiteral("dollat"),   QStringLiteral("kharej"),    QStringLiteral("active"),   QStringLiteral("atabar"),
        QStringLiteral("atabar2"),  QStringLiteral("atabar3"),   QStringLiteral("atabar4"),  QStringLiteral("atabar5"),
        QStringLiteral("atabar_date"), QStringLiteral("person_sale"), QStringLiteral("name"),   QStringLiteral("sex"),
        QStringLiteral("shoghol"),  QStringLiteral("person"),
    };
    return columns;
}

// Five of the tables are matched by the code as text, while pictures and data_public are matched
// by the number that person_code_value() makes of it. In file_shakhes the code stands in the
// person column, not in serial.
std::vector<db::sent_statement> person_stamp_reads(const QString& code, int company, const person_family& family) {
    const QString c = code.trimmed();
    const QString by_serial = QStringLiteral("serial = ? AND company = ?");
    return {db::stamp_read(QStringLiteral("file_person"), by_serial, {c, company}),
            db::stamp_read(QStringLiteral("file_person_tel"), by_serial, {c, company}),
            db::stamp_read(QStringLiteral("file_person_member"), by_serial, {c, company}),
            db::stamp_read(QStringLiteral("file_shakhes"), QStringLiteral("person = ? AND company = ?"), {c, company}),
            db::stamp_read(QStringLiteral("file_person_part"), by_serial, {c, company}),
            {QStringLiteral("SELECT sanad, no_sanad, radif, company, md5(picture) AS picture_digest FROM pictures "
                            "WHERE no_sanad IN (?, ?) AND sanad = ? AND company = ?"),
             {family.signature_kind, family.page_kind, person_code_value(c), company}},
            {QStringLiteral("SELECT sanad, no_sanad, radif, company, path, attach, md5(data) AS data_digest FROM data_public "
                            "WHERE no_sanad = ? AND sanad = ? AND company = ?"),
             {family.attachment_kind, person_code_value(c), company}}};
}

// Collects statements, runs them together, then walks the results with one running index. Only the
// sales agent's name takes a second query, since the agent's code is not known before the
// partner's row has been read.
std::optional<person_record> read_person(db::connection& conn, const person_family& family, const QString& code,
                                         int company, db::record_stamp* stamp) {
    const QString c = code.trimmed();
    // A blank code ends here before any query, and the caller's stamp is left as it was.
    if (c.isEmpty())
        return std::nullopt;
    const qint64 number = person_code_value(c);
    // The stamp first, then the partner and every child row: none of them
    // needs another's rows, so on the server they go in one trip. The stamp
    // is read before what is shown, never after: a change between the two
    // then refuses a save it need not have, but is never taken as read.
    std::vector<db::sent_statement> reads;
    if (stamp)
        reads = person_stamp_reads(c, company, family);
    // The number of stamp statements: 7 when a stamp is wanted, otherwise 0. It is also the
    // position of the partner's own row among the results.
    const std::size_t own = reads.size();
    reads.push_back({QStringLiteral("SELECT ") + person_columns().join(QStringLiteral(", ")) +
                         QStringLiteral(" FROM file_person WHERE no_person = ? AND serial = ? AND company = ?"),
                     {family.no_person, c, company}});
    reads.push_back(
        {QStringLiteral("SELECT tel, mahal FROM file_person_tel WHERE serial = ? AND company = ? ORDER BY radif"),
         {c, company}});
    // A family without members does not send this query. The reading below must skip it under the
    // same condition, or each later list would be filled with its neighbour's rows.
    if (family.members)
        reads.push_back({QStringLiteral("SELECT sex, laghab, name, family, samat, inner_tel, tel_new "
                                        "FROM file_person_member WHERE serial = ? AND company = ? ORDER BY radif"),
                         {c, company}});
    // A product whose part has since left the part list is still shown, so
    // that nothing the partner holds drops off the card unseen.
    reads.push_back({QStringLiteral("SELECT p.part, s.name, p.fee, p.attach FROM file_person_part p "
                                    "LEFT JOIN stock_part s ON s.number = p.part AND s.company = ? "
                                    "WHERE p.serial = ? AND p.company = ?"),
                     {company, c, company}});
    reads.push_back(
        {QStringLiteral("SELECT shakhes, description FROM file_shakhes WHERE person = ? AND company = ?"), {c, company}});
    reads.push_back({QStringLiteral("SELECT radif, path, attach FROM data_public "
                                    "WHERE no_sanad = ? AND sanad = ? AND company = ? ORDER BY radif"),
                     {family.attachment_kind, number, company}});
    reads.push_back({QStringLiteral("SELECT carbar, amal, datetime FROM file_sanad_save "
                                    "WHERE no_sanad = ? AND sanad = ? AND company = ? ORDER BY datetime"),
                     {family.history_kind, number, company}});
    const std::vector<db::row_set> read = conn.query_together(reads);
    // From here each at++ takes the next result in the order the statements were pushed: partner,
    // phones, members where the family has them, products, index values, attachments, history. A
    // statement added above needs its reading at the same place below.
    std::size_t at = own;
    const db::row_set& row = read[at++];
    // A code stored under the other kind of person also ends here, because no_person is part of
    // the condition. The child rows read along with it are dropped and the stamp is not written.
    if (row.record_count() == 0)
        return std::nullopt;
    person_record p;
    const QVariantList& values = row.rows().front();
    for (int i = 0; i < person_columns().size(); ++i)
        p.fields.insert(person_columns()[i], values.value(i).toString());

    p.phones = trimmed_rows(read[at++]);
    if (family.members)
        p.members = trimmed_rows(read[at++]);
    p.products = trimmed_rows(read[at++]);
    // Unlike phones, members and products, the index values, attachments and history keep their
    // blanks as stored.
    for (const QVariantList& r : read[at++].rows())
        p.indices.push_back({r.value(0).toString(), r.value(1).toString()});
    // Both vectors grow by one in each pass, so entry i of attachment_radif belongs to row i of
    // attachments.
    for (const QVariantList& r : read[at++].rows()) {
        p.attachment_radif.push_back(r.value(0).toInt());
        p.attachments.push_back({r.value(1).toString(), r.value(2).toString()});
    }
    for (const QVariantList& r : read[at++].rows())
        p.history.push_back({r.value(0).toString(), r.value(1).toString(), r.value(2).toString()});
    // Only the results in front of the partner's row go into the stamp. The card's own reads, with
    // the growing history among them, must stay out of it.
    if (stamp)
        *stamp = db::record_stamp::of(std::span<const db::row_set>(read).first(own));

    // The code is kept with its stored blanks and trimmed for the lookup alone. The lookup does
    // not ask for no_person, so the agent may be a natural or a legal person.
    p.sale_agent_code = p.field(QStringLiteral("person_sale"));
    const QString agent = p.sale_agent_code.trimmed();
    if (!agent.isEmpty()) {
        const db::row_set named = conn.query(QStringLiteral("SELECT ") + joined_name(conn.sql(), {}) +
                                                 QStringLiteral(" FROM file_person WHERE serial = ? AND company = ?"),
                                             {agent, company});
        if (named.record_count() > 0)
            p.sale_agent_name = named.rows().front().value(0).toString();
    }
    return p;
}

signature_pictures read_signatures(db::connection& conn, const person_family& family, const QString& code,
                                   int company) {
    signature_pictures s;
    const qint64 number = person_code_value(code);
    // The page number is the radif of the picture's row. A page without a row leaves its array
    // empty, and the other page is still read.
    for (int page : {1, 2}) {
        const db::row_set row = conn.query(QStringLiteral("SELECT picture FROM pictures WHERE no_sanad = ? AND sanad = ? "
                                                          "AND radif = ? AND company = ?") +
                                               conn.sql().top(1),
                                           {family.signature_kind, number, page, company});
        if (row.record_count() > 0)
            (page == 1 ? s.first : s.second) = row.rows().front().value(0).toByteArray();
    }
    return s;
}

int person_code_width(db::connection& conn, int company) {
    const db::row_set row =
        conn.query(QStringLiteral("SELECT serial_width FROM file_setup WHERE company = ?"), {company});
    if (row.record_count() == 0)
        return 5;
    const int width = row.rows().front().value(0).toInt();
    // A NULL or a width below 1 counts as not set and gives 5 as well, so callers get a positive
    // width.
    return width > 0 ? width : 5;
}

// Takes the first column of the group's rows, in the order file_list_group() returns them;
// duplicates and empty entries are kept.
QStringList lookup_entries(db::connection& conn, int code, int company, bool trimmed) {
    QStringList out;
    for (const QVariantList& r : base_data::file_list_group(conn, code, company).rows())
        out << (trimmed ? r.value(0).toString().trimmed() : r.value(0).toString());
    return out;
}

// Both tables are held to the company, because codes are counted per company and the same serial
// can occur in another one.
std::vector<QStringList> sales_agents(db::connection& conn, int company) {
    std::vector<QStringList> agents;
    const db::dialect& d = conn.sql();
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT f.serial, f.no_person, ") + joined_name(d, QStringLiteral("f")) +
                        // The few sales agents lead and each finds its person by index: the
                        // embedded database, without statistics, would otherwise walk every
                        // partner of a large company (CROSS JOIN keeps its order there).
                        QStringLiteral(" FROM sale_visitor s CROSS JOIN file_person f WHERE s.no_sanad = 1 AND "
                                       "s.person = f.serial AND f.company = ? AND s.company = ? "
                                       "ORDER BY f.family, f.name, f.laghab"),
                    {company, company})
             .rows())
        agents.push_back({r.value(0).toString(), r.value(1).toString(), r.value(2).toString()});
    return agents;
}

// The last argument differs from list to list: the lists read with false keep their stored blanks,
// so text compared with their entries may need trimming first.
card_lists read_card_lists(db::connection& conn, int company) {
    card_lists l;
    l.mantageh = lookup_entries(conn, 104, company, false);
    l.nahiyeh = lookup_entries(conn, 105, company, false);
    l.serial_width = person_code_width(conn, company);
    l.tabag = lookup_entries(conn, 6, company, false);
    l.faliat = lookup_entries(conn, 7, company, true);
    l.artabat = lookup_entries(conn, 8, company, false);
    l.bakhsh = lookup_entries(conn, 11, company, true);
    l.ostan = lookup_entries(conn, 10, company, false);
    l.city = lookup_entries(conn, 9, company, true);
    l.laghab = lookup_entries(conn, 5, company, true);
    l.shoghol = lookup_entries(conn, 14, company, false);
    l.index_types = lookup_entries(conn, 72, company, true);
    l.sales_agents = sales_agents(conn, company);
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT DISTINCT serial, name FROM sale_porsant_matrix WHERE company = ?"), {company})
             .rows()) {
        // A number of 0 or more gets a leading blank and a negative one does not: 12 becomes "
        // 12", -3 stays "-3". Text that is no number counts as 0 and gives " 0".
        const qint64 n = r.value(0).toString().trimmed().toLongLong();
        l.commission.push_back({n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n),
                                r.value(1).toString().trimmed()});
    }
    return l;
}

// The flag picks one of two fixed column names for the ORDER BY, so no text of the caller gets
// into the statement.
std::vector<QStringList> active_parts(db::connection& conn, int company, bool by_name) {
    return trimmed_rows(conn.query(QStringLiteral("SELECT number, name, unit FROM stock_part WHERE active = 1 AND "
                                                  "company = ? ORDER BY ") +
                                       conn.sql().code(by_name ? QStringLiteral("name") : QStringLiteral("number")),
                                   {company}));
}

QString proposed_code(db::connection& conn, int width, int company) {
    const QVariant greatest =
        conn.scalar(QStringLiteral("SELECT max(serial) FROM file_person WHERE company = ?"), {company});
    // max() over no rows is NULL and counts as 0, so with width 5 a company's first code is 00001;
    // after 00041 comes 00042.
    const qint64 next = (greatest.isNull() ? 0 : greatest.toString().trimmed().toLongLong()) + 1;
    return text_input::zero_pad(QString::number(next), width);
}

QString credit_text(const QString& stored) {
    bool ok = false;
    // Text that is not a whole number leaves ok false and shows as empty, just as zero does.
    const qint64 n = stored.trimmed().toLongLong(&ok);
    if (!ok || n == 0)
        return {};
    QString digits = QString::number(n < 0 ? -n : n);
    // Commas go in from the right, so the positions still to come are not shifted. For 1234567 i
    // is 4, then 1, giving 1234,567 and then 1,234,567. The sign is put back afterwards, so that
    // no comma can land right behind it: -150000 gives -150,000.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return n < 0 ? QStringLiteral("-") + digits : digits;
}

// Any text that is not blank passes unchanged, with no check that it is a date.
QString shown_date(const QString& stored) {
    return stored.trimmed().isEmpty() ? calendar::empty_date : stored;
}

// Leading zeros do not count, since the number is written out again before it is measured: with
// width 5, 12345 starts again, but 00123 is read as 123 and does not. Text that is no number never
// starts again.
bool code_starts_again(const QString& present, int width) {
    bool ok = false;
    const qint64 n = present.trimmed().toLongLong(&ok);
    return ok && QString::number(n).size() == width;
}

}  // namespace partners
