/*
 * Checks that a centre can be merged into another code or given a new name, mostly through the
 * window and once by calling apply_rename directly. SetUp plants the old code in each table of
 * move_list(), and holding() counts it there again, so a table added to that list is covered
 * without touching the tests. The same rows exist for company 2 and must survive a merge in
 * company 3.
 */
#include "center_fixture.h"

#include "base_data/centers/center_rename_code.h"
#include "base_data/centers/center_rename_logic.h"
#include "base_data/centers/center_texts.h"
#include "base_data/centers/center_texts_more.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

using namespace centers;

namespace {

class center_rename_test : public center_db_test {
protected:
    void SetUp() override {
        center_db_test::SetUp();
        put_center(QStringLiteral("010"), QStringLiteral("old"));
        put_center(QStringLiteral("020"), QStringLiteral("target"));
        put_center(QStringLiteral("010"), QStringLiteral("other company"), 2);
        // Every table of the move list holds the old code once for the
        // company and once for another.
        for (const auto& [table, column] : move_list())
            for (int c : {company, 2})
                conn().exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + column +
                                QStringLiteral(", company) VALUES ('010', ?)"),
                            {c});
        // Gives the planted voucher lines the number 12, so that a test can make them final by
        // adding a voucher header with that serial.
        conn().exec(QStringLiteral("UPDATE hasab_sanad_radif SET serial = 12"));
    }
    std::unique_ptr<center_rename_code> open() {
        auto f = std::make_unique<center_rename_code>(&conn(), said.prompts());
        EXPECT_TRUE(f->pick(QStringLiteral("010")));
        return f;
    }
    // Sums over the whole move list. As SetUp puts one row per table and company, a result equal
    // to the size of the list means that no table was moved, or that each one was, depending on
    // the code asked for.
    qint64 holding(const QString& code, int in_company) {
        qint64 n = 0;
        for (const auto& [table, column] : move_list())
            n += count(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE ") + column +
                           QStringLiteral(" = ? AND company = ?"),
                       {code, in_company});
        return n;
    }
};

TEST_F(center_rename_test, merging_010_into_020_rewrites_every_listed_table_of_the_company_stamps_and_logs) {
    auto f = open();
    f->mcenter->setText(QStringLiteral("20"));
    // Called by hand after setText, and fills the typed code with zeros to the stored width: 20
    // becomes 020.
    f->pad_code();
    EXPECT_EQ(f->mcenter->text(), QStringLiteral("020"));
    f->Command1->click();
    EXPECT_EQ(said.notices, QStringList());
    EXPECT_EQ(said.short_notices, QStringList{rename_done});
    EXPECT_EQ(holding(QStringLiteral("010"), company), 0);
    EXPECT_EQ(holding(QStringLiteral("020"), company), static_cast<qint64>(move_list().size()));
    EXPECT_EQ(holding(QStringLiteral("010"), 2), static_cast<qint64>(move_list().size()));
    // Counts company 3 only: 010 and 020. The third centre from SetUp belongs to company 2.
    EXPECT_EQ(centers(), 2);  // the merged centre stays, without documents
    const db::row_set log = conn().query(QStringLiteral("SELECT amal, attach FROM carbar_control"));
    ASSERT_EQ(log.record_count(), 1);
    EXPECT_EQ(log.text(QStringLiteral("amal")), rename_amal);
    EXPECT_EQ(log.text(QStringLiteral("attach")), rename_code_log + QStringLiteral("010") + rename_log_to +
                                                      QStringLiteral("020"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tables_status WHERE table_name = 'center' AND company = ?"),
                    {company}),
              1);
}

