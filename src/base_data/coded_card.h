#pragma once

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/record_stamp.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/list_page.h"
#include "platform/ui/browse/record_buttons.h"
#include "platform/ui/data_combo.h"
#include "platform/ui/entry_check.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QPushButton;
class QTabWidget;

namespace db {
class connection;
}
namespace base_data {

// The texts of a coded-master card's log and of its widening questions.
struct coded_card_texts {
    QString save_log;
    QString delete_log;
    QString widen_1, widen_2, widen_3, widen_4, widen_5;
    QString widen_sure;
    QString widen_done;
};

// What the cards of the coded masters (cost centres, projects ...) share in
// saving, deleting and widening: the connection and prompts, the code
// width, the record shown (the one Cancel returns to and a used record
// keeps), the code of the last delete, and the main window's list that
// follows the master.
class coded_card_kit {
public:
    // Works on `conn`, or on the shared connection when nullptr.
    coded_card_kit(db::connection* conn, browse::prompts ask, QString main_list, coded_card_texts texts);

    db::connection& conn() const;
    // A database error goes to the error prompt.
    void report(const db::db_exception& e) const;

    // One right governs changing and deleting the master's records; held at
    // the opening and at each activation.
    static browse::record_rights update_rights();

    // The card's tab widget, filling it, with the entry page added: answers
    // the entry page.
    static QWidget* add_entry_page(QWidget* card, QTabWidget*& pages);
    // The opening once the card is built: the list page's layout file and
    // rows, the company's code width (by `width`) on `code_box`, and the
    // highest code shown, a database error reported; then the entry page.
    void open(QWidget* card, QTabWidget* pages, ui::item_grid* grid, QLineEdit* code_box,
              browse::browse_controller& controller, const std::function<void()>& refresh_list,
              const std::function<int()>& width);

    // A drop-down of the company's base-data lookup list `list_code`, its
    // notices to the notice prompt.
    ui::data_combo* lookup_box(QWidget* parent, const char* name, const QString& caption, int list_code) const;
    // The list page after the entry page of `pages`: the class, group, name
    // and code columns of `master`, read again by `refresh` (and the grid's
    // layout file applied) each time it is shown; a record picked there opens
    // on the entry page.
    ui::item_grid* add_list_page(QWidget* card, QTabWidget* pages, const QString& master, const QString& name_caption,
                                 browse::browse_controller& controller, std::function<QVariant()> shown_key,
                                 std::function<void()> refresh);

    // The list page's rows: each record's class, group, name and code.
    template <class Records>
    static void show_list(ui::item_grid* grid, const Records& records);

    // The code box when it is left: padded with "0" to the code width; a
    // longer code is kept whole.
    void pad_code(QLineEdit* code_box) const;
    // The card's own change: the main window's list reads it at once.
    void read_main_list() const;

    // A new record: the screen emptied by `empty`, the record shown before
    // staying the one Cancel returns to; the active flag set, the fields
    // enabled by `enable`, and the code box of the entry page focused.
    void begin_new(const std::function<void()>& empty, QCheckBox* active, const std::function<void(bool)>& enable,
                   QTabWidget* pages, QLineEdit* code_box);
    // An edit of a used record: its notice `used`, then `question`; on yes
    // the code and name boxes take the stored code and name back, and the
    // rest is saved. False when the user says no.
    bool keep_used(const browse::prompts& ask, const QString& used, const QString& question, QLineEdit* code_box,
                   QLineEdit* name_box) const;

    // The use of the shown record before a delete, by `in_use(conn, code,
    // company)`: an empty notice when no record is shown or the probe
    // failed (its error reported).
    std::optional<QString> shown_in_use(
        const std::function<std::optional<QString>(db::connection&, const QString&, int)>& in_use) const;
    // The action log: the code saved for a save, the code deleted for a
    // delete.
    browse::log_entry log(browse::save_action action, const QString& saved_code) const;
    // After a save: the main window's list and the card's list page read
    // again, the stored record (by `read`) taken as the one shown, and the
    // focus to `next`.
    template <class Record>
    void saved(QWidget* next, const std::function<void()>& refresh_list,
               const std::function<std::optional<Record>()>& read);
    // Puts the focus in the entry page's `control` when the card has it.
    static void focus(QWidget* card, QTabWidget* pages, const QString& control);
    // The widening of every three-digit code by `run`, after its two
    // questions; the card closes when done.
    void widen(QWidget* card, const std::function<void()>& run);

    int code_width = 3;
    QString shown_code, shown_name;
    QString erased_code;

private:
    static void focus_widget(QWidget* w);

