#include "platform/ui/data_combo.h"

#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace ui {

namespace {
// The box being left or given Enter. Leaving an editable combo box with the
// text of one of its entries, or pressing Enter in it, makes Qt activate
// that entry; a typed text is not a choice, so that activation chooses
// nothing.
const data_combo* leaving_box = nullptr;
}  // namespace

data_combo::data_combo(const QString& name, const QStringList& captions, int shown_column, QWidget* parent)
    : QComboBox(parent), rows_(new QStandardItemModel(0, captions.size(), this)), shown_(shown_column) {
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completer would complete a typed prefix inline into the first
    // entry it begins ("شلو" into "شلوار", "0" into "001"); the list's
    // positioning offers the entries instead, the text staying as typed.
    setCompleter(nullptr);
    rows_->setHorizontalHeaderLabels(captions);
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

void data_combo::fill(const std::vector<QStringList>& rows) {
    if (rows.empty())
        return;
    const QString typed = currentText();
    rows_->removeRows(0, rows_->rowCount());
    chosen_ = -1;
    positioned_ = -1;
    for (const QStringList& r : rows) {
        QList<QStandardItem*> items;
        for (int c = 0; c < rows_->columnCount(); ++c)
            items << new QStandardItem(c < r.size() ? kept(r[c]) : QString());
        rows_->appendRow(items);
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
    const QStandardItem* item = rows_->item(row, column);
    return item ? item->text() : QString();
}

void data_combo::set_value(const QString& text) {
    remembered_ = kept(text);
    setCurrentIndex(-1);
    setEditText(remembered_);
}

int data_combo::row_of(const QString& text) const {
    const QString t = kept(text);
    for (int r = 0; r < rows_->rowCount(); ++r)
        if (cell(r, shown_) == t)
            return r;
    return -1;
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
    positioned_ = 0;
    for (int r = 0; r < row_count(); ++r) {
        const QString shown = cell(r, shown_);
        const bool matches = positioning_ == list_position::exact      ? shown == text
                             : positioning_ == list_position::contains ? shown.contains(text)
                                                                       : shown.startsWith(text);
        if (matches) {
            positioned_ = r;
            break;
        }
    }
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
