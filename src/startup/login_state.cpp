/*
 * Holds the login state and the values forms pass to each other, one instance of each for the
 * whole process. Each accessor returns a reference to a static inside a function, created on first
 * use, so start-up code in other files can call it early.
 */
#include "startup/login_state.h"

#include "startup/login_hooks.h"

namespace startup {
namespace {
login_state_values& state() {
    static login_state_values s;
    return s;
}
}  // namespace

const login_state_values& login_state() { return state(); }

namespace {
// Whatever reads the login state gets the platform connected to it.
const bool login_hooks_installed = (install_login_hooks(), true);
}  // namespace

login_state_values& login_state_mut() { return state(); }
// Assigns over the same object, so references held by forms stay valid and see the defaults.
void reset_login_state() { state() = login_state_values{}; }

change_stamps& stamps() {
    static change_stamps s;
    return s;
}

records_to_show& to_show() {
    static records_to_show r;
    return r;
}

int& dialog_answer() {
    static int answer = 0;
    return answer;
}

QString& picked_date() {
    static QString date = calendar::empty_date;
    return date;
}

QString& last_folder() {
    static QString folder;
    return folder;
}

QString& last_file_folder() {
    static QString folder;
    return folder;
}

QString& help_caption() {
    static QString caption;
    return caption;
}

QString& help_form_name() {
    static QString name;
    return name;
}

// Valid indexes are 0 to 50.
std::array<QString, 51>& referral_recipients() {
    static std::array<QString, 51> recipients;
    return recipients;
}

}  // namespace startup
