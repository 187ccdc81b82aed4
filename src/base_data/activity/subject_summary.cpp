#include "base_data/activity/subject_summary.h"

#include "base_data/activity/activity_columns.h"

#include "platform/ui/date_box.h"

#include <QCheckBox>

namespace activity {
namespace {

std::vector<column_def> subject_cash_columns(const char* amount, const char16_t* caption) {
    return cash_columns(amount, caption,
                        {{"projeh", "projeh", u"پروژه"},
                         {"center", "center", u"مركز"},
                         {"bank_name", "bank_name", u"حساب"},
                         {"situation_name", "situation_name", u"وضعيت چك"},
                         {"babat", "babat", u"بابت"},
                         {"person_name", "person_name", u"شخص"}});
}

const std::vector<column_def>& subject_store_columns() {
    static const std::vector<column_def> c = store_columns({{"projeh_name", "projeh_name", u"نام پروژه"},
                                                            {"projeh", "projeh", u"پروژه"},
                                                            {"center_name", "center_name", u"نام مركز"},
                                                            {"center", "center", u"مركز"},
                                                            {"in_out", "in_out", u"ماهيت"},
                                                            {"person_name", "person_name", u"نام شخص"},
                                                            {"person_code", "person", u"شخص"}});
    return c;
}

std::vector<column_def> invoice_columns(const char16_t* person_name, const char16_t* person) {
    return {{"amount", "amount", u"مبلغ"},
            {"takhfif", "takhfif", u"تخفيف"},
            {"fee", "fee", u"في"},
            {"quantity", "quantity", u"تعداد"},
            {"carton", "carton", u"كارتن"},
            {"center_name", "center_name", u"نام مركز"},
            {"center", "center", u"مركز"},
            {"person_name_sale", "person_name_sale", u"نماينده فروش"},
            {"person_name", "person_name", person_name},
            {"person", "person", person},
            {"station", "station", u"ايستگاه"},
            {"stock_name", "stock_name", u"انبار"},
            {"part_name", "part_name", u"نام كالا"},
            {"part", "part", u"كد كالا"},
            {"date", "date", u"تاريخ"},
            {"factor", "factor", u"فاكتور"},
            {"serial", "serial", u"serial_number"}};
}

std::vector<tab_def> subject_tabs(const subject_summary_def& d) {
    return {
        {u"اسناد حسابداري ", "SSDBGrid1",
         voucher_columns(
             {d.voucher_other, {"taf_name", "taf_name", u"نام تفصيلي"}, {"hasab_name", "hasab_name", u"نام حساب"}}),
         {"sum_debit", "sum_credit"}, true},
        {u"اسناد دريافت ", "SSDBGrid2", subject_cash_columns("money_res", u"مبلغ دريافت"), {"sum_sum_res"}, true},
        {u"اسناد پرداخت ", "SSDBGrid3", subject_cash_columns("money_pay", u"مبلغ پرداخت"), {"sum_sum_pay"}, true},
        {u"اسناد وارده انبار ", "SSDBGrid4", subject_store_columns(), {"sum_i_quantity", "sum_i_fee", "sum_i_amount"}, true},
        {u"اسناد صادره انبار ", "ssdbgrid5", subject_store_columns(), {"sum_0_quantity", "sum_o_fee", "sum_o_amount"}, true},
        {u"فاكتورهاي خريد ", "SSDBGrid6", invoice_columns(u"نام فروشنده", u"كد فروشنده"),
         {"sum_quantity", "sum_fee", "sum_amount"}, true},
        {u"فاكتورهاي فروش ", "SSDBGrid7", invoice_columns(u"نام خريدار", u"كد خريدار"),
         {"sum_quantity1", "sum_fee1", "sum_amount1"}, true},
        {u"نامه هاي وارده ", "SSDBGrid8",
         letter_columns({{"vahead_gir", "vahead_gir", u"واحد گيرنده"},
                         {"gir_name", "gir_name", u"گيرنده"},
                         {"vahead_faras", "vahead_faras", u"واحد فرستنده"},
                         {"faras_name", "faras_name", u"فرستنده"}}),
         {}},
        {u"نامه هاي صادره ", "SSDBGrid9",
         letter_columns({{"vahead_faras", "vahead_faras", u"واحد فرستنده"},
                         {"faras_name", "faras_name", u"فرستنده"},
                         {"gir_name", "gir_name", u"گيرنده"}}),
         {}},
        {u"ليست پرسنل", d.staff_grid,
         {{"number_id", "number_id", u"شماره شناسنامه"},
          {"father", "father", u"نام پدر"},
          {"cart", "cart", u"شماره كارت"},
          {"family", "family", u"نام خانوادگي"},
          {"name", "name", u"نام "},
          {"person", "person", u"شماره پرسنلي"}},
         {}},
        {u"اموال و دارايي", d.assets_grid,
         {{"tamam", "tamam", u"قيمت تمام شده"},
          {"kharid", "kharid", u"قيمت خريد"},
          {"fee", "fee", u"في متوسط"},
          {"quantity", "quantity", u"تعداد"},
          {"unit", "unit", u"واحد"},
          {"name", "name", u"نام كالا"},
          {"part", "part", u"كد كالا"}},
         {"sum_quantity_amval", "sum_kharid_amval", "sum_tamam_amval"}, false, true},
    };
}

summary_def summary_of(const subject_summary_def& d) {
    summary_def s;
    s.form = d.form;
    s.caption = d.caption;
    s.subject = d.subject;
    s.tabs = subject_tabs(d);
    s.accounts = {0, 4,
                  {column_def{"taf_code", "number5", u"كد تفصيلي"}, column_def{"hasab", "hasab", u"كد حساب"}},
                  {column_def{"taf_name", "taf_name", u"نام تفصيلي"}, column_def{"hasab_name", "hasab_name", u"نام حساب"}}};
    return s;
}

}  // namespace

subject_summary::subject_summary(const subject_summary_def& def, db::connection* conn, browse::prompts ask,
                                 QWidget* parent)
    : activity_summary(summary_of(def), conn, std::move(ask), parent), column_(QString::fromLatin1(def.subject_column)) {
    for (const int t : {static_cast<int>(subject_tab::store_in), static_cast<int>(subject_tab::store_out)}) {
        const QString suffix = t == static_cast<int>(subject_tab::store_in) ? QString() : QStringLiteral("1");
        QCheckBox* a = column_box(t, QStringLiteral("in_out") + suffix, QStringLiteral("ماهيت"), QStringLiteral("in_out"),
                                  0, true);
        QCheckBox* p = column_box(t, QStringLiteral("part") + suffix, QStringLiteral("كد كالا"), QStringLiteral("part"),
                                  1500, false);
        QCheckBox* c = column_box(t, QStringLiteral("code_person") + suffix, QStringLiteral("كد شخص"),
                                  QStringLiteral("person_code"), 700, false);
        if (suffix.isEmpty())
            in_out = a, part = p, code_person = c;
        else
            in_out1 = a, part1 = p, code_person1 = c;
    }
    load();
}

tab_result subject_summary::query(int tab, const QString& code) {
    return query_subject_tab(conn(), static_cast<subject_tab>(tab), column_, code, mdate1->date_text(),
                             mdate2->date_text(), company());
}

}  // namespace activity
