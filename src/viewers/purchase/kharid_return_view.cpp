/*
 * Sets up the purchase return as a variant of purchase_view. The constructor hands the base a
 * viewer row and a design, then calls open(); the overrides supply what is particular to a return:
 * how it is read, its earlier-year mark and its page tab.
 */
#include "viewers/purchase/kharid_return_view.h"

#include "platform/ui/shown_box.h"
#include "startup/forms/main_form.h"
#include "viewers/kit/viewer_settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

namespace viewers::purchase {

using startup::records_to_show;

viewer_row return_viewer_row() {
    // The values are matched to viewer_row's members by position, so a change in their order there
    // must be followed here.
    viewer_row r{QStringLiteral("kharid_return_view"),
                 QStringLiteral(" مرجوع فاكتور خريد & خريد "),
                 &records_to_show::kharid_sanad_to_show,
                 22,
                 QStringLiteral("مرجوع خريد"),
                 QStringLiteral(" فاکتور مرجوعي خريد به شماره سريال "),
                 QStringLiteral("فاکتور مرجوعي خريد به شماره سريال "),
                 54,
                 QStringLiteral("تصوير فاكتور"),
                 QStringLiteral("kharid_sanad_save"),
                 // One save kind for the returns of this year and of earlier ones.
                 16};
    r.signed_context = true;
    return r;
}

namespace {

// No request column; the delivery page's caption ends in a blank.
purchase_design return_design() { return {return_kinds(), false, QStringLiteral("اطلاعات تکميلي "), true}; }

}  // namespace

kharid_return_view::kharid_return_view(db::connection* conn, browse::prompts ask, QWidget* parent)
    : purchase_view(conn, return_viewer_row(), return_design(), std::move(ask), parent) {
    // Called here and not left to the base constructor, during which virtual calls would not yet
    // reach this class's overrides.
    open();
    image_nameh->setPixmap(startup::data_form().tasvir.picture(36).pixmap(32, 32));
}

invoice_screen kharid_return_view::read_document(db::connection& c, qint64 number, int company) {
    return read_purchase_return(c, number, company);
}

void kharid_return_view::add_marks(QWidget* page, QHBoxLayout* marks) {
    // show_own_head and clear_own_head use this pointer without a null check, so the mark has to
    // be made before either runs.
    old_year = ui::passing_mark(page, "old_year", QStringLiteral("مرجوع سالهاي قبل"));
    marks->addWidget(old_year);
}

void kharid_return_view::add_pages() { add_page_tab(SSTab1, true); }

void kharid_return_view::show_own_head(const invoice_head& h) {
    // Set both ways, so a mark left by the return shown before is removed: kind 6 ticks it, kind 8
    // unticks it.
    old_year->setChecked(h.kind == return_of_earlier_year);
}

void kharid_return_view::clear_own_head() { old_year->setChecked(false); }

void kharid_return_view::caption_by_settings(const db::row_set&) {
    // No review marks on a return.
}

}  // namespace viewers::purchase
