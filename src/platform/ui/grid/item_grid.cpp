#include "platform/ui/grid/item_grid.h"
#include "platform/ui/grid/grid_sizes.h"
#include "platform/ui/grid/plain_cell_paint.h"

#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/date_box.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/whole.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSaveFile>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextStream>
#include <QTimer>
#include <algorithm>

namespace ui {

// The cell editor: a line box with the column's length and key mask, or the
// column's drop-down; the grid's Enter rule applied before the box or the
// view sees the key; the grid's checks before a text goes into the cell.
class grid_delegate : public QStyledItemDelegate {
public:
    explicit grid_delegate(item_grid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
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

namespace {

// A header section's size from its contents depends on its text, the
// header's font and style and whether it shows a sort mark, and on nothing
// of the grid it stands in: each text is measured once for every grid of
// the program and not again each time Qt asks a header for its size (every
// grid made, every change of its rows or columns, every resize). Sections
// with a font, picture or size of their own are measured by Qt each time.
class measured_header : public QHeaderView {
public:
    explicit measured_header(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
        // As the table view's own headers.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    QSize sectionSizeFromContents(int section) const override {
        const QAbstractItemModel* m = model();
        if (!m || m->headerData(section, orientation(), Qt::DecorationRole).isValid() ||
            m->headerData(section, orientation(), Qt::SizeHintRole).isValid() ||
            m->headerData(section, orientation(), Qt::FontRole).isValid())
            return QHeaderView::sectionSizeFromContents(section);
        ensurePolished();
        struct measured {
            QFont font;
            const QStyle* style;
            QString style_name;
            bool sort_mark;
            QSize size;
        };
        static QHash<QString, std::vector<measured>> sizes;
        const QString text = m->headerData(section, orientation(), Qt::DisplayRole).toString();
        std::vector<measured>& of_text = sizes[text];
        const QStyle* s = style();
        const bool sort_mark = isSortIndicatorShown();
        for (const measured& known : of_text)
            if (known.style == s && known.sort_mark == sort_mark && known.font == font() && known.style_name == s->name())
                return known.size;
        const QSize size = QHeaderView::sectionSizeFromContents(section);
        of_text.push_back({font(), s, s->name(), sort_mark, size});
        return size;
    }
};

// The column captions, with a row of group captions above them when the
// grid has column groups: each group drawn as one header section across the
// shown columns that stand together in it, wherever the columns are moved,
// sized or scrolled to.
class grouped_header : public measured_header {
public:
    explicit grouped_header(QWidget* parent) : measured_header(Qt::Horizontal, parent) {
        // A width, an order or a hidden column changed moves the captions
        // of other columns' groups too.
        for (auto changed : {&QHeaderView::sectionResized, &QHeaderView::sectionMoved})
            QObject::connect(this, changed, this, [this] {
                if (!captions_.empty())
                    viewport()->update();
            });
    }

    // The group of each column (-1: none), and the groups' captions.
    void set_groups(std::vector<int> group_of, QStringList captions) {
        group_of_ = std::move(group_of);
        captions_ = std::move(captions);
        updateGeometry();
        viewport()->update();
    }

    QSize sizeHint() const override {
        QSize size = QHeaderView::sizeHint();
        if (!captions_.empty())
            size.rheight() += band();
        return size;
    }

    // The runs of a group's shown columns that stand together, in viewport
    // coordinates of the band.
    std::vector<QRect> runs(int group) const {
        std::vector<QRect> found;
        int last_visual = -2;
        for (int v = 0; v < count(); ++v) {
            const int logical = logicalIndex(v);
            if (isSectionHidden(logical) || sectionSize(logical) == 0)
                continue;
            const int g = logical < static_cast<int>(group_of_.size()) ? group_of_[static_cast<std::size_t>(logical)] : -1;
            if (g != group) {
                last_visual = -2;
                continue;
            }
            const QRect r(sectionViewportPosition(logical), 0, sectionSize(logical), band());
            if (last_visual >= 0 && !found.empty())
                found.back() = found.back().united(r);
            else
                found.push_back(r);
            last_visual = v;
        }
        return found;
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
        QHeaderView::paintSection(painter, captions_.empty() ? rect : rect.adjusted(0, band(), 0, 0), logical);
    }

    void paintEvent(QPaintEvent* event) override {
        QHeaderView::paintEvent(event);
        if (captions_.empty())
            return;
        QPainter painter(viewport());
        for (int g = -1; g < static_cast<int>(captions_.size()); ++g)
            for (const QRect& r : runs(g)) {
                QStyleOptionHeader option;
                initStyleOption(&option);
                option.rect = r;
                option.text = g < 0 ? QString() : captions_[g];
                option.textAlignment = Qt::AlignCenter;
                option.position = QStyleOptionHeader::Middle;
                option.state |= QStyle::State_Raised;
                if (isEnabled())
                    option.state |= QStyle::State_Enabled;
                style()->drawControl(QStyle::CE_Header, &option, &painter, this);
            }
    }

    // The group captions are no column's: a click on them neither selects
    // nor sizes one.
    void mousePressEvent(QMouseEvent* event) override {
        if (in_band(event))
            return event->accept();
        QHeaderView::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (in_band(event))
            return event->accept();
        QHeaderView::mouseDoubleClickEvent(event);
    }

private:
    // The group row's height: that of the caption row under it.
    int band() const { return QHeaderView::sizeHint().height(); }
    bool in_band(const QMouseEvent* event) const {
        return !captions_.empty() && event->position().y() < band();
    }

    std::vector<int> group_of_;
    QStringList captions_;
};

// The row headers are record selectors, blank or "*", without icons or fonts
// of their own. Every data row's is blank and the new-row line's a "*", so
// the first and the last shown section tell the size of them all: Qt's own
// measure of up to two hundred sections, made again whenever the rows
// change, is spared.
class record_selector_header : public measured_header {
public:
    explicit record_selector_header(QWidget* parent) : measured_header(Qt::Vertical, parent) {}

    QSize sizeHint() const override {
        const int n = count();
        int first = 0;
        while (first < n && isSectionHidden(first))
            ++first;
        if (first == n)
            return {0, 0};
        int last = n - 1;
        while (isSectionHidden(last))
            --last;
        return sectionSizeFromContents(first).expandedTo(sectionSizeFromContents(last));
    }
};

const QString layout_heading = QStringLiteral("tolid grid layout 1");

std::function<QString()>& layout_folder_hook() {
    static std::function<QString()> hook;
    return hook;
}

std::function<void(int, int)>& position_hook() {
    static std::function<void(int, int)> hook;
    return hook;
}

}  // namespace

item_grid::item_grid(QWidget* parent) : QTableView(parent), model_(new grid_model(this)) {
    setHorizontalHeader(new grouped_header(this));
    setVerticalHeader(new record_selector_header(this));
    setModel(model_);
    setItemDelegate(new grid_delegate(this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTabKeyNavigation(true);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setMinimumWidth(16);
    horizontalHeader()->setHighlightSections(false);
    QObject::connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this](const QModelIndex& now, const QModelIndex& before) {
                         Q_EMIT currentCellChanged(model_->data_row(now.row()), now.column(),
                                                   model_->data_row(before.row()), before.column());
                     });
    QObject::connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
        Q_EMIT cellClicked(model_->data_row(at.row()), at.column());
    });
    QObject::connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        Q_EMIT cellDoubleClicked(model_->data_row(at.row()), at.column());
    });
    QObject::connect(model_, &QAbstractItemModel::dataChanged, this,
                     [this](const QModelIndex& from, const QModelIndex& to) {
                         for (int r = from.row(); r <= to.row(); ++r)
                             for (int c = from.column(); c <= to.column(); ++c)
                                 Q_EMIT cellChanged(model_->data_row(r), c);
                     });
    // A click on a row header selects that row, with Ctrl one more row, with
    // Shift the rows from the current one: the rows Delete removes.
    QObject::connect(verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) {
        const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
        const QModelIndex index = model()->index(row, 0);
        if (mods & Qt::ShiftModifier && currentIndex().isValid()) {
            const int from = std::min(row, currentIndex().row());
            const int to = std::max(row, currentIndex().row());
            selectionModel()->select(QItemSelection(model()->index(from, 0), model()->index(to, columnCount() - 1)),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        selectionModel()->select(index, (mods & Qt::ControlModifier ? QItemSelectionModel::Select
                                                                     : QItemSelectionModel::ClearAndSelect) |
                                            QItemSelectionModel::Rows);
    });
    // A grid that selects whole rows would let a header click select nothing:
    // there the click selects the column, so that the grid tools have one.
    QObject::connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (selectionBehavior() == QAbstractItemView::SelectRows)
            select_column(column);
    });
    QObject::connect(this, &item_grid::currentCellChanged, this, [this](int row, int, int, int) {
        if (reports_position_ && position_hook())
            position_hook()(row < 0 ? 0 : row + 1, data_row_count());
    });
}

