#pragma once

namespace schema {
class catalogue;
}

namespace startup {

// The tables the start-up and its shared procedures read and write.
void declare_startup_tables(schema::catalogue& cat);

}  // namespace startup
