#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace db {
class connection;
}
namespace schema {
class catalogue;
}

// Who an item may be referred to, and the lists the referral grids offer:
// the eligible automation users, the units of the organisation chart, the
// referral actions and descriptions. Every value reaches the database bound.
namespace automation::referral {

// The organisation chart (Dabir_auto_chart), read by the picker; no window
// of this system writes it.
void declare_chart_table(schema::catalogue& tables);

// An automation user offered as a recipient: the name written into the
// grid, and the substitute shown beside it.
struct recipient {
    QString name;
    QString person_add;
};

// The active automation users (active = 0) of the company that the user
// `user_name` (trimmed) may refer to, ordered by name: those of the user's
// units in Dabir_adari_vahead, or all of them when the user has none. With a
// `kind_title` (the item views), only those allowed that kind in
// Dabir_adari_sanad or without any row there.
std::vector<recipient> eligible_recipients(db::connection& conn, int company, const QString& user_name,
                                           const QString& kind_title = {});

// The units the user is assigned in Dabir_adari_vahead; when none, every
// unit of lookup list 27. Trimmed, blanks left out, sorted, each once.
QStringList unit_list(db::connection& conn, int company, const QString& user_name);
// The distinct active automation users of these units (trimmed, blanks
// left out), sorted by name.
QStringList unit_members(db::connection& conn, int company, const QStringList& units);

// The entries of description list `code` (list_desc_sp), sorted: the
// referral actions (code 5) and the file descriptions (code 9).
QStringList description_entries(db::connection& conn, int company, int code);
// Two such lists read by one statement: those of `code` and of `other`.
std::pair<QStringList, QStringList> description_entries(db::connection& conn, int company, int code, int other);
constexpr int actions_list_code = 5;
constexpr int file_descriptions_list_code = 9;
constexpr int units_list_code = 27;

// The names a view appends from the picker's hand-over: for every name, one
// row per eligible entry of that name (trimmed on both sides); names not
// eligible are dropped.
QStringList eligible_names(const QStringList& picked, const std::vector<recipient>& eligible);

// A row of a referral grid as the save writes it: the blank priority and
// action taken as "عادي" and "ارسال جهت اطلاع".
struct referral_row {
    QString arja, olaviat, aghdam;
};
referral_row sent_row(const QString& arja, const QString& olaviat, const QString& aghdam);

// The kind titles by which Dabir_adari_sanad allows items to users.
namespace kind_title {
inline const QString incoming_letter = QStringLiteral("نامه وارده");
inline const QString internal_letter = QStringLiteral("نامه داخلي");
inline const QString archive_item = QStringLiteral("بايگاني و آرشيو");
inline const QString workflow_item = QStringLiteral("مديريت گردش کار");
inline const QString fax_item = QStringLiteral("مديريت فکس");
inline const QString email_item = QStringLiteral("مديريت ايميل");
inline const QString drafted_letter = QStringLiteral("مديريت تحرير نامه");
}  // namespace kind_title

inline const QString normal_priority = QStringLiteral("عادي");
inline const QString urgent_priority = QStringLiteral("فوري");
inline const QString for_information = QStringLiteral("ارسال جهت اطلاع");

}  // namespace automation::referral
