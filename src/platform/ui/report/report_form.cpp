#include "platform/ui/report/report_form.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/decimal.h"
#include "platform/report/number_format.h"
#include "platform/report/row_table.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/busy.h"
#include "platform/ui/date_box.h"
#include "platform/ui/escape_close.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/program_hooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {

namespace {

// The value as the database gave it, of a cell shown in a display format.
constexpr int printed_value_role = Qt::UserRole + 41;

// A list that may read its rows again each time it drops down.
class report_list : public QComboBox {
public:
    explicit report_list(QWidget* parent) : QComboBox(parent) {}
    std::function<void()> before_drop;
    void showPopup() override {
        if (before_drop)
            before_drop();
        QComboBox::showPopup();
    }
};

// The empty date counts as zero: a blanked column of dates shows no empty date.
bool reads_as_zero(const QString& text) {
    if (text == calendar::empty_date)
        return true;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && v == 0;
}

// An exact decimal: digits without a point, and the count of decimals.
struct decimal {
    __int128 units = 0;
    int scale = 0;
};

bool parse_decimal(QString text, decimal& d) {
    text = text.trimmed().remove(QLatin1Char(','));
    if (text.isEmpty())
        return false;
    bool negative = false;
    int i = 0;
    if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
        negative = text[0] == QLatin1Char('-');
        ++i;
    }
    bool point = false, digits = false;
    d = {};
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('.') && !point) {
            point = true;
        } else if (c.isDigit() && c.unicode() < 128) {
            if (d.scale >= 18)
                continue;  // beyond any column's scale
            d.units = d.units * 10 + (c.unicode() - '0');
            digits = true;
            if (point)
                ++d.scale;
        } else {
            return false;
        }
    }
    if (negative)
        d.units = -d.units;
    return digits;
}

