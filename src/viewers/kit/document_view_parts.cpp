#include "viewers/kit/document_view_parts.h"

#include "platform/text/text_input.h"
#include "platform/ui/activation.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/ui/grid/item_grid.h"
#include "platform/ui/key_filter.h"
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
    QSize sizeHint() const override { return {QTabWidget::sizeHint().width(), minimumSizeHint().height()}; }
};

}  // namespace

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

void head_grid::add(QWidget* caption, QWidget* box) {
    grid_->addWidget(caption, row_, column_ * 2);
    grid_->addWidget(box, row_, column_ * 2 + 1);
    if (++column_ == per_row_) {
        column_ = 0;
        ++row_;
    }
}

QPushButton* final_button(QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QStringLiteral("final"));
    b->setToolTip(QStringLiteral("قطعي نمودن"));
    b->setIcon(startup::data_form().ImageList1.picture(3));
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
    layout->addWidget(made.mattach, 1);
    layout->addWidget(made.image_nameh);
    return made;
}

void check_free_text_when_left(QLineEdit* box, const browse::prompts& ask) {
    QObject::connect(box, &QLineEdit::editingFinished, box, [box, notice = ask.short_notice] {
        const QString refused = text_input::check_free_text(box->text());
        if (refused.isEmpty())
            return;
        notice(refused);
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
        const int zoom = startup::login_state().zoom_percent;
        const int twips = zoom == 25 ? 250 : (zoom == 50 || zoom == 75) ? 300 : 0;
        if (twips != 0)
            grid->verticalHeader()->setDefaultSectionSize(ui::twips_to_pixels(twips));
    });
}

}  // namespace viewers