    db::connection* conn_;
    browse::prompts ask_;
    QString main_list_;
    coded_card_texts texts_;
    browse::list_page pages_{3};
};

template <class Records>
void coded_card_kit::show_list(ui::item_grid* grid, const Records& records) {
    grid->clear_rows();
    for (const auto& r : records)
        grid->append_row({r.tabag, r.group, r.name, r.code});
}

template <class Record>
void coded_card_kit::saved(QWidget* next, const std::function<void()>& refresh_list,
                           const std::function<std::optional<Record>()>& read) {
    read_main_list();
    try {
        refresh_list();
        if (auto r = read()) {
            shown_code = r->code;
            shown_name = r->name;
        }
    } catch (const db::db_exception& e) {
        report(e);
    }
    focus_widget(next);
}

// What a coded master's card names of its own: its table (also the card's
// object name and the list page's column stem), caption, texts and the main
// window's list that follows it, and the routines on its records, each for
// the active company.
template <class Record>
struct coded_card_details {
    QString table;
    QString caption;
    QString main_list;
    QString delete_question;
    coded_card_texts texts;
    std::optional<Record> (*read)(db::connection&, const QString& code, int company);
    std::vector<Record> (*list)(db::connection&, int company);
    std::optional<QString> (*in_use)(db::connection&, const QString& code, int company);
    void (*write)(db::connection&, const Record&, bool is_new, const QString& shown_code, int company);
    void (*erase)(db::connection&, const QString& code, int company);
    int (*width)(db::connection&, int company);
    void (*widen)(db::connection&, int company);
    // What `read` reads, as a statement, and the record of its rows: the
    // record is then read with its stamp in one trip. Unset: `read` is
    // called after the stamp.
    db::sent_statement (*read_statement)(db::connection&, const QString& code, int company) = nullptr;
    std::optional<Record> (*read_of)(std::span<const db::row_set> rows) = nullptr;
};

// The card of a coded master: one record of the active company at a time,
// browsed in code order, with the list page of every record. The card
// builds its own entry page and screen; the browsing, the list page, the
// code's padding and widening, deleting and the log stand here.
template <class Record>
class coded_card : public QWidget, protected browse::document {
public:
    browse::browse_controller& controller() { return controller_; }
    int code_width() const { return kit_.code_width; }
    const QString& shown_code() const { return kit_.shown_code; }

    QTabWidget* SSTab1;
    QCheckBox* mactive;
    QPushButton *SSCommand1, *SSCommand2, *SSCommand3;
    QPushButton *m_first, *m_pre, *m_next, *m_last, *m_append, *m_update, *m_cancel, *m_delete;
    ui::item_grid* SSDBGrid1;

    // The screen as a save would write it.
    virtual Record screen_record() const = 0;
    // The code box when it is left: padded with "0" to the code width.
    void pad_code() { kit_.pad_code(code_box_); }
    // The widening of every three-digit code, after its two questions;
    // closes the card when done.
    void widen() {
        kit_.widen(this, [this] { details_.widen(conn(), company()); });
    }

protected:
    // Works on `conn`, or on the shared connection when nullptr; the record
    // buttons' questions and notices go to `buttons_ask`.
    coded_card(db::connection* conn, browse::prompts ask, browse::prompts buttons_ask,
               coded_card_details<Record> details, QWidget* parent)
        : QWidget(parent), ask_(ask), details_(std::move(details)),
          kit_(conn, ask, details_.main_list, details_.texts),
          controller_(*this, browse::record_navigator(conn ? *conn : db::shared(), order(details_.table)),
                      std::move(buttons_ask)) {
        setObjectName(details_.table);
        setWindowTitle(details_.caption);
        setLayoutDirection(Qt::RightToLeft);
    }

    // The opening once the card has built its screen with the boxes of the
    // fields every coded record has: Escape closes it, and it opens on the
    // highest code.
    void open(QLineEdit* code_box, QLineEdit* name_box, ui::data_combo* tabag_box, ui::data_combo* group_box) {
        code_box_ = code_box;
        name_box_ = name_box;
        tabag_box_ = tabag_box;
        group_box_ = group_box;
        ui::install_escape_close(this);
        kit_.open(this, SSTab1, SSDBGrid1, code_box_, controller_, [this] { refresh_list(); },
                  [this] { return details_.width(conn(), company()); });
    }
    // The list page after the entry page, its name column under `name_caption`.
    void add_list_page(const QString& name_caption) {
        SSDBGrid1 = kit_.add_list_page(this, SSTab1, details_.table, name_caption, controller_,
                                       [this] { return shown_key(); }, [this] { refresh_list(); });
    }

    static int company() { return startup::login_state().active_company; }
    db::connection& conn() const { return kit_.conn(); }
    // The boxes' leave checks (the class and group lists, the dates) run
    // again before a save or a delete.
    bool entries_pass() override { return ui::entries_pass(*this); }
    void refresh_list() { coded_card_kit::show_list(SSDBGrid1, details_.list(conn(), company())); }

