#pragma once

#include "platform/db/row_set.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/list_page.h"
#include "platform/ui/browse/record_buttons.h"
#include "platform/ui/grid/item_grid.h"
#include "production/daily/line_sheet.h"
#include "production/formulas/part_cells.h"
#include "production/formulas/record_form.h"

#include <optional>

#include <QWidget>

class QFormLayout;
class QLineEdit;
class QTabWidget;

namespace production {

// The window of a line sheet: an entry page with the record buttons, the
// number box, the header the form adds, the line grid and the notes; a list
// page with every sheet. New, save, cancel and delete stay disabled for a
// user without the production update right, from the load on and at every
// activation. Esc does not close it.
class sheet_window : public QWidget, protected sheet_view {
public:
    struct design {
        QString form;     // the window's name, and its grid layout file
        QString caption;
        const sheet_kind* kind = nullptr;
        std::vector<ui::grid_column> lines;  // SSDBGRID1, one per kind column
        std::vector<ui::grid_column> list;   // SSDBGrid4, fields of the list rows
        int list_key_column = 0;             // the list column holding the number
        bool find_box = false;               // a double click on the number finds
        QString attach_name = QStringLiteral("mattach");
        // The parts the code and name cells accept: read when a cell first
        // wants them, and again whenever the part table's change stamp has
        // moved (refreshed, also when it moved between the load and then).
        std::function<std::shared_ptr<const part_offer>(db::connection&, bool refreshed)> parts;
        // F9 in the line grid narrows the name list to the active products
        // whose name contains the current line's name.
        bool f9_narrows_names = false;
    };

    sheet_window(design d, db::connection* conn, browse::prompts ask, QWidget* parent);
    ~sheet_window() override;

    using QWidget::show;
    browse::browse_controller& controller() { return controller_; }
    bool activated() const { return activated_; }

    QTabWidget* SSTab1 = nullptr;
    QLineEdit* mserial = nullptr;
    QLineEdit* mfind_sanad = nullptr;
    QLineEdit* mattach = nullptr;
    ui::item_grid* SSDBGRID1 = nullptr;
    ui::item_grid* SSDBGrid4 = nullptr;
    QPushButton *m_first, *m_pre, *m_next, *m_last, *m_append, *m_update, *m_cancel, *m_delete, *m_exit;

protected:
    // The header frame, where the form lays out its boxes.
    QFormLayout* header() const { return header_; }
    // Called by the form once its header is built: the lists, the rights
    // and the record to open (`start`, else the last one).
    void open(const std::optional<QVariant>& start = std::nullopt);

    virtual void gather_header(sheet_screen& s) const = 0;
    virtual void show_header(const sheet_screen& s) = 0;
    // Empties the header boxes: for the empty screen, or for New.
    virtual void clear_header(bool for_new) = 0;
    // The boxes empty_file disables and New enables.
    virtual QList<QWidget*> header_inputs() const = 0;
    // Where New puts the focus.
    virtual QWidget* first_input() const = 0;
    // New keeps the lines on screen (the monthly form's "do not clear").
    virtual bool keep_lines_on_new() const { return false; }
    virtual db::row_set list_rows() = 0;

    db::connection& conn() const;
    const browse::prompts& prompts() const { return ask_; }
    int company() const;
    void notice(const QString& text) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The sheet_view side.
    sheet_screen gather() const override;
    QString shown_serial() const override;
    void show(const sheet_screen& s) override;
    void show_serial(const QString& serial) override;
    void clear() override;
    void begin_new() override;
    void focus(const QString& control, int line) override;

    void build();
    void set_inputs_enabled(bool on);
    void refresh_list();
    void find();
    void read_parts(bool refreshed);
    // The part list as a drop-down opens: read at its first opening, and
    // again first when the part table's stamp has moved.
    void check_parts_stamp();
    void attach_part_lists(std::vector<ui::grid_column>& lines);
    void narrow_names();

    design design_;
    db::connection* conn_;
    browse::prompts ask_;
    sheet_document doc_;
    browse::browse_controller controller_;
    record_form record_;
    std::shared_ptr<const part_offer> parts_;  // none before a cell first wants it
    std::optional<std::vector<int>> narrowed_;  // the name list's rows after F9
    QString parts_stamp_;
    browse::list_page pages_;
    QFormLayout* header_ = nullptr;
    bool activated_ = false;
};

}  // namespace production
