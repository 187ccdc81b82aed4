/*
 * Reads, replaces, deletes and renumbers a garment sheet's rows, and ties them to the record
 * buttons through sheet_document. The free functions build their SQL from the kind's table list,
 * whose first entry holds the final lock. Loading ends in show_loaded, whether the lock was read
 * on the spot (swap) or beforehand (take_loaded). A save deletes the sheet's rows and has the
 * content insert them again; the lock is therefore checked first, from memory and then from the
 * database. The document keeps references only, so the connection, kind and content must outlive
 * it.
 */
#include "garment/sheet/sheet_record.h"

#include "garment/sheet/sheet_page.h"

#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "startup/login_state.h"

#include <algorithm>

namespace garment {

namespace {

const QString pictures_table = QStringLiteral("pictures");

// The rows of one sheet in any of its tables.
const QString sheet_rows = QStringLiteral("company = ? AND serial = ?");

// A placeholder cannot stand for a table name, so the name is joined into the text. Whoever uses
// this clause must bind the company first and the serial second.
QString of_sheet(const sheet_table& t) { return QStringLiteral(" FROM ") + t.name + QStringLiteral(" WHERE ") + sheet_rows; }

}  // namespace

// A count gives a row even when nothing matches, so a sheet that does not exist reads as 0, not
// final.
db::sent_statement final_read(const sheet_kind& kind, qint64 serial, int company) {
    return {QStringLiteral("SELECT count(*)") + of_sheet(kind.tables.front()) + QStringLiteral(" AND final = 1"),
            {company, serial}};
}

bool final_of(const db::row_set& rows) { return !rows.rows().empty() && rows.rows().front().value(0).toLongLong() > 0; }

std::vector<db::sent_statement> sheet_stamp_reads(const sheet_kind& kind, qint64 serial, int company) {
    std::vector<db::sent_statement> reads;
    for (const sheet_table& t : kind.tables)
        reads.push_back(db::stamp_read(t.name, sheet_rows, {company, serial}));
    // A kind with picture_kind 0 has no page to watch; its stamp covers the tables alone.
    if (kind.picture_kind != 0)
        reads.push_back(page_stamp_read(kind, serial, company));
    return reads;
}

browse::record_order sheet_order(const sheet_kind& kind, int company) {
    return {kind.header(), QStringLiteral("serial"), false, QStringLiteral("company = ?"), {company}};
}

bool stored_final(db::connection& conn, const sheet_kind& kind, qint64 serial, int company) {
    const db::sent_statement s = final_read(kind, serial, company);
    return conn.scalar(s.sql, s.params).toLongLong() > 0;
}

// The header row goes too, and its `final` mark with it, so the lock has to be checked before this
// runs. The scanned page is left in place, which is how a changed sheet keeps it.
void clear_sheet_rows(db::connection& conn, const sheet_kind& kind, qint64 serial, int company) {
    for (const sheet_table& t : kind.tables)
        conn.exec(QStringLiteral("DELETE") + of_sheet(t), {company, serial});
}

void erase_sheet(db::connection& conn, const sheet_kind& kind, qint64 serial, int company) {
    clear_sheet_rows(conn, kind, serial, company);
    // With sheet 3 of 5 deleted, 4 becomes 3 and 5 becomes 4. The old rows must be gone first, or
    // those of sheet 4 would mix with them under number 3. Each table moves by the same step, so
    // lines stay with their header.
    for (const sheet_table& t : kind.tables)
        conn.exec(QStringLiteral("UPDATE ") + t.name +
                      QStringLiteral(" SET serial = serial - 1 WHERE company = ? AND serial > ?"),
                  {company, serial});
    if (kind.picture_kind == 0)
        return;
    // Pages carry the sheet's number in `sanad`; `no_sanad` keeps the pages of other kinds with
    // the same number out of the delete and the shift.
    conn.exec(QStringLiteral("DELETE FROM ") + pictures_table +
                  QStringLiteral(" WHERE company = ? AND no_sanad = ? AND sanad = ?"),
              {company, kind.picture_kind, serial});
    conn.exec(QStringLiteral("UPDATE ") + pictures_table +
                  QStringLiteral(" SET sanad = sanad - 1 WHERE company = ? AND no_sanad = ? AND sanad > ?"),
              {company, kind.picture_kind, serial});
}

bool fits_column(const db::decimal& value, const db::column_type& type) {
    if (!type.is_numeric())
        return true;
    const int scale = type.effective_scale();
    // Digits left before the point: a size of 5 with scale 2 leaves 3. The value is rounded before
    // counting because rounding can add a digit: 999.996 becomes 1000.00 and is refused, while
    // 999.99 fits.
    const int whole_digits = (type.kind == db::type_kind::money ? 19 : type.size) - scale;
    // The whole part of the rounded value; "0" counts as no digit.
    QString whole = value.rounded(scale).abs().to_string();
    whole = whole.left(whole.indexOf(u'.') < 0 ? whole.size() : whole.indexOf(u'.'));
    // With size 2 and scale 2 no whole digit is left, yet 0.25 fits, because its leading "0" is
    // not counted.
    return whole == QStringLiteral("0") || whole.size() <= whole_digits;
}

std::optional<browse::refusal> overlong_text(const QString& caption, const QString& text, const db::column_type& type,
                                             const QString& focus) {
    // The trimmed text is measured, so blanks around it do not count against the column.
    const QString refusal = db::size_refusal(type, text.trimmed());
    if (refusal.isEmpty())
        return std::nullopt;
    return browse::refusal{caption.trimmed() + QStringLiteral(" :") + refusal, focus};
}

int list_step(const std::vector<qint64>& serials, int current, qint64 shown, list_move move) {
    const int n = int(serials.size());
    if (n == 0)
        return -1;
    // The row may be left over from an earlier, longer list. The empty list has to be answered
    // before this, as clamp needs a lower bound not above the upper one.
    current = std::clamp(current, 0, n - 1);
    switch (move) {
    case list_move::first:
        return 0;
    case list_move::last:
        return n - 1;
    // With serials 3, 7, 9, row 1 current and 7 shown, row 1 is passed over and row 2 returned.
    // Comparing numbers also steps over repeats of the shown sheet.
    case list_move::next:
        // Forward from the current row to the first number above the shown
        // one; past the end the list stays on its last row.
        for (int i = current; i < n; ++i)
            if (serials[i] > shown)
                return i;
        return n - 1;
    case list_move::previous:
        for (int i = current; i >= 0; --i)
            if (serials[i] < shown)
                return i;
        return 0;
    }
    return current;
}

// --- the document -------------------------------------------------------

sheet_document::sheet_document(db::connection& conn, const sheet_kind& kind, sheet_content& content)
    : conn_(conn), kind_(kind), content_(content) {}

int sheet_document::company() const { return startup::login_state().active_company; }

bool sheet_document::swap(const QVariant& key) {
    // The lock first: the content shows it with the sheet.
    return show_loaded(key.toLongLong(), stored_final(conn_, kind_, key.toLongLong(), company()));
}

std::vector<db::sent_statement> sheet_document::stamp_reads(const QVariant& key) const {
    return sheet_stamp_reads(kind_, key.toLongLong(), company());
}

// take_loaded takes the lock from the first answer, so this statement must stay first if others
// are added.
std::vector<db::sent_statement> sheet_document::loading_reads(const QVariant& key) const {
    // The lock goes with the stamp; the content reads what it shows after.
    return {final_read(kind_, key.toLongLong(), company())};
}

bool sheet_document::take_loaded(const QVariant& key, std::span<const db::row_set> rows) {
    return show_loaded(key.toLongLong(), !rows.empty() && final_of(rows.front()));
}

bool sheet_document::show_loaded(qint64 serial, bool final_sheet) {
    final_ = final_sheet;
    // When the sheet is not found, the lock set just above is withdrawn, so it cannot block
    // whatever is shown next.
    if (!content_.load(conn_, serial, company())) {
        final_ = false;
        return false;
    }
    return true;
}

void sheet_document::empty_file() {
    final_ = false;
    content_.clear();
}

void sheet_document::begin_new() {
    final_ = false;
    content_.begin_new();
}

// A blank or non-numeric box gives 0, a number no sheet has, since numbering starts at 1.
QVariant sheet_document::shown_key() const { return content_.shown_serial().trimmed().toLongLong(); }

// Tests the lock as it was at loading, without a query; the inside checks read it again from the
// database.
std::optional<browse::refusal> sheet_document::chk_sanad(const browse::prompts&, bool) {
    if (final_)
        return browse::refusal{final_save_notice, {}};
    return content_.check();
}

std::vector<db::sent_statement> sheet_document::inside_reads(bool is_new) const {
    if (is_new)
        return {};
    return {final_read(kind_, shown_key().toLongLong(), company())};
}

std::optional<browse::refusal> sheet_document::chk_inside_read(db::connection& conn, const QVariant& key, bool is_new,
                                                               std::span<const db::row_set> read) {
    // A new sheet asks for no reads and arrives here; chk_inside then passes it without a query. A
    // changed sheet that arrives without an answer still has its lock read there.
    if (read.empty())
        return chk_inside(conn, key, is_new);
    // Finalised meanwhile: the lock's own notice, before the stamp tells
    // of a change.
    if (!is_new && final_of(read.front()))
        return browse::refusal{final_save_notice, {}};
    return std::nullopt;
}

std::optional<browse::refusal> sheet_document::chk_inside(db::connection& conn, const QVariant& key, bool is_new) {
    if (!is_new && stored_final(conn, kind_, key.toLongLong(), company()))
        return browse::refusal{final_save_notice, {}};
    return std::nullopt;
}

// A lock known from loading is answered at once; otherwise the database is asked, as the sheet may
// have been finalised since.
std::optional<QString> sheet_document::chk_exist() {
    if (final_)
        return final_delete_notice;
    return chk_exist_inside(conn_, shown_key());
}

std::optional<QString> sheet_document::chk_exist_inside(db::connection& conn, const QVariant& key) {
    if (stored_final(conn, kind_, key.toLongLong(), company()))
        return final_delete_notice;
    return std::nullopt;
}

void sheet_document::write(db::connection& conn, const QVariant& key, bool is_new) {
    // Kept for log, which is given only the action and so has the right number only after write or
    // erase.
    logged_ = key.toLongLong();
    if (!is_new)
        clear_sheet_rows(conn, kind_, logged_, company());
    content_.write(conn, logged_, company());
}

void sheet_document::erase(db::connection& conn, const QVariant& key) {
    logged_ = key.toLongLong();
    erase_sheet(conn, kind_, logged_, company());
}

browse::log_entry sheet_document::log(browse::save_action action) const {
    // Both choices are strings held by the kind, so the reference stays valid and copies nothing.
    const QString& text =
        action == browse::save_action::remove && !kind_.delete_log_text.isEmpty() ? kind_.delete_log_text : kind_.log_text;
    return {action_log_table, text + QString::number(logged_)};
}

// Finalised sheets are refused before a write, so what was just saved is unlocked. Showing the key
// gives a new sheet its number on screen.
void sheet_document::saved(const QVariant& key, bool) {
    final_ = false;
    content_.show_serial(key.toLongLong());
}

}  // namespace garment
