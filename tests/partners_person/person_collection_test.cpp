/*
 * Drives the window that edits a named list of persons, stored as one file_collection row per
 * member. Tests fill the person table and, where needed, some stored lines, then open and activate
 * the window, press its buttons and compare the grid and the tables. A member's name and kind come
 * from the person list, not from the stored line. Rows must be in place before open_window is
 * called, because the window shows the stored collection by the time it returns.
 */
#include "partners/person/person_collection.h"
#include "person_card_fixture.h"

#include "platform/text/text_input.h"
#include "platform/ui/browse/browse_controller.h"
#include "support/partner_cards.h"

#include <QPlainTextEdit>

namespace partners_testing {
namespace {

class partners_person_collection : public partners_person_card {
protected:
    void add_natural(const QString& code, const QString& name, const QString& family) {
        conn().exec(QStringLiteral("INSERT INTO file_person (serial, no_person, company, name, family, active) "
                                   "VALUES (?, 1, 1, ?, ?, 1)"),
                    {code, name, family});
    }
    // Puts one stored line straight into the table; lines with the same serial form one
    // collection. no_person may differ from the person's real kind, and one test relies on that.
    void put_line(int serial, const QString& name, const QString& code, int radif, int no_person = 2) {
        conn().exec(QStringLiteral("INSERT INTO file_collection (serial, name, person, no_person, company, radif, attach) "
                                   "VALUES (?, ?, ?, ?, 1, ?, '')"),
                    {serial, name, code, no_person, radif});
    }
    std::unique_ptr<file_collection> open_window() {
        auto f = std::make_unique<file_collection>(&conn(), said.prompts());
        activate(f.get());
        return f;
    }
    static int kind_column(const file_collection& f) { return f.SSDBGrid1->column_of(QStringLiteral("no_person")); }
};

TEST_F(partners_person_collection, saves_members_of_both_kinds_with_their_kinds_and_positions) {
    add_natural(QStringLiteral("00001"), QStringLiteral("علي"), QStringLiteral("احمدي"));
    add_person(QStringLiteral("00002"), 2, QStringLiteral("شركت نور"));
    auto f = open_window();
    EXPECT_EQ(f->objectName(), QStringLiteral("file_collection"));
    EXPECT_EQ(f->windowTitle(), person_collection_caption);
    EXPECT_EQ(f->mserial->text(), QStringLiteral("0"));
    EXPECT_TRUE(f->m_append->isEnabled());
    EXPECT_FALSE(f->m_update->isEnabled());
    ASSERT_GE(kind_column(*f), 0);
    EXPECT_TRUE(f->SSDBGrid1->isColumnHidden(kind_column(*f)));

    f->m_append->click();
    // The blanks around the name and the note are typed on purpose: the stored values checked
    // below have none.
    f->mname->setText(QStringLiteral(" مشتريان "));
    f->mattach->setPlainText(QStringLiteral(" يادداشت "));
    ASSERT_TRUE(f->set_member(0, QStringLiteral("00002")));
    f->add_member_row();  // blank: skipped, its place still counts
    ASSERT_TRUE(f->set_member(2, QStringLiteral(" 00001 ")));
    // The name is shown with the family first, and the blanks typed around 00001 did not hinder
    // the match.
    EXPECT_EQ(f->SSDBGrid1->cell(2, 1), QStringLiteral("احمدي علي"));
    EXPECT_EQ(f->SSDBGrid1->cell(2, kind_column(*f)), QStringLiteral("1"));
    f->m_update->click();
    ASSERT_TRUE(said.errors.isEmpty()) << said.errors.join(u'\n').toStdString();
    EXPECT_EQ(said.short_notices, QStringList{browse::saved_notice});
    EXPECT_EQ(f->mserial->text(), QStringLiteral("1"));
    const db::row_set r = conn().query(
        QStringLiteral("SELECT serial, radif, person, no_person, name, attach FROM file_collection ORDER BY radif"));
    ASSERT_EQ(r.record_count(), 2);
    // The positions are 0 and 2, because the blank row 1 writes no line but the gap it leaves is
    // kept. Both lines repeat the list's name and note, while each has its own person's kind.
    const QVariantList want[] = {{1, 0, QStringLiteral("00002"), 2, QStringLiteral("مشتريان"), QStringLiteral("يادداشت")},
                                 {1, 2, QStringLiteral("00001"), 1, QStringLiteral("مشتريان"), QStringLiteral("يادداشت")}};
    for (int i = 0; i < 2; ++i)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(r.rows()[i][c].toString(), want[i][c].toString()) << i << " " << c;
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM carbar_control WHERE amal = ?"), {browse::amal_insert}).toString(),
              person_collection_log_text + QStringLiteral("1"));

