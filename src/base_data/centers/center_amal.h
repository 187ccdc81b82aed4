#pragma once

#include "base_data/centers/center_amal_logic.h"
#include "platform/ui/browse/browse_controller.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace ui {
class data_combo;
class date_box;
class item_grid;
}

namespace centers {

// The activity summary `center_amal`: what the family's documents record
// against one centre over a period, one tab per kind of document. Each press
// of the query button reads the current tab only; the other tabs keep what
// they showed.
class center_amal : public QWidget {
public:
    explicit center_amal(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                         QWidget* parent = nullptr);

    ui::data_combo* center_list;
    ui::date_box* mdate1;
    ui::date_box* mdate2;
    QPushButton* SSCommand1;
    QPushButton* SSCommand2;
    QPushButton* m_calc;
    QTabWidget* SSTab1;
    std::array<ui::item_grid*, amal_tab_count> grids{};
    // The total labels of each tab, left to right as the grid's columns.
    std::array<std::vector<QLabel*>, amal_tab_count> totals;
    QCheckBox *in_out, *part, *code_person, *in_out1, *part1, *code_person1;

    // The code of the centre chosen; empty when none.
    QString chosen_code() const;
    // Chooses the centre by its code from the centre list.
    bool choose(const QString& code);
    // The query button.
    void calc();
    // Whether the accounting tab shows the account codes.
    bool showing_codes() const { return codes_; }

private:
    db::connection& conn() const;
    void build();
    void fill(int tab, const db::row_set& rows);
    void tint(int tab);
    void toggle_accounts();
    void column_box(QCheckBox* box, int tab, const QString& field, int width_twips);

    db::connection* conn_;
    browse::prompts ask_;
    QString code_;
    bool codes_ = false;
    db::row_set voucher_rows_;  // the accounting tab's last result, shown again by SSCommand2
};

}  // namespace centers
