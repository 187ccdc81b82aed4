#pragma once

#include "garment/routing/routing_sheet.h"
#include "garment/sheet/screen_window.h"

#include <memory>

namespace garment {

// The design unit's routing window: per product the numbered sheets of its
// sewing operations on the garment sheet frame. The lines grid keeps each
// line's balanced count at time ÷ the multiplier box "ضريب" and takes a
// line's rate from its machine type's entry of list 88; the lines of
// another sheet can be appended ("کپي ريز فرآيند"); the search tab lists
// the lines found with their amount, time and balanced-count totals. Opens
// on the company's last sheet.
class tolid_cloth_dokht_riz : public screen_window<routing_screen, routing_filters> {
public:
    explicit tolid_cloth_dokht_riz(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                   QWidget* parent = nullptr);
    ~tolid_cloth_dokht_riz() override;
    using sheet_window::show;

    // Header.
    // mdate and mbatel are the frame's.
    QLineEdit* second = nullptr;  // the multiplier "ضريب"
    ui::item_grid* SSDBGrid2 = nullptr;
    QLabel *sum_khat = nullptr, *sum_time = nullptr;
    QPushButton* SSCommand3 = nullptr;  // copy the lines of another sheet
    QLineEdit* Text1 = nullptr;         // its sheet number
    QPushButton* SSCommand1 = nullptr;  // the list of sewing lines

    // Search filters.
    QComboBox *mdokht1 = nullptr, *mmachine1 = nullptr;
    QLineEdit *mline1 = nullptr, *mline2 = nullptr, *msecond1 = nullptr, *mmoney1 = nullptr;
    QLabel *sum_money1 = nullptr, *sum_time1 = nullptr, *sum_khat1 = nullptr;

    // Line entry: the balanced count of a line from its time, and its rate
    // from its machine type.
    void recompute_line(int row);
    void take_machine_rate(int row);
    // Appends the lines of the sheet numbered in Text1, then hides it.
    void copy_lines();
    // The operation texts the picker offers now.
    QStringList offered_operations() const;
    // The lines the printed sheet lists: as last stored for the sheet shown.
    db::row_set printed_rows();

protected:
    void show(const routing_screen& s) override;
    void clear() override;
    void begin_new() override;
    void show_serial(const QString& serial) override;

    db::row_set search_rows() override;
    void show_sums(const db::row_set& rows) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The line totals are placed once the window is active.
    void on_activated() override;

private:
    struct lists;
    void build_header();
    void build_grid();
    void build_filters() override;
    void read_lists() override;
    void empty_sheet(bool entering);
    void show_line_sums(const std::vector<QStringList>& lines);
    void place_line_sums();

    std::unique_ptr<lists> lists_;
    screen_content<routing_screen> content_;
};

}  // namespace garment
