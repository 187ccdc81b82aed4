#pragma once

#include "base_data/centers/center_logic.h"
#include "base_data/coded_card.h"

class QLabel;
class QLineEdit;

namespace ui {
class data_combo;
}

namespace centers {

// The cost centre card `center`: one centre of the active company at a time,
// browsed in code order, with its class, group and two ledger links; the
// list page shows every centre. Opens on the highest code.
class center_card : public base_data::coded_card<center_record> {
public:
    // Works on `conn`, or on the shared connection when nullptr.
    explicit center_card(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                         QWidget* parent = nullptr);
    ~center_card() override;

    QLineEdit* Mcenter_code;
    QLineEdit* Mcenter_name;
    ui::data_combo* mcenter_tabag;
    ui::data_combo* mcenter_group;
    ui::data_combo* moein_list1;
    ui::data_combo* taf_list1;
    ui::data_combo* moein_list2;
    ui::data_combo* taf_list2;
    QLabel *moein_name1, *taf_name1, *moein_name2, *taf_name2;
    QLineEdit* mCENTER_attach;

    center_record screen_record() const override;

private:
    void empty_file() override;
    std::optional<browse::refusal> check_save(const browse::prompts& ask, bool is_new) override;
    std::optional<browse::refusal> chk_inside(db::connection& conn, const QVariant& key, bool is_new) override;

    void build();
    void show_record(const center_record& r) override;
    void set_fields_enabled(bool on) override;
    void show_account(ui::data_combo* box, QLabel* label, const QString& list, const QString& number);
};

}  // namespace centers
