/*
 * Gives the toolbar its column sum, sorting and font change for the grid the user is in. A press
 * finds the grid through active_grid, and sum and sort also need a wholly selected column. Cell
 * texts are turned into decimals in two ways: whole_number accepts a text only if all of it is a
 * number, which sorting uses to tell numbers from texts, while cell_number falls back to the
 * number at the start, so that a sum can take in cells with trailing words. The font chooser and
 * the last font are shared by all grids for the life of the process.
 */
#include "main_window/grid_tools.h"

#include "main_window/commands.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDialog>
#include <QHeaderView>
#include <QMdiArea>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace main_window {

namespace {

font_chooser& chooser() {
    static font_chooser c;
    return c;
}

QFont& last_font() {
    static QFont f;
    return f;
}

// Only regular grouping matches: "1,234,567.5" does, "12,34" does not. The latter keeps its comma,
// so whole_number rejects it and cell_number reads 12.
const QRegularExpression& grouped_number() {
    static const QRegularExpression re(QStringLiteral("^[-+]?[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]*)?$"));
    return re;
}

// A cell that reads whole as a number: its value; empty for any other text.
std::optional<db::decimal> whole_number(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (grouped_number().match(t).hasMatch())
        t.remove(QLatin1Char(','));
    // isDigit also accepts digits of other scripts, hence the limit to ASCII. Signs and points in
    // odd places pass this loop and are left for parse to judge.
    for (QChar ch : t)
        if (!(ch.isDigit() && ch.unicode() < 128) && ch != QLatin1Char('.') && ch != QLatin1Char('-') &&
            ch != QLatin1Char('+'))
            return std::nullopt;
    return db::decimal::parse(t);
}

// Buttons are found by object name below the window that holds the MDI area; the result is null
// while there is no such area or button.
QAbstractButton* toolbar_button(const QString& name) {
    QMdiArea* area = startup::mdi_area();
    QWidget* main = area ? area->window() : nullptr;
    return main ? main->findChild<QAbstractButton*>(name) : nullptr;
}

// The active grid and its selected column, or nothing (with the notice when
// only the column is missing).
ui::item_grid* grid_with_column(int& column) {
    ui::item_grid* grid = active_grid();
    if (!grid)
        return nullptr;
    column = selected_column(*grid);
    if (column < 0) {
        startup::show_msg_box(choose_column_notice);
        return nullptr;
    }
    return grid;
}

}  // namespace

ui::item_grid* active_grid() {
    QWidget* child = active_child();
    if (!child || child->objectName().right(3).toUpper() == QLatin1String("REP"))
        return nullptr;
    // The focus may sit on a widget inside the grid, such as a cell editor, so the search climbs
    // through the parents. It stops at the child window, and the first grid met decides.
    for (QWidget* w = child->focusWidget(); w && w != child; w = w->parentWidget())
        if (auto* grid = dynamic_cast<ui::item_grid*>(w))
            return child->isAncestorOf(grid) ? grid : nullptr;
    return nullptr;
}

void install_grid_hooks() { ui::set_active_grid_hooks({&active_grid, &active_child}); }

db::decimal cell_number(const QString& text) {
    if (auto whole = whole_number(text))
        return *whole;
    const QString t = text.trimmed();
    QString digits;
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        if (t[i] == QLatin1Char('-'))
            digits += QLatin1Char('-');
        ++i;
    }
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        // Blanks are skipped and a second point ends the number: "12 5.50 kg" gives 125.50 and
        // "1.2.3" gives 1.2.
        if (ch == QLatin1Char(' '))
            continue;
        if (ch == QLatin1Char('.') && !point) {
            point = true;
            digits += ch;
            continue;
        }
        if (!ch.isDigit() || ch.unicode() > 127)
            break;
        digits += ch;
    }
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    // Text that yields no number counts as 0, so a column of mixed cells can still be summed.
    return db::decimal::parse(digits).value_or(db::decimal());
}

db::decimal column_sum(const ui::item_grid& grid, int column) {
    db::decimal sum;
    const int rows = grid.data_row_count();
    for (int r = 0; r < rows; ++r)
        if (!grid.isRowHidden(r))
            sum += cell_number(grid.cell(r, column));
    return sum;
}

