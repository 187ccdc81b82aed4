#pragma once

#include "platform/ui/grid/item_grid.h"
#include "platform/ui/browse/list_page.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/record_buttons.h"

#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace db {
class connection;
}

namespace collection {

// A named collection: a numbered, named set of members (companies, partners,
// projects ...) kept as one row per member in one table, the number, name and
// notes repeated on every row. Numbers run from 1 without gaps: deleting a
// collection moves every later one down by one.
struct collection_def {
    QString table;          // e.g. the groups table; columns serial, name, attach, radif and the member column
    QString member_column;  // the column of a member's code
    bool member_is_code = false;  // the member's code is text, not a number

    // Restricts every statement to one scope (e.g. "company" and the active
    // company) and writes it into every new row; empty: not scoped.
    QString scope_column;
    std::function<QVariant()> scope_value;

    // Where the members are named: the table, its key and name columns, and
    // its own scope column (empty: not scoped).
    QString member_table;
    QString member_key;
    QString member_name;
    QString member_scope_column;
    // Optional: the members offered and accepted, in their order, in place
    // of every row of the member table (e.g. a cached list that leaves some
    // out); read again each time the drop-down opens.
    std::function<std::vector<struct member_row>(db::connection&)> choices_source;
    // Optional: the tool tip of the button that fills the grid with every
    // member offered; empty: no such button.
    QString all_members_tip;
    // Whether that button reads the members offered again (the cached list
    // as it stands now) rather than taking them as the drop-down last had them.
    bool all_members_read_now = false;
    // Whether a collection's own rows are left out of its duplicate-name
    // check, so that saving it again under its own name passes.
    bool own_name_excluded = false;
    // Optional: a member's kind (e.g. natural or legal person), kept in this
    // column of every row as a number and in a hidden member-grid column of
    // this caption; the offered members carry it.
    QString kind_column;
    QString kind_caption;
    // Whether a stored member is shown with the name and kind the offered
    // members give it (an empty name and kind 0 when they lack it) instead
    // of the name the member table holds.
    bool shown_from_choices = false;
    // Optional: opens the member card of the grid's current row, by the
    // button m_person with this tip; unset: no such button.
    std::function<void(const struct member_row&)> open_member;
    QString open_member_tip;

    // The action log and its descriptions (followed by the number).
    QString log_table = QStringLiteral("carbar_control");
    QString save_log_prefix;
    QString delete_log_prefix;

    // Optional: what forbids deleting collection `serial` (its notice), and
    // what else to renumber inside the delete transaction after the rows of
    // `serial` are gone and the later ones moved down.
    std::function<std::optional<QString>(db::connection&, int serial)> in_use;
    std::function<void(db::connection&, int serial)> after_erase;
    // Optional: whether the user may change collections (checked each time
    // the window becomes active); unset: always.
    std::function<bool()> may_update;
    // Optional: whether the user may delete collections; unset: as may_update.
    std::function<bool()> may_delete;
    bool notice_after_delete = false;

