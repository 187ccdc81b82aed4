/*
 * Describes the production programme and the monthly programme as sheet_kind values, and runs the
 * queries behind their lists and drop-downs. The generic sheet code follows each description to
 * read, check and store a sheet, calling its check_header and derive at a save and its complete
 * after a read. Results are read by position or by column name elsewhere, so the select lists and
 * the column order are part of what callers rely on.
 */
#include "production/daily/programme_record.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"

namespace production {

namespace {

// Builds an SQL expression, not a name. Each part is coalesced because a null would make the whole
// joined text null in standard SQL. The trim removes outer blanks only: a name alone comes out
// clean, but family and laghab without a name keep two blanks between them.
QString full_name(const db::dialect& d, const QString& alias) {
    return QStringLiteral("trim(") +
           d.concat({QStringLiteral("coalesce(") + alias + QStringLiteral(".family, '')"), QStringLiteral("' '"),
                     QStringLiteral("coalesce(") + alias + QStringLiteral(".name, '')"), QStringLiteral("' '"),
                     QStringLiteral("coalesce(") + alias + QStringLiteral(".laghab, '')")}) +
           QStringLiteral(")");
}

// The part code has to stay first, since the line checks and the blank-row test look at cell 0.
std::vector<sheet_column> product_lines() {
    return {{QStringLiteral("part"), cell_kind::text},
            {QStringLiteral("part_name"), cell_kind::shown},
            {QStringLiteral("quantity"), cell_kind::quantity}};
}

}  // namespace

// The code is compared as trimmed text. A partner without a no_person gets 0.
std::optional<partner> find_partner(db::connection& conn, const QString& serial, int company) {
    const db::row_set r =
        conn.query(QStringLiteral("SELECT F.serial, ") + full_name(conn.sql(), QStringLiteral("F")) +
                       QStringLiteral(", coalesce(F.no_person, 0) FROM file_person F WHERE F.company = ? AND F.serial = ?"),
                   {company, serial.trimmed()});
    if (r.record_count() == 0)
        return std::nullopt;
    return partner{r.field(0).toString().trimmed(), r.field(1).toString().trimmed(), r.field(2).toInt()};
}

// Built once on the first call and kept until the program ends, so the reference that a
// sheet_document stores stays valid.
const sheet_kind& program_sheet() {
    static const sheet_kind k = [] {
        sheet_kind k;
        k.table = QStringLiteral("tolid_program");
        k.header = {{QStringLiteral("date"), cell_kind::date},       {QStringLiteral("person"), cell_kind::text},
                    {QStringLiteral("attach"), cell_kind::text},     {QStringLiteral("gharar"), cell_kind::text},
                    {QStringLiteral("factory"), cell_kind::text},    {QStringLiteral("date_expire"), cell_kind::date}};
        k.lines = product_lines();
        // The first grid row is stored with radif 0; the monthly programme starts at 1.
        k.radif_base = 0;
        k.log_text = program_log_text;
        k.check_header = [](db::connection& conn, const sheet_screen& s,
                            int company) -> std::optional<sheet_refusal> {
            // Any contract of that number passes, final or not.
            const QString gharar = s.value(QStringLiteral("gharar")).trimmed();
            // The contract is optional, so an empty one is not looked up. The focus name is that
            // of the window's contract box, not of the column.
            if (!gharar.isEmpty() &&
                conn.scalar(QStringLiteral("SELECT count(*) FROM gharar_sanad WHERE company = ? AND number = ?"),
                            {company, gharar})
                        .toLongLong() == 0)
                return sheet_refusal{contract_unknown, QStringLiteral("mgharar")};
            return std::nullopt;
        };
        k.complete = [](db::connection& conn, sheet_screen& s, int company) {
            const auto p = find_partner(conn, s.value(QStringLiteral("person")), company);
            // person_name and no_person are not among the header columns, so write_sheet() never
            // stores them; they only travel to the screen.
            s.header[QStringLiteral("person_name")] = p ? p->name : QString();
            s.header[QStringLiteral("no_person")] = p ? QString::number(p->no_person) : QStringLiteral("0");
            // A code that finds no partner is emptied too, so the screen does not carry a code
            // without a name.
            if (!p)
                s.header[QStringLiteral("person")] = QString();
        };
        return k;
    }();
    return k;
}

const sheet_kind& program_month_sheet() {
    static const sheet_kind k = [] {
        sheet_kind k;
        k.table = QStringLiteral("tolid_program_month");
        k.header = {{QStringLiteral("month"), cell_kind::text}, {QStringLiteral("attach"), cell_kind::text}};
        k.lines = product_lines();
        k.radif_base = 1;
        k.log_text = program_month_log_text;
        k.derived = QStringLiteral("num_month");
        // Gives the number as text, which write_sheet() stores as a whole number. The check below
        // refuses a month numbered 0, so a checked sheet gets a real one.
        k.derive = [](const sheet_screen& s) { return QString::number(month_number(s.value(QStringLiteral("month")))); };
        k.check_header = [](db::connection&, const sheet_screen& s, int) -> std::optional<sheet_refusal> {
            // A text that is no month's name is no month.
            if (month_number(s.value(QStringLiteral("month"))) == 0)
                return sheet_refusal{no_month, {}};
            return std::nullopt;
        };
        return k;
    }();
    return k;
}

db::row_set contract_list(db::connection& conn, int company) {
    // The left join keeps a contract whose person is not found, with an empty name, where an inner
    // join would drop it from the list.
    return conn.query(QStringLiteral("SELECT G.mozoh, coalesce(") + full_name(conn.sql(), QStringLiteral("F")) +
                          QStringLiteral(", '') AS person_name, G.date, G.number FROM gharar_sanad G"
                                         " LEFT JOIN file_person F ON F.serial = G.person AND F.company = G.company"
                                         " WHERE G.company = ? AND G.final = '1' ORDER BY ") +
                          conn.sql().code(QStringLiteral("G.number")),
                      {company});
}

db::row_set product_parts(db::connection& conn, int company) {
    // EXISTS lists a part once however many tolid_product rows it has; a join would repeat it for
    // each. programme_parts() reads number, name, active and active_product by position, so new
    // columns belong at the end.
    return conn.query(QStringLiteral("SELECT P.number, P.name, P.unit, P.tabag, P.band, P.active, P.active_product"
                                     " FROM stock_part P WHERE P.company = ? AND EXISTS (SELECT 1 FROM tolid_product F"
                                     " WHERE F.company = P.company AND F.part = P.number) ORDER BY ") +
                          conn.sql().code(QStringLiteral("P.number")),
                      {company});
}

db::row_set program_list(db::connection& conn, int company, bool by_factory) {
    // The header is repeated on each line, so DISTINCT folds a programme of four lines into one
    // row. Both sort columns are in the select list, as some databases require with DISTINCT. A
    // programme without a matching partner is left out.
    return conn.query(QStringLiteral("SELECT DISTINCT T.serial, T.date, T.person, T.attach, T.factory, ") +
                          full_name(conn.sql(), QStringLiteral("F")) +
                          // The programme's lines lead and each finds its person by index: the
                          // embedded database, without statistics, could otherwise walk every
                          // partner of a large company (CROSS JOIN keeps its order there).
                          QStringLiteral(" AS person_name FROM tolid_program T CROSS JOIN file_person F"
                                         " WHERE F.serial = T.person AND F.company = T.company"
                                         " AND T.company = ? ORDER BY ") +
                          (by_factory ? QStringLiteral("T.factory") : QStringLiteral("T.serial")),
                      {company});
}

db::row_set program_month_list(db::connection& conn, int company) {
    // Needs no partner, so unlike program_list() it drops no programme; DISTINCT again folds the
    // lines.
    return conn.query(QStringLiteral("SELECT DISTINCT serial, month, attach FROM tolid_program_month"
                                     " WHERE company = ? ORDER BY serial"),
                      {company});
}

}  // namespace production
