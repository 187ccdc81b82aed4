/*
 * Holds the fixed texts of the print, layout and help tools and two tables that give help sections
 * their numbers. The variables are inline, so many sources can include this header and still share
 * one object each. Spaces at the ends of a text belong to it, and Arabic and Persian forms of the
 * same letter both occur; they compare as different, so a text retyped on another keyboard may no
 * longer match.
 */
#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace main_window::print {

// The system's own texts of the print, layout and help tools, byte for byte.
inline const QString printer_tooltip = QStringLiteral("گزارش چاپي");
// Asks whether to delete the print layout of the active form; the trailing space is part of the
// text.
inline const QString ask_delete_print_layout = QStringLiteral("آيا مايليد LAYOUT چاپي فرم فعال حذف گردد ..... در صورت تاييد کليد تاييد را انتخاب نماييد ");
inline const QString print_layout_deleted = QStringLiteral(" حذف شد ");
inline const QString no_print_layout_file = QStringLiteral(" فايل LAYOUT فرم فعال وجود ندارد ");
inline const QString help_not_installed = QStringLiteral(" راهنماي سيستم نصب نشده است ");
inline const QString help_saved = QStringLiteral("ذخيره شد");
inline const QString help_caption_text = QStringLiteral("راهنماي سيستم");
inline const QString help_list_header = QStringLiteral("نام فرم");
inline const QString help_chooser_caption = QStringLiteral("انتخاب جهت چاپ");
inline const QString help_report_tag = QStringLiteral("فرم چاپي راهنماي سيستم");
// Holds both forms of the letter kaf, the Arabic one in the first word and the Persian one in the
// last.
inline const QString help_report_line1 = QStringLiteral("شركت مهندسي نرم افزار کروانت");
inline const QString help_report_line2 = QStringLiteral("با مسئوليت محدود");
// This word for "page" and the next for "of" carry no spaces, so the code that joins them with
// numbers has to add them.
inline const QString help_page = QStringLiteral("صفحه");
inline const QString help_of = QStringLiteral("از");
// The amkan box below has exactly this word as its caption, and the caption of the TOLID box ends
// with the next one. Their sections, 14 and 15, cannot be reached through help_name_sections.
inline const QString help_caption_ends_amkan = QStringLiteral("امكانات");
inline const QString help_caption_ends_tolid = QStringLiteral("توليد");

// Section numbers by the beginning of a form's name, tried in this order.
inline const std::vector<std::pair<QString, int>> help_name_sections = {
    {QStringLiteral("HASAB"), 1},
    {QStringLiteral("NAGAD"), 2},
    {QStringLiteral("BOJEH"), 3},
    {QStringLiteral("STOCK"), 4},
    {QStringLiteral("ANBAR"), 5},
    {QStringLiteral("KHARID"), 6},
    {QStringLiteral("SALE"), 7},
    {QStringLiteral("AMVAL"), 8},
    {QStringLiteral("DABIR"), 9},
    {QStringLiteral("GHARAR"), 10},
    {QStringLiteral("MONSHI"), 11},
    {QStringLiteral("FILE"), 12},
    {QStringLiteral("LIST"), 13},
    {QStringLiteral("PERSON"), 16},
};

// Rows are filled by position, so a new field belongs at the end unless every row is changed.
struct help_section_box {
    QString name;
    QString caption;
    int section;  // -1: only the text shown in the browser
};
// Link these rows to help_name_sections by number, not by name: the person box is section 12,
// while form names beginning with PERSON lead to 16. Names mix upper and lower case, so a
// comparison has to allow for that. The row with -1 stands last and is no section.
inline const std::vector<help_section_box> help_section_boxes = {
    {QStringLiteral("OMOM"), QStringLiteral("راهنماي عمومي سيستم"), 0},
    {QStringLiteral("hasab"), QStringLiteral("حسابداري مالي"), 1},
    {QStringLiteral("nagad"), QStringLiteral("كنترل نقدينگي"), 2},
    {QStringLiteral("bojeh"), QStringLiteral("كنترلهاي مالي"), 3},
    {QStringLiteral("stock"), QStringLiteral("انبارداري "), 4},
    {QStringLiteral("anbar"), QStringLiteral("حسابداري انبار"), 5},
    {QStringLiteral("kharid"), QStringLiteral("خريد و تداركات"), 6},
    {QStringLiteral("SALE"), QStringLiteral("فروش و حسابداري فروش"), 7},
    {QStringLiteral("amval"), QStringLiteral("اموال و دارايي ثابت"), 8},
    {QStringLiteral("dabir"), QStringLiteral("دبيرخانه و پيگيري مكاتبات"), 9},
    {QStringLiteral("gharar"), QStringLiteral("قراردادهاي كاري"), 10},
    {QStringLiteral("monshi"), QStringLiteral("منشي"), 11},
    {QStringLiteral("person"), QStringLiteral("اشخاص تجاري"), 12},
    {QStringLiteral("amkan"), QStringLiteral("امكانات"), 14},
    {QStringLiteral("TOLID"), QStringLiteral("كنترل توليد"), 15},
    {QStringLiteral("hogog"), QStringLiteral("پرسنلي و حقوق دستمزد"), 16},
    {QStringLiteral("one_select"), QStringLiteral("فقط مورد انتخاب شده"), -1},
};

}  // namespace main_window::print
