#pragma once

#include "base_data/code_rename.h"
#include "platform/ui/browse/browse_controller.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class data_combo;
}

namespace base_data {

// What one master's code and name change dialog is made of: its form and
// control names, its texts, where its record list comes from, how wide a
// new code is padded and where a final document may use the old code.
struct code_rename_design {
    const code_rename_kind* kind = nullptr;
    QString form_name;
    QString caption;
    // objectNames: the record list, the old code box, the two mode boxes.
    QString list_name, old_code_name, code_mode_name, name_mode_name;
    struct texts {
        QString code_box, name_box, old_name_label, old_code_label, new_code_label, new_name_label;
        QString mess_1, mess_2, label6, with_final, help_tip, question_first, question_last, done;
    } text;
    // The records to pick from, each (code, name), read again before each
    // drop-down.
    std::function<std::vector<QStringList>(db::connection&)> rows;
    // The width a new code is padded to, given the picked code.
    std::function<int(db::connection&, const QString& picked_code)> code_width;
    // The notice of a final document using the code (empty: refused without
    // a message); none when there is none.
    final_guard final_use;
    // Whether the user may tick "with final documents" and skip that check.
    bool offers_with_final = true;
    // The record list's column captions; the code and name box captions
    // when empty.
    QStringList list_captions = {};
    // Records with a first name: the caption of the new family name box,
    // shown for a record whose third list cell is "1"; no box when empty.
    QString family_label = {};
    // The new code box takes at most the width the design gives at load,
    // instead of the picked code's length.
    bool width_at_load = false;
};

// The design of a coded master's change whose controls are named after
// `master` ("center": the form center_rename_code, the record list
// center_list, the old code box center_old, the mode boxes code_center and
// name_center), with the texts the coded masters share and its own captions
// of the code and name boxes and the old name; the records are the main
// window's list `main_list` of names and codes.
code_rename_design coded_rename_design(const code_rename_kind& kind, const QString& master, const QString& main_list,
                                       const QString& caption, const QString& code_box, const QString& name_box,
                                       const QString& old_name_label);

// The modal code and name change of a coded master: merges the picked
// record's code into another record's code across the kind's tables, or
// gives the picked record a new name; refused while a final document uses
// the picked code, unless "with final documents" is ticked.
class code_rename_dialog : public QDialog {
public:
    code_rename_dialog(code_rename_design design, db::connection* conn, browse::prompts ask, QWidget* parent);

    ui::data_combo* list;
    QLineEdit* old_code;
    QCheckBox* code_mode;
    QCheckBox* name_mode;
    QLineEdit* new_code;
    QLineEdit* mname;
    QLineEdit* mfamily = nullptr;
    QLabel* family_caption = nullptr;
    QCheckBox* with_final;
    QLabel* label_mess;
    QLabel* Label6;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* help;

    // Picks the record with `code` from the list.
    bool pick(const QString& code);
    // The new code box when it is left: padded with "0" to the design's width.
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

    code_rename_design design_;
    db::connection* conn_;
    browse::prompts ask_;
    QString old_code_, old_name_;
    bool first_names_ = false;
};

}  // namespace base_data
