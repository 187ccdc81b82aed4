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
    };
    // Pro-forma `serial` (kind 3) of company 1, bought by partner 101 through
    // agent 102, with the further agents and credit places given as codes.
    void pro_forma(qint64 serial, const std::vector<line>& lines, const QStringList& more_partners = {},
                   qint64 request = 0, qint64 request_stock = 0);
    void partner(const QString& serial, const QString& family, const QString& name, const QString& laghab,
                 int kind = 1);
    void details(qint64 serial);
    viewers::proforma::sale_sanad_pish_view* view();
    // The view opened as another view's link opens it: the entry value set.
    viewers::proforma::sale_sanad_pish_view* open_directly(qint64 serial);
};
