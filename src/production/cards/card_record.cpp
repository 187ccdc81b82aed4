#include "platform/text/persian_date.h"
#include "production/cards/card_record.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/one_trip.h"
#include "platform/db/record_stamp.h"
#include "platform/db/statement.h"
#include "production/cards/card_texts.h"
#include "startup/login_state.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace production {

namespace {

QString trimmed_text(const QVariant& v) { return v.toString().trimmed(); }
QString cell(const QVariant& v) { return db::plain_text(db::decimal::from_variant(v)); }
QString whole_text(const QVariant& v) { return QString::number(db::decimal::from_variant(v).rounded(0).to_string(0).toLongLong()); }

// The six standard cost elements of a card, by the formula head's columns.
constexpr std::array<const char*, 6> standard_elements = {"amal", "sarbar", "astah", "sayar", "mali", "mavad"};

// The line tables of a card, renumbered with it.
const std::array<const char*, 3> card_line_tables = {"tolid_generate_mavad", "tolid_generate_expense",
                                                     "tolid_generate_pert"};

bool is_empty_date(const QString& date) {
    for (QChar c : date)
        if (c.isDigit())
            return false;
    return true;
}

// A stored date as the boxes compare it; the empty date when null.
QString date_or_empty(const QVariant& v) {
    const QString d = v.toString();
    return v.isNull() || is_empty_date(d) ? calendar::empty_date : d;
}

bool blank_or_zero(const QString& text) { return text.trimmed().isEmpty() || db::read_decimal(text).is_zero(); }

// A name that exactly one row gives; else empty.
QString sole_name(db::connection& conn, const QString& sql, const QVariantList& values) {
    const db::row_set r = conn.query(sql, values);
    return r.record_count() == 1 ? trimmed_text(r.field(0)) : QString();
}

browse::refusal refusal(const QString& first, const QString& last, const char* focus = nullptr) {
    return {browse::two_lines(first, last), focus ? QString::fromLatin1(focus) : QString()};
}

}  // namespace

card_settings read_card_settings(db::connection& conn, int company) {
    card_settings s;
    s.title_red = s.title_green = card_texts::review_mark_default;
    const db::row_set r = conn.query(
        QStringLiteral("SELECT control_date, title_red, title_green FROM tolid_setup WHERE company = ?"), {company});
    if (r.record_count() == 0)
        return s;
    s.control_date = r.field(0).toInt() == 1;
    s.title_red = trimmed_text(r.field(1));
    s.title_green = trimmed_text(r.field(2));
    return s;
}

browse::record_order card_order(int company) {
    return {QStringLiteral("tolid_generate"), QStringLiteral("serial"), false, QStringLiteral("company = ?"), {company}};
}

// --- reading ------------------------------------------------------------

std::optional<card_screen> read_card(db::connection& conn, qint64 serial, int company) {
    // The head and its lines in one trip to the server.
    return card_of(conn, conn.query_together(card_reads(serial, company)), company);
}

namespace {

// The columns card_reads() reads after the stored ones of the head (the
// names joined in and the count of the lines) and of the lines (names).
constexpr int head_names = 5;
constexpr int line_names = 2;

}  // namespace

std::vector<db::sent_statement> card_reads(const QVariant& serial, int company) {
    // Every stored column of the head and the lines, so that the stamp is
    // made from the rows the window shows (card_stamp_of) and the long
    // lines are read once.
    std::vector<db::sent_statement> reads{
        {QStringLiteral("SELECT T.*, P.name AS part_name, S.name AS stock_name, W.name AS stock_pert_name, C.center_name,"
                        " (SELECT count(*) FROM tolid_generate_mavad N WHERE N.company = T.company"
                        " AND N.serial = T.serial) AS line_count"
                        " FROM tolid_generate T"
                        " LEFT JOIN stock_part P ON P.number = T.part AND P.company = T.company"
                        " LEFT JOIN stock_stock S ON S.serial = T.stock AND S.company = T.company"
                        " LEFT JOIN stock_stock W ON W.serial = T.stock_pert AND W.company = T.company"
                        " LEFT JOIN center C ON C.center_code = T.center AND C.company = T.company"
                        " WHERE T.company = ? AND T.serial = ?"),
         {company, serial}},
        {QStringLiteral("SELECT L.*, P.name AS part_name, S.name AS stock_name"
                        " FROM tolid_generate_mavad L"
                        " LEFT JOIN stock_part P ON P.number = L.part AND P.company = L.company"
                        " LEFT JOIN stock_stock S ON S.serial = L.stock AND S.company = L.company"
                        " WHERE L.company = ? AND L.serial = ? ORDER BY L.radif"),
         {company, serial}},
    };
    const std::vector<db::sent_statement> stamped = card_stamp_reads(serial, company);
    reads.insert(reads.end(), stamped.begin() + 2, stamped.end());
    return reads;
}

std::vector<db::sent_statement> card_stamp_reads(const QVariant& serial, int company) {
    // The lines of the expense table are kept by a save but removed by a
    // delete: a change to them is a change to the card either way.
    const QString of_card = QStringLiteral("company = ? AND serial = ?");
    std::vector<db::sent_statement> reads{db::stamp_read(QStringLiteral("tolid_generate"), of_card, {company, serial})};
    for (const char* t : card_line_tables)
        reads.push_back(db::stamp_read(QString::fromLatin1(t), of_card, {company, serial}));
    return reads;
}

