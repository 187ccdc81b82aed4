/*
 * Hands the sheet number over through shared startup state, which must be set before the window
 * opens.
 */
#include "garment/results/outside_sheet_opener.h"

#include "startup/forms/show_form.h"
#include "startup/login_state.h"

namespace garment {

void show_outside_sheet(qint64 serial) {
    startup::to_show().mozd_to_show = double(serial);
    startup::show_form(QStringLiteral("tolid_cloth_mozd"));
}

}  // namespace garment