QString decimal_text(decimal d) {
    const bool negative = d.units < 0;
    __int128 u = negative ? -d.units : d.units;
    QString digits;
    do {
        digits.prepend(QChar('0' + static_cast<int>(u % 10)));
        u /= 10;
    } while (u > 0);
    while (digits.size() <= d.scale)
        digits.prepend(QLatin1Char('0'));
    if (d.scale > 0) {
        digits.insert(digits.size() - d.scale, QLatin1Char('.'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        if (digits.endsWith(QLatin1Char('.')))
            digits.chop(1);
    }
    return negative && digits != QLatin1String("0") ? QLatin1Char('-') + digits : digits;
}

}  // namespace

// --- declarations ---------------------------------------------------------

filter_spec date_range(const QString& from, const QString& to, const QString& button) {
    filter_spec f;
    f.kind = filter_kind::date_pair;
    f.name = from;
    f.name2 = to;
    f.label = QStringLiteral("از تاريخ");
    f.copy_button = button;
    return f;
}

filter_spec date_pair(const QString& from, const QString& to, const QString& label, const QString& button) {
    filter_spec f = date_range(from, to, button);
    f.label = label;
    return f;
}

filter_spec number_pair(const QString& column, const QString& label) {
    filter_spec f;
    f.kind = filter_kind::number_pair;
    f.name = QStringLiteral("m") + column + QStringLiteral("1");
    f.name2 = QStringLiteral("m") + column + QStringLiteral("2");
    f.label = label;
    f.copy_button = QStringLiteral("m") + column + QStringLiteral("_to");
    return f;
}

filter_spec text_pair(const QString& from, const QString& to, const QString& label, const QString& button,
                      int max_length) {
    filter_spec f;
    f.kind = filter_kind::number_pair;
    f.name = from;
    f.name2 = to;
    f.label = label;
    f.copy_button = button;
    f.digits_only = false;
    f.max_length = max_length;
    return f;
}

figure_reformat whole_figures(int typed, int left) {
    return [typed, left](QLineEdit* box, bool focused) {
        QString text = box->text().trimmed().remove(QLatin1Char(','));
        if (const std::optional<db::decimal> n = db::decimal::parse(text)) {
            const db::decimal whole = n->rounded(0);
            text = whole.is_zero() ? QString() : whole.to_string(0);
            if (!focused) {
                const int first = text.startsWith(QLatin1Char('-')) ? 1 : 0;
                for (int i = int(text.size()) - 3; i > first; i -= 3)
                    text.insert(i, QLatin1Char(','));
            }
        }
        box->setMaxLength(focused ? typed : left);
        box->setText(text);
    };
}

filter_spec list_filter(const QString& name, const QString& label, list_source source, int key_column,
                        int display_column, QStringList headings) {
    filter_spec f;
    f.kind = filter_kind::list;
    f.name = name;
    f.label = label;
    f.source = std::move(source);
    f.key_column = key_column;
    f.display_column = display_column;
    f.headings = std::move(headings);
    return f;
}

filter_spec text_filter(const QString& name, const QString& label, const QString& preset) {
    filter_spec f;
    f.kind = filter_kind::text;
    f.name = name;
    f.label = label;
    f.preset = preset;
    return f;
}

filter_spec check_filter(const QString& name, const QString& label) {
    filter_spec f;
    f.kind = filter_kind::check;
    f.name = name;
    f.label = label;
    return f;
}

filter_spec month_picker(month_rule rule, bool typing) {
    filter_spec f;
    f.kind = filter_kind::month;
    f.name = QStringLiteral("mah");
    f.label = QStringLiteral("ماه");
    f.on_month = std::move(rule);
    f.typing = typing;
    return f;
}

filter_spec month_filter(const QString& name, const QString& preset) {
    filter_spec f = month_picker(
        [](int month, const QString& from, const QString& to, db::connection&) {
            const QString mm = QStringLiteral("%1/").arg(month, 2, 10, QLatin1Char('0'));
            return std::optional(std::pair(from.left(5) + mm + QStringLiteral("01"),
                                           to.left(5) + mm + QString::number(calendar::month_filter_last_day(month))));
        },
        false);
    f.name = name;
    f.label.clear();
    f.preset = preset;
    return f;
}

filter_spec choice_filter(const QString& name, const QString& label, QStringList entries,
                          std::function<void(report_form&)> changed) {
    filter_spec f;
    f.kind = filter_kind::choice;
    f.name = name;
    f.label = label;
    f.entries = std::move(entries);
    f.typing = false;
    f.changed = std::move(changed);
    return f;
}

std::pair<QString, QString> login_date_defaults(db::connection&) {
    const QString d = ui::login_date();
    return {d, d};
}

QString decimal_sum(const QStringList& values) {
    decimal total;
    for (const QString& v : values) {
        decimal d;
        if (!parse_decimal(v, d))
            continue;
        while (total.scale < d.scale) {
            total.units *= 10;
            ++total.scale;
        }
        while (d.scale < total.scale) {
            d.units *= 10;
            ++d.scale;
        }
        total.units += d.units;
    }
    return decimal_text(total);
}

// --- filter values and conditions -------------------------------------------

QString report_filters::text(const QString& name) const {
    auto it = texts_.find(name);
    return it == texts_.end() ? QString() : it->second;
}

bool report_filters::filled(const QString& name) const {
    const QString t = text(name).trimmed();
    return !t.isEmpty() && text(name) != calendar::empty_date && t != QLatin1String("/  /");
}

QVariant report_filters::key(const QString& name) const {
    auto it = keys_.find(name);
    return it == keys_.end() ? QVariant() : it->second;
}

QString report_filters::number(const QString& name) const {
    return text(name).trimmed().remove(QLatin1Char(','));
}

condition& condition::add(const QString& clause, const QVariantList& params) {
    clauses_ << clause;
    params_ += params;
    return *this;
}

condition& condition::add_range(const QString& column, const report_filters& f, const QString& box_column) {
    const QString from = QStringLiteral("m") + box_column + QStringLiteral("1");
    const QString to = QStringLiteral("m") + box_column + QStringLiteral("2");
    if (f.filled(from))
        add(column + QStringLiteral(" >= ?"), {f.number(from)});
    if (f.filled(to))
        add(column + QStringLiteral(" <= ?"), {f.number(to)});
    return *this;
}

condition& condition::add_date_bounds(const QString& column, const report_filters& f, const QString& from,
                                      const QString& to) {
    if (f.filled(from))
        add(column + QStringLiteral(" >= ?"), {f.text(from)});
    if (f.filled(to))
        add(column + QStringLiteral(" <= ?"), {f.text(to)});
    return *this;
}

condition& condition::add_key(const QString& column, const report_filters& f, const QString& list) {
    const QVariant k = f.key(list);
    if (!k.isNull())
        add(column + QStringLiteral(" = ?"), {k});
    return *this;
}

condition& condition::add_text(const QString& column, const report_filters& f, const QString& box) {
    if (f.filled(box))
        add(column + QStringLiteral(" = ?"), {f.text(box).trimmed()});
    return *this;
}

QString condition::where() const {
    return clauses_.isEmpty() ? QStringLiteral("1 = 1") : clauses_.join(QStringLiteral(" AND "));
}

// --- the form ------------------------------------------------------------------

report_form::report_form(report_declaration declaration, db::connection* conn, QWidget* parent)
    : QWidget(parent), decl_(std::move(declaration)), conn_(conn) {
    setObjectName(decl_.name);
    setWindowTitle(decl_.caption);
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* panel = new QGridLayout;
    int row = 0;
    for (const filter_spec& f : decl_.filters)
        build_filter(f, panel, row++);

    auto* buttons = new QHBoxLayout;
    m_calc = new QPushButton(QStringLiteral("محاسبه"), this);
    m_calc->setObjectName(QStringLiteral("m_calc"));
    m_calc->setToolTip(QStringLiteral("محاسبه"));
    buttons->addWidget(m_calc);
    if (decl_.clear_button) {
        m_undo = new QPushButton(QStringLiteral("پاک"), this);
        m_undo->setObjectName(QStringLiteral("m_undo"));
        m_undo->setToolTip(QStringLiteral("پاك كن"));
        buttons->addWidget(m_undo);
        QObject::connect(m_undo, &QPushButton::clicked, this, [this] { clear(); });
    }
    for (const auto& b : decl_.buttons) {
        auto* button = new QPushButton(b.tip, this);
        button->setObjectName(b.name);
        button->setToolTip(b.tip);
        buttons->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, this, [this, action = b.action] {
            if (!action)
                return;
            try {
                action(*this);
            } catch (const db::db_exception& e) {
                ui::report_error(e.error());
            }
        });
    }
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panel);
    layout->addLayout(buttons);
    if (decl_.top)
        layout->addWidget(decl_.top(*this), 1);
    std::vector<QVBoxLayout*> pages;
    if (!decl_.tabs.isEmpty()) {
        tabs_ = new QTabWidget(this);
        tabs_->setObjectName(QStringLiteral("SSTab1"));
        for (const QString& caption : decl_.tabs) {
            auto* page = new QWidget(tabs_);
            pages.push_back(new QVBoxLayout(page));
            tabs_->addTab(page, caption);
        }
        layout->addWidget(tabs_, 1);
        QObject::connect(tabs_, &QTabWidget::currentChanged, this, [this] { place_totals(); });
    }
    for (std::size_t g = 0; g < decl_.grids.size(); ++g) {
        const grid_spec& spec = decl_.grids[g];
        QVBoxLayout* home = layout;
        QWidget* owner = this;
        if (spec.tab >= 0 && spec.tab < static_cast<int>(pages.size())) {
            home = pages[static_cast<std::size_t>(spec.tab)];
            owner = tabs_->widget(spec.tab);
        }
        auto* grid = new item_grid(owner);
        grid->setObjectName(spec.name);
        grid->set_view_only();
        std::vector<grid_column> columns;
        for (const result_column& c : spec.columns)
            columns.push_back({c.field, c.caption, c.width_twips, 0, false, nullptr, c.hidden});
        grid->set_columns(std::move(columns));
        use_grid_layout_file(*grid, layout_name(), layout_number(static_cast<int>(g)));
        home->addWidget(grid, 1);
        // Room under the grid for its totals.
        if (!spec.totals.empty())
            home->addSpacing(24);
        for (const total_spec& t : spec.totals) {
            auto* label = new QLabel(QStringLiteral("0"), owner);
            label->setObjectName(t.label);
            label->setFrameShape(QFrame::Box);
            label->setAlignment(Qt::AlignCenter);
            totals_[t.label] = label;
        }
        const int index = static_cast<int>(g);
        QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { place_totals(); });
        QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { place_totals(); });
        QObject::connect(grid, &QTableWidget::currentCellChanged, this,
                         [this, index](int row, int column, int previous, int previous_column) {
                             report_position(index);
                             const bool moved = row != previous ||
                                                (decl_.detail.on_column_move && column != previous_column);
                             if (index == decl_.detail.master && decl_.detail.grid >= 0 && moved && row >= 0 &&
                                 !filling_)
                                 follow_master();
                         });
        if (index == decl_.detail.master && decl_.detail.grid >= 0)
            QObject::connect(grid, &QTableWidget::cellClicked, this, [this, grid] {
                if (grid->data_row_count() == 1)
                    follow_master();
            });
        grid->installEventFilter(this);
        grids_.push_back(grid);
        results_.emplace_back();
    }
    resize(900, 550);

    // Top of the screen, centred for the width the zoom will give it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const int zoom = ui::zoom_percent();
        move((screen->availableGeometry().width() - width()) / 2 - width() * zoom / 200, 0);
    }

    QObject::connect(m_calc, &QPushButton::clicked, this, [this] {
        if (!decl_.calculate_button_idle)
            calculate();
    });
    install_escape_close(this);

    // The load: lists, default dates, presets, rights. A failing read is
    // reported and leaves the form usable with what it could fill.
    try {
        reset_filters();
        fill_lists();
        set_default_dates();
        if (decl_.rights)
            decl_.rights(*this);
    } catch (const db::db_exception& e) {
        ui::report_error(e.error());
    }
    if (decl_.calculate_at_load)
        calculate();
}

