/*
 * Shapes the common sales window into the sales return's. The constructor hands the base a viewer
 * row and a design, then opens the window; the overrides supply the document's reading, the line
 * columns, two marks and the layout of the second page. Line figures and totals are worked out by
 * shared helpers from the grids, for the company active in the login state.
 */
#include "viewers/sales/sale_return_view.h"

#include "platform/text/text_input.h"
#include "platform/ui/date_box.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/shown_box.h"
#include "startup/forms/main_form.h"
#include "viewers/purchase/purchase_line_grid.h"
#include "viewers/proforma/sales_referrals.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace viewers::sales {


viewer_row sales_return_viewer_row() {
    return proforma::sales_viewer_row(proforma::sales_document::sales_return);
}

namespace {

// The design captions of the line grid's 21 shown columns; the rest hidden.
std::vector<ui::grid_column> return_columns() {
    // The three arrays run parallel to the first 21 names of return_line_fields(), matched by
    // position alone. A field inserted or moved there needs the same change in each array, or
    // captions, widths and lengths slide onto the wrong columns.
    const char* captions[21] = {"كد كالا",   "نام كالا",      "تعداد",          "كارتن",        "في",
                                "مبلغ",      "تخفيف",         "مركز",           "پروژه",        "تاريخ اعتبار",
                                "تاريخ توليد", "سري ساخت",    "ارز خارجي",      "نوع ارز",      "نرخ تبديل",
                                "شماره قرارداد", "رديف انديكاتور", "نوع نامه", "نوع ظرف",      "سريال ظرف",
                                "توضيحات"};
    const int widths[21] = {2910, 5424, 2302, 1032, 2117, 2566, 3200, 1244, 1244, 2302, 2302,
                            2302, 2117, 2117, 2117, 2646, 2117, 2117, 2117, 2117, 7064};
    const int max_length[21] = {20, 40, 12, 4, 12, 12, 12, 5, 5, 10, 10, 20, 10, 0, 9, 20, 4, 0, 20, 20, 100};
    std::vector<ui::grid_column> c;
    const QStringList& fields = return_line_fields();
    for (int i = 0; i < fields.size(); ++i) {
        const bool shown = i < 21;
        // Field 20 still takes its caption, width 7064 and length 100 from the arrays; field 21 is
        // the first carried one, captioned with its own field name at width 3200.
        ui::grid_column g{fields[i], shown ? QString::fromUtf8(captions[i]) : fields[i], shown ? widths[i] : 3200};
        // The discount is hidden by design, as are the carried columns.
        g.hidden = !shown || fields[i] == QLatin1String("takhfif");
        // The order of the tests matters: a shown field whose name starts with "date" keeps its
        // length from the array, and only carried ones reach the name tests. A carried field that
        // matches none keeps the grid's default.
        if (shown)
            g.max_length = max_length[i];
        else if (fields[i] == QLatin1String("attach"))
            g.max_length = 5000;
        else if (fields[i].startsWith(QLatin1String("serial_")) || fields[i].startsWith(QLatin1String("date")) ||
                 fields[i] == QLatin1String("quantity_serial"))
            g.max_length = 3000;
        // Only the quantity filters its keys; the price rules play no part.
        if (fields[i] == QLatin1String("quantity"))
            g.keys = [](QChar key) { return text_input::number_keypress(key); };
        c.push_back(g);
    }
    return c;
}

// A mark the user ticks on the screen only; leaving it moves the focus one
// more step on, as a Tab pressed there would.
class tab_on_leaving : public QObject {
public:
    // The box is the parent, so Qt deletes the filter along with it.
    explicit tab_on_leaving(QCheckBox* box) : QObject(box) { box->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            // Other reasons, such as another window becoming active or a popup opening, add no
            // step.
            if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::MouseFocusReason)
                QTimer::singleShot(0, this, [] {
                    if (QPointer<QWidget> now = QApplication::focusWidget()) {
                        // A Tab that lands on another mark made by screen_mark and moves on from
                        // it makes that mark's filter queue one more.
                        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                        QApplication::sendEvent(now, &press);
                    }
                });
        }
        // The event is only watched; the box still handles its own loss of focus.
        return false;
    }
};

