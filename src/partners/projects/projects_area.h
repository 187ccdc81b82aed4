#pragma once

namespace schema {
class catalogue;
}

namespace projects {

// The project tables, and the project card, settings and code change forms.
void register_projects_area(schema::catalogue& tables);
void register_projects_forms();

}  // namespace projects
