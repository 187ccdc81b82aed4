#pragma once

#include "garment/accessories/accessories_sheet.h"
#include "garment/sheet/screen_window.h"

#include <memory>

namespace garment {

// The accessories window tolid_cloth_malzom: the header pickers (product,
// cut batch, workshop, colour, size) with their hidden companions, the line
// grid whose name column picks an accessory item of the parts, the search
// tab's filters and the list tab with its sums. Opens on the company's last
// sheet.
class tolid_cloth_malzom : public screen_window<accessories_screen, accessories_filters> {
public:
    explicit tolid_cloth_malzom(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                QWidget* parent = nullptr);
    ~tolid_cloth_malzom() override;
    using sheet_window::show;

    // Header.
    // mdate, mserial_boresh, m_serial_boresh, mcargah and mbatel are the
    // frame's.
    QComboBox *mcolor = nullptr, *msize = nullptr;
    QLineEdit* mattach = nullptr;
    ui::item_grid* SSDBGrid2 = nullptr;

    // Search filters.
    ui::data_combo* mmalzom1 = nullptr;
    ui::data_combo* mserial_boresh1 = nullptr;
    QLabel *sum_amount = nullptr, *sum_fee = nullptr, *sum_quantity = nullptr;

    // The lines the printed sheet lists: as last stored for the sheet shown.
    db::row_set printed_rows();
    // The last search result, as the list tab shows it.
    const db::row_set& found_rows() const { return found_; }

protected:
    void show(const accessories_screen& s) override;

    db::row_set search_rows() override;
    void show_sums(const db::row_set& rows) override;

private:
    struct lists;
    void build_header();
    void build_grid();
    void build_filters() override;
    void read_lists() override;

    std::unique_ptr<lists> lists_;
    screen_content<accessories_screen> content_;
    db::row_set found_;
};

}  // namespace garment
