#include "platform/ui/browse/browse_controller.h"

#include "platform/db/aside_work.h"
#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/one_trip.h"
#include "platform/db/transaction.h"
#include "platform/text/persian_date.h"
#include "platform/ui/busy.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QDebug>

namespace browse {

namespace {
record_position_hook& position_hook() {
    static record_position_hook hook;
    return hook;
}
log_identity_hook& identity_hook() {
    static log_identity_hook hook;
    return hook;
}
prompts& standard_prompts() {
    static prompts p;
    return p;
}
}  // namespace

QString amal_word(save_action action) {
    switch (action) {
    case save_action::insert:
        return amal_insert;
    case save_action::update:
        return amal_update;
    case save_action::remove:
        return amal_delete;
    }
    return {};
}

QString two_lines(const QString& first, const QString& last) {
    // A carriage return is the system's line break; the notice boxes show it.
    return first + QStringLiteral("\r\r") + last;
}

bool reread_wanted(const prompts& ask, const QString& notice) {
    return ask.ask && ask.ask(two_lines(notice, reread_question));
}

bool reread_wanted(const prompts& ask, db::stamp_check stored, bool removing) {
    const bool gone = stored == db::stamp_check::gone;
    return reread_wanted(ask, removing ? (gone ? gone_delete_notice : changed_delete_notice)
                                       : (gone ? gone_save_notice : changed_save_notice));
}

void write_action_log(db::connection& conn, const log_entry& entry, save_action action) {
    write_action_log(conn, entry, amal_word(action));
}

void write_action_log(db::connection& conn, const log_entry& entry, const QString& amal) {
    if (!db::is_plain_name(entry.table))
        db::raise(QStringLiteral("log"), QStringLiteral("browse::write_action_log"),
                  QStringLiteral("not a declared table: ") + entry.table);
    const db::sent_statement s = action_log_statement(conn, entry, amal);
    conn.exec(s.sql, s.params);
}

db::sent_statement action_log_statement(db::connection& conn, const log_entry& entry, const QString& amal) {
    if (!db::is_plain_name(entry.table))
        db::raise(QStringLiteral("log"), QStringLiteral("browse::write_action_log"),
                  QStringLiteral("not a declared table: ") + entry.table);
    const log_identity who = identity_hook() ? identity_hook()() : log_identity{};
    return {QStringLiteral("INSERT INTO ") + entry.table +
                QStringLiteral(" (datetime, serial, name, amal, attach, company) VALUES (?, ?, ?, ?, ?, ?)"),
            {calendar::server_date_time(conn), who.user_serial, who.user_name, amal, entry.attach, who.company}};
}

db::sent_statement action_log_in_trip(db::connection& conn, const QString& table, const QString& text_before,
                                      const QString& amal) {
    if (!db::is_plain_name(table))
        db::raise(QStringLiteral("log"), QStringLiteral("browse::write_action_log"),
                  QStringLiteral("not a declared table: ") + table);
    const log_identity who = identity_hook() ? identity_hook()() : log_identity{};
    db::sent_statement s = calendar::server_date_time_sql(conn);
    s.sql = QStringLiteral("INSERT INTO ") + table +
            QStringLiteral(" (datetime, serial, name, amal, attach, company) SELECT ") + s.sql +
            QStringLiteral(", CAST(? AS BIGINT), CAST(? AS TEXT), CAST(? AS TEXT), CAST(? AS TEXT) || CAST(taken AS "
                           "TEXT), CAST(? AS BIGINT) FROM (SELECT ") +
            db::taken_in_trip() + QStringLiteral(" AS taken) AS trip WHERE taken IS NOT NULL");
    s.params << who.user_serial << who.user_name << amal << text_before << who.company;
    return s;
}

void set_log_identity_hook(log_identity_hook hook) { identity_hook() = std::move(hook); }

void set_standard_prompts(prompts p) {
    prompts& s = standard_prompts();
    if (p.notice)
        s.notice = std::move(p.notice);
    if (p.ask)
        s.ask = std::move(p.ask);
    if (p.short_notice)
        s.short_notice = std::move(p.short_notice);
    if (p.error)
        s.error = std::move(p.error);
}

prompts prompts::standard() {
    prompts p;
    p.notice = [](const QString& text) {
        if (standard_prompts().notice)
            standard_prompts().notice(text);
    };
    // Without a question box nothing is agreed to.
    p.ask = [](const QString& text) { return standard_prompts().ask ? standard_prompts().ask(text) : false; };
    p.short_notice = [](const QString& text) {
        if (standard_prompts().short_notice)
            standard_prompts().short_notice(text);
    };
    p.error = [](const db::db_error& error) {
        if (standard_prompts().error)
            standard_prompts().error(error);
        else
            qWarning().noquote() << error.number << error.source << error.description;
    };
    return p;
}

bool run_reported(const prompts& ask, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const db::db_exception& e) {
        if (ask.error)
            ask.error(e.error());
        return false;
    }
}

