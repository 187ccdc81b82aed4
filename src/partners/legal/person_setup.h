#pragma once

#include "base_data/inactive_setting.h"

class QLabel;
class QLineEdit;

namespace partners {

// The partner settings `file_setup`: the width of a partner code (locked
// once the company has a partner), whether inactive partners are left out of
// the partner choice lists (from the next load of the cached lists), and the
// ways to the code and name change and to the transfer files.
class person_setup : public base_data::inactive_setting_window {
public:
    explicit person_setup(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                          QWidget* parent = nullptr);

    QLineEdit* mserial_width;
    QPushButton* SSCommand11;  // import
    QPushButton* SSCommand10;  // export
    QLabel* Label9;

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void store(db::connection& conn, int company) override;
    void show_again(db::connection& conn, int company) override;

private:
    // Leaving the width box: a company with partners keeps the loaded width.
    void lock_width();

    QString loaded_width_;
};

// The stored value of a typed width: a digit gives its value, anything else
// (an empty box, "," or ".") gives 0.
int typed_code_width(const QString& text);

}  // namespace partners
