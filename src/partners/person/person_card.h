#pragma once

#include "partners/person/person_navigation.h"
#include "partners/person/person_record.h"
#include "partners/person/person_save.h"
#include "platform/imaging/page_series.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/browse/record_buttons.h"

#include <QImage>
#include <QWidget>
#include <map>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace imaging {
class image_pane;
class image_view;
}
namespace ui {
class background_rows;
struct drop_down;
class data_combo;
class date_box;
class item_grid;
}

namespace partners {

// One column of the card's list grid before its index columns.
struct person_list_column {
    const char* caption;
    const char* column;
};

class person_attachments;
class person_pages;
namespace finder {
class finder_panel;
}

// What sets one person card apart from the other: its family of partners,
// its window and layout-file names, its caption and the other card it
// switches to, and its table of differences from the kit's window. The
// defaults are the legal card's; the natural card gives its own row.
struct person_card_kind {
    const person_family* family = nullptr;
    QString form_name;    // the window's name, as show_form knows it
    QString caption;
    QString layout_name;  // the stem of its grid layout files
    QString other_form;   // the card its switch button shows
    QString other_tip;
    // The kit's controls the card has not: hidden with their labels (a grid
    // with its tab), never shown or stored.
    QStringList absent = {};
    // The caption of a control's label where the card's differs.
    std::map<QString, QString> labels = {};
    // The title box's whole list, taken as free text of at most ten
    // characters; when empty the titles are lookup list 5 under the pick rule.
    QStringList fixed_titles = {};
    QString new_sex = {};  // the sex box's text on a new card
    // The code and account boxes list the main window's cached accounts in
    // their own order (by name), not a copy sorted by number.
    bool accounts_cached_order = false;
    // The products' code list is in part-name order too.
    bool parts_code_by_name = false;
    // The question before saving a used partner under its old code and name.
    QStringList in_use_question = {};
    QString entry_caption = QStringLiteral(" ورود اطلاعات ");
    QString list_caption = QStringLiteral(" ليست اطلاعات ");
    QString details_caption = QStringLiteral("مشخصات");
    QString active_caption = QStringLiteral(" فعال");
    QString history_last_caption = {};  // the caption of the history's last column
    QString deleted_notice = {};        // shown with the next partner after a delete
    int design_tab = 1;            // the outer tab the card opens on when empty
    const std::vector<person_list_column>* list_columns = nullptr;
};

// The person card: one partner of the family at a time with its phones,
// members, products, indices, attachments, signatures and save history,
// browsed in code order or over the finder's list, found by its code, and
// deleted unless its documents use it. Opens on the partner named in
// person_to_show, else on the greatest code, else empty.
class person_card : public QWidget {
public:
    // Works on `conn`, or on the shared connection when nullptr.
    person_card(const person_card_kind& kind, db::connection* conn = nullptr,
                browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);
    ~person_card() override;

    // Puts the partner of `code` on the screen with every child row; false
    // (nothing changed) when the family has no such partner.
    bool copy_to_mem(const QString& code);
    // The state without a partner: fields and buttons off but "new".
    void empty_file();
    // Whether the card may be saved: on a refusal shows its one notice, puts
    // the focus on the box at fault and may rewrite the code box.
    bool chk_sanad();
    // Shows the list grid's thirty index columns when `shakhes` is checked,
    // hides them when it is not.
    void show_index_columns();
    // The card's values as the save writes them.
    person_draft draft() const;

    const QString& loaded_serial() const { return loaded_serial_; }
    const QString& loaded_family() const { return loaded_family_; }
    const QString& loaded_mobile() const { return loaded_mobile_; }
    const QString& loaded_name() const { return loaded_name_; }
    const QString& loaded_shenaseh() const { return loaded_shenaseh_; }
    const QString& loaded_economy() const { return loaded_economy_; }
    bool is_new() const { return is_new_; }
    int card_serial_width() const { return card_serial_width_; }
    bool card_activated() const { return card_activated_; }
    // The stored radif of the file in each attachments grid row.
    std::vector<int> attachment_radif() const;

