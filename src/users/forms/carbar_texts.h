/*
 * Supplies the users form with its Persian captions, tips and notices, plus two Latin strings that
 * are not sentences, a column caption and a help key. Being inline const, a constant is one object
 * shared by the translation units that include the header, and QStringLiteral lays its characters
 * out at compile time. Spelling is part of the value: both kaf letters, ك and ک, occur, sometimes
 * within one text, and many notices begin and end with a space.
 */
#pragma once

#include <QString>

// The texts of the users form, letter for letter as the sibling programs
// show them.
namespace users_forms {

// The ampersand is plain in a window title, but Qt takes it as a shortcut marker in button, menu
// and tab texts, where it has to be doubled to show.
inline const QString carbar_caption = QStringLiteral("تعريف كاربر & امكانات");
inline const QString page_entry_caption = QStringLiteral("ورود اطلاعات");
inline const QString page_rights_caption = QStringLiteral("دسترسي ها");
inline const QString page_reports_caption = QStringLiteral("دسترسي به گزارشات");

// Grid columns and the tick tools.
inline const QString tick_column_caption = QStringLiteral("انتخاب");
inline const QString rights_column_caption = QStringLiteral("ليست امكانات");
inline const QString reports_column_caption = QStringLiteral("ليست گزارشات");
inline const QString hidden_column_caption = QStringLiteral("list2");
inline const QString tick_tab_tip = QStringLiteral("تاييد کليه گزينه هاي مورد انتخاب شده");
// The clearing tips are the ticking tips with a leading space and a word of negation, so a change
// of wording belongs in both.
inline const QString clear_tab_tip = QStringLiteral(" عدم تاييد کليه گزينه هاي مورد انتخاب شده");
inline const QString tick_reports_tip = QStringLiteral("تاييد کليه گزارشات");
inline const QString clear_reports_tip = QStringLiteral(" عدم تاييد کليه گزارشات");
inline const QString grant_all_caption = QStringLiteral("کليه دسترسي ها");

// The fields of the first page.
inline const QString serial_label = QStringLiteral("کد كاربر");
inline const QString name_label = QStringLiteral("نام كاربر");
inline const QString pass_word_label = QStringLiteral("رمز عبور");
inline const QString company_label = QStringLiteral("نام شركت");
// Same text as company_label; user_company_column reads alike but is spelled with the other kaf,
// so comparing those two strings finds them unequal.
inline const QString company_name_column = QStringLiteral("نام شركت");
inline const QString company_code_column = QStringLiteral("كد شركت");
inline const QString computer_name_label = QStringLiteral("نام کامپيوتر");
inline const QString zoom_label = QStringLiteral("بزرگنمايي");
// The caption reads "inactive", the reverse of the constant's name, so to the reader a tick beside
// it means switched off.
inline const QString active_label = QStringLiteral("غير فعال");
inline const QString message_label = QStringLiteral("پيغام پذير");
inline const QString backup_place_label = QStringLiteral("محل قرار گرفتن فايلهاي پشتيباني");
inline const QString backup_place_tip = QStringLiteral("مسير پشتيباني بايد مسير موجود در کامپيوتر شبکه باشد");
inline const QString user_name_column = QStringLiteral("نام کاربر");
inline const QString user_company_column = QStringLiteral("نام شرکت");
inline const QString user_code_column = QStringLiteral("کد کاربر");
inline const QString folder_prompt = QStringLiteral("لطفا محل را مشخص نماييد");
inline const QString help_tip = QStringLiteral("راهنماي نرم افزار");
inline const QString find_tip = QStringLiteral("انتخاب");
inline const QString help_key = QStringLiteral("CARBAR");

// Activity in the area logs.
inline const QString activity_hasab = QStringLiteral(" كاربر در حسابداري مالي داراي گردش ميباشد ");
inline const QString activity_nagad = QStringLiteral(" كاربر در نقدينگي داراي گردش ميباشد ");
inline const QString activity_bojeh = QStringLiteral(" كاربر در کنترلهاي مالي و اعتبارات داراي گردش ميباشد ");
// Speaks of warehouse documents, while activity_anbar speaks of the accounting documents of the
// warehouse; swapping the two would name the wrong area.
inline const QString activity_stock = QStringLiteral(" كاربر در اسناد انبارداري داراي گردش ميباشد ");
inline const QString activity_anbar = QStringLiteral(" كاربر در اسناد حسابداري انبار داراي گردش ميباشد ");
inline const QString activity_sale = QStringLiteral(" كاربر در اسناد فروش  داراي گردش ميباشد ");
inline const QString activity_kharid = QStringLiteral(" كاربر در اسناد خريد  داراي گردش ميباشد ");
inline const QString activity_amval = QStringLiteral(" كاربر در اسناد اموال داراي گردش ميباشد ");
inline const QString activity_dabir = QStringLiteral(" كاربر در دبيرخانه و پيگيري مكاتبات داراي گردش ميباشد ");
inline const QString activity_tolid = QStringLiteral(" كاربر در ساخت و توليد داراي گردش ميباشد ");
inline const QString activity_person = QStringLiteral(" كاربر در پرسنلي و حقوق دستمزد داراي گردش ميباشد ");
inline const QString activity_gharar = QStringLiteral(" كاربر در قراردادها داراي گردش ميباشد ");

// Refusals and questions of the save.
inline const QString rename_question_first = QStringLiteral(" كاربر داراي سابقه  ثبت ميباشد امكان تغيير نام  كاربر وجود ندارد ");
// Second line of the message begun by rename_question_first: after the news that a user with
// recorded activity cannot be renamed, it offers to save the other details. Neither half makes
// sense alone.
inline const QString rename_question_last = QStringLiteral(" در صورت تمايل به ثبت ساير مشخصات كليد تاييد را كليك نماييد ");
// The 4 is written into the text: five characters pass, four do not. It has to follow the length
// rule if that changes.
inline const QString short_password_first = QStringLiteral(" كلمه عبور بايد بيشتر از 4 کارکتر باشد ");
inline const QString short_password_last = QStringLiteral(" امكان ذخيره آن وجود ندارد ");
inline const QString name_taken_first = QStringLiteral(" كاربري با اين نام در اين شركت تعريف شده است ");
inline const QString name_taken_last = QStringLiteral(" امكان تعريف مجدد با اين نام وجود ندارد ");
inline const QString no_name_notice = QStringLiteral(" نام كاربر وارد نشده است .... ");
inline const QString no_password_notice = QStringLiteral(" رمز عبور وارد نشده است .... ");
inline const QString no_company_notice = QStringLiteral(" نام شركت وارد نشده است .... ");
inline const QString no_right_notice = QStringLiteral(" دسترسي انتخاب نشده است .... ");
inline const QString password_taken_notice = QStringLiteral(" اين رمز عبور براي اين شركت قبلا ثبت شده ميباشد .... ثبت امكان پذير نيست ");
// Ends in a space so that the user's name can follow directly.
inline const QString log_attach_prefix = QStringLiteral(" تعريف كاربر با نام ");

}  // namespace users_forms
