#include "partners/person/person_navigation.h"
#include <algorithm>

#include "platform/db/connection.h"
#include "platform/ui/report/report_filters.h"

namespace partners {
namespace {

// One code of the family's persons: `aggregate` (min or max) of the codes
// meeting the further clause, when given.
std::optional<QString> code_of(db::connection& conn, const person_family& family, int company,
                               const QString& aggregate, const QString& clause = {}, const QVariant& value = {}) {
    ui::condition where;
    where.add(QStringLiteral("no_person = ?"), {family.no_person}).add(QStringLiteral("company = ?"), {company});
    if (!clause.isEmpty())
        where.add(clause, {value});
    const QVariant code = conn.scalar(QStringLiteral("SELECT ") + aggregate + QStringLiteral("(serial) FROM file_person WHERE ") +
                                          where.where(),
                                      where.params());
    if (code.isNull())
        return std::nullopt;
    return code.toString();
}

}  // namespace

std::optional<QString> person_step(db::connection& conn, const person_family& family, person_move move,
                                   const QString& loaded, int company) {
    const QString from = loaded.trimmed();
    switch (move) {
    case person_move::first:
        return code_of(conn, family, company, QStringLiteral("min"));
    case person_move::last:
        return code_of(conn, family, company, QStringLiteral("max"));
    case person_move::next:
        if (auto next = code_of(conn, family, company, QStringLiteral("min"), QStringLiteral("serial > ?"), from))
            return next;
        return code_of(conn, family, company, QStringLiteral("max"));
    case person_move::previous:
        if (auto previous = code_of(conn, family, company, QStringLiteral("max"), QStringLiteral("serial < ?"), from))
            return previous;
        return code_of(conn, family, company, QStringLiteral("min"));
    }
    return std::nullopt;
}

int list_step(const QStringList& codes, int row, person_move move, const QString& loaded) {
    const int n = static_cast<int>(codes.size());
    if (n == 0)
        return -1;
    const QString from = loaded.trimmed();
    row = std::clamp(row, 0, n - 1);
    switch (move) {
    case person_move::first:
        return 0;
    case person_move::last:
        return n - 1;
    case person_move::next:
        for (int i = row; i < n; ++i)
            if (codes[i].trimmed() > from)
                return i;
        return n - 1;
    case person_move::previous:
        for (int i = row; i >= 0; --i)
            if (codes[i].trimmed() < from)
                return i;
        return 0;
    }
    return row;
}

std::optional<QString> find_person(db::connection& conn, const person_family& family, const QString& typed,
                                   int company) {
    const QString code = typed.trimmed();
    if (code.isEmpty())
        return std::nullopt;
    return code_of(conn, family, company, QStringLiteral("max"), QStringLiteral("serial = ?"), code);
}

std::optional<QString> person_to_open(db::connection& conn, const person_family& family, const QString& requested,
                                      int company) {
    if (auto named = find_person(conn, family, requested, company))
        return named;
    return code_of(conn, family, company, QStringLiteral("max"));
}

}  // namespace partners
