/*
 * Checks and stores the user's reply to a referred item. save_view drives it: read_view copies the
 * controls into a reply_input, check_reply and read_answer_files refuse bad input before the
 * database is written to, and save_reply then writes everything in one transaction on a separate
 * connection. A table of reply kinds, looked up by the view's form name, supplies the tables, kind
 * numbers and texts that differ between the views. The cartable is updated and the view closed
 * only after the transaction has been committed.
 */
#include "automation/item_views/item_view_reply.h"

#include "automation/attachments/attachment_kinds.h"
#include "automation/attachments/stored_attachments.h"
#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/inbox.h"
#include "automation/item_views/item_view.h"
#include "automation/item_views/item_view_texts.h"
#include "automation/item_views/reply_texts.h"
#include "automation/referral/referral_grid.h"
#include "automation/referral/referral_texts.h"
#include "automation/referral_answer/referral_answer.h"
#include "automation/referral_answer/referral_answer_texts.h"
#include "platform/attachments/stored_files.h"
#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/text/persian_date.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/report/own_connection_work.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace automation::item_views {

namespace {

namespace texts = reply_texts;

enum class notice_number { register_row, archive, workflow, document };

// A referral_kind of -1 marks a table that serves one kind of item and needs no condition on its
// kind; the views sharing dabir_auto_arja are told apart by the number. A recipient_kind of 0
// means that the item cannot be referred on. The two numbers are not interchangeable: the drafted
// letter has 11 for the referral and 12 for the recipient's inbox row.
struct kind_row {
    QString form, referral_table;
    int referral_kind, recipient_kind;
    bool recipient_status;
    int notes_no;
    notice_number number;
    QString notice_head, rerefer_head, closing_amal, closing_head, closing_joint;
};

// The list is built on the first call and never changed afterwards, so the pointers
// find_reply_kind hands out stay valid while the program runs. Each form occurs once, so the order
// of the rows does not matter.
const std::vector<reply_kind>& reply_kinds() {
    static const std::vector<reply_kind> kinds = [] {
        const std::vector<kind_row> rows{
        {QStringLiteral("dabir_auto_sanad_nameh_in"), QStringLiteral("dabir_arja"), -1, 1, false, 2, notice_number::register_row, QStringLiteral("نامه وارده به رديف دفتر "), QStringLiteral(" نامه وارده به شماره رديف دفتر "), QStringLiteral("پاسخ ارجاع"), QStringLiteral(" نامه وارده به شماره دفتر "), QStringLiteral(" ارجاع شده از ")},
        {QStringLiteral("dabir_auto_sanad_nameh_out"), QStringLiteral("dabir_copy"), -1, 0, false, 2, notice_number::register_row, QStringLiteral("نامه صادره به رديف دفتر "), QStringLiteral(""), QStringLiteral("پاسخ رونوشت"), QStringLiteral(" نامه صادره به شماره رديف دفتر "), QStringLiteral(" ارسال شده از ")},
        {QStringLiteral("dabir_auto_sanad_nameh_int_arja"), QStringLiteral("dabir_arja_int"), -1, 3, true, 2, notice_number::register_row, QStringLiteral("نامه داخلي به رديف دفتر "), QStringLiteral(" نامه داخلي به شماره رديف دفتر "), QStringLiteral("پاسخ ارجاع"), QStringLiteral(" نامه داخلي به شماره رديف دفتر "), QStringLiteral(" ارجاع شده از ")},
        {QStringLiteral("dabir_auto_sanad_nameh_int_copy"), QStringLiteral("dabir_copy_int"), -1, 0, false, 3, notice_number::register_row, QStringLiteral("نامه داخلي به رديف دفتر "), QStringLiteral(""), QStringLiteral("پاسخ رونوشت"), QStringLiteral(" نامه داخلي به شماره رديف دفتر "), QStringLiteral(" ارجاع شده از ")},
        {QStringLiteral("dabir_auto_sanad_baygan"), QStringLiteral("dabir_auto_arja"), 4, 4, false, 2, notice_number::archive, QStringLiteral("فايل بايگاني و آرشيو به شماره سريال "), QStringLiteral(" بايگاني و آرشيو به شماره سند "), QStringLiteral("پاسخ ارجاع"), QStringLiteral(" بايگاني و آرشيو به شماره سند "), QStringLiteral(" ارجاع شده از ")},
        {QStringLiteral("dabir_auto_sanad_car"), QStringLiteral("dabir_auto_arja"), 5, 5, false, 2, notice_number::workflow, QStringLiteral("فايل گردش کار با توضيحات "), QStringLiteral(" فايل گردش کار به شماره سند "), QStringLiteral("پاسخ ارجاع"), QStringLiteral(" فايل گردش كار به شماره سند "), QStringLiteral(" ارجاع شده از ")},
        {QStringLiteral("dabir_auto_sanad_fax"), QStringLiteral("dabir_auto_arja"), 6, 6, false, 2, notice_number::document, QStringLiteral("فايل مديريت فکس به شماره سريال "), QStringLiteral(" مديريت فكس به شماره سند "), QStringLiteral("پاسخ ارجاع"), QStringLiteral(" مديريت فكس به شماره سند "), QStringLiteral(" ارجاع شده از ")},
        {QStringLiteral("dabir_auto_sanad_email"), QStringLiteral("dabir_auto_arja"), 10, 10, false, 2, notice_number::document, QStringLiteral("فايل مديريت ايميل به شماره سريال "), QStringLiteral(" مديريت ايميل به شماره سند "), QStringLiteral("پاسخ ارجاع"), QStringLiteral(" مديريت ايميل به شماره سند "), QStringLiteral(" ارجاع شده از ")},
        {QStringLiteral("dabir_auto_sanad_nameh"), QStringLiteral("dabir_auto_arja"), 11, 12, false, 2, notice_number::document, QStringLiteral("فايل مديريت تحرير نامه به شماره سريال "), QStringLiteral(" مديريت تحرير نامه به شماره سند "), QStringLiteral("پاسخ ارجاع"), QStringLiteral(" مديريت تحرير نامه به شماره سند "), QStringLiteral(" ارجاع شده از ")},
        };
        std::vector<reply_kind> out;
        // The values are passed by position, so their order here must follow the members of
        // reply_kind.
        for (const kind_row& r : rows)
            out.push_back({r.form, r.referral_table, r.referral_kind, r.recipient_kind, r.recipient_status, r.notes_no,
                           r.notice_head, r.rerefer_head, r.closing_amal, r.closing_head, r.closing_joint});
        return out;
    }();
    return kinds;
}

bool ends_in_separator(const QString& path) {
    return path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/'));
}

// position counts from 0 and the user reads from 1, so position 2 is reported as row 3.
QString row_refusal(int position, const QString& text) {
    return texts::row_error_start + QString::number(position + 1) + QLatin1Char('\r') + text;
}

// What a file row's path names: nothing, a file, or a folder's files.
QString path_refusal(const QString& typed) {
    const QString path = typed.trimmed();
    // A folder is refused in either case, and only the message differs: one that holds files gets
    // folder_path, a missing or empty one gets bad_path. Hidden and system files count as files
    // here. An empty result means that the path names an existing file.
    if (path.isEmpty())
        return texts::no_path;
    if (ends_in_separator(path)) {
        // A folder: it names no file, and one without files names nothing.
        const QDir folder(path.left(path.size() - 1));
        const bool has_files =
            folder.exists() && !folder.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
        return has_files ? texts::folder_path : texts::bad_path;
    }
    return QFileInfo(path).isFile() ? QString() : texts::bad_path;
}

bool is_letter_view(const view_row& row) { return row.shape == panel_shape::letter; }

// The text returned holds a placeholder when referral_kind is 0 or more. The caller has to append
// that number to its parameters under the same test, as the last value, or the statement and its
// parameters no longer match.
QString kind_condition(const reply_kind& kind) {
    return kind.referral_kind >= 0 ? QStringLiteral(" AND ") + db::identifier(QStringLiteral("no")) +
                                         QStringLiteral(" = ?")
                                   : QString();
}

}  // namespace

