#pragma once

#include "partners/person/person_card.h"

namespace partners::natural {

// The natural-person card's row of differences from the person card kit:
// sex and fixed titles beside the first and family names, the occupation
// list, the personnel code and the national id; no contact members, no
// activity, sector, registration or state-company fields, no phone-file
// buttons.
const person_card_kind& natural_card();
// Its list grid columns before the index columns.
const std::vector<person_list_column>& natural_list_columns();

// The natural-person card.
class FILE_real : public person_card {
public:
    explicit FILE_real(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                       QWidget* parent = nullptr);
};

// The attachments' "جستجو": a file taken with the program's own picker, of
// any pattern; the picker's pattern is given back afterwards. The chosen
// path, empty when none was taken.
QString seek_file();

inline const QString natural_card_caption = QStringLiteral("اشخاص حقيقي & اشخاص تجاري");
inline const QString natural_in_use_question =
    QStringLiteral(" كد اشخاص داراي سابقه ثبت ميباشد امكان تغيير كد شخص , نام و فاميلي وجود ندارد. ");

}  // namespace partners::natural
