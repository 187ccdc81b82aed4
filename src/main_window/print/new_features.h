#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

namespace main_window::print {

// The release notes the new-features window lists, in order.
const QStringList& release_notes();
// The window's text: an empty line, then each note as a paragraph followed by
// an empty line; the notes on working from remote offices stand together.
QString release_notes_text();

// The new-features window: the release notes in one read-only box.
class help_system_new : public QWidget {
public:
    explicit help_system_new(QWidget* parent = nullptr);

    QPlainTextEdit* attach;
};

}  // namespace main_window::print
