/*
 * Loads, checks, saves and deletes a production machine, kept as one tolid_machine row plus its
 * product lines in tolid_machine_radif. A load turns the rows of the two machine_reads()
 * statements into screen texts through machine_of(), whether swap() queries them itself or
 * take_loaded() is handed them. A save needs chk_sanad() to run first, because it fills saving_,
 * which write() then stores. loaded_ holds the number last put on the screen, and chk_sanad() and
 * chk_exist() look up the machine's use by it. Deleting renumbers the later machines, so cards and
 * daily sheets are shifted along with them.
 */
#include "production/formulas/machine_record.h"

#include "platform/db/connection.h"
#include "platform/db/record_stamp.h"
#include "platform/db/decimal_text.h"
#include "startup/login_state.h"

namespace production {

namespace {
QString trimmed_text(const QVariant& v) { return v.toString().trimmed(); }
// Figures go to the screen with separators, 1234567 as 1,234,567; write_machine() parses such text
// back with read_decimal().
QString grouped(const QVariant& v) { return db::formatted_text(db::decimal::from_variant(v), QStringLiteral("###,###")); }
}  // namespace

// The head statement runs alone, so an unknown serial costs one query and gives nullopt. The two
// row sets then go to machine_of() in the order machine_reads() lists them, head before lines.
std::optional<machine_screen> read_machine(db::connection& conn, int serial, int company) {
    const std::vector<db::sent_statement> reads = machine_reads(serial, company);
    // The lines only once the machine is found, as they were always read.
    const db::row_set head = conn.query(reads[0].sql, reads[0].params);
    if (head.record_count() == 0)
        return std::nullopt;
    const db::row_set both[] = {head, conn.query(reads[1].sql, reads[1].params)};
    return machine_of(both);
}

std::vector<db::sent_statement> machine_reads(int serial, int company) {
    // machine_of() picks columns by position, so a column added or moved in either SELECT needs
    // the same change there.
    return {{QStringLiteral("SELECT serial, name, number, latin, nafar, tolid, tamam, money, amval, attach, tabag, band "
                            "FROM tolid_machine WHERE company = ? AND serial = ?"),
             {company, serial}},
            {QStringLiteral("SELECT L.part, P.name, L.quantity FROM tolid_machine_radif L "
                            "JOIN stock_part P ON P.number = L.part AND P.company = L.company "
                            "WHERE L.company = ? AND L.serial = ? ORDER BY L.radif"),
             {company, serial}}};
}

// Gives nullopt when fewer than two row sets arrive or the head is empty. A machine without
// product lines is still valid and comes back with an empty list.
std::optional<machine_screen> machine_of(std::span<const db::row_set> rows) {
    if (rows.size() < 2 || rows[0].record_count() == 0)
        return std::nullopt;
    // Worked on as a copy, since the span is const and move_first() moves the cursor.
    db::row_set r = rows[0];
    r.move_first();
    machine_screen m;
    m.serial = QString::number(r.field(0).toLongLong());
    m.name = trimmed_text(r.field(1));
    m.number = trimmed_text(r.field(2));
    m.latin = trimmed_text(r.field(3));
    m.nafar = trimmed_text(r.field(4));
    m.tolid = grouped(r.field(5));
    m.tamam = grouped(r.field(6));
    m.money = grouped(r.field(7));
    m.amval = trimmed_text(r.field(8));
    m.attach = trimmed_text(r.field(9));
    m.tabag = trimmed_text(r.field(10));
    m.band = trimmed_text(r.field(11));
    for (const QVariantList& l : rows[1].rows())
        m.lines.push_back({trimmed_text(l[0]), trimmed_text(l[1]), db::plain_text(db::decimal::from_variant(l[2]))});
    return m;
}

db::row_set machine_list(db::connection& conn, int company) {
    return conn.query(QStringLiteral("SELECT serial, name FROM tolid_machine WHERE company = ? ORDER BY serial"),
                      {company});
}

pick_list machine_products(db::connection& conn, int company) {
    pick_list l;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT P.number, P.name FROM stock_part P JOIN tolid_product T "
                                   "ON T.part = P.number AND T.company = P.company WHERE P.company = ? ORDER BY P.number"),
                    {company})
             .rows())
        l.rows.push_back({trimmed_text(r[0]), trimmed_text(r[1])});
    return l;
}

