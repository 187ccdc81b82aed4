/*
 * Sets up what the item views share: name, title, direction, company and the attachments helper.
 */
#include "automation/item_views/item_dialog.h"

#include "automation/attachments/view_attachments.h"
#include "platform/db/connection.h"
#include "startup/login_state.h"

namespace automation::item_views {

item_dialog::item_dialog(const view_row& row, db::connection* conn, browse::prompts ask, QWidget* parent)
    : QDialog(parent), row_(row), conn_(conn), ask_(std::move(ask)) {
    setObjectName(row_.form);
    setWindowTitle(row_.caption);
    setLayoutDirection(Qt::RightToLeft);
    company_ = startup::login_state().active_company;
    // The helper asks for the connection at each use, through conn(), which falls back to the
    // shared one when none was passed in.
    files_ = std::make_unique<attachments::view_attachments>([this]() -> db::connection& { return this->conn(); },
                                                             ask_, this);
}

item_dialog::~item_dialog() = default;

db::connection& item_dialog::conn() const { return conn_ ? *conn_ : db::shared(); }

}  // namespace automation::item_views
