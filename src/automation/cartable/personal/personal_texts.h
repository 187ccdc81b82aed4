#pragma once

#include <QString>

// The texts of the send-message window and of the cartable's personal pages
// (phone book, notebook, own documents, settings), as the users know them.
namespace cartable::personal {

inline const QString cr = QStringLiteral("\r");
inline const QString saved_notice = QStringLiteral(" ذخيره شد ");
inline const QString save_tip = QStringLiteral("ذخيره");
inline const QString pick_file_title = QStringLiteral("لطفا يک فايل انتخاب کنيد");
inline const QString pick_folder_title = QStringLiteral("لطفا محل را مشخص نماييد");
inline const QString sure_go_on = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه");

// Paths of files to store.
inline const QString no_path_notice = QStringLiteral(" مسير مشخص نشده است .... ");
inline const QString folder_path_notice = QStringLiteral(" لطفا فايلي را مشخص نماييد .... ");
inline const QString bad_path_notice = QStringLiteral(" مسير بطور صحيح مشخص نشده است .... ");

// The send-message window.
inline const QString messager_caption = QStringLiteral("فرم ارسال پيام");
inline const QString message_subject = QStringLiteral("ارجاع کار");
inline const QString message_priority = QStringLiteral("فوري");
inline const QString message_action = QStringLiteral("لطفا ملاحظه نماييد");
inline const QString message_referral_log_head = QStringLiteral(" مديريت گردش كار  از فرم ارسال پيام به شماره سند ");
inline const QString message_insert_log_head = QStringLiteral(" مديريت گردش كار از فرم ارسال پيام به شماره سند ");
inline const QString no_message_text = QStringLiteral(" متن پيام وارد نشده است .... ");
inline const QString no_message_user = QStringLiteral(" كاربر مشخص نشده است .... ");
inline const QString message_sent = QStringLiteral(" پيام ارسال شد ");
// A cancel that came once the message was stored and delivered: it cannot
// be taken back.
inline const QString message_sent_before_cancel =
    QStringLiteral(" پيام پيش از انصراف ارسال شده بود و ديگر لغو نميشود ");
inline const QString all_users_tip = QStringLiteral("کليه کاربران");

// The notebook.
inline const QString notebook_caption = QStringLiteral("ياداشت روزانه");
inline const QString remind_caption = QStringLiteral("هشدار داده شود");
inline const QString no_date_chosen = QStringLiteral(" لطفا تاريخ را انتخاب نماييد .... ثبت امكان پذير نيست ");
inline const QString no_valid_date = QStringLiteral(" لطفا يك تاريخ معتبر انتخاب نماييد .... ثبت امكان پذير نيست ");
inline const QString note_log_word = QStringLiteral("بروزآوري");

// The phone book.
inline const QString phone_book_caption = QStringLiteral("دفترچه تلفن شخصي");

// Own documents.
inline const QString no_description_notice = QStringLiteral(" لطفا توضيحات فايل را وارد نماييد .... ");
inline const QString save_all_question = QStringLiteral(" آيا شما مطمئن هستيد ؟ ");
inline const QString copy_description_question = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ");
inline const QString copy_description_tip = QStringLiteral("كپي توضيحات");
inline const QString choose_folder_tip = QStringLiteral("انتخاب");
inline const QString import_folder_tip = QStringLiteral("انتقال فايلهاي داخل فولدر به محتواي ضمائم ");
inline const QString folder_failed_notice = QStringLiteral(" اشکالي در انتخاب وجود دارد ");
// "تغداد " n " مورد به ليست اضافه ميگردد ", two returns and the question.
inline QString import_question(int files) {
    return QStringLiteral("تغداد ") + QString::number(files) + QStringLiteral(" مورد به ليست اضافه ميگردد ") + cr + cr +
           copy_description_question;
}

// The settings.
inline const QString settings_save_tip = QStringLiteral("فقط اطلاعات مربوط به آلارم و شخص جايگزين ذخيره ميگردد");
inline const QString no_member_notice =
    QStringLiteral(" دسترسي به فرمهاي درخواست نداريد ") + cr + cr + QStringLiteral("شما کاربر اتوماسيون نيستيد  ");

}  // namespace cartable::personal
