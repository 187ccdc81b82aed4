#pragma once

#include "base_data/coded_card.h"
#include "partners/projects/project_logic.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/list_page.h"
#include "platform/ui/browse/record_buttons.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class data_combo;
class item_grid;
}

namespace projects {

// The project card `projeh`: one project of the active company at a time,
// browsed in code order, with its class and group from two lookup lists;
// the list page shows every project, inactive ones included. Opens on the
// highest code. Carries the widening of the codes from three to five digits.
class project_card : public QWidget, private browse::document {
public:
    // Works on `conn`, or on the shared connection when nullptr.
    explicit project_card(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                          QWidget* parent = nullptr);
    ~project_card() override;

    browse::browse_controller& controller() { return controller_; }
    int code_width() const { return kit_.code_width; }
    const QString& shown_code() const { return kit_.shown_code; }

    QTabWidget* SSTab1;
    QLineEdit* Mprojeh_code;
    QLineEdit* Mprojeh_name;
    ui::data_combo* mprojeh_tabag;
    ui::data_combo* mprojeh_group;
    QPlainTextEdit* mprojeh_attach;
    QCheckBox* mactive;
    QPushButton *SSCommand1, *SSCommand2, *SSCommand3, *image_nameh;
    QPushButton *m_first, *m_pre, *m_next, *m_last, *m_append, *m_update, *m_cancel, *m_delete;
    ui::item_grid* SSDBGrid1;

    // The screen as a save would write it.
    project_record screen_record() const;
    // The code box when it is left: padded with "0" to the code width.
    void pad_code();
    // The widening of every three-digit code, after its two questions;
    // closes the card when done.
    void widen();
    // The deletion guard: whether the shown project is used anywhere (its
    // notice then shown). A database error counts as a use.
    bool chk_exist_shown();

private:
    bool swap(const QVariant& key) override;
    void empty_file() override;
    void begin_new() override;
    QVariant shown_key() const override;
    std::vector<browse::typed_value> typed_values() const override;
    std::optional<browse::refusal> chk_sanad(const browse::prompts& ask, bool is_new) override;
    std::optional<browse::refusal> chk_inside(db::connection& conn, const QVariant& key, bool is_new) override;
    std::optional<QString> chk_exist() override;
    std::optional<QString> chk_exist_inside(db::connection& conn, const QVariant& key) override;
    void write(db::connection& conn, const QVariant& key, bool is_new) override;
    void erase(db::connection& conn, const QVariant& key) override;
    browse::log_entry log(browse::save_action action) const override;
    void saved(const QVariant& key, bool was_new) override;
    bool numbered() const override { return false; }
    QString delete_question_text() const override;
    QString deleted_notice_text() const override { return {}; }
    void focus(const QString& control) override;

    db::connection& conn() const;
    void build();
    void show_record(const project_record& r);
    void set_fields_enabled(bool on);
    void refresh_list();

    browse::prompts ask_;
    base_data::coded_card_kit kit_;
    browse::browse_controller controller_;
    browse::record_buttons buttons_;
    bool in_use_checked_ = false;
};

}  // namespace projects