    // Shown again, each member has the list's name and kind.
    auto again = open_window();
    ASSERT_EQ(again->members().size(), 2u);
    EXPECT_EQ(again->members()[1].name, QStringLiteral("احمدي علي"));
    EXPECT_EQ(again->members()[1].kind, QStringLiteral("1"));
    EXPECT_EQ(again->members()[0].kind, QStringLiteral("2"));
}

TEST_F(partners_person_collection, blank_rows_and_unknown_codes_are_refused_and_nothing_is_written) {
    add_person(QStringLiteral("00002"));
    auto f = open_window();
    f->m_append->click();
    f->mname->setText(QStringLiteral("خالي"));
    // Two rows without a code make no member, so the save stops with a notice.
    f->add_member_row();
    f->add_member_row();
    f->m_update->click();
    EXPECT_EQ(said.notices, QStringList{person_collection_no_member});
    said.clear();
    EXPECT_FALSE(f->set_member(0, QStringLiteral("00099")));
    // The event loop gets a turn here, so that a notice posted by the refused entry can arrive
    // before it is checked.
    QTest::qWait(1);
    EXPECT_EQ(said.notices, QStringList{text_input::invalid_entry_text});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_collection")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);
}

TEST_F(partners_person_collection, a_member_missing_from_the_list_shows_no_name_and_is_dropped_at_the_next_save) {
    add_person(QStringLiteral("00002"), 2, QStringLiteral("شركت نور"));
    // 00009 has no row in the person table, and 00002 is stored with kind 1 although the person is
    // of kind 2, so the two lines disagree with the person list in different ways.
    put_line(1, QStringLiteral("قديمي"), QStringLiteral("00009"), 0, 1);
    put_line(1, QStringLiteral("قديمي"), QStringLiteral("00002"), 1, 1);
    auto f = open_window();
    ASSERT_EQ(f->members().size(), 2u);
    EXPECT_EQ(f->members()[0].name, QString());
    EXPECT_EQ(f->members()[0].kind, QStringLiteral("0"));
    // The stored kind is not shown: the list's is.
    EXPECT_EQ(f->members()[1].kind, QStringLiteral("2"));
    f->m_update->click();
    ASSERT_TRUE(said.errors.isEmpty()) << said.errors.join(u'\n').toStdString();
    // The save drops 00009 and changes the kind of 00002 from 1 to 2, but keeps its position 1:
    // the remaining line does not move up to 0.
    const db::row_set r = conn().query(QStringLiteral("SELECT person, radif, no_person FROM file_collection"));
    ASSERT_EQ(r.record_count(), 1);
    EXPECT_EQ(r.rows()[0][0].toString(), QStringLiteral("00002"));
    EXPECT_EQ(r.rows()[0][1].toInt(), 1);
    EXPECT_EQ(r.rows()[0][2].toInt(), 2);
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT amal FROM carbar_control")).toString(), browse::amal_update);
}

TEST_F(partners_person_collection, the_delete_button_follows_the_delete_right_at_every_activation) {
    add_person(QStringLiteral("00002"));
    put_line(1, QStringLiteral("يك"), QStringLiteral("00002"), 0);
    auto f = open_window();
    EXPECT_TRUE(f->m_delete->isEnabled());
    // A changed right shows on the buttons after the next activation, so each change is followed
    // by activate. Losing the update right switches off m_append as well as m_update.
    startup::login_state_mut().right_file_deleteable = false;
    activate(f.get());
    EXPECT_FALSE(f->m_delete->isEnabled());
    EXPECT_TRUE(f->m_update->isEnabled());
    startup::login_state_mut().right_file_updateable = false;
    activate(f.get());
    EXPECT_FALSE(f->m_update->isEnabled());
    EXPECT_FALSE(f->m_append->isEnabled());
}

TEST_F(partners_person_collection, the_member_card_button_opens_the_card_of_the_rows_kind_while_its_menu_allows) {
    add_natural(QStringLiteral("00001"), QStringLiteral("علي"), QStringLiteral("احمدي"));
    add_person(QStringLiteral("00002"), 2, QStringLiteral("شركت نور"));
    put_line(1, QStringLiteral("يك"), QStringLiteral("00001"), 0, 1);
    put_line(1, QStringLiteral("يك"), QStringLiteral("00002"), 1, 2);
    test_support::partner_cards cards;
    auto f = open_window();
    ASSERT_NE(f->m_person, nullptr);
    // The number handed to the first function is used directly as the grid row, so the two lines
    // must stand in the same order as the two codes given at the end.
    cards.expect_card_follows_rights([&](int partner) { f->SSDBGrid1->setCurrentCell(partner, 0); },
                                     [&] { f->m_person->click(); }, QStringLiteral("00001"), QStringLiteral("00002"));
    EXPECT_TRUE(said.notices.isEmpty());
}

TEST_F(partners_person_collection, the_menu_item_names_a_registered_window) {
    // The name asked for below is the window's own objectName, as the first test checks.
    startup::init_forms();
    register_partners_forms();
    EXPECT_TRUE(startup::is_registered(QStringLiteral("file_collection")));
}

}  // namespace
}  // namespace partners_testing
