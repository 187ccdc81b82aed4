/*
 * Drives a phone_book window over a test database and checks what it lists, filters and shows for
 * the current partner. Rows are inserted first, then book() builds the window and waits for its
 * list, so a row inserted later is seen only where the window goes back to the database. Choosing
 * a letter narrows the list already read, while reread() queries again with the class and relation
 * fields. Two tests skip the wait on purpose and look at the window while its list is still coming
 * in. The recorded prompts collect notices and errors, which lets a test assert that there were
 * none.
 */
#include "automation/secretary/phone_book.h"
#include "automation/secretary/secretary_area.h"
#include "base_data/list_tables.h"
#include "main_window/lookup_lists.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/item_grid.h"
#include "schema/ensure_schema.h"
#include "startup/login/login_tables.h"
#include "startup/login_state.h"
#include "startup/forms/show_form.h"
#include "startup/startup_tables.h"
#include "support/partner_cards.h"
#include "support/recorded_prompts.h"
#include "support/test_db.h"
#include "support/main_area.h"
#include "support/typed_meanwhile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <memory>

namespace {

using namespace automation;

// Keeps the order of the list, so comparing the result with a QStringList checks the sorting as
// well as which partners are there.
QStringList names(const std::vector<phone_partner>& partners) {
    QStringList n;
    for (const phone_partner& p : partners)
        n << p.name;
    return n;
}

// Windows are locals of the test bodies, so they are gone before TearDown resets the state and the
// connection they were given.
class phone_book_test : public test_support::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        using namespace db::types;
        // Everything is declared into this one catalogue before ensure_schema runs. partner() also
        // fills serial, family and char_name, which the person table below does not name, so that
        // entry only adds columns to ones declared elsewhere.
        schema::catalogue c;
        startup::declare_startup_tables(c);
        startup::declare_login_tables(c);
        main_window::declare_main_window_tables(c);
        base_data::declare_base_data_tables(c);
        // The partner card's columns the phone book reads.
        schema::table person(QStringLiteral("file_person"));
        for (const char* col : {"tabag", "artabat", "city"})
            person.col(QString::fromLatin1(col), varchar(20));
        person.col(QStringLiteral("address"), varchar(1000))
            .col(QStringLiteral("attach"), varchar(1000))
            .col(QStringLiteral("post_code"), varchar(100))
            .col(QStringLiteral("internet"), varchar(100))
            .col(QStringLiteral("e_mail"), varchar(100));
        c.add(person);
        c.add(schema::table(QStringLiteral("file_person_tel"))
                  .col(QStringLiteral("serial"), varchar(10))
                  .col(QStringLiteral("tel"), varchar(20))
                  .col(QStringLiteral("mahal"), varchar(40))
                  .col(QStringLiteral("company"), tinyint())
                  .col(QStringLiteral("radif"), bigint()));
        schema::table member(QStringLiteral("file_person_member"));
        member.col(QStringLiteral("serial"), varchar(10))
            .col(QStringLiteral("radif"), tinyint())
            .col(QStringLiteral("company"), tinyint())
            .col(QStringLiteral("tel"), varchar(50))
            .col(QStringLiteral("inner_tel"), varchar(5));
        for (const char* col : {"samat", "family", "name", "laghab"})
            member.col(QString::fromLatin1(col), varchar(20));
        member.col(QStringLiteral("sex"), varchar(5));
        c.add(member);
        schema::ensure_schema(conn(), c);
        // Cached lists and the login state outlive a single test, so both are cleared here and
        // again in TearDown. The company is set after the reset, which would otherwise undo it.
        main_window::forget_cached_lists();
        startup::reset_login_state();
        // The same company that partner() takes by default and many_partners() writes into its
        // rows; partners of another company must stay out of the list.
        startup::login_state_mut().active_company = 1;
    }
    void TearDown() override {
        main_window::forget_cached_lists();
        startup::reset_login_state();
        db_test::TearDown();
    }
    // Stores one partner whose name and laghab are a single blank, so the joined name the tests
    // expect is just the family name, trimmed. The letter goes into char_name as given and is not
    // derived from the family name, so the caller has to keep the two consistent. The blanks
    // around the address and before the city are deliberate: the details test expects the first
    // trimmed and the second kept.
    void partner(const QString& serial, const QString& family, const QString& letter, int active = 1,
                 const QString& tabag = {}, const QString& artabat = {}, int company = 1) {
        conn().exec(QStringLiteral("INSERT INTO file_person (company, serial, no_person, name, family, laghab, "
                                   "char_name, active, tabag, artabat, city, address) "
                                   "VALUES (?, ?, 2, ' ', ?, ' ', ?, ?, ?, ?, ' تهران', ' خيابان ')"),
                    {company, serial, family, letter, active, tabag, artabat});
    }
    // The window with its list in (it is read beside the window).
    std::unique_ptr<phone_book> book() {
        auto w = std::make_unique<phone_book>(&conn(), said.prompts());
        // Grids read directly do not wait for the list: straight after construction SSDBGrid1 has
        // no rows.
        w->wait_for_list();
        return w;
    }
    // `count` partners "P1".. whose family names run against their serials,
    // so that the list's order is not the order they were stored in, every
    // tenth under the letter beh.
    void many_partners(int count) {
        // One recursive statement makes all the rows. For 3000 partners, P1 gets F99999 and P3000
        // gets F97000. The names compare as text, which agrees with the numbers only while they
        // all have five digits, that is up to a count of 90000. The first row of the recursion is
        // unconditional, so a count of 0 would still store P1.
        conn().exec(QStringLiteral("INSERT INTO file_person (company, serial, no_person, name, family, laghab, "
                                   "char_name, active, city, address) "
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                   "SELECT 1, 'P' || CAST(i AS VARCHAR(10)), 2, ' ', "
                                   "'F' || CAST(100000 - i AS VARCHAR(10)), ' ', "
                                   "CASE WHEN i % 10 = 0 THEN 'ب' ELSE 'ا' END, 1, ' ', ' خيابان ' FROM n"),
                    {count});
    }

    test_support::recorded_prompts said;
};

