#pragma once

#include "garment/sheet/sheet_filters.h"
#include "platform/ui/report/filter_table.h"
#include "garment/sheet/sheet_picture_tab.h"
#include "garment/sheet/sheet_record.h"
#include "platform/db/row_set.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/grid/item_grid.h"
#include "production/formulas/record_form.h"

#include <QMap>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <optional>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace ui {
class data_combo;
class date_box;
}

// The frame every garment sheet window shares: the tabs "ورود اطلاعات"
// (the sheet), "جستجو" (the search filters), "ليست اطلاعات" (the last
// search result) and "تصوير " (the sheet's one scanned page, shown when
// the tab opens, stored under the number shown); the record buttons
// walking the company's sheets in number order, or the last search result
// while it has rows; new, cancel, save and delete through the kit's
// document; find by number on a double click of the number box; the tabs
// locked on the sheet while a new sheet is entered; the final button
// opening the unit's finalise dialog; the rights at every activation; Esc
// and the exit button closing the window; the labels kept under the list
// grid's first columns; the search tab's number range on its first row.
//
// A unit's window derives from it, builds its header boxes into header()
// (the product picker by add_product_box), its grids into body(), its
// filters into filters() from row 1, attaches its sheet_content and opens:
//
//     my_sheet::my_sheet(...) : sheet_window(my_kind(), conn, ask, parent), content_(my_rules(), *this) {
//         build_header();                 // into header() and body()
//         set_list_columns({...});        // SSDBGrid1's columns; "serial" among them
//         attach(content_);
//         open(start);                    // the sheet to show, else the last one
//     }
namespace garment {

class long_list;

class sheet_window : public QWidget {
public:
    ~sheet_window() override;

    using QWidget::show;
    const sheet_kind& kind() const { return kind_; }
    browse::browse_controller& controller() { return *controller_; }
    const sheet_document& document() const { return *doc_; }

    // The window's state, as the unit's code reads it.
    bool new_sheet() const;
    qint64 current_sheet() const;  // the sheet last shown or saved, 0 when none
    bool final_flag() const { return doc_ && doc_->final_flag(); }
    bool activated() const { return activated_; }

    // The record buttons in list mode or table mode (the list grid has rows
    // or not).
    void first();
    void previous();
    void next();
    void last();
    // The search tab's buttons: search (the unit's rows into the list grid)
    // and clear (the grid emptied, the filters cleared).
    void search();
    void clear_search();

    QTabWidget* SSTab1 = nullptr;
    QLineEdit* mserial = nullptr;
    QLineEdit* mserial_find = nullptr;
    ui::item_grid* SSDBGrid1 = nullptr;
    QPushButton *m_first = nullptr, *m_pre = nullptr, *m_next = nullptr, *m_last = nullptr;
    QPushButton *m_append = nullptr, *m_update = nullptr, *m_cancel = nullptr, *m_delete = nullptr;
    QPushButton *m_exit = nullptr, *final = nullptr;
    QPushButton *m_calc = nullptr, *m_undo = nullptr;
    // The search tab's sheet number range: the first number and "تا",
    // which copies it into the second.
    QLineEdit *mserial1 = nullptr, *mserial2 = nullptr;
    QPushButton* SSCommand11 = nullptr;
    // What add_product_box() and add_product_filter() and add_void_filters()
    // make, in the units that have them.
    ui::data_combo* part_list = nullptr;
    QLineEdit* mpart = nullptr;       // hidden: the product chosen
    QLineEdit* mpart_code = nullptr;  // hidden: its code
    ui::data_combo* part_list1 = nullptr;
    QCheckBox *mbatel1 = nullptr, *mbatel2 = nullptr;
    // The search tab's boxes of the other filters the sheets share, made by
    // the units that have them and null in the others; the frame reads them
    // into sheet_filters and its clear button empties them.
    ui::date_box *mdate1 = nullptr, *mdate2 = nullptr;  // add_date_filter()
    QPushButton* SSCommand10 = nullptr;
    QComboBox *mcargah1 = nullptr, *mcolor1 = nullptr, *msize1 = nullptr;
    QLineEdit* mattach1 = nullptr;
    ui::data_combo* list_person1 = nullptr;  // its code is the filter
    sheet_picture_tab* picture_tab = nullptr;  // the scanned page
    // The header boxes several sheets share, made by the frame for the
    // units that have them (add_date_box, add_workshop_box, add_void_box,
    // add_remark_boxes) and null in the others.
    ui::date_box* mdate = nullptr;
    QComboBox* mcargah = nullptr;
    QCheckBox* mbatel = nullptr;
    // The header's cut batch picker and its hidden box of the batch accepted
    // (add_batch_box); the cutting sheet, whose batch is its own number,
    // has a number box of that name in its place.
    ui::data_combo* mserial_boresh = nullptr;
    QLineEdit* m_serial_boresh = nullptr;

