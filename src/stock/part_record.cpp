/*
 * Reads, checks and writes one part of stock_part together with its places, similar parts,
 * indicators and picture pages. check_boxes and check_unique give the first refusal they meet, and
 * write_part stores the record and its children without repeating those checks. Reading runs the
 * other way, from stock_list_part through record_of and children_of. Nothing here opens a
 * transaction, so the caller has to bracket write_part or erase_part when their statements must
 * stand or fall together.
 */
#include "stock/part_record.h"

#include "platform/db/record_stamp.h"

#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "platform/db/dialect.h"
#include "startup/login_state.h"
#include "startup/table_status.h"
#include "stock/part_texts.h"

#include <QLocale>
#include <cmath>

namespace stock {
namespace {

// The highest zarib1 or zarib2 that check_boxes accepts; the value itself still passes.
constexpr double largest_zarib = 99999.99;

// The order must match part_values one for one, 37 entries in each, because the values are bound
// by position. write_part splits this text at a comma and one space, so the names need exactly
// that separator. company is added by the statements themselves.
const QString part_columns = QStringLiteral(
    "number, name, name1, tabag, band, band1, band2, unit, unit1, unit2, zarib1, zarib2, country, fanni, "
    "number_latin, name_latin, iran_code, barcode, date, standard, price, arzesh, arzesh_number, gardesh, "
    "min_inv, max_inv, limit_inv, order_inv, attach, active, khadamat, active_product, active_stock, "
    "active_amval, active_kharid, active_sale, active_mavad");

// zarib1, zarib2 and standard are rounded to two decimals, for example 1.256 to 126 / 100 = 1.26.
// name1 is written without text at each save. The date is an argument of its own because a new
// part takes it from the login, not from the record.
QVariantList part_values(const part_record& r, const QString& date) {
    return {r.number.trimmed(), clean_name(r.name), QString(), r.tabag.trimmed(), r.band.trimmed(),
            r.band1.trimmed(), r.band2.trimmed(), r.unit.trimmed(), r.unit1.trimmed(), r.unit2.trimmed(),
            std::round(r.zarib1 * 100) / 100, std::round(r.zarib2 * 100) / 100, r.country.trimmed(),
            r.fanni.trimmed(), r.number_latin.trimmed(), r.name_latin.trimmed(), clean_name(r.iran_code),
            r.barcode.trimmed(), date, std::round(r.standard * 100) / 100, r.price, r.arzesh, r.arzesh_number,
            r.gardesh, r.min_inv, r.max_inv, r.limit_inv, r.order_inv, r.attach.trimmed(), r.active, r.khadamat,
            r.active_product, r.active_stock, r.active_amval, r.active_kharid, r.active_sale, r.active_mavad};
}

// The date box's empty mask is stored as no date.
QString stored_date(const QString& box) { return box.trimmed() == calendar::empty_date.trimmed() ? QString() : box.trimmed(); }

}  // namespace

double box_number(const QString& text) {
    QString plain;
    for (QChar c : text) {
        if (c.isSpace() || c == QLatin1Char(',') || c == QChar(0x066C) || c == QChar(0x060C))
            continue;
        // The Persian digits (U+06F0 to U+06F9) and the Arabic ones (U+0660 to U+0669) are
        // separate runs, so each is shifted by its own start: U+06F5 minus U+06F0 is 5, giving
        // "5".
        if (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9)
            c = QChar(u'0' + (c.unicode() - 0x06F0));
        else if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669)
            c = QChar(u'0' + (c.unicode() - 0x0660));
        else if (c == QChar(0x066B))
            c = QLatin1Char('.');
        plain += c;
    }
    bool ok = false;
    const double v = plain.toDouble(&ok);
    return ok ? v : 0;
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
qint64 box_whole(const QString& text) { return static_cast<qint64>(std::llround(box_number(text))); }

// Tabs and carriage returns go wherever they stand, other white space only at the ends.
// check_unique and part_values both use this, so the name looked up is the name stored.
QString clean_name(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char('\t')).remove(QLatin1Char('\r'));
    return t.trimmed();
}

