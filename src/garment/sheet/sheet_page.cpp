#include "garment/sheet/sheet_page.h"

#include "garment/sheet/sheet_record.h"
#include "platform/db/blob_writer.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "schema/catalogue.h"

namespace garment {

namespace {
const QString of_page = QStringLiteral(" FROM pictures WHERE no_sanad = ? AND sanad = ? AND company = ?");
}

void declare_sheet_pages(schema::catalogue& cat) {
    using namespace db::types;
    cat.add(schema::table(QStringLiteral("pictures"))
                .col(QStringLiteral("sanad"), bigint())
                .col(QStringLiteral("no_sanad"), int_())
                .col(QStringLiteral("radif"), int_())
                .col(QStringLiteral("picture"), binary())
                .col(QStringLiteral("company"), tinyint(), 0));
}

QByteArray read_sheet_page(db::connection& conn, const sheet_kind& kind, qint64 serial, int company) {
    return db::blob_writer(conn).read(QStringLiteral("SELECT picture") + of_page + QStringLiteral(" AND radif = 0"),
                                      {kind.picture_kind, serial, company});
}

page_outcome store_sheet_page(db::connection& conn, const sheet_kind& kind, qint64 serial, const QByteArray& bytes,
                              int company) {
    if (serial == 0)
        return {};
    db::transaction t(conn);
    const bool exists =
        conn.scalar(QStringLiteral("SELECT count(*) FROM ") + kind.header() + QStringLiteral(" WHERE company = ? AND serial = ?"),
                    {company, serial})
            .toLongLong() > 0;
    if (!exists)
        return {};
    if (stored_final(conn, kind, serial, company))
        return {false, page_final_notice};
    conn.exec(QStringLiteral("DELETE") + of_page, {kind.picture_kind, serial, company});
    db::blob_writer(conn).write(
        QStringLiteral("INSERT INTO pictures (picture, no_sanad, sanad, radif, company) VALUES (?, ?, ?, 0, ?)"), bytes,
        {kind.picture_kind, serial, company});
    t.commit();
    return {true, {}};
}

}  // namespace garment
