/*
 * Holds the Persian texts of the part editor's search, list, finder and picture tabs as shared
 * constants, together with the table that pairs the list's fields with their headings. The search
 * tab uses its captions directly as labels, tick texts and button tips. A few picture texts are
 * references to the imaging texts, so both places show the same wording.
 */
#pragma once

#include "platform/imaging/imaging_texts.h"

#include <QString>
#include <QStringList>

namespace stock {

// --- the search tab -----------------------------------------------------------
inline const QString search_number_caption = QStringLiteral("كد كالا");
inline const QString search_name_caption = QStringLiteral("نام كالا");
inline const QString search_tabag_caption = QStringLiteral("طبقه كالا");
inline const QString search_band_caption = QStringLiteral("گروه كالا");
inline const QString search_band1_caption = QStringLiteral("گروه فرعي 1");
inline const QString search_band2_caption = QStringLiteral("گروه فرعي 2");
inline const QString search_unit_caption = QStringLiteral("واحد كالا");
inline const QString search_fanni_caption = QStringLiteral("مشخصات فني");
inline const QString search_country_caption = QStringLiteral("كشور سازنده");
// The range captions begin with the word for "from" and label the start box; the button before the
// end box carries search_to_caption, "to", so a row reads as one phrase.
inline const QString search_standard_caption = QStringLiteral("از قيمت استاندارد");
inline const QString search_price_caption = QStringLiteral("از قيمت فروش");
// The trailing blank is part of the text; the list heading for the same field has none.
inline const QString search_barcode_caption = QStringLiteral("باركد ");
inline const QString search_min_inv_caption = QStringLiteral("از حداقل موجودي");
inline const QString search_max_inv_caption = QStringLiteral("از حداكثر موجودي");
inline const QString search_limit_inv_caption = QStringLiteral("از نقطه سفارش");
inline const QString search_order_inv_caption = QStringLiteral("از ميزان سفارش");
inline const QString search_active_caption = QStringLiteral("كالاي فعال");
inline const QString search_un_active_caption = QStringLiteral("كالاي غير فعال");
inline const QString search_khadamat_caption = QStringLiteral("فقط خدمات");
inline const QString search_number_latin_caption = QStringLiteral("كد بين المللي");
inline const QString search_name_latin_caption = QStringLiteral("نام بين المللي");
// Reads "not subject to value added". The tick asks for arzesh = 1, so in this search 1 marks the
// exempt parts, not the taxed ones.
inline const QString search_arzesh_caption = QStringLiteral("عدم تعلق ارزش افزوده");
inline const QString search_date_caption = QStringLiteral("از تاريخ ايجاد");
inline const QString search_with_shenaseh_caption = QStringLiteral("با شناسه کالا");
inline const QString search_without_shenaseh_caption = QStringLiteral("بدون شناسه کالا");
inline const QString search_iran_code_caption = QStringLiteral("شناسه کالا");
inline const QString search_to_caption = QStringLiteral("تا");
// The six usage boxes: raw materials, sale, purchase, assets, store, product.
inline const QStringList search_usage_captions = {QStringLiteral("مواد اوليه"), QStringLiteral("فروش"),
                                                  QStringLiteral("خريد"),       QStringLiteral("اموال"),
                                                  QStringLiteral("انبار"),      QStringLiteral("محصول")};
// Serves as both the button's text and its tooltip, as do the next two.
inline const QString search_tip = QStringLiteral("محاسبه");
inline const QString search_clear_tip = QStringLiteral("پاك كن");
inline const QString part_set_tip = QStringLiteral("انتقال به مجموع کالا");
// First part of the question asked about a part set: it says that the selected parts will be
// defined as one set. The second part, below, asks whether to continue.
inline const QString part_set_question_first = QStringLiteral(" ليست کالاهاي انتخاب شده به عنوان يک مجموعه کالا تعريف ميگردد ");
inline const QString part_set_question_last = QStringLiteral(" ادامه ...... ");

// --- the list tab: columns of SSDBGrid3, caption and field --------------------
struct list_column {
    const char* field;
    const char16_t* caption;
};
// Each field must be a column of the stock_part rows, spelled as in the database. The array takes
// its size from the entries, so loops should derive the count from it.
inline const list_column part_list_columns[] = {
    {"order_inv", u"ميزان سفارش"}, {"limit_inv", u"نقطه سفارش"},   {"max_inv", u"حداكثر موجودي"},
    {"min_inv", u"حداقل موجودي"},  {"price", u"قيمت فروش"},       {"standard", u"قيمت استاندارد"},
    {"fanni", u"مشخصات فني"},      {"name_latin", u"نام لاتين"},  {"barcode", u"باركد"},
    {"country", u"كشور سازنده"},   {"band", u"گروه كالا"},        {"tabag", u"طبقه كالا"},
    {"unit", u"واحد كالا"},        {"name", u"نام كالا"},         {"number", u"كد كالا"},
    {"iran_code", u"شناسه کالا"},
};

// --- the finders ----------------------------------------------------------------
inline const QString no_part_code_notice = QStringLiteral(" اين شماره كالا وجود ندارد ");
// A general wording, "this number does not exist", beside the notices that name the part code and
// the barcode.
inline const QString no_such_number_notice = QStringLiteral(" اين شماره وجود ندارد ");
inline const QString no_part_barcode_notice = QStringLiteral(" اين شماره بارکد كالا وجود ندارد ");

// --- the picture tab --------------------------------------------------------------
inline const QString picture_next_caption = QStringLiteral("تصوير بعدي");
inline const QString picture_pre_caption = QStringLiteral("تصوير قبلي");
inline const QString picture_save_caption = QStringLiteral("ذخيره تصوير");
inline const QString picture_delete_caption = QStringLiteral("حذف تصوير");
inline const QString picture_find_caption = QStringLiteral("انتخاب");
inline const QString picture_scanner_caption = QStringLiteral("اسكنر");
inline const QString picture_clear_caption = QStringLiteral("پاك كن");
inline const QString picture_zoom_caption = QStringLiteral("بزرگ نمايي");
// Bound by reference, not copied: a new wording in the imaging texts shows here too. The two print
// texts below work the same way.
inline const QString& no_scanner_notice = imaging::no_scanner_notice;
// Confirming stores the shown picture as a new one, according to this text; the next question
// covers deletion.
inline const QString picture_store_question = QStringLiteral(" در صورت تمايل به ذخيره تصوير فوق به عنوان تصوير جديد كليد تاييد را بزنيد ");
inline const QString picture_delete_question = QStringLiteral(" در صورت تمايل به حذف تصوير فوق ... كليد تاييد را بزنيد ");
inline const QString& picture_print_question = imaging::print_question;
inline const QString& picture_print_failed_notice = imaging::print_failed_notice;

}  // namespace stock
