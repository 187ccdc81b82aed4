#pragma once

#include "administration/collection_kit.h"

namespace administration {

// The named groups of companies, not tied to the active company.
collection::collection_def company_groups_def();

// The window of the company groups (a child window of the main window).
class company_collection : public collection::collection_form {
public:
    explicit company_collection(db::connection* conn = nullptr,
                                browse::prompts ask = browse::prompts::standard(), QWidget* parent = nullptr);
};

}  // namespace administration
