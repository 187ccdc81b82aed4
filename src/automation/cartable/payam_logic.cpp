/*
 * Reads a user's pending, answered and sent items from dabir_inbox and turns the rows into packed
 * rows and records for lists. Two readers page through the table by date and serial. Each can hand
 * out a first limited part through next() and then the remainder through read_rest(), and both
 * lean on a shared cursor that remembers the last key taken, so the calls on one reader have to
 * follow each other in order. Answered and sent rows become packed records either through
 * lookback_record or straight from the row in lookback_packer, and the two routes must agree on
 * cell order and trimming. The other functions do smaller reads and add the notebook reminder.
 */
#include "automation/cartable/core/inbox.h"
#include "automation/cartable/payam_logic.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <array>
#include <iterator>


namespace cartable {

namespace {

// Pending is an empty answer, written as plain comparisons: a server
// estimates them from its statistics and reads the list by its index (an
// expression such as rtrim(pasokh) made PostgreSQL scan the whole table).
const QString pending_select = QStringLiteral(
    "SELECT serial, no, zaman_arja, olaviat, faras, aghdam, mozoh, radif, sanad, pasokh, status, pasokh2, date "
    "FROM dabir_inbox WHERE company = ? AND girandeh = ? AND (pasokh = '' OR pasokh IS NULL)");

QString text_of(const QVariant& v) { return v.toString().trimmed(); }

}  // namespace

// Appends the resume condition, the order and the limit to a statement that already has a WHERE
// clause, and returns how many leading rows the caller must drop. With last serial 17 taken once
// and rows 50, the limit becomes 51 and the skip 1, because >= brings row 17 back. Zero rows means
// no limit.
int date_serial_cursor::add_part(QString& statement, QVariantList& params, int rows) const {
    int skip = 0;
    if (started_) {
        // From the last date and number on; the rows of that very key
        // already read are passed over, so repeated numbers are not lost.
        // A row value: both back ends start the index range there.
        statement += QStringLiteral(" AND (date, serial) >= (?, ?)");
        // Must come after the caller's own parameters, since the placeholders are bound in the
        // order they stand in the statement.
        params << last_date_ << last_serial_;
        skip = taken_with_last_;
    }
    statement += QStringLiteral(" ORDER BY date, serial");
    if (rows > 0)
        statement += QStringLiteral(" LIMIT ") + QString::number(rows + skip);
    return skip;
}

// Called once for each row handed out, in reading order. The count covers just the run of rows
// sharing the latest key, which is the number the next part meets again at its start.
void date_serial_cursor::took(const QString& date, qint64 serial) {
    started_ = true;
    if (date == last_date_ && serial == last_serial_) {
        ++taken_with_last_;
    } else {
        last_date_ = date;
        last_serial_ = serial;
        taken_with_last_ = 1;
    }
}

pending_reader::pending_reader(int company, QString recipient, shown_in list)
    : company_(company), recipient_(std::move(recipient).trimmed()), list_(list) {}

// The list is read in two phases. Dated rows come first, by cursor; rows with a null date follow
// in one unlimited statement, because a row comparison with a null date is not true and the cursor
// could not step through them. In that second phase `rows` is ignored and skip stays 0.
QString pending_reader::part_statement(QVariantList& params, int rows, int& skip) const {
    QString statement = pending_select;
    params = {company_, recipient_};
    if (list_ != shown_in::received)
        statement += QStringLiteral(" AND rtrim(no) <> '11'");
    skip = 0;
    if (dated_done_) {
        statement += QStringLiteral(" AND date IS NULL ORDER BY serial");
    } else {
        statement += QStringLiteral(" AND date IS NOT NULL");
        skip = cursor_.add_part(statement, params, rows);
    }
    return statement;
}

// Expects the column order of pending_select, while the cells follow the pending_* positions; a
// change to either must be matched here. cells_ is kept from row to row and every cell is
// overwritten, so nothing carries over from the row before.
db::packed_row pending_reader::take(const QVariantList& r) {
    if (cells_.size() != pending_columns)
        cells_.resize(pending_columns);
    QString* cell = cells_.data();
    cell[pending_serial] = text_of(r[0]);
    cell[pending_no] = kind_shown(r[1].toString(), list_);
    cell[pending_date] = text_of(r[2]);
    cell[pending_olaviat] = text_of(r[3]);
    cell[pending_faras] = text_of(r[4]);
    cell[pending_aghdam] = text_of(r[5]);
    cell[pending_mozoh] = text_of(r[6]);
    cell[pending_radif] = text_of(r[7]);
    cell[pending_sanad] = text_of(r[8]);
    cell[pending_pasokh] = text_of(r[9]);
    cell[pending_status] = text_of(r[10]);
    cell[pending_pasokh2] = text_of(r[11]);
    // The thirteenth column, date, feeds the cursor alone and gets no cell. It is passed on
    // untrimmed because it goes back to the server as a comparison value. Undated rows leave the
    // cursor alone.
    if (!dated_done_)
        cursor_.took(r[12].toString(), r[0].toLongLong());
    return db::packed_row(cells_, pending_columns);
}

// `rows` should be positive: the end of the dated rows is recognised by a part shorter than asked
// for, and with 0 there is no limit to fall short of. The undated part may return more than
// `rows`.
std::vector<db::packed_row> pending_reader::next(db::connection& conn, int rows) {
    std::vector<db::packed_row> out;
    if (done_)
        return out;
    QVariantList params;
    int skip = 0;
    const QString statement = part_statement(params, rows, skip);
    int found = 0;
    conn.each_row(statement, params, [&](const QVariantList& r) {
        if (found++ >= skip)
            out.push_back(take(r));
    });
    if (dated_done_) {
        // The undated phase is a single statement, so one pass finishes the reader.
        done_ = true;
    } else if (found < rows + skip) {
        dated_done_ = true;
        // An empty result here would look like the end of the list although undated rows may still
        // follow, so the undated phase is read at once. The call nests one level at most, as
        // dated_done_ is now set.
        if (out.empty())
            return next(conn, rows);
    }
    return out;
}

// Runs at most two statements: the remaining dated rows without a limit, then the undated ones.
// After a next() the first of them starts at the cursor and drops the rows already handed out.
void pending_reader::read_rest(db::connection& conn, const std::function<void(db::packed_row&&)>& give) {
    while (!done_) {
        QVariantList params;
        int skip = 0;
        const QString statement = part_statement(params, 0, skip);
        conn.each_row(statement, params, [&](const QVariantList& r) {
            if (skip > 0) {
                --skip;
                return;
            }
            give(take(r));
        });
        // Tested before the flag is set below, so the pass that ends the dated rows does not also
        // end the reader; the loop then goes round once more for the undated rows.
        if (dated_done_)
            done_ = true;
        dated_done_ = true;
    }
}

std::vector<db::packed_row> pending_rows(db::connection& conn, int company, const QString& recipient, shown_in list) {
    pending_reader reader(company, recipient, list);
    std::vector<db::packed_row> all;
    reader.read_rest(conn, [&](db::packed_row&& row) { all.push_back(std::move(row)); });
    return all;
}

// Rebuilds an item from the texts of a list row. A missing cell reads as an empty string, and a
// text that is no number gives 0 for serial, sanad or radif.
current_item pending_item(const QStringList& cells, cartable_tab list) {
    current_item i;
    i.serial = cells.value(pending_serial).toLongLong();
    i.sanad = cells.value(pending_sanad).toLongLong();
    i.radif = cells.value(pending_radif).toInt();
    i.kind_name = cells.value(pending_no);
    const std::optional<int> code = kind_code(i.kind_name);
    // The shown kind name is turned back into its number where kind_code knows it. Contracts are
    // the exception: outside the received tab they keep the shown name in `no`, so code comparing
    // `no` there must expect text rather than a number.
    i.no = code && !(list != cartable_tab::received && *code == kind::contracts) ? QString::number(*code) : i.kind_name;
    i.faras = cells.value(pending_faras);
    i.aghdam = cells.value(pending_aghdam);
    i.mozoh = cells.value(pending_mozoh);
    i.pasokh = cells.value(pending_pasokh);
    i.status = cells.value(pending_status);
    i.pasokh2 = cells.value(pending_pasokh2);
    return i;
}

// When several members name this user in person_add, the first by name is taken. No match gives
// nullopt, which differs from a match whose name is blank.
std::optional<QString> substituted_member(db::connection& conn, int company, const QString& user) {
    const db::row_set found = conn.query(
        QStringLiteral("SELECT name FROM dabir_adari WHERE company = ? AND person_add = ? ORDER BY name"), {company, user.trimmed()});
    if (found.record_count() == 0)
        return std::nullopt;
    return found.rows().front().value(0).toString().trimmed();
}

// Adds at most one reminder per user and login date, and only when a diary row of that date has
// its alarm set. Returns true just when a row was written.
bool add_notebook_reminder(db::connection& conn, int company, const QString& user, const QString& login_date,
                           const QString& server_date_time) {
    const QString name = user.trimmed();
    // Taken before the counts, so that two logins using the same lock key cannot both find no
    // reminder and both insert one.
    db::transaction tx(conn, db::transaction::write_lock, inbox_lock_key());
    const qint64 alarms = conn.scalar(QStringLiteral("SELECT count(*) FROM dabir_auto_daily WHERE company = ? AND "
                                                     "carbar = ? AND date = ? AND alarm = 1"),
                                      {company, name, login_date})
                              .toLongLong();
    if (alarms == 0)
        return false;
    // The literal '9' has to agree with the number kind::notebook written below; otherwise an
    // earlier reminder would not be found and each login would add another.
    const qint64 reminders = conn.scalar(QStringLiteral("SELECT count(*) FROM dabir_inbox WHERE company = ? AND "
                                                        "no = '9' AND date = ? AND girandeh = ?"),
                                         {company, login_date, name})
                                 .toLongLong();
    if (reminders > 0)
        return false;
    inbox_row row;
    row.company = company;
    row.date = login_date;
    row.girandeh = name;
    row.faras = name;
    row.no = QString::number(kind::notebook);
    row.mozoh = kind_name(kind::notebook);
    row.aghdam = QStringLiteral("لطفا دفتر يادداشت بررسي گردد");
    row.zaman_arja = server_date_time.trimmed();
    add_inbox_row(conn, row);
    tx.commit();
    return true;
}

QStringList member_names(db::connection& conn, int company) {
    QStringList names;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT name FROM dabir_adari WHERE company = ? ORDER BY name"), {company}).rows()) {
        // Duplicates are tested after trimming, so names that differ just in surrounding blanks
        // collapse into one entry. The first occurrence keeps its place in the order.
        const QString name = r.value(0).toString().trimmed();
        if (!names.contains(name))
            names << name;
    }
    return names;
}

