/*
 * Checks how the card's drop-down fields treat a text that is loaded, picked, typed or emptied.
 * Each test fills the tables behind the lists, opens the card, acts on a combo and calls leave,
 * after which the notices are compared. For the agent, the code behind the chosen name is followed
 * in mperson_code_sale and in the card's draft.
 */
#include "person_card_fixture.h"

#include "platform/text/text_input.h"
#include "support/grid_typing.h"

#include <QFocusEvent>

using namespace partners;
using namespace partners_testing;

namespace {

class partners_person_combos : public partners_person_card {
protected:
    void add_entry(int code, const QString& text) {
        conn().exec(QStringLiteral("INSERT INTO list_group (code, explain, radif, company) VALUES (?, ?, '1', 1)"),
                    {code, text});
    }
};

TEST_F(partners_person_combos, a_class_passes_when_picked_or_loaded_and_is_refused_when_typed) {
    add_entry(6, QStringLiteral("الف"));
    add_entry(6, QStringLiteral("ب"));
    conn().exec(QStringLiteral("INSERT INTO file_person (serial, no_person, company, family, tabag) "
                               "VALUES ('00007', 2, 1, 'شركت', 'قديم')"));
    auto f = open();
    struct step {
        const char* what;
        std::function<void(ui::data_combo&)> act;
        bool refused;
    };
    // The steps run in order on one combo and build on each other. The stored class passes while
    // it is only loaded, but the same text typed back is refused because list_group has no such
    // entry. A listed text passes even with blanks around it.
    const step steps[] = {
        {"loaded, no longer listed", [](ui::data_combo&) {}, false},
        {"picked", [](ui::data_combo& b) { test_support::pick(&b, QStringLiteral("ب")); }, false},
        {"the loaded one typed back", [](ui::data_combo& b) { b.setEditText(QStringLiteral("قديم")); }, true},
        {"a text of no entry typed", [](ui::data_combo& b) { b.setEditText(QStringLiteral("ج")); }, true},
        {"the picked one typed", [](ui::data_combo& b) { b.setEditText(QStringLiteral(" ب ")); }, false},
        {"emptied", [](ui::data_combo& b) { b.setEditText(QString()); }, false},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.what);
        said.clear();
        s.act(*f->mtabag);
        leave(f->mtabag);
        EXPECT_EQ(said.notices, s.refused ? QStringList{text_input::invalid_entry_text} : QStringList{});
    }
    // Every opening reads the list again; an emptied list keeps the text shown.
    f->mtabag->setEditText(QStringLiteral("ب"));
    conn().exec(QStringLiteral("DELETE FROM list_group"));
    f->mtabag->showPopup();
    f->mtabag->hidePopup();
    EXPECT_EQ(f->mtabag->currentText(), QStringLiteral("ب"));
}

TEST_F(partners_person_combos, the_person_type_takes_no_typing_and_an_emptied_agent_is_code_zero) {
    add_person(QStringLiteral("00003"), 1, QStringLiteral("رضايي"));
    // The sale_visitor row is what makes person 00003 an agent the combo can offer.
    conn().exec(QStringLiteral("INSERT INTO sale_visitor (no_sanad, person, company) VALUES (1, '00003', 1)"));
    auto f = open();
    f->m_append->click();
    f->show();
    f->mtob->setFocus();
    QTest::keyClicks(f->mtob, QStringLiteral("abc"));
    EXPECT_EQ(f->mtob->currentText(), QString());

    test_support::pick(f->person_sale_list, QStringLiteral("رضايي"));
    EXPECT_EQ(f->mperson_code_sale->text(), QStringLiteral("00003"));
    EXPECT_EQ(f->draft().typed.value(QStringLiteral("person_sale")), QStringLiteral("00003"));
    leave(f->person_sale_list);
    EXPECT_EQ(f->mperson_code_sale->text(), QStringLiteral("00003"));
    // An emptied agent has two forms: the field shows the code 0, while the draft holds an empty
    // text. Code that reads the draft must not expect the 0 there.
    f->person_sale_list->setEditText(QString());
    leave(f->person_sale_list);
    EXPECT_EQ(f->mperson_code_sale->text(), QStringLiteral("0"));
    EXPECT_EQ(f->draft().typed.value(QStringLiteral("person_sale")), QString());
    EXPECT_TRUE(said.notices.isEmpty());
}

}  // namespace