int report_form::layout_number(int grid_index) const {
    // A grid named SSDBGrid<n> keeps its number in its file's name.
    const int n = grid_number_of(decl_.grids[static_cast<std::size_t>(grid_index)].name);
    return n > 0 ? n : grid_index + 1;
}

QString report_form::layout_name() const { return decl_.layout_name.isEmpty() ? decl_.name : decl_.layout_name; }

int report_form::front_tab() const { return tabs_ ? tabs_->currentIndex() : -1; }

db::connection& report_form::conn() const {
    return conn_ ? *conn_ : db::shared();
}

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
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(200);
        auto* model = new QStandardItemModel(box);
        box->setModel(model);
        if (f.headings.size() > 1) {
            auto* view = new QTableView(box);
            box->setView(view);
            view->verticalHeader()->hide();
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->horizontalHeader()->setStretchLastSection(true);
        }
        box->installEventFilter(this);
        if (box->lineEdit())
            box->lineEdit()->installEventFilter(this);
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

QWidget* report_form::filter(const QString& name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}
date_box* report_form::date(const QString& name) const { return dynamic_cast<date_box*>(filter(name)); }
QComboBox* report_form::list(const QString& name) const { return dynamic_cast<QComboBox*>(filter(name)); }
QLineEdit* report_form::box(const QString& name) const { return dynamic_cast<QLineEdit*>(filter(name)); }

