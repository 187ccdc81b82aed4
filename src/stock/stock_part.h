#pragma once

#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/record_buttons.h"
#include "platform/ui/data_combo.h"
#include "stock/part_record.h"
#include "stock/part_search.h"

#include <QLineEdit>
#include <QWidget>

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace ui {
class date_box;
class item_grid;
}
namespace imaging {
class code39_view;
}

namespace stock {

class part_search_tab;
class part_picture_tab;

// A digit box with the formats of its two states: plain while typed in,
// grouped once left, each with its own length limit.
class number_box : public QLineEdit {
public:
    number_box(const QString& name, const QString& focused_format, const QString& shown_format, int typed_length,
               int shown_length, QWidget* parent);
    double value() const { return box_number(text()); }
    void set_value(double v);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void reformat(const QString& format);
    QString focused_, shown_;
    int typed_length_, shown_length_;
};

// The part editor: one part of the active company at a time, browsed in
// code order, with its places, similar parts and indicators.
class stock_part : public QWidget, private browse::document {
public:
    // Works on `conn`, or on the shared connection when nullptr.
    explicit stock_part(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                        QWidget* parent = nullptr);
    ~stock_part() override;

    browse::browse_controller& controller() { return controller_; }
    // The code and name of the part last read.
    const QString& loaded_code() const { return loaded_code_; }

    QTabWidget* SSTab1;
    QLineEdit* mnumber;
    QLineEdit* mname;
    ui::data_combo *mtabag, *mband, *mband1, *mband2, *munit, *munit1, *munit2, *mcountry;
    number_box *mzarib1, *mzarib2, *mstandard, *mprice, *marzesh_number, *mgardesh;
    number_box *mmin_inv, *mmax_inv, *mlimit_inv, *morder_inv;
    QLineEdit *mfanni, *mnumber_latin, *mname_latin, *miran_code, *mbarcode, *mattach, *mstandard_ezo, *mstructure;
    QLineEdit *mquantity, *mf_quantity, *mmax_kharid, *mlast_kharid, *mmax_sale, *mlast_sale;
    ui::date_box* mdate;
    QCheckBox *marzesh, *mactive, *mkhadamat, *mactive_PRODUCT, *mACTIVE_STOCK, *mACTIVE_AMVAL, *mACTIVE_KHARID,
        *mACTIVE_SALE, *mACTIVE_MAVAD;
    ui::item_grid* SSDBGrid1;         // places
    ui::item_grid* SSDBGrid2;         // similar parts
    ui::item_grid* SSDBGrid_shakhes;  // indicators
    QPushButton *SSCommand1, *SSCommand2, *SSCommand3, *SSCommand4, *SSCommand11, *SSCommand12, *SSCommand13,
        *SSCommand15;
    QPushButton *m_first, *m_pre, *m_next, *m_last, *m_append, *m_update, *m_cancel, *m_delete;
    QPushButton* build_button;  // `build`: proposes a code from the class and groups
    imaging::code39_view* mbarcode_view;
    // The finder boxes over the code, identifier, international code and
    // barcode boxes, opened by a double click on their box.
    QLineEdit *mfind_sanad, *mfind_iran_code, *mfind_number, *mfind_barcode;
    part_search_tab* search_tab;
    ui::item_grid* SSDBGrid3;  // the list tab: the search result
    part_picture_tab* picture_tab;

    // The tabs, in their order.
    enum tab { record_tab, search_tab_index, list_tab, pictures_tab };

    // The screen as a save would write it.
    part_record screen_record() const;
    part_children screen_children() const;
    // The store column's choice: name and code of a store of the company;
    // a name typed by hand must name a store (false otherwise, nothing changed).
    bool choose_store(int row, const QString& name);
    // The name column of the similar parts: a part's exact name puts that
    // part's code in the row; false when no part has the name.
    bool choose_similar(int row, const QString& name);
    // The name builder of SSCommand13.
    void build_name();
    // The code builder of `build`: the proposal goes into the code box.
    void build_code();
    // A list button: opens the list window when the user holds its right.
    void open_list(const QString& right, const QString& form);
    // The search tab's buttons.
    void run_search();
    void clear_search();
    void make_part_set();
    // A finder box left: loads the first part whose column holds its text.
    void run_finder(QLineEdit* finder);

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
    void show_record(const part_record& r, const part_children& c);
    // The part row (of stock_list_part) and its children on the screen.
    void show_loaded(const db::row_set& part, const part_children& c);
    void set_fields_enabled(bool on);
    part_screen screen() const;
    std::vector<QStringList> list_rows(int list_code, bool with_code) const;
    void build_side_grids(QWidget* entry);
    // The stores and the indicator types offered, read at the opening.
    void read_side_lists();
    // Every part of the company: code, name, class, group, unit.
    std::vector<QStringList> part_rows() const;
    void build_finders();
    void build_list_tab();
    void tab_changed(int index);
    // The list's row for the code, searching from the current row towards
    // it; -1 when absent.
    int list_row_of(const QString& code) const;
    QString list_code(int row) const;
    void show_list_row(int row);
    void report_list_position();
    // The browse buttons: along the list while it holds a result.
    void browse_first();
    void browse_previous();
    void browse_next();
    void browse_last();

    db::connection* conn_;
    browse::prompts ask_;
    browse::browse_controller controller_;
    browse::record_buttons buttons_;
    QString loaded_code_, loaded_name_;
    QString saved_code_;
    std::vector<QStringList> stores_;      // code, name
    std::vector<QStringList> indicators_;  // list 69
    bool opened_ = false;
    int shown_tab_ = 0;
    // The screen as the save's checks took it: what the transaction checks
    // and writes beside the window.
    struct taken_part {
        part_screen boxes;
        part_record record;
        part_children children;
    };
    taken_part saving_;
    // The code whose rows the next stamp_reads() reads in place of the key
    // it is given: a save held against the part read under another code
    // (the code box changed), then the code the save wrote. Each is taken
    // once.
    mutable std::optional<QString> stamp_code_;
};

// The code the editor opens on: the part to show when it names a part of
// the company, otherwise the largest code; none when the company has none.
std::optional<QString> opening_part(db::connection& conn, const QString& part_to_show, int company);

}  // namespace stock