    QTabWidget *SSTab1, *SSTab2, *SSTab3;
    QPushButton *m_first, *m_pre, *m_next, *m_last, *m_append, *m_update, *m_cancel, *m_delete;
    QPushButton *m_person, *m_exit;
    QLineEdit* find_serial;
    ui::data_combo* mserial;
    QLineEdit* mfamily;
    // A person's sex (with its pick box), first name, occupation (with its
    // pick box) and personnel code.
    ui::data_combo *msex, *mshoghol;
    QLineEdit *mm_sex, *mname, *mm_shoghol, *mperson;
    ui::data_combo *mlaghab, *mostan, *mcity, *mmantageh, *mnahiyeh, *mtabag, *mfaliat, *mbakhsh, *martabat;
    QLineEdit *mm_laghab, *mm_ostan, *mm_city, *mm_mantageh, *mm_nahiyeh, *mm_tabag, *mm_faliat, *mm_bakhsh,
        *mm_artabat;
    QLineEdit *maddress, *meconomy, *mpost_code, *me_mail, *minternet, *matabar;
    QLineEdit *matabar2, *matabar3, *matabar4, *matabar5, *matabar_date;
    ui::data_combo* hasab_list;
    QLineEdit* mhasab;
    QLineEdit* mattach;
    QLineEdit *MMOBILE, *MFAX1, *MFAX2, *mfax3, *msabat, *mshenaseh, *mnagsh;
    QCheckBox *mkharej, *mdollat, *mactive;
    ui::data_combo *mtob, *person_sale_list, *mmatrix;
    QLineEdit *mperson_code_sale, *mperson_sale;
    ui::date_box* mdate;
    ui::item_grid *ssdbgrid2, *SSDBGrid1, *SSDBGrid_part, *SSDBGrid_shakhes, *SSDBGrid10, *history, *SSDBGrid3;
    imaging::image_view *ImgEdit1, *ImgEdit2, *ImgEdit3;
    imaging::image_pane *signature1, *signature2;  // the boxes of ImgEdit1 and ImgEdit2 with their tools
    person_pages* pages;                     // the picture tab
    person_attachments* attachments;         // the buttons of SSDBGrid10
    QPushButton *del, *input_text, *xml, *win_fax;
    // The list tab's hand-over to the senders.
    QPushButton *sms, *outlook, *winfax;
    QLineEdit* Text1;
    QCheckBox *shakhes, *post, *memail, *tabag, *city, *label, *tel, *desc, *address;
    // Leaves the listed partners for a sender and opens it (the right first).
    void hand_over(int kind);
    finder::finder_panel* SSPanel5;  // the search tab
    ui::data_combo* person_sale_list2;
    QPushButton* m_update1;