item_grid::~item_grid() = default;

void set_row_position_hook(std::function<void(int, int)> hook) { position_hook() = std::move(hook); }

const grid_column* item_grid::column_def(int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size()))
        return nullptr;
    return &columns_[static_cast<std::size_t>(column)];
}

void item_grid::notice(const QString& text) const {
    if (notice_)
        notice_(text);
    else if (refusal_notice())
        refusal_notice()(text);
}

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
    QTimer::singleShot(0, this, [this, at, text, shown, turn = ++refusal_turn_] {
        if (!text.isEmpty())
            notice(text);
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

void item_grid::set_columns(std::vector<grid_column> columns) {
    drop_source();
    columns_ = std::move(columns);
    QStringList captions;
    std::vector<bool> read_only;
    // A button column is pressed, never typed into.
    for (const grid_column& c : columns_) {
        captions << c.caption;
        read_only.push_back(c.read_only || c.button == cell_button::whole);
    }
    model_->set_columns(captions, read_only);
    for (int i = 0; i < columnCount(); ++i) {
        const grid_column& c = columns_[static_cast<std::size_t>(i)];
        setColumnWidth(i, std::max(twips_to_pixels(c.width_twips), caption_width(i)));
        setColumnHidden(i, c.hidden);
    }
}

int item_grid::caption_width(int column) const {
    if (column < 0 || column >= columnCount() || model_->headerData(column, Qt::Horizontal).toString().trimmed().isEmpty())
        return 0;
    return horizontalHeader()->sectionSizeHint(column);
}

void item_grid::set_column_groups(const std::vector<column_group>& groups) {
    std::vector<int> group_of(columns_.size(), -1);
    QStringList captions;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        captions << groups[g].caption;
        for (const QString& field : groups[g].fields)
            if (const int c = column_of(field); c >= 0)
                group_of[static_cast<std::size_t>(c)] = static_cast<int>(g);
    }
    static_cast<grouped_header*>(horizontalHeader())->set_groups(std::move(group_of), captions);
    updateGeometries();
}

QRect item_grid::group_rect(int group) const {
    QRect span;
    for (const QRect& r : static_cast<const grouped_header*>(horizontalHeader())->runs(group))
        span = span.united(r);
    return span;
}

void item_grid::set_column_read_only(int column, bool on) {
    if (column < 0 || column >= static_cast<int>(columns_.size()))
        return;
    grid_column& c = columns_[static_cast<std::size_t>(column)];
    c.read_only = on;
    model_->set_read_only(column, on || c.button == cell_button::whole);
}

int item_grid::column_of(const QString& field) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void item_grid::set_allow_add(bool allow) {
    allow_add_ = allow;
    model_->set_new_row_line(allow);
}

void item_grid::set_view_only() {
    set_allow_add(false);
    set_allow_delete(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

int item_grid::data_row_count() const { return model_->data_rows(); }

int item_grid::acting_row() const {
    const int rows = data_row_count();
    if (rows == 0)
        return -1;
    const int row = currentRow();
    return row < 0 || row >= rows ? 0 : row;
}

QString item_grid::cell(int row, int column) const { return model_->cell(row, column); }

std::vector<QStringList> item_grid::data_rows() const {
    std::vector<QStringList> rows;
    const int n = data_row_count();
    rows.reserve(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r)
        rows.push_back(model_->row_cells(r));
    return rows;
}

void item_grid::set_cell(int row, int column, const QString& text) { model_->set_cell(row, column, text); }

void item_grid::set_ticks(int column, const std::vector<bool>& ticked) {
    if (column < 0 || column >= model_->columns())
        return;
    const int rows = std::min(model_->data_rows(), static_cast<int>(ticked.size()));
    if (rows == 0)
        return;
    {
        // A handle tells the views of each role it takes; the column is
        // told of once instead.
        const QSignalBlocker quiet(model_);
        for (int row = 0; row < rows; ++row) {
            QTableWidgetItem* cell = model_->item(row, column);
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable & ~Qt::ItemIsUserCheckable);
            cell->setCheckState(ticked[static_cast<std::size_t>(row)] ? Qt::Checked : Qt::Unchecked);
        }
    }
    // The view rows of the cells set: all of them but for a filter's hidden
    // ones, which the views do not show.
    int first = -1;
    int last = -1;
    for (int row = 0; row < rows; ++row)
        if (const int v = model_->view_row(row); v >= 0) {
            if (first < 0)
                first = v;
            last = v;
        }
    if (first >= 0)
        Q_EMIT model_->dataChanged(model_->index(first, column), model_->index(last, column));
}

// Rows added, removed or inserted after the source was given are rows it
// did not feed: the source goes with the change.
void item_grid::append_row(const QStringList& cells) {
    drop_source();
    model_->append_row(cells);
}

void item_grid::append_rows(std::vector<QStringList> rows) {
    drop_source();
    model_->append_rows(std::move(rows));
}

void item_grid::append_packed_rows(std::vector<db::packed_row> rows) {
    drop_source();
    model_->append_packed_rows(std::move(rows));
}

void item_grid::set_rows(const std::vector<QStringList>& rows) {
    drop_source();
    model_->set_rows(rows);
}

void item_grid::set_rows(std::vector<QStringList>&& rows) {
    drop_source();
    model_->set_rows(std::move(rows));
}

void item_grid::set_packed_rows(const std::vector<db::packed_row>& rows) {
    drop_source();
    model_->set_packed_rows(rows);
}

void item_grid::clear_rows() {
    drop_source();
    model_->clear_rows();
}

void item_grid::set_source_rows(db::xml_rowset rows) {
    make_source_ = nullptr;
    source_ = std::move(rows);
}

void item_grid::set_source_rows(std::function<db::xml_rowset()> make) {
    source_.reset();
    make_source_ = std::move(make);
}

const db::xml_rowset* item_grid::source_rows() const {
    if (!source_ && make_source_) {
        source_ = make_source_();
        make_source_ = nullptr;
    }
    return source_ ? &*source_ : nullptr;
}

void item_grid::drop_source() {
    source_.reset();
    make_source_ = nullptr;
}

std::optional<db::column_type> item_grid::source_type(int column) const {
    const db::xml_rowset* source = source_rows();
    if (!source || column < 0 || column >= static_cast<int>(columns_.size()))
        return std::nullopt;
    const int i = source->column_index(columns_[static_cast<std::size_t>(column)].field);
    if (i < 0)
        return std::nullopt;
    return source->columns[static_cast<std::size_t>(i)].type;
}

void item_grid::delete_rows(std::vector<int> rows) {
    drop_source();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    model_->remove_rows(rows);
}

void item_grid::insert_empty_row(int row) {
    drop_source();
    model_->insert_empty_row(row);
}

void item_grid::reorder_rows(const std::vector<int>& order) { model_->reorder(order); }

void item_grid::set_hidden_rows(const std::vector<bool>& hide) { model_->set_hidden_rows(hide); }

bool item_grid::isRowHidden(int row) const { return model_->row_hidden(row); }

void item_grid::setRowHidden(int row, bool hide) { model_->set_row_hidden(row, hide); }

QModelIndex item_grid::view_index(int row, int column) const {
    const int v = model_->view_row(row);
    return v < 0 ? QModelIndex() : model_->index(v, column);
}

void item_grid::set_current_cell(int row, int column, bool add_to_selection) {
    const QModelIndex at = view_index(row, column);
    selectionModel()->setCurrentIndex(at, add_to_selection ? QItemSelectionModel::Select | QItemSelectionModel::Rows
                                                           : QItemSelectionModel::Clear);
}

void item_grid::select_column(int column) {
    if (column < 0 || column >= columnCount())
        return;
    const int rows = model_->rowCount();
    const QModelIndex current = currentIndex();
    selectionModel()->setCurrentIndex(model_->index(current.isValid() ? current.row() : 0, column),
                                      QItemSelectionModel::NoUpdate);
    if (rows == 0) {
        selectionModel()->clearSelection();
        return;
    }
    selectionModel()->select(QItemSelection(model_->index(0, column), model_->index(rows - 1, column)),
                             QItemSelectionModel::ClearAndSelect);
}

int item_grid::rowCount() const { return data_row_count() + (allow_add_ ? 1 : 0); }

int item_grid::columnCount() const { return model_->columns(); }

int item_grid::currentRow() const {
    const QModelIndex at = currentIndex();
    return at.isValid() ? model_->data_row(at.row()) : -1;
}

int item_grid::currentColumn() const {
    const QModelIndex at = currentIndex();
    return at.isValid() ? at.column() : -1;
}

void item_grid::setCurrentCell(int row, int column) { setCurrentIndex(view_index(row, column)); }

void item_grid::setCurrentCell(int row, int column, QItemSelectionModel::SelectionFlags command) {
    selectionModel()->setCurrentIndex(view_index(row, column), command);
}

QTableWidgetItem* item_grid::item(int row, int column) const { return model_->item(row, column); }

const QTableWidgetItem* item_grid::held_item(int row, int column) const { return model_->held_item(row, column); }

QTableWidgetItem* item_grid::horizontalHeaderItem(int column) const { return model_->header_item(column); }

void item_grid::setHorizontalHeaderItem(int column, QTableWidgetItem* item) { model_->set_header_item(column, item); }

QTableWidgetItem* item_grid::verticalHeaderItem(int row) const {
    if (row < 0 || row >= rowCount())
        return nullptr;
    if (!row_mark_)
        row_mark_ = std::make_unique<QTableWidgetItem>();
    row_mark_->setText(model_->headerData(model_->view_row(row), Qt::Vertical).toString());
    return row_mark_.get();
}

QRect item_grid::visualItemRect(const QTableWidgetItem* item) const {
    const auto* cell_item = dynamic_cast<const grid_item*>(item);
    return cell_item ? visualRect(view_index(cell_item->grid_row(), cell_item->grid_column())) : QRect();
}

void item_grid::editItem(QTableWidgetItem* item) {
    if (const auto* cell_item = dynamic_cast<const grid_item*>(item))
        edit(view_index(cell_item->grid_row(), cell_item->grid_column()));
}

QList<QTableWidgetItem*> item_grid::selectedItems() const {
    QList<QTableWidgetItem*> items;
    for (const QModelIndex& at : selectionModel()->selectedIndexes())
        if (QTableWidgetItem* it = item(model_->data_row(at.row()), at.column()))
            items << it;
    return items;
}

std::vector<int> item_grid::chosen_rows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (const int r = model_->data_row(index.row()); r >= 0 && r < data_row_count())
            rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    if (rows.empty() && currentRow() >= 0 && currentRow() < data_row_count())
        rows.push_back(currentRow());
    return rows;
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
        if (!text.isEmpty())
            notice(text);
        // The editor still open on what it is to show (the typed text).
        show_in_editor(refused_text_);
        back_to_window();
        box->setFocus();
        return false;
    }
    closeEditor(box, QAbstractItemDelegate::NoHint);
    return true;
}

