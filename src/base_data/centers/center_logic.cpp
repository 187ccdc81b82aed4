#include "base_data/centers/center_logic.h"

#include "base_data/centers/center_texts.h"
#include "base_data/code_widening.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "startup/table_status.h"

namespace centers {
namespace {

const base_data::widened_code centre_codes{QStringLiteral("center"), QStringLiteral("center_code"),
                                           QStringLiteral("center")};

const QString columns = QStringLiteral(
    "center_code, center_name, center_tabag, center_group, taf1, moein1, taf2, moein2, center_attach, active");

center_record record_of(const QVariantList& row) {
    center_record r;
    auto t = [&](int i) { return row.value(i).toString().trimmed(); };
    r.code = t(0);
    r.name = t(1);
    r.tabag = t(2);
    r.group = t(3);
    r.taf1 = t(4);
    r.moein1 = t(5);
    r.taf2 = t(6);
    r.moein2 = t(7);
    r.attach = row.value(8).toString();
    r.active = row.value(9).toInt() == 1;
    return r;
}

bool only_zeros(const QString& code) {
    for (const QChar c : code)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

}  // namespace

std::optional<center_record> read_center(db::connection& conn, const QString& code, int company) {
    const auto rows = conn.query(QStringLiteral("SELECT ") + columns +
                                     QStringLiteral(" FROM center WHERE center_code = ? AND company = ?") +
                                     conn.sql().top(1),
                                 {code.trimmed(), company})
                          .rows();
    if (rows.empty())
        return std::nullopt;
    return record_of(rows.front());
}

std::vector<center_record> list_centers(db::connection& conn, int company) {
    std::vector<center_record> out;
    for (const QVariantList& row : conn.query(QStringLiteral("SELECT ") + columns +
                                                  QStringLiteral(" FROM center WHERE company = ? ORDER BY ") +
                                                  conn.sql().code(QStringLiteral("center_code")),
                                              {company})
                                       .rows())
        out.push_back(record_of(row));
    return out;
}

int code_width(db::connection& conn, int company) { return base_data::code_width(conn, centre_codes, company); }

std::optional<card_refusal> check_fields(db::connection& conn, const center_record& s, int company) {
    const std::pair<const QString*, const QString*> pairs[] = {{&s.taf1, &s.moein1}, {&s.taf2, &s.moein2}};
    const char* focus[] = {"moein_list1", "moein_list2"};
    for (int i = 0; i < 2; ++i) {
        if (pairs[i].first->trimmed().isEmpty() || pairs[i].second->trimmed().isEmpty())
            continue;
        // An account no longer in the ledger cannot take a detail account either.
        const QVariant ok = conn.scalar(
            QStringLiteral("SELECT taf_ok FROM hasab_hasab WHERE company = ? AND level_hasab = 4 AND number = ?") +
                conn.sql().top(1),
            {company, pairs[i].second->trimmed()});
        if (ok.isNull() || ok.toInt() == 0)
            return card_refusal{taf_ok_notice, QString::fromLatin1(focus[i])};
    }
    if (s.code.trimmed().isEmpty() || only_zeros(s.code.trimmed()))
        return card_refusal{no_code_notice, QStringLiteral("Mcenter_code")};
    if (s.name.trimmed().isEmpty())
        return card_refusal{no_name_notice, QStringLiteral("Mcenter_name")};
    return std::nullopt;
}

std::optional<card_refusal> check_unique(db::connection& conn, const center_record& s, bool is_new,
                                         const QString& shown_code, const QString& shown_name, int company) {
    const QString code = s.code.trimmed();
    const QString name = s.name.trimmed();
    auto taken = [&](const char* column, const QString& value) {
        return conn.scalar(QStringLiteral("SELECT count(*) FROM center WHERE company = ? AND ") +
                               QString::fromLatin1(column) + QStringLiteral(" = ?"),
                           {company, value})
                   .toLongLong() > 0;
    };
    if ((is_new || code != shown_code.trimmed()) && taken("center_code", code))
        return card_refusal{code_taken_notice, QStringLiteral("Mcenter_code")};
    if ((is_new || name != shown_name.trimmed()) && taken("center_name", name))
        return card_refusal{name_taken_notice, QStringLiteral("Mcenter_name")};
    return std::nullopt;
}

void write_center(db::connection& conn, const center_record& r, bool is_new, const QString& shown_code, int company) {
    const QVariantList values{r.code.trimmed(),  r.name.trimmed(),  r.attach.trimmed(), r.tabag.trimmed(),
                              r.group.trimmed(), r.taf1.trimmed(),  r.moein1.trimmed(), r.taf2.trimmed(),
                              r.moein2.trimmed(), r.active ? 1 : 0};
    if (is_new) {
        conn.exec(QStringLiteral("INSERT INTO center (center_code, center_name, center_attach, center_tabag, "
                                 "center_group, taf1, moein1, taf2, moein2, active, company) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  values + QVariantList{company});
    } else {
        conn.exec(QStringLiteral("UPDATE center SET center_code = ?, center_name = ?, center_attach = ?, "
                                 "center_tabag = ?, center_group = ?, taf1 = ?, moein1 = ?, taf2 = ?, moein2 = ?, "
                                 "active = ? WHERE center_code = ? AND company = ?"),
                  values + QVariantList{shown_code.trimmed(), company});
    }
    startup::update_tables_status(conn, QStringLiteral("center"), company);
}

void erase_center(db::connection& conn, const QString& code, int company) {
    conn.exec(QStringLiteral("DELETE FROM center WHERE center_code = ? AND company = ?"), {code.trimmed(), company});
    startup::update_tables_status(conn, QStringLiteral("center"), company);
}

const QStringList& widening_excluded() { return base_data::widening_excluded(); }

QStringList widen_codes(db::connection& conn, int company) {
    return base_data::widen_codes(conn, centre_codes, company);
}

}  // namespace centers
