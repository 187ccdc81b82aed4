/*
 * Builds the widgets and layouts that document views share, and hooks up the few behaviours that
 * go with them. The functions hand their widgets back as return values, small structs or reference
 * parameters, while Qt parents own them, so a view keeps plain pointers. A view starts with the
 * entry tabs, whose page and column layout the head, links and totals are then added to. Object
 * names are set on the widgets made here, so they can be found by name.
 */
#include "viewers/kit/document_view_parts.h"

#include "platform/text/text_input.h"
#include "platform/ui/activation.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
#include "platform/ui/shown_box.h"
#include "viewers/kit/link_buttons.h"
#include "startup/forms/main_form.h"
#include "startup/login_state.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace viewers {

namespace {

// Tabs whose wished height is their least one.
class low_tabs : public QTabWidget {
public:
    using QTabWidget::QTabWidget;
    // Only the height is lowered; the width stays the one QTabWidget works out from its pages and
    // tabs.
    QSize sizeHint() const override { return {QTabWidget::sizeHint().width(), minimumSizeHint().height()}; }
};

}  // namespace

// `view` must not have a layout yet, because the new column installs itself as the view's layout
// and Qt keeps just one per widget.
QTabWidget* entry_tabs(QWidget* view, const QString& caption, QWidget*& page, QVBoxLayout*& page_layout) {
    auto* top = new QVBoxLayout(view);
    auto* tabs = new QTabWidget(view);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    top->addWidget(tabs);
    page = new QWidget(tabs);
    tabs->addTab(page, caption);
    page_layout = new QVBoxLayout(page);
    return tabs;
}

head_grid::head_grid(QVBoxLayout* column, int per_row) : grid_(new QGridLayout), per_row_(per_row) {
    column->addLayout(grid_);
}

// A pair takes two grid columns, caption first. With `per_row` 3 the pairs of the first row start
// at columns 0, 2 and 4, and the fourth pair wraps to row 1, column 0.
void head_grid::add(QWidget* caption, QWidget* box) {
    grid_->addWidget(caption, row_, column_ * 2);
    grid_->addWidget(box, row_, column_ * 2 + 1);
    if (++column_ == per_row_) {
        column_ = 0;
        ++row_;
    }
}

void lay_captioned_fields(QWidget* page, QGridLayout* grid, const std::vector<captioned_field>& fields, int rows,
                          QLabel** captions, int first_number) {
    // The boxes are made in a loop of their own, before the captions, so their creation order,
    // which Qt's default tab order follows, is the order of `fields`.
    std::vector<QWidget*> boxes;
    for (const captioned_field& f : fields) {
        // `date` decides the sort of box; a field without it must give `box`, as that pointer is
        // written through.
        if (f.date)
            boxes.push_back(*f.date = ui::locked_date(page, f.name, true));
        else
            boxes.push_back(*f.box = ui::locked_box(page, f.name));
    }
    // `captions` must have room for one label per field. The grid fills downwards: with `rows` 3,
    // field 4 (counted from 0) goes to row 1, its caption in column 2 and its box in column 3, and
    // its caption is named mtakmil5 when numbering starts at 1.
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        QLabel* caption = captions[i] = new QLabel(fields[static_cast<std::size_t>(i)].caption, page);
        caption->setObjectName(QStringLiteral("mtakmil") + QString::number(first_number + i));
        grid->addWidget(caption, i % rows, (i / rows) * 2);
        grid->addWidget(boxes[static_cast<std::size_t>(i)], i % rows, (i / rows) * 2 + 1);
    }
}

// The fields hold the addresses of the caller's pointers, which are set only when
// lay_captioned_fields runs, so those pointers must still exist then.
std::vector<captioned_field> invoice_delivery_fields(QLineEdit*& mnum_barnameh, QLineEdit*& mnum_distribute,
                                                     QLineEdit*& mname_driver, QLineEdit*& mnum_gomrok,
                                                     ui::date_box*& mdate_distribute, QLineEdit*& mcar_driver) {
    return {{"mnum_barnameh", QStringLiteral("شماره بارنامه"), &mnum_barnameh},
            {"mnum_distribute", QStringLiteral("شماره پخش "), &mnum_distribute},
            {"mname_driver", QStringLiteral("نام راننده"), &mname_driver},
            {"mnum_gomrok", QStringLiteral("شماره گمركي"), &mnum_gomrok},
            {"mdate_distribute", QStringLiteral("تاريخ پخش"), nullptr, &mdate_distribute},
            {"mcar_driver", QStringLiteral("شماره خودرو"), &mcar_driver}};
}

