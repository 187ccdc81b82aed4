#pragma once

#include "platform/db/record_stamp.h"

#include "platform/db/connection.h"
#include "schema/catalogue.h"

#include <QString>
#include <optional>

namespace administration {

// The tables a company may be used in, as far as the company card needs them
// to exist (their owners extend them).
void declare_company_use_tables(schema::catalogue& c);

// The first use of `company`, in the fixed order of areas, as the notice that
// names it; none when the company is unused.
std::optional<QString> company_in_use(db::connection& conn, int company);

// Deletes an unused company with its settings rows of eight areas and writes
// the action-log row, in one transaction. Raises the error value on failure
// (nothing is deleted then).
void delete_company(db::connection& conn, int company);
// The same, held under the companies' write lock against the stamp of the
// company as the card read it (`stamp_reads` read with the lock): a company
// changed or deleted elsewhere since is left as it stands, and the answer
// says so.
db::stamp_check delete_company(db::connection& conn, int company, const std::vector<db::sent_statement>& stamp_reads,
                               const db::record_stamp& read);

// The company to show after a delete: the next higher number, else the
// largest one; none when no company is left.
std::optional<int> company_after_delete(db::connection& conn, int deleted);

inline const QString delete_question = QStringLiteral(" سند بطور كامل حذف ميگردد ..... ادامه ");
inline const QString deleted_notice = QStringLiteral(" حذف شد ");

}  // namespace administration