QCheckBox* screen_mark(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    new tab_on_leaving(box);
    return box;
}

sales_design return_design() {
    sales_design d;
    d.kinds = sales_return_kinds();
    d.entry_page = QStringLiteral(" ورود اطلاعات ");
    d.date_caption = QStringLiteral("تاريخ برگشت");
    d.agent_caption = QStringLiteral("نماينده فروش");
    d.amount_label = "sum_amount";
    d.additions_caption = "جمع عوامل";
    d.takmil7 = QStringLiteral("پيش پرداخت");
    d.remarks_picture = 36;
    d.single_page = true;
    return d;
}

}  // namespace

sale_return_view::sale_return_view(db::connection* conn, browse::prompts ask, QWidget* parent)
    : sales_view(conn, sales_return_viewer_row(), return_design(), std::move(ask), parent) {
    // Called here and not left to the base constructor: virtual calls made while sales_view is
    // being constructed would not reach this class's overrides.
    open();
}

sales_screen sale_return_view::read_document(db::connection& c, qint64 number, int company) {
    return read_sales_return(c, number, company);
}

// The row set is ignored: the columns are the same for whatever document is loaded.
std::vector<ui::grid_column> sale_return_view::line_columns(const db::row_set&) { return return_columns(); }

// Sets the two pointers that show_own_head and clear_own_head use unchecked, so it must run before
// either.
void sale_return_view::add_marks(QWidget* page, QHBoxLayout* marks) {
    old_year = screen_mark(page, "old_year", QStringLiteral("مرجوع سالهاي قبل"));
    mbatel = screen_mark(page, "mbatel", QStringLiteral("باطل شده"));
    marks->addWidget(old_year);
    marks->addWidget(mbatel);
}

void sale_return_view::fill_second_page(QWidget* page, QGridLayout* grid) {
    // The prepayment, the settlement date, the nature, the card terminal and
    // the threshold mark.
    MPISH_PAR->setReadOnly(true);
    grid->addWidget(mtakmil[6], 0, 0);
    grid->addWidget(MPISH_PAR, 0, 1);
    grid->addWidget(mtakmil[7], 1, 0);
    grid->addWidget(mdate_pool, 1, 1);
    auto* nature = new QLabel(QStringLiteral("ماهيت"), page);
    nature->setObjectName(QStringLiteral("Label45"));
    grid->addWidget(nature, 2, 0);
    grid->addWidget(min_out, 2, 1);
    grid->addWidget(mpos, 3, 0);
    grid->addWidget(mnasab, 3, 1);
}

// The history's parent widget must itself be a page of SSTab2; otherwise indexOf gives -1 and
// moveTab does nothing. Place 2 is the third tab, counted from 0, and the page moves with its tab.
void sale_return_view::arrange_lower_pages() {
    // The save history right after the additions.
    SSTab2->tabBar()->moveTab(SSTab2->indexOf(history.history->parentWidget()), 2);
}

void sale_return_view::apply_own_settings(const db::row_set&) {}

// Only old_year follows the stored kind; mbatel is left as it stands.
void sale_return_view::show_own_head(const sales_head& h) {
    old_year->setChecked(h.kind == return_of_earlier_year);
}

void sale_return_view::clear_own_head() {
    old_year->setChecked(false);
    mbatel->setChecked(false);
    MPISH_PAR->setText(QStringLiteral("0"));
    MPISH_PAR->setEnabled(false);
}

// The pack factor is asked for at each recalculation, so a change of active company counts from
// the next edited cell.
void sale_return_view::recalculate(int row, int column) {
    purchase::recalculate_line(*SSDBGRID1, row, column,
                               purchase::stored_pack_factor(conn(), startup::login_state().active_company));
}

void sale_return_view::compute_totals() {
    browse::run_reported(ask(), [&] {
        // If the computation raises, show() is not reached and the earlier totals stay on the
        // screen.
        sums.show(totals::compute_return_totals(conn(), startup::login_state().active_company, *SSDBGRID1,
                                                *SSDBGrid3));
    });
}

}  // namespace viewers::sales
