/*
 * Turns final, uncancelled production cards into store documents: issue notes for the material
 * they used, and receipts for their products and their waste. The two entry points at the end take
 * a lock over the cards, read the cards' rows inside it and hand them to the maker, which then
 * takes the numbering lock of stock_book. Under that lock a maker leaves out cards marked by an
 * earlier run, reads the last numbers once and counts on from them in memory. Each document line
 * it writes also moves the part's on-hand quantity, and each card gets a document serial written
 * back as its mark. A maker gives nullopt when documents were made, otherwise the text of its
 * refusal.
 */
#include "production/cards/card_store_documents.h"

#include "platform/db/connection.h"
#include "platform/text/persian_date.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
#include "production/costing/costing.h"
#include "platform/db/decimal_text.h"
#include "startup/login_state.h"
#include "startup/table_status.h"

#include <algorithm>
#include <functional>
#include <set>

namespace production {

namespace {

// The kind is stored in no_sanad on both headers and lines, and serials are counted per kind, so a
// receipt and an issue note of one company may bear the same serial. Existing rows are found by
// these values, so they must not change.
constexpr int receipt_kind = 1;
constexpr int issue_kind = 2;

// Returns one "?" per card and appends the card numbers to `values` in the same order. Whatever
// binds to earlier marks in the statement, such as the company, must already be in `values`. An
// empty list would give "IN ()", so callers return before reaching here.
QString in_list(const std::vector<qint64>& cards, QVariantList& values) {
    QStringList marks;
    for (qint64 c : cards) {
        marks << QStringLiteral("?");
        values << c;
    }
    return marks.join(u',');
}

QString trimmed_text(const QVariant& v) { return v.toString().trimmed(); }
QString cell(const QVariant& v) { return db::plain_text(db::decimal::from_variant(v)); }

// Numbering of one kind of store document, read under the write lock: the
// next number and the date of the last document.
struct numbering {
    // These defaults stand when the company has no document of this kind yet: the first one gets
    // serial 1, and the last document's date is the empty date.
    qint64 next = 1;
    QString last_date = calendar::empty_date;
    qint64 barg = 0;  // the largest form number of the nature
};
numbering read_numbering(db::connection& conn, int kind, const QString& nature, int company) {
    numbering n;
    const db::row_set last = conn.query(QStringLiteral("SELECT serial, date FROM stock_book WHERE company = ? AND no_sanad = ?"
                                                       " ORDER BY serial DESC") +
                                            conn.sql().top(1),
                                        {company, kind});
    if (last.record_count() > 0) {
        n.next = last.field(0).toLongLong() + 1;
        n.last_date = last.field(1).isNull() ? calendar::empty_date : last.field(1).toString();
    }
    // Form numbers run per nature (in_out) and not per kind, apart from the serial. With no
    // document of the nature max() is null, which reads as 0, so the first form made is number 1.
    n.barg = conn.scalar(QStringLiteral("SELECT max(barg) FROM stock_book WHERE company = ? AND in_out = ?"),
                         {company, nature.trimmed()})
                 .toLongLong();
    return n;
}

// The last document's date is the one read before the run began. Documents made during the run do
// not change it, so under that choice a whole run shares one date.
QString document_date_of(const maker_choices& c, const QString& card_date, const numbering& n) {
    switch (c.date) {
    case document_date::card:
        return card_date;
    case document_date::typed:
        return c.typed_date;
    case document_date::last_document:
        return n.last_date;
    }
    return card_date;
}

// The cards among `cards` that an earlier run marked in `mark`.
std::set<qint64> marked_cards(db::connection& conn, const std::set<qint64>& cards, const QString& mark, int company) {
    // `mark` is a column name joined into the SQL text, so it must come from a literal in the code
    // and never from input. A null mark fails the "<> 0" test and counts as unmarked, just as 0
    // does.
    std::set<qint64> marked;
    for (qint64 c : cards)
        if (conn.scalar(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE company = ? AND tolid = ? AND ") + mark +
                            QStringLiteral(" <> 0"),
                        {company, c})
                .toLongLong() > 0)
            marked.insert(c);
    return marked;
}

// Callers fill this by position, and five neighbouring fields are all QString, so reordering them
// would still compile while putting values into the wrong columns.
struct header {
    qint64 serial;
    QString date, attach, stock, person_save, nature;
    qint64 card, barg;
    int kind;
};
// New documents start with both final marks at 0. The kind goes into no_sanad, the nature into
// in_out and the production card's number into tolid.
void insert_header(db::connection& conn, const header& h, int company) {
    conn.exec(QStringLiteral("INSERT INTO stock_book (serial, date, attach, company, person, stock, final, final_acc,"
                             " no_sanad, ataf, tolid, person_save, station, in_out, barg, kharid_forosh)"
                             " VALUES (?, ?, ?, ?, '', ?, 0, 0, ?, 0, ?, ?, '', ?, ?, 0)"),
              {h.serial, h.date, h.attach, company, h.stock.trimmed(), h.kind, h.card, h.person_save, h.nature.trimmed(),
               h.barg});
}

// `by` is signed: issues pass a negative quantity, receipts a positive one. The on-hand figure is
// kept per part of the company, whichever store the document names, and a null figure counts as
// zero.
void change_on_hand(db::connection& conn, const QString& part, const db::decimal& by, int company) {
    conn.exec(QStringLiteral("UPDATE stock_part SET quantity = coalesce(quantity, 0) + ? WHERE company = ? AND number = ?"),
              {by.to_string(6), company, part.trimmed()});
}

}  // namespace

// Rounds to a whole number with exact halves going to the even neighbour, whichever way rounded()
// sends them. For 2.5, a result of 3 is odd and above the value, so it drops to 2; for 3.5, a
// result of 4 is already even and stays. A value such as 2.6 is no tie and keeps its plain
// rounding.
QString whole_to_even(const QString& value) {
    const db::decimal v = db::read_decimal(value);
    db::decimal r = v.rounded(0);
    const db::decimal half = db::read_decimal(QStringLiteral("0.5"));
    const bool tie = (r - v) == half || (v - r) == half;
    if (tie && r.to_string(0).toLongLong() % 2 != 0)
        r = r > v ? r - db::decimal(1) : r + db::decimal(1);
    return r.to_string(0);
}

QStringList stock_list_in_out(db::connection& conn, int kind, int company) {
    QStringList names;
    // Names come from the list of natures and also from documents already written, so a nature
    // used on a document is still offered when the list lacks it. Trimming before the duplicate
    // test makes names that differ only in outer spaces one entry.
    const QString sql[] = {
        QStringLiteral("SELECT name FROM stock_in_out WHERE company = ? AND no_sanad = ? AND name IS NOT NULL"),
        QStringLiteral("SELECT DISTINCT in_out FROM stock_book WHERE company = ? AND no_sanad = ? AND in_out IS NOT NULL")};
    for (const QString& statement : sql)
        for (const QVariantList& r : conn.query(statement, {company, kind}).rows()) {
            const QString name = r.value(0).toString().trimmed();
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
    names.sort();
    return names;
}

// One row per material line of the cards that are final and not cancelled; other cards asked for
// drop out silently, as does a card with no lines. The order by card, then store, is what
// make_issue_notes() relies on to find where one document ends and the next begins.
std::vector<issue_row> issue_rows_of(db::connection& conn, const std::vector<qint64>& cards, int company) {
    std::vector<issue_row> rows;
    if (cards.empty())
        return rows;
    QVariantList values{company};
    const QString in = in_list(cards, values);
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT T.tolid, L.stock, L.part, L.quantity, T.center, T.projeh, T.date, T.person_save"
                                   " FROM tolid_generate T JOIN tolid_generate_mavad L"
                                   " ON L.serial = T.serial AND L.company = T.company"
                                   " WHERE T.company = ? AND T.final = 1 AND coalesce(T.batel, 0) = 0 AND T.tolid IN (") +
                        in + QStringLiteral(") ORDER BY T.tolid, L.stock, L.radif"),
                    values)
             .rows())
        rows.push_back({r[0].toLongLong(), trimmed_text(r[1]), trimmed_text(r[2]), cell(r[3]), trimmed_text(r[4]),
                        trimmed_text(r[5]), r[6].toString(), trimmed_text(r[7])});
    return rows;
}

