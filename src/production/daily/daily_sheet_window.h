#pragma once

#include "production/daily/sheet_window.h"

class QLineEdit;

#include <memory>

namespace ui {
class data_combo;
class date_box;
}

namespace production {

struct daily_lists;

// The daily production sheet of one machine and shift: the date, the
// production run, the machine chosen from the company's machines, the shift,
// remarks, and lines of production, waste, stoppages and reel balances.
// Opens on the last sheet.
class tolid_gelvar_daily : public sheet_window {
public:
    explicit tolid_gelvar_daily(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                QWidget* parent = nullptr);

    ui::date_box* mdate;
    QLineEdit* mtolid;
    ui::data_combo* machine_list;
    QLineEdit* mmachine;
    QLineEdit* mnumber;
    QLineEdit* mname;
    QLineEdit* mshift;

    // The value lists of the stage and stoppage-reason cells.
    const QStringList& stages() const;
    const QStringList& stoppages() const;

protected:
    void gather_header(sheet_screen& s) const override;
    void show_header(const sheet_screen& s) override;
    void clear_header(bool for_new) override;
    QList<QWidget*> header_inputs() const override;
    QWidget* first_input() const override;
    db::row_set list_rows() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    tolid_gelvar_daily(std::shared_ptr<struct daily_lists> lists, db::connection* conn, browse::prompts ask,
                       QWidget* parent);
    void machine_left();
    std::shared_ptr<daily_lists> lists_;
};

}  // namespace production
