#pragma once

#include "platform/imaging/page_series.h"
#include "platform/imaging/picture_panel.h"
#include "platform/ui/browse/browse_controller.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

class QPushButton;

namespace db {
class connection;
}

namespace stock {

// The picture tab of the part editor: the pages of one part, one at a time,
// and the tools to bring in an image (a file, the scanner), store it as a
// new page or in place of the shown one, delete a page, enlarge and print.
class part_picture_tab : public imaging::picture_panel {
public:
    part_picture_tab(std::function<db::connection&()> conn, browse::prompts ask, QWidget* parent = nullptr);

    // The tab opened for the part `code` (the part loaded in the editor):
    // page 1 is shown when the pages shown are another part's.
    void open_for(const QString& code);
    // The page shown (0: no stored page) and the part whose pages these are.
    int current_page() const { return current_; }
    const QString& part() const { return part_; }

    void next_page();
    void previous_page();
    void choose_file();
    void store();
    void remove();

    QPushButton *picture_next, *picture_pre, *picture_save, *picture_delete, *mfind, *mscanner, *mclear, *mzoom,
        *mprint;

    // The part shown as its window read it: every page write is held
    // against it and its pages under the pages' lock, in the trip that takes
    // it, and hands the stamp as written on, so that the part's next save is
    // not refused for the page stored here. A write refused because the part
    // or its pages changed meanwhile writes nothing and keeps the view.
    imaging::page_record record;

private:
    bool show_page(const std::optional<struct picture_page>& page);
    // Runs `change` held against the part as the window read it; answers
    // what `change` did, none when it was refused (a delete,
    // `show_after_reread`, asks with the delete's sentence).
    std::optional<bool> written(const std::function<bool(imaging::page_guard*)>& change, bool show_after_reread = false);
    // After a refusal read again: the page now stored under the number
    // shown is the one named, the view keeping the image it holds unless
    // `show` (a delete shows what a delete would now remove).
    void after_reread(bool show);
    int company() const;

    std::function<db::connection&()> conn_;
    browse::prompts ask_;
    int current_ = 0;
    QString part_;
    bool loaded_ = false;
};

}  // namespace stock
