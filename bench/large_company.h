#pragma once

// A large company's year database, as a busy garment workshop holds it after
// some years: 100,000 final production cards, 100,000 stock parts, 400,000
// partners, 100,000 received and substitute items in the cartable, 20,000
// cutting sheets and 300,000 sewing lines, a product (PX) whose formula has
// 20,001 material lines (every size scaled from TOLID_BENCH_ROWS, 100,000 by
// default; the cards may be scaled on their own, to a million), with one
// user holding every right, its product and material stores and its
// production centre. The year database is made with every area's tables, as
// the login makes it; the rows go in in one transaction, the long lists
// (cards, their lines, the formula) each by one statement, and the server's
// statistics are taken after the load.

#include "bench_database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/text/persian_date.h"
#include "startup/login/login_session.h"
#include "users/forms/carbar_logic.h"

#include <QDir>
#include <QString>

struct large_company_sizes {
    int parts;
    int partners;
    int cards;
    int items;
    int cutting_sheets;
    int formula_lines;  // of the long formula, PX's
    static constexpr int operations = 15;  // sewing lines per cutting sheet
    static constexpr int products = 10;
    static constexpr int workers = 50;

    // The company of `rows`, its cards `card_scale` times as many.
    static large_company_sizes of(int rows, int card_scale = 1) {
        return {rows, 4 * rows, card_scale * rows, rows, std::max(1, rows / 5), rows / 5 + 1};
    }
};

// The login of the large company's one user.
inline const QString large_company_user = QStringLiteral("مدير");
inline const QString large_company_password = QStringLiteral("12345");
// The member whose items the user works as substitute.
inline const QString large_company_substituted = QStringLiteral("ديگري");

