/*
 * Carries out upkeep jobs on the shared database: rewriting text in bulk, adding and dropping
 * rowguid columns, keeping the single set-up row, and turning returned invoice amounts into sales
 * returns. The bulk jobs first ask the database catalogue which tables or columns they concern,
 * then build their SQL from the names found, passing identifiers through quoted() and values as
 * bound parameters. Each job that writes more than one statement does so in a transaction and
 * commits at its end, so a failure part way does not leave half a change. The sales conversion is
 * the exception in scope: it commits once per invoice, so invoices already done stay done.
 */
#include "tools/maintenance.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/dialect.h"
#include "platform/db/transaction.h"
#include "platform/text/persian_date.h"
#include "platform/ui/browse/record_order.h"
#include "schema/catalogue.h"
#include "startup/login_state.h"

#include <QDir>
#include <QFile>

namespace tools {

namespace {

// Identifiers cannot be bound as parameters, so names read from the catalogue are joined into the
// SQL in this form. A quote inside the name is doubled: a"b becomes "a""b". Quoting also keeps the
// exact letter case, which PostgreSQL would otherwise fold to lower case.
QString quoted(const QString& identifier) {
    QString q = identifier;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

}  // namespace

// A table without text columns gets no entry at all, since an entry appears with its first column.
// change_letters relies on this: it never builds an UPDATE with an empty SET list.
std::map<QString, QStringList> text_columns(db::connection& conn) {
    std::map<QString, QStringList> result;
    if (conn.kind() == db::backend::sqlite) {
        const db::row_set rows = conn.query(QStringLiteral(
            "SELECT m.name, p.name, lower(p.type) FROM sqlite_master m, pragma_table_info(m.name) p "
            "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%' ORDER BY m.name, p.name"));
        for (const auto& r : rows.rows()) {
            // SQLite keeps the type as it was written in the table's declaration, so it is matched
            // by parts of the word: "varchar(20)" and "char(10)" both contain "char". The query
            // has already lowered the case.
            const QString type = r.at(2).toString();
            if (type.contains(QStringLiteral("char")) || type.contains(QStringLiteral("text")) ||
                type.contains(QStringLiteral("clob")))
                result[r.at(0).toString()] << r.at(1).toString();
        }
        return result;
    }
    // PostgreSQL reports normalised type names, so exact matches are enough here. The EXISTS test
    // keeps to base tables, because information_schema.columns lists the columns of views too.
    const db::row_set rows = conn.query(QStringLiteral(
        "SELECT table_name, column_name FROM information_schema.columns c WHERE table_schema = current_schema() "
        "AND data_type IN ('character varying', 'character', 'text') AND EXISTS (SELECT 1 FROM "
        "information_schema.tables t WHERE t.table_schema = c.table_schema AND t.table_name = c.table_name AND "
        "t.table_type = 'BASE TABLE') ORDER BY table_name, column_name"));
    for (const auto& r : rows.rows())
        result[r.at(0).toString()] << r.at(1).toString();
    return result;
}

// Builds one UPDATE per table that sets all its text columns together, nesting one replace() per
// letter pair around each column. The statement has no WHERE, so every row is rewritten, whether
// or not it holds one of the letters.
void change_letters(db::connection& conn, letter_change change) {
    const QChar arabic_yeh(0x064A), farsi_yeh(0x06CC), arabic_kaf(0x0643), keheh(0x06A9);
    std::vector<std::pair<QString, QString>> pairs;
    switch (change) {
    case letter_change::to_persian:
        pairs = {{arabic_yeh, farsi_yeh}, {arabic_kaf, keheh}};
        break;
    case letter_change::to_arabic:
        pairs = {{farsi_yeh, arabic_yeh}, {keheh, arabic_kaf}};
        break;
    case letter_change::drop_tabs:
        pairs = {{QStringLiteral("\t"), QString()}};
        break;
    }
    db::transaction t(conn);
    for (const auto& [table, columns] : text_columns(conn)) {
        QStringList sets;
        QVariantList values;
        for (const QString& column : columns) {
            QString expr = quoted(column);
            // The first pair ends up innermost, and its two placeholders come first in the text,
            // so appending values in the order of the pairs matches them. With two pairs, column c
            // becomes replace(replace("c", ?, ?), ?, ?), bound as from1, to1, from2, to2. No
            // pair's result is another pair's source, so the second step does not undo the first.
            for (const auto& [from, to] : pairs) {
                expr = QStringLiteral("replace(") + expr + QStringLiteral(", ?, ?)");
                values << from << to;
            }
            sets << quoted(column) + QStringLiteral(" = ") + expr;
        }
        conn.exec(QStringLiteral("UPDATE ") + quoted(table) + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")),
                  values);
    }
    // The table is looked up first because a database may lack it, and a failing UPDATE here would
    // lose the letter changes made above in the same transaction.
    if (change != letter_change::drop_tabs && conn.sql().table_exists(conn, QStringLiteral("carbar_control")))
        conn.exec(QStringLiteral("UPDATE carbar_control SET farsi_saz = '' WHERE company = ?"),
                  {startup::login_state().active_company});
    t.commit();
}

bool row_guids_possible(db::connection& conn) { return conn.kind() == db::backend::postgres; }

// Tables are picked when they have neither a rowguid column, in any letter case, nor a primary
// key. A second run therefore finds nothing left to do among the tables the first one changed.
QStringList build_row_guids(db::connection& conn) {
    if (!row_guids_possible(conn))
        return {};
    const db::row_set rows = conn.query(QStringLiteral(
        "SELECT t.table_name FROM information_schema.tables t WHERE t.table_schema = current_schema() AND "
        "t.table_type = 'BASE TABLE' AND NOT EXISTS (SELECT 1 FROM information_schema.columns c WHERE "
        "c.table_schema = t.table_schema AND c.table_name = t.table_name AND lower(c.column_name) = 'rowguid') AND "
        "NOT EXISTS (SELECT 1 FROM information_schema.table_constraints k WHERE k.table_schema = t.table_schema AND "
        "k.table_name = t.table_name AND k.constraint_type = 'PRIMARY KEY') ORDER BY t.table_name"));
    QStringList changed;
    db::transaction t(conn);
    for (const auto& r : rows.rows()) {
        const QString table = r.at(0).toString();
        // gen_random_uuid() is volatile, so PostgreSQL works it out anew for each existing row
        // while adding the column. That gives the rows distinct values and lets the primary key be
        // built in the same statement on a table already holding data.
        conn.exec_direct(QStringLiteral("ALTER TABLE ") + quoted(table) +
                         QStringLiteral(" ADD COLUMN rowguid uuid NOT NULL DEFAULT gen_random_uuid() PRIMARY KEY"));
        changed << table;
    }
    // PostgreSQL can roll back ALTER TABLE, so either every table in the list gets its column or
    // none does.
    t.commit();
    return changed;
}

// The column's name is fetched along with the table's because the match ignores case: a column
// stored as RowGuid must be dropped under that exact spelling once it is quoted.
QStringList delete_row_guids(db::connection& conn) {
    if (!row_guids_possible(conn))
        return {};
    const db::row_set rows = conn.query(QStringLiteral(
        "SELECT c.table_name, c.column_name FROM information_schema.columns c JOIN information_schema.tables t ON "
        "t.table_schema = c.table_schema AND t.table_name = c.table_name AND t.table_type = 'BASE TABLE' WHERE "
        "c.table_schema = current_schema() AND lower(c.column_name) = 'rowguid' ORDER BY c.table_name"));
    QStringList changed;
    db::transaction t(conn);
    for (const auto& r : rows.rows()) {
        const QString table = r.at(0).toString();
        // The column goes with its primary key and its default.
        const QVariant key = conn.scalar(
            QStringLiteral("SELECT constraint_name FROM information_schema.table_constraints WHERE table_schema = "
                           "current_schema() AND table_name = ? AND constraint_type = 'PRIMARY KEY'"),
            {table});
        if (!key.isNull())
            conn.exec_direct(QStringLiteral("ALTER TABLE ") + quoted(table) + QStringLiteral(" DROP CONSTRAINT ") +
                             quoted(key.toString()));
        conn.exec_direct(QStringLiteral("ALTER TABLE ") + quoted(table) + QStringLiteral(" DROP COLUMN ") +
                         quoted(r.at(1).toString()));
        changed << table;
    }
    t.commit();
    return changed;
}

// The column name goes into the SQL text as it stands, so it must pass is_plain_name first; the
// value is bound. The count and the write it decides on share one transaction opened with
// write_lock, so that two workstations starting without a row do not both insert one.
void set_main_setup(db::connection& conn, const QString& column, const QVariant& value) {
    if (!db::is_plain_name(column))
        db::raise(QStringLiteral("name"), QStringLiteral("tools::set_main_setup"), QStringLiteral("not a column: ") + column);
    db::transaction t(conn, db::transaction::write_lock);
    if (conn.scalar(QStringLiteral("SELECT count(*) FROM main_setup")).toInt() == 0)
        conn.exec(QStringLiteral("INSERT INTO main_setup (") + column + QStringLiteral(") VALUES (?)"), {value});
    else
        conn.exec(QStringLiteral("UPDATE main_setup SET ") + column + QStringLiteral(" = ?"), {value});
    t.commit();
}

// A null or a text that is no number becomes 0 through toInt, falls outside 1 to 7, and so reads
// as 1.
int first_day_of_year(db::connection& conn) {
    const int day = conn.scalar(QStringLiteral("SELECT first_day_year FROM main_setup")).toInt();
    return day >= 1 && day <= 7 ? day : 1;
}

// Applies the same range as the reader before storing, so a day of 9 is written as 1 and both
// sides agree on the value.
void set_first_day_of_year(db::connection& conn, int day) {
    set_main_setup(conn, QStringLiteral("first_day_year"), day >= 1 && day <= 7 ? day : 1);
}

void save_zoom(db::connection& conn, int user_serial, int zoom) {
    conn.exec(QStringLiteral("UPDATE carbar SET zarib_resize = ? WHERE serial = ?"), {zoom, user_serial});
}

int delete_files_of(const QString& folder) {
    int deleted = 0;
    // QDir takes an empty path as the current directory, so without this test a folder that was
    // never set would empty the program's working directory.
    if (folder.trimmed().isEmpty())
        return 0;
    const QDir dir(folder);
    // entryList gives bare names, hence filePath below. A folder that does not exist gives an
    // empty list and a count of 0.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (QFile::remove(dir.filePath(name)))
            ++deleted;
    return deleted;
}

void declare_maintenance_tables(schema::catalogue& cat) {
    using namespace db::types;
    using schema::table;
    const QString empty;
    table head(QStringLiteral("sale_book"));
    head.col(QStringLiteral("serial"), bigint())
        .col(QStringLiteral("no_sanad"), numeric(1))
        .col(QStringLiteral("company"), tinyint())
        .col(QStringLiteral("final"), numeric(1))
        .col(QStringLiteral("batel"), int_(), 0)
        .col(QStringLiteral("by_pass"), int_(), 0)
        .col(QStringLiteral("by_pass_date"), char_(10), calendar::empty_date)
        .col(QStringLiteral("hasab"), varchar(20), empty)
        .col(QStringLiteral("hasab_return"), varchar(20), empty)
        .col(QStringLiteral("in_out"), varchar(20), empty);
    for (const char* amount : {"by_pass_amount", "by_pass_amount_f", "by_pass_takhfif", "sum_amount", "sum_amount_f",
                               "sum_takhfif"})
        head.col(QString::fromLatin1(amount), numeric(18, 2), 0);
    cat.add(head);
    cat.add(table(QStringLiteral("sale_book_radif"))
                .col(QStringLiteral("serial"), bigint())
                .col(QStringLiteral("no_sanad"), numeric(1))
                .col(QStringLiteral("company"), tinyint())
                .col(QStringLiteral("quantity"), numeric(15, 2)));
    cat.add(table(QStringLiteral("sale_sanad_add_menus"))
                .col(QStringLiteral("factor"), bigint())
                .col(QStringLiteral("no_sanad"), numeric(1))
                .col(QStringLiteral("company"), tinyint()));
}

namespace {

// INSERT ... SELECT of the rows of `table` matching `where`, every column
// copied as it stands except those `changed` gives a bound value of its own.
void copy_rows(db::connection& conn, const QString& table, const std::map<QString, QVariant>& changed,
               const QString& where, const QVariantList& where_values) {
    // The column list comes from the database rather than from the declarations above, so columns
    // this program does not declare are copied too. The keys of `changed` must be in lower case,
    // as each column name is lowered for the lookup; a key that matches no column is ignored.
    QStringList names, picks;
    QVariantList values;
    for (const QString& c : conn.sql().columns_of(conn, table)) {
        names << quoted(c);
        const auto it = changed.find(c.toLower());
        if (it == changed.end()) {
            picks << quoted(c);
        } else {
            picks << QStringLiteral("?");
            values << it->second;
        }
    }
    // The placeholders of the select list stand before those of the WHERE clause, so its values
    // must follow. Copying columns a and serial with serial changed to 42 gives SELECT "a", ? FROM
    // ... WHERE ..., bound as 42 and then the condition's values.
    values += where_values;
    conn.exec(QStringLiteral("INSERT INTO ") + quoted(table) + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                  QStringLiteral(") SELECT ") + picks.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                  quoted(table) + QStringLiteral(" WHERE ") + where,
              values);
}

}  // namespace

// Reads the list of invoices first, outside any transaction, then converts them one by one. A
// failure stops the run but keeps the invoices already committed; a later run picks up the rest,
// because a converted invoice has by_pass_amount 0 and no longer matches `returned`.
int move_sale_returns(db::connection& conn, int company, const std::function<void(qint64)>& before) {
    const QString returned = QStringLiteral("company = ? AND no_sanad = 1 AND batel = 0 AND by_pass_amount <> 0");
    QList<qint64> invoices;
    for (const QVariantList& r :
         conn.query(QStringLiteral("SELECT serial FROM sale_book WHERE ") + returned + QStringLiteral(" ORDER BY serial"),
                    {company})
             .rows())
        invoices << r.value(0).toLongLong();
    int made = 0;
    for (const qint64 invoice : invoices) {
        // Called before the transaction opens, so whatever the callback does, such as redrawing a
        // progress display, does not hold up others waiting for the numbering lock.
        if (before)
            before(invoice);
        // The lock is taken before the number is read and held until the commit, so the number
        // found below stays free until the new head uses it. The check that follows must also come
        // after the lock, since the list may be out of date by now.
        db::transaction t(conn, db::transaction::write_lock, browse::numbering_lock_key(QStringLiteral("sale_book")));
        // Converted meanwhile by another workstation: nothing more to do.
        if (conn.scalar(QStringLiteral("SELECT count(*) FROM sale_book WHERE ") + returned + QStringLiteral(" AND serial = ?"),
                        {company, invoice})
                .toInt() == 0)
            continue;
        // With 41 as the company's largest serial among kinds 5 and 7 the new return gets 42; with
        // none, coalesce gives 0 and the first return gets 1.
        const qint64 number =
            conn.scalar(QStringLiteral("SELECT coalesce(max(serial), 0) FROM sale_book WHERE company = ? AND no_sanad IN (5, 7)"),
                        {company})
                .toLongLong() +
            1;
        // From here on the invoice is found by its key alone: the next statement sets
        // by_pass_amount to 0, after which `returned` would no longer match it.
        const QString head = QStringLiteral("company = ? AND no_sanad = 1 AND serial = ?");
        // Runs before the head is copied, so that the return takes over zeros in these columns and
        // not the invoice's returned amounts.
        conn.exec(QStringLiteral("UPDATE sale_book SET by_pass = 0, by_pass_amount = 0, by_pass_amount_f = 0, "
                                 "by_pass_takhfif = 0 WHERE ") + head,
                  {company, invoice});
        // copy_rows can give a column a bound value but cannot fill it from another column, so the
        // return account is read here and passed as `hasab`.
        const QString account =
            conn.scalar(QStringLiteral("SELECT hasab_return FROM sale_book WHERE ") + head, {company, invoice}).toString();
        copy_rows(conn, QStringLiteral("sale_book"),
                  {{QStringLiteral("no_sanad"), 7},
                   {QStringLiteral("serial"), number},
                   {QStringLiteral("hasab"), account},
                   {QStringLiteral("sum_amount"), 0},
                   {QStringLiteral("sum_amount_f"), 0},
                   {QStringLiteral("sum_takhfif"), 0},
                   {QStringLiteral("final"), 0},
                   {QStringLiteral("in_out"), QStringLiteral("برگشت از فروش")}},
                  head, {company, invoice});
        // Lines are moved, not copied: the invoice keeps its lines of zero or more, and the
        // negative ones keep their sign under the return's kind and number.
        conn.exec(QStringLiteral("UPDATE sale_book_radif SET no_sanad = 7, serial = ? "
                                 "WHERE company = ? AND no_sanad = 1 AND serial = ? AND quantity < 0"),
                  {number, company, invoice});
        // Comes after the copy on purpose: the return's head has already taken the invoice's
        // by_pass_date and keeps it, while the invoice loses it.
        conn.exec(QStringLiteral("UPDATE sale_book SET by_pass_date = ? WHERE ") + head,
                  {calendar::empty_date, company, invoice});
        // This table refers to its document by `factor` where the others use `serial`. The
        // invoice's own menu rows remain.
        copy_rows(conn, QStringLiteral("sale_sanad_add_menus"),
                  {{QStringLiteral("no_sanad"), 7}, {QStringLiteral("factor"), number}},
                  QStringLiteral("company = ? AND no_sanad = 1 AND factor = ?"), {company, invoice});
        t.commit();
        ++made;
    }
    return made;
}

}  // namespace tools
