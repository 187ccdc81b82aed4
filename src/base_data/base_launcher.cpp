#include "base_data/base_launcher.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/ui/escape_close.h"
#include "platform/ui/grid/item_grid.h"
#include "startup/error_report.h"
#include "startup/forms/dialogs.h"
#include "startup/forms/show_form.h"
#include "users/label_rights.h"

#include <QFrame>
#include <QMdiSubWindow>
#include <QTreeWidget>

namespace base_data {

leaf_right_check label_right_check(const QString& right_prefix) {
    return [right_prefix](const QString& leaf_text) {
        return users::user_holds_base_data_right(db::shared(), right_prefix, leaf_text,
                                                 users::label_match::kaf_folded);
    };
}

base_launcher::base_launcher(launcher_design design, leaf_right_check check, QWidget* parent)
    : QWidget(parent), design_(std::move(design)),
      check_(check ? std::move(check) : label_right_check(design_.right_prefix)) {
    setObjectName(design_.name);
    setWindowTitle(design_.caption);
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(ui::twips_to_pixels(design_.width_twips), ui::twips_to_pixels(design_.height_twips));

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(ui::twips_to_pixels(45), ui::twips_to_pixels(45), ui::twips_to_pixels(design_.width_twips - 105),
                       ui::twips_to_pixels(design_.height_twips - 105));
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setGeometry(ui::twips_to_pixels(100), ui::twips_to_pixels(105), ui::twips_to_pixels(design_.width_twips - 240),
                           ui::twips_to_pixels(design_.height_twips - 255));
    TreeView1->setHeaderHidden(true);
    TreeView1->setStyleSheet(QStringLiteral("QTreeView::item { height: 25px; }"));

    auto* root = new QTreeWidgetItem(TreeView1, QStringList{design_.root});
    for (const launcher_leaf& l : design_.leaves)
        new QTreeWidgetItem(root, QStringList{l.text});
    TreeView1->expandAll();

    QObject::connect(TreeView1, &QTreeWidget::itemClicked, this,
                     [this](QTreeWidgetItem* node, int) { node_clicked(node); });
    // Enter on a node does what a click does.
    QObject::connect(TreeView1, &QTreeWidget::itemActivated, this,
                     [this](QTreeWidgetItem* node, int) { node_clicked(node); });
    ui::install_escape_close(this);
}

QString base_launcher::form_for(const QString& node_text) const {
    const QString text = node_text.trimmed();
    for (const launcher_leaf& l : design_.leaves)
        if (l.text == text)
            return l.form;
    return {};
}

QTreeWidgetItem* base_launcher::leaf(const QString& text) const {
    QTreeWidgetItem* root = TreeView1->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i)
        if (root->child(i)->text(0) == text)
            return root->child(i);
    return nullptr;
}

void base_launcher::node_clicked(QTreeWidgetItem* node) {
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
    const QString form = node->childCount() == 0 ? form_for(node->text(0)) : QString();
    if (form.isEmpty())
        return;
    try {
        if (!check_(node->text(0).trimmed())) {
            startup::show_notice(users::no_form_access_text);
            return;
        }
        startup::show_form(form);
    } catch (const db::db_exception& e) {
        startup::report_error(e);
    }
}

void base_launcher::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->move(0, 0);
}

}  // namespace base_data
