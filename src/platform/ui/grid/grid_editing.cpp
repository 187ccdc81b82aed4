#include "platform/ui/grid/item_grid.h"

#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/grid/grid_sizes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace ui {

bool item_grid::take_text(const QModelIndex& index, const QString& typed, const QStringList* entry, int list_rows) {
    // The refused text once more, while its refusal is still to reopen the
    // editor (the editor closing after it): refused already. Any other text
    // is the user's next typing, come before the refusal could reopen the
    // cell: it is taken or refused in its turn, and the refusal only says
    // its notice.
    if (refusing_) {
        if (refused_at_ == QPersistentModelIndex(index) && typed == refusing_typed_)
            return false;
        refusing_ = false;
        ++refusal_turn_;
    }
    // The text just refused here, left once more by the focus going away
    // (not by a save): given up, the cell keeps its own text without a
    // second notice and without taking the focus back, so that two refused
    // cells never pull the focus from each other.
    if (focus_leaving_ && !finishing_ && refused_at_.isValid() && refused_at_ == QPersistentModelIndex(index) && typed == refused_text_) {
        refused_at_ = QPersistentModelIndex();
        return false;
    }
    const int row = model_->data_row(index.row());
    const int column = index.column();
    const grid_column* c = column_def(column);
    const bool listed = c && c->list;
    const QString text = listed && !c->list->keeps_blanks ? typed.trimmed() : typed;
    if (text == cell(row, column) && !(listed && entry))
        return true;
    if (listed && c->list->rule != entry_rule::free_text && !text.trimmed().isEmpty() && !entry) {
        if (c->list->unknown == drop_down::unknown_entry::emptied && list_rows != 0) {
            set_cell(row, column, QString());
            for (const auto& fill : c->list->fills)
                if (const int target = column_of(fill.second); target >= 0)
                    set_cell(row, target, QString());
            if (changed_)
                changed_(row, column);
            // Refused, not lost: the editor opens again on what was typed.
            refuse(index, typed, QString(), typed);
            return false;
        }
        if (c->list->unknown == drop_down::unknown_entry::kept)
            refuse(index, typed, QString(), cell(row, column));
        else
            refuse(index, typed, text_input::invalid_entry_text, typed);
        return false;
    }
    if (const QString too_large = typed_cell_refusal(*this, column, text); !too_large.isEmpty()) {
        refuse(index, typed, too_large, typed);
        return false;
    }
    if (check_) {
        const QString refusal = check_(row, column, text);
        if (!refusal.isEmpty()) {
            refuse(index, typed, refusal, typed);
            return false;
        }
    }
    set_cell(row, column, text);
    if (listed)
        for (const auto& [list_column, field] : c->list->fills) {
            const int target = column_of(field);
            if (target >= 0)
                set_cell(row, target, text.isEmpty() || !entry || list_column >= entry->size() ? QString()
                                                                                               : entry->at(list_column));
        }
    if (changed_)
        changed_(row, column);
    return true;
}

// The refused text never reaches the cell: its editor opens again on the
// text the user typed, so that he mends it rather than types it all again,
// the focus back in it, once the notice has been shown. While a save commits
// the editor (finish_editing) the refusal is shown at once and the editor
// stays as it is.
void item_grid::refuse(const QModelIndex& index, const QString& typed, const QString& text, const QString& shown) {
    refused_text_ = shown;
    refused_at_ = QPersistentModelIndex(index);
    if (finishing_) {
        refusal_ = text;
        refused_ = true;
        return;
    }
    refusing_ = true;
    refusing_typed_ = typed;
    const QPersistentModelIndex at(index);
    QTimer::singleShot(0, this, [this, at, text, shown, shown_then = isVisible(), turn = ++refusal_turn_] {
        // A window closed before the refusal's turn came shows nothing; one
        // closed while its notice is open (the notice runs its own event
        // loop) leaves this grid gone: nothing of it is touched after.
        if (shown_then && !isVisible()) {
            if (turn == refusal_turn_)
                refusing_ = false;
            return;
        }
        const QPointer<item_grid> alive(this);
        if (!text.isEmpty())
            notice(text);
        if (!alive)
            return;
        if (turn != refusal_turn_)
            return;
        refusing_ = false;
        if (!at.isValid())
            return;
        back_to_window();
        setCurrentIndex(at);
        setFocus();
        edit(at);
        show_in_editor(shown);
        keep_editor_focus(at, turn);
    });
}

