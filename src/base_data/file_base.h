#pragma once

#include "base_data/base_launcher.h"

#include <QString>
#include <vector>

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

// The check by label in the active company: the label's Persian and Arabic
// kafs do not count.
bool user_may_open_leaf(const QString& leaf_text);

// The window file_base: the partner lists as a tree; a click on a leaf opens
// its list window when the user holds the leaf's right.
class file_base : public base_launcher {
public:
    explicit file_base(leaf_right_check check = {}, QWidget* parent = nullptr);
};

}  // namespace base_data
