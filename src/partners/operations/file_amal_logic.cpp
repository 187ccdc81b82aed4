/*
 * Reads one business partner's documents for a period and turns the rows into lines of labelled
 * text for a combined list. query_file_tab takes a tab number and hands over to the reader for
 * that kind of document; the reader builds a condition, runs a listing or its own SQL, and returns
 * the rows to show together with their text lines. The lines come from lines_of, driven by a small
 * table of labels and column names that sits in the reader. Separately, write_combined_table
 * stores a set of such lines in a temporary table. Nothing is kept between calls: connection,
 * company, filters and dates arrive as arguments.
 */
#include "partners/operations/file_amal_logic.h"

#include "base_data/activity/amount_text.h"
#include "platform/db/condition.h"
#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/db/transaction.h"
#include "platform/db/statement.h"
#include "schema/catalogue.h"
#include "schema/listing_tables.h"
#include "startup/login_state.h"

namespace partner_ops {
namespace {

using activity::format_amount;
using activity::tab_result;
using activity::with_totals;

// How lines_of turns a field into text: text is trimmed, value is taken untrimmed, and both number
// kinds go through number_text, number with a blank in the sign's place and plain_number without.
enum class part_kind { text, number, plain_number, value };

// A part of a combined line: a fixed label and the row's field.
struct part {
    // Carries its own surrounding spaces, since lines_of puts no separator between parts.
    const char16_t* label;
    const char* field;
    part_kind kind = part_kind::text;
};

// The layout of one kind of document's line; parts are written in the order given here.
struct line_def {
    std::vector<part> parts;
    const char16_t* kind;
    const char* date;  // "" when the line has no date
};

// With blank set, a number that is not negative gets a leading blank where a minus would stand: 5
// gives " 5" and -5 gives "-5".
QString number_text(const QVariant& v, bool blank) {
    // A null yields nothing at all, not even the sign blank, so it stays distinct from a zero,
    // which reads " 0".
    if (v.isNull())
        return {};
    // A whole number read as one (the most of a long list: serials and
    // amounts) is its own plain form, without a pass through its text.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const qint64 n = v.toLongLong();
        return (blank && n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n);
    }
    default: break;
    }
    // Other types go through their text. What does not parse as a decimal is shown as it is,
    // trimmed and without the sign blank.
    const std::optional<db::decimal> d = db::decimal::parse(v.toString());
    if (!d)
        return v.toString().trimmed();
    // The plain decimal form: no trailing zeros after the point.
    QString t = d->to_string();
    // Zeros are cut only when there is a point; without this test 1200 would shrink to 12.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        // When the fraction was all zeros the point is left over: "12.00" becomes "12." in the
        // loop and "12" here.
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return (blank && d->sign() >= 0 ? QStringLiteral(" ") : QString()) + t;
}

// Builds one line per row, in row order. Column positions are looked up once before the loop, so
// the rows are read by index and not by name.
std::vector<combined_line> lines_of(const db::row_set& rows, const line_def& def) {
    std::vector<int> at;
    for (const part& p : def.parts)
        at.push_back(rows.column_index(QString::fromLatin1(p.field)));
    // An empty date name gives -1, which leaves the date of the lines as an empty string.
    const int date_at = *def.date ? rows.column_index(QString::fromLatin1(def.date)) : -1;
    // The labels and the kind made once, the kind shared by every line.
    std::vector<QString> labels;
    for (const part& p : def.parts)
        labels.push_back(QString::fromUtf16(p.label));
    const QString kind = QString::fromUtf16(def.kind);
    std::vector<combined_line> out;
    out.reserve(rows.rows().size());
    QString text;
    for (const QVariantList& r : rows.rows()) {
        text.clear();
        for (size_t i = 0; i < def.parts.size(); ++i) {
            // A column that the row set lacks reads as null: its label still appears, with nothing
            // after it.
            const QVariant v = at[i] >= 0 ? r.value(at[i]) : QVariant();
            text += labels[i];
            switch (def.parts[i].kind) {
            case part_kind::text: text += v.toString().trimmed(); break;
            case part_kind::number: text += number_text(v, true); break;
            case part_kind::plain_number: text += number_text(v, false); break;
            case part_kind::value: text += v.toString(); break;
            }
        }
        // Building from pointer and length copies just the characters, so a stored line neither
        // shares the working buffer nor keeps its spare capacity. The three values are matched to
        // combined_line by position.
        out.push_back({QString(text.constData(), text.size()), kind,
                       date_at >= 0 ? r.value(date_at).toString() : QString()});
    }
    return out;
}

