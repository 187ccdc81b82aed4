/*
 * Drives the rename dialog against a year database and checks both what it tells the user and what
 * it writes. A test inserts projects, opens the dialog, picks the old project, enters a new code
 * or name and presses Command1; it then reads the notices gathered in said and the rows left in
 * the tables. Picking comes before pressing, since the button otherwise answers with
 * rename_no_project. A new code has to belong to an existing project, so changing a code merges
 * one project into another, while a new name must not be taken.
 */
#include "project_fixture.h"

#include "partners/projects/project_logic.h"
#include "partners/projects/project_rename_code.h"
#include "partners/projects/project_texts.h"
#include "partners/projects/project_use.h"
#include "platform/db/connection.h"
#include "platform/ui/data_combo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace projects;

namespace {

class project_rename_test : public project_db_test {
protected:
    std::unique_ptr<project_rename_code> open() {
        return std::make_unique<project_rename_code>(&conn(), said.prompts());
    }
};

TEST_F(project_rename_test, merging_a_into_b_rewrites_every_listed_column_and_logs_it) {
    put_project(QStringLiteral("001"), QStringLiteral("a"));
    put_project(QStringLiteral("002"), QStringLiteral("b"));
    // Each listed table gets two rows with code 001, one of company 3 and one of company 4. The
    // first must move and the second must stay, so an update that forgot the company would fail
    // the second count below.
    for (const QString& table : move_list())
        conn().exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (projeh, company) VALUES ('001', ?), ('001', 4)"),
                    {company});
    auto d = open();
    ASSERT_TRUE(d->pick(QStringLiteral("001")));
    EXPECT_EQ(d->projeh_old->text(), QStringLiteral("001"));
    // One digit is typed, yet the rows and the log must end up with 002: the entry is padded to
    // the three digits of the codes stored here.
    QTest::keyClicks(d->mprojeh, QStringLiteral("2"));
    QTest::mouseClick(d->Command1, Qt::LeftButton);
    EXPECT_EQ(said.notices, QStringList());
    EXPECT_EQ(said.short_notices, QStringList{rename_done});
    for (const QString& table : move_list()) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE projeh = '002' AND company = ?"),
                        {company}),
                  1);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE projeh = '001' AND company = 4")),
                  1);
    }
    // The merge moves the references but leaves the old project's own row in place.
    EXPECT_TRUE(read_project(conn(), QStringLiteral("001"), company));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM carbar_control WHERE amal = ?"), {rename_amal}).toString(),
              QStringLiteral(" تغيير كد پروژه از 001 به 002"));
}

TEST_F(project_rename_test, each_refusal_writes_nothing) {
    put_project(QStringLiteral("001"), QStringLiteral("a"));
    put_project(QStringLiteral("002"), QStringLiteral("b"));
    // A reference to 001 that a wrongly accepted change would rewrite; it is read back at the end.
    conn().exec(QStringLiteral("INSERT INTO hasab_sanad_radif (serial, projeh, company) VALUES (1, '001', ?)"), {company});
    auto d = open();
    d->Command1->click();
    EXPECT_EQ(said.notices, QStringList{rename_no_project});
    ASSERT_TRUE(d->pick(QStringLiteral("001")));
    // Notices accumulate, so they are cleared before each further attempt; the exact list
    // comparison then shows that one press gave one notice.
    said.clear();
    d->Command1->click();
    EXPECT_EQ(said.notices, QStringList{rename_no_code});
    said.clear();
    // No project has code 009, so this is refused, but the box still shows the padded code
    // afterwards.
    d->mprojeh->setText(QStringLiteral("9"));
    d->Command1->click();
    EXPECT_EQ(d->mprojeh->text(), QStringLiteral("009"));
    EXPECT_EQ(said.notices, QStringList{rename_code_unknown});
    said.clear();
    // Choosing the name option unticks the code option, so the next press takes its input from
    // mname and no longer looks at the unknown code 009.
    QTest::mouseClick(d->name_projeh, Qt::LeftButton);
    EXPECT_FALSE(d->code_projeh->isChecked());
    d->mname->setText(QStringLiteral("b"));
    d->Command1->click();
    EXPECT_EQ(said.notices, QStringList{rename_name_taken});
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT projeh FROM hasab_sanad_radif")).toString(), QStringLiteral("001"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0);
}

TEST_F(project_rename_test, a_final_document_refuses_unless_with_final_is_ticked) {
    put_project(QStringLiteral("001"), QStringLiteral("a"));
    // The production document carries its own final mark and refers to 001, which is enough to
    // block even a change of name.
    conn().exec(QStringLiteral("INSERT INTO tolid_generate (serial, final, projeh, company) VALUES (5, 1, '001', ?)"),
                {company});
    auto d = open();
    ASSERT_TRUE(d->pick(QStringLiteral("001")));
    d->name_projeh->click();
    d->mname->setText(QStringLiteral("new name"));
    d->Command1->click();
    EXPECT_EQ(said.notices,
              QStringList{QStringLiteral(" كد پروژه در اسناد اعلام توليد در سيستم توليد داراي گردش بوده و قطعي شده است ")});
    EXPECT_EQ(read_project(conn(), QStringLiteral("001"), company)->name, QStringLiteral("a"));
    said.clear();
    // The same name is still entered; ticking with_final is the one difference between the refused
    // press and the accepted one.
    d->with_final->click();
    d->Command1->click();
    EXPECT_EQ(said.notices, QStringList());
    EXPECT_EQ(read_project(conn(), QStringLiteral("001"), company)->name, QStringLiteral("new name"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM carbar_control")).toString(),
              QStringLiteral(" تغيير نام پروژه از a به new name"));
}

TEST_F(project_rename_test, after_a_widening_the_new_code_is_padded_to_five) {
    put_project(QStringLiteral("00001"), QStringLiteral("a"));
    put_project(QStringLiteral("00012"), QStringLiteral("b"));
    conn().exec(QStringLiteral("INSERT INTO stock_book_radif (serial, projeh, company) VALUES (1, '00001', ?)"), {company});
    auto d = open();
    ASSERT_TRUE(d->pick(QStringLiteral("00001")));
    d->mprojeh->setFocus();
    // With five-digit codes stored, 12 must become 00012; padding to three digits would give 012,
    // which names no project here.
    QTest::keyClicks(d->mprojeh, QStringLiteral("12"));
    d->Command1->click();
    EXPECT_EQ(d->mprojeh->text(), QStringLiteral("00012"));
    EXPECT_EQ(said.notices, QStringList());
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT projeh FROM stock_book_radif")).toString(), QStringLiteral("00012"));
}

}  // namespace
