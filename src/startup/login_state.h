#pragma once

#include "platform/text/persian_date.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace startup {

// Who is logged in where, with the values every form reads. Only the login,
// the company change and the year change write it (through login_state_mut()).
struct login_state_values {
    int active_company = 1;
    QString active_company_name;
    int user_serial = 1;
    QString active_user_name;
    QString fiscal_year;                 // four digits, as text
    int zoom_percent = 12;               // 0, 12, 25, 50 or 75
    QString login_date;                  // 'yyyy/mm/dd' from the server, at login
    QString login_time;                  // the server's date and time read at login, as written
    QString login_address;               // the address the server saw the login from
    QString user_computer_name;
    QString user_backup_place;
    QString user_background_set;
    QString layout_report_folder;
    QString layout_print_folder;
    QString export_place_folder;
    QString temp_folder;
    bool replication_on = false;
    int alarm_minutes = 0;
    int alarm_counter = 1;
    QString login_server;
    QString server_name;                 // the server as typed or chosen at login
    int login_time_out = 0;
    QString report_header1;
    QString report_header2;
    QString report_header3;
    QByteArray company_logo;
    int backup_hour = 0;

    // Ability flags; only the rights engine sets them.
    bool right_stock_updateable = false;
    bool right_stock_deleteable = false;
    bool right_tolid_updateable = false;
    bool right_tolid_control_red = false;
    bool right_tolid_control_green = false;
    bool right_file_updateable = false;
    bool right_file_deleteable = false;
    bool right_monshi_updateable = false;
    bool right_amkan_updateable = false;
    bool right_amkan_replication = false;
    bool right_amkan_certificate = false;
    bool right_amkan_dashbord = false;
    bool right_amkan_sms = false;
    bool right_amkan_email = false;
    bool right_amkan_fax = false;
    bool right_amkan_royat = false;
};

// Change stamps of the cached lists: the last tables_status.date_time seen.
struct change_stamps {
    QString stock_part_date_time;
    QString stock_date_time;
    QString center_date_time;
    QString projeh_date_time;
    QString file_person_date_time;
    QString hasab_taf_date_time;
    QString hasab_moein_date_time;
    QString hasab_col_date_time;
    QString hasab_colmoein_date_time;
    QString hasab_group_taf_date_time;
};

// The record a form's load opens, set by its opener: text keys empty and
// number keys 0 mean none.
struct records_to_show {
    QString part_to_show;
    QString person_to_show;
    double sale_sanad_to_show = 0;
    double tolid_to_show = 0;
    // The production card by its `serial`, which a card's number may differ
    // from: the store issue viewer names the card it checked so. Read (and
    // set back to 0) by the card view before `tolid_to_show`.
    double tolid_serial_to_show = 0;
    double product_to_show = 0;
    double product_doreh_to_show = 0;
    double program_to_show = 0;
    double hasab_sanad_to_show = 0;
    double res_nagad_to_show = 0;
    double pay_nagad_to_show = 0;
    double res_check_to_show = 0;
    double pay_check_to_show = 0;
    double resid_to_show = 0;
    double haval_to_show = 0;
    double stock_request_to_show = 0;
    double kharid_request_to_show = 0;
    double kharid_sanad_to_show = 0;
    double sale_request_to_show = 0;
    double pish_sanad_to_show = 0;
    double boresh_to_show = 0;
    double dokht_to_show = 0;
    double tamir_to_show = 0;
    double wash_to_show = 0;
    double color_to_show = 0;
    double qc_to_show = 0;
    double box_to_show = 0;
    double oto_to_show = 0;
    double mozd_to_show = 0;
};


// Read access for every form.
const login_state_values& login_state();
// Write access: the login, the company change and the year change only.
login_state_values& login_state_mut();
// Back to the values before any login.
void reset_login_state();

change_stamps& stamps();
records_to_show& to_show();

// The answer of the last yes/no dialog: 1 yes, 0 no, cancel or closed.
int& dialog_answer();
// The date the calendar dialog picked; the empty date when none.
QString& picked_date();

// The start folder of the folder picker and the folder last chosen there.
QString& last_folder();
// The start of the file picker; its callers store the chosen file's folder.
QString& last_file_folder();
// The help text the help window shows next, and the form it belongs to.
QString& help_caption();
QString& help_form_name();
// The recipients of a referral (0 to 50); the first empty entry ends the list.
std::array<QString, 51>& referral_recipients();

}  // namespace startup
