/*
 * Reads, checks, writes and erases rows of the table `projeh` by passing its names and notices to
 * the shared coded-master functions. Reads ask for one fixed column list and turn a row into a
 * record by position. The two checks return a refusal or nothing and change nothing here, so a
 * caller runs them before write_project(). No transaction is opened in these functions; the caller
 * holds it around a write or an erase.
 */
#include "partners/projects/project_logic.h"

#include "partners/projects/project_texts.h"
#include "base_data/coded_master.h"
#include "platform/db/connection.h"

namespace projects {
namespace {

// record_of() takes these by position, so a column added or moved here needs the same change
// there. write_project() has its own list in another order.
const QString columns =
    QStringLiteral("projeh_code, projeh_name, projeh_tabag, projeh_group, projeh_attach, active");

project_record record_of(const QVariantList& row) {
    project_record r;
    r.code = row.value(0).toString().trimmed();
    r.name = row.value(1).toString().trimmed();
    r.tabag = row.value(2).toString().trimmed();
    r.group = row.value(3).toString().trimmed();
    // Read as stored, with its outer blanks; write_project() trims it on the next save.
    r.attach = row.value(4).toString();
    // Only a stored 1 is active. A null, 0 or 2 reads as inactive, and a save then writes 0.
    r.active = row.value(5).toInt() == 1;
    return r;
}

const base_data::coded_master& project_master() {
    static const auto m = base_data::coded_master::named(QStringLiteral("projeh"), no_code_notice, no_name_notice,
                                                         code_taken_notice, name_taken_notice);
    return m;
}

}  // namespace

const base_data::widened_code& project_codes() {
    static const base_data::widened_code codes{QStringLiteral("projeh"), QStringLiteral("projeh_code"),
                                               QStringLiteral("projeh")};
    return codes;
}

db::sent_statement project_read(db::connection& conn, const QString& code, int company) {
    return base_data::master_row_read(conn, project_master(), columns, code, company);
}

std::optional<project_record> project_of(std::span<const db::row_set> rows) {
    if (auto row = base_data::master_row_of(rows))
        return record_of(*row);
    return std::nullopt;
}

std::optional<project_record> read_project(db::connection& conn, const QString& code, int company) {
    if (auto row = base_data::read_master_row(conn, project_master(), columns, code, company))
        return record_of(*row);
    return std::nullopt;
}

std::vector<project_record> list_projects(db::connection& conn, int company) {
    std::vector<project_record> out;
    for (const QVariantList& row : base_data::list_master_rows(conn, project_master(), columns, company))
        out.push_back(record_of(row));
    return out;
}

std::optional<card_refusal> check_fields(const project_record& s) {
    return base_data::check_code_and_name(project_master(), s.code, s.name);
}

std::optional<card_refusal> check_unique(db::connection& conn, const project_record& s, bool is_new,
                                         const QString& shown_code, const QString& shown_name, int company) {
    return base_data::check_unique(conn, project_master(), s.code, s.name, is_new, shown_code, shown_name, company);
}

void write_project(db::connection& conn, const project_record& r, bool is_new, const QString& shown_code,
                   int company) {
    static const QStringList written{QStringLiteral("projeh_code"),  QStringLiteral("projeh_name"),
                                     QStringLiteral("projeh_attach"), QStringLiteral("projeh_tabag"),
                                     QStringLiteral("projeh_group"), QStringLiteral("active")};
    // Paired with `written` by position: attach is third here but fifth in `columns`. For an edit
    // from 007 to 008, `shown_code` is 007 and finds the row, while r.code puts 008 into it.
    const QVariantList values{r.code.trimmed(),  r.name.trimmed(),  r.attach.trimmed(),
                              r.tabag.trimmed(), r.group.trimmed(), r.active ? 1 : 0};
    base_data::write_master(conn, project_master(), written, values, is_new, shown_code, company);
}

void erase_project(db::connection& conn, const QString& code, int company) {
    base_data::erase_master(conn, project_master(), code, company);
}

}  // namespace projects