// Without a setup row the result is empty; with one it starts with a line break even when tablo
// itself is null or empty.
QString notice_board(db::connection& conn, int company) {
    const db::row_set found = conn.query(QStringLiteral("SELECT tablo FROM dabir_setup WHERE company = ?"), {company});
    if (found.record_count() == 0)
        return {};
    return QStringLiteral("\r\n") + found.rows().front().value(0).toString();
}

lookback_reader::lookback_reader(int company, QString user, lookback list, lookback_filter filter)
    : company_(company), user_(std::move(user).trimmed()), list_(list), filter_(std::move(filter)) {}

// Parameters are appended in step with the placeholders, so a new condition needs both in the same
// place. BETWEEN includes both ends and leaves out null dates, which is why this reader needs no
// undated phase.
QString lookback_reader::search_statement(QVariantList& params, bool keyed) const {
    // The date last, for the cursor of the next part alone.
    QString statement = QStringLiteral(
        "SELECT serial, sanad, radif, mozoh, faras, girandeh, no, pasokh, status, aghdam, pasokh2, olaviat, zaman_arja, "
        "zaman_pasokh, person_pasokh");
    if (keyed)
        statement += QStringLiteral(", date");
    statement += QStringLiteral(" FROM dabir_inbox WHERE company = ? AND date BETWEEN ? AND ?");
    params = {company_, filter_.from, filter_.to};
    if (list_ == lookback::answered) {
        // The counterpart of the pending condition: null and empty answers both count as
        // unanswered.
        statement += QStringLiteral(" AND girandeh = ? AND coalesce(pasokh, '') <> ''");
        params << user_;
        if (!filter_.other.trimmed().isEmpty()) {
            statement += QStringLiteral(" AND faras = ?");
            params << filter_.other.trimmed();
        }
    } else {
        statement += QStringLiteral(" AND faras = ?");
        params << user_;
        if (!filter_.other.trimmed().isEmpty()) {
            statement += QStringLiteral(" AND girandeh = ?");
            params << filter_.other.trimmed();
        }
    }
    // A kind text that kind_code does not recognise adds no condition, so the search then covers
    // every kind.
    if (const std::optional<int> code = kind_code(filter_.kind)) {
        statement += QStringLiteral(" AND rtrim(no) = ?");
        params << QString::number(*code);
    }
    return statement;
}

