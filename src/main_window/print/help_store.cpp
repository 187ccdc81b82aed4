/*
 * Keeps the help texts as rows of one table, reads them back by name or by section, and works out
 * which section a text belongs to. Reads pass through one SELECT helper that shares its column
 * list with both INSERTs. The section is computed by help_section when shipped texts are parsed
 * and again when a text is saved, so a caller's own section number is not kept. The lookups and
 * the save expect the table to be in place, which open_help_connection sees to.
 */
#include "main_window/print/help_store.h"

#include "main_window/print/texts.h"
#include "platform/db/column_fit.h"
#include "platform/db/connection.h"
#include "platform/db/row_set.h"
#include "platform/db/transaction.h"

#include <QFile>
#include <QStringList>
#include <QVariantList>

namespace main_window::print {

namespace {

// The order matters: read picks its values by position, and both INSERTs bind theirs in this same
// order.
const QString columns = QStringLiteral("name, caption, attach, no, radif");

std::vector<help_text> read(db::connection& help, const QString& where, const QVariantList& params) {
    std::vector<help_text> out;
    // A NULL text column reads as an empty string and a NULL number as 0.
    for (const QVariantList& r : help.query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM help_system") +
                                                where,
                                            params)
                                     .rows())
        out.push_back({r[0].toString().trimmed(), r[1].toString().trimmed(), r[2].toString().trimmed(), r[3].toInt(),
                       r[4].toInt()});
    return out;
}

}  // namespace

std::unique_ptr<db::connection> open_help_connection(const db::connection_settings& settings, const QString& database) {
    return open_help_connection(settings, database, true);
}

std::unique_ptr<db::connection> open_help_connection(const db::connection_settings& settings, const QString& database,
                                                     bool create) {
    // Copied because the caller's settings are const and the search path must be emptied for this
    // connection alone.
    db::connection_settings s = settings;
    s.search_path.clear();
    auto help = std::make_unique<db::connection>(s, QStringLiteral("help_account"));
    help->open_database(database, create);
    if (create)
        ensure_help_table(*help);
    else
        help->query(QStringLiteral("SELECT name FROM help_system WHERE 1 = 0"));  // installed means it holds the table
    return help;
}

void ensure_help_table(db::connection& help) {
    help.exec_direct(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS help_system (name VARCHAR(100) NOT NULL PRIMARY KEY, caption VARCHAR(255), "
        "attach VARCHAR(8000), no INTEGER, radif INTEGER)"));
}

std::vector<help_text> parse_help_texts(const QString& text) {
    std::vector<help_text> out;
    QStringList lines;
    // Ends the text being read: the lines gathered so far become the body of the last entry.
    // Before the first heading there is no entry, so nothing is stored.
    auto finish = [&] {
        if (!out.empty())
            out.back().attach = lines.join(QLatin1Char('\n')).trimmed();
        lines.clear();
    };
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("== "))) {
            // Must run before the new entry is pushed, or the earlier text's lines would land
            // under the new heading.
            finish();
            const QString head = line.mid(3);
            // Only the first bar splits: "== main | A | B" gives the name "main" and the caption
            // "A | B". Without a bar the whole heading is the name.
            const qsizetype bar = head.indexOf(QLatin1Char('|'));
            help_text t;
            t.name = (bar < 0 ? head : head.left(bar)).trimmed();
            t.caption = bar < 0 ? QString() : head.mid(bar + 1).trimmed();
            // Counted before the push, so the first text gets 1.
            t.radif = static_cast<int>(out.size()) + 1;
            t.no = help_section(t.name, t.caption);
            out.push_back(t);
        } else if (!out.empty()) {
            lines << QString(line).remove(QLatin1Char('\r'));
        }
    }
    // The last text has no heading after it to end it.
    finish();
    return out;
}

