#pragma once

// The referral side of the three sales views (the pro-forma, the customer
// request and the sales return): what each answers and logs with, its
// referral chain, save history and scanned pages, as rows of the viewer
// kit. The three differ only in these values; the reply itself is the
// kit's.
//
//     viewers::viewer_row row = viewers::proforma::sales_viewer_row(sales_document::pro_forma);

#include "viewers/kit/viewer_frame.h"

namespace viewers::proforma {

enum class sales_document { pro_forma, customer_request, sales_return };

// The kit's row of the view of `which`: its form, caption and entry value,
// the referral kind (27, 26, 25) with the cartable's kind text, the heads of
// the reply notice and of the viewed and answered log rows (the numbers in
// the logs with their sign place), its first page tab and its save history
// in forosh_sanad_save (kinds 23, 22, 21).
viewer_row sales_viewer_row(sales_document which);

}  // namespace viewers::proforma
