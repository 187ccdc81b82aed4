#pragma once

#include <QString>

// The notices and questions every picture tab shows about its page tools.
namespace imaging {

inline const QString no_scanner_notice = QStringLiteral(" اسكنر قابل دسترس نميباشد ");
inline const QString print_question = QStringLiteral("آيا شما مطمئن هستيد ؟ ");
inline const QString print_failed_notice = QStringLiteral(" امکان پرينت تصوير وجود ندارد ");
// A chosen file that holds no picture.
inline const QString unreadable_picture_notice =
    QStringLiteral(" امكان نمايش تصوير وجود ندارد ... لطفا فايل را صحيح انتخاب نماييد ");

}  // namespace imaging
