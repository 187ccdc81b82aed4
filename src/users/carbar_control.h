#pragma once

#include "platform/ui/grid/item_grid.h"
#include "users/activity_log.h"

#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

namespace db {
class connection;
}
namespace ui {
class date_box;
}

namespace users {

// The users' activity log: the rows of the shared action log carbar_control
// for a date range, of all users or one. It only reads; its delete button
// does nothing.
class carbar_control : public QWidget {
public:
    // Reads through `conn`, or through the shared connection when nullptr.
    explicit carbar_control(db::connection* conn = nullptr, QWidget* parent = nullptr);

    ui::date_box* mdate1;
    QPushButton* SSCommand1;
    ui::date_box* mdate2;
    QComboBox* list_carbar;
    QPushButton* m_calc;
    QPushButton* mm_delete;
    ui::item_grid* SSDBGrid1;

    // What the buttons do.
    void search();
    void copy_from_date();
    // The check made when the focus leaves the user box; false when refused
    // (the notice is shown and the focus goes back to the box).
    bool check_user_box();

    // The users of the drop-down, in its order.
    const std::vector<activity_user>& users() const { return users_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::connection& conn() const;
    void fill_users();

    db::connection* conn_;
    std::vector<activity_user> users_;
    bool refusing_ = false;
};

inline const QString carbar_control_caption = QStringLiteral("كنترل كاربران & امكانات");

}  // namespace users