void set_record_position_hook(record_position_hook hook) { position_hook() = std::move(hook); }

void report_record_position(int rec_no, int rec_count) {
    if (auto& hook = position_hook())
        hook(rec_no, rec_count);
}

browse_controller::browse_controller(document& doc, record_navigator navigator, prompts ask)
    : doc_(doc), navigator_(std::move(navigator)), ask_(std::move(ask)) {}

browse_controller::~browse_controller() = default;

void browse_controller::set_button_sink(std::function<void(const button_states&)> sink) {
    sink_ = std::move(sink);
    if (sink_)
        sink_(buttons_);
}

void browse_controller::set_buttons(const button_states& states) {
    buttons_ = states;
    if (sink_)
        sink_(buttons_);
}

void browse_controller::browsing_buttons() {
    button_states b = buttons_;
    b.first = b.previous = b.next = b.last = b.remove = b.append = true;
    b.cancel = false;
    set_buttons(b);
}

void browse_controller::report_position(const QVariant& key) {
    auto& hook = position_hook();
    if (!hook)
        return;
    try {
        if (key.isNull())
            hook(0, 0);
        else
            hook(navigator_.position(key), navigator_.count());
    } catch (const db::db_exception&) {
        // The position boxes are a courtesy; a failed count must not stop the form.
    }
}

const db::record_stamp& browse_controller::stamp() {
    settle_stamp();
    return stamp_;
}

void browse_controller::restamp(std::span<const db::row_set> rows) {
    drop_stamping();
    stamp_ = db::record_stamp::of(rows);
}

void browse_controller::restamp(const db::record_stamp& stamp) {
    drop_stamping();
    stamp_ = stamp;
}

void browse_controller::settle_stamp() {
    if (!stamping_)
        return;
    const std::unique_ptr<db::aside_work> work = std::move(stamping_);
    try {
        work->wait();
        stamp_ = *stamped_;
    } catch (...) {
        // Read again here rather than left untaken: an untaken stamp would
        // hold the record against nothing.
        run_reported(ask_, [&] { stamp_ = db::read_stamp(navigator_.conn(), doc_.stamp_reads(loaded_)); });
    }
}

void browse_controller::drop_stamping() { stamping_.reset(); }

void browse_controller::show_empty() {
    drop_stamping();
    doc_.empty_file();
    mode_ = browse_mode::empty;
    loaded_ = QVariant();
    stamp_ = {};
    button_states b;
    b.first = b.previous = b.next = b.last = b.update = b.cancel = b.remove = false;
    b.append = true;
    set_buttons(b);
    report_position(QVariant());
}

