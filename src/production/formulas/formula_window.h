#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/list_page.h"
#include "production/formulas/record_form.h"
#include "production/formulas/formula_document.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class item_grid;
}

namespace production {

struct formula_lists;

// What differs between the three formula windows besides their record kind.
struct formula_window_design {
    QString form;        // tolid_product, tolid_product_kayf, tolid_product_doreh
    QString caption;
    const formula_kind* kind;
    bool fee_box = false;   // the fee suggestion
    bool copy = false;      // the copy button
    bool final_button = false;
    bool store_button = false;  // the store definition under the materials
    double* record_to_show = nullptr;  // the opener's entry value, 0 for none
};
const formula_window_design& product_window();
const formula_window_design& quality_window();
const formula_window_design& stage_window();

// A formula window: the head, the materials grid (and for products the waste
// grid), the five cost boxes, the totals and the list tab, over the browse
// kit and the formula document. The three windows differ only by their
// design row.
class formula_window : public QWidget, public formula_view {
public:
    explicit formula_window(const formula_window_design& design, db::connection* conn = nullptr,
                            browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);
    ~formula_window() override;

    // Controls, by the system's names.
    QTabWidget* SSTab1 = nullptr;
    QLineEdit* mserial = nullptr;
    QLineEdit* mpart_code = nullptr;
    QComboBox* part_list = nullptr;
    QComboBox* doreh_list = nullptr;
    QCheckBox* mcontrol_red = nullptr;
    QCheckBox* mcontrol_green = nullptr;
    ui::item_grid* SSDBGRID1 = nullptr;
    ui::item_grid* SSDBGrid8 = nullptr;
    ui::item_grid* SSDBGrid5 = nullptr;
    ui::item_grid* SSDBGrid4 = nullptr;
    QTabWidget* SSTab3 = nullptr;
    QLineEdit* mattach = nullptr;
    QLineEdit* mamal_s = nullptr;
    QLineEdit* msarbar_s = nullptr;
    QLineEdit* mastah_s = nullptr;
    QLineEdit* msayar_s = nullptr;
    QLineEdit* mmali_s = nullptr;
    QLineEdit* SUM_AMOUNT = nullptr;
    QLineEdit* SUM_EXPENSE = nullptr;
    QLineEdit* sum_TAMAM = nullptr;
    QLineEdit* sum_period = nullptr;
    QComboBox* no_ravash = nullptr;
    QPushButton* SSCommand3 = nullptr;
    QPushButton* SSCommand5 = nullptr;  // the part definition
    QPushButton* SSCommand1 = nullptr;  // the store definition
    QPushButton* m_exit = nullptr;
    QPushButton* final = nullptr;
    QPushButton* m_copy_sanad = nullptr;
    QLineEdit* copy_sanad = nullptr;
    QLineEdit* mfind_sanad = nullptr;
    QLineEdit* mfind_part = nullptr;
    record_form record;
    QPushButton *&m_first = record.buttons.m_first, *&m_pre = record.buttons.m_pre, *&m_next = record.buttons.m_next,
                *&m_last = record.buttons.m_last;
    QPushButton *&m_append = record.buttons.m_append, *&m_update = record.buttons.m_update,
                *&m_cancel = record.buttons.m_cancel, *&m_delete = record.buttons.m_delete;

    browse::browse_controller& controller() { return *controller_; }
    const formula_document& document() const { return *document_; }
    // The material lines as the last display read them (what the product
    // card prints); lines typed since then are not among them.
    const std::vector<material_line>& shown_materials() const { return shown_materials_; }

    // The notes the fee suggestion and the copy run.
    void suggest_fees_now();
    void copy_formula(const QString& number);
    void find_number(const QString& number);
    void find_code(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // formula_view
    formula_screen gather() const override;
    QString shown_serial() const override;
    void display(const formula_screen& f, const formula_totals_text& totals) override;
    void clear() override;
    void begin_new() override;
    // The product and its period emptied, no name picked.
    void clear_part_picks();
    void focus(const QString& control, int line) override;

    formula_screen on_screen() const;
    void build();
    // The record to show at opening (the one asked for, else the last).
    void open_first_record();
    void fill_lists();
    void refresh_part_lists();
    // The picker's list put in at its first use; shown from the offer held.
    void take_products();
    void show_products(bool again);
    void show_totals(const formula_totals_text& t);
    void material_changed(int row, int column);
    void grid_left();
    void mark_clicked(bool red, bool checked);
    void product_left();
    // F9 in the product box: the list narrowed to the products whose name
    // holds each of the first three words typed; a choice or the closing of
    // the list shows every product again.
    void narrow_products();
    void show_every_product();
    // The part or store master, for a user holding the store base-data right.
    void open_definition(const QString& form);
    void refresh_list();
    db::connection& conn() const;

    const formula_window_design& design_;
    db::connection* conn_;
    browse::prompts ask_;
    std::unique_ptr<formula_document> document_;
    std::unique_ptr<browse::browse_controller> controller_;
    browse::list_page list_page_{0};
    bool filling_ = false;
    bool opened_ = false;  // the first record shown
    QString picked_name_;  // the product picked last (mpart)
    std::unique_ptr<formula_lists> lists_;
    std::vector<material_line> shown_materials_;
};

}  // namespace production
