#pragma once

#include "base_data/coded_card.h"
#include "partners/projects/project_logic.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class data_combo;
}

namespace projects {

// The project card `projeh`: one project of the active company at a time,
// browsed in code order, with its class and group from two lookup lists;
// the list page shows every project, inactive ones included. Opens on the
// highest code. Carries the widening of the codes from three to five digits.
class project_card : public base_data::coded_card<project_record> {
public:
    // Works on `conn`, or on the shared connection when nullptr.
    explicit project_card(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                          QWidget* parent = nullptr);
    ~project_card() override;

    QLineEdit* Mprojeh_code;
    QLineEdit* Mprojeh_name;
    ui::data_combo* mprojeh_tabag;
    ui::data_combo* mprojeh_group;
    QPlainTextEdit* mprojeh_attach;
    QPushButton* image_nameh;

    project_record screen_record() const override;
    // The deletion guard: whether the shown project is used anywhere (its
    // notice then shown). A database error counts as a use.
    bool chk_exist_shown();

private:
    void empty_file() override;
    std::vector<browse::typed_value> typed_values() const override;
    std::optional<browse::refusal> check_save(const browse::prompts& ask, bool is_new) override;
    std::optional<browse::refusal> chk_inside(db::connection& conn, const QVariant& key, bool is_new) override;
    // A widening found inside the saving transaction, shown on the card
    // once it is done, whatever its outcome.
    void show_widening();
    void saved(const QVariant& key, bool was_new) override;
    void focus(const QString& control) override;
    std::optional<QString> chk_exist_inside(db::connection& conn, const QVariant& key) override;
    QString deleted_notice_text() const override { return {}; }

    void build();
    void show_record(const project_record& r) override;
    void set_fields_enabled(bool on) override;

    bool in_use_checked_ = false;
    int widened_to_ = 0;
};

}  // namespace projects
