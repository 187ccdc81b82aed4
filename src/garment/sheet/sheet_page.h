#pragma once

#include "platform/db/record_stamp.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class connection;
}
namespace schema {
class catalogue;
}

// The one scanned page a garment sheet keeps: a row of `pictures` of the
// unit's kind (`no_sanad`), the sheet's number (`sanad`), `radif` 0 and the
// company. A delete of the sheet removes its page and moves the later
// sheets' pages down with them (erase_sheet).
namespace garment {

struct sheet_kind;

// The columns of `pictures` a sheet's page takes.
void declare_sheet_pages(schema::catalogue& cat);

inline const QString page_final_notice = QStringLiteral(" سند قطعي شده ميباشد .... ثبت امكان پذير نيست ");
inline const QString page_store_question =
    QStringLiteral(" در صورت تمايل به ذخيره تصوير فوق بر روي تصوير قبلي و حذف تصوير قبلي كليد تاييد را بزنيد ");
inline const QString no_file_notice = QStringLiteral(" مسير و يا فايل قابل دسترس نميباشد ");
inline const QString unreadable_file_notice =
    QStringLiteral(" امكان نمايش تصوير وجود ندارد ... لطفا فايل را صحيح انتخاب نماييد ");

// The stored page's bytes; empty when the sheet has none (or a page of no
// bytes).
QByteArray read_sheet_page(db::connection& conn, const sheet_kind& kind, qint64 serial, int company);

// The page's part of the sheet's stamp: its row without the bytes, their
// digest taken on the database standing for them, so that browsing the
// sheets never carries their pages and two pages of one size differ.
db::sent_statement page_stamp_read(const sheet_kind& kind, qint64 serial, int company);

struct page_outcome {
    bool stored = false;
    QString refusal;  // the notice when refused
    // Not same: the sheet (or its page) was changed or deleted by another
    // workstation since `read` was taken; nothing written.
    db::stamp_check stored_check = db::stamp_check::same;
    // The sheet's stamp with the page written, for the window's next save.
    db::record_stamp written;
};
// Stores `bytes` as the sheet's page in place of any earlier one, in one
// transaction under the sheet's write lock with the bytes bound: a failed
// write leaves the earlier page as it was. Refused (with the notice,
// nothing written) when the stored sheet is final, finalised meanwhile by
// another workstation included; then refused when the sheet and its page
// as they stand differ from the stamp `read` the window took of them.
// Nothing is stored, without a notice, when there is no stored sheet
// `serial` (0 included) and the window took no stamp.
page_outcome store_sheet_page(db::connection& conn, const sheet_kind& kind, qint64 serial, const QByteArray& bytes,
                              int company, const db::record_stamp& read = {});

}  // namespace garment
