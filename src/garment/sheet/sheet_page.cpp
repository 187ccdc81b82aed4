#include "garment/sheet/sheet_page.h"

#include "garment/sheet/sheet_record.h"
#include "platform/db/blob_writer.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/browse/record_order.h"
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

db::sent_statement page_stamp_read(const sheet_kind& kind, qint64 serial, int company) {
    // By the digest of the bytes, taken where they are: every page of one
    // pixel size has one length, and a browse never carries a page.
    return {QStringLiteral("SELECT sanad, no_sanad, radif, company, md5(picture) AS picture_digest") + of_page,
            {kind.picture_kind, serial, company}};
}

page_outcome store_sheet_page(db::connection& conn, const sheet_kind& kind, qint64 serial, const QByteArray& bytes,
                              int company, const db::record_stamp& read) {
    if (serial == 0)
        return {};
    // The final lock and the sheet as it stands go with the sheet's own
    // write lock, in the trip that takes it: a save of the sheet elsewhere
    // waits for this store, and this store for it.
    const std::vector<db::sent_statement> stamp_reads = sheet_stamp_reads(kind, serial, company);
    std::vector<db::sent_statement> first_reads{final_read(kind, serial, company)};
    first_reads.insert(first_reads.end(), stamp_reads.begin(), stamp_reads.end());
    db::transaction t(conn, db::transaction::write_lock, browse::numbering_lock_key(kind.header()), first_reads);
    const std::span<const db::row_set> rows(t.first_row_sets());
    page_outcome out;
    if (final_of(rows.front())) {
        out.refusal = page_final_notice;
        return out;
    }
    const std::span<const db::row_set> now = rows.subspan(1);
    out.stored_check = db::check_stamp(read, now);
    // With no stamp taken there is only the sheet's presence to go by.
    if (out.stored_check != db::stamp_check::same || now.front().rows().empty())
        return out;
    conn.exec(QStringLiteral("DELETE") + of_page, {kind.picture_kind, serial, company});
    db::blob_writer(conn).write(
        QStringLiteral("INSERT INTO pictures (picture, no_sanad, sanad, radif, company) VALUES (?, ?, ?, 0, ?)"), bytes,
        {kind.picture_kind, serial, company});
    out.stored = true;
    out.written = db::commit_stamped(t, conn, stamp_reads);
    return out;
}

}  // namespace garment
