#include "base_data/file_base.h"

#include "platform/db/connection.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "users/label_rights.h"

#include <QFrame>
#include <QMdiSubWindow>
#include <QTreeWidget>

namespace base_data {

const std::vector<base_list_leaf>& partner_base_lists() {
    static const std::vector<base_list_leaf> leaves = {
        {QStringLiteral("تعريف عنوانهاي شغلي"), QStringLiteral("menu_file1"), QStringLiteral("list_onvan_file"), 5},
        {QStringLiteral("تعريف سمت کارکنان"), QStringLiteral("menu_file2"), QStringLiteral("list_samat_file"), 13},
        {QStringLiteral("تعريف مکانهاي سازمان"), QStringLiteral("menu_file3"), QStringLiteral("list_mahal_file"), 12},
        {QStringLiteral("تعريف طبقه بندي"), QStringLiteral("menu_file4"), QStringLiteral("list_tabag_file"), 6},
        {QStringLiteral("تعريف نوع فعاليت"), QStringLiteral("menu_file5"), QStringLiteral("list_faliat_file"), 7},
        {QStringLiteral("تعريف بخش"), QStringLiteral("menu_file6"), QStringLiteral("list_bakhsh_file"), 11},
        {QStringLiteral("تعريف نوع ارتباط"), QStringLiteral("menu_file7"), QStringLiteral("list_artabat_file"), 8},
        {QStringLiteral("تعريف استانها"), QStringLiteral("menu_file8"), QStringLiteral("list_ostan_file"), 10},
        {QStringLiteral("تعريف شهرها"), QStringLiteral("menu_file9"), QStringLiteral("list_city_file"), 9},
        {QStringLiteral("تعريف مناطق شهري"), QStringLiteral("menu_file10"), QStringLiteral("list_mantageh_file"), 104},
        {QStringLiteral("تعريف ناحيه هاي شهري"), QStringLiteral("menu_file11"), QStringLiteral("list_nahiyeh_file"), 105},
        {QStringLiteral("شاخص اشخاص"), QStringLiteral("menu_file12"), QStringLiteral("list_shakhes_file"), 72},
        {QStringLiteral("تعريف شغلهاي کاري"), QStringLiteral("menu_file13"), QStringLiteral("list_shogl_file"), 14},
    };
    return leaves;
}

QString base_list_form_for(const QString& node_text) {
    const QString text = node_text.trimmed();
    for (const base_list_leaf& leaf : partner_base_lists())
        if (leaf.text == text)
            return leaf.form;
    return {};
}

bool user_may_open_leaf(const QString& leaf_text) {
    return users::user_holds_base_data_right(db::shared(), QStringLiteral("menu_file"), leaf_text,
                                             users::label_match::kaf_folded);
}

file_base::file_base(leaf_right_check check, QWidget* parent)
    : QWidget(parent), check_(check ? std::move(check) : leaf_right_check(user_may_open_leaf)) {
    setObjectName(QStringLiteral("file_base"));
    setWindowTitle(file_base_caption);
    setLayoutDirection(Qt::RightToLeft);
    resize(ui::twips_to_pixels(2925), ui::twips_to_pixels(7305));

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(ui::twips_to_pixels(45), ui::twips_to_pixels(45), ui::twips_to_pixels(2820),
                       ui::twips_to_pixels(7200));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setGeometry(ui::twips_to_pixels(100), ui::twips_to_pixels(105), ui::twips_to_pixels(2685),
                           ui::twips_to_pixels(7050));
    TreeView1->setHeaderHidden(true);
    TreeView1->setStyleSheet(QStringLiteral("QTreeView::item { height: 25px; }"));

    auto* root = new QTreeWidgetItem(TreeView1, QStringList{file_base_root});
    for (const base_list_leaf& leaf : partner_base_lists())
        new QTreeWidgetItem(root, QStringList{leaf.text});
    TreeView1->expandAll();

    QObject::connect(TreeView1, &QTreeWidget::itemClicked, this,
                     [this](QTreeWidgetItem* node, int) { node_clicked(node); });
    ui::install_escape_close(this);
}

void file_base::node_clicked(QTreeWidgetItem* node) {
    if (!node)
        return;
    if (node->childCount() == 0) {
        // Visited leaves stay marked while the window is open.
        QFont bold = node->font(0);
        bold.setBold(true);
        node->setFont(0, bold);
        if (QTreeWidgetItem* parent = node->parent()) {
            parent->setFont(0, bold);
            parent->setForeground(0, QBrush(Qt::blue));
        }
    }
    const QString form = base_list_form_for(node->text(0));
    if (form.isEmpty())
        return;
    if (!check_(node->text(0).trimmed())) {
        startup::show_notice(users::no_form_access_text);
        return;
    }
    startup::show_form(form);
}

void file_base::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->move(0, 0);
}

}  // namespace base_data
