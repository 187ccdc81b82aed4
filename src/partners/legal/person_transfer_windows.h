#pragma once

#include "partners/legal/person_transfer.h"
#include "production/settings/transfer_windows.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace partners {

// The partner export `file_person_export`: the range of codes, the preview
// of the partners with their detail rows, and the writing of what the
// preview read into a chosen folder.
class file_person_export : public production::transfer_window_base {
public:
    explicit file_person_export(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                QWidget* parent = nullptr);

    QLineEdit* mserial1;
    QLineEdit* mserial2;
    QPushButton* SSCommand1;

    void preview();
    // True when the five files were written.
    bool write();
};

// The partner import `file_person_import`: the folder of a set, its
// preview, and the writing of the previewed rows into the active company,
// adding only new partners or replacing all of them.
class file_person_import : public production::transfer_window_base {
public:
    explicit file_person_import(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                QWidget* parent = nullptr);

    QLineEdit* file_path;
    QPushButton* mfind12;
    QRadioButton* SSOption1;  // only new partners
    QRadioButton* SSOption2;  // replace all partners

    void choose_folder();
    void preview();
    // True when the rows were written.
    bool write();
};

}  // namespace partners
