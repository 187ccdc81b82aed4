#pragma once

#include "garment/sheet/narrowing.h"
#include "garment/sheet/screen_window.h"
#include "garment/stage/stage_sheet.h"

#include <memory>

namespace garment {

// The sheet window of a finishing stage on the garment sheet frame: the
// header (date, cut batch, worker, workshop, the stage's type and machine,
// the dye amount on the dyeing sheet, remarks, void) and the line grid of
// products with quantity, rate, size and colour. The stage's row decides
// what differs. Opens on the sheet of the stage's to-show value, else the
// company's last sheet.
class stage_window : public screen_window<stage_screen, stage_filters> {
public:
    explicit stage_window(const stage& st, db::connection* conn = nullptr,
                          browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);
    ~stage_window() override;
    using sheet_window::show;

    const stage& row() const { return stage_; }

    // mdate, mserial_boresh, m_serial_boresh, mcargah and mbatel are the
    // frame's.
    ui::data_combo* list_person = nullptr;
    QLineEdit* mperson = nullptr;       // hidden: the worker's code
    QLineEdit* mperson_name = nullptr;  // hidden: the worker's name as chosen
    QComboBox* mtype = nullptr;        // the stage's type box; null where it has none
    QComboBox* mno_machine = nullptr;  // null where the stage has no machine
    QLineEdit* mkilo = nullptr;        // the dyeing sheet only
    QLineEdit* MATTACH = nullptr;
    ui::item_grid* ssdbgrid2 = nullptr;

    // The search tab's filters beside the kit's number range, product and
    // void boxes.
    QComboBox* mtype1 = nullptr;        // null where the stage has no type
    QComboBox* mno_machine1 = nullptr;  // null where the stage has no machine
    ui::data_combo* mserial_boresh1 = nullptr;
    QLabel *sum_amount = nullptr, *sum_fee = nullptr, *sum_quantity = nullptr;

    // The stored lines of the sheet shown, for its printed sheet.
    db::row_set printed_rows();

protected:
    void show(const stage_screen& s) override;
    void clear() override;
    void focus(const QString& control) override;

    db::row_set search_rows() override;
    void on_deactivated() override;

private:
    struct lists;
    void build_header();
    void build_grid();
    void build_filters() override;
    void read_lists() override;

    const stage& stage_;
    std::unique_ptr<lists> lists_;
    screen_content<stage_screen> content_;
};

}  // namespace garment
