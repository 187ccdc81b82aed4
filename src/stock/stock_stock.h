#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/list_page.h"
#include "platform/ui/browse/record_buttons.h"
#include "platform/ui/data_combo.h"
#include "stock/store_record.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace ui {
class item_grid;
}

namespace stock {

// The store master: the company's stores, browsed in code order, each with
// its three-digit code, name, ledger accounts, remarks and issue-costing
// methods. A store that documents name keeps its code and name and cannot
// be deleted.
class stock_stock : public QWidget, private browse::document {
public:
    // Works on `conn`, or on the shared connection when nullptr.
    explicit stock_stock(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                         QWidget* parent = nullptr);
    ~stock_stock() override;

    browse::browse_controller& controller() { return controller_; }
    // The usage check of the loaded store; shows its message. True when used.
    bool chk_exist_notice();
    // The screen as a save would write it.
    store_values screen() const;

    QTabWidget* SSTab1;
    QLineEdit* Mserial;
    QLineEdit* Mname;
    QLineEdit* OLD_NAME;
    QComboBox* mcalculate;
    QComboBox* mcalculate_sec;
    ui::data_combo* moein_list;
    ui::data_combo* taf_list;
    QLabel* moein_name;
    QLabel* taf_name;
    QLineEdit* mattach;
    ui::item_grid* SSDBGrid1;
    QPushButton *m_first, *m_pre, *m_next, *m_last, *m_append, *m_update, *m_cancel, *m_delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool swap(const QVariant& key) override;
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
    bool numbered() const override { return false; }
    std::vector<db::sent_statement> stamp_reads(const QVariant& key) const override;
    std::vector<db::sent_statement> loading_reads(const QVariant& key) const override;
    bool take_loaded(const QVariant& key, std::span<const db::row_set> rows) override;
    QString delete_question_text() const override;
    void focus(const QString& control) override;

    db::connection& conn() const;
    void build();
    void refresh_list();
    void set_fields_enabled(bool on);
    void show_values(const store_values& v);
    QString loaded_code() const;
    bool name_check_needed(bool is_new) const;
    bool code_check_needed(bool is_new) const;
    // The same over the screen as a save took it.
    bool name_check_needed(bool is_new, const store_values& v, const QString& old_name) const;
    bool code_check_needed(bool is_new, const store_values& v) const;

    db::connection* conn_;
    browse::prompts ask_;
    browse::browse_controller controller_;
    browse::record_buttons buttons_;
    browse::list_page pages_{3};
    // The screen as the save or delete read it, and the name it was loaded
    // with: what is checked and written beside the window.
    store_values saving_;
    QString saving_old_name_;
    // The code whose rows the next stamp_reads() reads in place of the key
    // it is given: a save held against a store read under another code
    // (the code box changed), then the code the save wrote. Each is taken
    // once.
    mutable std::optional<QString> stamp_code_;
};

}  // namespace stock
