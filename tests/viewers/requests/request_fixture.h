#pragma once

#include "viewer_fixture.h"

#include <QString>
#include <vector>

namespace viewers::requests {
class request_viewer;
}

// The viewers' test database with the request viewers registered and the
// cartable window in place, and helpers that write a goods or purchase
// request, its referrals and the cartable's items of them; the cartable is
// opened by its toolbar button and an item by a click on its run cell.
class request_test : public viewer_test {
protected:
    void SetUp() override;
    void TearDown() override;

    struct line {
        int radif;
        QString part;
        QString quantity;
        QString quantity_ok = QStringLiteral("0");
        QString dish = {};
        QString dish_serial = {};
    };
    // A request head (`goods`: stock_request, else kharid_request) with
    // these lines, requested by "رضا" of the unit "توليد".
    void request(bool goods, qint64 serial, const std::vector<line>& lines, int company = 1);
    // A referral row of the request (kind 20 or 23) sent at `sent` from
    // `from` to `to`, answered with `pasokh` and `ok`.
    void referral_row(int kind, qint64 serial, qint64 inbox, const QString& sent, const QString& from,
                      const QString& to, const QString& pasokh = {}, int ok = 0);
    // B's pending item `inbox` of the request with its referral from A.
    void pending_item(int kind, qint64 serial, qint64 inbox, const QString& from = QStringLiteral("A"));

    // The toolbar's cartable button, pressed; then a click on the run cell
    // of the pending list's row `row`.
    void open_cartable();
    void run_pending_row(int row);
    viewers::requests::request_viewer* viewer(bool goods = true);
    bool viewer_open(bool goods = true);
    // The rows any reply writes, summed.
    int written_rows();

    QStringList answered_texts;  // what reached the cartable's rows
    bool agree = true;
};
