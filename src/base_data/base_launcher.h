#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace base_data {

// A base-data launcher: a small tree of the master-data windows of an area
// under one root. A click on a leaf marks it (bold, its root bold and blue),
// checks the user's right by the leaf's label and opens the leaf's window;
// without the right it shows the no-access notice. It stands at the top left
// of the main window's area and closes on Esc.
struct launcher_leaf {
    QString text;  // the node's text; the right's label is "اطلاعات پايه - " and the text
    QString form;  // the window it opens
};
struct launcher_design {
    QString name;     // the window's objectName
    QString caption;
    QString root = QStringLiteral("اطلاعات پايه");
    QString right_prefix;  // the rights' identifiers begin with it ("menu_file", "menu_tolid")
    std::vector<launcher_leaf> leaves;  // in tree order
    int width_twips = 2925, height_twips = 7305;
};

// Whether the logged-in user may open a leaf, given its text.
using leaf_right_check = std::function<bool(const QString& leaf_text)>;
// The check by label in the active company under the design's prefix, the
// Persian and Arabic kafs not counting.
leaf_right_check label_right_check(const QString& right_prefix);

class base_launcher : public QWidget {
public:
    // `check` empty: label_right_check of the design's prefix.
    explicit base_launcher(launcher_design design, leaf_right_check check = {}, QWidget* parent = nullptr);

    // A click on a node: a leaf is marked, then the right check; without the
    // right a notice, with it the leaf's window. The root does nothing.
    void node_clicked(QTreeWidgetItem* node);
    // The window of a node text (blanks around it ignored); empty for none.
    QString form_for(const QString& node_text) const;
    // The leaf of a text; nullptr when none.
    QTreeWidgetItem* leaf(const QString& text) const;

    QTreeWidget* TreeView1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    launcher_design design_;
    leaf_right_check check_;
};

}  // namespace base_data