std::optional<db::record_stamp> card_stamp_of(std::span<const db::row_set> read) {
    const std::size_t tables = 1 + card_line_tables.size();
    // The stamp statements' own rows.
    if (read.size() == tables && read[0].column_index(QStringLiteral("line_count")) < 0)
        return db::record_stamp::of(read);
    // A left join gives every stored row at least once: as many rows as
    // stored gives each of them exactly once. A card without its head (gone,
    // its lines perhaps left) is stamped by the stamp statements.
    if (read.size() != tables || read[0].record_count() != 1 || read[0].column_count() < head_names ||
        read[1].column_count() < line_names ||
        read[0].field(QStringLiteral("line_count")).toLongLong() != read[1].record_count())
        return std::nullopt;
    const std::array<int, 2> stored{read[0].column_count() - head_names, read[1].column_count() - line_names};
    return db::record_stamp::of_leading(read.first(tables), stored);
}

std::optional<card_screen> card_of(db::connection& conn, std::span<const db::row_set> read, int company) {
    const db::row_set& h = read.front();
    if (h.record_count() == 0)
        return std::nullopt;
    auto f = [&](const char* c) { return h.field(QString::fromLatin1(c)); };
    // The names joined in, empty when the head was read without them.
    auto joined = [&](const char* c) {
        const QString name = QString::fromLatin1(c);
        return h.column_index(name) < 0 ? QString() : trimmed_text(h.field(name));
    };
    card_screen s;
    s.serial = whole_text(f("serial"));
    s.tolid = whole_text(f("tolid"));
    s.date = f("date").toString();
    const qint64 program = db::decimal::from_variant(f("program")).rounded(0).to_string(0).toLongLong();
    s.program = program == 0 ? QString() : QString::number(program);
    s.tamam = db::formatted_text(db::decimal::from_variant(f("tamam")), QStringLiteral("###,###"));
    s.standard = db::formatted_text(db::decimal::from_variant(f("standard")), QStringLiteral("###,###"));
    s.control_green = f("control_green").toInt() == 1;
    s.control_red = f("control_red").toInt() == 1;
    s.quantity = whole_text(f("quantity"));
    s.darsad = cell(f("darsad"));
    s.doreh = trimmed_text(f("doreh"));
    s.pert = whole_text(f("pert"));
    s.final = f("final").toInt() != 0;
    s.attach = trimmed_text(f("attach"));
    s.description = trimmed_text(f("description"));
    s.part_code = trimmed_text(f("part"));
    s.part_name = joined("part_name");
    s.stock_code = trimmed_text(f("stock"));
    s.stock_name = joined("stock_name");
    s.stock_pert_code = trimmed_text(f("stock_pert"));
    s.stock_pert_name = joined("stock_pert_name");
    s.center_code = trimmed_text(f("center"));
    s.center_name = joined("center_name");
    s.gharar = trimmed_text(f("gharar"));
    s.expire_date = date_or_empty(f("expire_date"));
    s.lot_number = trimmed_text(f("lot_number"));
    s.batel = f("batel").toInt() == 1;
    const int choice = f("choice").toInt();
    s.period_start = choice == 1;
    s.period_end = choice == 2;
    s.projeh_code = trimmed_text(f("projeh"));
    if (!s.projeh_code.isEmpty() && s.projeh_code != QLatin1String("0"))
        s.projeh_name = sole_name(conn, QStringLiteral("SELECT projeh_name FROM projeh WHERE company = ? AND projeh_code = ?"),
                                  {company, s.projeh_code});
    const qint64 machine = db::decimal::from_variant(f("machine")).rounded(0).to_string(0).toLongLong();
    s.machine_code = machine == 0 ? QString() : QString::number(machine);
    if (machine != 0)
        s.machine_name = sole_name(conn, QStringLiteral("SELECT name FROM tolid_machine WHERE company = ? AND serial = ?"),
                                   {company, machine});

    // The head read alone gives the card without its lines.
    if (read.size() < 2)
        return s;
    const db::row_set& lines = read[1];
    const QStringList& names = lines.column_names();
    const auto at = [&names](const char* c) { return names.indexOf(QLatin1String(c)); };
    const qsizetype part = at("part"), part_name = at("part_name"), stock = at("stock"), stock_name = at("stock_name"),
                    quantity = at("quantity"), fee = at("fee"), amount = at("amount"), adding = at("adding");
    for (const QVariantList& r : lines.rows())
        s.lines.push_back({trimmed_text(r[part]), trimmed_text(r[part_name]), trimmed_text(r[stock]),
                           trimmed_text(r[stock_name]), cell(r[quantity]), cell(r[fee]), cell(r[amount]),
                           r[adding].toInt() == 1});
    return s;
}

