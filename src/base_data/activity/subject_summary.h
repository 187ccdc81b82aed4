#pragma once

#include "base_data/activity/activity_summary.h"

class QCheckBox;

namespace activity {

// What tells the centre summary from the project summary: the window, the
// subject's list and the documents' column, and which code the voucher tab
// shows beside the account names.
struct subject_summary_def {
    QString form;
    QString caption;
    subject_def subject;
    const char* subject_column;  // "center", "projeh"
    column_def voucher_other;    // the voucher tab's column of the other code
    const char* staff_grid;
    const char* assets_grid;
};

// The activity summary of a cost centre or a project: the eleven shared
// document tabs, the account switch on the voucher tab and the store tabs'
// column boxes ("ماهيت" ticked, "كد كالا" and "كد شخص" cleared at load).
class subject_summary : public activity_summary {
public:
    subject_summary(const subject_summary_def& def, db::connection* conn, browse::prompts ask, QWidget* parent);

    QCheckBox *in_out, *part, *code_person, *in_out1, *part1, *code_person1;

protected:
    tab_result query(int tab, const QString& code) override;

private:
    QString column_;
};

}  // namespace activity
