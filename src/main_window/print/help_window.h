#pragma once

#include "main_window/print/help_store.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class connection;
}

namespace report {
class preview_window;
}

namespace main_window::print {

// Whether this workstation writes help texts: `help_system.txt` is present in
// the installation folder.
bool is_authoring_workstation();

// The help browser: the text of the form named by startup::help_form_name(),
// a list of every text, the print chooser, and on an authoring workstation the
// save. A missing or empty help database is made with the texts the
// program ships; where even that fails the browser stays empty and cannot
// look up or print.
class help_system : public QDialog {
public:
    explicit help_system(QWidget* parent = nullptr);
    ~help_system() override;

    QLineEdit* caption1;
    QPlainTextEdit* attach;
    QComboBox* help_list;
    QPushButton* printer;
    QLineEdit* name1;
    QLineEdit* radif;
    QPushButton* Command1;
    QPushButton* Command2;

    bool authoring() const { return authoring_; }
    db::connection* help_connection() const { return help_.get(); }

    // Shows the text of a form, or the caller's caption and an empty text.
    void show_text(const QString& name, const QString& fallback_caption);
    void refill_list();
    // The save of Command1; false when it failed (the error was reported) or
    // this is no authoring workstation.
    bool save();
    // The print chooser, modal.
    void print();

private:
    std::unique_ptr<db::connection> help_;
    bool authoring_ = false;
};

// The print chooser: one box per section and one for the shown text.
class help_system_detail : public QDialog {
public:
    explicit help_system_detail(help_system& browser, QWidget* parent = nullptr);

    std::vector<QCheckBox*> boxes;  // in the order of help_section_boxes
    QPushButton* ok;
    QPushButton* ansaraf;

    QCheckBox* box(const QString& name) const;
    // The texts the boxes select.
    std::vector<help_text> selection() const;
    // OK: the report over the selection, through the print registry.
    void print_selection();

private:
    help_system& browser_;
};

// The help report `help_system_rep` over texts, shown in its preview.
// Null when the user cancelled it while it was laid out.
report::preview_window* show_help_report(const std::vector<help_text>& texts);

// The layout's text as built in (written to the print-layout folder at its
// first print, so users may edit it).
QString help_report_layout_text();

}  // namespace main_window::print