// Asks the schema for the value that stands for 1 in the given flag column, to be bound in a
// condition. It takes the real table name, not the alias used in the query.
QVariant one(const char* table, const char* column) {
    return schema::listing_flag(QString::fromLatin1(table), QString::fromLatin1(column), 1);
}

// The pattern for the cash total; the other readers that show totals get them from the activity
// functions.
const QString whole = QStringLiteral("###,###");

// Vouchers are found by account, not by partner, so this takes two steps: the partner's account
// number in this company first, then the voucher rows on that account.
file_tab_result vouchers(db::connection& conn, const QString& code, const QString& from, const QString& to,
                         int company) {
    const db::row_set acc = conn.query(
        QStringLiteral("SELECT number5 FROM hasab_hasab WHERE person = ? AND company = ?"), {code, company});
    // Only the first account found is used. Without one the string stays empty, and the listing is
    // still run with it.
    const QString account = acc.record_count() ? acc.rows().front().value(0).toString() : QString();
    db::condition w;
    w.equal(QStringLiteral("s.final"), one("hasab_sanad", "final"))
        .between(QStringLiteral("s.date"), from, to)
        .equal(QStringLiteral("sr.number5"), account);
    schema::listing l = schema::hasab_list_sanad(conn, w, 1, company);
    file_tab_result r{with_totals(std::move(l.rows), activity::voucher_totals(l), 2), {}};
    // The lines are built from r.shown.rows because l.rows has been given away to with_totals. The
    // same holds for the cash, store and invoice readers.
    r.lines = lines_of(r.shown.rows, {{{u" سند ", "serial", part_kind::number},
                                       {u" كد حساب ", "hasab"},
                                       {u" نام حساب ", "hasab_name"},
                                       {u" پروژه ", "projeh"},
                                       {u" مركز ", "center"},
                                       {u" شرح ", "explain"},
                                       {u" بدهكار ", "debit", part_kind::number},
                                       {u" بستانكار ", "credit", part_kind::number}},
                                      u"اسناد مالي",
                                      "date"});
    return r;
}

// Receipts and payments share one listing; the flag chooses the document numbers, the total, the
// amount column and the heading.
file_tab_result cash(db::connection& conn, bool receipts, const QString& code, const QString& from, const QString& to,
                     int company) {
    db::condition w;
    // Receipts are no_sanad 1 or 3, payments 2 or 4. Each OR pair has its own parentheses so that
    // it stays one condition beside the others.
    w.equal(QStringLiteral("final"), one("nagad_sanad", "final"))
        .between(QStringLiteral("date"), from, to)
        .add(receipts ? QStringLiteral("(no_sanad = 1 OR no_sanad = 3)") : QStringLiteral("(no_sanad = 2 OR no_sanad = 4)"))
        .equal(QStringLiteral("person"), code);
    schema::listing l = schema::nagad_sanad_list(conn, w, 0, 1, company);
    // Of the listing's totals, entry 0 belongs to receipts and entry 1 to payments, so only the
    // sum for the chosen direction is shown.
    file_tab_result r{with_totals(std::move(l.rows), {format_amount(l.totals.value(receipts ? 0 : 1), whole)}, 1), {}};
    // The amount column has to follow the same flag as the total: money_res for receipts,
    // money_pay for payments.
    r.lines = lines_of(r.shown.rows, {{{u" سند ", "serial", part_kind::number},
                                       {u" نوع ", "no"},
                                       {u" سررسيد ", "resead_date", part_kind::value},
                                       {u" وصول ", "vosol_date", part_kind::value},
                                       {u" حساب ", "bank_name"},
                                       {u" بابت ", "babat"},
                                       {u" وضعيت چک ", "situation_name"},
                                       {u" مبلغ ", receipts ? "money_res" : "money_pay", part_kind::number}},
                                      receipts ? u"اسناد دريافت" : u"اسناد پرداخت",
                                      "date"});
    return r;
}

