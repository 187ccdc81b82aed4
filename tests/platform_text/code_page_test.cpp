/*
 * Checks which byte strings count as Persian ANSI text; plain digits and empty input do.
 */
#include "platform/text/code_page.h"

#include <gtest/gtest.h>

namespace {

TEST(platform_text_code_page, persian_ansi_text_is_told_from_text_in_another_encoding) {
    const QString words = QStringLiteral("گزارش كارخانه پژوهش چك سگ دفتر 021-555");
    struct text_case {
        const char* what;
        QByteArray bytes;
        bool ansi;
    };
    // The explicit lengths keep the zero bytes, where a plain literal would end. The split literal
    // stops the hex escape from taking in the digit 1.
    const text_case cases[] = {
        {"windows-1256", text_code_page::encode(words), true},
        {"digits only", QByteArray("111\t222\r\n"), true},
        {"empty", QByteArray(), true},
        {"utf-8", words.toUtf8(), false},
        {"utf-8 mark", QByteArray("\xEF\xBB\xBF") + "111", false},
        {"utf-16", QByteArray("\xFF\xFE" "1\0", 4), false},
        {"nul byte", QByteArray("1\0" "2", 3), false},
    };
    for (const text_case& c : cases)
        EXPECT_EQ(text_code_page::is_persian_ansi(c.bytes), c.ansi) << c.what;
}

}  // namespace
