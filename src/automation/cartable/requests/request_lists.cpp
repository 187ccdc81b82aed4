/*
 * Reads what the request pages show and choose from: the user's row, the box and grid lists, and
 * who a goods or purchase request may be made for. Most readers run one query and pass its rows
 * through a shared helper that yields trimmed texts, so callers pick cells by position. The parts
 * list works in two steps instead: it is started on a connection of its own and collected at first
 * use. Nothing is cached apart from that list.
 */
#include "automation/cartable/requests/request_lists.h"

#include "automation/referral/recipients.h"
#include "base_data/list_routines.h"
#include "platform/db/aside_work.h"
#include "platform/db/connection.h"

#include <algorithm>
#include <memory>

namespace cartable::requests {

namespace {

// Cells keep the column order of the SELECT, so reordering a column list moves the positions that
// the callers index. A null cell turns into an empty text and can no longer be told from a blank
// one.
std::vector<QStringList> texts(db::connection& conn, const QString& sql, const QVariantList& values) {
    std::vector<QStringList> out;
    for (const QVariantList& r : conn.query(sql, values).rows()) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << v.toString().trimmed();
        out.push_back(std::move(cells));
    }
    return out;
}

}  // namespace

// nullopt means the user has no row in this company. A null right reads as 0 and so does not allow
// its page.
std::optional<member_row> member_of(db::connection& conn, int company, const QString& user) {
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT person, nameh_form, request_mor, request_mos, request_vam, request, request_mar, "
                       "request_money, request_part, request_kharid FROM dabir_adari WHERE company = ? AND name = ?"),
        {company, user.trimmed()});
    if (rows.record_count() == 0)
        return std::nullopt;
    const QVariantList& r = rows.rows().front();
    member_row m;
    m.person = r[0].toString().trimmed();
    m.nameh_form = r[1].toString();
    // The rights start after the two text columns and must stand in page order: page 0 reads r[2]
    // (request_mor), page 7 reads r[9] (request_kharid). A new page needs its column at the
    // matching place in the SELECT.
    for (int i = 0; i < page_count; ++i)
        m.rights[static_cast<std::size_t>(i)] = r[2 + i].toLongLong();
    return m;
}

void save_form_text(db::connection& conn, int company, const QString& user, const QString& text) {
    conn.exec(QStringLiteral("UPDATE dabir_adari SET nameh_form = ? WHERE company = ? AND name = ?"),
              {text.trimmed(), company, user.trimmed()});
}

QString person_name(db::connection& conn, int company, const QString& person) {
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT name, family FROM person_person WHERE company = ? AND person = ?"),
        {company, person.trimmed()});
    // A blank number gives no name even if some row is stored with a blank number.
    if (rows.record_count() == 0 || person.trimmed().isEmpty())
        return {};
    const QVariantList& r = rows.rows().front();
    return r[0].toString().trimmed() + QLatin1Char(' ') + r[1].toString().trimmed();
}

// Also runs on the separate connection of parts_aside, so it may use only its arguments and no
// state of the window.
std::vector<QStringList> part_rows(db::connection& conn, int company) {
    return texts(conn,
                 QStringLiteral("SELECT number, name, tabag, band, unit, quantity, f_quantity FROM stock_part "
                                "WHERE company = ? AND active = 1 AND khadamat = 0 AND active_stock = 1 "
                                "ORDER BY number"),
                 {company});
}

// Constructor and destructor are defined here because unique_ptr needs the complete aside_work to
// destroy it, and the header only declares that type.
parts_aside::parts_aside() = default;
parts_aside::~parts_aside() = default;

// May be called again: the old job and list are dropped first. The job holds its own pointer to
// its vector, so an earlier read can never write into the rows of a later one.
void parts_aside::start(db::connection& conn, int company) {
    reading_.reset();
    rows_ = ui::row_list();
    auto rows = std::make_shared<std::vector<QStringList>>();
    read_rows_ = rows;
    reading_ = std::make_unique<db::aside_work>(conn, [rows, company](db::connection& own) { *rows = part_rows(own, company); });
}

