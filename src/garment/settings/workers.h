#pragma once

#include "platform/db/record_stamp.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

// The garment workshop's workers, headless: the code, first name and family
// of the company's persons in person_person. The table's other columns are
// the payroll program's and are never written here.
namespace garment {

namespace worker_cells {
enum { person, name, family, count };
}

namespace worker_notice {
inline const QString no_code = QStringLiteral(" کد پرسنلي وارد نشده است . ");
inline const QString repeated_code = QStringLiteral(" کد پرسنلي تکراري ميباشد . ");
}  // namespace worker_notice

// The company's workers ordered by code (as text).
std::vector<QStringList> read_workers(db::connection& conn, int company);

// A sheet table that names workers by their code, and its sheets' caption.
struct worker_table {
    QString table;
    QString caption;
};
// The garment sheets that store a worker's code.
const std::vector<worker_table>& worker_tables();

// Why the rows cannot become the company's workers: an empty or repeated
// code, a value longer than its column, or a worker removed whose code a
// garment sheet still stores (the first such sheet named); nothing when
// they can.
std::optional<QString> check_workers(db::connection& conn, const std::vector<QStringList>& rows, int company);

// Makes the rows (trimmed) the company's workers in one transaction: a
// code no longer listed is removed, a new code added, a code that stays
// takes the row's name and family and keeps every other column; the
// change time of `person` is stamped so every window's worker list follows.
// A refusal of check_workers or a database error changes nothing; the
// refusal is returned.
std::optional<QString> save_workers(db::connection& conn, const std::vector<QStringList>& rows, int company);
// The company's workers as stored, every column: what a save holds against
// the window's reading (the personnel cards write the same rows).
std::vector<db::sent_statement> workers_stamp_reads(int company);
// The same save under the workers' write lock, held against the stamp of
// the list as the window read it: a list changed elsewhere since (a worker
// added, changed or removed, by this program or another) is left as it
// stands and `stored` says so; otherwise `read` becomes the stamp of the
// list as written.
std::optional<QString> save_workers(db::connection& conn, const std::vector<QStringList>& rows, int company,
                                    db::record_stamp& read, db::stamp_check& stored);

}  // namespace garment
