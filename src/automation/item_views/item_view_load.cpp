/*
 * Reads from the database what a view of one cartable item shows, and writes the log row that says
 * it was seen. read_opened_item turns the cartable's current tab and row into an opened_item,
 * which carries the item's number as text and which the seen-log functions take. The view_row
 * passed in names the tables, columns and kinds of the view at hand, so the same queries serve
 * several views. No state is kept between calls: the results are plain values, and a missing row
 * comes back as an empty value or nullopt. The page functions at the end share one FROM and WHERE
 * text, keyed by the three values of a page_series.
 */
#include "automation/item_views/item_view_load.h"

#include "automation/cartable/core/inbox.h"
#include "automation/item_views/item_view_texts.h"
#include "platform/db/connection.h"
#include "platform/db/row_set.h"

#include <set>

namespace automation::item_views {

namespace {

using cartable::cartable_tab;

QString trimmed_text(const QVariant& v) { return v.toString().trimmed(); }

// The radifs under which voice notes and signature notes with a body stand
// for the history's rows, both read by one statement.
std::pair<std::set<int>, std::set<int>> marked_rows(db::connection& conn, int notes_kind, qint64 mark_number,
                                                    int note_no, int company) {
    // first holds the voice rows and second the signature rows, and history_rows unpacks them in
    // that order.
    std::pair<std::set<int>, std::set<int>> marked;
    // SQL length() of a null is null, so this test drops notes with no data as well as those of
    // zero length.
    const QString where = QStringLiteral(" WHERE no_sanad = ? AND sanad = ? AND no = ? AND company = ? "
                                         "AND length(data) > 0");
    const QVariantList params{notes_kind, mark_number, note_no, company};
    // The constant 0 or 1 in the first column tells which table a radif came from. The condition
    // stands in both halves of the union, so its four values are bound twice, eight in all. UNION
    // ALL may repeat a radif, and the sets absorb that.
    const db::row_set r = conn.query(QStringLiteral("SELECT 0, radif FROM Data_wav") + where +
                                         QStringLiteral(" UNION ALL SELECT 1, radif FROM Data_sign") + where,
                                     params + params);
    for (const QVariantList& v : r.rows())
        (v.value(0).toInt() == 0 ? marked.first : marked.second).insert(v.value(1).toInt());
    return marked;
}

}  // namespace

// Goes by the tab alone and does not look at from_list. read_opened_item relies on this when it
// decides whether to fill in the reply.
bool opened_item::reply_locked() const { return tab == cartable_tab::answered || tab == cartable_tab::sent; }

// from_list has to be tested too, because tab starts out as received: an item that was never
// filled would otherwise count as answerable.
bool opened_item::answerable() const {
    return from_list && (tab == cartable_tab::received || tab == cartable_tab::substitute);
}

opened_item read_opened_item(const cartable::current_item_service& cartable) {
    opened_item item;
    item.tab = cartable.tab();
    const bool list = item.tab == cartable_tab::received || item.tab == cartable_tab::answered ||
                      item.tab == cartable_tab::sent || item.tab == cartable_tab::substitute;
    // What returns here has its tab set but from_list false and its texts empty, so number() gives
    // 0.
    if (!list || !cartable.item())
        return item;
    // A reference into the cartable's own item. The fields are copied out as texts below, so the
    // opened_item does not depend on which row the cartable shows later.
    const cartable::current_item& now = *cartable.item();
    item.from_list = true;
    item.sanad = QString::number(now.sanad);
    item.serial = QString::number(now.serial);
    item.radif = QString::number(now.radif);
    item.subject = now.mozoh.trimmed();
    item.sender = now.faras.trimmed();
    // The reply is taken over as stored, untrimmed, unlike the subject and the sender. On the
    // other two lists it stays empty.
    if (item.reply_locked())
        item.reply = now.pasokh;
    return item;
}

// For item 57 this gives the view's phrase, then 57, the fixed joint and the sender's name. No
// blanks are added here, so the phrase and the joint must bring their own.
QString seen_log_text(const view_row& row, const opened_item& item) {
    return row.log_phrase + item.sanad + referred_from + item.sender;
}

void write_seen_log(db::connection& conn, const view_row& row, const opened_item& item) {
    cartable::log_automation_action(conn, seen_action, seen_log_text(row, item));
}

// nullopt means that nothing is recorded, either because this kind of item has no column for the
// right or because the user has no row. false means that the user has a row and the right is not
// given. Callers must keep the two apart.
std::optional<bool> may_see_other_referrals(db::connection& conn, const view_row& row, int company,
                                            const QString& user_name) {
    if (row.adari_column.isEmpty())
        return std::nullopt;
    // A column name cannot be bound as a parameter, so it is joined into the text. It has to be a
    // fixed name from the view's row, never something typed.
    const db::row_set r = conn.query(QStringLiteral("SELECT ") + row.adari_column +
                                         QStringLiteral(" FROM dabir_adari WHERE company = ? AND name = ?"),
                                     {company, user_name.trimmed()});
    if (r.record_count() == 0)
        return std::nullopt;
    // A null in the column converts to 0 and so reads as false, not as nullopt.
    return r.rows().front().value(0).toLongLong() != 0;
}

// The history is selected by item, while the note marks are looked up by mark_number. They are
// separate numbers and must not be swapped. The marks are gathered in one statement before the
// rows are read, so each row needs only a lookup in two sets.
std::vector<db::packed_row> history_rows(db::connection& conn, const history_source& source, int notes_kind,
                                         qint64 item, qint64 mark_number, int company) {
    // Tables with letter_dates name their two date columns differently. The choice changes the
    // names only: the dates stay at positions 1 and 6 of the result.
    const QString sent = source.letter_dates ? QStringLiteral("arja_date") : QStringLiteral("zaman_arja");
    const QString answered = source.letter_dates ? QStringLiteral("return_date") : QStringLiteral("zaman_pasokh");
    QString statement = QStringLiteral("SELECT faras, ") + sent +
                        QStringLiteral(", olaviat, mahal, aghdam, pasokh, ") + answered + QStringLiteral(", radif FROM ") +
                        source.table + QStringLiteral(" WHERE daftar_num = ? AND company = ?");
    QVariantList params{item, company};
    // A negative kind means that the table is not divided by kind, so neither the condition nor
    // its value is added. Text and parameter have to be added together.
    if (source.kind >= 0) {
        statement += QStringLiteral(" AND no = ?");
        params << source.kind;
    }
    statement += QStringLiteral(" ORDER BY radif");
    // A note belongs to the row whose radif it carries: a recalled referral
    // in the middle moves no note onto its neighbour.
    const auto [voices, signs] = marked_rows(conn, notes_kind, mark_number, source.note_no, company);
    std::vector<db::packed_row> rows;
    // One list of cells for every row: each row is packed from it as it is
    // read, and the list keeps its room from row to row.
    QStringList cells;
    // The callback reads by position, so it depends on the order of the SELECT list: 0 is faras, 3
    // to 5 are mahal, aghdam and pasokh, 7 is radif.
    conn.each_row(statement, params, [&](const QVariantList& v) {
        const int radif = v.value(7).toInt();
        cells.clear();
        // Ten cells per row. The two marks are put in before the radif, which therefore moves from
        // position 7 in the result to position 9 in the cells.
        cells << v.value(0).toString() << v.value(1).toString() << v.value(2).toString() << trimmed_text(v.value(3))
              << trimmed_text(v.value(4)) << trimmed_text(v.value(5)) << v.value(6).toString()
              << (voices.count(radif) ? has_note : QString()) << (signs.count(radif) ? has_note : QString())
              << QString::number(radif);
        rows.emplace_back(cells, cells.size());
    });
    return rows;
}

// take runs while the statement is still being read, and the item_file it gets is a temporary that
// ends with the call. A caller that wants to keep a file must copy it.
void each_item_file(db::connection& conn, int file_kind, qint64 item, int company,
                    const std::function<void(const item_file&)>& take) {
    conn.each_row(QStringLiteral("SELECT path, attach, radif FROM data_public "
                                 "WHERE no_sanad = ? AND sanad = ? AND company = ? ORDER BY radif"),
                  {file_kind, item, company}, [&](const QVariantList& v) {
                      take({v.value(0).toString(), v.value(1).toString(), v.value(2).toInt()});
                  });
}

std::vector<item_line> covered_lines(db::connection& conn, const view_row& row, qint64 item, qint64 inbox,
                                     int company) {
    // The user's referral covers exactly the rows it has a per-row row for;
    // each carries the answer of its own row.
    std::vector<item_line> lines;
    // The join leaves out files without a per-row row under this inbox number. It can also return
    // a file more than once when several per-row rows carry its radif.
    const db::row_set r = conn.query(
        QStringLiteral("SELECT f.radif, f.attach, a.pasokh FROM data_public f JOIN dabir_auto_arja_radif a "
                       "ON a.radif = f.radif AND a.daftar_num = f.sanad AND a.company = f.company "
                       "WHERE f.no_sanad = ? AND f.sanad = ? AND f.company = ? AND a.no = ? AND a.inbox = ? "
                       "ORDER BY f.radif"),
        {row.file_kind, item, company, row.row_kind, inbox});
    // Dropping repeats by comparing with the previous radif works only because the query sorts by
    // it. Radifs 1, 2, 2, 3 give three lines, and the answer kept for 2 is that of the row read
    // first.
    int last = -1;
    for (const QVariantList& v : r.rows()) {
        const int radif = v.value(0).toInt();
        if (radif == last && !lines.empty())
            continue;  // one line per row of the item, as the item holds it once
        last = radif;
        lines.push_back({radif, v.value(1).toString(), v.value(2).toString()});
    }
    return lines;
}

namespace {

// The code is stored as text. "12" is looked up as serial 12, while an empty or non-numeric code
// gives an empty name without a query.
QString partner_name(db::connection& conn, const QString& code, int company) {
    bool number = false;
    const qint64 serial = code.trimmed().toLongLong(&number);
    if (!number)
        return {};
    const db::row_set r = conn.query(QStringLiteral("SELECT family, name, laghab FROM file_person "
                                                    "WHERE serial = ? AND company = ?"),
                                     {serial, company});
    if (r.record_count() == 0)
        return {};
    const QVariantList& v = r.rows().front();
    return v.value(0).toString() + QLatin1Char(' ') + v.value(1).toString() + QLatin1Char(' ') + v.value(2).toString();
}

// The table's name also forms its column names: center is read through center_name and
// center_code. It is joined into the statement, so it must stay a fixed text of the program.
QString code_name(db::connection& conn, const QString& table, const QString& code, int company) {
    bool number = false;
    // toLongLong gives 0 for text that is no number, so this one test covers an empty code, a
    // non-numeric one and the code 0.
    if (code.trimmed().toLongLong(&number) == 0)
        return {};
    return conn
        .scalar(QStringLiteral("SELECT ") + table + QStringLiteral("_name FROM ") + table + QStringLiteral(" WHERE ") +
                    table + QStringLiteral("_code = ? AND company = ?"),
                {code.trimmed(), company})
        .toString();
}

panel_values register_panel(db::connection& conn, const view_row& row, qint64 item, int company) {
    const db::row_set r = conn.query(QStringLiteral("SELECT * FROM dabir_sanad WHERE no_sanad = ? AND daftar_num = ? "
                                                    "AND company = ?"),
                                     {row.register_kind, item, company});
    if (r.record_count() == 0)
        return {};
    auto text = [&](const char* column) { return r.text(QString::fromLatin1(column)); };
    // Going through toInt turns a null or empty flag into "0", so a check box gets a number in
    // either case.
    auto flag = [&](const char* column) { return QString::number(r.field(QString::fromLatin1(column)).toInt()); };
    panel_values p;
    p[QStringLiteral("mdaftar_num")] = text("daftar_num");
    p[QStringLiteral("mdaftar_date")] = text("daftar_date");
    p[QStringLiteral("mnameh_num")] = text("nameh_num");
    p[QStringLiteral("mmozoh")] = text("mozoh");
    p[QStringLiteral("mtabag")] = text("tabag");
    p[QStringLiteral("mbaygan_date")] = text("baygan_date");
    p[QStringLiteral("mbaygan_place")] = text("baygan_place");
    p[QStringLiteral("mattach")] = text("attach");
    p[QStringLiteral("mbatel")] = flag("batel");
    p[QStringLiteral("mname_gir")] = text("name_gir");
    p[QStringLiteral("molaviat")] = text("olaviat");
    // Archive and draft views stop here with the values they share with letters. The entries below
    // exist for letter views only.
    if (row.shape != panel_shape::letter)
        return p;
    p[QStringLiteral("mnameh_date")] = text("nameh_date");
    p[QStringLiteral("mpeavast")] = text("peavast");
    p[QStringLiteral("mvahead_gir")] = text("vahead_gir");
    p[QStringLiteral("mvahead_faras")] = text("vahead_faras");
    p[QStringLiteral("maghdam")] = text("aghdam");
    p[QStringLiteral("mmorsal")] = text("morsal");
    p[QStringLiteral("mnameh")] = text("nameh");
    p[QStringLiteral("mbaygan")] = flag("baygan");
    const QString faras = text("faras").trimmed();
    const QString gir = text("gir").trimmed();
    // faras and gir hold a partner's code. Where an empty code falls back to the typed name
    // depends on the direction: an incoming letter with gir empty shows name_gir, while one with
    // faras empty shows no sender.
    switch (row.register_kind) {
    case 1:  // incoming: the sender is a partner or nobody, the recipient typed when no partner
        p[QStringLiteral("faras_list")] = faras.isEmpty() ? QString() : partner_name(conn, faras, company);
        p[QStringLiteral("gir_list")] = gir.isEmpty() ? text("name_gir") : partner_name(conn, gir, company);
        break;
    case 2:  // outgoing: the other way round
        p[QStringLiteral("faras_list")] = faras.isEmpty() ? text("name_faras") : partner_name(conn, faras, company);
        p[QStringLiteral("gir_list")] = gir.isEmpty() ? QString() : partner_name(conn, gir, company);
        break;
    default:  // internal letters name both parties as typed
        p[QStringLiteral("faras_list")] = text("name_faras");
        p[QStringLiteral("gir_list")] = text("name_gir");
        break;
    }
    p[QStringLiteral("center_list")] = code_name(conn, QStringLiteral("center"), text("center"), company);
    p[QStringLiteral("projeh_list")] = code_name(conn, QStringLiteral("projeh"), text("projeh"), company);
    return p;
}

// The items outside the register keep their own table, named by the view's row, and are found by
// serial. The result must be read with the same workflow test that chose the columns, since
// serial, date and mozoh are not selected for a workflow item.
panel_values item_panel(db::connection& conn, const view_row& row, qint64 item, int company) {
    const bool workflow = row.shape == panel_shape::workflow;
    const db::row_set r = conn.query(
        QStringLiteral("SELECT ") +
            (workflow ? QStringLiteral("attach, batel") : QStringLiteral("attach, batel, serial, date, mozoh")) +
            QStringLiteral(" FROM ") + row.item_table + QStringLiteral(" WHERE serial = ? AND company = ?"),
        {item, company});
    if (r.record_count() == 0)
        return {};
    panel_values p;
    p[QStringLiteral("mattach")] = r.text(QStringLiteral("attach"));
    p[QStringLiteral("mbatel")] = QString::number(r.field(QStringLiteral("batel")).toInt());
    if (!workflow) {
        p[QStringLiteral("mserial")] = r.text(QStringLiteral("serial"));
        p[QStringLiteral("mdate")] = r.text(QStringLiteral("date"));
        p[QStringLiteral("mmozoh")] = r.text(QStringLiteral("mozoh"));
    }
    return p;
}

}  // namespace

// Letter, archive and draft share the register, workflow and fax or e-mail use their own tables,
// and a salary slip has no panel values. The switch has no default label, so a compiler that
// checks enum switches can point out a shape added later.
panel_values read_panel(db::connection& conn, const view_row& row, qint64 item, int company) {
    switch (row.shape) {
    case panel_shape::letter:
    case panel_shape::archive:
    case panel_shape::draft:
        return register_panel(conn, row, item, company);
    case panel_shape::workflow:
    case panel_shape::fax_email:
        return item_panel(conn, row, item, company);
    case panel_shape::salary_slip:
        break;
    }
    return {};
}

// When several rows are stored for the letter, the one with the lowest radif is the document.
QByteArray drafted_document(db::connection& conn, qint64 item, int company) {
    const db::row_set r = conn.query(QStringLiteral("SELECT data FROM data_public WHERE no_sanad = ? AND sanad = ? "
                                                    "AND company = ? ORDER BY radif"),
                                     {attachments::file_kind::drafted_letter, item, company});
    return r.record_count() == 0 ? QByteArray() : r.rows().front().value(0).toByteArray();
}

namespace {
// Leaves three placeholders, in the order kind, item, company. Conditions appended by a caller
// must have their values bound after these three.
QString of_pages() {
    return QStringLiteral(" FROM pictures WHERE no_sanad = ? AND sanad = ? AND company = ?");
}
}  // namespace

// Counts rows without picture bytes too, as page_position does, so that position and total fit
// together.
int page_total(db::connection& conn, const page_series& pages) {
    return conn.scalar(QStringLiteral("SELECT count(*)") + of_pages(), {pages.kind, pages.item, pages.company}).toInt();
}

// A row that exists but holds no bytes is treated like a missing one, so a value returned here is
// never empty.
std::optional<QByteArray> page_bytes(db::connection& conn, const page_series& pages, int radif) {
    const db::row_set r = conn.query(QStringLiteral("SELECT picture") + of_pages() + QStringLiteral(" AND radif = ?"),
                                     {pages.kind, pages.item, pages.company, radif});
    if (r.record_count() == 0)
        return std::nullopt;
    QByteArray bytes = r.rows().front().value(0).toByteArray();
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

// Steps over gaps and empty pages. With radifs 1, 2 and 4 where 2 has no bytes, the page after 1
// is 4. min() over no rows is null, which becomes nullopt.
std::optional<int> page_following(db::connection& conn, const page_series& pages, int current) {
    const QVariant v = conn.scalar(QStringLiteral("SELECT min(radif)") + of_pages() +
                                       QStringLiteral(" AND radif > ? AND length(picture) > 0"),
                                   {pages.kind, pages.item, pages.company, current});
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// The mirror of page_following, limited to radifs above 0, so a row numbered 0 or lower is never
// reached by stepping back.
std::optional<int> page_preceding(db::connection& conn, const page_series& pages, int current) {
    const QVariant v = conn.scalar(QStringLiteral("SELECT max(radif)") + of_pages() +
                                       QStringLiteral(" AND radif < ? AND radif > 0 AND length(picture) > 0"),
                                   {pages.kind, pages.item, pages.company, current});
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// Counts rows and does not return the radif itself: with radifs 1, 3 and 4, page 3 stands at
// position 2.
int page_position(db::connection& conn, const page_series& pages, int radif) {
    return conn
        .scalar(QStringLiteral("SELECT count(*)") + of_pages() + QStringLiteral(" AND radif <= ?"),
                {pages.kind, pages.item, pages.company, radif})
        .toInt();
}

}  // namespace automation::item_views
