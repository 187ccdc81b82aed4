#pragma once

// The frame every viewer stands on. A viewer is a child window of the main
// window, one instance at a time (a second opening only brings it forward,
// keeping what it loaded). Its load reads its entry value once and the
// cartable's current item as its referral context; then the viewer fills
// its screen and hands the number it shows to finish_load(), which writes
// the viewed-log row and leaves the reply button enabled only for a
// referral opened from the pending or the substitute list. Esc closes it,
// as does the end of a reply (also a rolled-back one).
//
// A viewer is a row of `viewer_row` and a subclass that builds its screen:
//
//     frame = new viewer_frame(conn, stock_resid_row(), ask);   // then, in its load:
//     history.build(SSTab2); reply.build(SSTab2, *this); pages = add_page_tab(SSTab1, caption);
//     ... fill the screen ...
//     finish_load(shown_number);

#include "platform/db/row_set.h"
#include "platform/ui/browse/browse_controller.h"
#include "startup/login_state.h"
#include "viewers/kit/referral_context.h"
#include "viewers/kit/viewer_histories.h"

#include <QWidget>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QLabel;
class QTabWidget;

namespace db {
class connection;
}
namespace cartable {
struct answer_stamp;
}
namespace referral_answer {
struct answer;
}

namespace viewers {

class page_tab;

// What distinguishes one viewer from another.
struct viewer_row {
    QString form;                 // its name, objectName and layout file
    QString caption;
    double startup::records_to_show::*entry = nullptr;  // the number to show
    int referral_kind = 0;        // `no` of its referrals
    QString kind_text;            // the cartable's text for that kind
    QString log_head;             // the viewed and answered log rows start with it
    QString notice_head;          // the reply notice's action starts with it
    int picture_kind = 0;         // `no_sanad` of its pages
    QString page_caption;         // its page tab
    QString save_table;           // its save-history table
    int save_kind = 0;            // `no_sanad` of its save-history rows
    // Whether the referral's numbers are kept as signed text (" 77"), as the
    // sales and purchase views write them into their log rows.
    bool signed_context = false;
    // Put before the document number in the log rows' texts: the cash
    // documents' logs write the number with one leading blank.
    QString number_lead = {};
    bool logs_viewing = true;     // a referred document's opening writes the viewed-log row
    bool always_answers = false;  // the reply button stays enabled whatever list it came from
    QString log_tail{};             // the answered log row ends with it
    // The viewed-log row's head where it differs from the answered one's
    // (the sales return's); empty: `log_head`.
    QString viewed_log_head = {};
};

class viewer_frame;

// The reply page: the two exclusive boxes, the reply and the save button.
struct reply_page {
    QCheckBox* ok = nullptr;
    QCheckBox* not_ok = nullptr;
    QLineEdit* mpasokh = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_auto = nullptr;
    void build(QTabWidget* tabs, viewer_frame& frame);
    // The same panel on a page of the viewer's own, added to `layout`.
    void build_panel(QWidget* page, QBoxLayout* layout, viewer_frame& frame);

    // The earlier reply the load shows, and whether the reply may be sent;
    // a panel made later (on a page made when first shown) takes them then.
    void show_reply(const QString& text);
    void set_answerable(bool on);

private:
    QString kept_reply_;
    bool reply_kept_ = false;
    bool answerable_ = true;
};

class viewer_frame : public QWidget {
public:
    viewer_frame(db::connection* conn, viewer_row row, browse::prompts ask, QWidget* parent = nullptr);

    const viewer_row& row() const { return row_; }
    // The entry value as the load read it.
    qint64 entry_number() const { return entry_; }
    const referral_context& context() const { return cartable_.current; }
    bool cartable_was_open() const { return cartable_.open; }
    bool viewer_activated() const { return activated_; }

    history_grids history;
    reply_page reply;
    page_tab* pages = nullptr;

    // The reply, as a click on m_save runs it.
    void answer();

protected:
    db::connection& conn() const;
    const browse::prompts& ask() const { return ask_; }
    // Adds the page tab to `tabs`; its pages load when it is brought forward
    // after the window's activation. A `single_page` tab shows the
    // document's lowest-numbered page alone, without page buttons.
    page_tab* add_page_tab(QTabWidget* tabs, bool single_page = false);
    // A further page tab, of pages of picture kind `kind` under `caption`
    // (`pages` stays the row's own tab).
    page_tab* add_page_tab(QTabWidget* tabs, int kind, const QString& caption, bool single_page);
    // The load's end; `shown` is the number the screen shows (0 when empty).
    void finish_load(qint64 shown);
    // The number the screen shows now.
    virtual qint64 shown_number() const = 0;
    // What every activation does besides setting the activation flag: by
    // default the history grids' row height for the user's zoom.
    virtual void on_activated();
    // The viewer's own statements of the reply's transaction (an approval of
    // what the screen shows), run once the referral is answered. Called on
    // the window thread before the write: what it needs of the screen it
    // reads now, by value, for the statements run on a connection of their
    // own while the window goes on drawing. None by default.
    using reply_statements = std::function<void(db::connection&, const cartable::answer_stamp&)>;
    virtual reply_statements also_in_reply(const referral_answer::answer& a);
    // Places the window at the top, centred across the screen for the
    // enlargement that show_form gives it at the user's zoom.
    void place_for_zoom();
    // The settings row of the active company in `table`, made with the
    // company alone when it has none.
    db::row_set settings_row(const QString& table);
    // The history grids of the document shown, of the active company: its
    // referrals by the number `referred`, its saves by `saved`; a failing
    // query goes to ask().
    void show_histories(qint64 referred, qint64 saved);
    void show_histories(qint64 shown) { show_histories(shown, shown); }

private:
    void write_viewed_log();

    db::connection* conn_;
    viewer_row row_;
    browse::prompts ask_;
    qint64 entry_ = 0;
    cartable_state cartable_;
    bool activated_ = false;
};

}  // namespace viewers