void browse_controller::show_record(const QVariant& key) {
    // The stamp is read before what the window shows, never after: a
    // change that falls between the two then refuses a save it need not
    // have, but is never shown as read when it was not.
    const std::vector<db::sent_statement> stamp_reads = doc_.stamp_reads(key);
    std::vector<db::sent_statement> together = stamp_reads;
    std::vector<db::sent_statement> own;
    if (!stamp_reads.empty())
        own = doc_.loading_reads(key);
    db::record_stamp stamp;
    bool found = false;
    // The reads and the stamp of their rows, worked out on `conn`: the
    // window's own, or beside the window (see set_beside_reader).
    std::optional<db::record_stamp> own_stamp;
    std::vector<db::row_set> rows;
    const auto read = [&](db::connection& conn) {
        // The rows shown are the rows stamped: one read of them, and nothing
        // can fall between the stamp and what the window shows.
        if (!own.empty() && doc_.stamps_own_reads()) {
            rows = conn.query_together(own);
            own_stamp = doc_.stamp_of_own(rows);
            if (own_stamp)
                return;
        }
        if (!own.empty()) {
            together.insert(together.end(), own.begin(), own.end());
            rows = conn.query_together(together);
            stamp = db::record_stamp::of(std::span<const db::row_set>(rows).first(stamp_reads.size()));
        } else if (!stamp_reads.empty()) {
            stamp = db::record_stamp::of(conn.query_together(stamp_reads));
        }
    };
    if (beside_)
        beside_(read);
    else
        read(navigator_.conn());
    if (own_stamp) {
        stamp = *own_stamp;
        found = doc_.take_loaded(key, rows);
    } else if (!own.empty()) {
        found = doc_.take_loaded(key, std::span<const db::row_set>(rows).subspan(stamp_reads.size()));
    } else {
        found = doc_.swap(key);
    }
    if (!found) {
        show_empty();
        return;
    }
    drop_stamping();
    stamp_ = stamp;
    if (mode_ != browse_mode::new_entry)
        mode_ = browse_mode::browsing;
    loaded_ = key;
    report_position(key);
}

void browse_controller::open(const std::optional<QVariant>& start) {
    mode_ = browse_mode::browsing;
    set_buttons(button_states{});
    if (start)
        show_record(*start);
    else
        show_empty();
}

void browse_controller::first() {
    if (auto k = navigator_.first())
        show_record(*k);
    else
        show_empty();
}

void browse_controller::last() {
    if (auto k = navigator_.last())
        show_record(*k);
    else
        show_empty();
}

void browse_controller::next() {
    if (auto k = navigator_.next_after(doc_.shown_key()))
        show_record(*k);
    else
        last();
}

void browse_controller::previous() {
    if (auto k = navigator_.previous_before(doc_.shown_key()))
        show_record(*k);
    else
        first();
}

void browse_controller::show(const QVariant& key) {
    if (mode_ == browse_mode::new_entry)
        return;
    show_record(key);
}

void browse_controller::append() {
    doc_.begin_new();
    drop_stamping();
    stamp_ = {};
    mode_ = browse_mode::new_entry;
    button_states b = buttons_;
    b.first = b.previous = b.next = b.last = b.remove = b.append = false;
    b.cancel = b.update = true;
    set_buttons(b);
}

void browse_controller::cancel() {
    mode_ = browse_mode::browsing;
    if (loaded_.isNull()) {
        show_empty();
        return;
    }
    browsing_buttons();
    show_record(loaded_);
}

void browse_controller::refuse_changed(const QString& notice) {
    // What was typed stays on the screen until the user asks for the stored
    // record: he may want to copy it first. Never written over the other's.
    if (!ask_.ask || !ask_.ask(two_lines(notice, reread_question)))
        return;
    mode_ = browse_mode::browsing;
    browsing_buttons();
    show_record(loaded_);
}

bool browse_controller::refuse(const refusal& r) {
    if (!r.notice.isEmpty() && ask_.notice)
        ask_.notice(r.notice);
    if (!r.focus.isEmpty())
        doc_.focus(r.focus);
    return false;
}

bool browse_controller::writes_beside_window() const {
    // Without a window on this thread (a program or a thread without
    // widgets) there is nothing to keep answering: the write stays here.
    const QCoreApplication* app = QCoreApplication::instance();
    return doc_.writes_aside() && qobject_cast<const QApplication*>(app) && QThread::currentThread() == app->thread();
}

void browse_controller::write_in_transaction(qint64 lock,
                                             const std::function<void(db::connection&, db::transaction&)>& body,
                                             const std::vector<db::sent_statement>& first_reads) {
    write_on([lock, &body, &first_reads](db::connection& on) {
        db::transaction t(on, db::transaction::write_lock, lock, first_reads);
        body(on, t);
    });
}

