#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace db {
class connection;
}
namespace schema {
class catalogue;
}
namespace ui {
class data_combo;
class date_box;
class item_grid;
}  // namespace ui
namespace automation::referral {
class referral_grid;
struct referral_lists;
}  // namespace automation::referral

// The report sender dabir_auto_car_report: the main window's export box
// "Send To Auto" writes the previewed report's pages into the hand-over
// folder and shows it modally. The user picks a subject, types the request
// and collects the recipients; OK sends the pages as one workflow item into
// their cartables. However it closes, the hand-over folder is emptied.
namespace automation::report_sender {

class dabir_auto_car_report : public QDialog {
public:
    explicit dabir_auto_car_report(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                                   QWidget* parent = nullptr);
    ~dabir_auto_car_report() override;

    ui::date_box* mdate = nullptr;
    ui::data_combo* mmozoh = nullptr;
    QLineEdit* mm_mozoh = nullptr;  // hidden: the subject last chosen
    QLineEdit* mattach = nullptr;
    ui::item_grid* SSDBGrid1 = nullptr;
    QPushButton* L_carbar = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* anseraf = nullptr;
    QListWidget* File1 = nullptr;
    QLineEdit* mserial = nullptr;  // hidden: the item's number once sent
    QLabel* attach = nullptr;
    QLabel* image_nameh = nullptr;

    referral::referral_grid& referral() const { return *referral_; }
    // The check before the send: the first failure shown, false.
    bool chk_sanad();
    // OK: the check, then the send; the dialog closes after it.
    void send();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void build();
    void load();
    db::connection& conn() const;

    db::connection* conn_;
    browse::prompts ask_;
    std::shared_ptr<const referral::referral_lists> lists_;
    referral::referral_grid* referral_ = nullptr;
    QString subject_filter_;  // F9's filter of the subject list's next opening
};

// Registers the form dabir_auto_car_report and declares what it writes.
void register_report_sender(schema::catalogue& tables);

}  // namespace automation::report_sender