    // The form's names and texts.
    QString object_name;
    QString caption;
    QString entry_page_caption;
    QString list_page_caption;
    QString serial_label;
    QString name_label;
    QString notes_tip;
    QString member_code_caption;   // members grid, column 0, and the drop-down's code column
    QString member_name_caption;   // members grid, column 1
    QString unused_column_caption; // members grid, column 2 (nothing fills it); empty: no third column
    QString choice_code_caption;   // the drop-down's code column
    QString del_row_tip;
    QString del_row_question;
    QString no_name_notice;
    QString no_member_notice;
    QString name_taken_first;
    QString name_taken_last;
    QString moved_question;
    QString invalid_member_notice;
    int name_limit = 30;
    int notes_limit = 1000;
};

struct member_row {
    QString code;
    QString name;
    QString kind = {};  // only where the collection keeps kinds
};

struct stored_collection {
    int serial = 0;
    QString name;
    QString attach;
    std::vector<member_row> members;  // in row order; a member no longer defined has an empty name
};

// The captions and notices every named collection shares.
inline const QString entry_page_text = QStringLiteral("ورود اطلاعات");
inline const QString list_page_text = QStringLiteral("ليست اطلاعات");
inline const QString serial_label_text = QStringLiteral("كد مجموعه");
inline const QString name_label_text = QStringLiteral("نام مجموعه");
inline const QString notes_tip_text = QStringLiteral("ملاحظات");
inline const QString choice_code_text = QStringLiteral("كد");
inline const QString del_row_tip_text = QStringLiteral("حذف رديف");
inline const QString del_row_question_text = QStringLiteral(" انتخاب شده ها حذف ميگردند ..... آيا شما مطمئن هستيد ");
inline const QString no_name_text = QStringLiteral(" نام وارد نشده است .... ثبت امكان پذير نيست ");
inline const QString name_taken_first_text = QStringLiteral(" نام مجموعه قبلا ثبت شده است ");
inline const QString name_taken_last_text = QStringLiteral("امکان ثبت مجموعه با نامهاي تکراري وجود ندارد");
inline const QString used_middle_text = QStringLiteral(" داراي گردش ميباشد ");
inline const QString used_last_text = QStringLiteral(" حذف امكان پذير نيست ");

// A collection of the active company's members: scoped to the company on
// both the collections and the member table, with the shared texts and
// limits; the caller names the table, the columns and its own texts.
void use_company_defaults(collection_def& d);

// The accounts of the chart name a collection by its number in
// `account_column`: a named collection cannot be deleted (the notice starts
// with `used_first`, then the account's number), and a delete lowers the
// later numbers the accounts hold in the same transaction. Only the active
// company's accounts are read or changed.
void link_to_accounts(collection_def& d, const QString& account_column, const QString& used_first);

// A collection of the active company's coded masters (cost centres,
// projects ...), on the company defaults: `table` keeps each member's code
// in the column named as `member_table`, whose code and name columns are
// `member_table` followed by "_code" and "_name"; the members offered are
// the {code, name} rows `codes_and_names` gives; the accounts name a
// collection in the column named as `table` (their notice starts with
// `used_first`); changes need the update right; the form is named as
// `table`. The caller adds its own texts.
void use_coded_members(collection_def& d, const QString& table, const QString& member_table,
                       std::function<std::vector<QStringList>(db::connection&)> codes_and_names,
                       const QString& used_first);

// --- the logic, without widgets ---------------------------------------------

browse::record_order order_of(const collection_def& def);
std::optional<stored_collection> read_collection(db::connection& conn, const collection_def& def, int serial);
// The first read of read_collection() as a statement, and the collection
// made of its rows (the members' names read as read_collection() reads them).
db::sent_statement collection_read(const collection_def& def, int serial);
std::optional<stored_collection> collection_of(db::connection& conn, const collection_def& def, const db::row_set& rows);
// Every stored row of collection `serial`: what a save replaces and a
// delete removes.
db::sent_statement collection_stamp_read(const collection_def& def, int serial);
// Every collection once, by number.
std::vector<std::pair<int, QString>> list_collections(db::connection& conn, const collection_def& def);
// Whether any collection other than `except` (0: none) already has the
// trimmed name.
bool name_taken(db::connection& conn, const collection_def& def, const QString& name, int except = 0);
// The members to choose from, by code, names trimmed.
std::vector<member_row> member_choices(db::connection& conn, const collection_def& def);
// The name of the member with `code`; none when there is no such member.
std::optional<QString> member_name(db::connection& conn, const collection_def& def, const QString& code);
// Inside a transaction: replaces the rows of `serial` by the rows of `members`
// that carry both a code and a name (trimmed), each with its position in
// `members` from 0.
void write_collection(db::connection& conn, const collection_def& def, int serial, const QString& name,
                      const QString& attach, const std::vector<member_row>& members);
// Inside a transaction: writes one row of collection `serial` for each member
// at the radif it is given, without looking at its name.
void insert_members(db::connection& conn, const collection_def& def, int serial, const QString& name,
                    const QString& attach, const std::vector<std::pair<qint64, member_row>>& members);
// Inside a transaction: removes collection `serial` and moves every later one down.
void erase_collection(db::connection& conn, const collection_def& def, int serial);

// --- the form ---------------------------------------------------------------

class collection_form;

// The window of one kind of named collection: number, name, notes and the
// members grid on the entry page, the collections on the list page, and the
// record buttons.
class collection_form : public QWidget, private browse::document {
public:
    // Works on `conn`, or on the shared connection when nullptr.
    collection_form(collection_def def, db::connection* conn = nullptr,
                    browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);
    ~collection_form() override;

