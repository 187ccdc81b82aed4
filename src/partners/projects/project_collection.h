#pragma once

#include "administration/collection_kit.h"

namespace projects {

// The project collections: named sets of the active company's projects,
// numbered without gaps. The chart of accounts links an account to a
// collection by its number, so a linked collection cannot be deleted and a
// delete moves the accounts' links down with the collections.
collection::collection_def project_collection_def();

// The form `projeh_collection` on the named-collection kit.
class projeh_collection : public collection::collection_form {
public:
    explicit projeh_collection(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                               QWidget* parent = nullptr);
};

}  // namespace projects