    enum page { sheet_page = 0, search_page = 1, list_page = 2, picture_page = 3 };

protected:
    sheet_window(const sheet_kind& kind, db::connection* conn, browse::prompts ask, QWidget* parent);

    // Where the unit lays out its parts.
    QGridLayout* header() const { return header_; }
    QVBoxLayout* body() const { return body_; }
    QGridLayout* filters() const { return filters_; }
    QWidget* sheet_tab() const;
    QWidget* search_tab() const;
    // The list grid's columns (one of them `serial`); its layout file is the
    // window's name.
    void set_list_columns(std::vector<ui::grid_column> columns);
    // The header's product picker "محصول" (name and code of the parts the
    // unit lists) at `row` of header(), with its hidden name and code boxes:
    // choosing a row fills them, emptying the text empties them.
    void add_product_box(int row);
    // The search tab's product filter at `row` of filters().
    void add_product_filter(int row);
    // The long lists most sheets offer, given their readers and offered by
    // `boxes` (null ones passed over), each read when first used (see
    // long_list): the company's parts whose flag column `active` is set
    // (offered_products), and the cut batches (offered_batches).
    void offer_products(long_list& list, std::initializer_list<ui::data_combo*> boxes,
                        const QString& active = QStringLiteral("active_product"));
    void offer_batches(long_list& list, std::initializer_list<ui::data_combo*> boxes);
    // The search tab's "only void" and "only not void" boxes at `row`; a
    // kept one is left as it stands by the clear button.
    void add_void_filters(int row, bool void_kept = false, bool valid_kept = false);
    // The header's date "تاريخ " on the number's row.
    void add_date_box();
    // The header's workshop "نام کارگاه" at `row`, `column`, over `span`
    // columns, offering the workshops of shared_lists().
    void add_workshop_box(int row, int column, int span = 1);
    // The header's cut batch picker "برنامه توليد" at `row`, `column` (see
    // add_batch_box in sheet_widgets.h).
    void add_batch_box(int row, int column, bool only_chosen = true);
    // Shows a stored batch in the picker, batch 0 as none; the hidden box
    // takes what the picker then shows.
    void show_batch(const QString& batch);
    // The header's void mark "باطل" at `row`, `column`.
    void add_void_box(int row, int column);
    // The remarks and the void mark on `row` (see add_remarks); the remarks box.
    QLineEdit* add_remark_boxes(int row, int size, bool named_label = true);
    // The company's workshops, colours and sizes, the short lists the
    // sheets offer in their boxes and grids.
    struct code_lists {
        QStringList workshops, colours, sizes;
    };
    const code_lists& shared_lists() const { return lists_; }
    // Reads them (at the load, once) and fills the frame's boxes that offer
    // them: the workshop boxes of the header and the search tab, the search
    // tab's colour and size.
    void read_code_lists();
    // The search tab's date range (see add_date_range) at `row`.
    void add_date_filter(int row);
    // A line grid's keys as the sheets have them: Enter moves as Tab, the
    // position is reported and a refusal is a notice.
    void line_grid_keys(ui::item_grid* grid);
    // The sheet's line grid under the header; its layout file is the
    // window's second.
    void place_line_grid(ui::item_grid* grid);
    // Puts the focus on a control of the sheet tab (a save's refusal).
    void focus_on_sheet(const QString& control);
    // A save's refusal in a window with a line grid: a refused line puts
    // `lines` on that line (the focus stays where it is), another control
    // takes the focus as focus_on_sheet.
    void focus_on_refusal(const QString& control, ui::item_grid& lines);
    // A label of kind().sum_labels under the list grid.
    QLabel* sum_label(const QString& name) const { return sums_.value(name); }