void browse_controller::write_on(const std::function<void(db::connection&)>& in_one) {
    if (!writes_beside_window()) {
        in_one(navigator_.conn());
        return;
    }
    // Beside the window: it goes on drawing itself under the hourglass,
    // and the screen keeps what was typed whatever the write meets. What the
    // typing before the press left to do is done first, so that it never
    // runs half-way through the save, between the write and the record
    // shown again after it.
    QCoreApplication::sendPostedEvents();
    // The events the wait runs may hand the activation to another window:
    // the user's window and the box he was in take it back once the write
    // is done, as if he had never left them.
    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focused = QApplication::focusWidget();
    {
        ui::busy_spell busy;
        if (!aside_)
            aside_ = std::make_unique<db::aside_session>();
        db::aside_work work(*aside_, navigator_.conn(), in_one);
        work.wait_answering();
    }
    if (active && active->isVisible() && QApplication::activeWindow() != active)
        active->activateWindow();
    if (focused && focused->isVisible() && QApplication::focusWidget() != focused)
        focused->setFocus();
}

bool browse_controller::save_whole(qint64 lock, QVariant& key, db::record_stamp& written, bool& written_unread) {
    bool saved = false;
    write_on([&](db::connection& on) {
        if (on.kind() != db::backend::postgres || on.transaction_depth() > 0)
            return;
        std::optional<db::sent_statement> record = doc_.whole_new_record(on);
        if (!record)
            return;
        std::vector<db::sent_statement> writes{std::move(*record)};
        if (const log_entry entry = doc_.log(save_action::insert); !entry.table.isEmpty())
            writes.push_back(action_log_in_trip(on, entry.table, doc_.log_text_before_number(),
                                                amal_word(save_action::insert)));
        // What was saved and its stamp, read after the COMMIT by the number
        // the server took: as a new record's save reads them.
        const QVariant in_trip = db::trip_value_param();
        std::vector<db::sent_statement> reads = doc_.saved_reads(in_trip);
        const std::size_t saved_count = reads.size();
        const bool stamp_from_saved = saved_count > 0 && doc_.stamps_own_reads();
        const std::vector<db::sent_statement> stamp_reads = doc_.stamp_reads(in_trip);
        if (!stamp_from_saved)
            reads.insert(reads.end(), stamp_reads.begin(), stamp_reads.end());
        db::one_trip_answers answers = db::write_in_one_trip(on, lock, writes, reads);
        // The number, or no row where a check on the server refused the
        // record, nothing written.
        const db::row_set number = answers.written.empty()
                                       ? on.query(QStringLiteral("SELECT ") + db::taken_in_trip())
                                       : answers.written.front();
        if (number.record_count() == 0 || number.column_count() == 0 || number.rows().front().front().isNull())
            return;
        key = QVariant(number.rows().front().front().toLongLong());
        saved = true;
        std::vector<db::row_set>& read = answers.read;
        std::optional<db::record_stamp> own;
        if (read.size() == reads.size())
            own = stamp_from_saved ? doc_.stamp_of_own(std::span<const db::row_set>(read).first(saved_count))
                                   : db::record_stamp::of(std::span<const db::row_set>(read).subspan(saved_count));
        written = stamp_reads.empty() ? db::record_stamp() : own.value_or(db::record_stamp());
        written_unread = !stamp_reads.empty() && !written.taken();
        read.resize(std::min(read.size(), saved_count));
        if (saved_count == 0 || read.size() < saved_count)
            doc_.read_saved(on, key);
        else
            doc_.take_saved(on, key, read);
    });
    return saved;
}

