/*
 * Works the legal person's card with mouse clicks and key presses, because the checks tested
 * depend on where the focus is when a button is pressed. One test types a class and saves at once,
 * expecting a refusal unless the text is a whole entry; the other searches and reads the phone
 * text in the result grid. Notices are recorded in `said`.
 */
#include "card_window_fixture.h"

#include "platform/text/text_input.h"
#include "support/grid_typing.h"

#include <QTabBar>

using namespace partners;
using namespace partners_testing;

namespace {

class legal_card_entries : public card_window_test {
protected:
    // The entries are stored before a card is opened, so its class box can offer them.
    void SetUp() override {
        card_window_test::SetUp();
        for (const char* entry : {"A1", "B2"})
            conn().exec(QStringLiteral("INSERT INTO list_group (code, explain, radif, company) VALUES (6, ?, '1', 1)"),
                        {QString::fromLatin1(entry)});
    }
};

TEST_F(legal_card_entries, a_class_naming_no_entry_typed_and_saved_at_once_is_refused_and_a_whole_one_is_saved) {
    auto* f = open_card<FILE_unreal>(QStringLiteral("FILE_unreal"));
    ASSERT_NE(f, nullptr);
    // The card's own tab, by a click on its tab.
    QTabBar* tabs = f->SSTab1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_TRUE(f->m_append->isVisible());
    QTest::mouseClick(f->m_append, Qt::LeftButton);
    ASSERT_TRUE(f->is_new());
    type_into(f->mfamily, QStringLiteral("Co"));
    // A class of no entry, and a prefix of one: each is refused when the
    // save is clicked straight from the box.
    for (const char* typed : {"X9", "B"}) {
        SCOPED_TRACE(typed);
        said.clear();
        // Typing adds to what the box holds, so it is emptied first; otherwise the second round
        // would type X9B.
        f->mtabag->setEditText(QString());
        type_into(f->mtabag->lineEdit(), QString::fromLatin1(typed));
        QTest::mouseClick(f->m_update, Qt::LeftButton);
        QCoreApplication::processEvents();
        // Exactly one notice: the check on leaving the box and the one on saving must not both
        // speak.
        EXPECT_EQ(said.notices, QStringList{text_input::invalid_entry_text});
        EXPECT_TRUE(f->mtabag->hasFocus() || f->mtabag->lineEdit()->hasFocus());
        EXPECT_EQ(persons(), 0);
        EXPECT_TRUE(said.short_notices.isEmpty());
    }
    // Typed whole, the class is the entry picked and is saved.
    said.clear();
    // The refused B is still in the box, and typing after it would give BB2.
    f->mtabag->setEditText(QString());
    type_into(f->mtabag->lineEdit(), QStringLiteral("B2"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(said.notices.isEmpty()) << "at the pick";
    QTest::mouseClick(f->m_update, Qt::LeftButton);
    EXPECT_TRUE(said.notices.isEmpty()) << said.notices.join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person WHERE tabag = 'B2'")), 1);
}

TEST_F(legal_card_entries, the_list_shows_a_phone_line_with_its_leading_blank) {
    add_person(QStringLiteral("00001"));
    conn().exec(QStringLiteral("INSERT INTO file_person_tel (serial, tel, mahal, company, radif) VALUES "
                               "('00001', '111', 'دفتر', 1, 0)"));
    auto* f = open_card<FILE_unreal>(QStringLiteral("FILE_unreal"));
    ASSERT_NE(f, nullptr);
    // The search tab, then its search button.
    QTabBar* tabs = f->SSTab1->tabBar();
    // The search tab is found by the panel it contains, so the test does not depend on the order
    // of the tabs.
    for (int i = 0; i < f->SSTab1->count(); ++i)
        if (f->SSTab1->widget(i)->isAncestorOf(f->SSPanel5))
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
    ASSERT_TRUE(f->SSPanel5->m_calc->isVisible());
    QTest::mouseClick(f->SSPanel5->m_calc, Qt::LeftButton);
    ASSERT_EQ(f->SSDBGrid3->data_row_count(), 1);
    const QString tel = f->SSDBGrid3->cell(0, f->SSDBGrid3->column_of(QStringLiteral("tel")));
    EXPECT_TRUE(tel.startsWith(QStringLiteral(" 111 دفتر "))) << tel.toStdString();
}

}  // namespace
