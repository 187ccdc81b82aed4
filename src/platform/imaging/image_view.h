#pragma once

#include <QByteArray>
#include <QImage>
#include <QScrollArea>

class QLabel;

namespace imaging {

// How the view sizes its image: pixel for pixel (scrolling when larger than
// the view), or scaled to fit the view whole with its proportions kept.
enum class fit { actual_size, best_fit };

// Shows one image at a time.
class image_view : public QScrollArea {
public:
    explicit image_view(QWidget* parent = nullptr);

    bool has_image() const { return !image_.isNull(); }
    const QImage& image() const { return image_; }
    // Shows `image` at actual size; a null image clears the view.
    void show_image(const QImage& image);
    // Decodes `bytes` in memory and shows them; false (and the view
    // cleared) when they hold no image.
    bool show_bytes(const QByteArray& bytes);
    void clear();
    void set_fit(fit f);
    fit current_fit() const { return fit_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void repaint_image();
    QLabel* label_;
    QImage image_;
    fit fit_ = fit::actual_size;
};

}  // namespace imaging
