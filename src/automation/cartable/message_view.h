#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace cartable {

// The read-only message view dabir_auto_sanad_payam ("متن پيام ارسالي"): the
// text of a message or of a message-management item, which its opener puts
// into `label` before showing it modally.
class dabir_auto_sanad_payam : public QDialog {
public:
    explicit dabir_auto_sanad_payam(QWidget* parent = nullptr);
    QLabel* label;
    QPushButton* image_nameh;
    QPushButton* ansaraf;
    QPushButton* play;  // "پخش صدا": the item carries no voice note here

protected:
    void showEvent(QShowEvent* event) override;
};

inline const QString message_view_caption = QStringLiteral("متن پيام ارسالي");

// Shows a text in the message view, modally, through show_form.
void show_message_view(const QString& text);

}  // namespace cartable
