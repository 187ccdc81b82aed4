#pragma once

#include "administration/collection_kit.h"

namespace partners {

// The partner collections: named sets of the active company's natural and
// legal persons, numbered without gaps. Each member row keeps the partner's
// kind (`no_person`); the members are offered from the main window's
// partner list, which also gives a stored member its name and kind.
collection::collection_def person_collection_def();

// Makes the listed persons (codes in list order) a new collection "مجموعه
// اشخاص نمونه" with radif 1, 2, ...: its number, the company's greatest plus
// one, is taken under the write lock, and the rows and one action-log row
// are written in one transaction; a failure leaves nothing written.
// Returns the new number.
int make_collection(db::connection& conn, const QStringList& codes, int no_person, int company);

// The form `file_collection` on the named-collection kit, with the button
// that opens a member's natural- or legal-person card.
class file_collection : public collection::collection_form {
public:
    explicit file_collection(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                             QWidget* parent = nullptr);
};

inline const QString person_collection_caption = QStringLiteral("مجموع اشخاص & اشخاص تجاري");
inline const QString person_collection_no_member = QStringLiteral(" شخص وارد نشده است .... ثبت امكان پذير نيست ");
inline const QString person_collection_log_text = QStringLiteral(" مجموع اشخاص به شماره ");

}  // namespace partners
