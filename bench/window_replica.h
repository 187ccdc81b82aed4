/*
 * Works in two passes over a tree of plain values. shape_of walks a live widget and stores each
 * control's kind and properties in a widget_shape; build_shape walks that tree, switches on the
 * stored kind and makes the matching widget. A shape points at none of the widgets it was taken
 * from, so the source can be closed before the copy is built, and one shape can be built many
 * times. open_shape wraps the built root in a sub-window and adds the caption and icon, which
 * build_shape leaves alone.
 */
#pragma once

// A window's first screen again in plain Qt: the shape of an opened window
// (each control's kind, place, size, text, font and colours, a drop-down's
// entries, a grid's columns and its shown cells, a tab's pages) taken once,
// then built as bare Qt widgets placed where the window had them, with no
// layouts, models of the program's or lookups behind them. What a window
// reads for its first screen the bare side reads by hand-written statements
// of its own; this gives it the controls to put them in.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <memory>
#include <vector>

// The unique_ptr members make a shape move-only: children are moved into their parent's vector,
// and the builders take a shape by const reference.
struct widget_shape {
    // Several widget classes share a kind: a spin box is kept as a line, both text editors as
    // text, a tree view as a list. Anything unrecognised is plain.
    enum class kind { plain, label, line, combo, push, tool, check, radio, group, tabs, table, list, text, scroll };
    kind what = kind::plain;
    QRect place;
    QString text;
    bool shown = true;
    bool enabled = true;
    bool editable = false;
    bool checked = false;
    bool fills = false;
    // Null unless the widget had a font or palette set on it; the copy then inherits from its
    // parent, as the source did.
    std::unique_ptr<QFont> font;
    std::unique_ptr<QPalette> colours;
    QString style;
    Qt::LayoutDirection direction = Qt::RightToLeft;
    bool own_direction = false;
    QStringList entries;
    // The current entry of a drop-down or page of a tab widget, -1 for none.
    int current = -1;
    QStringList headers;
    std::vector<int> widths;
    std::vector<QStringList> cells;
    std::vector<widget_shape> children;
    QStringList pages;  // a tab widget's captions, one per child
    QString title;      // the window's caption, on its frame
    QIcon icon;
};

namespace replica_detail {

inline void take_common(const QWidget& w, widget_shape& s) {
    s.place = w.geometry();
    // isHidden and not isVisible: a control on a parent that is not on screen is invisible without
    // being hidden itself, and would otherwise be hidden for good in the copy.
    s.shown = !w.isHidden();
    // Also false for a control that is disabled only through its parent.
    s.enabled = w.isEnabled();
    s.fills = w.autoFillBackground();
    if (w.testAttribute(Qt::WA_SetFont))
        s.font = std::make_unique<QFont>(w.font());
    if (w.testAttribute(Qt::WA_SetPalette))
        s.colours = std::make_unique<QPalette>(w.palette());
    s.style = w.styleSheet();
    s.own_direction = w.testAttribute(Qt::WA_SetLayoutDirection);
    s.direction = w.layoutDirection();
    if (w.testAttribute(Qt::WA_SetWindowIcon))
        s.icon = w.windowIcon();
    s.title = w.windowTitle();
}

// The cells an item view shows on its first screen, as texts.
inline void take_cells(const QAbstractItemView& v, widget_shape& s) {
    const QAbstractItemModel* m = v.model();
    if (!m)
        return;
    const int columns = m->columnCount();
    for (int c = 0; c < columns; ++c) {
        s.headers << m->headerData(c, Qt::Horizontal).toString();
        // Only a table view gives widths; other views store 0 for each column, which the list
        // built from them does not read.
        const auto* table = qobject_cast<const QTableView*>(&v);
        s.widths.push_back(table ? table->columnWidth(c) : 0);
    }
    const int rows = m->rowCount();
    for (int r = 0; r < rows; ++r) {
        const QModelIndex first = m->index(r, 0);
        const QRect at = v.visualRect(first);
        // Stops at the first row that starts below the viewport. With a viewport 300 high and rows
        // of 30, unscrolled, the tops run 0, 30 and so on: the row at 300 is still taken, the one
        // at 330 ends the loop, so 11 rows are kept. A row without a valid rectangle, such as a
        // hidden one, does not end it.
        if (at.isValid() && at.top() > v.viewport()->height())
            break;
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << m->data(m->index(r, c)).toString();
        s.cells.push_back(std::move(row));
    }
}

}  // namespace replica_detail

