#pragma once

#include "partners/person/person_card.h"

namespace partners {

// The legal card's row of the card kit: the legal family, its window and
// layout names, the controls of a person it has not, its list columns.
const person_card_kind& legal_card();
// The legal card's list grid columns.
const std::vector<person_list_column>& legal_list_columns();

// The legal-person card.
class FILE_unreal : public person_card {
public:
    explicit FILE_unreal(db::connection* conn = nullptr, browse::prompts ask = browse::prompts::standard(),
                         QWidget* parent = nullptr);
};

inline const QString legal_card_caption = QStringLiteral("اشخاص حقوقي & اشخاص تجاري");

}  // namespace partners