std::optional<qint64> card_serial_of_number(db::connection& conn, qint64 tolid, int company) {
    const QVariant v =
        conn.scalar(QStringLiteral("SELECT min(serial) FROM tolid_generate WHERE company = ? AND tolid = ?"), {company, tolid});
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

db::row_set card_list(db::connection& conn, int company) {
    return conn.query(
        QStringLiteral("SELECT T.lot_number, C.center_name, S.name AS stock_name, P.name AS part_name, T.part, T.date,"
                       " T.pert, T.quantity, T.tolid, T.serial FROM tolid_generate T"
                       " LEFT JOIN stock_part P ON P.number = T.part AND P.company = T.company"
                       " LEFT JOIN stock_stock S ON S.serial = T.stock AND S.company = T.company"
                       " LEFT JOIN center C ON C.center_code = T.center AND C.company = T.company"
                       " WHERE T.company = ? ORDER BY T.serial"),
        {company});
}

std::vector<card_line> formula_card_lines(db::connection& conn, const QString& part, const QString& quantity,
                                          int company) {
    const db::decimal units = db::read_decimal(quantity);
    std::vector<card_line> lines;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT M.part, P.name, M.stock, S.name, M.quantity, M.fee, M.amount"
                                   " FROM tolid_product_mavad M"
                                   " JOIN tolid_product H ON H.serial = M.serial AND H.company = M.company"
                                   " LEFT JOIN stock_part P ON P.number = M.part AND P.company = M.company"
                                   " LEFT JOIN stock_stock S ON S.serial = M.stock AND S.company = M.company"
                                   " WHERE H.company = ? AND H.part = ? ORDER BY H.serial, M.radif"),
                    {company, part.trimmed()})
             .rows()) {
        card_line l{trimmed_text(r[0]), trimmed_text(r[1]), trimmed_text(r[2]), trimmed_text(r[3]), {}, {}, {}, false};
        if (!l.is_line())
            continue;
        l.quantity = db::plain_text((units * db::decimal::from_variant(r[4])).rounded(6));
        l.fee = db::plain_text(db::decimal::from_variant(r[5]).rounded(2));
        l.amount = db::plain_text((units * db::decimal::from_variant(r[6])).rounded(2));
        lines.push_back(l);
    }
    return lines;
}

// --- checks -------------------------------------------------------------

bool stored_card_final(db::connection& conn, qint64 serial, int company) {
    return conn.scalar(QStringLiteral("SELECT final FROM tolid_generate WHERE company = ? AND serial = ?"),
                       {company, serial})
               .toInt() == 1;
}

namespace {

// The product whose formula a card copies; "0" (none) without a product.
QString card_formula_part(const card_screen& s) {
    return s.part_name.trimmed().isEmpty() ? QStringLiteral("0") : s.part_code.trimmed();
}

}  // namespace

db::sent_statement card_formula_head_read(db::connection& conn, const card_screen& s, int company) {
    return {QStringLiteral("SELECT tamam, amal, sarbar, astah, sayar, mali, mavad FROM tolid_product"
                           " WHERE company = ? AND part = ? ORDER BY serial") +
                conn.sql().top(1),
            {company, card_formula_part(s)}};
}

namespace {

// The stored dates a card's date is held against: the cards before and
// after a card saved before, or the last card for a new one.
std::vector<db::sent_statement> date_order_reads(db::connection& conn, bool is_new, qint64 loaded_serial, int company) {
    if (is_new)
        return {{QStringLiteral("SELECT date FROM tolid_generate WHERE company = ? ORDER BY serial DESC") +
                     conn.sql().top(1),
                 {company}}};
    const QString by_number =
        QStringLiteral("SELECT date FROM tolid_generate WHERE company = ? AND tolid = ? ORDER BY serial") +
        conn.sql().top(1);
    return {{by_number, {company, loaded_serial - 1}}, {by_number, {company, loaded_serial + 1}}};
}

// The refusal of the card's date by what date_order_reads() read.
std::optional<browse::refusal> date_order_refusal(const card_screen& s, bool is_new, std::span<const db::row_set> rows) {
    const QString date = s.date;
    auto stored = [](const db::row_set& r) -> std::optional<QString> {
        if (r.record_count() == 0)
            return std::nullopt;
        return date_or_empty(r.field(0));
    };
    if (!is_new) {
        if (auto before = stored(rows[0]); before && *before > date)
            return refusal(card_texts::previous_later, card_texts::date_order, "MDATE");
        if (auto after = stored(rows[1]); after && *after < date)
            return refusal(card_texts::next_earlier, card_texts::date_order, "MDATE");
        return std::nullopt;
    }
    const QString last_date = stored(rows[0]).value_or(calendar::empty_date);
    if (last_date > date)
        return refusal(card_texts::last_later, card_texts::date_order_new, "MDATE");
    return std::nullopt;
}

}  // namespace

std::optional<browse::refusal> check_card_entries(db::connection& conn, const card_screen& s, bool is_new,
                                                  qint64 loaded_serial, int company) {
    using namespace card_texts;
    if (!is_new && stored_card_final(conn, loaded_serial, company))
        return refusal(card_final, not_saved);
    if (!db::read_decimal(s.darsad).is_zero() && !s.period_start && !s.period_end)
        return refusal(percent_without_period, not_saved, "mdarsad");
    if (blank_or_zero(s.quantity) && blank_or_zero(s.pert))
        return refusal(no_quantity, no_quantity_last, "mquantity");
    if (is_empty_date(s.date))
        return refusal(no_date, not_saved, "MDATE");
    if (!is_empty_date(s.expire_date) && s.date > s.expire_date)
        return refusal(date_after_expiry, not_saved, "MDATE");
    if (s.part_name.trimmed().isEmpty())
        return refusal(no_product, not_saved, "part_list");
    if (s.stock_name.trimmed().isEmpty())
        return refusal(no_store, not_saved, "stock_list");
    if (!blank_or_zero(s.pert) && s.stock_pert_name.trimmed().isEmpty())
        return refusal(no_waste_store, not_saved, "stock_pert_list");
    if (s.center_name.trimmed().isEmpty())
        return refusal(no_center, not_saved, "center_list");
    return std::nullopt;
}

