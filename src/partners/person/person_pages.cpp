#include "partners/person/person_pages.h"

#include "partners/person/person_use.h"
#include "partners/person/person_save.h"
#include "platform/imaging/image_tools.h"
#include "platform/imaging/image_view.h"
#include "platform/imaging/page_series.h"
#include "startup/login_state.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace partners {

person_pages::person_pages(int kind, std::function<db::connection&()> conn, browse::prompts ask, QWidget* parent)
    : QWidget(parent), kind_(kind), conn_(std::move(conn)), ask_(std::move(ask)) {
    setObjectName(QStringLiteral("picture_tab"));
    auto* v = new QVBoxLayout(this);
    imaging::image_pane::talk t{ask_.short_notice, ask_.ask,
                                [this](const std::function<void()>& action) { browse::run_reported(ask_, action); }};
    pane = new imaging::image_pane(QStringLiteral("ImgEdit3"), QStringLiteral("2"), t, this);
    ImgEdit3 = pane->ImgEdit1;
    v->addWidget(pane, 1);
    auto* series = new QHBoxLayout;
    picture_situation = new QLineEdit(this);
    picture_situation->setObjectName(QStringLiteral("picture_situation"));
    picture_situation->setReadOnly(true);
    picture_pre = pane->add_tool("picture_pre", QStringLiteral("تصوير قبلي"), [this] { previous_page(); });
    picture_next = pane->add_tool("picture_next", QStringLiteral("تصوير بعدي"), [this] { next_page(); });
    picture_save = pane->add_tool("picture_save", QStringLiteral("ذخيره تصوير"), [this] { store(); });
    picture_delete = pane->add_tool("picture_delete", QStringLiteral("حذف تصوير"), [this] { remove(); });
    for (QPushButton* b : {picture_pre, picture_next, picture_save, picture_delete})
        series->addWidget(b);
    series->addWidget(picture_situation);
    series->addStretch(1);
    v->addLayout(series);
}

int person_pages::company() const { return startup::login_state().active_company; }

qint64 person_pages::number() const { return person_code_value(code_); }

void person_pages::show_counter(int page) { picture_situation->setText(imaging::page_counter(page, pages_stored_)); }

imaging::page_owner person_pages::owner() const { return {kind_, QStringLiteral("sanad"), number(), company()}; }

bool person_pages::held(const std::function<void(imaging::page_guard*)>& change, bool show) {
    const auto outcome = record.hold(code_, ask_, show, change);
    if (outcome == imaging::page_record::outcome::done)
        return true;
    // Nothing written; the view keeps its image unless the person was read
    // again, and then names the page now stored under the number shown.
    if (outcome == imaging::page_record::outcome::refused)
        return false;
    recount();
    shown_page_ = std::min(shown_page_, pages_stored_);
    if (show) {
        const auto p = shown_page_ > 0 ? imaging::read_page(conn_(), owner(), shown_page_) : std::nullopt;
        if (!p || p->bytes.isEmpty() || !ImgEdit3->show_bytes(p->bytes))
            ImgEdit3->clear();
    }
    show_counter(shown_page_);
    return false;
}

void person_pages::recount() {
    pages_stored_ = imaging::page_count(conn_(), owner());
}

void person_pages::open_for(const QString& code) {
    if (!pages_code_.isEmpty() && pages_code_ == code.trimmed())
        return;
    code_ = code.trimmed();
    pages_code_.clear();
    shown_page_ = 0;
    pages_stored_ = 0;
    picture_situation->clear();
    ImgEdit3->clear();
    if (number() == 0)
        return;
    browse::run_reported(ask_, [this] {
        recount();
        const auto first = imaging::read_page(conn_(), owner(), 1);
        // A page that cannot be decoded counts as shown; the box stays empty.
        if (!first || first->bytes.isEmpty())
            return;
        show_counter(1);
        ImgEdit3->show_bytes(first->bytes);
        shown_page_ = 1;
    });
}

void person_pages::next_page() {
    const int n = shown_page_ + 1;
    if (number() == 0 || n > pages_stored_)
        return;
    show_counter(n);
    const auto p = imaging::page_after(conn_(), owner(), shown_page_);
    if (!p)
        return;
    ImgEdit3->show_bytes(p->bytes);
    shown_page_ = p->radif;
}

void person_pages::previous_page() {
    const int n = shown_page_ - 1;
    if (number() == 0 || n < 1)
        return;
    show_counter(n);
    const auto p = imaging::page_before(conn_(), owner(), shown_page_);
    if (!p)
        return;
    ImgEdit3->show_bytes(p->bytes);
    shown_page_ = p->radif;
}

void person_pages::store() {
    if (number() == 0 || !ImgEdit3->has_image() || !ask_.ask)
        return;
    db::connection& conn = conn_();
    bool stored = false, asked = false;
    if ((asked = ask_.ask(new_page_question))) {
        // The number is taken under the write lock, with the bytes.
        int added = 0;
        stored = held([&](imaging::page_guard* g) { added = imaging::add_page(conn, owner(), imaging::page_bytes(ImgEdit3->image()), g); },
                      false);
        if (stored)
            shown_page_ = added;
    } else if ((asked = ask_.ask(replace_page_question))) {
        // Without a stored page on screen the image becomes page 1.
        const int target = shown_page_ > 0 && imaging::read_page(conn, owner(), shown_page_) ? shown_page_ : 1;
        stored = held(
            [&](imaging::page_guard* g) {
                imaging::replace_page(conn, owner(), target, imaging::page_bytes(ImgEdit3->image()), {}, g);
            },
            false);
        if (stored)
            shown_page_ = target;
    }
    // A store refused keeps the counter as the refusal left it.
    if (asked && !stored)
        return;
    if (stored) {
        if (ask_.short_notice)
            ask_.short_notice(saved_notice);
        pages_code_ = code_;
    }
    recount();
    show_counter(shown_page_);
}

void person_pages::remove() {
    if (number() == 0 || !ImgEdit3->has_image())
        return;
    if (!ask_.ask || !ask_.ask(delete_page_question))
        return;
    // An image brought in and never stored has no page to delete.
    if (shown_page_ == 0) {
        ImgEdit3->clear();
        return;
    }
    bool deleted = false;
    if (!held([&](imaging::page_guard* g) { deleted = imaging::delete_page(conn_(), owner(), shown_page_, g); },
              true))
        return;
    if (!deleted) {
        ImgEdit3->clear();
        return;
    }
    recount();
    if (pages_stored_ < shown_page_)
        --shown_page_;
    if (pages_stored_ == 0) {
        picture_situation->setText(no_pages_left);
        ImgEdit3->clear();
        shown_page_ = 0;
    } else {
        --shown_page_;
        next_page();
    }
    if (ask_.short_notice)
        ask_.short_notice(page_deleted_notice);
}

}  // namespace partners
