/*
 * Turns the rows of one accounting voucher into display text, and works out the balance, link
 * captions and code names shown around them. read_voucher runs a single query, takes the head from
 * the first row and makes one list of 34 cells from each row, summing debit and credit on the way.
 * The two balance functions share balance_as and differ in where their totals come from and in how
 * a zero is written. captions_for and names_for serve one line at a time and need nothing kept
 * from read_voucher.
 */
#include "viewers/accounting/voucher_document.h"

#include "platform/db/connection.h"
#include "platform/report/number_format.h"
#include "schema/accounting_routines.h"
#include "viewers/totals/figures.h"

#include <map>

namespace viewers::accounting {

// The order is a contract kept by hand: entry i here, cell i of the lists built in read_voucher
// and the column constants in the header must mean the same column. A name inserted in the middle
// shifts every later one, such as kharid at 24 and dabir at 32.
const QStringList& line_fields() {
    static const QStringList fields{
        QStringLiteral("COL1"),          QStringLiteral("num_hasab"),        QStringLiteral("COL2"),
        QStringLiteral("number5"),       QStringLiteral("center"),           QStringLiteral("projeh"),
        QStringLiteral("COL6"),          QStringLiteral("COL7"),             QStringLiteral("COL8"),
        QStringLiteral("number1"),       QStringLiteral("number2"),          QStringLiteral("number3"),
        QStringLiteral("number4"),       QStringLiteral("dollar"),           QStringLiteral("no_dollar"),
        QStringLiteral("dollar_change"), QStringLiteral("quantity"),         QStringLiteral("quantity_change"),
        QStringLiteral("c_quantity"),    QStringLiteral("c_dollar"),         QStringLiteral("c_group_taf"),
        QStringLiteral("c_control_save"), QStringLiteral("c_control_aghdam"), QStringLiteral("taf_ok"),
        QStringLiteral("kharid"),        QStringLiteral("sale"),             QStringLiteral("check_number"),
        QStringLiteral("gharar"),        QStringLiteral("nagad"),            QStringLiteral("no_nagad"),
        QStringLiteral("anbar"),         QStringLiteral("no_anbar"),         QStringLiteral("dabir"),
        QStringLiteral("no_dabir")};
    return fields;
}

namespace {

// A number as its shortest text, the same on both back ends ("0" for a
// null).
QString number_text(const QVariant& v) { return viewers::totals::plain_figure(v); }

// A cell of an amount column: a zero, of whatever scale, shows empty.
QString amount_cell(const QVariant& v) { return viewers::totals::plain_figure(v, true); }
// A line's debit or credit, grouped as the totals under the lines are.
QString line_amount(const QVariant& v) { return viewers::totals::figure_cell(v, QStringLiteral("###,###.####")); }

// Text that is not a whole number is blanked too, since toLongLong returns 0 when it cannot
// convert: "15" stays "15", while "0", "000" and "1.5" turn empty.
QString blank_when_zero(const QVariant& v) {
    const QString t = v.toString().trimmed();
    return t.isEmpty() || t.toLongLong() == 0 ? QString() : t;
}

}  // namespace

voucher_screen read_voucher(db::connection& conn, qint64 paygir, int company) {
    db::condition c;
    c.equal(QStringLiteral("s.paygir"), paygir);
    const db::row_set rows = schema::hasab_seek_sanad(conn, c, 0, company);
    voucher_screen out;
    if (rows.record_count() == 0)
        return out;
    // Set after the early return, so a number without rows yields found false, a head whose
    // final_text is "0", and no lines.
    out.found = true;
    const QStringList& names = rows.column_names();
    // Gives -1 for a column the result lacks; QVariantList::value then returns an invalid variant,
    // which reads as empty text or 0 instead of failing.
    auto index_of = [&](const char* name) {
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    // Positions are looked up once here, not for every row. Each name passed to f or s has to be
    // in this list: operator[] would add an unlisted one with position 0 and quietly read the
    // first column.
    std::map<QString, int> where;
    for (const char* n : {"serial", "date", "paygir", "radif_date", "attach", "final", "final_final", "control_red",
                          "control_green", "copy", "station", "number_ataf", "date_ataf", "desc_ataf", "radif",
                          "number1", "number2", "number3", "number4", "number5", "hasab_name", "taf_name", "center",
                          "projeh", "explain", "debit", "credit", "dollar", "no_dollar", "dollar_change", "quantity",
                          "quantity_change", "c_quantity", "c_dollar", "c_group_taf", "c_control_save",
                          "c_control_aghdam", "taf_ok", "kharid", "sale", "check_number", "gharar", "nagad",
                          "no_nagad", "anbar", "no_anbar", "dabir", "no_dabir"})
        where[QString::fromLatin1(n)] = index_of(n);
    auto f = [&](const QVariantList& r, const char* name) { return r.value(where[QString::fromLatin1(name)]); };
    auto s = [&](const QVariantList& r, const char* name) { return f(r, name).toString(); };

    const QVariantList& first = rows.rows().front();
    voucher_head& h = out.head;
    h.serial = s(first, "serial");
    h.date = s(first, "date");
    h.paygir = blank_when_zero(f(first, "paygir"));
    h.radif_date = blank_when_zero(f(first, "radif_date"));
    h.attach = s(first, "attach");
    h.final_text = s(first, "final").trimmed();
    h.final_final = s(first, "final_final");
    h.control_red = f(first, "control_red").toInt() == 1;
    h.control_green = f(first, "control_green").toInt() == 1;
    h.copy = s(first, "copy");
    h.station = s(first, "station");
    h.number_ataf = s(first, "number_ataf");
    h.date_ataf = s(first, "date_ataf");
    h.desc_ataf = s(first, "desc_ataf");
    h.nagad = s(first, "nagad");
    h.no_nagad = s(first, "no_nagad");
    h.kharid = s(first, "kharid");
    h.anbar = s(first, "anbar");
    h.no_anbar = s(first, "no_anbar");
    h.sale = s(first, "sale");
    h.gharar = s(first, "gharar");
    h.check_number = s(first, "check_number");

    // The routine gives the lines in `radif` order.
    out.lines.reserve(rows.rows().size());
    for (const QVariantList& r : rows.rows()) {
        const QVariant taf = f(r, "taf_name");
        const QVariant number5 = f(r, "number5");
        // Cells go in by position and must follow line_fields(). The second cell joins number3 and
        // number4, so 11 and 2 show as "11/2"; both also travel separately, because number3 is
        // needed later to look up the general account.
        out.lines.push_back(
            {s(r, "hasab_name").trimmed(), s(r, "number3") + QStringLiteral("/") + s(r, "number4"),
             taf.isNull() ? QString() : taf.toString().trimmed(), number5.isNull() ? QStringLiteral("0") : number5.toString(),
             s(r, "center"), s(r, "projeh"), s(r, "explain").trimmed(), line_amount(f(r, "debit")),
             line_amount(f(r, "credit")), s(r, "number1"), s(r, "number2"), s(r, "number3"), s(r, "number4"),
             amount_cell(f(r, "dollar")), s(r, "no_dollar"), amount_cell(f(r, "dollar_change")),
             number_text(f(r, "quantity")), number_text(f(r, "quantity_change")), s(r, "c_quantity"), s(r, "c_dollar"),
             s(r, "c_group_taf"), s(r, "c_control_save"), s(r, "c_control_aghdam"), s(r, "taf_ok"), s(r, "kharid"),
             s(r, "sale"), s(r, "check_number"), s(r, "gharar"), s(r, "nagad"), s(r, "no_nagad"), s(r, "anbar"),
             s(r, "no_anbar"), s(r, "dabir"), s(r, "no_dabir")});
        // Summed from the raw values and not from the formatted cells, so the four-decimal limit
        // of the display does not round a total.
        out.debit += db::decimal::from_variant(f(r, "debit"));
        out.credit += db::decimal::from_variant(f(r, "credit"));
    }
    return out;
}

namespace {

// The side comes from the sign of debit minus credit, the amount from its absolute value. With
// debit 1500 and credit 2000 the difference is -500, shown as "500" with "بس".
balance balance_as(const db::decimal& debit, const db::decimal& credit, const QString& pattern) {
    balance b;
    b.debit = report::format_decimal(debit, pattern);
    b.credit = report::format_decimal(credit, pattern);
    const db::decimal d = debit - credit;
    b.amount = report::format_decimal(d.abs(), pattern);
    if (d.sign() > 0)
        b.side = QStringLiteral("بد");
    else if (d.sign() < 0)
        b.side = QStringLiteral("بس");
    return b;
}

// Undoes the grouping before parsing, so "1,250,000" counts as 1250000. A cell that still does not
// parse is left out of the sum without any message.
db::decimal sum_cells(const std::vector<QString>& cells) {
    db::decimal total;
    for (const QString& c : cells) {
        QString plain = c;
        plain.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
        if (auto v = db::decimal::parse(plain))
            total += *v;
    }
    return total;
}

}  // namespace

balance balance_at_load(const db::decimal& debit, const db::decimal& credit) {
    return balance_as(debit, credit, QStringLiteral("###,###"));
}

balance balance_of_cells(const std::vector<QString>& debit_cells, const std::vector<QString>& credit_cells) {
    return balance_as(sum_cells(debit_cells), sum_cells(credit_cells), QStringLiteral("###,##0"));
}

// Blank or non-numeric codes count as 0, which selects the plain purchase and sale captions, the
// store issue caption and an empty cash caption. A dabir of 12 turns both the purchase and the
// sale caption into returns.
link_captions captions_for(const QString& dabir, const QString& no_anbar, const QString& no_nagad) {
    link_captions c;
    const bool is_return = dabir.trimmed().toLongLong() != 0;
    c.kharid = is_return ? QStringLiteral("مرجوعي خريد") : QStringLiteral("خريد");
    c.forosh = is_return ? QStringLiteral("مرجوعي فروش") : QStringLiteral("فروش");
    c.anbar = no_anbar.trimmed().toLongLong() == 1 ? QStringLiteral("رسيد انبار") : QStringLiteral("حواله انبار");
    switch (no_nagad.trimmed().toInt()) {
    case 1: c.nagad = QStringLiteral("دريافت نقدي"); break;
    case 2: c.nagad = QStringLiteral("پرداخت نقدي"); break;
    case 3: c.nagad = QStringLiteral("دريافت چک"); break;
    case 4: c.nagad = QStringLiteral("پرداخت چک"); break;
    default: break;
    }
    return c;
}

line_names names_for(db::connection& conn, const QString& number3, const QString& center, const QString& projeh,
                     int company) {
    line_names n;
    // An empty code gives an empty name without a query. The values are bound in the order
    // company, code, so each statement must place its two marks that way; with several matches the
    // first row wins.
    auto one = [&](const QString& sql, const QString& code) {
        if (code.trimmed().isEmpty())
            return QString();
        const db::row_set r = conn.query(sql, {company, code.trimmed()});
        return r.record_count() ? r.rows().front().value(0).toString() : QString();
    };
    n.col = one(QStringLiteral("SELECT name FROM hasab_hasab WHERE company = ? AND number3 = ? AND level_hasab = 3"),
                number3);
    n.center = one(QStringLiteral("SELECT center_name FROM center WHERE company = ? AND center_code = ?"), center);
    n.projeh = one(QStringLiteral("SELECT projeh_name FROM projeh WHERE company = ? AND projeh_code = ?"), projeh);
    return n;
}

}  // namespace viewers::accounting
