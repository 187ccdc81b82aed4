#pragma once

#include "base_data/activity/activity_summary.h"
#include "partners/operations/file_amal_logic.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace partner_ops {

// The partner activity summary `file_amal`: what the family's documents
// record for one business partner over a period, one tab per kind of
// document, each read when it is calculated, and on tab 0 the combined list
// of every tab's last calculation, which prints as one.
class file_amal : public activity::activity_summary {
public:
    explicit file_amal(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                       QWidget* parent = nullptr,
                       std::function<bool(const QString&)> menu_enabled = {});

    ui::data_combo* person_list;
    QPushButton* SSCommand6;
    QCheckBox* mpish_ok;
    QComboBox *msituation, *msituation1;
    QLineEdit *mnum_part1, *mnum_part;
    QComboBox *mtabag1, *mgroup1, *mtabag, *mgroup;
    QCheckBox *mby_pass_only1, *mby_pass1, *mby_pass_only, *mby_pass;

    // The partner last chosen in the list: code and kind (1 natural, 2 legal).
    QString mperson_code() const { return chosen_cell(0); }
    QString mno_person() const { return chosen_cell(2); }
    // The combined list as it stands, in tab order.
    std::vector<combined_line> combined() const;
    // The partner card button.
    void open_card();
    // The rows a tab prints: tab 0 the work table, the others their last
    // calculation.
    db::row_set print_rows(int tab);

protected:
    activity::tab_result query(int tab, const QString& code) override;
    void calculated(int tab, const activity::tab_result& result) override;
    void subject_changed() override;
    bool calculable(int tab) const override { return tab != 0; }

private:
    void show_combined();
    void moved_to(int tab);
    file_filters filters() const;

    std::array<std::vector<combined_line>, file_tab_count> lines_;
    std::vector<combined_line> pending_;
    std::function<bool(const QString&)> menu_enabled_;
};

}  // namespace partner_ops