// Needs a row from a keyed statement, since column 15 is the date that exists only there.
lookback_record lookback_reader::take(const QVariantList& r) {
    lookback_record rec = record_of(r);
    cursor_.took(r[15].toString(), rec.item.serial);
    return rec;
}

// Column numbers follow the SELECT in search_statement. lookback_packer::pack reads the same
// positions, so a column moved or inserted there has to be changed in both.
lookback_record lookback_reader::record_of(const QVariantList& r) {
    lookback_record rec;
    current_item& i = rec.item;
    i.serial = r[0].toLongLong();
    i.sanad = r[1].toLongLong();
    i.radif = r[2].toInt();
    i.mozoh = text_of(r[3]);
    i.faras = text_of(r[4]);
    i.girandeh = text_of(r[5]);
    i.no = text_of(r[6]);
    i.kind_name = kind_shown(i.no, shown_in::other_lists);
    i.pasokh = text_of(r[7]);
    i.status = text_of(r[8]);
    i.aghdam = text_of(r[9]);
    i.pasokh2 = text_of(r[10]);
    rec.olaviat = text_of(r[11]);
    rec.zaman_arja = text_of(r[12]);
    rec.zaman_pasokh = text_of(r[13]);
    rec.person_pasokh = text_of(r[14]);
    return rec;
}