// Takes the shape from the format: a comma asks for groups of three, the length after the point is
// the greatest number of decimals and the zeros in it the least. With "#,##0.##", 1234.5 becomes
// "1234.50", then "1234.5", then "1,234.5".
QString format_number(double value, const QString& format) {
    const QLocale c = QLocale::c();
    const bool grouped = format.contains(QLatin1Char(','));
    const int point = format.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : format.size() - point - 1;
    const int required = point < 0 ? 0 : format.mid(point + 1).count(QLatin1Char('0'));
    const bool zero_shown = format.contains(QLatin1Char('0'));
    // A format without any "0", such as "#,###", shows zero as an empty text. The test is on the
    // value before rounding.
    if (value == 0 && !zero_shown)
        return {};
    // Through the decimal the double stands for, rounded half away from
    // zero as every figure of the program is: 2.675 shows 2.68.
    QString s = db::decimal::from_double(value).to_string(decimals);
    if (decimals > 0) {
        // Optional decimals ("#") drop their trailing zeros.
        int keep = s.size();
        const int dot = s.indexOf(QLatin1Char('.'));
        while (keep - dot - 1 > required && s.at(keep - 1) == QLatin1Char('0'))
            --keep;
        s.truncate(keep);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (grouped) {
        const int dot = s.indexOf(QLatin1Char('.'));
        QString whole = dot < 0 ? s : s.left(dot);
        const QString rest = dot < 0 ? QString() : s.mid(dot);
        // The sign is set aside so that it is not counted as a digit; otherwise -123456 would come
        // out as "-,123,456".
        const bool negative = whole.startsWith(QLatin1Char('-'));
        if (negative)
            whole.remove(0, 1);
        for (int i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
        s = (negative ? QStringLiteral("-") : QString()) + whole + rest;
    }
    Q_UNUSED(c);
    return s;
}

// Each condition adds its own test and values to the company test. The markers are filled by
// position, so a value has to be appended in the same order as its marker, company first.
db::row_set stock_list_part(db::connection& conn, const part_condition& condition, const QVariant& order_flag,
                            const QVariant& flag, int company) {
    const QString key = conn.sql().code(QStringLiteral("number"));
    QString where = QStringLiteral("company = ?");
    QVariantList values{company};
    bool descending = false;
    switch (condition.what) {
    case part_condition::all:
        break;
    case part_condition::equal:
        where += QStringLiteral(" AND number = ?");
        values << condition.code;
        break;
    case part_condition::greater:
        where += QStringLiteral(" AND ") + key + QStringLiteral(" > ?");
        values << condition.code;
        break;
    case part_condition::smaller:
        where += QStringLiteral(" AND ") + key + QStringLiteral(" < ?");
        values << condition.code;
        // Descending order makes the single row read the nearest smaller code. From 30 among 10,
        // 20 and 30 it gives 20; without order_flag 1 the ascending order gives 10.
        descending = !order_flag.isNull() && order_flag.toInt() == 1;
        break;
    case part_condition::smallest:
    // The subquery has its own company marker, so company is bound a second time.
    case part_condition::largest:
        where += QStringLiteral(" AND number = (SELECT ") +
                 (condition.what == part_condition::smallest ? QStringLiteral("MIN(") : QStringLiteral("MAX(")) + key +
                 QStringLiteral(") FROM stock_part WHERE company = ?)");
        values << company;
        break;
    }
    Q_UNUSED(flag);
    // The editor shows the first row only; greater and smaller read one.
    const bool one = condition.what == part_condition::greater || condition.what == part_condition::smaller;
    return conn.query(QStringLiteral("SELECT * FROM stock_part WHERE ") + where + QStringLiteral(" ORDER BY ") + key +
                          (descending ? QStringLiteral(" DESC") : QString()) + (one ? conn.sql().top(1) : QString()),
                      values);
}

part_record record_of(const db::row_set& row) {
    part_record r;
    auto t = [&](const char* c) { return row.text(QString::fromLatin1(c)).trimmed(); };
    auto d = [&](const char* c) { return row.field(QString::fromLatin1(c)).toDouble(); };
    auto i = [&](const char* c) { return row.field(QString::fromLatin1(c)).toInt(); };
    auto l = [&](const char* c) { return row.field(QString::fromLatin1(c)).toLongLong(); };
    r.number = t("number");
    r.name = t("name");
    r.tabag = t("tabag");
    r.band = t("band");
    r.band1 = t("band1");
    r.band2 = t("band2");
    r.unit = t("unit");
    r.unit1 = t("unit1");
    r.unit2 = t("unit2");
    r.zarib1 = d("zarib1");
    r.zarib2 = d("zarib2");
    r.country = t("country");
    r.fanni = t("fanni");
    r.number_latin = t("number_latin");
    r.name_latin = t("name_latin");
    r.iran_code = t("iran_code");
    r.barcode = t("barcode");
    r.date = t("date");
    r.standard = d("standard");
    r.price = l("price");
    r.arzesh = i("arzesh");
    r.arzesh_number = i("arzesh_number");
    r.gardesh = i("gardesh");
    r.min_inv = l("min_inv");
    r.max_inv = l("max_inv");
    r.limit_inv = l("limit_inv");
    r.order_inv = l("order_inv");
    r.attach = t("attach");
    r.active = i("active");
    r.khadamat = i("khadamat");
    r.active_product = i("active_product");
    r.active_stock = i("active_stock");
    r.active_amval = i("active_amval");
    r.active_kharid = i("active_kharid");
    r.active_sale = i("active_sale");
    r.active_mavad = i("active_mavad");
    return r;
}

part_children children_of(db::connection& conn, const QString& code, int company) {
    return children_from(conn.query_together(children_reads(conn, code, company)));
}

// children_from picks the answers by index, so the order places, similar parts, indicators must
// stay, as must the order of the columns in each read.
std::vector<db::sent_statement> children_reads(db::connection& conn, const QString& code, int company) {
    return {{QStringLiteral("SELECT stock, vorood, room, ghafas, radif FROM stock_part_place WHERE part = ? AND company = ?"),
             {code, company}},
            {QStringLiteral("SELECT part_similar FROM stock_part_similar WHERE part = ? AND company = ? ORDER BY ") +
                 conn.sql().code(QStringLiteral("part_similar")),
             {code, company}},
            {QStringLiteral("SELECT shakhes, description FROM stock_part_shakhes WHERE part = ? AND company = ?"),
             {code, company}}};
}

part_children children_from(std::span<const db::row_set> rows) {
    part_children c;
    // Fewer than three answers give empty children. Handing those to write_part for an existing
    // part would clear its stored places, similar parts and indicators.
    if (rows.size() < 3)
        return c;
    for (const auto& row : rows[0].rows())
        c.places.push_back({row[0].toString().trimmed(), row[1].toString().trimmed(), row[2].toString().trimmed(),
                            row[3].toString().trimmed(), row[4].toString().trimmed()});
    for (const auto& row : rows[1].rows())
        c.similar.push_back(row[0].toString().trimmed());
    for (const auto& row : rows[2].rows())
        c.indicators.push_back({row[0].toString().trimmed(), row[1].toString().trimmed()});
    return c;
}

// Five reads cover the part's row, its three child tables and its pages, the same tables
// write_part changes for a part. A further table written there needs a read here, or a change to
// it is not seen in the stamp.
std::vector<db::sent_statement> part_stamp_reads(const QString& code, int company) {
    const QString c = code.trimmed();
    std::vector<db::sent_statement> reads{
        db::stamp_read(QStringLiteral("stock_part"), QStringLiteral("number = ? AND company = ?"), {c, company})};
    for (const char* t : {"stock_part_place", "stock_part_similar", "stock_part_shakhes"})
        reads.push_back(
            db::stamp_read(QString::fromLatin1(t), QStringLiteral("part = ? AND company = ?"), {c, company}));
    // The pages by the digest of their bytes, taken where they are: two
    // pictures of one size never read alike, and none is carried here.
    reads.push_back({QStringLiteral("SELECT sanad, no_sanad, number, radif, company, md5(picture) AS picture_digest "
                                    "FROM pictures WHERE no_sanad = ? AND number = ? AND company = ?"),
                     {part_picture_kind, c, company}});
    return reads;
}

QString store_name(db::connection& conn, const QString& serial, int company) {
    return conn
        .scalar(QStringLiteral("SELECT name FROM stock_stock WHERE serial = ? AND company = ?") + conn.sql().top(1),
                {serial, company})
        .toString()
        .trimmed();
}

QString part_name(db::connection& conn, const QString& code, int company) {
    return conn
        .scalar(QStringLiteral("SELECT name FROM stock_part WHERE number = ? AND company = ?") + conn.sql().top(1),
                {code, company})
        .toString()
        .trimmed();
}

// The name is bound as given, so it should come in the form clean_name stores. If several parts
// share it, no order says which code comes back.
QString part_code_by_name(db::connection& conn, const QString& name, int company) {
    return conn
        .scalar(QStringLiteral("SELECT number FROM stock_part WHERE name = ? AND company = ?") + conn.sql().top(1),
                {name, company})
        .toString()
        .trimmed();
}

// The first failing box decides, in the order code, name, unit, zarib1, zarib2; the refusal
// carries the notice and the name of the box it concerns.
std::optional<part_refusal> check_boxes(const part_screen& s) {
    if (s.number.trimmed().isEmpty())
        return part_refusal{no_code_notice, QStringLiteral("mnumber")};
    if (s.name.trimmed().isEmpty())
        return part_refusal{no_name_notice, QStringLiteral("mname")};
    if (s.unit.trimmed().isEmpty())
        return part_refusal{no_unit_notice, QStringLiteral("munit")};
    // Tested before part_values rounds: 99999.994 is refused although it would round to 99999.99.
    // A text that is no number reads as 0 and passes.
    if (box_number(s.zarib1) > largest_zarib)
        return part_refusal{zarib_notice, QStringLiteral("mzarib1")};
    if (box_number(s.zarib2) > largest_zarib)
        return part_refusal{zarib_notice, QStringLiteral("mzarib2")};
    return std::nullopt;
}

std::optional<part_refusal> check_unique(db::connection& conn, const part_screen& s, bool is_new,
                                         const QString& loaded_code, const QString& loaded_name, int company) {
    const QString code = s.number.trimmed();
    const QString name = clean_name(s.name);
    // column is pasted into the statement, so it must stay one of the literals used below; value
    // is bound.
    auto taken = [&](const char* column, const QString& value) {
        return conn
                   .scalar(QStringLiteral("SELECT count(*) FROM stock_part WHERE ") + QString::fromLatin1(column) +
                               QStringLiteral(" = ? AND company = ?"),
                           {value, company})
                   .toLongLong() > 0;
    };
    // An existing part is looked up only when its code has changed, because its own row would
    // otherwise count as taken: saving 100 as 100 skips the query, saving it as 200 runs it. The
    // name follows the same rule.
    if ((is_new || code != loaded_code.trimmed()) && taken("number", code))
        return part_refusal{code_taken_notice, QStringLiteral("mnumber")};
    if ((is_new || name != loaded_name.trimmed()) && taken("name", name))
        return part_refusal{name_taken_notice, QStringLiteral("mname")};
    return std::nullopt;
}

// Updates or inserts the part's row and replaces its child rows as a whole, so children must hold
// the complete set, not just the changes. loaded_code is the key the row had when read and finds
// the old rows; record.number gives the key they are stored under now.
void write_part(db::connection& conn, const part_record& record, const part_children& children, bool is_new,
                const QString& loaded_code, int company, const QString& login_date) {
    const QString code = record.number.trimmed();
    const QString old_code = loaded_code.trimmed();
    bool inserted = is_new;
    if (!is_new) {
        QStringList sets;
        for (const QString& c : part_columns.split(QStringLiteral(", ")))
            sets << c + QStringLiteral(" = ?");
        QVariantList values = part_values(record, stored_date(record.date));
        values << old_code << company;
        // An update keeps every column the editor does not edit, also those
        // other programs add to the table.
        const int changed = conn.exec(QStringLiteral("UPDATE stock_part SET ") + sets.join(QStringLiteral(", ")) +
                                          QStringLiteral(" WHERE number = ? AND company = ?"),
                                      values);
        if (changed == 0)
            inserted = true;  // removed elsewhere meanwhile: stored anew
        // The old rows go under the old code before the inserts below write under the new one; a
        // changed code would otherwise leave them behind.
        for (const char* t : {"stock_part_place", "stock_part_similar", "stock_part_shakhes"})
            conn.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) +
                          QStringLiteral(" WHERE part = ? AND company = ?"),
                      {old_code, company});
        // The pages are not in children, so a changed code has to carry them along here.
        if (code != old_code)
            conn.exec(QStringLiteral("UPDATE pictures SET number = ? WHERE no_sanad = ? AND number = ? AND company = ?"),
                      {code, part_picture_kind, old_code, company});
    }
    if (inserted) {
        // A new part is dated with login_date whatever the record holds; a part stored anew keeps
        // the record's date.
        QVariantList values = part_values(record, is_new ? login_date : stored_date(record.date));
        values << company;
        // One marker plus size - 1 repeats: 37 columns and company make 38 values, so 37 repeats.
        conn.exec(QStringLiteral("INSERT INTO stock_part (") + part_columns +
                      QStringLiteral(", company) VALUES (?") + QStringLiteral(", ?").repeated(values.size() - 1) +
                      QStringLiteral(")"),
                  values);
    }
    // A place without a store is kept under "0", while blank similar parts and indicators are
    // skipped below.
    for (const part_place& p : children.places)
        conn.exec(QStringLiteral("INSERT INTO stock_part_place (part, stock, vorood, room, ghafas, radif, company) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {code, p.stock.trimmed().isEmpty() ? QStringLiteral("0") : p.stock.trimmed(), p.vorood.trimmed(),
                   p.room.trimmed(), p.ghafas.trimmed(), p.radif.trimmed(), company});
    for (const QString& s : children.similar)
        if (!s.trimmed().isEmpty())
            conn.exec(QStringLiteral("INSERT INTO stock_part_similar (part, part_similar, company) VALUES (?, ?, ?)"),
                      {code, s.trimmed(), company});
    for (const part_indicator& i : children.indicators)
        if (!i.shakhes.trimmed().isEmpty())
            conn.exec(QStringLiteral("INSERT INTO stock_part_shakhes (part, shakhes, description, company) VALUES (?, ?, "
                                     "?, ?)"),
                      {code, i.shakhes.trimmed(), i.description.trimmed(), company});
    startup::update_tables_status(conn, QStringLiteral("stock_part"), company);
}

// Removes the part's row, its child rows and its pages. stock_part is keyed by number and the
// child tables by part, hence the two conditions.
void erase_part(db::connection& conn, const QString& code, int company) {
    const QString c = code.trimmed();
    for (const char* t : {"stock_part", "stock_part_place", "stock_part_similar", "stock_part_shakhes"})
        conn.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) +
                      (QString::fromLatin1(t) == QStringLiteral("stock_part") ? QStringLiteral(" WHERE number = ?")
                                                                               : QStringLiteral(" WHERE part = ?")) +
                      QStringLiteral(" AND company = ?"),
                  {c, company});
    // The kind limits this to part pictures; pages of another kind under the same number stay.
    conn.exec(QStringLiteral("DELETE FROM pictures WHERE no_sanad = ? AND number = ? AND company = ?"),
              {part_picture_kind, c, company});
    startup::update_tables_status(conn, QStringLiteral("stock_part"), company);
}

}  // namespace stock
