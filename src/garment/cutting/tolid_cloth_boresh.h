#pragma once

#include "garment/cutting/cutting_sheet.h"
#include "garment/sheet/narrowing.h"
#include "garment/sheet/screen_window.h"

#include <memory>

namespace garment {

// The cutting sheet window: the header (date, cut batch, product,
// pieces, workshop, void) and the size, fabric and cutter grids on the
// garment sheet frame; the fabric grid keeps each row's money at metres ×
// rate; the search tab's filters list sheets on the list tab. Opens on the
// sheet of boresh_to_show, else the company's last sheet.
class tolid_cloth_boresh : public screen_window<cutting_screen, cutting_filters> {
public:
    explicit tolid_cloth_boresh(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                QWidget* parent = nullptr);
    ~tolid_cloth_boresh() override;
    using sheet_window::show;

    // Header.
    // mdate, mcargah and mbatel are the frame's. The batch is this sheet's
    // own number, typed: a number box in the place of the frame's picker.
    QLineEdit* mserial_boresh = nullptr;
    QLineEdit* mquantity = nullptr;
    ui::item_grid* SSDBGrid_size = nullptr;
    ui::item_grid* ssdbgrid_cloth = nullptr;
    ui::item_grid* SSDBGrid_boreshcar = nullptr;

    // Search filters.
    ui::data_combo* part_mavad_list1 = nullptr;
    QLineEdit* mserial_boresh1 = nullptr;
    QLabel* sum_quantity = nullptr;

    // Every fabric row's money again (as when the grid loses the focus).
    void recompute_money();
    // The fabric lines the printed sheet lists: as last stored for the
    // sheet on the screen.
    db::row_set printed_rows();

protected:
    db::row_set search_rows() override;
    void show_sums(const db::row_set& rows) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct lists;
    void build_header();
    void build_grids();
    void build_filters() override;
    void read_lists() override;
    void set_money(int row);

    std::unique_ptr<lists> lists_;
    screen_content<cutting_screen> content_;
};

}  // namespace garment
