#include "viewers/sale_rules/sale_rules.h"

#include "platform/db/connection.h"
#include "platform/db/text_list.h"
#include "production/costing/decimal_text.h"

#include <QHash>
#include <QSet>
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

QString without_trailing_blanks(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

bool same_text(const std::optional<QString>& stored, const QString& given) {
    return stored && compare_text(*stored, given) == 0;
}

// Null below every value, as the database orders it.
int compare_optional(const std::optional<QString>& a, const std::optional<QString>& b) {
    if (!a || !b)
        return int(a.has_value()) - int(b.has_value());
    return compare_text(*a, *b);
}

int compare_serial(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    const db::decimal x = db::decimal::from_variant(a), y = db::decimal::from_variant(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}

// Whether `a` comes before `b`: customer, agent, date and serial, each
// descending.
bool before(const rule& a, const rule& b) {
    for (int c : {compare_optional(a.person, b.person), compare_optional(a.person_sale, b.person_sale),
                  compare_optional(a.date, b.date), compare_serial(a.serial, b.serial)})
        if (c != 0)
            return c > 0;
    return false;
}

// `value` within [low, high]; a null bound fails.
bool within(const db::decimal& value, const QVariant& low, const std::optional<db::decimal>& high) {
    if (low.isNull() || !high)
        return false;
    return db::decimal::from_variant(low) <= value && value <= *high;
}

std::optional<db::decimal> bound(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return db::decimal::from_variant(v);
}

std::optional<db::decimal> open_bound(const QVariant& v, const db::decimal& open) {
    std::optional<db::decimal> b = bound(v);
    if (b && b->is_zero())
        return open;
    return b;
}

bool date_within(const QString& date, const std::optional<QString>& low, const std::optional<QString>& high) {
    return low && high && compare_text(*low, date) <= 0 && compare_text(date, *high) <= 0;
}

bool price_rule_holds(const rule& r, const sale_line& l) {
    if (!l.customer.isEmpty() && !same_text(r.person, l.customer))
        return false;
    if (!l.agent.isEmpty() && !same_text(r.person_sale, l.agent))
        return false;
    if (!l.quantity.is_zero() && !within(l.quantity, r.quantity1, bound(r.quantity2)))
        return false;
    if (!l.date.isEmpty() && l.date != blank_date && !date_within(l.date, r.date1, r.date2))
        return false;
    return true;
}

// Only a blank folds to a blank: a text compares equal to the empty one
// when it is blanks alone.
bool blank(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

bool blank_or(const std::optional<QString>& stored, const QString& given) {
    return stored && (blank(*stored) || compare_text(*stored, given) == 0);
}

bool discount_rule_holds(const rule& r, const sale_line& l) {
    if (!blank_or(r.person_sale, l.agent) || !blank_or(r.person, l.customer))
        return false;
    if (!within(l.quantity, r.quantity1, open_bound(r.quantity2, open_quantity)))
        return false;
    if (!within(l.amount, r.money1, open_bound(r.money2, open_amount)))
        return false;
    std::optional<QString> high = r.date2;
    if (high && compare_text(*high, blank_date) == 0)
        high = open_date;
    return date_within(l.date, r.date1, high);
}

template <typename Holds>
const rule* first_of(std::span<const rule> rules, const sale_line& line, Holds holds) {
    const rule* best = nullptr;
    for (const rule& r : rules)
        if (holds(r, line) && (!best || before(r, *best)))
            best = &r;
    return best;
}

std::optional<QString> text_of(const QVariant& v) {
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

const QString rule_columns =
    QStringLiteral("part, person, person_sale, quantity1, quantity2, date1, date2, ") + db::identifier(QStringLiteral("date")) +
    QStringLiteral(", serial, fee");

// The row's values are taken, not copied.
rule rule_of(QVariantList& r, bool discount) {
    rule x;
    x.person = text_of(r.at(1));
    x.person_sale = text_of(r.at(2));
    x.quantity1 = std::move(r[3]);
    x.quantity2 = std::move(r[4]);
    x.date1 = text_of(r.at(5));
    x.date2 = text_of(r.at(6));
    x.date = text_of(r.at(7));
    x.serial = std::move(r[8]);
    x.fee = std::move(r[9]);
    if (discount) {
        x.darsad = std::move(r[10]);
        x.money1 = std::move(r[11]);
        x.money2 = std::move(r[12]);
    }
    return x;
}

// The rules read, those of one part side by side in the order read: one
// block for them all, however many parts.
struct rules_by_part {
    std::vector<rule> rules;
    QHash<QString, std::pair<int, int>> spans;  // part as stored -> [first, last)
    std::span<const rule> of(const QString& part) const {
        const auto s = spans.constFind(part);
        if (s == spans.constEnd())
            return {};
        return std::span<const rule>(rules).subspan(static_cast<std::size_t>(s->first),
                                                    static_cast<std::size_t>(s->second - s->first));
    }
};

// The rules in force of `table` for these parts (trailing blanks dropped),
// in one statement: the codes are bound as one list.
rules_by_part rules_of(db::connection& conn, const QString& table, int company, const std::vector<QString>& parts) {
    const bool discount = table == QLatin1String("sale_takhfif");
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
    std::vector<QVariantList> read =
        conn.query(QStringLiteral("SELECT ") + rule_columns +
                       (discount ? QStringLiteral(", CAST(darsad AS TEXT), money1, money2") : QString()) + QStringLiteral(" FROM ") +
                       table + QStringLiteral(" WHERE company = ? AND ") + part_test + QStringLiteral(" AND batel = 0"),
                   params)
            .rows();
    // Each row's part numbered in the order first met, then the rules
    // placed part by part.
    std::vector<int> part_of(read.size());
    std::vector<int> count;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const QString part = read[i].at(0).toString();
        auto s = out.spans.find(part);
        if (s == out.spans.end()) {
            s = out.spans.insert(part, {static_cast<int>(count.size()), 0});
            count.push_back(0);
        }
        part_of[i] = s->first;
        ++count[static_cast<std::size_t>(s->first)];
    }
    std::vector<int> next(count.size());
    for (std::size_t g = 1; g < count.size(); ++g)
        next[g] = next[g - 1] + count[g - 1];
    for (auto s = out.spans.begin(); s != out.spans.end(); ++s) {
        const auto g = static_cast<std::size_t>(s->first);
        *s = {next[g], next[g] + count[g]};
    }
    out.rules.resize(read.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        out.rules[static_cast<std::size_t>(next[static_cast<std::size_t>(part_of[i])]++)] = rule_of(read[i], discount);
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

const rule* pick_price_rule(const std::vector<rule>& rules, const sale_line& line) {
    return first_of(rules, line, price_rule_holds);
}

const rule* pick_discount_rule(const std::vector<rule>& rules, const sale_line& line) {
    return first_of(rules, line, discount_rule_holds);
}

db::decimal discount_of(const rule* chosen, const sale_line& line) {
    if (!chosen)
        return {};
    const db::decimal fee = db::decimal::from_variant(chosen->fee);
    if (!fee.is_zero())
        return line.quantity * fee;
    // A product of up to 18 places divided by 100 is exact at a quotient's
    // 20 places: moving it two places gives that very value, on machine
    // integers.
    static const db::decimal hundredth = db::decimal::from_text(u"0.01");
    const db::decimal product = line.amount * db::decimal::from_variant(chosen->darsad);
    return production::rounded_to_even(product.scale() <= 18 ? product * hundredth : product / db::decimal(100), 0);
}

db::decimal lookup_sale_price(db::connection& conn, int company, const sale_line& line) {
    const QString part = without_trailing_blanks(line.part);
    const rules_by_part found = rules_of(conn, QStringLiteral("sale_price"), company, {part});
    db::decimal fee;
    if (const rule* r = first_of(found.of(part), line, price_rule_holds))
        fee = db::decimal::from_variant(r->fee);
    if (!fee.is_zero())
        return fee;
    const db::row_set list = conn.query(
        QStringLiteral("SELECT price FROM stock_part WHERE company = ? AND number = ?") + conn.sql().top(1), {company, part});
    return list.record_count() == 0 ? db::decimal() : db::decimal::from_variant(list.rows().front().value(0));
}

db::decimal lookup_sale_discount(db::connection& conn, int company, const sale_line& line) {
    return lookup_sale_discounts(conn, company, {line}).front();
}

std::vector<db::decimal> lookup_sale_discounts(db::connection& conn, int company, const std::vector<sale_line>& lines) {
    std::vector<QString> keys, parts;
    keys.reserve(lines.size());
    {
        QSet<QString> seen;
        for (const sale_line& l : lines) {
            keys.push_back(without_trailing_blanks(l.part));
            if (!seen.contains(keys.back())) {
                seen.insert(keys.back());
                parts.push_back(keys.back());
            }
        }
    }
    const rules_by_part found = rules_of(conn, QStringLiteral("sale_takhfif"), company, parts);
    std::vector<db::decimal> out;
    out.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        out.push_back(discount_of(first_of(found.of(keys[i]), lines[i], discount_rule_holds), lines[i]));
    return out;
}

}  // namespace viewers::sale_rules
