/*
 * Holds the tables behind the partner card: which documents may refer to a partner's code, which
 * columns the schema declares for them, and how the card's values map to columns of file_person. A
 * person_family ties these together, and the delete and lookup functions take it as a parameter,
 * so they hold no constants of their own for legal persons. delete_person works on one
 * transaction: it takes the lock, compares the stamp, searches the use places, then removes the
 * partner's rows and commits. person_after_delete is meant to follow it and picks the code to show
 * next. A partner's code is text in file_person but a number in the picture, history and
 * attachment tables, and person_code_value converts between the two.
 */
#include "partners/person/person_use.h"

#include "partners/person/person_record.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "schema/request_tables.h"
#include "startup/table_helpers.h"
#include "startup/table_status.h"

namespace partners {
namespace {

// The column that tells kinds of document apart in tables that store several kinds together.
// Entries below that name it carry one notice per kind, for example 1 for incoming and 2 for
// outgoing stock documents in stock_book.
const QString kind = QStringLiteral("no_sanad");

}  // namespace

// Lists where a partner's code can be stored, each entry with the table, the columns to compare,
// fixed conditions and the notice parts. A table may appear more than once: sale_book is listed
// for person_sale2 to person_sale5 with one general notice, and again for person with a notice per
// kind. dabir_person is listed twice too, split by no_person 1 and 2. A new table that stores
// partner codes needs an entry here and its columns in declare_person_use_tables, otherwise
// delete_person would not find the use there.
const std::vector<use_place>& person_use_places() {
    // Built once on the first call and kept for the life of the program, which lets
    // legal_persons() hold a plain pointer to it. Each column named in an entry, in its conditions
    // or in its notice has to exist in the declared table, since the names are strings the
    // compiler cannot check.
    static const std::vector<use_place> all = {
        {QStringLiteral("sale_masir"), {QStringLiteral("person_sale")}, {}, {QStringLiteral(" كد شخص در اسناد تعريف مسير بازاريابي فروش محصولات در سيستم فروش داراي گردش ميباشد "), {label(QStringLiteral(" سريال ")), number_of(QStringLiteral("serial"))}}, QString(), {}},
        {QStringLiteral("sale_book"), {QStringLiteral("person_sale2"), QStringLiteral("person_sale3"), QStringLiteral("person_sale4"), QStringLiteral("person_sale5")}, {}, {QStringLiteral(" كد شخص در اسناد فروش داراي گردش ميباشد "), {label(QStringLiteral(" سريال ")), number_of(QStringLiteral("serial"))}}, QString(), {}},
        {QStringLiteral("sale_porsant"), {QStringLiteral("person")}, {}, {QStringLiteral(" كد شخص در اسناد اعلاميه پورسانت فروش محصولات در سيستم فروش داراي گردش ميباشد "), {label(QStringLiteral(" سريال ")), number_of(QStringLiteral("serial"))}}, QString(), {}},
        {QStringLiteral("sale_takhfif"), {QStringLiteral("person"), QStringLiteral("person_sale")}, {}, {QStringLiteral(" كد شخص در اسناد اعلاميه تخفيفات فروش محصولات در سيستم فروش داراي گردش ميباشد "), {label(QStringLiteral(" سريال ")), number_of(QStringLiteral("serial"))}}, QString(), {}},
        {QStringLiteral("sale_price"), {QStringLiteral("person"), QStringLiteral("person_sale")}, {}, {QStringLiteral(" كد شخص در اسناد اعلاميه فروش محصولات در سيستم فروش داراي گردش ميباشد "), {label(QStringLiteral(" سريال ")), number_of(QStringLiteral("serial"))}}, QString(), {}},
        {QStringLiteral("hasab_hasab"), {QStringLiteral("person")}, {{QStringLiteral("level_hasab"), 5}}, {QStringLiteral(" كد شخص در حسابهاي تفصيلي داراي گردش ميباشد "), {label(QStringLiteral(" كد حساب تفصيلي ")), stored(QStringLiteral("number"))}}, QString(), {}},
        {QStringLiteral("nagad_sanad"), {QStringLiteral("person")}, {}, {QString(), {label(QStringLiteral(" سند شماره ")), number_of(QStringLiteral("serial"))}}, kind, {{1, {QStringLiteral(" كد شخص در اسناد نقدينگي .. دريافت نقدي  داراي گردش ميباشد "), {label(QStringLiteral(" سند شماره ")), number_of(QStringLiteral("serial"))}}}, {2, {QStringLiteral(" كد شخص در اسناد نقدينگي .. پرداخت نقدي  داراي گردش ميباشد "), {label(QStringLiteral(" سند شماره ")), number_of(QStringLiteral("serial"))}}}, {3, {QStringLiteral(" كد شخص در اسناد نقدينگي .. دريافت چک  داراي گردش ميباشد "), {label(QStringLiteral(" سند شماره ")), number_of(QStringLiteral("serial"))}}}, {4, {QStringLiteral(" كد شخص در اسناد نقدينگي .. پرداخت چک داراي گردش ميباشد "), {label(QStringLiteral(" سند شماره ")), number_of(QStringLiteral("serial"))}}}, {5, {QStringLiteral(" كد شخص در اسناد نقدينگي .. دريافت تسهيلات اقساطي داراي گردش ميباشد "), {label(QStringLiteral(" سند شماره ")), number_of(QStringLiteral("serial"))}}}, {6, {QStringLiteral(" كد شخص در اسناد نقدينگي .. پرداخت تسهيلات اقساطي داراي گردش ميباشد "), {label(QStringLiteral(" سند شماره ")), number_of(QStringLiteral("serial"))}}}, {7, {QStringLiteral(" كد شخص در اسناد نقدينگي .. دريافت اسناد بهادار داراي گردش ميباشد "), {label(QStringLiteral(" سند شماره ")), number_of(QStringLiteral("serial"))}}}, {8, {QStringLiteral(" كد شخص در اسناد نقدينگي .. پرداخت اسناد بهادار داراي گردش ميباشد "), {label(QStringLiteral(" سند شماره ")), number_of(QStringLiteral("serial"))}}}}},
        {QStringLiteral("stock_book"), {QStringLiteral("person")}, {}, {QString(), {label(QStringLiteral(" سند شماره ")), number_of(QStringLiteral("serial"))}}, kind, {{1, {QStringLiteral(" كد شخص در اسناد وارده انبار داراي گردش ميباشد "), {label(QStringLiteral(" سند شماره ")), number_of(QStringLiteral("serial"))}}}, {2, {QStringLiteral(" كد شخص در اسناد صادره انبار داراي گردش ميباشد "), {label(QStringLiteral(" سند شماره ")), number_of(QStringLiteral("serial"))}}}}},
        {QStringLiteral("stock_to_stock"), {QStringLiteral("person")}, {}, {QStringLiteral(" كد شخص در اسناد انبار به انبار داراي گردش ميباشد "), {label(QStringLiteral(" سند شماره ")), number_of(QStringLiteral("serial"))}}, QString(), {}},
        {QStringLiteral("stock_movagat"), {QStringLiteral("person")}, {}, {QStringLiteral(" كد شخص در اسناد رسيد موقت انبار داراي گردش ميباشد "), {label(QStringLiteral(" سند شماره ")), number_of(QStringLiteral("serial"))}}, QString(), {}},
        {QStringLiteral("sale_book"), {QStringLiteral("person")}, {}, {QString(), {label(QStringLiteral(" سريال شماره ")), number_of(QStringLiteral("serial"))}}, kind, {{1, {QStringLiteral(" كد شخص در اسناد فروش داراي گردش ميباشد "), {label(QStringLiteral(" سريال فروش شماره ")), number_of(QStringLiteral("serial"))}}}, {2, {QStringLiteral(" كد شخص در اسناد خريد داراي گردش ميباشد "), {label(QStringLiteral(" سريال خريد شماره ")), number_of(QStringLiteral("serial"))}}}, {3, {QStringLiteral(" كد شخص در اسناد پيش فاكتور  فروش داراي گردش ميباشد "), {label(QStringLiteral(" سريال شماره ")), number_of(QStringLiteral("serial"))}}}, {4, {QStringLiteral(" كد شخص در اسناد پيش فاكتور  خريد داراي گردش ميباشد "), {label(QStringLiteral(" سريال شماره ")), number_of(QStringLiteral("serial"))}}}, {5, {QStringLiteral(" كد شخص در اسناد فاكتورهاي برگشتي سال قبل سيستم فروش داراي گردش ميباشد "), {label(QStringLiteral(" سريال شماره ")), number_of(QStringLiteral("serial"))}}}, {6, {QStringLiteral(" كد شخص در اسناد  فاكتورهاي برگشتي سال قبل سيستم خريد داراي گردش ميباشد "), {label(QStringLiteral(" سريال شماره ")), number_of(QStringLiteral("serial"))}}}, {7, {QStringLiteral(" كد شخص در اسناد  فاكتورهاي برگشتي فروش داراي گردش ميباشد "), {label(QStringLiteral(" سريال شماره ")), number_of(QStringLiteral("serial"))}}}, {8, {QStringLiteral(" كد شخص در اسناد  فاكتورهاي برگشتي خريد داراي گردش ميباشد "), {label(QStringLiteral(" سريال شماره ")), number_of(QStringLiteral("serial"))}}}}},
        {QStringLiteral("dabir_sanad"), {QStringLiteral("gir"), QStringLiteral("faras")}, {}, {QString(), {label(QStringLiteral(" رديف دفتر شماره ")), number_of(QStringLiteral("daftar_num"))}}, kind, {{1, {QStringLiteral(" كد شخص در اسناد دبيرخانه .. نامه هاي وارده داراي گردش ميباشد "), {label(QStringLiteral(" رديف دفتر شماره ")), number_of(QStringLiteral("daftar_num"))}}}, {2, {QStringLiteral(" كد شخص در اسناد دبيرخانه .. نامه هاي صادره  داراي گردش ميباشد "), {label(QStringLiteral(" رديف دفتر شماره ")), number_of(QStringLiteral("daftar_num"))}}}, {3, {QStringLiteral(" كد شخص در اسناد دبيرخانه .. نامه هاي داخلي داراي گردش ميباشد "), {label(QStringLiteral(" رديف دفتر شماره ")), number_of(QStringLiteral("daftar_num"))}}}}},
        {QStringLiteral("monshi_rozaneh"), {QStringLiteral("person")}, {}, {QStringLiteral(" كد شخص در اطلاعات روزانه منشي داراي گردش ميباشد "), {label(QStringLiteral(" تاريخ و ساعت ")), stored(QStringLiteral("date")), label(QStringLiteral(" - ")), stored(QStringLiteral("time"))}}, QString(), {}},
        {QStringLiteral("file_collection"), {QStringLiteral("person")}, {}, {QStringLiteral(" كد شخص در مجموع اشخاص داراي گردش ميباشد "), {label(QStringLiteral(" كد مجموعه ")), number_of(QStringLiteral("serial"))}}, QString(), {}},
        {QStringLiteral("kharid_request_person"), {QStringLiteral("person")}, {}, {QStringLiteral(" كد شخص در ليست نمايندگان خريد کالا  داراي گردش ميباشد "), {}}, QString(), {}},
        {QStringLiteral("sale_visitor"), {QStringLiteral("person")}, {}, {QStringLiteral(" كد شخص در ليست ويزيتورهاي فروش کالا  داراي گردش ميباشد "), {}}, QString(), {}},
        {QStringLiteral("sale_request"), {QStringLiteral("person")}, {}, {QStringLiteral(" كد شخص در اسناد درخواست خريد مشتري داراي گردش ميباشد "), {label(QStringLiteral(" كد سريال ")), number_of(QStringLiteral("serial"))}}, QString(), {}},
        {QStringLiteral("sale_pas_barg"), {QStringLiteral("person")}, {}, {QStringLiteral(" كد شخص در اسناد برگه خدمات داراي گردش ميباشد "), {label(QStringLiteral(" كد سريال ")), number_of(QStringLiteral("serial"))}}, QString(), {}},
        {QStringLiteral("sale_pas_doreh"), {QStringLiteral("person")}, {}, {QStringLiteral(" كد شخص در اسناد خدمات دوره اي داراي گردش ميباشد "), {label(QStringLiteral(" كد سريال ")), number_of(QStringLiteral("serial"))}}, QString(), {}},
        {QStringLiteral("sale_pas_request"), {QStringLiteral("person")}, {}, {QStringLiteral(" كد شخص در اسناد درخواست خدمات داراي گردش ميباشد "), {label(QStringLiteral(" كد سريال ")), number_of(QStringLiteral("serial"))}}, QString(), {}},
        {QStringLiteral("sale_agent"), {QStringLiteral("person")}, {}, {QStringLiteral(" كد شخص در ليست نماينده هاي فروش کالا  داراي گردش ميباشد "), {}}, QString(), {}},
        {QStringLiteral("dabir_person"), {QStringLiteral("person")}, {{QStringLiteral("no_person"), 1}}, {QStringLiteral(" كد شخص در ليست طرف مکاتبات تجاري در دبيرخانه  داراي گردش ميباشد "), {}}, QString(), {}},
        {QStringLiteral("dabir_person"), {QStringLiteral("person")}, {{QStringLiteral("no_person"), 2}}, {QStringLiteral(" كد شخص در ليست طرف مکاتبات داخلي در دبيرخانه  داراي گردش ميباشد "), {}}, QString(), {}},
        {QStringLiteral("gharar_sanad"), {QStringLiteral("person")}, {}, {QStringLiteral(" كد شخص در اسناد قراردادها  داراي گردش ميباشد "), {label(QStringLiteral(" شماره قرارداد ")), stored(QStringLiteral("number"))}}, QString(), {}},
        {QStringLiteral("tolid_program"), {QStringLiteral("person")}, {}, {QStringLiteral(" كد شخص در اسناد برنامه توليد داراي گردش ميباشد "), {label(QStringLiteral(" شماره برنامه ")), number_of(QStringLiteral("serial"))}}, QString(), {}},
    };
    return all;
}

// Declares the columns that the use places compare, filter on or show in a notice, not the full
// tables of the other areas. Some tables are declared in pieces: file_collection gets its code,
// partner and company here and its name and remaining columns in declare_person_card_tables.
// Column types follow the owning tables, so the same idea can differ between them, as with serial
// being bigint in some and int in others.
void declare_person_use_tables(schema::catalogue& c) {
    using namespace db::types;
    using schema::table;
    const QString company = QStringLiteral("company");
    const QString person = QStringLiteral("person");
    const QString serial = QStringLiteral("serial");
    // A plain list or document referring to a partner by `person`.
    auto referring = [&](const char* name, db::column_type serial_type, bool numbered) {
        table t(QString::fromLatin1(name));
        // Lists without a document number, such as sale_agent and sale_visitor, leave serial out.
        // Their use places match this by having no number part in the notice; asking for one there
        // would name a column that is not declared.
        if (numbered)
            t.col(serial, serial_type);
        t.col(person, varchar(10)).col(company, tinyint());
        // The index leads with the partner and then the company, the two values a use search has
        // in hand for these tables, so a lookup need not scan the documents.
        t.idx(QStringLiteral("person"), {person, company});
        c.add(t);
    };
    for (const char* t : {"sale_porsant", "stock_to_stock", "stock_movagat", "sale_pas_barg", "sale_pas_doreh",
                          "sale_pas_request"})
        referring(t, bigint(), true);
    referring("sale_agent", int_(), false);
    // The purchase area's requesting persons are the request tables' own.
    schema::declare_request_tables(c);
    referring("sale_request", int_(), true);
    referring("file_collection", int_(), true);
    // sale_visitor is declared in two steps: no_sanad here, then person, company and their index
    // through the shared helper in the next call.
    c.add(table(QStringLiteral("sale_visitor")).col(QStringLiteral("no_sanad"), int_()));
    referring("sale_visitor", int_(), false);
    // This table knows the partner as person_sale and has no person column, so the helper above
    // does not fit it and the index is built on person_sale instead.
    c.add(table(QStringLiteral("sale_masir"))
              .col(serial, bigint())
              .col(QStringLiteral("person_sale"), varchar(10))
              .col(company, tinyint())
              .idx(QStringLiteral("person_sale"), {QStringLiteral("person_sale"), company}));
    // One invoice row can name a partner in several roles, as the customer in person and in the
    // numbered person_sale columns. no_sanad is a one-digit number, enough for the kinds 1 to 8
    // that have their own notices; a kind of 10 or more would not fit. The index covers person,
    // not the person_sale columns.
    table invoices(QStringLiteral("sale_book"));
    invoices.col(serial, bigint()).col(QStringLiteral("no_sanad"), numeric(1)).col(person, varchar(10));
    for (const char* p : {"person_sale", "person_sale2", "person_sale3", "person_sale4", "person_sale5"})
        invoices.col(QString::fromLatin1(p), varchar(10));
    c.add(invoices.col(company, tinyint()).idx(QStringLiteral("person"), {person, company}));
    // Both price and discount notices can name a partner in either of two columns, person or
    // person_sale, and the use places compare both.
    for (const char* t : {"sale_takhfif", "sale_price"})
        c.add(table(QString::fromLatin1(t))
                  .col(serial, bigint())
                  .col(person, varchar(10))
                  .col(QStringLiteral("person_sale"), varchar(10))
                  .col(company, tinyint()));
    // level_hasab defaults to 0 while the use place asks for level 5, so an account row left at
    // the default does not count as a use of the partner. The account number is text of up to 20
    // characters, which is why its notice shows it through stored() rather than number_of().
    c.add(table(QStringLiteral("hasab_hasab"))
              .col(company, tinyint())
              .col(QStringLiteral("number"), varchar(20))
              .req(QStringLiteral("level_hasab"), tinyint(), 0)
              .req(person, varchar(10), QString())
              .idx(QStringLiteral("person"), {person, company}));
    // company is a full int here, unlike the tinyint of the neighbouring tables; keep the
    // difference when copying a declaration.
    c.add(table(QStringLiteral("nagad_sanad"))
              .col(serial, bigint())
              .col(QStringLiteral("no_sanad"), int_())
              .col(person, varchar(10))
              .col(company, int_())
              .idx(QStringLiteral("person"), {person, company}));
    c.add(table(QStringLiteral("stock_book"))
              .col(serial, bigint())
              .col(QStringLiteral("no_sanad"), numeric(1), 0)
              .col(person, varchar(10), QString())
              .col(company, tinyint())
              .idx(QStringLiteral("person"), {person, company}));
    // A letter refers to partners twice, in gir and in faras, and a match in either one counts as
    // use. It has no serial among these columns; the notice identifies it by daftar_num.
    c.add(table(QStringLiteral("dabir_sanad"))
              .col(QStringLiteral("daftar_num"), int_())
              .col(QStringLiteral("no_sanad"), int_())
              .col(QStringLiteral("gir"), varchar(10))
              .col(QStringLiteral("faras"), varchar(10))
              .col(company, tinyint()));
    // These rows have no number to quote, so the notice identifies one by its date and time joined
    // with a dash, which is why both columns are declared.
    c.add(table(QStringLiteral("monshi_rozaneh"))
              .col(person, varchar(10))
              .col(QStringLiteral("date"), char_(10))
              .col(QStringLiteral("time"), varchar(5))
              .col(company, tinyint())
              .idx(QStringLiteral("person"), {person, company}));
    // no_person separates the two correspondence lists that share this table. Each list has its
    // own use place with a fixed value, 1 or 2, so that the notice can name the right list.
    c.add(table(QStringLiteral("dabir_person"))
              .col(person, varchar(10))
              .col(QStringLiteral("no_person"), int_())
              .col(company, tinyint())
              .idx(QStringLiteral("person"), {person, company}));
    c.add(table(QStringLiteral("gharar_sanad"))
              .col(QStringLiteral("number"), varchar(20))
              .col(person, varchar(10))
              .col(company, tinyint())
              .idx(QStringLiteral("person"), {person, company}));
    // person is 20 characters wide here, against 10 for the partner code in file_person.
    c.add(table(QStringLiteral("tolid_program"))
              .col(serial, bigint())
              .col(company, tinyint())
              .req(person, varchar(20), QString())
              .idx(QStringLiteral("person"), {person, company}));
}

// Maps columns of file_person to names on the card, for the columns that do not depend on the kind
// of partner. The third value, where given, says how the value is written: amount for the credit
// limits and matrix, which are integer columns, checked for the yes/no columns, and as_typed for
// the credit date. Rows without it take the default of person_column. The keys company, serial and
// no_person are left out on purpose of this mapping, as they identify the row and do not come from
// these boxes.
const std::vector<person_column>& shared_person_columns() {
    using w = written;
    static const std::vector<person_column> columns = {
        {"family", "mfamily"},
        {"laghab", "mlaghab"},
        {"city", "mcity"},
        {"ostan", "mostan"},
        {"tabag", "mtabag"},
        {"artabat", "martabat"},
        {"address", "maddress"},
        {"attach", "mattach"},
        {"post_code", "mpost_code"},
        {"economy", "meconomy"},
        {"shenaseh", "mshenaseh"},
        {"nagsh", "mnagsh"},
        {"tob", "mtob"},
        {"matrix", "mmatrix", w::amount},
        {"fax1", "MFAX1"},
        {"fax2", "MFAX2"},
        {"fax3", "mfax3"},
        {"mobile", "MMOBILE"},
        {"kharej", "mkharej", w::checked},
        {"internet", "minternet"},
        {"e_mail", "me_mail"},
        {"active", "mactive", w::checked},
        {"hasab", "hasab_list"},
        {"atabar", "matabar", w::amount},
        {"atabar2", "matabar2", w::amount},
        {"atabar3", "matabar3", w::amount},
        {"atabar4", "matabar4", w::amount},
        {"atabar5", "matabar5", w::amount},
        {"atabar_date", "matabar_date", w::as_typed},
        {"mantageh", "mmantageh"},
        {"nahiyeh", "mnahiyeh"},
        {"person_sale", "person_sale_list"},
    };
    return columns;
}

// The columns legal persons add to the shared ones. name, shoghol and sex use the modes empty and
// blanks instead of taking a typed value, so they are still part of the written row. A column must
// appear either here or in the shared list, not in both, or it would be mapped twice for the same
// partner.
const std::vector<person_column>& legal_person_columns() {
    using w = written;
    static const std::vector<person_column> columns = {
        {"name", "", w::empty},         {"faliat", "mfaliat"}, {"bakhsh", "mbakhsh"}, {"shoghol", "", w::blanks},
        {"dollat", "mdollat", w::checked}, {"sabat", "msabat"},   {"sex", "", w::empty},
    };
    return columns;
}

// The settings that make the general partner code work on legal persons, whose no_person is 2. The
// values are given by position, and several are plain integers, so two swapped numbers would still
// compile and send deletes to rows of another kind. The pointers refer to the function-local
// static tables above, which outlive any caller, and the returned reference stays valid just as
// long. The log text ends with a blank because the code is appended directly to it.
const person_family& legal_persons() {
    static const person_family legal{2,  QStringLiteral(" اشخاص حقوقي به شماره "), {7, 71}, 14, 12, &person_use_places(),
                                     7,  &legal_person_columns(), false, true};
    return legal;
}

// Declares the partner's own row, the tables of its grids and the stores for its pictures and
// attachments. The widths here are the limits typed values have to fit, so a change of width
// affects which input the card can store. Partner rows in the grid tables carry the code and the
// company, since the same code can exist in two companies.
void declare_person_card_tables(schema::catalogue& c) {
    using namespace db::types;
    using schema::table;
    const QString company = QStringLiteral("company");
    const QString serial = QStringLiteral("serial");
    table person(QStringLiteral("file_person"));
    // The code is text of at most 10 characters, so its leading zeros are stored and it sorts as
    // text. The code 00012 and the code 12 are different values in this column, though both have
    // the numeric value 12.
    person.col(company, tinyint())
        .col(serial, varchar(10))
        .col(QStringLiteral("no_person"), int_())
        .col(QStringLiteral("date"), char_(10))
        .req(QStringLiteral("name"), varchar(20), QString())
        .req(QStringLiteral("family"), varchar(100), QString())
        .col(QStringLiteral("char_name"), char_(1))
        .req(QStringLiteral("laghab"), varchar(20), QString());
    // These descriptive columns share one width of 20 characters, which is why they are declared
    // in a loop; giving one of them another width means taking it out of the list.
    for (const char* list : {"city", "ostan", "tabag", "faliat", "bakhsh", "shoghol", "artabat", "tob", "fax3",
                             "mantageh", "nahiyeh"})
        person.col(QString::fromLatin1(list), varchar(20));
    person.col(QStringLiteral("address"), varchar(1000))
        .col(QStringLiteral("attach"), varchar(1000))
        .col(QStringLiteral("post_code"), varchar(100))
        .col(QStringLiteral("economy"), varchar(100))
        .col(QStringLiteral("shenaseh"), varchar(50))
        .col(QStringLiteral("nagsh"), varchar(50))
        .col(QStringLiteral("matrix"), int_())
        .req(QStringLiteral("fax1"), varchar(20), QString())
        .req(QStringLiteral("fax2"), varchar(20), QString())
        .col(QStringLiteral("mobile"), varchar(20))
        .col(QStringLiteral("dollat"), int_())
        .col(QStringLiteral("kharej"), int_())
        .col(QStringLiteral("sabat"), varchar(50))
        .col(QStringLiteral("internet"), varchar(100))
        .col(QStringLiteral("e_mail"), varchar(100))
        .col(QStringLiteral("active"), int_(), 1)
        .col(QStringLiteral("sex"), varchar(5))
        .col(QStringLiteral("hasab"), varchar(10))
        .col(QStringLiteral("person"), varchar(20));  // a natural person's personnel code
    // Credit limits are whole numbers of 64 bits, the same range as the qint64 that whole_amount
    // returns, so an amount need not pass through a floating-point type on its way here.
    for (const char* credit : {"atabar", "atabar2", "atabar3", "atabar4", "atabar5"})
        person.col(QString::fromLatin1(credit), bigint());
    // The column order suits person_after_delete: company and no_person are compared for equality
    // and serial by range or for its minimum and maximum, so the index can answer the search
    // directly.
    person.col(QStringLiteral("atabar_date"), char_(10))
        .col(QStringLiteral("person_sale"), varchar(10))
        .idx(QStringLiteral("company_kind_serial"), {company, QStringLiteral("no_person"), serial});
    c.add(person);
    // The default width of 5 agrees with the default of person_state::width; change the two
    // together.
    c.add(table(QStringLiteral("file_setup")).col(QStringLiteral("serial_width"), tinyint(), 5));
    // The remaining columns of file_collection. The columns the use search needs are declared in
    // declare_person_use_tables, so both functions have to run for the full set.
    c.add(table(QStringLiteral("file_collection"))
              .col(QStringLiteral("name"), varchar(50))
              .col(QStringLiteral("no_person"), int_(), 0)
              .col(QStringLiteral("attach"), varchar(1000), QString())
              .col(QStringLiteral("radif"), bigint(), 0));
    c.add(table(QStringLiteral("sale_porsant_matrix"))
              .col(serial, bigint())
              .col(QStringLiteral("name"), varchar(50))
              .col(company, tinyint()));
    // One row per phone of a partner, matching the number and place pairs of person_draft::phones.
    // radif is a bigint here but a tinyint in file_person_member, so row numbers have a far
    // smaller range there.
    c.add(table(QStringLiteral("file_person_tel"))
              .col(serial, varchar(10))
              .col(QStringLiteral("tel"), varchar(20))
              .col(QStringLiteral("mahal"), varchar(40))
              .col(company, tinyint())
              .col(QStringLiteral("radif"), bigint())
              .idx(QStringLiteral("serial"), {serial, company}));
    c.add(table(QStringLiteral("file_person_member"))
              .col(serial, varchar(10))
              .col(QStringLiteral("radif"), tinyint())
              .col(company, tinyint())
              .col(QStringLiteral("tel"), varchar(50))
              .col(QStringLiteral("tel_new"), varchar(50))
              .col(QStringLiteral("inner_tel"), varchar(5))
              .col(QStringLiteral("samat"), varchar(20))
              .col(QStringLiteral("family"), varchar(20))
              .col(QStringLiteral("name"), varchar(20))
              .col(QStringLiteral("laghab"), varchar(20))
              .col(QStringLiteral("sex"), varchar(5)));
    // The table has a column for the part, a text, and the fee, but none for the part name that
    // the product grid also carries.
    c.add(table(QStringLiteral("file_person_part"))
              .col(serial, varchar(10))
              .col(QStringLiteral("part"), varchar(20))
              .col(QStringLiteral("attach"), varchar(100), QString())
              .col(QStringLiteral("fee"), bigint(), 0)
              .col(company, tinyint()));
    // This table keeps the partner's code in person and not in serial. That is why delete_person
    // clears it with a statement of its own instead of in the loop over the other tables.
    c.add(table(QStringLiteral("file_shakhes"))
              .col(QStringLiteral("person"), varchar(20))
              .col(QStringLiteral("shakhes"), varchar(25))
              .col(QStringLiteral("description"), varchar(50))
              .col(company, tinyint())
              .idx(QStringLiteral("person"), {QStringLiteral("person"), company}));
    // A picture belongs to its owner through a number and a kind, sanad and no_sanad, so one table
    // serves different owners. sanad is a bigint, so a partner's code has to go through
    // person_code_value before it is compared here.
    c.add(table(QStringLiteral("pictures"))
              .col(QStringLiteral("sanad"), bigint())
              .col(QStringLiteral("no_sanad"), int_())
              .col(QStringLiteral("radif"), int_())
              .col(QStringLiteral("picture"), binary())
              .col(company, tinyint(), 0));
    // Attachments use the same pair of number and kind as pictures, with the company as a third
    // part of the key.
    c.add(table(QStringLiteral("data_public"))
              .col(company, tinyint())
              .col(QStringLiteral("sanad"), bigint())
              .col(QStringLiteral("no_sanad"), int_())
              .col(QStringLiteral("radif"), int_())
              .col(QStringLiteral("data"), binary())
              .col(QStringLiteral("path"), varchar(1000))
              .col(QStringLiteral("attach"), varchar(1000)));
}

// Turns a code into the number used as sanad in the picture, history and attachment tables. Blanks
// around it and leading zeros do not matter: " 00012 " gives 12. The text is read as decimal, so
// 010 is 10. Empty text, letters as in 12a, a value too large for 64 bits, zero and negative
// numbers all give 0, so 0 stands for a code without a usable number.
qint64 person_code_value(const QString& code) {
    bool ok = false;
    const qint64 n = code.trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

// Searches the places of the given family, whose places pointer must be set. The code is passed on
// as it comes, so callers trim it first, as delete_person does. For an answer that still holds
// when rows are changed, call it on the connection that holds the partners' write lock.
std::optional<use_found> person_in_use(db::connection& conn, const person_family& family, const QString& code,
                                       int company) {
    return first_use(conn, *family.places, code, company);
}

// Deletes a partner with its dependent rows, or nothing at all. A returned use means the partner
// is still referred to and was kept. An empty result alone does not prove the delete: it is also
// returned when the stamp no longer matches, so a caller that passes a stamp has to look at found
// to tell the two apart. A database error raised on the way leaves the function before the commit.
std::optional<use_found> delete_person(db::connection& conn, const person_family& family, const QString& code,
                                       int company, const db::record_stamp& read, db::stamp_check* found) {
    // The trimmed text is the key in the partner tables, and the number derived from it is the key
    // in the tables that use sanad; both are needed below.
    const QString trimmed = code.trimmed();
    const qint64 number = person_code_value(trimmed);
    // The save of a partner takes the same lock, so no code changes hands
    // while the check and the deletes run; the partner as it stands is read
    // in the trip that takes it.
    db::transaction tx(conn, db::transaction::write_lock, browse::numbering_lock_key(QStringLiteral("file_person")),
                       read.taken() ? person_stamp_reads(trimmed, company, family) : std::vector<db::sent_statement>{});
    // Compares the rows the card read with those that came back when the lock was taken. Reading
    // them before the lock would leave a gap in which another workstation could change the partner
    // unnoticed.
    const db::stamp_check stored = db::check_stamp(read, tx.first_row_sets());
    // Filled in before either early return, so the caller learns the outcome of the comparison
    // also when the partner turns out to be in use. A null pointer means the caller does not want
    // it.
    if (found)
        *found = stored;
    // A partner changed or removed since the card read it is left alone; no delete has run yet at
    // this point.
    if (stored != db::stamp_check::same)
        return std::nullopt;
    // This has to come before the first delete and under the lock. A check made earlier by the
    // card could be out of date by now.
    if (std::optional<use_found> use = person_in_use(conn, family, trimmed, company))
        return use;
    // The table names come from this fixed list and can be joined into the text, while the code
    // and the company are bound as values. no_person is not part of the condition: within a
    // company the code alone decides which partner goes, whatever its kind.
    for (const char* t : {"file_person", "file_person_tel", "file_person_member", "file_person_part"})
        conn.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) +
                      QStringLiteral(" WHERE serial = ? AND company = ?"),
                  {trimmed, company});
    conn.exec(QStringLiteral("DELETE FROM file_shakhes WHERE person = ? AND company = ?"), {trimmed, company});
    startup::update_tables_status(conn, QStringLiteral("file_person"), company);
    // A family can keep pictures under several kinds; for legal persons the loop runs for 7 and
    // then for 71. The loop variable hides the file-wide kind, which is a column name.
    for (int kind : family.picture_kinds)
        conn.exec(QStringLiteral("DELETE FROM pictures WHERE no_sanad = ? AND sanad = ? AND company = ?"),
                  {kind, number, company});
    // The kind has to stay in the condition, because sanad is just a number: without it, history
    // rows of another kind of document that has the same number would go as well.
    conn.exec(QStringLiteral("DELETE FROM file_sanad_save WHERE no_sanad = ? AND sanad = ? AND company = ?"),
              {family.history_kind, number, company});
    // A partner who later receives the same code must not find these files.
    conn.exec(QStringLiteral("DELETE FROM data_public WHERE no_sanad = ? AND sanad = ? AND company = ?"),
              {family.attachment_kind, number, company});
    // Written before the commit on the same connection, so the log does not record a delete that
    // was then given up.
    startup::write_action_row(conn, QStringLiteral("حذف"), family.log_text + trimmed);
    // The deletes take effect here, so whatever must succeed or fail together with them belongs
    // above this line.
    tx.commit();
    return std::nullopt;
}

