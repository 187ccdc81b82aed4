#pragma once

#include <QString>
#include <QStringList>
#include <functional>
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

// One day of one kind: the list's rows and what was stored when they were
// read, so that a save can tell whether another workstation saved the day
// meanwhile.
struct loaded_day {
    QString date;
    std::vector<QStringList> rows;  // day_column_count cells each
    QString stored;                 // the group as stored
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
// Asked when the day was saved elsewhere since it was loaded.
inline const QString changed_elsewhere_question =
    QStringLiteral(" اطلاعات اين روز پس از نمايش در ايستگاه ديگري تغيير كرده است .... جايگزين شود ؟ ");

// The refusal of a row's cell too long for its column (empty when all fit),
// and the row and column it names.
struct cell_refusal {
    QString notice;
    int row = -1;
    int column = -1;
};
std::optional<cell_refusal> check_rows(const std::vector<QStringList>& rows);

enum class save_result { saved, declined };

// Replaces the stored entries of the day and kind with the rows that have a
// name, in one transaction with the log row. When the group is no longer as
// `loaded` found it, `ask` decides whether to replace it (declined: nothing
// is written). After the save `loaded` holds the group as written. A
// database error rolls back and reaches the caller.
save_result save_day(db::connection& conn, int company, const day_kind& kind, loaded_day& loaded,
                     const std::vector<QStringList>& rows, const std::function<bool(const QString&)>& ask);

}  // namespace automation