QLabel* report_form::total_label(const QString& name) const {
    auto it = totals_.find(name);
    return it == totals_.end() ? nullptr : it->second;
}

void report_form::fill_lists() {
    for (const filter_spec& f : decl_.filters) {
        if (f.kind != filter_kind::list || !f.source)
            continue;
        auto* box = list(f.name);
        auto fill = [this, box, f] {
            db::row_set rows = f.source(conn());
            auto* model = static_cast<QStandardItemModel*>(box->model());
            const QString typed = box->currentText();
            model->clear();
            const int columns = std::max({rows.column_count(), f.key_column + 1, f.display_column + 1});
            model->setColumnCount(columns);
            if (!f.headings.isEmpty())
                model->setHorizontalHeaderLabels(f.headings);
            for (const QVariantList& r : rows.rows()) {
                QList<QStandardItem*> items;
                for (int c = 0; c < columns; ++c)
                    items << new QStandardItem(r.value(c).toString().trimmed());
                model->appendRow(items);
            }
            box->setModelColumn(f.display_column);
            list_rows_[f.name] = std::move(rows);
            box->setCurrentIndex(-1);
            box->setEditText(typed);
        };
        fill();
        box->setEditText(QString());
        if (!f.read_at_drop)
            continue;
        if (auto* drop = dynamic_cast<report_list*>(box))
            drop->before_drop = [this, fill] {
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
            date(f.name)->set_date_text(calendar::empty_date);
            date(f.name2)->set_date_text(calendar::empty_date);
            break;
        case filter_kind::number_pair:
            box(f.name)->clear();
            box(f.name2)->clear();
            break;
        case filter_kind::list:
            list(f.name)->setCurrentIndex(-1);
            list(f.name)->setEditText(QString());
            break;
        case filter_kind::text:
            box(f.name)->setText(f.preset);
            break;
        case filter_kind::check:
            static_cast<QCheckBox*>(filter(f.name))->setChecked(false);
            break;
        case filter_kind::month:
            if (!f.preset.isEmpty()) {
                list(f.name)->setCurrentText(f.preset);
                break;
            }
            list(f.name)->setCurrentIndex(-1);
            if (list(f.name)->isEditable())
                list(f.name)->setEditText(QString());
            break;
        case filter_kind::choice:
            list(f.name)->setCurrentIndex(f.entries.isEmpty() ? -1 : 0);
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
    const QString text = list(name)->currentText().trimmed();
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
            v.set_text(f.name, date(f.name)->date_text());
            v.set_text(f.name2, date(f.name2)->date_text());
            break;
        case filter_kind::number_pair:
            v.set_text(f.name, box(f.name)->text());
            v.set_text(f.name2, box(f.name2)->text());
            break;
        case filter_kind::list: {
            QComboBox* b = list(f.name);
            const QString typed = b->currentText().trimmed();
            v.set_text(f.name, typed);
            auto it = list_rows_.find(f.name);
            const int current = b->currentIndex();
            if (!typed.isEmpty() && it != list_rows_.end() && current >= 0 &&
                current < it->second.record_count()) {
                const QVariant k = it->second.rows()[static_cast<std::size_t>(current)].value(f.key_column);
                v.set_key(f.name, k.typeId() == QMetaType::QString ? QVariant(k.toString().trimmed()) : k);
            }
            break;
        }
        case filter_kind::text:
            v.set_text(f.name, box(f.name)->text());
            break;
        case filter_kind::check:
            v.set_text(f.name, static_cast<QCheckBox*>(filter(f.name))->isChecked() ? QStringLiteral("1")
                                                                                     : QStringLiteral("0"));
            break;
        case filter_kind::month:
        case filter_kind::choice:
            v.set_text(f.name, list(f.name)->currentText());
            break;
        }
    }
    return v;
}