// Fills the company on the open year database of `conn` (its tables made by
// the login's schema set-up); cards and items are dated on `today`.
inline void fill_large_company(db::connection& conn, const large_company_sizes& n, const QString& today) {
    constexpr int company = 1;
    db::transaction t(conn);
    conn.exec(QStringLiteral("INSERT INTO company (serial, name) VALUES (1, ?)"), {QStringLiteral("توليدي بزرگ")});
    {
        users_forms::tick_sheet every = users_forms::tick_sheet::blank();
        users_forms::grant_everything(every);
        users_forms::user_save user;
        user.values.serial = 1;
        user.values.name = large_company_user;
        user.values.pass_word = large_company_password;
        user.values.company = company;
        user.values.zarib_resize = 12;
        user.rights = users_forms::chosen_rights(every);
        user.reports = users_forms::chosen_reports(every);
        users_forms::write_user(conn, 1, false, user);
    }
    const auto code = [](int i, int width = 6) { return QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')); };

    db::statement part(conn, QStringLiteral("INSERT INTO stock_part (company, number, name, unit, active, active_stock, "
                                            "active_mavad, active_product, khadamat) VALUES (?, ?, ?, 'عدد', 1, 1, 1, 1, 0)"));
    for (int p = 1; p <= large_company_sizes::products; ++p)
        part.exec({company, QStringLiteral("P%1").arg(p), QStringLiteral("محصول %1").arg(p)});
    for (int i = large_company_sizes::products; i < n.parts; ++i)
        part.exec({company, code(i), QStringLiteral("كالا %1").arg(i)});

    db::statement person(conn, QStringLiteral("INSERT INTO file_person (serial, name, family, laghab, company) "
                                              "VALUES (?, ?, ?, '', ?)"));
    db::statement phone(conn, QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) "
                                             "VALUES (?, ?, '', ?, 0)"));
    for (int p = 1; p <= n.partners; ++p) {
        person.exec({code(p), QStringLiteral("نام %1").arg(p), QStringLiteral("خانواده %1").arg(p), company});
        if (p % 4 == 0)
            phone.exec({code(p), QStringLiteral("021%1").arg(p, 7, 10, QLatin1Char('0')), company});
    }

    // The long lists go in by one statement each, the numbers counted out by
    // the statement itself: a million cards in seconds on either back end.
    // A part's code is its number in six digits, as code() writes it.
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    const QString material_code = QStringLiteral(
        "substr('000000' || CAST(%1 + i % %2 AS VARCHAR(10)), length(CAST(%1 + i % %2 AS VARCHAR(10))) + 1)")
                                      .arg(large_company_sizes::products)
                                      .arg(std::max(1, n.parts - large_company_sizes::products));
    conn.exec(numbers + QStringLiteral("INSERT INTO tolid_generate (serial, tolid, company, date, part, quantity, stock, "
                                       "center, final) SELECT i, i, ?, ?, 'P' || CAST(1 + i % %1 AS VARCHAR(10)), "
                                       "1 + i % 50, '002', '101', 1 FROM n")
                                    .arg(large_company_sizes::products),
              {n.cards, company, today});
    conn.exec(numbers + QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part, stock, quantity, fee, "
                                       "amount, radif) SELECT i, ?, %1, '001', 2, 100, 200, 1 FROM n")
                                    .arg(material_code),
              {n.cards, company});
    conn.exec(QStringLiteral("INSERT INTO stock_stock (serial, name, company) VALUES ('001', ?, ?), ('002', ?, ?)"),
              {QStringLiteral("انبار مواد"), company, QStringLiteral("انبار محصول"), company});
    conn.exec(QStringLiteral("INSERT INTO center (company, center_code, center_name) VALUES (?, '101', ?)"),
              {company, QStringLiteral("توليد يك")});
    conn.exec(QStringLiteral("INSERT INTO center_list_tolid (company, center, no) VALUES (?, '101', 3)"), {company});
    // Each product's formula of one line, then PX's of many, the last.
    part.exec({company, QStringLiteral("PX"), QStringLiteral("محصول بلند")});
    db::statement formula(conn, QStringLiteral("INSERT INTO tolid_product (serial, company, part, attach, stock, tamam) "
                                               "VALUES (?, ?, ?, '', '002', 1234.56)"));
    db::statement formula_line(conn, QStringLiteral("INSERT INTO tolid_product_mavad (serial, company, part, stock, "
                                                    "quantity, fee, amount, radif) VALUES (?, ?, ?, '001', 1, 100, 100, 1)"));
    for (int p = 1; p <= large_company_sizes::products; ++p) {
        formula.exec({p, company, QStringLiteral("P%1").arg(p)});
        formula_line.exec({p, company, code(large_company_sizes::products + p)});
    }
    constexpr int long_formula = large_company_sizes::products + 1;
    formula.exec({long_formula, company, QStringLiteral("PX")});
    conn.exec(numbers + QStringLiteral("INSERT INTO tolid_product_mavad (serial, company, part, stock, quantity, fee, "
                                       "amount, radif) SELECT ?, ?, %1, '001', 1, 100, 100, i FROM n")
                                    .arg(material_code),
              {n.formula_lines, long_formula, company});

    db::statement item(conn, QStringLiteral("INSERT INTO dabir_inbox (serial, sanad, radif, date, girandeh, faras, "
                                            "company, no, pasokh, mozoh, olaviat, zaman_arja, aghdam) "
                                            "VALUES (?, ?, 1, ?, ?, ?, ?, ?, '', ?, ?, ?, ?)"));
    for (int i = 1; i <= n.items; ++i)
        item.exec({i, 1000 + i, today, i % 2 ? large_company_user : large_company_substituted,
                   QStringLiteral("فرستنده %1").arg(i % 40), company, QString::number(i % 5 == 0 ? 18 : 5),
                   QStringLiteral("موضوع شماره %1").arg(i), QStringLiteral("عادي"), today + QStringLiteral("  10:00:00"),
                   QStringLiteral("ارسال جهت اطلاع")});
    conn.exec(QStringLiteral("INSERT INTO dabir_adari (name, company, active, person_add) VALUES (?, ?, 1, ?)"),
              {large_company_substituted, company, large_company_user});

    // Ten products with a routing of fifteen operations; each cutting sheet
    // cuts a batch of one product, sewn once per operation by one of fifty
    // workers.
    db::statement routing(conn, QStringLiteral("INSERT INTO tolid_cloth_dokht_riz (serial, company, part, radif, dokht, "
                                               "money, line2, second, batel) VALUES (?, ?, ?, ?, ?, 150, 1.25, 30, 0)"));
    for (int p = 1; p <= large_company_sizes::products; ++p)
        for (int r = 1; r <= large_company_sizes::operations; ++r)
            routing.exec({p, company, QStringLiteral("P%1").arg(p), r, QStringLiteral("عمليات %1").arg(r)});
    db::statement worker(conn, QStringLiteral("INSERT INTO person_person (company, name, family, person) "
                                              "VALUES (?, ?, 'خانواده', ?)"));
    for (int w = 1; w <= large_company_sizes::workers; ++w)
        worker.exec({company, QStringLiteral("دوزنده %1").arg(w), QStringLiteral("W%1").arg(w)});
    db::statement cut(conn, QStringLiteral("INSERT INTO tolid_cloth_boresh (serial, date, company, serial_boresh, part, "
                                           "quantity, batel) VALUES (?, ?, ?, ?, ?, 100, 0)"));
    db::statement line(conn, QStringLiteral("INSERT INTO tolid_cloth_dokht (serial, date, company, part, person, riz, "
                                            "quantity, fee, money, serial_boresh, batel) "
                                            "VALUES (?, ?, ?, ?, ?, ?, 10, 187.5, 1875, ?, 0)"));
    for (int s = 1; s <= n.cutting_sheets; ++s) {
        const QString product = QStringLiteral("P%1").arg(1 + s % large_company_sizes::products);
        cut.exec({s, today, company, s, product});
        for (int r = 1; r <= large_company_sizes::operations; ++r)
            line.exec({s, today, company, product, QStringLiteral("W%1").arg(1 + (s + r) % large_company_sizes::workers),
                       QString::number(r), s});
    }
    t.commit();
    settle_after_load(conn);
}

// The large company's year database `year` on the back end the benchmarks
// run on (SQLite's file in `data_folder`), made afresh with every table the
// registered areas declare, filled, and closed again for the login.
inline void make_large_company(const db::connection_settings& settings, const QString& year, const large_company_sizes& n) {
    {
        db::connection left(settings);  // by a run that broke off
        const QString database = db::year_database_name(year.toInt());
        if (left.database_exists(database))
            left.drop_database(database);
    }
    startup::connect_year(settings, QStringLiteral("local"), year);
    held_years::mark(settings, db::year_database_name(year.toInt()));  // for a later run, should this one break off
    fill_large_company(db::shared(), n, calendar::server_date_time(db::shared()).left(10));
    db::shared().close();
    db::install_shared(nullptr);
}
