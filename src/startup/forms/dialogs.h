#pragma once

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace db {
class connection;
}

namespace startup {

// A carriage return in a system text is a line break on the screen.
QString with_line_breaks(const QString& text);

// The modal notice: the caller puts the text into `label` and shows it
// through show_form. Its load and its closing leave dialog_answer() at 0.
class msg_box : public QDialog {
public:
    explicit msg_box(QWidget* parent = nullptr);
    QLabel* label;
    QPushButton* m_ok;

protected:
    msg_box(QSize size, QWidget* parent);
    void showEvent(QShowEvent* event) override;
};

// The notice for long texts.
class msg_box_big : public msg_box {
public:
    explicit msg_box_big(QWidget* parent = nullptr);
};

// The modal question: dialog_answer() is 1 after OK and 0 after cancel or
// the close box; callers go on only at 1.
class msg_yesno : public QDialog {
public:
    explicit msg_yesno(QWidget* parent = nullptr);
    QLabel* label;
    QPushButton* m_ok;
    QPushButton* m_cancel;

protected:
    msg_yesno(QSize size, QWidget* parent);
    void showEvent(QShowEvent* event) override;
};

// The question for texts of several lines.
class msg_yesno_big : public msg_yesno {
public:
    explicit msg_yesno_big(QWidget* parent = nullptr);
};

// The short-notice box of show_notice: it beeps when it opens and closes when
// the mouse moves over it or on Esc.
class wait : public QDialog {
public:
    explicit wait(QWidget* parent = nullptr);
    QLabel* label;

protected:
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
};

// The column-sum box of show_column_sum.
class wait_sum : public QDialog {
public:
    explicit wait_sum(QWidget* parent = nullptr);
    QLabel* label;

protected:
    void showEvent(QShowEvent* event) override;
};

// Where the new-items notice stands: at the top, centred across a container
// `container_width` wide for the width it will have once enlarged.
QPoint wait_auto_position(int container_width, int width, int zoom_percent);

// Whether a click on the new-items notice opens the personal cartable: the
// user has exactly one automation row, active, in the company.
bool opens_cartable(db::connection& conn, const QString& user_name, int company);

// The new-items notice: a small child window with a picture and one label.
// It beeps on load, closes when the mouse moves over it, and a click closes it
// and may open the personal cartable `payam`.
class wait_auto : public QWidget {
public:
    explicit wait_auto(QWidget* parent = nullptr);
    QLabel* picture;
    QLabel* label;

protected:
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void close_notice();
    QPoint place_;
    bool placed_ = false;
};

// The designed captions of the boxes.
inline const QString wait_sum_caption = QStringLiteral("جمع ستون");
inline const QString wait_auto_caption =
    QStringLiteral("پيغام - براي رويت کارتابل شخصي روي فرم کليک نماييد");

// The shared procedures over these boxes; their own errors are ignored.
// A short notice; while `wait` is open it only beeps.
void show_notice(const QString& text);
// The new-items notice.
void show_auto_notice(const QString& text);
// The column sum, in the caption of `wait_sum`, shown modally.
void show_column_sum(const QString& text);
// A notice in `msg_box`, shown modally (the refusals of the date boxes, the
// error report); in the large `msg_box_big`.
void show_msg_box(const QString& text);
void show_msg_box_big(const QString& text);
// A question in `msg_yesno` (the large `msg_yesno_big`); true when the user
// answered OK.
bool ask_yesno(const QString& text);
bool ask_yesno_big(const QString& text);

}  // namespace startup
