/*
 * Holds the fixed Persian wording of the part editor and its lists as inline constants, so that
 * sources including it share one object per text. Other code does more than show them: it strings
 * pieces together with codes and serials, matches the `_right` texts against stored access rights
 * and searches field_captions by box name. Blanks at either end, doubled blanks and the choice
 * between the two letters for kaf (ك and ک) are therefore part of a value. The use_ texts carry
 * the name of a table they speak of and end in _0, _1 and so on, their place among that table's
 * texts.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <utility>

// The texts of the part editor and its lists, byte for byte as the users know them.
namespace stock {

// Serves as the window title, where the ampersand is an ordinary character. On a tab or a button
// Qt would read the same ampersand as the mark of a shortcut key.
inline const QString part_caption = QStringLiteral("فرم تعريف كالا & انبارداري ");
// This notice and the two below refuse an empty code, name or unit. They differ in the first words
// and end alike, so a change to the common ending has to be made in all three.
inline const QString no_code_notice = QStringLiteral(" كد كالا وارد نشده است .... ثبت امكان پذير نيست ");
inline const QString no_name_notice = QStringLiteral(" نام كالا وارد نشده است .... ثبت امكان پذير نيست ");
inline const QString no_unit_notice = QStringLiteral(" واحد كالا وارد نشده است .... ثبت امكان پذير نيست ");
// Speaks of a factor that is too large, not of one left out, so it applies to a box that has been
// filled.
inline const QString zarib_notice = QStringLiteral(" عدد ضريب بيش از اندازه وارد شده است .... ثبت امكان پذير نيست ");
// Says that the code is already in use and asks for a correction. The next text says the same of
// the name, so that the user knows which of the two boxes to change.
inline const QString code_taken_notice = QStringLiteral(" كد كالا قبلا ثبت شده است .... لطفا تصحيح بفرماييد ");
inline const QString name_taken_notice = QStringLiteral(" نام كالا قبلا ثبت شده است .... لطفا تصحيح بفرماييد ");
// First half of the question stock_part::chk_sanad() asks when an existing part is already
// referred to: it states that code and name can't be changed. chk_sanad() adds a carriage return
// and used_question_last.
inline const QString used_question_first = QStringLiteral(" كد كالا داراي سابقه  ثبت ميباشد امكان تغيير كد كالا ,  نام كالا وجود ندارد. ");
// Second half of that question. A yes saves the other boxes under the code and name that were
// loaded, so the wording has to keep offering just that.
inline const QString used_question_last = QStringLiteral(" در صورت تمايل به ثبت ساير مشخصات كليد تاييد را كليك نماييد ");
// Beginning of the log text for a save; the code follows with nothing put between, so the blank at
// the end is what separates them. With code 0012 the text ends in "كد 0012".
inline const QString save_log_text = QStringLiteral("تعريف كالا كد ");
// Reason chk_exist() gives for refusing a deletion, both when a use of the part was found and when
// the search for uses failed with a database error. The wording therefore names no cause.
inline const QString cannot_delete_notice = QStringLiteral("امكان حذف وجود ندارد.....");
inline const QString delete_question_text = QStringLiteral(" كالا بطور كامل حذف ميگردد ..... ادامه");
// Beginning of the log text for a deletion. It is spelled with ک where save_log_text has ك, so a
// search of the log for the one spelling doesn't find the entries of the other.
inline const QString delete_log_text = QStringLiteral("تعريف کالا کد ");
// Shown by stock_part::open_list() when the user holds no right to the list behind a side button;
// it sends the user to the form where users are defined.
inline const QString no_access_notice = QStringLiteral(" براي اجراي اين فرم دسترسي نداريد ... لطفا به فرم تعريف کاربر مراجعه نماييد ");
inline const QString leading_zeros_question = QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه ");
inline const QString leading_zeros_tip = QStringLiteral("درج صفر به سمت چپ کليه کدها ");
// Holds both spellings of kaf in one sentence, ک in the first word and ك further on. Retyping it
// on one keyboard layout would change the value without a visible difference.
inline const QString class_code_repeat_notice = QStringLiteral(" کد تکراري ميباشد ..... ذخيره امكان پذير نيست ");
inline const QString class_name_repeat_notice = QStringLiteral(" نام تکراري ميباشد ..... ذخيره امكان پذير نيست ");
inline const QString unit_name_repeat_first = QStringLiteral(" نام تکراري وارد شده است ");
// Says that saving isn't possible and reads on from either unit_name_repeat_first or
// unit_code_repeat_first. A new wording has to make sense after both.
inline const QString unit_repeat_last = QStringLiteral(" ذخيره امكان پذير نيست ");
inline const QString unit_code_repeat_first = QStringLiteral(" کد تکراري وارد شده است ");
inline const QString preset_tip = QStringLiteral("کد پيش فرض");
// Heads the second column of those combos in stock_part::build() that show a code beside the name:
// class, main group and the two subgroups.
inline const QString code_caption = QStringLiteral("كد");
inline const QString unit_name_caption = QStringLiteral("نام واحد");
// The 19 in the name is the list code from which munit, munit1 and munit2 are filled. The texts
// with 19 speak of the taxpayers' system, those with 114 of the trade system; otherwise the two
// sets are worded alike.
inline const QString unit19_code_caption = QStringLiteral("کد واحد کالا / سامانه موديان");
inline const QString unit114_code_caption = QStringLiteral("کد واحد کالا / سامانه تجارت");
inline const QString unit19_caption = QStringLiteral("تعريف واحد كالا / سامانه موديان");
inline const QString unit114_caption = QStringLiteral("تعريف واحد كالا / سامانه تجارت");
// The four segment lists: window, list code, caption, name column.
inline const QString list_tabag_part_caption = QStringLiteral("تعريف طبقات كالاها");
inline const QString list_tabag_part_name_caption = QStringLiteral("نام طبقه");
inline const QString list_group_part_caption = QStringLiteral("تعريف گروه كالاها");
inline const QString list_group_part_name_caption = QStringLiteral("نام گروه");
// Has two blanks before the word for "sub", while SSCommand4_right, which speaks of the same
// group, has one. The two aren't interchangeable in a comparison.
inline const QString list_group1_part_caption = QStringLiteral("تعريف گروه  فرعي 1 كالاها");
inline const QString list_group1_part_name_caption = QStringLiteral("نام گروه");
inline const QString list_group2_part_caption = QStringLiteral("تعريف گروه  فرعي 2 كالاها");
inline const QString list_group2_part_name_caption = QStringLiteral("نام گروه");
// The taxpayers' system units with their official codes, in their order.
inline const std::array<std::pair<const char16_t*, const char16_t*>, 60> unit_presets = {{
    {u"لنگه", u"1611"},
    {u"عدل", u"1612"},
    {u"جعبه", u"1613"},
    {u"توپ", u"1618"},
    {u"ست", u"1619"},
    {u"دست", u"1620"},
    {u"کارتن", u"1624"},
    {u"عدد", u"1627"},
    {u"بسته", u"1628"},
    {u"پاکت", u"1629"},
    {u"دستگاه", u"1631"},
    {u"تخته", u"1640"},
    {u"رول", u"1641"},
    {u"طاقه", u"1642"},
    {u"جفت", u"1643"},
    {u"متر مربع", u"1645"},
    {u"پالت", u"1649"},
    {u"دوجين", u"1661"},
    {u"حلقه رينگ", u"1668"},
    {u"ليتر", u"1637"},
    {u"کپسول", u"1683"},
    {u"تن", u"169"},
    {u"حلقه", u"1630"},
    {u"قالب", u"163"},
    {u"شانه", u"1660"},
    {u"مترمکعب", u"1647"},
    {u"کيلوگرم", u"164"},
    {u"بطري", u"1638"},
    {u"برگ", u"161"},
    {u"سطل", u"1625"},
    {u"ورق", u"1654"},
    {u"شاخه", u"1646"},
    {u"قوطي", u"1644"},
    {u"جلد", u"1617"},
    {u"تيوب", u"162"},
    {u"متر", u"165"},
    {u"کلاف", u"1610"},
    {u"کيسه", u"1615"},
    {u"بشکه", u"1639"},
    {u"گالن", u"1614"},
    {u"فاقد بسته بندي", u"1687"},
    {u"صفحه", u"166"},
    {u"مخزن", u"1666"},
    {u"تانکر", u"1626"},
    {u"سبد", u"1684"},
    {u"فوت مربع", u"1679"},
    {u"حلب", u"168"},
    {u"گرم", u"1622"},
    {u"نخ", u"1616"},
    {u"ميلي ليتر", u"16100"},
    {u"ميلي متر", u"16101"},
    {u"ميلي گرم", u"16102"},
    {u"ساعت", u"16103"},
    {u"روز", u"16104"},
    {u"کيلو وات ساعت", u"1669"},
    {u"نفر", u"1676"},
    {u"ثانيه", u"16110"},
    {u"دقيقه", u"16111"},
    {u"ماه", u"16112"},
    {u"سال", u"16113"},
}};
// SSCommand2 beside mtabag opens list_tabag_part
inline const QString SSCommand2_right = QStringLiteral("اطلاعات پايه - طبقه اصلي");
// SSCommand3 beside mband opens list_group_part
inline const QString SSCommand3_right = QStringLiteral("اطلاعات پايه - گروه اصلي");
// SSCommand4 beside mband1 opens list_group1_part
inline const QString SSCommand4_right = QStringLiteral("اطلاعات پايه - گروه فرعي 1");
// SSCommand11 beside mband2 opens list_group2_part
inline const QString SSCommand11_right = QStringLiteral("اطلاعات پايه - گروه فرعي 2");
// SSCommand12 beside mcountry opens list_country
inline const QString SSCommand12_right = QStringLiteral("اطلاعات پايه - کشور سازنده");
// SSCommand1 beside munit opens list_unit_part
inline const QString SSCommand1_right = QStringLiteral("اطلاعات پايه - واحد کالا");
// Tells SSCommand1 from SSCommand15, since both buttons show "..." beside the same unit box. Their
// right texts are equal, so a user who may open one unit list may open the other as well.
inline const QString SSCommand1_tip = QStringLiteral("تعريف واحد کالا - سامانه موديان");
// SSCommand15 beside munit opens list_unit_part2
inline const QString SSCommand15_right = QStringLiteral("اطلاعات پايه - واحد کالا");
// Differs from SSCommand1_tip in the system named at the end, which is all the user has to tell
// the two unit buttons apart before a click.
inline const QString SSCommand15_tip = QStringLiteral("تعريف واحد کالا - سامانه تجارت");
// The usage probes' texts, by row of the probing order.
inline const QString use_sale_porsant_radif_0 = QStringLiteral(" كد كالا در اسناد روش محاسبه پورسانت داراي گردش ميباشد ");
// A text that stands alone: the probe for this table returns it as it is, with no label and no
// number. Tables whose notice also quotes a value have a second text ending in _1.
inline const QString use_sale_takhfif_0 = QStringLiteral(" كد كالا در اسناد اعلاميه تخفيف محصولات داراي گردش ميباشد ");
inline const QString use_sale_price_0 = QStringLiteral(" كد كالا در اسناد اعلاميه فروش محصولات داراي گردش ميباشد ");
inline const QString use_tolid_cloth_oto_0 = QStringLiteral(" كد كالا در اسناد اتوكاري داراي گردش ميباشد ");
inline const QString use_tolid_cloth_nakh_0 = QStringLiteral(" كد كالا در اسناد نخ زني داراي گردش ميباشد ");
inline const QString use_tolid_cloth_malzom_0 = QStringLiteral(" كد كالا در اسناد ملزومات داراي گردش ميباشد ");
inline const QString use_tolid_cloth_dokht_riz_0 = QStringLiteral(" كد كالا در اسناد ريز دوخت داراي گردش ميباشد ");
inline const QString use_tolid_cloth_dokht_0 = QStringLiteral(" كد كالا در اسناد دوخت داراي گردش ميباشد ");
// Serves two tables, tolid_cloth_boresh_cloth and tolid_cloth_boresh. The user reads the same
// notice for either, so it can't tell which of them holds the part.
inline const QString use_tolid_cloth_boresh_cloth_0 = QStringLiteral(" كد كالا در اسناد برشكاري داراي گردش ميباشد ");
inline const QString use_stock_request_radif_0 = QStringLiteral(" كد كالا در اسناد درخواست كالا در انبارداري داراي گردش ميباشد ");
// A label: quoted() sets it two carriage returns below the headline and puts the value straight
// after it. The blank at the end keeps the words and the number apart, as in "شماره درخواست 57".
inline const QString use_stock_request_radif_1 = QStringLiteral(" شماره درخواست ");
inline const QString use_sale_request_radif_0 = QStringLiteral(" كد كالا در اسناد درخواست خريد مشتري در فروش داراي گردش ميباشد ");
inline const QString use_sale_request_radif_1 = QStringLiteral(" شماره درخواست ");
// Headline and label in one text, as the request's number follows on the same line. That is why
// this table has no _1 text and a probe of its own.
inline const QString use_kharid_request_radif_0 = QStringLiteral(" كد كالا در اسناد درخواست خريد كالا داراي گردش ميباشد ... شماره درخواست ");
// Texts _0 and _1 are alternatives, chosen by the row's no_sanad: 1 gives the incoming documents,
// 2 the outgoing ones. Either is followed by the label in _2, so here the number in a name isn't
// the order on screen.
inline const QString use_stock_book_radif_0 = QStringLiteral(" كد كالا در اسناد وارده انبار داراي گردش ميباشد ");
inline const QString use_stock_book_radif_1 = QStringLiteral(" كد كالا در اسناد صادره انبار داراي گردش ميباشد ");
inline const QString use_stock_book_radif_2 = QStringLiteral(" سند شماره ");
// The twelve texts of this table form pairs of headline and label, chosen by no_sanad: 1 takes _0
// and _1, 2 takes _2 and _3, 3 takes _4 and _5, 4 takes _6 and _7. Kinds 5 and 7 share _8 and _9,
// kinds 6 and 8 share _10 and _11.
inline const QString use_sale_book_radif_0 = QStringLiteral(" كد كالا در اسناد فروش داراي گردش ميباشد ");
inline const QString use_sale_book_radif_1 = QStringLiteral(" فاكتور فروش شماره ");
inline const QString use_sale_book_radif_2 = QStringLiteral(" كد كالا در اسناد خريد داراي گردش ميباشد ");
inline const QString use_sale_book_radif_3 = QStringLiteral(" سريال فاكتور خريد شماره ");
inline const QString use_sale_book_radif_4 = QStringLiteral(" كد كالا در اسناد پيش فاكتور فروش داراي گردش ميباشد ");
inline const QString use_sale_book_radif_5 = QStringLiteral(" پيش فاكتور شماره ");
inline const QString use_sale_book_radif_6 = QStringLiteral(" كد كالا در اسناد پيش فاكتور خريد داراي گردش ميباشد ");
inline const QString use_sale_book_radif_7 = QStringLiteral(" پيش فاكتور شماره ");
inline const QString use_sale_book_radif_8 = QStringLiteral(" كد كالا در اسناد مرجوعي فروش داراي گردش ميباشد ");
// Used twice: as the label for kinds 5 and 7 and as the label for a kind that has no headline of
// its own. It should stay neutral enough for any document with a serial.
inline const QString use_sale_book_radif_9 = QStringLiteral(" سريال شماره ");
inline const QString use_sale_book_radif_10 = QStringLiteral(" كد كالا در اسناد مرجوعي خريد داراي گردش ميباشد ");
inline const QString use_sale_book_radif_11 = QStringLiteral(" سريال شماره ");
inline const QString use_stock_part_mix_0 = QStringLiteral(" كد كالا در تعريف مجموع كالا داراي گردش ميباشد ");
inline const QString use_stock_part_mix_1 = QStringLiteral(" كد مجموعه ");
inline const QString use_amval_sanad_0 = QStringLiteral(" كد كالا در اسناد اموال و دارايي ثابت داراي گردش ميباشد ");
// Label for an asset's plate number, which is read from the column `label` and trimmed before it
// is added.
inline const QString use_amval_sanad_1 = QStringLiteral(" پلاک شماره ");
// The three budget texts are alternatives for no_sanad 1, 2 and 3: forecast consumption, forecast
// purchase and forecast sale. None of them has a label.
inline const QString use_bojeh_stock_0 = QStringLiteral(" كد كالا در اسناد پيش بيني مصرف در سيستم بودجه و برنامه ريزي داراي گردش ميباشد ");
inline const QString use_bojeh_stock_1 = QStringLiteral(" كد كالا در اسناد پيش بيني خريد در سيستم بودجه و برنامه ريزي داراي گردش ميباشد ");
inline const QString use_bojeh_stock_2 = QStringLiteral(" كد كالا در اسناد پيش بيني فروش در سيستم بودجه و برنامه ريزي داراي گردش ميباشد ");
inline const QString use_gharar_sanad_part_0 = QStringLiteral(" كد كالا در اسناد قراردادها داراي گردش ميباشد ");
inline const QString use_gharar_sanad_part_1 = QStringLiteral(" شماره قرارداد ");
inline const QString use_stock_to_stock_radif_0 = QStringLiteral(" كد كالا در برگه هاي انبار به انبار داراي گردش ميباشد ");
inline const QString use_stock_to_stock_radif_1 = QStringLiteral(" شماره برگه ");
inline const QString use_stock_movagat_radif_0 = QStringLiteral(" كد كالا در برگه هاي رسيد موقت داراي گردش ميباشد ");
inline const QString use_stock_movagat_radif_1 = QStringLiteral(" شماره سريال ");
inline const QString use_stock_gardan_0 = QStringLiteral(" كد كالا در اسناد انبارگرداني داراي گردش ميباشد ");
inline const QString use_sale_mavad_0 = QStringLiteral(" كد كالا در اسناد سهمبري مواد از قيمت فروش داراي گردش ميباشد ");
// Label for a part code. The value comes from the row's `part` column even when the searched code
// was found in `part_mavad`, so the code shown may be another than the one being checked.
inline const QString use_sale_mavad_1 = QStringLiteral(" كد كالا ");
inline const QString use_tolid_generate_0 = QStringLiteral(" كد كالا در برگه هاي توليد داراي گردش ميباشد ");
inline const QString use_tolid_generate_1 = QStringLiteral(" شماره برگه توليد ");
// Same wording as use_tolid_generate_0 but for the materials table, whose probe quotes no sheet
// number. The pairs for tolid_product, tolid_product_kayf and tolid_product_doreh are built the
// same way.
inline const QString use_tolid_generate_mavad_0 = QStringLiteral(" كد كالا در برگه هاي توليد داراي گردش ميباشد ");
inline const QString use_tolid_product_0 = QStringLiteral(" كد كالا در برگه هاي تعريف محصول داراي گردش ميباشد ");
inline const QString use_tolid_product_1 = QStringLiteral(" كد كالا ");
inline const QString use_tolid_product_mavad_0 = QStringLiteral(" كد كالا در برگه هاي تعريف محصول داراي گردش ميباشد ");
inline const QString use_stock_part_similar_0 = QStringLiteral(" كد كالا در اطلاعات كالاي مشابه داراي گردش ميباشد ");
// As with sale_mavad, the code quoted is the row's `part`. If the checked part stands in
// `part_similar`, the user is shown the part it was entered under.
inline const QString use_stock_part_similar_1 = QStringLiteral(" كد كالا ");
inline const QString use_tolid_program_0 = QStringLiteral(" كد كالا در اطلاعات برنامه توليد داراي گردش ميباشد ");
inline const QString use_tolid_program_1 = QStringLiteral(" كد كالا ");
inline const QString use_tolid_program_month_0 = QStringLiteral(" كد كالا در اطلاعات برنامه توليد ماهيانه داراي گردش ميباشد ");
inline const QString use_tolid_program_month_1 = QStringLiteral(" كد كالا ");
inline const QString use_tolid_product_kayf_0 = QStringLiteral(" كد كالا در برگه هاي تعريف محصول كيفي داراي گردش ميباشد ");
inline const QString use_tolid_product_kayf_1 = QStringLiteral(" كد كالا ");
inline const QString use_tolid_product_kayf_mavad_0 = QStringLiteral(" كد كالا در برگه هاي تعريف محصول كيفي داراي گردش ميباشد ");
inline const QString use_tolid_daily_gelvar_0 = QStringLiteral(" كد كالا در برگه هاي اطلاعات روزانه توليد داراي گردش ميباشد ");
inline const QString use_tolid_product_period_0 = QStringLiteral(" كد كالا در برگه هاي زمان سنجي و مواد بري مراحل توليد داراي گردش ميباشد ");
inline const QString use_tolid_product_doreh_0 = QStringLiteral(" كد كالا در برگه هاي تعريف محصول نيمه ساخته داراي گردش ميباشد ");
inline const QString use_tolid_product_doreh_1 = QStringLiteral(" كد كالا ");
inline const QString use_tolid_product_mavad_doreh_0 = QStringLiteral(" كد كالا در برگه هاي تعريف محصول نيمه ساخته داراي گردش ميباشد ");
inline const QString use_tolid_machine_radif_0 = QStringLiteral(" كد كالا در تعريف ماشينهاي توليد داراي گردش ميباشد ");
// The boxes of the record: column, box name and caption.
struct field_caption { const char* column; const char* box; const char16_t* caption; };
// Searched by caption_of() in stock_part.cpp, which compares whole box names with regard to case:
// "mband" doesn't hit "mband1", and "mACTIVE_STOCK" has to be spelled with its capitals. A box
// name missing here gives an empty caption, not an error. Several captions end in a blank, and the
// two factor boxes share one caption.
inline const field_caption field_captions[] = {
    {"number", "mnumber", u"كد كالا"},
    {"name", "mname", u"نام كالا"},
    {"tabag", "mtabag", u"طبقه اصلي"},
    {"band", "mband", u"گروه اصلي"},
    {"band1", "mband1", u"گروه فرعي 1"},
    {"band2", "mband2", u"گروه فرعي 2"},
    {"unit", "munit", u"واحد اصلي"},
    {"unit1", "munit1", u"واحد فرعي 1"},
    {"zarib1", "mzarib1", u"ضريب"},
    {"unit2", "munit2", u"واحد فرعي 2"},
    {"zarib2", "mzarib2", u"ضريب"},
    {"country", "mcountry", u"كشور سازنده"},
    {"number_latin", "mnumber_latin", u"كد بين المللي"},
    {"name_latin", "mname_latin", u"نام بين المللي"},
    {"iran_code", "miran_code", u"شناسه کالا"},
    {"barcode", "mbarcode", u"باركد "},
    {"date", "mdate", u"تاريخ ايجاد"},
    {"standard", "mstandard", u"قيمت استاندارد "},
    {"price", "mprice", u"قيمت فروش "},
    {"arzesh", "marzesh", u"عدم تعلق ارزش افزوده"},
    {"arzesh_number", "marzesh_number", u"ارزش افزوده"},
    {"gardesh", "mgardesh", u"دوره گردش"},
    {"min_inv", "mmin_inv", u"حداقل موجودي "},
    {"max_inv", "mmax_inv", u"حداكثر موجودي "},
    {"limit_inv", "mlimit_inv", u"نقطه سفارش"},
    {"order_inv", "morder_inv", u"ميزان سفارش"},
    {"active", "mactive", u"كالاي فعال"},
    {"khadamat", "mkhadamat", u"خدمات"},
    {"active_product", "mactive_PRODUCT", u"محصول"},
    {"active_stock", "mACTIVE_STOCK", u"انبار"},
    {"active_amval", "mACTIVE_AMVAL", u"اموال"},
    {"active_kharid", "mACTIVE_KHARID", u"خريد"},
    {"active_sale", "mACTIVE_SALE", u"فروش"},
    {"active_mavad", "mACTIVE_MAVAD", u"مواد اوليه"},
    {"quantity", "mquantity", u"م رزرو"},
    {"f_quantity", "mf_quantity", u"م قطعي "},
};
// The editor's own pages take tab_text_1, _2 and _4 for entry, search and picture. Texts _5 to _9
// head the smaller pages inside the entry page: remarks, stock figures, supply limits, technical
// data and indicators.
inline const QString tab_text_0 = QStringLiteral("فرم تعريف كالا & انبارداري ");
inline const QString tab_text_1 = QStringLiteral("ورود اطلاعات  ");
inline const QString tab_text_2 = QStringLiteral(" جستجو ");
inline const QString tab_text_3 = QStringLiteral("ليست اطلاعات  ");
inline const QString tab_text_4 = QStringLiteral("تصوير");
inline const QString tab_text_5 = QStringLiteral("ملاحظات");
inline const QString tab_text_6 = QStringLiteral("موجودي");
inline const QString tab_text_7 = QStringLiteral("تداركات ");
inline const QString tab_text_8 = QStringLiteral("مشخصات فني");
inline const QString tab_text_9 = QStringLiteral("تكميلي");
// Taken by position for the first five columns of the places grid: store, entrance, room, shelf
// and row. build_side_grids() reads them with at(0) to at(4), so an inserted or moved entry would
// head the wrong column.
inline const QStringList place_captions = {QStringLiteral("انبار"), QStringLiteral("ورودي"), QStringLiteral("اتاق"), QStringLiteral("قفسه"), QStringLiteral("رديف")};
// Heads the store drop-down and has to keep the order of the rows read by read_side_lists(), which
// is code, then name.
inline const QStringList store_list_captions = {QStringLiteral("كد انبار"), QStringLiteral("نام انبار")};
// Does two jobs: it heads the two columns of the similar-parts grid, and it begins the captions of
// that grid's drop-down, where tabag, band and unit are added behind it. The order, code then
// name, must suit both.
inline const QStringList similar_captions = {QStringLiteral("كد كالا"), QStringLiteral("نام كالا")};
// Position 0 heads the indicator column and its drop-down, position 1 the description beside it.
inline const QStringList shakhes_captions = {QStringLiteral("شاخص كالا"), QStringLiteral("تعريف")};

}  // namespace stock