std::vector<db::sent_statement> card_date_reads(db::connection& conn, bool is_new, qint64 loaded_serial,
                                                bool control_date, int company) {
    if (!control_date)
        return {};
    return date_order_reads(conn, is_new, loaded_serial, company);
}

std::optional<browse::refusal> check_card_read(const card_screen& s, bool is_new, bool control_date,
                                               std::span<const db::row_set> read) {
    if (!control_date)
        return std::nullopt;
    return date_order_refusal(s, is_new, read);
}

std::optional<browse::refusal> check_card(db::connection& conn, const card_screen& s, bool is_new,
                                          qint64 loaded_serial, bool control_date, int company) {
    if (auto refused = check_card_entries(conn, s, is_new, loaded_serial, company))
        return refused;
    return check_card_read(s, is_new, control_date,
                           conn.query_together(card_date_reads(conn, is_new, loaded_serial, control_date, company)));
}

std::optional<browse::refusal> check_card_inside(db::connection& conn, qint64 serial, bool is_new, int company) {
    if (!is_new && stored_card_final(conn, serial, company))
        return refusal(card_texts::card_final, card_texts::not_saved);
    return std::nullopt;
}

std::optional<QString> check_card_delete(db::connection& conn, qint64 serial, int company) {
    const db::row_set r = conn.query(
        QStringLiteral("SELECT final, stock_rasead, stock_haval FROM tolid_generate WHERE company = ? AND serial = ?"),
        {company, serial});
    if (r.record_count() == 0)
        return card_texts::gone;
    if (r.field(0).toInt() == 1)
        return card_texts::final_delete;
    if (!db::decimal::from_variant(r.field(1)).is_zero() || !db::decimal::from_variant(r.field(2)).is_zero())
        return card_texts::has_store_documents;
    return std::nullopt;
}

// --- writing ------------------------------------------------------------

namespace {

// Whether a figure written into a numeric column reads back as itself: the
// server keeps every digit, the embedded database those of a value of at
// most 15 significant digits (of which its units are a bound).
bool kept_exactly(const db::decimal& d, db::backend kind) {
    if (kind == db::backend::postgres)
        return true;
    constexpr qint64 exact_units = 1'000'000'000'000'000;
    const std::optional<qint64> units = d.small_units();
    return units && *units < exact_units && *units > -exact_units;
}

}  // namespace

namespace {

// The card's head row in the columns of card_columns(), but for the standard
// costs its formula gives (standard, then each of standard_elements), which
// the caller adds.
QVariantList card_values(const card_screen& s, qint64 serial, int company, const QString& standard,
                         const QVariant& rasead, const QVariant& haval) {
    const db::decimal darsad = db::read_decimal(s.darsad).rounded(2);
    const int choice = darsad.is_zero() ? 0 : s.period_start ? 1 : s.period_end ? 2 : 0;
    auto code_or_zero = [](const QString& shown, const QString& code) {
        return shown.trimmed().isEmpty() ? QStringLiteral("0") : code.trimmed();
    };
    const QString machine = code_or_zero(s.machine_name, s.machine_code);
    const QString part = card_formula_part(s);

    QVariantList values{serial,
                        serial,
                        company,
                        db::read_decimal(s.program).rounded(0).to_string(0),
                        0,
                        db::read_decimal(s.quantity).rounded(0).to_string(0),
                        db::read_decimal(s.pert).rounded(0).to_string(0),
                        s.date,
                        s.attach.trimmed(),
                        code_or_zero(s.center_name, s.center_code),
                        code_or_zero(s.projeh_name, s.projeh_code),
                        db::read_decimal(machine).rounded(0).to_string(0),
                        part,
                        0,
                        code_or_zero(s.stock_name, s.stock_code),
                        standard,
                        code_or_zero(s.stock_pert_name, s.stock_pert_code),
                        s.gharar.trimmed(),
                        is_empty_date(s.expire_date) ? calendar::empty_date : s.expire_date,
                        s.lot_number.trimmed(),
                        int(s.batel),
                        s.description.trimmed(),
                        choice,
                        int(s.control_green),
                        int(s.control_red),
                        s.doreh.trimmed(),
                        darsad.to_string(2),
                        rasead,
                        haval};
    return values;
}

// The columns of card_values(), then the standard costs of the formula.
const QStringList& card_columns() {
    static const QStringList all = [] {
        QStringList all{QStringLiteral("serial"),     QStringLiteral("tolid"),       QStringLiteral("company"),
                        QStringLiteral("program"),    QStringLiteral("amount"),      QStringLiteral("quantity"),
                        QStringLiteral("pert"),       QStringLiteral("date"),        QStringLiteral("attach"),
                        QStringLiteral("center"),     QStringLiteral("projeh"),      QStringLiteral("machine"),
                        QStringLiteral("part"),       QStringLiteral("final"),       QStringLiteral("stock"),
                        QStringLiteral("standard"),   QStringLiteral("stock_pert"),  QStringLiteral("gharar"),
                        QStringLiteral("expire_date"), QStringLiteral("lot_number"), QStringLiteral("batel"),
                        QStringLiteral("description"), QStringLiteral("choice"),     QStringLiteral("control_green"),
                        QStringLiteral("control_red"), QStringLiteral("doreh"),      QStringLiteral("darsad"),
                        QStringLiteral("stock_rasead"), QStringLiteral("stock_haval")};
        for (const char* element : standard_elements)
            all << QString::fromLatin1(element) + QStringLiteral("_s");
        return all;
    }();
    return all;
}

// Whether the screen's line `l` shows a line written so, as the grid shows a
// stored line (card_of).
bool line_shows(const card_line& l, const QString& code, const QString& stock, const db::decimal& quantity,
                const db::decimal& fee, const db::decimal& amount, bool added, db::backend kind) {
    return l.added == added && l.part == code && l.stock_code == stock && kept_exactly(quantity, kind) &&
           kept_exactly(fee, kind) && kept_exactly(amount, kind) && db::is_plain_text(l.quantity, quantity) &&
           db::is_plain_text(l.fee, fee) && db::is_plain_text(l.amount, amount);
}

}  // namespace

