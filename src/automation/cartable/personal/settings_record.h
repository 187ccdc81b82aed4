#pragma once

#include "platform/db/record_stamp.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace db {
class connection;
}

// The user's automation record (Dabir_adari) as the settings page shows it,
// and the save of the only four columns the user may change there: the two
// alarm flags, the alarm interval and the substitute.
namespace cartable::personal {

// The eight "may see other referrals" flags, in the page's order.
inline const std::array<const char*, 8> referral_flag_columns = {
    "arja_nameh_in", "arja_nameh_out", "arja_nameh_int", "arja_baygan",
    "arja_car",      "arja_fax",       "arja_email",     "arja_nameh"};

struct settings_record {
    QString vahead, login_name, email, mobile, person, attach;
    bool alarm_all = false;
    bool alarm_fori = false;
    qint64 alarm_time = 0;
    QString person_add;
    std::array<bool, 8> referral_flags{};
};

// The user's record in the company; none for a user outside the automation.
// With `stamp`, the stamp of the record's stored row, read in the same trip.
std::optional<settings_record> read_settings(db::connection& conn, int company, const QString& user,
                                             db::record_stamp* stamp = nullptr);
// The user's units (Dabir_adari_vahead) and the item kinds the user may
// receive (Dabir_adari_sanad).
QStringList user_units(db::connection& conn, int company, const QString& user);
QStringList user_kinds(db::connection& conn, int company, const QString& user);
// The substitutes to pick from: the distinct name and number of the
// company's enabled users, by name.
std::vector<QStringList> substitute_users(db::connection& conn, int company);

// The interval box's value: its leading digits as minutes, 0 when there are
// none.
qint64 interval_minutes(const QString& typed);

struct settings_change {
    bool alarm_all = false;
    bool alarm_fori = false;
    QString interval;    // as typed
    QString person_add;  // trimmed here
};
enum class settings_saved {
    saved,
    no_record,  // the user has no record to write into (or it was deleted since the page read it)
    changed,    // the record was changed elsewhere since the page read it
};
// Writes the four columns into the user's record; nothing is written unless
// it is saved. With `stamp` (the record's as the page read it) the record is
// held against its stored row under the write lock, and `stamp` becomes the
// record's as written.
settings_saved save_settings(db::connection& conn, int company, const QString& user, const settings_change& change,
                             db::record_stamp* stamp = nullptr);

}  // namespace cartable::personal
