/*
 * Reads, checks and writes cost centres by giving the shared coded-master functions the centre's
 * table description, column list and texts. Rows become center_record values in record_of(),
 * whichever read they come from. A save is meant to pass check_fields(), then check_unique(), then
 * write_center(). The functions keep no state between calls apart from constant descriptions, so
 * the caller supplies the connection, the company and the code and name last shown.
 */
#include "base_data/centers/center_logic.h"

#include "base_data/centers/center_texts.h"
#include "base_data/code_widening.h"
#include "base_data/coded_master.h"
#include "platform/db/connection.h"

namespace centers {
namespace {

// code_width() and widen_codes() share this description, so the width is measured on the same
// codes that the widening changes.
const base_data::widened_code centre_codes{QStringLiteral("center"), QStringLiteral("center_code"),
                                           QStringLiteral("center")};

// record_of() reads these columns by position, so a column added or moved here needs the same
// change there; taf1, for example, is fifth and is read as index 4.
const QString columns = QStringLiteral(
    "center_code, center_name, center_tabag, center_group, taf1, moein1, taf2, moein2, center_attach, active");

// A null cell, or one beyond the end of the row, becomes an empty string. The attachment text is
// the one text taken over untrimmed.
center_record record_of(const QVariantList& row) {
    center_record r;
    auto t = [&](int i) { return row.value(i).toString().trimmed(); };
    r.code = t(0);
    r.name = t(1);
    r.tabag = t(2);
    r.group = t(3);
    r.taf1 = t(4);
    r.moein1 = t(5);
    r.taf2 = t(6);
    r.moein2 = t(7);
    r.attach = row.value(8).toString();
    // Only the value 1 means active; a null or any other number gives an inactive centre.
    r.active = row.value(9).toInt() == 1;
    return r;
}

// Built on first use and then shared, so the reads, checks and writes all work from one
// description and the same notices.
const base_data::coded_master& centre_master() {
    static const auto m = base_data::coded_master::named(QStringLiteral("center"), no_code_notice, no_name_notice,
                                                         code_taken_notice, name_taken_notice);
    return m;
}

}  // namespace

db::sent_statement center_read(db::connection& conn, const QString& code, int company) {
    return base_data::master_row_read(conn, centre_master(), columns, code, company);
}

// Takes the rows of center_read(), which selects the same columns as read_center(), so both ways
// give the same record.
std::optional<center_record> center_of(std::span<const db::row_set> rows) {
    if (auto row = base_data::master_row_of(rows))
        return record_of(*row);
    return std::nullopt;
}

std::optional<center_record> read_center(db::connection& conn, const QString& code, int company) {
    if (auto row = base_data::read_master_row(conn, centre_master(), columns, code, company))
        return record_of(*row);
    return std::nullopt;
}

std::vector<center_record> list_centers(db::connection& conn, int company) {
    std::vector<center_record> out;
    for (const QVariantList& row : base_data::list_master_rows(conn, centre_master(), columns, company))
        out.push_back(record_of(row));
    return out;
}

int code_width(db::connection& conn, int company) { return base_data::code_width(conn, centre_codes, company); }

std::optional<card_refusal> check_fields(db::connection& conn, const center_record& s, int company) {
    // The two arrays run in parallel: a refusal for pair 1 puts the focus in "moein_list2". These
    // strings must match the names the card gives its boxes.
    const std::pair<const QString*, const QString*> pairs[] = {{&s.taf1, &s.moein1}, {&s.taf2, &s.moein2}};
    const char* focus[] = {"moein_list1", "moein_list2"};
    for (int i = 0; i < 2; ++i) {
        // A pair is tested only when both halves are filled. With taf1 = "25" and moein1 empty
        // there is no account to ask about, so the pair passes.
        if (pairs[i].first->trimmed().isEmpty() || pairs[i].second->trimmed().isEmpty())
            continue;
        // An account no longer in the ledger cannot take a detail account either.
        const QVariant ok = conn.scalar(
            QStringLiteral("SELECT taf_ok FROM hasab_hasab WHERE company = ? AND level_hasab = 4 AND number = ?") +
                conn.sql().top(1),
            {company, pairs[i].second->trimmed()});
        // Null covers an account that was not found as well as one with no value stored; both are
        // refused like a stored 0.
        if (ok.isNull() || ok.toInt() == 0)
            return card_refusal{taf_ok_notice, QString::fromLatin1(focus[i])};
    }
    // This comes last, so a bad account pair is reported before a missing code or name.
    return base_data::check_code_and_name(centre_master(), s.code, s.name);
}

std::optional<card_refusal> check_unique(db::connection& conn, const center_record& s, bool is_new,
                                         const QString& shown_code, const QString& shown_name, int company) {
    return base_data::check_unique(conn, centre_master(), s.code, s.name, is_new, shown_code, shown_name, company);
}

void write_center(db::connection& conn, const center_record& r, bool is_new, const QString& shown_code, int company) {
    // Names and values are matched by position, ten of each, in an order that differs from the
    // select list above. A new column must go into both lists at the same place.
    static const QStringList written{QStringLiteral("center_code"),  QStringLiteral("center_name"),
                                     QStringLiteral("center_attach"), QStringLiteral("center_tabag"),
                                     QStringLiteral("center_group"), QStringLiteral("taf1"),
                                     QStringLiteral("moein1"),       QStringLiteral("taf2"),
                                     QStringLiteral("moein2"),       QStringLiteral("active")};
    // The active flag is stored as 1 or 0, the form record_of() expects when it reads the row
    // back.
    const QVariantList values{r.code.trimmed(),  r.name.trimmed(),  r.attach.trimmed(), r.tabag.trimmed(),
                              r.group.trimmed(), r.taf1.trimmed(),  r.moein1.trimmed(), r.taf2.trimmed(),
                              r.moein2.trimmed(), r.active ? 1 : 0};
    // shown_code finds the row of an edit, since the record may already carry a new code: with
    // "012" changed to "013", the stored row is still "012".
    base_data::write_master(conn, centre_master(), written, values, is_new, shown_code, company);
}

void erase_center(db::connection& conn, const QString& code, int company) {
    base_data::erase_master(conn, centre_master(), code, company);
}

const QStringList& widening_excluded() { return base_data::widening_excluded(); }

QStringList widen_codes(db::connection& conn, int company) {
    return base_data::widen_codes(conn, centre_codes, company);
}

}  // namespace centers
