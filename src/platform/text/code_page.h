#pragma once

#include <QByteArray>
#include <QString>

// Text in the single-byte code pages outside programs read, through ICU's
// converters (Debian libicu-dev).
namespace text_code_page {

// The Persian ANSI code page of the workstations' fax, SMS and mail programs.
inline constexpr const char* persian_ansi = "windows-1256";

// The text in the code page. A letter the page lacks takes the page's
// nearest fallback (the Persian yeh U+06CC the Arabic yeh the page holds),
// and, when there is none, the page's substitute byte. Empty when the page
// is unknown to the converter.
QByteArray encode(const QString& text, const char* code_page = persian_ansi);
// Bytes of the code page back as text.
QString decode(const QByteArray& bytes, const char* code_page = persian_ansi);

// Whether the bytes can be text of the Persian ANSI page, and not text
// written in another encoding, which would read as wrong letters: false
// for a UTF-8 or UTF-16 byte-order mark, a NUL byte, or valid UTF-8 that
// spells letters of the Arabic script (the Persian letters of the ANSI page
// never form such sequences in real words).
bool is_persian_ansi(const QByteArray& bytes);

}  // namespace text_code_page
