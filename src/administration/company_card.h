#pragma once

#include "platform/ui/grid/item_grid.h"
#include "platform/ui/browse/list_page.h"
#include "administration/company_card_logic.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/record_buttons.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace administration {

// The company card: defines the companies whose books share the year's
// database, with their report headers, logo path and registration data.
class company : public QDialog, private browse::document {
public:
    // Works on `conn`, or on the shared connection when nullptr.
    explicit company(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                     QWidget* parent = nullptr);
    ~company() override;

    QTabWidget* SSTab1;
    QLineEdit* mserial;
    QLineEdit* Mname;
    QPlainTextEdit* mattach;
    QLineEdit* mdescription1;
    QLineEdit* mdescription2;
    QLineEdit* mdescription3;
    QLineEdit* marm;
    QLineEdit* MECONOMY;
    QLineEdit* mshenaseh;
    QLineEdit* MACTIVITY;
    QPlainTextEdit* MADDRESS;
    QLineEdit* MSABAT;
    QLineEdit* MTEL;
    QLineEdit* mfax;
    QLineEdit* mpost;
    QLineEdit* mostan;
    QLineEdit* mnagash;
    QLineEdit* mcity;
    QLineEdit* mcityastan;
    QLineEdit* OLD_NAME;
    ui::item_grid* SSDBGrid1;
    QPushButton* help;
    QPushButton* image_nameh;
    QPushButton* m_first;
    QPushButton* m_pre;
    QPushButton* m_next;
    QPushButton* m_last;
    QPushButton* m_append;
    QPushButton* m_update;
    QPushButton* m_cancel;
    QPushButton* m_delete;

    browse::browse_controller& controller() { return controller_; }

    // The delete of the company shown: refused with the first use's notice,
    // asked, then the company after it. True when deleted.
    bool remove_company();
    // The in-use test of the company shown; shows its notice. True when in use.
    bool chk_exist_notice();
    // The values on the screen as a save would write them.
    company_values current_values() const;

private:
    bool swap(const QVariant& key) override;
    std::vector<db::sent_statement> stamp_reads(const QVariant& key) const override;
    std::vector<db::sent_statement> loading_reads(const QVariant& key) const override;
    bool take_loaded(const QVariant& key, std::span<const db::row_set> rows) override;
    void show_company(int serial, const company_values& v);
    void empty_file() override;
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
    void set_fields_enabled(bool on);
    // Whether the name taken by the save's checks changed from the one loaded.
    bool name_check_needed(bool is_new) const;

    db::connection* conn_;
    browse::prompts ask_;
    browse::browse_controller controller_;
    browse::record_buttons buttons_;
    browse::list_page pages_;
    int written_ = 0;
    // The screen as the save's checks took it: what the transaction checks
    // and writes.
    company_values saving_;
    QString saving_name_, saving_old_name_;
};

}  // namespace administration
