/*
 * Tests the settings window that keeps a company's partner code width and one option in a row of
 * file_setup. Opening the window creates the row if there is none, typing changes only the window,
 * and `ok` writes. The width can be changed only while the company has no partners. A save is
 * refused when the row has changed since the window read it, and the user is asked whether to read
 * it again.
 */
#include "partners/legal/person_setup.h"
#include "partners_person/person_card_fixture.h"

#include <QLabel>

namespace partners_testing {
namespace {

class person_setup_test : public partners_person_card {
protected:
    std::unique_ptr<person_setup> open_setup() { return std::make_unique<person_setup>(&conn(), said.prompts()); }
    // Gives {serial_width, active}, or an empty list unless there is exactly one row, so a missing
    // or doubled row fails the comparisons too.
    QVariantList stored() {
        const auto rows = conn().query(QStringLiteral("SELECT serial_width, active FROM file_setup WHERE company = 1"));
        return rows.record_count() == 1 ? rows.rows().front() : QVariantList{};
    }
    // Types `text` into the width box by keyboard and leaves the box.
    static void type_width(person_setup& s, const QString& text) {
        // The box takes a single character, so the old digit must go before a new one fits. The
        // Backspace also matters for an empty `text`, where no key follows to replace the
        // selection.
        s.mserial_width->selectAll();
        QTest::keyClick(s.mserial_width, Qt::Key_Backspace);
        QTest::keyClicks(s.mserial_width, text);
        leave(s.mserial_width);
    }
};

TEST_F(person_setup_test, a_company_without_a_row_gets_one_with_the_defaults) {
    auto s = open_setup();
    EXPECT_EQ(s->objectName(), QStringLiteral("file_setup"));
    EXPECT_EQ(s->mserial_width->text(), QStringLiteral("5"));
    EXPECT_FALSE(s->mactive->isChecked());
    EXPECT_EQ(s->mserial_width->maxLength(), 1);
    // Nothing has been saved yet: opening the window was enough to store the defaults.
    EXPECT_EQ(stored(), (QVariantList{5, 0}));
    EXPECT_EQ(s->SSCommand11->text(), QStringLiteral("دريافت اطلاعات اشخاص"));
    EXPECT_EQ(s->SSCommand10->text(), QStringLiteral("انتقال اطلاعات اشخاص"));
    EXPECT_EQ(s->SSCommand1->text(), QStringLiteral("تغيير كد و نام اشخاص تجاري"));
}

TEST_F(person_setup_test, a_company_with_a_partner_keeps_its_width) {
    add_person(QStringLiteral("00001"), 1);
    auto s = open_setup();
    // The 7 does not get in because the company has a partner, but the option beside it can still
    // be changed and saved.
    type_width(*s, QStringLiteral("7"));
    EXPECT_EQ(s->mserial_width->text(), QStringLiteral("5"));
    QTest::mouseClick(s->mactive, Qt::LeftButton);
    s->ok->click();
    EXPECT_EQ(stored(), (QVariantList{5, 1}));
    EXPECT_EQ(said.short_notices, QStringList{QStringLiteral(" ذخيره شد ")});
    // The window stays open and the row is not made twice.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_setup WHERE company = 1")), 1);
}

TEST_F(person_setup_test, a_partner_of_another_company_does_not_lock_the_width) {
    // Inserted directly for company 2, while the window works on company 1.
    conn().exec(QStringLiteral("INSERT INTO file_person (serial, no_person, company, family, active) "
                               "VALUES ('00001', 1, 2, 'x', 1)"));
    auto s = open_setup();
    type_width(*s, QStringLiteral("7"));
    EXPECT_EQ(s->mserial_width->text(), QStringLiteral("7"));
    s->ok->click();
    EXPECT_EQ(stored(), (QVariantList{7, 0}));
    // The code that asks for the width sees the new value as soon as it is saved.
    EXPECT_EQ(person_code_width(conn(), 1), 7);
}

TEST_F(person_setup_test, the_width_box_takes_digits_only_and_stores_their_value) {
    // The letter is rejected and leaves the box empty, while "." and "," are shown but count as 0
    // when stored. The row is not reset between cases, so each window opens on the value the
    // previous one saved.
    struct {
        const char* typed;
        QString shown;
        int stored;
    } cases[] = {{"3", QStringLiteral("3"), 3}, {"a", QString(), 0}, {".", QStringLiteral("."), 0},
                 {",", QStringLiteral(","), 0}, {"", QString(), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto s = open_setup();
        type_width(*s, QString::fromLatin1(c.typed));
        EXPECT_EQ(s->mserial_width->text(), c.shown);
        s->ok->click();
        EXPECT_EQ(stored().value(0).toInt(), c.stored);
    }
}

// The settings row changed on another workstation, or by a sibling
// program's statement, since the window read it: nothing of the window's is
// written, and it shows the row again only when the user wants it.
TEST_F(person_setup_test, a_save_over_settings_changed_elsewhere_is_refused_until_read_again) {
    // `elsewhere` changes one of the two columns and `stored_after` is the row it leaves, so a
    // change to either column has to be noticed.
    struct race {
        const char* name;
        const char* elsewhere;
        QVariantList stored_after;  // width, active
    };
    const race races[] = {
        {"the width", "UPDATE file_setup SET serial_width = 7 WHERE company = 1", {7, 0}},
        {"the option", "UPDATE file_setup SET active = 1 WHERE company = 1", {5, 1}},
    };
    for (const race& r : races) {
        SCOPED_TRACE(r.name);
        // Undoes the previous round, which ends with a width of 2. In the first round there is no
        // row yet, so this changes nothing and the window creates the defaults.
        conn().exec(QStringLiteral("UPDATE file_setup SET serial_width = 5, active = 0 WHERE company = 1"));
        auto s = open_setup();
        // Runs after the window has read the row and before it saves, on a connection of its own
        // like another workstation.
        second_connection()->exec(QString::fromLatin1(r.elsewhere));
        type_width(*s, QStringLiteral("3"));
        said.clear();
        said.answers = {false};  // keep what was typed
        s->ok->click();
        EXPECT_EQ(said.questions, QStringList{browse::two_lines(browse::changed_save_notice, browse::reread_question)});
        EXPECT_TRUE(said.short_notices.isEmpty());
        EXPECT_EQ(stored(), r.stored_after);
        EXPECT_EQ(s->mserial_width->text(), QStringLiteral("3"));
        // Read again, then saved; and saved again from the same window.
        said.answers = {true};
        // A yes only reads the row again: the typed 3 is dropped and the other side's values stay,
        // so a further save is needed to write anything.
        s->ok->click();
        EXPECT_EQ(stored(), r.stored_after);
        type_width(*s, QStringLiteral("4"));
        s->ok->click();
        EXPECT_EQ(stored().value(0).toInt(), 4);
        // The second save in a row shows that the window takes its own last save as the new state;
        // otherwise it would mistake the 4 for a change made elsewhere.
        type_width(*s, QStringLiteral("2"));
        s->ok->click();
        EXPECT_EQ(stored().value(0).toInt(), 2);
    }
}

TEST_F(person_setup_test, closing_without_saving_stores_nothing) {
    auto s = open_setup();
    type_width(*s, QStringLiteral("4"));
    QTest::mouseClick(s->mactive, Qt::LeftButton);
    s->anseraf->click();
    // The row exists because opening the window made it, so these are the defaults and not the
    // typed 4.
    EXPECT_EQ(stored(), (QVariantList{5, 0}));
}

TEST_F(person_setup_test, the_menu_name_opens_the_window) {
    register_partners_forms();
    EXPECT_EQ(startup::kind_of(QStringLiteral("file_setup")), startup::form_kind::child);
    EXPECT_EQ(typed_code_width(QStringLiteral("9")), 9);
    // The same rule as in the width box: a text without digits is worth 0.
    EXPECT_EQ(typed_code_width(QStringLiteral(".")), 0);
}

}  // namespace
}  // namespace partners_testing
