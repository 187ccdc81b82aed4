#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "production/costing/production_settings.h"
#include "production/settings/setup_tools.h"

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace production {

// The production settings window `tolid_setup`: the fixed totals, bases and
// rates of the cost elements, the first month of the year, the review-mark
// captions and the report switches of the company's settings row, and the
// two bulk tools (recomputing the products' standard costs, rebuilding the
// expense codes). Saving and the tools need the production update right.
class tolid_setup : public QWidget {
public:
    explicit tolid_setup(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                         QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    // Page one: the six fixed totals (cost_element order), the report
    // switches and the tools.
    std::array<QLineEdit*, 6> totals{};
    QLineEdit *mavad, *amal, *sarbar, *astah, *sayer, *mali;
    QCheckBox *date_report1, *date_report2, *control_date;
    QPushButton *SSCommand1, *SSCommand3, *SSCommand7, *SSCommand6, *SSCommand20;
    QProgressBar* progress_bar;
    // Page two: the month, the formula switch and the transfer buttons.
    QComboBox* mah;
    QCheckBox* mbom;
    // Page three: the bases and rates (materials has none) and the captions.
    std::array<QComboBox*, 6> bases{};
    std::array<QLineEdit*, 6> rates{};
    QComboBox *amal_list, *sarbar_list, *astah_list, *sayer_list, *mali_list;
    QLineEdit *amal_number, *sarbar_number, *astah_number, *sayer_number, *mali_number;
    QLineEdit* mexpense;
    QLineEdit *mtitle_red, *mtitle_green;
    QPushButton *Command1, *Command2;

    // What the boxes say now.
    settings_screen screen() const;

protected:

private:
    void build();
    void load();
    void show_settings(const production_settings& s);
    void show_rate_box(cost_element e);
    void save();
    void recompute();
    void rebuild();
    // Asks first; runs the tool with the progress bar and tells `notice`
    // when it went through.
    void run_tool(const std::function<void(const tool_progress&)>& tool, const QString& notice, bool hourglass);
    void apply_rights();
    db::connection& conn() const;

    db::connection* conn_;
    browse::prompts ask_;
    production_settings stored_;
    // The settings row as this window last read or wrote it.
    db::record_stamp stamp_;
};

}  // namespace production
