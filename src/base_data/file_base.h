#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace base_data {

// A leaf of the partner base-list tree: its text, the right that opens it
// (held by the label "اطلاعات پايه - " and the text), its list window.
struct base_list_leaf {
    QString text;
    QString right;
    QString form;
    int code;
};

// The thirteen leaves in tree order.
const std::vector<base_list_leaf>& partner_base_lists();
// The list window of a node text (blanks around it ignored); empty for a
// text that is no leaf.
QString base_list_form_for(const QString& node_text);

inline const QString file_base_caption = QStringLiteral("اطلاعات پايه اشخاص تجاري");
inline const QString file_base_root = QStringLiteral("اطلاعات پايه");

// Whether the logged-in user may open the list of a leaf, given its text.
using leaf_right_check = std::function<bool(const QString& leaf_text)>;
// The check by label in the active company: the label's Persian and Arabic
// kafs do not count.
bool user_may_open_leaf(const QString& leaf_text);

// The window file_base: the partner lists as a tree; a click on a leaf opens
// its list window when the user holds the leaf's right.
class file_base : public QWidget {
public:
    explicit file_base(leaf_right_check check = {}, QWidget* parent = nullptr);

    // A click on a node: the leaf and the root turn bold, then the right
    // check; without the right a notice, with it the list window.
    void node_clicked(QTreeWidgetItem* node);

    QTreeWidget* TreeView1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    leaf_right_check check_;
};

}  // namespace base_data