// nullptr means that the view takes no reply of this sort. save_view uses it as that test, and
// save_reply raises an error on it.
const reply_kind* find_reply_kind(const QString& form) {
    for (const reply_kind& k : reply_kinds())
        if (k.form == form)
            return &k;
    return nullptr;
}

// Checks without a connection and changes nothing. The first rule broken decides the message, so
// the order of the tests is the order in which the user hears of problems. The second value of a
// refusal names the control to focus, and an empty one leaves the focus where it is.
std::optional<reply_refusal> check_reply(const view_row& row, const reply_input& in) {
    if (in.reply.trimmed().isEmpty())
        return reply_refusal{is_letter_view(row) ? texts::no_reply_letter : texts::no_reply_item,
                             QStringLiteral("mpasokh")};
    // Any row of the grid, even a blank one, is a referral asked for.
    if (in.rereferral && in.void_item && !in.recipients.empty())
        return reply_refusal{texts::void_item, {}};
    // f.position is the row in the grid and not the index in this list, which holds new files
    // only. With two stored files above one new file, the new one has index 0 here but position 2,
    // and the message speaks of row 3.
    for (const answer_file& f : in.files) {
        if (const QString bad = path_refusal(f.path); !bad.isEmpty())
            return reply_refusal{row_refusal(f.position, bad), QStringLiteral("SSDBGrid10")};
        if (f.attach.trimmed().isEmpty())
            return reply_refusal{row_refusal(f.position, texts::no_description), {}};
        // The description is measured trimmed, as save_reply stores it trimmed.
        if (const QString size = db::typed_value_refusal(QStringLiteral("data_public"), QStringLiteral("attach"),
                                                         f.attach.trimmed());
            !size.isEmpty())
            return reply_refusal{row_refusal(f.position, size), QStringLiteral("SSDBGrid10")};
    }
    if (in.rereferral) {
        const reply_kind* kind = find_reply_kind(row.form);
        // Goes through all recipients for a missing name before a length is checked, so a blank
        // name in row 3 is reported ahead of a text too long in row 1.
        for (std::size_t i = 0; i < in.recipients.size(); ++i) {
            const referral::referral_row& r = in.recipients[i];
            if (r.arja.trimmed().isEmpty())
                return reply_refusal{row_refusal(static_cast<int>(i), referral::recipient_required), {}};
        }
        // What the grid holds must fit the referral rows it becomes.
        for (std::size_t i = 0; kind && i < in.recipients.size(); ++i) {
            const referral::referral_row& r = in.recipients[i];
            // Each text is paired with the column it goes into and measured against the referral
            // table of this kind, because the views do not all write to the same table.
            for (const auto& [column, text] : {std::pair{QStringLiteral("mahal"), r.arja.trimmed()},
                                               std::pair{QStringLiteral("olaviat"), r.olaviat.trimmed()},
                                               std::pair{QStringLiteral("aghdam"), r.aghdam.trimmed()}})
                if (const QString size = db::typed_value_refusal(kind->referral_table, column, text); !size.isEmpty())
                    return reply_refusal{row_refusal(static_cast<int>(i), size), QStringLiteral("SSDBGrid1")};
        }
    }
    // A fax or e-mail item is passed on row by row, so recipients without a chosen row would
    // receive nothing. A reply without recipients needs no chosen row.
    if (row.shape == panel_shape::fax_email && in.rereferral && !in.recipients.empty()) {
        const bool chosen = std::any_of(in.lines.begin(), in.lines.end(), [](const line_reply& l) { return l.chosen; });
        if (!chosen)
            return reply_refusal{texts::no_row_chosen, {}};
    }
    return std::nullopt;
}

