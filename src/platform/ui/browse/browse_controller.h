#pragma once

#include "platform/db/db_error.h"
#include "platform/db/record_stamp.h"
#include "platform/db/row_set.h"
#include "platform/db/sent_statement.h"
#include "platform/ui/browse/record_order.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace db {
class aside_session;
class aside_work;
class connection;
class transaction;
}

namespace browse {

// What a browsing form shows: nothing (only "new" can be pressed), a stored
// record, or a record being entered.
enum class browse_mode { empty, browsing, new_entry };

// Which of the eight record buttons may be pressed.
struct button_states {
    bool first = true;
    bool previous = true;
    bool next = true;
    bool last = true;
    bool append = true;
    bool update = true;
    bool cancel = true;
    bool remove = true;
    bool operator==(const button_states&) const = default;
};

// A refused save: the notice to show (empty when the user has already been
// answered, e.g. by a question he declined) and the objectName of the
// control to put the focus in (empty: leave it).
struct refusal {
    QString notice;
    QString focus;
};

// What the record actions write into the action log.
enum class save_action { insert, update, remove };
inline const QString amal_insert = QStringLiteral("درج");
inline const QString amal_update = QStringLiteral("بروزآوري");
inline const QString amal_delete = QStringLiteral("حذف");
QString amal_word(save_action action);

// The texts of the record actions that every document form shares.
inline const QString saved_notice = QStringLiteral(" ذخيره شد ");
inline const QString deleted_notice = QStringLiteral(" حذف شد ");
inline const QString moved_question_first = QStringLiteral(" سند فوق توسط كاربران ديگر حذف شده است ");
inline const QString moved_question_last = QStringLiteral(" آيا مايليد اطلاعات روي صفحه به عنوان سند جديد ذخيره گردد ..... ادامه ");
// The question as the numbered forms ask it: one text, its halves joined by " . ".
inline const QString moved_question = QStringLiteral(" سند فوق توسط كاربران ديگر حذف شده است . آيا مايليد اطلاعات روي صفحه به عنوان سند جديد ذخيره گردد ..... ادامه ");
inline const QString delete_question = QStringLiteral(" سند بطور كامل حذف ميگردد ..... ادامه ");
// A record that another workstation changed or deleted after this window
// read it: nothing of this window's is written, and the user may read the
// record again (or copy what he typed first).
inline const QString changed_save_notice =
    QStringLiteral(" اين سند پس از باز شدن توسط كاربر ديگري تغيير كرده است و چيزي ذخيره نشد ");
inline const QString gone_save_notice =
    QStringLiteral(" اين سند پس از باز شدن توسط كاربر ديگري حذف شده است و چيزي ذخيره نشد ");
inline const QString changed_delete_notice =
    QStringLiteral(" اين سند پس از باز شدن توسط كاربر ديگري تغيير كرده است و حذف نشد ");
inline const QString gone_delete_notice = QStringLiteral(" اين سند پس از باز شدن توسط كاربر ديگري حذف شده است ");
inline const QString reread_question = QStringLiteral(" آيا مايليد سند دوباره خوانده شود ..... ادامه ");
// Two texts of one notice, one under the other.
QString two_lines(const QString& first, const QString& last);

// One row of an action log: the table (carbar_control, tolid_carbar_control
// ...) and its description; the time comes from the server clock, the user
// and the company from the identity hook.
struct log_entry {
    QString table = QStringLiteral("carbar_control");
    QString attach;
};
void write_action_log(db::connection& conn, const log_entry& entry, save_action action);
// The same with an action word of its own (e.g. "تغيير" for a code change).
void write_action_log(db::connection& conn, const log_entry& entry, const QString& amal);
// The statement write_action_log() runs, for a save that sends it with its
// COMMIT.
db::sent_statement action_log_statement(db::connection& conn, const log_entry& entry, const QString& amal);
// The same for a record whose number the server takes in the trip that
// writes it: its text is `text_before` and the trip's value (db::one_trip.h),
// and it writes nothing while the trip has no value.
db::sent_statement action_log_in_trip(db::connection& conn, const QString& table, const QString& text_before,
                                      const QString& amal);

// Who writes the action log rows: the logged-in user and the company. The
// program sets the hook at start from its login state; without one the rows
// carry user 0, no name and company 0.
struct log_identity {
    int user_serial = 0;
    QString user_name;
    int company = 0;
};
using log_identity_hook = std::function<log_identity()>;
void set_log_identity_hook(log_identity_hook hook);

// How the record actions talk to the user. The standard ones are those the
// program sets at start (the shared dialogs: msg_box, msg_yesno, show_notice
// and the error report); each is looked up when it is used, so a form built
// before the start set them still reaches them.
struct prompts {
    std::function<void(const QString&)> notice;
    std::function<bool(const QString&)> ask;
    std::function<void(const QString&)> short_notice;
    std::function<void(const db::db_error&)> error;
    static prompts standard();
};
// Sets what prompts::standard() reaches; an empty member keeps the one set before.
void set_standard_prompts(prompts p);

// Runs `action`; a database error it raises goes to `ask.error` and the form
// carries on. False when it failed.
bool run_reported(const prompts& ask, const std::function<void()>& action);

// A save or delete of a window outside the kit refused because another
// workstation changed or deleted the record since the window read it: the
// notice with the question whether to read the record again, as the kit
// asks it. True when the user wants it read again; otherwise what he typed
// stays on the screen.
bool reread_wanted(const prompts& ask, const QString& notice);
// The same for a save refused by the stamp's answer: the changed or the
// deleted sentence (`removing`: of a delete) as `stored` says.
bool reread_wanted(const prompts& ask, db::stamp_check stored, bool removing = false);

// A value of the screen that a save writes: the declared column it goes
// into and the objectName of the control that holds it.
struct typed_value {
    QString table, column, text, focus;
};

// What a browsing form supplies; the controller does the rest.
class document {
public:
    virtual ~document() = default;

