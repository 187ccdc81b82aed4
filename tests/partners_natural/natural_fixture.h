/*
 * Shared ground for the natural person tests: writes persons of both kinds straight into
 * file_person and opens the natural card on the test's connection, with its prompts handled by the
 * fixture.
 */
#pragma once

#include "partners/natural/natural_card.h"
#include "partners/natural/natural_persons.h"
#include "partners_person/person_card_fixture.h"

namespace natural_testing {

using namespace partners;
using namespace partners::natural;
using partners_testing::cr2;

// The person card fixture with natural persons: a person is added with its
// first and family names and its national id and economic code.
class natural_card_test : public partners_testing::partners_person_card {
protected:
    // Kind 1, company 1 and active are fixed here, so a test needing another company or an extra
    // column writes its own statement.
    void add_natural(const QString& code, const QString& name, const QString& family, const QString& shenaseh = {},
                     const QString& economy = {}) {
        conn().exec(QStringLiteral("INSERT INTO file_person (serial, no_person, company, name, family, shenaseh, "
                                   "economy, active) VALUES (?, 1, 1, ?, ?, ?, ?, 1)"),
                    {code, name, family, shenaseh, economy});
    }
    // Kind 2 rows leave the name column out and fill family alone; they are the neighbours that
    // natural lists and checks must tell apart.
    void add_legal(const QString& code, const QString& family, const QString& shenaseh = {},
                   const QString& economy = {}) {
        conn().exec(QStringLiteral("INSERT INTO file_person (serial, no_person, company, family, shenaseh, economy, "
                                   "active) VALUES (?, 2, 1, ?, ?, ?, 1)"),
                    {code, family, shenaseh, economy});
    }
    std::unique_ptr<FILE_real> open_natural() { return std::make_unique<FILE_real>(&conn(), said.prompts()); }
};

}  // namespace natural_testing
