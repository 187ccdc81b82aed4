#pragma once

// The small pieces the person card's sources share: the event watchers of
// its boxes, the hidden twin boxes, the labelled boxes and grid pages, and
// the list rows its drop-downs show. Private to the card kit.

#include "main_window/lookup_lists.h"
#include "partners/finder/finder_panel.h"
#include "partners/finder/form_boxes.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/item_grid.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <vector>

namespace partners::card_parts {

// Calls `told` when the watched box is double-clicked.
class double_click : public QObject {
public:
    double_click(QObject* parent, std::function<void()> told) : QObject(parent), told_(std::move(told)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick)
            told_();
        return false;
    }

private:
    std::function<void()> told_;
};

// Calls `entered` and `left` as the watched box gains and loses the focus.
class focus_watch : public QObject {
public:
    focus_watch(QObject* parent, std::function<void()> entered, std::function<void()> left)
        : QObject(parent), entered_(std::move(entered)), left_(std::move(left)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            entered_();
        else if (event->type() == QEvent::FocusOut)
            left_();
        return false;
    }

private:
    std::function<void()> entered_, left_;
};

// Calls `told` when `key` is pressed in the watched widget.
class key_watch : public QObject {
public:
    key_watch(QObject* parent, int key, std::function<void()> told) : QObject(parent), key_(key), told_(std::move(told)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_)
            told_();
        return false;
    }

private:
    int key_;
    std::function<void()> told_;
};

// The parts whose name holds `part` (all when it is empty).
inline std::vector<QStringList> parts_named(std::vector<QStringList> parts, const QString& part) {
    if (part.isEmpty())
        return parts;
    std::erase_if(parts, [&part](const QStringList& p) { return !p.value(1).contains(part); });
    return parts;
}

using finder::check_box;
using finder::text_box;

inline QLineEdit* hidden_box(const char* name, int max_length, QWidget* parent) {
    QLineEdit* box = text_box(name, max_length, parent);
    box->hide();
    return box;
}


// The company's detail accounts as the card lists them: its own copy of the
// main window's cached list, sorted by number unless `cached_order`; the
// cached list itself keeps its order for every other window.
inline std::vector<QStringList> account_rows(db::connection& conn, bool number_first, bool cached_order) {
    const db::packed_columns& list = main_window::current_list(conn, QStringLiteral("list_hasab_taf"));
    const int number = list.column_index(QStringLiteral("number"));
    const int name = list.column_index(QStringLiteral("name"));
    std::vector<QStringList> rows;
    if (number < 0 || name < 0)
        return rows;
    rows.reserve(list.rows().size());
    for (const auto& r : list.rows()) {
        const QString n = r.value(number).toString().trimmed(), a = r.value(name).toString().trimmed();
        rows.push_back(number_first ? QStringList{n, a} : QStringList{a, n});
    }
    if (cached_order)
        return rows;
    const int key = number_first ? 0 : 1;
    std::stable_sort(rows.begin(), rows.end(), [key](const QStringList& a, const QStringList& b) { return a[key] < b[key]; });
    return rows;
}

inline std::vector<QStringList> single_column(const QStringList& entries) {
    std::vector<QStringList> rows;
    rows.reserve(entries.size());
    for (const QString& e : entries)
        rows.push_back({e});
    return rows;
}

// A label naming `box`, so that the box's card may re-caption or hide it.
inline QLabel* label_of(const QString& caption, QWidget* box, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setBuddy(box);
    return l;
}

// A tab of `tabs` holding one grid, which it returns.
inline ui::item_grid* grid_page(QTabWidget* tabs, const char* name, const QString& caption) {
    auto* page = new QWidget(tabs);
    auto* layout = new QVBoxLayout(page);
    auto* grid = new ui::item_grid(page);
    grid->setObjectName(QString::fromLatin1(name));
    layout->addWidget(grid);
    tabs->addTab(page, caption);
    return grid;
}

inline constexpr int index_columns = finder::index_columns;
// The sex box's entries, on the card and in its search.
inline std::vector<QStringList> sex_entries() { return {{QStringLiteral("آقاي")}, {QStringLiteral("خانم")}}; }

// The list rows read and shown before the rest of a search.
inline constexpr int first_list_page = 100;
// The rows of each page of the rest, read in the background.
inline constexpr int list_fill_page = 2000;

}  // namespace partners::card_parts
