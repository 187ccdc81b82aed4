#include "stock/stock_tables.h"

#include "schema/catalogue.h"

using namespace db::types;
using schema::table;

namespace stock {
namespace {

const QString company = QStringLiteral("company");
const QString part = QStringLiteral("part");

// A referring table as far as the usage check reads it: the part column,
// the company and the columns its notice quotes.
table referring(const char* name, std::initializer_list<std::pair<const char*, db::column_type>> extra = {}) {
    table t(QString::fromLatin1(name));
    t.col(part, varchar(20)).col(company, tinyint());
    for (const auto& [column, type] : extra)
        t.col(QString::fromLatin1(column), type);
    t.idx(QStringLiteral("part"), {part, company});
    return t;
}

}  // namespace

void declare_stock_tables(schema::catalogue& cat) {
    // One row per part and company; neither code nor name carries a unique
    // key (the editor checks both under its write lock).
    table p(QStringLiteral("stock_part"));
    p.col(company, tinyint())
        .col(QStringLiteral("number"), varchar(20))
        .col(QStringLiteral("name"), varchar(100))
        .req(QStringLiteral("name1"), varchar(100), QString())
        .col(QStringLiteral("tabag"), varchar(20))
        .col(QStringLiteral("band"), varchar(20))
        .req(QStringLiteral("band1"), varchar(20), QString())
        .req(QStringLiteral("band2"), varchar(20), QString())
        .col(QStringLiteral("unit"), varchar(20))
        .req(QStringLiteral("unit1"), varchar(20), QString())
        .req(QStringLiteral("unit2"), varchar(20), QString())
        .req(QStringLiteral("zarib1"), numeric(10, 2), 0)
        .req(QStringLiteral("zarib2"), numeric(10, 2), 0)
        .req(QStringLiteral("country"), varchar(50), QString())
        .req(QStringLiteral("fanni"), varchar(100), QString())
        .req(QStringLiteral("number_latin"), varchar(40), QString())
        .req(QStringLiteral("name_latin"), varchar(40), QString())
        .req(QStringLiteral("iran_code"), varchar(20), QString())
        .req(QStringLiteral("barcode"), varchar(20), QString())
        .req(QStringLiteral("date"), varchar(10), QString())
        .req(QStringLiteral("standard"), numeric(15, 2), 0)
        .req(QStringLiteral("price"), bigint(), 0)
        .req(QStringLiteral("arzesh"), tinyint(), 0)
        .req(QStringLiteral("arzesh_number"), int_(), 0)
        .req(QStringLiteral("gardesh"), int_(), 0)
        .req(QStringLiteral("min_inv"), bigint(), 0)
        .req(QStringLiteral("max_inv"), bigint(), 0)
        .req(QStringLiteral("limit_inv"), bigint(), 0)
        .req(QStringLiteral("order_inv"), bigint(), 0)
        .req(QStringLiteral("attach"), varchar(500), QString())
        .req(QStringLiteral("active"), tinyint(), 0)
        .req(QStringLiteral("khadamat"), tinyint(), 0)
        .req(QStringLiteral("active_product"), tinyint(), 0)
        .req(QStringLiteral("active_stock"), tinyint(), 0)
        .req(QStringLiteral("active_amval"), tinyint(), 0)
        .req(QStringLiteral("active_kharid"), tinyint(), 0)
        .req(QStringLiteral("active_sale"), tinyint(), 0)
        .req(QStringLiteral("active_mavad"), tinyint(), 0)
        .col(QStringLiteral("quantity"), numeric(15, 2), 0)
        .col(QStringLiteral("f_quantity"), numeric(15, 2), 0)
        .req(QStringLiteral("max_kharid"), bigint(), 0)
        .req(QStringLiteral("last_kharid"), bigint(), 0)
        .req(QStringLiteral("max_sale"), bigint(), 0)
        .req(QStringLiteral("last_sale"), bigint(), 0)
        .req(QStringLiteral("nagash"), varchar(50), QString())
        .req(QStringLiteral("standard_ezo"), varchar(10), QString())
        .req(QStringLiteral("structure"), varchar(20), QString());
    for (int i = 1; i <= 6; ++i) {
        p.req(QStringLiteral("moein%1").arg(i), varchar(20), QString());
        p.req(QStringLiteral("taf%1").arg(i), varchar(20), QString());
    }
    p.idx(QStringLiteral("company_number"), {company, QStringLiteral("number")});
    // The editor's first, last, next and previous part compare and order
    // codes in code order; on a server whose own order differs, only an
    // index in that order finds them without reading every part.
    p.code_idx(QStringLiteral("company_code"), {company, QStringLiteral("number")}, {QStringLiteral("number")});
    cat.add(p);

    cat.add(table(QStringLiteral("stock_part_place"))
                .col(part, varchar(20))
                .req(QStringLiteral("stock"), varchar(5), QStringLiteral("0"))
                .req(QStringLiteral("vorood"), varchar(20), QString())
                .req(QStringLiteral("room"), varchar(20), QString())
                .req(QStringLiteral("ghafas"), varchar(20), QString())
                .req(QStringLiteral("radif"), varchar(20), QString())
                .col(company, tinyint())
                .idx(QStringLiteral("part"), {part, company}));
    cat.add(table(QStringLiteral("stock_part_similar"))
                .col(part, varchar(20))
                .col(QStringLiteral("part_similar"), varchar(20))
                .col(company, tinyint())
                .idx(QStringLiteral("part"), {part, company})
                .idx(QStringLiteral("part_similar"), {QStringLiteral("part_similar"), company}));
    cat.add(table(QStringLiteral("stock_part_shakhes"))
                .col(part, varchar(20))
                .req(QStringLiteral("shakhes"), varchar(100), QString())
                .req(QStringLiteral("description"), varchar(100), QString())
                .col(company, tinyint())
                .idx(QStringLiteral("part"), {part, company}));
    cat.add(table(QStringLiteral("pictures"))
                .col(QStringLiteral("sanad"), bigint())
                .col(QStringLiteral("no_sanad"), int_())
                .req(QStringLiteral("number"), varchar(50), QString())
                .col(QStringLiteral("radif"), int_())
                .col(QStringLiteral("picture"), binary())
                .req(QStringLiteral("person"), varchar(50), QString())
                .col(company, tinyint(), 0)
                .idx(QStringLiteral("sanad"), {QStringLiteral("sanad")})
                .idx(QStringLiteral("radif"), {QStringLiteral("radif")}));
    // Every column has a default: a window that finds no row for its
    // company inserts one with the company alone.
    cat.add(table(QStringLiteral("stock_setup"))
                .col(company, tinyint())
                .req(QStringLiteral("tabag"), int_(), 0)
                .req(QStringLiteral("band"), int_(), 0)
                .req(QStringLiteral("band1"), int_(), 0)
                .req(QStringLiteral("band2"), int_(), 0)
                .req(QStringLiteral("counter"), int_(), 0)
                .req(QStringLiteral("separator"), varchar(1), QStringLiteral("_"))
                .req(QStringLiteral("part_adam"), int_(), 0));
    // The store settings' document natures: one row per nature of a kind
    // (`no_sanad` 1 receipt, 2 issue) and company. The warehouse program's
    // settings fill it; a company whose settings name none yet has only the
    // natures its documents carry.
    cat.add(table(QStringLiteral("stock_in_out"))
                .col(company, tinyint())
                .col(QStringLiteral("no_sanad"), numeric(1))
                .col(QStringLiteral("name"), varchar(20))
                .idx(QStringLiteral("kind"), {company, QStringLiteral("no_sanad")}));
    // One row per store and company: a three-digit code, its ledger accounts
    // and its issue-costing methods, kept as their captions. Debit and credit
    // belong to the accounting programs; the store master keeps them.
    cat.add(table(QStringLiteral("stock_stock"))
                .col(company, tinyint())
                .col(QStringLiteral("serial"), varchar(5))
                .col(QStringLiteral("name"), varchar(50))
                .req(QStringLiteral("moein"), varchar(20), QString())
                .req(QStringLiteral("taf"), varchar(20), QString())
                .req(QStringLiteral("attach"), varchar(500), QString())
                .req(QStringLiteral("calculate"), varchar(30), QString())
                .req(QStringLiteral("calculate_sec"), varchar(30), QString())
                .req(QStringLiteral("debit"), bigint(), 0)
                .req(QStringLiteral("credit"), bigint(), 0)
                .idx(QStringLiteral("company_serial"), {company, QStringLiteral("serial")}));
    // Whether a level-4 account takes detail accounts (0: it does not).
    cat.add(table(QStringLiteral("hasab_hasab")).col(QStringLiteral("taf_ok"), int_(), 1));
    cat.add(table(QStringLiteral("stock_carbar_control"))
                .col(QStringLiteral("datetime"), varchar(30))
                .col(QStringLiteral("serial"), int_())
                .col(QStringLiteral("name"), varchar(50))
                .col(QStringLiteral("amal"), varchar(20))
                .col(QStringLiteral("attach"), varchar(500))
                .col(company, tinyint()));

    // The referring tables, with what the usage check reads of them.
    for (const char* t : {"sale_porsant_radif", "sale_takhfif", "sale_price", "tolid_cloth_oto", "tolid_cloth_nakh",
                          "tolid_cloth_malzom", "tolid_cloth_dokht", "tolid_cloth_boresh_cloth", "tolid_cloth_boresh",
                          "stock_to_stock_radif", "stock_movagat_radif", "gharar_sanad_part"})
        cat.add(referring(t, {{"serial", bigint()}}));
    {
        // Its company is a wider integer than elsewhere; it is its own table.
        table riz(QStringLiteral("tolid_cloth_dokht_riz"));
        riz.col(part, varchar(20)).col(QStringLiteral("serial"), bigint()).col(company, int_());
        cat.add(riz);
    }
    for (const char* t : {"stock_request_radif", "sale_request_radif", "kharid_request_radif"})
        cat.add(referring(t, {{"serial", int_()}}));
    for (const char* t : {"tolid_generate_mavad", "tolid_product", "tolid_product_mavad"})
        cat.add(referring(t, {{"serial", int_()}, {"stock", varchar(5)}}));
    cat.add(referring("stock_gardan", {{"stock", varchar(5)}}));
    cat.add(referring("stock_book_radif", {{"serial", bigint()}}).col(QStringLiteral("no_sanad"), numeric(1), 0));
    cat.add(referring("sale_book_radif", {{"serial", bigint()}, {"no_sanad", numeric(1)}}));
    cat.add(table(QStringLiteral("sale_book"))
                .col(QStringLiteral("serial"), bigint())
                .col(QStringLiteral("no_sanad"), numeric(1))
                .col(QStringLiteral("factor"), varchar(20))
                .col(QStringLiteral("stock"), varchar(5))
                .col(company, tinyint()));
    cat.add(referring("stock_part_mix", {{"serial", bigint()}, {"name", varchar(50)}, {"radif", int_()}}));
    cat.add(referring("amval_sanad", {{"label", varchar(20)}, {"stock", varchar(5)}}));
    cat.add(referring("bojeh_stock", {{"no_sanad", numeric(1)}}));
    cat.add(table(QStringLiteral("gharar_sanad"))
                .col(QStringLiteral("serial"), bigint())
                .col(QStringLiteral("number"), varchar(20))
                .col(company, tinyint()));
    cat.add(referring("sale_mavad", {{"part_mavad", varchar(20)}}));
    cat.add(referring("tolid_generate", {{"tolid", bigint()}, {"stock", varchar(5)}, {"stock_pert", varchar(5)}}));
    for (const char* t : {"tolid_program", "tolid_program_month",
                          "tolid_product_kayf", "tolid_product_kayf_mavad", "tolid_daily_gelvar",
                          "tolid_product_period", "tolid_product_doreh", "tolid_product_mavad_doreh"})
        cat.add(referring(t));
    {
        // The machines' product lines keep an empty code, not a null, by default.
        table machine_lines(QStringLiteral("tolid_machine_radif"));
        machine_lines.col(part, varchar(20), QString()).col(company, tinyint());
        machine_lines.idx(QStringLiteral("part"), {part, company});
        cat.add(machine_lines);
    }

    // The store documents the store usage check reads.
    auto by_store = [&](const char* name, std::initializer_list<std::pair<const char*, db::column_type>> columns) {
        table t(QString::fromLatin1(name));
        for (const auto& [column, type] : columns)
            t.col(QString::fromLatin1(column), type);
        t.col(company, tinyint());
        cat.add(t);
    };
    by_store("stock_book", {{"serial", bigint()}, {"stock", varchar(5)}});
    cat.add(table(QStringLiteral("stock_book")).col(QStringLiteral("no_sanad"), numeric(1), 0));
    by_store("amval_situation", {{"label", varchar(20)}, {"stock", varchar(5)}});
    by_store("stock_to_stock", {{"serial", bigint()}, {"stock_s", varchar(5)}, {"stock_d", varchar(5)}});
    by_store("stock_movagat", {{"serial", bigint()}, {"stock", varchar(5)}});
}

}  // namespace stock
