#include "production/costing/windows/center_lists.h"

#include "platform/db/connection.h"
#include "platform/db/row_set.h"
#include "platform/db/transaction.h"

namespace production {

const center_list_design& production_centres() {
    static const center_list_design d{QStringLiteral("tolid_center_list"), QStringLiteral("ليست مراكز توليدي & توليد"), 3};
    return d;
}

const center_list_design& service_centres() {
    static const center_list_design d{QStringLiteral("tolid_center_list1"), QStringLiteral("ليست مراكز خدماتي & توليد"), 4};
    return d;
}

std::vector<center_row> read_center_list(db::connection& conn, int kind, int company) {
    // One name per code even where the master repeats a code.
    const db::row_set rows = conn.query(
        QStringLiteral("SELECT l.center, (SELECT max(c.center_name) FROM center c "
                       "WHERE c.company = l.company AND c.center_code = l.center) "
                       "FROM center_list_tolid l WHERE l.company = ? AND l.no = ? ORDER BY l.radif"),
        {company, kind});
    std::vector<center_row> out;
    for (const QVariantList& r : rows.rows())
        out.push_back({r.value(0).toString().trimmed(), r.value(1).toString().trimmed()});
    return out;
}

std::optional<QString> center_list_refusal(const std::vector<center_row>& rows) {
    for (const center_row& row : rows) {
        const bool code_counts = !row.code.trimmed().isEmpty();
        const bool name_counts = !row.name.trimmed().isEmpty();
        int codes = 0;
        int names = 0;
        for (const center_row& other : rows) {
            if (code_counts && other.code == row.code && ++codes >= 2)
                return center_code_taken;
            if (name_counts && other.name == row.name && ++names >= 2)
                return center_name_taken;
        }
    }
    return std::nullopt;
}

void write_center_list(db::connection& conn, int kind, int company, const std::vector<center_row>& rows) {
    db::transaction t(conn);
    conn.exec(QStringLiteral("DELETE FROM center_list_tolid WHERE company = ? AND no = ?"), {company, kind});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString code = rows[i].code.trimmed();
        if (code.isEmpty() || rows[i].name.trimmed().isEmpty())
            continue;
        conn.exec(QStringLiteral("INSERT INTO center_list_tolid (no, radif, center, company) VALUES (?, ?, ?, ?)"),
                  {kind, static_cast<int>(i), code, company});
    }
    t.commit();
}

}  // namespace production
