#pragma once

#include "platform/report/page_spool.h"
#include "platform/report/render.h"

#include <functional>

class QPrinter;
class QWidget;

namespace report {

// Sets the printer's paper and orientation from the report's page set-up, the
// whole paper as the painting area (the report keeps its own margins).
void prepare_printer(QPrinter& printer, const page_settings& page);

// Prints the pages of the printer's page range (all when it has none).
// False when the printer cannot be opened.
bool print_document(const rendered_document& doc, QPrinter& printer);
// The same with progress over the pages; false also when it was cancelled
// (the pages sent so far stay with the printer: a printer cannot take them back).
// A print into a file (a PDF) is written under a name of its own and renamed
// when complete, so a cancelled or failed one leaves no file.
bool print_document(const rendered_document& doc, QPrinter& printer, const progress_function& progress);
// The same from a spool, one page in memory at a time.
bool print_document(const page_spool& pages, QPrinter& printer, const progress_function& progress = {});

// The print dialog: true when the user chose to print. Qt's print dialog
// unless replaced (tests replace it to print without a user).
using print_dialog_function = std::function<bool(QPrinter& printer, QWidget* parent)>;
void set_print_dialog(print_dialog_function dialog);  // empty: Qt's dialog again
bool run_print_dialog(QPrinter& printer, QWidget* parent);

// The dialog on a printer set up for the document, then the printing with a
// progress bar (print_progress). False when the user cancelled or the printer failed.
bool print_with_dialog(const rendered_document& doc, QWidget* parent);
bool print_with_dialog(const page_spool& pages, QWidget* parent);

}  // namespace report