bool report_form::in_front(int grid_index) const {
    if (decl_.fills_every_page)
        return true;
    const int tab = decl_.grids[static_cast<std::size_t>(grid_index)].tab;
    return tab < 0 || !tabs_ || tab == tabs_->currentIndex();
}

bool report_form::calculate() {
    // The boxes that refuse what they hold keep the focus; nothing is computed.
    for (const filter_spec& f : decl_.filters) {
        if (f.kind == filter_kind::date_pair && f.validated) {
            if (!date(f.name)->check_date() || !date(f.name2)->check_date())
                return false;
        } else if (f.kind == filter_kind::list && !check_list(f.name)) {
            return false;
        } else if (f.kind == filter_kind::number_pair && f.numbers_checked) {
            for (const QString& name : {f.name, f.name2})
                if (!check_number(name))
                    return false;
        }
    }
    if (!decl_.compute && !decl_.form_compute)
        return false;
    if (decl_.check && !decl_.check(*this))
        return false;
    if (decl_.before_calculation)
        decl_.before_calculation(*this);
    begin_busy();
    bool done = false;
    try {
        report_results found = decl_.form_compute ? decl_.form_compute(*this, conn()) : decl_.compute(filters(), conn());
        if (decl_.calculation_reloads_layout)
            for (std::size_t g = 0; g < grids_.size(); ++g)
                use_grid_layout_file(*grids_[g], layout_name(), layout_number(static_cast<int>(g)));
        for (std::size_t g = 0; g < grids_.size(); ++g)
            if (in_front(static_cast<int>(g)) && static_cast<int>(g) != decl_.detail.grid)
                fill_grid(static_cast<int>(g), g < found.size() ? found[g] : db::row_set());
        done = true;
    } catch (const db::db_exception& e) {
        for (std::size_t g = 0; g < grids_.size(); ++g)
            if (in_front(static_cast<int>(g)))
                fill_grid(static_cast<int>(g), db::row_set());
        end_busy();
        ui::report_error(e.error());
        return false;
    }
    end_busy();
    if (done && decl_.detail.grid >= 0)
        follow_master();
    if (done && decl_.calculated)
        decl_.calculated(*this);
    return done;
}

