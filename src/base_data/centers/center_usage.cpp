/*
 * Looks a centre code up in one table after another and answers with the notice of the first place
 * that holds it. Each place is a probe, a closure that runs one SELECT and returns a notice or
 * nothing; two fixed lists hold them, one for any use and one for documents whose flag is set.
 * Both public functions pass their list to `first_use`, which trims the code and stops at the
 * first answer, so the order of a list decides which notice is given. Nothing is written and no
 * lock is taken here, so an answer holds only as long as the caller's own transaction protects it.
 */
#include "base_data/centers/center_usage.h"

#include "base_data/centers/center_tables.h"
#include "base_data/centers/center_texts.h"
#include "platform/db/connection.h"

#include <functional>
#include <map>
#include <vector>

namespace centers {
namespace {

// The first row of a statement, read as "SELECT columns FROM source WHERE
// condition" with the condition's values bound in order.
struct first_row {
    // The readers below take whichever row the cursor stands on, which `look` leaves at the first.
    db::row_set rows;
    // Has to be asked before `text` or `kind`, since a search without a match still returns a
    // `first_row`.
    bool found() const { return rows.record_count() > 0; }
    // `column` is the position in the SELECT list, counted from 0. Trimming keeps stored padding
    // out of the notice.
    QString text(int column) const { return rows.field(column).toString().trimmed(); }
    // A kind that reads as 0 matches no notice map here, as their keys begin at 1, and so takes
    // the `other` text.
    int kind(int column) const { return rows.field(column).toInt(); }
};

// Columns, source and condition are pasted into the statement as they are, so they must be fixed
// text of the program; what the user typed may come in only through `values`, in the order of the
// question marks. There is no ORDER BY: when several rows match, the database chooses which one
// gives its number to the notice.
first_row look(db::connection& conn, const QString& columns, const QString& source, const QString& condition,
               const QVariantList& values) {
    first_row r;
    // The row limit is worded by the connection's SQL dialect and closes the statement, so
    // `condition` has to end where the WHERE clause ends.
    r.rows = conn.query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + source +
                            QStringLiteral(" WHERE ") + condition + conn.sql().top(1),
                        values);
    r.rows.move_first();
    return r;
}

// The notice of a document kind, or `other` for a kind without one.
QString by_kind(int kind, const std::map<int, QString>& notices, const QString& other) {
    // A search with `find` leaves the map untouched, where `[]` would need a map it can change and
    // would add an empty notice for an unknown kind.
    const auto it = notices.find(kind);
    return it == notices.end() ? other : it->second;
}

using probe = std::function<std::optional<QString>(db::connection&, const QString& code, int company)>;

// A use in `table` by its own `center` column, the notice followed by the
// value of `number` (none when empty).
probe plain(const char* table, const QString& notice, const char* number = nullptr) {
    // The closure outlives this call, so it keeps its own copies of the notice and the table name.
    // `number` is copied as a bare pointer and must therefore point to a string literal.
    return [=, table = QString::fromLatin1(table)](db::connection& conn, const QString& code,
                                                   int company) -> std::optional<QString> {
        // Without a number column `center` is selected just to have something to select; its value
        // is not read. So "bojeh_takhsis" only asks whether a row exists, while "sale_book" with
        // "factor" also fetches the factor.
        const QString column = number ? QString::fromLatin1(number) : QStringLiteral("center");
        const first_row r = look(conn, column, table, QStringLiteral("center = ? AND company = ?"), {code, company});
        if (!r.found())
            return std::nullopt;
        // No blank is put between the two, unlike in `numbered`, so a gap has to come from the
        // notice itself.
        return number ? notice + r.text(0) : notice;
    };
}

// The order of the entries is the order of the search, and a new table is covered by adding a
// probe. The list is built on the first call, not at program start, so the notices copied into it
// do not depend on the order in which global objects are initialised.
const std::vector<probe>& use_probes() {
    static const std::vector<probe> all = {
        plain("sale_request_radif", use_sale_request, "serial"),
        plain("kharid_request_radif", use_kharid_request, "serial"),
        plain("stock_request_radif", use_stock_request, "serial"),
        plain("hasab_sanad_radif", use_hasab, "serial"),
        [](db::connection& conn, const QString& code, int company) -> std::optional<QString> {
            // The serial is column 0 and the kind column 1; the reads below rely on this order.
            const first_row r = look(conn, QStringLiteral("serial, no_sanad"), QStringLiteral("nagad_sanad"),
                                     QStringLiteral("center = ? AND company = ?"), {code, company});
            if (!r.found())
                return std::nullopt;
            // A row with serial 57 and kind 3 gives `use_nagad_3` followed by 57; kind 9 gives
            // `use_nagad_other` followed by 57, so any row found counts as a use.
            return by_kind(r.kind(1), {{1, use_nagad_1}, {2, use_nagad_2}, {3, use_nagad_3}, {4, use_nagad_4}},
                           use_nagad_other) +
                   r.text(0);
        },
        plain("bojeh_takhsis", use_bojeh_takhsis),
        [](db::connection& conn, const QString& code, int company) -> std::optional<QString> {
            // The line table carries its own `no_sanad`, so the kind is known without a join to
            // the header.
            const first_row r = look(conn, QStringLiteral("serial, no_sanad"), QStringLiteral("stock_book_radif"),
                                     QStringLiteral("center = ? AND company = ?"), {code, company});
            if (!r.found())
                return std::nullopt;
            return by_kind(r.kind(1), {{1, use_stock_in}, {2, use_stock_out}}, use_stock_other) + r.text(0);
        },
        [](db::connection& conn, const QString& code, int company) -> std::optional<QString> {
            // The factor is read from the header, hence the join. It is an inner join, so a line
            // without a matching header is not reported by this probe.
            const first_row r = look(
                conn, QStringLiteral("s.factor, s.serial, r.no_sanad"),
                QStringLiteral("sale_book_radif r JOIN sale_book s ON s.company = r.company AND s.serial = r.serial "
                               "AND s.no_sanad = r.no_sanad"),
                QStringLiteral("r.center = ? AND r.company = ?"), {code, company});
            if (!r.found())
                return std::nullopt;
            // Kinds 1 and 2 are named by their factor, the others by their serial. With factor 900
            // and serial 12, kind 1 gives `use_sale_1` and 900, kind 4 gives `use_sale_4` and 12,
            // and kind 9 gives `use_sale_other` and 12.
            const int kind = r.kind(2);
            if (kind == 1 || kind == 2)
                return (kind == 1 ? use_sale_1 : use_sale_2) + r.text(0);
            return by_kind(kind, {{3, use_sale_3}, {4, use_sale_4}, {5, use_sale_5}, {6, use_sale_6}}, use_sale_other) +
                   r.text(1);
        },
        [](db::connection& conn, const QString& code, int company) -> std::optional<QString> {
            // These documents are named by `daftar_num`, not by a serial.
            const first_row r = look(conn, QStringLiteral("daftar_num, no_sanad"), QStringLiteral("dabir_sanad"),
                                     QStringLiteral("center = ? AND company = ?"), {code, company});
            if (!r.found())
                return std::nullopt;
            return by_kind(r.kind(1), {{1, use_dabir_1}, {2, use_dabir_2}}, use_dabir_other) + r.text(0);
        },
        plain("center_collection", use_collection, "serial"),
        plain("gharar_sanad", use_gharar, "number"),
        plain("amval_sanad", use_amval, "label"),
        plain("amval_situation", use_amval_situation, "label"),
        [](db::connection& conn, const QString& code, int company) -> std::optional<QString> {
            // Only the first row decides; a kind other than the three
            // forecasts is no use, and the checks go on.
            const first_row r = look(conn, QStringLiteral("no_sanad"), QStringLiteral("bojeh_stock"),
                                     QStringLiteral("center = ? AND company = ?"), {code, company});
            if (!r.found())
                return std::nullopt;
            // The empty `other` stands for a kind without a notice and is caught by the next
            // check.
            const QString notice =
                by_kind(r.kind(0), {{1, use_bojeh_stock_1}, {2, use_bojeh_stock_2}, {3, use_bojeh_stock_3}}, {});
            // An empty text must not be returned as an answer: `first_use` stops at any optional
            // that holds a value, even an empty string, and the later tables would go unsearched.
            if (notice.isEmpty())
                return std::nullopt;
            return notice;
        },
        plain("bojeh_takhsis_edit", use_bojeh_edit),
        plain("stock_movagat_radif", use_movagat),
        plain("tolid_generate", use_tolid),
        plain("sale_book", use_sale_1, "factor"),
        plain("person_person", use_person, "person"),
        plain("person_hogog", use_hogog, "person"),
        plain("person_work_add_work", use_add_work, "person"),
        plain("person_work_carcard", use_carcard, "person"),
    };
    return all;
}

// --- final documents ------------------------------------------------------------

// A document number follows its notice after one blank; contract numbers,
// asset labels and personnel codes follow as stored.
QString numbered(const QString& notice, const QString& number) { return notice + QStringLiteral(" ") + number; }

// `source` joins the line `r` to its header `s`; the header's flag column
// decides whether the document counts.
first_row look_final(db::connection& conn, const QString& columns, const QString& source, const QString& header,
                     const QString& flag_column, const QString& center_column, const QString& code, int company) {
    // Placeholders and values run in the same order: code, flag, company. A blank in `source`
    // marks a join, where a bare `company` would be ambiguous, so the line's `r.company` is used;
    // "sale_book" alone has no blank and keeps `company`. `flag_value` gets the header table and
    // the column without its alias: "s.tayid" becomes "tayid", and "final" stays as it is.
    return look(conn, columns, source,
                center_column + QStringLiteral(" = ? AND ") + flag_column + QStringLiteral(" = ? AND ") +
                    (source.contains(QLatin1Char(' ')) ? QStringLiteral("r.company = ?") : QStringLiteral("company = ?")),
                {code, flag_value(header, flag_column.section(QLatin1Char('.'), -1), 1), company});
}

// For tables that hold the centre and the flag in the same row, so the table is its own header.
// The flag column is fixed as `final`; a table with another flag column, or a notice that depends
// on the kind, needs a probe of its own.
probe final_plain(const char* table, const QString& notice, const char* number = nullptr, bool blank = true) {
    return [=, table = QString::fromLatin1(table)](db::connection& conn, const QString& code,
                                                   int company) -> std::optional<QString> {
        const QString column = number ? QString::fromLatin1(number) : QStringLiteral("center");
        const first_row r = look_final(conn, column, table, table, QStringLiteral("final"), QStringLiteral("center"),
                                       code, company);
        if (!r.found())
            return std::nullopt;
        if (!number)
            return notice;
        // With number 15, `blank` gives the notice, a blank and 15; without it 15 follows the
        // notice directly.
        return blank ? numbered(notice, r.text(0)) : notice + r.text(0);
    };
}

// Lines `line` joined to their header `header` on the company, the serial
// and the extra columns named in `also`.
QString joined(const char* line, const char* header, const QString& also = {}) {
    // The aliases `r` for the line and `s` for the header are fixed, because `look_final` and the
    // probes name their columns by them.
    QString on = QStringLiteral(" s ON s.company = r.company AND s.serial = r.serial");
    // `also` is pasted in as one column name. For "stock_book_radif", "stock_book" and "no_sanad"
    // the result ends in "AND s.serial = r.serial AND s.no_sanad = r.no_sanad".
    if (!also.isEmpty())
        on += QStringLiteral(" AND s.") + also + QStringLiteral(" = r.") + also;
    return QString::fromLatin1(line) + QStringLiteral(" r JOIN ") + QString::fromLatin1(header) + on;
}

// Built on first use like `use_probes`, but with its own tables, order and notices. A code found
// only in documents whose flag is not set gets no answer here although `center_in_use` reports it,
// so the two lists cannot stand in for each other.
const std::vector<probe>& final_probes() {
    static const std::vector<probe> all = {
        [](db::connection& conn, const QString& code, int company) -> std::optional<QString> {
            // The centre stands in the line and the flag in the header. `serial` needs its alias
            // because both tables have that column.
            const first_row r = look_final(conn, QStringLiteral("s.serial"), joined("hasab_sanad_radif", "hasab_sanad"),
                                           QStringLiteral("hasab_sanad"), QStringLiteral("s.final"),
                                           QStringLiteral("r.center"), code, company);
            if (!r.found())
                return std::nullopt;
            return numbered(final_hasab, r.text(0));
        },
        [](db::connection& conn, const QString& code, int company) -> std::optional<QString> {
            // Centre, flag and kind are all in this one table, so no join is needed.
            const first_row r = look_final(conn, QStringLiteral("serial, no_sanad"), QStringLiteral("nagad_sanad"),
                                           QStringLiteral("nagad_sanad"), QStringLiteral("final"),
                                           QStringLiteral("center"), code, company);
            if (!r.found())
                return std::nullopt;
            // Eight kinds have their own notice here, against four in `use_probes`; kind 6 with
            // serial 20 gives `final_nagad_6`, a blank and 20.
            return numbered(by_kind(r.kind(1),
                                    {{1, final_nagad_1}, {2, final_nagad_2}, {3, final_nagad_3}, {4, final_nagad_4},
                                     {5, final_nagad_5}, {6, final_nagad_6}, {7, final_nagad_7}, {8, final_nagad_8}},
                                    final_nagad_other),
                            r.text(0));
        },
        final_plain("bojeh_takhsis", final_bojeh_takhsis),
        [](db::connection& conn, const QString& code, int company) -> std::optional<QString> {
            // Receipts and issues are numbered apart: a line counts with the
            // document of its own number and kind only.
            const first_row r = look_final(conn, QStringLiteral("s.serial, s.no_sanad"),
                                           joined("stock_book_radif", "stock_book", QStringLiteral("no_sanad")),
                                           QStringLiteral("stock_book"), QStringLiteral("s.final"),
                                           QStringLiteral("r.center"), code, company);
            if (!r.found())
                return std::nullopt;
            return numbered(by_kind(r.kind(1), {{1, final_stock_in}, {2, final_stock_out}}, final_stock_other),
                            r.text(0));
        },
        [](db::connection& conn, const QString& code, int company) -> std::optional<QString> {
            const first_row r = look_final(conn, QStringLiteral("s.serial, s.no_sanad"),
                                           joined("stock_movagat_radif", "stock_movagat"),
                                           QStringLiteral("stock_movagat"), QStringLiteral("s.final"),
                                           QStringLiteral("r.center"), code, company);
            if (!r.found())
                return std::nullopt;
            // Kind 1 alone has a notice of its own; any other kind shares `final_stock_other` with
            // the probe before.
            return numbered(by_kind(r.kind(1), {{1, final_movagat}}, final_stock_other), r.text(0));
        },
        [](db::connection& conn, const QString& code, int company) -> std::optional<QString> {
            const first_row r = look_final(conn, QStringLiteral("s.serial"),
                                           joined("stock_request_radif", "stock_request"),
                                           QStringLiteral("stock_request"), QStringLiteral("s.tayid"),
                                           QStringLiteral("r.center"), code, company);
            if (!r.found())
                return std::nullopt;
            // The deciding flag of a request is `tayid` in its header, not `final`.
            return numbered(final_stock_request, r.text(0));
        },
        [](db::connection& conn, const QString& code, int company) -> std::optional<QString> {
            const first_row r = look_final(conn, QStringLiteral("s.serial"),
                                           joined("sale_request_radif", "sale_request"),
                                           QStringLiteral("sale_request"), QStringLiteral("s.final"),
                                           QStringLiteral("r.center"), code, company);
            if (!r.found())
                return std::nullopt;
            return numbered(final_sale_request, r.text(0));
        },
        [](db::connection& conn, const QString& code, int company) -> std::optional<QString> {
            const first_row r = look_final(conn, QStringLiteral("s.serial, r.no_sanad"),
                                           joined("sale_book_radif", "sale_book", QStringLiteral("no_sanad")),
                                           QStringLiteral("sale_book"), QStringLiteral("s.final"),
                                           QStringLiteral("r.center"), code, company);
            if (!r.found())
                return std::nullopt;
            // Kinds 5 and 7 share one notice, and so do 6 and 8; the map sorts its keys, so their
            // order in the list has no effect. All kinds are named by the serial here, also 1 and
            // 2, which `use_probes` names by the factor.
            return numbered(by_kind(r.kind(1),
                                    {{1, final_sale_1}, {2, final_sale_2}, {3, final_sale_3}, {4, final_sale_4},
                                     {5, final_sale_return}, {7, final_sale_return}, {6, final_buy_return},
                                     {8, final_buy_return}},
                                    final_sale_other),
                            r.text(0));
        },
        final_plain("sale_book", final_sale_1, "serial"),
        [](db::connection& conn, const QString& code, int company) -> std::optional<QString> {
            const first_row r = look_final(conn, QStringLiteral("daftar_num, no_sanad"), QStringLiteral("dabir_sanad"),
                                           QStringLiteral("dabir_sanad"), QStringLiteral("final"),
                                           QStringLiteral("center"), code, company);
            if (!r.found())
                return std::nullopt;
            // Kind 3 has its own notice here, while in `use_probes` it falls under the general
            // one.
            return numbered(
                by_kind(r.kind(1), {{1, final_dabir_1}, {2, final_dabir_2}, {3, final_dabir_3}}, final_dabir_other),
                r.text(0));
        },
        final_plain("gharar_sanad", final_gharar, "number", false),
        final_plain("amval_sanad", final_amval, "label", false),
        [](db::connection& conn, const QString& code, int company) -> std::optional<QString> {
            const first_row r = look_final(conn, QStringLiteral("no_sanad"), QStringLiteral("bojeh_stock"),
                                           QStringLiteral("bojeh_stock"), QStringLiteral("final"),
                                           QStringLiteral("center"), code, company);
            if (!r.found())
                return std::nullopt;
            // A kind outside 1 to 3 still counts and takes the general notice, whereas the probe
            // of the same table in `use_probes` passes over it.
            return by_kind(r.kind(0),
                           {{1, final_bojeh_stock_1}, {2, final_bojeh_stock_2}, {3, final_bojeh_stock_3}},
                           final_bojeh_stock_other);
        },
        final_plain("tolid_generate", final_tolid),
        final_plain("person_person", final_person, "person", false),
    };
    return all;
}

// Each probe runs one query, so a code used nowhere costs as many queries as the list has entries,
// and an early match saves the rest.
std::optional<QString> first_use(const std::vector<probe>& probes, db::connection& conn, const QString& code,
                                 int company) {
    // Trimmed once for all probes, which compare the code as they get it. An empty code is not
    // turned away but searched like any other.
    const QString c = code.trimmed();
    for (const probe& p : probes)
        if (auto notice = p(conn, c, company))
            return notice;
    return std::nullopt;
}

}  // namespace

std::optional<QString> center_in_use(db::connection& conn, const QString& code, int company) {
    return first_use(use_probes(), conn, code, company);
}

// Has the signature of `base_data::final_guard`, so it can be handed to `apply_rename` and run
// inside its transaction.
std::optional<QString> center_in_final_document(db::connection& conn, const QString& code, int company) {
    return first_use(final_probes(), conn, code, company);
}

}  // namespace centers
