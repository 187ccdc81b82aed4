#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class connection;
}

namespace partners {

// The phone list a card imports: one row per line (number, place), or the
// refusal that leaves the grid as it was.
struct phone_list {
    std::vector<QStringList> rows;
    QString refusal;
};

// Reads `tel.txt` of `folder`: Windows-1256 text, each line the number,
// optionally a tab and the place; lines end with a carriage return, a line
// feed or both. A missing file, one larger than phone_list_limit bytes, or a
// line whose number or place is too long for its column is refused, the
// last with a notice naming the line.
phone_list read_phone_list(const QString& folder);
constexpr qint64 phone_list_limit = 1 << 20;

// Deletes `number` (blanks trimmed, not empty) from the stored phones of
// every partner of the company, natural or legal, in one transaction with
// its action-log row (none when no phone had it); the number of rows deleted.
int remove_phone_everywhere(db::connection& conn, const QString& number, int company);

inline const QString phone_import_question = QStringLiteral(" اطلاعات ليست تلفن هاي قبلي حذف ميگردد ..... ادامه");
inline const QString phone_list_missing = QStringLiteral(" فايل tel.txt مورد نظر در مسير App.Path وجود ندارد ");
inline const QString phone_list_too_large = QStringLiteral(" فايل tel.txt از اندازه مجاز بزرگتر است ");
// A tel.txt written in another encoding than Windows-1256 (UTF-8, UTF-16).
inline const QString phone_list_not_ansi = QStringLiteral(" فايل tel.txt با كدگذاري ويندوز 1256 ذخيره نشده است ");
// Followed by the line's number and phone_line_too_long_end.
inline const QString phone_line_too_long = QStringLiteral(" شماره يا محل تلفن در سطر ");
inline const QString phone_line_too_long_end = QStringLiteral(" فايل tel.txt از اندازه مجاز بيشتر است ");
inline const QString phone_number_missing = QStringLiteral(" شماره تلفن وارد نشده است ");
// Followed by the number and phone_remove_question_end.
inline const QString phone_remove_question = QStringLiteral(" شماره تلفن ");
inline const QString phone_remove_question_end =
    QStringLiteral(" از تلفن هاي همه اشخاص حذف ميگردد ..... ادامه");

}  // namespace partners
