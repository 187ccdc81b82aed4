/*
 * Sends a workflow item to its recipients as one unit of work. send_item takes the lock, numbers
 * the item and writes its row, then refer gives each named recipient an inbox row and a referral
 * row joined by the inbox number, and the files are stored last. Caller hooks and log entries run
 * inside the same transaction, which is committed only at the end. File contents arrive already
 * read, in the form read_files returns, so the send itself reads no source files.
 */
#include "automation/workflow/workflow_send.h"

#include "automation/attachments/attachment_kinds.h"
#include "automation/attachments/stored_attachments.h"
#include "automation/cartable/core/inbox.h"
#include "platform/attachments/stored_files.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "platform/text/persian_date.h"
#include "schema/catalogue.h"
#include "startup/login_state.h"

namespace automation::workflow {

using namespace db::types;

// The index on company and serial fits next_serial, which asks for one company's largest number.
void declare_workflow_tables(schema::catalogue& tables) {
    // One row per workflow item; the number is not unique, as the family's
    // other programs write the table too: this system takes its numbers
    // under the send's lock.
    tables.add(schema::table(QStringLiteral("dabir_auto_car"))
                   .col(QStringLiteral("serial"), bigint())
                   .col(QStringLiteral("date"), char_(10), calendar::empty_date)
                   .col(QStringLiteral("mozoh"), varchar(40), QString())
                   .col(QStringLiteral("attach"), varchar(1000), QString())
                   .col(QStringLiteral("pasokh"), varchar(500), QString())
                   .col(QStringLiteral("faras"), varchar(100), QString())
                   .col(QStringLiteral("person_save"), varchar(50), QString())
                   .col(QStringLiteral("person_ok"), varchar(50), QString())
                   .col(QStringLiteral("gharar"), varchar(20), QString())
                   .col(QStringLiteral("projeh"), varchar(5), QString())
                   .col(QStringLiteral("batel"), tinyint(), 0)
                   .req(QStringLiteral("final"), int_(), 0)
                   .col(QStringLiteral("company"), tinyint())
                   .idx(QStringLiteral("serial"), {QStringLiteral("serial")})
                   .idx(QStringLiteral("company_serial"), {QStringLiteral("company"), QStringLiteral("serial")}));
}

// All or nothing: the first file that cannot be read ends the reading and no files are returned.
// Blank paths are skipped but still counted, so with a good path, a blank and an unreadable one,
// failed becomes 2, the position in paths. On success failed is left untouched.
std::optional<std::vector<attached_file>> read_files(const QStringList& paths, int* failed) {
    std::vector<attached_file> files;
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths[i].trimmed();
        if (path.isEmpty())
            continue;
        std::optional<QByteArray> bytes = ::attachments::read_source_file(path);
        if (!bytes) {
            if (failed)
                *failed = i;
            return std::nullopt;
        }
        files.push_back({path, std::move(*bytes), {}});
    }
    return files;
}

// Sends use the inbox's own key, so a send and other work holding that key wait for each other.
qint64 send_lock_key() {
    return cartable::inbox_lock_key();
}

// The table's name is joined into the statement as text, since a placeholder cannot stand for a
// table. Numbers run separately for each company.
qint64 next_serial(db::connection& conn, const QString& table, int company) {
    if (conn.transaction_depth() == 0)
        db::raise(QStringLiteral("workflow"), QStringLiteral("next_serial"),
                  QStringLiteral("a number is taken only inside the sending transaction"));
    // The lock has to come before the read: two senders reading the same maximum would both take
    // the same number.
    conn.sql().lock(conn, send_lock_key());
    const QVariant largest =
        conn.scalar(QStringLiteral("SELECT max(serial) FROM ") + table + QStringLiteral(" WHERE company = ?"), {company});
    // With 41 as the largest the result is 42; a company without rows gives null and starts at 1.
    return (largest.isNull() ? 0 : largest.toLongLong()) + 1;
}

