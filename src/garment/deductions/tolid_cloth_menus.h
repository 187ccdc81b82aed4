#pragma once

#include "garment/deductions/deductions_sheet.h"
#include "garment/sheet/screen_window.h"

namespace garment {

// The deductions and additions window tolid_cloth_menus on the garment
// sheet frame: one amount per sheet for the worker picked, its type from
// the list of deductions and additions, the mark "اضافات" for an addition;
// the search by number, date, type, remarks, worker and void, and the list
// with its one total. Opens on the company's last sheet. It prints nothing.
class tolid_cloth_menus : public screen_window<deductions_screen, deductions_filters> {
public:
    explicit tolid_cloth_menus(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                               QWidget* parent = nullptr);
    ~tolid_cloth_menus() override;
    using sheet_window::show;

    // mdate and mbatel are the frame's.
    ui::data_combo* list_person = nullptr;
    QLineEdit* mperson = nullptr;       // hidden: the worker's code
    QLineEdit* mperson_name = nullptr;  // hidden: the worker's name as chosen
    QComboBox* mmenus = nullptr;
    QLineEdit* mmoney = nullptr;
    QCheckBox* madding = nullptr;
    QLineEdit* MATTACH = nullptr;

    QComboBox* mmenus1 = nullptr;
    QLabel* sum_amount = nullptr;

protected:
    void show(const deductions_screen& s) override;

    db::row_set search_rows() override;
    void show_sums(const db::row_set& rows) override;

private:
    void build_header();
    void build_filters() override;
    void read_lists() override;

    screen_content<deductions_screen> content_;
};

}  // namespace garment
