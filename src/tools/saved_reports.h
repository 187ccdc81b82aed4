#pragma once

#include "platform/report/render.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace report {
class preview_window;
}

// Saved reports: the pages of a shown report kept as a ".RDF" file in the
// export folder, listed again and opened without querying anything.
namespace tools {

// The name a shown report is saved under (shared by the export box and the
// save dialog until the next save).
QString& report_form_name();

// The file a report is saved to: the export folder, the name and ".RDF".
QString saved_report_path(const QString& export_folder, const QString& name);
// Why a typed report name cannot be a file name of the export folder (a
// folder separator, a control character, "." or ".."); empty when it can.
QString report_name_problem(const QString& name);

// The saved reports of a folder: its files ending in ".rdf" in any letter
// case, not those of its sub-folders, in name order.
QStringList saved_report_files(const QString& folder);

// Writes the pages; false (the reason told in a notice, nothing written)
// when the file cannot be written.
bool save_report_file(const report::rendered_document& doc, const QString& path);

// Opens a saved report in the viewer window, shown; a file that is no saved
// report or is damaged gets a notice and changes nothing (the viewer keeps
// what it showed, and is not opened for it).
bool open_saved_report(const QString& path);

// The dialog that proposes report_form_name() and takes the typed name.
class save_report : public QDialog {
public:
    explicit save_report(QWidget* parent = nullptr);

    QLabel* label;
    QLineEdit* Text1;
    QPushButton* ok;
    QPushButton* anseraf;

    // OK: a trimmed, non-empty name becomes report_form_name(); a name that
    // cannot be a file name is refused with a notice and the dialog stays.
    void take_name();
};

// The list of the saved reports of the export folder.
class load_report : public QWidget {
public:
    explicit load_report(QWidget* parent = nullptr);

    QListWidget* list_File;
    QPushButton* ok;
    QPushButton* anseraf;

    void refresh();
    // OK: the selected file in the viewer; nothing without a selection.
    void open_selected();
};

// Shows one saved report with the preview's paging, zoom and print.
class viewer : public QWidget {
public:
    explicit viewer(QWidget* parent = nullptr);

    report::preview_window* ARViewer21;
    QString file;  // the file shown

    void show_document(report::rendered_document doc, const QString& path);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void fit_viewer();
};

}  // namespace tools
