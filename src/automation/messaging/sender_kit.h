#pragma once

#include "platform/messaging/recipients.h"
#include "platform/ui/browse/browse_controller.h"
#include "users/activity_log.h"

#include <QWidget>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace db {
class connection;
}
namespace ui {
class date_box;
class item_grid;
}

// What the three senders share: the window with its settings, send and
// reports tabs, the recipient list with its hand-over and list files, and
// the send log of a date range and user.
namespace automation {

inline const QString sure_question = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ");
inline const QString no_rows_notice = QStringLiteral(" اطلاعاتي مشخص نشده است ... ");
inline const QString no_export_folder_notice =
    QStringLiteral(" محلي براي انتقال فايلها در نظر گرفته نشده است لطفا به فرم تعريف كاربر مراجعه نماييد ");
inline const QString file_word = QStringLiteral(" فايل ");
inline const QString saved_word = QStringLiteral(" ذخيره شد ");
inline const QString moved_notice = QStringLiteral(" اطلاعات منتقل گرديد ");
inline const QString save_failed_notice = QStringLiteral(" اشکالي در ذخيره اطلاعات وجود دارد ");
inline const QString load_failed_notice = QStringLiteral(" اشکالي در انتخاب فايل وجود دارد ");
inline const QString clear_question = QStringLiteral(" اسناد بطور كامل حذف ميگردند ..... ادامه");
inline const QString cleared_notice = QStringLiteral(" اسناد حذف شدند ");
inline const QString not_possible_tail = QStringLiteral(" .... ارسال امكان پذير نيست ");

// The log tab of the SMS and fax senders.
class send_log_tab : public QWidget {
public:
    struct column {
        QString field, caption;
    };
    send_log_tab(db::connection& conn, QString table, std::vector<column> columns, QString layout_name,
                 browse::prompts ask, QWidget* parent);
    // The tab filling `page`, its grid showing a sender's `own` columns and
    // then those every log shows: the remark, the serial, the user and the
    // time of the sending.
    static send_log_tab* fill(QWidget* page, db::connection& conn, QString table, std::vector<column> own,
                              QString layout_name, browse::prompts ask);

    ui::date_box* mdate1;
    ui::date_box* mdate2;
    QComboBox* list_carbar;
    ui::item_grid* SSDBGrid2;
    QPushButton* m_calc1;
    QPushButton* m_delete;

    void list_log();
    void clear_log();
    bool check_user_box();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::connection& conn_;
    QString table_;
    std::vector<column> columns_;
    browse::prompts ask_;
    std::vector<users::activity_user> users_;
    bool refusing_ = false;
};

// The boxes and buttons the senders' pages are made of: a text box named
// `name` of at most `length` characters (0: no limit), and a button named
// `name` with its text and tool tip.
QLineEdit* sender_box(const char* name, int length, QWidget* parent);
QPushButton* sender_button(const char* name, const QString& text, const QString& tip, QWidget* parent);

// A sender window: the tab control SSTab1 with the settings page (filled by
// the sender), the send page with the recipient list and its buttons, and
// the reports page (filled by the sender).
class sender_window : public QWidget {
public:
    sender_window(db::connection* conn, messaging::list_kind kind, const QString& name, const QString& caption,
                  browse::prompts ask, QWidget* parent);

    QTabWidget* SSTab1;
    QWidget* settings_page;
    QWidget* send_page;
    QWidget* reports_page;
    ui::item_grid* SSDBGrid1;
    QPushButton* m_calc;
    QPushButton* update;
    QPushButton* find;
    QLineEdit* mfile_file;

    // The list as the send walks it, first row to last, each cell trimmed.
    std::vector<messaging::recipient> recipients() const;
    void append_recipients(const std::vector<messaging::recipient>& rows);
    // Fills the list from the opener's hand-over (at load only).
    void fill_from_handover();
    void save_list();
    // Appends the rows of a list file (the picker's choice when `path` is
    // not given).
    void load_list(const QString& path);
    void load_list_from_picker();

protected:
    db::connection& conn() const;
    // Puts the window at the top, centred for its zoomed width.
    void place();
    QVBoxLayout* send_buttons;
    browse::prompts ask_;

private:
    db::connection* conn_;
    messaging::list_kind kind_;
    int address_col_ = 0, name_col_ = 1, text_col_ = -1, number_col_ = 2;
};

}  // namespace automation