TEST(phone_book_letters, kaf_and_yeh_take_both_written_forms) {
    struct letter_case {
        const char16_t* letter;
        const char16_t* index;
        bool matches;
    };
    // The first value is the letter chosen on the bar, the second the one stored with the partner.
    // Arabic kaf and yeh also match their Persian forms U+06A9 and U+06CC, but alef does not match
    // alef with madda, nor kaf gaf. The entry for all matches even an empty index.
    const letter_case cases[] = {
        {u"\u0643", u"\u0643", true},  {u"\u0643", u"\u06A9", true},  {u"\u064A", u"\u064A", true},
        {u"\u064A", u"\u06CC", true},  {u"\u0627", u"\u0627", true},  {u"\u0627", u"\u0622", false},
        {u"\u0643", u"\u06AF", false}, {u"\u064A", u"\u0647", false}, {u"همه", u"", true}};
    for (const letter_case& c : cases) {
        const QString letter = QString::fromUtf16(c.letter), index = QString::fromUtf16(c.index);
        EXPECT_EQ(letter_matches(letter, index), c.matches) << letter.toStdString() << " " << index.toStdString();
    }
    const QStringList& bar = phone_book_letters();
    // Asserted, not just expected, because bar[26] below would be out of range on a shorter list.
    // The entry for all leaves 33 letters, with kaf and yeh in their Arabic forms.
    ASSERT_EQ(bar.size(), 34);
    EXPECT_EQ(bar.front(), QStringLiteral("همه"));
    EXPECT_EQ(bar.back(), QStringLiteral("\u064A"));
    EXPECT_EQ(bar[26], QStringLiteral("\u0643"));
}

