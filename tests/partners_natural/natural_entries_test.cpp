/*
 * Drives the natural person card through its real widgets to show that a title of eleven
 * characters, saved straight after typing, is refused with a notice and leaves no person stored.
 * The same card then saves the title cut to ten characters.
 */
#include "partners_person/card_window_fixture.h"

#include "partners/natural/natural_area.h"
#include "partners/natural/natural_card.h"
#include "partners/person/person_card.h"

#include <QTabBar>

using namespace partners;
using namespace partners_testing;

namespace {

class natural_card_entries : public card_window_test {
protected:
    void SetUp() override {
        card_window_test::SetUp();
        natural::register_natural_forms();
    }
};

TEST_F(natural_card_entries, a_title_too_long_saved_at_once_is_refused_and_one_of_ten_is_stored) {
    auto* f = open_card<natural::FILE_real>(QStringLiteral("FILE_real"));
    ASSERT_NE(f, nullptr);
    QTabBar* tabs = f->SSTab1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QTest::mouseClick(f->m_append, Qt::LeftButton);
    ASSERT_TRUE(f->is_new());
    type_into(f->mfamily, QStringLiteral("Family"));
    type_into(f->mname, QStringLiteral("Name"));
    said.clear();
    type_into(f->mlaghab->lineEdit(), QStringLiteral("Engineer123"));  // 11 characters
    QTest::mouseClick(f->m_update, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(said.notices, QStringList{title_length_notice});
    // The box and the line edit inside it are separate widgets, so focus on either one counts as a
    // return to the title.
    EXPECT_TRUE(f->mlaghab->hasFocus() || f->mlaghab->lineEdit()->hasFocus());
    EXPECT_EQ(persons(), 0);
    // Ten characters, typed and not in the fixed list, stand.
    said.clear();
    // The refused card keeps its text and stays new, so one Backspace turns Engineer123 into
    // Engineer12 and the names need no retyping.
    QTest::keyClick(f->mlaghab->lineEdit(), Qt::Key_Backspace);
    QTest::mouseClick(f->m_update, Qt::LeftButton);
    EXPECT_TRUE(said.notices.isEmpty()) << said.notices.join(u'|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM file_person WHERE laghab = 'Engineer12'")), 1);
}

}  // namespace