std::vector<lookback_record> lookback_reader::next(db::connection& conn, int rows) {
    std::vector<lookback_record> records;
    if (done_)
        return records;
    QVariantList params;
    QString statement = search_statement(params, true);
    const int skip = cursor_.add_part(statement, params, rows);
    const db::row_set found = conn.query(statement, params);
    // The count can fall below skip if rows of the last key are gone since the previous part;
    // without the clamp the negative difference would become a huge size in the cast.
    records.reserve(static_cast<std::size_t>(std::max(0, found.record_count() - skip)));
    int index = 0;
    for (const QVariantList& r : found.rows())
        if (index++ >= skip)
            records.push_back(take(r));
    // A full part does not prove there is more. With 40000 matches and parts of 20000, the second
    // call reads 20001 rows and drops one, and the third reads just the repeated row, returns
    // nothing and ends the search.
    if (found.record_count() < rows + skip)
        done_ = true;
    return records;
}

// Passes row views on without building records and does not advance the cursor, so the statement
// leaves the date column out. Marking the reader done afterwards is what keeps these rows from
// being read again.
void lookback_reader::read_rest(db::connection& conn, const std::function<void(const db::row_view&)>& give) {
    if (done_)
        return;
    QVariantList params;
    QString statement = search_statement(params, false);
    int skip = cursor_.add_part(statement, params, 0);
    conn.each_row_in_place(statement, params, [&](const db::row_view& r) {
        if (skip > 0) {
            --skip;
            return;
        }
        give(r);
    });
    done_ = true;
}

std::vector<lookback_record> lookback_records(db::connection& conn, int company, const QString& user, lookback list,
                                              const lookback_filter& filter) {
    lookback_reader reader(company, user, list, filter);
    std::vector<lookback_record> all;
    while (!reader.done()) {
        std::vector<lookback_record> part = reader.next(conn, 20000);
        std::move(part.begin(), part.end(), std::back_inserter(all));
    }
    return all;
}

