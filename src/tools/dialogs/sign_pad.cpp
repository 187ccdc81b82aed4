/*
 * Lets the user draw a note with the mouse, saves it as a bitmap and shows it again. sign_canvas
 * keeps the strokes in a QImage that the mouse handlers draw on and paintEvent copies to the
 * screen; sign puts pens and buttons around it, and sign_view shows the same canvas without input.
 * The path travels through the static sign_path: both windows load from it in their constructors,
 * so it has to be set before one is built, and sign::save replaces it.
 */
#include "tools/dialogs/sign_pad.h"

#include "startup/forms/dialogs.h"
#include "startup/login_state.h"
#include "tools/dialogs/notes.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tools {

QString& sign_path() {
    static QString path;
    return path;
}

sign_canvas::sign_canvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picSignature"));
    setMinimumSize(400, 200);
    image_ = QImage(400, 200, QImage::Format_RGB32);
    image_.fill(background_);
}

// Draws the picture unscaled from the top left over a fresh background, so the earlier content
// goes in every case. An empty path, one ending in a separator or one that is no file skips the
// loading and leaves the area blank.
void sign_canvas::load(const QString& path) {
    const QString p = path.trimmed();
    QImage picture;
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('\\')) && !p.endsWith(QLatin1Char('/')) && QFileInfo(p).isFile()) {
        if (!picture.load(p)) {
            // A file that is no picture leaves the area empty.
            image_.fill(background_);
            update();
            return;
        }
    }
    image_.fill(background_);
    if (!picture.isNull()) {
        QPainter painter(&image_);
        painter.drawImage(0, 0, picture);
    }
    update();
}

// Also ends a stroke in progress: moves with the button still held draw nothing until the next
// press. Pen colour and width stay.
void sign_canvas::clear_all() {
    drawing_ = false;
    last_ = current_ = {};
    image_.fill(background_);
    update();
}

void sign_canvas::resizeEvent(QResizeEvent*) {
    if (image_.size() == size())
        return;
    // The image grows but does not shrink: from 400 x 200, a widget of 600 x 150 gives 600 x 200.
    // Strokes outside a smaller window are kept and saved with the rest.
    QImage grown(size().expandedTo(image_.size()), QImage::Format_RGB32);
    grown.fill(background_);
    // The painter is a temporary, so it has finished with grown before the assignment below.
    QPainter(&grown).drawImage(0, 0, image_);
    image_ = grown;
}

void sign_canvas::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, image_);
}

// Uses `at` for a dot only; a line runs from last_ to current_, which the caller must set first.
void sign_canvas::draw_to(const QPoint& at, bool dot) {
    QPainter painter(&image_);
    // Without antialiasing the pen puts its full colour on each pixel it touches, so the eraser
    // leaves no tinted edges of its own.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(colour_, width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (dot)
        painter.drawPoint(at);
    else
        painter.drawLine(last_, current_);
    update();
}

void sign_canvas::mousePressEvent(QMouseEvent* event) {
    drawing_ = true;
    // Gives the first move its starting point: a press at (10, 10) and a move to (15, 12) draw the
    // line between them. Otherwise it would start at the end of the last stroke, or at (0, 0)
    // after a pen change.
    current_ = event->position().toPoint();
    draw_to(current_, true);
}

void sign_canvas::mouseMoveEvent(QMouseEvent* event) {
    if (!drawing_)
        return;
    last_ = current_;
    current_ = event->position().toPoint();
    draw_to(current_, false);
}

void sign_canvas::mouseReleaseEvent(QMouseEvent*) { drawing_ = false; }

