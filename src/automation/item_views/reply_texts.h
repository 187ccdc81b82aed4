/*
 * Wordings for the notices, grid captions and log rows of a reply, many of them fragments that are
 * joined with numbers, documents or names. Blanks at the start or end of a fragment are therefore
 * part of the text, and trimming one would run words together.
 */
#pragma once

#include <QString>

// The notices and log words of the item views' reply, as the users know them.
namespace automation::item_views::reply_texts {

// The letter views end it without a blank, the others with one.
inline const QString no_reply_letter = QStringLiteral(" متن پاسخ وارد نشده است ....  ثبت امكان پذير نيست");
inline const QString no_reply_item = QStringLiteral(" متن پاسخ وارد نشده است ....  ثبت امكان پذير نيست ");
// Here the word for "possible" is spelt with the Persian kaf, while the notices above use the
// Arabic one. The two are different characters, so a search or comparison for one spelling does
// not find the other.
inline const QString void_item = QStringLiteral("سند باطل شده است ....  امکان ارجاع مجدد آن وجود ندارد ");
inline const QString no_row_chosen =
    QStringLiteral(" انتخابي صورت نگرفته است براي ارجاع مجدد بايد رديفي انتخاب گردد ");
// Ends in a blank, and the path texts below open with two, so a row number placed between them
// stands apart on both sides.
inline const QString row_error_start = QStringLiteral("خطا در خط ");
inline const QString no_path = QStringLiteral("  مسير مشخص نشده است ....");
inline const QString bad_path = QStringLiteral("  مسير بطور صحيح مشخص نشده است ");
inline const QString folder_path = QStringLiteral("  لطفا فايلي را مشخص نماييد .... ");
inline const QString no_description = QStringLiteral(" توضيحات فايل ارسالي بايد وارد گردد ");
inline const QString no_voice_in_history = QStringLiteral(" صدايي ذخيره نشده است ");
inline const QString pick_file_title = QStringLiteral("لطفا يک فايل انتخاب کنيد");

// The captions of the attachment grids.
inline const QString description_caption = QStringLiteral("توضيحات");
inline const QString copy_out_caption = QStringLiteral("كپي روي كامپيوتر");
inline const QString run_caption = QStringLiteral("اجرا");
inline const QString row_caption = QStringLiteral("رديف");
inline const QString answer_caption = QStringLiteral("پاسخ");
inline const QString choose_caption = QStringLiteral("انتخاب");
inline const QString seek_caption = QStringLiteral("جستجو");
inline const QString path_caption = QStringLiteral("مسير");

inline const QString answered_tail = QStringLiteral(" پاسخ داده شد ");
// This carries its own blanks, so a log row is simply head, document, this text and sender. The
// enclosing namespace has a referred_from as well; qualify the name where both could be found.
inline const QString referred_from = QStringLiteral(" ارجاع شده از ");
inline const QString sent_from = QStringLiteral(" ارسال شده از ");
// Joins a document and a recipient, hence the outer blanks; referred_again below is the same
// action as a text standing alone, without them.
inline const QString referred_again_to = QStringLiteral(" ارجاع مجدد به ");
inline const QString referral_answered = QStringLiteral("پاسخ ارجاع");
inline const QString copy_answered = QStringLiteral("پاسخ رونوشت");
inline const QString referred_again = QStringLiteral("ارجاع مجدد");
inline const QString with_title = QStringLiteral(" با عنوان ");
inline const QString with_subject = QStringLiteral(" با موضوع ");

}  // namespace automation::item_views::reply_texts
