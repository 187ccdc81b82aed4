/*
 * Reads, checks and rewrites a lookup list for the window, working on plain rows and never on the
 * grid. load_list turns stored rows into names and codes in the design's order; entries_to_write
 * turns the rows back into what is stored, and rewrite_list replaces the whole list with them in
 * one transaction. Loading and writing must agree on which column holds the code, and both use the
 * same stamp query, so that a save can tell whether the list has changed since it was read.
 */
#include "base_data/list_logic.h"

#include "base_data/list_routines.h"
#include "base_data/list_texts.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"

#include <algorithm>

namespace base_data {

namespace {

// The name also goes into the lock key in rewrite_list, so the lock and the stamp always concern
// the same table.
QString table_of(const list_design& design) {
    return design.table == list_table::group ? QStringLiteral("list_group") : QStringLiteral("list_desc");
}

// The whole list as stored, every column: what a save holds against the
// window's reading.
std::vector<db::sent_statement> list_stamp_reads(const list_design& design, int company) {
    // The condition is the one the DELETE statements use: the stamp covers exactly the rows a save
    // replaces, and a change to another list or company does not disturb it.
    return {db::stamp_read(table_of(design), QStringLiteral("code = ? AND company = ?"), {design.code, company})};
}

}  // namespace

// A null stamp gives a plain read, with nothing to hold a later save against.
std::vector<list_row> load_list(db::connection& conn, const list_design& design, int company,
                                db::record_stamp* stamp) {
    struct stored {
        QString explain;
        QString radif;
        QString number;
    };
    std::vector<stored> rows;
    const db::sent_statement read = design.table == list_table::group
                                        ? file_list_group_read(conn, design.code, company)
                                        : list_desc_read(conn, design.code, company);
    // The stamp and the entries in one trip.
    const db::row_set set = stamp ? std::move(db::query_stamped(conn, list_stamp_reads(design, company), {read},
                                                                *stamp).front())
                                  : conn.query(read.sql, read.params);
    const int explain = set.column_index(QStringLiteral("explain"));
    // The two tables do not share all columns; a negative index means the result lacks this one,
    // and its text is left empty.
    const int radif = set.column_index(QStringLiteral("radif"));
    const int number = set.column_index(QStringLiteral("number"));
    for (const QVariantList& r : set.rows())
        rows.push_back({r.value(explain).toString(), radif >= 0 ? r.value(radif).toString() : QString(),
                        number >= 0 ? r.value(number).toString() : QString()});

    // The routine's order is its own; each window shows its own order.
    auto order = [&design](const stored& a, const stored& b) {
        switch (design.sort) {
        case sort_rule::by_name:
            return a.explain < b.explain;
        case sort_rule::by_code_then_name:
            // Codes compare as text, so "10" comes before "9" unless the codes are padded to one
            // length.
            return a.number != b.number ? a.number < b.number : a.explain < b.explain;
        case sort_rule::by_radif_text:
            return a.radif < b.radif;
        case sort_rule::by_radif_number:
            // Here 9 comes before 10; a radif that is not a whole number counts as 0.
            return a.radif.toLongLong() < b.radif.toLongLong();
        }
        return false;
    };
    // Stable, so entries that compare equal, such as those all saved with radif "0", keep the
    // order in which they were read.
    std::stable_sort(rows.begin(), rows.end(), order);

    std::vector<list_row> result;
    result.reserve(rows.size());
    // Reverses entries_to_write: under radif_rule::code the code was stored in radif, otherwise in
    // number. Trimming comes after the sort, which compares the texts as stored.
    for (const stored& s : rows)
        result.push_back({s.explain.trimmed(), !design.numbered()                    ? QString()
                                               : design.radif_written == radif_rule::code ? s.radif.trimmed()
                                                                                          : s.number.trimmed()});
    return result;
}

// Each row is counted against all rows, itself included, so a count of 2 means one other row has
// the same text. Blank names and codes may repeat freely.
QString duplicate_notice(const list_design& design, const std::vector<list_row>& rows) {
    if (design.duplicates == duplicate_rule::none)
        return {};
    // A design without a code column is checked for names only, whatever its rule says.
    const bool codes = design.duplicates == duplicate_rule::names_and_codes && design.numbered();
    const QString& name_text = design.numbered() ? numbered_duplicate_name_text : plain_duplicate_name_text;
    for (const list_row& r : rows) {
        int names = 0;
        int code_count = 0;
        for (const list_row& s : rows) {
            if (!r.name.trimmed().isEmpty() && s.name == r.name && ++names == 2)
                return name_text;
            if (codes && !r.code.trimmed().isEmpty() && s.code == r.code && ++code_count == 2)
                return numbered_duplicate_code_text;
        }
    }
    return {};
}

QString radif_text(radif_rule rule, int position) {
    switch (rule) {
    case radif_rule::position:
        return QString::number(position);
    case radif_rule::from_one:
        return QString::number(position + 1);
    case radif_rule::zero:
        return QStringLiteral("0");
    case radif_rule::one:
        return QStringLiteral("1");
    case radif_rule::three_digits:
        // The padding makes text order follow the grid order up to position 999: "009" comes
        // before "010", where "9" would come after "10".
        return QString::number(position).rightJustified(3, QLatin1Char('0'));
    case radif_rule::code:
        return {};  // the row's code, not its place (entries_to_write)
    }
    return {};
}

// Gives one spelling per value: no plus sign, no needless zeros, and plain "0" for zero or for
// text without a number. So "007.50" becomes "7.5", "0.5" becomes ".5" and "-0" becomes "0". Its
// own result passes through unchanged, so applying it twice does no harm.
QString normalise_fee(const QString& text) {
    // Grouping marks and blanks are dropped: a fee typed as "1,500" is 1500.
    QString s;
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (ch.isSpace() || u == u',' || u == 0x066C)
            continue;
        // Persian digits, then Arabic-Indic ones and the Arabic decimal separator, become their
        // ASCII forms, so the parsing below knows only one set.
        if (u >= 0x06F0 && u <= 0x06F9)
            s += QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            s += QChar(u'0' + (u - 0x0660));
        else if (u == 0x066B)
            s += QLatin1Char('.');
        else
            s += ch;
    }

