#include "viewers/sale_rules/sale_rules.h"

#include "platform/db/connection.h"
#include "platform/db/text_list.h"
#include "platform/db/decimal_text.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <span>

namespace viewers::sale_rules {

namespace {

const QString blank_date = QStringLiteral("    /  /  ");
const QString open_date = QStringLiteral("9999/99/99");
// The upper bounds an upper bound of 0 stands for in the discount rules.
const db::decimal open_quantity(qint64(99999999999));
const db::decimal open_amount(qint64(999999999999));

// One rule is its row as read, the columns in this order (the last three
// a discount rule's only). A null column is the database layer's null
// marker, an invalid variant (never a null value of the column's type).
// Once settled, a code or date is a QString, so the choice reads it where
// it lies.
using rule = QVariantList;
enum column : int {
    part_column,
    person,
    person_sale,
    quantity1,
    quantity2,
    date1,
    date2,
    date,
    serial,
    fee,
    darsad,
    money1,
    money2,
};

const QString rule_columns =
    QStringLiteral("part, person, person_sale, quantity1, quantity2, date1, date2, ") + db::identifier(QStringLiteral("date")) +
    QStringLiteral(", serial, fee");

// The row's codes and dates made texts: each rule's once, however many
// lines test it.
void settle(rule& r) {
    for (int c : {person, person_sale, date1, date2, date}) {
        QVariant& v = r[c];
        if (v.isValid() && v.metaType() != QMetaType::fromType<QString>())
            v = v.toString();
    }
}

// A settled code or date, null when the column is.
const QString* text_in(const rule& r, int c) {
    const QVariant& v = r[c];
    return v.isValid() ? static_cast<const QString*>(v.constData()) : nullptr;
}

// A figure where it lies when it is a decimal already (the server's
// numeric), else made one in `scratch` (the embedded database's integer or
// real; 0 for a null).
const db::decimal& figure(const QVariant& v, db::decimal& scratch) {
    if (v.metaType() == QMetaType::fromType<db::decimal>())
        return *static_cast<const db::decimal*>(v.constData());
    return scratch = db::decimal::from_variant(v);
}

QString without_trailing_blanks(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

bool same_text(const QString* stored, const QString& given) { return stored && compare_text(*stored, given) == 0; }

// Null below every value, as the database orders it.
int compare_nullable(const QString* a, const QString* b) {
    if (!a || !b)
        return int(a != nullptr) - int(b != nullptr);
    return compare_text(*a, *b);
}

int compare_serial(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    const db::decimal x = db::decimal::from_variant(a), y = db::decimal::from_variant(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}

// Whether `a` comes before `b`: customer, agent, date and serial, each
// descending.
bool before(const rule& a, const rule& b) {
    for (int c : {compare_nullable(text_in(a, person), text_in(b, person)),
                  compare_nullable(text_in(a, person_sale), text_in(b, person_sale)),
                  compare_nullable(text_in(a, date), text_in(b, date)), compare_serial(a[serial], b[serial])})
        if (c != 0)
            return c > 0;
    return false;
}

// `value` within [low, high]; a null bound fails. With `open`, an upper
// bound of 0 stands for it. The upper bound is read first: one that is not
// a number fails the look-up even when the lower is null.
bool within(const db::decimal& value, const QVariant& low, const QVariant& high, const db::decimal* open = nullptr) {
    db::decimal low_kept, high_kept;
    const db::decimal* top = high.isValid() ? &figure(high, high_kept) : nullptr;
    if (!low.isValid() || !top)
        return false;
    return figure(low, low_kept) <= value && value <= (open && top->is_zero() ? *open : *top);
}

bool date_within(const QString& date, const QString* low, const QString* high) {
    return low && high && compare_text(*low, date) <= 0 && compare_text(date, *high) <= 0;
}

bool price_rule_holds(const rule& r, const sale_line& l) {
    if (!l.customer.isEmpty() && !same_text(text_in(r, person), l.customer))
        return false;
    if (!l.agent.isEmpty() && !same_text(text_in(r, person_sale), l.agent))
        return false;
    if (!l.quantity.is_zero() && !within(l.quantity, r[quantity1], r[quantity2]))
        return false;
    if (!l.date.isEmpty() && l.date != blank_date && !date_within(l.date, text_in(r, date1), text_in(r, date2)))
        return false;
    return true;
}

// Only a blank folds to a blank: a text compares equal to the empty one
// when it is blanks alone.
bool blank(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

bool blank_or(const QString* stored, const QString& given) {
    return stored && (blank(*stored) || compare_text(*stored, given) == 0);
}

bool discount_rule_holds(const rule& r, const sale_line& l) {
    if (!blank_or(text_in(r, person_sale), l.agent) || !blank_or(text_in(r, person), l.customer))
        return false;
    if (!within(l.quantity, r[quantity1], r[quantity2], &open_quantity))
        return false;
    if (!within(l.amount, r[money1], r[money2], &open_amount))
        return false;
    const QString* high = text_in(r, date2);
    if (high && compare_text(*high, blank_date) == 0)
        high = &open_date;
    return date_within(l.date, text_in(r, date1), high);
}

template <typename Holds>
const rule* first_of(std::span<const rule> rules, const sale_line& line, Holds holds) {
    const rule* best = nullptr;
    for (const rule& r : rules)
        if (holds(r, line) && (!best || before(r, *best)))
            best = &r;
    return best;
}

// What the chosen discount rule gives the line.
db::decimal discount_of(const rule* chosen, const sale_line& line) {
    if (!chosen)
        return {};
    db::decimal fee_kept;
    const db::decimal& unit_fee = figure(chosen->at(fee), fee_kept);
    if (!unit_fee.is_zero())
        return line.quantity * unit_fee;
    // A product of up to 18 places divided by 100 is exact at a quotient's
    // 20 places: moving it two places gives that very value, on machine
    // integers.
    static const db::decimal hundredth = db::decimal::from_text(u"0.01");
    const db::decimal product = line.amount * db::decimal::from_variant(chosen->at(darsad));
    return db::rounded_to_even(product.scale() <= 18 ? product * hundredth : product / db::decimal(100), 0);
}

// The parts asked, each once, numbered in the order first asked: the codes
// less their trailing blanks.
struct asked_parts {
    std::vector<QString> codes;
    QHash<QString, int> number;  // code -> its place in codes, plus one

    int add(const QString& part) {
        QString code = without_trailing_blanks(part);
        int& n = number[code];
        if (n == 0) {
            codes.push_back(std::move(code));
            n = static_cast<int>(codes.size());
        }
        return n - 1;
    }
};

// The rules read, those of one asked part side by side in the order read:
// one block for them all, however many parts.
struct rules_by_part {
    std::vector<rule> rules;
    std::vector<std::size_t> first;  // asked part -> its first rule; one more closes the last
    std::span<const rule> of(int part) const {
        if (first.empty())
            return {};
        const auto p = static_cast<std::size_t>(part);
        return std::span<const rule>(rules).subspan(first[p], first[p + 1] - first[p]);
    }
};

// The rules in force of `table` for the asked parts, in one statement: the
// codes are bound as one list. A rule is placed under the part whose code
// it keeps, letter for letter.
rules_by_part rules_of(db::connection& conn, const QString& table, int company, const asked_parts& asked) {
    const bool discount = table == QLatin1String("sale_takhfif");
    const std::vector<QString>& parts = asked.codes;
    rules_by_part out;
    if (parts.empty())
        return out;
    QVariantList params{company};
    QString part_test = QStringLiteral("part = ?");
    if (parts.size() == 1) {
        params << parts.front();
    } else {
        const db::text_list codes = db::bound_texts(conn, parts);
        part_test = QStringLiteral("part IN (") + codes.select + QStringLiteral(")");
        params << codes.value;
    }
    // The percentage is read as its text: the embedded database keeps it as
    // a binary fraction, which would otherwise reach the figure as a double.
    std::vector<rule> read =
        conn.query(QStringLiteral("SELECT ") + rule_columns +
                       (discount ? QStringLiteral(", CAST(darsad AS TEXT), money1, money2") : QString()) + QStringLiteral(" FROM ") +
                       table + QStringLiteral(" WHERE company = ? AND ") + part_test + QStringLiteral(" AND batel = 0"),
                   params)
            .rows();
    // Each row's asked part, then the rows moved part by part (a stable
    // counting sort) and settled.
    std::vector<int> part_of(read.size());
    out.first.assign(parts.size() + 1, 0);
    for (std::size_t i = 0; i < read.size(); ++i) {
        const int part = asked.number.value(read[i].at(part_column).toString()) - 1;
        part_of[i] = part;
        if (part >= 0)
            ++out.first[static_cast<std::size_t>(part) + 1];
    }
    for (std::size_t p = 1; p < out.first.size(); ++p)
        out.first[p] += out.first[p - 1];
    std::vector<std::size_t> next(out.first.begin(), out.first.end() - 1);
    out.rules.resize(out.first.back());
    for (std::size_t i = 0; i < read.size(); ++i)
        if (part_of[i] >= 0) {
            rule& r = out.rules[next[static_cast<std::size_t>(part_of[i])]++];
            r = std::move(read[i]);
            settle(r);
        }
    return out;
}

}  // namespace

int compare_text(const QString& a, const QString& b) {
    if (a == b)
        return 0;
    // Latin letters fold to their small forms, other ASCII to itself.
    auto folded = [](QChar c) {
        if (c.unicode() >= 0x80)
            return c.toCaseFolded();
        return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 0x20) : c;
    };
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar x = folded(i < a.size() ? a.at(i) : QLatin1Char(' '));
        const QChar y = folded(i < b.size() ? b.at(i) : QLatin1Char(' '));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

db::decimal lookup_sale_price(db::connection& conn, int company, const sale_line& line) {
    asked_parts asked;
    asked.add(line.part);
    const QString& part = asked.codes.front();
    const rules_by_part found = rules_of(conn, QStringLiteral("sale_price"), company, asked);
    db::decimal price;
    if (const rule* r = first_of(found.of(0), line, price_rule_holds))
        price = db::decimal::from_variant(r->at(fee));
    if (!price.is_zero())
        return price;
    const db::row_set list = conn.query(
        QStringLiteral("SELECT price FROM stock_part WHERE company = ? AND number = ?") + conn.sql().top(1), {company, part});
    return list.record_count() == 0 ? db::decimal() : db::decimal::from_variant(list.rows().front().value(0));
}

db::decimal lookup_sale_discount(db::connection& conn, int company, const sale_line& line) {
    return lookup_sale_discounts(conn, company, {line}).front();
}

std::vector<db::decimal> lookup_sale_discounts(db::connection& conn, int company, const std::vector<sale_line>& lines) {
    asked_parts asked;
    asked.number.reserve(static_cast<qsizetype>(lines.size()));
    std::vector<int> part_of;
    part_of.reserve(lines.size());
    for (const sale_line& l : lines)
        part_of.push_back(asked.add(l.part));
    const rules_by_part found = rules_of(conn, QStringLiteral("sale_takhfif"), company, asked);
    std::vector<db::decimal> out;
    out.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        out.push_back(discount_of(first_of(found.of(part_of[i]), lines[i], discount_rule_holds), lines[i]));
    return out;
}

}  // namespace viewers::sale_rules
