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
#include "platform/ui/report/background_work.h"
#include "platform/ui/report/result_listing.h"
#include "platform/ui/report/own_connection_work.h"
#include "platform/report/print_progress.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <optional>

// The result grids: made from their declaration, filled from a row set with
// their display rules, the totals under their columns, the record position,
// and the detail grid that follows its master's current row.

namespace ui {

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
    if (step.grid < 0 || !step.read_aside || grid(step.master)->data_row_count() == 0)
        return;
    if (following_) {
        follow_again_ = true;
        return;
    }
    following_ = true;
    const auto followed = qScopeGuard([this] { following_ = false; });
    // A master list still coming comes whole first; a former row's detail
    // still coming is given up.
    for (int g : listed_grids_)
        if (g != step.grid)
            wait_for_listing();
    stop_listing();
    report_position(step.master);
    begin_busy();
    // A long detail shows its first rows at once and takes the rest in the
    // background, as a calculation's list does.
    std::vector<rest_of_list> rest;
    try {
        db::row_set found;
        bool read = false;
        // A row chosen while the former row's read ran is read in its turn.
        do {
            follow_again_ = false;
            const report_declaration::detail_step::read work = step.read_aside(filters(), *this);
            report::print_progress progress(this);
            read = run_on_own_connection(conn(), [&](db::connection& own) { found = work(own); }, *progress.dialog());
        } while (follow_again_ && read);
        fill_grid(step.grid, read ? std::move(found) : db::row_set(), &rest);
    } catch (const db::db_exception& e) {
        fill_grid(step.grid, db::row_set());
        end_busy();
        ui::report_error(e.error());
        return;
    }
    end_busy();
    report_position(step.master);
    if (!rest.empty())
        list_rest(std::move(rest), [this] { detail_filled(); }, step.master);
    else
        detail_filled();
}

void report_form::detail_filled() {
    if (decl_.detail.filled)
        decl_.detail.filled(*this);
}

namespace {

// A list of up to this many rows is filled at once; a longer one shows
// its first rows at once (a few screens) and takes the rest in the
// background.
constexpr int listed_at_once = 2000;
constexpr int first_part_rows = 500;
// The rows the background hands the window at a time: taking them in is a
// short step of the window, far below what a user notices.
constexpr int part_rows = 2000;

// The totals worked out from the whole result (a figure that counts a value
// once although rows repeat it), by the declaration's order; empty where a
// total is a plain sum.
std::vector<QString> figures_of(const std::vector<total_spec>& totals, const db::row_set& rows) {
    std::vector<QString> figured;
    for (const total_spec& t : totals)
        figured.push_back(t.value && rows.record_count() > 0 ? t.value(rows) : QString());
    return figured;
}

}  // namespace

// The rows of a long list after its first part, shaped in the background.
// Everything here is a copy: the work never touches the form.
struct report_form::rest_of_list {
    int grid = 0;
    int from = 0;  // the first row still to come
    std::shared_ptr<db::row_set> rows;
    std::shared_ptr<report_kit::row_shaper> shaper;
    std::vector<total_spec> totals;
    std::shared_ptr<void> former;  // the grid's former rows, freed first
};

void report_form::fill_grid(int index, db::row_set rows, std::vector<rest_of_list>* rest) {
    item_grid* grid = grids_[static_cast<std::size_t>(index)];
    const grid_spec& spec = decl_.grids[static_cast<std::size_t>(index)];
    filling_ = true;
    grid->setUpdatesEnabled(false);
    const int count = rows.record_count();
    const bool aside = rest && count > listed_at_once;
    // A long former result's blocks go beside the window; before a list
    // that comes in the background, in its own thread before it begins.
    std::optional<db::gathered_frees> former;
    if (aside)
        former.emplace();
    grid->clear_rows();
    auto shaper = std::make_shared<report_kit::row_shaper>(spec, *grid, rows);
    report::row_table& kept = results_[static_cast<std::size_t>(index)];
    if (kept.row_count() >= listed_at_once)
        db::free_beside(std::move(kept));
    kept = report::row_table(rows.column_names(), {});
    kept.reserve(count);
    if (aside) {
        // The first rows now; the read rows stay whole for the figures
        // worked out from them, and go in the background.
        report_kit::grid_part first;
        for (int r = 0; r < first_part_rows; ++r)
            shaper->shape(rows.rows()[static_cast<std::size_t>(r)], first);
        take_part(index, std::move(first));
        // No total stands under a list still coming.
        for (const total_spec& t : spec.totals)
            totals_[t.label]->clear();
        grid->set_rows_to_come([this] { wait_for_listing(); });
        rest->push_back({index, first_part_rows, std::make_shared<db::row_set>(std::move(rows)), shaper, spec.totals,
                         former->take()});
    } else {
        // Figures worked out from the whole result come first. Each row
        // read goes as soon as it is packed into the kept result and the
        // grid's rows, so that the packed copies take the room the read
        // rows leave: a long list is never held three times over (read,
        // kept and shown) at once.
        const std::vector<QString> figured = figures_of(spec.totals, rows);
        report_kit::grid_part part;
        {
            std::vector<QVariantList> data = std::move(rows).rows();
            for (QVariantList& r : data) {
                shaper->shape(r, part);
                r = QVariantList();
            }
        }
        take_part(index, std::move(part));
        if (count > 10000)
            db::give_back_freed_memory();
        end_grid(index, shaper->sums(), figured);
    }
    grid->setUpdatesEnabled(true);
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
    filling_ = false;
    place_totals();
    report_position(index);
}