bool browse_controller::save() {
    if (!doc_.entries_pass())
        return false;
    settle_stamp();
    bool is_new = mode_ == browse_mode::new_entry;
    for (const typed_value& v : doc_.typed_values())
        if (const QString too_large = db::typed_value_refusal(v.table, v.column, v.text); !too_large.isEmpty())
            return refuse({too_large, v.focus});
    if (auto r = doc_.chk_sanad(ask_, is_new))
        return refuse(*r);

    db::connection& conn = navigator_.conn();
    const bool numbered = doc_.numbered();
    // A new record's stamp read on its own after the COMMIT is read beside
    // the window once the save is shown, where the save writes beside it.
    const bool beside = writes_beside_window();
    QVariant key = numbered && is_new ? QVariant() : doc_.shown_key();
    const qint64 lock = numbering_lock_key(navigator_.order().table);
    bool whole_tried = false;
    for (;;) {
        // A changed record whose number lies above the largest one: it and
        // every record after it were deleted on another workstation (or,
        // where the document can tell, its number now holds another
        // record). The question is asked with no lock held, and asked again should that
        // happen between the question and the lock.
        if (numbered && !is_new && (navigator_.next_number() <= key.toLongLong() || doc_.stored_changed(conn, key))) {
            if (!ask_.ask || !ask_.ask(doc_.moved_question()))
                return false;
            is_new = true;
            mode_ = browse_mode::new_entry;
        }
        db::record_stamp written;
        bool written_unread = false;
        bool stamp_later = false;
        // The transaction's outcome: written, refused, to be asked again,
        // or refused because another workstation changed or deleted the
        // record since this window read it.
        enum class outcome { written, refused, moved, changed, gone };
        outcome result = outcome::written;
        std::optional<refusal> refused;
        try {
            // A new record the server can write whole goes in one trip; where
            // the server's checks refused it, the usual save finds out why.
            const bool whole = numbered && is_new && !std::exchange(whole_tried, true) &&
                               save_whole(lock, key, written, written_unread);
            if (!whole) {
            // The largest number and what the checks under the lock read go
            // with the lock, in the trip that takes it.
            std::vector<db::sent_statement> first_reads;
            const std::vector<db::sent_statement> number_reads =
                numbered ? doc_.number_reads(is_new) : std::vector<db::sent_statement>{};
            const QStringList last_columns = numbered ? doc_.last_record_columns(is_new) : QStringList{};
            const std::size_t beside_number = std::size_t(last_columns.size()) + number_reads.size();
            if (numbered)
                first_reads.push_back(navigator_.next_number_statement(number_reads, last_columns));
            const std::size_t inside_at = first_reads.size();
            for (db::sent_statement& r : doc_.inside_reads(is_new))
                first_reads.push_back(std::move(r));
            // The record as it stands now goes with the lock too, to be held
            // against what the window read.
            const std::size_t stamp_at = first_reads.size();
            const bool check_stamp = !is_new && stamp_.taken();
            if (check_stamp)
                for (db::sent_statement& r : doc_.stamp_reads(key))
                    first_reads.push_back(std::move(r));
            const auto write = [&](db::connection& on, db::transaction& t) {
                const qint64 next_number = numbered ? record_navigator::number_of(t.first_rows()) : 0;
                if (numbered && !is_new && (next_number <= key.toLongLong() || doc_.stored_changed(on, key))) {
                    t.rollback();
                    result = outcome::moved;
                    return;
                }
                // Taken under the lock: two workstations saving at once wait
                // for each other and never share a number.
                QVariant taken = key;
                if (numbered && is_new)
                    taken = next_number;
                const std::span<const db::row_set> read_first(t.first_row_sets());
                std::span<const db::row_set> inside = read_first.subspan(inside_at, stamp_at - inside_at);
                std::vector<db::row_set> with_number;
                if (beside_number > 0) {
                    with_number = record_navigator::values_beside(t.first_rows(), beside_number);
                    with_number.insert(with_number.end(), inside.begin(), inside.end());
                    inside = with_number;
                }
                if (auto r = doc_.chk_inside_read(on, taken, is_new, inside)) {
                    t.rollback();
                    refused = std::move(r);
                    result = outcome::refused;
                    return;
                }
                if (check_stamp) {
                    const db::record_stamp now = db::record_stamp::of(read_first.subspan(stamp_at));
                    if (now != stamp_) {
                        t.rollback();
                        result = now.gone() ? outcome::gone : outcome::changed;
                        return;
                    }
                }
                doc_.write(on, taken, is_new);
                const save_action action = is_new ? save_action::insert : save_action::update;
                // The log row, the record's stamp as written, the COMMIT and
                // the read of what was saved go to the server in one trip.
                std::vector<db::sent_statement> last;
                if (const log_entry entry = doc_.log(action); !entry.table.isEmpty())
                    last.push_back(action_log_statement(on, entry, amal_word(action)));
                // A record saved over a stored one is stamped inside the
                // transaction, before the COMMIT lets a workstation waiting
                // for the lock write it. A new one is stamped by the reads
                // that follow the COMMIT in its trip, outside the lock that
                // the other workstations' saves queue for: nobody has read
                // it before it was stored, so nobody can have saved over it
                // in that moment.
                const std::size_t written_at = last.size();
                // A new one whose own reads after the COMMIT bring its
                // stamp's rows is stamped from them: its rows read once.
                const std::vector<db::sent_statement> stamp_reads = doc_.stamp_reads(taken);
                // The embedded database makes no trip of them: the stamp is
                // read on its own, its rows digested where they lie.
                const bool stamp_apart = on.kind() == db::backend::sqlite && !stamp_reads.empty();
                if (!is_new && stamp_apart)
                    written = db::read_stamp(on, stamp_reads);
                else if (!is_new)
                    last.insert(last.end(), stamp_reads.begin(), stamp_reads.end());
                std::vector<db::sent_statement> reads = doc_.saved_reads(taken);
                const std::size_t saved_count = reads.size();
                const bool stamp_from_saved = is_new && saved_count > 0 && doc_.stamps_own_reads();
                if (is_new && !stamp_from_saved && !stamp_apart)
                    reads.insert(reads.end(), stamp_reads.begin(), stamp_reads.end());
                std::vector<db::row_set> last_rows;
                std::vector<db::row_set> read = t.commit_with(last, reads, &last_rows);
                // A document that cannot tell its stamp from what it read
                // after the COMMIT has it read there, as a new record's is.
                std::optional<db::record_stamp> own;
                if (stamp_from_saved && read.size() == saved_count)
                    own = doc_.stamp_of_own(read);
                if (stamp_reads.empty())
                    written = db::record_stamp();
                else if (!is_new && stamp_apart) {
                    // Read above, before the COMMIT.
                }
                else if (!is_new && last_rows.size() == last.size())
                    written = db::record_stamp::of(std::span<const db::row_set>(last_rows).subspan(written_at));
                else if (own)
                    written = *own;
                else if (is_new && (stamp_apart || (stamp_from_saved && read.size() == saved_count))) {
                    // Nobody has read the new record yet: the stamp may be
                    // read once the window shows it saved, as well as now.
                    if (beside)
                        stamp_later = true;
                    else
                        written = db::read_stamp(on, stamp_reads);
                }
                else if (is_new && read.size() == reads.size())
                    written = db::record_stamp::of(std::span<const db::row_set>(read).subspan(saved_count));
                else
                    written = db::record_stamp();
                written_unread = !stamp_later && !stamp_reads.empty() && !written.taken();
                read.resize(std::min(read.size(), saved_count));
                key = taken;
                if (saved_count == 0)
                    doc_.read_saved(on, key);
                else
                    doc_.take_saved(on, key, read);
            };
            write_in_transaction(lock, write, first_reads);
            }
        } catch (const db::db_exception& e) {
            if (ask_.error)
                ask_.error(e.error());
            return false;
        }
        if (result == outcome::moved)
            continue;
        if (result == outcome::refused)
            return refuse(*refused);
        if (result == outcome::gone && numbered) {
            // Deleted meanwhile: saved again only as a new record, when the
            // user asks for one.
            if (!ask_.ask || !ask_.ask(doc_.moved_question()))
                return false;
            is_new = true;
            mode_ = browse_mode::new_entry;
            key = QVariant();
            continue;
        }
        if (result == outcome::gone) {
            if (ask_.notice)
                ask_.notice(gone_save_notice);
            return false;
        }
        if (result == outcome::changed) {
            refuse_changed(changed_save_notice);
            return false;
        }
        stamp_ = written;
        // A read after the commit that had to be made again: the stamp is
        // read on its own.
        if (written_unread)
            run_reported(ask_, [&] { stamp_ = db::record_stamp::of(conn.query_together(doc_.stamp_reads(key))); });
        if (stamp_later && aside_) {
            stamped_ = std::make_shared<db::record_stamp>();
            stamping_ = std::make_unique<db::aside_work>(
                *aside_, conn, [reads = doc_.stamp_reads(key), out = stamped_](db::connection& own) {
                    *out = db::read_stamp(own, reads);
                });
        } else if (stamp_later) {
            run_reported(ask_, [&] { stamp_ = db::read_stamp(conn, doc_.stamp_reads(key)); });
        }
        break;
    }

    mode_ = browse_mode::browsing;
    loaded_ = key;
    button_states b = buttons_;
    b.first = b.previous = b.next = b.last = b.remove = b.append = b.update = true;
    b.cancel = false;
    set_buttons(b);
    doc_.saved(key, is_new);
    report_position(key);
    if (ask_.short_notice)
        ask_.short_notice(doc_.saved_notice_text());
    return true;
}

