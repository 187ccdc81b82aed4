/*
 * Holds the menu tree, the toolbar row and the export choices as constant tables and hands them
 * out as read-only views. The menu is a flat list in display order whose nesting comes only from
 * each row's level, so a row's position matters as much as its text. The toolbar is a plain
 * left-to-right row. Names in both tables tie the rows to code elsewhere: the partner card asks
 * for menu_file_real by name, and the window class has fields named after several toolbar
 * controls. Renaming a row therefore means changing its users too.
 */
#include "main_window/menu_table.h"

// The menu tree and the toolbar as data: the window builds both from these
// rows, so a name, a caption or a form is changed here and nowhere else.

namespace main_window {

namespace {

// A row belongs to the nearest earlier row of a lower level. For example, menu_tolid_tamam (level
// 1) is followed by level 2 rows, so it is a sub-menu holding the monthly and periodic items with
// a line between them; the next level 1 separator closes it and draws its line in the parent menu.
// A separator therefore needs the level of the menu it divides, or it would end a sub-menu early.
// The workshop items without a form, such as menu_tolid_daily_casting, have no deeper rows either,
// so they are plain items that open nothing. Keep each name unique, since items are looked up by
// it.
const menu_entry menu_entries_table[] = {
    {0, "menu_tolid", "تـولـيـد", ""},
    {1, "menu_tolid_tolid", "كارت توليد", "tolid_generate"},
    {1, "", "", ""},
    {1, "menu_tolid_program", "برنامه توليد", "tolid_program"},
    {1, "", "", ""},
    {1, "menu_tolid_tamam", "محاسبه قيمت تمام شده", ""},
    {2, "menu_tolid_tamam_month", "محاسبه قيمت تمام شده ماهيانه", "tolid_calc"},
    {2, "", "", ""},
    {2, "menu_tolid_tamam_doreh", "محاسبه قيمت تمام شده دوره اي", "tolid_calc_doreh"},
    {1, "", "", ""},
    {1, "menu_tolid_daily", "برنامه ريزي و كنترل توليد", ""},
    {2, "menu_tolid_daily_gelvar", "سيم و كابل", "tolid_report_gelvar"},
    {2, "", "", ""},
    {2, "menu_tolid_daily_kimbel", "توليد پوشاك", "tolid_report_kimbal"},
    // Until the garment workshop's report tree opens it.
    {2, "menu_tolid_daily_kimbel_boresh", "اطلاعات واحد برشكاري", "tolid_cloth_boresh"},
    {2, "menu_tolid_daily_kimbel_dokht_riz", "اطلاعات واحد طراحي", "tolid_cloth_dokht_riz"},
    {2, "", "", ""},
    {2, "menu_tolid_daily_casting", "ريخته گري", ""},
    {2, "", "", ""},
    {2, "menu_tolid_daily_chemical", "شيميايي و دارويي", ""},
    {2, "", "", ""},
    {2, "menu_tolid_daily_medical", "تجهيزات پزشكي", ""},
    {2, "", "", ""},
    {2, "menu_tolid_daily_feed", "خوراك دام", ""},
    {2, "", "", ""},
    {2, "menu_tolid_daily_food", "پخت غذا", ""},
    {1, "", "", ""},
    {1, "menu_tolid_tamam_virtual", "محاسبه قيمت تمام شده برآوردي", "tolid_calc_virtual"},
    {1, "", "", ""},
    {1, "menu_tolid_unfinal", "غير قطعي نمودن", ""},
    {2, "menu_1111111111111", "غير قطعي نمودن برگه هاي توليد", "tolid_unfinal"},
    {2, "", "", ""},
    {2, "menu_22222222222", "غير قطعي نمودن محصولات", "tolid_product_unfinal"},
    {1, "menu_tolid_carbar", "كنترل كاربران", "tolid_carbar_control"},
    {1, "", "", ""},
    {1, "menu_tolid_setup", "تنظيمات سيستم توليد", "tolid_setup"},
    {1, "", "", ""},
    {1, "menu_tolid_base", "اطلاعات پايه توليد", "tolid_base"},
    {1, "", "", ""},
    {1, "menu_tolid_report", "گزارشات توليد", "tolid_report"},
    {1, "menu_tolid_report_modir", "گزارشات مديريت توليد", ""},
    {0, "menu_file", "اشخاص تجاري", ""},
    {1, "menu_file_real", "اشخاص حقيقي", "FILE_real"},
    {1, "", "", ""},
    {1, "menu_file_unreal", "اشخاص حقوقي", "FILE_unreal"},
    {1, "", "", ""},
    {1, "menu_file_collection", "مجموع اشخاص", "file_collection"},
    {1, "", "", ""},
    {1, "menu_file_amal", "جمع عمليات اشخاص", "file_amal"},
    {1, "", "", ""},
    {1, "menu_file_setup", "تنظيمات اشخاص تجاري", "file_setup"},
    {1, "", "", ""},
    {1, "menu_file_base", "اطلاعات پايه اشخاص تجاري", "file_base"},
    {0, "menu_monshi", "منشي", ""},
    {1, "menu_monshi_tel", "دفتر تلفن", "monshi_tel"},
    {1, "", "", ""},
    {1, "menu_monshi_rozaneh_in", "ثبت تماسهاي تلفني به شركت", "monshi_rozaneh_in"},
    {1, "menu_monshi_rozaneh_out", "ثبت تماسهاي تلفني از شركت", "monshi_rozaneh_out"},
    {1, "", "", ""},
    {1, "menu_monshi_hozor", "ثبت مراجعات حضوري", "monshi_hozor"},
    {1, "menu_monshi_gharar", "ثبت قرارهاي ملاقات", "monshi_gharar"},
    {1, "", "", ""},
    {1, "menu_monshi_rozaneh_book", "دفتر منشي", "monshi_rozaneh_book"},
    {1, "", "", ""},
    {1, "menu_monshi_caller_id", "دفتر دستگاه Caller ID", "monshi_caller_id"},
    {0, "menu_amkan", "امكانات", ""},
    {1, "menu_company", "شركتها", ""},
    {2, "menu_amkan_companys", "تعريف شركت", "company"},
    {2, "", "", ""},
    {2, "menu_amkan_company_collection", "تعريف مجموع شركتها", "company_collection"},
    {1, "MENU_CENTER", "مراكز", ""},
    {2, "menu_amkan_centers", "تعريف مركز هزينه", "center"},
    {2, "", "", ""},
    {2, "menu_amkan_center_collection", "تعريف مجموع مراكز", "center_collection"},
    {2, "", "", ""},
    {2, "menu_amkan_center_amal", "جمع عمليات مراكز", "center_amal"},
    {2, "", "", ""},
    {2, "MENU_amkan_CENTER_SETUP", "تنظيمات مراكز", "center_setup"},
    {1, "menu_projehs", "پروژه ها", ""},
    {2, "menu_amkan_projeh", "تعريف پروژه", "projeh"},
    {2, "", "", ""},
    {2, "menu_amkan_projeh_collection", "تعريف مجموع پروژه ها", "projeh_collection"},
    {2, "", "", ""},
    {2, "menu_amkan_projeh_amal", "جمع عمليات پروژه ها", "projeh_amal"},
    {2, "", "", ""},
    {2, "MENU_amkan_PROJEH_SETUP", "تنظيمات پروژه ها", "projeh_setup"},
    {1, "", "", ""},
    {1, "menu_amkan_carbar", "تعريف كاربر", "carbar"},
    {1, "", "", ""},
    {1, "menu_amkan_control_carbar", "كنترل كاربران", "carbar_control"},
    {1, "", "", ""},
    {1, "menu_amkan_company_change", "تغيير شركت فعال", "company_change"},
    {1, "menu_amkan_new_daftar", "تغيير سال مالي ", "new_daftar"},
    {1, "", "", ""},
    {1, "menu_amkan_new_year", "انتقال اطلاعات پايه", ""},
    {2, "menu_amkan_new_year_daftar", "به سال مالي ديگر", "new_year"},
    {2, "", "", ""},
    {2, "menu_amkan_new_year_company", "به شركت فعال ديگر", "new_year_company"},
    {2, "", "", ""},
    {2, "menu_amkan_new_server", "به سرور ديگر", "new_server"},
    {1, "", "", ""},
    {1, "menu_amkan_backup", "ايجاد پشتيباني از اطلاعات", "BACKUP_system"},
    {1, "", "", ""},
    {1, "menu_amkan_tittle_report", "عنوان گزارشات", "tittle_report"},
};
// Row order is screen order, while picture numbers follow the picture list: sortdown uses 1 and
// sortup 2 though they stand near the end, so a row can be moved without touching its picture
// number. Widths are twips, 1440 to the inch; at 96 dots per inch 15 twips make one pixel, so 375
// is 25 pixels and 975 is 65. The three boxes and two choices share their names with the window's
// line edits and combo boxes. An empty form means that a press opens no form through this table;
// printer and search, for instance, need handling by name.
const toolbar_entry toolbar_entries_table[] = {
    {"active_year", "سال مالي جاري", control_kind::box, 375, 0, "information"},
    {"MESSAGE_CARBAR", "ارسال پيام و فايلهاي اطلاعاتي", control_kind::button, 375, 17, "messager"},
    {"timer", "رسم نمودار", control_kind::button, 375, 8, ""},
    {"printer", "گزارش چاپي", control_kind::button, 375, 11, ""},
    {"print_driver", "تنظيمات گزارشات چاپي", control_kind::button, 375, 12, "printer_driver"},
    {"menu_dialer", "امكانات جديد", control_kind::button, 375, 19, "help_system_new"},
    {"designer", "طراحي فرم چاپي", control_kind::button, 375, 14, ""},
    {"font", "تغيير فونت", control_kind::button, 375, 16, ""},
    {"report_export", "فرمتهاي خروجي", control_kind::choice, 975, 0, ""},
    {"help", "راهنماي سيستم", control_kind::button, 375, 15, ""},
    {"SOUND", "پيامها و فايلهاي رسيده", control_kind::button, 375, 18, "payam"},
    {"list_form", "فرمهاي فعال", control_kind::choice, 975, 0, ""},
    {"save_attrib_grid", "ذخيره الگوي گزارش", control_kind::button, 375, 7, ""},
    {"clear_attrib_grid", "حذف الگوي گزارش", control_kind::button, 375, 6, ""},
    {"search", "جستجو", control_kind::button, 375, 4, ""},
    {"filter", "فيلتر", control_kind::button, 375, 3, ""},
    {"sortdown", "سورت معكوس", control_kind::button, 375, 1, ""},
    {"sortup", "سورت مستقيم", control_kind::button, 375, 2, ""},
    {"rec_count", "جمع خطوط", control_kind::box, 495, 0, ""},
    {"rec_no", "شماره خط", control_kind::box, 495, 0, ""},
    {"sum", "جمع ستون", control_kind::button, 375, 0, ""},
    {"replication", "Replication", control_kind::button, 375, 0, ""},
    {"Certificate", "گواهينامه امنيتي", control_kind::button, 375, 0, ""},
    {"sms", "ارسال پيام کوتاه", control_kind::button, 450, 0, ""},
    {"email", "ارسال ايميل", control_kind::button, 375, 0, ""},
    {"fax", "ارسال فکس", control_kind::button, 375, 0, ""},
    {"update", "بروزآوري بانک اطلاعاتي", control_kind::button, 860, 0, "update_database"},
    {"dashbord", "داشبورد مديريتي", control_kind::button, 600, 0, ""},
};

// Position counts as well as text: Excel is entry 0 and Send To Auto entry 7. Inserting an entry
// in the middle shifts all later ones, which matters to any code that goes by the index. Saving
// and loading a report share the box with the file formats.
const char* const export_choices[] = {"Excel", "HTML", "Text", "TIFF", "XML", "Save Report", "Load Report", "Send To Auto"};

}  // namespace

// The span points straight at the static array, so nothing is copied and the view stays valid for
// the whole run. Its length comes from the array type: a new row is picked up without a count to
// maintain.
std::span<const menu_entry> menu_entries() {
    return menu_entries_table;
}

// Also a view of static data. The strings inside the rows are literals, so a caller may keep their
// pointers without copying the text.
std::span<const toolbar_entry> toolbar_entries() {
    return toolbar_entries_table;
}

// Each element is a zero-terminated literal. The span itself carries the number of entries, as the
// array has no closing null pointer to stop at.
std::span<const char* const> export_entries() {
    return export_choices;
}

}  // namespace main_window
