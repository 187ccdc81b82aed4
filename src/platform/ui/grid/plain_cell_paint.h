// Painting a common grid cell without the style laying its text out thrice.
#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <memory>

class QPainter;
class QStyleOptionViewItem;
class QTextLayout;

namespace ui {

// The texts a grid has laid out for its cells, each with its font, direction,
// alignment, wrapping and width: a text met again (a repeated name, the same
// cell painted again) is drawn without shaping it again. Bounded: when full
// it starts afresh.
class plain_cell_texts {
public:
    plain_cell_texts();
    ~plain_cell_texts();
    plain_cell_texts(const plain_cell_texts&) = delete;
    plain_cell_texts& operator=(const plain_cell_texts&) = delete;

    // The text of `option` laid out on one line of `width` as the style lays
    // it; null when it takes more than one line or does not fit.
    const QTextLayout* line(const QStyleOptionViewItem& option, int width);

    struct key {
        QString text;
        QFont font;
        int direction;
        int alignment;
        bool wraps;
        int width;
        bool operator==(const key&) const = default;
    };

private:
    QHash<key, std::shared_ptr<const QTextLayout>> lines_;
};

size_t qHash(const plain_cell_texts::key& k, size_t seed = 0);

// Paints a common grid cell exactly as the widget's style paints an item
// view cell, at a fraction of the cost: one line of text with no icon, that
// fits its column (or none), maybe beside a check box, on the model's own
// background.
// The style lays such a text out three times a cell (to measure it, to see
// whether it must be elided, to draw it); here it is laid out once (or taken
// from `texts`), and the style draws the rest of the cell (background,
// selection, check) without the text. `option` is the cell's option as the
// delegate initialised it. False, having painted nothing, for any other cell
// (an icon, several lines, a text too long for its column, the focused or
// edited cell, a style other than the plain ones): the caller then leaves
// the whole cell to the style.
bool paint_plain_cell(QPainter& painter, const QStyleOptionViewItem& option, plain_cell_texts& texts);

}  // namespace ui
