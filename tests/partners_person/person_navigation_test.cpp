/*
 * Checks the rules for moving between partner codes. person_step, person_to_open and find_person
 * query file_person, limited to one kind of person and one company, and return a code or nothing.
 * list_step needs no database: it works on a list of codes and returns a row index. They differ in
 * what happens without a match: moving and opening fall back to an existing person, while a typed
 * code must match exactly.
 */
#include "partners/person/person_navigation.h"
#include "schema/ensure_schema.h"
#include "support/test_db.h"

using namespace partners;

namespace {

class partners_person_navigation : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        // The catalogue has to be filled before ensure_schema creates the tables from it.
        schema::catalogue c;
        declare_person_card_tables(c);
        schema::ensure_schema(conn(), c);
    }
    void add_person(const QString& code, int no_person, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO file_person (serial, no_person, company) VALUES (?, ?, ?)"),
                    {code, no_person, company});
    }
    // Three codes qualify: 00009, 00010 and 00012. The other two are placed to catch a missing
    // filter: 00011 lies between two of them, and 00099 would win every search for the greatest
    // code.
    void add_family() {
        for (const char* code : {"00009", "00010", "00012"})
            add_person(QString::fromLatin1(code), 2);
        add_person(QStringLiteral("00011"), 1);     // natural: never shown on the legal card
        add_person(QStringLiteral("00099"), 2, 2);  // another company's
    }
    std::optional<QString> step(person_move move, const QString& from) {
        return person_step(conn(), legal_persons(), move, from, 1);
    }
};

// A typed empty optional, so that EXPECT_EQ compares two values of the same type.
const std::optional<QString> none;
std::optional<QString> code(const char* c) { return QString::fromLatin1(c); }

TEST_F(partners_person_navigation, the_buttons_walk_the_legal_persons_in_code_order) {
    add_family();
    struct move_case { person_move move; const char* from; std::optional<QString> shown; };
    // A move that finds nothing on its side stays within the list. From 00050 nothing of company 1
    // follows, so the largest, 00012, is shown; from 00001 nothing precedes, so it is the
    // smallest, 00009. First and last are given an empty start code.
    const move_case cases[] = {
        {person_move::next, "00009", code("00010")},
        {person_move::next, "00010", code("00012")},   // the natural person between is passed over
        {person_move::next, "00012", code("00012")},   // the last shows itself again
        {person_move::next, "00050", code("00012")},   // past the end: the largest
        {person_move::previous, "00009", code("00009")},
        {person_move::previous, "00012", code("00010")},
        {person_move::previous, "00001", code("00009")},
        {person_move::first, "", code("00009")},
        {person_move::last, "", code("00012")},
        {person_move::next, "00011", code("00012")},   // from a code that is no longer there
    };
    for (const move_case& c : cases)
        EXPECT_EQ(step(c.move, QString::fromLatin1(c.from)), c.shown) << c.from;
}

// With no legal person at all there is nothing to fall back to, even when the start code exists as
// a natural person.
TEST_F(partners_person_navigation, without_legal_persons_every_move_finds_none) {
    add_person(QStringLiteral("00011"), 1);
    for (person_move move : {person_move::first, person_move::previous, person_move::next, person_move::last})
        EXPECT_EQ(step(move, QStringLiteral("00011")), none);
    EXPECT_EQ(person_to_open(conn(), legal_persons(), QStringLiteral("00011"), 1), none);
}

TEST_F(partners_person_navigation, the_card_opens_on_the_requested_else_the_greatest_code) {
    add_family();
    EXPECT_EQ(person_to_open(conn(), legal_persons(), QStringLiteral("00010"), 1), code("00010"));
    EXPECT_EQ(person_to_open(conn(), legal_persons(), QStringLiteral("00011"), 1), code("00012"));  // a natural person
    EXPECT_EQ(person_to_open(conn(), legal_persons(), QString(), 1), code("00012"));
    // As text "9" is greater than "00012", because the first characters decide; as numbers 12
    // would win.
    add_person(QStringLiteral("9"), 2);  // codes compare as text
    EXPECT_EQ(person_to_open(conn(), legal_persons(), QStringLiteral("00077"), 1), code("9"));
}

TEST_F(partners_person_navigation, a_typed_code_finds_exactly_that_legal_person) {
    add_family();
    add_person(QStringLiteral("0'1"), 2);
    // Blanks around the typed code are ignored.
    EXPECT_EQ(find_person(conn(), legal_persons(), QStringLiteral(" 00010 "), 1), code("00010"));
    EXPECT_EQ(find_person(conn(), legal_persons(), QStringLiteral("0'1"), 1), code("0'1"));
    EXPECT_EQ(find_person(conn(), legal_persons(), QStringLiteral("00011"), 1), none);
    EXPECT_EQ(find_person(conn(), legal_persons(), QStringLiteral("00099"), 1), none);
    // The quotes count as characters of the code. If the text were pasted into the SQL, it would
    // change the condition and could match other persons.
    EXPECT_EQ(find_person(conn(), legal_persons(), QStringLiteral("0' OR '1"), 1), none);
    // Blank input finds nobody, whereas person_to_open answers an empty code with the greatest
    // one.
    EXPECT_EQ(find_person(conn(), legal_persons(), QStringLiteral("  "), 1), none);
}

TEST(partners_list_step, the_buttons_walk_the_finders_rows) {
    const QStringList codes = {QStringLiteral("00003"), QStringLiteral("00007"), QStringLiteral("00012")};
    struct list_case { person_move move; int row; const char* loaded; int expected; };
    // Each case gives the current row and the code loaded on the card, which may no longer be in
    // the list. Results stay between 0 and 2: next on row 2 gives 2, and previous on row 0 gives
    // 0.
    const list_case cases[] = {
        {person_move::next, 0, "00003", 1},
        {person_move::next, 1, "00007", 2},
        {person_move::next, 2, "00012", 2},      // the last row shows itself again
        {person_move::next, 0, "00005", 1},      // a deleted code: the next row after it
        {person_move::next, 1, "00099", 2},
        {person_move::previous, 2, "00012", 1},
        {person_move::previous, 0, "00003", 0},
        {person_move::first, 2, "00012", 0},
        {person_move::last, 0, "00003", 2},
    };
    for (const list_case& c : cases)
        EXPECT_EQ(list_step(codes, c.row, c.move, QString::fromLatin1(c.loaded)), c.expected) << c.loaded;
    // An empty list has no valid row, so the result is -1 and must be checked before it is used as
    // an index.
    EXPECT_EQ(list_step({}, 0, person_move::next, QStringLiteral("1")), -1);
}

}  // namespace
