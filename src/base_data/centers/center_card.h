#pragma once

#include "base_data/centers/center_logic.h"
#include "base_data/coded_card.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/list_page.h"
#include "platform/ui/browse/record_buttons.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class data_combo;
class item_grid;
}

namespace centers {

// The cost centre card `center`: one centre of the active company at a time,
// browsed in code order, with its class, group and two ledger links; the
// list page shows every centre. Opens on the highest code.
class center_card : public QWidget, private browse::document {
public:
    // Works on `conn`, or on the shared connection when nullptr.
    explicit center_card(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                         QWidget* parent = nullptr);
    ~center_card() override;

    browse::browse_controller& controller() { return controller_; }
    int code_width() const { return kit_.code_width; }
    const QString& shown_code() const { return kit_.shown_code; }

    QTabWidget* SSTab1;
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
    QCheckBox* mactive;
    QPushButton *SSCommand1, *SSCommand2, *SSCommand3;
    QPushButton *m_first, *m_pre, *m_next, *m_last, *m_append, *m_update, *m_cancel, *m_delete;
    ui::item_grid* SSDBGrid1;

    // The screen as a save would write it.
    center_record screen_record() const;
    // The code box when it is left: padded with "0" to the code width.
    void pad_code();
    // The widening of every three-digit code, after its two questions.
    void widen();

private:
    bool swap(const QVariant& key) override;
    void empty_file() override;
    void begin_new() override;
    QVariant shown_key() const override;
    std::optional<browse::refusal> chk_sanad(const browse::prompts& ask, bool is_new) override;
    std::optional<browse::refusal> chk_inside(db::connection& conn, const QVariant& key, bool is_new) override;
    std::optional<QString> chk_exist() override;
    void write(db::connection& conn, const QVariant& key, bool is_new) override;
    void erase(db::connection& conn, const QVariant& key) override;
    browse::log_entry log(browse::save_action action) const override;
    void saved(const QVariant& key, bool was_new) override;
    bool numbered() const override { return false; }
    QString delete_question_text() const override;
    void focus(const QString& control) override;

    db::connection& conn() const;
    void build();
    void show_record(const center_record& r);
    void set_fields_enabled(bool on);
    void refresh_list();
    void show_account(ui::data_combo* box, QLabel* label, const QString& list, const QString& number);

    browse::prompts ask_;
    base_data::coded_card_kit kit_;
    browse::browse_controller controller_;
    browse::record_buttons buttons_;
};

}  // namespace centers