// The cards are asked first and a hit ends the search, so a machine used in both places gets the
// card notice alone; nullopt means neither table names it.
std::optional<QString> machine_use(db::connection& conn, int serial, int company) {
    if (conn.scalar(QStringLiteral("SELECT count(*) FROM tolid_generate WHERE company = ? AND machine = ?"),
                    {company, serial})
            .toLongLong() > 0)
        return machine_on_cards;
    if (conn.scalar(QStringLiteral("SELECT count(*) FROM tolid_daily_gelvar WHERE company = ? AND machine = ?"),
                    {company, serial})
            .toLongLong() > 0)
        return machine_on_daily;
    return std::nullopt;
}

// Serves new and existing machines alike: the deletes simply find nothing for a fresh number. The
// transaction matters because a failure after the deletes would otherwise lose the stored machine.
void write_machine(db::connection& conn, const machine_screen& m, int serial, int company) {
    for (const char* t : {"tolid_machine", "tolid_machine_radif"})
        conn.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) +
                      QStringLiteral(" WHERE company = ? AND serial = ?"),
                  {company, serial});
    conn.exec(QStringLiteral("INSERT INTO tolid_machine (serial, company, name, number, latin, nafar, attach, amval, "
                             "tabag, band, tolid, tamam, money) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {serial, company, m.name.trimmed(), m.number.trimmed(), m.latin.trimmed(), m.nafar.trimmed(),
               m.attach.trimmed(), m.amval.trimmed(), m.tabag.trimmed(), m.band.trimmed(),
               db::read_decimal(m.tolid).to_string(0), db::read_decimal(m.tamam).to_string(0), db::read_decimal(m.money).to_string(0)});
    // radif is the position in the list, not a running count: with a blank second line out of
    // three, the rows stored are 0 and 2.
    for (int i = 0; i < int(m.lines.size()); ++i) {
        const machine_line& l = m.lines[i];
        const db::decimal q = db::read_decimal(l.quantity);
        // The quantity is tested after rounding to the two places that are stored, so 0.004 counts
        // as zero and is skipped, while -1 is kept.
        if (l.part.trimmed().isEmpty() || q.rounded(2).is_zero())
            continue;
        conn.exec(QStringLiteral("INSERT INTO tolid_machine_radif (serial, company, radif, part, quantity) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {serial, company, i, l.part.trimmed(), q.to_string(2)});
    }
}

// The rows go before the shift so that the number is vacant: deleting 3 out of 5 machines turns 4
// into 3 and 5 into 4, and in the other order the old 3 and 4 would share a number.
void erase_machine(db::connection& conn, int serial, int company) {
    for (const char* t : {"tolid_machine", "tolid_machine_radif"})
        conn.exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t) +
                      QStringLiteral(" WHERE company = ? AND serial = ?"),
                  {company, serial});
    for (const char* t : {"tolid_machine", "tolid_machine_radif"})
        conn.exec(QStringLiteral("UPDATE ") + QString::fromLatin1(t) +
                      QStringLiteral(" SET serial = serial - 1 WHERE company = ? AND serial > ?"),
                  {company, serial});
    // A card on machine 5 reads 4 after machine 3 is deleted and still means the same machine.
    // Rows naming the deleted number itself are left as they are, which is why machine_use() has
    // to find none beforehand.
    for (const char* t : {"tolid_generate", "tolid_daily_gelvar"})
        conn.exec(QStringLiteral("UPDATE ") + QString::fromLatin1(t) +
                      QStringLiteral(" SET machine = machine - 1 WHERE company = ? AND machine > ?"),
                  {company, serial});
}

