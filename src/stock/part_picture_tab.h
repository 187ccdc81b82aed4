#pragma once

#include "platform/imaging/picture_panel.h"
#include "platform/ui/browse/browse_controller.h"

#include <functional>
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

    // What the part shown keeps of its pages in its stamp: read again inside
    // each page write's transaction and handed on once it committed, so
    // that the part's next save is not refused for the page stored here.
    std::function<std::vector<db::sent_statement>(const QString& part)> stamp_reads;
    std::function<void(const QString& part, std::span<const db::row_set> rows)> restamp;

private:
    bool show_page(const std::optional<struct picture_page>& page);
    // Runs `change` in one transaction with the read of the part's stamp,
    // then hands the stamp on; answers what `change` did.
    bool written(db::connection& conn, const std::function<bool()>& change);
    int company() const;

    std::function<db::connection&()> conn_;
    browse::prompts ask_;
    int current_ = 0;
    QString part_;
    bool loaded_ = false;
};

}  // namespace stock
