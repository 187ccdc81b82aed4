/*
 * Declares the two membership tables in a schema catalogue, so a test can create them without the
 * rest of the referral schema.
 */
#pragma once

#include "schema/catalogue.h"

// The membership tables the referral rules read.
inline void declare_membership_tables(schema::catalogue& c) {
    using namespace db::types;
    // Both tables have the same columns except the fourth, which is vahead in one and sanad in the
    // other.
    for (const char* units_or_kinds : {"dabir_adari_vahead", "dabir_adari_sanad"}) {
        // Compares the text, as comparing the pointers would not be reliable.
        const bool units = QLatin1StringView(units_or_kinds) == QLatin1StringView("dabir_adari_vahead");
        c.add(schema::table(QString::fromLatin1(units_or_kinds))
                  .col(QStringLiteral("serial"), bigint(), 0)
                  .col(QStringLiteral("radif"), bigint(), 0)
                  .col(QStringLiteral("name"), varchar(40), QString())
                  .col(units ? QStringLiteral("vahead") : QStringLiteral("sanad"), varchar(40), QString())
                  .col(QStringLiteral("company"), tinyint(), 0));
    }
}