// The order must match the lookback_* columns that pack() fills. The second cell is the other
// party: faras in the answered list, girandeh in the sent one.
QStringList lookback_cells(const lookback_record& r, lookback list) {
    return {r.olaviat,
            list == lookback::answered ? r.item.faras : r.item.girandeh,
            r.item.mozoh,
            r.item.aghdam,
            r.item.kind_name,
            r.zaman_arja,
            r.item.pasokh,
            r.zaman_pasokh,
            QString(),
            r.person_pasokh};
}

namespace {

// The cells of a packed record, in this order.
enum packed_lookback_cell {
    // These positions are shared by record_texts, unpacked_lookback and lookback_packer::pack.
    // packed_cells must stay last, as it serves as the count.
    packed_serial,
    packed_sanad,
    packed_radif,
    packed_mozoh,
    packed_faras,
    packed_girandeh,
    packed_no,
    packed_kind_name,
    packed_pasokh,
    packed_status,
    packed_aghdam,
    packed_pasokh2,
    packed_olaviat,
    packed_zaman_arja,
    packed_zaman_pasokh,
    packed_person_pasokh,
    packed_cells
};

}  // namespace

namespace {

// The texts of a packed record, into `texts` (made the right size).
void record_texts(const lookback_record& r, QStringList& texts) {
    if (texts.size() != packed_cells)
        texts.resize(packed_cells);
    QString* t = texts.data();
    const current_item& i = r.item;
    t[packed_serial] = QString::number(i.serial);
    t[packed_sanad] = QString::number(i.sanad);
    t[packed_radif] = QString::number(i.radif);
    t[packed_mozoh] = i.mozoh;
    t[packed_faras] = i.faras;
    t[packed_girandeh] = i.girandeh;
    t[packed_no] = i.no;
    t[packed_kind_name] = i.kind_name;
    t[packed_pasokh] = i.pasokh;
    t[packed_status] = i.status;
    t[packed_aghdam] = i.aghdam;
    t[packed_pasokh2] = i.pasokh2;
    t[packed_olaviat] = r.olaviat;
    t[packed_zaman_arja] = r.zaman_arja;
    t[packed_zaman_pasokh] = r.zaman_pasokh;
    t[packed_person_pasokh] = r.person_pasokh;
}

}  // namespace

db::packed_row packed_lookback(const lookback_record& r) {
    QStringList texts;
    record_texts(r, texts);
    return db::packed_row(texts, packed_cells);
}

// The inverse of packed_lookback: the three numbers were stored as decimal text and are parsed
// back, the other cells are taken as they are.
lookback_record unpacked_lookback(const db::packed_row& row) {
    lookback_record r;
    current_item& i = r.item;
    i.serial = row.text(packed_serial).toLongLong();
    i.sanad = row.text(packed_sanad).toLongLong();
    i.radif = row.text(packed_radif).toInt();
    i.mozoh = row.text(packed_mozoh);
    i.faras = row.text(packed_faras);
    i.girandeh = row.text(packed_girandeh);
    i.no = row.text(packed_no);
    i.kind_name = row.text(packed_kind_name);
    i.pasokh = row.text(packed_pasokh);
    i.status = row.text(packed_status);
    i.aghdam = row.text(packed_aghdam);
    i.pasokh2 = row.text(packed_pasokh2);
    r.olaviat = row.text(packed_olaviat);
    r.zaman_arja = row.text(packed_zaman_arja);
    r.zaman_pasokh = row.text(packed_zaman_pasokh);
    r.person_pasokh = row.text(packed_person_pasokh);
    return r;
}