TEST_F(phone_book_test, the_letter_bar_lists_either_kaf_and_either_yeh_without_rereading) {
    partner(QStringLiteral("1"), QStringLiteral("\u0643اظمي"), QStringLiteral("\u0643"));
    partner(QStringLiteral("2"), QStringLiteral("\u06A9ريمي"), QStringLiteral("\u06A9"));
    partner(QStringLiteral("3"), QStringLiteral("\u064Aزدي"), QStringLiteral("\u064A"));
    partner(QStringLiteral("4"), QStringLiteral("\u06CCوسفي"), QStringLiteral("\u06CC"));
    partner(QStringLiteral("5"), QStringLiteral("احمدي"), QStringLiteral("ا"), 0);
    partner(QStringLiteral("6"), QStringLiteral("\u0643ريم"), QStringLiteral("\u0643"), 1, {}, {}, 2);
    auto w = book();
    EXPECT_EQ(w->shown_partners().size(), 5u);  // the inactive one too, not the other company's
    // With the table emptied, whatever the letters show from here on can only come from the list
    // in memory.
    conn().exec(QStringLiteral("DELETE FROM file_person"));
    w->choose_letter(QStringLiteral("\u0643"));
    // Only the comparison folds the two forms: the names come back as stored, one with U+0643 and
    // one with U+06A9.
    EXPECT_EQ(names(w->shown_partners()),
              (QStringList{QStringLiteral("\u0643اظمي"), QStringLiteral("\u06A9ريمي")}));
    w->choose_letter(QStringLiteral("\u064A"));
    EXPECT_EQ(names(w->shown_partners()),
              (QStringList{QStringLiteral("\u064Aزدي"), QStringLiteral("\u06CCوسفي")}));
    w->choose_letter(QStringLiteral("ب"));
    EXPECT_TRUE(w->shown_partners().empty());
    // The earlier letters hid partners without dropping them, so all five return although the
    // table is empty.
    w->choose_letter(QStringLiteral("همه"));
    EXPECT_EQ(w->shown_partners().size(), 5u);
}

TEST_F(phone_book_test, a_class_and_a_relation_reread_the_active_partners_having_both) {
    partner(QStringLiteral("1"), QStringLiteral("الف"), QStringLiteral("ا"), 1, QStringLiteral("عمده"),
            QStringLiteral("مشتري"));
    partner(QStringLiteral("2"), QStringLiteral("ب"), QStringLiteral("ب"), 1, QStringLiteral("عمده"),
            QStringLiteral("فروشنده"));
    partner(QStringLiteral("3"), QStringLiteral("پ"), QStringLiteral("پ"), 0, QStringLiteral("عمده"),
            QStringLiteral("مشتري"));
    // The blanks around the class are stored on purpose; the combo has to offer it without them.
    conn().exec(QStringLiteral("INSERT INTO list_group (company, code, explain, radif) VALUES (1, 6, ' عمده ', '1')"));
    auto w = book();
    ASSERT_EQ(w->mtabag->count(), 1);
    EXPECT_EQ(w->mtabag->itemText(0), QStringLiteral("عمده"));
    EXPECT_EQ(w->martabat->count(), 0);
    EXPECT_EQ(w->shown_partners().size(), 3u);
    w->choose_letter(QStringLiteral("پ"));
    EXPECT_EQ(w->shown_partners().size(), 1u);
    w->reread();  // both blank: only the active ones from now on, the letter filter gone
    // The bar keeps its highlighted letter after a reread although the filter is lifted, so the
    // highlight does not tell what is listed.
    EXPECT_EQ(w->SSDBGrid4->currentItem()->text(), QStringLiteral("پ"));
    EXPECT_EQ(names(w->shown_partners()), (QStringList{QStringLiteral("الف"), QStringLiteral("ب")}));
    w->mtabag->setEditText(QStringLiteral("عمده"));
    // The blanks must be trimmed for the relation to match. Setting the text alone changes nothing
    // in the list; reread() applies it.
    w->martabat->setEditText(QStringLiteral(" مشتري "));
    w->reread();
    // Partner 2 fails on the relation, and partner 3 has both values but is inactive, which leaves
    // partner 1.
    EXPECT_EQ(names(w->shown_partners()), (QStringList{QStringLiteral("الف")}));
}