void report_form::follow_master() {
    const report_declaration::detail_step& step = decl_.detail;
    if (step.grid < 0 || !step.compute || grid(step.master)->data_row_count() == 0)
        return;
    report_position(step.master);
    begin_busy();
    try {
        fill_grid(step.grid, step.compute(filters(), conn(), *this));
    } catch (const db::db_exception& e) {
        fill_grid(step.grid, db::row_set());
        end_busy();
        ui::report_error(e.error());
        return;
    }
    end_busy();
    report_position(step.master);
    if (step.filled)
        step.filled(*this);
}

void report_form::clear() {
    std::map<QString, QString> kept;
    if (decl_.clear_keeps_totals)
        for (const auto& [name, label] : totals_)
            kept[name] = label->text();
    reset_filters(true);
    try {
        set_default_dates();
    } catch (const db::db_exception& e) {
        ui::report_error(e.error());
    }
    for (std::size_t g = 0; g < grids_.size(); ++g) {
        fill_grid(static_cast<int>(g), db::row_set());
        use_grid_layout_file(*grids_[g], layout_name(), layout_number(static_cast<int>(g)));
    }
    for (const auto& [name, text] : kept)
        totals_[name]->setText(text);
}

void report_form::fill_grid(int index, const db::row_set& rows) {
    item_grid* grid = grids_[static_cast<std::size_t>(index)];
    const grid_spec& spec = decl_.grids[static_cast<std::size_t>(index)];
    results_[static_cast<std::size_t>(index)] = rows;
    filling_ = true;
    grid->setUpdatesEnabled(false);
    grid->clear_rows();
    const auto& columns = grid->grid_columns();
    std::vector<int> source(columns.size(), -1);
    std::vector<bool> blank(columns.size(), false), trim(columns.size(), false);
    std::vector<QString> format(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        source[c] = rows.column_index(columns[c].field);
        blank[c] = spec.blank_zero.contains(columns[c].field, Qt::CaseInsensitive);
        trim[c] = spec.trimmed.contains(columns[c].field, Qt::CaseInsensitive);
        if (auto it = spec.formats.find(columns[c].field); it != spec.formats.end())
            format[c] = it->second;
    }
    std::map<QString, QStringList> summed;
    const int red = spec.red_below_zero.isEmpty() ? -1 : rows.column_index(spec.red_below_zero);
    const int signed_source = spec.blue_above_zero.isEmpty() ? -1 : rows.column_index(spec.blue_above_zero);
    const int signed_cell = spec.blue_above_zero.isEmpty() ? -1 : grid->column_of(spec.blue_above_zero);
    for (const QVariantList& r : rows.rows()) {
        QStringList cells;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            QString text = source[c] >= 0 ? r.value(source[c]).toString() : QString();
            if (trim[c])
                text = text.trimmed();
            if (blank[c] && reads_as_zero(text))
                text.clear();
            else if (!format[c].isEmpty() && !text.isEmpty())
                text = report::format_value(text, format[c]);
            cells << text;
        }
        grid->append_row(cells);
        // A cell shown in a display format keeps its value for the print.
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (!format[c].isEmpty() && source[c] >= 0)
                if (QTableWidgetItem* item = grid->item(grid->data_row_count() - 1, static_cast<int>(c)))
                    item->setData(printed_value_role, r.value(source[c]).toString());
        if (red >= 0 && db::decimal::parse(r.value(red).toString()).value_or(db::decimal()) < db::decimal())
            for (int c = 0; c < grid->columnCount(); ++c)
                if (QTableWidgetItem* item = grid->item(grid->data_row_count() - 1, c))
                    item->setForeground(QColor(255, 0, 0));
        if (signed_source >= 0 && signed_cell >= 0)
            if (QTableWidgetItem* item = grid->item(grid->data_row_count() - 1, signed_cell)) {
                const bool above = db::decimal::parse(r.value(signed_source).toString().trimmed())
                                       .value_or(db::decimal()) > db::decimal();
                item->setForeground(above ? QColor(0, 0, 255) : QColor(255, 0, 0));
            }
        for (const total_spec& t : spec.totals) {
            const int c = rows.column_index(t.field);
            if (c >= 0)
                summed[t.label] << r.value(c).toString();
        }
    }
    for (const total_spec& t : spec.totals) {
        QLabel* label = totals_[t.label];
        if (rows.record_count() == 0) {
            label->setText(t.format_empty ? report::format_value(QStringLiteral("0"), t.format) : QStringLiteral("0"));
            continue;
        }
        const QString sum = t.value ? t.value(rows) : decimal_sum(summed[t.label]);
        label->setText(t.format.isEmpty() ? sum : report::format_value(sum, t.format));
    }
    grid->setUpdatesEnabled(true);
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
    filling_ = false;
    place_totals();
    report_position(index);
}

