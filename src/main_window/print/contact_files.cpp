/*
 * Turns the partners listed in a grid into a contact file for fax, SMS or mail. Collecting fills a
 * temporary table from the visible grid rows, and writing later reads that table, so both steps
 * must use the same connection and collecting comes first. The chosen word gives the kind, which
 * decides the file name, the query and the line layout.
 */
#include "main_window/print/contact_files.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/text/code_page.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/catalogue.h"

#include <QSaveFile>

namespace main_window::print {

namespace {

// CSV quoting: inner quotes are doubled before the outer pair is added, so A "B" becomes "A
// ""B""".
QString quoted(const QString& text) {
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

}  // namespace

void declare_contact_columns(schema::catalogue& tables) {
    using namespace db::types;
    tables.add(schema::table(QStringLiteral("file_person"))
                   .col(QStringLiteral("mobile"), varchar(20))
                   .req(QStringLiteral("fax1"), varchar(20), QString())
                   .req(QStringLiteral("fax2"), varchar(20), QString())
                   .col(QStringLiteral("e_mail"), varchar(100)));
}

int collect_contacts(db::connection& conn, ui::item_grid& grid, int column, int company) {
    const db::dialect& d = conn.sql();
    // A table left by an earlier run on this connection would make the create fail, so each run
    // starts from an empty one.
    if (d.temp_table_exists(conn, contact_table))
        d.drop_temp_table(conn, contact_table);
    using namespace db::types;
    conn.exec_direct(d.create_temp_table_sql(contact_table, {d.column_sql(QStringLiteral("name"), varchar(200), true, {}),
                                                             d.column_sql(QStringLiteral("e_mail"), varchar(200), true, {}),
                                                             d.column_sql(QStringLiteral("fax"), varchar(200), true, {}),
                                                             d.column_sql(QStringLiteral("mobile"), varchar(200), true, {}),
                                                             d.column_sql(QStringLiteral("serial"), varchar(20), true, {})}));
    // The cell must equal family, name and laghab joined by single spaces. When several partners
    // share that text, the order by serial makes the first one win.
    const QString find = QStringLiteral(
        "SELECT serial, mobile, fax1, fax2, e_mail, laghab, name, family FROM file_person "
        "WHERE company = ? AND family || ' ' || name || ' ' || laghab = ? ORDER BY serial");
    const QString insert = QStringLiteral("INSERT INTO ") + db::identifier(contact_table) +
                           QStringLiteral(" (name, e_mail, fax, mobile, serial) VALUES (?, ?, ?, ?, ?)");
    int count = 0;
    for (int r = 0; r < grid.data_row_count(); ++r) {
        // Rows hidden in the grid are left out of the contacts.
        if (grid.isRowHidden(r))
            continue;
        db::row_set found = conn.query(find, {company, grid.cell(r, column)});
        if (found.record_count() == 0)
            continue;
        found.move_first();
        auto t = [&](const char* f) { return found.text(QString::fromLatin1(f)).trimmed(); };
        // The order is turned round for addressing: a cell "F N L" is stored as "L N F". The later
        // trim removes the leading space when laghab is empty.
        const QString name = t("laghab") + QLatin1Char(' ') + t("name") + QLatin1Char(' ') + t("family");
        conn.exec(insert, {name.trimmed(), t("e_mail"), (t("fax1") + t("fax2")).trimmed(), t("mobile"), t("serial")});
        // Counts inserted rows, not distinct partners: one shown on two grid rows counts twice,
        // and DISTINCT merges the two when the file is written.
        ++count;
    }
    // Back on the first row; the selected column stays selected.
    if (grid.data_row_count() > 0)
        grid.selectionModel()->setCurrentIndex(grid.model()->index(0, column), QItemSelectionModel::NoUpdate);
    return count;
}

// The comparison is case-sensitive, and `kind` keeps its old value when the word is unknown.
bool contact_kind_of(const QString& word, contact_kind& kind) {
    if (word == QLatin1String("Winfax"))
        kind = contact_kind::fax;
    else if (word == QLatin1String("SMS"))
        kind = contact_kind::sms;
    else if (word == QLatin1String("Outlook"))
        kind = contact_kind::mail;
    else
        return false;
    return true;
}

QString contact_file_name(contact_kind kind, const QString& computer_name) {
    switch (kind) {
    case contact_kind::fax: return computer_name + QStringLiteral("_fax.txt");
    case contact_kind::sms: return computer_name + QStringLiteral("_sms.txt");
    case contact_kind::mail: return computer_name + QStringLiteral("_mail.CSV");
    }
    return {};
}

bool write_contact_file(db::connection& conn, contact_kind kind, const QString& path) {
    // Without a collected table on this connection there is nothing to write, and no file is
    // touched.
    if (!conn.sql().temp_table_exists(conn, contact_table))
        return false;
    const QString table = db::identifier(contact_table);
    const QString crlf = QStringLiteral("\r\n");
    QString out;
    switch (kind) {
    case contact_kind::fax:
        for (const QVariantList& row :
             conn.query(QStringLiteral("SELECT DISTINCT name, fax FROM ") + table +
                        QStringLiteral(" WHERE fax <> '' ORDER BY name, fax")).rows())
            out += row[0].toString() + QLatin1Char(',') + row[1].toString() + crlf;
        break;
    // Only the number is written, but name is selected too because a DISTINCT query can sort only
    // by selected columns. One number under two names therefore gives two lines.
    case contact_kind::sms:
        for (const QVariantList& row :
             conn.query(QStringLiteral("SELECT DISTINCT mobile, name FROM ") + table +
                        QStringLiteral(" WHERE mobile <> '' ORDER BY name, mobile")).rows())
            out += row[0].toString() + crlf;
        break;
    case contact_kind::mail:
        out += QStringLiteral("\"Name\",\"E-mail\"") + crlf;
        for (const QVariantList& row :
             conn.query(QStringLiteral("SELECT DISTINCT e_mail, name FROM ") + table +
                        QStringLiteral(" WHERE e_mail <> '' ORDER BY name, e_mail")).rows())
            out += quoted(row[1].toString()) + QLatin1Char(',') + quoted(row[0].toString()) + crlf;
        break;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an early
    // return keeps the previous file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The outside programs read the workstation's ANSI text, the Persian
    // code page.
    const QByteArray bytes = text_code_page::encode(out);
    // Empty bytes from non-empty text count as a failed encoding. Empty text passes, so a fax or
    // SMS run without numbers still produces an empty file.
    if (bytes.isEmpty() && !out.isEmpty())
        return false;
    file.write(bytes);
    // A failed write also surfaces here, since commit then returns false.
    return file.commit();
}

}  // namespace main_window::print
