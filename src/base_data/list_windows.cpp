/*
 * Holds the fixed settings of the lookup list windows in one table and finds a window's row by its
 * form name. A row starts from one of two patterns, plain or numbered, and chained calls then
 * change what differs, so a setting without a call stays as the pattern has it. The form name is
 * the key: the list codes 2 and 10 each stand in two rows, one of them a description list. The
 * table is built at the first call and shared by all later ones.
 */
#include "base_data/list_windows.h"

#include "base_data/list_texts.h"

namespace base_data {

// Every lookup list window, in the order of the list codes: one row each,
// naming only how the window differs from its layout's pattern. The lists of
// part classes, groups and units have rules of their own and join the table
// with the part editor.
const std::vector<list_design>& list_windows() {
    // The number after the form name is the list code, under which the entries are stored together
    // with the company. Giving a list another code leaves its saved entries behind under the old
    // one, and giving it a code already used in the same table makes two windows rewrite each
    // other's rows. The pairs at 2 and 10 do not collide because list_desc numbers its lists apart
    // from list_group.
    static const std::vector<list_design> windows = {
    plain(QStringLiteral("list_tabag_center"), 1, QStringLiteral("تعريف طبقات مراكز"), QStringLiteral("نام")).narrower(3210, 3015, 570).name_width(2745),
    plain(QStringLiteral("list_mozoh_nameh"), 2, QStringLiteral("ليست موضوع نامه"), QStringLiteral("موضوع نامه"))
        .description(3720, 40, {4215, 4815}, 4005, 2175, 975, 1110)
        .notice(saved_text),
    plain(QStringLiteral("list_group_center"), 2, QStringLiteral("تعريف گروه مراكز"), QStringLiteral("گروه")).name_width(2775),
    plain(QStringLiteral("list_tabag_projeh"), 3, QStringLiteral("تعريف طبقات پروژه ها"), QStringLiteral("نام")).narrower(3210, 3015, 570).name_width(2745).radif(radif_rule::from_one),
    plain(QStringLiteral("list_group_projeh"), 4, QStringLiteral("تعريف گروه هاي پروژه ها "), QStringLiteral("گروه")),
    plain(QStringLiteral("list_onvan_file"), 5, QStringLiteral("تعريف عنوانهاي شغلي"), QStringLiteral("عنوان")),
    plain(QStringLiteral("list_tabag_file"), 6, QStringLiteral("تعريف طبقات"), QStringLiteral("طبقه")).radif(radif_rule::one),
    plain(QStringLiteral("list_faliat_file"), 7, QStringLiteral("تعريف نوع فعاليت"), QStringLiteral("فعاليت")),
    plain(QStringLiteral("list_artabat_file"), 8, QStringLiteral("تعريف نوع ارتباط"), QStringLiteral("ارتباط")),
    numbered(QStringLiteral("list_city_file"), 9, QStringLiteral("تعريف شهر ها"), QStringLiteral("شهر"), QStringLiteral("کد شهر"), 1200, 7),
    plain(QStringLiteral("list_dokht"), 10, QStringLiteral("ليست خط دوختي"), QStringLiteral("شرح"))
        .description(6255, 100, {6705, 4815}, 6525, 3360, 2295, 990)
        .sorted(sort_rule::by_radif_number).modal(3).no_duplicate_check().enter_as_tab(),
    numbered(QStringLiteral("list_ostan_file"), 10, QStringLiteral("تعريف استانها "), QStringLiteral("استان"), QStringLiteral("کد استان"), 945, 2).window_width(4215, 4005, 2160, 1080),
    plain(QStringLiteral("list_bakhsh_file"), 11, QStringLiteral("تعريف نوع بخش بندي"), QStringLiteral("بخش")),
    plain(QStringLiteral("list_mahal_file"), 12, QStringLiteral("تعريف مكانهاي مختلف در سازمان"), QStringLiteral("مكان")),
    plain(QStringLiteral("list_samat_file"), 13, QStringLiteral("تعريف سمت كاركنان"), QStringLiteral("سمت")),
    plain(QStringLiteral("list_shogl_file"), 14, QStringLiteral("تعريف انواع شغل "), QStringLiteral("شغل")),
    plain(QStringLiteral("list_country"), 18, QStringLiteral("تعريف كشورهاي سازنده"), QStringLiteral("كشور")).radif(radif_rule::zero),
    plain(QStringLiteral("list_tabag_machine"), 52, QStringLiteral("تعريف طبقه بندي ماشينهاي توليد"), QStringLiteral("طبقه")).radif(radif_rule::zero).modal(2),
    plain(QStringLiteral("list_group_machine"), 53, QStringLiteral("تعريف گروه ماشينهاي توليد"), QStringLiteral("گروه")).radif(radif_rule::zero).modal(2),
    plain(QStringLiteral("list_tolid_period"), 57, QStringLiteral("تعريف مراحل توليد"), QStringLiteral("نام مرحله")).radif(radif_rule::three_digits).sorted(sort_rule::by_radif_text),
    plain(QStringLiteral("list_tolid_tavagof"), 62, QStringLiteral("تعريف توقفات توليد"), QStringLiteral("نام")).radif(radif_rule::three_digits).sorted(sort_rule::by_radif_text),
    plain(QStringLiteral("list_result_monshi"), 71, QStringLiteral("تعريف موضوعات & منشي"), QStringLiteral("نام")).radif(radif_rule::zero).modal(3),
    plain(QStringLiteral("list_shakhes_file"), 72, QStringLiteral("تعريف انواع شاخص اشخاص "), QStringLiteral("شاخص")).radif(radif_rule::zero).name_length(25),
    plain(QStringLiteral("list_cargah"), 83, QStringLiteral("تعريف کارگاه"), QStringLiteral("نام کارگاه")).radif(radif_rule::zero).modal(3).no_duplicate_check(),
    plain(QStringLiteral("list_boresh"), 84, QStringLiteral("تعريف انواع برش"), QStringLiteral("نوع برش")).radif(radif_rule::zero).modal(3).no_duplicate_check(),
    plain(QStringLiteral("list_color"), 85, QStringLiteral("تعريف رنگ پارچه"), QStringLiteral("نوع رنگ")).radif(radif_rule::zero).modal(3).no_duplicate_check(),
    plain(QStringLiteral("list_malzom"), 86, QStringLiteral("تعريف ملزومات"), QStringLiteral("نام")).radif(radif_rule::zero).modal(3).no_duplicate_check(),
    numbered(QStringLiteral("list_machine_dokht"), 88, QStringLiteral("تعريف ماشين دوخت"), QStringLiteral("نام"), QStringLiteral("في"), 945, 10)
        .window_width(4215, 4005, 2160, 1080).name_width(2760).button_width(990).height(4815)
        .fee().radif(radif_rule::zero).sorted(sort_rule::by_name).modal(3).no_duplicate_check().enter_as_tab(),
    plain(QStringLiteral("list_size"), 90, QStringLiteral("تعريف سايز پارچه"), QStringLiteral("سايز")).radif(radif_rule::zero).modal(3),
    plain(QStringLiteral("list_menus"), 92, QStringLiteral("تعريف كسورات و اضافات"), QStringLiteral("كسور و اضافات")).radif(radif_rule::zero).modal(3),
    plain(QStringLiteral("list_box"), 95, QStringLiteral("تعريف نوع بسته بندي"), QStringLiteral("نوع بسته بندي")).radif(radif_rule::zero).modal(3).no_duplicate_check(),
    plain(QStringLiteral("list_wash"), 96, QStringLiteral("تعريف انواع شستشو"), QStringLiteral("نام")).radif(radif_rule::zero).modal(3).no_duplicate_check(),
    plain(QStringLiteral("list_wash_machine"), 97, QStringLiteral("تعريف انواع ماشينهاي شستشو"), QStringLiteral("نام")).radif(radif_rule::zero).modal(3).no_duplicate_check(),
    plain(QStringLiteral("list_oto_machine"), 98, QStringLiteral("تعريف نوع ماشين بخار"), QStringLiteral("نوع ماشين")).radif(radif_rule::zero).modal(3).no_duplicate_check(),
    plain(QStringLiteral("list_qc"), 99, QStringLiteral("تعريف نوع كنترل كيفيت"), QStringLiteral("نوع كنترل")).radif(radif_rule::zero).modal(3).no_duplicate_check(),
    plain(QStringLiteral("list_no_amal"), 100, QStringLiteral("تعريف نوع عمل "), QStringLiteral("نوع")).radif(radif_rule::zero).modal(3),
    plain(QStringLiteral("list_girandeh"), 101, QStringLiteral("ليست گيرنده هاي كارمزدي بيرون"), QStringLiteral("نام")).radif(radif_rule::zero).modal(3).no_duplicate_check(),
    plain(QStringLiteral("list_vahead_color"), 102, QStringLiteral("تعريف انواع رنگرزي"), QStringLiteral("نام")).radif(radif_rule::zero).modal(3).no_duplicate_check(),
    plain(QStringLiteral("list_vahead_color_machine"), 103, QStringLiteral("تعريف انواع ماشينهاي رنگرزي"), QStringLiteral("نام")).radif(radif_rule::zero).modal(3).no_duplicate_check(),
    plain(QStringLiteral("list_mantageh_file"), 104, QStringLiteral("تعريف مناطق شهري "), QStringLiteral("منطقه")).radif(radif_rule::zero),
    plain(QStringLiteral("list_nahiyeh_file"), 105, QStringLiteral("تعريف ناحيه هاي شهري "), QStringLiteral("ناحيه")).radif(radif_rule::zero),
    };
    // Some settings in the rows above belong together. The two rows with three_digits also sort
    // by_radif_text: texts of equal length sort as their numbers do, "009" before "010", while a
    // bare "9" would come after "10". list_dokht sorts by_radif_number, and its radif is stored as
    // an integer. In list_machine_dokht the fee stands in the place of the code, and two machines
    // may have the same fee; without no_duplicate_check the second would be refused as a repeated
    // code.
    return windows;
}

// Names are compared exactly, case included, so "List_city_file" finds nothing. No two rows share
// a form name; the scan stops at the first match, so a second row under a name already in the
// table could not be reached. The pointer leads into the static table, stays valid while the
// program runs and is not the caller's to delete.
const list_design* find_list_window(const QString& form) {
    for (const list_design& s : list_windows())
        if (s.form == form)
            return &s;
    // A form name outside the table is an ordinary outcome, so a caller tests the pointer before
    // using it.
    return nullptr;
}

}  // namespace base_data