// Opens no transaction itself and relies on the caller's, as in send_item. The result holds one
// inbox number per recipient written, so it is shorter than recipients when some are blank.
std::vector<qint64> refer(db::connection& conn, const referral& r, const std::vector<recipient_row>& recipients) {
    const startup::login_state_values& state = startup::login_state();
    const QString user = state.active_user_name.trimmed();
    std::vector<qint64> numbers;
    int radif = -1;
    for (const recipient_row& row : recipients) {
        // Counted before the blank check, so radif is the row's position in the list: with the
        // second of three rows blank, the others get 0 and 2.
        ++radif;
        const QString to = row.arja.trimmed();
        if (to.isEmpty())
            continue;
        const QString olaviat = row.olaviat.trimmed().isEmpty() ? QStringLiteral("عادي") : row.olaviat.trimmed();
        const QString aghdam =
            row.aghdam.trimmed().isEmpty() ? QStringLiteral("ارسال جهت اطلاع") : row.aghdam.trimmed();
        // One moment per recipient, shared by its referral and inbox rows.
        const QString moment = calendar::server_date_time(conn).trimmed();
        cartable::inbox_row in;
        in.company = state.active_company;
        in.sanad = r.document;
        in.radif = radif;
        in.date = state.login_date;
        in.girandeh = to;
        in.faras = user;
        in.no = QString::number(r.kind);
        in.mozoh = r.mozoh.trimmed();
        in.olaviat = olaviat;
        in.aghdam = aghdam;
        // The referral row below carries the moment in any case; the inbox row only when the
        // caller asks for it.
        if (r.inbox_time)
            in.zaman_arja = moment;
        // The inbox row takes the next inbox number, which its referral row
        // carries.
        const qint64 inbox = cartable::add_inbox_row(conn, in);
        // Thirteen values fill sixteen columns, because pasokh, person_pasokh and ok are written
        // as literals. A column added here needs its place in both lists.
        conn.exec(QStringLiteral("INSERT INTO dabir_auto_arja (radif, daftar_num, olaviat, arja_date, mahal, "
                                 "return_date, aghdam, pasokh, company, no, faras, status, inbox, zaman_arja, "
                                 "person_pasokh, ok) VALUES (?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, '', 0)"),
                  {radif, r.document, olaviat, state.login_date, to, calendar::empty_date, aghdam,
                   state.active_company, r.kind, state.active_user_name, referred_status, inbox, moment});
        cartable::log_automation_action(conn, referral_word,
                                        r.log_head + QString::number(r.document) + referred_to + to);
        numbers.push_back(inbox);
    }
    return numbers;
}

sent_item send_item(db::connection& conn, const item& it) {
    const startup::login_state_values& state = startup::login_state();
    const QString mozoh = it.mozoh.trimmed();
    db::transaction tx(conn, db::transaction::write_lock, send_lock_key());
    sent_item sent;
    sent.workflow = next_serial(conn, QStringLiteral("dabir_auto_car"), state.active_company);
    // This hook knows the item's number but runs before its row exists.
    if (it.before)
        it.before(conn, sent.workflow);
    conn.exec(QStringLiteral("INSERT INTO dabir_auto_car (serial, date, mozoh, attach, pasokh, faras, person_save, "
                             "company, final) VALUES (?, ?, ?, ?, '', ?, ?, ?, 0)"),
              {sent.workflow, state.login_date, mozoh, it.attach, state.active_user_name.trimmed(),
               state.active_user_name.trimmed(), state.active_company});
    const QString insert_head = it.insert_log_head.isEmpty() ? workflow_log_head : it.insert_log_head;
    // The entry is written exactly once, at one of three places: straight after the item's row,
    // after the referrals, or at the very end. If both flags are set, the end wins.
    const auto log_insert = [&] {
        cartable::log_automation_action(conn, insert_word, insert_head + QString::number(sent.workflow));
    };
    if (!it.insert_logged_last && !it.insert_logged_after_referrals)
        log_insert();
    referral r{workflow_kind, sent.workflow, mozoh,
               it.referral_log_head.isEmpty() ? workflow_log_head : it.referral_log_head};
    r.inbox_time = it.inbox_time;
    sent.inbox = refer(conn, r, it.recipients);
    if (it.insert_logged_after_referrals && !it.insert_logged_last)
        log_insert();
    // Runs with the item and its referrals written but before the files are stored.
    if (it.after)
        it.after(conn, sent.workflow);
    int radif = 0;
    // Files are numbered from 0 in their given order. Each takes its own description if it has
    // one, otherwise the common files_attach when that is set, even to an empty text, and
    // otherwise the item's subject.
    for (const attached_file& f : it.files)
        attachments::store_file(conn,
                                {attachments::file_kind::workflow_item, sent.workflow, radif++, state.active_company},
                                f.path, f.bytes,
                                !f.attach.isEmpty() ? f.attach : it.files_attach ? *it.files_attach : mozoh);
    if (it.insert_logged_last)
        log_insert();
    // Nothing may be written after this point, as it would fall outside the unit that succeeds or
    // fails together.
    tx.commit();
    return sent;
}

}  // namespace automation::workflow
