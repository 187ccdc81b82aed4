#pragma once

// Every area's tables, login steps, forms and cached lists, made known at
// start. A new area adds its own registration here.
void register_areas();
