/*
 * Reads one cash document and the invoices it settles, shapes those invoices into grid rows,
 * writes single flags back and formats amounts. The invoices are read once into plain structs, and
 * the sales and purchase grids are both drawn from that one list by the same helper, which
 * filters, sorts and turns them into text. No state is kept between calls: connection, kind,
 * number and company come in with each one that touches the database.
 */
#include "viewers/cash/cash_document.h"

#include "platform/db/condition.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/browse_controller.h"
#include "platform/report/number_format.h"
#include "schema/listing_routines.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace viewers::cash {

namespace {

// Two numbers kept as text, trimmed: an empty one first, then digits alone
// by their value ("9" before "10"), then any other text by its characters.
int number_order(const QString& a_text, const QString& b_text) {
    const QString a = a_text.trimmed(), b = b_text.trimmed();
    // Only the characters 0 to 9 count as digits, so "-5" and "12/3" are ordered as other text.
    auto digits = [](const QString& t) {
        return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    const bool da = digits(a), db = digits(b);
    // Two empty texts fall through to the last comparison and come out equal.
    if (a.isEmpty() != b.isEmpty())
        return a.isEmpty() ? -1 : 1;
    if (da != db)
        return da ? -1 : 1;
    if (da) {
        // Skips leading zeros but keeps the last character, so "000" becomes "0". The views point
        // into a and b, which must stay alive while they are used.
        auto significant = [](const QString& t) {
            qsizetype i = 0;
            while (i + 1 < t.size() && t[i] == u'0')
                ++i;
            return QStringView(t).mid(i);
        };
        const QStringView sa = significant(a), sb = significant(b);
        // Without leading zeros the longer number is the larger, and equal lengths compare digit
        // by digit. Nothing is converted, so no length of number can overflow. "007" against "12"
        // compares "7" with "12" and comes first; "007" and "7" are equal.
        if (sa.size() != sb.size())
            return sa.size() < sb.size() ? -1 : 1;
        return sa.compare(sb);
    }
    return a.compare(b);
}

}  // namespace

db::row_set read_cash_document(db::connection& conn, const cash_kind& kind, qint64 number, int company) {
    db::condition c;
    c.equal(QStringLiteral("no_sanad"), kind.no_sanad).equal(QStringLiteral("serial"), number);
    db::row_set rows = schema::nagad_sanad_list(conn, c, 0, 0, company).rows;
    // The field helpers read the current row, so the set is handed over standing on its first one.
    rows.move_first();
    return rows;
}

std::vector<settled_invoice> settled_invoices(db::connection& conn, const cash_kind& kind, qint64 serial,
                                              int company) {
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT forosh, kharid, number_check, amount, ") + db::identifier(QStringLiteral("year")) +
            QStringLiteral(", no_kharid_forosh, vagozar FROM nagad_sanad_factor "
                           "WHERE company = ? AND serial = ? AND no_sanad = ?"),
        {company, serial, kind.no_sanad});
    std::vector<settled_invoice> out;
    out.reserve(rows.rows().size());
    // The values are taken by position: the order of the SELECT list, the indexes here and the
    // member order of settled_invoice must change together. A null becomes an empty text or 0.
    for (const QVariantList& r : rows.rows())
        out.push_back({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toLongLong(),
                       r.value(4).toInt(), r.value(5).toInt(), r.value(6).toInt()});
    return out;
}

std::optional<int> invoice_kind(const settled_invoice& row) {
    // A filled forosh decides for sales, even if kharid is filled as well; kharid itself is never
    // looked at.
    const bool sales = !row.forosh.trimmed().isEmpty();
    const bool earlier = row.year != 0;
    const bool is_return = row.no_kharid_forosh != 0;
    if (earlier && !is_return)
        return std::nullopt;
    // For a sales row, year 0 without the return flag gives 1, year 0 with it gives 7, and year -1
    // with it gives 5. The purchase line below follows the same pattern with 2, 8 and 6.
    if (sales)
        return !is_return ? 1 : (earlier ? 5 : 7);
    return !is_return ? 2 : (earlier ? 6 : 8);
}

