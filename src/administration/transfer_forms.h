#pragma once

#include "administration/transfer_run.h"
#include "administration/year_move.h"
#include "platform/ui/browse/browse_controller.h"

#include <QComboBox>
#include <QWidget>
#include <functional>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class item_grid;
}

namespace administration {

inline const QString new_year_caption = QStringLiteral("فرم انتقال اطلاعات پايه به سال مالي ديگر & امكانات");
inline const QString new_year_company_caption =
    QStringLiteral("فرم انتقال اطلاعات پايه به شركت فعال ديگر & امكانات");
inline const QString new_server_caption = QStringLiteral("فرم انتقال اطلاعات پايه به سرور ديگر & امكانات");

inline const QString no_year_notice = QStringLiteral(" سال مورد نظر وارد نشده است ");
inline const QString current_year_notice = QStringLiteral(" سال مورد نظر نميتواند سال جاري باشد ");
inline const QString missing_year_notice = QStringLiteral(" سال مورد نظر وجود ندارد ");
inline const QString nothing_chosen_notice = QStringLiteral(" موردي براي انتقال انتخاب نشده است ");
inline const QString no_target_company_notice = QStringLiteral(" شركت مورد نظر وارد نشده است ");
inline const QString current_company_notice = QStringLiteral(" شركت مورد نظر نميتواند شركت جاري باشد ");
inline const QString undefined_company_notice = QStringLiteral(" شركت مورد نظر تعريف نشده است ");
inline const QString no_server_notice = QStringLiteral(" سرور مورد نظر وارد نشده است ");
inline const QString current_server_notice = QStringLiteral(" سرور مورد نظر نميتواند سرور جاري باشد ");
inline const QString year_not_on_server_notice = QStringLiteral(" سال مورد نظر  بر روي سرور مورد نظر وجود ندارد ");
inline const QString company_not_on_server_notice =
    QStringLiteral(" شركت مورد نظر بر روي سرور مورد نظر تعريف نشده است ");
inline const QString server_unreachable_notice =
    QStringLiteral(" اشکالي وجود دارد .... امکان ارتباط با سرور مورد نظر وجود ندارد ");
inline const QString transfer_no_access_notice = QStringLiteral(" امکان دسترسي نداريد ");
inline const QString transfer_first_question =
    QStringLiteral(" انتقال اطلاعات ممكن است صدمات جبران ناپذيري به اطلاعات مقصد وارد نمايد حتما قبل از انتقال "
                   "اطلاعات از اطلاعات مقصد يك نسخه كپي تهيه نماييد  ") +
    QStringLiteral("\r") +
    QStringLiteral(" انتقال اطلاعات به كد شركت مقصد صورت ميگيرد به كد شركت مقصد دقت داشته باشيد ");
inline const QString transfer_second_question =
    QStringLiteral(" انتقال اطلاعات ممکن است وقت گير باشد ..... توجه داشته باشيد اطلاعات پايه قبلي حذف ميگردند ");
inline const QString transfer_del_row_question = QStringLiteral(" انتخاب شده ها حذف ميگردند ..... آيا شما مطمئن هستيد ");
// The move of the whole year to a server, chosen by its own box.
inline const QString whole_year_caption = QStringLiteral("انتقال كليه اطلاعات سال جاري به سرور ديگر");
inline const QString whole_year_note =
    QStringLiteral("توجه داشته باشيد كليه شركتها و كليه اطلاعات سال جاري به سرور مورد نظر منتقل ميگردد");
inline const QString move_needs_address_notice = QStringLiteral(
    " براي انتقال كليه اطلاعات سال ، سرور مورد نظر را به صورت postgresql://HOST:PORT وارد نماييد ");
inline const QString move_no_create_right_notice = QStringLiteral(
    " كاربر سرور مورد نظر اجازه ساخت بانك اطلاعاتي را ندارد ، با كاربري كه اين اجازه را دارد وارد شويد و يا سال را ابتدا "
    "بر روي سرور بسازيد ");
// The move's question: every company, card, voucher and setting of the year
// on the server goes.
QString move_question(const QString& year);
// The move's second question when the year is there already: what it holds.
QString existing_year_question(const QString& year, const transfer::year_contents& there);
inline const QString transfer_log_amal = QStringLiteral("انتقال اطلاعات پايه");
inline const QString server_log_amal = QStringLiteral("انتقال");

// What the three transfer windows share: the current server, year and
// company, the grid of chosen groups with its drop-down, the all-groups and
// delete buttons, and OK, which checks, asks and runs. Each window adds its
// target's controls and checks.
class transfer_form : public QWidget {
public:
    transfer_form(transfer::destination d, const QString& name, const QString& caption, browse::prompts ask,
                  QWidget* parent);

