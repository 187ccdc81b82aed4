/*
 * Describes where a project code can occur in the family's tables, as data for the shared search
 * and rename code. Small builders make a place: plain() or by_kind() starts it, joined() adds the
 * header table and flagged() narrows it to final or approved rows. Two lists of places are built
 * from them, one for any use and one for final documents, and the two query functions hand a list
 * to partners::first_use() and return its notice. A third list names the tables whose code is
 * rewritten, and project_rename() joins it with the names and texts of the rename window.
 */
#include "partners/projects/project_use.h"

#include "base_data/centers/center_tables.h"
#include "partners/projects/project_texts.h"
#include "platform/db/connection.h"

namespace projects {
namespace {

using partners::stored;
using partners::use_notice;
using partners::use_place;

// Used in the notice for a row whose document kind has no text of its own; the leading blank
// matches the other notices.
const QString subject = QStringLiteral(" كد پروژه");
// The column that refers to a project, here and in the moves of project_rename(). joined() spells
// it out again as r.projeh, so a new column name has to be changed in both.
const QString projeh = QStringLiteral("projeh");

// A notice followed directly by the value of `column` (none when empty).
use_notice say(const char16_t* text, const QString& column = {}) {
    // fromUtf16() without a length reads up to the terminating zero, so `text` must be a
    // terminated literal and not null.
    use_notice n{QString::fromUtf16(text), {}, QString()};
    if (!column.isEmpty())
        n.second.push_back(stored(column));
    return n;
}

// The base of the other builders: one table, searched by its `projeh` column, with one notice. The
// unnamed notice is set even for a place without kinds, so that by_kind() has it ready.
use_place plain(const char* table, const use_notice& notice) {
    const QString t = QString::fromLatin1(table);
    use_place p{t, {projeh}, {}, notice, {}, {}};
    p.unnamed = partners::unnamed_use_notice(t, subject);
    return p;
}

// A place whose notice depends on the document kind `no_sanad`; a kind
// without a notice still refuses, naming the table and `number`.
use_place by_kind(const char* table, const QString& number, std::map<int, use_notice> notices) {
    // The empty text marks the notice of last resort and carries only the number column. With
    // texts for kinds 1 to 4, a row of kind 5 is still found, and is reported by table name and
    // number. To leave a kind out altogether, a fixed condition is needed, as for the forecasts
    // below.
    use_place p = plain(table, say(u"", number));
    p.kind_column = QStringLiteral("no_sanad");
    p.by_kind = std::move(notices);
    return p;
}

// Lines `line` read with their header `header` (same company and serial,
// and the same kind where `kind` is set); qualified columns: r. of the
// line, s. of the header.
use_place joined(use_place p, const char* header, bool kind) {
    // Takes a finished place and replaces its source, columns and company column; kind column and
    // notices stay as they were. The caller must therefore already have written notice columns
    // with r. or s., and must set a qualified kind column itself. For sale_book_radif with `kind`
    // set the source reads: sale_book_radif r JOIN sale_book s ON s.company = r.company AND
    // s.serial = r.serial AND s.no_sanad = r.no_sanad.
    QString on = QStringLiteral(" r JOIN ") + QString::fromLatin1(header) +
                 QStringLiteral(" s ON s.company = r.company AND s.serial = r.serial");
    if (kind)
        on += QStringLiteral(" AND s.no_sanad = r.no_sanad");
    p.source = p.table + on;
    p.columns = {QStringLiteral("r.projeh")};
    // Both tables have a company column, so the bare name would be ambiguous in the joined
    // statement.
    p.company_column = QStringLiteral("r.company");
    return p;
}

// The header's flag (`final`, or `tayid`) is 1, typed as the column is.
use_place flagged(use_place p, const char* header, const char* flag = "final") {
    // Must come after joined(), never before it: a filled source is the sign that the flag belongs
    // to the header and needs the s. prefix. A joined place gets s.final, a single table gets
    // final. `header` is the table that owns the flag, which for a single table is the table
    // itself; it is used to look up the column's type.
    const QString h = QString::fromLatin1(header);
    const QString f = QString::fromLatin1(flag);
    p.fixed.emplace_back((p.source.isEmpty() ? QString() : QStringLiteral("s.")) + f, centers::flag_value(h, f, 1));
    return p;
}

}  // namespace

// The places where any row counts as use, whether its document is final or not. The list is built
// on the first call and then shared, so the reference stays valid and nothing may be changed
// through it. The tables named here are all in move_list(), but not the reverse: tolid_over, for
// one, is rewritten by a code change and yet is not looked at here.
const std::vector<use_place>& project_use_places() {
    static const std::vector<use_place> all = [] {
        const QString serial = QStringLiteral("serial");
        std::vector<use_place> v;
        v.push_back(plain("sale_request_radif", say(u" كد پروژه در فرم در خواست خريد در سيستم فروش داراي گردش ميباشد ... سند شماره ", serial)));
        v.push_back(plain("kharid_request_radif", say(u" كد پروژه در فرم در خواست خريد در سيستم خريد داراي گردش ميباشد ... سند شماره ", serial)));
        v.push_back(plain("stock_request_radif", say(u" كد پروژه در فرم در خواست کالا در سيستم انبارداري داراي گردش ميباشد ... سند شماره ", serial)));
        v.push_back(plain("tolid_cloth_dokht", say(u" كد پروژه در اطلاعات دوخت داراي گردش ميباشد ... سند شماره ", serial)));
        v.push_back(plain("tolid_cloth_boresh", say(u" كد پروژه در اطلاعات برشكاري داراي گردش ميباشد ... سند شماره ", serial)));
        v.push_back(plain("hasab_sanad_radif", say(u" كد پروژه در حسابداري مالي داراي گردش ميباشد ... سند شماره ", serial)));
        // Kinds 5 to 8 have texts only in final_document_places(); here such a row is reported by
        // table and serial.
        v.push_back(by_kind("nagad_sanad", serial,
                            {{1, say(u" كد پروژه در اسناد نقدينگي .. دريافت نقدي  داراي گردش ميباشد ... سند شماره ", serial)},
                             {2, say(u" كد پروژه در اسناد نقدينگي .. پرداخت نقدي  داراي گردش ميباشد ... سند شماره ", serial)},
                             {3, say(u" كد پروژه در اسناد نقدينگي .. دريافت چک  داراي گردش ميباشد ... سند شماره ", serial)},
                             {4, say(u" كد پروژه در اسناد نقدينگي .. پرداخت چک داراي گردش ميباشد ... سند شماره ", serial)}}));
        // No number column is given, so the notice ends with its text.
        v.push_back(plain("bojeh_takhsis", say(u" كد پروژه در تخصيصات بودجه داراي گردش ميباشد ")));
        v.push_back(by_kind("stock_book_radif", serial,
                            {{1, say(u" كد پروژه در اسناد وارده انبار داراي گردش ميباشد ... سند شماره ", serial)},
                             {2, say(u" كد پروژه در اسناد صادره انبار داراي گردش ميباشد ... سند شماره ", serial)}}));
        const QString factor = QStringLiteral("s.factor");
        const QString header_serial = QStringLiteral("s.serial");
        // Kinds 1 and 2 show the invoice number and the rest the serial, both from the header. The
        // s. names only work once joined() has run on this place.
        use_place sales = by_kind("sale_book_radif", header_serial,
                                  {{1, say(u" كد پروژه در اسناد فروش داراي گردش ميباشد ... فاكتور فروش شماره ", factor)},
                                   {2, say(u" كد پروژه در اسناد خريد داراي گردش ميباشد ... فاكتور خريد شماره ", factor)},
                                   {3, say(u" كد پروژه در اسناد پيش فاكتور  فروش داراي گردش ميباشد ...  پيش فاكتور شماره ", header_serial)},
                                   {4, say(u" كد پروژه در اسناد پيش فاكتور  خريد داراي گردش ميباشد ...  پيش فاكتور شماره ", header_serial)},
                                   {5, say(u" كد پروژه در اسناد برگشت از فروش سال قبل داراي گردش ميباشد ... فاكتور شماره ", header_serial)}});
        sales = joined(sales, "sale_book", true);
        // by_kind() has set the bare no_sanad, which exists in both line and header after the
        // join. It has to be qualified, and joined() does not do it.
        sales.kind_column = QStringLiteral("r.no_sanad");
        v.push_back(sales);
        const QString daftar = QStringLiteral("daftar_num");
        v.push_back(by_kind("dabir_sanad", daftar,
                            {{1, say(u" كد پروژه در اسناد دبيرخانه .. نامه هاي وارده داراي گردش ميباشد ... رديف دفتر شماره ", daftar)},
                             {2, say(u" كد پروژه در اسناد دبيرخانه .. نامه هاي صادره  داراي گردش ميباشد ... رديف دفتر شماره ", daftar)}}));
        // Membership of a collection counts as use too; the serial shown is the number of the
        // collection.
        v.push_back(plain("projeh_collection", say(u" كد پروژه در مجموع پروژه داراي گردش ميباشد ... كد مجموعه ", serial)));
        v.push_back(plain("gharar_sanad", say(u" كد پروژه در اسناد قراردادها داراي گردش ميباشد ... شماره قرارداد ", QStringLiteral("number"))));
        v.push_back(plain("amval_sanad", say(u" كد پروژه در اسناد اموال داراي گردش ميباشد ... شماره اموال ", QStringLiteral("label"))));
        v.push_back(plain("amval_situation", say(u" كد پروژه در اسناد سوابق اموال داراي گردش ميباشد ... شماره اموال ", QStringLiteral("label"))));
        // Forecasts of other kinds are no use of the project.
        const std::pair<int, const char16_t*> forecasts[] = {
            {1, u" كد پروژه در اسناد پيش بيني مصرف در بودجه داراي گردش ميباشد ... "},
            {2, u" كد پروژه در اسناد پيش بيني خريد در بودجه داراي گردش ميباشد ... "},
            {3, u" كد پروژه در اسناد پيش بيني فروش در بودجه داراي گردش ميباشد ... "}};
        // Three places on one table, each with a fixed kind, in place of one by_kind(). by_kind()
        // would also report a row of kind 4 through its unnamed notice, whereas here no place
        // matches it.
        for (const auto& [kind, text] : forecasts) {
            use_place p = plain("bojeh_stock", say(text));
            p.fixed.emplace_back(QStringLiteral("no_sanad"), kind);
            v.push_back(p);
        }
        v.push_back(plain("bojeh_takhsis_edit", say(u" كد پروژه در اسناد تصحيح اعتبار حسابها در بودجه داراي گردش ميباشد ... ")));
        v.push_back(plain("stock_movagat_radif", say(u" كد پروژه در اسناد رسيد موقت در انبارداري داراي گردش ميباشد ... ")));
        v.push_back(plain("tolid_generate", say(u" كد پروژه در اسناد اعلام توليد در سيستم توليد داراي گردش ميباشد ... ")));
        const QString person = QStringLiteral("person");
        // The number shown is from the column `person`, as in the three places after it.
        v.push_back(plain("person_person", say(u" كد پروژه در اطلاعات پرسنلي داراي گردش ميباشد ... شماره پرسنل ", person)));
        v.push_back(plain("person_hogog", say(u" كد پروژه در اطلاعات حقوقي در سيستم پرسنلي و حقوق داراي گردش ميباشد ... شماره پرسنل ", person)));
        v.push_back(plain("person_work_add_work", say(u" كد پروژه در اطلاعات اضافه كاري در سيستم پرسنلي و حقوق داراي گردش ميباشد ... شماره پرسنل ", person)));
        v.push_back(plain("person_work_carcard", say(u" كد پروژه در اطلاعات كاركرد در سيستم پرسنلي و حقوق داراي گردش ميباشد ... شماره پرسنل ", person)));
        return v;
    }();
    return all;
}

// A value means the code is in use and is the text to show; no value means none of the listed
// places has it. The code is passed on as given, without padding here, so it should have the
// stored width: 7 is not the code 007.
std::optional<QString> project_in_use(db::connection& conn, const QString& code, int company) {
    if (auto found = partners::first_use(conn, project_use_places(), code, company))
        return found->notice;
    return std::nullopt;
}

// The narrower list behind the refusal of a code change: the place must hold the project and the
// document must carry its flag. Tables without an entry, such as projeh_collection or
// kharid_request_radif, give no refusal here however many rows they have. A document's flag sits
// either in its own row or in a header, and that decides whether joined() is used.
const std::vector<use_place>& final_document_places() {
    static const std::vector<use_place> all = [] {
        const QString s_serial = QStringLiteral("s.serial");
        const QString serial = QStringLiteral("serial");
        std::vector<use_place> v;
        // Works from the inside out: plain() searches hasab_sanad_radif, joined() ties it to
        // hasab_sanad by company and serial, and flagged() adds s.final with the value 1. The
        // notice already names s.serial, since a bare serial would be ambiguous after the join.
        v.push_back(flagged(joined(plain("hasab_sanad_radif", say(u" كد پروژه در حسابداري مالي داراي گردش بوده و قطعي شده است .... سند شماره ", s_serial)), "hasab_sanad", false), "hasab_sanad"));
        // The flag is in the same row as the project code, so there is no join and the columns
        // stay unqualified.
        v.push_back(flagged(by_kind("nagad_sanad", serial,
                                    {{1, say(u" كد پروژه در اسناد نقدينگي .. دريافت نقدي  داراي گردش بوده و قطعي شده است ... سند شماره ", serial)},
                                     {2, say(u" كد پروژه در اسناد نقدينگي .. پرداخت نقدي  داراي گردش بوده و قطعي شده است ... سند شماره ", serial)},
                                     {3, say(u" كد پروژه در اسناد نقدينگي .. دريافت چک  داراي گردش بوده و قطعي شده است ... سند شماره ", serial)},
                                     {4, say(u" كد پروژه در اسناد نقدينگي .. پرداخت چک داراي گردش بوده و قطعي شده است ... سند شماره ", serial)},
                                     {5, say(u" كد پروژه در اسناد نقدينگي .. دريافت تسهيلات اقساطي داراي گردش بوده و قطعي شده است ... سند شماره ", serial)},
                                     {6, say(u" كد پروژه در اسناد نقدينگي .. پرداخت تسهيلات اقساطي داراي گردش بوده و قطعي شده است ... سند شماره ", serial)},
                                     {7, say(u" كد پروژه در اسناد نقدينگي .. دريافت اسناد بهادار داراي گردش بوده و قطعي شده است ... سند شماره ", serial)},
                                     {8, say(u" كد پروژه در اسناد نقدينگي .. واگذاري اسناد بهادار داراي گردش بوده و قطعي شده است ... سند شماره ", serial)}}),
                            "nagad_sanad"));
        v.push_back(flagged(plain("bojeh_takhsis", say(u" كد پروژه در تخصيصات بودجه داراي گردش بوده و قطعي شده است ")), "bojeh_takhsis"));
        // project_use_places() reads this table alone; here the header is needed for its flag, and
        // so the serial and the kind become qualified.
        use_place store = by_kind("stock_book_radif", s_serial,
                                  {{1, say(u" كد پروژه در اسناد وارده انبار داراي گردش بوده و قطعي شده است ... سند شماره ", s_serial)},
                                   {2, say(u" كد پروژه در اسناد صادره انبار داراي گردش بوده و قطعي شده است ... سند شماره ", s_serial)}});
        store = joined(store, "stock_book", true);
        store.kind_column = QStringLiteral("r.no_sanad");
        v.push_back(flagged(store, "stock_book"));
        // The only place that tests `tayid` in place of the default `final`; the sale request
        // after it tests `final`.
        v.push_back(flagged(joined(plain("stock_request_radif", say(u" كد پروژه در اسناد درخواست کالا در انبار داراي گردش بوده و تاييد شده است ... سند شماره ", s_serial)), "stock_request", false), "stock_request", "tayid"));
        v.push_back(flagged(joined(plain("sale_request_radif", say(u" كد پروژه در اسناد درخواست خريد در فروش داراي گردش بوده و تاييد شده است ... سند شماره ", s_serial)), "sale_request", false), "sale_request"));
        // Two notices shared by four kinds: 5 and 7 are returned sales, 6 and 8 returned
        // purchases. Built once so that the paired kinds keep the same wording.
        const use_notice returned_sale = say(u" كد پروژه در اسناد برگشتي فاكتور فروش داراي گردش بوده و قطعي شده است ... سريال شماره ", s_serial);
        const use_notice returned_purchase = say(u" كد پروژه در اسناد برگشتي فاكتور خريد داراي گردش بوده و قطعي شده است ... سريال شماره ", s_serial);
        use_place sales = by_kind("sale_book_radif", s_serial,
                                  {{1, say(u" كد پروژه در اسناد فروش داراي گردش بوده و قطعي شده است ... سريال فروش شماره ", s_serial)},
                                   {2, say(u" كد پروژه در اسناد خريد داراي گردش بوده و قطعي شده است ... سريال خريد شماره ", s_serial)},
                                   {3, say(u" كد پروژه در اسناد پيش فاكتور  فروش داراي گردش بوده و قطعي شده است ... سريال پيش فاكتور شماره ", s_serial)},
                                   {4, say(u" كد پروژه در اسناد پيش فاكتور خريد داراي گردش بوده و قطعي شده است ... سريال پيش فاكتور شماره ", s_serial)},
                                   {5, returned_sale}, {6, returned_purchase}, {7, returned_sale}, {8, returned_purchase}});
        sales = joined(sales, "sale_book", true);
        sales.kind_column = QStringLiteral("r.no_sanad");
        v.push_back(flagged(sales, "sale_book"));
        const QString daftar = QStringLiteral("daftar_num");
        v.push_back(flagged(by_kind("dabir_sanad", daftar,
                                    {{1, say(u" كد پروژه در اسناد دبيرخانه .. نامه هاي وارده داراي گردش بوده و قطعي شده است ... رديف دفتر شماره ", daftar)},
                                     {2, say(u" كد پروژه در اسناد دبيرخانه .. نامه هاي صادره  داراي گردش بوده و قطعي شده است ... رديف دفتر شماره ", daftar)},
                                     {3, say(u" كد پروژه در اسناد دبيرخانه .. نامه هاي داخلي  داراي گردش بوده و قطعي شده است ... رديف دفتر شماره ", daftar)}}),
                            "dabir_sanad"));
        v.push_back(flagged(plain("gharar_sanad", say(u" كد پروژه در اسناد قراردادها داراي گردش بوده و قطعي شده است ... شماره قرارداد ", QStringLiteral("number"))), "gharar_sanad"));
        v.push_back(flagged(plain("amval_sanad", say(u" كد پروژه در اسناد اموال داراي گردش بوده و قطعي شده است ... شماره اموال ", QStringLiteral("label"))), "amval_sanad"));
        // Unlike the forecasts in project_use_places(), this is one place over all kinds: a final
        // row of kind 4 also refuses, through the unnamed notice. The empty number column means no
        // number is shown.
        v.push_back(flagged(by_kind("bojeh_stock", QString(),
                                    {{1, say(u" كد پروژه در اسناد پيش بيني مصرف داراي گردش بوده و قطعي شده است ")},
                                     {2, say(u" كد پروژه در اسناد پيش بيني خريد داراي گردش بوده و قطعي شده است ")},
                                     {3, say(u" كد پروژه در اسناد پيش بيني فروش داراي گردش بوده و قطعي شده است ")}}),
                            "bojeh_stock"));
        v.push_back(flagged(plain("tolid_generate", say(u" كد پروژه در اسناد اعلام توليد در سيستم توليد داراي گردش بوده و قطعي شده است ")), "tolid_generate"));
        v.push_back(flagged(plain("person_person", say(u" كد پروژه در اطلاعات پرسنلي داراي گردش بوده و قطعي شده است ... كد پرسنلي ", QStringLiteral("person"))), "person_person"));
        return v;
    }();
    return all;
}

// Handed to the rename dialog as its `final_use`, so its parameters and result must keep the form
// that member expects. No value lets the change go on as far as final documents are concerned.
std::optional<QString> project_in_final_document(db::connection& conn, const QString& code, int company) {
    if (auto found = partners::first_use(conn, final_document_places(), code, company))
        return found->notice;
    return std::nullopt;
}

// The tables in which a code change rewrites `projeh`. They are the referring tables of
// declare_project_tables() plus projeh_collection. A table that refers to projects but is left out
// here would keep the old code after a merge, so a new one has to be added in both files; if its
// rows should count as use, it also needs a place in the lists above.
const QStringList& move_list() {
    static const QStringList all{
        QStringLiteral("tolid_cloth_boresh"),     QStringLiteral("tolid_cloth_dokht"),
        QStringLiteral("tolid_cloth_tamir"),      QStringLiteral("monshi_rozaneh"),
        QStringLiteral("projeh_collection"),      QStringLiteral("hasab_sanad_radif"),
        QStringLiteral("hasab_sanad_daily_radif"), QStringLiteral("hasab_sanad_month_radif"),
        QStringLiteral("hasab_saham_projeh"),     QStringLiteral("nagad_sanad"),
        QStringLiteral("nagad_tankhah"),          QStringLiteral("nagad_sorat"),
        QStringLiteral("bojeh_takhsis"),          QStringLiteral("bojeh_stock"),
        QStringLiteral("bojeh_takhsis_edit"),     QStringLiteral("stock_book_radif"),
        QStringLiteral("stock_movagat_radif"),    QStringLiteral("stock_to_stock_radif"),
        QStringLiteral("stock_request_radif"),    QStringLiteral("stock_product_generate"),
        QStringLiteral("sale_book_radif"),        QStringLiteral("sale_pas_barg"),
        QStringLiteral("sale_request_radif"),     QStringLiteral("kharid_request_radif"),
        QStringLiteral("dabir_sanad"),            QStringLiteral("gharar_sanad"),
        QStringLiteral("amval_sanad"),            QStringLiteral("amval_situation"),
        QStringLiteral("amval_asset"),            QStringLiteral("tolid_generate"),
        QStringLiteral("tolid_over"),             QStringLiteral("person_person"),
        QStringLiteral("person_hogog"),           QStringLiteral("person_work_add_work"),
        QStringLiteral("person_work_carcard"),    QStringLiteral("person_adding_public"),
        QStringLiteral("person_menus_public"),    QStringLiteral("person_aman_work"),
        QStringLiteral("person_bimeh_old")};
    return all;
}

// Built once from the move list and the texts, and read by the design of the rename window. The
// test for final documents is not part of it; the design adds that itself.
const base_data::code_rename_kind& project_rename() {
    static const base_data::code_rename_kind kind = [] {
        // The values are matched by position and are nearly all plain strings, so two swapped
        // texts would still compile and show the wrong notice. The order is: no project, no code,
        // no name, code unknown, name taken, then the log texts.
        base_data::code_rename_kind k{QStringLiteral("projeh"),
                                      QStringLiteral("projeh_code"),
                                      QStringLiteral("projeh_name"),
                                      {},
                                      {rename_no_project, rename_no_code, rename_no_name, rename_code_unknown,
                                       rename_name_taken, rename_code_log, rename_name_log, rename_log_to, rename_amal},
                                      QStringLiteral("projeh_list"),
                                      QStringLiteral("mprojeh"),
                                      QStringLiteral("mname")};
        // Every table refers to the project by the same column name, so one pair of table and
        // column per name is enough.
        for (const QString& table : move_list())
            k.moves.emplace_back(table, projeh);
        return k;
    }();
    return kind;
}

}  // namespace projects