browse::record_order machine_order(int company) {
    return {QStringLiteral("tolid_machine"), QStringLiteral("serial"), false, QStringLiteral("company = ?"), {company}};
}

machine_document::machine_document(db::connection& conn, machine_view& view) : conn_(conn), view_(view) {}

int machine_document::company() const { return startup::login_state().active_company; }

// When the machine is not found, the screen and loaded_ both stay as they were. saved() also comes
// through here, so after a save the card shows the stored values.
bool machine_document::swap(const QVariant& key) {
    const auto m = read_machine(conn_, key.toInt(), company());
    if (!m)
        return false;
    loaded_ = key.toInt();
    view_.display(*m);
    return true;
}

std::vector<db::sent_statement> machine_document::stamp_reads(const QVariant& key) const {
    std::vector<db::sent_statement> reads;
    for (const char* t : {"tolid_machine", "tolid_machine_radif"})
        reads.push_back(db::stamp_read(QString::fromLatin1(t), QStringLiteral("company = ? AND serial = ?"),
                                       {company(), key.toInt()}));
    return reads;
}

std::vector<db::sent_statement> machine_document::loading_reads(const QVariant& key) const {
    return machine_reads(key.toInt(), company());
}

// The counterpart of swap() for rows already fetched; they must be in the order of
// loading_reads(), as no query is run here.
bool machine_document::take_loaded(const QVariant& key, std::span<const db::row_set> rows) {
    const auto m = machine_of(rows);
    if (!m)
        return false;
    loaded_ = key.toInt();
    view_.display(*m);
    return true;
}

void machine_document::empty_file() {
    loaded_ = 0;
    view_.clear();
}

void machine_document::begin_new() { view_.begin_new(); }

// An empty or non-numeric number box gives 0. The whole card is gathered for this one value.
QVariant machine_document::shown_key() const { return view_.gather().serial.trimmed().toInt(); }

// Keeps the gathered card in saving_ for write(), so edits made after this check are not saved. An
// existing machine is refused as soon as it is used anywhere, before its name is looked at.
std::optional<browse::refusal> machine_document::chk_sanad(const browse::prompts& ask, bool is_new) {
    saving_ = view_.gather();
    if (!is_new)
        if (auto used = machine_use(conn_, loaded_, company())) {
            // The place of use first, then the refusal.
            if (ask.notice)
                ask.notice(*used);
            return browse::refusal{machine_unchangeable, {}};
        }
    if (saving_.name.trimmed().isEmpty())
        return browse::refusal{machine_no_name, QStringLiteral("Mname")};
    // A new machine is stored without the two values that have no box on the card.
    if (is_new) {
        saving_.tabag.clear();
        saving_.band.clear();
    }
    return std::nullopt;
}

// Repeats the use check through the connection passed in and by the key being saved rather than
// loaded_, so a use recorded since chk_sanad() still stops the save.
std::optional<browse::refusal> machine_document::chk_inside(db::connection& conn, const QVariant& key, bool is_new) {
    if (!is_new)
        if (auto used = machine_use(conn, key.toInt(), company()))
            return browse::refusal{*used, {}};
    return std::nullopt;
}

std::optional<QString> machine_document::chk_exist() { return machine_use(conn_, loaded_, company()); }

std::optional<QString> machine_document::chk_exist_inside(db::connection& conn, const QVariant& key) {
    return machine_use(conn, key.toInt(), company());
}

// The number stored comes from the key, not from the text in saving_.serial, which is empty for a
// new machine.
void machine_document::write(db::connection& conn, const QVariant& key, bool) {
    write_machine(conn, saving_, key.toInt(), company());
}

void machine_document::erase(db::connection& conn, const QVariant& key) {
    erase_machine(conn, key.toInt(), company());
}

}  // namespace production