    QTabWidget* SSTab1;
    QLineEdit* mserial;
    QLineEdit* mname;
    QPlainTextEdit* mattach;
    QLineEdit* OLD_NAME;
    ui::item_grid* SSDBGrid1;  // members
    ui::item_grid* SSDBGrid2;  // collections
    QPushButton* del_row;
    QPushButton* calc_amount = nullptr;  // only when the def names it
    QPushButton* m_person = nullptr;     // only when the def opens member cards
    QPushButton* m_first;
    QPushButton* m_pre;
    QPushButton* m_next;
    QPushButton* m_last;
    QPushButton* m_append;
    QPushButton* m_update;
    QPushButton* m_cancel;
    QPushButton* m_delete;

    browse::browse_controller& controller() { return controller_; }
    const collection_def& def() const { return def_; }

    // Public members of the shape: load the collection `serial` (false when it
    // has no rows), and the empty state.
    bool swap(const QVariant& key) override;
    void empty_file() override;
    std::vector<db::sent_statement> stamp_reads(const QVariant& key) const override;
    std::vector<db::sent_statement> loading_reads(const QVariant& key) const override;
    bool take_loaded(const QVariant& key, std::span<const db::row_set> rows) override;

    // The members grid: its rows as typed (a trailing blank row is the entry
    // row, not a member), adding a row, and setting a row's code from typed
    // text: an empty text passes, an unknown code is refused with the notice.
    std::vector<member_row> members() const;
    void add_member_row(const QString& code = {}, const QString& name = {}, const QString& kind = {});
    bool set_member(int row, const QString& typed);
    // Removes the selected rows after the question; the table changes at the save.
    void delete_selected_rows();
    // Reloads the member choices of the drop-down. The window does not read
    // them at its opening: the drop-down's first opening, the first code
    // typed or the all-members button does.
    void refresh_choices();
    // Replaces the grid's rows by every member offered, in their order.
    void add_all_members();
    // The choices as last read; none before their first use.
    const std::vector<member_row>& choices() const { return choices_; }

private:
    void begin_new() override;
    QVariant shown_key() const override;
    std::optional<browse::refusal> chk_sanad(const browse::prompts& ask, bool is_new) override;
    std::optional<browse::refusal> chk_inside(db::connection& conn, const QVariant& key, bool is_new) override;
    std::optional<QString> chk_exist() override;
    void write(db::connection& conn, const QVariant& key, bool is_new) override;
    void erase(db::connection& conn, const QVariant& key) override;
    browse::log_entry log(browse::save_action action) const override;
    void saved(const QVariant& key, bool was_new) override;
    QString moved_question() const override;
    void focus(const QString& control) override;

    db::connection& conn() const;
    void build();
    void open_form();
    void tab_changed(int index);
    void refresh_list();
    // The member with the typed code; none when unknown or when the lookup
    // failed (`failed`, reported). Of several offered under one code, the
    // one of `kind` comes first.
    std::optional<member_row> lookup_member(const QString& typed, bool& failed, const QString& kind = {});
    void open_member_card();
    // The screen as a save takes it: what the checks and the write read,
    // beside the window too.
    struct taken_screen {
        QString name, old_name, attach;
        int shown = 0;
        std::vector<member_row> members;
    };
    taken_screen taken() const;
    // The name taken by another collection; only a changed name is checked.
    std::optional<browse::refusal> name_refusal(db::connection& c, const taken_screen& s, bool is_new) const;
    void show_collection(const stored_collection& c);

    collection_def def_;
    db::connection* conn_;
    browse::prompts ask_;
    browse::browse_controller controller_;
    browse::record_buttons buttons_;
    // Reads the choices unless they were read already.
    void read_choices_once();

    std::vector<member_row> choices_;
    bool choices_read_ = false;
    browse::list_page pages_;
    QVariant written_key_;
    taken_screen saving_;
};

}  // namespace collection
