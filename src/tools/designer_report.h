#pragma once

#include "platform/report/layout.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tools {

class layout_page;

// The layout file the designer edits for a window: the window's name and
// ".rpx" for a report preview (a name ending in "REP"), else "_rep.rpx".
QString designer_file_name(const QString& window_name);

// The designer control: the sections of a layout, the controls of the chosen
// one with their place, size, text and field, drawn on the page where the
// mouse drags and resizes them, moved by Ctrl+arrows and resized by
// Shift+arrows (one step of 60 twips); controls are added and
// deleted; its save writes the layout file the next print loads. A value the
// layout file would refuse is refused with a notice and changes nothing.
class layout_designer : public QWidget {
public:
    explicit layout_designer(QWidget* parent = nullptr);

    // Reads the file; false (with a notice) when it cannot be read.
    bool open(const QString& path);
    bool save();
    const report::layout& current() const { return layout_; }

    QComboBox* sections;
    QListWidget* controls;
    QLineEdit* name;
    QLineEdit* left;
    QLineEdit* top;
    QLineEdit* width;
    QLineEdit* height;
    QLineEdit* text;
    QLineEdit* data_field;
    QLineEdit* section_height;
    QPushButton* add_label;
    QPushButton* add_field;
    QPushButton* remove;
    QPushButton* save_button;
    layout_page* page;

    // Moves or resizes the chosen control; false when refused.
    bool move_by(int dx, int dy);
    bool resize_by(int dw, int dh);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    report::section* section_now();
    report::control* control_now();
    void fill_controls();
    void fill_properties();
    // Applies a change to a copy; kept only when the layout file would take it.
    bool change(const std::function<void(report::layout&)>& edit);
    void apply_properties();

    report::layout layout_;
    QString path_;
};

// The designer window of the active window's print layout.
class designer_report : public QWidget {
public:
    explicit designer_report(QWidget* parent = nullptr);

    layout_designer* ARDesigner1;
};

}  // namespace tools