sign::sign(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sign"));
    setWindowTitle(QStringLiteral("ثبت يادداشت"));
    setLayoutDirection(Qt::RightToLeft);
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("SSFrame1"));
    picSignature = new sign_canvas(frame1);
    (new QVBoxLayout(frame1))->addWidget(picSignature);
    auto* frame2 = new QGroupBox(this);
    frame2->setObjectName(QStringLiteral("SSFrame2"));
    auto* pens = new QHBoxLayout(frame2);
    auto button = [this](QWidget* owner, const char* name, const QString& text) {
        auto* b = new QPushButton(text, owner);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    SSCommand1 = button(frame2, "SSCommand1", QStringLiteral("قرمز"));
    SSCommand2 = button(frame2, "SSCommand2", QStringLiteral("مشکي"));
    SSCommand3 = button(frame2, "SSCommand3", QStringLiteral("پاک کن"));
    SSCommand6 = button(frame2, "SSCommand6", QStringLiteral("I"));
    SSCommand5 = button(frame2, "SSCommand5", QStringLiteral("II"));
    SSCommand4 = button(frame2, "SSCommand4", QStringLiteral("III"));
    // This is the order in the row, with SSCommand6, SSCommand5 and SSCommand4 as rising widths.
    for (QPushButton* b : {SSCommand1, SSCommand2, SSCommand3, SSCommand6, SSCommand5, SSCommand4})
        pens->addWidget(b);
    auto* frame3 = new QGroupBox(this);
    frame3->setObjectName(QStringLiteral("SSFrame3"));
    SSCommand7 = button(frame3, "SSCommand7", QStringLiteral("پاک"));
    SSCommand7->setToolTip(QStringLiteral("پاک نمودن يادداشت"));
    (new QHBoxLayout(frame3))->addWidget(SSCommand7);
    Command1 = button(this, "Command1", QStringLiteral("ذخيره"));
    Command2 = button(this, "Command2", QStringLiteral("خروج"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(frame2);
    bottom->addWidget(frame3);
    bottom->addWidget(Command1);
    bottom->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame1, 1);
    layout->addLayout(bottom);

    QObject::connect(SSCommand1, &QPushButton::clicked, this, [this] { picSignature->set_pen(Qt::red); });
    QObject::connect(SSCommand2, &QPushButton::clicked, this, [this] { picSignature->set_pen(Qt::black); });
    // The eraser is a pen in the background colour that paints over the strokes, so the width
    // buttons apply to it as well.
    QObject::connect(SSCommand3, &QPushButton::clicked, this,
                     [this] { picSignature->set_pen(picSignature->background()); });
    QObject::connect(SSCommand6, &QPushButton::clicked, this, [this] { picSignature->set_width(2); });
    QObject::connect(SSCommand5, &QPushButton::clicked, this, [this] { picSignature->set_width(4); });
    QObject::connect(SSCommand4, &QPushButton::clicked, this, [this] { picSignature->set_width(6); });
    QObject::connect(SSCommand7, &QPushButton::clicked, this, [this] { picSignature->clear_all(); });
    QObject::connect(Command1, &QPushButton::clicked, this, [this] { save(); });
    QObject::connect(Command2, &QPushButton::clicked, this, [this] { close(); });

    // The pad opens on the current note, so new strokes are added to it and saved together with
    // it.
    picSignature->load(sign_path());
    adjustSize();
    place_note_window(this, 2);
}

bool sign::save() {
    const QString path = new_note_path(QStringLiteral(".bmp"));
    const QString previous = sign_path().trimmed();
    // Writing comes before deleting: if it fails, sign_path and the earlier note stay as they
    // were.
    if (!picSignature->picture().save(path, "BMP")) {
        startup::show_notice(sign_not_written_notice);
        return false;
    }
    // The comparison keeps the file just written when both paths are the same.
    if (!previous.isEmpty() && previous != path)
        QFile::remove(previous);
    sign_path() = path;
    close();
    return true;
}

void sign::changeEvent(QEvent* event) {
    // ActivationChange is sent on losing activation as well as on gaining it; the second test lets
    // only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        paint_note_window_active(this);
    QDialog::changeEvent(event);
}

// Neither window closes on Esc.
void sign::keyPressEvent(QKeyEvent* event) {
    // QDialog rejects the dialog on Esc, which would drop an unsaved drawing, so that key is not
    // passed on.
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

void sign_view::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
}

sign_view::sign_view(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sign_view"));
    setWindowTitle(QStringLiteral("نمايش يادداشت"));
    setLayoutDirection(Qt::RightToLeft);
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName(QStringLiteral("SSFrame1"));
    picSignature = new sign_canvas(frame1);
    // The canvas would take strokes here too; with this attribute mouse events pass it by and the
    // note stays as loaded.
    picSignature->setAttribute(Qt::WA_TransparentForMouseEvents);
    (new QVBoxLayout(frame1))->addWidget(picSignature);
    (new QVBoxLayout(this))->addWidget(frame1);
    picSignature->load(sign_path());
    adjustSize();
    place_note_window(this, 2);
}

void sign_view::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        paint_note_window_active(this);
    QDialog::changeEvent(event);
}

}  // namespace tools
