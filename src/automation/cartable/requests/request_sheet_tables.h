#pragma once

namespace schema {
class catalogue;
}

namespace cartable::requests {

// The tables the request sheets write and read beyond the cartable's own:
// the personnel requests (leave, advance, loan, mission) and the money
// request, the personnel area's action log, the mission kinds, the workflow
// items and the goods and purchase request tables.
void declare_request_sheet_tables(schema::catalogue& tables);

}  // namespace cartable::requests
