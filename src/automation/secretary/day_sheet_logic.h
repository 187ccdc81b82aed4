#pragma once

#include "platform/db/record_stamp.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class connection;
}

namespace automation {

// What sets the four day sheets apart.
struct day_kind {
    QString form;           // window and layout name
    QString caption;
    int no_sanad = 1;       // 1 call to the company, 2 call from it, 3 appointment, 4 visit
    QString first_caption;  // the partner column's caption
    QString project_field;  // PROJEH, or projeh on the visits
    bool step_empties_list = true;
    bool subject_button = false;
    QString log_text;       // followed by the day in the log row
};

const std::vector<day_kind>& day_kinds();
const day_kind* day_kind_of(const QString& form);

// The day list's columns, in the grid's order.
enum day_column { c_person_name, c_time, c_result, c_projeh, c_attach, c_person, c_no_person, day_column_count };
// The stored column of each day-list column (none for the partner kind).
QString stored_column(int column);

// One day of one kind: the list's rows and the stamp of the day's stored
// entries when they were read, so that a save can tell whether another
// workstation (or another program) changed the day meanwhile.
struct loaded_day {
    QString date;
    std::vector<QStringList> rows;  // day_column_count cells each
    db::record_stamp stamp;         // the day's entries of the kind, every column
};

// The entries of the day, sorted by their time as text. A partner code shows
// the partner's present name and kind; a code that names no partner keeps
// the stored name, so that the entry survives the next save.
loaded_day load_day(db::connection& conn, int company, int kind, const QString& date);

// The notices of the save.
inline const QString no_date_notice = QStringLiteral(" لطفا تاريخ را انتخاب نماييد .... ثبت امكان پذير نيست ");
inline const QString invalid_date_notice = QStringLiteral(" لطفا يك تاريخ معتبر انتخاب نماييد .... ثبت امكان پذير نيست ");
inline const QString saved_notice = QStringLiteral(" ذخيره شد ");
inline const QString update_word = QStringLiteral("بروزآوري");

// The refusal of a row's cell too long for its column (empty when all fit),
// and the row and column it names.
struct cell_refusal {
    QString notice;
    int row = -1;
    int column = -1;
};
std::optional<cell_refusal> check_rows(const std::vector<QStringList>& rows);

// saved; or refused with nothing written because the day's entries are no
// longer as the sheet read them: changed, or all deleted (gone).
enum class save_result { saved, changed, gone };

// Replaces the stored entries of the day and kind with the rows that have a
// name, in one transaction with the log row, unless another workstation
// changed the day's entries since `loaded` read them. After the save
// `loaded` holds the stamp of the day as written. A database error rolls
// back and reaches the caller.
save_result save_day(db::connection& conn, int company, const day_kind& kind, loaded_day& loaded,
                     const std::vector<QStringList>& rows);

}  // namespace automation
