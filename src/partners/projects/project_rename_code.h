#pragma once

#include "partners/projects/project_use.h"
#include "platform/ui/browse/browse_controller.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class data_combo;
}

namespace projects {

// The code and name change `projeh_rename_code`: merges the picked
// project's code into another project's code across every listed table of
// the company, or gives the picked project a new name; refused while a final
// document uses the picked code, unless "with final documents" is ticked.
// Modal.
class project_rename_code : public QDialog {
public:
    explicit project_rename_code(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                 QWidget* parent = nullptr);

    ui::data_combo* projeh_list;
    QLineEdit* projeh_old;
    QCheckBox* code_projeh;
    QCheckBox* name_projeh;
    QLineEdit* mprojeh;
    QLineEdit* mname;
    QCheckBox* with_final;
    QLabel* label_mess;
    QLabel* Label6;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* help;

    // Picks the project with `code` from the project list.
    bool pick(const QString& code);
    // The new code box when it is left: padded to the company's code width.
    void pad_code();
    // Whether a final document of the company uses the picked code (its
    // notice then shown).
    bool chk_exist();
    // The OK button.
    void confirm();

protected:
    bool event(QEvent* e) override;

private:
    db::connection& conn() const;
    void picked(int row);

    db::connection* conn_;
    browse::prompts ask_;
    QString old_code_, old_name_;
};

}  // namespace projects
