#pragma once

#include <QString>
#include <QWidget>

namespace imaging {

// The Code 39 modules of one character as a string of '1' (bar) and '0'
// (space), wide elements two modules wide; empty for a character Code 39
// cannot show. Small letters take their capital's pattern.
QString code39_character(QChar c);
// The modules of a text: its characters in order, one narrow space between
// two; characters Code 39 cannot show are left out. No start or stop
// character is added.
QString code39_modules(const QString& text);

// Draws a text as Code 39 bars, with the text under them.
class code39_view : public QWidget {
public:
    explicit code39_view(QWidget* parent = nullptr);
    void set_text(const QString& text);
    const QString& text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QString modules_;
};

}  // namespace imaging