    // The code, name, class, group and active flag, from the screen and
    // onto it; the record shown is the one Cancel returns to.
    void read_coded_fields(Record& r) const {
        r.code = code_box_->text().trimmed();
        r.name = name_box_->text().trimmed();
        r.tabag = tabag_box_->currentText().trimmed();
        r.group = group_box_->currentText().trimmed();
        r.active = mactive->isChecked();
    }
    void show_coded_fields(const Record& r) {
        code_box_->setMaxLength(qMax(kit_.code_width, r.code.size()));
        code_box_->setText(r.code);
        name_box_->setText(r.name);
        tabag_box_->set_value(r.tabag);
        group_box_->set_value(r.group);
        mactive->setChecked(r.active);
        kit_.shown_code = r.code;
        kit_.shown_name = r.name;
    }

    virtual void show_record(const Record& r) = 0;
    virtual void set_fields_enabled(bool on) = 0;

    bool swap(const QVariant& key) override {
        const auto r = details_.read(conn(), key.toString(), company());
        if (!r)
            return false;
        show_record(*r);
        set_fields_enabled(true);
        return true;
    }
    // The record's one row. A save is held against the row read, whatever
    // code the box holds by then, and stamps the row under the code it
    // wrote.
    std::vector<db::sent_statement> stamp_reads(const QVariant& key) const override {
        QString code = key.toString();
        if (stamp_code_) {
            code = *stamp_code_;
            stamp_code_.reset();
        }
        return {db::stamp_read(details_.table, details_.table + QStringLiteral("_code = ? AND company = ?"),
                               {code.trimmed(), company()})};
    }
    std::vector<db::sent_statement> loading_reads(const QVariant& key) const override {
        if (!details_.read_statement || !details_.read_of)
            return {};
        return {details_.read_statement(conn(), key.toString(), company())};
    }
    bool take_loaded(const QVariant&, std::span<const db::row_set> rows) override {
        const auto r = details_.read_of ? details_.read_of(rows) : std::nullopt;
        if (!r)
            return false;
        show_record(*r);
        set_fields_enabled(true);
        return true;
    }
    void begin_new() override {
        kit_.begin_new([this] { show_record(Record{}); }, mactive, [this](bool on) { set_fields_enabled(on); },
                       SSTab1, code_box_);
    }
    QVariant shown_key() const override { return code_box_->text().trimmed(); }
    // The card's own checks and questions before a save; once they pass, the
    // screen is taken as the transaction checks and writes it beside the
    // window.
    virtual std::optional<browse::refusal> check_save(const browse::prompts& ask, bool is_new) = 0;
    std::optional<browse::refusal> chk_sanad(const browse::prompts& ask, bool is_new) final {
        auto r = check_save(ask, is_new);
        if (!r) {
            saving_ = screen_record();
            if (!is_new)
                stamp_code_ = kit_.shown_code;
        }
        return r;
    }
    std::optional<QString> chk_exist() override {
        // What the delete's log names.
        erasing_code_ = code_box_->text().trimmed();
        return kit_.shown_in_use(details_.in_use);
    }
    void write(db::connection& c, const QVariant&, bool is_new) override {
        details_.write(c, saving_, is_new, kit_.shown_code, company());
        // The code the checks inside may have widened.
        stamp_code_ = saving_.code;
    }
    void erase(db::connection& c, const QVariant&) override {
        kit_.erased_code = erasing_code_;
        details_.erase(c, kit_.shown_code, company());
    }
    browse::log_entry log(browse::save_action action) const override { return kit_.log(action, saving_.code); }
    void saved(const QVariant& key, bool) override {
        kit_.saved<Record>(m_append, [this] { refresh_list(); },
                           [&] { return details_.read(conn(), key.toString(), company()); });
    }
    bool numbered() const override { return false; }
    QString delete_question_text() const override { return details_.delete_question; }
    void focus(const QString& control) override { coded_card_kit::focus(this, SSTab1, control); }

    browse::prompts ask_;
    coded_card_details<Record> details_;
    coded_card_kit kit_;
    browse::browse_controller controller_;
    browse::record_buttons buttons_;
    // The screen as the save's checks took it.
    Record saving_;

private:
    // The records of the active company in code order.
    static browse::record_order order(const QString& table) {
        browse::record_order o;
        o.table = table;
        o.key = table + QStringLiteral("_code");
        o.code_key = true;
        o.condition = QStringLiteral("company = ?");
        o.condition_values = {company()};
        return o;
    }

    QLineEdit* code_box_ = nullptr;
    QLineEdit* name_box_ = nullptr;
    ui::data_combo *tabag_box_ = nullptr, *group_box_ = nullptr;
    QString erasing_code_;
    // The code whose row the next stamp_reads() reads in place of the key
    // it is given (see there); taken once.
    mutable std::optional<QString> stamp_code_;
};

}  // namespace base_data
