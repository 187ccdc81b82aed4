#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace production {

// A line sheet is a numbered document kept in one table, one row per line,
// with its header values repeated on every line: the production programmes,
// the monthly programmes and the daily production sheets. The number runs
// 1, 2, 3 ... per company without gaps; the lines keep their grid position
// in radif.

// How a column's value goes between a box or cell and its stored column.
enum class cell_kind {
    text,        // trimmed both ways
    date,        // the date box's text as it stands ("    /  /  " when empty)
    whole,       // a whole number, typed text read whole; shown as stored
    whole_blank, // the same, 0 shown as the empty text
    quantity,    // numeric(15,2), typed text read whole; shown plain, without grouping
    shown,       // shown only (the part's name), never stored
};

struct sheet_column {
    QString field;
    cell_kind kind = cell_kind::text;
};

struct sheet_screen;

// A refused save: the notice, the control to focus (empty: leave it) and,
// for a line, its grid row from 0.
struct sheet_refusal {
    QString notice;
    QString focus;
    int line = -1;
};

struct sheet_kind {
    QString table;
    // The header columns besides serial and company, in the order written.
    std::vector<sheet_column> header;
    // The grid's columns in order: the part code first, then the part name
    // (shown), then the stored line columns.
    std::vector<sheet_column> lines;
    int radif_base = 0;  // the first grid row's radif
    QString log_text;    // the action log's description before the number
    // The grid control, focused by a refusal of a line.
    QString grid = QStringLiteral("SSDBGRID1");
    // A header column worked out from the others at saving (the month's
    // number from its name); empty: none.
    QString derived;
    std::function<QString(const sheet_screen&)> derive;
    // The kind's own checks before the lines' ones; nullopt: none refused.
    std::function<std::optional<sheet_refusal>(db::connection&, const sheet_screen&, int company)> check_header;
    // Refused when the grid has no rows at all (before the lines' check).
    QString no_rows_notice;
    QString no_rows_focus;
    // Completes a sheet read for showing (the orderer's name and kind).
    std::function<void(db::connection&, sheet_screen&, int company)> complete;

    int column_of(const QString& field) const;  // grid column, -1 when absent
};

// A sheet as its window shows it: the number box, the header boxes' texts by
// column, and the grid rows (one text per grid column).
struct sheet_screen {
    QString serial;
    QMap<QString, QString> header;
    std::vector<QStringList> lines;

    QString value(const QString& field) const { return header.value(field); }
};

// --- reading and writing ------------------------------------------------

// Reads the sheet `serial` of the company, its lines in radif order, each
// with its part's name; a line whose part is gone from the part master is
// left out. nullopt when no line is read.
std::optional<sheet_screen> read_sheet(db::connection& conn, const sheet_kind& kind, qint64 serial, int company);
// Every stored value of the sheet's rows, in a fixed order: the rows as
// loaded, to compare with what is stored at saving.
QString stored_rows(db::connection& conn, const sheet_kind& kind, qint64 serial, int company);
// The reads of read_sheet() (before its completion) and of stored_rows(), as
// statements, and what each makes of its rows.
db::sent_statement sheet_read(const sheet_kind& kind, qint64 serial, int company);
std::optional<sheet_screen> sheet_of(db::connection& conn, const sheet_kind& kind, const db::row_set& rows, int company);
db::sent_statement stored_rows_read(const sheet_kind& kind, qint64 serial, int company);
QString stored_rows_of(const db::row_set& rows);

// The save's checks: the kind's own, an empty grid, then each row with a
// code must name a part of the company ("خطا در خط " and its position
// from 1) and at least one must.
std::optional<sheet_refusal> check_sheet(db::connection& conn, const sheet_kind& kind, const sheet_screen& screen,
                                         int company);

// Inside the caller's transaction: replaces the rows of `serial` with the
// screen's lines that have a code, each with the header values.
void write_sheet(db::connection& conn, const sheet_kind& kind, const sheet_screen& screen, qint64 serial, int company);
// Inside the caller's transaction: removes the sheet and moves every later
// sheet of the company down by one.
void erase_sheet(db::connection& conn, const sheet_kind& kind, qint64 serial, int company);

// The company's sheet numbers for the record buttons.
browse::record_order sheet_order(const sheet_kind& kind, int company);

// --- the document -------------------------------------------------------

// What a line-sheet window's controls do for its document.
class sheet_view {
public:
    virtual ~sheet_view() = default;
    virtual sheet_screen gather() const = 0;
    virtual QString shown_serial() const = 0;
    virtual void show(const sheet_screen& s) = 0;
    // After a save: the number box shows the number taken; the rest of the
    // screen stays as typed.
    virtual void show_serial(const QString& serial) = 0;
    virtual void clear() = 0;      // empty_file
    virtual void begin_new() = 0;  // New
    virtual void focus(const QString& control, int line) = 0;
};

// The record actions of a line-sheet window over the browse kit: the kit
// takes the number under the write lock, asks the moved-number question and
// writes the log; a changed sheet whose stored rows differ from those
// loaded (another workstation deleted or renumbered meanwhile) gets that
// question too, so it never overwrites another sheet.
class sheet_document : public browse::document {
public:
    sheet_document(db::connection& conn, const sheet_kind& kind, sheet_view& view);

    const sheet_kind& kind() const { return kind_; }

    bool swap(const QVariant& key) override;
    // The sheet's rows: what a save replaces and a delete removes.
    std::vector<db::sent_statement> stamp_reads(const QVariant& key) const override;
    std::vector<db::sent_statement> loading_reads(const QVariant& key) const override;
    bool take_loaded(const QVariant& key, std::span<const db::row_set> rows) override;
    void empty_file() override;
    void begin_new() override;
    QVariant shown_key() const override;
    std::optional<browse::refusal> chk_sanad(const browse::prompts& ask, bool is_new) override;
    bool stored_changed(db::connection& conn, const QVariant& key) override;
    // A sheet whose stored rows are no longer those shown is not deleted:
    // its number now names another sheet.
    std::optional<QString> chk_exist() override;
    std::optional<QString> chk_exist_inside(db::connection& conn, const QVariant& key) override;
    void write(db::connection& conn, const QVariant& key, bool is_new) override;
    void erase(db::connection& conn, const QVariant& key) override;
    browse::log_entry log(browse::save_action action) const override;
    void saved(const QVariant& key, bool was_new) override;
    QString deleted_notice_text() const override { return {}; }
    void focus(const QString& control) override { view_.focus(control, -1); }

private:
    int company() const;

    db::connection& conn_;
    const sheet_kind& kind_;
    sheet_view& view_;
    sheet_screen saving_;
    QString loaded_rows_;  // stored_rows() of the sheet last shown or saved
    qint64 loaded_ = 0;
    qint64 logged_ = 0;
};

}  // namespace production
