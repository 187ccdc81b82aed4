#include "administration/transfer_catalogue.h"

#include <map>

// The groups of base data and the tables each copies, as data: a form's
// list and its run read the same rows, so a group is changed here only.

namespace administration::transfer {
namespace {

struct catalogue_row {
    const char* code;
    const char* label;
    bool year, server, company;
};

const catalogue_row catalogue_rows[] = {
    {"hasab_hasab", " حسابداري - تعريف حساب طبقه/گروه/كل/معين/تفصيلي", true, true, true},
    {"hasab_group_taf", " حسابداري - تعريف گروه تفصيلي", true, true, true},
    {"hasab_collection_hasab", " حسابداري - تعريف مجموع حساب", true, true, true},
    {"hasab_talfig_hasab", " حسابداري - تعريف مجموع حساب تجميعي", true, true, true},
    {"hasab_moein_taf", " حسابداري - معينهاي مرتبط", true, true, true},
    {"hasab_setup", " حسابداري - تنظيمات حسابداري", true, true, true},
    {"bojeh_setup", " کنترلهاي مالي - تنظيمات کنترلهاي مالي ", true, true, true},
    {"nagad_bank", " نقدينگي - تعريف بانك/صندوق", true, true, true},
    {"nagad_check_box", " نقدينگي - تعريف دسته چک", true, true, true},
    {"nagad_setup", " نقدينگي - تنظيمات نقدينگي", true, true, true},
    {"file_person", " اشخاص - تعريف اشخاص حقيقي/حقوقي", true, true, true},
    {"file_collection", " اشخاص - تعريف مجموع اشخاص", true, true, true},
    {"stock_stock", " انبارداري - تعريف انبار", true, true, true},
    {"stock_part", " انبارداري - تعريف كالا", true, true, true},
    {"stock_product", " انبارداري - تعريف محصول", true, true, true},
    {"stock_part_mix", " انبارداري - مجموع كالا", true, true, true},
    {"stock_request_person", " انبارداري - درخواست و تاييد كنندگان كالا", true, true, true},
    {"stock_setup", " انبارداري - تنظيمات انبارداري ", true, true, true},
    {"kharid_add_menus", " خريد - كسورات و اضافات", true, true, true},
    {"kharid_agent", " خريد - تعريف نماينده خريد", true, true, true},
    {"kharid_request", " خريد - درخواست و تاييد كنندگان خريد كالا", true, true, true},
    {"kharid_setup", " خريد - تنظيمات سيستم خريد ", true, true, true},
    {"sale_pas_person", " فروش - ليست سرويسکارها ", true, false, true},
    {"sale_masir", " فروش - مسيرهاي بازاريابي ", true, false, true},
    {"sale_visit", " فروش - تعريف نماينده / ويزيتور فروش ", true, true, true},
    {"sale_price", " فروش - تعريف اعلاميه فروش محصولات ", true, false, true},
    {"sale_takhfif", " فروش - تعريف تخفيفات فروش ", true, false, true},
    {"sale_porsant", " فروش - نحوه محاسبه پورسانت فروش  ", true, true, true},
    {"bojeh_stock", " فروش - تعريف اهداف فروش  ", true, false, true},
    {"sale_setup", " فروش - تنظيمات سيستم فروش ", true, true, true},
    {"amval_cart", " اموال - ليست شاخص اموال ", true, true, true},
    {"amval_moein", " اموال - ليست معين اموال ", true, true, true},
    {"amval_setup", " اموال - تنظيمات سيستم اموال ", true, true, true},
    {"tolid_product", " توليد - ليست محصولات ", true, true, true},
    {"tolid_machine", " توليد - ليست ماشينهاي توليد ", true, true, true},
    {"tolid_expense", " توليد - ليست هزينه هاي توليد ", true, true, true},
    {"tolid_product_period", " توليد - زمان سنجي مراحل توليد ", true, true, true},
    {"tolid_center_mali", " توليد - ليست مراکز توليدي و مالي و اداري ", true, false, false},
    {"tolid_cloth_dokht_riz", " توليد - ريز فرايندهاي دوخت ", true, true, true},
    {"tolid_setup", " توليد - تنظيمات سيستم توليد ", true, true, true},
    {"person_person", " پرسنلي - اطلاعات پرسنلي و حقوقي ", true, true, true},
    {"person_ahkam", " پرسنلي - اطلاعات احکام پرسنلي ", true, true, true},
    {"person_takmil", " پرسنلي - اطلاعات پرسنلي تكميلي ", true, true, true},
    {"person_base", " پرسنلي - اطلاعات پايه ", true, true, true},
    {"person_setup", " پرسنلي - تنظيمات سيستم پرسنلي ", true, true, true},
    {"dabir_person", " اتوماسيون و دبيرخانه - اطلاعات پايه ", true, true, true},
    {"dabir_setup", " اتوماسيون و دبيرخانه - تنظيمات سيستم دبيرخانه ", true, true, true},
    {"company", " شركت - ليست شركتها ", true, true, false},
    {"company_collection", " شركت - ليست مجموع شركتها ", true, true, false},
    {"center", " مركز هزينه - ليست مراكز هزينه ", true, true, true},
    {"center_collection", " مركز هزينه - ليست مجموع مراكز ", true, true, true},
    {"projeh", " پروژه - ليست پروژه ها ", true, true, true},
    {"projeh_collection", " پروژه - ليست مجموع پروژه ها ", true, true, true},
    {"carbar", " كاربر - ليست كاربران ", true, true, false},
    {"base", " اطلاعات تكميلي بمانند طبقه بندي & گروه بندي & محل ارجاع & كشور سازنده و 000000 ", true, true, true},
};

// Labels that read differently in one form.
struct label_change {
    destination where;
    const char* code;
    const char* label;
};

const label_change label_changes[] = {
    {destination::other_server, "sale_porsant", " فروش - تعريف نحوه پورسانت فروش "},
    {destination::other_server, "dabir_person", " دبيرخانه - طرف مكاتبات داخلي و تجاري "},
    {destination::other_server, "dabir_setup", " دبيرخانه - تنظيمات سيستم دبيرخانه "},
    {destination::other_company, "dabir_person", "دبيرخانه - طرف مكاتبات داخلي و تجاري "},
    {destination::other_company, "dabir_setup", "اتوماسيون و دبيرخانه - تنظيمات سيستم دبيرخانه "},
};

// The two groups only the transfer to another company offers, each after
// the group named first.
struct added_group {
    const char* after;
    const char* code;
    const char* label;
};

const added_group company_groups[] = {
    {"person_base", "person_vam", " پرسنلي - پرونده دريافت وام "},
    {"dabir_setup", "gharar_sanad", " قراردادها - کليه اطلاعات قراردادها "},
};

bool offered(const catalogue_row& r, destination d) {
    switch (d) {
    case destination::other_year:
        return r.year;
    case destination::other_server:
        return r.server;
    case destination::other_company:
        return r.company;
    }
    return false;
}

QString label_in(destination d, const char* code, const char* label) {
    for (const label_change& c : label_changes)
        if (c.where == d && qstrcmp(c.code, code) == 0)
            return QString::fromUtf8(c.label);
    return QString::fromUtf8(label);
}

table_copy tc(const char* table, const char* extra = "", QStringList resets = {}) {
    return {QString::fromLatin1(table), QString::fromLatin1(extra), std::move(resets), false};
}

QStringList tables(std::initializer_list<const char*> names) {
    QStringList r;
    for (const char* n : names)
        r << QString::fromLatin1(n);
    return r;
}

std::vector<table_copy> plain(std::initializer_list<const char*> names) {
    std::vector<table_copy> r;
    for (const char* n : names)
        r.push_back(tc(n));
    return r;
}

const QStringList account_resets = tables({"debit", "credit"});
const QStringList part_resets = tables({"last_kharid", "max_kharid", "last_sale", "max_sale", "quantity", "f_quantity"});
const QStringList person_resets = tables({"carcard"});

using plans = std::map<QString, std::vector<table_copy>>;

// The payroll base tables, with the tables a form copies between
// person_pos and person_payman.
std::vector<table_copy> person_base_tables(std::initializer_list<const char*> before_payman) {
    std::vector<table_copy> r = plain({"person_add_work", "person_adding", "person_menus", "person_bimeh",
                                       "person_bimeh_shoab", "person_maliat", "person_maliat_radif",
                                       "person_maliat_shoab", "person_shift", "person_no_astakh",
                                       "person_no_astakh_add", "person_pos"});
    for (const char* t : before_payman)
        r.push_back(tc(t));
    r.push_back(tc("person_payman"));
    return r;
}

// The tables of every group in the transfer to another fiscal year, in the
// order they are copied.
plans year_plans() {
    plans p;
    p[QStringLiteral("hasab_hasab")] = {tc("hasab_hasab", "", account_resets), tc("hasab_moein_taf")};
    p[QStringLiteral("hasab_group_taf")] = plain({"hasab_group_taf"});
    p[QStringLiteral("hasab_collection_hasab")] = plain({"hasab_collection", "hasab_nasbat"});
    p[QStringLiteral("hasab_talfig_hasab")] = plain({"hasab_talfig"});
    p[QStringLiteral("hasab_moein_taf")] = plain({"hasab_moein_taf"});
    p[QStringLiteral("hasab_setup")] = plain({"hasab_setup", "hasab_finding", "hasab_tayid"});
    p[QStringLiteral("bojeh_setup")] = plain({"bojeh_setup"});
    p[QStringLiteral("nagad_bank")] = plain({"nagad_bank", "nagad_bank_person"});
    p[QStringLiteral("nagad_check_box")] = plain({"nagad_check_box"});
    p[QStringLiteral("nagad_setup")] =
        plain({"nagad_setup", "nagad_control_pos", "nagad_control_center", "nagad_control_tankhah"});
    p[QStringLiteral("file_person")] = plain({"file_person", "file_person_tel", "file_person_member", "file_person_part",
                                              "file_shakhes", "file_setup"});
    for (const table_copy& t : {tc("pictures", "no_sanad = 6 AND radif IN (1, 2)"),
                                tc("pictures", "no_sanad = 7 AND radif IN (1, 2)"),
                                tc("data_public", "no_sanad IN (12, 13)"), tc("pictures", "no_sanad IN (70, 71)")})
        p[QStringLiteral("file_person")].push_back(t);
    p[QStringLiteral("file_collection")] = plain({"file_collection"});
    p[QStringLiteral("stock_stock")] = plain({"stock_stock"});
    p[QStringLiteral("stock_part")] = {tc("stock_part", "", part_resets), tc("stock_part_similar"),
                                       tc("stock_part_place"), tc("stock_part_shakhes")};
    p[QStringLiteral("stock_product")] = plain({"stock_product"});
    p[QStringLiteral("stock_part_mix")] = plain({"stock_part_mix"});
    p[QStringLiteral("stock_request_person")] = plain({"stock_request_person"});
    p[QStringLiteral("stock_setup")] =
        plain({"stock_setup", "anbar_setup", "stock_in_out", "stock_control_request", "stock_control_anbar"});
    p[QStringLiteral("kharid_add_menus")] = plain({"sale_add_menus"});
    // This schema's sale_agent holds the purchase agents only, without the
    // kind column the sales visitors' table has.
    p[QStringLiteral("kharid_agent")] = plain({"sale_agent"});
    p[QStringLiteral("kharid_request")] = plain({"kharid_request_person"});
    p[QStringLiteral("kharid_setup")] = plain({"kharid_setup", "kharid_control_request"});
    p[QStringLiteral("sale_pas_person")] = plain({"sale_pas_person"});
    p[QStringLiteral("sale_masir")] = plain({"sale_masir"});
    p[QStringLiteral("sale_visit")] = {tc("sale_visitor", "no_sanad = 1")};
    p[QStringLiteral("sale_price")] = plain({"sale_price", "sale_price_base"});
    p[QStringLiteral("sale_takhfif")] = plain({"sale_takhfif"});
    p[QStringLiteral("sale_porsant")] =
        plain({"sale_porsant", "sale_porsant_radif", "sale_porsant_matrix", "sale_porsant2", "sale_porsant2_radif"});
    p[QStringLiteral("bojeh_stock")] = plain({"bojeh_stock"});
    p[QStringLiteral("sale_setup")] =
        plain({"sale_setup", "sale_control_bazar", "sale_control_center", "sale_control_atabar"});
    p[QStringLiteral("amval_cart")] = plain({"amval_shakhas"});
    p[QStringLiteral("amval_moein")] = plain({"amval_moein"});
    p[QStringLiteral("amval_setup")] = plain({"amval_setup"});
    p[QStringLiteral("tolid_product")] = plain({"tolid_product", "tolid_product_mavad", "tolid_product_expense"});
    p[QStringLiteral("tolid_machine")] = plain({"tolid_machine"});
    p[QStringLiteral("tolid_expense")] = plain({"tolid_expense"});
    p[QStringLiteral("tolid_product_period")] = plain({"tolid_product_period"});
    // Production and service centres only.
    p[QStringLiteral("tolid_center_mali")] = {tc("center_list_tolid", "\"no\" IN (3, 4)")};
    p[QStringLiteral("tolid_cloth_dokht_riz")] = plain({"tolid_cloth_dokht_riz"});
    // The production settings, which the cost run reads with the account finding.
    p[QStringLiteral("tolid_setup")] = plain({"tolid_setup"});
    p[QStringLiteral("person_person")] = {tc("person_person", "", person_resets),
                                          tc("person_collection"),
                                          tc("person_person_adding"),
                                          tc("person_person_menus"),
                                          tc("person_person_shakhes"),
                                          tc("pictures", "no_sanad = 37"),
                                          tc("pictures", "no_sanad = 38")};
    p[QStringLiteral("person_ahkam")] = {tc("person_ahkam_new"), tc("person_ahkam_new_adding"),
                                         tc("person_ahkam_new_menus"), tc("pictures", "no_sanad = 65")};
    p[QStringLiteral("person_takmil")] = {tc("person_educ"), tc("person_olad"), tc("person_amozesh"),
                                          tc("person_astakh"), tc("pictures", "no_sanad IN (61, 62, 63, 64, 65, 69)")};
    p[QStringLiteral("person_base")] = person_base_tables({});
    p[QStringLiteral("person_setup")] = plain(
        {"person_setup", "person_tolvek", "person_vendrel", "person_sanat", "person_excel", "person_bimeh_old"});
    p[QStringLiteral("dabir_person")] = plain({"dabir_person"});
    p[QStringLiteral("dabir_setup")] = plain({"dabir_setup", "dabir_adari", "dabir_adari_radif", "dabir_adari_vahead",
                                              "dabir_adari_sanad", "dabir_auto_chart"});
    table_copy companies = tc("company");
    companies.whole_table = true;
    p[QStringLiteral("company")] = {companies};
    p[QStringLiteral("company_collection")] = plain({"company_collection"});
    p[QStringLiteral("center")] = plain({"center"});
    p[QStringLiteral("center_collection")] = plain({"center_collection"});
    p[QStringLiteral("projeh")] = plain({"projeh"});
    p[QStringLiteral("projeh_collection")] = plain({"projeh_collection"});
    p[QStringLiteral("carbar")] = plain({"carbar", "carbar_report", "carbar_report_select"});
    p[QStringLiteral("base")] = plain({"list_desc", "list_group", "printer_driver", "tittle_report", "sms_setup",
                                       "fax_setup", "mail_setup", "control_request"});
    return p;
}

// The transfer to another company copies a few groups otherwise.
plans company_plans() {
    plans p = year_plans();
    p[QStringLiteral("person_base")] = person_base_tables({"person_adding_public", "person_menus_public"});
    p[QStringLiteral("person_vam")] = plain({"person_vam"});
    p[QStringLiteral("hasab_setup")] = plain({"hasab_setup", "hasab_finding"});
    p[QStringLiteral("nagad_setup")] = plain({"nagad_setup", "nagad_control_pos", "nagad_control_center"});
    p[QStringLiteral("sale_visit")] = plain({"sale_visitor"});
    p[QStringLiteral("gharar_sanad")] = plain({"gharar_sanad", "gharar_sanad_money", "gharar_sanad_part"});
    p[QStringLiteral("base")] = plain(
        {"list_desc", "list_group", "printer_driver", "tittle_report", "mail_setup", "sms_setup", "fax_setup"});
    for (const char* gone : {"tolid_center_mali", "company", "company_collection", "carbar"})
        p.erase(QString::fromLatin1(gone));
    return p;
}

// The transfer to another server copies fewer tables in several groups.
plans server_plans() {
    plans p = year_plans();
    p[QStringLiteral("hasab_setup")] = plain({"hasab_setup"});
    p[QStringLiteral("nagad_setup")] = plain({"nagad_setup"});
    p[QStringLiteral("file_person")] =
        plain({"file_person", "file_person_tel", "file_person_member", "file_shakhes", "file_setup"});
    p[QStringLiteral("stock_part")].pop_back();  // no stock_part_shakhes
    p[QStringLiteral("stock_setup")] = plain({"stock_setup", "anbar_setup", "stock_in_out"});
    p[QStringLiteral("kharid_setup")] = plain({"kharid_setup"});
    p[QStringLiteral("sale_visit")] = plain({"sale_visitor"});
    p[QStringLiteral("sale_porsant")] = plain({"sale_porsant", "sale_porsant_radif"});
    p[QStringLiteral("sale_setup")] = plain({"sale_setup"});
    auto& people = p[QStringLiteral("person_person")];
    people.erase(people.begin() + 1);  // no person_collection
    p[QStringLiteral("person_takmil")].pop_back();  // no pictures
    p[QStringLiteral("person_base")] = person_base_tables({"person_adding_public"});
    p[QStringLiteral("person_setup")] = plain({"person_setup", "person_tolvek", "person_bimeh_old"});
    p[QStringLiteral("dabir_setup")] = plain({"dabir_setup"});
    p[QStringLiteral("base")] = plain({"list_desc", "list_group"});
    // The users and company lists are offered without statements.
    for (const char* gone : {"sale_pas_person", "sale_masir", "sale_price", "sale_takhfif", "bojeh_stock",
                             "tolid_center_mali", "company", "company_collection", "carbar"})
        p.erase(QString::fromLatin1(gone));
    return p;
}

const plans& plans_of(destination d) {
    static const plans year = year_plans();
    static const plans company = company_plans();
    static const plans server = server_plans();
    switch (d) {
    case destination::other_company:
        return company;
    case destination::other_server:
        return server;
    default:
        return year;
    }
}

}  // namespace

std::vector<group> offered_groups(destination d) {
    std::vector<group> result;
    for (const catalogue_row& r : catalogue_rows) {
        if (offered(r, d))
            result.push_back({QString::fromLatin1(r.code), label_in(d, r.code, r.label)});
        if (d == destination::other_company)
            for (const added_group& a : company_groups)
                if (qstrcmp(a.after, r.code) == 0)
                    result.push_back({QString::fromLatin1(a.code), QString::fromUtf8(a.label)});
    }
    return result;
}

group_plan plan_of(destination d, const QString& code) {
    group_plan result;
    const plans& p = plans_of(d);
    const auto found = p.find(code);
    if (found != p.end()) {
        result.known = true;
        result.tables = found->second;
        return result;
    }
    // Offered without statements of their own: the run names them as not
    // transferred rather than passing over them in silence.
    for (const group& g : offered_groups(d))
        if (g.code == code) {
            result.known = true;
            result.copies_nothing = true;
        }
    return result;
}

}  // namespace administration::transfer
