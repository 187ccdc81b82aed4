/*
 * Supplies what the purchase invoice adds to purchase_view: its kit row, its design, the reader of
 * its document, two control marks, a tax number page and two more image tabs. The constructor
 * hands row and design to the base and then calls open(), which builds the widgets and loads the
 * document through the overrides below. The marks therefore exist before a head is shown or
 * cleared, while the tax number box may not.
 */
#include "viewers/purchase/kharid_sanad_view.h"

#include "platform/imaging/image_view.h"
#include "platform/ui/shown_box.h"
#include "viewers/kit/lazy_page.h"
#include "viewers/kit/page_tab.h"
#include "viewers/kit/viewer_settings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace viewers::purchase {

using startup::records_to_show;

viewer_row invoice_viewer_row() {
    viewer_row r{QStringLiteral("kharid_sanad_view"),
                 QStringLiteral("فاكتور خريد & خريد "),
                 &records_to_show::kharid_sanad_to_show,
                 21,
                 QStringLiteral("فاکتور خريد"),
                 QStringLiteral(" فاکتور خريد به شماره سريال "),
                 QStringLiteral("فاکتور خريد به شماره سريال "),
                 14,
                 QStringLiteral("تصوير فاكتور خريد"),
                 QStringLiteral("kharid_sanad_save"),
                 15};
    r.signed_context = true;
    return r;
}

namespace {

// Kind 2 must stay the kind that read_purchase_invoice asks for. The base reads the additions by
// the design's kinds and the lines through read_document, so differing kinds would put another
// document's additions under these lines.
purchase_design invoice_design() { return {{2}, true, QStringLiteral("اطلاعات تکميلي")}; }

// A page tab paged through by its buttons, under the names its view gives them.
void name_paged_tab(page_tab* tab, const QString& suffix, const QString& image) {
    tab->set_opens_lowest_page(true);
    tab->set_buttons_move_counter_only(true);
    tab->picture_pre->setObjectName(QStringLiteral("picture_pre") + suffix);
    tab->picture_next->setObjectName(QStringLiteral("picture_next") + suffix);
    tab->ImgEdit1->setObjectName(image);
}

}  // namespace

kharid_sanad_view::kharid_sanad_view(db::connection* conn, browse::prompts ask, QWidget* parent)
    : purchase_view(conn, invoice_viewer_row(), invoice_design(), std::move(ask), parent) {
    // Called here and not in the base constructor, where virtual calls would not yet reach this
    // class's overrides.
    open();
}

invoice_screen kharid_sanad_view::read_document(db::connection& c, qint64 number, int company) {
    return read_purchase_invoice(c, number, company);
}

void kharid_sanad_view::add_marks(QWidget* page, QHBoxLayout* marks) {
    mcontrol_green = ui::passing_mark(page, "mcontrol_green", QStringLiteral("كنترل شد"));
    mcontrol_red = ui::passing_mark(page, "mcontrol_red", QStringLiteral("كنترل شد"));
    marks->addWidget(mcontrol_green);
    marks->addWidget(mcontrol_red);
}

void kharid_sanad_view::add_pages() {
    new lazy_page(SSTab2, QStringLiteral("سامانه"), [this](QWidget* system, QVBoxLayout* layout) {
        auto* row = new QHBoxLayout;
        layout->addLayout(row);
        mtaxid = new QLineEdit(system);
        mtaxid->setObjectName(QStringLiteral("mtaxid"));
        mtaxid->setMaxLength(30);
        mtaxid->setToolTip(QStringLiteral("شماره مالياتي"));
        row->addWidget(new QLabel(QStringLiteral("Taxid"), system));
        row->addWidget(mtaxid, 1);
        // The page may first be shown after the load, so it takes the number from the loaded head
        // itself; show_own_head covers a load that comes later.
        if (document().found)
            mtaxid->setText(document().head.taxid);
    });

    // The invoice's own page alone; the requests' and the pro-formas' with
    // previous and next.
    add_page_tab(SSTab1, true);
    request_pages = add_page_tab(SSTab1, 25, QStringLiteral("تصوير درخواستها "), false);
    // The suffix keeps the buttons' object names apart within the view: picture_pre here,
    // picture_pre1 on the pro-formas' tab.
    name_paged_tab(request_pages, QString(), QStringLiteral("ImgEdit2"));
    pro_forma_pages = add_page_tab(SSTab1, 26, QStringLiteral("تصوير پيش فاكتورها "), false);
    name_paged_tab(pro_forma_pages, QStringLiteral("1"), QStringLiteral("ImgEdit3"));
}

void kharid_sanad_view::show_own_head(const invoice_head& h) {
    if (mtaxid)
        mtaxid->setText(h.taxid);
    mcontrol_green->setChecked(h.control_green);
    mcontrol_red->setChecked(h.control_red);
}

void kharid_sanad_view::clear_own_head() {
    for (QCheckBox* b : {mcontrol_green, mcontrol_red}) {
        b->setChecked(false);
        b->setEnabled(false);
    }
}

// show_delivery calls this after its null test on mnasab, so the box exists here.
void kharid_sanad_view::clear_own_delivery() { mnasab->setEnabled(false); }

void kharid_sanad_view::caption_by_settings(const db::row_set& purchase) {
    caption_from_settings({}, mcontrol_red, mcontrol_green, purchase);
}

}  // namespace viewers::purchase
