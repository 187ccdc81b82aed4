/*
 * Supplies the captions, notices and questions of the report windows as inline QString constants,
 * so that each is one object shared by the files that include it. The window code shows some as
 * they stand and joins others to a name or an error text, where their outer blanks or a line break
 * separate the parts. The table of paper sizes pairs each paper code with an English name.
 */
#pragma once

#include <QString>

// The texts of the print set-up windows and the report frame, as the system
// writes them (letter forms and blanks included).
namespace tools {

// The report-titles window.
inline const QString tittle_report_caption = QStringLiteral("عنوان گزارشات & امكانات");
// Heads the name3 column, the one the user types into.
inline const QString own_title_caption = QStringLiteral("عنوان مورد نظر");
inline const QString default_title_caption = QStringLiteral("عنوان گزارش");
inline const QString category_caption = QStringLiteral("سرفصل");
// The button itself shows only "...", so this tip is what names its action.
inline const QString default_fill_tip = QStringLiteral("عنوانهاي پيش تعريف شده");
inline const QString titles_help_line1 = QStringLiteral(" قبل از تهيه هر گونه گزارش چاپي بايد اطلاعات اين صفحه پر گردد ");
// Tells the user to fill in the defaults first, then type own titles, then confirm. The order
// matters: a default fill after typing replaces the typed titles.
inline const QString titles_help_line2 = QStringLiteral(" کليد پيش فرض را کليک نماييد در صورتي که مايل به تغيير عنوان گزارشي هستيد عنوان مورد نظر را وارد نماييد و سپس کليد تاييد را کليک نماييد ");
// tittle_report::save shows it only after the commit has succeeded.
inline const QString saved_notice = QStringLiteral(" ذخيره شد ");
inline const QString deleted_notice = QStringLiteral(" حذف شد ");
// The page set-up window.
inline const QString printer_driver_caption = QStringLiteral("تنظيم فرم چاپي");
inline const QString active_layout_caption = QStringLiteral("فرم چاپي فعال");
inline const QString page_shape_frame = QStringLiteral(" شكل صفحه ");
inline const QString portrait_caption = QStringLiteral("عمودي");
inline const QString landscape_caption = QStringLiteral("افقي");
inline const QString paper_frame = QStringLiteral(" نوع كاغذ ");
inline const QString paper_caption = QStringLiteral("نوع كاغذ");
inline const QString paper_name_caption = QStringLiteral("نام ");
// The Persian text says paper length; it belongs to the height of the page set-up, and
// width_caption to the width.
inline const QString height_caption = QStringLiteral("طول كاغذ");
inline const QString width_caption = QStringLiteral("عرض كاغذ");
inline const QString margins_frame = QStringLiteral(" تنظيمات اضلاع ");
inline const QString top_margin_caption = QStringLiteral("فاصله از بالا");
inline const QString bottom_margin_caption = QStringLiteral("فاصله از پايين");
inline const QString right_margin_caption = QStringLiteral("فاصله از راست");
inline const QString left_margin_caption = QStringLiteral("فاصله از چپ");
// Worded as a removal: choosing it means the system date and time are left out of the printout.
inline const QString print_date_off_caption = QStringLiteral("حذف تاريخ و زمان سيستمي از گزارشات چاپي");
// The limit is spelled out in the text, so changing the limit means changing this sentence too.
inline const QString paper_too_large_notice = QStringLiteral(" طول و عرض كاغذ حداكثر 32767 مي تواند باشد ");
inline const QString delete_layout_caption = QStringLiteral("حذف الگوي گزارش فرم چاپي فعال");
// What the page set-up window shows.
inline const QString state_general = QStringLiteral(" فرم چاپي فعال وجود ندارد اطلاعات عمومي تنظيمات گزارشات چاپي نمايش داده ميشود ");
// For an active layout with a page set-up row of its own.
inline const QString state_own_row = QStringLiteral(" فرم چاپي فعال وجود دارد اطلاعات تنظيمات گزارشات چاپي فرم فعال نمايش داده ميشود ");
// For an active layout without its own row: the text says that the general settings are shown
// instead.
inline const QString state_no_own_row = QStringLiteral(" فرم چاپي فعال وجود دارد اطلاعات تنظيمات گزارشات چاپي فرم فعال وجود ندارد اطلاعات عمومي تنظيمات گزارشات چاپي نمايش داده ميشود ");
// The questions before a page set-up is saved.
inline const QString ask_save_general = QStringLiteral(" فرم چاپي فعال وجود ندارد مشخصه هاي روي صفحه بصورت اطلاعات عمومي تنظيمات گزارشات چاپي ذخيره ميشود ..... ادامه ");
// Announces a row for the active layout alone. Once it exists, setup_report loads it instead of
// "main", so later changes to the general set-up no longer reach that layout.
inline const QString ask_save_own = QStringLiteral(" فرم چاپي فعال وجود دارد مشخصه هاي روي صفحه بصورت اطلاعات اختصاصي فرم چاپي فعال ذخيره ميشود ..... ادامه ");
// The report frame.
inline const QString title_prefix = QStringLiteral(" گزارش ");
// The blank at the end separates the prefix from the year put after it.
inline const QString fiscal_year_prefix = QStringLiteral(" سال مالي ");
// This text and the next two say "without" classification, grouping or goods totals;
// all_stocks_text stands for every warehouse.
inline const QString no_tabag_text = QStringLiteral("بدون طبقه بندي");
inline const QString no_group_text = QStringLiteral("بدون گروه بندي");
inline const QString no_part_mix_text = QStringLiteral("بدون مجموع كالا");
inline const QString all_stocks_text = QStringLiteral("كليه انبارها");
// A layout file that cannot be read: the built-in layout prints in its place.
inline const QString faulty_layout_notice = QStringLiteral(" فايل LAYOUT چاپي معتبر نيست و LAYOUT اصلي برنامه چاپ ميشود ");
// ... and when there is no built-in layout either, nothing prints.
inline const QString unreadable_layout_notice = QStringLiteral(" فايل LAYOUT چاپي معتبر نيست و گزارش چاپ نميشود ");

// The paper sizes of the page set-up, by paper code, in list order.
struct paper_entry {
    // The codes follow the Windows DMPAPER numbering, where A4 is 9, so they cannot be renumbered
    // freely. With 256 the page takes the custom height and width.
    int code;
    // Points to a string literal, which lives as long as the program and is not freed.
    const char* name;
};
// A position is not a code: code 1 stands at index 0 and code 41 at index 40, but index 41 holds
// 256. Look entries up by code, not by size, since codes 3 and 17 are both 11 x 17 in.
inline constexpr paper_entry paper_sizes[] = {
    {1, "Letter, 8 1/2 x 11 in"},
    {2, "Letter Small, 8 1/2 x 11 in"},
    {3, "Tabloid, 11 x 17 in"},
    {4, "Ledger, 17 x 11 in"},
    {5, "Legal, 8 1/2 x 14 in"},
    {6, "Statement, 5 1/2 x 8 1/2 in"},
    {7, "Executive, 7 1/2 x 10 1/2 in"},
    {8, "A3, 297 x 420 mm"},
    {9, "A4, 210 x 297 mm"},
    {10, "A4 Small, 210 x 297 mm"},
    {11, "A5, 148 x 210 mm"},
    {12, "B4, 250 x 354 mm"},
    {13, "B5, 182 x 261 mm"},
    {14, "Folio, 8 1/2 x 13 in"},
    {15, "Quarto, 215 x 275 mm"},
    {16, "10 x 14 in"},
    {17, "11 x 17 in"},
    {18, "Note, 8 1/2 x 11 in"},
    {19, "Envelope #9, 3 7/8 x 8 7/8 in"},
    {20, "Envelope #10, 4 1/8 x 9 1/2 in"},
    {21, "Envelope #11, 4 1/2 x 10 3/8 in"},
    {22, "Envelope #12, 4 1/2 x 11 in"},
    {23, "Envelope #14, 5 x 11 1/2 in"},
    {24, "C size sheet"},
    {25, "D size sheet"},
    {26, "E size sheet"},
    {27, "Envelope DL, 110 x 220 mm"},
    {28, "Envelope C3, 324 x 458 mm"},
    {29, "Envelope C4, 229 x 324 mm"},
    {30, "Envelope C5, 162 x 229 mm"},
    {31, "Envelope C6, 114 x 162 mm"},
    {32, "Envelope C65, 114 x 229 mm"},
    {33, "Envelope B4, 250 x 353 mm"},
    {34, "Envelope B5, 176 x 250 mm"},
    {35, "Envelope B6, 176 x 125 mm"},
    {36, "Envelope, 110 x 230 mm"},
    {37, "Envelope Monarch, 3 7/8 x 7 1/2 in"},
    {38, "Envelope, 3 5/8 x 6 1/2 in"},
    {39, "U.S. Standard Fanfold, 14 7/8 x 11 in"},
    {40, "German Standard Fanfold, 8 1/2 x 12 in"},
    {41, "German Legal Fanfold, 8 1/2 x 13 in"},
    {256, "User Defined"},
};

// Saved reports and the layout designer.
inline const QString load_report_caption = QStringLiteral("ليست گزارشات ذخيره شده");
inline const QString viewer_caption = QStringLiteral("نمايش گزارش ذخيره شده");
// Tells the user that the name may be Persian or Latin; report_name_problem accordingly does not
// test the alphabet.
inline const QString save_report_label = QStringLiteral("در صورت نياز نام گزارش را به فارسي و يا لاتين ميتوانيد تغيير دهيد");
// With file_made it frames a file name, as in "file X was created"; the outer blanks keep the
// words apart.
inline const QString file_word = QStringLiteral(" فايل ");
inline const QString file_made = QStringLiteral(" ايجاد گرديد ");
// The doubled backslash is a single one on screen. The names "." and ".." are refused with this
// text too.
inline const QString report_name_refused = QStringLiteral(" نام گزارش نبايد شامل علامتهاي / و \\ و يا نويسه هاي كنترلي باشد ");
// save_report_file adds the error's own message on a second line.
inline const QString report_not_saved = QStringLiteral(" گزارش ذخيره نشد ");
// Covers both a damaged file and one that is not of this system; the line added below it carries
// the detail.
inline const QString saved_report_refused = QStringLiteral(" اين فايل گزارش ذخيره شده سالم نيست و يا متعلق به اين سيستم نمي باشد ");
// Used by ok_cancel_row for both saved-report windows. The report-titles window writes the same
// word in its own code, so a change here does not reach it.
inline const QString ok_caption = QStringLiteral("تاييد");
inline const QString cancel_caption = QStringLiteral("انصراف");

}  // namespace tools
