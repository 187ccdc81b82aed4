/*
 * Shows the pictures of one part a page at a time and carries out the tools that store, replace
 * and delete them. Two fields steer it: part_ is the part whose pages are shown, and current_ is
 * the page number, with 0 for a view that shows no stored page. Stores and deletes pass through
 * written, which holds them against record and gives no answer when the change was refused. After
 * a delete, current_ is set one below the page wanted and next_page fetches it, since the later
 * pages have moved down by one.
 */
#include "stock/part_picture_tab.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "platform/imaging/image_view.h"
#include "platform/imaging/page_series.h"
#include "startup/login_state.h"
#include "stock/part_pictures.h"
#include "stock/part_tab_texts.h"

#include <QPushButton>
#include <algorithm>

namespace stock {

part_picture_tab::part_picture_tab(std::function<db::connection&()> conn, browse::prompts ask, QWidget* parent)
    : imaging::picture_panel(parent), conn_(std::move(conn)), ask_(std::move(ask)) {
    tell = ask_.short_notice;
    // The hooks are filled from ask_ because the parameter has been moved from by now; the
    // parameter also hides the panel's own ask, hence the qualified name.
    imaging::picture_panel::ask = ask_.ask;
    guard = [this](const std::function<void()>& action) { browse::run_reported(ask_, action); };
    picture_next = add_tool("picture_next", picture_next_caption, [this] { next_page(); });
    picture_pre = add_tool("picture_pre", picture_pre_caption, [this] { previous_page(); });
    picture_save = add_tool("picture_save", picture_save_caption, [this] { store(); });
    picture_delete = add_tool("picture_delete", picture_delete_caption, [this] { remove(); });
    mfind = add_tool("mfind", picture_find_caption, [this] { choose_file(); });
    mscanner = add_tool("mscanner", picture_scanner_caption, [this] { scan_page(); });
    mclear = add_tool("mclear", picture_clear_caption, [this] { clear_view(); });
    mzoom = add_tool("mzoom", picture_zoom_caption, [this] { zoom(); });
    mprint = add_print_tool([this] { print_page(); });
}

int part_picture_tab::company() const { return startup::login_state().active_company; }

// Without a page both the view and current_ stay as they are, so stepping back from the first page
// changes nothing.
bool part_picture_tab::show_page(const std::optional<picture_page>& page) {
    if (!page)
        return false;
    ImgEdit1->show_bytes(page->bytes);
    current_ = page->radif;
    return true;
}

// A call for the part already open returns at once, which keeps the page reached and an image not
// yet stored. loaded_ is needed because part_ starts empty: a first call with an empty code would
// otherwise pass for a repeat.
void part_picture_tab::open_for(const QString& code) {
    if (loaded_ && code == part_)
        return;
    part_ = code;
    loaded_ = true;
    const auto first = read_picture_page(conn_(), code, 1, company());
    current_ = 0;
    if (!first || first->bytes.isEmpty()) {
        ImgEdit1->clear();
        return;
    }
    show_page(first);
}

void part_picture_tab::next_page() {
    if (!part_.isEmpty())
        show_page(next_picture_page(conn_(), part_, current_, company()));
}

void part_picture_tab::previous_page() {
    if (!part_.isEmpty())
        show_page(previous_picture_page(conn_(), part_, current_, company()));
}

// An answer of false means that the change ran and reported no success; an empty optional means
// that it was refused.
std::optional<bool> part_picture_tab::written(const std::function<bool(imaging::page_guard*)>& change,
                                              bool show_after_reread) {
    bool done = false;
    switch (record.hold(part_, ask_, show_after_reread, [&](imaging::page_guard* g) { done = change(g); })) {
    case imaging::page_record::outcome::done:
        return done;
    case imaging::page_record::outcome::read_again:
        after_reread(show_after_reread);
        return std::nullopt;
    case imaging::page_record::outcome::refused:
        // Nothing written; what the view holds stays there.
        return std::nullopt;
    }
    return std::nullopt;
}

void part_picture_tab::after_reread(bool show) {
    db::connection& conn = conn_();
    const int count = picture_page_count(conn, part_, company());
    // Pages may have gone meanwhile: with page 5 shown and 3 left, current_ becomes 3.
    current_ = std::min(current_, last_picture_page(conn, part_, company()));
    if (count == 0)
        current_ = 0;
    if (show && current_ > 0 && !show_page(read_picture_page(conn, part_, current_, company())))
        ImgEdit1->clear();
    if (show && current_ == 0)
        ImgEdit1->clear();
}

void part_picture_tab::choose_file() { choose_into_view(); }

void part_picture_tab::store() {
    if (part_.isEmpty())
        return;
    // Answering no does not cancel the store: it picks replacing the shown page, if one is stored.
    // Without a question function the answer counts as no.
    const bool as_new = ask_.ask && ask_.ask(picture_store_question);
    db::connection& conn = conn_();
    std::optional<bool> done;
    if (as_new || current_ == 0) {
        // With no stored page shown there is no page to replace.
        if (!ImgEdit1->has_image())
            return;
        const QByteArray bytes = imaging::stored_bytes(ImgEdit1->image());
        int added = 0;
        done = written([&](imaging::page_guard* g) {
            added = add_picture_page(conn, part_, bytes, company(), g);
            return added > 0;
        });
        if (done)
            current_ = added;
    } else if (!ImgEdit1->has_image()) {
        // Storing an empty view in place of a page removes the page.
        done = written([&](imaging::page_guard* g) { return delete_picture_page(conn, part_, current_, company(), g); },
                       true);
        if (!done)
            return;
        // After page 3 of 3 is removed, next_page finds nothing after 2 and falls back to the
        // part's last page, 2.
        --current_;
        next_page();
        return;
    } else {
        const QByteArray bytes = imaging::stored_bytes(ImgEdit1->image());
        done = written([&](imaging::page_guard* g) {
            return replace_picture_page(conn, part_, current_, bytes, company(), g);
        });
    }
    if (!done)
        return;
    if (ask_.short_notice)
        ask_.short_notice(browse::saved_notice);
}

void part_picture_tab::remove() {
    if (!ImgEdit1->has_image() || part_.isEmpty())
        return;
    if (!ask_.ask || !ask_.ask(picture_delete_question))
        return;
    db::connection& conn = conn_();
    // An image brought in and never stored has no page to delete.
    if (current_ == 0) {
        ImgEdit1->clear();
        return;
    }
    const std::optional<bool> done =
        written([&](imaging::page_guard* g) { return delete_picture_page(conn, part_, current_, company(), g); }, true);
    if (!done)
        return;
    if (!*done) {
        ImgEdit1->clear();
        return;
    }
    const int left = picture_page_count(conn, part_, company());
    // Deleting page 3 of 3 leaves 2, so current_ becomes 2 here and 1 below, and next_page shows
    // page 2. Deleting page 2 of 3 skips this step: current_ goes to 1 and next_page shows the old
    // page 3, now page 2.
    if (left < current_)
        --current_;
    if (left > 0) {
        --current_;
        next_page();
    } else {
        ImgEdit1->clear();
        current_ = 0;
    }
    if (ask_.short_notice)
        ask_.short_notice(browse::deleted_notice);
}

}  // namespace stock
