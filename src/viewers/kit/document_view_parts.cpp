#include "viewers/kit/document_view_parts.h"

#include "platform/ui/activation.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/login_state.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>

namespace viewers {

namespace {

// Tabs whose wished height is their least one.
class low_tabs : public QTabWidget {
public:
    using QTabWidget::QTabWidget;
    QSize sizeHint() const override { return {QTabWidget::sizeHint().width(), minimumSizeHint().height()}; }
};

}  // namespace

QTabWidget* lower_tabs(QWidget* page) { return new low_tabs(page); }

QLabel* total_label(QWidget* parent, const char* name) {
    auto* l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setMinimumWidth(ui::twips_to_pixels(1800));
    return l;
}

QGridLayout* totals_layout(QWidget* page, const std::vector<std::pair<QLabel*, const char*>>& rows, QLabel* quantity) {
    auto* figures = new QGridLayout;
    int at = 0;
    for (const auto& [label, caption] : rows) {
        figures->addWidget(new QLabel(QString::fromUtf8(caption), page), at / 2, at % 2 * 2);
        figures->addWidget(label, at / 2, at % 2 * 2 + 1);
        ++at;
    }
    figures->addWidget(quantity, 0, 4);
    figures->setColumnStretch(5, 1);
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
