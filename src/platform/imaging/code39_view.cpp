/*
 * Turns text into Code 39 bars and paints them in a widget. Each character is looked up in a table
 * of wide and narrow elements and spelled out as a string of modules, and the characters are
 * joined by a one-module space. The widget encodes once, when its text is set, and takes both its
 * preferred size and its painting from the kept result.
 */
#include "platform/imaging/code39_view.h"

#include <QPainter>

namespace imaging {
namespace {

// Nine elements a character, bar first: n narrow, w wide.
struct pattern {
    char c;
    const char* elements;
};
// Each entry has three wide elements, so a character is 6 + 3 * 2 = 12 modules. '*' is Code 39's
// start and stop character but an ordinary entry here: a text has these marks only when it
// contains them.
constexpr pattern patterns[] = {
    {'0', "nnnwwnwnn"}, {'1', "wnnwnnnnw"}, {'2', "nnwwnnnnw"}, {'3', "wnwwnnnnn"}, {'4', "nnnwwnnnw"},
    {'5', "wnnwwnnnn"}, {'6', "nnwwwnnnn"}, {'7', "nnnwnnwnw"}, {'8', "wnnwnnwnn"}, {'9', "nnwwnnwnn"},
    {'A', "wnnnnwnnw"}, {'B', "nnwnnwnnw"}, {'C', "wnwnnwnnn"}, {'D', "nnnnwwnnw"}, {'E', "wnnnwwnnn"},
    {'F', "nnwnwwnnn"}, {'G', "nnnnnwwnw"}, {'H', "wnnnnwwnn"}, {'I', "nnwnnwwnn"}, {'J', "nnnnwwwnn"},
    {'K', "wnnnnnnww"}, {'L', "nnwnnnnww"}, {'M', "wnwnnnnwn"}, {'N', "nnnnwnnww"}, {'O', "wnnnwnnwn"},
    {'P', "nnwnwnnwn"}, {'Q', "nnnnnnwww"}, {'R', "wnnnnnwwn"}, {'S', "nnwnnnwwn"}, {'T', "nnnnwnwwn"},
    {'U', "wwnnnnnnw"}, {'V', "nwwnnnnnw"}, {'W', "wwwnnnnnn"}, {'X', "nwnnwnnnw"}, {'Y', "wwnnwnnnn"},
    {'Z', "nwwnwnnnn"}, {'-', "nwnnnnwnw"}, {'.', "wwnnnnwnn"}, {' ', "nwwnnnwnn"}, {'*', "nwnnwnwnn"},
    {'$', "nwnwnwnnn"}, {'/', "nwnwnnnwn"}, {'+', "nwnnnwnwn"}, {'%', "nnnwnwnwn"},
};

constexpr int bar_height = 40;
constexpr int module_pixels = 2;

}  // namespace

QString code39_character(QChar c) {
    const QChar upper = c.toUpper();
    // Keeps the Latin-1 comparison below to ASCII; a Persian digit, for one, ends here and is left
    // out of the bars.
    if (upper.unicode() > 0x7f)
        return {};
    for (const pattern& p : patterns) {
        if (p.c != upper.toLatin1())
            continue;
        QString modules;
        for (int i = 0; i < 9; ++i) {
            // Bars and spaces alternate from a bar, so even positions are bars: '0', "nnnwwnwnn",
            // becomes 101001101101.
            const QChar mark = (i % 2 == 0) ? QLatin1Char('1') : QLatin1Char('0');
            modules += QString(p.elements[i] == 'w' ? 2 : 1, mark);
        }
        return modules;
    }
    return {};
}

QString code39_modules(const QString& text) {
    QStringList characters;
    for (const QChar c : text) {
        const QString m = code39_character(c);
        if (!m.isEmpty())
            characters << m;
    }
    return characters.join(QLatin1Char('0'));
}

code39_view::code39_view(QWidget* parent) : QWidget(parent) {
    // Bars read left to right whatever the window's direction.
    setLayoutDirection(Qt::LeftToRight);
    setMinimumHeight(bar_height + fontMetrics().height());
}

void code39_view::set_text(const QString& text) {
    text_ = text;
    modules_ = code39_modules(text);
    // sizeHint() depends on modules_, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QSize code39_view::sizeHint() const {
    return {qMax(80, static_cast<int>(modules_.size()) * module_pixels + 8), bar_height + fontMetrics().height() + 4};
}

void code39_view::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (modules_.isEmpty())
        return;
    const int text_height = fontMetrics().height();
    // The 4 pixels are 2 above the bars and 2 below the text.
    const int bars = qMax(1, height() - text_height - 4);
    // Whole pixels a module keep every bar sharp; shrink only when it must.
    const double module = qMax(1, qMin(module_pixels * 2, (width() - 8) / static_cast<int>(modules_.size())));
    // For 51 modules in 201 pixels a module is min(4, 193 / 51) = 3 pixels, and the 48 left over
    // are split, 24 to a side.
    const double left = (width() - module * modules_.size()) / 2.0;
    for (int i = 0; i < modules_.size(); ++i)
        if (modules_[i] == QLatin1Char('1'))
            p.fillRect(QRectF(left + i * module, 2, module, bars), Qt::black);
    p.setPen(Qt::black);
    p.drawText(QRect(0, bars + 2, width(), text_height), Qt::AlignCenter, text_);
}

}  // namespace imaging