// Incoming store documents are no_sanad 1 and outgoing ones 2; apart from that and the heading,
// both directions are read and written alike.
file_tab_result store(db::connection& conn, bool in, const QString& code, const QString& from, const QString& to,
                      int company) {
    db::condition w;
    // The flag tested here is final_acc, not the final column that the other document kinds use.
    w.equal(QStringLiteral("s.final_acc"), one("stock_book", "final_acc"))
        .between(QStringLiteral("s.date"), from, to)
        .equal(QStringLiteral("s.person"), code)
        .equal(QStringLiteral("s.no_sanad"), in ? 1 : 2);
    schema::listing l = schema::anbar_book_acc(conn, w, company, 1);
    file_tab_result r{with_totals(std::move(l.rows), activity::store_totals(l), 3), {}};
    r.lines = lines_of(r.shown.rows, {{{u" سند ", "serial", part_kind::number},
                                       {u" كد كالا ", "part"},
                                       {u" نام كالا ", "part_name"},
                                       {u" انبار ", "stock_name"},
                                       {u" ماهيت ", "in_out"},
                                       {u" مركز ", "center"},
                                       {u" پروژه ", "projeh"},
                                       {u" تعداد ", "quantity", part_kind::number},
                                       {u" في ", "fee", part_kind::number},
                                       {u" مبلغ ", "amount", part_kind::number}},
                                      in ? u"اسناد وارده انبار" : u"اسناد صادره انبار",
                                      "date"});
    return r;
}

// kind is the no_sanad value itself: 1 for sales invoices, 2 for purchase invoices, 3 for sales
// pro formas. pish_ok has an effect only with kind 3.
file_tab_result invoices(db::connection& conn, int kind, bool pish_ok, const QString& code, const QString& from,
                         const QString& to, int company) {
    db::condition w;
    w.equal(QStringLiteral("s.final"), one("sale_book", "final"))
        .equal(QStringLiteral("s.company"), company)
        .equal(QStringLiteral("s.no_sanad"), kind)
        .between(QStringLiteral("s.date"), from, to)
        .equal(QStringLiteral("s.person"), code);
    // Narrows pro formas to those whose factor field is filled. The coalesce makes a null count as
    // empty.
    if (kind == 3 && pish_ok)
        w.add(QStringLiteral("coalesce(s.factor, '') <> ''"));
    schema::listing l = schema::sale_list_book(conn, w, company, 1);
    file_tab_result r{with_totals(std::move(l.rows), activity::invoice_totals(l), 3), {}};
    const bool pro_forma = kind == 3;
    // A pro forma is identified by its serial, written as a number, while the other two kinds show
    // factor as text. For kind 2 the agent label also changes from sales to purchase, though the
    // column stays person_name_sale.
    r.lines = lines_of(r.shown.rows,
                       {{{u" فاكتور ", pro_forma ? "serial" : "factor", pro_forma ? part_kind::number : part_kind::text},
                         {u" كد كالا ", "part"},
                         {u" نام كالا ", "part_name"},
                         {u" انبار ", "stock_name"},
                         {kind == 2 ? u" نماينده خريد " : u" نماينده فروش ", "person_name_sale"},
                         {u" تعداد ", "quantity", part_kind::number},
                         {u" في ", "fee", part_kind::number},
                         {u" مبلغ ", "amount", part_kind::number}},
                        kind == 2 ? u"فاكتورهاي خريد" : kind == 1 ? u"فاكتورهاي فروش" : u"پيش فاكتورهاي فروش",
                        "date"});
    return r;
}

