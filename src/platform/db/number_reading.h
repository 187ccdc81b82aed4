#pragma once

#include "platform/db/decimal.h"

#include <QString>

namespace db {

// As read_decimal (decimal_text.h), which also passes over line breaks, and
// an exponent of up to three digits after the number counts ("1e3" is 1000,
// "2.5E-1" 0.25).
decimal read_number_with_exponent(const QString& text);

}  // namespace db
