#pragma once

#include "automation/messaging/sender_kit.h"
#include "platform/messaging/sms_transports.h"

#include <QVariantMap>
#include <atomic>
#include <functional>

class QTabWidget;

namespace automation {

inline const QString sms_form_caption = QStringLiteral("فرم ارسال اس ام اس");
inline const QString sms_empty_list_notice =
    QStringLiteral(" ليست شماره موبايلها خالي ميباشد .... ارسال امكان پذير نيست ");
inline const QString sms_no_transport_notice =
    QStringLiteral(" يکي از روشهاي ارسال بايد انتخاب گردد .... ارسال امكان پذير نيست ");
inline const QString sms_sending_caption = QStringLiteral("در حال ارسال اس ام اس ...");
inline const QString sms_done_notice = QStringLiteral(" ارسال انجام شد ");
inline const QString sms_failed_notice = QStringLiteral(" اشکالي در ارسال اس ام اس وجود دارد ");
inline const QString sms_file_made_tail = QStringLiteral(" براي ارسال از طريق برنامه خارجي مودم ايجاد گرديد ");
inline const QString port_opened_notice = QStringLiteral(" ارتباط ايجاد گرديد ");
inline const QString port_not_opened_notice = QStringLiteral(" ارتباط ايجاد نگرديد ");
inline const QString sms_action_word = QStringLiteral("ارسال SMS");
inline const QString feature_missing_notice = QStringLiteral(" در اين برنامه امکان استفاده از اين قابليت وجود ندارد ");
inline const QString plain_gateway_question =
    QStringLiteral(" ارتباط با سرويس اينترنتي رمزنگاري نشده است و نام کاربري و رمز عبور قابل مشاهده خواهد بود ..... ادامه ");

// The transport entries, in the box's order.
const QStringList& sms_transports();

// The SMS sender.
class sms_form : public sender_window {
public:
    explicit sms_form(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                      QWidget* parent = nullptr);
    ~sms_form() override;

    QComboBox* mselect_sms;
    QLineEdit* msubject;
    QTabWidget* SSTab2;
    QComboBox* mMode;
    QComboBox* mProtocol;
    QLineEdit* mParameter;
    QPushButton* cmdConnect1;
    QLineEdit* mport;
    QPushButton* SSCommand1;
    QTabWidget* SSTab3;
    QLineEdit* mcarbar1;
    QLineEdit* mpassword1;
    QPushButton* SSCommand2;
    QPushButton* SSCommand3;
    send_log_tab* log;

    void send();
    void open_port();
    void copy_template();
    void append_template();
    // Writes the settings row (and the gateway password to the protected
    // settings file); done by the close.
    void save_settings();

    messaging::at_modem& modem() { return modem_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // What a run beside the window did: the log texts of the messages that
    // went, whether one failed, and false `finished` when the user stopped it.
    struct sms_run {
        std::vector<QString> sent;
        bool failed = false;
        bool finished = true;
    };
    // Walks `rows` on a thread of its own behind the bar, `begin` first
    // when given, `one` per row; the run ends at the first failure or cancel.
    sms_run send_aside(const std::vector<messaging::recipient>& rows,
                       const std::function<void(const std::atomic<bool>&)>& begin,
                       const std::function<void(const messaging::recipient&, const std::atomic<bool>&)>& one);
    // Logs what went under the run's one stamp and says how it ended.
    void finish_run(const sms_run& run, const QString& stamp);
    void send_by_modem(const std::vector<messaging::recipient>& rows, const QString& stamp);
    void send_by_gateway(const std::vector<messaging::recipient>& rows, const QString& stamp);
    void write_modem_program_file(const std::vector<messaging::recipient>& rows);

    messaging::at_modem modem_;
    bool saved_ = false;
    bool sending_ = false;
};

}  // namespace automation