// The partner is the sender of an incoming letter and the recipient of an outgoing one, so the
// column matched against the code changes with the direction. The period applies to daftar_date,
// not to the date on the letter itself.
file_tab_result letters(db::connection& conn, bool incoming, const QString& code, const QString& from,
                        const QString& to, int company) {
    db::condition w;
    w.equal(QStringLiteral("s.final"), one("dabir_sanad", "final"))
        .equal(QStringLiteral("s.no_sanad"), incoming ? 1 : 2)
        .equal(incoming ? QStringLiteral("s.faras") : QStringLiteral("s.gir"), code)
        .date_bounds(QStringLiteral("s.daftar_date"), from, to);
    file_tab_result r;
    r.shown.rows = schema::Dabir_sanad_list(conn, w, company).rows;
    // Set by the readers that fill shown.rows themselves; those that go through with_totals do not
    // set it here.
    r.shown.attached = true;
    // The two sides swap with the direction: an incoming letter names its sender and the receiving
    // unit, an outgoing one its recipient and the sending unit.
    r.lines = lines_of(r.shown.rows, {{{u" رديف ", "daftar_num", part_kind::number},
                                       {u" شماره نامه ", "nameh_num"},
                                       {u" تاريخ نامه ", "nameh_date", part_kind::value},
                                       {u" پيوست ", "peavast"},
                                       {incoming ? u" فرستنده " : u" گيرنده ", incoming ? "faras_name" : "gir_name"},
                                       {incoming ? u" واحد گيرنده " : u" واحد فرستنده ",
                                        incoming ? "vahead_gir" : "vahead_faras"},
                                       {u" موضوع ", "mozoh"}},
                                      incoming ? u"نامه هاي وارده" : u"نامه هاي صادره",
                                      "daftar_date"});
    return r;
}

// Calls (tab 11) and visits (tab 12) of the secretary's day sheet.
file_tab_result day_sheet(db::connection& conn, bool calls, const QString& choice, const QString& code,
                          const QString& from, const QString& to, int company) {
    // The choice is compared with these texts, so their positions decide which document number is
    // read.
    const QStringList entries = calls ? call_entries() : visit_entries();
    const int first = calls ? 1 : 3;   // to the company / appointment
    const int second = calls ? 2 : 4;  // from the company / in-person visit
    // The two lists run in opposite directions: entry 0 means 1 for calls but 4 for visits, and
    // entry 1 means 2 for calls but 3 for visits. Any other choice, the empty entry included,
    // selects both numbers.
    QVariantList kinds;
    if (choice == entries[0])
        kinds = {calls ? first : second};
    else if (choice == entries[1])
        kinds = {calls ? second : first};
    else
        kinds = {first, second};
    // marked names the second number (2 or 4) and other names the first (1 or 3), through the CASE
    // in the query below.
    const QString marked = calls ? QStringLiteral("تلفن از شركت") : QStringLiteral("مراجعه");
    const QString other = calls ? QStringLiteral("تلفن به شركت") : QStringLiteral("ملاقات");
    db::condition w;
    // The number of placeholders must match the size of kinds, which holds one or two values.
    w.equal(QStringLiteral("company"), company)
        .between(QStringLiteral("date"), from, to)
        .equal(QStringLiteral("person"), code)
        .add(kinds.size() == 1 ? QStringLiteral("no_sanad = ?") : QStringLiteral("no_sanad IN (?, ?)"), kinds);
    // Parameters are bound by position. The CASE stands in the select list, ahead of the WHERE, so
    // its three values must come before those of the condition.
    QVariantList params{second, marked, other};
    params += w.params();
    file_tab_result r;
    // The situation column does not exist in the table; it is computed here so that the shown rows
    // and the text lines carry the same wording.
    r.shown.rows = conn.query(QStringLiteral("SELECT monshi_rozaneh.*, CASE WHEN no_sanad = ? THEN ? ELSE ? END "
                                             "AS situation FROM monshi_rozaneh WHERE ") +
                                  w.where() + QStringLiteral(" ORDER BY date, ") + db::identifier(QStringLiteral("time")),
                              params);
    r.shown.attached = true;
    // The hour: the whole number before the colon.
    const int time_at = r.shown.rows.column_index(QStringLiteral("time"));
    // A second row set is built for the lines alone, so the added hour column does not appear
    // among the shown rows.
    std::vector<QVariantList> rows;
    QStringList columns = r.shown.rows.column_names();
    // hour goes last here and its value last in each row below; the two must stay in step.
    columns << QStringLiteral("hour");
    // Each row is copied by value, because a value is appended to it.
    for (QVariantList row : r.shown.rows.rows()) {
        const QString t = time_at >= 0 ? row.value(time_at).toString() : QString();
        // "09:45" gives 9, and "14" without a colon gives 14. A missing or unreadable time gives
        // 0, so the line then shows hour 0 and not a gap.
        row << t.section(QLatin1Char(':'), 0, 0).trimmed().toInt();
        rows.push_back(std::move(row));
    }
    const db::row_set with_hour = db::row_set::of(columns, std::move(rows));
    r.lines = lines_of(with_hour, {{{u" ساعت ", "hour", part_kind::number},
                                    {u" نوع ", "situation"},
                                    {u" توضيح ", "attach"}},
                                   calls ? u"تماسهاي تلفني" : u"مراجع و ملاقات",
                                   "date"});
    return r;
}

