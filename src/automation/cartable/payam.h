#pragma once

#include "automation/cartable/core/current_item.h"
#include "automation/cartable/core/open_item.h"
#include "automation/cartable/payam_logic.h"
#include "platform/ui/report/background_work.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace db {
class aside_session;
class connection;
}  // namespace db

namespace ui {
class data_combo;
class date_box;
class item_grid;
}  // namespace ui

namespace cartable {

namespace requests {
class request_tab;
}
namespace personal {
class notebook_tab;
class own_documents_tab;
class phone_book_tab;
class settings_tab;
}  // namespace personal

// The personal cartable payam: a child window of the main window with nine
// tabs: the received list (tab 0), the answered and sent lists (tabs 1 and
// 2), the substitute list (tab 3), the request sheets (tab 4) and the user's
// own pages (personal/): phone book, notebook, own documents and settings
// (tabs 5 to 8). It publishes its
// tab and current item to cartable::current() for the forms it opens, and
// takes their answers back into its rows by serial.
class payam : public QWidget {
public:
    explicit payam(db::connection* conn = nullptr, opening_ui ui = {}, QWidget* parent = nullptr);
    ~payam() override;

    QLineEdit* mtablo;
    QTabWidget* SSTab1;
    ui::item_grid* SSDBGrid10;  // received
    ui::item_grid* SSDBGrid11;  // substitute
    ui::item_grid* SSDBGrid5;   // answered
    ui::item_grid* SSDBGrid3;   // sent
    // Tab 1.
    ui::data_combo* list_carbar;
    QComboBox* no_payam;
    ui::date_box* mdate1;
    ui::date_box* mdate2;
    QPushButton* m_to1;
    QPushButton* m_calc1;
    QPushButton* msanad;
    // Tab 2.
    ui::data_combo* list_carbar1;
    QComboBox* no_payam1;
    ui::date_box* mdate3;
    ui::date_box* mdate4;
    QPushButton* m_to2;
    QPushButton* m_calc2;
    QPushButton* msanad1;
    QPushButton* m_delete;
    // Tab 4.
    requests::request_tab* request_sheets;
    // Tab 5.
    personal::phone_book_tab* phone_book;
    // Tab 6.
    personal::notebook_tab* notebook;
    // Tab 7.
    personal::own_documents_tab* own_documents;
    // Tab 8.
    personal::settings_tab* settings;

    // False when the load failed (the window then closes).
    bool loaded() const { return loaded_; }
    // The member whose items the substitute list shows; empty when none.
    const QString& substituted() const { return substituted_; }
    // The double click on the tab strip: reads the received or substitute
    // list again.
    void reload_current_tab();
    // Whether the received or substitute list is still reading its later
    // parts (a long list shows its first rows at once).
    bool filling() const;
    // Whether a search of the answered or sent list is still reading its
    // later parts in the background (its first rows show at once).
    bool searching() const;
    // The records behind the answered and sent lists (those read so far),
    // a packed block a record.
    using lookback_records = lookback_record_list;
    const lookback_records& answered_records() const { return answered_; }
    const lookback_records& sent_records() const { return sent_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::connection& conn() const;
    void build();
    void load();
    void fill_received();
    bool fill_substitute();
    void fill_list(ui::item_grid* grid, pending_reader reader);
    void search(lookback list);
    void tab_changed(int tab);
    void publish();
    std::optional<current_item> current_of(cartable_tab tab) const;
    void open_row(ui::item_grid* grid, cartable_tab tab, int row);
    void show_document(lookback list);
    void recall();
    void write_answer(qint64 serial, const QString& answer);
    void mark_answered(ui::item_grid* grid, int row, const QString& answer);
    void fail(const db::db_exception& error);

    db::connection* conn_;
    opening_ui ui_;
    bool loaded_ = true;
    QString substituted_;
    enum { received_list, substitute_list, lists };
    lookback_records answered_;
    lookback_records sent_;
    // The connections the answered and sent searches read their later
    // parts on, one a list (the two may read at once), kept open from
    // search to search: a search costs no new connection (a new server
    // process on PostgreSQL). Made with the first search of each.
    std::unique_ptr<db::aside_session> search_session_[2];
    // The searches themselves; declared after the records their steps add
    // to and the sessions they run on, so they stop first.
    std::unique_ptr<ui::background_work> search_work_[2];
    // The received and substitute lists' later parts, read the same way.
    std::unique_ptr<ui::background_work> fill_work_[lists];
};

// The window's openings as the program shows them: the shared notices,
// show_form and the message view.
opening_ui standard_opening_ui();

}  // namespace cartable