// Picks the partner to show once one is gone: the next higher code of the same family, otherwise
// the highest one left. With 00001, 00003 and 00007 stored, deleting 00003 leads to 00007, and
// deleting 00007 leads to 00003. Call it after the delete has gone through; if the partner were
// still stored as the last one, the second query would return that same code.
std::optional<QString> person_after_delete(db::connection& conn, const person_family& family,
                                           const QString& deleted, int company) {
    // Codes are compared as text, so the order matches the numeric one as long as they are padded
    // to one width: 00009 comes before 00010, but 9 comes after 10. min() over no rows yields
    // null, which is the sign that no higher code exists.
    QVariant next = conn.scalar(
        QStringLiteral("SELECT min(serial) FROM file_person WHERE no_person = ? AND company = ? AND serial > ?"),
        {family.no_person, company, deleted.trimmed()});
    // Nothing is above the deleted code, so the highest remaining one is its nearest neighbour
    // below.
    if (next.isNull())
        next = conn.scalar(QStringLiteral("SELECT max(serial) FROM file_person WHERE no_person = ? AND company = ?"),
                           {family.no_person, company});
    // Still null after both queries: the family has no partner left in this company, and the
    // caller has none to show.
    if (next.isNull())
        return std::nullopt;
    return next.toString();
}

}  // namespace partners
