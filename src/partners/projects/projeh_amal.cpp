/*
 * Describes the project summary to the shared subject_summary base through constructor arguments
 * alone, adding no behaviour of its own.
 */
#include "partners/projects/projeh_amal.h"

#include "partners/projects/project_texts.h"

namespace projects {

// The base is constructed before the members, so subject_list is already set when projeh_list
// takes it: both point to one combo, not two.
projeh_amal::projeh_amal(db::connection* conn, browse::prompts ask, QWidget* parent)
    : activity::subject_summary({QStringLiteral("projeh_amal"),
                                 amal_caption,
                                 {QStringLiteral("projeh_list"),
                                  QStringLiteral("list_projeh"),
                                  {1, 0},
                                  {amal_project_caption, amal_name_caption},
                                  amal_no_project},
                                 "projeh",
                                 {"center", "center", u"مركز"},
                                 "SSDBGrid11",
                                 "SSDBGrid10"},
                                conn, std::move(ask), parent),
      projeh_list(subject_list) {}

}  // namespace projects