    // Loads the record `key` into the controls, read afresh; false when it
    // has no rows (the controller then shows the empty screen).
    virtual bool swap(const QVariant& key) = 0;
    // Clears the controls for "nothing to show" and disables the fields.
    virtual void empty_file() = 0;
    // Clears and pre-fills the controls for a new record, enables the fields
    // and puts the focus in the first one.
    virtual void begin_new() = 0;
    // The key of the record on the screen (its number box).
    virtual QVariant shown_key() const = 0;

    // The checks its boxes run when they are left, run again before a save or
    // a delete reads anything (a window answers ui::entries_pass(*this)); the
    // first box that refuses has shown its notice and has the focus.
    virtual bool entries_pass() { return true; }
    // The values a save writes; before any check of the form, each is held
    // against its column's declared type and size, and one too large
    // refuses the save with the one notice of both back ends.
    virtual std::vector<typed_value> typed_values() const { return {}; }
    // Every check and question before a save, in the form's order; a refusal
    // ends the save with nothing written.
    virtual std::optional<refusal> chk_sanad(const prompts& ask, bool is_new) = 0;
    // The checks that must hold against what other workstations saved
    // meanwhile (a code or name that must stay unique), run again inside the
    // saving transaction under its write lock.
    virtual std::optional<refusal> chk_inside(db::connection& conn, const QVariant& key, bool is_new) {
        return std::nullopt;
    }
    // What those checks read of the stored records, as statements: sent
    // with the write lock in the trip that takes it, their rows handed to
    // chk_inside_read() in their order (none: it runs chk_inside()).
    virtual std::vector<db::sent_statement> inside_reads(bool is_new) const { return {}; }
    // Of those, the reads of one value each (one column, at most one row)
    // that a numbered record's save reads in the statement that takes the
    // largest number: one statement fewer under the lock. Their rows come to
    // chk_inside_read() first, each one row of its one value (NULL where it
    // found no row), then those of inside_reads().
    virtual std::vector<db::sent_statement> number_reads(bool is_new) const { return {}; }
    // Columns of the record of the largest number that the checks under the
    // lock hold the record against, read by the look-up of the number
    // itself. Their values come to chk_inside_read() before those of
    // number_reads(), each as one row of its one value (NULL where there is
    // no record yet).
    virtual QStringList last_record_columns(bool is_new) const { return {}; }
    virtual std::optional<refusal> chk_inside_read(db::connection& conn, const QVariant& key, bool is_new,
                                                   std::span<const db::row_set> read) {
        return chk_inside(conn, key, is_new);
    }
    // Activity elsewhere that forbids deleting: its notice (empty when the
    // form has already told the user, e.g. in the error report).
    virtual std::optional<QString> chk_exist() { return std::nullopt; }
    // The same checks of a delete that must hold against what other
    // workstations did meanwhile, run again inside the deleting transaction.
    virtual std::optional<QString> chk_exist_inside(db::connection& conn, const QVariant& key) {
        return std::nullopt;
    }