// Loads the files into memory before the transaction begins, so an unreadable file is refused
// while nothing has been written. A file can vanish after check_reply has looked at it, which is
// why the failure is handled here again. Stops at the first failure, with the earlier files
// already loaded.
std::optional<reply_refusal> read_answer_files(reply_input& in) {
    for (answer_file& f : in.files) {
        std::optional<QByteArray> bytes = ::attachments::read_source_file(f.path.trimmed());
        if (!bytes)
            return reply_refusal{row_refusal(f.position, texts::bad_path), QStringLiteral("SSDBGrid10")};
        f.bytes = std::move(*bytes);
    }
    return std::nullopt;
}

// The two tests by form come first because the archive and workflow kinds have referral kinds of 4
// and 5 and would otherwise end at the last line, which names the item's number. A fax item 120
// does end there: its head, 120 and the common tail.
QString reply_notice_text(const reply_kind& kind, const opened_item& item, const reply_input& in) {
    const QString register_number = QString::number(in.register_number);
    if (kind.form == QLatin1String("dabir_auto_sanad_baygan"))
        return kind.notice_head + register_number + texts::with_title + in.title.trimmed() + texts::with_subject +
               in.subject.trimmed() + texts::answered_tail;
    // The workflow notice carries no number, only the first 200 characters of the description.
    if (kind.form == QLatin1String("dabir_auto_sanad_car"))
        return kind.notice_head + in.attach.left(200) + texts::answered_tail;
    if (kind.referral_kind < 0)  // the four letter views name the register's row
        return kind.notice_head + register_number + texts::answered_tail;
    return kind.notice_head + item.sanad + texts::answered_tail;
}

