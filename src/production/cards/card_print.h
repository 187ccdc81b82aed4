#pragma once

#include "platform/report/layout.h"
#include "platform/report/render.h"

class QWidget;

namespace db {
class connection;
}

namespace production {

// The print of one production card, `tolid_barg_rep`: the whole card in the
// page header, its value fields copied from the card form's boxes as they
// stand on screen (unsaved edits included), under the company's header lines
// and logo.

// The built-in layout. Its file is written into the layout folder when
// missing, for the layout designer; the print always uses this one.
report::layout card_print_layout();

// The card form's boxes, the page set-up of the layout and the company's
// header rendered into the document the preview shows.
report::rendered_document render_card_print(db::connection& conn, const QWidget& card_form);

// The builder the print button runs for the card form: the preview of its
// card; a database or layout failure goes to the error report.
void register_card_print();

}  // namespace production