QString sum_text(const db::decimal& sum) {
    QString plain = sum.to_string(2);  // "-1234.50"
    // The sign is taken off before grouping, or "-123" would come out as "-,123".
    const bool negative = plain.startsWith(QLatin1Char('-'));
    if (negative)
        plain.remove(0, 1);
    if (plain.endsWith(QLatin1Char('0')))
        plain.chop(1);  // one decimal at least, two at most
    const int point = plain.indexOf(QLatin1Char('.'));
    QString whole = plain.left(point);
    // Commas go in from the right so that earlier insertions do not shift later positions:
    // "1234567" becomes "1234,567", then "1,234,567".
    for (int at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char(','));
    const QString text = whole + plain.mid(point);
    // The minus returns only if the rounded value is not zero, so -0.001 shows as "0.0" and not
    // "-0.0".
    return negative && sum.rounded(2).sign() != 0 ? QLatin1Char('-') + text : text;
}

void sort_grid(ui::item_grid& grid, int column, bool descending) {
    const int rows = grid.data_row_count();
    const int columns = grid.columnCount();
    if (rows < 2 || column < 0 || column >= columns)
        return;
    struct key {
        std::optional<db::decimal> number;
        QString text;
    };
    // Each cell is read and parsed once up front, because the comparison runs many times per row.
    std::vector<key> keys;
    keys.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        const QString text = grid.cell(r, column);
        keys.push_back({whole_number(text), text});
    }
    // Empty cells first, then numbers by value, then texts.
    auto rank = [](const key& k) { return k.text.trimmed().isEmpty() ? 0 : k.number ? 1 : 2; };
    auto less = [&](const key& a, const key& b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        // number may be dereferenced here only because equal ranks of 1 mean both cells hold one.
        if (rank(a) == 1)
            return *a.number < *b.number;
        return a.text.compare(b.text) < 0;
    };
    // Row numbers are sorted, not rows: each position ends up holding the old row that belongs
    // there. Cells "10", "9" and an empty one give 2, 1, 0 ascending and 0, 1, 2 descending.
    std::vector<int> order(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        order[static_cast<std::size_t>(r)] = r;
    // Descending swaps the operands instead of reversing the result, which keeps equal rows in
    // their former order and the comparison strict.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const key& ka = keys[static_cast<std::size_t>(a)];
        const key& kb = keys[static_cast<std::size_t>(b)];
        return descending ? less(kb, ka) : less(ka, kb);
    });
    // Whole rows move, so whatever a row carries (its hidden state, its
    // cells' colours) goes with it.
    grid.reorder_rows(order);
}

void press_sum() {
    int column = -1;
    ui::item_grid* grid = grid_with_column(column);
    if (!grid)
        return;
    const QString text = sum_text(column_sum(*grid, column));
    startup::show_column_sum(text);
    // The tooltip keeps the last sum readable on the button; it is simply left out when the button
    // is not found.
    if (QAbstractButton* sum = toolbar_button(QStringLiteral("sum")))
        sum->setToolTip(sum_tooltip + text);
}

void press_sort(bool descending) {
    int column = -1;
    if (ui::item_grid* grid = grid_with_column(column))
        sort_grid(*grid, column, descending);
}

void press_font() {
    ui::item_grid* grid = active_grid();
    if (!grid)
        return;
    std::optional<QFont> chosen;
    if (chooser()) {
        chosen = chooser()(last_font());
    } else {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, last_font(), grid->window());
        if (ok)
            chosen = f;
    }
    // Cancelling leaves both the grid and the remembered font as they were.
    if (!chosen)
        return;
    last_font() = *chosen;
    grid->setFont(*chosen);
    grid->horizontalHeader()->setFont(*chosen);
}

void set_font_chooser(font_chooser c) { chooser() = std::move(c); }

// The names are the keys under which the toolbar looks the commands up, so they must match its
// controls. "sortup" sorts ascending, "sortdown" descending.
void register_grid_tools() {
    register_toolbar_command(QStringLiteral("sum"), [](const QString&) { press_sum(); });
    register_toolbar_command(QStringLiteral("sortup"), [](const QString&) { press_sort(false); });
    register_toolbar_command(QStringLiteral("sortdown"), [](const QString&) { press_sort(true); });
    register_toolbar_command(QStringLiteral("font"), [](const QString&) { press_font(); });
}

}  // namespace main_window