// The shape of `w` and everything on it.
inline widget_shape shape_of(const QWidget& w) {
    using replica_detail::take_cells;
    widget_shape s;
    replica_detail::take_common(w, s);
    using k = widget_shape::kind;
    // Used just for group boxes and plain widgets. The inner parts of other controls, such as a
    // drop-down's line edit or a view's scroll bars, come with the new widget and would be doubled
    // if taken. Children that are windows of their own are left out.
    const auto children_of = [&s](const QWidget& parent) {
        for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow())
                s.children.push_back(shape_of(*child));
    };
    if (auto* tabs = qobject_cast<const QTabWidget*>(&w)) {
        s.what = k::tabs;
        s.current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            s.pages << tabs->tabText(i);
            s.children.push_back(shape_of(*tabs->widget(i)));
        }
    } else if (auto* box = qobject_cast<const QComboBox*>(&w)) {
        s.what = k::combo;
        s.editable = box->isEditable();
        for (int i = 0; i < box->count(); ++i)
            s.entries << box->itemText(i);
        s.current = box->currentIndex();
        s.text = box->currentText();
    } else if (auto* line = qobject_cast<const QLineEdit*>(&w)) {
        s.what = k::line;
        s.text = line->text();
    } else if (auto* spin = qobject_cast<const QAbstractSpinBox*>(&w)) {
        s.what = k::line;
        s.text = spin->text();
    } else if (auto* label = qobject_cast<const QLabel*>(&w)) {
        s.what = k::label;
        s.text = label->text();
    } else if (auto* group = qobject_cast<const QGroupBox*>(&w)) {
        s.what = k::group;
        s.text = group->title();
        children_of(w);
    } else if (auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        // Whatever is none of the three tested classes becomes a push button.
        s.what = qobject_cast<const QCheckBox*>(&w)      ? k::check
                 : qobject_cast<const QRadioButton*>(&w) ? k::radio
                 : qobject_cast<const QToolButton*>(&w)  ? k::tool
                                                         : k::push;
        s.text = button->text();
        s.checked = button->isChecked();
    } else if (auto* table = qobject_cast<const QTableView*>(&w)) {
        // Must be tested before QAbstractItemView, its base class, or every table would be taken
        // as a list.
        s.what = k::table;
        take_cells(*table, s);
    } else if (auto* view = qobject_cast<const QAbstractItemView*>(&w)) {
        s.what = k::list;
        take_cells(*view, s);
    } else if (auto* text = qobject_cast<const QTextEdit*>(&w)) {
        s.what = k::text;
        s.text = text->toPlainText();
    } else if (auto* plain = qobject_cast<const QPlainTextEdit*>(&w)) {
        s.what = k::text;
        s.text = plain->toPlainText();
    } else if (auto* scroll = qobject_cast<const QScrollArea*>(&w)) {
        s.what = k::scroll;
        if (scroll->widget())
            s.children.push_back(shape_of(*scroll->widget()));
    } else {
        children_of(w);
    }
    return s;
}

