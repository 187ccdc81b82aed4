#pragma once

#include "requests/request_fixture.h"

#include <QString>
#include <vector>

namespace viewers::proforma {
class sale_sanad_pish_view;
}

// The viewers' test database with the cartable window in place and the
// pro-forma view registered, and helpers that write a pro-forma with its
// lines, partners, details and additions.
class proforma_test : public request_test {
protected:
    void SetUp() override;

    struct line {
        int radif;
        QString part;
        QString quantity;
        QString amount;
        QString carton = QStringLiteral("0");
        QString center = QStringLiteral("0");
        QString fee = QStringLiteral("0");
        QString takhfif = QStringLiteral("0");
        QString takhfif_s = QStringLiteral("0");
    };
    // Pro-forma `serial` (kind 3) of company 1, bought by partner 101 through
    // agent 102, with the further agents and credit places given as codes.
    void pro_forma(qint64 serial, const std::vector<line>& lines, const QStringList& more_partners = {},
                   qint64 request = 0, qint64 request_stock = 0);
    void partner(const QString& serial, const QString& family, const QString& name, const QString& laghab,
                 int kind = 1);
    void details(qint64 serial);
    // A part of company 1: `arzesh` 1 is not subject to value-added tax;
    // units per carton and list price.
    void part(const QString& number, int arzesh, int zarib1 = 0, int price = 0);
    // An addition or deduction of the catalogue applied to pro-forma `serial`
    // with `amount`.
    struct addition_row {
        QString serial, name, percent;
        int no_add = 0, arzesh = 0, mabna = 0, mabna_takhfif = 0;
        QString amount = QStringLiteral("0");
    };
    void addition(qint64 pro_forma, const addition_row& a);
    // A discount rule of `part` for buyer 101 and agent 102, in force from
    // 1403/01/01 on: `fee` a unit.
    void company_discount_rule(const QString& part, const QString& fee);
    viewers::proforma::sale_sanad_pish_view* view();
    // The view opened as another view's link opens it: the entry value set.
    viewers::proforma::sale_sanad_pish_view* open_directly(qint64 serial);
};
