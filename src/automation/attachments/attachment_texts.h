#pragma once

#include "platform/attachments/attachment_texts.h"

// The notices of the cartable's attachments, as the users know them.
namespace automation::attachments {

using ::attachments::copied_notice;
using ::attachments::copy_failed_notice;
using ::attachments::copy_folder_title;
using ::attachments::no_export_folder_notice;
using ::attachments::nothing_stored_notice;
inline const QString no_voice_note_notice = QStringLiteral(" فايل صوت ذخيره نشده است ");
inline const QString no_signature_note_notice = QStringLiteral(" فايل يادداشت ذخيره نشده است ");
inline const QString print_failed_notice = QStringLiteral(" امکان پرينت تصوير وجود ندارد ");

}  // namespace automation::attachments