TEST_F(phone_book_test, the_current_partner_shows_its_address_phones_and_members) {
    partner(QStringLiteral("1"), QStringLiteral("الف"), QStringLiteral("ا"));
    partner(QStringLiteral("2"), QStringLiteral("ب"), QStringLiteral("ب"));
    // The radif values run against the order of insertion, so 0912 with radif 0 must come first.
    // The third phone has the same serial but belongs to company 2 and must not appear.
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) VALUES "
                               "('2', ' 021-1 ', ' دفتر ', 1, 1), ('2', '0912', 'همراه', 1, 0), "
                               "('2', '999', 'x', 2, 0)"));
    conn().exec(QStringLiteral("INSERT INTO file_person_member (serial, radif, company, tel, inner_tel, samat, "
                               "family, name, laghab, sex) VALUES ('2', 0, 1, ' 88 ', '12', 'مدير', 'رضايي', "
                               "'علي', 'مهندس', 'آقاي')"));
    auto w = book();
    // The first row's details are shown without a click. It is partner 1, who has neither phones
    // nor members.
    EXPECT_EQ(w->maddress->text(), QStringLiteral("خيابان"));
    EXPECT_EQ(w->mcity->text(), QStringLiteral(" تهران"));  // the city keeps its blanks
    EXPECT_EQ(w->ssdbgrid2->data_row_count(), 0);
    EXPECT_EQ(w->SSDBGrid3->data_row_count(), 0);
    w->SSDBGrid1->setCurrentCell(1, 0);
    ASSERT_EQ(w->ssdbgrid2->data_row_count(), 2);
    EXPECT_EQ(w->ssdbgrid2->cell(0, 0), QStringLiteral("0912"));
    EXPECT_EQ(w->ssdbgrid2->cell(1, 0), QStringLiteral("021-1"));
    EXPECT_EQ(w->ssdbgrid2->cell(1, 1), QStringLiteral("دفتر"));
    ASSERT_EQ(w->SSDBGrid3->data_row_count(), 1);
    EXPECT_EQ(w->SSDBGrid3->cell(0, 0), QStringLiteral("88"));
    // Columns 0, 3 and 6 hold tel, family and sex, in the order of the insert above.
    EXPECT_EQ(w->SSDBGrid3->cell(0, 3), QStringLiteral("رضايي"));
    EXPECT_EQ(w->SSDBGrid3->cell(0, 6), QStringLiteral("آقاي"));
    // A partner deleted since the list was read leaves the details empty.
    conn().exec(QStringLiteral("DELETE FROM file_person WHERE serial = '1'"));
    // The current row was 1, so this is a real change of row and the details are read again. The
    // two phones of partner 2 must be cleared, not left standing beside an empty address.
    w->SSDBGrid1->setCurrentCell(0, 0);
    EXPECT_TRUE(w->maddress->text().isEmpty());
    EXPECT_EQ(w->ssdbgrid2->data_row_count(), 0);
}

TEST_F(phone_book_test, an_empty_company_shows_nothing_and_the_card_button_does_nothing) {
    auto w = book();
    EXPECT_TRUE(w->shown_partners().empty());
    EXPECT_TRUE(w->maddress->text().isEmpty());
    EXPECT_EQ(w->ssdbgrid2->data_row_count(), 0);
    // Called directly with no current row; the empty notices and errors below show that it returns
    // silently.
    w->show_partner_card();
    w->choose_letter(QStringLiteral("\u0643"));
    EXPECT_TRUE(w->shown_partners().empty());
    EXPECT_EQ(w->SSDBGrid4->count(), 34);
    EXPECT_TRUE(said.notices.isEmpty());
    EXPECT_TRUE(said.errors.isEmpty());
}

TEST_F(phone_book_test, the_card_button_opens_the_card_of_the_current_rows_partner_while_its_menu_allows) {
    partner(QStringLiteral("7"), QStringLiteral("الف"), QStringLiteral("ا"));
    partner(QStringLiteral("3"), QStringLiteral("ب"), QStringLiteral("ب"));
    // The serials are neither row numbers nor in ascending order, so mixing up row and serial
    // would show: row 0 is partner 7 and row 1 is partner 3. The two also differ in no_person.
    conn().exec(QStringLiteral("UPDATE file_person SET no_person = 1 WHERE serial = '7'"));
    test_support::partner_cards cards;
    auto w = book();
    ASSERT_EQ(w->shown_partners().size(), 2u);
    cards.expect_card_follows_rights([&](int row) { w->SSDBGrid1->setCurrentCell(row, 0); },
                                     [&] { w->m_person->click(); }, QStringLiteral("7"), QStringLiteral("3"));
    EXPECT_TRUE(said.notices.isEmpty());
    w.reset();
}

