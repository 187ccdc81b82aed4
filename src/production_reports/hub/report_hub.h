#pragma once

#include <QWidget>

class QComboBox;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace db {
class connection;
}

namespace production_reports {

// A used leaf of a hub's tree is shown in bold, its parent in bold and blue;
// a node with children is left as it is.
void mark_visited(QTreeWidgetItem* node);

// The production report hub tolid_report: every production report in its
// folder; a click checks the user's report right and opens the report's
// form. The second tab keeps the user's favourite reports.
class tolid_report : public QWidget {
public:
    // Reads through `conn`, or through the shared connection when nullptr.
    explicit tolid_report(db::connection* conn = nullptr, QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QTreeWidget* TreeView1;
    QTreeWidget* TreeView2;
    QComboBox* list_report;
    QPushButton* m_update;
    QPushButton* m_delete;

    // A click on a node of either tree: marks it visited, then opens the
    // report it names when the user holds its right.
    void node_clicked(QTreeWidgetItem* node);
    // Choosing an entry of list_report: the report joins the favourites tree.
    void add_favourite(int entry);
    void save_favourites();
    void delete_favourites();

    // The captions under the favourites' root, in order.
    QStringList favourite_captions() const;

private:
    db::connection& conn() const;
    void fill_tree();
    void fill_favourites();
    void reset_favourites_root();

    db::connection* conn_;
};

}  // namespace production_reports