    int i = 0;
    const int n = static_cast<int>(s.size());
    bool negative = false;
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        negative = s[i++] == QLatin1Char('-');
    QString int_digits;
    QString frac_digits;
    // isDigit also accepts digits of other scripts; the limit to ASCII makes such a character end
    // the number. Whatever follows the number is ignored, so "12abc" gives 12.
    while (i < n && s[i].isDigit() && s[i].unicode() < 128)
        int_digits += s[i++];
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && s[i].isDigit() && s[i].unicode() < 128)
            frac_digits += s[i++];
    }
    if (int_digits.isEmpty() && frac_digits.isEmpty())
        return QStringLiteral("0");
    int exponent = 0;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        // Looks ahead with its own index: an "e" without digits after it, as in "5e", leaves the
        // exponent at 0.
        int j = i + 1;
        bool exp_negative = false;
        if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            exp_negative = s[j++] == QLatin1Char('-');
        int value = 0;
        bool any = false;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) {
            // Capped at every digit, so a long exponent can neither overflow the int nor ask for
            // more than about a thousand zeros below.
            value = std::min(value * 10 + (s[j++].unicode() - u'0'), 1000);
            any = true;
        }
        if (any)
            exponent = exp_negative ? -value : value;
    }

    // Exact decimal shifting: no binary rounding of the typed digits.
    QString digits = int_digits + frac_digits;
    // For "1.5e3" the digits are "15" and the point is 1 + 3 = 4, so two zeros are appended:
    // "1500". For "25e-3" the point is 2 - 3 = -1, so one zero goes in front and the result is
    // ".025".
    int point = static_cast<int>(int_digits.size()) + exponent;  // digits before the point
    if (point < 0) {
        digits = QString(-point, QLatin1Char('0')) + digits;
        point = 0;
    } else if (point > digits.size()) {
        digits += QString(point - static_cast<int>(digits.size()), QLatin1Char('0'));
    }
    QString whole = digits.left(point);
    QString fraction = digits.mid(point);
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Tested before the sign is added, so a negative zero loses its minus.
    if (whole.isEmpty() && fraction.isEmpty())
        return QStringLiteral("0");
    QString result = whole;
    if (!fraction.isEmpty())
        result += QLatin1Char('.') + fraction;
    return negative ? QLatin1Char('-') + result : result;
}