// Lists the partner's goods, bought (no_sanad 2) or sold (1), the same numbers that invoices uses.
// These lines have no date, and the tab shows no totals.
file_tab_result goods(db::connection& conn, bool bought, const file_filters& f, const QString& code,
                      const QString& from, const QString& to, int company) {
    db::condition w;
    // Cancelled documents are left out by batel = 0, and the period is tested on the date of the
    // sr rows, not of the s rows.
    w.equal(QStringLiteral("s.no_sanad"), bought ? 2 : 1)
        .equal(QStringLiteral("s.final"), one("sale_book", "final"))
        .equal(QStringLiteral("s.batel"), 0)
        .between(QStringLiteral("sr.date"), from, to);
    // A blank class or group adds no condition, so it means no restriction and not a search for an
    // empty value.
    if (!f.tabag.trimmed().isEmpty())
        w.equal(QStringLiteral("p.tabag"), f.tabag);
    if (!f.group.trimmed().isEmpty())
        w.equal(QStringLiteral("p.band"), f.group);
    // A lone "%" is treated like an empty pattern and adds no condition. Other text is used as a
    // LIKE pattern as typed, so without wildcards it has to match the whole part code.
    const QString pattern = f.part_pattern.trimmed();
    if (!pattern.isEmpty() && pattern != QLatin1String("%"))
        w.add(QStringLiteral("sr.part LIKE ?"), {pattern});
    w.equal(QStringLiteral("s.person"), code);
    // by_pass_only wins over by_pass. With quantities 10 and -2, neither flag keeps just the 10,
    // by_pass alone keeps both, and by_pass_only keeps the -2 if its document has by_pass set or a
    // by_pass_amount other than zero.
    if (f.by_pass_only)
        w.add(QStringLiteral("(s.by_pass = 1 OR s.by_pass_amount <> 0)")).add(QStringLiteral("sr.quantity < 0"));
    else if (!f.by_pass)
        w.add(QStringLiteral("sr.quantity > 0"));
    schema::listing l = schema::sale_quantity_part(conn, w, company, 0);
    file_tab_result r;
    r.shown.rows = std::move(l.rows);
    r.shown.attached = true;
    r.lines = lines_of(r.shown.rows, {{{u" كد كالا ", "part"},
                                       {u" نام كالا ", "part_name"},
                                       {u" واحد ", "unit"},
                                       {u" تعداد ", "quantity", part_kind::number},
                                       {u" في متوسط ", "fee", part_kind::number},
                                       {u" مبلغ ", "amount", part_kind::number}},
                                      bought ? u"كالاي خريداري شده" : u"كالاي فروخته شده",
                                      ""});
    return r;
}

