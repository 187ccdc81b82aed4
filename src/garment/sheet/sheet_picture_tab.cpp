#include "garment/sheet/sheet_picture_tab.h"

#include "garment/sheet/sheet_page.h"
#include "garment/sheet/sheet_record.h"
#include "platform/imaging/image_view.h"
#include "startup/login_state.h"

#include <QFileInfo>

namespace garment {

sheet_picture_tab::sheet_picture_tab(const sheet_kind& kind, std::function<db::connection&()> conn, browse::prompts ask,
                                     std::function<sheet_state()> state, QWidget* parent)
    : imaging::picture_panel(parent), kind_(kind), conn_(std::move(conn)), ask_(std::move(ask)), state_(std::move(state)) {
    tell = ask_.short_notice;
    imaging::picture_panel::ask = ask_.ask;
    guard = [this](const std::function<void()>& action) { browse::run_reported(ask_, action); };
    mfind = add_tool("mfind", QStringLiteral("انتخاب"), [this] { choose_file(); });
    mview = add_tool("mview", QStringLiteral("نمايش"), [this] { view_file(); });
    mscanner = add_tool("mscanner", QStringLiteral("اسكنر"), [this] { scan(); });
    mclear = add_tool("mclear", QStringLiteral("پاك كن"), [this] {
        clear_view();
        brought_in_ = false;
    });
    mzoom = add_tool("mzoom", QStringLiteral("بزرگ نمايي"), [this] { zoom(); });
    picture_save = add_tool("picture_save", QStringLiteral("ذخيره تصوير"), [this] { store(); });
    mprint = add_print_tool([this] { print_page(); });
    end_tools();
}

int sheet_picture_tab::company() const { return startup::login_state().active_company; }

void sheet_picture_tab::short_notice(const QString& text) const {
    if (ask_.short_notice)
        ask_.short_notice(text);
}

void sheet_picture_tab::show_stored() {
    const qint64 serial = state_().serial;
    if (holds_new_page())
        return;
    brought_in_ = false;
    page_of_ = serial;
    ImgEdit1->clear();
    const QByteArray bytes = read_sheet_page(conn_(), kind_, serial, company());
    // Decoded in memory: no file of the page is written.
    if (!bytes.isEmpty() && !ImgEdit1->show_bytes(bytes))
        ImgEdit1->clear();
}

void sheet_picture_tab::sheet_changed() {
    if (page_of_ == state_().serial)
        return;
    ImgEdit1->clear();
    brought_in_ = false;
    page_of_ = -1;
    if (isVisible())
        show_stored();
}

bool sheet_picture_tab::holds_new_page() const {
    return brought_in_ && page_of_ == state_().serial && ImgEdit1->has_image();
}

void sheet_picture_tab::brought_in() {
    brought_in_ = ImgEdit1->has_image();
    page_of_ = state_().serial;
}

void sheet_picture_tab::scan() {
    scan_page();
    brought_in();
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
    brought_in();
}

void sheet_picture_tab::store() {
    const sheet_state s = state_();
    // Storing writes the sheet's page: the right to change sheets is
    // checked here too, not only by the button's state.
    if (!s.may_change)
        return;
    // The sheet as stored now: one finalised since it was shown is refused
    // before the overwrite question, not after it.
    if (s.final_sheet || (s.serial != 0 && stored_final(conn_(), kind_, s.serial, company()))) {
        if (ask_.notice)
            ask_.notice(page_final_notice);
        return;
    }
    // A page belongs to a stored sheet: with none shown there is nothing to
    // store it under. Only a page brought in for this sheet is stored: the
    // page read from the database is there already, and a view left from
    // another sheet is never written under this one.
    if (s.serial == 0 || !holds_new_page())
        return;
    if (!ask_.ask || !ask_.ask(page_store_question))
        return;
    const page_outcome out =
        store_sheet_page(conn_(), kind_, s.serial, imaging::page_bytes(ImgEdit1->image()), company(), s.stamp);
    if (out.stored_check != db::stamp_check::same) {
        // The page brought in stays in the view until the user asks for the
        // sheet as it is now.
        if (!browse::reread_wanted(ask_, out.stored_check) || !reread)
            return;
        brought_in_ = false;
        page_of_ = -1;
        reread();
        show_stored();
        return;
    }
    if (!out.refusal.isEmpty()) {
        if (ask_.notice)
            ask_.notice(out.refusal);
        return;
    }
    if (out.stored) {
        if (restamp)
            restamp(out.written);
        brought_in_ = false;
        short_notice(browse::saved_notice);
    }
}

}  // namespace garment
