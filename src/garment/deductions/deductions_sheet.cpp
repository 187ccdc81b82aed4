/*
 * Reads, checks, writes and searches the one-row sheets of tolid_cloth_menus without touching a
 * widget. deductions_rules hands the read, check and write functions to the window's content,
 * while the search tab calls search_deductions and passes its rows on to found_deductions_total.
 * The check has to come before the write, which tests nothing itself; both take the amount through
 * stored_amount, so the figure checked is the figure stored.
 */
#include "garment/deductions/deductions_sheet.h"

#include "garment/deductions/deductions_tables.h"
#include "garment/sheet/sheet_sql.h"
#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/persian_date.h"
#include "platform/text/text_input.h"
#include "platform/db/decimal_text.h"

namespace garment {

namespace {

// Spliced into the SQL text as it stands, so it has to stay a fixed name; typed values go in
// through placeholders.
const QString table = QStringLiteral("tolid_cloth_menus");

}  // namespace

// Built once, on the first call, and handed out by reference to that one object.
const sheet_kind& deductions_kind() {
    static const sheet_kind kind{
        table,
        QStringLiteral("پرونده اطلاعات كسور و اضافات & توليد"),
        {{table}},
        49,
        QStringLiteral("tolid_cloth_menus_final"),
        QStringLiteral(" فرم ثبت اطلاعات كسورات به سريال "),
        {},
        {QStringLiteral("sum_amount")},
    };
    return kind;
}

// The worker's name comes from a subquery and not a join, so a sheet whose code matches no person
// is still found. max() turns a code repeated in the persons into one name, and gives null when
// there is none.
std::optional<deductions_screen> read_deductions_sheet(db::connection& conn, qint64 serial, int company) {
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT H.serial, H.date, H.batel, H.money, H.attach, H.menus, H.adding, H.person, (SELECT max(") +
            person_name_sql(conn.sql(), QStringLiteral("N")) +
            QStringLiteral(") FROM person_person N WHERE N.company = H.company AND N.person = H.person) FROM ") + table +
            QStringLiteral(" H WHERE H.company = ? AND H.serial = ?"),
        {company, serial});
    if (rows.record_count() == 0)
        return std::nullopt;
    const QVariantList& h = rows.rows().front();
    deductions_screen s;
    s.serial = QString::number(h[0].toLongLong());
    s.date = h[1].toString().trimmed();
    s.batel = h[2].toInt() == 1;
    // Grouped for display, 1250000 as 1,250,000; stored_amount drops the grouping again on a save.
    s.money = db::formatted_text(db::decimal::from_variant(h[3]), QStringLiteral("###,###"));
    s.attach = cell_text(h[4]);
    s.menus = cell_text(h[5]);
    s.adding = h[6].toInt() == 1;
    s.person = cell_text(h[7]);
    s.person_name = h[8].isNull() ? QString() : h[8].toString().trimmed();
    // An unknown worker code leaves this text empty, and a sheet saved with it empty is refused as
    // bad_worker.
    s.person_text = s.person_name;
    return s;
}

// "1,250.5" is stored as 1251, while "0.4" becomes 0 and is refused by the check as no amount.
db::decimal stored_amount(const QString& typed) { return db::read_decimal(typed).rounded(0); }

// The first failure is returned, with the name of the box it concerns, so the order of the tests
// decides which notice the user sees.
std::optional<browse::refusal> check_deductions_sheet(const deductions_screen& s) {
    using namespace deductions_notice;
    if (s.date.trimmed().isEmpty() || s.date == calendar::empty_date)
        return browse::refusal{no_date, QStringLiteral("mdate")};
    if (s.menus.trimmed().isEmpty())
        return browse::refusal{no_type, QStringLiteral("mmenus")};
    // What is stored is whole: an amount that rounds to nothing is none.
    if (stored_amount(s.money).is_zero())
        return browse::refusal{no_amount, QStringLiteral("mmoney")};
    if (s.person.trimmed().isEmpty())
        return browse::refusal{no_worker, QStringLiteral("list_person")};
    // The code is kept apart from the text in the worker box, so a code can be present while the
    // visible text is empty.
    if (s.person_text.trimmed().isEmpty())
        return browse::refusal{bad_worker, QStringLiteral("list_person")};

    // What the columns cannot hold is refused here, not by the database.
    using namespace deductions_columns;
    if (auto r = overlong_text(QStringLiteral("نوع "), s.menus, code(), QStringLiteral("mmenus")))
        return r;
    if (auto r = overlong_text(QStringLiteral("نام شخص"), s.person, code(), QStringLiteral("list_person")))
        return r;
    if (auto r = overlong_text(QStringLiteral("ملاحظات"), s.attach, attach(), QStringLiteral("MATTACH")))
        return r;
    // The rounded amount is measured because rounding can add a digit: 999999999999.5 becomes
    // 1000000000000, thirteen digits for a column of twelve.
    if (!fits_column(stored_amount(s.money), money()))
        return browse::refusal{db::too_large_notice, QStringLiteral("mmoney")};
    return std::nullopt;
}

// Only inserts: the table has no key on the number, so a row already under this serial would stay
// beside the new one. The final and final_final columns are not named and take their default of 0.
void write_deductions_sheet(db::connection& conn, const deductions_screen& s, qint64 serial, int company) {
    conn.exec(QStringLiteral("INSERT INTO ") + table +
                  QStringLiteral(" (serial, date, money, menus, adding, person, company, attach, batel) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {serial, s.date, stored_amount(s.money).to_string(0), s.menus.trimmed(), s.adding ? 1 : 0,
               s.person.trimmed(), company, s.attach.trimmed(), s.batel ? 1 : 0});
}

screen_rules<deductions_screen> deductions_rules() {
    return {read_deductions_sheet, check_deductions_sheet, write_deductions_sheet};
}

// The joined subquery has no placeholders, so w.values lines up with the marks in w.sql; a
// placeholder added before w.sql would need its value put first. The list's columns and the total
// find their figures by the column names selected here.
db::row_set search_deductions(db::connection& conn, const deductions_filters& f, int company) {
    sheet_where w(company);
    w.serial_range(f.serial_from, f.serial_to);
    w.date_range(f.date_from, f.date_to);
    w.equal(QStringLiteral("H.menus"), f.menus);
    w.contains(QStringLiteral("H.attach"), f.attach);
    w.equal(QStringLiteral("H.person"), f.person);
    w.void_marks(f.only_void, f.only_valid);
    // One name per worker code, so a code repeated in the persons never
    // lists a sheet twice.
    return conn.query(QStringLiteral("SELECT H.money, H.menus, N.person_name, H.date, H.serial, H.company, H.person, "
                                     "H.adding, H.attach, H.batel, H.final, H.final_final FROM ") +
                          table +
                          QStringLiteral(" H JOIN (SELECT company, person, max(") +
                          person_name_sql(conn.sql(), QStringLiteral("P")) +
                          QStringLiteral(") AS person_name FROM person_person P GROUP BY company, person) N "
                                         "ON N.company = H.company AND N.person = H.person") +
                          w.sql + QStringLiteral(" ORDER BY H.serial"),
                      w.values);
}

// The adding and batel marks are not looked at: an addition of 500 and a deduction of 200 give
// 700, and void sheets count whenever the search returned them.
db::decimal found_deductions_total(const db::row_set& rows) {
    db::decimal total;
    const int money = rows.column_index(QStringLiteral("money"));
    for (const QVariantList& r : rows.rows())
        total += db::decimal::from_variant(r[money]);
    return total;
}

}  // namespace garment