// Returns one row per request line, so a request for three parts gives three rows with the same
// serial and date.
file_tab_result requests(db::connection& conn, const QString& code, const QString& from, const QString& to,
                         int company) {
    // Each name part is coalesced so that one null cannot make the joined name null. The dialect
    // writes the concatenation, as its syntax differs between databases.
    const QString full_name = conn.sql().concat({QStringLiteral("trim(coalesce(f.family, ''))"), QStringLiteral("' '"),
                                                 QStringLiteral("trim(coalesce(f.name, ''))"), QStringLiteral("' '"),
                                                 QStringLiteral("trim(coalesce(f.laghab, ''))")});
    file_tab_result r;
    // The seven values follow the placeholders in text order: company for the three joins and for
    // s.company, then the two dates and the partner. The inner join on stock_part drops lines
    // whose part is not found in this company, while the left join on file_person keeps requests
    // without a person row and gives them an empty name.
    r.shown.rows = conn.query(
        QStringLiteral("SELECT s.*, sr.part, sr.quantity, sr.radif, coalesce(p.name, '') AS part_name, "
                       "CASE WHEN f.serial IS NULL THEN '' ELSE ") +
            full_name +
            QStringLiteral(" END AS person_name, coalesce(CAST(f.no_person AS varchar(10)), '') AS no_person "
                           "FROM sale_request s JOIN sale_request_radif sr ON sr.serial = s.serial AND sr.company = ? "
                           "JOIN stock_part p ON p.number = sr.part AND p.company = ? "
                           "LEFT JOIN file_person f ON f.serial = s.person AND f.company = ? "
                           "WHERE s.company = ? AND s.batel = 0 AND s.date BETWEEN ? AND ? AND s.person = ? "
                           "ORDER BY s.serial, sr.radif"),
        {company, company, company, company, from, to, code});
    r.shown.attached = true;
    // The serial is a plain number here, so its label is followed by a single space; in the
    // voucher lines a positive serial has two.
    r.lines = lines_of(r.shown.rows, {{{u" سريال ", "serial", part_kind::plain_number},
                                       {u" كد كالا ", "part"},
                                       {u" نام كالا ", "part_name"},
                                       {u" تعداد ", "quantity", part_kind::number},
                                       {u" توضيحات ", "attach"}},
                                      u"درخواست خريد مشتري",
                                      "date"});
    return r;
}

}  // namespace

// Adds to the catalogue columns that this code's own SQL reads, beyond what the shared listings
// use.
void declare_file_amal_tables(schema::catalogue& cat) {
    using namespace db::types;
    using schema::table;
    // Dates are ten-character text, so a period test compares them as text and relies on both
    // bounds being written in the same form as the column.
    cat.add(table(QStringLiteral("monshi_rozaneh"))
                .col(QStringLiteral("company"), tinyint())
                .col(QStringLiteral("date"), char_(10))
                .col(QStringLiteral("time"), varchar(5))
                .col(QStringLiteral("no_sanad"), int_())
                .col(QStringLiteral("person"), varchar(10))
                .col(QStringLiteral("attach"), varchar(200), QString()));
    cat.add(table(QStringLiteral("hasab_hasab")).col(QStringLiteral("number5"), varchar(10)));
    cat.add(table(QStringLiteral("sale_request"))
                .col(QStringLiteral("serial"), int_())
                .col(QStringLiteral("company"), tinyint())
                .col(QStringLiteral("date"), char_(10))
                .col(QStringLiteral("batel"), tinyint())
                .col(QStringLiteral("person"), varchar(10))
                .col(QStringLiteral("attach"), varchar(1000)));
    // The lines of sale_request, joined to it on serial with the company checked on both sides;
    // radif gives their order within a request.
    cat.add(table(QStringLiteral("sale_request_radif"))
                .col(QStringLiteral("serial"), int_())
                .col(QStringLiteral("company"), tinyint())
                .col(QStringLiteral("radif"), int_())
                .col(QStringLiteral("part"), varchar(20))
                .col(QStringLiteral("quantity"), numeric(15, 2)));
}