bool stored_lines_shown(const card_screen& s, const db::row_set& stored, db::backend kind) {
    if (std::size_t(stored.record_count()) != s.lines.size())
        return false;
    const int part = stored.column_index(QStringLiteral("part")), stock = stored.column_index(QStringLiteral("stock")),
              quantity = stored.column_index(QStringLiteral("quantity")), fee = stored.column_index(QStringLiteral("fee")),
              amount = stored.column_index(QStringLiteral("amount")), adding = stored.column_index(QStringLiteral("adding")),
              radif = stored.column_index(QStringLiteral("radif"));
    if (std::min({part, stock, quantity, fee, amount, adding, radif}) < 0)
        return false;
    std::vector<const QVariantList*> rows;
    for (const QVariantList& r : stored.rows())
        rows.push_back(&r);
    std::sort(rows.begin(), rows.end(),
              [radif](const QVariantList* a, const QVariantList* b) { return a->at(radif).toInt() < b->at(radif).toInt(); });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QVariantList& r = *rows[i];
        if (r.at(radif).toInt() != int(i) ||
            !line_shows(s.lines[i], trimmed_text(r.at(part)), trimmed_text(r.at(stock)),
                        db::decimal::from_variant(r.at(quantity)), db::decimal::from_variant(r.at(fee)),
                        db::decimal::from_variant(r.at(amount)), r.at(adding).toInt() != 0, kind))
            return false;
    }
    return true;
}

