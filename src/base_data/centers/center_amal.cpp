/*
 * Fills in the shared activity summary form for cost centres with its captions, its centre list
 * and the "center" subject, adding no behaviour of its own.
 */
#include "base_data/centers/center_amal.h"

#include "base_data/centers/center_texts.h"

namespace centers {

// The base is built first and provides subject_list; center_list then copies that pointer, so both
// names lead to the same combo box.
center_amal::center_amal(db::connection* conn, browse::prompts ask, QWidget* parent)
    : activity::subject_summary({QStringLiteral("center_amal"),
                                 amal_caption,
                                 {QStringLiteral("center_list"),
                                  QStringLiteral("list_center"),
                                  {1, 0},
                                  {amal_center_caption, amal_name_caption},
                                  amal_no_center},
                                 "center",
                                 {"projeh", "projeh", u"پروژه"},
                                 "SSDBGrid10",
                                 "SSDBGrid11"},
                                conn, std::move(ask), parent),
      center_list(subject_list) {}

}  // namespace centers