// One row per final, uncancelled card, carrying both the product figures and the waste figures. A
// null batel counts as not cancelled.
std::vector<receipt_row> receipt_rows_of(db::connection& conn, const std::vector<qint64>& cards, int company) {
    std::vector<receipt_row> rows;
    if (cards.empty())
        return rows;
    QVariantList values{company};
    const QString in = in_list(cards, values);
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT tolid, part, stock, stock_pert, quantity, pert, tamam, center, projeh, date,"
                                   " expire_date, lot_number, gharar, description, person_save, batel"
                                   " FROM tolid_generate WHERE company = ? AND final = 1 AND coalesce(batel, 0) = 0"
                                   " AND tolid IN (") +
                        in + QStringLiteral(") ORDER BY tolid"),
                    values)
             .rows())
        rows.push_back({r[0].toLongLong(), trimmed_text(r[1]), trimmed_text(r[2]), trimmed_text(r[3]), cell(r[4]),
                        cell(r[5]), cell(r[6]), trimmed_text(r[7]), trimmed_text(r[8]), r[9].toString(),
                        r[10].toString(), trimmed_text(r[11]), trimmed_text(r[12]), r[13].toString(),
                        trimmed_text(r[14]), r[15].toInt() != 0});
    return rows;
}

std::optional<QString> make_issue_notes(db::connection& conn, const std::vector<issue_row>& rows,
                                        const maker_choices& choices, int company) {
    if (choices.nature.trimmed().isEmpty())
        return maker_texts::no_nature;
    if (rows.empty())
        return maker_texts::nothing;
    // The lock is held from reading the last serial until the commit, so two runs cannot take the
    // same number. The marks are read under it too, so a second run that waited sees the cards the
    // first one marked.
    db::transaction t(conn, db::transaction::write_lock, browse::numbering_lock_key(QStringLiteral("stock_book")));
    std::set<qint64> cards;
    for (const issue_row& r : rows)
        cards.insert(r.card);
    // Read once before the loop, so it holds earlier runs' marks only. The loop marks cards as it
    // goes, and testing the stored mark for each row would cut a card off after its first
    // document.
    const std::set<qint64> done = marked_cards(conn, cards, QStringLiteral("stock_haval"), company);
    numbering n = read_numbering(conn, issue_kind, choices.nature, company);
    bool any = false;
    const issue_row* previous = nullptr;
    // One below the next free serial, because opening a document increments it first.
    qint64 serial = n.next - 1;
    int radif = 0;
    for (const issue_row& r : rows) {
        if (done.count(r.card))
            continue;
        if (!previous || previous->card != r.card || previous->stock != r.stock) {
            ++serial;
            radif = 0;
            insert_header(conn,
                          {serial, document_date_of(choices, r.date, n), maker_texts::card_attach + QString::number(r.card),
                           r.stock, r.person_save, choices.nature, r.card, ++n.barg, issue_kind},
                          company);
            // A card drawing on several stores is updated once per document, so its mark ends up
            // as the last serial, 42 in a run that made 41 and 42 for it. Any nonzero value keeps
            // later runs away from the card.
            conn.exec(QStringLiteral("UPDATE tolid_generate SET stock_haval = ? WHERE company = ? AND tolid = ?"),
                      {serial, company, r.card});
        }
        previous = &r;
        any = true;
        // The card line's quantity is already the card's whole consumption.
        const db::decimal quantity = db::read_decimal(r.quantity).rounded(2);
        // The quantity is written twice, as the line's general quantity and as its outgoing one,
        // while fees and amounts stay zero. The same rounded figure is taken off the on-hand
        // quantity, so the book and the stock agree.
        conn.exec(QStringLiteral("INSERT INTO stock_book_radif (serial, company, radif, part, center, projeh,"
                                 " request_number, expire_date, dollar, no_dollar, dollar_convert, i_quantity, i_fee,"
                                 " i_amount, quantity, fee, amount, o_quantity, o_fee, o_amount, no_sanad, description)"
                                 " VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, '', 0, 0, 0, 0, ?, 0, 0, ?, 0, 0, ?, '')"),
                  {serial, company, radif++, r.part.trimmed(), r.center, r.projeh, calendar::empty_date,
                   quantity.to_string(2), quantity.to_string(2), issue_kind});
        change_on_hand(conn, r.part, -quantity, company);
    }
    // Reached when an earlier run had marked every card; nothing has been written by then.
    if (!any) {
        t.rollback();
        return maker_texts::nothing;
    }
    startup::update_tables_status(conn, QStringLiteral("stock_part"), company);
    t.commit();
    return std::nullopt;
}

