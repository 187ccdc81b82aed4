#include "platform/ui/data_combo.h"

#include "platform/text/text_input.h"
#include "platform/ui/cell_width.h"
#include "platform/ui/date_box.h"
#include "platform/ui/typed_entry.h"
#include "platform/ui/whole.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QAbstractTableModel>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace ui {

// The box's rows, read only: the list as filled (shared with its source),
// each row its list of column texts, shown and searched trimmed unless the
// box keeps blanks; filling is one step whatever the number of rows.
class data_combo::row_model : public QAbstractTableModel {
public:
    row_model(QStringList captions, QObject* parent) : QAbstractTableModel(parent), captions_(std::move(captions)) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(captions_.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return text(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return captions_.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

    QString text(int row, int column) const {
        if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= columnCount())
            return {};
        const QStringList& r = rows_[std::size_t(row)];
        if (column >= r.size())
            return {};
        return trims_ ? r[column].trimmed() : r[column];
    }
    // Whether the model shows this list, trimmed or not, already.
    bool holds(const row_list& rows, bool trims) const { return rows.stamp() == rows_.stamp() && trims == trims_; }
    void replace(row_list rows, bool trims) {
        beginResetModel();
        rows_ = std::move(rows);
        trims_ = trims;
        endResetModel();
    }

    // The first row (in list order) whose text in `column` begins with
    // `prefix`, or equals it (`whole`); -1 when none. The list's sorted index
    // of the column, made once for the list, finds the matching rows without
    // reading the list again.
    int first_match(int column, const QString& key, bool whole) const {
        return rows_.first_match(column, trims_, key, whole);
    }

private:
    QStringList captions_;
    row_list rows_;
    bool trims_ = true;
};

namespace {

// The long list a box was last filled with. A source that returns its rows
// by value gives a list made anew at each opening, which is known by its
// texts (a copy of the source's rows shares them) and then searched through
// the index already made for it.
row_list& last_filled() {
    static row_list last;
    return last;
}

// A list this long is worth remembering.
constexpr std::size_t remembered_rows = 1000;

// The list `rows` is, the one filled before when it holds the same texts.
row_list known(row_list rows) {
    if (rows.size() < remembered_rows)
        return rows;
    row_list& last = last_filled();
    if (rows.same_texts(last))
        return last;
    last = rows;
    return rows;
}

}  // namespace

namespace {
// The box being left or given Enter. Leaving an editable combo box with the
// text of one of its entries, or pressing Enter in it, makes Qt activate
// that entry by its own search; the box takes a typed entry by its own rule
// instead (take_typed), so that activation chooses nothing.
const data_combo* leaving_box = nullptr;
}  // namespace

data_combo::data_combo(const QString& name, const QStringList& captions, int shown_column, QWidget* parent)
    : QComboBox(parent), rows_(new row_model(captions, this)), shown_(shown_column),
      code_(code_column_of(captions, shown_column)) {
    setObjectName(name);
    // The list's own model first: made editable before, the box would first
    // build Qt's model of items for its line's completion.
    setModel(rows_);
    setModelColumn(shown_column);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completer would complete a typed prefix inline into the first
    // entry it begins ("شلو" into "شلوار", "0" into "001"); the list's
    // positioning offers the entries instead, the text staying as typed.
    setCompleter(nullptr);
    // Nor does Qt's search of the whole list for the typed text, at every
    // leave, choose an entry (see without_typed_pick): the box's check takes
    // a typed entry as it is left.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    table_to_come_ = captions.size() > 1;
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& typed) { position(typed); });
    notice = [](const QString& text) {
        if (refusal_notice())
            refusal_notice()(text);
    };
    // The focus the box gives up as it is destroyed checks nothing.
    check_ = new entry_check(
        this,
        [self = static_cast<QObject*>(this)] {
            data_combo* box = whole<data_combo>(self);
            if (!box || !box->check_on_leave_)
                return QString();
            // A typed entry is the entry picked before anything reads the box.
            box->take_typed();
            return box->entry_refusal();
        },
        [this](const QString& text) {
            if (notice)
                notice(text);
        },
        true);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int row) {
        if (leaving_box == this)
            return;
        chosen_ = row;
        remembered_ = cell(row, shown_);
        setEditText(remembered_);
    });
}

void data_combo::make_table() {
    if (!table_to_come_)
        return;
    table_to_come_ = false;
    auto* table = new QTableView(this);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    setView(table);
}

QAbstractItemView* data_combo::view() const {
    if (table_to_come_)
        const_cast<data_combo*>(this)->make_table();
    return QComboBox::view();
}

void data_combo::fill(row_list rows) {
    if (rows.empty())
        return;
    const QString typed = currentText();
    chosen_ = -1;
    positioned_ = -1;
    const bool trims = !keeps_blanks_;
    if (!rows_->holds(rows, trims)) {
        rows = known(std::move(rows));
        if (!rows_->holds(rows, trims))
            rows_->replace(std::move(rows), trims);
    }
    setCurrentIndex(-1);
    setEditText(typed);
}

void data_combo::refill() {
    if (!source_)
        return;
    fill(source_());
    source_read_ = true;
}

int data_combo::row_count() const { return rows_->rowCount(); }

QString data_combo::cell(int row, int column) const {
    return rows_->text(row, column);
}

void data_combo::set_value(const QString& text) {
    remembered_ = kept(text);
    setCurrentIndex(-1);
    setEditText(remembered_);
}