    QLineEdit* mserver;
    QLineEdit* mactive_year;
    QLineEdit* mactive_company_code;
    QLineEdit* mactive_company_name;
    QPushButton* msupervisor;
    ui::item_grid* SSDBGrid1;
    QPushButton* del_row;
    QPushButton* ok;
    QPushButton* anseraf;
    QPushButton* help;
    QLabel* Text1;
    QLabel* Text2;
    // The large box of the failure list (replaced by tests).
    std::function<void(const QString&)> big_notice;

    // Empties the grid and puts every offered group into it, in list order.
    void put_all_groups();
    // Asks, then deletes the grid's chosen rows.
    void delete_chosen_rows();
    void press_ok();
    // The grid's rows: label and trimmed code.
    std::vector<transfer::chosen_row> chosen() const;

protected:
    // The window's checks, questions and run after the right was checked.
    virtual void transfer() = 0;
    bool refuse(const QString& notice, QWidget* focus);
    bool confirmed(const QString& question);
    // The run beside the window: `run` gets a connection of its own to the
    // current database, on a thread of its own, and everything else it
    // needs by value; it opens its target there too. The bar follows its
    // tables and its cancel stops it at once, leaving the target as it was;
    // the window draws and answers meanwhile. Then the closing message, or
    // the error's.
    // `stop` hears the bar's cancel: a target database of the run's own
    // stops with it (target_database::stop_with).
    using aside_run = std::function<transfer::run_result(db::connection& own, const transfer::progress& step,
                                                         const std::shared_ptr<transfer::canceller>& stop)>;
    // The bar's caption and the closing words of a run (the base-data
    // transfer's by default).
    struct run_words {
        QString caption;
        QString done;
        QString cancelled;
    };
    void run_beside(const aside_run& run, const run_words& words);
    void show_result(const transfer::run_result& r, const run_words& words);
    void run_beside(const aside_run& run);

    transfer::destination where_;
    browse::prompts ask_;
    QFormLayout* target_box_;
    QString help_caption_;
};

// The transfer to another fiscal year of the same installation.
class new_year : public transfer_form {
public:
    explicit new_year(browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);
    QComboBox* mnew_year;
    QLineEdit* mactive_company;
    QCheckBox* mall_company;

protected:
    void transfer() override;
};

// The transfer to another company of the same database.
class new_year_company : public transfer_form {
public:
    explicit new_year_company(browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);
    QComboBox* list_company;
    QLineEdit* new_active_company;

protected:
    void transfer() override;
};

// A company list that is filled each time it is about to open.
class filled_on_open : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> about_to_open;
    void showPopup() override;
};

// The transfer to a year database reached through a connection profile:
// the server (a SERVER.txt entry or typed), the year, and a login of that
// server when it differs from the installation's.
class new_server : public transfer_form {
public:
    explicit new_server(browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);
    QComboBox* mnew_server;
    QLineEdit* mnew_year;
    QLineEdit* muser;
    QLineEdit* mpassword;
    filled_on_open* list_company;
    QLineEdit* new_active_company;
    // The move of the whole current year to a server, on the embedded
    // database only; otherwise the run transfers the chosen groups.
    QCheckBox* mwhole_year;

    // Fills the company list from the target database; false when a check refused it.
    bool fill_companies();

protected:
    void transfer() override;

private:
    // The target's settings, from the typed profile.
    db::connection_settings target_settings() const;
    // Whether the run is the move of the whole year (mwhole_year).
    bool moving() const;
    // The first failing check of the server and year, shown; false then.
    // `exists` takes whether the year is on the server.
    bool target_checks(bool at_ok, bool* exists = nullptr);
    void move();
};

// The start of a server entry that names a PostgreSQL server from an
// installation on the embedded database, an address as PostgreSQL's tools
// read one (startup::read_server_address): "postgresql://db.lan:5432",
// "postgresql://:5433/?host=/run/postgresql". A transfer to it transfers the
// chosen groups; the whole year goes only by mwhole_year.
inline const QString server_entry_scheme = QStringLiteral("postgresql://");

// The servers the server box offers: up to five entries of the first line
// of SERVER.txt, leaving out blank ones and the login server.
QStringList offered_servers(const QString& installation_folder, const QString& login_server);

void register_transfer_forms();

}  // namespace administration
