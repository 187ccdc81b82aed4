/*
 * Builds the image tab and moves through an item's scanned pages, loading one page at a time from
 * the database. build_pages has to run before show_first_page, which uses the image control
 * without a check. The buttons lead to next_page and previous_page, which look up a neighbour of
 * page_shown_ and hand it to show_page. page_shown_ is 0 while no page has been shown, and
 * show_page moves it once an image is on display.
 */
#include "automation/attachments/view_attachments.h"
#include "automation/item_views/item_view.h"
#include "automation/item_views/item_view_texts.h"
#include "platform/imaging/image_view.h"
#include "platform/imaging/page_series.h"
#include "platform/ui/shown_box.h"
#include "startup/forms/main_form.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The image tab of the views with scanned pages: one page at a time, from its
// stored bytes.
namespace automation::item_views {

// The widgets get the page as their parent, so Qt deletes them with it. The page itself is a child
// of SSTab1 and is returned without being added as a tab here.
QWidget* item_view::build_pages() {
    auto& pictures = startup::data_form();
    auto* page = new QWidget(SSTab1);
    auto* l = new QVBoxLayout(page);
    auto* tools = new QHBoxLayout;
    l->addLayout(tools);
    picture_pre = view_button(page, "picture_pre", pictures.MAIN_IMAGELIST.picture(3), previous_tip);
    picture_next = view_button(page, "picture_next", pictures.MAIN_IMAGELIST.picture(2), next_tip);
    picture_situation = ui::shown_box(page, "picture_situation");
    // A twip is 1/1440 inch, so 1200 twips are five sixths of an inch.
    picture_situation->setMaximumWidth(ui::twips_to_pixels(1200));
    mzoom = view_button(page, "mzoom", pictures.scanner.picture(6), zoom_tip);
    mprint = view_button(page, "mprint", pictures.scanner.picture(4), print_tip);
    picture_save = view_button(page, "picture_save", pictures.MAIN_IMAGELIST.picture(7), copy_tip);
    // This list sets the order on screen, not the order of creation: the counter sits between the
    // previous and next buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{picture_pre, picture_situation, picture_next, mzoom, mprint, picture_save})
        tools->addWidget(w);
    tools->addStretch(1);
    connect(picture_next, &QPushButton::clicked, this, [this] { next_page(); });
    connect(picture_pre, &QPushButton::clicked, this, [this] { previous_page(); });
    connect(mzoom, &QPushButton::clicked, this, [this] { zoom(); });
    connect(mprint, &QPushButton::clicked, this, [this] { print_page(); });
    connect(picture_save, &QPushButton::clicked, this, [this] { copy_page(); });
    ImgEdit1 = new imaging::image_view(page);
    ImgEdit1->setObjectName(QStringLiteral("ImgEdit1"));
    l->addWidget(ImgEdit1, 1);
    return page;
}

// --- pages ----------------------------------------------------------------------

void item_view::show_first_page() {
    // A page kind of 0 marks a view without scanned pages.
    if (!row_.page_kind)
        return;
    const page_series pages{row_.page_kind, item_.number(), company_};
    page_count_ = page_total(conn(), pages);
    // Starting from 0 lets next_page find the first stored page when page 1 is missing: with pages
    // 2 and 3 only, nothing opens at first and next shows 2.
    page_shown_ = 0;
    ImgEdit1->clear();
    if (page_count_ > 0 && page_bytes(conn(), pages, 1))
        show_page(1);
}

void item_view::show_page(int radif) {
    const page_series pages{row_.page_kind, item_.number(), company_};
    const auto bytes = page_bytes(conn(), pages, radif);
    if (!bytes)
        return;
    // Every page opens at actual size; the zoom fits it.
    ImgEdit1->set_fit(imaging::fit::actual_size);
    if (!ImgEdit1->show_bytes(*bytes))
        return;
    // Set only after the bytes were shown, so a page that is missing or cannot be displayed does
    // not become the current one.
    page_shown_ = radif;
    // The counter gets the position, not the radif. page_count_ comes from show_first_page.
    picture_situation->setText(imaging::page_counter(page_position(conn(), pages, radif), page_count_));
}

void item_view::next_page() {
    if (!row_.page_kind)
        return;
    finish_opening();
    browse::run_reported(ask_, [&] {
        // Without a following page nothing happens and the current one stays.
        if (const auto next = page_following(conn(), {row_.page_kind, item_.number(), company_}, page_shown_))
            show_page(*next);
    });
}

void item_view::previous_page() {
    finish_opening();
    // Tested after finish_opening, so that page_shown_ is the value that call leaves. Page 1 has
    // nothing before it, as page_preceding ignores radifs below 1.
    if (!row_.page_kind || page_shown_ <= 1)
        return;
    browse::run_reported(ask_, [&] {
        if (const auto before = page_preceding(conn(), {row_.page_kind, item_.number(), company_}, page_shown_))
            show_page(*before);
    });
}

// The fit lasts until another page opens, since show_page goes back to actual size.
void item_view::zoom() {
    if (ImgEdit1 && ImgEdit1->has_image())
        ImgEdit1->set_fit(imaging::fit::best_fit);
}

void item_view::print_page() {
    // The order of the tests matters: the user is asked only when there is an image to print.
    if (!ImgEdit1 || !ImgEdit1->has_image() || !ask_.ask(sure_question))
        return;
    files_->print_page(ImgEdit1->image());
}

void item_view::copy_page() {
    if (!ImgEdit1 || !ImgEdit1->has_image() || !ask_.ask(sure_question))
        return;
    files_->copy_page(ImgEdit1->image());
}

}  // namespace automation::item_views
