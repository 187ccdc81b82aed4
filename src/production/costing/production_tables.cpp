#include "production/costing/production_tables.h"

#include "schema/catalogue.h"

using namespace db::types;
using schema::table;
using schema::not_null;
using schema::nullable;

namespace production {
namespace {

const QString company = QStringLiteral("company");
const QString serial = QStringLiteral("serial");

// The head of a formula: the product, its notes, the five typed cost
// elements, the totals the save works out, the review marks and the lock.
// The product, quality and semi-finished formulas share this shape.
table formula_head(const QString& name) {
    table t(name);
    t.col(serial, int_())
        .col(company, tinyint())
        .col(QStringLiteral("part"), varchar(20))
        .col(QStringLiteral("attach"), varchar(1000), QString())
        .col(QStringLiteral("stock"), varchar(5))
        .col(QStringLiteral("person_save"), varchar(50), QString())
        .col(QStringLiteral("person_ok"), varchar(50), QString())
        .col(QStringLiteral("final"), tinyint(), 0)
        .col(QStringLiteral("final_final"), tinyint(), 0);
    for (const char* c : {"amal", "sarbar", "astah", "sayar", "mali", "expense", "mavad", "tamam", "period"})
        t.req(QString::fromLatin1(c), numeric(20, 6), 0);
    t.idx(QStringLiteral("company_serial"), {company, serial});
    t.idx(QStringLiteral("part"), {QStringLiteral("part"), company});
    return t;
}

// Expense lines kept under a formula number; the formula transfer fills
// them, the formula delete removes and renumbers them.
table formula_expense(const QString& name) {
    table t(name);
    t.col(serial, int_())
        .col(company, tinyint())
        .col(QStringLiteral("moein"), varchar(20))
        .col(QStringLiteral("taf"), varchar(20))
        .col(QStringLiteral("amount"), bigint())
        .col(QStringLiteral("expense"), int_())
        .col(QStringLiteral("no_expense"), int_())
        .col(QStringLiteral("radif"), int_())
        .col(QStringLiteral("adding"), tinyint())
        .idx(QStringLiteral("company_serial"), {company, serial});
    return t;
}

table formula_lines(const QString& name, db::column_type fee, db::column_type amount, schema::nullability n,
                    db::column_type tamam) {
    const QVariant zero = n == not_null ? QVariant(0) : QVariant();
    table t(name);
    t.col(serial, int_())
        .col(company, tinyint())
        .col(QStringLiteral("part"), varchar(20))
        .col(QStringLiteral("stock"), varchar(5))
        .col(QStringLiteral("quantity"), numeric(12, 6), zero, n)
        .col(QStringLiteral("fee"), fee, zero, n)
        .col(QStringLiteral("amount"), amount, zero, n)
        .col(QStringLiteral("radif"), int_(), 0)
        .col(QStringLiteral("adding"), tinyint(), 0)
        .col(QStringLiteral("tamam"), tamam, 0)
        .idx(QStringLiteral("company_serial"), {company, serial});
    return t;
}

}  // namespace

void declare_formula_tables(schema::catalogue& cat) {
    table product = formula_head(QStringLiteral("tolid_product"));
    product.col(QStringLiteral("control_red"), int_(), 0).col(QStringLiteral("control_green"), int_(), 0);
    cat.add(product);

    table kayf = formula_head(QStringLiteral("tolid_product_kayf"));
    kayf.col(QStringLiteral("control_red"), int_(), 0).col(QStringLiteral("control_green"), int_(), 0);
    cat.add(kayf);

    table doreh = formula_head(QStringLiteral("tolid_product_doreh"));
    doreh.req(QStringLiteral("doreh"), varchar(20), QString());
    cat.add(doreh);

    // Material lines: the raw material, its store, quantity per unit of
    // product, fee and amount, in the grid's order (radif).
    cat.add(formula_lines(QStringLiteral("tolid_product_mavad"), numeric(11, 2), numeric(14, 2), not_null, numeric(15, 3))
                .req(QStringLiteral("quantity_virtual"), numeric(12, 6), 0)
                .req(QStringLiteral("fee_virtual"), numeric(11, 2), 0)
                .req(QStringLiteral("amount_virtual"), numeric(14, 2), 0));
    cat.add(formula_lines(QStringLiteral("tolid_product_kayf_mavad"), numeric(8, 2), numeric(11, 2), not_null, numeric(12, 3)));
    cat.add(formula_lines(QStringLiteral("tolid_product_mavad_doreh"), numeric(8, 2), numeric(11, 2), nullable, numeric(12, 3)));
    // Waste lines: a part and its standard quantity per unit of product.
    cat.add(table(QStringLiteral("tolid_product_pert"))
                .req(serial, int_(), 0)
                .col(company, tinyint())
                .req(QStringLiteral("part"), varchar(20), QString())
                .req(QStringLiteral("quantity"), numeric(18, 6), 0)
                .req(QStringLiteral("radif"), int_(), 0)
                .idx(QStringLiteral("company_serial"), {company, serial}));
    cat.add(formula_expense(QStringLiteral("tolid_product_expense")));
    cat.add(formula_expense(QStringLiteral("tolid_product_kayf_expense")));
    cat.add(formula_expense(QStringLiteral("tolid_product_expense_doreh")));

    // Stage times are kept under the product code, not the formula number.
    cat.add(table(QStringLiteral("tolid_product_period"))
                .col(QStringLiteral("part"), varchar(20))
                .col(company, tinyint())
                .col(QStringLiteral("radif"), bigint(), 0)
                .col(QStringLiteral("name"), varchar(50), QString())
                .col(QStringLiteral("period"), numeric(9, 2), 0)
                .col(QStringLiteral("mavad"), numeric(9, 2), 0)
                .col(QStringLiteral("period_virtual"), numeric(9, 2), 0));
    cat.add(table(QStringLiteral("tolid_product_period_doreh"))
                .col(QStringLiteral("part"), varchar(20))
                .col(company, tinyint())
                .col(QStringLiteral("radif"), bigint(), 0)
                .col(QStringLiteral("name"), varchar(50), QString())
                .col(QStringLiteral("period"), numeric(9, 2), 0)
                .col(QStringLiteral("mavad"), numeric(9, 2), 0));
}

void declare_card_tables(schema::catalogue& cat) {
    // The production card: its product, quantities, stores, centre, project,
    // machine and contract, the work-in-process share, the standard cost the
    // save copies from the formula (_s), the costs the cost calculation
    // writes (_r and the rest), the lock and the numbers of the store
    // documents made from it.
    table card(QStringLiteral("tolid_generate"));
    card.col(serial, bigint())
        .col(QStringLiteral("tolid"), bigint())
        .col(company, tinyint())
        .col(QStringLiteral("date"), char_(10))
        .col(QStringLiteral("part"), varchar(20))
        .col(QStringLiteral("quantity"), bigint(), 0)
        .col(QStringLiteral("pert"), bigint(), 0)
        .col(QStringLiteral("stock"), varchar(5))
        .col(QStringLiteral("stock_pert"), varchar(5))
        .col(QStringLiteral("center"), varchar(5))
        .col(QStringLiteral("projeh"), varchar(5), QString())
        .col(QStringLiteral("machine"), bigint(), 0)
        .col(QStringLiteral("gharar"), varchar(20), QString())
        .col(QStringLiteral("expire_date"), char_(10), QStringLiteral("    /  /  "))
        .col(QStringLiteral("lot_number"), varchar(20), QString())
        .col(QStringLiteral("program"), bigint(), 0)
        .col(QStringLiteral("description"), varchar(100), QString())
        .col(QStringLiteral("attach"), varchar(1000), QString())
        .col(QStringLiteral("batel"), bigint(), 0)
        .col(QStringLiteral("control_red"), int_(), 0)
        .col(QStringLiteral("control_green"), int_(), 0)
        .col(QStringLiteral("darsad"), numeric(5, 2), 0)
        .col(QStringLiteral("choice"), bigint(), 0)
        .col(QStringLiteral("doreh"), varchar(20), QString())
        .col(QStringLiteral("final"), int_(), 0)
        .col(QStringLiteral("final_final"), int_(), 0)
        .col(QStringLiteral("person_ok"), varchar(50), QString())
        .col(QStringLiteral("person_save"), varchar(50), QString())
        .col(QStringLiteral("standard"), numeric(20, 6), 0)
        .col(QStringLiteral("tamam"), numeric(15, 3), 0)
        .col(QStringLiteral("amount"), numeric(30, 3), 0)
        .col(QStringLiteral("stock_rasead"), bigint(), 0)
        .col(QStringLiteral("stock_haval"), bigint(), 0)
        .col(QStringLiteral("tamam_r"), numeric(20, 6), 0)
        .col(QStringLiteral("period"), numeric(20, 6), 0)
        .col(QStringLiteral("period_quantity"), numeric(20, 6), 0);
    for (const char* c : {"mavad", "amal", "sarbar", "astah", "sayar", "mali"}) {
        card.col(QString::fromLatin1(c) + QStringLiteral("_s"), numeric(20, 6), 0);
        card.col(QString::fromLatin1(c) + QStringLiteral("_r"), numeric(20, 6), 0);
    }
    for (const char* c : {"tamam_virtual", "tamam_r_virtual", "tamam_doreh", "tamam_doreh_r"})
        card.req(QString::fromLatin1(c), numeric(15, 3), 0);
    card.idx(QStringLiteral("company_serial"), {company, serial});
    // The reports' default dates and the cost window read the first and last
    // final card's date and the last final card's number at opening: each
    // one step of an index instead of a pass over every card.
    card.idx(QStringLiteral("company_final_date"), {company, QStringLiteral("final"), QStringLiteral("date")});
    card.idx(QStringLiteral("company_final_serial"), {company, QStringLiteral("final"), serial});
    // The finalising windows' first and last card date of every card and of
    // the definitively final ones, and the last of those.
    card.idx(QStringLiteral("company_date"), {company, QStringLiteral("date")});
    card.idx(QStringLiteral("company_final_final_date"), {company, QStringLiteral("final_final"), QStringLiteral("date")});
    card.idx(QStringLiteral("company_final_final_serial"), {company, QStringLiteral("final_final"), serial});
    // A card by its production number: the cost window's last costed card
    // at opening, and the store documents' write-back of each card. No cost
    // column is indexed (see the card write-back's fill factor): an index
    // over the cost would make every write-back of a card a new version in
    // each of the table's indexes.
    card.idx(QStringLiteral("company_tolid"), {company, QStringLiteral("tolid")});
    cat.add(card);

    // Material lines: copied from the formula (adding 0) or added on the
    // card (adding 1), in card order.
    cat.add(table(QStringLiteral("tolid_generate_mavad"))
                .col(serial, int_())
                .col(company, tinyint())
                .col(QStringLiteral("part"), varchar(20))
                .col(QStringLiteral("stock"), varchar(5))
                .col(QStringLiteral("quantity"), numeric(15, 6), 0)
                .col(QStringLiteral("fee"), numeric(15, 2), 0)
                .col(QStringLiteral("amount"), numeric(18, 2), 0)
                .col(QStringLiteral("adding"), tinyint(), 0)
                .col(QStringLiteral("date"), char_(10))
                .col(QStringLiteral("tamam"), numeric(15, 3), 0)
                .col(QStringLiteral("radif"), int_(), 0)
                .col(QStringLiteral("haval"), bigint(), 0)
                .idx(QStringLiteral("company_serial"), {company, serial}));
    cat.add(table(QStringLiteral("tolid_generate_pert"))
                .col(serial, int_())
                .col(company, tinyint())
                .col(QStringLiteral("part"), varchar(20))
                .col(QStringLiteral("quantity"), numeric(18, 6), 0)
                .col(QStringLiteral("radif"), int_(), 0)
                .idx(QStringLiteral("company_serial"), {company, serial}));
    // Expense lines; the cost calculation and the transfer write them.
    cat.add(table(QStringLiteral("tolid_generate_expense"))
                .col(serial, int_())
                .col(company, tinyint())
                .col(QStringLiteral("moein"), varchar(20))
                .col(QStringLiteral("taf"), varchar(20))
                .col(QStringLiteral("amount"), bigint(), 0)
                .col(QStringLiteral("no_expense"), int_(), 0)
                .col(QStringLiteral("adding"), tinyint(), 0)
                .col(QStringLiteral("expense"), int_(), 0)
                .col(QStringLiteral("date"), char_(10))
                .idx(QStringLiteral("company_serial"), {company, serial}));

    // What the card form reads of its neighbours: the date-order setting,
    // the production centres (list 3) and their names, the projects (the
    // contracts and partners are declared with the programmes).
    cat.add(table(QStringLiteral("tolid_setup")).col(company, tinyint()).col(QStringLiteral("control_date"), tinyint(), 0));
    cat.add(table(QStringLiteral("center_list_tolid"))
                .col(company, tinyint())
                .col(QStringLiteral("center"), varchar(5), QString())
                .col(QStringLiteral("no"), int_(), 0));
    cat.add(table(QStringLiteral("center"))
                .col(company, tinyint())
                .col(QStringLiteral("center_code"), varchar(5))
                .col(QStringLiteral("center_name"), varchar(30)));
    cat.add(table(QStringLiteral("projeh"))
                .col(company, tinyint())
                .col(QStringLiteral("projeh_code"), varchar(5))
                .col(QStringLiteral("projeh_name"), varchar(30)));
}

void declare_machine_tables(schema::catalogue& cat) {
    cat.add(table(QStringLiteral("tolid_machine"))
                .col(serial, int_())
                .col(company, tinyint())
                .col(QStringLiteral("name"), varchar(50))
                .col(QStringLiteral("number"), varchar(50), QString())
                .col(QStringLiteral("latin"), varchar(50), QString())
                .col(QStringLiteral("nafar"), varchar(50), QString())
                .col(QStringLiteral("attach"), varchar(1000), QString())
                .col(QStringLiteral("amval"), varchar(20), QString())
                .col(QStringLiteral("tabag"), varchar(20), QString())
                .col(QStringLiteral("band"), varchar(20), QString())
                .col(QStringLiteral("tolid"), numeric(12), 0)
                .col(QStringLiteral("tamam"), numeric(12), 0)
                .req(QStringLiteral("money"), bigint(), 0)
                .idx(QStringLiteral("company_serial"), {company, serial}));
    cat.add(table(QStringLiteral("tolid_machine_radif"))
                .col(serial, int_())
                .col(company, tinyint())
                .col(QStringLiteral("radif"), int_(), 0)
                .col(QStringLiteral("part"), varchar(20), QString())
                .col(QStringLiteral("quantity"), numeric(15, 2), 0)
                .idx(QStringLiteral("company_serial"), {company, serial}));
}

void declare_programme_tables(schema::catalogue& cat) {
    const QString empty_date = QStringLiteral("    /  /  ");
    // A programme: one row per product line, the header on every line.
    cat.add(table(QStringLiteral("tolid_program"))
                .col(serial, bigint())
                .col(company, tinyint())
                .req(QStringLiteral("date"), char_(10), empty_date)
                .req(QStringLiteral("person"), varchar(20), QString())
                .req(QStringLiteral("attach"), varchar(500), QString())
                .col(QStringLiteral("part"), varchar(20))
                .req(QStringLiteral("quantity"), numeric(15, 2), 0)
                .req(QStringLiteral("radif"), bigint(), 0)
                .req(QStringLiteral("gharar"), varchar(20), QString())
                .req(QStringLiteral("factory"), varchar(20), QString())
                .req(QStringLiteral("date_expire"), char_(10), empty_date)
                .idx(QStringLiteral("company_serial"), {company, serial}));
    cat.add(table(QStringLiteral("tolid_program_month"))
                .col(serial, bigint())
                .req(QStringLiteral("month"), char_(20), QString())
                .col(company, tinyint())
                .req(QStringLiteral("attach"), varchar(500), QString())
                .col(QStringLiteral("part"), varchar(20))
                .req(QStringLiteral("quantity"), numeric(15, 2), 0)
                .req(QStringLiteral("radif"), bigint(), 0)
                .req(QStringLiteral("num_month"), int_(), 0)
                .idx(QStringLiteral("company_serial"), {company, serial})
                .idx(QStringLiteral("month"), {QStringLiteral("month")}));
    // A daily sheet of one machine and shift: one row per line, the header
    // on every line. The reel balances came later and may be null.
    table daily(QStringLiteral("tolid_daily_gelvar"));
    daily.col(serial, bigint())
        .req(QStringLiteral("date"), char_(10), empty_date)
        .col(company, tinyint())
        .req(QStringLiteral("attach"), varchar(500), QString())
        .req(QStringLiteral("tolid"), bigint(), 0)
        .req(QStringLiteral("machine"), bigint(), 0)
        .req(QStringLiteral("shift"), bigint(), 0)
        .col(QStringLiteral("part"), varchar(20))
        .req(QStringLiteral("program"), bigint(), 0);
    for (const char* n : {"1", "2"})
        daily.req(QStringLiteral("palet") + QLatin1String(n), varchar(20), QString())
            .req(QStringLiteral("quantity") + QLatin1String(n), numeric(15, 2), 0)
            .req(QStringLiteral("time") + QLatin1String(n), bigint(), 0);
    daily.req(QStringLiteral("tavagof"), varchar(20), QString())
        .req(QStringLiteral("time3"), bigint(), 0)
        .req(QStringLiteral("radif"), bigint(), 0)
        .req(QStringLiteral("doreh"), varchar(20), QString());
    for (const char* n : {"first", "input", "end"})
        daily.col(QStringLiteral("palet_") + QLatin1String(n), varchar(20), QString())
            .col(QStringLiteral("quantity_") + QLatin1String(n), bigint(), 0);
    daily.idx(QStringLiteral("company_serial"), {company, serial});
    cat.add(daily);

    // What the programmes read of the contracts and the partners.
    cat.add(table(QStringLiteral("gharar_sanad"))
                .col(QStringLiteral("number"), varchar(20))
                .col(QStringLiteral("date"), varchar(10))
                .col(QStringLiteral("person"), varchar(10))
                .col(QStringLiteral("mozoh"), varchar(40))
                .col(QStringLiteral("no"), varchar(20))
                .col(QStringLiteral("final"), varchar(1))
                .col(company, tinyint()));
    cat.add(table(QStringLiteral("file_person"))
                .col(company, tinyint())
                .col(serial, varchar(10))
                .req(QStringLiteral("name"), varchar(20), QString())
                .req(QStringLiteral("family"), varchar(100), QString())
                .req(QStringLiteral("laghab"), varchar(20), QString())
                .col(QStringLiteral("no_person"), int_()));
}

void declare_production_log(schema::catalogue& cat) {
    cat.add(table(QStringLiteral("tolid_carbar_control"))
                .col(QStringLiteral("datetime"), varchar(30))
                .col(serial, int_())
                .col(QStringLiteral("name"), varchar(50))
                .col(QStringLiteral("amal"), varchar(20))
                .col(QStringLiteral("attach"), varchar(500))
                .col(company, tinyint()));
}

void declare_store_document_tables(schema::catalogue& cat) {
    // The warehouse program's store documents, as far as the documents made
    // from production cards write them.
    cat.add(table(QStringLiteral("stock_book"))
                .col(serial, bigint())
                .col(company, tinyint())
                .col(QStringLiteral("no_sanad"), numeric(1), 0)
                .col(QStringLiteral("date"), char_(10))
                .col(QStringLiteral("attach"), varchar(1000), QString())
                .col(QStringLiteral("person"), varchar(10), QString())
                .col(QStringLiteral("stock"), varchar(5))
                .col(QStringLiteral("final"), numeric(1), 0)
                .col(QStringLiteral("final_acc"), numeric(1), 0)
                .col(QStringLiteral("ataf"), bigint(), 0)
                .col(QStringLiteral("tolid"), bigint(), 0)
                .col(QStringLiteral("person_save"), varchar(40), QString())
                .col(QStringLiteral("station"), varchar(20), QString())
                .col(QStringLiteral("in_out"), varchar(20), QString())
                .col(QStringLiteral("barg"), bigint(), 0)
                .col(QStringLiteral("kharid_forosh"), int_(), 0));
    // The store settings' natures the document makers offer (the store
    // area declares the table whole).
    cat.add(table(QStringLiteral("stock_in_out"))
                .col(company, tinyint())
                .col(QStringLiteral("no_sanad"), numeric(1))
                .col(QStringLiteral("name"), varchar(20)));
    table lines(QStringLiteral("stock_book_radif"));
    lines.col(serial, bigint())
        .col(company, tinyint())
        .col(QStringLiteral("no_sanad"), numeric(1), 0)
        .col(QStringLiteral("radif"), int_(), 0)
        .col(QStringLiteral("part"), varchar(20))
        .col(QStringLiteral("center"), varchar(5))
        .col(QStringLiteral("projeh"), varchar(5), QString())
        .col(QStringLiteral("request_number"), bigint(), 0)
        .col(QStringLiteral("expire_date"), char_(10))
        .col(QStringLiteral("tolid_date"), char_(10))
        .col(QStringLiteral("lot_number"), varchar(20), QString())
        .col(QStringLiteral("gharar"), varchar(20), QString())
        .col(QStringLiteral("no_dollar"), varchar(20), QString())
        .col(QStringLiteral("description"), varchar(100), QString())
        .col(QStringLiteral("quantity"), numeric(18, 2), 0)
        .col(QStringLiteral("fee"), numeric(15, 2), 0)
        .col(QStringLiteral("amount"), numeric(18, 2), 0);
    for (const char* c : {"dollar", "dollar_convert", "i_quantity", "i_fee", "i_amount", "o_quantity", "o_fee", "o_amount"})
        lines.col(QString::fromLatin1(c), numeric(15, 2), 0);
    cat.add(lines);
}

// The sales lines the fee suggestion reads; the store lines are declared whole
// with the store documents.
void declare_fee_sources(schema::catalogue& cat) {
    cat.add(table(QStringLiteral("sale_book_radif"))
                .col(serial, bigint())
                .col(QStringLiteral("no_sanad"), numeric(1))
                .col(company, tinyint())
                .col(QStringLiteral("part"), varchar(20))
                .col(QStringLiteral("fee"), numeric(15, 2)));
}

void declare_production_tables(schema::catalogue& cat) {
    for (auto declare : {&declare_production_log, &declare_formula_tables, &declare_card_tables,
                         &declare_machine_tables, &declare_programme_tables, &declare_fee_sources,
                         &declare_setup_tables, &declare_store_document_tables,
                         &declare_costing_tables})
        declare(cat);
}

}  // namespace production
