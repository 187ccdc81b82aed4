/*
 * Tells figures from other text in one pass over a view; the signed test trims the ends, then asks
 * the plain one.
 */
#include "platform/text/figure_text.h"

namespace figure_text {

namespace {

bool ascii_digit(QChar c) { return c >= u'0' && c <= u'9'; }

bool figure_separator(QChar c) { return c == u',' || c == u'.' || c == u'/' || c == u'-' || c == u':'; }

}  // namespace

bool plain_figure(QStringView t) {
    if (t.isEmpty() || !ascii_digit(t.front()) || !ascii_digit(t.back())) return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (ascii_digit(c)) continue;
        // The last character is a digit, so i + 1 stays in range; "1,,2" fails at its first comma.
        if (!figure_separator(c) || !ascii_digit(t[i + 1])) return false;
    }
    return true;
}

bool signed_figure(QStringView t) {
    if (t.startsWith(u'-') || t.startsWith(u'+')) t = t.sliced(1);
    if (t.endsWith(u'%')) t.chop(1);
    return plain_figure(t);
}

}  // namespace figure_text
