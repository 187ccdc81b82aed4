#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// The garment workshop's hub tolid_report_kimbal: one tree with the entry
// sheets and tools of every unit under "ورود اطلاعات" and their reports
// under "گزارشات". The nodes are data (tree_nodes); a leaf opens its form
// through show_form once that form is registered, and shows that it is not
// yet available otherwise. A report that opens otherwise than by its form's
// name hangs its own opener on its leaf:
//
//     garment::hang_on_tree(QStringLiteral("گزارش واحد دوخت"), [] { startup::show_form("my_report"); });
//
// and a report the table does not name yet is added under a folder:
//
//     garment::hang_on_tree(QStringLiteral("گزارش جديد"), opener, QStringLiteral("واحد دوخت"));
namespace garment {

inline const QString tree_caption = QStringLiteral("برنامه ريزي و كنترل توليد");
inline const QString tree_form = QStringLiteral("tolid_report_kimbal");
inline const QString not_available_notice = QStringLiteral(" اين بخش هنوز در دسترس نمي باشد ");

// A node of the tree, in the order of creation.
struct tree_node {
    QString text;
    QString parent;  // empty: a top folder
    QString form;    // empty: a folder
    QString gate;    // the main window's menu item that must be enabled
};
const std::vector<tree_node>& tree_nodes();

// A leaf's own opener (see above); `folder` places a leaf the table lacks,
// and is ignored for a leaf it has. Call before the tree is opened.
void hang_on_tree(const QString& leaf, std::function<void()> open, const QString& folder = {});
// Forgets every opener hung (for tests).
void clear_tree_openers();

class tolid_report_kimbal : public QWidget {
public:
    // `menu_enabled` tells whether a main-window menu item is enabled; by
    // default the main window's own item is asked.
    explicit tolid_report_kimbal(std::function<bool(const QString&)> menu_enabled = {}, QWidget* parent = nullptr);

    QTreeWidget* TreeView1;

    // A click on a node: a leaf is marked, then opens what it names.
    void node_clicked(QTreeWidgetItem* node);
    // The node of a text; nullptr when there is none.
    QTreeWidgetItem* node(const QString& text) const;
    // Whether a click on the leaf can open something now.
    bool available(const QString& leaf) const;

private:
    std::function<bool(const QString&)> menu_enabled_;
};

}  // namespace garment
