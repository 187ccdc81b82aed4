#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/grid/item_grid.h"
#include "production/settings/transfer_files.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace db {
class connection;
}

namespace production {

// What one transfer window is: its name, caption, set and the columns its
// grid shows of the header rows.
struct transfer_window_spec {
    QString name;
    QString caption;
    const transfer::set_spec* set = nullptr;
    std::vector<ui::grid_column> columns;
    // The range boxes <prefix>1 and <prefix>2 and the label before them.
    QString range_prefix = QStringLiteral("mtolid");
    QString range_label = QStringLiteral("از برگه");
    // The grid's part_name column shows the company's name of the part; the
    // export leaves out a definition whose part the company lacks.
    bool part_names = false;
    // The warehouse program's formulas: only new products, counted, logged.
    bool warehouse = false;
};

transfer_window_spec card_export_spec();
transfer_window_spec card_import_spec();
transfer_window_spec daily_export_spec();
transfer_window_spec daily_import_spec();
transfer_window_spec product_export_spec();
transfer_window_spec product_import_spec();
transfer_window_spec semi_finished_export_spec();
transfer_window_spec semi_finished_import_spec();
transfer_window_spec quality_export_spec();
transfer_window_spec quality_import_spec();
transfer_window_spec stock_import_spec();

// The grid of both window kinds: the listed header rows, read only, with the
// main window's record position boxes following its current row.
class transfer_window_base : public QWidget {
public:
    ui::item_grid* SSDBGrid1 = nullptr;
    QPushButton* m_calc = nullptr;
    QPushButton* update = nullptr;

protected:
    transfer_window_base(transfer_window_spec spec, db::connection* conn, browse::prompts ask, QWidget* parent);
    // Lists the rows in one step of the grid; `progress` (when given) is told
    // how many rows are made and may cancel: false then, and the grid stays empty.
    bool show_rows(const db::xml_rowset& rows, bool known_parts_only,
                   const std::function<bool(int done, int total)>& progress = {});
    db::connection& conn() const;

    transfer_window_spec spec_;
    db::connection* conn_;
    browse::prompts ask_;
    std::vector<db::xml_rowset> listing_;
};

// An export window (tolid_barg_export, tolid_gelvar_export): the range of
// numbers, the listing and the writing of the set into the exchange folder.
class transfer_export_window : public transfer_window_base {
public:
    explicit transfer_export_window(transfer_window_spec spec, db::connection* conn = nullptr,
                                    browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);

    QLineEdit* from_box = nullptr;  // mtolid1 or mserial1
    QLineEdit* to_box = nullptr;
    QPushButton* SSCommand1 = nullptr;

    void list();
    // True when the set was written.
    bool write();
};

// An import window (tolid_barg_import, tolid_gelvar_import): the folder of a
// set, its listing, the checks and the writing into the active company.
class transfer_import_window : public transfer_window_base {
public:
    explicit transfer_import_window(transfer_window_spec spec, db::connection* conn = nullptr,
                                    browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);

    QLineEdit* file_path = nullptr;
    QPushButton* mfind = nullptr;
    QCheckBox* repeat = nullptr;  // the formula sets only
    // The writing button: `update`, in the warehouse import `m_save`.

    void choose_folder();
    void list();
    // True when the rows were appended.
    bool write();

    // The folder picker; answers the chosen folder, or nothing when cancelled.
    // The program's is the picker find_dir; tests put their own here.
    static std::function<std::optional<QString>()>& folder_picker();

protected:

private:
    bool checked(const QString& nothing_listed);
    bool write_new_products();
    void apply_rights();
};

}  // namespace production
