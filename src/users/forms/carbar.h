#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/record_buttons.h"
#include "platform/ui/grid/item_grid.h"
#include "users/forms/carbar_logic.h"

#include <QComboBox>
#include <QDialog>
#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;

namespace db {
class connection;
}

namespace users_forms {

// A drop-down that refreshes its list just before the list opens.
class refreshing_combo : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> before_popup;
    void showPopup() override;
};

// One grid of ticks: the tick, the label, and the identifier in a hidden
// column. Its rows are fixed at the form's load; only the ticks change.
// The form has thirty of them and the user looks at a few: a grid's cells
// are made when it is first shown, its rows and ticks kept beside it until
// then, so that what it answers and what a save reads of it is the same
// either way.
class tick_grid : public ui::item_grid {
public:
    tick_grid(const QString& name, const QString& list_caption, QWidget* parent);
    // Takes the rows, none ticked; labels beginning with the base-data
    // prefix are drawn in blue when `paint_base_data`.
    void fill(const std::vector<std::pair<QString, QString>>& rows, bool paint_base_data);
    int row_count() const;
    bool ticked(int row) const;
    void set_ticked(int row, bool on);
    // Every row at once, the current row back on the first.
    void set_all(bool on);
    QString label(int row) const;
    QString identifier(int row) const;
    // Whether its cells are made (it has been shown).
    bool built() const { return built_; }
    // The layout file of grid `grid_number` of the form, read (or written
    // with the design) when the cells are made.
    void use_layout_file(const QString& form_name, int grid_number);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();

    std::vector<std::pair<QString, QString>> rows_;
    std::vector<bool> ticks_;  // until built
    bool paint_base_data_ = false;
    bool built_ = false;
    QString layout_form_;
    int layout_number_ = 0;
};

// The users form: define, browse, change and delete the users of the family's
// shared users table, with their rights and report rights.
class carbar : public QDialog, private browse::document {
public:
    // Works on `conn`, or on the shared connection when nullptr.
    explicit carbar(db::connection* conn = nullptr, QWidget* parent = nullptr);
    ~carbar() override;

    QTabWidget* sstab1;
    QTabWidget* SSTab2;
    QTabWidget* SSTab3;
    std::vector<tick_grid*> rights_grids;   // the rights catalogue's areas, in tab order
    std::vector<tick_grid*> report_grids;   // report_areas(), in tab order
    QPushButton* SSoleDBCommand2;
    QPushButton* SSoleDBCommand1;
    QPushButton* SSDBCommand2;
    QPushButton* SSDBCommand1;
    QPushButton* SSCommand1;
    QPushButton* help;
    QPushButton* mfind21;

    QLineEdit* mserial;
    refreshing_combo* mname;
    QLineEdit* Mpass_word;
    refreshing_combo* list_company;
    QLineEdit* mcompany;
    QLineEdit* mserial_company;
    QLineEdit* mcomputer_name;
    QComboBox* mzarib_resize;
    QCheckBox* mactive;
    QCheckBox* mmessage;
    QLineEdit* mbackup_place;
    QPlainTextEdit* mattach;

    QPushButton* m_first;
    QPushButton* m_pre;
    QPushButton* m_next;
    QPushButton* m_last;
    QPushButton* m_append;
    QPushButton* m_update;
    QPushButton* m_cancel;
    QPushButton* m_delete;

    browse::browse_controller& controller() { return controller_; }

    // The ticks of all thirty grids, and putting them back.
    tick_sheet ticks() const;
    void set_ticks(const tick_sheet& ticks);
    // The tick tools: the rights tab shown, the report tab shown, everything.
    void tick_rights_tab(bool on);
    void tick_reports_tab(bool on);
    void grant_all();

    // The user picker and the company box.
    void refresh_user_list();
    void choose_user(int row);
    void refresh_company_list();
    void choose_company(int row);
    // The check made when the focus leaves the company box; false when refused.
    bool check_company_box();

    // The password the user will have after a save: the one typed, or, for
    // a stored user, the stored one when nothing was typed.
    QString effective_password() const;
    // The values of the screen as a save would write them.
    user_save current_save() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The record buttons' side.
    bool swap(const QVariant& key) override;
    std::vector<db::sent_statement> stamp_reads(const QVariant& key) const override;
    std::vector<db::sent_statement> loading_reads(const QVariant& key) const override;
    bool take_loaded(const QVariant& key, std::span<const db::row_set> rows) override;
    void show_user(const std::optional<stored_user>& user);
    void empty_file() override;
    void begin_new() override;
    QVariant shown_key() const override;
    std::optional<browse::refusal> chk_sanad(const browse::prompts& ask, bool is_new) override;
    // The users form asks its halves one under the other.
    QString moved_question() const override {
        return browse::two_lines(browse::moved_question_first, browse::moved_question_last);
    }
    std::optional<browse::refusal> chk_inside(db::connection& conn, const QVariant& key, bool is_new) override;
    std::optional<QString> chk_exist() override;
    void write(db::connection& conn, const QVariant& key, bool is_new) override;
    void erase(db::connection& conn, const QVariant& key) override;
    browse::log_entry log(browse::save_action action) const override;
    void saved(const QVariant& key, bool was_new) override;
    void focus(const QString& control) override;

    db::connection& conn() const;
    void build();
    void fill_grids();
    void open_form();
    void set_fields_enabled(bool on);
    void show_password_placeholder(bool stored);
    void clear_all_ticks();

    db::connection* conn_;
    browse::browse_controller controller_;
    browse::record_buttons buttons_;
    std::vector<user_entry> users_;
    std::vector<std::pair<int, QString>> companies_;
    user_values held_;        // the loaded user's values that have no control
    QString loaded_name_;
    QString stored_password_; // never shown; kept unless a new one is typed
    bool checking_company_ = false;
    bool picker_filling_ = false;
    QString typed_before_popup_;
    // The screen as the save's checks took it (the name as typed beside it),
    // or the name a delete's check took: what the transaction checks, writes
    // and logs beside the window.
    user_save saving_;
    QString saving_typed_name_;
};

}  // namespace users_forms
