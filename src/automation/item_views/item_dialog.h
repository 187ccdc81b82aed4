#pragma once

#include "automation/item_views/item_view_load.h"
#include "automation/item_views/view_rows.h"
#include "platform/ui/browse/browse_controller.h"

#include <QDialog>
#include <memory>

namespace db {
class connection;
}
namespace automation::attachments {
class view_attachments;
}

// The dialog every item view stands on: named and titled by its row of the
// views' table, right to left, for the company active when it is made, with
// the attachments helper over its connection and the item it shows. A view
// builds its screen and loads its item in its own constructor.
//
//     class salary_slip_view : public item_dialog { ... };
//     salary_slip_view::salary_slip_view(...) : item_dialog(row, conn, std::move(ask), parent) { build(); load(); }
namespace automation::item_views {

class item_dialog : public QDialog {
public:
    ~item_dialog() override;

    const view_row& row() const { return row_; }
    const opened_item& item() const { return item_; }
    // The attachments helper (tests put their own print dialog in).
    attachments::view_attachments& files() { return *files_; }
    db::connection& conn() const;
    const browse::prompts& ask() const { return ask_; }

protected:
    item_dialog(const view_row& row, db::connection* conn, browse::prompts ask, QWidget* parent);

    const view_row row_;
    db::connection* conn_;
    browse::prompts ask_;
    int company_ = 0;
    std::unique_ptr<attachments::view_attachments> files_;
    opened_item item_;  // as the view's load read it
};

}  // namespace automation::item_views