// Writes from the end of the buffer backwards: -205 puts down 5, 0, 2 and then the sign. The view
// returned points into scratch and holds until that text is changed.
QStringView lookback_packer::digits(qint64 number, QString& scratch) {
    // As QString::number writes them, into the text kept from row to row
    // rather than a new one a number.
    char16_t buffer[24];
    char16_t* const end = buffer + std::size(buffer);
    char16_t* at = end;
    // Negating after the cast to unsigned gives the right magnitude even for the lowest qint64,
    // whose plain negation would overflow. The longest result, 19 digits and a sign, fits the
    // buffer.
    quint64 rest = number < 0 ? 0 - quint64(number) : quint64(number);
    // The body runs once even for zero, which gives "0" rather than an empty text.
    do {
        *--at = char16_t(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (number < 0)
        *--at = u'-';
    scratch.resize(end - at);
    std::copy(at, end, reinterpret_cast<char16_t*>(scratch.data()));
    return scratch;
}

// Builds the full record and the visible list row from one set of views. Each cell has its own
// scratch text, because the views must stay readable together until both packed rows are made.
void lookback_packer::pack(const db::row_view& r, db::packed_row& record, db::packed_row& cells) {
    // The record's texts as record_of and record_texts make them: the
    // numbers by their values, the texts trimmed where they lie.
    static_assert(std::extent_v<decltype(scratch_)> == packed_cells);
    std::array<QStringView, packed_cells> t;
    QString* s = scratch_;
    const auto text_in = [&](int column, int cell) { return r.text(column, s[cell]).trimmed(); };
    t[packed_serial] = digits(r.value(0).toLongLong(), s[packed_serial]);
    t[packed_sanad] = digits(r.value(1).toLongLong(), s[packed_sanad]);
    t[packed_radif] = digits(r.value(2).toInt(), s[packed_radif]);
    t[packed_mozoh] = text_in(3, packed_mozoh);
    t[packed_faras] = text_in(4, packed_faras);
    t[packed_girandeh] = text_in(5, packed_girandeh);
    t[packed_no] = text_in(6, packed_no);
    // The kind name is worked out again only when the code differs from the previous row's. Null
    // and empty are compared separately because == treats them as equal, and kind_known_ keeps a
    // null code in the first row from matching the initial state.
    if (!kind_known_ || t[packed_no].isNull() != kind_code_.isNull() || t[packed_no] != kind_code_) {
        kind_known_ = true;
        kind_code_ = t[packed_no].toString();
        kind_name_ = kind_shown(kind_code_, shown_in::other_lists);
    }
    t[packed_kind_name] = kind_name_;
    t[packed_pasokh] = text_in(7, packed_pasokh);
    t[packed_status] = text_in(8, packed_status);
    t[packed_aghdam] = text_in(9, packed_aghdam);
    t[packed_pasokh2] = text_in(10, packed_pasokh2);
    t[packed_olaviat] = text_in(11, packed_olaviat);
    t[packed_zaman_arja] = text_in(12, packed_zaman_arja);
    t[packed_zaman_pasokh] = text_in(13, packed_zaman_pasokh);
    t[packed_person_pasokh] = text_in(14, packed_person_pasokh);
    record = db::packed_row(t, packed_cells);
    // The list row's cells, as lookback_cells takes them from the record
    // (the sound cell a null text).
    std::array<QStringView, lookback_columns> c;
    c[lookback_olaviat] = t[packed_olaviat];
    c[lookback_other] = t[list_ == lookback::answered ? packed_faras : packed_girandeh];
    c[lookback_mozoh] = t[packed_mozoh];
    c[lookback_aghdam] = t[packed_aghdam];
    c[lookback_no] = t[packed_kind_name];
    c[lookback_date] = t[packed_zaman_arja];
    c[lookback_pasokh] = t[packed_pasokh];
    c[lookback_return_date] = t[packed_zaman_pasokh];
    c[lookback_person_pasokh] = t[packed_person_pasokh];
    cells = db::packed_row(c, columns_);
}

// The first part is taken over whole, without touching its rows one by one. Later parts are moved
// in behind the existing rows, so reading order is kept; the caller's vector should not be relied
// on afterwards.
void lookback_record_list::append(std::vector<db::packed_row>&& records) {
    if (rows_.empty()) {
        rows_ = std::move(records);
        return;
    }
    rows_.insert(rows_.end(), std::make_move_iterator(records.begin()), std::make_move_iterator(records.end()));
}

}  // namespace cartable
