#include "stock/part_picture_tab.h"

#include "platform/db/db_error.h"
#include "platform/imaging/image_view.h"
#include "startup/login_state.h"
#include "stock/part_pictures.h"
#include "stock/part_tab_texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QStyle>

namespace stock {

part_picture_tab::part_picture_tab(std::function<db::connection&()> conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), conn_(std::move(conn)), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("picture_tab"));
    auto* top = new QVBoxLayout(this);
    ImgEdit1 = new imaging::image_view(this);
    ImgEdit1->setObjectName(QStringLiteral("ImgEdit1"));
    top->addWidget(ImgEdit1, 1);
    auto* row = new QHBoxLayout;
    top->addLayout(row);
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(caption);
        row->addWidget(b);
        return b;
    };
    picture_next = button("picture_next", picture_next_caption);
    picture_pre = button("picture_pre", picture_pre_caption);
    picture_save = button("picture_save", picture_save_caption);
    picture_delete = button("picture_delete", picture_delete_caption);
    mfind = button("mfind", picture_find_caption);
    mscanner = button("mscanner", picture_scanner_caption);
    mclear = button("mclear", picture_clear_caption);
    mzoom = button("mzoom", picture_zoom_caption);
    mprint = new QPushButton(this);
    mprint->setObjectName(QStringLiteral("mprint"));
    mprint->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    row->addWidget(mprint);
    const std::pair<QPushButton*, void (part_picture_tab::*)()> actions[] = {
        {picture_next, &part_picture_tab::next_page}, {picture_pre, &part_picture_tab::previous_page},
        {picture_save, &part_picture_tab::store},     {picture_delete, &part_picture_tab::remove},
        {mfind, &part_picture_tab::choose_file},      {mscanner, &part_picture_tab::scan},
        {mclear, &part_picture_tab::clear_view},      {mzoom, &part_picture_tab::zoom},
        {mprint, &part_picture_tab::print},
    };
    for (const auto& [b, action] : actions)
        connect(b, &QPushButton::clicked, this, [this, action] { browse::run_reported(ask_, [&] { (this->*action)(); }); });
}

int part_picture_tab::company() const { return startup::login_state().active_company; }

bool part_picture_tab::show_page(const std::optional<picture_page>& page) {
    if (!page)
        return false;
    ImgEdit1->show_bytes(page->bytes);
    current_ = page->radif;
    return true;
}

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

void part_picture_tab::choose_file() {
    if (!services.choose_file)
        return;
    // A file that holds no image, or no choice, leaves the view as it is.
    const QImage image = services.choose_file(window());
    if (!image.isNull())
        ImgEdit1->show_image(image);
}

void part_picture_tab::scan() {
    if (!imaging::scan_into(*ImgEdit1, services) && ask_.short_notice)
        ask_.short_notice(no_scanner_notice);
}

void part_picture_tab::clear_view() { ImgEdit1->clear(); }

void part_picture_tab::zoom() {
    if (ImgEdit1->has_image())
        ImgEdit1->set_fit(imaging::fit::best_fit);
}

void part_picture_tab::store() {
    if (part_.isEmpty())
        return;
    const bool as_new = ask_.ask && ask_.ask(picture_store_question);
    db::connection& conn = conn_();
    if (as_new || current_ == 0) {
        // With no stored page shown there is no page to replace.
        if (!ImgEdit1->has_image())
            return;
        current_ = add_picture_page(conn, part_, imaging::stored_bytes(ImgEdit1->image()), company());
    } else if (!ImgEdit1->has_image()) {
        // Storing an empty view in place of a page removes the page.
        delete_picture_page(conn, part_, current_, company());
        --current_;
        next_page();
        return;
    } else {
        replace_picture_page(conn, part_, current_, imaging::stored_bytes(ImgEdit1->image()), company());
    }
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
    if (current_ == 0 || !delete_picture_page(conn, part_, current_, company())) {
        ImgEdit1->clear();
        return;
    }
    const int left = picture_page_count(conn, part_, company());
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

void part_picture_tab::print() {
    if (!ImgEdit1->has_image())
        return;
    if (!ask_.ask || !ask_.ask(picture_print_question))
        return;
    const auto outcome = services.print ? services.print(ImgEdit1->image(), window()) : imaging::print_outcome::failed;
    if (outcome == imaging::print_outcome::failed) {
        if (ask_.short_notice)
            ask_.short_notice(picture_print_failed_notice);
    }
}

}  // namespace stock
