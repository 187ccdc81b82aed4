/*
 * Looks up a fee for a material in the purchase or store lines and fills formula lines with it. A
 * method's text is first mapped to a table, a no_sanad value and a way of choosing; suggested_fee
 * runs the query for one material, and suggest_fees repeats it for each line and works out the
 * amount.
 */
#include "production/formulas/fee_suggestion.h"

#include "platform/db/connection.h"
#include "production/formulas/formula_texts.h"

namespace production {

const QStringList& fee_methods() {
    static const QStringList methods{texts::fee_last_purchase, texts::fee_average_purchase, texts::fee_average_receipt,
                                     texts::fee_last_issue, texts::fee_last_issue_raw_store};
    return methods;
}

namespace {

struct source {
    const char* table;
    int no_sanad;
    bool last;  // the line of the highest document number, else the mean
};

// Methods are matched by their displayed text. fee_last_issue_raw_store is offered in
// fee_methods() but has no source, so suggested_fee gives nullopt for it and suggest_fees returns
// false.
std::optional<source> source_of(const QString& method) {
    if (method == texts::fee_last_purchase)
        return source{"sale_book_radif", 2, true};
    if (method == texts::fee_average_purchase)
        return source{"sale_book_radif", 2, false};
    if (method == texts::fee_average_receipt)
        return source{"stock_book_radif", 1, false};
    if (method == texts::fee_last_issue)
        return source{"stock_book_radif", 2, true};
    return std::nullopt;
}

}  // namespace

std::optional<db::decimal> suggested_fee(db::connection& conn, const QString& method, const QString& part, int company) {
    const auto s = source_of(method);
    if (!s)
        return std::nullopt;
    // Only the table name is joined into the SQL, and it comes from the fixed names in source_of;
    // the three values are bound in the order of the question marks.
    const QString from = QStringLiteral(" FROM ") + QString::fromLatin1(s->table) +
                         QStringLiteral(" WHERE company = ? AND no_sanad = ? AND part = ?");
    const QVariantList values{company, s->no_sanad, part.trimmed()};
    if (s->last) {
        // Several lines of the same material in the last document: the
        // highest fee among them, so the answer never depends on row order.
        const db::row_set r =
            conn.query(QStringLiteral("SELECT fee") + from + QStringLiteral(" ORDER BY serial DESC, fee DESC") +
                           conn.sql().top(1),
                       values);
        if (r.record_count() == 0)
            return std::nullopt;
        return db::decimal::from_variant(r.field(0));
    }
    // The plain mean of the lines' fees, summed exactly.
    db::decimal sum;
    qint64 n = 0;
    for (const QVariantList& row : conn.query(QStringLiteral("SELECT fee") + from, values).rows()) {
        sum += db::decimal::from_variant(row[0]);
        ++n;
    }
    // Leaving here with 0 also keeps the division below from dividing by zero. For fees 10, 10 and
    // 11 the sum is 31, and 31 / 3 is rounded to 10.33.
    if (n == 0)
        return db::decimal();
    return (sum / db::decimal(n)).rounded(2);
}

bool suggest_fees(db::connection& conn, const formula_kind& kind, const QString& method,
                  std::vector<material_line>& lines, int company) {
    // Checked before the loop, so an unsupported method leaves every line as it was.
    if (!source_of(method))
        return false;
    for (material_line& l : lines) {
        const auto fee = suggested_fee(conn, method, l.part, company);
        // The fee must be stored first, because line_amount reads it back from l.fee as text. Each
        // line costs one query, even when a material repeats.
        l.fee = fee ? db::plain_text(*fee) : QStringLiteral("0");
        l.amount = fee ? db::plain_text(line_amount(kind, l.quantity, l.fee)) : QStringLiteral("0");
    }
    return true;
}

}  // namespace production
