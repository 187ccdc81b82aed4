#include "automation/cartable/personal/phone_book_rows.h"

#include "platform/db/connection.h"
#include "platform/db/transaction.h"

namespace cartable::personal {

std::vector<QStringList> phone_book_rows(db::connection& conn, int company, const QString& user) {
    std::vector<QStringList> rows;
    for (const QVariantList& r : conn.query(QStringLiteral("SELECT attach, fax, mobile, tel, family, name FROM dabir_auto_tel "
                                                           "WHERE company = ? AND carbar = ? ORDER BY name, family"),
                                            {company, user.trimmed()})
                                     .rows()) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << v.toString().trimmed();
        rows.push_back(cells);
    }
    return rows;
}

int save_phone_book(db::connection& conn, int company, const QString& user, const std::vector<QStringList>& rows) {
    if (rows.empty())
        return 0;
    db::transaction t(conn);
    conn.exec(QStringLiteral("DELETE FROM dabir_auto_tel WHERE company = ? AND carbar = ?"), {company, user.trimmed()});
    int stored = 0;
    for (const QStringList& row : rows) {
        const auto cell = [&row](phone_column c) { return row.value(c).trimmed(); };
        if (cell(phone_name).isEmpty() && cell(phone_family).isEmpty())
            continue;
        conn.exec(QStringLiteral("INSERT INTO dabir_auto_tel (company, name, family, tel, mobile, fax, attach, carbar) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {company, cell(phone_name), cell(phone_family), cell(phone_tel), cell(phone_mobile), cell(phone_fax),
                   cell(phone_desc), user.trimmed()});
        ++stored;
    }
    t.commit();
    return stored;
}

}  // namespace cartable::personal
