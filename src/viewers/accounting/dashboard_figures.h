#pragma once

// The management dashboard's figures for one company, without widgets: each
// panel is a few grouped queries merged in one pass, so a refresh costs
// linear time in the company's partners, invoices and allocations whatever
// their number. Amounts are exact (db::decimal) and shown as "###,###".

#include "platform/db/decimal.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace db {
class connection;
}

namespace viewers::accounting {

// The companies offered in the dashboard's list: those in which a user of
// `user_name` is active, in number order (name, number).
std::vector<QStringList> dashboard_companies(db::connection& conn, const QString& user_name);

// Parts that have a production card: name, number, unit.
std::vector<QStringList> dashboard_products(db::connection& conn, int company);

// A detail account of a person, with its final vouchers' sums.
struct detail_balance {
    QString number, name;
    db::decimal debit, credit;
    db::decimal debit_balance() const { return debit > credit ? debit - credit : db::decimal(); }
    db::decimal credit_balance() const { return credit > debit ? credit - debit : db::decimal(); }
};
std::vector<detail_balance> detail_balances(db::connection& conn, int company);

// Received cheques still to be cashed and paid cheques still out, newest
// first: amount, due date, person.
std::vector<QStringList> received_cheques(db::connection& conn, int company);
std::vector<QStringList> paid_cheques(db::connection& conn, int company);

struct payroll_sums {
    db::decimal maliat, bimeh30, bimeh23, sum_add_work, sum_adding, khales;
    qint64 count_person = 0;
};
payroll_sums payroll_totals(db::connection& conn, int company);
// Index 0 is Farvardin.
std::vector<payroll_sums> payroll_by_month(db::connection& conn, int company);

// The 20 newest final invoices of kind `no_sanad` (1 sales, 2 purchases):
// amount with tax, factor, and "ارسال شده" / "ارسال نشده".
std::vector<QStringList> latest_invoices(db::connection& conn, int company, int no_sanad);

// The totals panel: with and before value-added tax, returns as positive.
struct invoice_totals {
    db::decimal sale_final, sale, sale_return_final, sale_return, kharid_final, kharid, kharid_return_final,
        kharid_return;
};
invoice_totals invoice_totals_of(db::connection& conn, int company);

// The bank and cash accounts' balances on `cut_off`: (amount, label) rows,
// then an empty row and the total "جمع کل" when there is any account.
std::vector<QStringList> bank_balances(db::connection& conn, int company, const QString& cut_off);

// A partner's balance row of the customers' or the suppliers' panel.
struct partner_balance {
    QString person_name, person, no_person, char_name;
    db::decimal sum_amount_f, sum_menus, sum_return, sum_res, sum_pay;
    db::decimal sum_mandeh;
};

// The customers' (sales, `customers` true) or suppliers' balances of
// `company` on `cut_off`; `next_year` is the next fiscal year's database when
// it exists (its allocations and returns count whatever their date).
std::vector<partner_balance> partner_balances(db::connection& conn, db::connection* next_year, int company,
                                              const QString& cut_off, bool customers);

// The next fiscal year's database of the installation, opened for reading,
// when `fiscal_year` is a four-digit year and the year after it exists;
// nothing otherwise.
std::unique_ptr<db::connection> open_next_year(db::connection& conn, const QString& fiscal_year);

}  // namespace viewers::accounting
