/*
 * Builds the column lists of four kinds of document by setting a summary's own columns between a
 * fixed head and a fixed tail, both joined in one place. Position matters to whoever uses the
 * lists: the document's number closes each of them, and the banding of rows in activity_summary
 * reads it from the last column.
 */
#include "base_data/activity/activity_columns.h"

namespace activity {
namespace {

std::vector<column_def> joined(std::initializer_list<column_def> head, std::initializer_list<column_def> between,
                               std::initializer_list<column_def> tail) {
    std::vector<column_def> all;
    all.reserve(head.size() + between.size() + tail.size());
    all.insert(all.end(), head);
    all.insert(all.end(), between);
    all.insert(all.end(), tail);
    return all;
}

}  // namespace

// The head holds three columns, so the first column of `between` gets index 3; a summary that
// switches its account columns counts from there.
std::vector<column_def> voucher_columns(std::initializer_list<column_def> between) {
    return joined({{"credit", "credit", u"بستانكار"}, {"debit", "debit", u"بدهكار"}, {"explain", "explain", u"شرح"}},
                  between, {{"date", "date", u"تاريخ"}, {"serial", "serial", u"سند"}});
}

// `amount` is both the column's name and the field it is bound to; if the result has no such
// field, the cells stay blank.
std::vector<column_def> cash_columns(const char* amount, const char16_t* caption,
                                     std::initializer_list<column_def> between) {
    return joined({{amount, amount, caption}}, between,
                  {{"vosol_date", "vosol_date", u"وصول"},
                   {"resead_date", "resead_date", u"سررسيد"},
                   {"date", "date", u"تاريخ"},
                   {"no", "no", u"نوع"},
                   {"serial", "serial", u"سند"}});
}

std::vector<column_def> store_columns(std::initializer_list<column_def> between) {
    return joined({{"amount", "amount", u"مبلغ"}, {"fee", "fee", u"في"}, {"quantity", "quantity", u"تعداد"}}, between,
                  {{"stock_name", "stock_name", u"انبار"}, {"part_name", "part_name", u"نام كالا"},
                   {"part", "part", u"كد كالا"},           {"date", "date", u"تاريخ"},
                   {"serial", "serial", u"سند"}});
}

std::vector<column_def> letter_columns(std::initializer_list<column_def> between) {
    return joined({{"mozoh", "mozoh", u"موضوع نامه"}}, between,
                  {{"peavast", "peavast", u"پيوست"},
                   {"nameh_date", "nameh_date", u"تاريخ نامه"},
                   {"nameh_num", "nameh_num", u"شماره نامه"},
                   {"daftar_num", "daftar_num", u"رديف دفتر"}});
}

}  // namespace activity