invoice_links add_invoice_links(QWidget* page, QHBoxLayout* marks, QLabel* stock_caption) {
    invoice_links made;
    made.msanad_stock = ui::locked_box(page, "msanad_stock", true);
    made.SSCommand1 = link_button(page, "SSCommand1", stock_caption);
    made.MHASAB = ui::locked_box(page, "MHASAB", true);
    made.MHASAB->setToolTip(QStringLiteral("سند حسابداري"));
    // The tip is set on the box first because the button takes its own wording from there.
    made.SSCommand4 = link_button(page, "SSCommand4", made.MHASAB->toolTip());
    for (QWidget* w :
         std::initializer_list<QWidget*>{stock_caption, made.msanad_stock, made.SSCommand1, made.MHASAB, made.SSCommand4})
        marks->addWidget(w);
    // The cast is unchecked: `page` must already have a QVBoxLayout, as entry_tabs gives it. The
    // marks go below the rows added so far, so the call's place among the page's other additions
    // matters.
    static_cast<QVBoxLayout*>(page->layout())->addLayout(marks);
    return made;
}

QPushButton* final_button(QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QStringLiteral("final"));
    b->setToolTip(QStringLiteral("قطعي نمودن"));
    b->setIcon(startup::data_form().ImageList1.picture(3));
    // Without this, Enter pressed elsewhere in a dialog could press the button.
    b->setAutoDefault(false);
    ui::install_focus_pass(b);
    return b;
}

remarks_boxes remarks_page(QTabWidget* tabs, const QString& caption, int picture) {
    auto* remarks = new QWidget(tabs);
    tabs->addTab(remarks, caption);
    auto* layout = new QHBoxLayout(remarks);
    remarks_boxes made;
    made.mattach = new QLineEdit(remarks);
    made.mattach->setObjectName(QStringLiteral("mattach"));
    made.mattach->setMaxLength(500);
    made.image_nameh = new QLabel(remarks);
    made.image_nameh->setObjectName(QStringLiteral("image_nameh"));
    made.image_nameh->setPixmap(startup::data_form().tasvir.picture(picture).pixmap(32, 32));
    // The stretch of 1 gives the text box all the spare width; the picture keeps its own size.
    layout->addWidget(made.mattach, 1);
    layout->addWidget(made.image_nameh);
    return made;
}

void check_free_text_when_left(QLineEdit* box, const browse::prompts& ask) {
    // `notice` is copied into the handler because `ask` is a reference that may be gone when
    // editing ends.
    QObject::connect(box, &QLineEdit::editingFinished, box, [box, notice = ask.short_notice] {
        const QString refused = text_input::check_free_text(box->text());
        if (refused.isEmpty())
            return;
        notice(refused);
        // The focus is set on the next turn of the event loop, since the change of focus that
        // ended the editing may still be under way. With `box` as context the call is dropped if
        // the box is destroyed first.
        QTimer::singleShot(0, box, [box] { box->setFocus(); });
    });
}

QTabWidget* lower_tabs(QWidget* page) { return new low_tabs(page); }

QLabel* total_label(QWidget* parent, const char* name) {
    auto* l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setMinimumWidth(ui::twips_to_pixels(1800));
    return l;
}

// With `per_row` 2 the fourth figure (`at` 3) stands in row 1, caption in column 2 and label in
// column 3. `quantity` then takes column 4 of row 0, and the empty column 5 stretches, which keeps
// the figures together at the start side.
QGridLayout* totals_layout(QWidget* page, const std::vector<std::pair<QLabel*, const char*>>& rows, QLabel* quantity,
                           int per_row) {
    auto* figures = new QGridLayout;
    int at = 0;
    for (const auto& [label, caption] : rows) {
        figures->addWidget(new QLabel(QString::fromUtf8(caption), page), at / per_row, at % per_row * 2);
        figures->addWidget(label, at / per_row, at % per_row * 2 + 1);
        ++at;
    }
    figures->addWidget(quantity, 0, per_row * 2);
    figures->setColumnStretch(per_row * 2 + 1, 1);
    return figures;
}

void zoom_rows_on_activation(QWidget* frame, ui::item_grid* grid) {
    ui::on_activation(frame, [grid] {
        // The zoom is read at each activation, so a changed setting takes effect the next time the
        // frame is activated. 0 stands for a zoom that leaves the row height as it is.
        const int zoom = startup::login_state().zoom_percent;
        const int twips = zoom == 25 ? 250 : (zoom == 50 || zoom == 75) ? 300 : 0;
        if (twips != 0)
            grid->verticalHeader()->setDefaultSectionSize(ui::twips_to_pixels(twips));
    });
}

}  // namespace viewers
