/*
 * Opens, shows and recalls the items of the cartable's lists. An item's kind name is looked up in
 * the registry, and the `how` of the found row picks the path: nothing, a viewer, a view, or a
 * text in the message view. Forms and prompts go through opening_ui, so a caller can replace them.
 * The helpers `read` and `write` turn a database error into a report and a false, and the callers
 * stop there before the next step. Opening may write the seen mark, showing again writes nothing,
 * and a recall deletes the item's rows on a connection of its own.
 */
#include "automation/cartable/core/open_item.h"

#include "automation/cartable/core/inbox.h"
#include "automation/cartable/core/item_kinds.h"
#include "automation/cartable/core/item_registry.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/report/own_connection_work.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"

namespace cartable {

namespace {

const QString cr = QStringLiteral("\r");

// The two form callbacks fall back separately: a caller may set `available` alone and still have
// startup show the form.
bool form_available(const opening_ui& ui, const QString& form) {
    return ui.available ? ui.available(form) : startup::is_registered(form);
}

void show(const opening_ui& ui, const QString& form) {
    if (ui.show)
        ui.show(form);
    else
        startup::show_form(form);
}

// Shows a form when it has landed; the notice otherwise.
void show_or_refuse(const opening_ui& ui, const QString& form) {
    if (!form_available(ui, form)) {
        ui.ask.notice(not_available_notice);
        return;
    }
    show(ui, form);
}

// Unlike the form callbacks, message_view has no fallback in startup, so an unset one ends in the
// notice.
void show_message(const opening_ui& ui, const QString& text) {
    if (!ui.message_view) {
        ui.ask.notice(not_available_notice);
        return;
    }
    ui.message_view(text);
}

// Throws on a database error, so callers wrap it in `read`. A null text leaves the heading
// followed by two carriage returns.
QString message_item_text(db::connection& conn, qint64 number) {
    const QVariant text = conn.scalar(QStringLiteral("SELECT attach FROM dabir_auto_payam WHERE company = ? AND serial = ?"),
                                      {startup::login_state().active_company, number});
    return message_sent_heading + cr + cr + text.toString();
}

// Runs a write in one transaction; an error is rolled back and reported.
bool write(db::connection& conn, const opening_ui& ui, const std::function<void()>& statements) {
    // The transaction lives inside the try block, so when a statement or the commit throws, it is
    // already destroyed, uncommitted, by the time the error is shown.
    try {
        db::transaction tx(conn);
        statements();
        tx.commit();
        return true;
    } catch (const db::db_exception& e) {
        ui.ask.error(e.error());
        return false;
    }
}

// A read whose failure is reported; false when it failed.
bool read(const opening_ui& ui, const std::function<void()>& statements) {
    try {
        statements();
        return true;
    } catch (const db::db_exception& e) {
        ui.ask.error(e.error());
        return false;
    }
}

// `test` separates the two callers. Opening from the received or substitute list passes true:
// number 0 then opens nothing, without a word, and a missing document gives the notice. The
// answered and sent lists pass false, so the form is shown even for number 0, with 0 as its entry
// value.
void open_viewer(db::connection& conn, const item_kind& row, qint64 number, const opening_ui& ui, bool test) {
    const int company = startup::login_state().active_company;
    if (test) {
        // A kind without an existence test skips the query and opens untested. The query goes
        // through `read`, so a failed one is reported as an error and not as a missing document.
        if (number != 0 && row.exists) {
            bool found = false;
            if (!read(ui, [&] { found = row.exists(conn, company, number); }))
                return;
            if (!found) {
                ui.ask.notice(row.missing_notice + cr + cr + row.label + QStringLiteral(" ") + QString::number(number));
                return;
            }
        }
        if (number == 0)
            return;
    }
    if (!form_available(ui, row.form)) {
        ui.ask.notice(not_available_notice);
        return;
    }
    // The entry value is shared state, so it is set after the last refusal and before the form is
    // shown: a refused opening leaves the former value alone.
    if (row.entry)
        startup::to_show().*row.entry = static_cast<double>(number);
    show(ui, row.form);
}

}  // namespace

// Every check and read that can stop the opening comes before the seen mark, and the mark is
// committed before anything modal is shown. `item` is changed in place, and the caller compares
// its pasokh to learn whether the mark was written.
void open_cartable_item(db::connection& conn, cartable_tab list, current_item& item, const opening_ui& ui) {
    if (!item.pasokh.trimmed().isEmpty())
        return;
    const startup::login_state_values& state = startup::login_state();
    // The lookup uses the name shown in the list, not a code; a name the registry does not know
    // ends the opening silently.
    const item_kind* row = find_item_kind(item.kind_name);
    if (!row)
        return;
    const qint64 number = item.sanad;
    switch (row->how) {
    case opening::nothing:
        return;
    // Viewers and views return inside this switch, so they never reach the seen mark below.
    case opening::viewer:
        open_viewer(conn, *row, number, ui, true);
        return;
    case opening::view: {
        const QString form = form_of(*row, item);
        if (!form.isEmpty())
            show_or_refuse(ui, form);
        return;
    }
    case opening::notebook:
    case opening::message:
        break;
    }

    const bool received = list == cartable_tab::received;
    // A reminder is its owner's: the member standing in leaves it alone.
    if (row->how == opening::notebook && !received)
        return;
    // The time of the seen mark, read only by the openings that write one:
    // views and viewers write none here.
    QString answer_time;
    // Read once and used for both the inbox answer and the referral rows, so the two carry the
    // same time. If it fails, nothing has been written yet.
    if (!read(ui, [&] { answer_time = calendar::server_date_time(conn).trimmed(); }))
        return;
    const answer_stamp seen{seen_mark, state.login_date, answer_time, state.active_user_name};
    // Issues statements only; it must run inside `write`, which supplies the transaction.
    auto mark_seen = [&] {
        write_inbox_answer(conn, state.active_company, item.serial, seen);
    };
    if (row->how == opening::notebook) {
        if (!write(conn, ui, mark_seen))
            return;
        // Set after the commit has succeeded, so a failed write leaves the row looking unanswered
        // and it can be opened again.
        item.pasokh = seen_mark;
        ui.ask.short_notice(seen_notice);
        return;
    }

    const bool message_item = row->code == kind::message_item;
    QString text;
    if (message_item) {
        // The text is fetched before the mark is written: an item whose text can't be read stays
        // unseen.
        if (!read(ui, [&] { text = message_item_text(conn, number); }))
            return;
    } else if (received) {
        // With aghdam "A" and pasokh2 "B" the text is "\rA\r\rB": an empty first line, then the
        // two parts with an empty line between them.
        text = cr + item.aghdam.trimmed() + cr + cr + item.pasokh2.trimmed();
    } else {
        text = answered_heading + cr + cr + item.pasokh2.trimmed();
    }
    if (!write(conn, ui, mark_seen))
        return;
    item.pasokh = seen_mark;
    // No transaction is open by now, so the user may keep the view up as long as they like without
    // holding locks.
    show_message(ui, text);
    if (!message_item)
        return;
    // The referral rows and the log row of a message-management item, after
    // its view closed, together or not at all.
    write(conn, ui, [&] {
        // The parameters must follow the order of the question marks. Three values come first,
        // person_pasokh is a fourth for the received list alone, and the three keys close the
        // list: seven parameters there, six for the substitute list.
        QString statement = QStringLiteral("UPDATE dabir_auto_arja SET pasokh = ?, return_date = ?, zaman_pasokh = ?");
        QVariantList params{seen_mark, state.login_date, answer_time};
        if (received) {
            statement += QStringLiteral(", person_pasokh = ?");
            params << state.active_user_name;
        }
        statement += QStringLiteral(" WHERE company = ? AND daftar_num = ? AND inbox = ?");
        params << state.active_company << number << item.serial;
        conn.exec(statement, params);
        // The seen mark was committed earlier and stays even if this second transaction fails.
        log_automation_action(conn, referral_answer_action,
                              message_item_log_text + QStringLiteral(" ") + QString::number(number) + referred_from +
                                  item.faras.trimmed());
    });
}

// Works for answered items too, since pasokh isn't tested, and `record` is const because nothing
// is marked.
void show_item_document(db::connection& conn, const current_item* record, const opening_ui& ui) {
    if (!record)
        return;
    const item_kind* row = find_item_kind(record->kind_name);
    if (!row || !row->opens_from_lookback)
        return;
    // A notebook item has no text or form to show again, so it ends here like `nothing`.
    switch (row->how) {
    case opening::nothing:
    case opening::notebook:
        return;
    case opening::viewer:
        open_viewer(conn, *row, record->sanad, ui, false);
        return;
    case opening::view: {
        const QString form = form_of(*row, *record);
        if (!form.isEmpty())
            show_or_refuse(ui, form);
        return;
    }
    case opening::message:
        break;
    }
    QString text;
    if (row->code == kind::message_item) {
        if (!read(ui, [&] { text = message_item_text(conn, record->sanad); }))
            return;
    } else {
        // The heading is the same for both lists, whether or not the sent item has been answered
        // yet.
        text = answered_heading + cr + cr + record->pasokh2.trimmed();
    }
    show_message(ui, text);
}

namespace {

// The referral rows a recall removes for a stored kind code, in order:
// table and whether the rows are limited to the user's own (faras) and to
// the kind (no).
struct referral_delete {
    const char* table;
    bool by_sender;
    bool by_kind;
};

// The order of the answer is the order of the deletes. An internal letter, for example, gives two
// deletes, both limited to the sender; a fax or email gives one limited to sender and kind, then
// one on dabir_auto_arja_radif limited to the kind alone.
std::vector<referral_delete> referral_deletes(int code) {
    switch (code) {
    case kind::letter_in:
        return {{"dabir_arja", true, false}};
    case kind::letter_out:
        return {{"dabir_copy", true, false}};
    case kind::letter_internal:
        return {{"dabir_arja_int", true, false}, {"dabir_copy_int", true, false}};
    case kind::fax:
    case kind::email:
        return {{"dabir_auto_arja", true, true}, {"dabir_auto_arja_radif", false, true}};
    default:
        return {{"dabir_auto_arja", true, true}};
    }
}

}  // namespace

// The question comes before the test for an empty list, so it is asked even when there is nothing
// to recall.
bool recall_sent_item(db::connection& conn, const current_item* record, const opening_ui& ui) {
    if (!ui.ask.ask(confirm_question))
        return false;
    if (!record)
        return false;
    if (!record->pasokh.trimmed().isEmpty()) {
        ui.ask.notice(recall_refused);
        return false;
    }
    const QString code_text = record->no.trimmed();
    // Returns true without deleting, which makes the caller read the list again.
    if (code_text == QLatin1String("0"))
        return true;
    const startup::login_state_values& state = startup::login_state();
    bool is_number = false;
    const int code = code_text.toInt(&is_number);
    // Kinds without referral rows of their own lose the inbox row alone; a
    // drafted letter's rows carry 11 (written by its view) or 12.
    const bool inbox_only = code == kind::notebook || code == kind::salary_slip || code == kind::contracts;
    // toInt yields 0 for a text that is no number, so is_number is needed to tell the two apart.
    // Code 8 is cut out of the range, and the inbox-only kinds are admitted wherever their codes
    // lie.
    const bool known = is_number && ((code >= kind::letter_in && code <= kind::service_sheet && code != 8) || inbox_only);
    if (!known)
        return true;

    // Starts as `removed`; the work changes it just on its two early exits. It is captured by
    // reference, which relies on run_aside returning after the work has ended.
    enum { removed, refused, gone } outcome = removed;
    // A row the recipient's workstation holds keeps the recall waiting a
    // moment: it runs on a connection of its own, with what it needs copied,
    // while the window goes on drawing.
    const int company = state.active_company;
    const QString user = state.active_user_name;
    const qint64 serial = record->serial;
    const bool ok = [&] {
        try {
            ui::run_aside(conn, [&outcome, company, user, serial, code, inbox_only](db::connection& own) {
                // The lock is taken before the query, so the check and the deletes run under one
                // hold. Each early return below leaves the transaction uncommitted.
                db::transaction tx(own, db::transaction::write_lock, inbox_lock_key());
                // Checked again inside: an answer that arrived since the list
                // was read keeps the item.
                const db::row_set now = own.query(
                    QStringLiteral("SELECT pasokh FROM dabir_inbox WHERE company = ? AND faras = ? AND serial = ?"),
                    {company, user, serial});
                if (now.record_count() == 0) {
                    outcome = gone;
                    return;
                }
                // One answered row is enough to refuse the whole recall. `now` is const, so a copy
                // is moved to each row.
                for (int i = 0; i < now.record_count(); ++i) {
                    db::row_set copy = now;
                    copy.move_to(i);
                    if (!copy.text(QStringLiteral("pasokh")).trimmed().isEmpty()) {
                        outcome = refused;
                        return;
                    }
                }
                if (!inbox_only) {
                    for (const referral_delete& d : referral_deletes(code)) {
                        // Only table names from the fixed list are joined into the statement; the
                        // values are bound.
                        QString statement = QStringLiteral("DELETE FROM ") + QString::fromLatin1(d.table) +
                                            QStringLiteral(" WHERE company = ? AND inbox = ?");
                        QVariantList params{company, serial};
                        if (d.by_sender) {
                            statement += QStringLiteral(" AND faras = ?");
                            params << user;
                        }
                        if (d.by_kind) {
                            // A drafted letter's referral rows may carry either of two codes, so
                            // both are matched; another kind matches its own code.
                            if (code == kind::drafted_letter) {
                                statement += QStringLiteral(" AND no IN (?, ?)");
                                params << kind::salary_slip << kind::drafted_letter;
                            } else {
                                statement += QStringLiteral(" AND no = ?");
                                params << code;
                            }
                        }
                        own.exec(statement, params);
                    }
                }
                own.exec(QStringLiteral("DELETE FROM dabir_inbox WHERE company = ? AND faras = ? AND serial = ?"),
                         {company, user, serial});
                tx.commit();
            });
            return true;
        } catch (const db::db_exception& e) {
            ui.ask.error(e.error());
            return false;
        }
    }();
    if (!ok)
        return false;
    // A refusal returns false and the list stays as it is. An item that was already gone returns
    // true without a notice, so the list is read again and drops it.
    if (outcome == refused) {
        ui.ask.notice(recall_refused);
        return false;
    }
    if (outcome == removed)
        ui.ask.short_notice(recall_done);
    return true;
}

}  // namespace cartable
