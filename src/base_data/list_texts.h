#pragma once

#include <QString>

namespace base_data {

// The refusals of a save that finds a repeated entry.
inline const QString plain_duplicate_name_text = QStringLiteral(" نام تکراري وارد شده است ..... ذخيره امكان پذير نيست ");
inline const QString numbered_duplicate_name_text = QStringLiteral(" نام تکراري ميباشد ..... ذخيره امكان پذير نيست ");
inline const QString numbered_duplicate_code_text = QStringLiteral(" کد تکراري ميباشد ..... ذخيره امكان پذير نيست ");
// The short notice of a description list after its save.
inline const QString saved_text = QStringLiteral(" ذخيره شد ");

}  // namespace base_data