    // The finder's search: the list of the persons the panel's criteria
    // find. The first rows are read at once and the list tab shows them;
    // the rest arrives in the background while the card answers, with the
    // bar and cancel button `list_progress` and `list_cancel` on the list tab.
    void search();
    // True while a search's rest is still being read.
    bool list_filling() const;
    // Stops the reading of the rest; the list keeps the rows read so far.
    void cancel_list_fill();
    QProgressBar* list_progress;
    QPushButton* list_cancel;
    // The panel's clear: the list emptied and its layout read again, every
    // criterion emptied.
    void clear_search();
    // The list made a new collection of persons.
    void list_to_collection();
    // The agent of person_sale_list2 written on every listed person.
    void agent_to_list();
    // The codes of the list, in list order.
    QStringList listed_codes() const;

private:
    // The finder's fields behind the list grid's columns, in column order.
    QStringList list_fields_;
    // The reader of a search's rest; a new search or the card's end stops it.
    ui::background_rows* list_fill_ = nullptr;
    // Set while a search puts the list tab in front: the list stays on its first row.
    bool showing_search_ = false;
    void fill_ended(bool complete, std::exception_ptr failure);
    // A bulk action's check: false, with its notice, while the list is not all in.
    bool list_whole();
    void build();
    QWidget* build_details(QWidget* parent);
    QWidget* build_supplement(QWidget* parent);
    QWidget* build_list_tab(QWidget* parent);
    ui::data_combo* lookup_combo(const char* name, const QString& caption, int list_code, bool trimmed,
                                 QLineEdit*& twin, QWidget* parent);
    // A grid column's list of lookup entries; `keep` keeps the entries last
    // read when the list has lost them all.
    std::shared_ptr<ui::drop_down> lookup_list(int list_code, const QString& caption, bool limited, bool keep = false);
    void load();
    void apply_lists(const card_lists& lists);
    void show_signatures();
    void tab_chosen(int index);
    void list_to_card();
    void set_fields_enabled(bool on);
    void set_buttons(const browse::button_states& states);
    void apply_rights();
    browse::record_rights rights() const;
    void browsing_buttons();
    void move(person_move how);
    void find_typed();
    void start_find();
    void begin_new();
    void cancel();
    void remove();
    void deleted();
    void save();
    void import_phones();
    void remove_phone();
    void refuse(const person_refusal& r);
    void reload_saved(const QString& code);
    void reread_shown();
    // The partner shown as the card read it, for the tabs that write its
    // pages and files at once: each write is held against it and hands the
    // stamp as written back.
    imaging::page_record held_record();
    void pick_account(int row);
    void hide_absent();
    void use_fixed_titles();
    person_state state() const;
    db::connection& conn() const;
    int company() const;
    bool reported(const std::function<void()>& action);

    const person_card_kind& kind_;
    db::connection* conn_;
    browse::prompts ask_;
    browse::record_buttons buttons_;
    browse::button_states states_;
    QString loaded_serial_, loaded_family_, loaded_mobile_, loaded_name_, loaded_shenaseh_, loaded_economy_;
    bool is_new_ = false;
    int card_serial_width_ = 5;
    bool card_activated_ = false;
    bool finding_ = false;
    // Whether the signature boxes hold the shown partner's stored pictures
    // (or what the user put there since), and the images they showed as
    // read: a save writes a signature only when its box holds another one,
    // so that a save of the name alone never rewrites them.
    bool signatures_read_ = false;
    QImage signatures_shown_[2];
    // The stamp of the shown partner's stored rows as last read: a save or
    // delete holds them against it under its lock.
    db::record_stamp stamp_;
    // The name filter of the products' name list (F9); empty shows them all.
    QString part_filter_;
};

inline const QString collection_question =
    QStringLiteral(" ليست اشخاص انتخاب شده به عنوان يک مجموعه اشخاص تعريف ميگردد ");
inline const QString collection_question_more = QStringLiteral(" ادامه ...... ");
inline const QString no_persons_listed = QStringLiteral(" اشخاص انتخاب نشده است ");
inline const QString no_agent_chosen = QStringLiteral(" نماينده فروش انتخاب نشده است ");
inline const QString agent_question =
    QStringLiteral(" نماينده فروش انتخاب شده بر روي کليه اطلاعات اشخاص انتخاب و ليست شده ثبت ميگردد ");
inline const QString agent_question_again = QStringLiteral(" مجددا ");
inline const QString sure_question = QStringLiteral(" آيا شما مطمئن هستيد ؟ ");
inline const QString recorded_notice = QStringLiteral(" ثبت شد ");
// While a search's rest is still being read the bulk actions wait for it.
inline const QString list_filling_notice =
    QStringLiteral(" ليست اطلاعات هنوز كامل نشده است .... لطفا تا پايان خواندن ليست صبر كنيد ");

inline const QString title_length_notice = QStringLiteral(" خطا طول عنوان نبايد از 10 کارکتر بيشتر باشد.. ");
constexpr int title_length = 10;

}  // namespace partners