QString rerefer_text(const reply_kind& kind, const opened_item& item, const QString& recipient) {
    return kind.rerefer_head + item.sanad + texts::referred_again_to + recipient.trimmed();
}

// Names the item and the person who referred it: for item 57, the head, 57, the joint and the
// sender. save_reply logs it once per reply, while rerefer_text is logged once per recipient.
QString closing_text(const reply_kind& kind, const opened_item& item) {
    return kind.closing_head + item.sanad + kind.closing_joint + item.sender;
}

// Every write below belongs to one transaction. An error raised on the way leaves before the
// commit, so a reply is stored with its notice, referrals, notes and files or not at all. The
// caller must have run check_reply, and read_answer_files when there are files, because the limits
// are not tested again here.
reply_result save_reply(db::connection& conn, const view_row& row, const opened_item& item, const reply_input& in) {
    const reply_kind* kind = find_reply_kind(row.form);
    if (!kind)
        db::raise(QStringLiteral("item_views"), QStringLiteral("save_reply"), QStringLiteral("no reply for ") + row.form);
    const startup::login_state_values& state = startup::login_state();
    const int company = state.active_company;
    const QString user = state.active_user_name.trimmed();
    // The item keeps its numbers as text, and an empty text converts to 0. save_view therefore
    // lets only answerable items through.
    const qint64 document = item.number();
    const qint64 inbox = item.serial.toLongLong();
    const QString where_kind = kind_condition(*kind);

    // The transaction is opened with the write lock before anything is read. The largest radifs
    // looked up further down are numbered on from, so the lookup and its inserts must stay inside
    // it.
    db::transaction tx(conn, db::transaction::write_lock, cartable::inbox_lock_key());
    // One stamp serves the inbox row, the referral row and the notice, so all three carry the same
    // answer and the same moment.
    const cartable::answer_stamp stamp = cartable::answer_now(conn, in.reply);
    // Answered meanwhile (the member standing in, another window): the
    // earlier answer stands and nothing of this one is written.
    if (cartable::write_inbox_answer(conn, company, inbox, stamp) == 0)
        return reply_result::not_pending;

    // The order follows the placeholders: four values to set, three to find the row by, and the
    // kind last because where_kind is appended at the end of the statement.
    QVariantList answered{stamp.pasokh, stamp.return_date, stamp.person_pasokh, stamp.zaman_pasokh, company, inbox,
                          document};
    if (kind->referral_kind >= 0)
        answered << kind->referral_kind;
    conn.exec(QStringLiteral("UPDATE ") + kind->referral_table +
                  QStringLiteral(" SET pasokh = ?, return_date = ?, person_pasokh = ?, zaman_pasokh = ? "
                                 "WHERE company = ? AND inbox = ? AND daftar_num = ?") +
                  where_kind,
              answered);

    // The fax or e-mail rows: the user's answer to each, chosen or not.
    for (const line_reply& l : in.lines)
        conn.exec(QStringLiteral("UPDATE dabir_auto_arja_radif SET pasokh = ? WHERE ") +
                      db::identifier(QStringLiteral("no")) +
                      QStringLiteral(" = ? AND company = ? AND inbox = ? AND daftar_num = ? AND radif = ?"),
                  {l.answer.trimmed(), row.row_kind, company, inbox, document, l.radif});

    cartable::reply_notice notice;
    notice.company = company;
    notice.sanad = document;
    // The notice travels back: it is addressed to the person who sent the referral and comes from
    // the user who answers.
    notice.girandeh = item.sender;
    notice.faras = user;
    notice.mozoh = item.subject;
    notice.aghdam = reply_notice_text(*kind, item, in);
    notice.pasokh2 = stamp.pasokh;
    notice.date = stamp.return_date;
    notice.zaman_arja = stamp.zaman_pasokh;
    cartable::add_reply_notice(conn, notice);

    // The copy views have a recipient kind of 0, so a reply to a copy creates no referrals
    // whatever the input holds.
    if (in.rereferral && kind->recipient_kind > 0) {
        QVariantList where{company, document};
        if (kind->referral_kind >= 0)
            where << kind->referral_kind;
        const QVariant largest = conn.scalar(QStringLiteral("SELECT max(radif) FROM ") + kind->referral_table +
                                                 QStringLiteral(" WHERE company = ? AND daftar_num = ?") + where_kind,
                                             where);
        // max() over no rows is null, and numbering then starts at 1. With a largest radif of 4,
        // two recipients get 5 and 6.
        int radif = largest.isNull() ? 0 : largest.toInt();
        for (const referral::referral_row& typed : in.recipients) {
            const referral::referral_row r = referral::sent_row(typed.arja, typed.olaviat, typed.aghdam);
            // The skip stands before the increment, so a row without a recipient uses up no
            // number.
            if (r.arja.isEmpty())
                continue;
            ++radif;
            // The server's clock is read once per recipient, and the same moment goes into the
            // inbox row and the referral row.
            const QString moment = calendar::server_date_time(conn).trimmed();
            cartable::inbox_row in_row;
            in_row.company = company;
            in_row.sanad = document;
            in_row.radif = radif;
            in_row.date = state.login_date;
            in_row.girandeh = r.arja;
            in_row.faras = user;
            in_row.no = QString::number(kind->recipient_kind);
            in_row.mozoh = item.subject;
            in_row.olaviat = r.olaviat;
            in_row.aghdam = r.aghdam;
            in_row.zaman_arja = moment;
            // Among the kinds only the referral of an internal letter asks for this status; for
            // the others the field is left as inbox_row sets it.
            if (kind->recipient_status)
                in_row.status = QStringLiteral("1");
            // The inbox row has to be added first: its serial goes into the referral row and the
            // per-row rows below. That number is what an answer is matched on, as the updates
            // above show.
            const qint64 serial = cartable::add_inbox_row(conn, in_row);
            QString columns = QStringLiteral("radif, daftar_num, arja_date, mahal, return_date, aghdam, pasokh, "
                                             "company, faras, olaviat, inbox, status, zaman_arja");
            // The marks run parallel to the columns: thirteen columns, twelve placeholders and a
            // literal '' for pasokh, since a new referral has no answer yet. A column added here
            // needs its mark and its value at the same place.
            QString marks = QStringLiteral("?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?");
            QVariantList values{radif, document, state.login_date, r.arja, calendar::empty_date, r.aghdam, company,
                                state.active_user_name, r.olaviat, serial, QStringLiteral("ارجاع شده"), moment};
            if (kind->referral_kind >= 0) {
                columns += QStringLiteral(", ") + db::identifier(QStringLiteral("no"));
                marks += QStringLiteral(", ?");
                values << kind->referral_kind;
            }
            conn.exec(QStringLiteral("INSERT INTO ") + kind->referral_table + QStringLiteral(" (") + columns +
                          QStringLiteral(") VALUES (") + marks + QStringLiteral(")"),
                      values);
            // The fax or e-mail rows passed on to this recipient.
            for (const line_reply& l : in.lines)
                if (l.chosen)
                    conn.exec(QStringLiteral("INSERT INTO dabir_auto_arja_radif (daftar_num, arja_date, company, "
                                             "radif, ") +
                                  db::identifier(QStringLiteral("no")) +
                                  QStringLiteral(", pasokh, inbox, status) VALUES (?, ?, ?, ?, ?, '', ?, '')"),
                              {document, state.login_date, company, l.radif, row.row_kind, serial});
            // Part of the transaction, so a recipient is logged only if the referral to that
            // recipient is stored.
            cartable::log_automation_action(conn, texts::referred_again, rerefer_text(*kind, item, r.arja));
        }
    }

    // The reply's notes, under the answered referral's row; a second note
    // replaces the first. A path that names no file stores nothing.
    const int item_radif = item.radif.toInt();
    for (const auto& [sort, path] : {std::pair{attachments::note_sort::voice, in.voice_path},
                                     std::pair{attachments::note_sort::signature, in.sign_path}}) {
        if (!attachments::note_path_usable(path))
            continue;
        // A usable path whose file cannot be read raises an error, which gives up the whole reply
        // rather than storing it without its note.
        if (!attachments::store_note(conn, {sort, row.notes_kind, document, kind->notes_no, item_radif, company}, path))
            db::raise(QStringLiteral("item_views"), QStringLiteral("save_reply"),
                      QStringLiteral("the note file cannot be read: ") + QDir::toNativeSeparators(path.trimmed()));
    }

    // The workflow item's answer files, numbered on from its largest.
    if (!in.files.empty()) {
        const QVariant largest = conn.scalar(QStringLiteral("SELECT max(radif) FROM data_public WHERE company = ? "
                                                            "AND no_sanad = ? AND sanad = ?"),
                                             {company, row.answer_file_kind, document});
        // The numbering goes on from the files already stored, so with a largest radif of 3 two
        // new files become 4 and 5. The bytes are those read_answer_files loaded.
        int radif = largest.isNull() ? 0 : largest.toInt();
        for (const answer_file& f : in.files)
            attachments::store_file(conn, {row.answer_file_kind, document, ++radif, company, {}}, f.path, f.bytes,
                                    f.attach.trimmed());
    }
    // The drafted letter's document as the view holds it, in place of the stored one.
    if (row.shape == panel_shape::draft && in.letter)
        store_drafted_letter(conn, company, document, *in.letter);

    cartable::log_automation_action(conn, kind->closing_amal, closing_text(*kind, item));
    tx.commit();
    return reply_result::saved;
}

