#pragma once

#include "automation/item_views/drafted_letter.h"
#include "automation/item_views/item_dialog.h"

#include <QImage>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QIcon;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace imaging {
class image_view;
}
namespace ui {
class item_grid;
}
namespace automation::referral {
class referral_grid;
struct referral_lists;
}

namespace automation::item_views {

// The modal window that shows one referred item: the document panel, its
// files, the referral history with its note marks, the scanned pages, the
// item's own notes, the reply strip and, where the item may be referred on,
// the re-referral strip. It loads itself from its row and the cartable's
// current item when it is made; the cartable shows it through show_form.
//
//     auto* view = new item_view(*find_view_row(QStringLiteral("dabir_auto_sanad_car")));
//
// What a later step does with the reply (the save) hangs on reply_save.
class item_view : public item_dialog {
public:
    explicit item_view(const view_row& row, db::connection* conn = nullptr,
                       browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);
    ~item_view() override;


    // --- the panel ---------------------------------------------------------
    QTabWidget* SSTab1 = nullptr;
    QLabel* image_nameh = nullptr;
    QLineEdit* mattach = nullptr;
    QCheckBox* mbatel = nullptr;   // hidden: the cancelled state
    QCheckBox* mbaygan = nullptr;  // letter views
    // A box of the panel by its control name (mdaftar_num, faras_list ...);
    // nullptr when this view has none.
    QLineEdit* panel_box(const QString& name) const;
    // The number the panel shows (mdaftar_num, or mserial of the fax and
    // e-mail views), 0 when empty.
    qint64 panel_number() const;

    // --- files, rows and history --------------------------------------------
    // The pages hidden at opening (the files or rows tab, the history, the
    // copies) are made when first shown or first asked for here; what they
    // show is read at opening all the same. nullptr only where this view has
    // no such grid.
    ui::item_grid* SSDBGrid10();  // the item's files (answer files of a workflow item; fax and e-mail rows)
    ui::item_grid* SSDBGrid11 = nullptr;  // the workflow item's own files
    ui::item_grid* SSDBGrid2();   // referral history
    ui::item_grid* SSDBGrid3();   // copies history (internal letters)
    QLabel* Text2();
    QLabel* Text3();
    // The drafted letter's document (empty: none): as stored, or as the
    // user saved it in the word processor once the view opened it there.
    const QByteArray& drafted_letter() const;
    // Whether the user saved edits to it since the view opened it.
    bool drafted_letter_edited() const;
    // What the reply stores of it: the letter as the view holds it, under
    // its stored path; none without a stored letter or for one in the old
    // container's form.
    std::optional<stored_letter> drafted_letter_to_store() const;

    // --- pages ---------------------------------------------------------------
    imaging::image_view* ImgEdit1 = nullptr;
    QLineEdit* picture_situation = nullptr;
    QPushButton* picture_pre = nullptr;
    QPushButton* picture_next = nullptr;
    QPushButton* mzoom = nullptr;
    QPushButton* mprint = nullptr;
    QPushButton* picture_save = nullptr;
    int scan_page_count() const { return page_count_; }
    int scan_page_shown() const { return page_shown_; }

    // --- reply strip -----------------------------------------------------------
    QTabWidget* SSTab2 = nullptr;
    QLineEdit* mpasokh = nullptr;
    QCheckBox* roat = nullptr;
    QCheckBox* bayan = nullptr;
    QPushButton* m_update = nullptr;
    QPushButton* record = nullptr;
    QPushButton* signature = nullptr;
    QLabel* picture_pasokh = nullptr;
    QPushButton* m_open = nullptr;          // drafted letter
    QPushButton* play = nullptr;            // the item's own notes
    QPushButton* signature_view = nullptr;
    QLineEdit* mPath_wav = nullptr;
    QLineEdit* mPath_sign = nullptr;

    // --- re-referral strip ------------------------------------------------------
    QTabWidget* SSTab3 = nullptr;
    ui::item_grid* SSDBGrid1 = nullptr;
    QPushButton* L_carbar = nullptr;
    // The re-referral grid, its lists read (nullptr where the view has none).
    referral::referral_grid* referral();

    // The buttons' work.
    void next_page();
    void previous_page();
    void zoom();
    void print_page();
    void copy_page();
    void record_voice();
    void draw_signature();
    void play_own_voice();
    void show_own_signature();
    void open_letter();

    // The save of the reply, as a later step of the views supplies it; the
    // button does nothing without one.
    using reply_save = std::function<void(item_view&)>;
    static void set_reply_save(reply_save save);


protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;

private:
    void build();
    QWidget* build_panel();
    QWidget* build_pages();
    void build_history(QWidget* page);
    void build_copies(QWidget* page);
    void take_held(ui::item_grid* grid, QLabel* notice, int layout_grid, std::vector<db::packed_row>& rows);
    void build_files(QTabWidget* tabs);
    void make_files(QWidget* page);
    void build_reply();
    void build_referral();
    void load();
    // What the first screen does not show (the first scanned page, the rows
    // of the history pages held back and the right to see them, the
    // re-referral grid's lists) is read once the window has first painted
    // itself; whatever asks for it sooner (a tab chosen, a page button, a
    // history grid, a cell editor or the recipient picker) has it read then.
    // Once only.
    void finish_opening();
    void fill_panel();
    void fill_files();
    void fill_history();
    void show_first_page();
    void show_page(int radif);
    void click_quick(QCheckBox* box, QCheckBox* other, const QString& text, bool ticked);
    void activated();
    void remove_note_files();
    void open_stored(ui::item_grid* grid, int row, int kind, bool copy);
    void play_history_note(ui::item_grid* grid, const history_source& source, int row, int column);
    // The reply's grids opened to typing: the fax and e-mail rows' answers
    // and choice, the workflow item's answer files.
    void open_for_answer();
    void answer_file_button(int row, int column);

    // The pages held back (nullptr where none) and their grids once made.
    QWidget* files_page_ = nullptr;
    QWidget* history_page_ = nullptr;
    QWidget* copies_page_ = nullptr;
    ui::item_grid* files_grid_ = nullptr;
    ui::item_grid* history_grid_ = nullptr;
    ui::item_grid* copies_grid_ = nullptr;
    QLabel* history_notice_ = nullptr;
    QLabel* copies_notice_ = nullptr;
    // What the opening read for them, handed over when they are made.
    std::function<void(ui::item_grid&)> files_fill_;
    std::vector<db::packed_row> history_rows_;
    std::vector<db::packed_row> copies_rows_;
    std::optional<bool> may_see_others_;
    bool opening_finished_ = false;
    bool finish_posted_ = false;
    // The lists the re-referral grid and the answer files read, filled when
    // the opening finishes.
    std::shared_ptr<referral::referral_lists> lists_held_;

    std::shared_ptr<const referral::referral_lists> lists_;
    referral::referral_grid* referral_ = nullptr;
    std::map<QString, QLineEdit*> boxes_;
    QByteArray document_;
    QString document_path_;
    mutable QByteArray letter_now_;
    std::unique_ptr<letter_work_copy> letter_;
    int page_count_ = 0;
    int page_shown_ = 0;
    qint64 mark_number_ = 0;
    qint64 copy_mark_number_ = 0;
};

// A picture button of the views, with its tool tip.
QPushButton* view_button(QWidget* parent, const char* name, const QIcon& icon, const QString& tip);

}  // namespace automation::item_views