// Over many partners the window opens before its list is read: a key typed
// meanwhile in another window is handled while the list is still empty, and
// then every partner is listed once, in the order of the joined name, the
// first one's details shown.
TEST_F(phone_book_test, a_key_is_handled_while_the_list_is_read_and_then_every_partner_is_listed_once) {
    constexpr int partners = 3000;
    many_partners(partners);
    test_support::main_area main;
    // Declared before the key helper, whose callback reads it by reference. The pointer is set
    // only once the constructor has returned, so a key handled during construction would report
    // -2, not 0.
    std::unique_ptr<phone_book> w;
    test_support::typed_meanwhile key([&] { return w ? w->SSDBGrid1->data_row_count() : -2; }, main.area);
    // Pressed before the window is built, so that the key is already waiting when the reading of
    // the list begins.
    key.press();
    w = std::make_unique<phone_book>(&conn(), said.prompts());
    EXPECT_EQ(w->SSDBGrid1->data_row_count(), 0);
    main.open(w.get());
    EXPECT_TRUE(key.handled());
    EXPECT_EQ(key.listed_when_handled(), 0) << "the key waited for the whole phone book";

    const std::vector<phone_partner> shown = w->shown_partners();
    ASSERT_EQ(shown.size(), std::size_t(partners));
    ASSERT_EQ(w->SSDBGrid1->data_row_count(), partners);
    // The size alone would not notice one partner listed twice and another missing; 3000 distinct
    // serials in 3000 rows rule that out.
    QSet<QString> serials;
    for (const phone_partner& p : shown)
        serials.insert(p.serial);
    EXPECT_EQ(serials.size(), partners);
    // The largest serial has the smallest family name.
    EXPECT_EQ(shown.front().serial, QStringLiteral("P%1").arg(partners));
    EXPECT_EQ(shown.back().serial, QStringLiteral("P1"));
    EXPECT_EQ(w->SSDBGrid1->cell(0, 1), QStringLiteral("P%1").arg(partners));
    EXPECT_EQ(w->maddress->text(), QStringLiteral("خيابان"));
    EXPECT_TRUE(said.errors.isEmpty());
}

// A letter chosen before the list is in filters the whole list once it has
// come, not the empty one the window opened with; so does a reread.
TEST_F(phone_book_test, a_letter_chosen_while_the_list_is_read_filters_the_whole_list) {
    constexpr int partners = 3000;
    many_partners(partners);
    // Built without book(), whose wait would bring the list in before the letter is chosen.
    auto w = std::make_unique<phone_book>(&conn(), said.prompts());
    w->choose_letter(QStringLiteral("ب"));
    const std::vector<phone_partner> shown = w->shown_partners();
    // Every tenth of 3000 is under beh, so 300 remain.
    ASSERT_EQ(shown.size(), std::size_t(partners / 10));
    for (const phone_partner& p : shown)
        EXPECT_EQ(p.char_name, QStringLiteral("ب")) << p.serial.toStdString();
    EXPECT_EQ(w->SSDBGrid1->currentRow(), 0);  // P3000, the first name of all, is under beh
    // All the generated partners are active, so dropping the letter brings back the full 3000.
    w->reread();
    EXPECT_EQ(w->shown_partners().size(), std::size_t(partners));
    EXPECT_TRUE(said.errors.isEmpty());
}

TEST(phone_book_form, the_secretary_menu_row_reaches_it_as_a_child_window) {
    register_secretary_forms();
    // Asserted first, so that kind_of is asked only about a registered name.
    ASSERT_TRUE(startup::is_registered(QStringLiteral("monshi_tel")));
    EXPECT_EQ(startup::kind_of(QStringLiteral("monshi_tel")), startup::form_kind::child);
}

}  // namespace
