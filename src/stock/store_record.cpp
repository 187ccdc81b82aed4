/*
 * Reads, checks, saves and deletes the store rows of `stock_stock`, one company at a time. Rows
 * come out through one query builder and are turned into trimmed `store_values`; values typed on a
 * screen go back through the same struct. The checks here only answer, and the write and the
 * delete call none of them, so a caller has to run the box, name, code, account and usage checks
 * first. Codes are stored zero-padded to three digits, and lookups match that stored form.
 */
#include "stock/store_record.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "startup/table_status.h"
#include "platform/text/text_input.h"
#include "stock/store_texts.h"

namespace stock {

// A store row keeps the caption itself, so changing the spelling of one here leaves stored rows
// holding text that is no longer in the list. The order matters too: `estimated_issue_methods()`
// picks by position, so a caption inserted before the last one shifts what it returns.
const QStringList& actual_issue_methods() {
    static const QStringList methods{QStringLiteral("ميانگين"),       QStringLiteral("FIFO"),
                                     QStringLiteral("LIFO"),          QStringLiteral("في استاندارد"),
                                     QStringLiteral("في آخرين خريد"), QStringLiteral("في با مشخصه"),
                                     QStringLiteral("ميانگين بدون اماني")};
    return methods;
}

// Takes the first six captions, which leaves out only the seventh.
QStringList estimated_issue_methods() { return actual_issue_methods().mid(0, 6); }

// `direction` 1 returns the first row in code order, 2 the last, and any other value every
// matching row in ascending order. The next store is therefore `greater` with 1 and the previous
// one `smaller` with 2; `smaller` with 1 would give the company's first store instead.
db::row_set stock_list_stock(db::connection& conn, const store_condition& condition, int company, int direction) {
    // Ranges, MIN/MAX and the sort all use this one code-order expression. If one of them used the
    // plain column on a server that orders text differently, stepping through stores could skip or
    // repeat some.
    const QString key = conn.sql().code(QStringLiteral("serial"));
    QString where = QStringLiteral("company = ?");
    QVariantList values{company};
    switch (condition.what) {
    case store_condition::all:
        break;
    case store_condition::equal:
        where += QStringLiteral(" AND serial = ?");
        values << condition.code;
        break;
    case store_condition::greater:
        where += QStringLiteral(" AND ") + key + QStringLiteral(" > ?");
        values << condition.code;
        break;
    case store_condition::smaller:
        where += QStringLiteral(" AND ") + key + QStringLiteral(" < ?");
        values << condition.code;
        break;
    // The subquery has its own company placeholder, so the company is bound twice. For a company
    // with no stores MIN and MAX give null, the equality matches nothing and the result is empty.
    case store_condition::smallest:
    case store_condition::largest:
        where += QStringLiteral(" AND serial = (SELECT ") +
                 (condition.what == store_condition::smallest ? QStringLiteral("MIN(") : QStringLiteral("MAX(")) + key +
                 QStringLiteral(") FROM stock_stock WHERE company = ?)");
        values << company;
        break;
    }
    const bool previous = direction == 2;
    return conn.query(QStringLiteral("SELECT serial, name, moein, taf, attach, calculate, calculate_sec FROM stock_stock "
                                     "WHERE ") +
                          where + QStringLiteral(" ORDER BY ") + key + (previous ? QStringLiteral(" DESC") : QString()) +
                          (direction == 1 || previous ? conn.sql().top(1) : QString()),
                      values);
}

// The values fill the struct by position and are all strings, so swapping two of them would still
// compile.
store_values store_of(const db::row_set& row) {
    auto t = [&](const char* c) { return row.text(QString::fromLatin1(c)).trimmed(); };
    return {t("serial"), t("name"), t("moein"), t("taf"), t("attach"), t("calculate"), t("calculate_sec")};
}

// The code is matched as given, neither trimmed nor padded: "7" does not find the store kept as
// "007".
std::optional<store_values> read_store(db::connection& conn, const QString& code, int company) {
    const db::row_set r = stock_list_stock(conn, {store_condition::equal, code}, company);
    if (r.record_count() == 0)
        return std::nullopt;
    return store_of(r);
}

QString store_code(const QString& typed) { return text_input::zero_pad(typed.trimmed(), 3); }

// Reports only the first failing box, in the order code, name, costing method, together with the
// name of the control concerned. The second costing method may stay blank.
std::optional<store_refusal> check_store_boxes(const store_values& v) {
    const QString code = v.serial.trimmed();
    // Testing the padded form refuses "0", "00" and "000" alike.
    if (code.isEmpty() || store_code(code) == QStringLiteral("000"))
        return store_refusal{no_store_code_notice, QStringLiteral("Mserial")};
    if (v.name.trimmed().isEmpty())
        return store_refusal{no_store_name_notice, QStringLiteral("Mname")};
    if (v.calculate.trimmed().isEmpty())
        return store_refusal{no_method_notice, QStringLiteral("mcalculate")};
    return std::nullopt;
}

// The loaded store is not excluded, so an unchanged name finds its own row; ask only when the name
// is new or has changed. The table's index does not enforce uniqueness, so the answer holds only
// while no other writer comes between this check and the write.
bool store_name_taken(db::connection& conn, const QString& name, int company) {
    return !conn.scalar(QStringLiteral("SELECT serial FROM stock_stock WHERE company = ? AND name = ?") + conn.sql().top(1),
                        {company, name.trimmed()})
                .isNull();
}

// Trims but does not pad, so pass the result of `store_code()`. Like the name check, it also finds
// the loaded store itself.
bool store_code_taken(db::connection& conn, const QString& code, int company) {
    return !conn.scalar(QStringLiteral("SELECT serial FROM stock_stock WHERE company = ? AND serial = ?") +
                            conn.sql().top(1),
                        {company, code.trimmed()})
                .isNull();
}

// Refuses only when both accounts are filled in and the level-4 account does not take detail
// accounts.
std::optional<store_refusal> check_store_accounts(db::connection& conn, const QString& moein, const QString& taf,
                                                  int company) {
    if (moein.trimmed().isEmpty() || taf.trimmed().isEmpty())
        return std::nullopt;
    // `coalesce` turns an empty `taf_ok` into 0, which refuses, so a null result can only mean
    // that no such account row was found, and that passes.
    const QVariant taf_ok = conn.scalar(QStringLiteral("SELECT coalesce(taf_ok, 0) FROM hasab_hasab WHERE company = ? "
                                                       "AND level_hasab = 4 AND number = ?") +
                                            conn.sql().top(1),
                                        {company, moein.trimmed()});
    if (!taf_ok.isNull() && taf_ok.toInt() == 0)
        return store_refusal{moein_not_taf_first + QStringLiteral("\r\r") + moein_not_taf_last,
                             QStringLiteral("moein_list")};
    return std::nullopt;
}

namespace {

// One probe of the usage check: the first row of `table` naming the store in
// one of `columns`, with the columns its message reads.
db::row_set probe(db::connection& conn, const char* table, const QStringList& columns, const char* reads,
                  const QString& code, int company) {
    QStringList tests;
    QVariantList values{company};
    for (const QString& c : columns) {
        tests << c + QStringLiteral(" = ?");
        values << code;
    }
    // Table and column names go into the text as they are, so they must be constants from the
    // code. The parentheses keep the company test on every alternative: two columns give `company
    // = ? AND (stock_s = ? OR stock_d = ?)`, bound as company, code, code.
    return conn.query(QStringLiteral("SELECT ") + QString::fromLatin1(reads) + QStringLiteral(" FROM ") +
                          QString::fromLatin1(table) + QStringLiteral(" WHERE company = ? AND (") +
                          tests.join(QStringLiteral(" OR ")) + QStringLiteral(")") + conn.sql().top(1),
                      values);
}

QString value_of(const db::row_set& r, const char* column) { return r.text(QString::fromLatin1(column)).trimmed(); }

}  // namespace

// No value means the store is free. Any value means it is in use, even one without text, so
// callers must test for the value's presence and not for an empty message.
std::optional<QString> store_in_use(db::connection& conn, const QString& loaded, int company) {
    const QString code = loaded.trimmed();
    const QStringList stock{QStringLiteral("stock")};
    db::row_set r = probe(conn, "stock_book", stock, "serial, no_sanad", code, company);
    if (r.record_count() > 0) {
        // 1 is a receipt and 2 an issue. Any other kind, such as the column's default 0, still
        // counts as use but has no message.
        switch (r.field(QStringLiteral("no_sanad")).toInt()) {
        case 1:
            return store_use_stock_book_in + value_of(r, "serial");
        case 2:
            return store_use_stock_book_out + value_of(r, "serial");
        default:
            return QString();
        }
    }
    r = probe(conn, "sale_book", stock, "serial, no_sanad, factor", code, company);
    if (r.record_count() > 0) {
        switch (r.field(QStringLiteral("no_sanad")).toInt()) {
        case 1:
            return store_use_sale + value_of(r, "factor");
        case 2:
            return store_use_purchase + value_of(r, "factor");
        case 3:
            return store_use_proforma + value_of(r, "serial");
        default:
            return QString();
        }
    }
    struct later_probe {
        const char* table;
        QStringList columns;
        const char* reads;
        const QString& message;
        const char* appended;  // nullptr: the message alone
    };
    // The order decides which message a store used in several places gets, since the first hit
    // ends the search. Rows with nullptr still name a column to read because the probe has to
    // select something.
    const later_probe later[] = {
        {"stock_part_place", stock, "part", store_use_place, "part"},
        {"amval_sanad", stock, "label", store_use_amval, "label"},
        {"amval_situation", stock, "label", store_use_amval_situation, "label"},
        {"stock_to_stock", {QStringLiteral("stock_s"), QStringLiteral("stock_d")}, "serial", store_use_to_stock, "serial"},
        {"stock_movagat", stock, "serial", store_use_movagat, "serial"},
        {"stock_gardan", stock, "part", store_use_gardan, nullptr},
        {"tolid_generate", {QStringLiteral("stock"), QStringLiteral("stock_pert")}, "tolid", store_use_generate, "tolid"},
        {"tolid_generate_mavad", stock, "serial", store_use_generate_mavad, nullptr},
        {"tolid_product", stock, "serial", store_use_product, "serial"},
        {"tolid_product_mavad", stock, "serial", store_use_product, "serial"},
    };
    for (const later_probe& p : later) {
        r = probe(conn, p.table, p.columns, p.reads, code, company);
        if (r.record_count() > 0)
            return p.appended ? p.message + value_of(r, p.appended) : p.message;
    }
    return std::nullopt;
}

// An update finds its row by `loaded_code`, so the code itself can change: loaded "007" with "12"
// on the screen turns row 007 into 012. For a new store `loaded_code` is ignored. Debit and credit
// are not named in either statement, so an update leaves them as they are and an insert takes
// their defaults.
void write_store(db::connection& conn, const store_values& v, bool is_new, const QString& loaded_code, int company) {
    // Seven values in the column order of both statements; each branch appends its own last
    // parameters, so a new column has to be added here and in both texts at the same position.
    const QVariantList values{store_code(v.serial), v.name.trimmed(),   v.moein.trimmed(), v.taf.trimmed(),
                              v.attach.trimmed(),   v.calculate.trimmed(), v.calculate_sec.trimmed()};
    if (is_new) {
        conn.exec(QStringLiteral("INSERT INTO stock_stock (serial, name, moein, taf, attach, calculate, calculate_sec, "
                                 "company) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  values + QVariantList{company});
    } else {
        conn.exec(QStringLiteral("UPDATE stock_stock SET serial = ?, name = ?, moein = ?, taf = ?, attach = ?, "
                                 "calculate = ?, calculate_sec = ? WHERE serial = ? AND company = ?"),
                  values + QVariantList{loaded_code.trimmed(), company});
    }
    startup::update_tables_status(conn, QStringLiteral("stock"), company);
}

// Deletes without asking whether documents name the store; `store_in_use()` has to be consulted
// before.
void erase_store(db::connection& conn, const QString& code, int company) {
    conn.exec(QStringLiteral("DELETE FROM stock_stock WHERE serial = ? AND company = ?"), {code.trimmed(), company});
    startup::update_tables_status(conn, QStringLiteral("stock"), company);
}

}  // namespace stock
