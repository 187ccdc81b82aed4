#pragma once

#include "platform/db/connection.h"
#include "startup/login/server_file.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace startup {

// What the login form decides, without its widgets: the first press of OK
// connects, every later press looks the user up.
class login_controller {
public:
    enum class outcome {
        stay,          // show `notice` (when any) and keep the login open
        connected,     // the year database is open: ask for company and password
        logged_in,     // the login state is filled: close the login
        end_program,   // show `notice` (when any) and end the program
    };
    struct result {
        outcome what = outcome::stay;
        QString notice;
    };

    login_controller(QString installation_folder, db::connection_settings installation, server_file servers,
                     QString farsi_saz);

    const server_file& servers() const { return servers_; }
    bool connected() const { return connected_; }
    // The company number of password.txt, 0 when the workstation is not fixed.
    int fixed_company() const { return fixed_company_; }
    // The companies of the year database, by number.
    std::vector<std::pair<int, QString>> companies() const;

    result press(const QString& server, const QString& year, int company, const QString& password);
    int failed_presses() const { return failed_; }

    // Opens a first-set-up form by name; the default shows it through show_form.
    using form_opener = std::function<bool(const QString& name)>;
    void set_form_opener(form_opener opener) { open_form_ = std::move(opener); }

private:
    result connect(const QString& server, const QString& year);
    result log_in(int company, const QString& password);
    result refuse(const QString& notice);

    QString home_;
    db::connection_settings installation_;
    server_file servers_;
    QString farsi_saz_;
    int fixed_company_ = 0;
    bool connected_ = false;
    int failed_ = 0;
    form_opener open_form_;
};

// The notice for a set-up form that this installation does not have yet.
QString missing_form_notice(const QString& name);

// Reads password.txt of the installation folder: the company it fixes, 0 when none.
int read_fixed_company(const QString& installation_folder);

// The exit command: asks, writes the exit row (its failure does not stop the
// exit), closes the shared connection and ends the process.
inline const QString exit_question_first = QStringLiteral("قيل از خروج کامل از کليه برنامه ها ، حتما backup بگيريد");
inline const QString exit_question_last = QStringLiteral(" آيا مطمئن هستيد ..... ادامه ");
void exit_command();
// How the process ends; tests replace it.
using process_ender = std::function<void(int status)>;
process_ender set_process_ender(process_ender ender);
void end_process(int status);

}  // namespace startup
