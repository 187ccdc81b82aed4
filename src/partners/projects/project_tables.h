#pragma once

namespace schema {
class catalogue;
}

namespace projects {

// The project table with its settings and collection members, and the
// project column of every table of the family that refers to a project (as
// far as the project windows read and rewrite them; their owners declare
// the rest).
void declare_project_tables(schema::catalogue& cat);

}  // namespace projects
