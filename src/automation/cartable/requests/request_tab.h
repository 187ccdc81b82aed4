#pragma once

#include "automation/cartable/requests/request_logic.h"
#include "automation/cartable/requests/request_lists.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/row_list.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace db {
class connection;
}
namespace ui {
struct drop_down;
class data_combo;
class date_box;
class item_grid;
}  // namespace ui
namespace automation::referral {
class referral_grid;
struct referral_lists;
}  // namespace automation::referral

namespace cartable::requests {

// How the tab talks to the user: the notice box, the two questions (the
// large one shows a request's sentence), the short notice and the error
// report.
struct request_prompts {
    std::function<void(const QString&)> notice;
    std::function<bool(const QString&)> ask;
    std::function<bool(const QString&)> ask_big;
    std::function<void(const QString&)> short_notice;
    std::function<void(const db::db_error&)> error;
    static request_prompts standard();
};

// The cartable's tab "برگه درخواست": the page strip SSTab2 with the eight
// request sheets above the shared subject box, attached-file grid and
// recipient grid, and the send button arja, which tests the user's right to
// the page shown and sends it. A sent request becomes a pending item in each
// recipient's cartable; a refused, declined or failed send leaves the page as
// it was.
class request_tab : public QWidget {
public:
    request_tab(db::connection* conn, request_prompts prompts, QWidget* parent = nullptr);
    ~request_tab() override;

    // Reads the user's row and the lists, as the cartable opens.
    void load();

    QTabWidget* SSTab2;
    // Leave.
    QLineEdit* person_mor;
    QLineEdit* person_name_mor;
    QComboBox* mmor;
    QLineEdit* mday;
    QLineEdit* mclock;
    ui::date_box* mdate1_mor;
    ui::date_box* mdate2_mor;
    QPlainTextEdit* mattach_mor;
    // Advance.
    QLineEdit* person_mos;
    QLineEdit* person_name_mos;
    QComboBox* mmos;
    QLineEdit* mmoney_mos;
    QPlainTextEdit* mattach_mos;
    // Loan.
    QLineEdit* person_vam;
    QLineEdit* person_name_vam;
    QComboBox* mvam;
    QLineEdit* mmoney_vam;
    QLineEdit* magsat_vam;
    QPlainTextEdit* mattach_vam;
    // Free request.
    QPlainTextEdit* mattach_nameh;
    QPushButton* SSCommand5;
    // Mission.
    QLineEdit* person_mar;
    QLineEdit* person_name_mar;
    ui::data_combo* mmar;
    QLineEdit* mday_mar;
    QLineEdit* mclock_mar;
    QLineEdit* mminute_mar;
    ui::date_box* mdate1_mar;
    ui::date_box* mdate2_mar;
    QPlainTextEdit* mattach_mar;
    // Money.
    QLineEdit* mmoney;
    ui::data_combo* mcenter;
    ui::data_combo* mprojeh;
    ui::data_combo* mgharar;
    QPlainTextEdit* mattach_money;
    // Goods and purchase.
    QComboBox* vahead_REQUEST;
    QComboBox* person_list_vahead;
    ui::item_grid* SSDBGrid_list_request;
    QPlainTextEdit* mattach_request;
    QComboBox* vahead_kharid;
    QComboBox* person_list_kharid;
    ui::item_grid* SSDBGrid_list_kharid;
    QPlainTextEdit* mattach_kharid;
    // Shared by the pages.
    ui::data_combo* mmozoh_nameh;
    QPushButton* SSCommand;
    ui::item_grid* SSDBGrid6;
    QPushButton* SSCommand3;
    ui::item_grid* SSDBGrid_nameh;
    QPushButton* L_carbar;
    QPushButton* arja;

    page shown_page() const;
    // The send button: the right of the page shown, then its send.
    void send();
    const line_flags& flags(page p) const { return p == page::purchase ? purchase_flags_ : goods_flags_; }
    automation::referral::referral_grid* referrals() const { return referral_.get(); }

    // The line grids' columns.
    enum line_column { line_part, line_part_name, line_quantity, line_center, line_projeh, line_gharar,
                       line_description, line_columns };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::connection& conn() const;
    void build();
    QWidget* build_leave();
    QWidget* build_advance();
    QWidget* build_loan();
    QWidget* build_free();
    QWidget* build_mission();
    QWidget* build_money();
    QWidget* build_goods(bool purchase);
    QWidget* build_shared();
    void page_changed();
    void open_subject_editor();
    void file_button(int row, int column);
    void show_file();
    void refuse(const refusal& r);
    shared_fields shared() const;
    personnel_fields personnel(page p) const;
    goods_fields goods(page p) const;
    bool send_personnel_page(page p);
    bool send_money_page();
    bool send_free_page();
    bool send_goods_page(page p);
    // Reads the attached files and runs `send` with them on a connection of
    // its own behind the progress bar, the window answering. False when the
    // user cancelled (nothing stays), a file could not be read (refused) or
    // the database failed (its error shown).
    using file_send = std::function<void(db::connection&, std::vector<automation::workflow::attached_file>)>;
    bool send_with_files(const file_send& send);
    void clear_shared(bool subject);

    db::connection* conn_;
    request_prompts ask_;
    std::shared_ptr<const automation::referral::referral_lists> lists_;
    std::unique_ptr<automation::referral::referral_grid> referral_;
    std::optional<member_row> member_;
    line_flags goods_flags_, purchase_flags_;
    // The parts, shared by the code and name cells of both line grids.
    // The part list read beside the window, and as the part cells last took it.
    parts_aside part_read_;
    ui::row_list parts_;
    const ui::row_list& parts();
    std::vector<std::shared_ptr<const ui::drop_down>> part_lists_;
    std::vector<QStringList> centers_, projects_, contracts_;
    QString project_stamp_;   // the projects' change stamp when last read
    QString subject_filter_;  // the F9 filter of the subject list's next opening
    QWidget* shared_box_ = nullptr;
    QHBoxLayout* recipients_row_ = nullptr;
};

}  // namespace cartable::requests
