#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "production/cards/card_record.h"

namespace production {

// What the production card window's controls do for its document.
class card_view {
public:
    virtual ~card_view() = default;
    // The card as the controls hold it.
    virtual card_screen gather() const = 0;
    // Fills the controls with a stored card (swap).
    virtual void show(const card_screen& card) = 0;
    // The same but for the lines, which show the card's already (a save
    // that wrote them as they were shown).
    virtual void show_head(const card_screen& card) = 0;
    virtual void clear() = 0;      // empty_file
    virtual void begin_new() = 0;  // the new button
    virtual void focus(const QString& control) = 0;
};

// The record actions of the production card over the browse kit: the kit
// takes the number under the write lock, asks the moved-number question and
// writes the log; this says what is read, checked, written and removed. The
// card on the screen is always named by the serial it was loaded under, never
// by the editable number box.
class card_document : public browse::document {
public:
    card_document(db::connection& conn, card_view& view);

    // Reads the company's production settings (date order, mark captions).
    void read_settings();
    const card_settings& settings() const { return settings_; }
    // The card a form's opening shows: the one numbered `tolid_to_show`,
    // else (or for 0) the last one; nullopt when the company has none.
    std::optional<QVariant> start_key(qint64 tolid_to_show) const;
    // The serial of the card on the screen; 0 for none or a new card.
    qint64 loaded_serial() const { return loaded_serial_; }
    bool loaded_final() const { return loaded_final_; }

    // The find box: shows the card with the typed serial through the
    // controller. Nothing for an empty text or the shown serial; the notice
    // for a number without a card (the screen stays as it was).
    void find(browse::browse_controller& controller, const QString& typed, const browse::prompts& ask);
    // A review mark clicked: written at once on a stored card; on a new card
    // the save stores it. The card under the shown serial is read again in
    // the writing transaction, under the numbering lock the saves take: when
    // another workstation deleted it or its renumbering put another card
    // there, or it changed since the window read it, nothing is written, the
    // user is told and false comes back (the box goes back to its state).
    // Once written, the card as it now stands is the controller's stamp, so
    // that the window's next save is not taken for another's.
    bool review_mark_changed(browse::browse_controller& controller, bool red, bool checked,
                             const browse::prompts& ask);

    bool swap(const QVariant& key) override;
    std::vector<db::sent_statement> stamp_reads(const QVariant& key) const override;
    std::vector<db::sent_statement> loading_reads(const QVariant& key) const override;
    bool take_loaded(const QVariant& key, std::span<const db::row_set> rows) override;
    bool stamps_own_reads() const override { return true; }
    std::optional<db::record_stamp> stamp_of_own(std::span<const db::row_set> rows) const override;
    void empty_file() override;
    void begin_new() override;
    QVariant shown_key() const override { return loaded_serial_; }
    std::vector<browse::typed_value> typed_values() const override;
    std::optional<browse::refusal> chk_sanad(const browse::prompts& ask, bool is_new) override;
    std::vector<db::sent_statement> inside_reads(bool is_new) const override;
    QStringList last_record_columns(bool is_new) const override;
    std::optional<browse::refusal> chk_inside_read(db::connection& conn, const QVariant& key, bool is_new,
                                                   std::span<const db::row_set> read) override;
    std::optional<QString> chk_exist() override;
    std::optional<QString> chk_exist_inside(db::connection& conn, const QVariant& key) override;
    void write(db::connection& conn, const QVariant& key, bool is_new) override;
    std::optional<db::sent_statement> whole_new_record(db::connection& conn) override;
    QString log_text_before_number() const override;
    void erase(db::connection& conn, const QVariant& key) override;
    browse::log_entry log(browse::save_action action) const override;
    void read_saved(db::connection& conn, const QVariant& key) override;
    std::vector<db::sent_statement> saved_reads(const QVariant& key) const override;
    void take_saved(db::connection& conn, const QVariant& key, const std::vector<db::row_set>& rows) override;
    void saved(const QVariant& key, bool was_new) override;
    QString saved_notice_text() const override;
    QString deleted_notice_text() const override { return {}; }
    void focus(const QString& control) override { view_.focus(control); }

private:
    int company() const;
    // Shows `card`, stored under `serial`; its lines too unless they are
    // on screen already.
    void show_card(qint64 serial, const card_screen& card, bool lines_shown = false);
    // Whether the formula head is read with the numbering lock.
    bool head_with_lock() const;

    db::connection& conn_;
    card_view& view_;
    card_settings settings_;
    // What the save checked and writes: the screen as typed_values() read
    // it, which the kit asks first in every save, just before chk_sanad.
    mutable card_screen saving_;
    db::row_set saving_head_;  // its product's formula head
    qint64 loaded_serial_ = 0;
    card_screen loaded_;  // the card as shown, to know it again
    bool loaded_final_ = false;
    qint64 logged_ = 0;
    std::optional<card_screen> saved_card_;  // read beside the window after a save
    // Whether the save wrote the lines as the screen shows them: the grid
    // keeps its rows and the screen its names then, and a card of more lines
    // than lines_read_back has only its head read again (a few hundred lines
    // read back with the COMMIT cost less than a trip of the stamp's own).
    bool lines_as_shown_ = false;
    // Whether the save in progress wrote the card whole on the server.
    bool whole_ = false;
    static constexpr std::size_t lines_read_back = 256;
};

}  // namespace production