bool write_card(db::connection& conn, const card_screen& s, const db::row_set& head, qint64 serial, int company,
                bool is_new) {
    // What the replaced row keeps: the store documents made from it name it.
    QVariant rasead = 0, haval = 0;
    if (!is_new) {
        const db::row_set old = conn.query(
            QStringLiteral("SELECT stock_rasead, stock_haval FROM tolid_generate WHERE company = ? AND serial = ?"),
            {company, serial});
        if (old.record_count() > 0) {
            rasead = db::decimal::from_variant(old.field(0)).to_string(0);
            haval = db::decimal::from_variant(old.field(1)).to_string(0);
        }
        conn.exec(QStringLiteral("DELETE FROM tolid_generate WHERE company = ? AND serial = ?"), {company, serial});
    }

    const QString part = card_formula_part(s);
    const bool has_head = head.record_count() > 0;
    const db::decimal standard = has_head ? db::decimal::from_variant(head.field(0)).rounded(0) : db::decimal();
    QVariantList values = card_values(s, serial, company, standard.to_string(2), rasead, haval);
    for (int i = 0; i < int(standard_elements.size()); ++i)
        values << (has_head ? db::decimal::from_variant(head.field(i + 1)).to_string(6) : QStringLiteral("0"));
    // Lines left under the number by an older program are not the new
    // card's. The server removes them in the statement that writes the
    // header, one trip under the numbering lock instead of three (the
    // tables differ, so the statement's parts need no order among them).
    // The statements are the same at every save: made at the first, the
    // embedded database's header write then the server's.
    static const std::array<QString, 4> statements = [] {
        const QStringList& all = card_columns();
        QStringList marks;
        for (qsizetype i = 0; i < all.size(); ++i)
            marks << QStringLiteral("?");
        const QString insert = QStringLiteral("INSERT INTO tolid_generate (") + all.join(u',') +
                               QStringLiteral(") VALUES (") + marks.join(u',') + QStringLiteral(")");
        QStringList removes, lines_gone;
        for (const char* t : {"tolid_generate_mavad", "tolid_generate_pert"}) {
            removes << QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) +
                           QStringLiteral(" WHERE company = ? AND serial = ?");
            lines_gone << QString::fromLatin1(t) + QStringLiteral("_gone AS (") + removes.back() + u')';
        }
        return std::array<QString, 4>{removes[0], removes[1], insert,
                                      QStringLiteral("WITH ") + lines_gone.join(QStringLiteral(", ")) + u' ' + insert};
    }();
    const bool on_server = conn.kind() == db::backend::postgres;
    QVariantList params;
    if (on_server) {
        params.reserve(4 + values.size());
        params << company << serial << company << serial;
        params += values;
    } else {
        for (const QString& remove : {statements[0], statements[1]})
            conn.exec(remove, {company, serial});
        params = std::move(values);
    }
    // On the server it goes with the next statement: the lines' writes, or
    // the save's log row and COMMIT.
    conn.exec_with_next(on_server ? statements[3] : statements[2], params);

    // Prepared once: a card may carry tens of thousands of lines. A card
    // without lines prepares nothing: preparing costs the server two round
    // trips under the numbering lock, and the embedded database the build
    // of the table's rounding trigger.
    std::optional<db::statement> insert_line;
    int line_radif = 0;
    // Each line written is held against the screen's line of its place, as
    // the grid shows a stored line (card_of): once one differs, the card is
    // shown again from what was stored.
    bool as_shown = true;
    const db::backend kind = conn.kind();
    const auto shows = [&](const QString& code, const QString& stock, const db::decimal& quantity,
                           const db::decimal& fee, const db::decimal& amount, bool added) {
        if (!as_shown)
            return;
        const std::size_t at = std::size_t(line_radif);
        as_shown = at < s.lines.size() && line_shows(s.lines[at], code, stock, quantity, fee, amount, added, kind);
    };
    // The figures come rounded to their columns' places.
    const auto write_line = [&](const QString& code, const QString& stock, const db::decimal& quantity,
                                const db::decimal& fee, const db::decimal& amount, bool added) {
        if (!insert_line)
            insert_line.emplace(conn, QStringLiteral("INSERT INTO tolid_generate_mavad (serial, company, part, stock, "
                                                     "quantity, fee, amount, adding, date, radif) "
                                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        shows(code, stock, quantity, fee, amount, added);
        insert_line->exec({serial, company, code, stock, quantity.to_string(6), fee.to_string(2), amount.to_string(2),
                           int(added), s.date, line_radif++});
    };
    // The formula's lines are found through its head: without one the card
    // has none of them. Each is written from the formula's exact figures
    // times the card's quantity, as formula_card_lines makes them, without
    // the names the card does not keep and no figure written out twice.
    if (has_head) {
        const db::decimal card_units = db::read_decimal(s.quantity);
        for (const QVariantList& r :
             conn.query(QStringLiteral("SELECT M.part, M.stock, M.quantity, M.fee, M.amount FROM tolid_product_mavad M"
                                       " JOIN tolid_product H ON H.serial = M.serial AND H.company = M.company"
                                       " WHERE H.company = ? AND H.part = ? ORDER BY H.serial, M.radif"),
                        {company, part.trimmed()})
                 .rows()) {
            const QString code = trimmed_text(r[0]);
            if (code.isEmpty())
                continue;
            write_line(code, trimmed_text(r[1]), (card_units * db::decimal::from_variant(r[2])).rounded(6),
                       db::decimal::from_variant(r[3]).rounded(2),
                       (card_units * db::decimal::from_variant(r[4])).rounded(2), false);
        }
    }
    for (const card_line& l : s.lines)
        if (l.added && l.is_line()) {
            const db::decimal quantity = db::read_decimal(l.quantity), fee = db::read_decimal(l.fee);
            write_line(l.part.trimmed(), l.stock_code.trimmed(), quantity.rounded(6), fee.rounded(2),
                       (quantity * fee).rounded(2), true);
        }
    as_shown = as_shown && std::size_t(line_radif) == s.lines.size();
    if (!has_head)
        return as_shown;
    const db::decimal units = db::read_decimal(s.quantity);
    int radif = 0;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT W.part, W.quantity FROM tolid_product_pert W"
                                   " JOIN tolid_product H ON H.serial = W.serial AND H.company = W.company"
                                   " WHERE H.company = ? AND H.part = ? ORDER BY H.serial, W.radif"),
                    {company, part})
             .rows()) {
        if (trimmed_text(r[0]).isEmpty())
            continue;
        conn.exec(QStringLiteral("INSERT INTO tolid_generate_pert (serial, company, part, quantity, radif)"
                                 " VALUES (?, ?, ?, ?, ?)"),
                  {serial, company, trimmed_text(r[0]), (units * db::decimal::from_variant(r[1])).rounded(6).to_string(6), radif++});
    }
    return as_shown;
}

