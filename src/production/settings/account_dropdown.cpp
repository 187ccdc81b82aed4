/*
 * Lets the user enter an account in a grid cell by code or by name, typed or picked from a list.
 * account_lists holds the accounts once, plus one model ordered by code and one by name; the
 * editors of a drop-down share these models. A pick fills the row's code and name at once through
 * picked, while leaving the cell goes through setModelData, which checks the typed text and
 * reopens the cell after a refusal. Positions in the entries and rows of a model are different
 * numbers, and model_row and entry_of convert between them.
 */
#include "production/settings/account_dropdown.h"

#include "main_window/lookup_lists.h"
#include "platform/text/text_input.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "production/costing/setup_texts.h"
#include "startup/login_state.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace production {

namespace {

const QString list_name = QStringLiteral("list_hasab_moein");
constexpr int entry_role = Qt::UserRole + 1;

}  // namespace

// --- account_lists -----------------------------------------------------------

account_lists::account_lists(db::connection& conn)
    : conn_(conn), by_code_model_(std::make_unique<QStandardItemModel>()),
      by_name_model_(std::make_unique<QStandardItemModel>()) {
    refresh();
}

// Defined here, where QStandardItemModel is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete it.
account_lists::~account_lists() = default;

void account_lists::refresh() {
    // Comes before the read count is taken, since this call may itself read the list again. An
    // unchanged count then means the copies are still current, unless they are empty, in which
    // case they are built again.
    const db::packed_columns& list = main_window::current_list(conn_, list_name);
    const int reads = main_window::times_read(list_name);
    if (reads == reads_ && !entries_.empty())
        return;
    reads_ = reads;
    entries_ = account_entries(list);
    rebuild();
}

// by_name_ lists entry positions in name order: names C, A, B give 1, 2, 0. The entries themselves
// stay where they are, so the code model's row equals the entry's position.
void account_lists::rebuild() {
    by_name_.resize(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i)
        by_name_[i] = static_cast<int>(i);
    // A stable sort keeps accounts of the same name in the order of the entries.
    std::stable_sort(by_name_.begin(), by_name_.end(),
                     [this](int a, int b) { return entries_[a].name.trimmed() < entries_[b].name.trimmed(); });
    for (QStandardItemModel* m : {by_code_model_.get(), by_name_model_.get()}) {
        // Clearing a model drops its header labels too, so they are set again each time.
        m->clear();
        m->setHorizontalHeaderLabels({texts::account_code, texts::account_name});
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        for (auto [m, e] : {std::pair{by_code_model_.get(), static_cast<int>(i)}, std::pair{by_name_model_.get(), by_name_[i]}}) {
            auto* code = new QStandardItem(entries_[e].code.trimmed());
            code->setData(e, entry_role);
            m->appendRow({code, new QStandardItem(entries_[e].name.trimmed())});
        }
    }
}

QStandardItemModel* account_lists::model(lookup_field order) const {
    return order == lookup_field::code ? by_code_model_.get() : by_name_model_.get();
}

// The inverse of by_name_: with 1, 2, 0, entry 0 stands in row 2. An entry that is not there gives
// -1.
int account_lists::model_row(lookup_field order, int entry) const {
    if (order == lookup_field::code)
        return entry;
    const auto it = std::find(by_name_.begin(), by_name_.end(), entry);
    return it == by_name_.end() ? -1 : static_cast<int>(it - by_name_.begin());
}

// Does not check the row, so the caller must; picked does so before it calls.
const account_entry& account_lists::entry_of(lookup_field order, int model_row) const {
    return entries_[static_cast<std::size_t>(order == lookup_field::code ? model_row : by_name_[model_row])];
}

// --- account_combo -----------------------------------------------------------

void account_combo::showPopup() {
    // Refreshing may clear and refill the model under the box, which can change its edit text, so
    // what the user typed is kept and put back.
    const QString typed = currentText();
    if (before_popup)
        before_popup();
    setEditText(typed);
    dropped_ = true;
    ui::size_list_columns(*this);
    QComboBox::showPopup();
}

// --- account_dropdown --------------------------------------------------------