namespace {

// Waits for a grid's window to become active again after a refusal's
// notice box: a real window system hands the activation back only after the
// box has gone, and the window then gives the focus to what it last had
// (the grid, not its editor). Once it is active, and its own focus given,
// the refused cell's editor takes the focus back, when it is still open on
// that refusal. One activation ends the watch.
class refusal_focus_watch : public QObject {
public:
    refusal_focus_watch(item_grid* grid, QWidget* window, std::function<void()> focus)
        : QObject(grid), window_(window), focus_(std::move(focus)) {
        window->installEventFilter(this);
    }
    ~refusal_focus_watch() override {
        if (window_)
            window_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::WindowActivate) {
            window_->removeEventFilter(this);
            window_ = nullptr;
            QTimer::singleShot(0, parent(), focus_);
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::function<void()> focus_;
};

}  // namespace

void item_grid::keep_editor_focus(const QPersistentModelIndex& at, unsigned turn) {
    QWidget* w = window();
    if (!w || w->isActiveWindow() || !editing() || !editor_)
        return;
    new refusal_focus_watch(this, w, [this, at, turn] {
        if (turn != refusal_turn_ || !at.isValid() || !editing() || currentIndex() != at || !editor_)
            return;
        if (!editor_->hasFocus() && !editor_->isAncestorOf(QApplication::focusWidget()))
            editor_->setFocus();
    });
}

// A notice box that closed may leave no window active (a window of its own,
// not a child of the main window's area, is not made active again): the
// grid's window is, so that the focus it gives the cell is the user's. It is
// asked even when it still looks active: the box's closing may not have
// reached it yet.
void item_grid::back_to_window() {
    QWidget* w = window();
    if (w && w->isVisible())
        w->activateWindow();
}

void item_grid::show_in_editor(const QString& text) {
    if (!editing() || !editor_)
        return;
    if (auto* combo = dynamic_cast<data_combo*>(editor_.data()))
        combo->setEditText(text);
    else if (auto* box = qobject_cast<QLineEdit*>(editor_.data()))
        box->setText(text);
}

void item_grid::close_editor() {
    // Qt's own close takes the delegate's filter off the editor first, so
    // the focus it then gives up commits nothing.
    if (editing())
        if (QWidget* editor = indexWidget(currentIndex()))
            closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void close_cell_editors(QWidget& window) {
    for (item_grid* grid : window.findChildren<item_grid*>())
        grid->close_editor();
}

bool item_grid::finish_editing() {
    if (state() != QAbstractItemView::EditingState || !editor_)
        return true;
    QWidget* box = editor_;
    refusal_.clear();
    refused_ = false;
    finishing_ = true;
    commitData(box);
    finishing_ = false;
    if (refused_) {
        const QString text = refusal_;
        refusal_.clear();
        refused_ = false;
        const QPointer<item_grid> alive(this);
        const QPointer<QWidget> editor(box);
        if (!text.isEmpty())
            notice(text);
        if (!alive || !editor)
            return false;
        // The editor still open on what it is to show (the typed text).
        show_in_editor(refused_text_);
        back_to_window();
        box->setFocus();
        return false;
    }
    closeEditor(box, QAbstractItemDelegate::NoHint);
    return true;
}

void item_grid::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_F4) && !editing()) {
        const grid_column* c = column_def(currentIndex().column());
        const cell_button wanted = key == Qt::Key_Space ? cell_button::whole : cell_button::ellipsis;
        if (c && c->button == wanted && !view_button_rect(currentIndex()).isEmpty()) {
            event->accept();
            press_button(currentIndex());
            return;
        }
    }
    // Any other character on a button column's cell does nothing: it is no
    // text of the cell, nor a search of the column.
    if (!editing() && !event->text().isEmpty() && event->text().at(0).isPrint()) {
        const grid_column* c = column_def(currentIndex().column());
        if (c && c->button == cell_button::whole) {
            event->accept();
            return;
        }
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        if (enter_ == enter_rule::as_tab)
            focusNextPrevChild(true);
        return;
    }
    if (key == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        event->accept();
        if (!allow_delete_)
            return;
        std::vector<int> rows;
        for (const QModelIndex& index : selectionModel()->selectedRows())
            if (const int r = model_->data_row(index.row()); r >= 0 && r < data_row_count())
                rows.push_back(r);
        if (rows.empty() || (delete_ask_ && !delete_ask_(rows)))
            return;
        delete_rows(rows);
        if (rows_deleted_)
            rows_deleted_();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace ui