QRect item_grid::view_button_rect(const QModelIndex& index) const {
    const grid_column* c = column_def(index.column());
    if (!c || c->button == cell_button::none || !index.isValid())
        return {};
    const int row = model_->data_row(index.row());
    if (row < 0 || row >= data_row_count())
        return {};
    const QRect cell = visualRect(index);
    if (c->button == cell_button::whole)
        return cell.adjusted(1, 1, -1, -1);
    const int side = std::min(cell.height(), cell.width());
    // At the end of the text: on the left of a right-to-left cell.
    return layoutDirection() == Qt::RightToLeft ? QRect(cell.left(), cell.top(), side, cell.height())
                                                : QRect(cell.right() - side + 1, cell.top(), side, cell.height());
}

QRect item_grid::button_rect(int row, int column) const { return view_button_rect(view_index(row, column)); }

void item_grid::press_button(const QModelIndex& index) {
    if (!button_click_ || !isEnabled())
        return;
    button_click_(model_->data_row(index.row()), index.column());
}

void item_grid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && view_button_rect(at).contains(event->position().toPoint())) {
        // The button's cell becomes current; the click does not edit it.
        if (editing())
            finish_editing();
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        pressed_button_ = at;
        viewport()->update(visualRect(at));
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void item_grid::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed_button_.isValid()) {
        const QModelIndex pressed = pressed_button_;
        pressed_button_ = QPersistentModelIndex();
        viewport()->update(visualRect(pressed));
        event->accept();
        if (event->button() == Qt::LeftButton && view_button_rect(pressed).contains(event->position().toPoint()))
            press_button(pressed);
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

void item_grid::rowsInserted(const QModelIndex& parent, int start, int end) {
    // A hidden view restarts its timer for fetching more rows at every
    // insertion; the grid's model holds every row and never fetches more,
    // so a window filling a hidden grid row by row would only pay for it.
    if (isVisible())
        QTableView::rowsInserted(parent, start, end);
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

QString item_grid::layout_text() const {
    QString text = layout_heading + QLatin1Char('\n');
    const QHeaderView* header = horizontalHeader();
    for (int v = 0; v < columnCount(); ++v) {
        const int c = header->logicalIndex(v);
        if (c < 0 || c >= static_cast<int>(columns_.size()))
            continue;
        text += columns_[static_cast<std::size_t>(c)].field + QLatin1Char('\t') +
                QString::number(columnWidth(c) * twips_per_pixel) + QLatin1Char('\t') +
                (isColumnHidden(c) ? QLatin1Char('1') : QLatin1Char('0')) + QLatin1Char('\n');
    }
    return text;
}

bool item_grid::apply_layout_text(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.front().trimmed() != layout_heading)
        return false;
    lines.removeFirst();
    QHeaderView* header = horizontalHeader();
    int place = 0;
    for (const QString& line : lines) {
        const QStringList parts = line.trimmed().split(QLatin1Char('\t'));
        if (parts.size() < 3)
            continue;
        const int c = column_of(parts[0]);
        if (c < 0)
            continue;
        bool ok = false;
        const int width = parts[1].toInt(&ok);
        if (ok && width > 0)
            setColumnWidth(c, twips_to_pixels(width));
        setColumnHidden(c, parts[2] == QLatin1String("1"));
        header->moveSection(header->visualIndex(c), place++);
    }
    return true;
}

bool item_grid::save_layout(const QString& path) const {
    if (path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(layout_text().toUtf8());
    return file.commit();
}

bool item_grid::load_layout(const QString& path) {
    QFile file(path);
    if (file.size() > largest_layout_file || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    return apply_layout_text(QString::fromUtf8(file.read(largest_layout_file)));
}

QString grid_layout_file_name(const QString& form_name, int grid_number) {
    const QString suffix = grid_number > 1 ? QString::number(grid_number - 1) : QString();
    return form_name + suffix + QStringLiteral(".grd");
}

QString grid_layout_path(const QString& form_name, int grid_number) {
    const QString folder = layout_folder_hook() ? layout_folder_hook()() : QString();
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    const QString name = grid_layout_file_name(form_name, grid_number);
    // Layout files are matched without regard to case, so that a window and
    // the main window's layout tools find the same file whichever way its
    // name is spelled.
    if (!QFileInfo::exists(dir.filePath(name)))
        for (const QString& found : dir.entryList(QDir::Files))
            if (found.compare(name, Qt::CaseInsensitive) == 0)
                return dir.filePath(found);
    return dir.filePath(name);
}

void set_layout_folder_hook(std::function<QString()> hook) { layout_folder_hook() = std::move(hook); }

int grid_number_of(const QString& grid_name) {
    static const QRegularExpression pattern(QStringLiteral("^ssdbgrid([1-9][0-9]*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(grid_name);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

item_grid* document_grid(QWidget* parent, const char* name) {
    auto* grid = new item_grid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->set_allow_add(false);
    return grid;
}

void place_under_column(const item_grid& grid, int column, QWidget* label, int gap) {
    if (column < 0 || column >= grid.columnCount() || grid.isColumnHidden(column)) {
        label->hide();
        return;
    }
    const QHeaderView* header = grid.horizontalHeader();
    const QPoint at =
        header->viewport()->mapTo(grid.parentWidget(), QPoint(header->sectionViewportPosition(column), 0));
    label->setGeometry(at.x(), grid.geometry().bottom() + gap, header->sectionSize(column) + 1, 20);
    label->show();
}

bool grid_layout_file_missing(const QString& form_name, int grid_number) {
    if (grid_number <= 0)
        return false;
    const QString path = grid_layout_path(form_name, grid_number);
    return !path.isEmpty() && !QFileInfo::exists(path);
}

void use_grid_layout_file(item_grid& grid, const QString& form_name, int grid_number) {
    const QString path = grid_layout_path(form_name, grid_number);
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    if (!file.exists())
        grid.save_layout(path);
    else if (file.size() > largest_layout_file)
        grid.notice(layout_file_too_large_notice);  // not read: the grid keeps its design
    else
        grid.load_layout(path);
}

namespace {

// The least height for `rows` whole rows: the rows at the grid's row height
// (its zoom's), and what the grid takes around its viewport: the frame, the
// header band above it and the scroll bar across when the columns are wider
// than the viewport. Measured again, after the grid has laid itself out,
// whenever its size, font, style, header or row height changes; the least
// height falls as readily as it rises.
class row_room : public QObject {
public:
    row_room(item_grid& grid, int rows) : QObject(&grid), grid_(grid), rows_(rows) {
        grid.installEventFilter(this);
        connect(grid.verticalHeader(), &QHeaderView::sectionResized, this, [this] { measure_later(); });
        connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this, [this] { measure_later(); });
        connect(grid.horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { measure_later(); });
        measure();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &grid_) {
            switch (event->type()) {
            case QEvent::Show:
            case QEvent::Resize:
            case QEvent::FontChange:
            case QEvent::StyleChange:
                // The grid places its header, viewport and scroll bars only
                // after this event: they are read once it has.
                measure_later();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void measure_later() {
        if (pending_)
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            measure();
        });
    }
    void measure() {
        const QHeaderView* header = grid_.horizontalHeader();
        int above = header->isHidden() ? 0 : header->sizeHint().height();
        // The band the grid left above its viewport, once it has laid out: a
        // header taller than its hint shows whole too.
        above = std::max(above, grid_.viewport()->geometry().top() - grid_.contentsRect().top());
        const Qt::ScrollBarPolicy policy = grid_.horizontalScrollBarPolicy();
        const bool across = policy == Qt::ScrollBarAlwaysOn ||
                            (policy == Qt::ScrollBarAsNeeded && header->length() > grid_.viewport()->width());
        const int below = across ? grid_.horizontalScrollBar()->sizeHint().height() : 0;
        const int least =
            2 * grid_.frameWidth() + above + below + rows_ * grid_.verticalHeader()->defaultSectionSize();
        if (grid_.minimumHeight() != least)
            grid_.setMinimumHeight(least);
    }
    item_grid& grid_;
    int rows_;
    bool pending_ = false;
};

}  // namespace

void show_at_least_rows(item_grid& grid, int rows) { new row_room(grid, rows); }

namespace {

// Spreads the shown columns over the viewport on every resize of the grid.
class column_fitter : public QObject {
public:
    explicit column_fitter(item_grid& grid) : QObject(&grid), grid_(grid) { grid.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &grid_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit() {
        const std::vector<grid_column>& columns = grid_.grid_columns();
        int designed = 0;
        for (int i = 0; i < static_cast<int>(columns.size()); ++i)
            if (!grid_.isColumnHidden(i))
                designed += twips_to_pixels(columns[i].width_twips);
        const int room = grid_.viewport()->width();
        if (designed <= 0 || room <= 0)
            return;
        const double share = std::min(1.0, static_cast<double>(room) / designed);
        for (int i = 0; i < static_cast<int>(columns.size()); ++i)
            if (!grid_.isColumnHidden(i))
                grid_.setColumnWidth(i, std::max(static_cast<int>(twips_to_pixels(columns[i].width_twips) * share),
                                                 grid_.caption_width(i)));
    }
    item_grid& grid_;
};

}  // namespace

void fit_columns_to_width(item_grid& grid) {
    new column_fitter(grid);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

}  // namespace ui