// Changes the rows in place so that the window can show the fees as they will be stored.
void normalise_fees(const list_design& design, std::vector<list_row>& rows) {
    if (!design.code_is_fee)
        return;
    for (list_row& r : rows)
        if (!r.name.trimmed().isEmpty())
            r.code = normalise_fee(r.code);
}

// Rows without a name are left out, which removes them from the list, as the rewrite stores only
// these entries. They still count in p: names in rows 0 and 2 get radif "0" and "2" under
// radif_rule::position.
std::vector<list_entry> entries_to_write(const list_design& design, const std::vector<list_row>& rows) {
    std::vector<list_entry> entries;
    for (std::size_t p = 0; p < rows.size(); ++p) {
        const QString name = rows[p].name.trimmed();
        if (name.isEmpty())
            continue;
        if (design.radif_written == radif_rule::code) {
            entries.push_back({name, rows[p].code.trimmed(), QString()});
            continue;
        }
        QString number;
        // Asked before numbered(), because a fee list has a code column too and would otherwise be
        // stored as typed.
        if (design.code_is_fee)
            number = normalise_fee(rows[p].code);
        else if (design.numbered())
            number = rows[p].code.trimmed();
        entries.push_back({name, radif_text(design.radif_written, static_cast<int>(p)), number});
    }
    return entries;
}

// Replaces the list instead of updating single rows, so no entries at all empties it. Returns
// other than same only when the stamp shows a change, and then nothing has been written.
db::stamp_check rewrite_list(db::connection& conn, const list_design& design, int company,
                             const std::vector<list_entry>& entries, db::record_stamp* stamp) {
    // A stamp that was never taken offers nothing to compare, so the transaction is then an
    // ordinary one without the lock. The lock key comes from the table name alone, so stamped
    // saves of different lists in one table also wait for each other.
    const bool stamped = stamp && stamp->taken();
    // The list as it stands goes with the lock, in the trip that takes it.
    db::transaction t(conn, stamped ? db::transaction::write_lock : db::transaction::normal,
                      stamped ? browse::numbering_lock_key(table_of(design)) : 0,
                      stamped ? list_stamp_reads(design, company) : std::vector<db::sent_statement>{});
    // The comparison uses rows read under the lock, so no other save taking the same lock can come
    // between it and the rewrite. A difference returns before the first DELETE and without a
    // commit.
    if (stamped)
        if (const db::stamp_check stored = db::check_stamp(*stamp, t.first_row_sets()); stored != db::stamp_check::same)
            return stored;
    try {
        if (design.table == list_table::group) {
            conn.exec(QStringLiteral("DELETE FROM list_group WHERE code = ? AND company = ?"), {design.code, company});
            for (const list_entry& e : entries)
                conn.exec(QStringLiteral("INSERT INTO list_group (explain, code, radif, company, number) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                          {e.explain, design.code, e.radif, company, e.number});
        } else {
            // This table gets no number, and radif goes in as an integer: "007" is stored as 7.
            conn.exec(QStringLiteral("DELETE FROM list_desc WHERE code = ? AND company = ?"), {design.code, company});
            for (const list_entry& e : entries)
                conn.exec(QStringLiteral("INSERT INTO list_desc (code, explain, radif, company) VALUES (?, ?, ?, ?)"),
                          {design.code, e.explain, e.radif.toInt(), company});
        }
    } catch (...) {
        // Undoes the DELETE along with any rows already inserted, then passes the error on for the
        // window to report.
        t.rollback();
        throw;
    }
    // The caller's stamp moves on to the list just written; with the old one, its next save would
    // take its own rows for someone else's change.
    if (stamp)
        *stamp = db::commit_stamped(t, conn, list_stamp_reads(design, company));
    else
        t.commit();
    return db::stamp_check::same;
}

}  // namespace base_data
