#pragma once

#include "viewer_fixture.h"

#include <QString>
#include <QStringList>
#include <vector>

// The viewers' fixture with helpers that write a purchase invoice or return,
// its lines, serials and additions, and parts.
class purchase_test : public viewer_test {
protected:

    struct line {
        int radif;
        QString part;
        QString quantity;
        QString amount;
        QString carton = QStringLiteral("0");
        QString center = QStringLiteral("0");
    };
    void invoice(qint64 serial, const std::vector<line>& lines, int by_pass = 0, qint64 sanad_stock = 0,
                 qint64 hasab = 0, int kind = 2);
    void part(const QString& number, int arzesh);
    void definition(const QString& serial, const QString& name, const QString& percent, int no_add, int arzesh,
                    qint64 num_add = 0);
    void applied(qint64 invoice, const QString& serial, const QString& amount, int tik = 0, int kind = 2);
    void sale_serial(qint64 invoice, const QString& part, int line, int entry, const QString& serial_in, int kind = 2);
};