    // Makes the document over the unit's content; before open().
    void attach(sheet_content& content);

    // A label under the list grid the unit keeps: its name in
    // kind().sum_labels, the unit's pointer to it and, for a label never
    // summed, the design text it keeps (else empty).
    struct sum_place {
        QString name;
        QLabel** label;
        QString design_text;
    };
    // The labels of the money, the rate and the quantity: the rate is never
    // summed, its label keeps its design text "0".
    static std::vector<sum_place> money_sums(QLabel*& amount, QLabel*& fee, QLabel*& quantity);
    // Points the unit's pointers at their labels and gives the labels
    // never summed their design text.
    void take_sums(const std::vector<sum_place>& sums);
    // The totals of money_sums' labels, grouped "###,###".
    void show_money_sums(const db::decimal& money, const db::decimal& quantity);

    // The window's load: shows `start` when it names a sheet of the company,
    // else the last one, else the empty screen.
    void open(std::optional<qint64> start);

    // The unit's search: the rows of the list grid (its columns' fields),
    // and what its labels under the grid show.
    virtual db::row_set search_rows() = 0;
    // The filters of the search tab: the shared ones from the frame's
    // boxes, then the unit's own from its table of boxes; and the clear
    // button's emptying of them both.
    template <class Filters>
    Filters searched(const ui::filter_table<Filters>& own = {}) const {
        Filters f;
        read_shared(f);
        return own.read(std::move(f));
    }
    template <class Filters>
    void clear_searched(const ui::filter_table<Filters>& own = {}) {
        clear_shared();
        own.clear();
    }
    // What the labels under the list grid show of the rows found: by
    // default the money, the rate's design text and the quantity
    // (money_sums), totalled over the rows' money and quantity.
    virtual void show_sums(const db::row_set& rows);
    virtual void clear_filters() = 0;
    // The number box and the final button follow the shown sheet.
    void show_number(const QString& serial);
    QString shown_number() const;
    // After a save: the number taken, the add button taking the focus.
    void show_saved_number(const QString& serial);
    void show_final_picture(bool final_sheet);

    db::connection& conn() const;
    const browse::prompts& prompts() const { return ask_; }
    int company() const;
    void notice(const QString& text) const;

    // What a unit adds to the frame's activation (after the frame's own
    // steps) and to its deactivation.
    virtual void on_activated() {}
    virtual void on_deactivated() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    // The search tab's boxes of the filters every sheet shares (null where
    // the unit has none) and the filter each fills.
    ui::filter_table<sheet_filters> shared_filters() const;
    void read_shared(sheet_filters& f) const;
    void clear_shared();
    void wire_record_buttons();
    void tab_changed(int index);
    void find();
    void place_sums();
    void activated_step();
    std::vector<qint64> listed_serials() const;
    void list_move_to(list_move move);

    const sheet_kind& kind_;
    db::connection* conn_;
    browse::prompts ask_;
    std::unique_ptr<sheet_document> doc_;
    std::unique_ptr<browse::browse_controller> controller_;
    production::record_form record_;
    QGridLayout* header_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QGridLayout* filters_ = nullptr;
    QHBoxLayout* record_row_ = nullptr;
    QMap<QString, QLabel*> sums_;
    code_lists lists_;
    std::vector<ui::grid_column> list_columns_;
    int shown_page_ = 0;
    bool switching_ = false;
    bool activated_ = false;
    bool void_kept_ = false, valid_kept_ = false;
};

}  // namespace garment
