#include "partners/finder/person_search.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/row_set.h"
#include "platform/db/sql_literal.h"
#include "platform/db/transaction.h"
#include "startup/table_helpers.h"
#include "startup/table_status.h"

#include <iterator>

namespace partners::finder {
namespace {

// The conditions in the order they are joined, each with its bound values.
class conditions {
public:
    QString sql;
    QVariantList values;

    void add(const QString& condition, const QVariantList& bound = {}) {
        sql += QStringLiteral(" AND ") + condition;
        values += bound;
    }
    void equal(const QString& column, const QString& text) {
        if (!text.trimmed().isEmpty())
            add(QStringLiteral("P.") + column + QStringLiteral(" = ?"), {text.trimmed()});
    }
    void contains(const QString& column, const QString& text) {
        if (!text.trimmed().isEmpty())
            add(QStringLiteral("P.") + column + QStringLiteral(" LIKE ? ESCAPE '\\'"), {db::contains_pattern(text.trimmed())});
    }
    void filled(const QString& column, bool on, bool filled) {
        if (on)
            add(QStringLiteral("coalesce(trim(P.") + column + (filled ? QStringLiteral("), '') <> ''") : QStringLiteral("), '') = ''")));
    }
    // Some index row of the person with the name and a value compared by `op`.
    void index_value(const QString& name, const QString& op, const QString& value, int company) {
        add(QStringLiteral("EXISTS (SELECT 1 FROM file_shakhes X WHERE X.company = ? AND X.person = P.serial AND "
                           "X.shakhes = ? AND X.description ") +
                op + QStringLiteral(" ?)"),
            {company, name, value});
    }
    void index(const index_range& r, int company) {
        const QString name = r.name.trimmed(), from = r.from.trimmed(), to = r.to.trimmed();
        if (name.isEmpty())
            return;
        if (from != to) {
            if (!from.isEmpty())
                index_value(name, QStringLiteral(">="), from, company);
            if (!to.isEmpty())
                index_value(name, QStringLiteral("<="), to, company);
        } else if (!from.isEmpty()) {
            index_value(name, QStringLiteral("="), from, company);
        }
    }
};

const QString cr = QStringLiteral("\r");

// One line of the phone column: " number place " of the row `radif`; null
// when it has no such row or its number or place is null.
QString phone_line(int radif) {
    return QStringLiteral("max(CASE WHEN N.radif = ") + QString::number(radif) +
           QStringLiteral(" AND N.tel IS NOT NULL AND N.mahal IS NOT NULL THEN ' ' || N.tel || ' ' || N.mahal || ' ' END) AS l") +
           QString::number(radif);
}

qint64 whole_number(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// A stored value as the list shows it: null as empty, otherwise as stored,
// its blanks included.
QString cell_text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

namespace {

// The criteria's conditions after `no_person`, in the order they are joined.
conditions person_conditions(const person_criteria& c, int no_person, int company) {
    conditions w;
    const bool natural = no_person == natural_person;
    w.equal(QStringLiteral("laghab"), c.laghab);
    if (natural) {
        // Title, sex, the two names, classification and occupation; no
        // sector, contact members, activity or registration number.
        w.equal(QStringLiteral("sex"), c.sex);
        w.contains(QStringLiteral("name"), c.name);
        w.contains(QStringLiteral("family"), c.family);
        w.equal(QStringLiteral("tabag"), c.tabag);
        w.equal(QStringLiteral("shoghol"), c.shoghol);
    } else {
        w.equal(QStringLiteral("tabag"), c.tabag);
        w.equal(QStringLiteral("bakhsh"), c.bakhsh);
        w.contains(QStringLiteral("family"), c.family);
    }
    if (!natural && !c.nafar.trimmed().isEmpty()) {
        const QString pattern = db::contains_pattern(c.nafar.trimmed());
        w.add(QStringLiteral("EXISTS (SELECT 1 FROM file_person_member M WHERE M.serial = P.serial AND M.company = ? AND "
                             "(M.name LIKE ? ESCAPE '\\' OR M.family LIKE ? ESCAPE '\\'))"),
              {company, pattern, pattern});
    }
    w.equal(QStringLiteral("artabat"), c.artabat);
    w.equal(QStringLiteral("economy"), c.economy);
    w.equal(QStringLiteral("post_code"), c.post_code);
    w.equal(QStringLiteral("e_mail"), c.e_mail);
    w.equal(QStringLiteral("internet"), c.internet);
    w.equal(QStringLiteral("city"), c.city);
    w.equal(QStringLiteral("ostan"), c.ostan);
    w.contains(QStringLiteral("address"), c.address);
    w.contains(QStringLiteral("attach"), c.attach);
    if (c.only_inactive)
        w.add(QStringLiteral("P.active = 0"));
    if (c.only_active)
        w.add(QStringLiteral("P.active = 1"));
    w.index(c.index1, company);
    w.index(c.index2, company);
    w.filled(QStringLiteral("fax2"), c.has_fax, true);
    w.filled(QStringLiteral("e_mail"), c.has_mail, true);
    if (!natural)
        w.equal(QStringLiteral("faliat"), c.faliat);
    w.filled(QStringLiteral("mobile"), c.has_mobile, true);
    w.filled(QStringLiteral("fax2"), c.no_fax, false);
    w.filled(QStringLiteral("e_mail"), c.no_mail, false);
    w.filled(QStringLiteral("mobile"), c.no_mobile, false);
    w.equal(QStringLiteral("mobile"), c.mobile);
    w.equal(QStringLiteral("fax1"), c.fax1);
    w.equal(QStringLiteral("fax2"), c.fax2);
    if (!natural)
        w.equal(QStringLiteral("sabat"), c.sabat);
    if (!c.tel.trimmed().isEmpty())
        w.add(QStringLiteral("EXISTS (SELECT 1 FROM file_person_tel N WHERE N.serial = P.serial AND N.company = ? AND N.tel = ?)"),
              {company, c.tel.trimmed()});
    if (!c.part.trimmed().isEmpty())
        w.add(QStringLiteral("EXISTS (SELECT 1 FROM file_person_part R WHERE R.serial = P.serial AND R.company = ? AND R.part = ?)"),
              {company, c.part.trimmed()});
    w.equal(QStringLiteral("mantageh"), c.mantageh);
    w.equal(QStringLiteral("nahiyeh"), c.nahiyeh);
    w.equal(QStringLiteral("person_sale"), c.sale_agent);
    w.equal(QStringLiteral("shenaseh"), c.shenaseh);
    const QString date = QStringLiteral("P.") + db::identifier(QStringLiteral("date"));
    if (!c.date_from.trimmed().isEmpty())
        w.add(date + QStringLiteral(" >= ?"), {c.date_from.trimmed()});
    if (!c.date_to.trimmed().isEmpty())
        w.add(date + QStringLiteral(" <= ?"), {c.date_to.trimmed()});
    if (!c.collection.trimmed().isEmpty())
        w.add(QStringLiteral("P.serial IN (SELECT person FROM file_collection WHERE company = ? AND serial = ?)"),
              {company, whole_number(c.collection)});
    return w;
}

// `select` over the persons of the kind and company that meet the criteria.
bound_statement found_persons(const QString& select, const person_criteria& c, int no_person, int company) {
    const conditions w = person_conditions(c, no_person, company);
    bound_statement s;
    s.sql = select + QStringLiteral(" FROM file_person P WHERE P.no_person = ?") + w.sql + QStringLiteral(" AND P.company = ?");
    s.values << no_person;
    s.values += w.values;
    s.values << company;
    return s;
}

// The select list of a search up to its index columns: every column of
// the person P, the fax, and the phone column of the five `lines` joined.
QString person_select(const QStringList& lines) {
    return QStringLiteral("SELECT P.*, coalesce(P.fax1, '') || '-' || coalesce(P.fax2, '') || '-' || "
                          "coalesce(P.fax3, '') AS fax, ") +
           lines.join(QStringLiteral(" || '") + cr + QStringLiteral("' || ")) + QStringLiteral(" AS tel");
}

// The index columns shakhes1 .. shakhes30 appended to `select`, what
// `named` makes of the name and the column's number, for each index that
// `index_names` names. A column no index is named for is left out: the
// list shows it empty (list_rows), and a company names few of its thirty,
// so a page would otherwise carry a score of empty values a row.
void add_index_columns(QString& select, const QStringList& index_names,
                       const std::function<QString(const QString& name, int i)>& named) {
    for (int i = 1; i <= index_columns; ++i) {
        const QString name = index_names.value(i - 1).trimmed();
        if (!name.isEmpty())
            select += QStringLiteral(", ") + named(name, i) + QStringLiteral(" AS shakhes") + QString::number(i);
    }
}

// The list's columns of a search: every column of the person P, the fax,
// the five phone lines of the grouped pass T (l0 .. l4), and those of
// shakhes1 .. shakhes30 an index is named for, each its value in the pass
// `values_pass` (s1 ...); with the grouped
// pass's aggregates over its rows N and the names they take, in order.
struct listed_columns {
    QString select;
    QStringList phone_lines, grouped;
    QVariantList names;
};
listed_columns listed_columns_of(const QStringList& index_names, const QString& values_pass) {
    listed_columns c;
    QStringList lines;
    for (int radif = 0; radif < 5; ++radif) {
        lines << QStringLiteral("coalesce(T.l") + QString::number(radif) + QStringLiteral(", '')");
        c.phone_lines << phone_line(radif);
    }
    c.select = person_select(lines);
    add_index_columns(c.select, index_names, [&](const QString& name, int i) {
        c.grouped << QStringLiteral("max(CASE WHEN N.shakhes = ? THEN N.description END) AS s") + QString::number(i);
        c.names << name;
        return values_pass + QStringLiteral(".s") + QString::number(i);
    });
    return c;
}

}  // namespace

bound_statement person_count(const person_criteria& c, int no_person, int company) {
    return found_persons(QStringLiteral("SELECT count(*)"), c, no_person, company);
}

namespace {

// The embedded database's form of the search: the codes found first, as on
// the server, then for each person its five phone lines and its index
// values each looked up by the person's code through the tables' indexes.
// Its planner runs a grouped pass over every person however few were
// found; these lookups cost a few index searches a person. Each line and
// value is the largest of its rows, as the grouped pass takes it.
bound_statement looked_up_search(bound_statement s, const QStringList& index_names, int company, int no_person) {
    QStringList lines;
    for (int radif = 0; radif < 5; ++radif) {
        lines << QStringLiteral("coalesce((SELECT max(CASE WHEN N.tel IS NOT NULL AND N.mahal IS NOT NULL THEN ' ' || "
                                "N.tel || ' ' || N.mahal || ' ' END) FROM file_person_tel N WHERE N.serial = P.serial AND "
                                "N.company = ? AND N.radif = ") +
                     QString::number(radif) + QStringLiteral("), '')");
        s.values << company;
    }
    s.sql += person_select(lines);
    add_index_columns(s.sql, index_names, [&](const QString& name, int) {
        s.values << company << name;
        return QStringLiteral("(SELECT max(N.description) FROM file_shakhes N WHERE N.person = P.serial AND "
                              "N.company = ? AND N.shakhes = ?)");
    });
    // Each person of a code found once, as the grouped pass gives: the codes
    // as a set the persons' index is walked through in code order, so that
    // neither the codes nor the rows are sorted again.
    s.sql += QStringLiteral(" FROM file_person P WHERE P.company = ? AND P.no_person = ? AND P.serial IN "
                            "(SELECT F.serial FROM F) ORDER BY P.serial");
    s.values << company << no_person;
    return s;
}

}  // namespace

bound_statement person_search(const person_criteria& c, int no_person, const QStringList& index_names, int company,
                              const search_page& page, db::backend on) {
    // The codes found come first (a page of them when asked); one grouped
    // pass over those codes, their phone rows and their index values, side
    // by side, then gives one row per person in code order, and each row
    // reads its person through the code index. Nothing is joined back by a
    // scan, so the work grows with the rows found.
    bound_statement s = found_persons(QStringLiteral("WITH F AS (SELECT P.serial"), c, no_person, company);
    if (!page.after.isEmpty()) {
        s.sql += QStringLiteral(" AND P.serial > ?");
        s.values << page.after;
    }
    if (page.limit > 0)
        s.sql += QStringLiteral(" ORDER BY P.serial LIMIT ") + QString::number(page.limit);
    s.sql += QStringLiteral(") ");
    if (on == db::backend::sqlite)
        return looked_up_search(std::move(s), index_names, company, no_person);

    const listed_columns listed = listed_columns_of(index_names, QStringLiteral("T"));
    const QStringList& grouped = listed.grouped;
    s.sql += listed.select;
    // Every code found has its own row in the pass, so a person without
    // phones or index values is listed too.
    s.sql += QStringLiteral(" FROM (SELECT N.serial, ") + (listed.phone_lines + grouped).join(QStringLiteral(", ")) +
             QStringLiteral(" FROM (SELECT F.serial, CAST(NULL AS bigint) AS radif, CAST(NULL AS varchar(20)) AS tel, "
                            "CAST(NULL AS varchar(40)) AS mahal, CAST(NULL AS varchar(25)) AS shakhes, "
                            "CAST(NULL AS varchar(50)) AS description FROM F "
                            "UNION ALL SELECT R.serial, R.radif, R.tel, R.mahal, NULL, NULL FROM F CROSS JOIN "
                            "file_person_tel R WHERE R.serial = F.serial AND R.company = ?");
    s.values += listed.names;
    s.values << company;
    if (!grouped.isEmpty()) {
        s.sql += QStringLiteral(" UNION ALL SELECT X.person, NULL, NULL, NULL, X.shakhes, X.description FROM F CROSS JOIN "
                                "file_shakhes X WHERE X.person = F.serial AND X.company = ?");
        s.values << company;
    }
    s.sql += QStringLiteral(") N GROUP BY N.serial) T CROSS JOIN file_person P WHERE P.company = ? AND P.no_person = ? AND "
                            "P.serial = T.serial ORDER BY T.serial");
    s.values << company << no_person;
    return s;
}

const std::vector<list_column>& list_columns() {
    static const std::vector<list_column> columns = [] {
        const char* const table[][3] = {
            {"سايت", "internet", "internet"},       {"e_mail", "e_mail", "e_mail"},
            {"آدرس", "address", "address"},          {"كد پستي", "code_post", "post_code"},
            {"ناحيه", "nahiyeh", "nahiyeh"},         {"منطقه", "mantageh", "mantageh"},
            {"شهر", "city", "city"},                 {"استان", "ostan", "ostan"},
            {"ارتباط", "artabat", "artabat"},        {"بخش", "name", "bakhsh"},
            {"فعاليت", "shoghol", "faliat"},         {"طبقه", "tabag", "tabag"},
            {"نام", "family", "family"},             {"عنوان", "onvan", "laghab"},
            {"سريال", "serial", "serial"},           {"حساب تفصيلي", "hasab", "hasab"},
            {"مبلغ اعتبار", "atabar", "atabar"},     {"کد اقتصادي", "economy", "economy"},
            {"توضيحات", "attach", "attach"},         {"تلفن", "tel", "tel"},
            {"موبايل", "mobile", "mobile"},          {"فاکس", "fax", "fax"},
            {"شناسه ملي", "shenaseh", "shenaseh"},   {"تاريخ ايجاد", "date", "date"},
            {"شرکت خارجي", "kharej", "kharej"},      {"فعال", "active", "active"},
        };
        std::vector<list_column> c;
        for (const auto& row : table)
            c.push_back({QString::fromUtf8(row[0]), QString::fromLatin1(row[1]), QString::fromLatin1(row[2])});
        return c;
    }();
    return columns;
}

QStringList list_fields(const std::vector<std::pair<QString, QString>>& columns) {
    QStringList fields;
    for (const auto& [caption, column] : columns) {
        QString field = column;
        for (const list_column& c : list_columns())
            if (c.column == column && c.caption == caption)
                field = c.field;
        fields << field;
    }
    return fields;
}

std::vector<QStringList> list_rows(const db::row_set& found) {
    QStringList fields;
    for (const list_column& c : list_columns())
        fields << c.field;
    return list_rows(found, fields);
}

std::vector<QStringList> list_rows(const db::row_set& found, const QStringList& fields) {
    std::vector<int> at;
    for (const QString& f : fields)
        at.push_back(found.column_index(f));
    for (int i = 1; i <= index_columns; ++i)
        at.push_back(found.column_index(QStringLiteral("shakhes") + QString::number(i)));
    std::vector<QStringList> rows;
    rows.reserve(found.rows().size());
    for (const QVariantList& r : found.rows()) {
        QStringList cells;
        cells.reserve(static_cast<int>(at.size()));
        // Each value read where the row holds it, not copied first.
        for (int i : at)
            cells.emplace_back(i < 0 || i >= r.size() ? QString() : cell_text(r.at(i)));
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::vector<QStringList> find_persons(db::connection& conn, const person_criteria& c, int no_person,
                                      const QStringList& index_names, int company) {
    const bound_statement s = person_search(c, no_person, index_names, company, {}, conn.kind());
    return list_rows(conn.query(s.sql, s.values));
}

std::vector<QStringList> find_persons(db::connection& conn, const person_criteria& c, int no_person,
                                      const QStringList& index_names, int company, const QStringList& fields,
                                      const search_page& page) {
    const bound_statement s = person_search(c, no_person, index_names, company, page, conn.kind());
    return list_rows(conn.query(s.sql, s.values), fields);
}

std::vector<QStringList> find_persons(db::connection& conn, const person_criteria& c, int no_person,
                                      const QStringList& index_names, int company, const QStringList& fields,
                                      int first_page,
                                      const std::function<void(const std::vector<QStringList>&)>& first_rows) {
    const bound_statement first = person_search(c, no_person, index_names, company, {QString(), first_page}, conn.kind());
    const db::row_set found = conn.query(first.sql, first.values);
    std::vector<QStringList> rows = list_rows(found, fields);
    if (first_page <= 0 || found.record_count() < first_page)
        return rows;
    if (first_rows)
        first_rows(rows);
    // The rest goes on after the last code as stored, not as shown.
    const QString last = last_code(found);
    const bound_statement rest = person_search(c, no_person, index_names, company, {last, 0}, conn.kind());
    std::vector<QStringList> more = list_rows(conn.query(rest.sql, rest.values), fields);
    rows.reserve(rows.size() + more.size());
    std::move(more.begin(), more.end(), std::back_inserter(rows));
    return rows;
}

QString last_code(const db::row_set& found) {
    if (found.rows().empty())
        return {};
    return found.rows().back().value(found.column_index(QStringLiteral("serial"))).toString();
}

namespace {

// Every person of `no_person` in the company after the stored code `after`,
// with the columns of person_search in the same order, in code order: the
// phone lines and the index values of those persons grouped in one pass
// over each table, then joined to them. With no criterion to narrow them,
// what is left of a long list is most of the table, and one pass reads it
// at a third of the cost of looking up the lines and values of every page
// of persons.
bound_statement whole_rest(int no_person, const QStringList& index_names, int company, const QString& after) {
    const listed_columns listed = listed_columns_of(index_names, QStringLiteral("V"));
    bound_statement s;
    s.sql = listed.select;
    s.sql += QStringLiteral(" FROM file_person P LEFT JOIN (SELECT N.serial, ") + listed.phone_lines.join(QStringLiteral(", ")) +
             QStringLiteral(" FROM file_person_tel N WHERE N.company = ? AND N.serial > ? GROUP BY N.serial) T "
                            "ON T.serial = P.serial");
    s.values << company << after;
    if (!listed.grouped.isEmpty()) {
        s.sql += QStringLiteral(" LEFT JOIN (SELECT N.person, ") + listed.grouped.join(QStringLiteral(", ")) +
                 QStringLiteral(" FROM file_shakhes N WHERE N.company = ? AND N.person > ? GROUP BY N.person) V "
                                "ON V.person = P.serial");
        s.values += listed.names;
        s.values << company << after;
    }
    s.sql += QStringLiteral(" WHERE P.no_person = ? AND P.company = ? AND P.serial > ? ORDER BY P.serial");
    s.values << no_person << company << after;
    return s;
}

// Thrown out of a reading when the list is no longer wanted.
struct rest_refused {};

// The rows of whole_rest given to `give` a page of `page` rows at a time, as
// they are read; `columns` are its columns' names (those of any page of the
// same search).
void read_whole_rest(db::connection& conn, const bound_statement& rest, const QStringList& columns,
                     const QStringList& fields, int page, int total,
                     const std::function<bool(std::vector<QStringList>&& rows, int total)>& give) {
    std::vector<QVariantList> rows;
    auto hand_over = [&] {
        if (!give(list_rows(db::row_set(columns, std::move(rows)), fields), total))
            throw rest_refused{};
        rows.clear();
    };
    try {
        conn.each_row(rest.sql, rest.values, [&](const QVariantList& row) {
            rows.push_back(row);
            if (static_cast<int>(rows.size()) >= page)
                hand_over();
        });
        if (!rows.empty())
            hand_over();
    } catch (const rest_refused&) {
    }
}

}  // namespace

void read_rest(db::connection& conn, const person_criteria& c, int no_person, const QStringList& index_names,
               int company, const QStringList& fields, QString after, int page,
               const std::function<bool(std::vector<QStringList>&& rows, int total)>& give) {
    const bound_statement count = person_count(c, no_person, company);
    const int total = conn.scalar(count.sql, count.values).toInt();
    // Without a criterion the rest after its next page is read in one pass.
    const bool whole_kind = person_conditions(c, no_person, company).sql.isEmpty();
    for (;;) {
        const bound_statement s = person_search(c, no_person, index_names, company, {after, page}, conn.kind());
        const db::row_set found = conn.query(s.sql, s.values);
        const bool more = page > 0 && found.record_count() >= page;
        after = last_code(found);
        if (!give(list_rows(found, fields), total) || !more)
            return;
        if (whole_kind) {
            read_whole_rest(conn, whole_rest(no_person, index_names, company, after), found.column_names(), fields,
                            page, total, give);
            return;
        }
    }
}

std::vector<QStringList> person_collections(db::connection& conn, int company) {
    const db::row_set r = conn.query(
        QStringLiteral("SELECT serial, max(name) AS name FROM file_collection WHERE company = ? GROUP BY serial ORDER BY serial"),
        {company});
    std::vector<QStringList> rows;
    rows.reserve(r.rows().size());
    for (const QVariantList& row : r.rows())
        rows.push_back({cell_text(row.value(0)), cell_text(row.value(1))});
    return rows;
}

void set_sales_agent(db::connection& conn, const QStringList& codes, const QString& agent, int no_person,
                     int company) {
    db::transaction t(conn);
    for (const QString& code : codes)
        conn.exec(QStringLiteral("UPDATE file_person SET person_sale = ? WHERE no_person = ? AND company = ? AND serial = ?"),
                  {agent.trimmed(), no_person, company, code.trimmed()});
    startup::write_action_row(conn, QStringLiteral("بروزآوري"),
                              QStringLiteral(" نماينده فروش اشخاص به كد ") + agent.trimmed());
    startup::update_tables_status(conn, QStringLiteral("file_person"), company);
    t.commit();
}

}  // namespace partners::finder