std::vector<help_text> shipped_help_texts() {
    QFile file(QStringLiteral(":/data/help/help_texts.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse_help_texts(QString::fromUtf8(file.readAll()));
}

int install_shipped_help(db::connection& help) {
    ensure_help_table(help);
    if (help.scalar(QStringLiteral("SELECT count(*) FROM help_system")).toLongLong() > 0)
        return 0;
    const std::vector<help_text> texts = shipped_help_texts();
    // All or nothing: a few rows left by a failed run would make the count above skip the install
    // the next time.
    db::transaction t(help);
    for (const help_text& text : texts)
        help.exec(QStringLiteral("INSERT INTO help_system (") + columns + QStringLiteral(") VALUES (?, ?, ?, ?, ?)"),
                  {text.name, text.caption, text.attach, text.no, text.radif});
    t.commit();
    return static_cast<int>(texts.size());
}

int help_section(const QString& name, const QString& caption) {
    const QString n = name.trimmed().toUpper();
    const QString c = caption.trimmed();
    int no = 20;
    bool matched = false;
    // A later match overwrites an earlier one, so the order of the calls is the order of
    // precedence. The name "main" gives 0, but with a caption that ends in help_caption_ends_tolid
    // the result is 15.
    auto take = [&](bool rule, int value) {
        if (rule) {
            no = value;
            matched = true;
        }
    };
    take(n == QLatin1String("MAIN"), 0);
    for (const auto& [prefix, value] : help_name_sections)
        take(n.startsWith(prefix), value);
    take(c.endsWith(help_caption_ends_amkan), 14);
    take(c.endsWith(help_caption_ends_tolid), 15);
    return matched ? no : 20;
}

std::optional<help_text> find_help(db::connection& help, const QString& name) {
    auto rows = read(help, QStringLiteral(" WHERE name = ?"), {name.trimmed()});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

std::vector<help_text> help_list(db::connection& help) {
    return read(help, QStringLiteral(" ORDER BY no, radif"), {});
}

help_refusal refuse_help(const help_text& text) {
    using db::types::varchar;
    // The index in this list is the field number of the refusal; help_system::save uses it to pick
    // the box to focus. The first text that is too long ends the check.
    const std::pair<int, QString> fields[] = {{100, text.name}, {255, text.caption}, {8000, text.attach}};
    for (int i = 0; i < 3; ++i)
        if (QString n = db::size_refusal(varchar(fields[i].first), fields[i].second.trimmed()); !n.isEmpty())
            return {n, i};
    return {};
}

help_refusal save_help(db::connection& help, help_text text) {
    if (help_refusal refused = refuse_help(text); !refused.notice.isEmpty())
        return refused;
    text.name = text.name.trimmed();
    text.caption = text.caption.trimmed();
    text.attach = text.attach.trimmed();
    text.no = help_section(text.name, text.caption);
    db::transaction t(help);
    // Delete and insert together serve a new name and an existing one alike; for a new name the
    // delete finds no row.
    help.exec(QStringLiteral("DELETE FROM help_system WHERE name = ?"), {text.name});
    help.exec(QStringLiteral("INSERT INTO help_system (") + columns + QStringLiteral(") VALUES (?, ?, ?, ?, ?)"),
              {text.name, text.caption, text.attach, text.no, text.radif});
    t.commit();
    return {};
}

std::vector<help_text> help_for_print(db::connection& help, const std::vector<int>& sections, bool only_shown,
                                      const QString& shown) {
    if (only_shown)
        return read(help, QStringLiteral(" WHERE name = ?"), {shown.trimmed()});
    // An empty list would give "IN ()", which is not valid SQL.
    if (sections.empty())
        return {};
    QString marks;
    QVariantList params;
    for (int s : sections) {
        // One placeholder per section: three sections give "?, ?, ?", with the values bound in the
        // same order.
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        params << s;
    }
    return read(help, QStringLiteral(" WHERE no IN (") + marks + QStringLiteral(") ORDER BY no, radif"), params);
}

}  // namespace main_window::print
