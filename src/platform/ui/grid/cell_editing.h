// The grid's editing: what a typed cell goes through, and a refused text's way back to its editor.
#pragma once

#include "platform/ui/grid/grid_columns.h"
#include "platform/ui/grid/typed_fit.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QTableView;
class QWidget;

namespace ui {

class grid_model;

// A refused text never reaches its cell: the cell keeps its own text, the
// notice is shown, and the editor opens again on what the user typed, the
// focus back in it, for him to mend. While a save commits the editor
// (finishing) the refusal is held for the save to show at once.
class cell_editing {
public:
    // `editing` says whether the grid has a cell editor open.
    cell_editing(QTableView& view, grid_model& model, const column_list& columns, std::function<bool()> editing);

    void set_enter_rule(enter_rule rule) { enter_ = rule; }
    enter_rule enter() const { return enter_; }
    void set_check(cell_check check) { check_ = std::move(check); }
    void set_changed(std::function<void(int, int)> told) { changed_ = std::move(told); }
    void set_notice(std::function<void(const QString&)> notice) { notice_ = std::move(notice); }
    // The grid's notice, by default the date boxes' refusal notice.
    void notice(const QString& text) const;

    void set_stored(stored_table stored) { stored_ = std::move(stored); }
    const stored_table& stored() const { return stored_; }
    // The stored column's refusal of a text typed into a cell of `column`.
    QString typed_refusal(int column, const QString& text) const;
    bool typed_by_type(int column) const;

    // The editor the delegate made for the cell being edited.
    void set_editor(QWidget* editor) { editor_ = editor; }
    QWidget* editor() const { return editor_.data(); }

    // The editor's text for a cell: checked, written with its fills, or
    // refused. `entry` is the drop-down's row the text names, null when
    // none; `list_rows` the number of entries it offered (-1: no list).
    bool take_text(const QModelIndex& index, const QString& text, const QStringList* entry, int list_rows = -1);
    // Whether a refused text's editor is about to open again.
    bool refusal_pending() const { return refusing_; }
    // Marks the open editor as being left by the focus going away.
    void set_focus_leaving(bool on) { focus_leaving_ = on; }

    // A save commits the editor between these two: the refusal, if any, is
    // shown at once and the editor kept open on the refused text; false
    // when the text was refused (or the editor went with the notice).
    void begin_finish();
    bool end_finish(QWidget* box);

private:
    // Keeps the cell's own text and the editor open on `shown` (the typed
    // text); an empty notice says nothing. `typed` is the text refused.
    void refuse(const QModelIndex& index, const QString& typed, const QString& notice, const QString& shown);
    void show_in_editor(const QString& text);
    void back_to_window();
    // The refused cell's editor takes the focus again once the window is
    // active again, when it is not yet.
    void keep_editor_focus(const QPersistentModelIndex& at, unsigned turn);

    QTableView& view_;
    grid_model& model_;
    const column_list& columns_;
    std::function<bool()> editing_;
    enter_rule enter_ = enter_rule::discard;
    cell_check check_;
    std::function<void(int, int)> changed_;
    std::function<void(const QString&)> notice_;
    stored_table stored_;
    QPointer<QWidget> editor_;
    bool refusing_ = false;           // a refusal's editor is still to open again
    QString refusing_typed_;          // the text it refused
    unsigned refusal_turn_ = 0;       // the latest refusal; an older one no longer reopens its cell
    bool finishing_ = false;
    QString refusal_;
    QString refused_text_;            // the text last refused, and where
    QPersistentModelIndex refused_at_;
    bool focus_leaving_ = false;      // the open editor is being left by the focus going away
    bool refused_ = false;
};

}  // namespace ui
