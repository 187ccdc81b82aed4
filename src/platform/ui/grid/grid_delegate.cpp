#include "platform/ui/grid/grid_parts.h"

#include "platform/ui/data_combo.h"
#include "platform/ui/grid/grid_sizes.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/grid/plain_cell_paint.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/whole.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

namespace ui {

// The cell editor: a line box with the column's length and key mask, or the
// column's drop-down; the grid's Enter rule applied before the box or the
// view sees the key; the grid's checks before a text goes into the cell.
class grid_delegate : public QStyledItemDelegate {
public:
    explicit grid_delegate(item_grid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        grid_->wait_for_lists();
        const grid_column* c = grid_->column_def(index.column());
        if (c && (c->read_only || c->button == cell_button::whole))
            return nullptr;
        if (c && c->list) {
            auto* combo = new data_combo(QStringLiteral("drop_down"), c->list->captions, c->list->shown, parent);
            combo->set_check_on_leave(false);
            // The editor takes the cell's size: measuring every entry of a
            // long list for a size of its own would only cost the first key.
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            combo->set_rule(c->list->rule);
            combo->set_keeps_blanks(c->list->keeps_blanks);
            combo->set_positioning(c->list->positioning);
            if (c->list->widen)
                combo->set_list_column_width(grid_->columnWidth(index.column()));
            if (c->list->widen_to_fills) {
                std::vector<int> widths(static_cast<std::size_t>(c->list->captions.size()), 0);
                if (c->list->shown >= 0 && c->list->shown < static_cast<int>(widths.size()))
                    widths[static_cast<std::size_t>(c->list->shown)] = grid_->columnWidth(index.column());
                for (const auto& [list_column, field] : c->list->fills) {
                    const int filled = grid_->column_of(field);
                    if (list_column >= 0 && list_column < static_cast<int>(widths.size()) && filled >= 0 &&
                        grid_->columnWidth(filled) > 0)
                        widths[static_cast<std::size_t>(list_column)] = grid_->columnWidth(filled);
                }
                combo->set_list_column_widths(std::move(widths));
            }
            if (c->list->rows) {
                const auto rows = c->list->rows;
                combo->set_source([rows] { return rows(); });
                combo->refill();
            }
            if (c->max_length > 0 && combo->lineEdit())
                combo->lineEdit()->setMaxLength(c->max_length);
            grid_->editor_ = combo;
            return combo;
        }
        auto* box = new QLineEdit(parent);
        box->setFrame(false);
        if (c) {
            if (c->max_length > 0 && !typed_by_column_type(*grid_, index.column()))
                box->setMaxLength(c->max_length);
            if (c->digits_only)
                install_number_keys(box);
            if (c->keys)
                install_key_filter(box, c->keys);
        }
        grid_->editor_ = box;
        return box;
    }

    // A button cell shows its button over the cell; a "..." cell its text
    // beside the small button.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect button = grid_->view_button_rect(index);
        if (button.isEmpty()) {
            // As QStyledItemDelegate::paint, the common cell by a cheaper way.
            QStyleOptionViewItem cell = option;
            initStyleOption(&cell, index);
            if (!paint_plain_cell(*painter, cell, texts_)) {
                const QWidget* widget = option.widget;
                QStyle* style = widget ? widget->style() : QApplication::style();
                style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
            }
            return;
        }
        const grid_column* c = grid_->column_def(index.column());
        if (c->button == cell_button::ellipsis) {
            QStyleOptionViewItem text = option;
            text.rect = option.rect.adjusted(button.width(), 0, 0, 0);
            if (option.direction != Qt::RightToLeft)
                text.rect = option.rect.adjusted(0, 0, -button.width(), 0);
            QStyledItemDelegate::paint(painter, text, index);
        }
        QStyleOptionButton b;
        b.rect = button;
        b.text = c->button == cell_button::whole ? c->caption : QStringLiteral("...");
        b.direction = option.direction;
        b.palette = option.palette;
        b.state = QStyle::State_Raised | (grid_->isEnabled() ? QStyle::State_Enabled : QStyle::State_None);
        if (grid_->pressed_button_ == index)
            b.state |= QStyle::State_Sunken;
        grid_->style()->drawControl(QStyle::CE_PushButton, &b, painter, grid_);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = dynamic_cast<data_combo*>(editor)) {
            combo->set_value(index.data(Qt::EditRole).toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        if (auto* combo = dynamic_cast<data_combo*>(editor)) {
            const grid_column* c = grid_->column_def(index.column());
            const bool blanks = c && c->list && c->list->keeps_blanks;
            const QString text = blanks ? combo->currentText() : combo->currentText().trimmed();
            // Only a pick names an entry of a picked-only list; a text typed
            // equal to one is still typed.
            int row = combo->chosen_row();
            if (row >= 0 && combo->cell(row, combo->modelColumn()) != text)
                row = -1;
            if (row < 0 && combo->rule() != entry_rule::picked)
                row = combo->row_of(text);
            QStringList entry;
            if (row >= 0)
                for (int c = 0; c < combo->model()->columnCount(); ++c)
                    entry << combo->cell(row, c);
            grid_->take_text(index, text, row >= 0 ? &entry : nullptr, combo->row_count());
            return;
        }
        if (auto* box = qobject_cast<QLineEdit*>(editor))
            grid_->take_text(index, box->text(), nullptr);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // An editor's last focus, given up as its grid is destroyed, takes
        // nothing into a grid that is no longer there.
        if (!whole<item_grid>(parent()))
            return false;
        // The window only lost its activation (a notice box, another
        // window): the cell is not left, its text is neither taken nor
        // checked, and a refused text kept in the editor is not refused again
        // when the notice that refused it closes.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
            return false;
        if (event->type() == QEvent::FocusOut) {
            grid_->focus_leaving_ = true;
            const bool done = QStyledItemDelegate::eventFilter(object, event);
            grid_->focus_leaving_ = false;
            return done;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (grid_->enter_ == enter_rule::discard)
                    return true;
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                return QStyledItemDelegate::eventFilter(object, &tab);
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    item_grid* grid_;
    mutable plain_cell_texts texts_;
};
QAbstractItemDelegate* grid_parts::cell_delegate(item_grid* grid) { return new grid_delegate(grid); }

}  // namespace ui