TEST_F(center_rename_test, a_final_voucher_refuses_the_merge_unless_with_final_documents_is_ticked) {
    // Serial 12 matches the voucher lines from SetUp, so the old code now stands in a final
    // voucher.
    conn().exec(QStringLiteral("INSERT INTO hasab_sanad (serial, final, company) VALUES (12, '1', ?)"), {company});
    auto f = open();
    f->mcenter->setText(QStringLiteral("020"));
    f->Command1->click();
    EXPECT_EQ(said.notices, QStringList{final_hasab + QStringLiteral(" 12")});
    // The refusal comes before the user is asked anything, and the next check shows that no table
    // was moved.
    EXPECT_TRUE(said.questions.isEmpty());
    EXPECT_EQ(holding(QStringLiteral("010"), company), static_cast<qint64>(move_list().size()));

    said.clear();
    f->with_final->setChecked(true);
    f->Command1->click();
    // With the box ticked one question is asked, and the recorder's answer lets the merge go on.
    EXPECT_EQ(said.questions.size(), 1);
    EXPECT_EQ(holding(QStringLiteral("010"), company), 0);
}

TEST_F(center_rename_test, each_check_refuses_before_anything_is_written) {
    // One row is one refused attempt. code_change picks which of the two boxes is ticked, and so
    // whether code or name is the field being tested. A code of zeros counts as no code, a name of
    // blanks as no name, and the centre's present name as taken.
    struct row {
        const char* what;
        bool code_change;
        const char* code;
        const char* name;
        QString notice;
    } rows[] = {
        {"no new code", true, "", "", rename_no_code},
        {"zeros", true, "000", "", rename_no_code},
        {"unknown code", true, "99", "", rename_code_unknown},
        {"no new name", false, "", " ", rename_no_name},
        {"own name", false, "", "old", rename_name_taken},
    };
    for (const row& r : rows) {
        auto f = open();
        // Cleared after open(), so that only the notices of the click below are compared.
        said.clear();
        f->code_center->setChecked(r.code_change);
        f->name_center->setChecked(!r.code_change);
        f->mcenter->setText(QString::fromLatin1(r.code));
        f->mname->setText(QString::fromLatin1(r.name));
        f->Command1->click();
        EXPECT_EQ(said.notices, QStringList{r.notice}) << r.what;
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 0) << r.what;
    }
}

TEST_F(center_rename_test, a_name_change_renames_the_centre_only_and_a_failure_changes_nothing) {
    auto f = open();
    // A real click instead of setChecked: choosing the name must by itself untick the code box.
    f->name_center->click();
    EXPECT_FALSE(f->code_center->isChecked());
    f->mname->setText(QStringLiteral(" new name "));
    f->Command1->click();
    // The blanks around the typed name are cut before it is stored, and the log entry shows the
    // cut name too.
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT center_name FROM center WHERE center_code = '010' AND company = ?"),
                            {company})
                  .toString(),
              QStringLiteral("new name"));
    EXPECT_EQ(conn().scalar(QStringLiteral("SELECT attach FROM carbar_control")).toString(),
              rename_name_log + QStringLiteral("old") + rename_log_to + QStringLiteral("new name"));
    // A new name leaves the documents alone, as they refer to the centre by its code.
    EXPECT_EQ(holding(QStringLiteral("010"), company), static_cast<qint64>(move_list().size()));

    // A table of the list that refuses the statement: the whole merge rolls back.
    conn().exec_direct(QStringLiteral("DROP TABLE person_bimeh_old"));
    said.clear();
    // Built by hand and given straight to apply_rename, so the exception reaches the test without
    // the window in between.
    rename_request r{QStringLiteral("010"), QStringLiteral("new name"), true, QStringLiteral("020"), {}};
    EXPECT_THROW(apply_rename(conn(), r, company), db::db_exception);
    // Looks at two tables by name because holding() would also query the dropped table and fail
    // itself.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM monshi_rozaneh WHERE center = '010' AND company = ?"), {company}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM center_collection WHERE center = '010' AND company = ?"), {company}), 1);
    // The one row is from the name change above; the failed merge must leave no log entry.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM carbar_control")), 1);
}

}  // namespace
