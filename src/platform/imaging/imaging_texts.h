#pragma once

#include <QString>

// The notices and questions every picture tab shows about its page tools.
namespace imaging {

inline const QString no_scanner_notice = QStringLiteral(" اسكنر قابل دسترس نميباشد ");
inline const QString print_question = QStringLiteral("آيا شما مطمئن هستيد ؟ ");
inline const QString print_failed_notice = QStringLiteral(" امکان پرينت تصوير وجود ندارد ");

}  // namespace imaging