account_dropdown::account_dropdown(ui::item_grid* grid, lookup_field field, account_lists& lists, int code_column,
                                   int name_column, std::function<void(const QString&)> notice)
    : QStyledItemDelegate(grid), grid_(grid), field_(field), lists_(lists), code_column_(code_column),
      name_column_(name_column), notice_(std::move(notice)) {}

QWidget* account_dropdown::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* box = new account_combo(parent);
    box->setObjectName(field_ == lookup_field::code ? QStringLiteral("moein_DropDown") : QStringLiteral("moein2_DropDown"));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setFrame(false);
    auto* view = new QTableView(box);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    box->setModel(lists_.model(field_));
    box->setView(view);
    box->setModelColumn(field_ == lookup_field::code ? 0 : 1);
    // No account is chosen beforehand; setEditorData then puts the cell's own text in the box.
    box->setCurrentIndex(-1);
    box->before_popup = [this] { lists_.refresh(); };
    connect(box->lineEdit(), &QLineEdit::textEdited, box, [this, box](const QString& text) {
        // The position found is one in the entries and needs converting to a row of this model.
        // Only the view's current row moves: setting the box's current index would replace the
        // text being typed.
        if (const auto at = typed_position(lists_.entries(), text, field_))
            box->view()->setCurrentIndex(box->model()->index(lists_.model_row(field_, *at), 0));
    });
    connect(box, &QComboBox::activated, box, [this, box](int row) { picked(box, row); });
    return box;
}

void account_dropdown::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor))
        box->setEditText(index.data(Qt::EditRole).toString());
}

// The box can also report a choice made by key or wheel with the list closed; take_dropped lets
// that pass without filling the row, and resets the mark for the next pick.
void account_dropdown::picked(account_combo* box, int model_row) const {
    if (!box->take_dropped() || model_row < 0 || model_row >= static_cast<int>(lists_.entries().size()))
        return;
    const account_entry& e = lists_.entry_of(field_, model_row);
    const int row = grid_->currentRow();
    if (row < 0)
        return;
    grid_->set_cell(row, code_column_, e.code.trimmed());
    grid_->set_cell(row, name_column_, e.name.trimmed());
    // The cell is still open, and setModelData will commit the box's text, so the box must show
    // the picked value too.
    box->setEditText(field_ == lookup_field::code ? e.code.trimmed() : e.name.trimmed());
}

void account_dropdown::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* box = qobject_cast<QComboBox*>(editor);
    if (!box)
        return;
    const QString text = box->currentText();
    // The text is stored before it is checked, so a refused entry still stands in the cell when it
    // opens again.
    model->setData(index, text);
    const leave_result r = check_on_leave(lists_.entries(), text, field_);
    const QModelIndex name = model->index(index.row(), name_column_);
    // Clearing comes first, so that a name found by the check is what remains.
    if (r.clear_name)
        model->setData(name, QString());
    if (r.name)
        model->setData(name, *r.name);
    if (r.accepted)
        return;
    // The window closing with this cell open commits it as it goes: the
    // refusal goes with it.
    if (ui::in_closed_window(*grid_))
        return;
    // The notice comes after the commit, never inside it: it runs its own
    // event loop, in which the window may close and take this drop-down, its
    // grid and the editor with it, and the view's commit would go on over
    // them. The notice and the return to the cell hold nothing of this
    // drop-down, and touch the grid only while it stands.
    const QPointer<ui::item_grid> grid(grid_);
    std::function<void(const QString&)> notice = r.notice ? notice_ : nullptr;
    // The persistent index follows the cell if rows move and turns invalid if its row is removed.
    // With no notice due, the return to the cell still takes place.
    QTimer::singleShot(0, grid_, [grid, notice = std::move(notice), at = QPersistentModelIndex(index)] {
        if (!grid || ui::in_closed_window(*grid))
            return;
        if (notice)
            notice(text_input::invalid_entry_text);
        // A refused entry keeps the user in the cell.
        if (!grid || ui::in_closed_window(*grid) || !at.isValid())
            return;
        grid->setCurrentIndex(at);
        grid->edit(at);
    });
}

bool account_dropdown::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (grid_->enter() == ui::enter_rule::discard)
                return true;
            // Enter is passed on as Tab, which the base class handles by committing the cell and
            // moving to the next one.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            return QStyledItemDelegate::eventFilter(object, &tab);
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace production
