/*
 * Fills the shared inactive-setting window with the project names and captions; the code and name
 * change is given by its name string, not its class.
 */
#include "partners/projects/project_setup.h"

#include "partners/projects/project_texts.h"

namespace projects {

project_setup::project_setup(db::connection* conn, browse::prompts ask, QWidget* parent)
    : inactive_setting_window({QStringLiteral("projeh_setup"), setup_caption, setup_active_caption,
                               setup_rename_caption, QStringLiteral("projeh_rename_code"), setup_saved},
                              conn, std::move(ask), parent) {}

}  // namespace projects
