#pragma once

#include "automation/messaging/sender_kit.h"

class QLabel;

namespace automation {

inline const QString fax_form_caption = QStringLiteral("فرم ارسال فکس");
inline const QString fax_empty_list_notice = QStringLiteral(" ليست آدرس فکس ها خالي ميباشد .... ارسال امكان پذير نيست ");
inline const QString fax_done_notice = QStringLiteral(" اطلاعات به مديريت فکس ويندوز انتقال پيدا کرد ");
inline const QString fax_failed_notice = QStringLiteral(" اشکالي در ارسال فکس وجود دارد ");
inline const QString fax_view_failed_notice = QStringLiteral(" اشکالي در نمايش تصوير وجود دارد ");

// The fax sender: the job goes to the fax service's spool folder, or to
// its command when the installation names one.
class fax_form : public sender_window {
public:
    explicit fax_form(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                      QWidget* parent = nullptr);

    QLineEdit* mdisplay_name;
    QLineEdit* mmail_address;
    QLineEdit* mssl;
    QLineEdit* mfile_attach1;
    QPushButton* mfind1;
    QPushButton* mview;
    QLabel* ImgEdit1;
    send_log_tab* log;

    void send();
    void view_file();
    void save_settings();

protected:
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace automation
