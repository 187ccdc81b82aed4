#pragma once

#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/item_kinds.h"
#include "platform/db/packed_row.h"
#include "platform/db/row_set.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class connection;
}

namespace cartable {

// What the cartable window reads and writes, without its widgets.

// The cells of the received and substitute lists, in their order.
enum pending_column {
    pending_serial,
    pending_no,
    pending_date,
    pending_olaviat,
    pending_faras,
    pending_aghdam,
    pending_mozoh,
    pending_run,
    pending_radif,
    pending_sanad,
    pending_pasokh,
    pending_status,
    pending_pasokh2,
    pending_columns
};

// The pending items addressed to `recipient` (trimmed) in the company, in
// date and number order, one row of cells each: `no` shown as the kind's
// name for `list`, the texts trimmed. The substitute list leaves out salary
// slips (kind 11). Read in parts, so a long list shows its first rows at
// once: each part is one statement that goes on after the last row read
// (by date and number), so the connection is free between the parts. Items
// without a date come last.
// Where a list read part by part in date and number order goes on: each
// part is one statement that starts at the last date and number read, so
// the connection is free between the parts.
class date_serial_cursor {
public:
    // Adds the start condition (none before the first part) and the order of
    // a part of `rows` rows (0: every row left) to `statement`; the rows to
    // pass over at its start (those of the last key already read) come back.
    int add_part(QString& statement, QVariantList& params, int rows) const;
    // A row of the part read after the passed-over ones.
    void took(const QString& date, qint64 serial);

private:
    bool started_ = false;
    QString last_date_;
    qint64 last_serial_ = 0;
    int taken_with_last_ = 0;  // rows read that carry the last date and number
};

class pending_reader {
public:
    pending_reader(int company, QString recipient, shown_in list);
    // The next `rows` items at most, each packed with a cell per column as
    // the list keeps it; empty once every item was read.
    std::vector<db::packed_row> next(db::connection& conn, int rows);
    // Every item not read yet, handed to `give` one at a time in order, each
    // packed straight from the statement's row: the dated ones by one
    // statement read to its end, then those without a date (for a
    // connection of its own: it is busy until then).
    void read_rest(db::connection& conn, const std::function<void(db::packed_row&&)>& give);
    bool done() const { return done_; }

private:
    // The statement of the next part of `rows` rows (0: every row left) and
    // the rows to pass over at its start.
    QString part_statement(QVariantList& params, int rows, int& skip) const;
    db::packed_row take(const QVariantList& row);

    int company_;
    QString recipient_;
    shown_in list_;
    bool dated_done_ = false;
    bool done_ = false;
    date_serial_cursor cursor_;
    // The cells of the row being packed, reused from row to row: a row
    // costs its packed block alone.
    QStringList cells_;
};

// Every pending item at once (the reader to its end).
std::vector<db::packed_row> pending_rows(db::connection& conn, int company, const QString& recipient, shown_in list);
// The item of a row of these lists.
current_item pending_item(const QStringList& cells, cartable_tab list);

// The member the user stands in for: of the automation members of the
// company whose person_add names the user, the first by name; none when
// nobody does.
std::optional<QString> substituted_member(db::connection& conn, int company, const QString& user);

// The notebook reminder of the load: when the user's own note of the login
// date raises an alarm and no reminder of that date is addressed to the
// user yet, one kind-9 item from the user to the user. Checked and written
// in one transaction under the inbox lock, so two windows opened at once add
// one reminder. True when it was added.
bool add_notebook_reminder(db::connection& conn, int company, const QString& user, const QString& login_date,
                           const QString& server_date_time);

// The names of the sender and recipient filters: every member of the company.
QStringList member_names(db::connection& conn, int company);
// The notice board's text, empty without a dabir_setup row.
QString notice_board(db::connection& conn, int company);

// --- the answered and sent lists -----------------------------------------

enum class lookback { answered, sent };

// The search of tab 1 or 2: the date range (texts, both included), the
// other party (sender on tab 1, recipient on tab 2; empty: anyone) and the
// kind's name (empty: every kind).
struct lookback_filter {
    QString from, to;
    QString other;
    QString kind;
};

// One record of these lists: the item with the columns only they show.
struct lookback_record {
    current_item item;
    QString olaviat;
    QString zaman_arja;
    QString zaman_pasokh;
    QString person_pasokh;
};

// The search's records in date and number order, read in parts like the
// pending items, so a long list shows its first rows at once.
class lookback_reader {
public:
    lookback_reader(int company, QString user, lookback list, lookback_filter filter);
    // The next `rows` records at most; empty once every record was read.
    std::vector<lookback_record> next(db::connection& conn, int rows);
    // Every record not read yet, handed to `give` one at a time in order as
    // the statement's row (in one list reused from row to row: record_of
    // makes the record of it, lookback_packer::pack its packed blocks), by
    // one statement read to its end (for a connection of its own: it is
    // busy until then).
    void read_rest(db::connection& conn, const std::function<void(const db::row_view&)>& give);
    bool done() const { return done_; }
    // The record of a row of the search.
    static lookback_record record_of(const QVariantList& row);

private:
    // `keyed`: with the date the next part starts from (a read to the end
    // needs none).
    QString search_statement(QVariantList& params, bool keyed) const;
    lookback_record take(const QVariantList& row);

