#include "partners/projects/project_logic.h"

#include "partners/projects/project_texts.h"
#include "platform/db/connection.h"
#include "startup/table_status.h"

namespace projects {
namespace {

const QString columns =
    QStringLiteral("projeh_code, projeh_name, projeh_tabag, projeh_group, projeh_attach, active");

project_record record_of(const QVariantList& row) {
    project_record r;
    r.code = row.value(0).toString().trimmed();
    r.name = row.value(1).toString().trimmed();
    r.tabag = row.value(2).toString().trimmed();
    r.group = row.value(3).toString().trimmed();
    r.attach = row.value(4).toString();
    r.active = row.value(5).toInt() == 1;
    return r;
}

bool only_zeros(const QString& code) {
    for (const QChar c : code)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

}  // namespace

const base_data::widened_code& project_codes() {
    static const base_data::widened_code codes{QStringLiteral("projeh"), QStringLiteral("projeh_code"),
                                               QStringLiteral("projeh")};
    return codes;
}

std::optional<project_record> read_project(db::connection& conn, const QString& code, int company) {
    const auto rows = conn.query(QStringLiteral("SELECT ") + columns +
                                     QStringLiteral(" FROM projeh WHERE projeh_code = ? AND company = ?") +
                                     conn.sql().top(1),
                                 {code.trimmed(), company})
                          .rows();
    if (rows.empty())
        return std::nullopt;
    return record_of(rows.front());
}

std::vector<project_record> list_projects(db::connection& conn, int company) {
    std::vector<project_record> out;
    for (const QVariantList& row : conn.query(QStringLiteral("SELECT ") + columns +
                                                  QStringLiteral(" FROM projeh WHERE company = ? ORDER BY ") +
                                                  conn.sql().code(QStringLiteral("projeh_code")),
                                              {company})
                                       .rows())
        out.push_back(record_of(row));
    return out;
}

std::optional<card_refusal> check_fields(const project_record& s) {
    if (s.code.trimmed().isEmpty() || only_zeros(s.code.trimmed()))
        return card_refusal{no_code_notice, QStringLiteral("Mprojeh_code")};
    if (s.name.trimmed().isEmpty())
        return card_refusal{no_name_notice, QStringLiteral("Mprojeh_name")};
    return std::nullopt;
}

std::optional<card_refusal> check_unique(db::connection& conn, const project_record& s, bool is_new,
                                         const QString& shown_code, const QString& shown_name, int company) {
    auto taken = [&](const char* column, const QString& value) {
        return conn.scalar(QStringLiteral("SELECT count(*) FROM projeh WHERE company = ? AND ") +
                               QString::fromLatin1(column) + QStringLiteral(" = ?"),
                           {company, value})
                   .toLongLong() > 0;
    };
    const QString code = s.code.trimmed();
    const QString name = s.name.trimmed();
    if ((is_new || code != shown_code.trimmed()) && taken("projeh_code", code))
        return card_refusal{code_taken_notice, QStringLiteral("Mprojeh_code")};
    if ((is_new || name != shown_name.trimmed()) && taken("projeh_name", name))
        return card_refusal{name_taken_notice, QStringLiteral("Mprojeh_name")};
    return std::nullopt;
}

void write_project(db::connection& conn, const project_record& r, bool is_new, const QString& shown_code,
                   int company) {
    const QVariantList values{r.code.trimmed(),  r.name.trimmed(),  r.attach.trimmed(),
                              r.tabag.trimmed(), r.group.trimmed(), r.active ? 1 : 0};
    if (is_new)
        conn.exec(QStringLiteral("INSERT INTO projeh (projeh_code, projeh_name, projeh_attach, projeh_tabag, "
                                 "projeh_group, active, company) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  values + QVariantList{company});
    else
        conn.exec(QStringLiteral("UPDATE projeh SET projeh_code = ?, projeh_name = ?, projeh_attach = ?, "
                                 "projeh_tabag = ?, projeh_group = ?, active = ? WHERE projeh_code = ? AND company = ?"),
                  values + QVariantList{shown_code.trimmed(), company});
    startup::update_tables_status(conn, QStringLiteral("projeh"), company);
}

void erase_project(db::connection& conn, const QString& code, int company) {
    conn.exec(QStringLiteral("DELETE FROM projeh WHERE projeh_code = ? AND company = ?"), {code.trimmed(), company});
    startup::update_tables_status(conn, QStringLiteral("projeh"), company);
}

}  // namespace projects