// --- the view's side -----------------------------------------------------------

namespace {

// Copies what the reply needs out of the controls, so save_reply works without touching a widget.
// The texts are taken as typed, and trimming is left to the checks and the writes.
reply_input read_view(item_view& v) {
    reply_input in;
    in.reply = v.mpasokh->text();
    in.void_item = v.mbatel->isChecked();
    // The grid's presence alone marks the reply as a re-referral, even when no recipient has been
    // typed. The checks therefore look at the recipients as well.
    if (referral::referral_grid* grid = v.referral()) {
        in.rereferral = true;
        for (const referral::referral_row& r : grid->typed_rows())
            in.recipients.push_back(r);
    }
    const view_row& row = v.row();
    // The files' grid only where the reply reads it (it is made when asked for).
    ui::item_grid* const files =
        row.shape == panel_shape::fax_email || (row.shape == panel_shape::workflow && v.item().answerable())
            ? v.SSDBGrid10()
            : nullptr;
    if (row.shape == panel_shape::fax_email && files) {
        // Comes before the cells are read, so that an edit still open in the grid is closed first.
        files->finish_editing();
        const int answer = files->column_of(QStringLiteral("pasokh"));
        const int select = files->column_of(QStringLiteral("select"));
        // Rows that are not chosen are taken too, because save_reply stores the answer of each
        // line. The choice matters only for passing rows on. An empty select cell converts to 0
        // and counts as not chosen.
        for (int r = 0; r < files->data_row_count(); ++r)
            in.lines.push_back({files->cell(r, 0).trimmed().toInt(), files->cell(r, answer),
                                files->cell(r, select).trimmed().toLongLong() != 0});
    }
    if (row.shape == panel_shape::workflow && files) {
        // Only the files added in this opening: those the grid listed from
        // the item are stored already.
        files->finish_editing();
        const int path = files->column_of(QStringLiteral("path"));
        const int desc = files->column_of(QStringLiteral("desc"));
        const int radif = files->column_of(QStringLiteral("radif"));
        // A row with a radif came from the database, and one without was added by the user. r is
        // kept as the position so that a refusal can name the row in the grid.
        for (int r = 0; r < files->data_row_count(); ++r)
            if (files->cell(r, radif).isEmpty())
                in.files.push_back({r, files->cell(r, path), files->cell(r, desc), {}});
    }
    in.voice_path = v.mPath_wav->text();
    in.sign_path = v.mPath_sign->text();
    in.register_number = v.panel_number();
    // Not every panel has these boxes. Where one is missing the text stays empty.
    if (QLineEdit* box = v.panel_box(QStringLiteral("mname_gir")))
        in.title = box->text();
    if (QLineEdit* box = v.panel_box(QStringLiteral("mmozoh")))
        in.subject = box->text();
    in.attach = v.mattach->text();
    if (row.shape == panel_shape::draft)
        in.letter = v.drafted_letter_to_store();
    return in;
}

// Shows the message first and moves the focus afterwards, so the focus is set once the notice has
// returned. The control is found by its object name, and a name that the view does not have
// changes nothing.
void refuse(item_view& v, const reply_refusal& r) {
    if (v.ask().notice)
        v.ask().notice(r.text);
    if (r.focus.isEmpty())
        return;
    if (auto* target = v.findChild<QWidget*>(r.focus))
        target->setFocus(Qt::OtherFocusReason);
}

void save_view(item_view& v) {
    // Only the nine views of referred items answer this way.
    if (!find_reply_kind(v.row().form) || !v.item().answerable())
        return;
    if (!v.ask().ask || !v.ask().ask(sure_question))
        return;
    // Not const, because read_answer_files fills the files' bytes into it.
    reply_input in = read_view(v);
    if (auto r = check_reply(v.row(), in)) {
        refuse(v, *r);
        return;
    }
    // Runs after check_reply, so no file is loaded for a reply that is refused on other grounds.
    if (auto r = read_answer_files(in)) {
        refuse(v, *r);
        return;
    }
    // A row another workstation holds keeps the write waiting a moment: it
    // runs on a connection of its own, with what it needs of the view
    // copied, while the window goes on drawing.
    reply_result done = reply_result::not_pending;
    // The row and the item are copied into the work, while done and in are captured by reference.
    // This relies on run_aside returning only when the work has ended. A failed run leaves done at
    // not_pending, so this test must stay ahead of the one on done, or an error would be reported
    // as an item no longer pending.
    if (!browse::run_reported(v.ask(), [&] {
            ui::run_aside(v.conn(), [&done, row = v.row(), item = v.item(), &in](db::connection& own) {
                done = save_reply(own, row, item, in);
            });
        }))
        return;  // rolled back: the view stays open with what the user entered
    // Nothing was stored in this case. The view stays open, so the text typed is still there to be
    // copied.
    if (done == reply_result::not_pending) {
        if (v.ask().notice)
            v.ask().notice(referral_answer::not_pending_notice(v.conn(), v.item().serial.toLongLong()));
        return;
    }
    // Reached only after the commit, so the cartable is not given an answer that the database does
    // not hold. Closing comes last because the view is still read here.
    cartable::current().write_answer(v.item().serial.toLongLong(), in.reply);
    ui::close_form(&v);
}

}  // namespace

// save_view is local to this unit, so this hook is how item_view gets to it. It has to be
// installed before a view is asked to save a reply.
void install_reply_save() { item_view::set_reply_save(save_view); }

}  // namespace automation::item_views
