#pragma once

#include <QPageLayout>
#include <QPaintDevice>
#include <QString>
#include <QStringView>
#include <memory>

class QIODevice;

// Qt's PDF writer with a text layer: beside the shaped glyphs (drawn in the
// order they stand on the page, each mapped back by the font to the letter
// form it shows) every line of text carries the text it stands for, as
// marked content with its actual text, so a reader's search finds the
// stored words and a copy gives them back.
namespace report {

class pdf_engine;

class pdf_device : public QPaintDevice {
public:
    // Writes into `out` (left open); one device unit is 1 / `resolution` inch.
    pdf_device(QIODevice* out, int resolution, const QPageLayout& layout, const QString& title, const QString& creator);
    ~pdf_device() override;

    // Ends the page being painted and starts the next.
    bool new_page();
    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<pdf_engine> engine_;
};

// A line's text in the order a reader wants it as the actual text of its
// glyphs. Readers take that text as placed from left to right, as glyphs
// are, and turn it into reading order as they do glyphs: right-to-left runs
// (with the neutral characters beside them) turned round, runs of Latin
// letters, figures and their separators kept as they stand. So the text is
// given in that visual order, and a right-to-left mark goes before the
// neutral characters that follow such a run into a right-to-left word,
// which a reader would otherwise move to the run's other side. Empty when
// the glyphs alone read right: a figure with single separators between its
// digits ("1,234,567", "1402/05/01").
QString reader_order(QStringView line);

}  // namespace report
