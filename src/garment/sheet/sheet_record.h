#pragma once

#include "platform/db/column_type.h"
#include "platform/db/decimal.h"
#include "platform/ui/browse/browse_controller.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace db {
class connection;
}

// The garment workshop's numbered sheets, headless. Every unit (cutting,
// sewing, repair, design, the finishing stages, the accessories) keeps one
// series of sheets per company: a header table whose `serial` numbers them
// 1, 2, 3 ... without gaps, possibly further line tables under the same
// number, a `final` lock and a scanned page per sheet. A unit states its row
// of sheet_kind and what its own window shows and writes (sheet_content);
// numbering, the final lock, delete with renumbering and the action log are
// the kit's, and the record buttons' stamp of every table of the sheet.
namespace garment {

// The lookup lists (by number) the sheets share: workshops, colours, sizes.
inline constexpr int workshop_list = 83, colour_list = 85, size_list = 90;

inline const QString final_save_notice = QStringLiteral(" برگه قطعي شده ميباشد .... ذخيره امكان پذير نيست ");
inline const QString final_delete_notice = QStringLiteral(" برگه قطعي شده ميباشد .... حذف امكان پذير نيست ");
inline const QString no_such_serial = QStringLiteral(" اين شماره سريال وجود ندارد ");
inline const QString action_log_table = QStringLiteral("tolid_carbar_control");

// A table holding rows of a sheet under its company and serial.
struct sheet_table {
    QString name;
};

// One unit's row of the garment sheet kit.
struct sheet_kind {
    QString form;     // the window's name, also its list grid's layout file
    QString caption;
    // The header table first (navigation, numbering, the final lock), then
    // the line tables a delete renumbers with it.
    std::vector<sheet_table> tables;
    int picture_kind = 0;  // no_sanad of the sheet's scanned page in pictures
    QString final_form;    // the finalise dialog of the unit
    QString log_text;      // the save's log description, followed by the number
    QString delete_log_text;  // the delete's; empty: the save's
    // The labels kept under the list grid's first columns, in column order.
    QStringList sum_labels;
    // The name the grids' layout files take; empty: the window's name.
    QString layout{};

    const QString& header() const { return tables.front().name; }
    const QString& layout_name() const { return layout.isEmpty() ? form : layout; }
};

// The company's sheets in number order, for the record buttons.
browse::record_order sheet_order(const sheet_kind& kind, int company);

// Whether the stored sheet is finalised (false when there is none).
bool stored_final(db::connection& conn, const sheet_kind& kind, qint64 serial, int company);
// The same as a statement (a count of 1 when final), for a write that reads
// it with its lock, and its answer.
db::sent_statement final_read(const sheet_kind& kind, qint64 serial, int company);
bool final_of(const db::row_set& rows);
// The sheet's stamp: every row of it in all its tables, then its page.
std::vector<db::sent_statement> sheet_stamp_reads(const sheet_kind& kind, qint64 serial, int company);

// Inside the caller's transaction: removes the sheet's rows from all its
// tables and its scanned page, then moves every later sheet of the company
// down by one, its pages with it, so each page stays with its sheet.
void erase_sheet(db::connection& conn, const sheet_kind& kind, qint64 serial, int company);
// Inside the caller's transaction: removes the sheet's rows from all its
// tables (a changed sheet is written again in full).
void clear_sheet_rows(db::connection& conn, const sheet_kind& kind, qint64 serial, int company);

// Whether a typed value, rounded to the column's scale, fits a numeric
// column's digits (a text column takes any number).
bool fits_column(const db::decimal& value, const db::column_type& type);

// A typed text longer than its column: refused before the database sees
// it, the notice naming the box by its caption.
std::optional<browse::refusal> overlong_text(const QString& caption, const QString& text, const db::column_type& type,
                                             const QString& focus);

// List mode of the record buttons: walking the last search result (its
// sheet numbers in list order) from its current row. Returns the row that
// becomes current; -1 for an empty list.
enum class list_move { first, previous, next, last };
int list_step(const std::vector<qint64>& serials, int current, qint64 shown, list_move move);

// What a unit's window shows and writes; the kit calls it from the record
// actions.
class sheet_content {
public:
    virtual ~sheet_content() = default;
    // Shows the stored sheet `serial`; false when it has no header row.
    virtual bool load(db::connection& conn, qint64 serial, int company) = 0;
    virtual void clear() = 0;      // the empty screen
    virtual void begin_new() = 0;  // a new sheet: what the unit empties and enables
    virtual QString shown_serial() const = 0;
    virtual void show_serial(qint64 serial) = 0;
    // The unit's save checks in their order (the final lock is checked first
    // by the kit); a refusal writes nothing.
    virtual std::optional<browse::refusal> check() = 0;
    // Inside the transaction: inserts the sheet's rows under `serial` (its
    // earlier rows are already gone).
    virtual void write(db::connection& conn, qint64 serial, int company) = 0;
    virtual void focus(const QString& control) {}
};

// The browse document of a garment sheet over its content: the save and the
// delete act on the sheet as it was loaded. Its stamp is every row of the
// sheet in all its tables, the `final` lock among them, and its page: a sheet changed
// meanwhile, or whose number now holds another sheet after a delete
// elsewhere, is refused with nothing written; one finalised meanwhile gets
// the final notice, checked before the stamp. So a save never replaces
// another's rows and never clears a lock set meanwhile.
class sheet_document : public browse::document {
public:
    sheet_document(db::connection& conn, const sheet_kind& kind, sheet_content& content);

    const sheet_kind& kind() const { return kind_; }
    // The `final` of the sheet last shown (0 for a new one).
    bool final_flag() const { return final_; }

    // The window's boxes' own checks, run again before a save or a delete.
    void set_entries_check(std::function<bool()> check) { entries_check_ = std::move(check); }
    bool entries_pass() override { return !entries_check_ || entries_check_(); }
    bool swap(const QVariant& key) override;
    void empty_file() override;
    void begin_new() override;
    QVariant shown_key() const override;
    std::optional<browse::refusal> chk_sanad(const browse::prompts& ask, bool is_new) override;
    // The final lock is read with the save's write lock, in the trip that takes it.
    std::vector<db::sent_statement> inside_reads(bool is_new) const override;
    std::optional<browse::refusal> chk_inside_read(db::connection& conn, const QVariant& key, bool is_new,
                                                   std::span<const db::row_set> read) override;
    std::optional<browse::refusal> chk_inside(db::connection& conn, const QVariant& key, bool is_new) override;
    std::vector<db::sent_statement> stamp_reads(const QVariant& key) const override;
    // The lock is read with the stamp; the content then reads what it shows.
    std::vector<db::sent_statement> loading_reads(const QVariant& key) const override;
    bool take_loaded(const QVariant& key, std::span<const db::row_set> rows) override;
    std::optional<QString> chk_exist() override;
    std::optional<QString> chk_exist_inside(db::connection& conn, const QVariant& key) override;
    void write(db::connection& conn, const QVariant& key, bool is_new) override;
    void erase(db::connection& conn, const QVariant& key) override;
    browse::log_entry log(browse::save_action action) const override;
    void saved(const QVariant& key, bool was_new) override;
    void focus(const QString& control) override { content_.focus(control); }

private:
    int company() const;
    bool show_loaded(qint64 serial, bool final_sheet);

    db::connection& conn_;
    const sheet_kind& kind_;
    sheet_content& content_;
    bool final_ = false;
    qint64 logged_ = 0;
    std::function<bool()> entries_check_;
};

}  // namespace garment
