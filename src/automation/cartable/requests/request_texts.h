/*
 * Holds the Persian captions, tips, refusals and sentence pieces of the request pages as shared
 * constants. The variables are inline, so the whole program shares one object of each, however
 * many sources include the header. The lists and the joined strings are built at program start, in
 * the order written here. Texts that look alike often differ in a blank, a dot or a letter form,
 * so replacing one by its neighbour changes what the user reads.
 */
#pragma once

#include <QString>
#include <QStringList>

// The request sheets' own texts, byte for byte.
namespace cartable::requests {

// A lone carriage return, without a line feed. It has to stand above the strings that join it,
// since they are built at start from its value; two in a row leave an empty line between two
// sentences.
inline const QString cr = QStringLiteral("\r");

// The pages of SSTab2, in their order.
inline const QStringList page_captions = {
    QStringLiteral("درخواست مرخصي"),   QStringLiteral("درخواست مساعده"), QStringLiteral("درخواست وام"),
    QStringLiteral("درخواست"),         QStringLiteral("درخواست ماموريت"), QStringLiteral("درخواست وجه"),
    QStringLiteral("درخواست کالا"),    QStringLiteral("درخواست خريد ")};
// Runs parallel to page_captions: entry i refuses the page that caption i names, so index 2 is the
// loan page in both. A page added, removed or moved in one list has to change in the other as
// well.
inline const QStringList page_refusals = {
    QStringLiteral(" دسترسي به فرم درخواست مرخصي نداريد "), QStringLiteral(" دسترسي به فرم درخواست مساعده نداريد "),
    QStringLiteral(" دسترسي به فرم درخواست وام نداريد "),   QStringLiteral(" دسترسي به فرم درخواست نداريد "),
    QStringLiteral(" دسترسي به فرم درخواست ماموريت نداريد "), QStringLiteral(" دسترسي به فرم درخواست وجه نداريد "),
    QStringLiteral(" دسترسي به فرم درخواست کالا نداريد "),  QStringLiteral(" دسترسي به فرم درخواست خريد نداريد ")};
// Refuses all the request forms at once, because the user is not an automation user, where
// page_refusals speak of one form each.
inline const QString no_member = QStringLiteral(" دسترسي به فرمهاي درخواست نداريد ") + cr + cr +
                                 QStringLiteral("شما کاربر اتوماسيون نيستيد  ");

// Entitled, sick, unpaid and incentive leave. An index into the list names a kind by its place, so
// a new kind goes at the end if existing indexes are to keep their meaning.
inline const QStringList leave_kinds = {QStringLiteral("استحقاقي"), QStringLiteral("استعلاجي"),
                                        QStringLiteral("بدون حقوق"), QStringLiteral("تشويقي")};

inline const QString send_tip = QStringLiteral(" ارسال درخواست ");
inline const QString subject_caption = QStringLiteral("موضوع");
inline const QString copy_tip = QStringLiteral("کپي ");
inline const QString show_file_tip = QStringLiteral("نمايش محتواي فايل");
inline const QString no_right = QStringLiteral(" دسترسي نداريد ");
inline const QString pick_file_title = QStringLiteral("لطفا يک فايل انتخاب کنيد");

// Checks shared by the pages.
inline const QString no_person = QStringLiteral(" كد پرسنلي وارد نشده است . ");
// For a code that was entered but is not correct; no_person is for one that was not entered.
inline const QString bad_person = QStringLiteral(" كد پرسنلي صحيح وارد نشده است . ");
inline const QString no_duration = QStringLiteral(" مدت وارد نشده است . ");
inline const QString no_date = QStringLiteral(" تاريخ وارد نشده است . ");
// The same words as no_date without the closing full stop.
inline const QString no_date_mission = QStringLiteral(" تاريخ وارد نشده است ");
inline const QString dates_reversed = QStringLiteral(" تاريخ ابتدا از تاريخ انتها بزرگتر است . ");
inline const QString no_subject = QStringLiteral(" موضوع وارد نشده است ....  ثبت امكان پذير نيست ");
// Differs from no_subject by a single blank: one after the dots here, two there. The recipients'
// pair below differs in the same way.
inline const QString no_subject_loan = QStringLiteral(" موضوع وارد نشده است .... ثبت امكان پذير نيست ");
// The purchase wording puts an empty line, made of two cr, where the other two have dots.
inline const QString no_subject_purchase =
    QStringLiteral(" موضوع وارد نشده است ") + cr + cr + QStringLiteral(" ثبت امكان پذير نيست ");
inline const QString no_recipients = QStringLiteral(" گيرنده مشخص نشده است ....  ثبت امكان پذير نيست ");
inline const QString no_recipients_loan = QStringLiteral(" گيرنده مشخص نشده است .... ثبت امكان پذير نيست ");
inline const QString no_recipients_purchase =
    QStringLiteral(" گيرنده مشخص نشده است ") + cr + cr + QStringLiteral(" ثبت امكان پذير نيست ");
// Says just that the recipient is not given, without adding that saving is impossible as
// no_recipients does.
inline const QString blank_recipient = QStringLiteral(" گيرنده مشخص نشده است ");
inline const QString bad_path = QStringLiteral(" مسير بطور صحيح مشخص نشده است ");
// Asks for a file to be named, where bad_path says that the path is not given correctly.
inline const QString folder_path = QStringLiteral(" لطفا فايلي را مشخص نماييد ");

inline const QString no_leave_kind = QStringLiteral(" نوع مرخصي وارد نشده است . ");
inline const QString no_advance_kind = QStringLiteral(" نوع مساعده وارد نشده است . ");
inline const QString no_advance_amount = QStringLiteral(" مبلغ مساعده وارد نشده است . ");
inline const QString no_loan_kind = QStringLiteral(" نوع وام وارد نشده است . ");
inline const QString no_loan_amount = QStringLiteral(" مبلغ وام وارد نشده است . ");
inline const QString no_instalments = QStringLiteral(" تعداد اقساط وارد نشده است . ");
inline const QString no_mission_kind = QStringLiteral(" نوع ماموريت وارد نشده است . ");
inline const QString no_request_text = QStringLiteral(" متن درخواست وارد نشده است ....  ثبت امكان پذير نيست ");
inline const QString no_money = QStringLiteral(" مبلغ درخواستي وارد نشده است ");

// The goods and purchase requests.
inline const QString no_unit = QStringLiteral(" واحد درخواست کننده وارد نشده است ");
inline const QString no_requester = QStringLiteral(" شخص درخواست کننده وارد نشده است ");
// Goods are spelled here with the Arabic kaf, but with the Persian one in page_captions. The two
// look the same and compare unequal, so a search for one spelling does not find the other.
inline const QString no_parts = QStringLiteral(" كالايي وارد نشده است .... ثبت امكان پذير نيست  ");
inline const QString no_parts_purchase =
    QStringLiteral(" كالايي وارد نشده است ") + cr + cr + QStringLiteral(" ثبت امكان پذير نيست  ");
// Ends in a blank so that a line number can follow, and the line_ texts below begin with one:
// line_error, "2" and line_no_quantity join into a sentence with single blanks.
inline const QString line_error = QStringLiteral("خطا در خط ");
inline const QString line_bad_part = QStringLiteral(" كالا بطور صحيح وارد نشده است . ");
inline const QString line_no_center = QStringLiteral(" مركز وارد نشده است مشخص نمودن مركز الزامي ميباشد ");
inline const QString line_no_projeh = QStringLiteral(" پروژه وارد نشده است مشخص نمودن پروژه الزامي ميباشد ");
inline const QString line_no_gharar = QStringLiteral(" قرارداد وارد نشده است مشخص نمودن قرارداد الزامي ميباشد ");
inline const QString line_bad_gharar = QStringLiteral(" شماره قرارداد ثبت نشده ميباشد . ");
inline const QString line_no_quantity = QStringLiteral(" تعداد درخواست وارد نشده است . ");

// The sentences.
inline const QString i_am = QStringLiteral("اينجانب ");
// Ends a sentence that asks for something; rials_from_you is the same ending with the currency in
// front, to follow an amount directly.
inline const QString from_you = QStringLiteral(" را از حضرتعالي دارم ");
inline const QString for_duration = QStringLiteral(" بمدت ");
inline const QString days_word = QStringLiteral(" روز ");
inline const QString hours_word = QStringLiteral(" ساعت ");
inline const QString minutes_word = QStringLiteral(" دقيقه ");
inline const QString from_date = QStringLiteral(" از تاريخ ");
inline const QString to_date = QStringLiteral(" تا تاريخ ");
inline const QString of_amount = QStringLiteral(" بمبلغ ");
inline const QString rials_from_you = QStringLiteral(" ريال را از حضرتعالي دارم ");
// Stands between two numbers: the amount before it and the count of instalments after it.
inline const QString rials_in_instalments = QStringLiteral(" ريال با تعداد اقساط ");
inline const QString money_word = QStringLiteral(" درخواست مبلغ ");
// The three labels end in a colon and a blank, and the name or number comes straight after.
inline const QString centre_line = QStringLiteral(" نام مرکز : ");
inline const QString project_line = QStringLiteral(" نام پروژه : ");
inline const QString contract_line = QStringLiteral(" شماره قرارداد : ");
inline const QString sent_text_head = QStringLiteral("متن ارسالي بصورت زير ميباشد ");
inline const QString are_you_sure = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ");
inline const QString sent_notice = QStringLiteral(" ارسال شد ");

// The logs.
inline const QString serial_word = QStringLiteral(" شماره سريال ");
inline const QString money_log = QStringLiteral(" فرم ثبت درخواست مبلغ كد پرسنلي ");
inline const QString from_cartable = QStringLiteral(" از کاتابل ايجاد گرديد ");

}  // namespace cartable::requests
