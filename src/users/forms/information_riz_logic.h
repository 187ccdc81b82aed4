#pragma once

#include "platform/ui/browse/browse_controller.h"

#include <QString>
#include <optional>

namespace db {
class connection;
}

// What the own-settings dialog decides, without its widgets.
namespace users_forms {

inline const QString riz_gone_first = QStringLiteral(" اطلاعات كاربر فعال حذف شده است ");
inline const QString riz_gone_last = QStringLiteral(" امكان تغيير رمز عبور وجود ندارد ");
inline const QString riz_wrong_old = QStringLiteral(" كلمه عبور صحيح وارد نشده است ");
inline const QString riz_differ_first = QStringLiteral(" دو كلمه عبور يكسان وارد نشده است ");
inline const QString riz_differ_last = QStringLiteral(" امكان ذخيره آن وجود ندارد ");
inline const QString riz_short_first = QStringLiteral(" كلمه عبور بايد بيشتر از 4 کارکتر باشد ");
inline const QString riz_short_last = QStringLiteral(" امكان ذخيره آن وجود ندارد ");
inline const QString riz_taken_first = QStringLiteral(" اين رمز عبور براي اين شركت قبلا ثبت شده ميباشد ");
inline const QString riz_taken_last = QStringLiteral(" ثبت امكان پذير نيست ");

// The logged-in user's own settings as the first of his rows holds them.
struct own_settings {
    bool found = false;
    int message = 0;
    int background = 0;      // 1, 2 or 3 when chosen
    int background_set = 0;
};
own_settings load_own_settings(db::connection& conn, int company, int serial);

// What the dialog holds at OK.
struct own_settings_entry {
    QString old_password;
    QString new_password;
    QString repeated_password;
    int message = 0;
    int background = 0;      // the ticked box, 0 for none
};

// The checks of OK in order. With no old password typed the new ones are
// dropped (only the settings are saved), so `entry` may change. A refusal
// names the box to put the focus in ("password", "password1") or none.
std::optional<browse::refusal> check_own_settings(db::connection& conn, int company, int serial,
                                                  own_settings_entry& entry);

// Writes the settings on every row of the user in the company, in one
// transaction under the users table's write lock, checking again that no
// user of the company took the new password meanwhile (then the refusal).
// `background_set` is stored as given.
std::optional<browse::refusal> save_own_settings(db::connection& conn, int company, int serial,
                                                 const own_settings_entry& entry, int background_set);

// The value background_set takes: the login state's, raised from 0 to 1,
// when the user keeps his background (the third box); 0 otherwise.
int background_set_for(int background, QString& login_background_set);

}  // namespace users_forms
