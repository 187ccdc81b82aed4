#pragma once

#include "platform/ui/row_list.h"
#include "production/daily/sheet_window.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace ui {
class data_combo;
class date_box;
}

namespace production {

// The production programme window: the orderer chosen from the partners,
// the dates, the contract (any text; the save checks it is registered),
// the factory order, notes and product lines. Opens on `program_to_show`
// when that names a programme, else on the last one.
class tolid_program : public sheet_window {
public:
    explicit tolid_program(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                           QWidget* parent = nullptr);

    ui::data_combo* person_list;
    QLineEdit* mperson;
    QLineEdit* mperson_code;
    QLineEdit* mno_person;
    QPushButton* SSCommand5;
    ui::date_box* mdate;
    ui::date_box* mdate_expire;
    ui::data_combo* mgharar;
    QLineEdit* mfactory;

    // The partner card of the orderer, when its menu item is enabled.
    void show_partner_card();

protected:
    void gather_header(sheet_screen& s) const override;
    void show_header(const sheet_screen& s) override;
    void clear_header(bool for_new) override;
    QList<QWidget*> header_inputs() const override;
    QWidget* first_input() const override;
    db::row_set list_rows() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void person_left();
    // The partners as the drop-down lists them, made again only when the
    // cached list was read again.
    ui::row_list persons_;
    int persons_read_ = -1;
};

// The monthly programme window: the month chosen from the twelve names
// (typing refused), notes and product lines; "صفحه پاک نگردد" keeps the
// lines for the next new programme.
class tolid_program_month : public sheet_window {
public:
    explicit tolid_program_month(db::connection* conn = nullptr,
                                 browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);

    QComboBox* mmonth;
    QCheckBox* mscreen;

protected:
    void gather_header(sheet_screen& s) const override;
    void show_header(const sheet_screen& s) override;
    void clear_header(bool for_new) override;
    QList<QWidget*> header_inputs() const override;
    QWidget* first_input() const override;
    bool keep_lines_on_new() const override;
    db::row_set list_rows() override;
};

}  // namespace production
