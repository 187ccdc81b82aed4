#include "platform/ui/report/report_form.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/date_box.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/program_hooks.h"
#include "platform/ui/report/filter_table.h"
#include "platform/ui/report/report_kit.h"
#include "platform/ui/typed_entry.h"

#include <algorithm>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QAbstractTableModel>
#include <QTableView>

// The filter panel of the form: its controls made from the declaration,
// the lists read as they first drop down or are checked (and again as they
// drop down, where they read at each drop), emptied and preset
// again, the month pickers' step, the values handed to the queries, and the
// checks of a list and a number box.

namespace ui {

namespace {

// The rows of a list as read, shown as their trimmed texts: a text is made
// only for a row the view draws, so a list of several hundred thousand
// rows fills at once.
class list_rows_model : public QAbstractTableModel {
public:
    explicit list_rows_model(QObject* parent) : QAbstractTableModel(parent) {}
    void set_rows(list_rows rows, int columns, QStringList headings) {
        beginResetModel();
        rows_ = std::move(rows);
        columns_ = columns;
        headings_ = std::move(headings);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : rows_.record_count();
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return rows_.value(index.row(), index.column()).toString().trimmed();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headings_.size())
            return headings_[section];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    list_rows rows_;
    int columns_ = 0;
    QStringList headings_;
};

// A list that may read its rows again each time it drops down, and that F9
// may narrow to the rows whose shown text holds the words typed.
class report_list : public QComboBox {
public:
    explicit report_list(QWidget* parent) : QComboBox(parent) {}
    // Set up once the box is editable: no completion of a typed prefix into an
    // entry, and the row picked last remembered; typing forgets it.
    void follow_picks() {
        setCompleter(nullptr);
        QObject::connect(this, qOverload<int>(&QComboBox::activated), this, [this](int row) {
            if (!typed_pick_)
                picked = row;
        });
        if (lineEdit())
            QObject::connect(lineEdit(), &QLineEdit::textEdited, this, [this] { picked = -1; });
    }
    // The row last picked from the list (by mouse or keys), -1 when the text
    // was typed since.
    int picked = -1;
    std::function<void()> before_drop;
    // Whether a row's shown text stays in the list; none: every row does.
    std::function<bool(const QString&)> keeps;
    void showPopup() override {
        if (before_drop)
            before_drop();
        make_view();
        show_kept_rows();
        QComboBox::showPopup();
    }
    // The list's view, made at its first use rather than with the window:
    // a table of the list's columns where it shows more than one, else
    // Qt's list of rows of one height. A window of a dozen lists would
    // otherwise build a dozen views it may never show.
    int columns_shown = 1;
    void make_view() {
        if (view_made_)
            return;
        view_made_ = true;
        if (columns_shown > 1) {
            auto* table = new QTableView(this);
            setView(table);
            table->verticalHeader()->hide();
            table->setSelectionBehavior(QAbstractItemView::SelectRows);
            table->horizontalHeader()->setStretchLastSection(true);
        } else if (auto* plain = dynamic_cast<QListView*>(view())) {
            plain->setUniformItemSizes(true);
        }
    }
    // The rows hidden in the list's view, not taken out of its model: a row's
    // place stays the place of its row in the rows the list was filled from.
    void show_kept_rows() {
        // A list that was never narrowed has no row to show again.
        if (!keeps && !narrowed_)
            return;
        make_view();
        auto* table = dynamic_cast<QTableView*>(view());
        auto* plain = dynamic_cast<QListView*>(view());
        for (int r = 0; r < model()->rowCount(); ++r) {
            const bool hide = keeps && !keeps(model()->index(r, modelColumn()).data().toString());
            if (table)
                table->setRowHidden(r, hide);
            if (plain)
                plain->setRowHidden(r, hide);
        }
        narrowed_ = static_cast<bool>(keeps);
    }
    // Leaving the box or Enter make Qt take an entry equal to the typed text
    // as chosen; that is no pick.
    void focusOutEvent(QFocusEvent* event) override {
        typed_pick_ = true;
        QComboBox::focusOutEvent(event);
        typed_pick_ = false;
    }
    void keyPressEvent(QKeyEvent* event) override {
        typed_pick_ = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        QComboBox::keyPressEvent(event);
        typed_pick_ = false;
    }
    void narrow(const text_input::text_filter& words) {
        if (words.words.isEmpty())
            keeps = nullptr;
        else
            keeps = [words](const QString& text) { return words.matches(text); };
        show_kept_rows();
    }

private:
    bool typed_pick_ = false;
    bool narrowed_ = false;
    bool view_made_ = false;
};

}  // namespace

void report_form::build_filter(const filter_spec& f, QGridLayout* panel, int row) {
    int col = 0;
    auto* caption = new QLabel(f.label, this);
    panel->addWidget(caption, row, col++);
    auto pair_boxes = [&](QLineEdit* from, QLineEdit* to) {
        from->setObjectName(f.name);
        to->setObjectName(f.name2);
        panel->addWidget(from, row, col++);
        auto* copy = new QPushButton(QStringLiteral("تا"), this);
        copy->setObjectName(f.copy_button);
        copy->setMaximumWidth(32);
        panel->addWidget(copy, row, col++);
        panel->addWidget(to, row, col++);
        controls_[f.name] = from;
        controls_[f.name2] = to;
        QObject::connect(copy, &QPushButton::clicked, this, [from, to] { to->setText(from->text()); });
    };
    switch (f.kind) {
    case filter_kind::date_pair: {
        auto* from = new date_box(this);
        auto* to = new date_box(this);
        if (!f.validated) {
            from->set_date_rule([](const QString&) { return QString(); });
            to->set_date_rule([](const QString&) { return QString(); });
        }
        pair_boxes(from, to);
        break;
    }
    case filter_kind::month:
    case filter_kind::choice: {
        auto* box = new QComboBox(this);
        box->setObjectName(f.name);
        box->setEditable(f.typing);
        box->setInsertPolicy(QComboBox::NoInsert);
        // A typed month stays as typed: no completion into a month's name.
        if (box->isEditable())
            box->setCompleter(nullptr);
        if (f.kind == filter_kind::month)
            for (int m = 1; m <= 12; ++m)
                box->addItem(calendar::month_name(m));
        box->addItems(f.entries);
        if (!f.typing)
            install_key_filter(box, [](QChar) { return false; });
        panel->addWidget(box, row, col++);
        controls_[f.name] = box;
        if (f.kind == filter_kind::month)
            QObject::connect(box, &QComboBox::activated, this, [this, name = f.name] { month_chosen(name); });
        if (f.kind == filter_kind::choice)
            box->setMinimumWidth(200);
        if (f.changed)
            QObject::connect(box, &QComboBox::currentIndexChanged, this, [this, changed = f.changed] { changed(*this); });
        break;
    }
    case filter_kind::number_pair: {
        auto* from = new QLineEdit(this);
        auto* to = new QLineEdit(this);
        for (QLineEdit* box : {from, to}) {
            if (f.max_length > 0)
                box->setMaxLength(f.max_length);
            if (!f.digits_only)
                continue;
            install_number_keys(box);
            align_figures(box, f.reformat);
        }
        pair_boxes(from, to);
        break;
    }
    case filter_kind::list: {
        auto* box = new report_list(this);
        box->setObjectName(f.name);
        // The list's own model first: made editable before, the box would
        // first build Qt's model of items for its line's completion.
        box->setModel(new list_rows_model(box));
        box->columns_shown = int(f.headings.size());
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->follow_picks();
        box->setMinimumWidth(200);
        // Measuring every entry of a long list for the box's width would
        // hold the window; the box keeps its own width.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->installEventFilter(this);
        if (box->lineEdit())
            box->lineEdit()->installEventFilter(this);
        if (f.f9_narrows) {
            auto* f9 = new QShortcut(QKeySequence(Qt::Key_F9), box);
            f9->setContext(Qt::WidgetWithChildrenShortcut);
            QObject::connect(f9, &QShortcut::activated, box, [this, box] {
                box->narrow(text_input::like_filter(conn().sql(), QStringLiteral("name"), box->currentText()));
                if (box->keeps)
                    box->showPopup();
            });
            QObject::connect(box, &QComboBox::activated, box, [box] { box->narrow({}); });
        }
        panel->addWidget(box, row, col++);
        controls_[f.name] = box;
        break;
    }
    case filter_kind::text: {
        auto* box = new QLineEdit(this);
        box->setObjectName(f.name);
        if (f.max_length > 0)
            box->setMaxLength(f.max_length);
        panel->addWidget(box, row, col++);
        controls_[f.name] = box;
        break;
    }
    case filter_kind::check: {
        auto* box = new QCheckBox(this);
        box->setObjectName(f.name);
        panel->addWidget(box, row, col++);
        controls_[f.name] = box;
        break;
    }
    }
    if (f.hidden)
        for (int c = 0; c < panel->columnCount(); ++c)
            if (QLayoutItem* item = panel->itemAtPosition(row, c); item && item->widget())
                item->widget()->hide();
    panel->setColumnStretch(4, 1);
}

QVariant list_rows::value(int row, int column) const {
    if (is_packed_)
        return packed_.value(row, column);
    if (row < 0 || row >= set_.record_count())
        return {};
    return set_.rows()[std::size_t(row)].value(column);
}

QWidget* report_form::filter(const QString& name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}
date_box* report_form::date(const QString& name) const { return dynamic_cast<date_box*>(filter(name)); }
QComboBox* report_form::list(const QString& name) const {
    const_cast<report_form*>(this)->read_list(name);
    return list_box(name);
}
QComboBox* report_form::list_box(const QString& name) const { return dynamic_cast<QComboBox*>(filter(name)); }

void report_form::read_list(const QString& name) {
    auto it = list_reads_.find(name);
    if (it == list_reads_.end() || lists_read_.count(name))
        return;
    try {
        it->second();
    } catch (const db::db_exception& e) {
        ui::report_error(e.error());
    }
}
QLineEdit* report_form::box(const QString& name) const { return dynamic_cast<QLineEdit*>(filter(name)); }

void report_form::fill_lists() {
    // A list is read when it first drops down or its text is checked, never
    // at the load: a list over a long table would hold the window's opening.
    for (const filter_spec& f : decl_.filters) {
        if (f.kind != filter_kind::list || !f.source)
            continue;
        auto* box = static_cast<report_list*>(list_box(f.name));
        auto fill = [this, box, f] {
            list_rows rows = f.source(conn());
            auto* model = static_cast<list_rows_model*>(box->model());
            const QString typed = box->currentText();
            // A pick stays a pick when the list is read again and still has it.
            const QString picked = box->picked >= 0 && box->picked < model->rowCount()
                                       ? model->index(box->picked, f.display_column).data().toString()
                                       : QString();
            const int columns = std::max({rows.column_count(), f.key_column + 1, f.display_column + 1});
            box->make_view();
            model->set_rows(rows, columns, f.headings);
            box->setModelColumn(f.display_column);
            list_rows_[f.name] = std::move(rows);
            lists_read_.insert(f.name);
            box->setCurrentIndex(-1);
            box->setEditText(typed);
            box->picked = -1;
            for (int r = 0; !picked.isEmpty() && r < model->rowCount(); ++r)
                if (model->index(r, f.display_column).data().toString() == picked) {
                    box->picked = r;
                    box->setCurrentIndex(r);
                    box->setEditText(typed);
                    break;
                }
        };
        list_reads_[f.name] = fill;
        lists_read_.erase(f.name);
        box->setEditText(QString());
        box->before_drop = [this, fill, name = f.name, again = f.read_at_drop] {
            if (!again && lists_read_.count(name))
                return;
            try {
                fill();
            } catch (const db::db_exception& e) {
                ui::report_error(e.error());
            }
        };
    }
}

void report_form::reset_filters(bool clearing) {
    for (const filter_spec& f : decl_.filters) {
        if (clearing && f.kept_by_clear)
            continue;
        switch (f.kind) {
        case filter_kind::date_pair:
        case filter_kind::number_pair:
            empty_boxes({filter(f.name), filter(f.name2)});
            break;
        case filter_kind::list:
            list_box(f.name)->setCurrentIndex(-1);
            list_box(f.name)->setEditText(QString());
            if (auto* drop = dynamic_cast<report_list*>(list_box(f.name)))
                drop->picked = -1;
            if (auto* narrowed = dynamic_cast<report_list*>(list_box(f.name)))
                narrowed->narrow({});
            break;
        case filter_kind::text:
            box(f.name)->setText(f.preset);
            break;
        case filter_kind::check:
            empty_box(filter(f.name));
            break;
        case filter_kind::month:
            if (!f.preset.isEmpty()) {
                list_box(f.name)->setCurrentText(f.preset);
                break;
            }
            list_box(f.name)->setCurrentIndex(-1);
            if (list_box(f.name)->isEditable())
                list_box(f.name)->setEditText(QString());
            break;
        case filter_kind::choice:
            list_box(f.name)->setCurrentIndex(f.entries.isEmpty() ? -1 : std::clamp(f.start_entry, 0, int(f.entries.size()) - 1));
            break;
        }
    }
}

void report_form::month_chosen(const QString& name) {
    const filter_spec* picker = nullptr;
    const filter_spec* range = nullptr;
    for (const filter_spec& f : decl_.filters) {
        if (f.kind == filter_kind::month && f.name == name)
            picker = &f;
        if (f.kind == filter_kind::date_pair && !range)
            range = &f;
    }
    if (!picker || !range || !picker->on_month)
        return;
    const QString text = list_box(name)->currentText().trimmed();
    int month = 0;
    for (int m = 1; m <= 12; ++m)
        if (calendar::month_name(m) == text)
            month = m;
    if (month == 0)
        return;
    try {
        if (const auto dates = picker->on_month(month, date(range->name)->date_text(), date(range->name2)->date_text(),
                                                conn())) {
            date(range->name)->set_date_text(dates->first);
            date(range->name2)->set_date_text(dates->second);
        }
    } catch (const db::db_exception& e) {
        ui::report_error(e.error());
    }
}

void report_form::set_default_dates() {
    if (!decl_.default_dates)
        return;
    for (const filter_spec& f : decl_.filters)
        if (f.kind == filter_kind::date_pair) {
            const auto [from, to] = decl_.default_dates(conn());
            date(f.name)->set_date_text(from.isEmpty() ? calendar::empty_date : from);
            date(f.name2)->set_date_text(to.isEmpty() ? calendar::empty_date : to);
            return;  // the main range only
        }
}

report_filters report_form::filters() const {
    report_filters v;
    if (tabs_)
        v.set_text(QStringLiteral("SSTab1"), QString::number(tabs_->currentIndex()));
    for (const filter_spec& f : decl_.filters) {
        switch (f.kind) {
        case filter_kind::date_pair:
        case filter_kind::number_pair:
            v.set_text(f.name, filter_text(filter(f.name)));
            v.set_text(f.name2, filter_text(filter(f.name2)));
            break;
        case filter_kind::list: {
            QComboBox* b = list_box(f.name);
            const QString typed = b->currentText().trimmed();
            v.set_text(f.name, typed);
            auto it = list_rows_.find(f.name);
            const int current = b->currentIndex();
            if (!typed.isEmpty() && it != list_rows_.end() && current >= 0 &&
                current < it->second.record_count()) {
                const QVariant k = it->second.value(current, f.key_column);
                v.set_key(f.name, k.typeId() == QMetaType::QString ? QVariant(k.toString().trimmed()) : k);
            }
            break;
        }
        case filter_kind::text:
        case filter_kind::month:
        case filter_kind::choice:
            v.set_text(f.name, filter_text(filter(f.name)));
            break;
        case filter_kind::check:
            v.set_text(f.name, static_cast<QCheckBox*>(filter(f.name))->isChecked() ? QStringLiteral("1")
                                                                                     : QStringLiteral("0"));
            break;
        }
    }
    return v;
}

bool report_form::check_list(const QString& name) {
    // A typed text is checked against the rows the list shows: read now
    // when it never dropped down.
    QComboBox* b = list_box(name);
    if (b && !b->currentText().trimmed().isEmpty())
        b = list(name);
    if (!b)
        return true;
    const QString typed = b->currentText().trimmed();
    if (typed.isEmpty())
        return true;
    auto* model = b->model();
    const int column = b->modelColumn();
    auto text_of = [&](int r) { return model->index(r, column).data().toString().trimmed(); };
    entry_rule rule = entry_rule::exact_name;
    for (const filter_spec& f : decl_.filters)
        if (f.name == name)
            rule = f.rule;
    if (rule == entry_rule::free_text)
        return true;
    auto* drop = dynamic_cast<report_list*>(b);
    const int kept = drop ? drop->picked : b->currentIndex();
    if (kept >= 0 && kept < model->rowCount() && text_of(kept) == typed) {
        b->setCurrentIndex(kept);
        return true;
    }
    // A typed text that names an entry (its name, either letter form, its
    // code where a column is headed as one) is that entry picked.
    int code_column = -1;
    for (const filter_spec& f : decl_.filters)
        if (f.name == name)
            code_column = code_column_of(f.headings, column);
    const int row = typed_entry_row(model->rowCount(), column, code_column, typed, [&](int r, int c) {
        return model->index(r, c).data().toString().trimmed();
    });
    if (row >= 0) {
        b->setCurrentIndex(row);
        if (drop)
            drop->picked = row;
        b->setEditText(text_of(row));
        return true;
    }
    refusing_ = true;
    browse::prompts::standard().notice(text_input::invalid_entry_text);
    refusing_ = false;
    window()->activateWindow();
    b->setFocus(Qt::OtherFocusReason);
    return false;
}

bool report_form::check_number(const QString& name) {
    QLineEdit* b = box(name);
    if (!b || b->text().trimmed().isEmpty() || report_kit::reads_as_decimal(b->text()))
        return true;
    browse::prompts::standard().notice(text_input::invalid_entry_text);
    window()->activateWindow();
    b->setFocus(Qt::OtherFocusReason);
    return false;
}

}  // namespace ui