// `s` as bare Qt widgets on `parent` (none for the window itself).
inline QWidget* build_shape(const widget_shape& s, QWidget* parent) {
    using k = widget_shape::kind;
    // With a null parent the caller holds the new widget until a tab widget, scroll area or
    // sub-window takes it over.
    QWidget* w = nullptr;
    switch (s.what) {
    case k::label:
        w = new QLabel(s.text, parent);
        break;
    case k::line:
        w = new QLineEdit(s.text, parent);
        break;
    case k::combo: {
        auto* box = new QComboBox(parent);
        box->setEditable(s.editable);
        box->addItems(s.entries);
        // Adding entries to an empty box selects the first one, so the stored index has to be set
        // after them. An editable box with no current entry gets its text back directly.
        if (s.current >= 0)
            box->setCurrentIndex(s.current);
        else if (s.editable)
            box->setEditText(s.text);
        w = box;
        break;
    }
    case k::push:
    case k::tool:
    case k::check:
    case k::radio: {
        // The casts give the branches of the conditional one common pointer type.
        QAbstractButton* b = s.what == k::push    ? static_cast<QAbstractButton*>(new QPushButton(parent))
                             : s.what == k::tool  ? static_cast<QAbstractButton*>(new QToolButton(parent))
                             : s.what == k::check ? static_cast<QAbstractButton*>(new QCheckBox(parent))
                                                  : static_cast<QAbstractButton*>(new QRadioButton(parent));
        b->setText(s.text);
        b->setChecked(s.checked);  // nothing on a button that is not checkable
        w = b;
        break;
    }
    case k::group:
        w = new QGroupBox(s.text, parent);
        break;
    case k::tabs: {
        auto* tabs = new QTabWidget(parent);
        // Children and captions run in step, one pair per page; addTab takes ownership of the
        // page.
        for (std::size_t i = 0; i < s.children.size(); ++i)
            tabs->addTab(build_shape(s.children[i], nullptr), s.pages.value(int(i)));
        if (s.current >= 0)
            tabs->setCurrentIndex(s.current);
        w = tabs;
        break;
    }
    case k::table: {
        auto* table = new QTableWidget(int(s.cells.size()), int(s.headers.size()), parent);
        table->setHorizontalHeaderLabels(s.headers);
        for (std::size_t c = 0; c < s.widths.size(); ++c)
            table->setColumnWidth(int(c), s.widths[c]);
        for (std::size_t r = 0; r < s.cells.size(); ++r)
            for (int c = 0; c < s.cells[r].size(); ++c)
                table->setItem(int(r), c, new QTableWidgetItem(s.cells[r][c]));
        w = table;
        break;
    }
    case k::list: {
        auto* list = new QListWidget(parent);
        // A list keeps the first column's text only; value(0) gives an empty string for a row
        // without columns.
        for (const QStringList& row : s.cells)
            list->addItem(row.value(0));
        w = list;
        break;
    }
    case k::text:
        w = new QPlainTextEdit(s.text, parent);
        break;
    case k::scroll: {
        auto* scroll = new QScrollArea(parent);
        if (!s.children.empty())
            scroll->setWidget(build_shape(s.children.front(), nullptr));
        w = scroll;
        break;
    }
    case k::plain:
        w = new QWidget(parent);
        break;
    }
    if (s.own_direction)
        w->setLayoutDirection(s.direction);
    if (s.font)
        w->setFont(*s.font);
    if (s.colours)
        w->setPalette(*s.colours);
    if (!s.style.isEmpty())
        w->setStyleSheet(s.style);
    w->setAutoFillBackground(s.fills);
    w->setEnabled(s.enabled);
    // Tab pages and a scroll area's widget were already built above; building them here again
    // would put second copies on top.
    if (s.what != k::tabs && s.what != k::scroll)
        for (const widget_shape& child : s.children)
            build_shape(child, w);
    // The rectangle is relative to the parent and stays as set, since no layout moves it; a tab
    // page is the exception, being sized by its tab widget.
    w->setGeometry(s.place);
    // Children appear together with their parent, so only the hidden ones need a call.
    if (!s.shown)
        w->hide();
    return w;
}

// How many controls a shape holds, itself included.
inline int controls_in(const widget_shape& s) {
    // Tab pages and a scroll area's inner widget count too: a tab widget with two pages of three
    // labels each gives 1 + 2 * (1 + 3) = 9.
    int n = 1;
    for (const widget_shape& child : s.children)
        n += controls_in(child);
    return n;
}

// The window of `s` opened in `area` as a sub-window of the size and place
// the opened window had, shown.
inline QMdiSubWindow* open_shape(const widget_shape& s, QMdiArea& area, const QRect& frame, Qt::WindowStates states) {
    QWidget* root = build_shape(s, nullptr);
    root->setWindowTitle(s.title);
    // The sub-window takes over the root and shows the root's title as its own.
    QMdiSubWindow* sub = area.addSubWindow(root);
    if (!s.icon.isNull())
        sub->setWindowIcon(s.icon);
    // Closing deletes the sub-window with all controls in it, so the returned pointer must not be
    // used afterwards.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    // A maximized window ignores `frame`. Otherwise the frame is set after show, so that it
    // replaces the place the area chose for the new window.
    if (states & Qt::WindowMaximized)
        sub->showMaximized();
    else
        sub->setGeometry(frame);
    area.setActiveSubWindow(sub);
    return sub;
}