namespace {

// The statement new_card_in_one_trip() sends, with or without the date
// order: made once, the same at every save.
const QString& whole_card_sql(bool control_date, bool copies_lines) {
    static const std::array<QString, 4> made = [] {
        // The texts of the card's text columns; every other value is a
        // number, cast so that the server reads it as one in a SELECT.
        static const QStringList text_columns{
            QStringLiteral("date"),        QStringLiteral("attach"),     QStringLiteral("center"),
            QStringLiteral("projeh"),      QStringLiteral("part"),       QStringLiteral("stock"),
            QStringLiteral("stock_pert"),  QStringLiteral("gharar"),     QStringLiteral("expire_date"),
            QStringLiteral("lot_number"),  QStringLiteral("description"), QStringLiteral("doreh")};
        const QStringList& columns = card_columns();
        QStringList values;
        for (const QString& c : columns) {
            if (c == QLatin1String("serial") || c == QLatin1String("tolid"))
                values << QStringLiteral("n.serial");
            else if (c == QLatin1String("standard"))
                values << QStringLiteral("coalesce(round(H.tamam), 0)");
            else if (c.endsWith(QLatin1String("_s")))
                values << QStringLiteral("coalesce(H.") + c.chopped(2) + QStringLiteral(", 0)");
            else
                values << (text_columns.contains(c) ? QStringLiteral("CAST(? AS TEXT)")
                                                    : QStringLiteral("CAST(? AS NUMERIC)"));
        }
        // The card, numbered the largest plus one under the lock the trip
        // takes, its standard costs copied from its product's first formula,
        // and, where the company keeps its cards in date order, written only
        // when the last card's date is not later than its own (compared as
        // the window compares them, character by character); the lines an
        // older program left under its number removed; the formula's
        // material and waste lines copied as write_card() copies them, each
        // figure times the card's quantity and rounded to its column, half
        // away from zero as the server's numeric rounds. Each part reads the
        // rows as they stood before the statement, so the removal never
        // meets the lines it writes.
        const QString head = QStringLiteral(
            "WITH L AS (SELECT serial, date FROM tolid_generate WHERE serial IS NOT NULL AND (company = ?) "
            "ORDER BY serial DESC LIMIT 1), "
            "H AS (SELECT tamam, amal, sarbar, astah, sayar, mali, mavad FROM tolid_product WHERE company = ? AND "
            "part = ? ORDER BY serial LIMIT 1), "
            "card AS (INSERT INTO tolid_generate (") + columns.join(u',') + QStringLiteral(") SELECT ") +
            values.join(u',') +
            QStringLiteral(" FROM (SELECT coalesce((SELECT serial FROM L), 0) + 1 AS serial) AS n LEFT JOIN H ON 1 = 1");
        const QString date_order =
            QStringLiteral(" WHERE coalesce((SELECT date FROM L), ?) COLLATE \"C\" <= CAST(? AS TEXT) COLLATE \"C\"");
        // A card whose screen shows no line of the formula is written so only
        // while its formula has none: the statement then copies none, and
        // costs the server no writing into the line tables.
        const QString no_lines = QStringLiteral(
            "NOT EXISTS (SELECT 1 FROM tolid_product_mavad M JOIN tolid_product F ON F.serial = M.serial AND "
            "F.company = M.company WHERE F.company = ? AND F.part = ? AND btrim(M.part) <> '') AND NOT EXISTS "
            "(SELECT 1 FROM tolid_product_pert W JOIN tolid_product F ON F.serial = W.serial AND F.company = "
            "W.company WHERE F.company = ? AND F.part = ? AND btrim(W.part) <> '')");
        QString rest = QStringLiteral(" RETURNING serial)");
        for (const char* t : {"tolid_generate_mavad", "tolid_generate_pert"})
            rest += QStringLiteral(", ") + QString::fromLatin1(t) + QStringLiteral("_gone AS (DELETE FROM ") +
                    QString::fromLatin1(t) + QStringLiteral(" WHERE company = ? AND serial IN (SELECT serial FROM card))");
        const QString card_only = rest + QStringLiteral(" SELECT serial, ") + db::keep_in_trip(QStringLiteral("serial")) +
                                  QStringLiteral(" FROM card");
        const QString units = QStringLiteral("CAST(? AS NUMERIC)");
        rest += QStringLiteral(
                    ", mavad AS (INSERT INTO tolid_generate_mavad (serial, company, part, stock, quantity, fee, "
                    "amount, adding, date, radif) SELECT card.serial, M.company, btrim(M.part), "
                    "coalesce(btrim(M.stock), ''), round(") +
                units + QStringLiteral(" * coalesce(M.quantity, 0), 6), round(coalesce(M.fee, 0), 2), round(") +
                units +
                QStringLiteral(" * coalesce(M.amount, 0), 2), 0, CAST(? AS TEXT), row_number() OVER (ORDER BY "
                               "F.serial, M.radif) - 1 FROM card, tolid_product_mavad M JOIN tolid_product F ON "
                               "F.serial = M.serial AND F.company = M.company WHERE F.company = ? AND F.part = ? AND "
                               "btrim(M.part) <> '')");
        rest += QStringLiteral(
                    ", pert AS (INSERT INTO tolid_generate_pert (serial, company, part, quantity, radif) SELECT "
                    "card.serial, W.company, btrim(W.part), round(") +
                units +
                QStringLiteral(" * coalesce(W.quantity, 0), 6), row_number() OVER (ORDER BY F.serial, W.radif) - 1 "
                               "FROM card, tolid_product_pert W JOIN tolid_product F ON F.serial = W.serial AND "
                               "F.company = W.company WHERE F.company = ? AND F.part = ? AND btrim(W.part) <> '')");
        rest += QStringLiteral(" SELECT serial, ") + db::keep_in_trip(QStringLiteral("serial")) +
                QStringLiteral(" FROM card");
        return std::array<QString, 4>{head + QStringLiteral(" WHERE ") + no_lines + card_only,
                                      head + date_order + QStringLiteral(" AND ") + no_lines + card_only, head + rest,
                                      head + date_order + rest};
    }();
    return made[(copies_lines ? 2 : 0) + (control_date ? 1 : 0)];
}

}  // namespace

