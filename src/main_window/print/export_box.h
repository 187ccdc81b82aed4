#pragma once

#include <QString>
#include <QStringList>

namespace schema {
class catalogue;
}

// The export box of the toolbar: the active child window into a file.
namespace main_window::print {

// The export box's choice, on the box's text. "Load Report" opens the list
// of saved reports; every other choice needs an active child window, a set
// export folder and a yes to the question, and all but "Save Report" and
// "Send To Auto" a destination folder. Then a report preview goes out as
// "Text", "HTML", "PDF", "TIFF", a saved report ("Save Report") or pages for
// the cartable ("Send To Auto"); a form's grid as a spreadsheet ("Excel",
// an .xlsx workbook), an XML rowset ("XML") or contact files ("Winfax",
// "SMS", "Outlook"). A choice that does not fit the window does nothing.
void export_active_window(const QString& text);

// What the export reads of other areas' tables.
void declare_export_tables(schema::catalogue& tables);

// The shared caption of the report whose pages are handed to the cartable.
QString& report_caption();
// The folder the pages for the cartable are written to: a folder private to
// the running program (0700), made on first use; empty when it cannot be.
QString report_handover_folder();
// Its files in page order (names compared with their numbers as numbers).
QStringList report_handover_files();
// Removes its files, ignoring failures.
void empty_report_handover_folder();

// The numbers the spreadsheet names are drawn from; tests fix them.
void set_name_number_source(int (*source)());

}  // namespace main_window::print
