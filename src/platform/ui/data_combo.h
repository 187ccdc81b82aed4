#pragma once

#include "platform/ui/entry_check.h"
#include "platform/ui/row_list.h"

#include <QComboBox>
#include <QStringList>
#include <functional>
#include <vector>

namespace ui {

// A drop-down bound to data: several columns, one of which is its text,
// filled from a row set or a cached list and read again each time its list
// opens. It remembers the entry last chosen; what a text typed by hand must
// be is the box's entry_rule (picked by default: empty, that entry, or a
// text naming an entry). A typed text that names an entry (typed_entry.h)
// is taken as that entry picked when the box is left or given Enter; the
// box never completes a typed prefix. Its check runs when it is left and
// again when the form runs entries_pass before a save.
// Where a list stands while the user types into its box: left where it
// was, on the first row whose shown text begins with the typed text, on the
// first row equal to it, or on the first row whose shown text holds it
// anywhere; the first row when none does.
enum class list_position { none, prefix, exact, contains };

// Sizes the opened list of a drop-down of several columns, before it opens:
// each shown column as wide as its caption and the longest text of the
// list's first rows (at most a third of the screen), the list as wide as
// its columns together. Every drop-down of several columns opens so.
void size_list_columns(QComboBox& box);

class data_combo : public QComboBox {
public:
    // A list shared with its source (row_list.h), or rows by value.
    using row_source = std::function<row_list()>;

    // A list of several captions drops down as a table, built as the list is
    // first wanted (opened, or its view() asked through the box): a box that
    // is never opened costs its window no table.
    data_combo(const QString& name, const QStringList& captions, int shown_column, QWidget* parent = nullptr);

    // The list's view, the table once it is wanted.
    QAbstractItemView* view() const;

    // Where the rows come from when the list opens; none leaves them as filled.
    // A box given a source reads it when its list first opens or a typed
    // text is first checked, not before; and again at a check that finds
    // no entry, so that a row added since the list was read is taken.
    void set_source(row_source source) {
        source_ = std::move(source);
        source_read_ = false;
    }
    // Replaces the rows (each text shown and searched trimmed, unless the box
    // keeps blanks); an empty set changes nothing, nor does the list the box
    // holds already.
    void fill(row_list rows);
    void fill(std::vector<QStringList> rows) { fill(row_list(std::move(rows))); }
    // Reads the source again, keeping the text typed.
    void refill();
    int row_count() const;
    QString cell(int row, int column) const;

    // The entry last chosen, or the value last shown.
    const QString& remembered() const { return remembered_; }
    void set_value(const QString& text);
    // Whether the text may stay, by the box's rule: empty or, trimmed, the
    // remembered entry or a text naming an entry (picked, exact_name);
    // anything (free_text).
    bool entry_valid() const;
    // The row a typed text names (typed_entry.h): its shown text, in either
    // letter form, or its code; -1 when none, the source read again first
    // when the rows held have none.
    int typed_row(const QString& text) const;
    // Takes the text typed, when it names an entry and is not the entry
    // remembered, as that entry picked: the box shows the entry's text and
    // tells `activated`, as a pick from the list does. False when nothing
    // was taken. A free-text box takes nothing.
    bool take_typed();
    // The list column holding an entry's code, which a typed text may give
    // in place of the entry's name (by default the column captioned as a
    // code; -1: none).
    void set_code_column(int column) { code_ = column; }
    void set_rule(entry_rule rule) { rule_ = rule; }
    entry_rule rule() const { return rule_; }
    // Texts the box takes beside its rule (a number whose value 0 means
    // "none", say).
    void set_also_taken(std::function<bool(const QString&)> taken) { also_taken_ = std::move(taken); }
    // A check of the box's own after its rule (a length, a form): the notice
    // refusing the text, empty when it passes.
    void set_text_check(std::function<QString(const QString&)> check) { text_check_ = std::move(check); }
    // The notice leaving the box now would show; empty when its text passes.
    QString entry_refusal() const;
    // Entries and texts as they are, blanks included, where the list's
    // entries carry blanks of their own (off: trimmed, as the lookup lists).
    void set_keeps_blanks(bool keep) { keeps_blanks_ = keep; }
    // Texts kept as the remembered entry whenever the box is left with a
    // valid text (the code segment drop-downs).
    void remember_on_leave(bool on) { remember_on_leave_ = on; }
    // The notice shown when the box is left with a text that is not an entry
    // (by default the date boxes' refusal notice, msg_box once the shared
    // windows are in use).
    std::function<void(const QString&)> notice;
    // Whether leaving the box checks its text (on by default); a grid cell's
    // drop-down leaves the check to the grid.
    void set_check_on_leave(bool on) { check_on_leave_ = on; }
    // The row whose shown column is `text` (trimmed unless the box keeps
    // blanks, exact), -1 when none; the source read again first when the
    // rows held have none.
    int row_of(const QString& text) const;
    // The row last chosen from the list, -1 when none since the last fill.
    int chosen_row() const { return chosen_; }

    // How typing positions the list (none by default). An empty trimmed
    // text, or a list without rows, leaves it where it was. The typed text
    // is taken literally.
    void set_positioning(list_position rule) { positioning_ = rule; }
    // The row typing has put the list on, -1 when none.
    int positioned_row() const { return positioned_; }

    // Each column of the opened list this many pixels wide (0: as Qt sizes it).
    void set_list_column_width(int pixels) { list_column_width_ = pixels; }
    int list_column_width() const { return list_column_width_; }
    // Each column of the opened list its own width in pixels, in list order
    // (0: as Qt sizes it); the list opens as wide as all of them.
    void set_list_column_widths(std::vector<int> pixels) { list_column_widths_ = std::move(pixels); }

    void showPopup() override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class row_model;
    row_model* rows_;
    int shown_;
    int code_ = -1;
    row_source source_;
    bool source_read_ = false;
    QString remembered_;
    bool remember_on_leave_ = false;
    bool check_on_leave_ = true;
    bool keeps_blanks_ = false;
    entry_rule rule_ = entry_rule::picked;
    std::function<QString(const QString&)> text_check_;
    std::function<bool(const QString&)> also_taken_;
    entry_check* check_;
    int chosen_ = -1;
    list_position positioning_ = list_position::none;
    int positioned_ = -1;
    int list_column_width_ = 0;
    std::vector<int> list_column_widths_;
    bool table_to_come_ = false;
    void make_table();
    void position(const QString& typed);
    void show_position();
    QString kept(const QString& text) const { return keeps_blanks_ ? text : text.trimmed(); }
    // Runs a step of Qt's own in which a typed text equal to an entry would
    // be taken as a pick by Qt's own search (leaving the box, Enter): the
    // box's take_typed decides instead.
    void without_typed_pick(const std::function<void()>& step);
};

}  // namespace ui
