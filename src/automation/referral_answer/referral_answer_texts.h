#pragma once

#include <QString>

namespace referral_answer::texts {

inline const QString confirm_box = QStringLiteral("تاييد سند");
inline const QString refuse_box = QStringLiteral("عدم تاييد سند");
// The replies the two boxes put into the reply box.
inline const QString confirmed_reply = QStringLiteral("سند تاييد شد");
inline const QString refused_reply = QStringLiteral("عدم تاييد سند");
inline const QString question = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ");
inline const QString cannot_save = QStringLiteral("\r\r") + QStringLiteral("  ثبت امكان پذير نيست");
inline const QString choose_a_box =
    QStringLiteral(" گزينه تاييد سند و يا عدم تاييد سند بايد انتخاب گردد ") + cannot_save;
inline const QString no_reply = QStringLiteral(" متن پاسخ وارد نشده است ") + cannot_save;
// The item was answered meanwhile (from another window or workstation).
inline const QString answered_already = QStringLiteral(" به اين مورد قبلا پاسخ داده شده است ") + cannot_save;
// The item was recalled by its sender meanwhile: its inbox row is gone.
inline const QString recalled_already = QStringLiteral(" اين مورد توسط فرستنده حذف شده است ") + cannot_save;
inline const QString urgent = QStringLiteral("فوري");
inline const QString answered_word = QStringLiteral("پاسخ");
inline const QString answered_tail = QStringLiteral(" پاسخ داده شد ");
inline const QString sent_from = QStringLiteral(" ارسال شده از ");
inline const QString referred_from = QStringLiteral(" ارجاع شده از ");
inline const QString save_and_close = QStringLiteral("ذخيره و خروج");
inline const QString recipient_reply = QStringLiteral("پاسخ گيرنده");

}  // namespace referral_answer::texts
