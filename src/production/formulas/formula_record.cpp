/*
 * Reads, checks, saves, deletes and locks product cost formulas, each spread over a head table and
 * several line tables. A formula_kind supplies the table names and rules, so one set of functions
 * serves three record types. Reading runs the statements of formula_reads() and turns their rows
 * into a formula_screen through formula_of(). A save passes check_formula(), then
 * check_formula_inside() and write_formula() within the caller's transaction; a delete passes
 * check_delete() and then erase_formula(). Those two writers open no transaction themselves, while
 * the two finalising functions do. Nothing is kept between calls except the three constant kinds.
 */
#include "production/formulas/formula_record.h"

#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/db/record_stamp.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/browse_controller.h"
#include "production/formulas/formula_texts.h"

namespace production {

namespace {

// Names in statements come from the kind's declarations only.
QString sql(const QString& text, const formula_kind& kind) {
    // Only the table names are filled in here; values travel as bound parameters. A kind without a
    // table would leave a gap in the statement, so callers test kind.waste and kind.stage_times
    // for emptiness before they use those marks.
    QString s = text;
    s.replace(QStringLiteral("{head}"), kind.head);
    s.replace(QStringLiteral("{lines}"), kind.lines);
    s.replace(QStringLiteral("{waste}"), kind.waste);
    s.replace(QStringLiteral("{expense}"), kind.expense);
    s.replace(QStringLiteral("{times}"), kind.stage_times);
    return s;
}

QString trimmed_text(const QVariant& v) { return v.toString().trimmed(); }
// Numbers stay text from here on: the checks, the totals and write_formula() parse the cells again
// with db::read_decimal().
QString cell(const QVariant& v) { return db::plain_text(db::decimal::from_variant(v)); }

formula_kind make_kind(const char* head, const char* lines, const char* waste, const char* expense,
                       const char* times, const QString& log_text) {
    // The flags and the cap keep their defaults here, so each kind has to set its own cap. With a
    // cap of 0, line_amount() would turn every product that rounds to 1 or more into 0.
    formula_kind k;
    k.head = QString::fromLatin1(head);
    k.lines = QString::fromLatin1(lines);
    k.waste = QString::fromLatin1(waste);
    k.expense = QString::fromLatin1(expense);
    k.stage_times = QString::fromLatin1(times);
    k.log_text = log_text;
    return k;
}

}  // namespace

const formula_kind& product_formula() {
    // Built once, on the first call, and then shared by reference, so a caller may hold on to the
    // reference while the program runs.
    static const formula_kind k = [] {
        formula_kind k = make_kind("tolid_product", "tolid_product_mavad", "tolid_product_pert",
                                   "tolid_product_expense", "tolid_product_period",
                                   QStringLiteral("تعريف محصول شماره محصول "));
        // The only kind with a lock and a card check; for the other two, stored_final() answers
        // false without a query and check_delete() skips the cards.
        k.lockable = k.review_marks = k.card_check = true;
        k.amount_cap = 999999999999LL;
        return k;
    }();
    return k;
}

const formula_kind& quality_formula() {
    static const formula_kind k = [] {
        formula_kind k = make_kind("tolid_product_kayf", "tolid_product_kayf_mavad", "", "tolid_product_kayf_expense",
                                   "", QStringLiteral("تعريف محصول كيفي شماره محصول "));
        // With no waste table and no stage times, this kind is read by two statements instead of
        // three, and stage_time_total() gives 0 for it.
        k.review_marks = true;
        k.amount_cap = 999999999LL;
        return k;
    }();
    return k;
}

const formula_kind& stage_formula() {
    static const formula_kind k = [] {
        formula_kind k = make_kind("tolid_product_doreh", "tolid_product_mavad_doreh", "",
                                   "tolid_product_expense_doreh", "tolid_product_period_doreh",
                                   QStringLiteral("تعريف محصول در مراحل توليد شماره محصول "));
        // The stage becomes part of the formula's identity: one product may have a formula for
        // each doreh, and the duplicate check compares both.
        k.staged = true;
        k.amount_cap = 999999999LL;
        return k;
    }();
    return k;
}

// --- amounts ------------------------------------------------------------

db::decimal line_amount(const formula_kind& kind, const QString& quantity, const QString& fee) {
    const db::decimal product = db::read_decimal(quantity) * db::read_decimal(fee);
    // The cap is tested on the product rounded to a whole number, in both directions. With a cap
    // of 999999999, a product of 999999999.4 passes, while 999999999.6 rounds to 1000000000 and
    // gives 0. A quantity of 2.5 at a fee of 10.5 gives 26.25.
    const db::decimal whole = product.rounded(0);
    if (whole > db::decimal(kind.amount_cap) || db::decimal(-kind.amount_cap) > whole)
        return {};
    return product.rounded(2);
}

// Each amount is rounded before it is added, because write_formula() stores the lines with two
// decimals and the head total has to equal their sum. Two amounts of 0.004 therefore total 0, not
// 0.01.
db::decimal materials_total(const std::vector<material_line>& lines) {
    db::decimal total;
    for (const material_line& l : lines)
        if (l.is_line())
            total += db::read_decimal(l.amount).rounded(2);
    return total;
}

// Six decimals match what write_formula() stores for each element, so the expense total agrees
// with the five columns beside it.
db::decimal expense_total(const std::array<QString, 5>& elements) {
    db::decimal total;
    for (const QString& e : elements)
        total += db::read_decimal(e).rounded(6);
    return total;
}

// --- reading ------------------------------------------------------------

std::optional<formula_screen> read_formula(db::connection& conn, const formula_kind& kind, int serial, int company) {
    // The head and its lines in one trip to the server.
    return formula_of(kind, conn.query_together(formula_reads(kind, serial, company)));
}

std::vector<db::sent_statement> formula_reads(const formula_kind& kind, int serial, int company) {
    // formula_of() fetches the head fields by name, so the optional columns can be appended in any
    // order. Each one must be added under the same flag that formula_of() tests before it reads
    // the field.
    QString columns = QStringLiteral("T.serial, T.part, T.attach, T.amal, T.sarbar, T.astah, T.sayar, T.mali, P.name AS part_name");
    if (kind.lockable)
        columns += QStringLiteral(", T.final");
    if (kind.review_marks)
        columns += QStringLiteral(", T.control_red, T.control_green");
    if (kind.staged)
        columns += QStringLiteral(", T.doreh");
    // The order is a contract with formula_of(), which takes the head from result 0, the material
    // lines from 1 and the waste lines from 2. The head uses a LEFT JOIN, so a formula whose
    // product has gone from stock_part is still found, only without a name.
    std::vector<db::sent_statement> reads{
        {sql(QStringLiteral("SELECT ") + columns +
                 QStringLiteral(" FROM {head} T LEFT JOIN stock_part P ON P.number = T.part AND P.company = T.company"
                                " WHERE T.company = ? AND T.serial = ?"),
             kind),
         {company, serial}},
        {sql(QStringLiteral("SELECT L.part, P.name, S.name, L.quantity, L.stock, L.fee, L.amount"
                            " FROM {lines} L"
                            " JOIN stock_part P ON P.number = L.part AND P.company = L.company"
                            " JOIN stock_stock S ON S.serial = L.stock AND S.company = L.company"
                            " WHERE L.company = ? AND L.serial = ? ORDER BY L.radif"),
             kind),
         {company, serial}},
    };
    // Result 2 exists only under this condition, and formula_of() repeats the same test before it
    // touches that index.
    if (!kind.waste.isEmpty())
        reads.push_back({sql(QStringLiteral("SELECT W.part, P.name, W.quantity FROM {waste} W"
                                            " JOIN stock_part P ON P.number = W.part AND P.company = W.company"
                                            " WHERE W.company = ? AND W.serial = ? ORDER BY W.radif"),
                             kind),
                         {company, serial}});
    return reads;
}

// Expects the results of formula_reads() for the same kind, in the same order. Another kind's
// results could lack a column or the third result.
std::optional<formula_screen> formula_of(const formula_kind& kind, std::span<const db::row_set> read) {
    const db::row_set& head = read[0];
    if (head.record_count() == 0)
        return std::nullopt;
    formula_screen f;
    f.serial = QString::number(head.field(QStringLiteral("serial")).toLongLong());
    f.part_code = trimmed_text(head.field(QStringLiteral("part")));
    f.part_name = trimmed_text(head.field(QStringLiteral("part_name")));
    f.attach = trimmed_text(head.field(QStringLiteral("attach")));
    for (int i = 0; i < 5; ++i)
        f.elements[i] = cell(head.field(QString::fromLatin1(element_columns[i])));
    if (kind.lockable)
        f.final = head.field(QStringLiteral("final")).toInt() != 0;
    if (kind.review_marks) {
        f.control_red = head.field(QStringLiteral("control_red")).toInt() != 0;
        f.control_green = head.field(QStringLiteral("control_green")).toInt() != 0;
    }
    if (kind.staged)
        f.doreh = trimmed_text(head.field(QStringLiteral("doreh")));

    // The cells are taken by position, so the SELECT list of the material statement and the member
    // order of material_line must change together: part, name, store name, quantity, store code,
    // fee, amount.
    for (const QVariantList& r : read[1].rows())
        f.materials.push_back({trimmed_text(r[0]), trimmed_text(r[1]), trimmed_text(r[2]), cell(r[3]),
                               trimmed_text(r[4]), cell(r[5]), cell(r[6])});
    if (!kind.waste.isEmpty())
        for (const QVariantList& r : read[2].rows())
            f.waste.push_back({trimmed_text(r[0]), trimmed_text(r[1]), cell(r[2])});
    return f;
}

std::vector<db::sent_statement> formula_stamp_reads(const formula_kind& kind, int serial, int company) {
    // The expense lines are not written by a save but removed by a delete:
    // a change to them is a change to the formula either way.
    std::vector<db::sent_statement> reads;
    // Kinds without a waste table skip it, so the product formula gives four statements and the
    // other two kinds give three.
    for (const QString& t : {kind.head, kind.lines, kind.waste, kind.expense})
        if (!t.isEmpty())
            reads.push_back(db::stamp_read(t, QStringLiteral("company = ? AND serial = ?"), {company, serial}));
    return reads;
}

std::optional<int> formula_of_part(db::connection& conn, const formula_kind& kind, const QString& part,
                                   const QString& doreh, int company) {
    // The stage narrows the search only for a staged kind; for the others, doreh is ignored.
    QString where = QStringLiteral(" WHERE company = ? AND part = ?");
    QVariantList values{company, part.trimmed()};
    if (kind.staged) {
        where += QStringLiteral(" AND doreh = ?");
        values << doreh.trimmed();
    }
    // min() returns a row even when nothing matches, with a null in it, so null is the sign that
    // no formula exists. If several match, the lowest number is reported.
    const QVariant v = conn.scalar(sql(QStringLiteral("SELECT min(serial) FROM {head}") + where, kind), values);
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// The doreh column is present only for a staged kind, which moves attach from the fourth place to
// the fifth; read it by name or allow for the shift.
db::row_set formula_list(db::connection& conn, const formula_kind& kind, int company) {
    return conn.query(sql(QStringLiteral("SELECT T.serial, T.part, P.name AS part_name, ") +
                              (kind.staged ? QStringLiteral("T.doreh, ") : QString()) +
                              QStringLiteral("T.attach FROM {head} T LEFT JOIN stock_part P ON P.number = T.part"
                                             " AND P.company = T.company WHERE T.company = ? ORDER BY T.serial"),
                          kind),
                      {company});
}

db::decimal stage_time_total(db::connection& conn, const formula_kind& kind, const QString& part, int company) {
    if (kind.stage_times.isEmpty())
        return {};
    // The rows are added up here as decimals, not by the database. All stages of the product
    // count, since the rows are chosen by company and part alone.
    db::decimal total;
    for (const QVariantList& r :
         conn.query(sql(QStringLiteral("SELECT period FROM {times} WHERE company = ? AND part = ?"), kind),
                    {company, part.trimmed()})
             .rows())
        total += db::decimal::from_variant(r[0]);
    return total;
}

// --- checks -------------------------------------------------------------

namespace {

// Asks the database instead of trusting formula_screen::final, which dates from loading and misses
// a lock set since then by finalise_formulas().
bool stored_final(db::connection& conn, const formula_kind& kind, int serial, int company) {
    if (!kind.lockable)
        return false;
    return conn.scalar(sql(QStringLiteral("SELECT final FROM {head} WHERE company = ? AND serial = ?"), kind),
                       {company, serial})
               .toInt() == 1;
}

std::optional<formula_refusal> check_unique(db::connection& conn, const formula_kind& kind,
                                            const formula_screen& screen, int serial, bool is_new, int company) {
    // A formula being edited finds itself, so its own number is no conflict. When formula 7 is
    // saved, finding 7 passes and finding 3 is refused; a new formula is refused on any match. The
    // number found ends the notice.
    const auto found = formula_of_part(conn, kind, screen.part_code, screen.doreh, company);
    if (found && (is_new || *found != serial))
        return formula_refusal{(kind.staged ? texts::stage_product_defined : texts::product_defined) +
                                   QString::number(*found),
                               {}};
    return std::nullopt;
}

std::optional<formula_refusal> check_lines(db::connection& conn, const std::vector<material_line>& lines,
                                           int company) {
    bool any = false;
    for (int i = 0; i < int(lines.size()); ++i) {
        const material_line& l = lines[i];
        if (!l.is_line())
            continue;
        any = true;
        // The first reason that applies wins, and the first bad line ends the check. The part is
        // looked up in stock_part, as a typed code may not exist there.
        QString reason;
        if (conn.scalar(QStringLiteral("SELECT count(*) FROM stock_part WHERE company = ? AND number = ?"),
                        {company, l.part.trimmed()})
                .toLongLong() == 0)
            reason = texts::bad_part;
        else if (l.stock_name.trimmed().isEmpty())
            reason = texts::no_store;
        else if (db::read_decimal(l.quantity).is_zero())
            reason = texts::no_quantity;
        if (!reason.isEmpty())
            return formula_refusal{texts::line_error + QString::number(i + 1) + QStringLiteral("\r") + reason,
                                   QStringLiteral("SSDBGRID1"), i};
    }
    // Rows without a code are not lines, so a grid of blank rows counts as empty and is refused
    // here.
    if (!any)
        return formula_refusal{texts::no_material, {}};
    return std::nullopt;
}

}  // namespace

std::optional<formula_refusal> check_totals(const formula_kind& kind, const formula_screen& screen) {
    // Each box fits its own column, but the save also writes their sums: two
    // boxes at their largest make an expense total one digit too long. The
    // server would refuse that write with its own error while the embedded
    // database kept a rounded double, so both are refused here alike.
    const db::decimal expense = expense_total(screen.elements);
    const db::decimal mavad = materials_total(screen.materials);
    // Each entry pairs a head column with its caption and the value write_formula() will store
    // there. The cost price needs its own test: materials and expenses may each fit while their
    // sum does not.
    const std::pair<const char*, std::pair<QString, db::decimal>> totals[] = {
        {"mavad", {texts::materials_total_caption, mavad}},
        {"expense", {texts::expense_total_caption, expense}},
        {"tamam", {texts::cost_price_caption, expense + mavad}}};
    // The first total that does not fit is reported. A column with no declared type gives no limit
    // to compare with and is passed over.
    for (const auto& [column, total] : totals) {
        const auto type = db::declared_column_type(kind.head, QString::fromLatin1(column));
        if (!type)
            continue;
        const QString refusal =
            db::column_size_refusal(total.first, *type, db::formatted_text(total.second, QStringLiteral("###,###,##0.######")));
        if (!refusal.isEmpty())
            return formula_refusal{refusal, {}};
    }
    return std::nullopt;
}

std::optional<formula_refusal> check_formula(db::connection& conn, const formula_kind& kind,
                                             const formula_screen& screen, bool is_new, int company) {
    const int serial = screen.serial.trimmed().toInt();
    const bool no_product = screen.part_name.trimmed().isEmpty();
    // The lock comes first, since nothing on the screen matters if the stored formula cannot be
    // replaced. A new formula has no stored row to test.
    if (!is_new && stored_final(conn, kind, serial, company))
        return formula_refusal{texts::formula_final, {}};
    // The order decides which notice the user sees. A staged kind needs its product and stage
    // before the duplicate search, which filters on doreh; the other kinds search for a duplicate
    // by code first and only then ask for a product name.
    if (kind.staged) {
        if (no_product)
            return formula_refusal{texts::no_product, QStringLiteral("part_list")};
        if (screen.doreh.trimmed().isEmpty())
            return formula_refusal{texts::no_stage, QStringLiteral("doreh_list")};
        if (auto r = check_unique(conn, kind, screen, serial, is_new, company))
            return r;
    } else {
        if (auto r = check_unique(conn, kind, screen, serial, is_new, company))
            return r;
        if (no_product)
            return formula_refusal{texts::no_product, QStringLiteral("part_list")};
    }
    if (auto r = check_lines(conn, screen.materials, company))
        return r;
    return check_totals(kind, screen);
}

std::optional<formula_refusal> check_formula_inside(db::connection& conn, const formula_kind& kind,
                                                    const formula_screen& screen, int serial, bool is_new,
                                                    int company) {
    // Only the checks that another user's write can overturn on the formula tables are repeated
    // here; parts, stores, quantities and totals are left to check_formula().
    if (!is_new && stored_final(conn, kind, serial, company))
        return formula_refusal{texts::formula_final, {}};
    return check_unique(conn, kind, screen, serial, is_new, company);
}

std::optional<QString> check_delete(db::connection& conn, const formula_kind& kind, int serial,
                                    const QString& loaded_part, int company) {
    if (stored_final(conn, kind, serial, company))
        return texts::formula_final_delete;
    // The part as loaded is used, not what the box may hold now, because the stored product is the
    // one the cards refer to. One row is enough: it shows that the product is in use and supplies
    // the card number for the notice.
    if (kind.card_check) {
        const db::row_set card =
            conn.query(QStringLiteral("SELECT tolid FROM tolid_generate WHERE company = ? AND part = ? ORDER BY serial") +
                           conn.sql().top(1),
                       {company, loaded_part.trimmed()});
        if (card.record_count() > 0)
            return texts::product_on_cards + QString::number(card.field(0).toLongLong());
    }
    return std::nullopt;
}

// --- writing ------------------------------------------------------------

void write_formula(db::connection& conn, const formula_kind& kind, const formula_screen& screen, int serial,
                   int company) {
    // New and edited formulas take the same path, as the delete simply finds nothing for a new
    // number. The expense table is left alone, so its lines survive a save. The caller's
    // transaction is essential: a failure after this point would otherwise leave the old formula
    // gone.
    for (const QString& t : {kind.head, kind.lines, kind.waste})
        if (!t.isEmpty())
            conn.exec(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE company = ? AND serial = ?"),
                      {company, serial});

    // The totals are worked out afresh from the elements and lines, by the same functions
    // check_totals() used, so what was checked is what gets stored.
    const db::decimal expense = expense_total(screen.elements);
    const db::decimal mavad = materials_total(screen.materials);
    QStringList columns{QStringLiteral("serial"), QStringLiteral("attach"), QStringLiteral("company"),
                        QStringLiteral("part"), QStringLiteral("expense"), QStringLiteral("mavad"),
                        QStringLiteral("tamam")};
    QVariantList values{serial, screen.attach.trimmed(), company, screen.part_code.trimmed(), expense.to_string(6),
                        mavad.to_string(6), (expense + mavad).to_string(6)};
    // Columns and values are matched by position, so every optional block below must append to
    // both lists in the same order.
    for (int i = 0; i < 5; ++i) {
        columns << QString::fromLatin1(element_columns[i]);
        values << db::read_decimal(screen.elements[i]).to_string(6);
    }
    if (kind.review_marks) {
        columns << QStringLiteral("control_green") << QStringLiteral("control_red");
        values << int(screen.control_green) << int(screen.control_red);
    }
    if (kind.lockable) {
        columns << QStringLiteral("final");
        values << 0;
    }
    if (kind.staged) {
        columns << QStringLiteral("doreh");
        values << screen.doreh.trimmed();
    }
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    conn.exec(QStringLiteral("INSERT INTO ") + kind.head + QStringLiteral(" (") + columns.join(u',') +
                  QStringLiteral(") VALUES (") + marks.join(u',') + QStringLiteral(")"),
              values);

    // Prepared once: a formula may carry tens of thousands of lines.
    db::statement insert_line(conn, QStringLiteral("INSERT INTO ") + kind.lines +
                                        QStringLiteral(" (serial, company, part, stock, quantity, fee, amount, radif, "
                                                       "adding) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)"));
    // The row index becomes radif, gaps included: with rows 0 and 2 filled, 0 and 2 are stored.
    // Reading sorts by radif, so the order holds and the blank row disappears. The amount comes
    // from its cell and is not multiplied again here.
    for (int i = 0; i < int(screen.materials.size()); ++i) {
        const material_line& l = screen.materials[i];
        if (!l.is_line())
            continue;
        insert_line.exec({serial, company, l.part.trimmed(), l.stock_code.trimmed(), db::read_decimal(l.quantity).to_string(6),
                          db::read_decimal(l.fee).to_string(2), db::read_decimal(l.amount).to_string(2), i});
    }
    if (!kind.waste.isEmpty())
        for (int i = 0; i < int(screen.waste.size()); ++i) {
            const waste_line& w = screen.waste[i];
            if (!w.is_line())
                continue;
            conn.exec(QStringLiteral("INSERT INTO ") + kind.waste +
                          QStringLiteral(" (serial, company, part, quantity, radif) VALUES (?, ?, ?, ?, ?)"),
                      {serial, company, w.part.trimmed(), db::read_decimal(w.quantity).to_string(6), i});
        }
}

void erase_formula(db::connection& conn, const formula_kind& kind, int serial, int company) {
    // The stage-time table is not in the list because its rows belong to the part code, not to a
    // formula number.
    const QStringList tables{kind.head, kind.lines, kind.waste, kind.expense};
    for (const QString& t : tables)
        if (!t.isEmpty())
            conn.exec(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE company = ? AND serial = ?"),
                      {company, serial});
    // The gap must be free before later numbers move into it, so every delete comes first. After
    // deleting 7 out of 9, formula 8 becomes 7 and 9 becomes 8. All tables shift together, or
    // lines would end up under another formula's head. A number remembered from before the delete
    // may now mean a different formula.
    for (const QString& t : tables)
        if (!t.isEmpty())
            conn.exec(QStringLiteral("UPDATE ") + t +
                          QStringLiteral(" SET serial = serial - 1 WHERE company = ? AND serial > ?"),
                      {company, serial});
}

void write_review_mark(db::connection& conn, const formula_kind& kind, int serial, bool red, bool checked,
                       int company) {
    const db::sent_statement write = review_mark_write(kind, serial, red, checked, company);
    conn.exec(write.sql, write.params);
}

// Meant for kinds with review_marks, whose head has both columns. Only the chosen mark is set; the
// other keeps its value.
db::sent_statement review_mark_write(const formula_kind& kind, int serial, bool red, bool checked, int company) {
    return {QStringLiteral("UPDATE ") + kind.head + QStringLiteral(" SET ") +
                (red ? QStringLiteral("control_red") : QStringLiteral("control_green")) +
                QStringLiteral(" = ? WHERE company = ? AND serial = ?"),
            {int(checked), company, serial}};
}

void finalise_formulas(db::connection& conn, int company, const QString& user_name) {
    db::transaction t(conn);
    // Every product formula of the company is updated, even one already locked, so person_ok ends
    // up as the current user throughout. The log row is written before the commit, so both are
    // kept or neither is.
    conn.exec(QStringLiteral("UPDATE tolid_product SET final = 1, person_ok = ? WHERE company = ?"),
              {user_name, company});
    browse::write_action_log(conn, {QStringLiteral("tolid_carbar_control"), texts::finalise_log_text},
                             texts::finalise_log_word);
    t.commit();
}

void unfinalise_formulas(db::connection& conn, int company) {
    db::transaction t(conn);
    // A null final_final counts as 0, so those rows are unlocked as well; rows with 1 there stay
    // locked. person_ok is left as it was.
    conn.exec(QStringLiteral("UPDATE tolid_product SET final = 0 WHERE company = ? AND coalesce(final_final, 0) = 0"), {company});
    browse::write_action_log(conn, {QStringLiteral("tolid_carbar_control"), texts::unfinalise_log_text},
                             texts::unfinalise_log_word);
    t.commit();
}

}  // namespace production
