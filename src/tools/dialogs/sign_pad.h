#pragma once

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

class QPushButton;

// The signature pad `sign` and its viewer `sign_view`: a drawing saved as a
// bitmap in the automation folder, its path handed back in sign_path.
namespace tools {

// On entry the note to show; after a save the file just written.
QString& sign_path();

// The drawing area: a picture of strokes drawn with the mouse.
class sign_canvas : public QWidget {
public:
    explicit sign_canvas(QWidget* parent = nullptr);

    // The file's picture as the background; white without one (a missing
    // file or one that is no picture).
    void load(const QString& path);
    void clear_all();
    void set_pen(const QColor& colour) { colour_ = colour; last_ = current_ = {}; }
    void set_width(int width) { width_ = width; last_ = current_ = {}; }
    QColor background() const { return background_; }
    const QImage& picture() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void draw_to(const QPoint& at, bool dot);
    QImage image_;
    QColor background_ = Qt::white;
    QColor colour_ = Qt::black;
    int width_ = 2;
    bool drawing_ = false;
    QPoint last_, current_;
};

class sign : public QDialog {
public:
    explicit sign(QWidget* parent = nullptr);

    sign_canvas* picSignature;
    QPushButton* SSCommand1;  // red
    QPushButton* SSCommand2;  // black
    QPushButton* SSCommand3;  // eraser
    QPushButton* SSCommand6;  // width 2
    QPushButton* SSCommand5;  // width 4
    QPushButton* SSCommand4;  // width 6
    QPushButton* SSCommand7;  // clear
    QPushButton* Command1;    // save
    QPushButton* Command2;    // close

    // Writes the picture to a new file, deletes the previous one and closes;
    // false (a notice, the pad stays open) when the file cannot be written.
    bool save();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class sign_view : public QDialog {
public:
    explicit sign_view(QWidget* parent = nullptr);
    sign_canvas* picSignature;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

inline const QString sign_not_written_notice = QStringLiteral(" امكان ذخيره وجود ندارد ... مشكلي وجود دارد ");

}  // namespace tools
