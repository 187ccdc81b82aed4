#pragma once

// The texts the sales return's referral is answered and logged with, kept
// in this one place until the sales views share their referral rows.

#include "viewers/kit/viewer_frame.h"

namespace viewers::sales::answer_texts {

inline void apply_return_texts(viewer_row& r) {
    r.kind_text = QStringLiteral("مرجوع فروش");
    r.notice_head = QStringLiteral("فاکتور مرجوعي فروش به شماره سريال ");
    r.log_head = QStringLiteral(" فاکتور مرجوعي فروش به شماره سريال ");
    r.viewed_log_head = QStringLiteral(" مرجوع فروش به شماره سريال ");
}

}  // namespace viewers::sales::answer_texts