int data_combo::row_of(const QString& text) const {
    const QString key = kept(text);
    const int row = source_read_ || !source_ ? rows_->first_match(shown_, key, true) : -1;
    if (row >= 0 || !source_)
        return row;
    // The rows as the list would show them now: a row added since (a store
    // just made) is taken when typed, as it is when picked.
    const QString typed = currentText();
    auto* self = const_cast<data_combo*>(this);
    self->refill();
    if (currentText() != typed)
        self->setEditText(typed);
    return rows_->first_match(shown_, key, true);
}

int data_combo::typed_row(const QString& text) const {
    const QString key = kept(text);
    if (key.trimmed().isEmpty())
        return -1;
    // The shown text as it is, through the list's index; only a text that
    // names no entry so reads the list through.
    if (const int row = row_of(key); row >= 0)
        return row;
    return typed_entry_row(row_count(), shown_, code_, key, [this](int r, int c) { return cell(r, c); });
}

bool data_combo::take_typed() {
    if (rule_ == entry_rule::free_text)
        return false;
    const QString t = kept(currentText());
    if (t.trimmed().isEmpty() || t == remembered_ || (also_taken_ && also_taken_(t)))
        return false;
    const int row = typed_row(t);
    if (row < 0)
        return false;
    Q_EMIT activated(row);
    return true;
}

bool data_combo::entry_valid() const {
    const QString t = kept(currentText());
    if (t.trimmed().isEmpty() || rule_ == entry_rule::free_text || t == remembered_ || (also_taken_ && also_taken_(t)))
        return true;
    return typed_row(t) >= 0;
}

QString data_combo::entry_refusal() const {
    if (!entry_valid())
        return text_input::invalid_entry_text;
    return text_check_ ? text_check_(currentText()) : QString();
}

void data_combo::without_typed_pick(const std::function<void()>& step) {
    // Qt's activation of the entry equal to the typed text reaches nobody:
    // neither this box's pick nor a form's companion box.
    const bool blocked = blockSignals(true);
    leaving_box = this;
    step();
    leaving_box = nullptr;
    blockSignals(blocked);
}

void data_combo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Qt's own activation of an entry equal to the text goes; the box's
        // taking of a typed entry (its name, either letter form, its code)
        // stands in for it. A grid cell's drop-down leaves it to the grid.
        without_typed_pick([&] { QComboBox::keyPressEvent(event); });
        if (check_on_leave_)
            take_typed();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void size_list_columns(QComboBox& box) {
    auto* table = qobject_cast<QTableView*>(box.view());
    const QAbstractItemModel* m = box.model();
    if (!table || !m)
        return;
    // The first rows stand for the list: measuring a long list whole would
    // cost every opening.
    constexpr int measured_rows = 200;
    const QScreen* screen = box.screen();
    const int widest = screen ? screen->availableGeometry().width() / 3 : 400;
    int total = 0;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (table->isColumnHidden(c))
            continue;
        int width = table->horizontalHeader()->sectionSizeHint(c);
        for (int r = 0; r < std::min(m->rowCount(), measured_rows); ++r)
            width = std::max(width, cell_width_for(*table, m->index(r, c).data(Qt::DisplayRole).toString()));
        width = std::min(width, widest);
        table->setColumnWidth(c, width);
        total += width;
    }
    table->setMinimumWidth(total + table->verticalScrollBar()->sizeHint().width() + 2 * table->frameWidth());
}

void data_combo::showPopup() {
    make_table();
    refill();
    if (list_column_width_ > 0) {
        if (auto* table = qobject_cast<QTableView*>(view()))
            for (int c = 0; c < rows_->columnCount(); ++c)
                table->setColumnWidth(c, list_column_width_);
        view()->setMinimumWidth(list_column_width_ * rows_->columnCount());
    } else {
        size_list_columns(*this);
    }
    if (!list_column_widths_.empty()) {
        int whole = 0;
        auto* table = qobject_cast<QTableView*>(view());
        for (int c = 0; c < rows_->columnCount() && c < static_cast<int>(list_column_widths_.size()); ++c) {
            const int width = list_column_widths_[static_cast<std::size_t>(c)];
            // Never narrower than its caption and texts need.
            if (table && width > table->columnWidth(c))
                table->setColumnWidth(c, width);
            whole += table ? table->columnWidth(c) : width;
        }
        // The columns whole beside the list's scroll bar.
        view()->setMinimumWidth(whole + view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                2 * view()->frameWidth());
    }
    QComboBox::showPopup();
    position(currentText());
    show_position();
}

void data_combo::position(const QString& typed) {
    if (positioning_ == list_position::none)
        return;
    const QString text = typed.trimmed();
    if (text.isEmpty() || row_count() == 0)
        return;
    int found = -1;
    if (positioning_ == list_position::contains) {
        for (int r = 0; r < row_count() && found < 0; ++r)
            if (cell(r, shown_).contains(text))
                found = r;
    } else {
        found = rows_->first_match(shown_, text, positioning_ == list_position::exact);
    }
    positioned_ = std::max(0, found);
    show_position();
}

void data_combo::show_position() {
    // A list not yet made is not open either.
    if (positioned_ < 0 || positioned_ >= row_count() || table_to_come_ || !view()->isVisible())
        return;
    const QModelIndex at = rows_->index(positioned_, shown_);
    view()->setCurrentIndex(at);
    view()->scrollTo(at);
}

void data_combo::focusOutEvent(QFocusEvent* event) {
    without_typed_pick([&] { QComboBox::focusOutEvent(event); });
    // The check itself is the box's entry_check, run as the box is left.
    if (remember_on_leave_ && isEnabled() && check_on_leave_ && entry_refusal().isEmpty())
        remembered_ = kept(currentText());
}

}  // namespace ui