namespace {

// The member pointer names the column, forosh or kharid, that filters the rows, orders them and
// fills the number cell.
std::vector<QStringList> grid_rows(const std::vector<settled_invoice>& rows, bool cheque_first,
                                   QString settled_invoice::*number) {
    // Pointers into the caller's list, so sorting neither copies the structs nor disturbs the
    // order the caller holds.
    std::vector<const settled_invoice*> shown;
    for (const settled_invoice& r : rows)
        if (!(r.*number).trimmed().isEmpty())
            shown.push_back(&r);
    // The table keeps no line number: the rows come in whatever order the
    // back end reads them, so each grid puts its own in one stated order,
    // the same on both back ends whatever their collations.
    std::stable_sort(shown.begin(), shown.end(), [&](const settled_invoice* a, const settled_invoice* b) {
        // Rows of the same cheque fall through to the invoice number, then to the amount.
        if (cheque_first)
            if (const int c = number_order(a->number_check, b->number_check); c != 0)
                return c < 0;
        if (const int c = number_order(a->*number, b->*number); c != 0)
            return c < 0;
        // Rows level on these keys too keep the order they were read in, through the stable sort.
        return std::tie(a->amount, a->year, a->no_kharid_forosh) < std::tie(b->amount, b->year, b->no_kharid_forosh);
    });
    std::vector<QStringList> out;
    out.reserve(shown.size());
    for (const settled_invoice* p : shown) {
        const settled_invoice& r = *p;
        const QString n = (r.*number).trimmed();
        QStringList cells;
        if (cheque_first)
            cells << r.number_check.trimmed();
        // A leading cheque number moves these cells one column to the right: the return flag is in
        // column 3 without it and in column 4 with it.
        cells << n << QString::number(r.amount) << QString::number(r.year) << QString::number(r.no_kharid_forosh);
        out.push_back(cells);
    }
    return out;
}

}  // namespace

std::vector<QStringList> sales_rows(const std::vector<settled_invoice>& rows, bool cheque_first) {
    return grid_rows(rows, cheque_first, &settled_invoice::forosh);
}

std::vector<QStringList> purchase_rows(const std::vector<settled_invoice>& rows, bool cheque_first) {
    return grid_rows(rows, cheque_first, &settled_invoice::kharid);
}

// The result goes into the SQL text unbound, so it must remain one of these fixed names. The last
// case breaks to the final return, which gives every path a value.
const char* column_of(document_flag flag) {
    switch (flag) {
    case document_flag::tahvil:
        return "tahvil";
    case document_flag::control_red:
        return "control_red";
    case document_flag::control_green:
        break;
    }
    return "control_green";
}

void write_document_flag(db::connection& conn, const cash_kind& kind, document_flag flag, bool on, qint64 serial,
                         int company) {
    // The flag and its log row are committed together; leaving before the commit keeps neither.
    db::transaction t(conn);
    const int changed = conn.exec(QStringLiteral("UPDATE nagad_sanad SET ") + QString::fromLatin1(column_of(flag)) +
                                      QStringLiteral(" = ? WHERE company = ? AND no_sanad = ? AND serial = ?"),
                                  {on ? 1 : 0, company, kind.no_sanad, serial});
    // A document of several cheques has a row for each, and the update marks them all, so any
    // count above 0 is a success.
    if (changed == 0)
        db::raise_notice(QStringLiteral("nagad_sanad"), QStringLiteral("viewers::cash::write_document_flag"),
                         QStringLiteral("سند ") + kind.name + QStringLiteral(" به شماره ") + QString::number(serial) +
                             QStringLiteral(" وجود ندارد"));
    browse::write_action_log(conn, {QStringLiteral("nagad_carbar_control"), kind.log_text + u' ' + QString::number(serial)},
                             browse::amal_update);
    t.commit();
}

QString whole_amount_text(const db::decimal& value, bool focused) {
    // A whole amount of the money, the common case of a long list of
    // cheques or invoices, is grouped here at once; any other value as the
    // pattern says.
    static const db::decimal largest(qint64(999999999999999));
    // Zero, negative amounts, values with a scale and those over 15 digits go to the pattern
    // below.
    if (value.scale() == 0 && value.sign() > 0 && value <= largest) {
        // Written from the last digit back, a comma before each group of
        // three but the first.
        char16_t text[24];
        // Filled from the end towards the front. The largest value needs 15 digits and 4 commas,
        // 19 of the 24 places; a higher limit has to be checked against this size.
        char16_t* at = std::end(text);
        qint64 rest = value.to_int64();
        int written = 0;
        do {
            // 1234567 gets its commas once 3 and 6 digits are written, giving "1,234,567". The
            // test for written > 0 keeps a comma from ending the text.
            if (!focused && written > 0 && written % 3 == 0)
                *--at = u',';
            *--at = char16_t(u'0' + rest % 10);
            rest /= 10;
            ++written;
        } while (rest > 0);
        // The text starts at the last character written, and QString copies it out of the local
        // buffer.
        return QString(reinterpret_cast<const QChar*>(at), std::end(text) - at);
    }
    return report::format_decimal(value, focused ? QStringLiteral("######") : QStringLiteral("###,###"));
}

QString currency_amount_text(const db::decimal& value, bool focused) {
    return report::format_decimal(value, focused ? QStringLiteral("#####0.0#") : QStringLiteral("###,##0.0#"));
}

}  // namespace viewers::cash
