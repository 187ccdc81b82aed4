#include "garment/sheet/sheet_picture_tab.h"

#include "garment/sheet/sheet_page.h"
#include "garment/sheet/sheet_record.h"
#include "platform/imaging/image_view.h"
#include "platform/imaging/imaging_texts.h"
#include "startup/login_state.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace garment {

sheet_picture_tab::sheet_picture_tab(const sheet_kind& kind, std::function<db::connection&()> conn, browse::prompts ask,
                                     std::function<sheet_state()> state, QWidget* parent)
    : QWidget(parent), kind_(kind), conn_(std::move(conn)), ask_(std::move(ask)), state_(std::move(state)) {
    setObjectName(QStringLiteral("picture_tab"));
    auto* top = new QVBoxLayout(this);
    ImgEdit1 = new imaging::image_view(this);
    ImgEdit1->setObjectName(QStringLiteral("ImgEdit1"));
    top->addWidget(ImgEdit1, 1);
    auto* row = new QHBoxLayout;
    top->addLayout(row);
    auto button = [&](const char* name, const QString& tip) {
        auto* b = new QPushButton(tip, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    mfind = button("mfind", QStringLiteral("انتخاب"));
    mview = button("mview", QStringLiteral("نمايش"));
    mscanner = button("mscanner", QStringLiteral("اسكنر"));
    mclear = button("mclear", QStringLiteral("پاك كن"));
    mzoom = button("mzoom", QStringLiteral("بزرگ نمايي"));
    picture_save = button("picture_save", QStringLiteral("ذخيره تصوير"));
    mprint = button("mprint", QString());
    mprint->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    row->addStretch(1);
    const std::pair<QPushButton*, void (sheet_picture_tab::*)()> actions[] = {
        {mfind, &sheet_picture_tab::choose_file}, {mview, &sheet_picture_tab::view_file},
        {mscanner, &sheet_picture_tab::scan},     {mclear, &sheet_picture_tab::clear_view},
        {mzoom, &sheet_picture_tab::zoom},        {picture_save, &sheet_picture_tab::store},
        {mprint, &sheet_picture_tab::print},
    };
    for (const auto& [b, action] : actions)
        connect(b, &QPushButton::clicked, this, [this, action] { browse::run_reported(ask_, [&] { (this->*action)(); }); });
}

int sheet_picture_tab::company() const { return startup::login_state().active_company; }

void sheet_picture_tab::short_notice(const QString& text) const {
    if (ask_.short_notice)
        ask_.short_notice(text);
}

void sheet_picture_tab::show_stored() {
    const QByteArray bytes = read_sheet_page(conn_(), kind_, state_().serial, company());
    // Decoded in memory: no file of the page is written.
    if (bytes.isEmpty() || !ImgEdit1->show_bytes(bytes))
        ImgEdit1->clear();
}

void sheet_picture_tab::choose_file() {
    if (!services.choose_path)
        return;
    const QString chosen = services.choose_path(window());
    if (!chosen.isEmpty())
        file_path = chosen;
}

void sheet_picture_tab::view_file() {
    const QString path = file_path.trimmed();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        short_notice(no_file_notice);
        return;
    }
    const QImage image = imaging::read_image_file(path);
    if (image.isNull()) {
        short_notice(unreadable_file_notice);
        return;
    }
    ImgEdit1->show_image(image);
}

void sheet_picture_tab::scan() {
    if (!imaging::scan_into(*ImgEdit1, services))
        short_notice(imaging::no_scanner_notice);
}

void sheet_picture_tab::clear_view() { ImgEdit1->clear(); }

void sheet_picture_tab::zoom() {
    if (ImgEdit1->has_image())
        ImgEdit1->set_fit(imaging::fit::best_fit);
}

void sheet_picture_tab::store() {
    const sheet_state s = state_();
    if (s.final_sheet) {
        if (ask_.notice)
            ask_.notice(page_final_notice);
        return;
    }
    // A page belongs to a stored sheet: with none shown there is nothing to
    // store it under.
    if (!ImgEdit1->has_image() || s.serial == 0)
        return;
    if (!ask_.ask || !ask_.ask(page_store_question))
        return;
    const page_outcome out = store_sheet_page(conn_(), kind_, s.serial, imaging::page_bytes(ImgEdit1->image()), company());
    if (!out.refusal.isEmpty()) {
        if (ask_.notice)
            ask_.notice(out.refusal);
        return;
    }
    if (out.stored)
        short_notice(browse::saved_notice);
}

void sheet_picture_tab::print() {
    if (!ImgEdit1->has_image())
        return;
    if (!ask_.ask || !ask_.ask(imaging::print_question))
        return;
    const auto outcome = services.print ? services.print(ImgEdit1->image(), window()) : imaging::print_outcome::failed;
    if (outcome == imaging::print_outcome::failed)
        short_notice(imaging::print_failed_notice);
}

}  // namespace garment
