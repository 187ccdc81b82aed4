#pragma once

// The management dashboard `hasab_dashbord`: one company's figures, read
// only: bank balances, cheques, the persons' detail accounts, the latest
// invoices with their state in the tax system, the sales and purchase
// totals, the customers' and suppliers' balances, payroll totals, and the
// production tab's captions. A child window of the main window, opened by
// it once per user after login and by its dashboard button. The figures are
// read at load and after each choice of a company, in the background: the
// window shows at once and each panel fills as its figures arrive.

#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/report/background_work.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace db {
class connection;
}
namespace ui {
class data_combo;
class item_grid;
}

namespace viewers::accounting {

class hasab_dashbord : public QWidget {
public:
    explicit hasab_dashbord(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                            QWidget* parent = nullptr);

    QTabWidget* SSTab1 = nullptr;
    ui::item_grid *SSDBGrid1 = nullptr, *SSDBGrid2 = nullptr, *SSDBGrid3 = nullptr, *SSDBGrid4 = nullptr,
                  *SSDBGrid5 = nullptr, *SSDBGrid6 = nullptr, *SSDBGrid7 = nullptr, *SSDBGrid9 = nullptr,
                  *SSDBGrid10 = nullptr, *SSDBGrid11 = nullptr, *SSDBGrid12 = nullptr, *SSDBGrid13 = nullptr,
                  *SSDBGrid14 = nullptr;
    ui::data_combo *list_company = nullptr, *tolid_list = nullptr;
    QComboBox* mmonth = nullptr;
    QCheckBox* amroz2 = nullptr;
    QLabel *Label7 = nullptr, *Label13 = nullptr;
    QPlainTextEdit* mhelp = nullptr;
    QLineEdit *sale_final = nullptr, *sale = nullptr, *sale_return_final = nullptr, *sale_return = nullptr,
              *kharid_final = nullptr, *kharid = nullptr, *kharid_return_final = nullptr, *kharid_return = nullptr;

    int chosen_company() const { return company_; }
    const QString& cut_off() const { return cut_off_; }
    // The caption over a panel grid.
    QString caption_of(const ui::item_grid* grid) const;
    // Whether a panel is enlarged over its tab.
    bool enlarged(const ui::item_grid* grid) const;

    // Reads every panel again for the chosen company, in the background: the
    // panels fill one by one while the window answers.
    void refresh(int = 0);
    // Whether the panels are still being read.
    bool filling() const { return fill_.running(); }
    // A choice of the company list's row `row`.
    void choose_company(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::connection& conn() const;
    void build();
    void load();
    QString information(const QString& company_name) const;
    void toggle(ui::item_grid* grid);
    void set_caption(ui::item_grid* grid, const QString& text);

    db::connection* conn_;
    browse::prompts ask_;
    int company_ = 1;
    QString cut_off_;
    bool activated_ = false;
    ui::item_grid* enlarged_ = nullptr;
    ui::background_work fill_;
};

}  // namespace viewers::accounting
