/*
 * Moves a numbered sheet between its table rows and a sheet_screen, following a sheet_kind that
 * lists its columns, so the same functions serve different tables. Reading is split into building
 * a statement and shaping its rows, so sheet_document can run the reads itself or hand them out
 * and take the results later. The document keeps the loaded number together with a text snapshot
 * of its stored rows, and compares the two before a change. chk_sanad has to run before write,
 * since it gathers the screen that write stores, and write or erase before log, which names the
 * number they kept.
 */
#include "production/daily/line_sheet.h"

#include "platform/db/connection.h"
#include "platform/db/record_stamp.h"
#include "platform/text/persian_date.h"
#include "production/formulas/action_log.h"
#include "platform/db/decimal_text.h"
#include "production/formulas/formula_texts.h"
#include "startup/login_state.h"

namespace production {

namespace {

// A date goes out untrimmed because the blanks belong to the date box's text; the texts at the end
// are trimmed. A whole_blank of 0 gives an empty text, while a whole or quantity of 0 still shows
// its zero.
QString shown_text(cell_kind kind, const QVariant& v) {
    switch (kind) {
    case cell_kind::date:
        return v.toString();
    case cell_kind::whole:
    case cell_kind::quantity:
        return db::plain_text(db::decimal::from_variant(v));
    case cell_kind::whole_blank: {
        const db::decimal a = db::decimal::from_variant(v);
        return a.is_zero() ? QString() : db::plain_text(a);
    }
    case cell_kind::text:
    case cell_kind::shown:
        break;
    }
    return v.toString().trimmed();
}

// The value a typed text stores: every value is bound, never spliced in.
QVariant stored_value(cell_kind kind, const QString& typed) {
    switch (kind) {
    case cell_kind::date:
        // An empty text is replaced by the empty date, so a cleared date is stored in one form
        // only.
        return typed.isEmpty() ? calendar::empty_date : typed;
    case cell_kind::whole:
    case cell_kind::whole_blank:
        // Rounded first because toLongLong gives 0 for a text with a decimal point: an unrounded
        // "12.50" would be stored as 0.
        return db::read_decimal(typed).rounded(0).to_string(0).toLongLong();
    case cell_kind::quantity:
        // Bound as text with two decimals and not as a double, so a value such as 0.1 does not
        // pass through a binary approximation.
        return db::read_decimal(typed).to_string(2);
    case cell_kind::text:
    case cell_kind::shown:
        break;
    }
    return typed.trimmed();
}

// Cell 0 is the part code. value(0) gives an empty text for a row without cells, so such a row
// counts as blank instead of being read out of range.
bool is_line(const QStringList& cells) { return !cells.value(0).trimmed().isEmpty(); }

// The stored columns of a sheet's rows (part and radif included).
QStringList stored_columns(const sheet_kind& kind) {
    QStringList c;
    for (const sheet_column& h : kind.header)
        c << h.field;
    if (!kind.derived.isEmpty())
        c << kind.derived;
    for (const sheet_column& l : kind.lines)
        if (l.kind != cell_kind::shown)
            c << l.field;
    c << QStringLiteral("radif");
    return c;
}

}  // namespace

int sheet_kind::column_of(const QString& field) const {
    for (int i = 0; i < int(lines.size()); ++i)
        if (lines[i].field == field)
            return i;
    return -1;
}

std::optional<sheet_screen> read_sheet(db::connection& conn, const sheet_kind& kind, qint64 serial, int company) {
    const db::sent_statement read = sheet_read(kind, serial, company);
    return sheet_of(conn, kind, conn.query(read.sql, read.params), company);
}

db::sent_statement sheet_read(const sheet_kind& kind, qint64 serial, int company) {
    // sheet_of() reads these columns by position, so the order here (serial, the header columns,
    // the grid columns) and the offsets there must change together.
    QStringList columns{QStringLiteral("T.serial")};
    for (const sheet_column& h : kind.header)
        columns << QStringLiteral("T.") + h.field;
    // A shown column takes the part's name whatever its field says, so that field need not exist
    // in the table.
    for (const sheet_column& l : kind.lines)
        columns << (l.kind == cell_kind::shown ? QStringLiteral("P.name") : QStringLiteral("T.") + l.field);
    return {QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + kind.table +
                QStringLiteral(" T JOIN stock_part P ON P.number = T.part AND P.company = T.company"
                               " WHERE T.company = ? AND T.serial = ? ORDER BY T.radif"),
            {company, serial}};
}

std::optional<sheet_screen> sheet_of(db::connection& conn, const sheet_kind& kind, const db::row_set& rows,
                                     int company) {
    if (rows.record_count() == 0)
        return std::nullopt;
    sheet_screen s;
    // Each row repeats the header values, so the first row is enough to fill the header.
    const QVariantList& first = rows.rows().front();
    s.serial = QString::number(first[0].toLongLong());
    for (int i = 0; i < int(kind.header.size()); ++i)
        s.header[kind.header[i].field] = shown_text(kind.header[i].kind, first[1 + i]);
    // With six header columns, serial is at 0, the header at 1 to 6 and the part code at 7.
    const int line_start = 1 + int(kind.header.size());
    for (const QVariantList& r : rows.rows()) {
        QStringList cells;
        for (int i = 0; i < int(kind.lines.size()); ++i)
            cells << shown_text(kind.lines[i].kind, r[line_start + i]);
        s.lines.push_back(cells);
    }
    // Runs last, as it may look up values already placed in the header. It can query, so even rows
    // read elsewhere need a connection here.
    if (kind.complete)
        kind.complete(conn, s, company);
    return s;
}

QString stored_rows(db::connection& conn, const sheet_kind& kind, qint64 serial, int company) {
    const db::sent_statement read = stored_rows_read(kind, serial, company);
    return stored_rows_of(conn.query(read.sql, read.params));
}

db::sent_statement stored_rows_read(const sheet_kind& kind, qint64 serial, int company) {
    // No join with the part master here, so a line whose part is gone still counts in the
    // comparison. Part breaks ties between rows with the same radif, which keeps the snapshot's
    // order repeatable.
    return {QStringLiteral("SELECT ") + stored_columns(kind).join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                kind.table + QStringLiteral(" WHERE company = ? AND serial = ? ORDER BY radif, part"),
            {company, serial}};
}

// Joins values by 0x1f and rows by 0x1e. A null is written as 0x01 so that it differs from an
// empty text: a row of null and 5 becomes 0x01, 0x1f, "5". No rows give an empty text, the same as
// after empty_file().
QString stored_rows_of(const db::row_set& read) {
    QStringList rows;
    for (const QVariantList& r : read.rows()) {
        QStringList values;
        for (const QVariant& v : r)
            values << (v.isNull() ? QStringLiteral("\x01") : v.toString());
        rows << values.join(QChar(0x1f));
    }
    return rows.join(QChar(0x1e));
}

std::optional<sheet_refusal> check_sheet(db::connection& conn, const sheet_kind& kind, const sheet_screen& screen,
                                         int company) {
    if (kind.check_header)
        if (auto r = kind.check_header(conn, screen, company))
            return r;
    // Concerns a grid without a single row. A grid holding blank rows passes here and is caught by
    // the test after the loop.
    if (!kind.no_rows_notice.isEmpty() && screen.lines.empty())
        return sheet_refusal{kind.no_rows_notice, kind.no_rows_focus};
    bool any = false;
    for (int i = 0; i < int(screen.lines.size()); ++i) {
        // Blank rows are skipped but still counted by i, so the notice matches the grid: with row
        // 0 filled, row 1 blank and a bad code in row 2, it says 3 and focuses row 2.
        if (!is_line(screen.lines[i]))
            continue;
        any = true;
        if (conn.scalar(QStringLiteral("SELECT count(*) FROM stock_part WHERE company = ? AND number = ?"),
                        {company, screen.lines[i].value(0).trimmed()})
                .toLongLong() == 0)
            return sheet_refusal{texts::line_error + QString::number(i + 1) + QStringLiteral("\r") + texts::bad_part,
                                 kind.grid, i};
    }
    if (!any)
        return sheet_refusal{texts::no_material, {}};
    return std::nullopt;
}

void write_sheet(db::connection& conn, const sheet_kind& kind, const sheet_screen& screen, qint64 serial,
                 int company) {
    // The old rows go first and the new ones are inserted one by one, so a failure halfway needs
    // the caller's rollback to bring the old sheet back.
    conn.exec(QStringLiteral("DELETE FROM ") + kind.table + QStringLiteral(" WHERE company = ? AND serial = ?"),
              {company, serial});
    QStringList columns{QStringLiteral("serial"), QStringLiteral("company")};
    // Filled in step with columns: each value added here must stand at the place of its column,
    // since the insert binds by position. Every line starts from a copy of it.
    QVariantList head{serial, company};
    for (const sheet_column& h : kind.header) {
        columns << h.field;
        head << stored_value(h.kind, screen.value(h.field));
    }
    // A kind that names a derived column must also set derive, because calling an empty
    // std::function throws.
    if (!kind.derived.isEmpty()) {
        columns << kind.derived;
        head << stored_value(cell_kind::whole, kind.derive(screen));
    }
    for (const sheet_column& l : kind.lines)
        if (l.kind != cell_kind::shown)
            columns << l.field;
    columns << QStringLiteral("radif");
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO ") + kind.table + QStringLiteral(" (") + columns.join(u',') +
                           QStringLiteral(") VALUES (") + marks.join(u',') + QStringLiteral(")");
    for (int i = 0; i < int(screen.lines.size()); ++i) {
        const QStringList& cells = screen.lines[i];
        if (!is_line(cells))
            continue;
        QVariantList values = head;
        // Skips the same shown columns as the column list above, which keeps the values equal in
        // number to the marks. A row shorter than the grid gives empty texts for its missing
        // cells.
        for (int c = 0; c < int(kind.lines.size()); ++c)
            if (kind.lines[c].kind != cell_kind::shown)
                values << stored_value(kind.lines[c].kind, cells.value(c));
        // Counts grid rows, not written lines, so blank rows leave gaps: rows 0 and 2 filled with
        // a base of 1 store 1 and 3. The next read closes the gap on screen but keeps the order.
        values << qint64(i + kind.radif_base);
        conn.exec(insert, values);
    }
}

// The delete must come before the shift. Removing sheet 3 of 5 turns 4 and 5 into 3 and 4; with
// the old rows still there, the lines of two sheets would share number 3.
void erase_sheet(db::connection& conn, const sheet_kind& kind, qint64 serial, int company) {
    conn.exec(QStringLiteral("DELETE FROM ") + kind.table + QStringLiteral(" WHERE company = ? AND serial = ?"),
              {company, serial});
    conn.exec(QStringLiteral("UPDATE ") + kind.table +
                  QStringLiteral(" SET serial = serial - 1 WHERE company = ? AND serial > ?"),
              {company, serial});
}

browse::record_order sheet_order(const sheet_kind& kind, int company) {
    return {kind.table, QStringLiteral("serial"), false, QStringLiteral("company = ?"), {company}};
}

// --- the document -------------------------------------------------------

sheet_document::sheet_document(db::connection& conn, const sheet_kind& kind, sheet_view& view)
    : conn_(conn), kind_(kind), view_(view) {}

int sheet_document::company() const { return startup::login_state().active_company; }

// A number that reads no line returns false before anything changes, so the screen and the loaded
// state stay as they were.
bool sheet_document::swap(const QVariant& key) {
    const qint64 serial = key.toLongLong();
    const auto s = read_sheet(conn_, kind_, serial, company());
    if (!s)
        return false;
    loaded_ = serial;
    loaded_rows_ = stored_rows(conn_, kind_, serial, company());
    view_.show(*s);
    return true;
}

std::vector<db::sent_statement> sheet_document::stamp_reads(const QVariant& key) const {
    return {db::stamp_read(kind_.table, QStringLiteral("company = ? AND serial = ?"), {company(), key.toLongLong()})};
}

// take_loaded() expects this order: the sheet with its part names first, the snapshot rows second.
std::vector<db::sent_statement> sheet_document::loading_reads(const QVariant& key) const {
    return {sheet_read(kind_, key.toLongLong(), company()), stored_rows_read(kind_, key.toLongLong(), company())};
}

bool sheet_document::take_loaded(const QVariant& key, std::span<const db::row_set> rows) {
    if (rows.size() < 2)
        return false;
    const auto s = sheet_of(conn_, kind_, rows[0], company());
    if (!s)
        return false;
    loaded_ = key.toLongLong();
    loaded_rows_ = stored_rows_of(rows[1]);
    view_.show(*s);
    return true;
}

void sheet_document::empty_file() {
    loaded_ = 0;
    loaded_rows_.clear();
    view_.clear();
}

// The loaded number and its snapshot stay as they are until a save or another load replaces them.
void sheet_document::begin_new() { view_.begin_new(); }

// An empty or non-numeric box gives 0.
QVariant sheet_document::shown_key() const { return view_.shown_serial().trimmed().toLongLong(); }

std::optional<browse::refusal> sheet_document::chk_sanad(const browse::prompts&, bool) {
    // Kept in the member so that write() stores the very screen that was checked, not a later
    // state of the controls.
    saving_ = view_.gather();
    const auto r = check_sheet(conn_, kind_, saving_, company());
    if (!r)
        return std::nullopt;
    // A refused line needs its row as well as the control, so the focus is set through the view
    // and the returned refusal names no control.
    if (r->line >= 0) {
        view_.focus(r->focus, r->line);
        return browse::refusal{r->notice, {}};
    }
    return browse::refusal{r->notice, r->focus};
}

bool sheet_document::stored_changed(db::connection& conn, const QVariant& key) {
    // Only the sheet loaded can be compared; a number typed over is taken as it stands.
    if (key.toLongLong() != loaded_)
        return false;
    // If sheet 3 was deleted elsewhere, number 3 now holds the former sheet 4 and the texts
    // differ. Reads through the connection passed in, which may be the one the save is using.
    return stored_rows(conn, kind_, loaded_, company()) != loaded_rows_;
}

std::optional<QString> sheet_document::chk_exist() { return chk_exist_inside(conn_, shown_key()); }

std::optional<QString> sheet_document::chk_exist_inside(db::connection& conn, const QVariant& key) {
    if (stored_changed(conn, key))
        return browse::moved_question_first;
    return std::nullopt;
}

void sheet_document::write(db::connection& conn, const QVariant& key, bool) {
    logged_ = key.toLongLong();
    write_sheet(conn, kind_, saving_, logged_, company());
}

void sheet_document::erase(db::connection& conn, const QVariant& key) {
    logged_ = key.toLongLong();
    erase_sheet(conn, kind_, logged_, company());
}

browse::log_entry sheet_document::log(browse::save_action action) const {
    return production_log(action, kind_.log_text, logged_);
}

void sheet_document::saved(const QVariant& key, bool) {
    loaded_ = key.toLongLong();
    // Read back from the table because stored values can differ from typed ones, such as a rounded
    // quantity. With the old snapshot kept, the next save would take this one for a change made
    // elsewhere.
    loaded_rows_ = stored_rows(conn_, kind_, loaded_, company());
    view_.show_serial(QString::number(loaded_));
}

}  // namespace production
