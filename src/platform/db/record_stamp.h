#pragma once

#include "platform/db/row_set.h"
#include "platform/db/sent_statement.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <span>
#include <vector>

namespace db {

class connection;
class transaction;

// What a record looked like when a window read it: a digest of every
// stored row of it (its head and its lines, every column), taken when it is
// shown and compared in the save's own transaction, under the lock the save
// takes, with the rows as they stand then. It needs no column of its own, so
// a row that a sibling program changes with a plain statement is seen as
// changed too, and the tables keep the shape the other programs read.
//
// The rows' order does not count (a table without an order gives its lines
// as the engine finds them); their values, their number and their columns
// do. Both readings must be made on one back end, as they always are: a
// record is read and saved again through the same database.
class record_stamp {
public:
    // No stamp: a new record, or one read without stamp statements.
    record_stamp() = default;
    // The stamp of the rows read by a record's stamp statements, in their
    // order.
    static record_stamp of(std::span<const row_set> rows);
    // The same stamp made from rows read with columns of their own after
    // those of the stamp statements (names joined in for the screen): of
    // set i only the first `columns[i]` count. Equal to of() over the stamp
    // statements' rows when the sets hold the same rows.
    static record_stamp of_leading(std::span<const row_set> rows, std::span<const int> columns);

    bool taken() const { return taken_; }
    // Whether the record had no row at all when it was read: it is gone.
    bool gone() const { return taken_ && !any_row_; }
    bool operator==(const record_stamp&) const = default;

private:
    friend class stamp_maker;
    QByteArray digest_;
    bool taken_ = false;
    bool any_row_ = false;
};

// The statement that reads every column of `table`'s rows that belong to
// one record, `where` being its condition with `?` for each of `params`
// (e.g. "company = ? AND serial = ?"). `table` and `where` are the program's
// own text, never a user's.
sent_statement stamp_read(const QString& table, const QString& where, const QVariantList& params);

// The stamp of the rows `stamp_reads` read now, equal to of() over them: on
// the server read together in one trip; on the embedded database each row
// digested where the statement holds it, none kept, so that a record of
// tens of thousands of lines is stamped without a value made for each of
// its cells.
record_stamp read_stamp(connection& conn, const std::vector<sent_statement>& stamp_reads);

// What the rows a save or delete reads under its lock say of the record its
// window read: the same (or no stamp was taken: a new record), changed, or
// gone: its head, read by the first statement, is no longer there (lines
// a sibling program left behind do not keep a record).
enum class stamp_check { same, changed, gone };
stamp_check check_stamp(const record_stamp& read, std::span<const row_set> now);

// Reads a record's stamp statements `stamp_reads` and then the window's own
// `reads` together (on the server in one trip): `stamp` gets the stamp of
// the former, the rows of the latter are given back in order.
std::vector<row_set> query_stamped(connection& conn, const std::vector<sent_statement>& stamp_reads,
                                   const std::vector<sent_statement>& reads, record_stamp& stamp);

// Runs `last_writes` and the stamp statements `stamp_reads` inside `t`, then
// commits: on the server in the COMMIT's one trip. Gives the stamp of the
// record as written, for the window's next save; read again after the
// COMMIT when the trip could not carry it.
record_stamp commit_stamped(transaction& t, connection& conn, const std::vector<sent_statement>& stamp_reads,
                            const std::vector<sent_statement>& last_writes = {});

}  // namespace db
