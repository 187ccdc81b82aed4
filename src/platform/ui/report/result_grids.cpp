#include "platform/ui/report/report_form.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/decimal.h"
#include "platform/db/free_memory.h"
#include "platform/db/xml_rowset.h"
#include "platform/report/number_format.h"
#include "platform/text/persian_date.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/busy.h"
#include "platform/ui/program_hooks.h"
#include "platform/ui/report/report_kit.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

// The result grids: made from their declaration, filled from a row set with
// their display rules, the totals under their columns, the record position,
// and the detail grid that follows its master's current row.

namespace ui {

namespace {

// The empty date counts as zero: a blanked column of dates shows no empty date.
bool reads_as_zero(const QString& text) {
    if (text == calendar::empty_date)
        return true;
    const auto v = db::decimal::parse(text.trimmed());
    return v && v->is_zero();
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

namespace report_kit {
bool reads_as_decimal(const QString& text) {
    decimal d;
    return parse_decimal(text, d);
}
}  // namespace report_kit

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

void report_form::add_grid(int index, QVBoxLayout* home, QWidget* owner) {
    const grid_spec& spec = decl_.grids[static_cast<std::size_t>(index)];
    auto* grid = new item_grid(owner);
    grid->setObjectName(spec.name);
    grid->set_view_only();
    std::vector<grid_column> columns;
    for (const result_column& c : spec.columns)
        columns.push_back({c.field, c.caption, c.width_twips, 0, false, nullptr, c.hidden});
    grid->set_columns(std::move(columns));
    use_grid_layout_file(*grid, layout_name(), layout_number(index));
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
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { place_totals(); });
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { place_totals(); });
    QObject::connect(grid, &ui::item_grid::currentCellChanged, this,
                     [this, index](int row, int column, int previous, int previous_column) {
                         report_position(index);
                         const bool moved = row != previous ||
                                            (decl_.detail.on_column_move && column != previous_column);
                         if (index == decl_.detail.master && decl_.detail.grid >= 0 && moved && row >= 0 &&
                             !filling_)
                             follow_master();
                     });
    if (index == decl_.detail.master && decl_.detail.grid >= 0)
        QObject::connect(grid, &ui::item_grid::cellClicked, this, [this, grid] {
            if (grid->data_row_count() == 1)
                follow_master();
        });
    grid->installEventFilter(this);
    grids_.push_back(grid);
    results_.emplace_back();
}

int report_form::layout_number(int grid_index) const {
    // A grid named SSDBGrid<n> keeps its number in its file's name.
    const int n = grid_number_of(decl_.grids[static_cast<std::size_t>(grid_index)].name);
    return n > 0 ? n : grid_index + 1;
}

QString report_form::layout_name() const { return decl_.layout_name.isEmpty() ? decl_.name : decl_.layout_name; }

QLabel* report_form::total_label(const QString& name) const {
    auto it = totals_.find(name);
    return it == totals_.end() ? nullptr : it->second;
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

void report_form::fill_grid(int index, db::row_set rows) {
    item_grid* grid = grids_[static_cast<std::size_t>(index)];
    const grid_spec& spec = decl_.grids[static_cast<std::size_t>(index)];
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
    // Figures worked out from the whole result come first. Each row read
    // goes as soon as it is packed into the kept result and the grid, so
    // that the packed copies take the room the read rows leave: a long list
    // is never held three times over (read, kept and shown) at once.
    std::map<QString, QString> figured;
    for (const total_spec& t : spec.totals)
        if (t.value && rows.record_count() > 0)
            figured[t.label] = t.value(rows);
    const int count = rows.record_count();
    report::row_table& kept = results_[static_cast<std::size_t>(index)];
    kept = report::row_table(rows.column_names(), {});
    kept.reserve(count);
    std::vector<QVariantList> data = std::move(rows).rows();
    for (QVariantList& r : data) {
        kept.add_row(r);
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
                    item->setData(report_kit::printed_value_role, r.value(source[c]).toString());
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
        r = QVariantList();
    }
    data = {};
    if (count > 10000)
        db::give_back_freed_memory();
    // The result whole, each field typed from its values, for the exports:
    // made from the kept rows when an export asks for it.
    grid->set_source_rows([kept = kept] { return db::typed_rowset(kept.to_row_set()); });
    for (const total_spec& t : spec.totals) {
        QLabel* label = totals_[t.label];
        if (count == 0) {
            label->setText(t.format_empty ? report::format_value(QStringLiteral("0"), t.format) : QStringLiteral("0"));
            continue;
        }
        const QString sum = t.value ? figured[t.label] : decimal_sum(summed[t.label]);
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
        for (const total_spec& t : decl_.grids[g].totals) {
            place_under_column(*grid, grid->column_of(t.field), totals_[t.label],
                               twips_to_pixels(decl_.grids[g].totals_gap_twips));
        }
    }
}

void report_form::report_position(int grid_index) {
    item_grid* grid = grids_[static_cast<std::size_t>(grid_index)];
    const int count = grid->data_row_count();
    const int row = grid->currentRow();
    browse::report_record_position(count == 0 || row < 0 ? 0 : row + 1, count);
}

}  // namespace ui
