#pragma once

#include "automation/messaging/sender_kit.h"
#include "platform/messaging/smtp_mail.h"

class QCheckBox;
class QPlainTextEdit;
class QRadioButton;

namespace automation {

inline const QString email_form_caption = QStringLiteral("فرم ارسال ايميل");
inline const QString mail_empty_list_notice =
    QStringLiteral(" ليست آدرس ايميل ها خالي ميباشد .... ارسال امكان پذير نيست ");
inline const QString mail_no_subject_notice = QStringLiteral(" Subject وارد نشده است .... ارسال امكان پذير نيست ");
inline const QString mail_sent_notice = QStringLiteral(" ارسال گرديد ");
inline const QString mail_sending_caption = QStringLiteral("در حال ارسال ايميل ...");
inline const QString mail_failed_notice = QStringLiteral(" اشکالي در ارسال ايميل وجود دارد ");
inline const QString mail_cancelled_notice = QStringLiteral(" ارسال ايميل لغو شد و ايميل ارسال نشد ");
inline const QString mail_attachment_notice = QStringLiteral(" اشکالي در كپي به سرور وجود دارد ");
inline const QString mail_plain_auth_notice =
    QStringLiteral(" سرور ايميل ارتباط امن ندارد و رمز عبور بصورت آشکار ارسال نميگردد .... ارسال امكان پذير نيست ");
inline const QString mail_saved_notice = QStringLiteral(" ذخيره انجام گرديد ");

// The e-mail sender. Messages go by SMTP when sent; each is kept in
// mail_carbar_control: "unsent" while it is being handed to the server (the
// OUT BOX), then "sent" or "failed".
class email_form : public sender_window {
public:
    explicit email_form(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                        QWidget* parent = nullptr);

    QLineEdit* mdisplay_name;
    QLineEdit* mmail_address;
    QLineEdit* muser_name;
    QLineEdit* mpass_word;
    QLineEdit* mmail_server;
    QLineEdit* mmail_port;
    QCheckBox* mssl;
    QPushButton* update1;
    QPushButton* update2;
    QPushButton* mdelete2;
    QLineEdit* msubject;
    QPlainTextEdit* mbody;
    QRadioButton* mtext;
    QRadioButton* mhtml;
    QLineEdit* mfile_attach1;
    QLineEdit* mfile_attach2;
    QLineEdit* mfile_attach3;
    QPushButton* mfind1;
    QPushButton* mfind2;
    QPushButton* mfind3;
    QRadioButton* mTO;
    QRadioButton* mCC;
    QRadioButton* mBCC;
    QLineEdit* mto_text;
    QLineEdit* mcc_text;
    QLineEdit* mbcc_text;
    QRadioButton* moutbox;
    QRadioButton* msent;
    QRadioButton* munsent;
    ui::item_grid* SSDBGrid2;
    QPushButton* m_calc1;
    QPushButton* m_delete;

    void send();
    void save_company_settings();
    // The user's own settings, which stand in for the company's when they
    // name a sender; clearing them brings the company's back at the next
    // opening.
    void save_user_settings();
    void clear_user_settings();
    void list_log();
    void clear_log();
    // Certificate authorities trusted beside the system's (a PEM file), in
    // place of messaging.ini's smtp_ca.
    void set_ca_file(const QString& path) { ca_file_ = path; }

    // The message the send would hand over now.
    messaging::mail_message message() const;

private:
    bool check_account(const QString& tail);
    // The account and message boxes by settings column (without the
    // personal settings' "mail_" prefix).
    QVariantMap account_values() const;
    // Keeps a typed password as the secret `name`; an empty box keeps the
    // secret now in use. False when the settings file cannot be written.
    bool keep_password(const QString& name);
    void choose_attachment(QLineEdit* box);
    void field_chosen();
    QString ca_file_;
    // The secret the password comes from: the company's, or the user's own
    // when the personal settings apply.
    QString secret_name_;
};

}  // namespace automation