std::optional<db::sent_statement> new_card_in_one_trip(const card_screen& s, int company, bool control_date) {
    // Lines added on the card are written as write_card() writes them.
    if (std::any_of(s.lines.begin(), s.lines.end(), [](const card_line& l) { return l.added && l.is_line(); }))
        return std::nullopt;
    const QString part = card_formula_part(s);
    const QVariantList values = card_values(s, 0, company, QString(), 0, 0);
    // The values in the order their marks stand in whole_card_sql().
    const QStringList& columns = card_columns();
    QVariantList params{company, company, part};  // the last card, the formula's head
    params.reserve(64);
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString& c = columns[i];
        if (c != QLatin1String("serial") && c != QLatin1String("tolid") && c != QLatin1String("standard"))
            params << values.at(i);
    }
    if (control_date)
        params << calendar::empty_date << s.date;
    const bool copies_lines = !s.lines.empty();
    if (!copies_lines)
        params << company << part.trimmed() << company << part;  // no formula line to copy
    params << company << company;                                // the lines left under its number
    if (copies_lines) {
        const QString units = db::read_decimal(s.quantity).to_string();
        params << units << units << s.date << company << part.trimmed();  // its material lines
        params << units << company << part;                               // its waste lines
    }
    return db::sent_statement{whole_card_sql(control_date, copies_lines), params};
}

void erase_card(db::connection& conn, qint64 serial, int company) {
    // The card numbers move by the stored card's number, whatever the
    // number box was edited to.
    const QVariant number =
        conn.scalar(QStringLiteral("SELECT tolid FROM tolid_generate WHERE company = ? AND serial = ?"), {company, serial});
    conn.exec(QStringLiteral("DELETE FROM tolid_generate WHERE company = ? AND serial = ?"), {company, serial});
    for (const char* t : card_line_tables)
        conn.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) +
                      QStringLiteral(" WHERE company = ? AND serial = ?"),
                  {company, serial});
    conn.exec(QStringLiteral("UPDATE tolid_generate SET serial = serial - 1 WHERE company = ? AND serial > ?"),
              {company, serial});
    for (const char* t : card_line_tables)
        conn.exec(QStringLiteral("UPDATE ") + QString::fromLatin1(t) +
                      QStringLiteral(" SET serial = serial - 1 WHERE company = ? AND serial > ?"),
                  {company, serial});
    if (!number.isNull())
        conn.exec(QStringLiteral("UPDATE tolid_generate SET tolid = tolid - 1 WHERE company = ? AND tolid > ?"),
                  {company, number.toLongLong()});
}

void write_card_review_mark(db::connection& conn, qint64 serial, bool red, bool checked, int company) {
    const db::sent_statement write = card_review_mark_write(serial, red, checked, company);
    conn.exec(write.sql, write.params);
}

db::sent_statement card_review_mark_write(qint64 serial, bool red, bool checked, int company) {
    return {QStringLiteral("UPDATE tolid_generate SET ") +
                (red ? QStringLiteral("control_red") : QStringLiteral("control_green")) +
                QStringLiteral(" = ? WHERE company = ? AND serial = ?"),
            {int(checked), company, serial}};
}

// --- the pickers' rows --------------------------------------------------

db::row_set card_products(db::connection& conn, int company) {
    return conn.query(QStringLiteral("SELECT DISTINCT F.part AS number, P.name, P.unit FROM tolid_product F"
                                     " JOIN stock_part P ON P.number = F.part AND P.company = F.company"
                                     " WHERE F.company = ? ORDER BY P.name"),
                      {company});
}

db::row_set production_centers(db::connection& conn, int company) {
    return conn.query(QStringLiteral("SELECT DISTINCT C.center_code, C.center_name FROM center C"
                                     " JOIN center_list_tolid L ON L.center = C.center_code AND L.company = C.company"
                                     " WHERE C.company = ? AND L.no = 3 ORDER BY C.center_name"),
                      {company});
}

db::row_set card_machines(db::connection& conn, int company) {
    return conn.query(QStringLiteral("SELECT serial, name, number FROM tolid_machine WHERE company = ? ORDER BY name"),
                      {company});
}

db::row_set card_contracts(db::connection& conn, int company) {
    const QString person_name = conn.sql().concat(
        {QStringLiteral("coalesce(P.family, '')"), QStringLiteral("' '"), QStringLiteral("coalesce(P.name, '')"),
         QStringLiteral("' '"), QStringLiteral("coalesce(P.laghab, '')")});
    return conn.query(QStringLiteral("SELECT G.number, ") + person_name +
                          QStringLiteral(" AS person_name, G.mozoh, G.date FROM gharar_sanad G"
                                         " LEFT JOIN file_person P ON P.serial = G.person AND P.company = G.company"
                                         " WHERE G.company = ? ORDER BY G.number"),
                      {company});
}

}  // namespace production
