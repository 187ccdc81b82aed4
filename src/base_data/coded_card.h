#pragma once

#include "platform/db/db_error.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/list_page.h"
#include "platform/ui/browse/record_buttons.h"
#include "platform/ui/grid/item_grid.h"

#include <QString>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace db {
class connection;
}
namespace ui {
class data_combo;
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
    // The action log: the code on screen for a save, the code deleted for a
    // delete.
    browse::log_entry log(browse::save_action action, const QLineEdit* code_box) const;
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

}  // namespace base_data