void report_form::take_part(int index, report_kit::grid_part part) {
    item_grid* grid = grids_[static_cast<std::size_t>(index)];
    const int first = grid->data_row_count();
    grid->append_packed_rows(std::move(part.cells));
    report::row_table& kept = results_[static_cast<std::size_t>(index)];
    for (db::packed_row& r : part.kept)
        kept.add_row(std::move(r));
    report_kit::put_marks(*grid, first, part.marks);
}

void report_form::end_grid(int index, const std::vector<QString>& sums, const std::vector<QString>& figured) {
    item_grid* grid = grids_[static_cast<std::size_t>(index)];
    const grid_spec& spec = decl_.grids[static_cast<std::size_t>(index)];
    const report::row_table& kept = results_[static_cast<std::size_t>(index)];
    const int count = kept.row_count();
    grid->set_rows_to_come({});
    // The result whole, each field typed from its values, for the exports:
    // made from the kept rows when an export asks for it. A figure the
    // report worked out is kept as the text of its decimal; a field the grid
    // shows as a figure (formatted, totalled or blank at zero) goes out as
    // the exact decimal it writes, with its places, so that its column is a
    // column of numbers.
    std::map<QString, int> figures;
    for (const total_spec& t : spec.totals)
        figures[t.field] = report_kit::pattern_places(t.format);
    for (const auto& [field, format] : spec.formats)
        figures[field] = report_kit::pattern_places(format);
    for (const QString& field : spec.blank_zero)
        figures.emplace(field, -1);  // as many places as each figure has
    grid->set_source_rows([kept = kept, figures] {
        return db::typed_rowset(report_kit::with_decimals(kept.to_row_set(), figures));
    });
    for (std::size_t i = 0; i < spec.totals.size(); ++i) {
        const total_spec& t = spec.totals[i];
        QLabel* label = totals_[t.label];
        if (count == 0) {
            label->setText(t.format_empty ? report::format_value(QStringLiteral("0"), t.format) : QStringLiteral("0"));
            continue;
        }
        const QString sum = t.value ? figured[i] : sums[i];
        label->setText(t.format.isEmpty() ? sum : report::format_value(sum, t.format));
    }
}

void report_form::list_rest(std::vector<rest_of_list> rest, std::function<void()> then, int position_of) {
    if (!listing_) {
        listing_ = std::make_unique<background_work>();
        // One part at a time waits for the window: each is taken in as an
        // event of its own, the user's keys and the paint between them.
        listing_->set_steps_ahead(1);
        listing_->on_end = [this](bool complete, std::exception_ptr) { listing_ended(complete); };
    }
    setCursor(Qt::BusyCursor);
    after_listing_ = std::move(then);
    listed_grids_.clear();
    for (const rest_of_list& r : rest)
        listed_grids_.push_back(r.grid);
    listing_->start([this, rest = std::move(rest), position_of](const background_work::step_sink& give) mutable {
        // The former rows go before any new one is made (see
        // db::gathered_frees).
        for (rest_of_list& r : rest)
            r.former.reset();
        for (rest_of_list& r : rest) {
            const std::vector<QString> figured = figures_of(r.totals, *r.rows);
            std::vector<QVariantList> data = std::move(*r.rows).rows();
            r.rows.reset();
            for (int i = 0; i < r.from; ++i)
                data[static_cast<std::size_t>(i)] = QVariantList();
            auto part = std::make_shared<report_kit::grid_part>();
            for (std::size_t i = static_cast<std::size_t>(r.from); i < data.size(); ++i) {
                r.shaper->shape(data[i], *part);
                data[i] = QVariantList();
                if (part->size() == part_rows || i + 1 == data.size()) {
                    const bool going = give([this, grid = r.grid, part, position_of] {
                        filling_ = true;
                        take_part(grid, std::move(*part));
                        filling_ = false;
                        report_position(position_of >= 0 ? position_of : grid);
                    });
                    if (!going)
                        return;
                    part = std::make_shared<report_kit::grid_part>();
                }
            }
            data = {};
            const bool going = give([this, grid = r.grid, sums = r.shaper->sums(), figured] {
                end_grid(grid, sums, figured);
                place_totals();
            });
            if (!going)
                return;
        }
        db::give_back_freed_memory();
    });
}

bool report_form::listing() const { return listing_ && listing_->running(); }

void report_form::wait_for_listing() const {
    if (!listing())
        return;
    // What the user types or clicks meanwhile is kept for after; the wait
    // runs the list's own steps, even from inside one of them.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    listing_->wait_done();
    QGuiApplication::restoreOverrideCursor();
}

void report_form::stop_listing() {
    if (!listing())
        return;
    listing_->stop();
    for (item_grid* grid : grids_)
        grid->set_rows_to_come({});
    listing_ended(false);
}

void report_form::listing_ended(bool complete) {
    unsetCursor();
    const std::function<void()> then = std::exchange(after_listing_, nullptr);
    if (complete && then)
        then();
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