    // The record as stored: statements that read every row of it that the
    // save writes or the delete removes (db::stamp_read per table, the head
    // first). The kit stamps what they read when the record is shown, and
    // a save or delete compares them, under its lock, with the rows as they
    // stand then: a record another workstation (or a sibling program)
    // changed or deleted meanwhile is refused, nothing written. None: the
    // record is not checked so.
    virtual std::vector<db::sent_statement> stamp_reads(const QVariant& key) const { return {}; }
    // What swap() reads, as statements, and what it shows of their rows
    // (false: no such record); a document that gives them is read with its
    // stamp in one trip. None: the kit calls swap() and reads the stamp
    // after it.
    virtual std::vector<db::sent_statement> loading_reads(const QVariant& key) const { return {}; }
    virtual bool take_loaded(const QVariant& key, std::span<const db::row_set> rows) { return false; }
    // A document whose own reads (loading_reads(), saved_reads()) bring
    // every row its stamp reads would, column for column, is stamped from
    // them and the record's rows are read once. stamp_of_own() gives the
    // stamp of their rows exactly as stamp_reads() would read it, or nullopt
    // when it cannot tell (the kit then reads the stamp as it otherwise does).
    virtual bool stamps_own_reads() const { return false; }
    virtual std::optional<db::record_stamp> stamp_of_own(std::span<const db::row_set> rows) const {
        return std::nullopt;
    }

    // Inside the transaction: writes the record under `key`, replacing its
    // stored rows when it is not new.
    virtual void write(db::connection& conn, const QVariant& key, bool is_new) = 0;
    // Inside the transaction: removes the record (and renumbers, where the
    // form keeps its numbers without gaps).
    virtual void erase(db::connection& conn, const QVariant& key) = 0;
    // An entry without a table: the form keeps no action log.
    virtual log_entry log(save_action action) const = 0;
    // In the saving transaction's place once it committed (beside the
    // window when the form writes aside): reads what saved() shows of the
    // record now stored under `key`, so that the window has only to show it.
    virtual void read_saved(db::connection& conn, const QVariant& key) {}
    // The reads of read_saved() as statements, for a save that sends them
    // with its COMMIT in one trip (none: read_saved() reads after it), and
    // what read_saved() would make of their rows.
    // On the server, a new numbered record written whole by one statement
    // that takes its number itself (the largest plus one, under the lock the
    // trip takes), makes every check of chk_inside_read() itself, and gives
    // the number back as one row kept as the trip's value
    // (db::keep_in_trip), or no row, having written nothing, where a check
    // refuses. The kit sends it in one trip with the lock, the log row
    // (whose text log() ends in the number), the COMMIT and saved_reads() of
    // db::trip_value_param(); a refused one is saved the usual way, whose
    // checks tell the user why. nullopt where the record cannot be written
    // so (the usual way then).
    virtual std::optional<db::sent_statement> whole_new_record(db::connection&) { return std::nullopt; }
    // The text of the log row of a record written by whole_new_record(): the
    // number follows it.
    virtual QString log_text_before_number() const { return {}; }
    virtual std::vector<db::sent_statement> saved_reads(const QVariant&) const { return {}; }
    virtual void take_saved(db::connection&, const QVariant&, const std::vector<db::row_set>&) {}
    // After the commit: the record on the screen is stored under `key`
    // (shown in the number box; the form re-reads what it keeps of it).
    virtual void saved(const QVariant& key, bool was_new) = 0;

    // Numbered records take the largest number plus one; coded ones keep
    // the code typed (shown_key()).
    virtual bool numbered() const { return true; }
    // Whether the stored record under `key` is no longer the one loaded (a
    // delete on another workstation moved another record onto its number).
    // A changed record then gets the moved-number question, as one whose
    // number lies above the largest. Asked before the lock and again under it.
    virtual bool stored_changed(db::connection& conn, const QVariant& key) { return false; }
    virtual QString moved_question() const { return browse::moved_question; }
    virtual QString delete_question_text() const { return delete_question; }
    // Where a delete looks for the record to show next: the record at this
    // key or after it (the key deleted, by default), else the last one.
    virtual QVariant shown_after_delete(const QVariant& deleted) const { return deleted; }
    // The short notice after a save.
    virtual QString saved_notice_text() const { return saved_notice; }
    // The short notice after a delete; empty for none.
    virtual QString deleted_notice_text() const { return deleted_notice; }
    virtual void focus(const QString& control) {}

    // The saving and deleting transaction runs on a connection of its own
    // beside the window, so that no save of any size holds the window up; a
    // failure leaves the screen as typed, with its notice. chk_inside,
    // chk_exist_inside, stored_changed, write, erase and log therefore touch
    // no widget and nothing the window thread changes: what they write was
    // read from the window before (in chk_sanad, or for a delete in
    // chk_exist). A form that cannot yet say so answers false, and its
    // transaction runs on the window's connection.
    virtual bool writes_aside() const { return true; }
};

// The record position boxes of the main window: its position from 1 and the
// count of records, (0, 0) for the empty screen. The main window sets the
// hook; without one nothing is counted.
using record_position_hook = std::function<void(int rec_no, int rec_count)>;
void set_record_position_hook(record_position_hook hook);
// Hands a position to the hook; the report forms' grids report theirs here.
void report_record_position(int rec_no, int rec_count);

// The record buttons' logic over one document form.
class browse_controller {
public:
    browse_controller(document& doc, record_navigator navigator, prompts ask = prompts::standard());
    ~browse_controller();