    int company_;
    QString user_;
    lookback list_;
    lookback_filter filter_;
    bool done_ = false;
    date_serial_cursor cursor_;
};

// Every record at once (the reader to its end).
std::vector<lookback_record> lookback_records(db::connection& conn, int company, const QString& user, lookback list,
                                              const lookback_filter& filter);

// The cells of tabs 1 and 2, in their order.
enum lookback_column {
    lookback_olaviat,
    lookback_other,  // faras on tab 1, girandeh on tab 2
    lookback_mozoh,
    lookback_aghdam,
    lookback_no,
    lookback_date,
    lookback_pasokh,
    lookback_return_date,
    lookback_sound,
    lookback_person_pasokh,
    lookback_columns
};
QStringList lookback_cells(const lookback_record& record, lookback list);

// A record in one packed block (its texts as they are, a null text null,
// its numbers as their digits) and back, unchanged.
db::packed_row packed_lookback(const lookback_record& record);
lookback_record unpacked_lookback(const db::packed_row& row);

// Packs the records of a long search and the rows of their list (the cells
// of lookback_cells, fitted to `columns`) straight from the statement's rows
// (lookback_reader::read_rest), with two lists of texts reused from row to
// row: a row costs its two blocks alone, and no record is made between.
class lookback_packer {
public:
    lookback_packer(lookback list, qsizetype columns) : list_(list), columns_(columns) {}
    // The same blocks as packed_lookback(record_of(row)) and the list row
    // of lookback_cells(record_of(row)).
    void pack(const db::row_view& row, db::packed_row& record, db::packed_row& cells);
    void pack(const QVariantList& row, db::packed_row& record, db::packed_row& cells) {
        pack(db::row_view(row), record, cells);
    }

private:
    // A number's digits, into `scratch`.
    static QStringView digits(qint64 number, QString& scratch);

    lookback list_;
    qsizetype columns_;
    // The texts of the row being packed that are not its values' own.
    QString scratch_[16];
    // The kind name of the last code packed: the codes repeat from row to row.
    bool kind_known_ = false;
    QString kind_code_;
    QString kind_name_;
};

// The records of a search as a window keeps them: a block a record
// (packed_lookback) rather than a text object a field, so a long list costs
// few blocks to make and to free; read back as records when asked for.
class lookback_record_list {
public:
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    lookback_record operator[](std::size_t row) const { return unpacked_lookback(rows_[row]); }
    lookback_record front() const { return unpacked_lookback(rows_.front()); }
    // Records after the last, already packed.
    void append(std::vector<db::packed_row>&& records);
    // Every block, the list left empty.
    std::vector<db::packed_row> take() { return std::exchange(rows_, {}); }

private:
    std::vector<db::packed_row> rows_;
};

}  // namespace cartable
