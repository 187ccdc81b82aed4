#include "platform/ui/data_combo.h"

#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QAbstractTableModel>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace ui {

// The box's rows, read only: the texts as filled, each row its list of
// column texts, shown and searched trimmed unless the box keeps blanks;
// filling is one step whatever the number of rows.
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
    // The rows as given (texts trimmed as read when `trims`), with the sorted
    // index of `order_column` when the list had one made already.
    void replace(std::vector<QStringList> rows, bool trims, std::vector<int> order = {}, int order_column = -1) {
        beginResetModel();
        rows_ = std::move(rows);
        trims_ = trims;
        keys_.clear();
        keys_column_ = -1;
        order_ = std::move(order);
        order_column_ = order_.size() == rows_.size() ? order_column : -1;
        endResetModel();
    }
    // The sorted index of `column`, made now when there is none.
    const std::vector<int>& order_of(int column) {
        if (order_column_ != column || order_.size() != rows_.size())
            make_order(column);
        return order_;
    }

    // The first row (in list order) whose text in `column` begins with
    // `prefix`, or equals it (`whole`); -1 when none. A sorted index of the
    // column, made on the first search after a fill, finds the matching
    // rows without reading the list again.
    int first_match(int column, const QString& key, bool whole) {
        order_of(column);
        auto below = [this, column](int r, const QString& k) { return text_at(r, column) < k; };
        const auto from = std::lower_bound(order_.begin(), order_.end(), key, below);
        const auto to = std::partition_point(from, order_.end(), [&](int r) {
            const QString& t = text_at(r, column);
            return whole ? t == key : t.startsWith(key);
        });
        if (from == to)
            return -1;
        return *std::min_element(from, to);
    }

private:
    // The searched column's text of a row, as kept.
    const QString& text_at(int row, int column) {
        static const QString none;
        if (keys_column_ == column)
            return keys_[std::size_t(row)];
        const QStringList& r = rows_[std::size_t(row)];
        return column < r.size() ? r[column] : none;
    }
    void make_order(int column) {
        // Texts with blanks to trim are searched as trimmed copies; a list
        // of kept texts is searched as it stands.
        keys_.clear();
        keys_column_ = -1;
        if (trims_) {
            const bool blanks = std::any_of(rows_.begin(), rows_.end(), [column](const QStringList& r) {
                if (column >= r.size())
                    return false;
                const QString& t = r[column];
                return !t.isEmpty() && (t.front().isSpace() || t.back().isSpace());
            });
            if (blanks) {
                keys_.reserve(rows_.size());
                for (const QStringList& r : rows_)
                    keys_.push_back(column < r.size() ? r[column].trimmed() : QString());
                keys_column_ = column;
            }
        }
        order_column_ = column;
        order_.resize(rows_.size());
        for (std::size_t i = 0; i < order_.size(); ++i)
            order_[i] = static_cast<int>(i);
        // Equal texts keep the list's order, so the first of them comes first.
        // A list read in the order of its codes is in order already.
        const auto before = [this, column](int a, int b) { return text_at(a, column) < text_at(b, column); };
        if (!std::is_sorted(order_.begin(), order_.end(), before))
            std::stable_sort(order_.begin(), order_.end(), before);
    }

    QStringList captions_;
    std::vector<QStringList> rows_;
    bool trims_ = true;
    std::vector<QString> keys_;  // the searched column's texts trimmed, when some needed it
    int keys_column_ = -1;
    std::vector<int> order_;  // row numbers by the searched column's text
    int order_column_ = -1;
};

namespace {

// The sorted index of the list a box was last filled with: a cell's
// drop-down is made anew each time its cell is edited and filled from the
// same long list, which is then not indexed again. The same list is known
// by its rows sharing their texts with the remembered ones (a copy of the
// source's rows shares them).
struct filled_list {
    std::vector<QStringList> given;
    std::vector<int> order;
    int order_column = -1;
    bool trims = true;

    bool same(const std::vector<QStringList>& rows, bool trimmed) const {
        if (rows.size() != given.size() || trimmed != trims)
            return false;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].constData() != given[i].constData() || rows[i].size() != given[i].size())
                return false;
        return true;
    }
};

filled_list& last_filled() {
    static filled_list last;
    return last;
}

// A list this long is worth remembering.
constexpr std::size_t remembered_rows = 1000;

}  // namespace

namespace {
// The box being left or given Enter. Leaving an editable combo box with the
// text of one of its entries, or pressing Enter in it, makes Qt activate
// that entry; a typed text is not a choice, so that activation chooses
// nothing.
const data_combo* leaving_box = nullptr;
}  // namespace

data_combo::data_combo(const QString& name, const QStringList& captions, int shown_column, QWidget* parent)
    : QComboBox(parent), rows_(new row_model(captions, this)), shown_(shown_column) {
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completer would complete a typed prefix inline into the first
    // entry it begins ("شلو" into "شلوار", "0" into "001"); the list's
    // positioning offers the entries instead, the text staying as typed.
    setCompleter(nullptr);
    // Nor does a text typed equal to an entry choose it when the box is left
    // or given Enter (see without_typed_pick): Qt's search of the whole list
    // for it, at every leave, goes.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    setModel(rows_);
    setModelColumn(shown_column);
    if (captions.size() > 1) {
        auto* view = new QTableView(this);
        view->verticalHeader()->hide();
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        setView(view);
    }
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& typed) { position(typed); });
    notice = [](const QString& text) {
        if (refusal_notice())
            refusal_notice()(text);
    };
    check_ = new entry_check(
        this, [this] { return check_on_leave_ ? entry_refusal() : QString(); },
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

void data_combo::fill(std::vector<QStringList> rows) {
    if (rows.empty())
        return;
    const QString typed = currentText();
    chosen_ = -1;
    positioned_ = -1;
    const bool trims = !keeps_blanks_;
    filled_list& last = last_filled();
    const bool known = last.same(rows, trims);
    const bool remembered = !known && rows.size() >= remembered_rows;
    if (remembered)
        last.given = rows;
    rows_->replace(std::move(rows), trims, known ? last.order : std::vector<int>(), last.order_column);
    if (remembered) {
        // The index typing needs, made once for the list.
        const bool indexed = positioning_ == list_position::prefix || positioning_ == list_position::exact;
        last.order = indexed ? rows_->order_of(shown_) : std::vector<int>();
        last.order_column = indexed ? shown_ : -1;
        last.trims = trims;
    }
    setCurrentIndex(-1);
    setEditText(typed);
}

void data_combo::refill() {
    if (source_)
        fill(source_());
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
    return rows_->first_match(shown_, kept(text), true);
}

bool data_combo::entry_valid() const {
    const QString t = kept(currentText());
    if (t.trimmed().isEmpty() || rule_ == entry_rule::free_text || t == remembered_ || (also_taken_ && also_taken_(t)))
        return true;
    return rule_ == entry_rule::exact_name && row_of(t) >= 0;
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
        without_typed_pick([&] { QComboBox::keyPressEvent(event); });
        return;
    }
    QComboBox::keyPressEvent(event);
}

void data_combo::showPopup() {
    refill();
    if (list_column_width_ > 0) {
        if (auto* table = qobject_cast<QTableView*>(view()))
            for (int c = 0; c < rows_->columnCount(); ++c)
                table->setColumnWidth(c, list_column_width_);
        view()->setMinimumWidth(list_column_width_ * rows_->columnCount());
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
    if (positioned_ < 0 || positioned_ >= row_count() || !view()->isVisible())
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
