#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QWidget>
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;

namespace db {
class connection;
}
namespace ui {
class item_grid;
struct drop_down;
}  // namespace ui

namespace cartable::personal {

// The send-message window messager ("فرم ارسال پيام"), a child window of
// the main window opened by the toolbar button MESSAGE_CARBAR: the text,
// one file, the recipients picked from the company's users (typed keys do
// nothing in their grid) or all of them at once, and the send. After a send
// the window keeps what it holds, so the same message can go again.
class messager : public QWidget {
public:
    explicit messager(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                      QWidget* parent = nullptr);

    QLineEdit* mmessage;
    QLineEdit* mpath;
    QPushButton* SSCommand7;
    ui::item_grid* SSDBGrid1;
    QPushButton* SSDBCommand1;
    QLineEdit* mactive_user_name;
    QPushButton* ok;
    QPushButton* anseraf;

    // The buttons' work.
    void send_message();
    void choose_file();
    void add_all_users();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::connection& conn() const;
    void refuse(const QString& text, const QString& focus);

    db::connection* conn_;
    browse::prompts ask_;
    std::vector<QStringList> users_;
};

}  // namespace cartable::personal
