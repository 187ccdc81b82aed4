#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "production/costing/costing.h"
#include "production/costing/production_settings.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
class background_work;
class date_box;
}

namespace production {

// The two cost calculation windows: `tolid_calc`, the monthly run (a month
// name sets the dates; all products or by project), and `tolid_calc_doreh`,
// the periodic run over two typed dates (all products only; its by-project
// box is shown but cannot be chosen, as that run computes nothing). The
// settings are read once at opening. A run asks first, then goes on beside
// the window on a connection of its own, behind the bar with its cancel,
// reading and writing in one transaction; running needs the production
// update right. A range where an element found no expense asks, naming it and
// its accounts, before anything is written.
// The question a run asks where elements found no expense in the ledger.
QString expense_gaps_question(const std::vector<costing::expense_gap>& gaps);

class calc_window : public QDialog {
public:
    enum kind { monthly, periodic };
    explicit calc_window(kind k, db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                         QWidget* parent = nullptr);
    ~calc_window() override;

    QCheckBox *tafkik1, *tafkik3;
    QComboBox* mah = nullptr;                      // monthly only
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;  // monthly only: the last calculated card
    ui::date_box *mdate1, *mdate2;
    QPushButton *ok, *anseraf, *help;

    // The whole run of the ok button.
    void run();
    // Until the last calculated card, read beside the window at opening, is shown.
    void wait_for_last_card();

private:
    void build();
    void load();
    void read_last_card(int company);
    void choose_month();
    void apply_rights();
    db::connection& conn() const;

    kind kind_;
    db::connection* conn_;
    browse::prompts ask_;
    production_settings settings_;
    std::unique_ptr<ui::background_work> last_card_;
};

}  // namespace production
