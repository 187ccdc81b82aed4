/*
 * Checks a partner card's input and writes the partner with its phones, members, indices, products
 * and signatures in one transaction. A card's values pass through check_person for empty,
 * duplicate and wrongly sized entries, and through oversized_value for values their columns cannot
 * hold; save_person then does the writing. The checks run without a lock, so save_person repeats
 * the code and name lookups after taking the write lock. The grid_store tables and written_columns
 * tell the size checks which column a cell or field belongs to, and have to stay in step with the
 * INSERT statements in save_person.
 */
#include "partners/person/person_save.h"

#include "partners/person/person_record.h"
#include "platform/db/blob_writer.h"
#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/db/transaction.h"
#include "platform/text/text_input.h"
#include "platform/ui/browse/record_order.h"
#include "startup/login_state.h"
#include "startup/table_helpers.h"
#include "startup/table_status.h"

namespace partners {
namespace {

// Also the key of the numbering lock that save_person takes, so changing this text changes which
// saves wait for one another.
const QString person_table = QStringLiteral("file_person");

// A grid's stored columns: the table, and for each grid cell the column it
// is written to (empty: not stored).
struct grid_store {
    // A refusal carries this name as its control, so the card can point at the grid that holds the
    // bad cell.
    const char* grid;
    const char* table;
    // Cell i of a grid row belongs to columns[i], so the order here is the order of the cells in
    // the draft's rows.
    std::vector<const char*> columns;
};
const grid_store phones_store{"ssdbgrid2", "file_person_tel", {"tel", "mahal"}};
// The INSERT in save_person picks these cells by number, such as value(6) for tel_new; a
// reordering here has to be made there too.
const grid_store members_store{
    "SSDBGrid1", "file_person_member", {"sex", "laghab", "name", "family", "samat", "inner_tel", "tel_new"}};
const grid_store indices_store{"SSDBGrid_shakhes", "file_shakhes", {"shakhes", "description"}};
// The empty second entry keeps fee at cell 2 and attach at cell 3 while cell 1 is neither checked
// nor stored.
const grid_store products_store{"SSDBGrid_part", "file_person_part", {"part", "", "fee", "attach"}};

// A column the draft has no text for reads as an empty string, so callers need no separate test
// for a missing field.
QString text_of(const person_draft& d, const char* column) { return d.typed.value(QString::fromLatin1(column)); }

// The row limit goes onto the end of the statement, so sql has to end with its WHERE clause.
bool exists(db::connection& conn, const QString& sql, const QVariantList& values) {
    return !conn.query(sql + conn.sql().top(1), values).rows().empty();
}

// Compares the code exactly as given, so callers pass the zero-padded form in which codes are
// stored.
bool code_taken(db::connection& conn, const QString& code, int company) {
    return exists(conn, QStringLiteral("SELECT serial FROM file_person WHERE serial = ? AND company = ?"),
                  {code, company});
}

// Whether a partner of either kind has the name; for people the name is
// the stored first and family names joined.
bool name_taken(db::connection& conn, const person_family& family, const QString& name, int company) {
    if (!family.first_names)
        return exists(conn, QStringLiteral("SELECT serial FROM file_person WHERE family = ? AND company = ?"),
                      {name, company});
    // NULL parts become empty text first, since a NULL would otherwise make the joined name NULL
    // and match nothing. The join has no separator, the same as in compared_name, which builds the
    // value it is compared with.
    const QString joined = conn.sql().concat({QStringLiteral("trim(coalesce(name, ''))"),
                                              QStringLiteral("trim(coalesce(family, ''))")});
    return exists(conn, QStringLiteral("SELECT serial FROM file_person WHERE ") + joined +
                            QStringLiteral(" = ? AND company = ?"),
                  {name, company});
}

// The code of a partner other than the one loaded whose `column` holds
// `value`, among the partners of kind `no_person` (0: of both kinds).
std::optional<QString> holder_of(db::connection& conn, const QString& column, const QString& value, int no_person,
                                 int company) {
    // The query does not leave out the loaded partner's own row. It is the caller that skips a
    // value unchanged since loading, which would otherwise be reported as held by the partner
    // itself. The column name is put into the text of the statement, so it must come from code and
    // not from input.
    QString sql = QStringLiteral("SELECT serial FROM file_person WHERE ") + column +
                  QStringLiteral(" = ? AND company = ?");
    QVariantList values{value, company};
    if (no_person != 0) {
        sql += QStringLiteral(" AND no_person = ?");
        values << no_person;
    }
    const db::row_set found = conn.query(sql + conn.sql().top(1), values);
    if (found.rows().empty())
        return std::nullopt;
    return found.rows().front().value(0).toString();
}

std::optional<person_refusal> grid_refusal(const grid_store& g, const std::vector<QStringList>& rows) {
    const QString table = QString::fromLatin1(g.table);
    for (const QStringList& row : rows)
        for (std::size_t i = 0; i < g.columns.size(); ++i) {
            // An empty column name marks a cell that is shown but not stored.
            if (!*g.columns[i])
                continue;
            // A row shorter than the column list reads as empty text for its missing cells.
            const QString refusal =
                db::typed_value_refusal(table, QString::fromLatin1(g.columns[i]), row.value(int(i)).trimmed());
            if (!refusal.isEmpty())
                return person_refusal{refusal, QString::fromLatin1(g.grid), {}};
        }
    return std::nullopt;
}

// The columns a save of the family writes from the card: the shared ones,
// then the family's own.
std::vector<person_column> written_columns(const person_family& family) {
    // The result feeds one INSERT, so a column may appear in one of the two lists but not in both,
    // nor may either name serial, date, char_name, company or no_person, which save_person adds
    // itself.
    std::vector<person_column> all = shared_person_columns();
    all.insert(all.end(), family.columns->begin(), family.columns->end());
    return all;
}

// A check box of the draft by the column it is written to.
bool checked(const person_draft& d, const char* column) {
    // A column not named here reads as unchecked, so a new check box column needs its own line or
    // it is stored as 0.
    const QLatin1StringView c(column);
    if (c == QLatin1StringView("active"))
        return d.active;
    if (c == QLatin1StringView("dollat"))
        return d.dollat;
    return c == QLatin1StringView("kharej") && d.kharej;
}

// Cells holding nothing but white space count as empty.
bool any_filled(const QStringList& row) {
    for (const QString& cell : row)
        if (!cell.trimmed().isEmpty())
            return true;
    return false;
}

}  // namespace

QString joined_notice(const QStringList& parts) { return parts.join(QStringLiteral("\r\r")); }

// Turns a typed amount into a whole number: "1,250,000" loses its commas and gives 1250000, and
// "12.6" rounds to 13. Empty text and text that is no number both give 0, without a notice.
qint64 whole_amount(const QString& typed) {
    QString plain = typed;
    plain.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    if (plain.isEmpty())
        return 0;
    const std::optional<db::decimal> value = db::decimal::parse(plain);
    if (!value)
        return 0;
    return value->rounded(0).to_int64();
}

// The form in which names are tested for duplicates and for change. With first names, "Sara " and
// " Amin" give "SaraAmin"; without them the first name is ignored. Different splits of the same
// joined text therefore count as one name.
QString compared_name(const person_family& family, const QString& name, const QString& family_name) {
    return family.first_names ? name.trimmed() + family_name.trimmed() : family_name.trimmed();
}

// The fields passed as empty text are the ones the full check reads just for families with first
// names.
person_check check_person(db::connection& conn, const person_state& state, const QString& code,
                          const QString& family, const QString& mobile, int company) {
    return check_person(conn, legal_persons(), state, {code, QString(), family, mobile, QString(), QString()}, company);
}

// Stops at the first failure and reports it in refused, which stays empty when the input passes.
// The cheap tests for empty fields come before the queries. The returned code may differ from the
// typed one: it is padded, or replaced by a proposal when the typed one is taken.
person_check check_person(db::connection& conn, const person_family& family, const person_state& state,
                          const person_typed& typed, int company) {
    const QString& code = typed.code;
    person_check c{code, std::nullopt};
    const QString name = compared_name(family, typed.name, typed.family);
    if (code.trimmed().isEmpty()) {
        c.refused = person_refusal{code_empty_notice, QStringLiteral("mserial"), {}};
        return c;
    }
    if (name.isEmpty()) {
        c.refused = person_refusal{family.first_names ? names_empty_notice : name_empty_notice,
                                   QStringLiteral("mfamily"), {}};
        return c;
    }
    // An existing partner keeping its code skips this block, as the lookup would find the
    // partner's own row.
    if (state.is_new || code.trimmed() != state.loaded_serial.trimmed()) {
        // Padding comes before the lookup because codes are stored padded: with a width of 6, a
        // new partner typed as 42 is looked up as 000042.
        c.code = text_input::zero_pad(code.trimmed(), state.width);
        if (code_taken(conn, c.code, company)) {
            // The proposal is returned both as the checked code and inside the refusal, so the
            // card can put it in the code box.
            c.code = proposed_code(conn, state.width, company);
            c.refused = person_refusal{joined_notice({code_taken_notice, code_increment_notice}),
                                       QStringLiteral("mserial"), c.code};
            return c;
        }
    }
    const QString loaded_name = compared_name(family, state.loaded_name, state.loaded_family);
    // An unchanged name is not looked up, since the partner's own row would match it.
    if ((state.is_new || name != loaded_name) && name_taken(conn, family, name, company)) {
        c.refused =
            person_refusal{joined_notice({name_taken_notice, correct_please}), QStringLiteral("mfamily"), {}};
        return c;
    }
    // A value that must be the partner's own: checked when new or changed.
    struct unique_value {
        QString typed, loaded, column, notice, control;
        // Limits the search to one kind of partner; 0 searches both kinds.
        int no_person;
    };
    std::vector<unique_value> unique = {
        {typed.mobile, state.loaded_mobile, QStringLiteral("mobile"), mobile_taken_notice, QStringLiteral("MMOBILE"), 0}};
    if (family.first_names) {
        // The search for this value stays within the family's own kind, while mobile and economy
        // are searched across both.
        unique.push_back({typed.shenaseh, state.loaded_shenaseh, QStringLiteral("shenaseh"), national_id_taken_notice,
                          QStringLiteral("mshenaseh"), family.no_person});
        unique.push_back({typed.economy, state.loaded_economy, QStringLiteral("economy"), economy_taken_notice,
                          QStringLiteral("meconomy"), 0});
    }
    for (const unique_value& u : unique) {
        const QString value = u.typed.trimmed();
        // Empty values may repeat among partners. An unchanged value is skipped because holder_of
        // would return the partner itself.
        if (value.isEmpty() || (!state.is_new && value == u.loaded.trimmed()))
            continue;
        if (const std::optional<QString> holder = holder_of(conn, u.column, value, u.no_person, company)) {
            c.refused = person_refusal{joined_notice({u.notice, mobile_serial_label + *holder, correct_please}),
                                       u.control, {}};
            return c;
        }
    }
    // Measures the padded code when it is new or changed, and the text as typed when it is not,
    // since the padding above is skipped then.
    if (c.code.trimmed().size() != state.width)
        c.refused = person_refusal{joined_notice({width_notice, correct_please}), QStringLiteral("mserial"), {}};
    return c;
}

// Returns the first value its column cannot hold, with the control to go to, or nothing when
// everything fits. It needs to run before save_person, which writes the values without this test.
std::optional<person_refusal> oversized_value(const person_draft& draft, const person_family& family) {
    // The date is tested apart because save_person writes it itself and not through
    // written_columns.
    const QString date = text_of(draft, "date").trimmed();
    if (const QString refusal = db::typed_value_refusal(person_table, QStringLiteral("date"), date); !refusal.isEmpty())
        return person_refusal{refusal, QStringLiteral("mdate"), {}};
    for (const person_column& t : written_columns(family)) {
        // The other kinds are produced by save_person, as a 0 or 1, blanks or empty text, so there
        // is no typed text to measure.
        if (t.how != written::trimmed && t.how != written::as_typed && t.how != written::amount)
            continue;
        const QString refusal = db::typed_value_refusal(person_table, QString::fromLatin1(t.column),
                                                        text_of(draft, t.column).trimmed());
        if (!refusal.isEmpty())
            return person_refusal{refusal, QString::fromLatin1(t.control), {}};
    }
    if (auto r = grid_refusal(phones_store, draft.phones))
        return r;
    if (auto r = grid_refusal(members_store, draft.members))
        return r;
    // Every member row is stored under its position, which its column must hold.
    if (!draft.members.empty()) {
        // Positions start at 0, so three members are stored under 0, 1 and 2, and testing the
        // highest, 2, covers the lower ones.
        const QString refusal = db::typed_value_refusal(QStringLiteral("file_person_member"), QStringLiteral("radif"),
                                                        QString::number(draft.members.size() - 1));
        if (!refusal.isEmpty())
            return person_refusal{refusal, QString::fromLatin1(members_store.grid), {}};
    }
    if (auto r = grid_refusal(indices_store, draft.indices))
        return r;
    return grid_refusal(products_store, draft.products);
}

// Writes the partner by deleting its old rows and inserting new ones. The refusals come before the
// first DELETE, so a result other than saved means nothing was written. On code_taken the returned
// code is a new proposal; otherwise it is the padded typed code.
person_saved save_person(db::connection& conn, const person_family& family, const person_draft& draft,
                         const person_state& state, const QString& typed_code, int company) {
    const QString code = text_input::zero_pad(typed_code.trimmed(), state.width);
    const QString loaded = state.loaded_serial.trimmed();
    const QString family_name = text_of(draft, "family").trimmed();
    const QString name = compared_name(family, text_of(draft, "name"), family_name);
    const QString loaded_name = compared_name(family, state.loaded_name, state.loaded_family);
    // Compares the padded code, so typing 42 for a loaded 000042 is no change when the width is 6.
    const bool code_changed = state.is_new || code != loaded;
    const qint64 number = person_code_value(code), old_number = person_code_value(loaded);

    // The partner as it stands goes with the lock, in the trip that takes it:
    // whether it is still there, and its rows to hold against the card's stamp.
    std::vector<db::sent_statement> first_reads;
    // The order matters: the existence read goes first, and the stamp reads follow it. The code
    // below takes the first row set as the existence test and hands the rest, from position 1, to
    // check_stamp. A new partner has nothing to read.
    if (!state.is_new) {
        first_reads.push_back(
            {QStringLiteral("SELECT serial FROM file_person WHERE serial = ? AND no_person = ? AND company = ?"),
             {loaded, family.no_person, company}});
        if (state.stamp.taken())
            for (db::sent_statement& r : person_stamp_reads(loaded, company, family))
                first_reads.push_back(std::move(r));
    }
    db::transaction tx(conn, db::transaction::write_lock, browse::numbering_lock_key(person_table), first_reads);
    if (!state.is_new) {
        // Changed or deleted by another since the card read it: nothing of
        // the card's is written over it.
        switch (db::check_stamp(state.stamp, std::span(tx.first_row_sets()).subspan(1))) {
        case db::stamp_check::gone:
            return {save_result::gone, code, std::nullopt};
        case db::stamp_check::changed:
            return {save_result::changed, code, std::nullopt};
        case db::stamp_check::same:
            break;
        }
        // A partner deleted, or moved to another code, since the card showed
        // it is not stored again under the code it had.
        if (tx.first_rows().record_count() == 0)
            return {save_result::gone, code, std::nullopt};
    }
    // Another workstation may have saved the code or the name, or used the
    // partner in a document, since the card's checks ran.
    if (code_changed && code_taken(conn, code, company))
        return {save_result::code_taken, proposed_code(conn, state.width, company), std::nullopt};
    // As in check_person, an unchanged name is left out because the stored row would match it.
    if ((state.is_new || name != loaded_name) && name_taken(conn, family, name, company))
        return {save_result::name_taken, code, std::nullopt};
    // Documents that use the partner block a change of its code or name, but not of its other
    // details: a new phone number can still be saved for a partner in use.
    if (!state.is_new && (code != loaded || name != loaded_name))
        if (std::optional<use_found> use = person_in_use(conn, family, loaded, company))
            return {save_result::in_use, code, use};

    // The old rows are removed under the loaded code, since the typed one may differ. Deleting
    // them before the INSERT also keeps a save with an unchanged code from leaving two sets of
    // rows.
    if (!state.is_new) {
        for (const char* t : {"file_person", "file_person_member", "file_person_tel"})
            conn.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) +
                          QStringLiteral(" WHERE serial = ? AND company = ?"),
                      {loaded, company});
        // This table holds the partner's code in the column person, not serial, so it cannot join
        // the loop above.
        conn.exec(QStringLiteral("DELETE FROM file_shakhes WHERE person = ? AND company = ?"), {loaded, company});
        conn.exec(QStringLiteral("DELETE FROM file_person_part WHERE serial = ? AND company = ?"), {loaded, company});
    }

    // A new partner gets the login date whatever the draft holds; an existing one keeps the date
    // from the draft. char_name is the first character of the trimmed family name.
    std::vector<std::pair<const char*, QVariant>> row = {
        {"serial", code},
        {"date", state.is_new ? startup::login_state().login_date : text_of(draft, "date")},
        {"char_name", family_name.left(1)},
        {"company", company},
        {"no_person", family.no_person},
    };
    for (const person_column& c : written_columns(family)) {
        const QString typed = text_of(draft, c.column);
        switch (c.how) {
        case written::trimmed:
            row.emplace_back(c.column, typed.trimmed());
            break;
        // Keeps leading and trailing spaces, unlike the trimmed kind.
        case written::as_typed:
            row.emplace_back(c.column, typed);
            break;
        case written::amount:
            row.emplace_back(c.column, whole_amount(typed));
            break;
        case written::checked:
            row.emplace_back(c.column, checked(draft, c.column) ? 1 : 0);
            break;
        case written::blanks:
            row.emplace_back(c.column, QString(20, QLatin1Char(' ')));
            break;
        case written::empty:
            row.emplace_back(c.column, QString());
            break;
        }
    }
    // The three lists grow together, so the n-th name, mark and value belong to the same column.
    QStringList names, marks;
    QVariantList values;
    for (const auto& [column, value] : row) {
        names << QString::fromLatin1(column);
        marks << QStringLiteral("?");
        values << value;
    }
    conn.exec(QStringLiteral("INSERT INTO file_person (") + names.join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
              values);
    startup::update_tables_status(conn, person_table, company);

    // Phones and members keep their grid position as radif; an empty phone
    // row is skipped, leaving a gap, while every member row is kept.
    for (std::size_t i = 0; i < draft.phones.size(); ++i) {
        const QStringList& p = draft.phones[i];
        // One filled cell is enough to keep the row, so a place without a number is stored too.
        if (!any_filled(p))
            continue;
        conn.exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {code, p.value(0).trimmed(), p.value(1).trimmed(), company, qint64(i)});
    }
    // The loop does nothing for a family without members. The cells are taken in the order of
    // members_store, sex at 0 up to tel_new at 6, and the column tel is given empty text.
    for (std::size_t i = 0; family.members && i < draft.members.size(); ++i) {
        const QStringList& m = draft.members[i];
        conn.exec(QStringLiteral("INSERT INTO file_person_member (serial, tel, tel_new, inner_tel, samat, family, "
                                 "name, laghab, sex, company, radif) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {code, QString(), m.value(6).trimmed(), m.value(5).trimmed(), m.value(4).trimmed(),
                   m.value(3).trimmed(), m.value(2).trimmed(), m.value(1).trimmed(), m.value(0).trimmed(), company,
                   int(i)});
    }
    for (const QStringList& s : draft.indices) {
        // The first cell decides: a description without an index is dropped.
        if (s.value(0).trimmed().isEmpty())
            continue;
        conn.exec(QStringLiteral("INSERT INTO file_shakhes (person, shakhes, description, company) "
                                 "VALUES (?, ?, ?, ?)"),
                  {code, s.value(0).trimmed(), s.value(1).trimmed(), company});
    }
    for (const QStringList& p : draft.products) {
        // A row without a part is dropped, even when its fee or attach cell is filled.
        if (p.value(0).trimmed().isEmpty())
            continue;
        conn.exec(QStringLiteral("INSERT INTO file_person_part (serial, part, attach, company, fee) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {code, p.value(0).trimmed(), p.value(3).trimmed(), company, whole_amount(p.value(2))});
    }

    // Comes after the inserts, so that the partner's new rows are in place when the snapshot is
    // taken, and is filed under the new number.
    startup::save_document_snapshot(conn, number, family.history_kind,
                                    state.is_new ? QStringLiteral("درج") : QStringLiteral("ثبت"));
    // When a code moves from 12 to 15, rows filed under 12 are renumbered to 15 and join the
    // snapshot just filed there. A new partner has no earlier rows to move.
    if (!state.is_new && number != old_number) {
        // The partner's history, pictures and attached files follow its code.
        conn.exec(QStringLiteral("UPDATE file_sanad_save SET sanad = ? WHERE company = ? AND no_sanad = ? AND sanad = ?"),
                  {number, company, family.history_kind, old_number});
        // Has to run before the signatures are replaced below: that DELETE looks under the new
        // number, and would miss an old signature still filed under the former one.
        for (int kind : family.picture_kinds)
            conn.exec(QStringLiteral("UPDATE pictures SET sanad = ? WHERE company = ? AND no_sanad = ? AND sanad = ?"),
                      {number, company, kind, old_number});
        conn.exec(QStringLiteral("UPDATE data_public SET sanad = ? WHERE company = ? AND no_sanad = ? AND sanad = ?"),
                  {number, company, family.attachment_kind, old_number});
    }
    // Each signature has three states: no value leaves the stored picture alone, an empty one
    // removes it, and one with bytes replaces it.
    const std::optional<QByteArray>* signatures[] = {&draft.signature1, &draft.signature2};
    for (int page = 1; page <= 2; ++page) {
        const std::optional<QByteArray>& picture = *signatures[page - 1];
        if (!picture)
            continue;
        // The old picture goes first in both remaining cases, so a page has at most one row after
        // the save. The page number, 1 or 2, is stored as radif.
        conn.exec(QStringLiteral("DELETE FROM pictures WHERE company = ? AND no_sanad = ? AND sanad = ? AND radif = ?"),
                  {company, family.signature_kind, number, page});
        if (!picture->isEmpty())
            db::blob_writer(conn).write(QStringLiteral("INSERT INTO pictures (picture, no_sanad, sanad, radif, company) "
                                                       "VALUES (?, ?, ?, ?, ?)"),
                                        *picture, {family.signature_kind, number, page, company});
    }
    startup::write_action_row(conn, state.is_new ? QStringLiteral("درج") : QStringLiteral("بروزآوري"),
                              family.log_text + code);
    // The commit comes last, so the partner, its grids, the renumbered rows, the signatures and
    // the log row take effect together or not at all.
    tx.commit();
    return {save_result::saved, code, std::nullopt};
}

}  // namespace partners
