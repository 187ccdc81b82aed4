// The grid's cell editors, drop-downs and button cells.
#include "platform/ui/grid/grid_delegate.h"

#include "platform/text/figure_text.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/grid/background_fill.h"
#include "platform/ui/grid/cell_editing.h"
#include "platform/ui/grid/grid_model.h"
#include "platform/ui/key_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

namespace ui {

grid_delegate::grid_delegate(QTableView& view, const grid_model& model, const column_list& columns,
                             cell_editing& editing, const background_fill& fill)
    : QStyledItemDelegate(&view), view_(view), model_(model), columns_(columns), editing_(editing), fill_(fill) {}

QWidget* grid_delegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    fill_.wait_for_lists();
    const grid_column* c = columns_.at(index.column());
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
            combo->set_list_column_width(view_.columnWidth(index.column()));
        if (c->list->widen_to_fills) {
            std::vector<int> widths(static_cast<std::size_t>(c->list->captions.size()), 0);
            if (c->list->shown >= 0 && c->list->shown < static_cast<int>(widths.size()))
                widths[static_cast<std::size_t>(c->list->shown)] = view_.columnWidth(index.column());
            for (const auto& [list_column, field] : c->list->fills) {
                const int filled = columns_.of(field);
                if (list_column >= 0 && list_column < static_cast<int>(widths.size()) && filled >= 0 &&
                    view_.columnWidth(filled) > 0)
                    widths[static_cast<std::size_t>(list_column)] = view_.columnWidth(filled);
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
        editing_.set_editor(combo);
        return combo;
    }
    auto* box = new QLineEdit(parent);
    box->setFrame(false);
    if (c) {
        if (c->max_length > 0 && !editing_.typed_by_type(index.column()))
            box->setMaxLength(c->max_length);
        if (c->digits_only)
            install_number_keys(box);
        if (c->keys)
            install_key_filter(box, c->keys);
    }
    editing_.set_editor(box);
    return box;
}

void grid_delegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QRect button = button_rect(index);
    if (button.isEmpty()) {
        // As QStyledItemDelegate::paint, the common cell by a cheaper way.
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        if (!paint_plain_cell(*painter, cell, texts_)) {
            // A figure left to the style keeps its minus and point where the
            // short way draws them: one left-to-right run.
            if (cell.direction == Qt::RightToLeft && figure_text::signed_figure(cell.text))
                cell.text = QChar(0x2066) + cell.text + QChar(0x2069);
            const QWidget* widget = option.widget;
            QStyle* style = widget ? widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
        }
        return;
    }
    const grid_column* c = columns_.at(index.column());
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
    b.state = QStyle::State_Raised | (view_.isEnabled() ? QStyle::State_Enabled : QStyle::State_None);
    if (pressed_ == index)
        b.state |= QStyle::State_Sunken;
    view_.style()->drawControl(QStyle::CE_PushButton, &b, painter, &view_);
}

void grid_delegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* combo = dynamic_cast<data_combo*>(editor)) {
        combo->set_value(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void grid_delegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    if (auto* combo = dynamic_cast<data_combo*>(editor)) {
        const grid_column* c = columns_.at(index.column());
        const bool blanks = c && c->list && c->list->keeps_blanks;
        QString text = blanks ? combo->currentText() : combo->currentText().trimmed();
        int row = combo->chosen_row();
        if (row >= 0 && combo->cell(row, combo->modelColumn()) != text)
            row = -1;
        // A typed text that names an entry (its name, either letter form, its
        // code) is that entry picked; a free text only fills from an entry it
        // equals.
        if (row < 0 && combo->rule() == entry_rule::free_text)
            row = combo->row_of(text);
        else if (row < 0 && (row = combo->typed_row(text)) >= 0)
            text = combo->cell(row, combo->modelColumn());
        QStringList entry;
        if (row >= 0)
            for (int c = 0; c < combo->model()->columnCount(); ++c)
                entry << combo->cell(row, c);
        editing_.take_text(index, text, row >= 0 ? &entry : nullptr, combo->row_count());
        return;
    }
    if (auto* box = qobject_cast<QLineEdit*>(editor))
        editing_.take_text(index, box->text(), nullptr);
}

bool grid_delegate::eventFilter(QObject* object, QEvent* event) {
    // An editor's last focus, given up as its grid is destroyed, takes
    // nothing into a grid that is no longer there.
    if (grid_gone_)
        return false;
    // The window only lost its activation (a notice box, another
    // window): the cell is not left, its text is neither taken nor
    // checked, and a refused text kept in the editor is not refused again
    // when the notice that refused it closes.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
        return false;
    if (event->type() == QEvent::FocusOut) {
        editing_.set_focus_leaving(true);
        const bool done = QStyledItemDelegate::eventFilter(object, event);
        editing_.set_focus_leaving(false);
        return done;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (editing_.enter() == enter_rule::discard)
                return true;
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            return QStyledItemDelegate::eventFilter(object, &tab);
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

QRect grid_delegate::button_rect(const QModelIndex& index) const {
    const grid_column* c = columns_.at(index.column());
    if (!c || c->button == cell_button::none || !index.isValid())
        return {};
    const int row = model_.data_row(index.row());
    if (row < 0 || row >= model_.data_rows())
        return {};
    const QRect cell = view_.visualRect(index);
    if (c->button == cell_button::whole)
        return cell.adjusted(1, 1, -1, -1);
    const int side = std::min(cell.height(), cell.width());
    // At the end of the text: on the left of a right-to-left cell.
    return view_.layoutDirection() == Qt::RightToLeft ? QRect(cell.left(), cell.top(), side, cell.height())
                                                      : QRect(cell.right() - side + 1, cell.top(), side, cell.height());
}

void grid_delegate::press_button(const QModelIndex& index) {
    if (!button_click_ || !view_.isEnabled())
        return;
    button_click_(model_.data_row(index.row()), index.column());
}

void grid_delegate::hold_button(const QModelIndex& at) {
    pressed_ = at;
    view_.viewport()->update(view_.visualRect(at));
}

bool grid_delegate::release_button(const QMouseEvent& event) {
    if (!pressed_.isValid())
        return false;
    const QModelIndex pressed = pressed_;
    pressed_ = QPersistentModelIndex();
    view_.viewport()->update(view_.visualRect(pressed));
    if (event.button() == Qt::LeftButton && button_rect(pressed).contains(event.position().toPoint()))
        press_button(pressed);
    return true;
}

bool grid_delegate::button_key(const QKeyEvent& event, const QModelIndex& current) {
    const grid_column* c = columns_.at(current.column());
    if (!c)
        return false;
    const int key = event.key();
    if (key == Qt::Key_Space || key == Qt::Key_F4) {
        const cell_button wanted = key == Qt::Key_Space ? cell_button::whole : cell_button::ellipsis;
        if (c->button == wanted && !button_rect(current).isEmpty()) {
            press_button(current);
            return true;
        }
    }
    // Any other character on a button column's cell does nothing: it is no
    // text of the cell, nor a search of the column.
    return !event.text().isEmpty() && event.text().at(0).isPrint() && c->button == cell_button::whole;
}

}  // namespace ui