std::optional<QString> make_receipts(db::connection& conn, const std::vector<receipt_row>& rows,
                                     const maker_choices& choices, int company) {
    if (choices.nature.trimmed().isEmpty())
        return maker_texts::no_nature;
    // Both natures are required up front, even when no card turns out to have waste.
    if (choices.waste_nature.trimmed().isEmpty())
        return maker_texts::no_waste_nature;
    if (rows.empty())
        return maker_texts::nothing;
    db::transaction t(conn, db::transaction::write_lock, browse::numbering_lock_key(QStringLiteral("stock_book")));
    std::set<qint64> cards;
    for (const receipt_row& r : rows)
        cards.insert(r.card);
    const std::set<qint64> done = marked_cards(conn, cards, QStringLiteral("stock_rasead"), company);
    std::vector<receipt_row> todo;
    // Rows may be handed in by a caller other than receipt_rows_of(), so cancelled cards are
    // dropped here as well.
    for (const receipt_row& r : rows)
        if (!r.batel && !done.count(r.card))
            todo.push_back(r);
    if (todo.empty()) {
        t.rollback();
        return maker_texts::nothing;
    }
    numbering n = read_numbering(conn, receipt_kind, choices.nature, company);
    // Shared by both passes: waste documents carry on from the last product document. With 20 as
    // the last receipt and products going to two stores, those become 21 and 22, and the first
    // waste document is 23.
    qint64 serial = n.next - 1;

    // One pass per store column: products into their stores, then waste.
    auto receive = [&](bool waste) {
        // Each pass sorts its own copy by the store it needs, so a store gets one document per
        // pass holding the lines of many cards. The stable sort keeps the cards of one store in
        // the order they came.
        std::vector<receipt_row> sorted = todo;
        std::stable_sort(sorted.begin(), sorted.end(), [waste](const receipt_row& a, const receipt_row& b) {
            return (waste ? a.stock_pert : a.stock) < (waste ? b.stock_pert : b.stock);
        });
        // Points into `sorted`, which outlives the loop. Null means no document is open yet, so
        // the first row opens one even when its store is empty.
        const QString* store = nullptr;
        int radif = 0;
        for (const receipt_row& r : sorted) {
            const QString& quantity = waste ? r.pert : r.quantity;
            // Skipped before the store is compared, so a store whose cards all have zero waste
            // gets no empty document.
            if (waste && db::read_decimal(quantity).is_zero())
                continue;
            const QString& to = waste ? r.stock_pert : r.stock;
            // The header takes its card number, date and person from the first row of the store;
            // later cards of that store only add lines.
            if (!store || *store != to) {
                ++serial;
                radif = 0;
                store = &to;
                insert_header(conn,
                              {serial, document_date_of(choices, r.date, n),
                               (waste ? maker_texts::waste_attach : maker_texts::card_attach) + QString::number(r.card),
                               to, r.person_save, waste ? choices.waste_nature : choices.nature, r.card, ++n.barg,
                               receipt_kind},
                              company);
            }
            if (!waste)
                conn.exec(QStringLiteral("UPDATE tolid_generate SET stock_rasead = ? WHERE company = ? AND tolid = ?"),
                          {serial, company, r.card});
            const db::decimal q = db::read_decimal(quantity).rounded(2);
            const db::decimal fee = db::read_decimal(r.tamam).rounded(2);
            // The amount is worked from the unrounded cost and quantity, not from the two-decimal
            // figures beside it. A cost of 2.004 for 1000 units stores a fee of 2.00 but an amount
            // of 2004, not 2000.
            const QString value = whole_to_even(db::plain_text(db::read_decimal(r.tamam) * db::read_decimal(quantity)));
            // Quantity, fee and amount are each written twice, as the incoming figures and as the
            // line's general ones, with the outgoing ones zero. A waste line bears the product's
            // own part number and cost, with the waste quantity.
            conn.exec(QStringLiteral("INSERT INTO stock_book_radif (serial, company, radif, part, center, projeh,"
                                     " request_number, expire_date, tolid_date, lot_number, gharar, dollar, no_dollar,"
                                     " dollar_convert, i_quantity, i_fee, i_amount, quantity, fee, amount, o_quantity,"
                                     " o_fee, o_amount, no_sanad, description)"
                                     " VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 0, '', 0, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?)"),
                      {serial, company, radif++, r.part.trimmed(), r.center.trimmed(), r.projeh.trimmed(), r.expire_date,
                       r.date, r.lot_number, r.gharar, q.to_string(2), fee.to_string(2), value, q.to_string(2), fee.to_string(2), value,
                       receipt_kind, waste ? r.description.trimmed() : r.description});
            change_on_hand(conn, r.part, q, company);
        }
    };
    // The order matters for numbering: product documents take the lower serials and form numbers,
    // waste documents the ones after them.
    receive(false);
    receive(true);
    startup::update_tables_status(conn, QStringLiteral("stock_part"), company);
    t.commit();
    return std::nullopt;
}

namespace {

// A maker's run whose rows are read inside it, under the card range lock.
std::optional<QString> under_card_lock(db::connection& conn, const std::function<std::optional<QString>()>& make) {
    db::transaction t(conn, db::transaction::range_lock, costing::card_range_lock_key());
    const std::optional<QString> refusal = make();
    t.commit();
    return refusal;
}

}  // namespace

std::optional<QString> make_issue_notes_of_cards(db::connection& conn, const std::vector<qint64>& cards,
                                                 const maker_choices& choices, int company) {
    // The rows are read inside the lambda, so only once the card lock is held.
    return under_card_lock(
        conn, [&] { return make_issue_notes(conn, issue_rows_of(conn, cards, company), choices, company); });
}

std::optional<QString> make_receipts_of_cards(db::connection& conn, const std::vector<qint64>& cards,
                                              const maker_choices& choices, int company) {
    return under_card_lock(
        conn, [&] { return make_receipts(conn, receipt_rows_of(conn, cards, company), choices, company); });
}

}  // namespace production
