/*
 * Reads, lists and writes the company rows behind the company card, and declares the tables for
 * company groups and per-company settings. A read is split in two: company_read() builds the
 * statement and company_of() turns its rows into values, so a caller can run the statement itself,
 * while read_company() does both at once. Reading and writing match columns to fields by position
 * alone. write_company() sends several statements and opens no transaction, so it relies on the
 * caller's.
 */
#include "administration/company_card_logic.h"

#include "administration/company_texts.h"
#include "platform/db/db_error.h"
#include "platform/db/row_set.h"

namespace administration {

namespace {

// A new company's settings rows, one per area, each with its defaults.
const char* const new_settings[] = {"hasab_setup",  "bojeh_setup",  "nagad_setup", "stock_setup",
                                    "anbar_setup",  "kharid_setup", "sale_setup",  "tolid_setup",
                                    "gharar_setup", "amval_setup",  "dabir_setup", "person_setup"};

// These 18 columns must stay in the order of the field lists in company_of() and write_company().
// Swapping two names here alone would put texts in the wrong fields without any error.
const char* const company_columns = "name, attach, description1, description2, description3, arm, economy, shenaseh, "
                                    "activity, address, sabat, tel, fax, post, ostan, nagash, city, cityastan";

}  // namespace

void declare_company_card_tables(schema::catalogue& c) {
    using namespace db::types;
    c.add(schema::table(QStringLiteral("company_collection"))
              .col(QStringLiteral("name"), varchar(30))
              .col(QStringLiteral("radif"), bigint(), 0)
              .col(QStringLiteral("attach"), varchar(1000), QString()));
    // The same array drives the inserts in write_company(), so a table added to it is both
    // declared here and given a row for each new company.
    for (const char* t : new_settings)
        c.add(schema::table(QString::fromLatin1(t)).col(QStringLiteral("company"), tinyint()));
}

std::optional<company_values> read_company(db::connection& conn, int serial) {
    const db::sent_statement read = company_read(conn, serial);
    return company_of(conn.query(read.sql, read.params));
}

// The connection is needed only for the row limit in its SQL dialect; nothing is sent here.
db::sent_statement company_read(db::connection& conn, int serial) {
    return {QStringLiteral("SELECT ") + QString::fromLatin1(company_columns) +
                QStringLiteral(" FROM company WHERE serial = ?") + conn.sql().top(1),
            {serial}};
}

std::optional<company_values> company_of(const db::row_set& rows) {
    if (rows.record_count() == 0)
        return std::nullopt;
    // Reading moves the row set's cursor, and the caller's set is const, so a copy is walked.
    db::row_set r = rows;
    r.move_first();
    int i = 0;
    // Each call takes the next column, so the order of the pointers below decides which field gets
    // which text.
    auto next = [&] { return r.field(i++).toString(); };
    company_values v;
    for (QString* f : {&v.name, &v.attach, &v.description1, &v.description2, &v.description3, &v.arm, &v.economy,
                       &v.shenaseh, &v.activity, &v.address, &v.sabat, &v.tel, &v.fax, &v.post, &v.ostan, &v.nagash,
                       &v.city, &v.cityastan})
        *f = next();
    return v;
}

std::vector<std::pair<int, QString>> list_companies(db::connection& conn) {
    db::row_set r = conn.query(QStringLiteral("SELECT serial, name FROM company ORDER BY serial"));
    std::vector<std::pair<int, QString>> out;
    for (r.move_first(); !r.eof(); r.move_next())
        out.emplace_back(r.field(0).toInt(), r.field(1).toString().trimmed());
    return out;
}

// The company being saved must be excluded, or keeping its own name would count as taken. Company
// 4 with except = 4 gets a count of 0 unless another row has that name; with except = 0 any match
// counts.
bool company_name_taken(db::connection& conn, const QString& name, int except) {
    return conn.scalar(QStringLiteral("SELECT count(*) FROM company WHERE name = ? AND serial <> ?"),
                       {name.trimmed(), except})
               .toInt() > 0;
}

void write_company(db::connection& conn, int serial, const company_values& v, bool is_new) {
    // Checked before the first statement, so a number such as 0 or 256 raises with nothing deleted
    // or inserted.
    if (serial < 1 || serial > largest_company_number)
        db::raise(QStringLiteral("company"), QStringLiteral("administration::write_company"),
                  QStringLiteral("company number out of range: ") + QString::number(serial));
    // The two account columns that the card neither shows nor sets keep
    // what they held.
    QVariant moein = QString(), taf = QString();
    if (!is_new) {
        // Has to come before the DELETE below, after which moein and taf could no longer be read.
        // If the row is already gone, both stay empty texts.
        db::row_set kept = conn.query(QStringLiteral("SELECT moein, taf FROM company WHERE serial = ?") + conn.sql().top(1),
                                      {serial});
        if (kept.record_count() > 0) {
            kept.move_first();
            moein = kept.field(0).toString();
            taf = kept.field(1).toString();
        }
        conn.exec(QStringLiteral("DELETE FROM company WHERE serial = ?"), {serial});
    }
    QVariantList row{serial};
    for (const QString* f : {&v.name, &v.attach, &v.description1, &v.description2, &v.description3, &v.arm,
                             &v.economy, &v.shenaseh, &v.activity, &v.address, &v.sabat, &v.tel, &v.fax, &v.post,
                             &v.ostan, &v.nagash, &v.city, &v.cityastan})
        row.push_back(f->trimmed());
    // These complete the 22 values for the 22 placeholders: the number, the 18 card texts, then
    // file_person, moein and taf in that order.
    row << QString() << moein << taf;
    conn.exec(QStringLiteral("INSERT INTO company (serial, ") + QString::fromLatin1(company_columns) +
                  QStringLiteral(", file_person, moein, taf) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?, ?, ?, ?)"),
              row);
    // A replaced company stops here; going on would insert its settings and printer rows a second
    // time.
    if (!is_new)
        return;
    for (const char* t : new_settings)
        conn.exec(QStringLiteral("INSERT INTO ") + QString::fromLatin1(t) + QStringLiteral(" (company) VALUES (?)"),
                  {serial});
    conn.exec(QStringLiteral("INSERT INTO printer_driver (printer_no_form, printer_no_paper, printer_topmargin, "
                             "printer_bottommargin, printer_leftmargin, printer_rightmargin, printer_height, "
                             "printer_width, company, report_name, carbar_name, print_date_time) "
                             "VALUES (1, 9, 150, 150, 150, 150, 1000, 1000, ?, ?, ?, 0)"),
              {serial, main_report_name, QString()});
}

QString company_log_attach(int serial) { return company_log_prefix + QString::number(serial); }

}  // namespace administration
