/*
 * Sets up the change of a partner's code or name for the shared rename dialog. One table of table
 * and column pairs feeds both the moves that `person_rename()` lists and the columns that
 * `declare_person_rename_tables()` adds to the catalogue. A separate list of probes, run through
 * `person_in_final_document()`, finds documents already final or approved that carry the code and
 * yields the notice to show. `design()` ties the rename description, the probe and the dialog's
 * texts together, and the dialog's constructor hands that bundle to its base.
 */
#include "partners/legal/person_rename.h"

#include "main_window/lookup_lists.h"
#include "partners/person/person_record.h"
#include "platform/db/connection.h"
#include "platform/db/row_set.h"
#include "startup/login_state.h"

#include <QCheckBox>
#include <QLineEdit>

namespace partners {
namespace {

// The text columns that hold a partner's code, in the order they are
// rewritten; the card's own detail rows follow them.
const char* const code_columns[][2] = {
    {"sale_price", "person"},          {"sale_price", "person_sale"},
    {"sale_takhfif", "person"},        {"sale_takhfif", "person_sale"},
    {"sale_porsant", "person"},        {"sale_porsant2", "person"},
    {"sale_book", "person_sale2"},     {"sale_book", "person_sale3"},
    {"sale_book", "person_sale4"},     {"sale_book", "person_sale5"},
    {"sale_book", "person_atabar"},    {"sale_book", "person_sale_atabar"},
    {"sale_masir", "person_sale"},     {"sale_request", "person"},
    {"sale_request", "person_sale"},   {"sale_pas_request", "person"},
    {"sale_pas_request", "person_ok"}, {"sale_pas_doreh", "person"},
    {"sale_pas_barg", "person"},       {"sale_control_atabar", "person"},
    {"sale_control_atabar", "person_sale"}, {"sale_control_bazar", "person"},
    {"sale_visitor", "person"},        {"sale_agent", "person"},
    {"sale_book", "person"},           {"sale_book", "person_sale"},
    {"hasab_hasab", "person"},         {"hasab_saham", "person"},
    {"telephone", "person"},           {"nagad_sanad", "person"},
    {"nagad_sanad_radif", "person"},   {"nagad_tankhah", "person"},
    {"nagad_sanad", "person_trans"},   {"nagad_sorat", "person"},
    {"dabir_sanad", "faras"},          {"dabir_sanad", "gir"},
    {"dabir_person", "person"},        {"monshi_rozaneh", "person"},
    {"file_collection", "person"},     {"file_person", "serial"},
    {"file_person", "person_sale"},    {"file_shakhes", "person"},
    {"stock_request_person", "person"}, {"stock_request", "person"},
    {"stock_request", "person_ok"},    {"stock_book", "person"},
    {"stock_movagat", "person"},       {"stock_to_stock", "person"},
    {"stock_to_stock", "person_d"},    {"kharid_request_person", "person"},
    {"kharid_request", "person"},      {"kharid_request", "person_ok"},
    {"gharar_sanad", "person"},        {"pictures", "person"},
    {"tolid_program", "person"},
    // Without these the partner would lose its phones, members and products.
    {"file_person_tel", "serial"},     {"file_person_member", "serial"},
    {"file_person_part", "serial"},
};

// The widths the columns above have where they hold codes of 20 characters.
bool wide_column(const QString& table, const QString& column) {
    // Entries are spelled `table.column`, exactly as the return line joins them. A pair not listed
    // here counts as narrow, so a new 20-character column in `code_columns` needs an entry here
    // too, or it is declared with 10.
    static const QStringList wide = {
        "sale_price.person",          "sale_price.person_sale",   "sale_takhfif.person",
        "sale_takhfif.person_sale",   "sale_masir.person_sale",   "sale_pas_barg.person",
        "sale_control_atabar.person", "sale_control_atabar.person_sale", "sale_control_bazar.person",
        "hasab_saham.person",         "telephone.person",         "nagad_sanad_radif.person",
        "nagad_sorat.person",         "file_shakhes.person",      "kharid_request_person.person",
        "tolid_program.person",
    };
    return wide.contains(table + QLatin1Char('.') + column);
}

// Sits in the middle of a notice, between the kind of document and the label of its number. The
// blanks at both ends separate the pieces, so text appended after it needs no leading blank.
const QString final_text = QStringLiteral(" داراي گردش ميباشد و قطعي شده است ... ");

// Pairs a notice text with the one column whose stored value goes with it. The texts passed in end
// with a label such as "document number", so the value reads on from them.
use_notice numbered(const QString& text, const QString& column) { return {text, {stored(column)}, QString()}; }

// A probe of documents of several kinds, each kind its own notice.
use_place by_kind(const QString& table, const QStringList& columns, const QString& number,
                  const std::vector<std::pair<int, QString>>& kinds, const QString& source = {},
                  const QString& prefix = {}) {
    // Builds a probe for a table whose `no_sanad` tells the kinds of document apart. With the
    // prefix `s.` the conditions become `s.final` = 1, kind in `s.no_sanad` and company in
    // `s.company`; without a prefix the bare names are used. `columns` and `number` are taken as
    // given, so a caller that passes a prefix must write it into those itself.
    use_place p;
    p.table = table;
    p.columns = columns;
    // The prefix is required once a joined source is used: header and line tables share `company`,
    // `no_sanad` and `serial`, and a bare name would be ambiguous in SQL.
    p.fixed = {{prefix + QStringLiteral("final"), 1}};
    // The plain notice has no text of its own; the wording comes from `by_kind`. A kind added to
    // the documents therefore needs its own entry in the caller's list to have a notice.
    p.plain = numbered(QString(), number);
    p.kind_column = prefix + QStringLiteral("no_sanad");
    for (const auto& [kind, text] : kinds)
        p.by_kind[kind] = numbered(text, number);
    p.source = source;
    p.company_column = prefix + QStringLiteral("company");
    p.unnamed_silent = true;
    return p;
}

// A document read with its lines: only one with a line counts.
QString with_lines(const QString& header) {
    // For `stock_book` this gives `stock_book s JOIN stock_book_radif r ON ...`. The inner join
    // drops a header without lines, and a header with three lines comes back three times, which
    // does not matter when asking whether the code is used. All three join columns are needed:
    // matching on `serial` alone would let a line of another kind or company count for this
    // header. Callers must address the header as `s`.
    return header + QStringLiteral(" s JOIN ") + header +
           QStringLiteral("_radif r ON r.company = s.company AND r.no_sanad = s.no_sanad AND r.serial = s.serial");
}

}  // namespace

const base_data::code_rename_kind& person_rename() {
    // The lambda runs once, on the first call, and the result is shared afterwards. `design()`
    // stores its address, so it has to be a static and not a temporary.
    static const base_data::code_rename_kind kind = [] {
        base_data::code_rename_kind k{QStringLiteral("file_person"),
                                      QStringLiteral("serial"),
                                      QStringLiteral("family"),
                                      {},
                                      {QStringLiteral(" شخص مشخص نشده است "),
                                       QStringLiteral(" كد شخص جهت جايگزيني مشخص نشده است ... "),
                                       QStringLiteral(" نام شخص جهت جايگزيني مشخص نشده است ... "),
                                       QStringLiteral(" كد جديد شخص قبلا تعريف شده ميباشد ... "),
                                       QStringLiteral(" نام جديد شخص قبلا تعريف شده ميباشد ... "),
                                       QStringLiteral(" تغيير كد شخص از "), QStringLiteral(" تغيير نام شخص از "),
                                       QStringLiteral(" به "), QStringLiteral("تغيير")},
                                      QStringLiteral("file_list"),
                                      QStringLiteral("mfile"),
                                      QStringLiteral("mname")};
        // The moves keep the order of `code_columns`. A pair added to that table is picked up both
        // here and by `declare_person_rename_tables()`, but not by the probes for final documents,
        // which have their own list in `person_final_places()`.
        for (const auto& c : code_columns)
            k.moves.emplace_back(QString::fromLatin1(c[0]), QString::fromLatin1(c[1]));
        k.new_code_free = true;
        // The partners' save history (13 natural, 14 legal), their signatures
        // and pages, and their attached files; other kinds there number
        // other documents.
        k.numeric_moves = {
            {QStringLiteral("file_sanad_save"), QStringLiteral("sanad"), QStringLiteral("no_sanad IN (13, 14)")},
            {QStringLiteral("pictures"), QStringLiteral("sanad"), QStringLiteral("no_sanad IN (6, 7, 70, 71)")},
            {QStringLiteral("data_public"), QStringLiteral("sanad"), QStringLiteral("no_sanad IN (12, 13)")},
        };
        k.first_name_column = QStringLiteral("name");
        k.initial_column = QStringLiteral("char_name");
        k.lock_table = QStringLiteral("file_person");
        return k;
    }();
    return kind;
}

const std::vector<use_place>& person_final_places() {
    // Built once, in a fixed order: goods requests, purchase requests, cash documents, stock
    // documents, sales documents, letters, contracts. The probes themselves hold no code or
    // company; those come with each call of `person_in_final_document()`.
    static const std::vector<use_place> places = [] {
        const QString p = QStringLiteral(" كد شخص در اسناد ");
        const QString cash = p + QStringLiteral("نقدينگي .. ");
        const QString book = QStringLiteral(" سند شماره ");
        const QString letters = p + QStringLiteral("دبيرخانه .. ");
        const QString letter_no = QStringLiteral(" رديف دفتر شماره ");
        std::vector<use_place> all;
        use_place goods;
        goods.table = QStringLiteral("stock_request");
        goods.columns = {QStringLiteral("person"), QStringLiteral("person_ok")};
        // Requests are tested on `tayid` = 1, not on `final` as the other documents are. Either
        // column is looked at: the person of the request or the one in `person_ok`.
        goods.fixed = {{QStringLiteral("tayid"), 1}};
        goods.plain = numbered(p + QStringLiteral("درخواست كالا و يا تاييد درخواست كالا در انبارداري داراي گردش ميباشد و تاييد شده است ... شماره درخواست "),
                               QStringLiteral("serial"));
        all.push_back(goods);
        // Copied only after `goods` is complete, so the purchase probe inherits its two person
        // columns and the `tayid` condition. Just the table and the wording are replaced; a later
        // change to the columns of `goods` reaches both probes.
        use_place purchase = goods;
        purchase.table = QStringLiteral("kharid_request");
        purchase.plain = numbered(p + QStringLiteral("درخواست خريد كالا و يا تاييد درخواست  خريد كالا داراي گردش ميباشد و تاييد شده است ... شماره درخواست "),
                                  QStringLiteral("serial"));
        all.push_back(purchase);
        // Read straight from `nagad_sanad`, with no join and no prefix, so a document counts
        // whether or not it has lines. Kinds 5 to 8 have a shorter wording without `final_text`,
        // yet the same `final` = 1 condition applies to them.
        all.push_back(by_kind(QStringLiteral("nagad_sanad"), {QStringLiteral("person")}, QStringLiteral("serial"),
                              {{1, cash + QStringLiteral("دريافت نقدي") + final_text + QStringLiteral("سند شماره ")},
                               {2, cash + QStringLiteral("پرداخت نقدي ") + final_text + QStringLiteral("سند شماره ")},
                               {3, cash + QStringLiteral("دريافت چک ") + final_text + QStringLiteral("سند شماره ")},
                               {4, cash + QStringLiteral("پرداخت چک") + final_text + QStringLiteral("سند شماره ")},
                               {5, cash + QStringLiteral("دريافت تسهيلات اقساطي داراي گردش ميباشد ...") + book},
                               {6, cash + QStringLiteral("پرداخت تسهيلات اقساطي داراي گردش ميباشد ...") + book},
                               {7, cash + QStringLiteral("دريافت اسناد بهادار داراي گردش ميباشد ...") + book},
                               {8, cash + QStringLiteral("پرداخت اسناد بهادار داراي گردش ميباشد ...") + book}}));
        // The source is a join, so the person and number columns carry the `s.` alias here, and
        // the same alias goes in as the prefix for the columns `by_kind()` names itself.
        all.push_back(by_kind(QStringLiteral("stock_book"), {QStringLiteral("s.person")}, QStringLiteral("s.serial"),
                              {{1, p + QStringLiteral("وارده انبار") + final_text + QStringLiteral("سند شماره ")},
                               {2, p + QStringLiteral("صادره انبار") + final_text + QStringLiteral("سند شماره ")}},
                              with_lines(QStringLiteral("stock_book")), QStringLiteral("s.")));
        // Shared ending for the four kinds of returned invoices, 5 to 8, used in place of
        // `final_text` and the number label.
        const QString returns = QStringLiteral(" داراي گردش ميباشد ... سريال شماره ");
        all.push_back(by_kind(
            QStringLiteral("sale_book"), {QStringLiteral("s.person")}, QStringLiteral("s.serial"),
            {{1, p + QStringLiteral("فروش") + final_text + QStringLiteral("سريال فروش شماره ")},
             {2, p + QStringLiteral("خريد") + final_text + QStringLiteral("سريال خريد شماره ")},
             {3, p + QStringLiteral("پيش فاكتور فروش") + final_text + QStringLiteral("سريال پيش فاكتور شماره ")},
             {4, p + QStringLiteral("پيش فاكتور خريد") + final_text + QStringLiteral("سريال پيش فاكتور شماره ")},
             {5, p + QStringLiteral("فاكتورهاي برگشتي سال قبل سيستم فروش") + returns},
             {6, p + QStringLiteral(" فاكتورهاي برگشتي سال قبل سيستم خريد") + returns},
             {7, p + QStringLiteral(" فاكتورهاي برگشتي فروش") + returns},
             {8, p + QStringLiteral(" فاكتورهاي برگشتي خريد") + returns}},
            with_lines(QStringLiteral("sale_book")), QStringLiteral("s.")));
        // A letter names a partner in either of two columns, `gir` or `faras`, and both are
        // probed. Its notice quotes `daftar_num` instead of `serial`. `letter_no` starts with a
        // blank and `final_text` ends with one, so `mid(1)` drops the first character to leave a
        // single blank between them.
        all.push_back(by_kind(QStringLiteral("dabir_sanad"), {QStringLiteral("gir"), QStringLiteral("faras")},
                              QStringLiteral("daftar_num"),
                              {{1, letters + QStringLiteral("نامه هاي وارده") + final_text + letter_no.mid(1)},
                               {2, letters + QStringLiteral("نامه هاي صادره ") + final_text + letter_no.mid(1)},
                               {3, letters + QStringLiteral("نامه هاي داخلي") + final_text + letter_no.mid(1)}}));
        // Contracts are not split by kind, so this probe is filled in by hand with one plain
        // notice, and it quotes the column `number`.
        use_place contracts;
        contracts.table = QStringLiteral("gharar_sanad");
        contracts.columns = {QStringLiteral("person")};
        contracts.fixed = {{QStringLiteral("final"), 1}};
        contracts.plain = numbered(p + QStringLiteral("قراردادها") + final_text + QStringLiteral("شماره قرارداد "),
                                   QStringLiteral("number"));
        all.push_back(contracts);
        return all;
    }();
    return places;
}

// Gives the notice of the document found, or no value when the probes find none. The dialog design
// uses this function as its `final_use` check.
std::optional<QString> person_in_final_document(db::connection& conn, const QString& code, int company) {
    if (auto found = first_use(conn, person_final_places(), code, company))
        return found->notice;
    return std::nullopt;
}

void declare_person_rename_tables(schema::catalogue& c) {
    using namespace db::types;
    // Adds what the catalogue lacks so far; the owners' declarations win.
    auto ensure = [&c](const QString& table, const std::vector<std::pair<QString, db::column_type>>& columns) {
        // `have` is null for a table the catalogue does not know yet, in which case the whole
        // column list is taken. For a known table only the missing columns go into `t`, so a type
        // declared earlier is not overridden, and nothing is added when none is missing. This
        // makes the result depend on order: the owners' declarations must already be in the
        // catalogue to win.
        const schema::table* have = c.find(table);
        schema::table t(table);
        bool any = have == nullptr;
        for (const auto& [name, type] : columns)
            if (!have || !have->find(name)) {
                t.col(name, type);
                any = true;
            }
        if (any)
            c.add(t);
    };
    // Tables recur in `code_columns`, which `ensure` tolerates. If `sale_price` is unknown, its
    // first pair adds `person` and `company`, and its second adds just `person_sale`.
    for (const auto& col : code_columns) {
        const QString table = QString::fromLatin1(col[0]);
        const QString column = QString::fromLatin1(col[1]);
        // The `pictures` test comes first, then the wide list, then the default. So
        // `pictures.person` gets 50 characters, `telephone.person` 20 and `sale_book.person` 10.
        ensure(table, {{column, table == QLatin1String("pictures") ? varchar(50)
                                : wide_column(table, column)       ? varchar(20)
                                                                   : varchar(10)},
                       {QStringLiteral("company"), tinyint()}});
    }
    // What the two request probes read besides the person columns: the approval flag they test and
    // the number they quote.
    for (const char* t : {"stock_request", "kharid_request"})
        ensure(QString::fromLatin1(t), {{QStringLiteral("serial"), bigint()}, {QStringLiteral("tayid"), int_()}});
    for (const char* t : {"nagad_sanad", "stock_book", "sale_book", "dabir_sanad", "gharar_sanad"})
        ensure(QString::fromLatin1(t), {{QStringLiteral("final"), int_()}});
    // The line tables hold no partner code and so are absent from `code_columns`, but
    // `with_lines()` joins on exactly these three columns.
    for (const char* t : {"stock_book_radif", "sale_book_radif"})
        ensure(QString::fromLatin1(t), {{QStringLiteral("serial"), bigint()},
                                        {QStringLiteral("no_sanad"), int_()},
                                        {QStringLiteral("company"), tinyint()}});
    // The save history is reached through `numeric_moves`, not `code_columns`: `sanad` holds the
    // partner's code as a number, and `no_sanad` is what the move's condition filters on.
    ensure(QStringLiteral("file_sanad_save"), {{QStringLiteral("sanad"), bigint()},
                                               {QStringLiteral("no_sanad"), int_()},
                                               {QStringLiteral("company"), tinyint()}});
}

namespace {

base_data::code_rename_design design() {
    base_data::code_rename_design d;
    d.kind = &person_rename();
    d.form_name = QStringLiteral("file_unreal_rename_code");
    d.caption = QStringLiteral("تغيير كد و نام اشخاص & اشخاص تجاري");
    d.list_name = QStringLiteral("file_list");
    d.old_code_name = QStringLiteral("file_old");
    d.code_mode_name = QStringLiteral("code_file");
    d.name_mode_name = QStringLiteral("name_file");
    // Filled by position, so a text inserted or left out shifts the ones after it to the wrong
    // place.
    d.text = {QStringLiteral("كد شخص"),
              QStringLiteral("نام شخص"),
              QStringLiteral("نام شخص قديمي"),
              QStringLiteral("كد قديمي"),
              QStringLiteral("كد جديد"),
              QStringLiteral("نام جديد"),
              QStringLiteral("توجه داشته باشيد "),
              QStringLiteral("قبل از انجام تغييرات كليه اسناد مربوطه را غير قطعي نماييد"),
              QStringLiteral("تغييرات غير قابل بازگشت (حتي توسط كارشناسان اين شركت) ميباشد قبل از هر كاري فايل پشتيبان تهيه نماييد"),
              QString(),
              QStringLiteral("راهنماي نرم افزار"),
              QStringLiteral(" اعمال تغييرات غير قابل برگشت ميباشد حتما قبل از تاييد يك نسخه پشتيبان از اطلاعات تهيه نماييد "),
              QStringLiteral(" آيا شما مطمئن هستيد ..... ادامه"),
              QStringLiteral(" تغيير انجام شد ")};
    // The list is read anew whenever the dialog calls this. Code and name are trimmed, so padding
    // in stored values does not reach the dialog; the third value is passed on as it is. The order
    // must match `list_captions` below: code, name, `no_person`.
    d.rows = [](db::connection& conn) {
        std::vector<QStringList> rows;
        for (const auto& r : main_window::current_list(conn, QStringLiteral("list_file_person")).rows())
            rows.push_back({r.value(0).toString().trimmed(), r.value(1).toString().trimmed(), r.value(2).toString()});
        return rows;
    };
    // The active company is looked up at the time of the call, not when the design is built. The
    // second argument is ignored, as the width depends on the company alone.
    d.code_width = [](db::connection& conn, const QString&) {
        return person_code_width(conn, startup::login_state().active_company);
    };
    d.final_use = &person_in_final_document;
    d.offers_with_final = false;
    d.list_captions = {QStringLiteral("سريال"), QStringLiteral("نام"), QStringLiteral("no_person")};
    d.family_label = QStringLiteral("فاميلي جديد");
    d.width_at_load = true;
    return d;
}

}  // namespace

// The base is constructed before these members, so the base controls they are initialised from
// already exist. Their names repeat those given in `design()` and, for `mfile`, in
// `person_rename()`; rename them together.
file_unreal_rename_code::file_unreal_rename_code(db::connection* conn, browse::prompts ask, QWidget* parent)
    : code_rename_dialog(design(), conn, std::move(ask), parent), file_list(list), file_old(old_code),
      code_file(code_mode), name_file(name_mode), mfile(new_code) {}

}  // namespace partners
