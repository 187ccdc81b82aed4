#include "automation/referral/recipients.h"

#include "base_data/list_routines.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/row_set.h"
#include "schema/catalogue.h"

#include <QCollator>
#include <QSet>
#include <algorithm>

namespace automation::referral {

namespace {

// The database's own order would differ between the back ends; the lists
// are sorted here, by code point, as the code order of the layer does.
void sort_texts(QStringList& texts) { std::sort(texts.begin(), texts.end()); }

QStringList distinct_trimmed(const QStringList& texts) {
    QStringList out;
    QSet<QString> seen;
    for (const QString& t : texts) {
        const QString trimmed = t.trimmed();
        if (!trimmed.isEmpty() && !seen.contains(trimmed)) {
            seen.insert(trimmed);
            out << trimmed;
        }
    }
    return out;
}

QString marks(qsizetype n) {
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

}  // namespace

void declare_chart_table(schema::catalogue& tables) {
    using namespace db::types;
    tables.add(schema::table(QStringLiteral("dabir_auto_chart"))
                   .col(QStringLiteral("company"), tinyint(), 0)
                   .req(QStringLiteral("node"), varchar(50), QString())
                   .req(QStringLiteral("parent"), varchar(50), QString())
                   .req(QStringLiteral("radif"), int_(), 0));
}

std::vector<recipient> eligible_recipients(db::connection& conn, int company, const QString& user_name,
                                           const QString& kind_title) {
    const QString user = user_name.trimmed();
    QString sql = QStringLiteral(
        "SELECT a.name, a.person_add FROM dabir_adari a WHERE a.company = ? AND a.active = 0 "
        "AND (NOT EXISTS (SELECT 1 FROM dabir_adari_vahead u WHERE u.company = ? AND rtrim(u.name) = ?) "
        "OR rtrim(a.vahead) IN (SELECT rtrim(u.vahead) FROM dabir_adari_vahead u WHERE u.company = ? "
        "AND rtrim(u.name) = ?))");
    QVariantList params{company, company, user, company, user};
    if (!kind_title.isEmpty()) {
        sql += QStringLiteral(
            " AND (rtrim(a.name) IN (SELECT rtrim(s.name) FROM dabir_adari_sanad s WHERE s.company = ? "
            "AND s.sanad = ?) OR NOT EXISTS (SELECT 1 FROM dabir_adari_sanad s WHERE s.company = ? "
            "AND rtrim(s.name) = rtrim(a.name)))");
        params << company << kind_title << company;
    }
    sql += QStringLiteral(" ORDER BY ") + conn.sql().code(QStringLiteral("a.name"));
    std::vector<recipient> out;
    for (const QVariantList& r : conn.query(sql, params).rows())
        out.push_back({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
    return out;
}

QStringList unit_list(db::connection& conn, int company, const QString& user_name) {
    QStringList units;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT vahead FROM dabir_adari_vahead WHERE company = ? AND rtrim(name) = ?"),
                    {company, user_name.trimmed()})
             .rows())
        units << r.value(0).toString();
    units = distinct_trimmed(units);
    if (units.isEmpty()) {
        const db::row_set list = base_data::file_list_group(conn, units_list_code, company);
        const int explain = list.column_index(QStringLiteral("explain"));
        for (const QVariantList& r : list.rows())
            units << r.value(explain).toString();
        units = distinct_trimmed(units);
    }
    sort_texts(units);
    return units;
}

QStringList unit_members(db::connection& conn, int company, const QStringList& units) {
    const QStringList wanted = distinct_trimmed(units);
    if (wanted.isEmpty())
        return {};
    QVariantList params{company};
    for (const QString& u : wanted)
        params << u;
    QStringList names;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT name FROM dabir_adari WHERE company = ? AND active = 0 AND rtrim(vahead) IN (") +
                        marks(wanted.size()) + QStringLiteral(")"),
                    params)
             .rows())
        names << r.value(0).toString();
    names = distinct_trimmed(names);
    sort_texts(names);
    return names;
}

QStringList description_entries(db::connection& conn, int company, int code) {
    const db::row_set list = base_data::list_desc_sp(conn, code, company);
    const int explain = list.column_index(QStringLiteral("explain"));
    QStringList entries;
    for (const QVariantList& r : list.rows())
        entries << r.value(explain).toString().trimmed();
    sort_texts(entries);
    return entries;
}

std::pair<QStringList, QStringList> description_entries(db::connection& conn, int company, int code, int other) {
    // The order the lists keep is their own sort: the database's is not read.
    const db::row_set list = conn.query(QStringLiteral("SELECT code, explain FROM list_desc WHERE company = ? AND "
                                                       "code IN (?, ?)"),
                                        {company, code, other});
    std::pair<QStringList, QStringList> entries;
    for (const QVariantList& r : list.rows())
        (r.value(0).toInt() == code ? entries.first : entries.second) << r.value(1).toString().trimmed();
    sort_texts(entries.first);
    sort_texts(entries.second);
    return entries;
}

QStringList eligible_names(const QStringList& picked, const std::vector<recipient>& eligible) {
    QStringList names;
    for (const QString& name : picked) {
        const QString wanted = name.trimmed();
        if (wanted.isEmpty())
            break;
        for (const recipient& r : eligible)
            if (r.name.trimmed() == wanted)
                names << wanted;
    }
    return names;
}

referral_row sent_row(const QString& arja, const QString& olaviat, const QString& aghdam) {
    const QString priority = olaviat.trimmed();
    const QString action = aghdam.trimmed();
    return {arja.trimmed(), priority.isEmpty() ? normal_priority : priority, action.isEmpty() ? for_information : action};
}

}  // namespace automation::referral
