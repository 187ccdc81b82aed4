#pragma once

// The filter panel of a report form, as the form declares it: the kinds of
// control (date ranges, number pairs, lists, month pickers, fixed choices,
// hidden boxes), the values the filled panel hands to the queries, and the
// WHERE condition built from them. Included through report_form.h.

#include "platform/db/condition.h"
#include "platform/db/packed_columns.h"
#include "platform/db/row_set.h"
#include "platform/ui/entry_check.h"
#include "platform/ui/figure_box.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace db {
class connection;
}

namespace ui {

class report_form;

// The rows a list filter offers: a statement's row set, or a list packed by
// column (the main window's cached lists), kept as it came, never copied
// into the other form.
class list_rows {
public:
    list_rows() = default;
    list_rows(db::row_set rows) : set_(std::move(rows)) {}  // NOLINT: a source returns either
    list_rows(db::packed_columns rows) : packed_(std::move(rows)), is_packed_(true) {}  // NOLINT
    int record_count() const { return is_packed_ ? packed_.record_count() : set_.record_count(); }
    int column_count() const { return is_packed_ ? packed_.column_count() : set_.column_count(); }
    // QVariant() beyond the rows or the row.
    QVariant value(int row, int column) const;

private:
    db::row_set set_;
    db::packed_columns packed_;
    bool is_packed_ = false;
};

// The rows of a list filter: the routine or query that fills it at load.
using list_source = std::function<list_rows(db::connection&)>;

enum class filter_kind { date_pair, number_pair, list, text, check, month, choice };

// A month picker's step: the main range for the chosen month (1 to 12),
// given the range's boxes as they stand; nullopt leaves them.
using month_rule = std::function<std::optional<std::pair<QString, QString>>(int month, const QString& from,
                                                                            const QString& to, db::connection&)>;

// One filter control (or pair) of the panel, in the panel's order.
struct filter_spec {
    filter_kind kind = filter_kind::text;
    QString name;        // objectName; a pair's from box
    QString name2;       // a pair's to box
    QString label;       // the caption beside it
    QString copy_button; // the "تا" button between a pair's boxes
    bool validated = true;  // date pairs: checked by valid_date on leaving
    // Number pairs: a filled box whose text is no number is refused at the
    // calculation with the invalid-entry notice, and keeps the focus.
    bool numbers_checked = false;
    // Number pairs: only the number keys pass; off for a pair of free texts.
    bool digits_only = true;
    // lists
    list_source source;
    int key_column = 0;
    int display_column = 0;
    QStringList headings;
    // text boxes: the text at load and after clearing
    QString preset;
    // number pairs and text boxes: the boxes' length at load (0: no limit); for number pairs also what
    // rewrites a box as it takes and loses the focus (its length and its
    // figures' grouping); the boxes are typed from the left and shown from
    // the right in any case.
    int max_length = 0;
    figure_reformat reformat;
    // The clear button leaves the control as it stands.
    bool kept_by_clear = false;
    // Lists: the rows are read again each time the list drops down; off, they
    // are read once at load.
    bool read_at_drop = true;
    // Lists: what a filled text must be, else it is refused (the
    // invalid-entry notice, the focus kept): the text of an entry, typed or
    // picked (exact_name); only the entry picked last (picked); or anything,
    // taken as it stands (free_text).
    entry_rule rule = entry_rule::exact_name;
    // Lists: F9 narrows the list to the rows whose shown text holds each of
    // the first three words typed (letter case ignored) and drops it down;
    // F9 on an empty text, or taking a row, shows every row again.
    bool f9_narrows = false;
    // Kept off the panel: the form sets it, the queries read it.
    bool hidden = false;
    // Month pickers: what a chosen month sets, and whether keys may be typed.
    month_rule on_month;
    bool typing = true;
    // Choices: the fixed entries, the first shown at load; keys typed into
    // the list are dropped, so an entry is only picked from it.
    QStringList entries;
    // Choices: the entry shown at load and after clearing.
    int start_entry = 0;
    // Told whenever another entry of a choice list becomes current.
    std::function<void(report_form&)> changed;
};

// The main date range mdate1/mdate2 with its "تا" button SSCommand1.
filter_spec date_range(const QString& from = QStringLiteral("mdate1"), const QString& to = QStringLiteral("mdate2"),
                       const QString& button = QStringLiteral("SSCommand1"));
// Another date pair (mexpire_date1/mexpire_date2 ...).
filter_spec date_pair(const QString& from, const QString& to, const QString& label, const QString& button);
// The numeric boxes m<column>1 and m<column>2, digits only.
filter_spec number_pair(const QString& column, const QString& label);
// Two free text boxes of a range (lot numbers ...), any key passing, at most
// `max_length` characters each.
filter_spec text_pair(const QString& from, const QString& to, const QString& label, const QString& button,
                      int max_length);
// A drop-down list filled from `source`; it shows `display_column` and its
// filter value is the current row's `key_column`. A one-column list has the
// same column for both.
filter_spec list_filter(const QString& name, const QString& label, list_source source, int key_column,
                        int display_column, QStringList headings = {});
// A number pair's boxes of whole figures: the plain digits, at most `typed`
// characters, while a box is edited, and the number grouped as "###,###", at
// most `left` characters, once it is left; both rounded half away from zero.
// A text that reads as no number is left as it stands.
figure_reformat whole_figures(int typed, int left);
filter_spec text_filter(const QString& name, const QString& label, const QString& preset = {});
filter_spec check_filter(const QString& name, const QString& label);
// The month picker `mah`: the twelve Persian months, empty at load; picking
// one sets the main date range by `rule`; a text that is no month sets
// nothing. Without `typing` every key typed into it is dropped.
filter_spec month_picker(month_rule rule, bool typing = true);
// A drop-down of fixed entries that can only be picked (typed keys are
// dropped), showing the first at load; its text is the value. `changed` is
// told whenever another entry becomes current.
filter_spec choice_filter(const QString& name, const QString& label, QStringList entries,
                          std::function<void(report_form&)> changed = {});
// The month picker `name` showing `preset` at load: a month is only picked
// (no typing) and moves the main range's boxes to it, each keeping its own
// year: "yyyy/mm/01" and "yyyy/mm/31" (months 1 to 6) or "yyyy/mm/30"
// (months 7 to 12).
filter_spec month_filter(const QString& name, const QString& preset);

// The values the filled panel hands to a report's queries.
class report_filters {
public:
    // The text of a box, date box, list or check ("1"/"0"), as it stands.
    QString text(const QString& name) const;
    // Trimmed text not empty (and for a date box not the empty date).
    bool filled(const QString& name) const;
    // A list's key of its current row, trimmed; null when the list is empty.
    QVariant key(const QString& name) const;
    // A numeric box without its digit grouping.
    QString number(const QString& name) const;
    bool ticked(const QString& name) const { return text(name) == QLatin1String("1"); }

    void set_text(const QString& name, const QString& text) { texts_[name] = text; }
    void set_key(const QString& name, const QVariant& key) { keys_[name] = key; }

private:
    std::map<QString, QString> texts_;
    std::map<QString, QVariant> keys_;
};

// The report's WHERE condition: the one condition builder, with the panel's
// own ways of adding a filter. Every filter value enters as a parameter.
class condition : public db::condition {
public:
    condition& add(const QString& clause, const QVariantList& params = {}) {
        db::condition::add(clause, params);
        return *this;
    }
    // `column` >= the from box and <= the to box of number_pair(box_column),
    // each side only when filled.
    condition& add_range(const QString& column, const report_filters& f, const QString& box_column);
    // `column` >= from and <= to for each date box not holding the empty date.
    condition& add_date_bounds(const QString& column, const report_filters& f, const QString& from,
                               const QString& to);
    // `column` = the list's key when the list is filled.
    condition& add_key(const QString& column, const report_filters& f, const QString& list);
    // `column` = the trimmed text when the box is filled.
    condition& add_text(const QString& column, const report_filters& f, const QString& box);
};

// Both date boxes on the login date.
std::pair<QString, QString> login_date_defaults(db::connection&);

}  // namespace ui
