#pragma once

#include "garment/outside/outside_sheet.h"
#include "garment/sheet/screen_window.h"

#include <memory>

namespace garment {

// The outside piecework window tolid_cloth_mozd on the garment sheet frame:
// the operation and the recipient (picked from their lists or typed), the
// workshop (picked only), the cut batch (picked only), the line grid of
// products with pieces, fee, size and colour, the search of fourteen
// filters and the list tab with its sums. Opens on the sheet the outside
// piecework report last named (mozd_to_show), else the company's last.
class tolid_cloth_mozd : public screen_window<outside_screen, outside_filters> {
public:
    explicit tolid_cloth_mozd(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                              QWidget* parent = nullptr);
    ~tolid_cloth_mozd() override;
    using sheet_window::show;

    // mdate, mserial_boresh, m_serial_boresh, mcargah and mbatel are the
    // frame's.
    QComboBox *mno_amal = nullptr, *mgirandeh = nullptr;
    QLineEdit* MATTACH = nullptr;
    ui::item_grid* ssdbgrid2 = nullptr;

    QComboBox *mgirandeh1 = nullptr, *mno_amal1 = nullptr;
    ui::data_combo* mserial_boresh1 = nullptr;
    QLabel *sum_amount = nullptr, *sum_fee = nullptr, *sum_quantity = nullptr;

    // The lines the printed sheet lists: as last stored for the sheet shown.
    db::row_set printed_rows();

protected:
    void show(const outside_screen& s) override;
    void focus(const QString& control) override;

    db::row_set search_rows() override;

private:
    struct lists;
    void build_header();
    void build_filters() override;
    void read_lists() override;

    std::unique_ptr<lists> lists_;
    screen_content<outside_screen> content_;
};

// Shows the outside piecework sheet `serial` (the outside piecework
// report's open-sheet button): the number becomes mozd_to_show, which the
// window reads when it loads; an open window is only brought to the front.
void show_mozd_sheet(qint64 serial);

}  // namespace garment
