#include "platform/ui/report/report_form.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/report/print_progress.h"
#include "platform/ui/busy.h"
#include "platform/ui/date_box.h"
#include "platform/ui/program_hooks.h"
#include "platform/ui/report/own_connection_work.h"

#include <QLabel>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTabWidget>

// The calculation: the filters' checks, the form's check and step before
// it, the grids of the page in front filled between begin_busy and
// end_busy, the detail grid and the form's step after it; and the clear
// button's emptying. The statements of a calculation run on a connection of
// their own while the form shows a bar with its cancel button: a cancel
// stops the running statement, leaves the grids as they were and tells
// nothing, and the form's connection goes on as before.

namespace ui {

bool report_form::in_front(int grid_index) const {
    if (decl_.fills_every_page)
        return true;
    const int tab = decl_.grids[static_cast<std::size_t>(grid_index)].tab;
    return tab < 0 || !tabs_ || tab == tabs_->currentIndex();
}

bool report_form::calculate() {
    // A second click while the first calculation waits for its rows.
    if (calculating_)
        return false;
    // The boxes that refuse what they hold keep the focus; nothing is computed.
    for (const filter_spec& f : decl_.filters) {
        if (f.kind == filter_kind::date_pair && f.validated) {
            if (!date(f.name)->check_date() || !date(f.name2)->check_date())
                return false;
        } else if (f.kind == filter_kind::list && f.rule != entry_rule::free_text && !check_list(f.name)) {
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
    // What a former calculation still lists is given up, unless it lists a
    // grid this calculation leaves as it is (on another page): that one
    // comes whole first, so no page keeps half a list without its totals.
    for (int g : listed_grids_)
        if (!in_front(g))
            wait_for_listing();
    stop_listing();
    begin_busy();
    bool done = false;
    std::vector<rest_of_list> rest;
    try {
        report_results found;
        // Whatever the work reads of the form is copied here, before it starts.
        std::function<report_results(db::connection&)> work;
        if (decl_.form_compute)
            work = decl_.form_compute(*this);
        else
            work = [compute = decl_.compute, typed = filters()](db::connection& own) { return compute(typed, own); };
        {
            report::print_progress progress(this);
            calculating_ = true;
            progress_ = progress.dialog();
            const auto waited = qScopeGuard([this] {
                calculating_ = false;
                progress_ = nullptr;
            });
            if (!run_on_own_connection(
                    conn(), [&](db::connection& own) { found = work(own); }, *progress.dialog())) {
                end_busy();
                return false;
            }
        }
        if (decl_.own_results)
            decl_.own_results(*this, found);
        if (decl_.calculation_reloads_layout)
            for (std::size_t g = 0; g < grids_.size(); ++g)
                use_grid_layout_file(*grids_[g], layout_name(), layout_number(static_cast<int>(g)));
        for (std::size_t g = 0; g < grids_.size(); ++g)
            if (in_front(static_cast<int>(g)) && static_cast<int>(g) != decl_.detail.grid)
                fill_grid(static_cast<int>(g), g < found.size() ? std::move(found[g]) : db::row_set(), &rest);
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
    if (!rest.empty())
        list_rest(std::move(rest), [this] { after_calculation(); });
    else
        after_calculation();
    return done;
}

void report_form::after_calculation() {
    if (decl_.detail.grid >= 0)
        follow_master();
    if (decl_.calculated)
        decl_.calculated(*this);
}

void report_form::clear() {
    stop_listing();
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

}  // namespace ui
