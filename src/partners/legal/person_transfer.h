#pragma once

#include "platform/db/xml_rowset.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class connection;
}
namespace schema {
class catalogue;
}

// Moving a company's business partners, with their contact members,
// products, phones and index values, between installations as a set of five
// XML rowset files in one folder.
namespace partners::transfer {

struct set_file {
    QString file_name;  // lower case; found in a folder without regard to case
    QString table;
    QString key;        // the partner code column: range, order and skip
};

// partners, members, products, phones, index values: in this order.
const std::vector<set_file>& person_set();

// The rows of one read or preview, one rowset per file of the set.
using set_rows = std::vector<db::xml_rowset>;

// The smallest and the largest partner code of the company (compared as
// text); both empty when it has no partner.
std::pair<QString, QString> code_range(db::connection& conn, int company);

// The export's rows: every column of each table but ROWGUID (name order,
// letter case ignored), the company's rows whose code lies between the
// bounds as text (an empty bound sets none), ordered by the code.
set_rows read_for_export(db::connection& conn, const schema::catalogue& tables, int company,
                         const QString& lower, const QString& upper);

// Writes the five files into `folder`: all five beside the earlier set
// first, then each in place of its name (a file of the set spelt in other
// letter case there goes too). Raises db::xml_rowset_error when a file
// cannot be written, the earlier set left whole. `progress` (when given) is told the rows made of all five and
// may cancel: false then, and no file of the folder was touched, since the
// five documents are all made before the first is written.
bool write_set(const set_rows& rows, const QString& folder, const db::write_progress& progress = {});

// The notice for a folder that lacks one of the five files; none when all
// are there.
std::optional<QString> missing_file(const QString& folder);

// Reads the five files (a DTD, entities or pending updates are refused by
// the reader), each sorted on its code; raises db::xml_rowset_error.
// `progress` (when given) is told the bytes read of all five; answering
// false stops with db::read_cancelled.
set_rows read_set(const QString& folder, const db::read_progress& progress = {});

// The refusal of a set read: a field that is no column of its table in the
// catalogue (or appears twice), a text too long for its column, a value
// that is no number in a number column. None when every value fits.
std::optional<QString> check_set(const schema::catalogue& tables, const set_rows& rows);

// The first part number of the product rows that the company lacks, as the
// notice; none when all are known (an empty number passes).
std::optional<QString> unknown_part(db::connection& conn, int company, const set_rows& rows);

enum class mode { only_new, replace_all };

// Writes the rows, as read and checked, into the company in one
// transaction: the lookup entries the partners name and the company lacks,
// in replace-all mode the removal of every partner of the company with its
// detail rows, then the rows (in only-new mode those whose code the company
// already held are skipped), the partner lists' stamp and the action-log
// row naming `option_caption`. A failure rolls all of it back and raises.
void import_set(db::connection& conn, const schema::catalogue& tables, int company, const set_rows& rows, mode m,
                const QString& option_caption);

namespace texts {
inline const QString nothing_to_write = QStringLiteral(" اطلاعاتي مشخص نشده است ... ");
inline const QString nothing_listed = QStringLiteral(" اطلاعاتي مشخص نشده است ....  ");
inline const QString overwrite_question =
    QStringLiteral(" آيا شما مطمئن هستيد اطلاعات قبلي پاك ميگردد ..... ادامه ");
inline const QString folder_title = QStringLiteral("لطفا محل را مشخص نماييد");
inline const QString copy_failed = QStringLiteral(" اشکالي در انتخاب محل کپي وجود دارد ");
inline const QString no_path = QStringLiteral(" مسير مشخص نشده است ....  ");
inline const QString missing = QStringLiteral(
    " يكي از فايلهاي,   , file_person_shakhes.xml , file_person_tel.xml , file_person.xml , file_person_member.xml , "
    "file_person_part.xml در مسير مشخص شده وجود ندارد ....  ");
inline const QString only_new_caption = QStringLiteral("فقط اشخاص جديد منتقل گردند");
inline const QString replace_all_caption = QStringLiteral("كليه اشخاص منتقل گردند");
inline const QString choose_option = QStringLiteral(" بايد يكي از مشخصه ها انتخاب گردد ....  ");
inline const QString replace_question = QStringLiteral(
    "توجه داشته باشيد اطلاعات اشخاص موجود حذف شده و اطلاعات جديد جايگزين ميگردد ..... ادامه ");
inline const QString only_new_question = QStringLiteral(
    "توجه داشته باشيد فقط اطلاعات اشخاص جديد به اطلاعات اشخاص موجود اضافه ميگردد ..... ادامه ");
inline const QString append_question =
    QStringLiteral("توجه داشته باشيد اسناد به اطلاعات شركت فعال اضافه ميگردد ..... ادامه ");
inline const QString unknown_part = QStringLiteral(" كد كالا تعريف نشده است .... انتقال امكان پذير نميباشد ");
inline const QString imported = QStringLiteral(" انتقال انجام گرديد ");
inline const QString log_amal = QStringLiteral("انتقال");
inline const QString log_text = QStringLiteral(" اشخاص حقيقي و حقوقي با ماهيت ");
inline const QString unknown_field = QStringLiteral(" فيلد در جدول اطلاعات وجود ندارد .... انتقال امكان پذير نميباشد : ");
inline const QString not_a_number = QStringLiteral(" مقدار عددي نيست .... انتقال امكان پذير نميباشد : ");
}  // namespace texts

}  // namespace partners::transfer
