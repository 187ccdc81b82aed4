#pragma once

#include "base_data/centers/center_rename_logic.h"
#include "platform/ui/browse/browse_controller.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class data_combo;
}

namespace centers {

// The code change and merge `center_rename_code`: merges the picked centre's
// code into another centre's code across every listed table of the company,
// or gives the picked centre a new name; refused while a final document uses
// the picked code, unless "with final documents" is ticked. Modal.
class center_rename_code : public QDialog {
public:
    explicit center_rename_code(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                QWidget* parent = nullptr);

    ui::data_combo* center_list;
    QLineEdit* center_old;
    QCheckBox* code_center;
    QCheckBox* name_center;
    QLineEdit* mcenter;
    QLineEdit* mname;
    QCheckBox* with_final;
    QLabel* label_mess;
    QLabel* Label6;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* help;

    // Picks the centre with `code` from the centre list.
    bool pick(const QString& code);
    // The new code box when it is left: padded to the picked code's length.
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

}  // namespace centers