bool browse_controller::remove() {
    if (!doc_.entries_pass())
        return false;
    settle_stamp();
    // A delete acts on the record the window read, whatever the key box
    // holds by now (a code typed over the loaded one names no record the
    // user has seen): that record is checked and erased. With none read
    // there is nothing to delete.
    if (loaded_.isNull() || mode_ == browse_mode::new_entry)
        return false;
    const QVariant key = loaded_;
    const QVariant shown = doc_.shown_key();
    if (auto notice = doc_.chk_exist()) {
        // An empty notice: the form has told the user already.
        if (ask_.notice && !notice->isEmpty())
            ask_.notice(*notice);
        return false;
    }
    if (!ask_.ask || !ask_.ask(doc_.delete_question_text()))
        return false;
    std::optional<QString> in_use;
    bool changed = false, gone = false;
    // The record as it stands is read with the lock and held against what
    // the window read: a record changed meanwhile is not deleted unseen.
    const bool check_stamp = stamp_.taken();
    const std::vector<db::sent_statement> stamp_reads = check_stamp ? doc_.stamp_reads(key) : std::vector<db::sent_statement>{};
    try {
        write_in_transaction(numbering_lock_key(navigator_.order().table), [&](db::connection& on, db::transaction& t) {
            if (check_stamp) {
                const db::record_stamp now = db::record_stamp::of(t.first_row_sets());
                if (now != stamp_) {
                    t.rollback();
                    changed = true;
                    gone = now.gone();
                    return;
                }
            }
            if (auto notice = doc_.chk_exist_inside(on, key)) {
                t.rollback();
                in_use = std::move(notice);
                return;
            }
            doc_.erase(on, key);
            if (const log_entry entry = doc_.log(save_action::remove); !entry.table.isEmpty())
                write_action_log(on, entry, save_action::remove);
            t.commit();
        }, stamp_reads);
    } catch (const db::db_exception& e) {
        if (ask_.error)
            ask_.error(e.error());
        return false;
    }
    if (changed) {
        refuse_changed(gone ? gone_delete_notice : changed_delete_notice);
        return false;
    }
    if (in_use) {
        if (ask_.notice)
            ask_.notice(*in_use);
        return false;
    }
    mode_ = browse_mode::browsing;
    // The record after the one in the key box, as the user sees the order.
    std::optional<QVariant> next = navigator_.at_or_after(doc_.shown_after_delete(shown));
    if (!next)
        next = navigator_.last();
    if (!next) {
        show_empty();
        return true;
    }
    show_record(*next);
    if (mode_ != browse_mode::empty && ask_.short_notice && !doc_.deleted_notice_text().isEmpty())
        ask_.short_notice(doc_.deleted_notice_text());
    return true;
}

}  // namespace browse
