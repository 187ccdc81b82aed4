#pragma once

#include "platform/db/record_stamp.h"
#include "platform/imaging/picture_panel.h"
#include "platform/ui/browse/browse_controller.h"

#include <functional>

class QPushButton;

namespace db {
class connection;
}

namespace garment {

struct sheet_kind;

// The picture tab "تصوير " of every garment sheet window: the sheet's one
// scanned page, shown when the tab opens; a page brought in from a picture
// file (chosen, then shown) or from the scanner, fitted or cleared, stored
// as the sheet's page in place of the earlier one, and printed.
//
// The view belongs to one sheet: it shows the page stored for the sheet on
// screen, or nothing, or a page brought in for that sheet since. Only a page
// brought in for the sheet on screen is ever stored; when another sheet is
// shown, a page not stored is dropped.
//
//     picture = new sheet_picture_tab(kind, conn, ask, [this] { return state(); }, tabs);
//     picture->show_stored();    // when the tab is chosen
//     picture->sheet_changed();  // when the window shows another sheet
class sheet_picture_tab : public imaging::picture_panel {
public:
    // What the tab reads of its window: the number shown and its lock.
    struct sheet_state {
        qint64 serial = 0;
        bool final_sheet = false;
        bool may_change = true;  // the user holds the right to change the unit's sheets
        // The sheet and its page as the window read them: a store over a
        // sheet changed or deleted elsewhere since is refused.
        db::record_stamp stamp{};
    };
    sheet_picture_tab(const sheet_kind& kind, std::function<db::connection&()> conn, browse::prompts ask,
                      std::function<sheet_state()> state, QWidget* parent = nullptr);

    // The stored page of the sheet shown, or the empty view; a page brought
    // in for this sheet and not stored yet stays.
    void show_stored();
    // The window shows another sheet: the view of the earlier one is
    // dropped (and the stored page read at once while the tab is on screen).
    void sheet_changed();
    // Whether the view holds a page brought in for the sheet shown and not
    // stored.
    bool holds_new_page() const;
    void choose_file();  // into file_path
    void view_file();    // the file of file_path, at actual size
    void store();

    // The window's side of a store: the sheet's stamp with the page
    // written, and the sheet read again when a store refused over
    // another's change asks for it.
    std::function<void(const db::record_stamp&)> restamp;
    std::function<void()> reread;

    QString file_path;
    QPushButton *mfind, *mview, *mscanner, *mclear, *mzoom, *picture_save, *mprint;

private:
    int company() const;
    void short_notice(const QString& text) const;
    void scan();
    void brought_in();

    // The sheet the view belongs to (-1: none yet), and whether its page
    // was brought in (chosen or scanned) rather than read from the database.
    qint64 page_of_ = -1;
    bool brought_in_ = false;

    const sheet_kind& kind_;
    std::function<db::connection&()> conn_;
    browse::prompts ask_;
    std::function<sheet_state()> state_;
};

}  // namespace garment