    // The form's opening: shows `start` with every button enabled (the
    // design state), or the empty screen when there is none or it has no rows.
    void open(const std::optional<QVariant>& start);

    void first();
    void previous();
    void next();
    void last();
    // Shows a record chosen elsewhere (a picker, a list tab); only while browsing.
    void show(const QVariant& key);

    void append();
    void cancel();
    // Validate, take the number, write, log, commit, notice. True when saved.
    bool save();
    // Activity check, question, erase, log, commit; then the record that now
    // follows, the last one, or the empty screen. True when deleted.
    bool remove();

    browse_mode mode() const { return mode_; }
    const button_states& buttons() const { return buttons_; }
    // The key last loaded or saved; null when none.
    const QVariant& loaded_key() const { return loaded_; }
    const record_navigator& navigator() const { return navigator_; }

    // Where the button states go (the record buttons of the form).
    void set_button_sink(std::function<void(const button_states&)> sink);

    // Where a record to show is read and stamped: on the navigator's
    // connection by default. A window of long documents (a formula of tens
    // of thousands of lines) runs `read` beside itself on a connection of
    // its own, going on drawing meanwhile, and returns once it ran; the
    // window then takes the rows in. `read` touches no widget.
    using beside_reader = std::function<void(const std::function<void(db::connection&)>& read)>;
    void set_beside_reader(beside_reader run) { beside_ = std::move(run); }

    // The stamp of the record as this window last read or wrote it (a new
    // record's, read beside the window after its save, waited for here).
    const db::record_stamp& stamp();
    // A write of the form's own outside the save (a mark set on the shown
    // record) read the record again in its transaction: its rows of the
    // document's stamp_reads() are the stamp now, so that the next save is
    // not taken for another's.
    void restamp(std::span<const db::row_set> rows);
    void restamp(const db::record_stamp& stamp);

private:
    void show_record(const QVariant& key);
    void show_empty();
    void set_buttons(const button_states& states);
    void browsing_buttons();
    void report_position(const QVariant& key);
    bool refuse(const refusal& r);
    // A save or delete refused because the record changed meanwhile: the
    // notice, and the record read again when the user wants it.
    void refuse_changed(const QString& notice);
    // Runs `body` in one transaction under the write lock `lock`: on the
    // window's connection, or beside the window when the document writes
    // aside. The body commits or rolls back itself. `first_reads` are read
    // with the lock (the transaction's first_rows()).
    void write_in_transaction(qint64 lock, const std::function<void(db::connection&, db::transaction&)>& body,
                              const std::vector<db::sent_statement>& first_reads = {});
    // Runs `in_one` on the window's connection, or beside the window when
    // the document writes aside (write_in_transaction's place).
    void write_on(const std::function<void(db::connection&)>& in_one);
    // A new record written whole in one trip (document::whole_new_record):
    // true once it is stored, under `key`, `written` its stamp
    // (`written_unread` when it is still to be read); false where the
    // document cannot write it so or the server's checks refused it, nothing
    // written.
    bool save_whole(qint64 lock, QVariant& key, db::record_stamp& written, bool& written_unread);
    // Whether write_in_transaction() writes beside the window.
    bool writes_beside_window() const;
    // A new record's stamp, read beside the window once its save is shown
    // (see stamping_): taken in before anything holds the record against
    // it, dropped when another stamp replaces it.
    void settle_stamp();
    void drop_stamping();

    document& doc_;
    record_navigator navigator_;
    prompts ask_;
    browse_mode mode_ = browse_mode::empty;
    QVariant loaded_;
    db::record_stamp stamp_;
    button_states buttons_;
    std::function<void(const button_states&)> sink_;
    beside_reader beside_;
    // Where a document that writes aside writes: opened with the first
    // save and kept for the next ones while the form is open.
    std::unique_ptr<db::aside_session> aside_;
    // The read of the stamp of the record a save stored as new, on the
    // save's own connection after its COMMIT; after aside_, so that it ends
    // before its session goes.
    std::unique_ptr<db::aside_work> stamping_;
    std::shared_ptr<db::record_stamp> stamped_;
};

}  // namespace browse
