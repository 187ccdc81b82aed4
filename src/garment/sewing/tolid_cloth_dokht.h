#pragma once

#include "garment/sewing/sewing_sheet.h"
#include "garment/sheet/screen_window.h"

#include <memory>

namespace garment {

// The sewing window tolid_cloth_dokht and the repair window
// tolid_cloth_tamir, one window over its unit: the header pickers (product,
// cut batch, worker, workshop) with their hidden companions, the line grid
// whose row column picks an operation of the product's routing, the search
// tab's filters, the list tab with its sums. Opens on the sheet named by
// dokht_to_show (repair: tamir_to_show), else the company's last sheet.
class tolid_cloth_dokht : public screen_window<sewing_screen, sewing_filters> {
public:
    explicit tolid_cloth_dokht(sewing_unit unit = sewing_unit::sewing, db::connection* conn = nullptr,
                               browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);
    ~tolid_cloth_dokht() override;
    using sheet_window::show;

    sewing_unit unit() const { return unit_; }

    // Header.
    // mdate, mserial_boresh, m_serial_boresh, mcargah and mbatel are the
    // frame's.
    ui::data_combo* list_person = nullptr;
    QLineEdit *mperson = nullptr, *mperson_name = nullptr;  // hidden: the worker chosen
    QLineEdit* mattach = nullptr;
    ui::item_grid* SSDBGrid2 = nullptr;

    // Search filters.
    ui::data_combo* mriz1 = nullptr;
    ui::data_combo* mserial_boresh1 = nullptr;
    QLabel *sum_amount = nullptr, *sum_fee = nullptr, *sum_quantity = nullptr;

    // What the routing picker of the row column offers now: the routing
    // lines of the product chosen, void ones included.
    std::vector<QStringList> offered_operations() const;
    // The lines the printed sheet lists: as last stored for the sheet shown.
    db::row_set printed_rows();

protected:
    void show(const sewing_screen& s) override;

    db::row_set search_rows() override;

private:
    struct lists;
    void build_header();
    void build_grid();
    void build_filters() override;
    void read_lists() override;

    sewing_unit unit_;
    std::unique_ptr<lists> lists_;
    screen_content<sewing_screen> content_;
};

}  // namespace garment
