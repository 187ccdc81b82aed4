#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/list_page.h"
#include "production/formulas/record_form.h"
#include "production/formulas/machine_record.h"

#include <QWidget>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class item_grid;
}

namespace production {

// The machine card `tolid_machine`: the machine's boxes, the grid of the
// products it makes and the list tab, over the browse kit.
class machine_window : public QWidget, public machine_view {
public:
    explicit machine_window(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                            QWidget* parent = nullptr);
    ~machine_window() override;

    QTabWidget* SSTab1 = nullptr;
    QLineEdit *mserial = nullptr, *Mname = nullptr, *MNUMBER = nullptr, *mlatin = nullptr, *mnafar = nullptr;
    QLineEdit *mtolid = nullptr, *mtamam = nullptr, *mamval = nullptr, *mmoney = nullptr;
    QPlainTextEdit* mattach = nullptr;
    ui::item_grid* SSDBGrid1 = nullptr;  // the products
    ui::item_grid* SSDBGrid2 = nullptr;  // the machine list
    record_form record;
    QPushButton *&m_first = record.buttons.m_first, *&m_pre = record.buttons.m_pre, *&m_next = record.buttons.m_next,
                *&m_last = record.buttons.m_last;
    QPushButton *&m_append = record.buttons.m_append, *&m_update = record.buttons.m_update,
                *&m_cancel = record.buttons.m_cancel, *&m_delete = record.buttons.m_delete;

    browse::browse_controller& controller() { return *controller_; }

private:
    // machine_view
    machine_screen gather() const override;
    void display(const machine_screen& m) override;
    void clear() override;
    void begin_new() override;
    void focus(const QString& control) override;

    void build();
    void set_boxes_enabled(bool on);
    void show_boxes(const machine_screen& m);
    void refresh_list();
    db::connection& conn() const;

    db::connection* conn_;
    browse::prompts ask_;
    std::unique_ptr<machine_document> document_;
    std::unique_ptr<browse::browse_controller> controller_;
    browse::list_page list_page_{1};
    pick_list products_;
    QString parts_stamp_;   // the part master's change stamp products_ was read at
    QString tabag_, band_;  // kept from the machine shown, never on screen
};

}  // namespace production
