/*
 * Turns stored cheque rows into the text lines that a grid shows. cheque_lines first has
 * transferees read the bank accounts and the partners' names, then makes one pass over the rows,
 * writing the cells in the order of cheque_fields and adding up the total. cheque_history gives
 * the past states of one cheque and needs the account map filled beforehand, by cheque_lines or
 * read_bank_accounts. Nothing read from the database is kept here between calls; the caller owns
 * the map and the results.
 */
#include "viewers/cash/received_cheque.h"

#include "platform/db/condition.h"
#include "platform/db/connection.h"
#include "platform/db/decimal.h"
#include "schema/listing_routines.h"
#include "viewers/cash/cash_document.h"

#include <set>

namespace viewers::cash {

// The position of a text is its state code less one, so reordering the list would change what
// stored codes mean on the screen.
const QStringList& state_texts() {
    static const QStringList t{QStringLiteral("چک نزد صندوق"), QStringLiteral("در جريان وصول"),
                               QStringLiteral("وصول شده"),     QStringLiteral("برگشتي"),
                               QStringLiteral("دايره حقوقي"),  QStringLiteral("استرداد"),
                               QStringLiteral("واگذارشده"),    QStringLiteral("برگشتي واگذارشده")};
    return t;
}

// Code 3 gives the third text, at index 2. A code outside 1 to 8, such as the 0 that a null reads
// as, gives an empty string instead of an index outside the list. The upper bound has to follow
// the length of state_texts().
QString state_text(int code) { return code >= 1 && code <= 8 ? state_texts()[code - 1] : QString(); }

const QStringList& cheque_banks() {
    static const QStringList b{QStringLiteral("ملي"),    QStringLiteral("ملت"),         QStringLiteral("صادرات"),
                               QStringLiteral("تجارت"),  QStringLiteral("كشاورزي"),     QStringLiteral("توسعه صادرات"),
                               QStringLiteral("مسكن"),   QStringLiteral("رفاه"),        QStringLiteral("پارسيان"),
                               QStringLiteral("سامان"),  QStringLiteral("مهر")};
    return b;
}

// Keys the accounts by serial; if a serial came twice, the later row would win. The three texts go
// in by position, which has to agree with the way transferees fills the same map.
bank_accounts read_bank_accounts(db::connection& conn, int company) {
    bank_accounts out;
    const db::row_set rows = schema::nagad_bank_sp(conn, db::condition(), company);
    for (const QVariantList& r : rows.rows())
        out[r.value(0).toLongLong()] = {r.value(1).toString().trimmed(), r.value(2).toString().trimmed(),
                                        r.value(3).toString().trimmed()};
    return out;
}

// Joins number, branch and bank with commas, as in "1234,branch,bank". An unknown serial gives an
// empty text, but a known account with an empty part keeps its commas.
QString account_text(const bank_accounts& accounts, qint64 serial) {
    const auto a = accounts.find(serial);
    return a == accounts.end() ? QString()
                               : a->second.num_hasab + u',' + a->second.shoab + u',' + a->second.bank;
}

// The same lookup as account_text with the parts the other way round, "bank,branch,1234", so the
// two texts cannot stand in for each other.
QString delivery_place_text(const bank_accounts& accounts, qint64 serial) {
    const auto a = accounts.find(serial);
    return a == accounts.end() ? QString()
                               : a->second.bank + u',' + a->second.shoab + u',' + a->second.num_hasab;
}

// The order here is a contract with cheque_lines, which fills its cells by position: twenty names,
// twenty cells. A cell written there without a name added here would run past the end of the list.
const QStringList& cheque_fields() {
    static const QStringList f{
        QStringLiteral("CHECK_NUMBER"), QStringLiteral("RASEAD_DATE"), QStringLiteral("MONEY"),
        QStringLiteral("situation"),    QStringLiteral("date"),        QStringLiteral("hasab"),
        QStringLiteral("bank"),         QStringLiteral("shoab"),       QStringLiteral("number_hasab"),
        QStringLiteral("city"),         QStringLiteral("sorat"),       QStringLiteral("desc"),
        QStringLiteral("sanad"),        QStringLiteral("person_trans"), QStringLiteral("babat_trans"),
        QStringLiteral("person_code_trans"), QStringLiteral("hasab_code"), QStringLiteral("situation_copy"),
        QStringLiteral("daftar"),       QStringLiteral("check_number_old")};
    return f;
}

namespace {

// The transferees of the document's cheques: code -> "family name laghab".
// The codes come from the rows read already, each stored code once (a
// code that trims to nothing names no one), 500 to a query. The company's
// bank accounts come in the first query, as rows of their own, so that the
// opening asks the database once for both.
std::map<QString, QString> transferees(db::connection& conn, const db::row_set& rows, int column, int company,
                                       bank_accounts& accounts) {
    std::map<QString, QString> out;
    QStringList codes;
    std::set<QString> seen;
    for (const QVariantList& r : rows.rows()) {
        const QString code = r.value(column).toString();
        // insert().second is true only the first time a code is met. The code goes to the query
        // untrimmed, to be compared as it is stored, so "12" and "12 " count as two codes.
        if (!code.trimmed().isEmpty() && seen.insert(code).second)
            codes << code;
    }
    constexpr qsizetype per_query = 500;
    // Accounts left from an earlier call, perhaps for another company, must not mix with these.
    accounts.clear();
    qsizetype from = 0;
    // The body runs at least once, so the accounts are read even when no cheque has a transferee.
    // With 1200 codes it runs for from = 0, 500 and 1000, taking 500, 500 and 200 codes; with
    // exactly 500 it stops after one query.
    do {
        const bool first = from == 0;
        const QStringList some = codes.mid(from, per_query);
        QVariantList values;
        QString select;
        if (first) {
            // An account row is marked 1, its serial given as text like a
            // partner's code.
            select = QStringLiteral("SELECT 1 AS account, CAST(serial AS varchar(20)) AS code, bank, shoab, "
                                    "num_hasab FROM nagad_bank WHERE company = ?");
            // The values have to be added in the order of the question marks: the company for the
            // accounts, the company again for the partners, then the codes.
            values << company;
        }
        // Empty only when there are no codes at all; leaving the partner part out then avoids an
        // empty IN () list.
        if (!some.isEmpty()) {
            if (first)
                select += QStringLiteral(" UNION ALL ");
            QStringList marks(some.size(), QStringLiteral("?"));
            select += QStringLiteral("SELECT 0, serial, family, name, laghab FROM file_person WHERE company = ? AND "
                                     "serial IN (") +
                      marks.join(u',') + u')';
            values << company;
            for (const QString& c : some)
                values << c;
        }
        const db::row_set found = conn.query(select, values);
        for (const QVariantList& p : found.rows()) {
            // The first column tells the two kinds of row apart, since the other columns hold
            // different things. Partners are keyed by the trimmed code, which is what cheque_lines
            // looks up.
            if (p.value(0).toInt() == 1)
                accounts[p.value(1).toLongLong()] = {p.value(2).toString().trimmed(), p.value(3).toString().trimmed(),
                                                     p.value(4).toString().trimmed()};
            else
                out[p.value(1).toString().trimmed()] = p.value(2).toString().trimmed() + u' ' +
                                                       p.value(3).toString().trimmed() + u' ' +
                                                       p.value(4).toString().trimmed();
        }
        from += per_query;
    } while (from < codes.size());
    return out;
}

}  // namespace

// Makes one packed line per cheque, and fills `accounts` as a second result that the caller can
// pass on to cheque_history.
cheque_document cheque_lines(db::connection& conn, const db::row_set& rows, bank_accounts& accounts, int company) {
    cheque_document d;
    auto at = [&rows](const char* name) { return rows.column_index(QString::fromLatin1(name)); };
    const int check = at("check_hasab"), due = at("resead_date"), money = at("money_res"),
              situation = at("situation"), situation_date = at("situation_date"), bank = at("bank"),
              bank_hasab = at("bank_hasab"), shoab = at("shoab_hasab"), number = at("number_hasab"),
              city = at("out_of_city"), sorat = at("sorat_bank"), remark = at("attach"), voucher = at("hasab"),
              person = at("person_trans"), babat = at("babat_trans"), daftar = at("daftar");
    // Has to come before the first use of holder_text, which reads the account map that this call
    // fills.
    const std::map<QString, QString> people = transferees(conn, rows, person, company, accounts);
    // Each holder account's text is made once and shared by its cheques.
    std::map<qint64, QString> holder_texts;
    // An unknown serial is remembered too, with an empty text, so it is looked up only once.
    auto holder_text = [&](qint64 serial) {
        auto t = holder_texts.find(serial);
        if (t == holder_texts.end())
            t = holder_texts.emplace(serial, account_text(accounts, serial)).first;
        return t->second;
    };
    // The list routine gives the cheques in `radif` order already. A field
    // is read where the row holds it, not copied out first; each line is
    // packed as it is made, from one list of cells used again for the next.
    static const QVariant none;
    const QStringList& fields = cheque_fields();
    const qsizetype count = fields.size();
    QStringList cells(count);
    d.lines.reserve(rows.rows().size());
    d.out_of_city.reserve(rows.rows().size());
    d.numbers.reserve(static_cast<qsizetype>(rows.rows().size()));
    for (const QVariantList& r : rows.rows()) {
        // A negative index or a short row gives the empty `none`, which reads as 0 or as an empty
        // text. The return type is spelled out to avoid copying the value, and `none` is static,
        // so the reference stays valid.
        auto v = [&r](int c) -> const QVariant& { return c >= 0 && c < r.size() ? r[c] : none; };
        const QString cheque = v(check).toString().trimmed();
        const qint64 amount = v(money).toLongLong();
        const qint64 holder = v(bank).toLongLong();
        const QString code = v(person).toString().trimmed();
        // A blank code skips the search. A code without a partner found ends up the same way, and
        // both its name and its code cells are left empty.
        const auto who = code.isEmpty() ? people.end() : people.find(code);
        const bool named = who != people.end();
        // numbers, out_of_city and lines each get one entry per row, even for a blank cheque
        // number, so index i means the same cheque in all three.
        d.numbers << cheque;
        d.total += amount;
        d.out_of_city.push_back(v(city).toInt() == 1);
        // The list of cells is used again for each row, so every position has to be written, the
        // blank ones included; a skipped one would show the previous cheque's text.
        qsizetype k = 0;
        cells[k++] = cheque;
        cells[k++] = v(due).toString();
        cells[k++] = whole_amount_text(db::decimal::from_variant(v(money)), false);
        cells[k++] = state_text(v(situation).toInt());
        cells[k++] = v(situation_date).toString().trimmed();
        cells[k++] = holder_text(holder);
        cells[k++] = v(bank_hasab).toString().trimmed();
        cells[k++] = v(shoab).toString().trimmed();
        cells[k++] = v(number).toString().trimmed();
        cells[k++] = QString();  // the mark is shown as a tick
        cells[k++] = v(sorat).toString();
        cells[k++] = v(remark).toString().trimmed();
        // A null voucher becomes "0" here, whereas cheque_history leaves the cell blank.
        cells[k++] = QString::number(v(voucher).toLongLong());
        cells[k++] = named ? who->second : QString();
        cells[k++] = v(babat).toString().trimmed();
        cells[k++] = named ? who->first : QString();
        cells[k++] = QString::number(holder);
        cells[k++] = QString();
        cells[k++] = QString::number(v(daftar).toLongLong());
        cells[k++] = cheque;
        d.lines.emplace_back(cells, count);
    }
    return d;
}

// Gives the states of one cheque of the document `serial` in `radif` order. A number that is blank
// after trimming gives an empty list without asking the database.
std::vector<QStringList> cheque_history(db::connection& conn, qint64 serial, const QString& number,
                                        const bank_accounts& accounts, int company) {
    std::vector<QStringList> out;
    // The trimmed number is bound three times in the query. For "1234", a stored "1234" matches
    // directly, and a stored " 1234" matches through the second test, its length 5 being more than
    // 4.
    const QString cheque = number.trimmed();
    if (cheque.isEmpty())
        return out;
    // A stored number trims to the cheque's only when it is the same or
    // longer: the blanks are trimmed off the longer ones alone.
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT situation_name, date, bank, sorat_bank, hasab FROM nagad_sanad_situation "
                       "WHERE company = ? AND serial = ? AND (check_hasab = ? OR (length(check_hasab) > length(?) "
                       "AND trim(check_hasab) = ?)) ORDER BY radif"),
        {company, serial, cheque, cheque, cheque});
    out.reserve(rows.rows().size());
    for (const QVariantList& r : rows.rows()) {
        const qint64 voucher = r.value(4).toLongLong();
        // Seven cells to a row, the last two left blank. An account missing from the map leaves
        // only its own cell empty; the row is still listed.
        out.push_back({r.value(0).toString().trimmed(), r.value(1).toString().trimmed(),
                       account_text(accounts, r.value(2).toLongLong()), r.value(3).toString().trimmed(),
                       voucher == 0 ? QString() : QString::number(voucher), QString(), QString()});
    }
    return out;
}

}  // namespace viewers::cash
