#pragma once

namespace db {

// Gives the memory that a long list's former copies freed back to the
// system: the C library otherwise keeps it for later, in the pool of the
// thread that read the rows, and the program stays as large as its largest
// moment. Costs a walk over the free memory; call it after a long fill.
void give_back_freed_memory();

}  // namespace db