// Positions matter to day_sheet: entry 0 is calls to the company, entry 1 calls from it, and the
// empty one both. A choice matches only when it equals an entry character for character.
QStringList call_entries() {
    return {QStringLiteral("فقط تماسهاي تلفني به شرکت"), QStringLiteral("فقط تماسهاي تلفني از شرکت"), QString()};
}

// In-person visits come first and appointments second, the reverse of their document numbers 4 and
// 3; day_sheet allows for this.
QStringList visit_entries() { return {QStringLiteral("مراجعات حضوري"), QStringLiteral("قرارهاي ملاقات"), QString()}; }

// The single way into the readers above. The tab number fixes both the reader and its direction or
// kind, and only the filters that a tab uses are passed on.
file_tab_result query_file_tab(db::connection& conn, int tab, const file_filters& f, const QString& code,
                               const QString& from, const QString& to, int company) {
    // Trimmed once here, so the readers can bind the code without trimming it themselves.
    const QString c = code.trimmed();
    switch (tab) {
    case 1: return vouchers(conn, c, from, to, company);
    case 2:
    case 3: return cash(conn, tab == 2, c, from, to, company);
    case 4:
    case 5: return store(conn, tab == 4, c, from, to, company);
    // Tabs 6, 7 and 10 share one reader with document kinds 2, 1 and 3, so tab order and kind
    // number do not agree.
    case 6: return invoices(conn, 2, false, c, from, to, company);
    case 7: return invoices(conn, 1, false, c, from, to, company);
    case 10: return invoices(conn, 3, f.pish_ok, c, from, to, company);
    case 8:
    case 9: return letters(conn, tab == 8, c, from, to, company);
    case 11: return day_sheet(conn, true, f.situation, c, from, to, company);
    case 12: return day_sheet(conn, false, f.situation1, c, from, to, company);
    case 13:
    case 14: return goods(conn, tab == 13, f, c, from, to, company);
    case 15: return requests(conn, c, from, to, company);
    // Tab 0 and unknown numbers give an empty result without touching the database.
    default: return {};
    }
}

// Replaces the whole content of tmp_file_amal with the given lines. An empty list leaves an empty
// table, not the previous rows.
void write_combined_table(db::connection& conn, const std::vector<combined_line>& lines) {
    const QString table = QStringLiteral("tmp_file_amal");
    const db::dialect& d = conn.sql();
    // A table left from an earlier call on this connection would make the create statement fail,
    // so it is dropped first.
    if (d.temp_table_exists(conn, table))
        d.drop_temp_table(conn, table);
    // date is also a type name in SQL, so it is quoted through db::identifier here and again in
    // the insert.
    conn.exec_direct(d.create_temp_table_sql(table, {db::identifier(QStringLiteral("date")) + QStringLiteral(" varchar(10)"),
                                                     QStringLiteral("attach varchar(1000)"),
                                                     QStringLiteral("no_sanad varchar(50)")}));
    // Opened after the table is created, so it spans just the inserts, which are committed
    // together and not one by one.
    db::transaction tx(conn);
    db::statement put(conn, QStringLiteral("INSERT INTO tmp_file_amal (") + db::identifier(QStringLiteral("date")) +
                                QStringLiteral(", attach, no_sanad) VALUES (?, ?, ?)"));
    // Each value is cut to the width of its column: 10, 1000 and 50 characters. Trimming comes
    // before cutting, so the leading space of a line's first label does not use up any of the
    // 1000.
    for (const combined_line& l : lines)
        put.exec({l.date.left(10), l.attach.trimmed().left(1000), l.no_sanad.trimmed().left(50)});
    tx.commit();
}

}  // namespace partner_ops
