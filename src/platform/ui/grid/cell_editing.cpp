// The grid's editing of its cells and its refusals of what was typed.
#include "platform/ui/grid/cell_editing.h"

#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/grid_model.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTimer>

namespace ui {

cell_editing::cell_editing(QTableView& view, grid_model& model, const column_list& columns, std::function<bool()> editing)
    : view_(view), model_(model), columns_(columns), editing_(std::move(editing)) {}

void cell_editing::notice(const QString& text) const {
    if (notice_)
        notice_(text);
    else if (refusal_notice())
        refusal_notice()(text);
}

QString cell_editing::typed_refusal(int column, const QString& text) const {
    const grid_column* c = columns_.at(column);
    return c ? typed_fit_refusal(stored_, *c, text) : QString();
}

bool cell_editing::typed_by_type(int column) const {
    const grid_column* c = columns_.at(column);
    return c && typed_by_column_type(stored_, *c);
}

bool cell_editing::take_text(const QModelIndex& index, const QString& typed, const QStringList* entry, int list_rows) {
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
    const int row = model_.data_row(index.row());
    const int column = index.column();
    const grid_column* c = columns_.at(column);
    const bool listed = c && c->list;
    const QString text = listed && !c->list->keeps_blanks ? typed.trimmed() : typed;
    if (text == model_.cell(row, column) && !(listed && entry))
        return true;
    if (listed && c->list->rule != entry_rule::free_text && !text.trimmed().isEmpty() && !entry) {
        if (c->list->unknown == drop_down::unknown_entry::emptied && list_rows != 0) {
            model_.set_cell(row, column, QString());
            for (const auto& fill : c->list->fills)
                if (const int target = columns_.of(fill.second); target >= 0)
                    model_.set_cell(row, target, QString());
            if (changed_)
                changed_(row, column);
            // Refused, not lost: the editor opens again on what was typed.
            refuse(index, typed, QString(), typed);
            return false;
        }
        if (c->list->unknown == drop_down::unknown_entry::kept)
            refuse(index, typed, QString(), model_.cell(row, column));
        else
            refuse(index, typed, text_input::invalid_entry_text, typed);
        return false;
    }
    if (const QString too_large = typed_refusal(column, text); !too_large.isEmpty()) {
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
    model_.set_cell(row, column, text);
    if (listed)
        for (const auto& [list_column, field] : c->list->fills) {
            const int target = columns_.of(field);
            if (target >= 0)
                model_.set_cell(row, target, text.isEmpty() || !entry || list_column >= entry->size() ? QString()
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
void cell_editing::refuse(const QModelIndex& index, const QString& typed, const QString& text, const QString& shown) {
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
    // A window being closed commits its open cell after it is hidden: the
    // refusal of that cell goes with the window, without a notice.
    const bool closing = in_closed_window(view_);
    QTimer::singleShot(0, &view_, [this, at, text, shown, shown_then = view_.isVisible(), closing,
                                   turn = ++refusal_turn_] {
        // A window closed before the refusal's turn came shows nothing; one
        // closed while its notice is open (the notice runs its own event
        // loop) leaves this grid gone: nothing of it is touched after.
        if (closing || (shown_then && !view_.isVisible()) || in_closed_window(view_)) {
            if (turn == refusal_turn_)
                refusing_ = false;
            return;
        }
        const QPointer<QTableView> alive(&view_);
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
        view_.setCurrentIndex(at);
        view_.setFocus();
        view_.edit(at);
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
    refusal_focus_watch(QObject* grid, QWidget* window, std::function<void()> focus)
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

void cell_editing::keep_editor_focus(const QPersistentModelIndex& at, unsigned turn) {
    QWidget* w = view_.window();
    if (!w || w->isActiveWindow() || !editing_() || !editor_)
        return;
    new refusal_focus_watch(&view_, w, [this, at, turn] {
        if (turn != refusal_turn_ || !at.isValid() || !editing_() || view_.currentIndex() != at || !editor_)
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
void cell_editing::back_to_window() {
    QWidget* w = view_.window();
    if (w && w->isVisible())
        w->activateWindow();
}

void cell_editing::show_in_editor(const QString& text) {
    if (!editing_() || !editor_)
        return;
    if (auto* combo = dynamic_cast<data_combo*>(editor_.data()))
        combo->setEditText(text);
    else if (auto* box = qobject_cast<QLineEdit*>(editor_.data()))
        box->setText(text);
}

void cell_editing::begin_finish() {
    refusal_.clear();
    refused_ = false;
    finishing_ = true;
}

bool cell_editing::end_finish(QWidget* box) {
    finishing_ = false;
    if (!refused_)
        return true;
    const QString text = refusal_;
    refusal_.clear();
    refused_ = false;
    const QPointer<QTableView> alive(&view_);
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

}  // namespace ui
