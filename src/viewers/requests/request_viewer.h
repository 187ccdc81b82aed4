#pragma once

// The goods request viewer `stock_request_view` and the purchase request
// viewer `kharid_request_view`: one request referred to the user, read-only,
// with its requested and approved quantities, its referral history and its
// scanned page; the approver types the approved quantities and answers the
// referral, which records the approval on the request. Both are rows of
// the viewer kit; the window is one class told which of the two it is.

#include "viewers/kit/viewer_frame.h"
#include "viewers/requests/request_record.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace ui {
class date_box;
class item_grid;
}

namespace viewers::requests {

enum class request_document { goods, purchase };

// The kit's row of each viewer.
viewer_row viewer_row_of(request_document which);

class request_viewer : public viewer_frame {
public:
    request_viewer(request_document which, db::connection* conn = nullptr,
                   browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);

    QTabWidget *SSTab1 = nullptr, *SSTab2 = nullptr;
    QLineEdit *mserial = nullptr, *mname_person = nullptr, *Mvahead = nullptr, *mname_person_ok = nullptr;
    ui::date_box *MDATE = nullptr, *mtayid_date = nullptr;
    QCheckBox *mbatel = nullptr, *mtayid = nullptr;
    QPlainTextEdit* mattach = nullptr;
    QGroupBox* Frame1 = nullptr;
    QWidget* Picture1 = nullptr;
    QLabel *image_nameh = nullptr, *sum_quantity = nullptr, *sum_quantity_ok = nullptr;
    ui::item_grid* SSDBGRID1 = nullptr;

    // Fills the screen from the loaded request; the empty screen when none.
    void swap(int = 0);
    void empty_file();

protected:
    qint64 shown_number() const override;
    void on_activated() override;
    reply_statements also_in_reply(const referral_answer::answer& a) override;

private:
    void build();
    void load();

    const request_kind& kind_;
    request_screen request_;
};

}  // namespace viewers::requests
