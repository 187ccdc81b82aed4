#include "main_window/lookup_lists.h"
#include "main_window/list_statements.h"

#include "platform/db/aside_work.h"
#include "platform/db/connection.h"
#include "platform/db/free_memory.h"
#include "schema/catalogue.h"
#include "startup/forms/main_form.h"
#include "startup/login/login_session.h"
#include "startup/login_state.h"
#include "startup/table_helpers.h"

#include <QCoreApplication>
#include <QMap>
#include <functional>
#include <map>
#include <memory>
#include <utility>

using namespace db::types;
using schema::table;

namespace main_window {

void declare_main_window_tables(schema::catalogue& cat) {
    cat.add(table(QStringLiteral("stock_part"))
                .col(QStringLiteral("company"), tinyint())
                .col(QStringLiteral("number"), varchar(20))
                .col(QStringLiteral("name"), varchar(100))
                .col(QStringLiteral("unit"), varchar(20))
                .col(QStringLiteral("tabag"), varchar(20))
                .col(QStringLiteral("band"), varchar(20))
                .req(QStringLiteral("khadamat"), tinyint(), 0)
                .req(QStringLiteral("price"), bigint(), 0)
                .req(QStringLiteral("active"), tinyint(), 0)
                .req(QStringLiteral("active_product"), tinyint(), 0)
                .req(QStringLiteral("active_stock"), tinyint(), 0)
                .req(QStringLiteral("active_amval"), tinyint(), 0)
                .req(QStringLiteral("active_mavad"), tinyint(), 0)
                .req(QStringLiteral("active_kharid"), tinyint(), 0)
                .req(QStringLiteral("active_sale"), tinyint(), 0)
                .col(QStringLiteral("quantity"), numeric(15, 2), 0)
                .col(QStringLiteral("f_quantity"), numeric(15, 2), 0)
                .req(QStringLiteral("last_kharid"), bigint(), 0)
                .req(QStringLiteral("max_kharid"), bigint(), 0)
                .req(QStringLiteral("last_sale"), bigint(), 0)
                .req(QStringLiteral("max_sale"), bigint(), 0));
    cat.add(table(QStringLiteral("stock_stock"))
                .col(QStringLiteral("company"), tinyint())
                .col(QStringLiteral("serial"), varchar(5))
                .col(QStringLiteral("name"), varchar(50)));
    cat.add(table(QStringLiteral("hasab_hasab"))
                .col(QStringLiteral("company"), tinyint())
                .col(QStringLiteral("number"), varchar(20))
                .col(QStringLiteral("name"), varchar(201))
                .req(QStringLiteral("level_hasab"), tinyint(), 0)
                .req(QStringLiteral("debit"), bigint(), 0)
                .req(QStringLiteral("credit"), bigint(), 0)
                .req(QStringLiteral("person"), varchar(10), QString())
                .col(QStringLiteral("taf_ok"), int_(), 1));
    cat.add(table(QStringLiteral("file_person"))
                .col(QStringLiteral("company"), tinyint())
                .col(QStringLiteral("serial"), varchar(10))
                .req(QStringLiteral("name"), varchar(20), QString())
                .req(QStringLiteral("family"), varchar(100), QString())
                .req(QStringLiteral("laghab"), varchar(20), QString())
                .col(QStringLiteral("no_person"), int_())
                .col(QStringLiteral("char_name"), char_(1))
                .col(QStringLiteral("active"), int_(), 1));
    cat.add(table(QStringLiteral("center"))
                .col(QStringLiteral("company"), tinyint())
                .col(QStringLiteral("center_code"), varchar(5))
                .col(QStringLiteral("center_name"), varchar(30))
                .col(QStringLiteral("active"), int_(), 1));
    cat.add(table(QStringLiteral("projeh"))
                .col(QStringLiteral("company"), tinyint())
                .col(QStringLiteral("projeh_code"), varchar(5))
                .col(QStringLiteral("projeh_name"), varchar(30))
                .col(QStringLiteral("active"), int_(), 1));
    for (const char* setup : {"center_setup", "projeh_setup", "file_setup"})
        cat.add(table(QString::fromLatin1(setup))
                    .col(QStringLiteral("company"), tinyint(), 1)
                    .col(QStringLiteral("active"), tinyint(), 0));
    // The reports find each line's worker by company and code.
    cat.add(table(QStringLiteral("person_person"))
                .col(QStringLiteral("company"), int_())
                .req(QStringLiteral("name"), varchar(20), QString())
                .req(QStringLiteral("family"), varchar(30), QString())
                .req(QStringLiteral("person"), varchar(20), QString())
                .idx(QStringLiteral("company_person"), {QStringLiteral("company"), QStringLiteral("person")}));
}

namespace {

using query_text = std::function<QString(const db::dialect&)>;

// The lists whose area's settings can leave inactive rows out: the
// settings table of each. The setting is read when the list is bound (login,
// company or year change) and kept by the later re-reads, so a changed
// setting takes effect at the next binding.
const QMap<QString, QString>& setting_tables() {
    static const QMap<QString, QString> all = {{QStringLiteral("list_center"), QStringLiteral("center_setup")},
                                               {QStringLiteral("list_projeh"), QStringLiteral("projeh_setup")},
                                               {QStringLiteral("list_file_person"), QStringLiteral("file_setup")}};
    return all;
}

// The condition that keeps only active rows when the company's settings row
// of that area said so at the binding; its one mark binds the flag.
QString active_only_when_set() { return QStringLiteral(" AND (active = 1 OR ? = 0)"); }

struct list_query {
    QString stamp_table;
    query_text statement;
    int company_params;  // how many times the statement binds the company (before the flag)
};

const QMap<QString, list_query>& list_queries() {
    static const QMap<QString, list_query> all = {
        {QStringLiteral("list_part"),
         {QStringLiteral("stock_part"),
          [](const db::dialect& d) {
              return QStringLiteral("SELECT khadamat, price, name, number, unit, tabag, band, active_product, "
                                    "active_stock, active_amval, active_mavad, active_kharid, active_sale, active, "
                                    "quantity, f_quantity, last_kharid, max_kharid, last_sale, max_sale "
                                    "FROM stock_part WHERE company = ? ORDER BY ") +
                     d.code(QStringLiteral("name"));
          },
          1}},
        {QStringLiteral("list_stock"),
         {QStringLiteral("stock"),
          [](const db::dialect& d) {
              return QStringLiteral("SELECT name, serial FROM stock_stock WHERE company = ? ORDER BY ") +
                     d.code(QStringLiteral("name"));
          },
          1}},
        {QStringLiteral("list_hasab_moein"),
         {QStringLiteral("hasab_moein"),
          [](const db::dialect& d) {
              return QStringLiteral("SELECT hasab_hasab.*, coalesce(debit, 0) - coalesce(credit, 0) AS mandeh "
                                    "FROM hasab_hasab WHERE company = ? AND level_hasab = 4 ORDER BY ") +
                     d.code(QStringLiteral("number"));
          },
          1}},
        {QStringLiteral("list_hasab_taf"),
         {QStringLiteral("hasab_taf"),
          [](const db::dialect& d) {
              // A partner code is unique in its company; max() keeps one row
              // per account even where it is not. One row an account of the
              // partners: only the columns the forms read of it, not every
              // column of the ledger's table.
              return QStringLiteral("SELECT h.company, h.number, h.name, h.level_hasab, h.debit, h.credit, h.person, "
                                    "h.taf_ok, coalesce(h.debit, 0) - coalesce(h.credit, 0) AS mandeh, "
                                    "coalesce(h.debit, 0) - coalesce(h.credit, 0) AS mandeh_end, 0 AS mandeh_first, "
                                    "coalesce((SELECT max(p.char_name) FROM file_person p "
                                    "WHERE p.company = h.company AND p.serial = h.person), '') AS char_name "
                                    "FROM hasab_hasab h WHERE h.company = ? AND h.level_hasab = 5 ORDER BY ") +
                     d.code(QStringLiteral("h.name"));
          },
          1}},
        {QStringLiteral("list_center"),
         {QStringLiteral("center"),
          [](const db::dialect& d) {
              return QStringLiteral("SELECT center_name, center_code FROM center WHERE company = ?") +
                     active_only_when_set() + QStringLiteral(" ORDER BY ") +
                     d.code(QStringLiteral("center_name"));
          },
          1}},
        {QStringLiteral("list_projeh"),
         {QStringLiteral("projeh"),
          [](const db::dialect& d) {
              return QStringLiteral("SELECT projeh_name, projeh_code FROM projeh WHERE company = ?") +
                     active_only_when_set() + QStringLiteral(" ORDER BY ") +
                     d.code(QStringLiteral("projeh_name"));
          },
          1}},
        {QStringLiteral("list_file_person"),
         {QStringLiteral("file_person"),
          [](const db::dialect& d) {
              const QString full_name = d.concat({QStringLiteral("trim(coalesce(family, ''))"), QStringLiteral("' '"),
                                                  QStringLiteral("trim(coalesce(name, ''))"), QStringLiteral("' '"),
                                                  QStringLiteral("trim(coalesce(laghab, ''))")});
              return QStringLiteral("SELECT serial, ") + full_name +
                     QStringLiteral(" AS name, no_person, char_name FROM file_person WHERE company = ?") +
                     active_only_when_set() + QStringLiteral(" ORDER BY ") +
                     d.code(QStringLiteral("(") + full_name + QStringLiteral(")"));
          },
          1}},
        {QStringLiteral("list_person"),
         {QStringLiteral("person"),
          [](const db::dialect& d) {
              return QStringLiteral("SELECT ") +
                     d.concat({QStringLiteral("coalesce(name, '')"), QStringLiteral("' '"),
                               QStringLiteral("coalesce(family, '')")}) +
                     QStringLiteral(" AS name, person FROM person_person WHERE company = ? ORDER BY ") +
                     d.code(QStringLiteral("person_person.name")) + QStringLiteral(", ") +
                     d.code(QStringLiteral("person_person.family"));
          },
          1}},
    };
    return all;
}

// A list of this many rows or more is long: its read frees much memory.
constexpr int long_list_rows = 10000;

// What a binding's read beside the window found there: the list's stamp and
// its area's setting, read on the read's own connection, and the rows (the
// former ones, handed to it, where neither moved).
struct bound_read {
    QString stamp_table;
    QString stamp;
    int active_only = 0;
    bool read = false;  // false: the former rows kept
    db::packed_columns rows;
};

struct cached {
    db::packed_columns rows;
    bool loaded = false;
    int company = 0;
    QString database;
    const db::connection* conn = nullptr;
    QString stamp;
    int reads = 0;
    int active_only = 0;  // the area's setting as read at the binding
    // The thread and connection the binding's reads share, held while one
    // of them is not taken (it goes before its session).
    std::shared_ptr<db::aside_session> session;
    // A binding's read still running beside the window, and what it finds:
    // taken once it is done or when the list is first used.
    std::unique_ptr<db::aside_work> reading;
    std::shared_ptr<bound_read> found;
};

std::map<QString, cached>& cache() {
    static std::map<QString, cached> lists;
    return lists;
}

// The reads beside the window end before the program's database drivers go.
void stop_reads() {
    for (auto& [name, c] : cache()) {
        c.reading.reset();
        c.session.reset();
    }
}

// The stamps the other areas read from the login state, where it has one.
void mirror_stamp(const QString& table_name, const QString& stamp) {
    startup::change_stamps& s = startup::stamps();
    if (table_name == QLatin1String("stock_part"))
        s.stock_part_date_time = stamp;
    else if (table_name == QLatin1String("stock"))
        s.stock_date_time = stamp;
    else if (table_name == QLatin1String("center"))
        s.center_date_time = stamp;
    else if (table_name == QLatin1String("projeh"))
        s.projeh_date_time = stamp;
    else if (table_name == QLatin1String("file_person"))
        s.file_person_date_time = stamp;
    else if (table_name == QLatin1String("hasab_taf"))
        s.hasab_taf_date_time = stamp;
    else if (table_name == QLatin1String("hasab_moein"))
        s.hasab_moein_date_time = stamp;
}

// Whether the company's settings row of the area leaves inactive rows out.
int active_only_setting(db::connection& conn, const QString& setting, int company) {
    return conn.scalar(QStringLiteral("SELECT count(*) FROM ") + setting +
                           QStringLiteral(" WHERE company = ? AND active = 1"),
                       {company})
                       .toLongLong() > 0
               ? 1
               : 0;
}

// What a read beside the window found, waited for when it is still
// running. A read that failed leaves the list unread, so that its next use
// reads it again where the failure is reported.
void take_read(cached& c) {
    if (!c.reading)
        return;
    const std::unique_ptr<db::aside_work> read = std::move(c.reading);
    const std::shared_ptr<db::aside_session> session = std::move(c.session);
    try {
        read->wait();
        bound_read& found = *c.found;
        c.rows = std::move(found.rows);
        c.stamp = found.stamp;
        c.active_only = found.active_only;
        if (found.read)
            ++c.reads;
        mirror_stamp(found.stamp_table, found.stamp);
    } catch (const std::exception&) {
        c.rows = db::packed_columns();
        c.loaded = false;
    }
    c.found.reset();
}

// The login and the company or year change do not wait for a list: its
// stamp, its area's setting and its rows are read beside the window, on
// `session`'s connection (the binding's lists one after another), and a
// form that uses it before it is in waits only for the rest of it. A list
// whose stamp and setting did not move, for the same company on the same
// connection, keeps its rows.
void bind(db::connection& conn, const QString& name, const list_query& query, cached& c,
          const std::shared_ptr<db::aside_session>& session) {
    static const bool stops_at_the_end = [] {
        qAddPostRoutine(&stop_reads);
        return true;
    }();
    (void)stops_at_the_end;
    const int company = startup::login_state().active_company;
    // A former binding's read still running is dropped and the list read
    // again whole: what it had read cannot be told unchanged.
    if (c.reading && c.reading->done())
        take_read(c);
    if (c.reading) {
        c.reading.reset();
        c.loaded = false;
    }
    c.found.reset();
    c.session = session;
    const bool same_place = c.loaded && c.company == company && c.conn == &conn &&
                            c.database == conn.database_name();
    // The former rows go to the read, which keeps them where nothing moved
    // and frees them before it reads otherwise; another year's or another
    // company's go at once, freed by the thread pool as well: the window
    // neither holds both lists nor waits for the old one's blocks to go.
    auto former = std::make_shared<db::packed_columns>(std::exchange(c.rows, db::packed_columns()));
    if (!same_place)
        db::free_beside(std::exchange(former, nullptr));
    auto found = std::make_shared<bound_read>();
    found->stamp_table = query.stamp_table;
    c.found = found;
    c.reading = std::make_unique<db::aside_work>(
        *session, conn, [found, former, name, company, setting = setting_tables().value(name), kept_stamp = c.stamp,
               kept_active = c.active_only](db::connection& own) mutable {
            found->stamp = startup::table_change_time(own, found->stamp_table, company);
            // The setting is read at each binding and kept by the later
            // re-reads, so a changed setting takes effect at the next one.
            found->active_only = setting.isEmpty() ? kept_active : active_only_setting(own, setting, company);
            if (former && found->stamp == kept_stamp && found->active_only == kept_active) {
                found->rows = std::move(*former);
                return;
            }
            former.reset();
            const list_statement read = statement_of(own.sql(), name, company, found->active_only);
            found->rows = db::packed_columns::read(own, read.statement, read.params);
            found->read = true;
            // A long list's read freed many times what its packed rows
            // keep: handed back to the system here, beside the window, or
            // the program would stay as large as the read was.
            if (found->rows.record_count() >= long_list_rows)
                db::give_back_freed_memory();
        });
    c.loaded = true;
    c.company = company;
    c.conn = &conn;
    c.database = conn.database_name();
}

// Every list bound at once, its read beside the window. The first binding
// of a process (the login, while the main window is being made) reads them
// one after another on one thread and connection: eight connections opened
// at once (on the embedded database each reads the whole schema into
// memory), each allocating in the one heap every thread shares, kept the
// window thread waiting for the heap while it made the main window. A later
// one (a company or year change) finds the window made and waiting for
// every list, where one after another they would take the sum of their
// times: it reads each on a thread and connection of its own, side by side.
// A session ends, and its connection closes, once the last of its lists is
// read.
void bind_lists(db::connection& conn) {
    bool any_held = false;
    for (auto query = list_queries().cbegin(); query != list_queries().cend(); ++query)
        any_held = any_held || cache()[query.key()].loaded;
    const auto shared = any_held ? nullptr : std::make_shared<db::aside_session>();
    for (auto query = list_queries().cbegin(); query != list_queries().cend(); ++query) {
        const auto session = shared ? shared : std::make_shared<db::aside_session>();
        bind(conn, query.key(), query.value(), cache()[query.key()], session);
        if (!shared)
            session->end_when_done();
    }
    if (shared)
        shared->end_when_done();
}

void refresh(db::connection& conn, const QString& name) {
    const auto query = list_queries().constFind(name);
    if (query == list_queries().cend())
        return;
    cached& c = cache()[name];
    const int company = startup::login_state().active_company;
    take_read(c);
    const QString stamp = startup::table_change_time(conn, query->stamp_table, company);
    const bool same_place = c.loaded && c.company == company && c.conn == &conn &&
                            c.database == conn.database_name();
    const QString setting = setting_tables().value(name);
    const int active_only =
        !setting.isEmpty() && !same_place ? active_only_setting(conn, setting, company) : c.active_only;
    if (same_place && stamp == c.stamp && active_only == c.active_only)
        return;
    const list_statement read = statement_of(conn.sql(), name, company, active_only);
    c.active_only = active_only;
    // The old rows go first: a long list read again is not held twice.
    c.rows = db::packed_columns();
    c.rows = db::packed_columns::read(conn, read.statement, read.params);
    c.loaded = true;
    c.company = company;
    c.conn = &conn;
    c.database = conn.database_name();
    c.stamp = stamp;
    ++c.reads;
    mirror_stamp(query->stamp_table, stamp);
}

// The hidden data form's scratch queries and picture writer follow the
// connection of the last binding; binding them again would drop the rows a
// form is still reading, so it happens only when the connection changed.
void bind_data_form(db::connection& conn) {
    startup::main_form& form = startup::data_form();
    static QString bound_database;
    if (!form.has_connection() || &form.connection() != &conn || bound_database != conn.database_name()) {
        form.set_connection(conn);
        bound_database = conn.database_name();
    }
}

}  // namespace

void register_lookup_lists() {
    startup::register_lookup_list(QStringLiteral("lists"), &bind_lists);
    startup::register_lookup_list(QStringLiteral("tmp"), &bind_data_form);
    startup::register_lookup_list(QStringLiteral("pictures"), &bind_data_form);
    startup::register_lookup_list(QStringLiteral("empty_recordset"), [](db::connection& conn) {
        bind_data_form(conn);
        // The stores whose code is 0: none, so a grid given it starts empty.
        startup::main_form& form = startup::data_form();
        form.open(form.empty_recordset, QStringLiteral("SELECT name, serial FROM stock_stock WHERE serial = '0'"));
    });
}

QStringList cached_list_names() {
    return list_queries().keys();
}

const db::packed_columns& cached_list(const QString& name) {
    static const db::packed_columns none;
    auto it = cache().find(name);
    if (it == cache().end())
        return none;
    take_read(it->second);
    return it->second.rows;
}

const db::packed_columns& current_list(db::connection& conn, const QString& name) {
    refresh(conn, name);
    return cached_list(name);
}

list_statement statement_of(const db::dialect& d, const QString& name, int company, int active_only) {
    const auto query = list_queries().constFind(name);
    if (query == list_queries().cend())
        return {};
    list_statement read{query->statement(d), {}};
    for (int i = 0; i < query->company_params; ++i)
        read.params << company;
    if (setting_tables().contains(name))
        read.params << active_only;
    return read;
}

QString stamp_table_of(const QString& name) {
    const auto query = list_queries().constFind(name);
    return query == list_queries().cend() ? QString() : query->stamp_table;
}

int times_read(const QString& name) {
    auto it = cache().find(name);
    if (it == cache().end())
        return 0;
    take_read(it->second);
    return it->second.reads;
}

void forget_cached_lists() {
    for (auto& [name, c] : cache()) {
        c.reading.reset();
        c.session.reset();
        c.found.reset();
        c.loaded = false;
    }
}

bool list_in(const QString& name) {
    auto it = cache().find(name);
    return it != cache().end() && it->second.loaded && (!it->second.reading || it->second.reading->done());
}

std::vector<QStringList> codes_and_names(db::connection& conn, const QString& name) {
    const db::packed_columns& list = current_list(conn, name);
    std::vector<QStringList> rows;
    rows.reserve(list.rows().size());
    for (int r = 0; r < list.record_count(); ++r)
        rows.push_back({list.text(r, 1).trimmed(), list.text(r, 0).trimmed()});
    return rows;
}

namespace {

// The named columns' trimmed texts of `count` rows, each cell's text given
// by `text_at(row, column)`.
template <class Text>
std::vector<QStringList> trimmed_texts(int count, const QStringList& columns,
                                       const std::function<int(const QString&)>& column_index, Text text_at) {
    std::vector<int> at;
    for (const QString& c : columns)
        at.push_back(column_index(c));
    std::vector<QStringList> out;
    out.reserve(std::size_t(count));
    for (int r = 0; r < count; ++r) {
        QStringList cells;
        cells.reserve(qsizetype(at.size()));
        for (int i : at)
            cells << (i < 0 ? QString() : text_at(r, i).trimmed());
        out.push_back(std::move(cells));
    }
    return out;
}

}  // namespace

std::vector<QStringList> list_texts(const db::packed_columns& rows, const QStringList& columns) {
    return trimmed_texts(
        rows.record_count(), columns, [&](const QString& c) { return rows.column_index(c); },
        [&](int r, int c) { return rows.text(r, c); });
}

std::vector<QStringList> list_texts(const db::row_set& rows, const QStringList& columns) {
    return trimmed_texts(
        rows.record_count(), columns, [&](const QString& c) { return rows.column_index(c); },
        [&](int r, int c) { return rows.rows()[std::size_t(r)].value(c).toString(); });
}

}  // namespace main_window
