#pragma once

#include "administration/collection_kit.h"

namespace centers {

// The centre collections: named sets of cost centres, numbered without
// gaps; the ledger's accounts refer to a collection by its number, so a
// referred collection cannot be deleted and a delete renumbers the accounts'
// references with the collections.
collection::collection_def center_collection_def();

// The form `center_collection` on the named-collection kit.
class center_collection : public collection::collection_form {
public:
    explicit center_collection(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                               QWidget* parent = nullptr);
};

}  // namespace centers
