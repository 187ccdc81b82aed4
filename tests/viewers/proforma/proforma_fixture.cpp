/*
 * Writes pro-formas and the records around them straight into the test database, then opens the
 * view on them. SetUp has to run first, because it makes the tables the view needs. The helpers
 * agree on fixed keys (company 1, kind 3, buyer 101, agent 102), and a row written with other keys
 * would not belong to the same pro-forma. open_directly comes last in a test's preparation, after
 * the rows and settings the view is to read.
 */
#include "proforma/proforma_fixture.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "schema/catalogue.h"
#include "schema/ensure_schema.h"
#include "startup/forms/show_form.h"
#include "startup/login_state.h"
#include "viewers/proforma/proforma_viewers_area.h"
#include "viewers/proforma/sale_sanad_pish_view.h"

using viewers::proforma::sale_sanad_pish_view;

void proforma_test::SetUp() {
    request_test::SetUp();
    schema::catalogue c;
    // The catalogue has to be filled before ensure_schema gets it; an empty one would name no
    // tables to make.
    viewers::proforma::register_proforma_viewers(c);
    schema::ensure_schema(db(), c);
    // to_show() is shared state: a number left by an earlier test would otherwise still be the
    // entry value.
    startup::to_show().pish_sanad_to_show = 0;
}

void proforma_test::pro_forma(qint64 serial, const std::vector<line>& lines, const QStringList& more_partners,
                              qint64 request, qint64 request_stock) {
    // The codes fill person_sale2, person_sale3, person_sale4, person_sale_atabar and
    // person_atabar in that order. One code given goes to person_sale2 and the other four stay
    // null strings; codes past the fifth are ignored. The padding is needed because codes[0] to
    // codes[4] are read below.
    QStringList codes = more_partners;
    while (codes.size() < 5)
        codes << QString();
    db().exec(QStringLiteral("INSERT INTO sale_book (serial, no_sanad, company, factor, date, final, tayid, person, "
                             "person_sale, person_sale2, person_sale3, person_sale4, person_sale_atabar, "
                             "person_atabar, stock, center_sale, attach, request, request_stock) "
                             "VALUES (?, 3, 1, '', '1403/01/05', 0, 1, '101', '102', ?, ?, ?, ?, ?, 'S1', 'C9', "
                             "' شرح ', ?, ?)"),
              {serial, codes[0], codes[1], codes[2], codes[3], codes[4], request, request_stock});
    // The values follow the order of the column list, which is not the order of the fields in
    // line: fee stands right after amount here. A new column needs its place in both lists.
    for (const line& l : lines)
        db().exec(QStringLiteral("INSERT INTO sale_book_radif (serial, no_sanad, company, radif, part, quantity, "
                                 "amount, fee, carton, center, takhfif, takhfif_s) VALUES (?, 3, 1, ?, ?, ?, ?, ?, "
                                 "?, ?, ?, ?)"),
                  {serial, l.radif, l.part, l.quantity, l.amount, l.fee, l.carton, l.center, l.takhfif, l.takhfif_s});
}

void proforma_test::partner(const QString& serial, const QString& family, const QString& name,
                            const QString& laghab, int kind) {
    db().exec(QStringLiteral("INSERT INTO file_person (company, serial, family, name, laghab, no_person) "
                             "VALUES (1, ?, ?, ?, ?, ?)"),
              {serial, family, name, laghab, kind});
}

void proforma_test::details(qint64 serial) {
    db().exec(QStringLiteral("INSERT INTO sale_pish_add (serial, no_pish, date_pish, place_pish, atabar_pish, "
                             "money_pish, haml_pish, company) VALUES (?, 'نقد', 'يک هفته', 'انبار', ' سه ماه ', "
                             "1500000, '1403/02/10', 1)"),
              {serial});
}

// The name is made from the number: part P1 is called "كالاي P1".
void proforma_test::part(const QString& number, int arzesh, int zarib1, int price) {
    db().exec(QStringLiteral("INSERT INTO stock_part (company, number, name, arzesh, zarib1, price) "
                             "VALUES (1, ?, ?, ?, ?, ?)"),
              {number, QStringLiteral("كالاي ") + number, arzesh, zarib1, price});
}

// An addition takes two rows: its definition in sale_add_menus and its use in
// sale_sanad_add_menus, joined by a.serial. In the second table the pro-forma's number goes into
// factor, while serial is the addition's own.
void proforma_test::addition(qint64 pro_forma, const addition_row& a) {
    db().exec(QStringLiteral("INSERT INTO sale_add_menus (company, serial, name, percent_add, no_add, arzesh, mabna, "
                             "mabna_takhfif, num_add) VALUES (1, ?, ?, ?, ?, ?, ?, ?, 0)"),
              {a.serial, a.name, a.percent, a.no_add, a.arzesh, a.mabna, a.mabna_takhfif});
    db().exec(QStringLiteral("INSERT INTO sale_sanad_add_menus (factor, serial, no_sanad, amount, tik, company) "
                             "VALUES (?, ?, 3, ?, 0, 1)"),
              {pro_forma, a.serial, a.amount});
}

// The rule starts on 1403/01/01, before the date 1403/01/05 that pro_forma writes, and its end
// date is a blank mask. The date column goes through db::identifier because its name is a keyword
// in SQL dialects. The percentage is 0, so the discount comes from the fee alone.
void proforma_test::company_discount_rule(const QString& part, const QString& fee) {
    db().exec(QStringLiteral("INSERT INTO sale_takhfif (company, batel, part, person, person_sale, quantity1, "
                             "quantity2, money1, money2, date1, date2, fee, darsad, ") +
                  db::identifier(QStringLiteral("date")) +
                  QStringLiteral(", serial) VALUES (1, 0, ?, '101', '102', 0, 0, 0, 0, '1403/01/01', "
                                 "'    /  /  ', ?, 0, '1403/01/01', 1)"),
              {part, fee});
}

sale_sanad_pish_view* proforma_test::view() {
    return startup::loaded_form_as<sale_sanad_pish_view>(QStringLiteral("sale_sanad_pish_view"));
}

sale_sanad_pish_view* proforma_test::open_directly(qint64 serial) {
    // The entry value is set before show_form, since the view is to open on that number. The field
    // is a double, which holds whole numbers exactly up to 2^53.
    startup::to_show().pish_sanad_to_show = double(serial);
    startup::show_form(QStringLiteral("sale_sanad_pish_view"));
    return view();
}