// Without a start the list is empty. The reference points into this object, and the next start
// replaces what it shows.
const ui::row_list& parts_aside::rows() {
    if (reading_) {
        // Taken out of reading_ before the wait, so a read that throws is not waited for again and
        // later calls return the kept list at once.
        const std::unique_ptr<db::aside_work> read = std::move(reading_);
        try {
            read->wait();
            // The vector may be touched only after wait returns; until then the job can still be
            // filling it.
            rows_ = ui::row_list(std::move(*read_rows_));
        } catch (const std::exception&) {
            rows_ = ui::row_list();
        }
        read_rows_.reset();
    }
    return rows_;
}

std::vector<QStringList> center_rows(db::connection& conn, int company) {
    return texts(conn,
                 QStringLiteral("SELECT center_code, center_name FROM center WHERE company = ? ORDER BY center_name"),
                 {company});
}

std::vector<QStringList> projeh_rows(db::connection& conn, int company) {
    return texts(conn,
                 QStringLiteral("SELECT projeh_code, projeh_name FROM projeh WHERE company = ? ORDER BY projeh_name"),
                 {company});
}

// The join is an inner one: a contract whose person has no file_person row in the same company is
// left out. Six columns become four cells, the three name parts being joined into one.
std::vector<QStringList> contract_rows(db::connection& conn, int company) {
    std::vector<QStringList> out;
    for (const QVariantList& r :
         // The contracts lead and each finds its person by index: the embedded
         // database, without statistics, would otherwise walk every partner of a
         // large company (CROSS JOIN keeps its order there).
         conn.query(QStringLiteral("SELECT G.mozoh, P.family, P.name, P.laghab, G.date, G.number FROM gharar_sanad G "
                                   "CROSS JOIN file_person P WHERE P.serial = G.person AND P.company = G.company "
                                   "AND G.company = ? AND G.final = ? ORDER BY G.number"),
                    {company, QStringLiteral("1")})
             .rows())
        out.push_back({r[0].toString().trimmed(),
                       r[1].toString() + QLatin1Char(' ') + r[2].toString() + QLatin1Char(' ') + r[3].toString(),
                       r[4].toString().trimmed(), r[5].toString().trimmed()});
    return out;
}

std::vector<QStringList> mission_kinds(db::connection& conn, int company) {
    return texts(conn,
                 QStringLiteral("SELECT serial, name FROM person_add_work WHERE company = ? AND no_work = 1 "
                                "ORDER BY name"),
                 {company});
}

QStringList list_entries(db::connection& conn, int code, int company) {
    QStringList out;
    for (const QVariantList& r : base_data::file_list_group(conn, code, company).rows())
        out << r[0].toString().trimmed();
    return out;
}

QStringList subject_entries(db::connection& conn, int company) {
    constexpr int subjects_list = 2;
    return automation::referral::description_entries(conn, company, subjects_list);
}

requester_choice requesters(db::connection& conn, int company, const QString& user, page p) {
    const bool purchase = p == page::purchase;
    // Table names cannot be bound as values, so they are joined into the SQL, but only from these
    // fixed literals. A page other than purchase gets the stock tables.
    const QString control = purchase ? QStringLiteral("kharid_control_request") : QStringLiteral("stock_control_request");
    const QString people = purchase ? QStringLiteral("kharid_request_person") : QStringLiteral("stock_request_person");
    requester_choice c;
    const db::row_set own = conn.query(QStringLiteral("SELECT person, vahead, active FROM ") + control +
                                           QStringLiteral(" WHERE company = ? AND carbar = ?"),
                                       {company, user.trimmed()});
    // The first row of the user decides.
    if (own.record_count() > 0 && own.rows().front()[2].toLongLong() == 0 && !own.rows().front()[2].isNull()) {
        // Here active = 0 marks the row in force. A null would also convert to 0, hence the
        // separate isNull test, which sends such a user on to the full lists.
        c.fixed = true;
        c.persons << own.rows().front()[0].toString().trimmed();
        c.units << own.rows().front()[1].toString().trimmed();
        return c;
    }
    for (const QVariantList& r : conn.query(QStringLiteral("SELECT person_name FROM ") + people +
                                                QStringLiteral(" WHERE company = ? ORDER BY person_name"),
                                            {company})
                                     .rows())
        c.persons << r[0].toString().trimmed();
    c.units = list_entries(conn, units_list, company);
    return c;
}

}  // namespace cartable::requests
