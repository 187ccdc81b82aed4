#include "production/cards/card_document.h"

#include "platform/db/connection.h"
#include "platform/db/record_stamp.h"
#include "platform/db/transaction.h"
#include "platform/ui/report/own_connection_work.h"
#include "production/cards/card_texts.h"
#include "startup/login_state.h"

#include <tuple>
#include <utility>

namespace production {

card_document::card_document(db::connection& conn, card_view& view) : conn_(conn), view_(view) {
    settings_.title_red = settings_.title_green = card_texts::review_mark_default;
}

int card_document::company() const { return startup::login_state().active_company; }

void card_document::read_settings() { settings_ = read_card_settings(conn_, company()); }

std::optional<QVariant> card_document::start_key(qint64 tolid_to_show) const {
    if (tolid_to_show != 0)
        if (auto serial = card_serial_of_number(conn_, tolid_to_show, company()))
            return QVariant(*serial);
    return browse::record_navigator(conn_, card_order(company())).last();
}

void card_document::find(browse::browse_controller& controller, const QString& typed, const browse::prompts& ask) {
    const QString text = typed.trimmed();
    if (text.isEmpty() || controller.mode() == browse::browse_mode::new_entry)
        return;
    bool whole = false;
    const qint64 serial = text.toLongLong(&whole);
    if (whole && serial == loaded_serial_)
        return;
    browse::run_reported(ask, [&] {
        // Text that is no whole number names no card either.
        if (whole && browse::record_navigator(conn_, card_order(company())).exists(serial))
            controller.show(serial);
        else if (ask.notice)
            ask.notice(card_texts::no_such_card);
    });
}

namespace {

// Whether two readings of a card are the same card: cards carry no key that
// survives the renumbering of a delete, so what the user recorded on it is
// compared.
bool same_card(const card_screen& a, const card_screen& b) {
    return a.tolid == b.tolid && a.date == b.date && a.part_code == b.part_code && a.quantity == b.quantity &&
           a.pert == b.pert && a.stock_code == b.stock_code && a.center_code == b.center_code &&
           a.lot_number == b.lot_number && a.description == b.description && a.attach == b.attach;
}

}  // namespace

bool card_document::review_mark_changed(browse::browse_controller& controller, bool red, bool checked,
                                        const browse::prompts& ask) {
    if (controller.mode() != browse::browse_mode::browsing || loaded_serial_ == 0)
        return true;
    // What the mark found under the shown serial: the card as the window
    // read it (written), another card or none (deleted, or moved onto by a
    // delete's renumbering), or the same card changed since.
    enum class found { same, moved, changed };
    found result = found::same;
    const qint64 serial = loaded_serial_;
    const int of_company = company();
    const db::record_stamp read_stamp = controller.stamp();
    std::vector<db::row_set> marked;  // the card's stamp rows as the mark left them
    // A card another workstation holds keeps the write waiting a moment; the
    // window goes on drawing meanwhile.
    const bool ran = browse::run_reported(ask, [&] {
        ui::run_aside(conn_, [&result, &marked, &read_stamp, serial, of_company, shown = loaded_, red,
                              checked](db::connection& own) {
            // The card and its stamp are read with the lock the saves and
            // deletes take, in the trip that takes it: none of theirs falls
            // between the check and the mark.
            const std::vector<db::sent_statement> stamp_reads = card_stamp_reads(serial, of_company);
            std::vector<db::sent_statement> first = stamp_reads;
            for (db::sent_statement& r : card_reads(serial, of_company))
                first.push_back(std::move(r));
            db::transaction t(own, db::transaction::write_lock,
                              browse::numbering_lock_key(QStringLiteral("tolid_generate")), first);
            const std::span<const db::row_set> read(t.first_row_sets());
            const std::optional<card_screen> now = card_of(own, read.subspan(stamp_reads.size()), of_company);
            if (!now || !same_card(*now, shown))
                result = found::moved;
            else if (read_stamp.taken() && db::record_stamp::of(read.first(stamp_reads.size())) != read_stamp)
                result = found::changed;
            if (result != found::same) {
                t.rollback();
                return;
            }
            // The mark, the card read again as it now stands and the COMMIT
            // in one trip.
            std::vector<db::sent_statement> last{card_review_mark_write(serial, red, checked, of_company)};
            last.insert(last.end(), stamp_reads.begin(), stamp_reads.end());
            std::vector<db::row_set> rows;
            t.commit_with(last, {}, &rows);
            if (rows.size() == last.size())
                marked.assign(rows.begin() + 1, rows.end());
        });
    });
    // A failed write (reported) wrote nothing either.
    if (!ran)
        return false;
    if (result == found::same) {
        if (!marked.empty())
            controller.restamp(marked);
        else
            browse::run_reported(ask, [&] {
                controller.restamp(conn_.query_together(card_stamp_reads(serial, of_company)));
            });
        return true;
    }
    if (ask.notice)
        ask.notice(result == found::moved ? browse::moved_question_first : browse::changed_save_notice);
    return false;
}

bool card_document::swap(const QVariant& key) {
    const auto card = read_card(conn_, key.toLongLong(), company());
    if (!card)
        return false;
    show_card(key.toLongLong(), *card);
    return true;
}

std::vector<db::sent_statement> card_document::stamp_reads(const QVariant& key) const {
    return card_stamp_reads(key, company());
}

std::vector<db::sent_statement> card_document::loading_reads(const QVariant& key) const {
    return card_reads(key.toLongLong(), company());
}

std::optional<db::record_stamp> card_document::stamp_of_own(std::span<const db::row_set> rows) const {
    return card_stamp_of(rows);
}

bool card_document::take_loaded(const QVariant& key, std::span<const db::row_set> rows) {
    const std::optional<card_screen> card = card_of(conn_, rows, company());
    if (!card)
        return false;
    show_card(key.toLongLong(), *card);
    return true;
}

void card_document::show_card(qint64 serial, const card_screen& card, bool lines_shown) {
    loaded_serial_ = serial;
    loaded_ = card;
    loaded_final_ = card.final;
    if (lines_shown)
        view_.show_head(card);
    else
        view_.show(card);
}

void card_document::empty_file() {
    loaded_serial_ = 0;
    loaded_final_ = false;
    view_.clear();
}

void card_document::begin_new() {
    loaded_final_ = false;
    view_.begin_new();
}

std::vector<browse::typed_value> card_document::typed_values() const {
    // The card is read from the screen once a save: here, where the save
    // starts, and the checks and the write take what was read.
    saving_ = view_.gather();
    const card_screen& c = saving_;
    const QString head = QStringLiteral("tolid_generate");
    std::vector<browse::typed_value> values;
    for (const auto& [column, text, control] :
         {std::tuple{"quantity", c.quantity, "mquantity"}, std::tuple{"pert", c.pert, "mpert"},
          std::tuple{"program", c.program, "mprogram"}, std::tuple{"darsad", c.darsad, "mdarsad"},
          std::tuple{"doreh", c.doreh, "doreh_list"}, std::tuple{"lot_number", c.lot_number, "mlot_number"},
          std::tuple{"description", c.description, "mdescription"}, std::tuple{"attach", c.attach, "mattach"}})
        values.push_back({head, QString::fromLatin1(column), text, QString::fromLatin1(control)});
    return values;
}

// The formula is no card's: it needs no lock. On the server it still goes in
// the trip that takes the lock, a trip saved; the embedded database reads
// it before, where it does not hold the other workstation up.
bool card_document::head_with_lock() const { return conn_.kind() == db::backend::postgres; }

std::optional<browse::refusal> card_document::chk_sanad(const browse::prompts&, bool is_new) {
    loaded_final_ = !is_new && stored_card_final(conn_, loaded_serial_, company());
    std::optional<browse::refusal> refused = check_card_entries(conn_, saving_, is_new, loaded_serial_, company());
    if (!refused && !head_with_lock()) {
        const db::sent_statement head = card_formula_head_read(conn_, saving_, company());
        saving_head_ = conn_.query(head.sql, head.params);
    }
    return refused;
}

// A new card's date is held against the last card's alone: read with the
// number, from the record that holds it. No last card and a last card
// without a date both read as the empty date.
QStringList card_document::last_record_columns(bool is_new) const {
    if (!is_new || !settings_.control_date)
        return {};
    return {QStringLiteral("date")};
}

std::vector<db::sent_statement> card_document::inside_reads(bool is_new) const {
    std::vector<db::sent_statement> reads;
    if (!is_new)
        reads = card_date_reads(conn_, is_new, loaded_serial_, settings_.control_date, company());
    // The formula's head is read in the trip that takes the lock, ahead of
    // it: the lock orders the cards' numbers, not the formulas, and the
    // workstations queued for it need not wait for this read too.
    if (head_with_lock()) {
        reads.push_back(card_formula_head_read(conn_, saving_, company()));
        reads.back().before_lock = true;
    }
    return reads;
}

std::optional<browse::refusal> card_document::chk_inside_read(db::connection& conn, const QVariant& key, bool is_new,
                                                              std::span<const db::row_set> read) {
    if (auto refused = check_card_inside(conn, key.toLongLong(), is_new, company()))
        return refused;
    const std::span<const db::row_set> dates = head_with_lock() ? read.first(read.size() - 1) : read;
    if (auto refused = check_card_read(saving_, is_new, settings_.control_date, dates))
        return refused;
    if (head_with_lock())
        saving_head_ = read.back();
    return std::nullopt;
}

std::optional<QString> card_document::chk_exist() {
    if (loaded_serial_ == 0)
        return QString();
    return check_card_delete(conn_, loaded_serial_, company());
}

std::optional<QString> card_document::chk_exist_inside(db::connection& conn, const QVariant& key) {
    return check_card_delete(conn, key.toLongLong(), company());
}

void card_document::write(db::connection& conn, const QVariant& key, bool is_new) {
    whole_ = false;
    logged_ = key.toLongLong();
    lines_as_shown_ = false;
    lines_as_shown_ = write_card(conn, saving_, saving_head_, logged_, company(), is_new);
}

std::optional<db::sent_statement> card_document::whole_new_record(db::connection&) {
    // The server copies the formula's lines itself: the stamp's rows read
    // back tell whether they are the screen's (take_saved), as write_card()
    // tells it of those it writes. A long card is read back whole.
    whole_ = true;
    lines_as_shown_ = saving_.lines.size() <= lines_read_back;
    return new_card_in_one_trip(saving_, company(), settings_.control_date);
}

QString card_document::log_text_before_number() const { return card_texts::log_text; }

void card_document::erase(db::connection& conn, const QVariant& key) {
    logged_ = key.toLongLong();
    erase_card(conn, logged_, company());
}

browse::log_entry card_document::log(browse::save_action) const {
    return {QStringLiteral("tolid_carbar_control"), card_texts::log_text + QString::number(logged_)};
}

void card_document::read_saved(db::connection& conn, const QVariant& key) {
    saved_card_ = read_card(conn, key.toLongLong(), company());
}

std::vector<db::sent_statement> card_document::saved_reads(const QVariant& key) const {
    if (!lines_as_shown_)
        return card_reads(key, company());
    // Lines written as shown are not read back to be shown again, nor the
    // names the screen shows with them: the card's stamp rows are read, and
    // the stamp is made of them with no trip of its own. Of a card of more
    // lines than lines_read_back only the head is read; the kit reads its
    // stamp on its own then, beside the window where it can.
    std::vector<db::sent_statement> reads = card_stamp_reads(key, company());
    if (saving_.lines.size() > lines_read_back)
        reads.resize(1);
    return reads;
}

void card_document::take_saved(db::connection& conn, const QVariant&, const std::vector<db::row_set>& rows) {
    // No rows at all: saved() reads the card again.
    saved_card_.reset();
    const bool whole = std::exchange(whole_, false);
    if (rows.empty())
        return;
    if (!lines_as_shown_) {
        saved_card_ = card_of(conn, rows, company());
        return;
    }
    // Lines the server wrote that the screen does not show as stored: the
    // card is read again as it now stands (saved()).
    if (whole && (rows.size() < 2 || !stored_lines_shown(saving_, rows[1], conn.kind()))) {
        lines_as_shown_ = false;
        return;
    }
    saved_card_ = card_of(conn, std::span<const db::row_set>(rows).first(1), company());
    if (!saved_card_)
        return;
    saved_card_->part_name = saving_.part_name;
    saved_card_->stock_name = saving_.stock_name;
    saved_card_->stock_pert_name = saving_.stock_pert_name;
    saved_card_->center_name = saving_.center_name;
    saved_card_->lines = saving_.lines;
}

void card_document::saved(const QVariant& key, bool) {
    // A long card's lines were read beside the window with the save, or
    // are on screen already as it wrote them.
    const bool lines_shown = std::exchange(lines_as_shown_, false);
    const std::optional<card_screen> card = std::exchange(saved_card_, std::nullopt);
    if (card)
        show_card(key.toLongLong(), *card, lines_shown);
    else
        swap(key);
}

QString card_document::saved_notice_text() const { return card_texts::saved; }

}  // namespace production