void report_form::place_totals() {
    for (std::size_t g = 0; g < grids_.size(); ++g) {
        item_grid* grid = grids_[g];
        QHeaderView* header = grid->horizontalHeader();
        for (const total_spec& t : decl_.grids[g].totals) {
            QLabel* label = totals_[t.label];
            const int c = grid->column_of(t.field);
            if (c < 0 || grid->isColumnHidden(c)) {
                label->hide();
                continue;
            }
            const QPoint at =
                header->viewport()->mapTo(grid->parentWidget(), QPoint(header->sectionViewportPosition(c), 0));
            label->setGeometry(at.x(), grid->geometry().bottom() + 2, header->sectionSize(c) + 1, 20);
            label->show();
        }
    }
}

void report_form::report_position(int grid_index) {
    item_grid* grid = grids_[static_cast<std::size_t>(grid_index)];
    const int count = grid->data_row_count();
    const int row = grid->currentRow();
    browse::report_record_position(count == 0 || row < 0 ? 0 : row + 1, count);
}

bool report_form::check_list(const QString& name) {
    QComboBox* b = list(name);
    if (!b)
        return true;
    const QString typed = b->currentText().trimmed();
    if (typed.isEmpty())
        return true;
    auto* model = b->model();
    const int column = b->modelColumn();
    auto text_of = [&](int r) { return model->index(r, column).data().toString().trimmed(); };
    if (b->currentIndex() >= 0 && text_of(b->currentIndex()) == typed)
        return true;
    for (int r = 0; r < model->rowCount(); ++r)
        if (text_of(r) == typed) {
            b->setCurrentIndex(r);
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
    decimal value;
    if (!b || b->text().trimmed().isEmpty() || parse_decimal(b->text(), value))
        return true;
    browse::prompts::standard().notice(text_input::invalid_entry_text);
    window()->activateWindow();
    b->setFocus(Qt::OtherFocusReason);
    return false;
}

bool report_form::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && decl_.rights) {
        try {
            decl_.rights(*this);
        } catch (const db::db_exception& error) {
            ui::report_error(error.error());
        }
    }
    return QWidget::event(e);
}

bool report_form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !refusing_) {
        for (const filter_spec& f : decl_.filters) {
            if (f.kind != filter_kind::list)
                continue;
            QComboBox* b = list(f.name);
            if ((watched == b || watched == b->lineEdit()) &&
                leaves_for_another_control(static_cast<QFocusEvent*>(event))) {
                // Checked once the focus has settled, never inside the focus change.
                QPointer<report_form> self(this);
                const QString name = f.name;
                QTimer::singleShot(0, this, [self, name] {
                    if (self && !self->list(name)->hasFocus())
                        self->check_list(name);
                });
            }
        }
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::MouseButtonRelease)
        if (dynamic_cast<item_grid*>(watched))
            place_totals();
    return QWidget::eventFilter(watched, event);
}

report::row_table report_form::result_table(int grid_index) const {
    item_grid* grid = grids_.at(static_cast<std::size_t>(grid_index));
    QStringList names;
    for (const grid_column& c : grid->grid_columns())
        names << c.field;
    report::row_table table(names, {});
    for (int r = 0; r < grid->data_row_count(); ++r) {
        if (grid->isRowHidden(r))
            continue;
        QVariantList row;
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            const QVariant value = item ? item->data(printed_value_role) : QVariant();
            row << (value.isValid() ? value.toString() : grid->cell(r, c));
        }
        table.add_row(std::move(row));
    }
    return table;
}

}  // namespace ui
