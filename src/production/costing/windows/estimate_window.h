#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "production/costing/windows/estimate.h"
#include "production/formulas/part_cells.h"
#include "production/costing/production_settings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace ui {
class date_box;
class item_grid;
class report_form;
}

namespace production {

// The estimated calculation `tolid_calc_virtual`: on the entry tab a month
// and the proposed changes (six expense rows, material fees, material
// quantities and stage times, the last three each with its list of
// products); the list tab holds the production dates the run writes and
// the comparison of actual and estimated cost prices. The grids live in
// the form only; nothing of them is stored. Running needs the production
// update right. Esc does not close it.
class estimate_window : public QWidget {
public:
    explicit estimate_window(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                             QWidget* parent = nullptr);
    ~estimate_window() override;

    QTabWidget *SSTab1, *SSTab2;
    QComboBox* mah;
    ui::date_box *mdate11, *mdate12;
    QPushButton *SSCommand8, *m_calc, *m_undo;
    ui::item_grid* SSDBGrid1;  // expenses: name, add, quantity
    ui::item_grid* SSDBGrid2;  // fees: part, part_name, add, quantity
    ui::item_grid* SSDBGRID3;  // quantities in percent
    ui::item_grid* SSDBGrid4;  // stage times: name, add, quantity
    ui::item_grid *SSDBGrid6, *SSDBGrid7, *SSDBGrid8;  // the product lists
    // The list tab's production dates: the range the run writes.
    ui::date_box *MDATE1, *MDATE2;
    QWidget* list_tab = nullptr;
    ui::report_form* list_form = nullptr;
    QLabel* sum_percent = nullptr;
    // The list's buttons: the listing and the reset of its filter.
    QPushButton *m_calc1 = nullptr, *m_undo1 = nullptr;
    // The six check boxes of the list's optional columns, in the order of
    // estimate_column_groups (gharar, center, machine, lot_number,
    // expire_date, projeh).
    std::vector<QCheckBox*> column_boxes;

    // The whole run of m_calc; true when the run wrote its estimates.
    bool calculate();
    // m_undo: empty change grids and six empty expense rows.
    void clear_changes();
    // What the grids hold, read as the run reads them.
    costing::estimate_input input() const;

protected:

private:
    void build();
    QWidget* build_entry();
    void choose_month();
    // The chosen month's first and last day into the two boxes; nothing
    // without a month.
    void month_into(ui::date_box* first, ui::date_box* last) const;
    // The check boxes over the list and what a click on one shows.
    QWidget* build_column_boxes();
    void show_column_group(std::size_t group, bool on);
    // Every optional column hidden and every box unchecked.
    void hide_optional_columns();
    // m_undo1 after the filter panel was emptied: the chosen month's range
    // in the production dates, the optional columns hidden.
    void reset_list();
    void apply_rights();
    db::connection& conn() const;

    db::connection* conn_;
    browse::prompts ask_;
    production_settings settings_;
    std::shared_ptr<const part_offers> parts_;  // as the part cells read them last
    QStringList stages_;
};

}  // namespace production
