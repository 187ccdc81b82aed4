#pragma once

#include "platform/db/row_set.h"
#include "platform/db/sent_statement.h"

namespace db {
class connection;
}

namespace base_data {

// The entries of a numbered list of a company: the columns explain, radif
// and number, ordered by radif (as text) and then by explain. An empty
// result is normal; callers that need another order sort for themselves.
db::row_set file_list_group(db::connection& conn, int code, int company);
// Its statement, to read together with others.
db::sent_statement file_list_group_read(db::connection& conn, int code, int company);

// The entries of a description list of a company: the columns explain and
// radif, ordered by radif and then by explain.
db::row_set list_desc_sp(db::connection& conn, int code, int company);
db::sent_statement list_desc_read(db::connection& conn, int code, int company);

}  // namespace base_data
