/*
 * Reads one document's scanned pages from the database and shows them one at a time in an image
 * view. load_pages sets the document and company in owner_, opens the first page and records the
 * document in page_document_. next_page and previous_page then ask for the neighbour of
 * current_page_, so they do nothing until a load has found pages. Database reads run inside
 * browse::run_reported, with their results carried out through captured locals.
 */
#include "viewers/kit/page_tab.h"

#include "platform/db/connection.h"
#include "platform/imaging/image_view.h"
#include "platform/ui/browse/browse_controller.h"
#include "schema/catalogue.h"
#include "startup/forms/main_form.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace viewers {

// lowest_page names radif, no_sanad and company in its own SQL, and the constructor sets sanad as
// the key column, so a column renamed here must be renamed there too.
void declare_page_table(schema::catalogue& tables) {
    using namespace db::types;
    tables.add(schema::table(QStringLiteral("pictures"))
                   .col(QStringLiteral("sanad"), bigint())
                   .col(QStringLiteral("no_sanad"), int_())
                   .col(QStringLiteral("radif"), int_())
                   .col(QStringLiteral("picture"), binary())
                   .col(QStringLiteral("company"), tinyint(), 0));
}

page_tab::page_tab(db::connection* conn, int kind, QWidget* parent, bool single_page)
    : QWidget(parent), conn_(conn), single_page_(single_page) {
    // Kind and key column stay fixed for the tab's life; load_pages fills in the document and the
    // company.
    owner_.kind = kind;
    owner_.key_column = QStringLiteral("sanad");
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    picture_pre = new QPushButton(this);
    picture_pre->setObjectName(QStringLiteral("picture_pre"));
    picture_pre->setToolTip(QStringLiteral("تصوير قبلي"));
    picture_pre->setIcon(startup::data_form().MAIN_IMAGELIST.picture(3));
    picture_next = new QPushButton(this);
    picture_next->setObjectName(QStringLiteral("picture_next"));
    picture_next->setToolTip(QStringLiteral("تصوير بعدي"));
    picture_next->setIcon(startup::data_form().MAIN_IMAGELIST.picture(2));
    // A single-page tab still makes both buttons and merely hides them, so the public pointers are
    // valid in either mode.
    for (QPushButton* b : {picture_pre, picture_next}) {
        b->setAutoDefault(false);
        b->setVisible(!single_page_);
    }
    buttons->addWidget(picture_pre);
    buttons->addWidget(picture_next);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    ImgEdit1 = new imaging::image_view(this);
    ImgEdit1->setObjectName(QStringLiteral("ImgEdit1"));
    ImgEdit1->set_fit(imaging::fit::actual_size);
    layout->addWidget(ImgEdit1, 1);
    connect(picture_next, &QPushButton::clicked, this, [this] { next_page(); });
    connect(picture_pre, &QPushButton::clicked, this, [this] { previous_page(); });
}

db::connection& page_tab::conn() const { return conn_ ? *conn_ : db::shared(); }

void page_tab::show_page(const imaging::stored_page& page) {
    ImgEdit1->show_bytes(page.bytes);
    current_page_ = page.radif;
}

void page_tab::load_pages(qint64 document, int company) {
    // page_document_ starts at 0, so asking for document 0 on a fresh tab returns here without a
    // query.
    if (document == page_document_)
        return;
    owner_.key = document;
    owner_.company = company;
    // A failed read leaves the tab empty; the window carries on.
    std::optional<imaging::stored_page> first;
    bool any = false;
    browse::run_reported(browse::prompts::standard(), [&] {
        if (single_page_) {
            any = imaging::page_count(conn(), owner_) > 0;
            if (any)
                first = imaging::read_page(conn(), owner_, lowest_page());
            return;
        }
        any = imaging::last_page(conn(), owner_) > 0;
        // With pages numbered 3, 4 and 5, lowest_page() gives 3, while the default asks for page
        // 1.
        if (any)
            first = imaging::read_page(conn(), owner_, opens_lowest_ ? lowest_page() : 1);
    });
    // A document without pages is recorded as 0: the page buttons then do nothing, and the next
    // call for it queries again instead of returning early.
    page_document_ = any ? document : 0;
    if (!first || first->bytes.isEmpty()) {
        ImgEdit1->clear();
        if (!opening_keeps_number_)
            current_page_ = 0;
        return;
    }
    // Bypassing show_page leaves current_page_ alone. If it is still 0, the first next_page asks
    // for the page after 0.
    if (opening_keeps_number_)
        ImgEdit1->show_bytes(first->bytes);
    else
        show_page(*first);
}

// Table and column names cannot be bound as parameters, so they go through db::identifier while
// the values are bound. Without matching rows min() is NULL and the result 0; load_pages calls
// this only after finding that pages exist.
int page_tab::lowest_page() const {
    return conn()
        .scalar(QStringLiteral("SELECT min(radif) FROM ") + db::identifier(owner_.table) +
                    QStringLiteral(" WHERE no_sanad = ? AND ") + db::identifier(owner_.key_column) +
                    QStringLiteral(" = ? AND company = ?"),
                {owner_.kind, owner_.key, owner_.company})
        .toInt();
}

void page_tab::next_page() {
    if (page_document_ == 0 || single_page_)
        return;
    std::optional<imaging::stored_page> page;
    browse::run_reported(browse::prompts::standard(),
                         [&] { page = imaging::page_after(conn(), owner_, current_page_); });
    // Without a further page, or after a failed read, the view and current_page_ stay as they are.
    if (page)
        show_page(*page);
}

void page_tab::previous_page() {
    if (page_document_ == 0 || single_page_)
        return;
    std::optional<imaging::stored_page> page;
    browse::run_reported(browse::prompts::standard(),
                         [&] { page = imaging::page_before(conn(), owner_, current_page_); });
    if (page)
        show_page(*page);
}

}  // namespace viewers
