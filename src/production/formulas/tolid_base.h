#pragma once

#include "base_data/base_launcher.h"

// The production base-data launcher tolid_base: the production master-data
// windows under the root "اطلاعات پايه", each opened after the user's right
// by its label ("اطلاعات پايه - " and the entry) among the menu_tolid rights.
namespace production {

inline const QString tolid_base_caption = QStringLiteral("اطلاعات پايه توليد");

// The eleven entries in tree order.
const std::vector<base_data::launcher_leaf>& tolid_base_leaves();

class tolid_base : public base_data::base_launcher {
public:
    explicit tolid_base(base_data::leaf_right_check check = {}, QWidget* parent = nullptr);
};

}  // namespace production
