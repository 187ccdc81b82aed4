#pragma once

#include "partners/person/person_use.h"

namespace partners::natural {

// Natural persons (no_person 1) in the shared card logic: their signatures
// are pictures of kind 6 and their pages of kind 70, their attached files
// kind 13 and their save history kind 13; they are used in the same places
// as legal persons.
const person_family& natural_persons();

// The columns the natural-person card writes besides the shared ones: the
// first name, sex, occupation and personnel code of a person; the activity
// and sector fields of an organisation as twenty blanks and its
// registration data empty.
const std::vector<person_column>& natural_person_columns();

inline const QString natural_log_text = QStringLiteral(" اشخاص حقيقي به شماره ");

}  // namespace partners::natural
