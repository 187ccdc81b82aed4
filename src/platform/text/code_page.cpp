/*
 * Converts text to and from a code page, each call opening its own ICU converter, which closes on
 * return. Empty input, a page that will not open and a failed conversion all give an empty result,
 * so callers cannot tell them apart. A separate check judges from the bytes alone whether they can
 * be the Persian page.
 */
#include "platform/text/code_page.h"

#include <memory>
#include <unicode/ucnv.h>

namespace text_code_page {

namespace {

struct converter_closer {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using converter = std::unique_ptr<UConverter, converter_closer>;

converter open_converter(const char* code_page) {
    UErrorCode status = U_ZERO_ERROR;
    converter c(ucnv_open(code_page, &status));
    if (U_FAILURE(status))
        return nullptr;
    return c;
}

}  // namespace

QByteArray encode(const QString& text, const char* code_page) {
    converter c = open_converter(code_page);
    if (!c || text.isEmpty())
        return {};
    // A new converter has fallbacks off: without this, a letter with only a fallback mapping would
    // become the substitute byte.
    ucnv_setFallback(c.get(), true);
    // A single-byte page: at most one byte for each UTF-16 unit.
    QByteArray out(text.size() * ucnv_getMaxCharSize(c.get()), Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t written = ucnv_fromUChars(c.get(), out.data(), static_cast<int32_t>(out.size()),
                                            reinterpret_cast<const UChar*>(text.utf16()),
                                            static_cast<int32_t>(text.size()), &status);
    // Output that exactly fills the buffer sets only a not-terminated warning, which U_FAILURE
    // lets through.
    if (U_FAILURE(status))
        return {};
    out.truncate(written);
    return out;
}

QString decode(const QByteArray& bytes, const char* code_page) {
    converter c = open_converter(code_page);
    if (!c || bytes.isEmpty())
        return {};
    // A single-byte page gives one unit a byte, so this leaves room to spare: 3 bytes get 6 units,
    // cut to 3 below.
    QString out(bytes.size() * 2, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t written = ucnv_toUChars(c.get(), reinterpret_cast<UChar*>(out.data()),
                                          static_cast<int32_t>(out.size()), bytes.constData(),
                                          static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status))
        return {};
    out.truncate(written);
    return out;
}

bool is_persian_ansi(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
        bytes.contains('\0'))
        return false;
    const QString as_utf8 = QString::fromUtf8(bytes);
    // Invalid UTF-8 decodes with replacement characters: ANSI text, then.
    if (as_utf8.contains(QChar::ReplacementCharacter))
        return true;
    // The bytes D9 85 read as U+0645 and are refused; plain ASCII, the same in both encodings,
    // passes.
    for (const QChar c : as_utf8)
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF)
            return false;
    return true;
}

}  // namespace text_code_page
