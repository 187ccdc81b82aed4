/*
 * Reads, checks and writes the settings a user may change for himself. A user is stored as several
 * carbar rows repeating the same values, so reads take the first by radif and updates address all
 * his rows by company and serial. The caller runs check_own_settings() first, since it also
 * empties passwords that must not be saved, then passes the same entry to save_own_settings().
 * Refusals are returned as values; database errors are left to the caller.
 */
#include "users/forms/information_riz_logic.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "users/forms/carbar_logic.h"

namespace users_forms {

// For a user without rows the result keeps its defaults, and found tells the caller so.
own_settings load_own_settings(db::connection& conn, int company, int serial) {
    db::row_set rows =
        conn.query(QStringLiteral("SELECT message, background, background_set FROM carbar WHERE company = ? AND "
                                  "serial = ? ORDER BY radif"),
                   {company, serial});
    own_settings s;
    if (rows.record_count() == 0)
        return s;
    rows.move_first();
    s.found = true;
    s.message = rows.field(QStringLiteral("message")).toInt();
    s.background = rows.field(QStringLiteral("background")).toInt();
    s.background_set = rows.field(QStringLiteral("background_set")).toInt();
    return s;
}

namespace {
// An empty optional means the user has no rows, which differs from a stored password that is
// empty.
std::optional<QString> stored_password(db::connection& conn, int company, int serial) {
    db::row_set rows = conn.query(
        QStringLiteral("SELECT pass_word FROM carbar WHERE company = ? AND serial = ? ORDER BY radif"), {company, serial});
    if (rows.record_count() == 0)
        return std::nullopt;
    rows.move_first();
    return rows.text(QStringLiteral("pass_word"));
}

// Serial 0 excludes nobody, so a user's own current password also counts as taken when he enters
// it as the new one.
bool any_user_has(db::connection& conn, int company, const QString& password) {
    return password_taken(conn, company, password, 0);
}
}  // namespace

// Returns the first refusal in a fixed order: old password, repetition, length, uniqueness.
std::optional<browse::refusal> check_own_settings(db::connection& conn, int company, int serial,
                                                  own_settings_entry& e) {
    if (!e.old_password.isEmpty()) {
        const std::optional<QString> stored = stored_password(conn, company, serial);
        if (!stored)
            return browse::refusal{browse::two_lines(riz_gone_first, riz_gone_last), {}};
        // The login trims what is typed; so does this comparison.
        if (e.old_password.trimmed() != stored->trimmed())
            return browse::refusal{riz_wrong_old, QStringLiteral("password")};
    } else {
        // Without the old password the new one is dropped, not refused, so a change of background
        // alone can still be saved.
        e.new_password.clear();
        e.repeated_password.clear();
    }
    if (e.new_password != e.repeated_password)
        return browse::refusal{browse::two_lines(riz_differ_first, riz_differ_last), {}};
    const QString fresh = e.new_password.trimmed();
    // Measured after trimming: " 1234 " counts four characters and is refused, "12345" passes.
    // Blanks alone become empty, meaning no change.
    if (!fresh.isEmpty() && fresh.size() < 5)
        return browse::refusal{browse::two_lines(riz_short_first, riz_short_last), {}};
    if (any_user_has(conn, company, fresh))
        return browse::refusal{browse::two_lines(riz_taken_first, riz_taken_last), QStringLiteral("password1")};
    return std::nullopt;
}

std::optional<browse::refusal> save_own_settings(db::connection& conn, int company, int serial,
                                                 const own_settings_entry& e, int background_set) {
    const QString fresh = e.new_password.trimmed();
    // Opened before the uniqueness test, which is repeated here because another save may have
    // taken the password since the check.
    db::transaction t(conn, db::transaction::write_lock, browse::numbering_lock_key(QStringLiteral("carbar")));
    if (!fresh.isEmpty()) {
        if (any_user_has(conn, company, fresh)) {
            t.rollback();
            return browse::refusal{browse::two_lines(riz_taken_first, riz_taken_last), QStringLiteral("password1")};
        }
        conn.exec(QStringLiteral("UPDATE carbar SET pass_word = ?, message = ? WHERE company = ? AND serial = ?"),
                  {fresh, e.message, company, serial});
        // The report rows carry a copy of the password; the sibling programs
        // find report rights by it, so the copy follows the change.
        conn.exec(QStringLiteral("UPDATE carbar_report SET pass_word = ? WHERE company = ? AND serial = ?"),
                  {fresh, company, serial});
    } else {
        // No new password: pass_word and its copy in the report rows stay untouched.
        conn.exec(QStringLiteral("UPDATE carbar SET message = ? WHERE company = ? AND serial = ?"),
                  {e.message, company, serial});
    }
    conn.exec(QStringLiteral("UPDATE carbar SET background = ?, background_set = ? WHERE company = ? AND serial = ?"),
              {e.background, background_set, company, serial});
    t.commit();
    return std::nullopt;
}

// Only background 3 yields a non-zero result. With 3, a login value of "" or "0" becomes "1" and 1
// is returned, while "4" stays and gives 4. With background 1 and "4" the result is 0 and the
// string is unchanged.
int background_set_for(int background, QString& login_background_set) {
    if (background != 3)
        return 0;
    if (login_background_set.trimmed().toInt() == 0)
        login_background_set = QStringLiteral("1");
    return login_background_set.trimmed().toInt();
}

}  // namespace users_forms
